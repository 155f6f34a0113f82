// Indexes of the production and stock reports on the packed boxes (TPacL).
// The reports only read; these steps create no table.

#include "data/Schema.h"

namespace mb::data {

namespace {

void indexProductionPeriod(const QSqlDatabase& db)
{
    // The production reports read the boxes of one production type packed
    // in a period.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_protp_entdt ON TPacL (protp, entdt)"));
}

void indexDispatchDay(const QSqlDatabase& db)
{
    // The boxes dispatched on a day, and on or before it.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_chadt ON TPacL (chadt)"));
}

} // namespace

std::vector<SchemaStep> stockSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("stock reports");
    return {{42, owner, indexProductionPeriod}, {43, owner, indexDispatchDay}};
}

} // namespace mb::data
