#pragma once
// The dispatch report screen: the report boxes with their filters and
// interlocks, the period, and SHOW, which writes each ticked report and
// shows it in the viewer. A double-click on the title strip opens the
// challan grade tool for a user with the challan module's edit right.

#include "reports/dispatch/DispatchReports.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mb {
class Atext;
}

namespace mb::dispatch {


class FRm403RptDispatch : public QWidget {
    Q_OBJECT
public:
    explicit FRm403RptDispatch(QWidget* parent = nullptr);

    // Opens a screen of the main window by its registered name; nullptr
    // when there is none.
    using ScreenOpener = std::function<QWidget*(QWidget* from, const QString& name)>;
    void setScreenOpener(ScreenOpener opener) { opener_ = std::move(opener); }

    QLabel* Label1;
    QCheckBox* chParty;
    Atext* AtParty;
    QCheckBox* Chgrd;
    Atext* atgrd;
    QCheckBox* Check1;
    QCheckBox* Chden;
    Atext* Atden;
    QCheckBox* Chlot;
    Atext* atlot;
    QCheckBox* chkBx;
    Atext* AtxtGrade;
    QCheckBox* ChGrade;
    Atext* Atgrade;
    QCheckBox* Chbox;
    QCheckBox* ChDtSum;
    QCheckBox* ChDaily;
    Atext* AtdenD;
    QCheckBox* ChDSummary;
    QCheckBox* CheOct;
    Atext* Atchal1;
    Atext* Atchal2;
    QCheckBox* chkboxtobox;
    QLabel* lblSr;
    QLineEdit* txtSrBx;
    QLineEdit* txtBoxNo1;
    QLineEdit* txtBoxNo2;
    QCheckBox* ChExcDuty;
    QCheckBox* Check2;
    Atext* Atext1;
    QCheckBox* ChDenSumm;
    QCheckBox* Check3;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    DispatchSelection selection() const;
    DispatchTicks ticks() const;
    void JBshow_Click();
    void Label1_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Interlock {
        QCheckBox* box;
        QList<QCheckBox*> keep;
        QList<QWidget*> disable;
        std::function<void(bool ticked)> everyClick;
        bool bold;
    };
    void reportBoxClicked(QCheckBox* box);
    void untick(QCheckBox* box);

    QList<Interlock> interlocks_;
    ScreenOpener opener_;
    bool placed_ = false;
};

} // namespace mb::dispatch
