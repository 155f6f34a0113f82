#pragma once
// The balance report's table: one row per ledger of the chosen group or
// class, and one per purchase type that has no ledger of its name, in
// this connection's TEMP table `Balance`, built by set statements.

#include "reports/books/Balances.h"
#include "reports/books/BookOptions.h"

#include <QSqlDatabase>

namespace mb::books {

inline const QString BalanceTable = QStringLiteral("Balance");

// Balop is the opening at From (the master's balop plus the documents
// before it); Sale, pay and PurRet are the period's debits, pur, rec and
// SaleRet its credits; LastBal = Balop + debits - credits, the ledger
// book's closing for the same period. The group typed (when "Group Name >>"
// is ticked and it is not empty), else the class, chooses the accounts.
void buildBalance(const QSqlDatabase& db, const BookOptions& o);

} // namespace mb::books
