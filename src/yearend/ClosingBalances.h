#pragma once
// The ledgers' balances at the end of a year, as the account books give them.

#include <QDate>
#include <QHash>
#include <QSqlDatabase>

namespace mb::yearend {

// Each ledger's closing balance over from..to by the account books' rule, by
// ledger code; a positive balance is a debit balance. Throws DbError.
QHash<qint64, double> closingBalancesFromBooks(const QSqlDatabase& companyDb, const QDate& from, const QDate& to);

} // namespace mb::yearend
