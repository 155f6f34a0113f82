// Tables of the account books. `OneAcc` is the scratch table in which the
// account books build a ledger before they print it; it lives in the
// application database.

#include "data/Schema.h"

namespace mb::data {

void createOneAccIfMissing(const QSqlDatabase& db)
{
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS OneAcc (
  DT      TEXT,
  Lednm   TEXT COLLATE NOCASE,
  Typ     TEXT COLLATE NOCASE,
  vov     TEXT COLLATE NOCASE,
  bilChq  TEXT COLLATE NOCASE,
  Dr      REAL,
  Cr      REAL,
  CL      REAL,
  Rmk     TEXT COLLATE NOCASE,
  SrNo    TEXT COLLATE NOCASE,
  TTT     TEXT COLLATE NOCASE,
  Con     INTEGER,
  CC      REAL,
  CASH    TEXT COLLATE NOCASE,
  reftxt1 TEXT COLLATE NOCASE,
  reftxt2 TEXT COLLATE NOCASE,
  reftxt  TEXT COLLATE NOCASE,
  Ent     INTEGER
))"));
}

std::vector<SchemaStep> booksSchemaSteps(DbKind kind)
{
    if (kind == DbKind::Application) {
        return {{2, QStringLiteral("books"), createOneAccIfMissing}};
    }
    return {};
}

} // namespace mb::data
