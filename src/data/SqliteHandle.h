#pragma once
// The SQLite handle under a Qt connection, for what Qt's driver does not
// offer (stepping a statement value by value, the collation of names).

#include <QSqlDatabase>

struct sqlite3;

namespace mb::data {

// Null when the connection is not open or not SQLite.
sqlite3* sqliteHandle(const QSqlDatabase& db);

} // namespace mb::data
