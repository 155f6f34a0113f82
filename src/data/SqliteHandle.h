#pragma once
// The SQLite handle under a Qt connection, for what Qt's driver does not
// offer (stepping a statement value by value, the collation of names).

#include "data/Db.h"

#include <QSqlDatabase>

class QSqlDriver;
struct sqlite3;

namespace mb::data {

// Null when the connection is not open or not SQLite.
sqlite3* sqliteHandle(const QSqlDatabase& db);
sqlite3* sqliteHandle(const QSqlDriver* driver);

// The failure SQLite reports on `handle` (may be null), worded `text`, of
// the statement `sql`, told by its cause where the disk refused a write
// (statementFailure). `written`: the file the statement wrote, whose folder
// is asked when SQLite kept no cause; empty: the connection's database.
DbError failureOn(sqlite3* handle, const QString& text, const QString& sql, const QString& written = {});

} // namespace mb::data
