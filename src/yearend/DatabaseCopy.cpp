/*
 * Three SQLite helpers: a guard that attaches a file under a quoted schema name and detaches it
 * when destroyed, a lookup of a table's CREATE statement in sqlite_master, and VACUUM.
 */
#include "yearend/DatabaseCopy.h"

#include "data/Db.h"

namespace mb::yearend {

AttachedDatabase::AttachedDatabase(const QSqlDatabase& db, const QString& path, const QString& schema)
    : db_(db)
    , schema_(data::quoteIdentifier(schema))
{
    // The path is a bound parameter; the schema name is an identifier, so it goes into the
    // statement text quoted.
    data::exec(db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema_), {path});
}

AttachedDatabase::~AttachedDatabase()
{
    // A destructor must not throw, so a failed detach is ignored.
    try {
        data::exec(db_, QStringLiteral("DETACH DATABASE %1").arg(schema_));
    } catch (const data::DbError&) {
        // Closing the connection detaches it all the same.
    }
}

QString tableDefinition(const QSqlDatabase& db, const QString& table)
{
    const auto sql =
        data::scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table});
    // Both a missing row and an empty statement count as a missing table.
    if (!sql || sql->toString().isEmpty()) {
        throw data::DbError(data::DbError::Kind::MissingTable,
                            QStringLiteral("The table %1 has no definition in %2.").arg(table, db.databaseName()));
    }
    return sql->toString();
}

void compact(const QSqlDatabase& db)
{
    data::exec(db, QStringLiteral("VACUUM"));
}

} // namespace mb::yearend
