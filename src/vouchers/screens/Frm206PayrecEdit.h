#pragma once
// The search of payments or receipts (the kind of the entry screen's tab):
// lists the vouchers that match the criteria with their total; a
// double-click hands a voucher back to the entry screen for editing, Delete
// removes one, and the buttons print its receipt or payment advice or hand
// it to the cheque screen.

#include "vouchers/Payments.h"
#include "vouchers/VoucherPrints.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace mb {
class Atext;
}

namespace mb::vouchers {

class Frm206PayRec;
class Frm999chqprintFinal;

class Frm206PayrecEdit : public QWidget {
    Q_OBJECT
public:
    explicit Frm206PayrecEdit(Frm206PayRec* entry, QWidget* parent = nullptr);
    ~Frm206PayrecEdit() override;

    QLabel* Label2;
    QCheckBox* Check5;
    Atext* AtPartyName;
    QCheckBox* Check2;
    QLineEdit* TxtVovNo;
    QCheckBox* Check3;
    QLineEdit* TxtAmount;
    QCheckBox* Check4;
    QComboBox* Combo1;
    QLineEdit* TxtChqNo;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QRadioButton* OptPar;
    QRadioButton* OptNo;
    QRadioButton* OptDt;
    QRadioButton* OptAm;
    QRadioButton* OptAsc;
    QRadioButton* OptDes;
    QPushButton* CmdSearch;
    QPushButton* CmdExit;
    QPushButton* Command3;
    QPushButton* CmdRecPrint;
    QPushButton* JeweledButton1;
    QTableWidget* MSF;
    QLineEdit* TxTot;

    // The kind searched, "PAY" or "REC", with the captions that go with it.
    void setKind(const QString& kind);
    QString kind() const { return kind_; }
    // The vouchers listed, in grid order.
    const QList<ListedPayment>& listed() const { return rows_; }
    // The cheque screen while it is open.
    Frm999chqprintFinal* cheque() const;
    // The entry screen is going away: nothing is handed back to it.
    void detach() { entry_ = nullptr; }

public slots:
    void CmdSearch_Click();
    void CmdExit_Click();
    void Command3_Click();
    void CmdRecPrint_Click();
    void JeweledButton1_Click();
    // Double-click on row `row`: the voucher goes back for editing.
    void editRow(int row);
    // Del on row `row`.
    void deleteRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void highlight(int row);
    // Writes a printout of the current row's voucher and shows it.
    void printCurrent(Outcome (*write)(const QSqlDatabase&, qint32, const CompanyHeading&, QString*));
    void showTotal();
    const ListedPayment* currentVoucher() const;
    void boldWhileTicked(QCheckBox* box);

    QPointer<Frm206PayRec> entry_;
    QPointer<Frm999chqprintFinal> cheque_;
    QString kind_ = PayKind;
    QList<ListedPayment> rows_;
    int highlighted_ = -1;
};

} // namespace mb::vouchers
