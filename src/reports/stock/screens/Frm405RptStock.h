#pragma once
// The stock report screen: the boxes in stock at the end of a date by
// denier, merge, grade and twist (summaries or box lists), the box-to-box
// list of a range, and the daily stock statement. One report at a time:
// ticking a report clears the others.

#include "reports/stock/StockReports.h"
#include "reports/stock/screens/ReportScreens.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace mb {
class Atext;
}

namespace mb::stock {

class Frm405RptStock : public QWidget {
    Q_OBJECT
public:
    explicit Frm405RptStock(QWidget* parent = nullptr);

    QLabel* Label1;
    Atext* TxtType;
    QCheckBox* Chden;
    QCheckBox* chkDenBx;
    Atext* Atden;
    QCheckBox* Chlot;
    QCheckBox* chkMergeBx;
    Atext* atlot;
    Atext* AtxtGrade;
    QCheckBox* ChGrade;
    QCheckBox* chkGradeBx;
    Atext* Atgrade;
    QCheckBox* Chsz;
    QCheckBox* CBsz;
    QCheckBox* Cs;
    QCheckBox* CZ;
    QCheckBox* chkboxtobox;
    QLineEdit* txtBoxNo1;
    QLineEdit* txtBoxNo2;
    QLabel* lblSr;
    QLineEdit* txtSrBx;
    QCheckBox* chkStocStment;
    QDateEdit* DT1;
    QProgressBar* PB1;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    StockChoices choices() const;
    StockTicks ticks() const;
    void JBshow_Click();

private:
    void ticked(QCheckBox* box);
    QList<QCheckBox*> reportBoxes() const;
    ClickReactions reactions_;
};

} // namespace mb::stock
