#pragma once
// The ledger master: creates, edits and deletes the company's accounts, and
// copies an account's details from the ledger pool of all companies ("All
// Company") into a new account of this company.

#include "masters/accounts/Ledgers.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace mb {
class Arrivals;
class Atext;
class STxt;
class SpLebal;
}

namespace mb::accounts {

class frm103LedMaster : public QWidget {
    Q_OBJECT
public:
    explicit frm103LedMaster(QWidget* parent = nullptr);

    QLabel* Label5;
    QLineEdit* TxtLedcd;
    QLineEdit* txtLednm;
    QLineEdit* TxtEdit;
    Atext* AtGroup;
    Atext* AtxtSubGNmae;
    QRadioButton* Option1[2]; // "Credit", "Debit"
    QLineEdit* txtbalop;
    QListWidget* List1;
    QCheckBox* ChAllcomp;
    Atext* Atext1; // broker
    QTabWidget* SSTab1;
    STxt* TxtProfile[ProfileLines];
    STxt* TxtProfile1[ProfileLines];
    STxt* TxtDetial[9];
    Atext* AtPayperiod;
    Atext* Txtbank;
    STxt* TxtAccNo;
    Atext* AtOpenPlTube;
    QRadioButton* OpCr[2]; // "Cr.", "Dr."
    QGroupBox* Frame1;
    QRadioButton* OptLoc;
    QRadioButton* OptInt;
    QRadioButton* OptExp;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDEL;
    QPushButton* CmdExit;
    SpLebal* LBErr;
    SpLebal* SpLebal1;
    SpLebal* SpLebal3;
    QTimer* Timer1;

    bool editMode() const { return loaded_.has_value(); }

    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDEL_Click();
    void ChAllcomp_Click();
    // Chooses the list entry (of the company or of the pool).
    void List1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void nameSearch();
    void chooseCompanyAccount(qint32 code);
    void choosePoolAccount(const QString& name);
    void showEntry(const LedgerEntry& e);
    LedgerEntry entry() const;
    void entryCheck();
    void focusOn(const Outcome& o);
    void Timer1_Timer();
    void enableBalance();

    QButtonGroup* balanceSign_;
    QButtonGroup* tubeSign_;
    QButtonGroup* sale_;
    std::optional<LoadedLedger> loaded_; // the account being edited
    bool filling_ = false;               // the list is being refilled
    bool turningTab_ = false;            // a field's tab is being brought up
    Arrivals* arrivals_ = nullptr;       // the entry check as the opening balance is reached
};

} // namespace mb::accounts
