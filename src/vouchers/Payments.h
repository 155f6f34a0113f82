#pragma once
// Payments, receipts and contras (`TPayRec`).
//
// A payment or receipt is a main row and a mirror row with one entry
// number: the main row (`RecTy` = its kind) names the bank or cash account
// in `AccCd` and the party in `PtyCd`; the mirror row (no `RecTy`, the other
// kind) names them the other way round. A payment credits the bank or cash
// account and debits the party; a receipt the opposite.
//
// A contra moves money between two bank or cash accounts: it is saved when
// the party is itself a bank or cash account, always as a payment from the
// chosen account, in two legs with entry numbers of their own and one
// contra number `Con`: the first leg ("PAY", `RecTy` "PAY") from the chosen
// account to the party, the second leg ("REC", no `RecTy`) from the party's
// side. It is posted once.
//
// Voucher numbers run in one series per kind (`RecTy`); a contra belongs to
// the payment series, whichever tab it was typed in.
//
// Every save, edit and delete writes its rows and moves the balances in one
// transaction, and takes an old posting back from the stored row.

#include "data/EditSave.h"
#include "vouchers/Posting.h"

#include <optional>

namespace mb::vouchers {

// A payment or receipt as the entry screen holds it; texts as typed.
struct PaymentEntry {
    QString kind = PayKind; // the open tab: "PAY" or "REC"
    bool cash = false;      // "Cash" chosen, else "Bank"
    QString account;        // the bank or cash account's name
    QString party;
    QString date; // "dd/mm/yyyy"
    QString voucherNo;
    QString amount;
    QString chequeNo; // a cash voucher stores "Cash" whatever the box holds
    QString remarks;
    QString reference1;
    QString reference2;
};

// The party of a cancelled cheque: its voucher may carry the amount 0.
inline const QString CancelChequeParty = QStringLiteral("CANCEL CHEQUE");
// The cheque number of every cash voucher.
inline const QString CashChequeText = QStringLiteral("Cash");

// The inputs a refusal of the checks points at (Outcome::field).
namespace field {
inline const QString Account = QStringLiteral("account");
inline const QString Party = QStringLiteral("party");
inline const QString Date = QStringLiteral("date");
inline const QString VoucherNo = QStringLiteral("voucherNo");
inline const QString Amount = QStringLiteral("amount");
inline const QString ChequeNo = QStringLiteral("chequeNo");
inline const QString Remarks = QStringLiteral("remarks");
} // namespace field

// The widths of the screen's boxes, in characters.
inline constexpr int ChequeNoWidth = 20;
inline constexpr int RemarksWidth = 100;
inline constexpr int ReferenceWidth = 35;

// A stored payment, receipt or contra loaded for editing: the entry as
// stored, and its main row as it was read (the edit-save check).
struct LoadedPayment {
    qint32 entryNo = 0;
    qint32 voucherNo = 0;
    bool contra = false;
    PaymentEntry entry;
    data::RowSnapshot snapshot;
};

// The main row of entry `entryNo` of kind `kind`, loaded for editing;
// nullopt when there is none.
std::optional<LoadedPayment> loadPayment(const QSqlDatabase& db, qint32 entryNo, const QString& kind);

// The series a voucher's number belongs to: "PAY" for a contra (the party
// is a bank or cash account), else the entry's kind.
QString seriesOf(const QSqlDatabase& db, const PaymentEntry& entry);

// The number proposed for a new voucher of the series: the largest number
// of the series + 1, or 1. A full series (its largest is 2147483647)
// throws mb::Error saying so.
qint32 proposedVoucherNumber(const QSqlDatabase& db, const QString& series);

// The checks before a save, in the order the screen asks for corrections;
// the first that fails is the outcome (information icon unless said):
//     a kind other than PAY or REC (the screen's tabs; exclamation)
//   1 no account           "Please Given A/c Name !....."
//   2 no such account, or one the account list of Bank (a bank account) or
//     Cash (a cash account) does not hold
//                          "Invalid Bank/Cash Name !....."        account
//   3 no party             "Please Given Party !......"            party
//   4 no such party        "Invalid Party Name !....."
//   5 no date              "Please Given Transaction Date !...."   date
//   6 no valid date        "Invalid Date !....." (no icon)         date
//   7/8 outside the period "Invalid Date !....."                   date
//   9 no voucher number    "Please Given Voucher No !....."        voucherNo
//  10 number in use        "Duplicate Voucher No is Not Allowed !...." voucherNo
//  11 amount 0 (unless the party is "CANCEL CHEQUE")
//                          "Please Given The Amount !...."          amount
//     an amount above LargestPrintedAmount (exclamation; the figure named)
//                                                                   amount
//  12 a bank voucher without cheque number
//                          "Please Given Cheque No !....."          chequeNo
//     a cheque number past ChequeNoWidth or holding an apostrophe,
//     remarks past RemarksWidth, a reference past ReferenceWidth (what the
//     boxes do not take; exclamation)
// A voucher number of 0 counts as none: the searches never list it. An
// edited voucher keeps its own number without a duplicate.
Outcome checkPayment(const QSqlDatabase& db, const PaymentEntry& entry, const Period& period,
                     const LoadedPayment* editing = nullptr);

// The thirteenth check, a question for the user: whether a bank voucher's
// cheque number is already stored for the same bank account (the edited
// entry's own rows do not count).
bool chequeNumberUsed(const QSqlDatabase& db, const PaymentEntry& entry, const LoadedPayment* editing = nullptr);
inline const QString DuplicateChequeQuestion =
    QStringLiteral("Same Cheque No. in The same Bank, Press Yes to Save No to Cancel");
inline const QString DuplicateChequeTitle = QStringLiteral("WARNING : Duplicate Cheque Number ");

struct SavedPayment {
    qint32 entryNo = 0;
    bool contra = false;
};

// Saves a new voucher, or (with `editing`) replaces the loaded one: the
// rights, the checks again, then in one transaction the old rows removed
// and their posting taken back, the rows written and posted. An edited
// voucher that another user changed or removed since it was loaded gives
// Outcome::changedByOther() and writes nothing. `editing` then holds the
// saved voucher, so that a second save is checked against it.
Outcome savePayment(const QSqlDatabase& db, const PaymentEntry& entry, const Period& period,
                    const QVector<RightEntry>& rights, LoadedPayment* editing = nullptr,
                    SavedPayment* saved = nullptr);

// What the voucher search lists and selects by.
struct PaymentSearch {
    QString kind = PayKind;
    QString party;     // empty: any
    QString voucherNo; // digits; empty or 0: any number above 0
    QString amount;    // whole rupees as digits; empty: any amount but 0
    bool byDate = false;
    QDate from;
    QDate to;
    enum class Cheque { Any, Cash, Cheque };
    Cheque cheque = Cheque::Any;
    QString chequeNo; // with Cheque::Cheque: empty means every cheque
    enum class Order { Party, VoucherNo, Date, Amount };
    Order order = Order::Date;
    bool descending = false;
};

// A listed voucher (its main row), with the values the user saw: the
// delete checks them against the stored row.
struct ListedPayment {
    qint32 entryNo = 0;
    QString party;
    qint32 voucherNo = 0;
    QDate date;
    QString chequeNo;
    double amount = 0;
    QString remarks;
    qint32 accountCode = 0;
    data::RowSnapshot snapshot;
};

// The vouchers of the search; "NO RECORDS FOUND" (critical icon) when
// none match.
Outcome searchPayments(const QSqlDatabase& db, const PaymentSearch& search, QList<ListedPayment>* rows);
// Every remark used on a voucher before, sorted (the remarks box's list).
QStringList remarksUsed(const QSqlDatabase& db);
// The parties that have vouchers of the kind, sorted, each as it prints,
// once (printedTexts); the search finds the vouchers of every account
// that prints as the party chosen.
QStringList partiesWithVouchers(const QSqlDatabase& db, const QString& kind);

// Deletes a listed voucher with the edit right: in one transaction its
// posting is taken back as the stored row says and its rows (both legs of
// a contra) are removed. A voucher changed or removed since it was listed
// gives Outcome::changedByOther() and changes nothing.
Outcome deletePayment(const QSqlDatabase& db, const ListedPayment& listed, const QVector<RightEntry>& rights);

// Sets `Statu` to 'N' on the purchase and sale bills that have none (the
// payment screen does it each time it opens). Tables of an older company
// without the column are left alone.
void markUnsettledBills(const QSqlDatabase& db);

} // namespace mb::vouchers
