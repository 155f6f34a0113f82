#pragma once
// The packing report screen: production over the boxes packed in a period,
// of a production type and series, by denier, merge (with tube columns),
// machine, grade, twist, date and month, the box lists, and the box-to-box
// list of a range. The choices exclude each other as their interlocks say;
// "Denier Wise" with "SZ Wise", and "Box Wise" with "&Box to Box", can
// stand together.

#include "reports/stock/ProductionReports.h"
#include "reports/stock/screens/ReportScreens.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace mb {
class Atext;
}

namespace mb::stock {

class frm402RptPacking : public QWidget {
    Q_OBJECT
public:
    explicit frm402RptPacking(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* ComPro;
    QComboBox* ComSr;
    QCheckBox* Chden;
    QCheckBox* denbox;
    Atext* AtParty;
    QCheckBox* Chlot;
    QCheckBox* lotbox;
    QCheckBox* Check1;
    Atext* atlot;
    Atext* AtxtGrade;
    QCheckBox* ChGrade;
    QCheckBox* GrdBox;
    Atext* Atgrade;
    QCheckBox* Chsz;
    QCheckBox* CBsz;
    QCheckBox* Cs;
    QCheckBox* CZ;
    QCheckBox* Chbox;
    QCheckBox* ChType;
    Atext* AtType;
    QRadioButton* OpB[2];
    QCheckBox* ChMAcNo;
    QCheckBox* ChDtSum;
    QCheckBox* ChMoSum;
    QCheckBox* chkboxtobox;
    QLabel* lblSr;
    QLineEdit* txtSrBx;
    QLineEdit* txtBoxNo1;
    QLineEdit* txtBoxNo2;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JBshow;
    QPushButton* CmdExit;
    QProgressBar* PB1;

    PackingChoices choices() const;
    PackingTicks ticks() const;
    void JBshow_Click();

private:
    struct Interlock {
        QCheckBox* box;
        bool bold;
        QList<QWidget*> enableOnClick;
        QList<QCheckBox*> unticks;
        QList<Atext*> emptyAndDisable;
        QList<QWidget*> disable;
        QList<QWidget*> enable;
    };
    void react(const Interlock& rule);
    ClickReactions reactions_;
    QString typeLetter_ = QStringLiteral("R");
};

} // namespace mb::stock
