#pragma once
// The VAT statements screen: the purchase or sale register, or the list
// of purchases (201B) or of sales (201A), of a period; the sale side for
// tax invoices, the others or both.

#include "reports/registers/VatRegisters.h"

#include <QWidget>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace mb {
class SpLebal;
}

namespace mb::reports::registers {

class frmSalRptVat : public QWidget {
    Q_OBJECT
public:
    explicit frmSalRptVat(QWidget* parent = nullptr);

    SpLebal* SpLebal1;
    QRadioButton* OptPur;
    QRadioButton* OpSal;
    QRadioButton* OpP201B;
    QRadioButton* OpS201A;
    QRadioButton* OptTax;
    QRadioButton* OptRet;
    QRadioButton* OptAll;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    VatSelection selection() const;
    void JBshow_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

} // namespace mb::reports::registers
