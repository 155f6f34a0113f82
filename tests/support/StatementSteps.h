#pragma once
// How much work SQLite does for a piece of code on one connection: the
// virtual-machine instructions it runs, counted through the progress
// handler. A list read along an index runs a few per value; one that reads
// every row of a table runs several per row.

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <functional>

namespace mb::test {

inline qint64 statementSteps(const QSqlDatabase& db, const std::function<void()>& work)
{
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
    qint64 steps = 0;
    sqlite3_progress_handler(
        handle, 1,
        [](void* counter) {
            ++*static_cast<qint64*>(counter);
            return 0;
        },
        &steps);
    work();
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return steps;
}

} // namespace mb::test
