#include "data/Transaction.h"

#include <QHash>

namespace mb::data {

namespace {

// Open guards per connection; the program has one thread.
QHash<QString, int>& depths()
{
    static QHash<QString, int> d;
    return d;
}

QString savepointName(int depth)
{
    return QStringLiteral("mb_sp%1").arg(depth);
}

} // namespace

Transaction::Transaction(const QSqlDatabase& db)
    : db_(db)
{
    int& depth = depths()[db_.connectionName()];
    if (depth == 0) {
        exec(db_, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        exec(db_, QStringLiteral("SAVEPOINT %1").arg(savepointName(depth + 1)));
    }
    depth_ = ++depth;
}

Transaction::~Transaction()
{
    if (done_) {
        return;
    }
    try {
        if (depth_ == 1) {
            exec(db_, QStringLiteral("ROLLBACK"));
        } else {
            exec(db_, QStringLiteral("ROLLBACK TO %1").arg(savepointName(depth_)));
            exec(db_, QStringLiteral("RELEASE %1").arg(savepointName(depth_)));
        }
    } catch (const DbError&) {
        // A rollback that fails leaves SQLite rolling back by itself when the
        // connection closes; nothing more can be done in a destructor.
    }
    --depths()[db_.connectionName()];
}

void Transaction::commit()
{
    if (done_) {
        return;
    }
    if (depth_ == 1) {
        exec(db_, QStringLiteral("COMMIT"));
    } else {
        exec(db_, QStringLiteral("RELEASE %1").arg(savepointName(depth_)));
    }
    done_ = true;
    --depths()[db_.connectionName()];
}

bool Transaction::isOpen(const QSqlDatabase& db)
{
    return depths().value(db.connectionName(), 0) > 0;
}

void Transaction::require(const QSqlDatabase& db)
{
    if (!isOpen(db)) {
        throw DbError(DbError::Kind::NoTransaction,
                      QStringLiteral("internal error: writing outside a transaction on %1").arg(db.connectionName()));
    }
}

} // namespace mb::data
