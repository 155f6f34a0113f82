#pragma once
// The commodity of a tariff code. An invoice keeps its commodity by the
// code alone (TInvM.commcode), and two commodities may hold one code (a
// mill may keep a yarn and the same yarn dyed under one heading): the
// code's commodity is the first entered of them, the one of the smallest
// CommId. Its name is the invoice's commodity in the sale registers and
// the name of its sales account in the books (the ledger of that name), so
// that each invoice counts once, under one account; a commodity added
// later under the code takes none of the code's invoices. The sale rows,
// the books, a challan loaded and the masters' guards all ask here.

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace mb::accounts {

// The CommId of the commodity of `code` (an SQL expression), as a scalar
// subquery: Null where no commodity holds the code. One seek along the
// commodities' index of code (TExcMst_code: the code, then CommId).
QString commodityOfCode(const QString& code);

// The codes whose invoices are those of a commodity named `name` (an SQL
// expression; names compare as the column does, without regard to case),
// as the text of a sub-select for "commcode IN (...)": the codes of the
// commodities of that name of which each is its code's commodity.
QString codesOfCommodityNamed(const QString& name);
// The same codes for a commodity chosen from a list as it prints: those of
// every stored name that prints as it (an older build's "POY " with
// "POY"). The sub-select binds printsAsValues(name).
QString codesOfCommodityPrintedAs();

// Where the invoices of a code count: its commodity and that commodity's
// sales account, the ledger of its name (empty where no ledger bears it).
struct CountedUnder {
    qint64 id = 0; // CommId
    QString commodity;
    QString salesAccount;
    bool operator==(const CountedUnder&) const = default;
};
std::optional<CountedUnder> countedUnderCode(const QSqlDatabase& db, double code);
// The sales account of a commodity named `commodity`: the ledger of that
// name as the books find it; empty where there is none.
QString salesAccountOf(const QSqlDatabase& db, const QString& commodity);
// "X and its sales account Y", or that X has none, for a clerk's message.
QString countedUnderWords(const CountedUnder& c);

} // namespace mb::accounts
