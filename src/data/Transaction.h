#pragma once
// All-or-nothing writing. The outermost guard on a connection begins an
// IMMEDIATE transaction (the write lock is taken at once, so a second
// process waits at the start, not half-way); a guard made while one is open
// on the same connection is nested and works as a savepoint. A guard that is
// destroyed without commit() rolls back what it covered.

#include "data/Db.h"

namespace mb::data {

class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool nested() const { return depth_ > 1; }

    // Whether a guard is open on this connection.
    static bool isOpen(const QSqlDatabase& db);
    // Writing services call this first: throws DbError(NoTransaction) when no
    // guard is open on the connection.
    static void require(const QSqlDatabase& db);

private:
    QSqlDatabase db_;
    int depth_ = 0;
    bool done_ = false;
};

} // namespace mb::data
