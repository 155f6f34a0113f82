// What the sale reports need of the company database beyond the challan
// tables: every sale report reads the invoices of a period in date and
// invoice order, which this index gives without a sort.

#include "data/Schema.h"

namespace mb::data {

namespace {

void indexInvoicesByDate(const QSqlDatabase& db)
{
    // A table of an older build may lack a column; it goes without the index.
    for (const char* c : {"invdt", "sr", "invno"}) {
        if (!columnExists(db, QStringLiteral("TInvM"), QString::fromLatin1(c))) {
            return;
        }
    }
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TInvM_date ON TInvM (invdt, sr, invno)"));
}

} // namespace

std::vector<SchemaStep> saleSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    return {{36, QStringLiteral("sale"), indexInvoicesByDate}};
}

} // namespace mb::data
