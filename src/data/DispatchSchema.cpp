// Indexes of the dispatch reports, in the company database: they read the
// challan lines, invoices and dispatched boxes of a period, and the lines
// of each invoice.

#include "data/Schema.h"

namespace mb::data {

namespace {

// An index on columns of a table, made when the table has them all.
void indexWhenPresent(const QSqlDatabase& db, const QString& index, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns) {
        if (!columnExists(db, table, c)) {
            return;
        }
        quoted << quoteIdentifier(c);
    }
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(quoteIdentifier(index), quoteIdentifier(table), quoted.join(QStringLiteral(", "))));
}

void indexDispatchPeriods(const QSqlDatabase& db)
{
    indexWhenPresent(db, QStringLiteral("TChalM_chadt"), QStringLiteral("TChalM"), {QStringLiteral("chadt")});
    indexWhenPresent(db, QStringLiteral("TChalM_invoice"), QStringLiteral("TChalM"),
                     {QStringLiteral("sr"), QStringLiteral("invno")});
    indexWhenPresent(db, QStringLiteral("TPacL_chadt"), QStringLiteral("TPacL"), {QStringLiteral("chadt")});
}

} // namespace

std::vector<SchemaStep> dispatchSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    return {{39, QStringLiteral("dispatch"), indexDispatchPeriods}};
}

} // namespace mb::data
