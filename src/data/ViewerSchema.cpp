// Tables of the report viewer: `Mail1`, the recipients and subjects that the
// viewer's e-mail frame remembers, in the company database. Each remembered
// recipient is a row with only `To1` set, each remembered subject a row with
// only `subject` set; `From` and `cc1` are part of the table but never used.

#include "data/Schema.h"

namespace mb::data {

namespace {

void createMail1(const QSqlDatabase& db)
{
    // "From" is a keyword of the SQL dialect and must stay quoted.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS Mail1 (
  autono   INTEGER PRIMARY KEY AUTOINCREMENT,
  "From"   TEXT COLLATE NOCASE,
  To1      TEXT COLLATE NOCASE,
  cc1      INTEGER,
  subject  TEXT COLLATE NOCASE
))"));
}

} // namespace

std::vector<SchemaStep> viewerSchemaSteps(DbKind kind)
{
    if (kind == DbKind::Company) {
        return {{2, QStringLiteral("viewer"), createMail1}};
    }
    return {};
}

} // namespace mb::data
