#pragma once
// Each ledger's balance for a period, the one rule on which the ledger
// book's opening, the balance report and the year's closing rest.
//
// A document moves a ledger on one side:
//   purchase bill (Tpurm)           credit of the supplier (ledcd),
//                                   debit of its purchase account (purchaseAccountFrom);
//   purchase return (RET_TPURM)     debit of the supplier;
//   invoice (TInvM)                 debit of the customer (ledcd),
//                                   credit of the ledger named as its code's commodity
//                                   (accounts::commodityOfCode: the sales account);
//   sale return (RET_TSALM)         credit of the customer;
//   voucher row (TPayRec)           of its party PtyCd: 'PAY' debit, 'REC' credit.
// Amounts are rupees; a positive balance is a debit balance.
//
// Opening = the ledger master's `balop` + every document dated before From;
// debit and credit = the documents dated From to To, both days included;
// closing = opening + debit - credit.
//
// Balances are summed and compared in whole paise, each amount taken to the
// paisa it prints as (PaiseOf, PaiseOfSql of common/Runtime.h): amounts in
// rupees summed as doubles leave a residue (0.10 + 0.20 - 0.30 is 5.6e-17)
// that would print a zero balance as "0.00Dr" and count it as not zero.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace mb::books {

struct LedgerBalance {
    qint64 ledcd = 0;
    QString lednm;
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing = 0;
};

// The code of the account of a purchase type without a ledger.
inline constexpr qint64 PurchaseTypeCode = 9111119;

// The rule of the purchase account, the one place that says to which
// account a purchase bill is booked: the ledger named as the bill's
// purchase type (PTYPE) where there is one; a purchase type without a
// ledger of its name is an account of its own, named by the type, under
// the group of that name. As the text of a FROM item over every bill:
// `bill` is the bill (Tpurm), `ledger` its purchase ledger (TMLedgr), whose
// columns are Null where the type has none.
QString purchaseAccountFrom(const QString& bill, const QString& ledger);

// The balance of each purchase type that has no ledger of its name, as
// LedgerBalance (ledcd PurchaseTypeCode of BalanceTable.h, lednm the type
// as the bills spell it) with the class (`gtype`) of the group of its name,
// empty where no group has it. By type. Throws DbError.
struct PurchaseTypeBalance {
    LedgerBalance balance;
    QString gtype;
};
std::vector<PurchaseTypeBalance> purchaseTypeBalances(const QSqlDatabase& db, const QDate& from, const QDate& to);

// The name of the TEMP table fillLedgerBalances() leaves on the connection:
// LedgerBal (ledcd INTEGER PRIMARY KEY, opening, debit, credit, closing REAL).
inline const QString LedgerBalTable = QStringLiteral("LedgerBal");

// Fills this connection's TEMP table LedgerBal with one row per ledger of
// TMLedgr (a ledger without documents included) in one statement. Throws
// DbError.
void fillLedgerBalances(const QSqlDatabase& db, const QDate& from, const QDate& to);

// The same balances as rows, ordered by ledger code. Throws DbError.
std::vector<LedgerBalance> ledgerBalances(const QSqlDatabase& db, const QDate& from, const QDate& to);

// One ledger's balance (a code with no ledger gives zeros and no name).
LedgerBalance ledgerBalance(const QSqlDatabase& db, qint64 ledcd, const QDate& from, const QDate& to);

// The movements of the rule above as the text of a common table expression
// `mv(ledcd, ptype, dt, dr, cr, kind)` for statements of this area; `kind`
// is the balance report's column the amount belongs to ('sale', 'pur',
// 'pay', 'rec', 'saleret', 'purret'). The debit of a purchase bill whose
// type has no ledger has no ledcd and its type in `ptype`; every other
// movement has a ledcd and no ptype. It takes no bound value of its own.
QString movementsCte();

// The commodity codes whose invoices credit the ledger of the table alias
// `ledger` (a TMLedgr row): those whose commodity is named as the ledger,
// as the text of a sub-select for "commcode IN (...)".
QString commodityCodesOf(const QString& ledger);

} // namespace mb::books
