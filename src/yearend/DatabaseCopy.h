#pragma once
// The few SQLite statements the year ending needs to build one database from
// another on the same machine: another database file attached to a
// connection, a table's definition as the file holds it, and the compaction
// of a finished file.

#include <QSqlDatabase>
#include <QString>

namespace mb::yearend {

// Attaches the database file `path` to `db` under `schema` for the lifetime
// of the guard. The schema name comes from code only. Throws DbError.
class AttachedDatabase {
public:
    AttachedDatabase(const QSqlDatabase& db, const QString& path, const QString& schema);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

private:
    QSqlDatabase db_;
    QString schema_;
};

// The CREATE TABLE statement of a table of `db`. Throws DbError when the
// table has none.
QString tableDefinition(const QSqlDatabase& db, const QString& table);

// Rewrites the database file without its free pages. Outside a transaction.
void compact(const QSqlDatabase& db);

} // namespace mb::yearend
