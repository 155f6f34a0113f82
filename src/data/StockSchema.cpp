// Indexes of the production and stock reports on the packed boxes (TPacL).
// The reports only read; these steps create no table.
//
// A year of a busy mill is about a million boxes, and every summary reads
// most of them: the two wide indexes hold every column the summaries read,
// so a summary reads an index of a few dozen bytes a box instead of the
// box rows themselves.

#include "data/Schema.h"

namespace mb::data {

namespace {

void indexProductionPeriod(const QSqlDatabase& db)
{
    // The production reports: the boxes of one production type packed in
    // a period, with the columns of their summaries.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_production ON TPacL (protp, entdt, denno, lot, grade, "
                            "sz, macno, merge, cops, ntwt, boxno)"));
}

void indexStock(const QSqlDatabase& db)
{
    // The stock at the end of a day: the boxes packed by then, with their
    // challan marks and the columns of the stock summaries.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_stock ON TPacL (entdt, t, chadt, entp, denno, lot, "
                            "grade, sz, cops, ntwt, boxno)"));
}

void indexDispatchDay(const QSqlDatabase& db)
{
    // The boxes dispatched on a day (the daily statement).
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_chadt ON TPacL (chadt)"));
}

} // namespace

std::vector<SchemaStep> stockSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("stock reports");
    return {{42, owner, indexProductionPeriod}, {43, owner, indexStock}, {44, owner, indexDispatchDay}};
}

} // namespace mb::data
