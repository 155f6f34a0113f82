#include "data/Scratch.h"

namespace mb::data {

void createScratchTable(const QSqlDatabase& db, const QString& name, const QString& columns)
{
    const QString table = QStringLiteral("temp.") + quoteIdentifier(name);
    exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    exec(db, QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(quoteIdentifier(name), columns));
}

void dropScratchTable(const QSqlDatabase& db, const QString& name)
{
    exec(db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoteIdentifier(name)));
}

void dropLeftoverWorkTables(const QSqlDatabase& companyDb)
{
    try {
        exec(companyDb, QStringLiteral("DROP TABLE IF EXISTS main.delt"));
    } catch (const DbError&) {
        // Another user holding the table, a read-only file: it stays until
        // the next opening.
    }
}

} // namespace mb::data
