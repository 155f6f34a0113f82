// Indexes of the dispatch reports, in the company database: they read the
// challan lines, invoices and dispatched boxes of a period, and the lines
// of each invoice.

#include "data/Schema.h"

namespace mb::data {

namespace {

void indexDispatchPeriods(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TChalM_chadt ON TChalM (chadt)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TChalM_invoice ON TChalM (sr, invno)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_chadt ON TPacL (chadt)"));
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
