#include "data/ReadTransaction.h"

#include "data/Transaction.h"

namespace mb::data {

ReadTransaction::ReadTransaction(const QSqlDatabase& db)
    : db_(db)
{
    if (Transaction::isOpen(db_)) {
        return;
    }
    // Deferred: no lock until the first read, and then only that read's
    // snapshot.
    exec(db_, QStringLiteral("BEGIN"));
    open_ = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!open_) {
        return;
    }
    try {
        exec(db_, QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // As in Transaction: SQLite ends it when the connection closes.
    }
}

} // namespace mb::data
