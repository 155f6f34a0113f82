#pragma once
// The sale report screen: the period, a party and a commodity, the tax types
// and rates, the 24 columns, and a detail register or a summary; SHOW writes
// the report and opens it in the viewer.

#include "reports/sale/SaleReport.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mb {
class Atext;
}

namespace mb::reports::sale {

class Frm403RepSal : public QWidget {
    Q_OBJECT
public:
    explicit Frm403RepSal(QWidget* parent = nullptr);

    QLabel* Label1;
    QCheckBox* Chkparty;
    Atext* AtxtParty;
    QCheckBox* ChKComm;
    Atext* AtxtComm;
    QGroupBox* ColumnFrame;
    QCheckBox* Chk[24];
    QPushButton* Command1;
    QPushButton* Command2;
    QCheckBox* ChkSummary;
    QGroupBox* OptionFrame;
    QRadioButton* OpParty;
    QRadioButton* OpCommCode;
    QRadioButton* OpDate;
    QRadioButton* OpMonthDetail;
    QRadioButton* OpMonthSum;
    QListWidget* LstReg;
    QListWidget* LstSalPer;
    QCheckBox* ChKAll;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JOk;
    QPushButton* JeweledButton1;

    // The selection as it stands on the screen now.
    SaleReportRequest request() const;
    void JOk_Click();
    // The title's double click: the invoice totals from their lines.
    void Label1_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ChkSummary_Click();
    void optionChosen(SaleOption option);
    void fillLists();

    bool placed_ = false;
};

} // namespace mb::reports::sale
