#pragma once
// The journal voucher search and register: the stored journal voucher rows
// that name a real account (one per line of a voucher), selected by period,
// account and amount, listed for the search grid or printed as the journal
// voucher register.

#include "data/Db.h"
#include "data/Error.h"

#include <QByteArray>
#include <QDate>
#include <optional>

namespace mb::vouchers {

// An amount criterion: a comparison from a fixed list and a number.
struct AmountFilter {
    QString op = QStringLiteral("="); // "=", "<>", "<", "<=", ">", ">="
    double value = 0;
};
// "5000" is "= 5000"; "> 5000", ">=5000.5", "<> 0" compare. Blanks around
// the parts are allowed; anything else gives nullopt.
std::optional<AmountFilter> parseAmountFilter(const QString& text);

struct JournalSearch {
    QDate from;
    QDate to;
    QString account; // empty: any
    QString amount;  // empty: any; else parseAmountFilter
};

struct JournalListRow {
    QString voucherText; // `CheNo`, "J.V. 12"
    QDate date;
    QString account;
    double amount = 0;
    bool debit = false; // `EntTy` "PAY": the account is debited
    QString narration;
    qint32 number = 0; // `jv`
};

// The rows in order of date and voucher, the lines of one voucher together.
// Refused with a message when the amount text is no criterion, and with
// "Record Not Found . . ." (critical icon, empty title) when nothing matches.
Outcome searchJournalRows(const QSqlDatabase& db, const JournalSearch& search, QList<JournalListRow>* rows);

// The register of the rows. A page holds the heading and 53 lines (a
// narration line counts); vouchers are numbered, and a voucher's later
// lines leave serial, date and voucher blank.
QByteArray journalRegisterReport(const QList<JournalListRow>& rows, const QString& companyName, const QDate& from,
                                 const QDate& to, bool narration);

// Selects, writes the register into a new report file and puts its path in
// *path; refusals as searchJournalRows.
Outcome writeJournalRegister(const QSqlDatabase& db, const JournalSearch& search, const QString& companyName,
                             bool narration, QString* path);

} // namespace mb::vouchers
