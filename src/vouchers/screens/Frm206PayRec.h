#pragma once
// Payment / Receipt / Contra entry: one voucher at a time through a bank or
// cash account, the vouchers saved since the last New listed above; SEARCH
// opens the voucher search of the open tab, which hands a voucher back for
// editing.

#include "vouchers/Payments.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace mb {
class Arrivals;
class Atext;
class LeaveActions;
class SpLebal;
} // namespace mb

namespace mb::vouchers {

class DropDownDate;
class Frm206PayrecEdit;

class Frm206PayRec : public QWidget {
    Q_OBJECT
public:
    explicit Frm206PayRec(QWidget* parent = nullptr);
    ~Frm206PayRec() override;

    QTabBar* TabStrip1;
    SpLebal* SpL1;
    QTableWidget* MSF;
    QComboBox* ComPtype;
    QComboBox* CboAcc;
    QLabel* LbBalCB;
    Atext* AtPName;
    QLabel* lblAmt;
    QLabel* LbContra;
    QLineEdit* Trndt;
    DropDownDate* DT1;
    QLineEdit* TxtVouno;
    QLineEdit* txtamt;
    QLineEdit* TxtChqNo;
    Atext* TXTDic;
    Atext* AtRef1;
    Atext* AtRef2;
    QLabel* LbTot;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdSearch;
    QPushButton* CmdExit;

    // "PAY" or "REC": the open tab.
    QString kind() const;
    // "New" or "Edit".
    QString mode() const { return mode_; }
    // The search screen while it exists.
    Frm206PayrecEdit* search() const;

    // The search hands the voucher of entry `entryNo` back for editing; 0
    // (a row without voucher) goes back to a new voucher.
    void editVoucher(qint32 entryNo);
    // The search closed or left without a choice: a new voucher.
    void returnFromSearch();

public slots:
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdSearch_Click();
    void CmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChanged(int index);
    void fillAccounts();
    void showAccountBalance();
    // The party's balance as the books hold it ("0 Cr." for no such party).
    void showPartyBalance(const QString& party);
    // The party's Enter: true when the name is a ledger's.
    bool partyEnter();
    void dateEnter();
    bool voucherNumberEnter();
    void proposeVoucherNumber();
    PaymentEntry entryOnScreen() const;
    void focusOn(const Outcome& refusal);
    void listSaved(const PaymentEntry& e);
    void setChequeEnabled(bool enabled);
    void selectAccount(const QString& name);

    QString mode_;
    bool shownOnce_ = false;
    std::optional<LoadedPayment> editing_;
    QPointer<Frm206PayrecEdit> search_;
    // The party's Enter, run on every leave of the field.
    LeaveActions* leaves_ = nullptr;
    // The voucher number's proposal, run as the clerk comes to it.
    Arrivals* arrivals_ = nullptr;
};

} // namespace mb::vouchers
