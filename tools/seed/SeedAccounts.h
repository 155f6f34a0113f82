#pragma once
// Seed data of the account masters: groups, sub-groups and ledger accounts
// (cash, banks, brokers, customers and suppliers) of a company.

#include <QSqlDatabase>

namespace mb::seed {

// Adds the accounts unless the company already has some; `ledgers` is the
// number of party accounts to make (30 for a small company, 3,000 for a
// large one). Each account is also copied into the ledger pool.
void seedAccounts(const QSqlDatabase& company, const QSqlDatabase& app, int ledgers);

} // namespace mb::seed
