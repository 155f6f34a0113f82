// Indexes of the production and stock reports on the packed boxes (TPacL).
// The reports only read; these steps create no table.
//
// A year of a busy mill is about a million boxes, and every summary reads
// most of them: the indexes hold every column the summaries read, so a
// summary reads an index of a few dozen bytes a box instead of the box
// rows themselves.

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

// The production summaries of a long period group most of a year's boxes.
// Read from an index whose columns follow the summary's group keys, the
// groups come one after another and SQLite sums them as it goes; read in
// packing-date order it first sorts a million entries. Each index holds the
// keys, then the packing date and the summed columns, so the summary reads
// nothing else. (Over a short period a summary still reads the type's whole
// index, a few tenths of a second on a million boxes.)

void indexDenierSummary(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_denier_summary ON TPacL (protp, denno, entdt, cops, "
                            "ntwt)"));
}

void indexMergeSummary(const QSqlDatabase& db)
{
    // The merge-wise report, and with the tube kind last the tube report.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_merge_summary ON TPacL (protp, lot, denno, grade, sz, "
                            "merge, entdt, cops, ntwt)"));
}

void indexMachineSummary(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_machine_summary ON TPacL (protp, macno, lot, denno, "
                            "grade, sz, entdt, cops, ntwt)"));
}

void indexTwistSummary(const QSqlDatabase& db)
{
    // The twist summary, and the grade summary grouped by twist and grade
    // (its few lines then put in grade order).
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_twist_summary ON TPacL (protp, sz, grade, entdt, cops, "
                            "ntwt)"));
}

} // namespace

std::vector<SchemaStep> stockSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("stock reports");
    return {{42, owner, indexProductionPeriod}, {43, owner, indexStock},          {44, owner, indexDispatchDay},
            {45, owner, indexDenierSummary},    {46, owner, indexMergeSummary},   {47, owner, indexMachineSummary},
            {48, owner, indexTwistSummary}};
}

} // namespace mb::data
