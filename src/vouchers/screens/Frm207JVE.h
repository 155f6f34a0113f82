#pragma once
// Journal Voucher: the lines of a voucher built one by one in the entry
// grid, each an account with an amount under "Credit" or "Debit" and a
// narration, while the totals of both columns are kept and the amount that
// balances them is proposed. The search panel lists stored vouchers (a
// click loads one for editing) or prints the journal voucher register.

#include "vouchers/JournalRegister.h"
#include "vouchers/Journals.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace mb {
class Atext;
class Arrivals;
class LeaveActions;
}

namespace mb::vouchers {

class Frm207JVE : public QWidget {
    Q_OBJECT
public:
    explicit Frm207JVE(QWidget* parent = nullptr);

    QLabel* Label12;
    QStackedWidget* Frames; // the entry area, or the search panel over it
    QDateEdit* DT1;
    QLineEdit* TxtJV;
    Atext* AtParty;
    QLineEdit* TxtDebit;  // the amount under "Credit"
    QLineEdit* TxtCredit; // the amount under "Debit"
    QLineEdit* TxtDiscr;
    QTableWidget* MSF;
    QLineEdit* TxtD; // total of "Credit"
    QLineEdit* TxtC; // total of "Debit"
    QCheckBox* ChRemoveRow;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDELETE;
    QPushButton* CmdEdit;
    QPushButton* CmdPrint;
    QPushButton* CmdExit;

    QCheckBox* party1chk;
    Atext* Atext1;
    QCheckBox* amtchk;
    QLineEdit* amttxt;
    QCheckBox* reportchk;
    QCheckBox* deschk;
    QDateEdit* DtMin;
    QDateEdit* DtMax;
    QTableWidget* MSF2;
    QPushButton* CmdSearch;
    QPushButton* JeweledButton2;

    // "ADD" or "EDIT".
    QString mode() const { return loaded_ ? QStringLiteral("EDIT") : QStringLiteral("ADD"); }
    // The lines of the grid (rows above the entry row).
    QList<JournalLine> lines() const;

public slots:
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDELETE_Click();
    void CmdEdit_Click();
    void CmdPrint_Click();
    void CmdSearch_Click();
    void JeweledButton2_Click();
    // A click on row `row` of the search grid.
    void loadListedVoucher(int row);
    // A click on row `row` of the entry grid.
    void takeLineBack(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The party's Enter: true when the name is a ledger's.
    bool partyEnter();
    // The debit's Enter: a 0 opens the credit.
    bool debitEnter();
    void newLineDebit();
    void narrationEnter();
    // The clerk comes to the debit or the credit.
    void amountReached(QLineEdit* box);
    void removeCurrentLine();
    void recomputeTotals();
    // SEARCH and PRINT: the panel over the entry area, emptied.
    void showPanel();
    void showLoaded(const LoadedJournal& loaded);
    // The loaded voucher as another user left it.
    void reloadChanged();
    void focusOn(const Outcome& refusal);
    int entryRow() const;

    std::optional<LoadedJournal> loaded_;
    bool loading_ = true;
    // The party's Enter, run on every leave of the field.
    LeaveActions* leaves_ = nullptr;
    // The amounts' offer of the balance, run as the clerk comes to them.
    Arrivals* arrivals_ = nullptr;
};

} // namespace mb::vouchers
