// Tables of the packing slips, in the company database: one row per packed
// box (`TPacL`) and the record of the box saved last (`lastrec`). The
// box-series counters are rows of type 'P' of `genmst` (production schema).

#include "data/Schema.h"

namespace mb::data {

namespace {

void createBoxes(const QSqlDatabase& db)
{
    // boxno is the series letter and eight digits (A00000015); it names the
    // box everywhere, and two saves of one number must not both succeed, so
    // it is the key. Weights are kilograms. t is 'T' while the box is on a
    // challan, else 'F' (a box written without it counts as free); chano is 0 while the box is free (the stock and
    // free-box queries rely on that default), and the challan fills chkbx
    // (its line), chadt, chasr and chatp. entdt and chadt are ISO dates.
    // userid is the user number after a blank, then "|ddmmyy|hhmm".
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TPacL (
  boxno   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  srno    INTEGER,
  entno   INTEGER NOT NULL DEFAULT 0,
  entp    TEXT COLLATE NOCASE,
  entdt   TEXT,
  protp   TEXT COLLATE NOCASE,
  lot     TEXT COLLATE NOCASE,
  denno   TEXT COLLATE NOCASE,
  qual    TEXT COLLATE NOCASE,
  grade   TEXT COLLATE NOCASE,
  macno   TEXT COLLATE NOCASE,
  sz      TEXT COLLATE NOCASE,
  merge   TEXT COLLATE NOCASE,
  ptwt    REAL,
  grwt    REAL,
  boxwt   REAL,
  cops    INTEGER,
  trwt    REAL,
  ntwt    REAL,
  nm1     TEXT COLLATE NOCASE,
  nm2     TEXT COLLATE NOCASE,
  nm3     TEXT COLLATE NOCASE,
  pcolor  TEXT COLLATE NOCASE,
  userid  TEXT COLLATE NOCASE,
  t       TEXT COLLATE NOCASE DEFAULT 'F',
  chano   INTEGER NOT NULL DEFAULT 0,
  chkbx   INTEGER,
  chadt   TEXT,
  chasr   TEXT COLLATE NOCASE,
  chatp   TEXT COLLATE NOCASE
))"));
    // The search, the lot master's delete check and the reports pick boxes
    // by lot.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_lot ON TPacL (lot)"));
}

void createLastRecord(const QSqlDatabase& db)
{
    // packing: the number of the box saved last. Nothing reads it; the box
    // save keeps it, so it has its one row from the start.
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS lastrec (packing INTEGER NOT NULL DEFAULT 0)"));
    exec(db, QStringLiteral("INSERT INTO lastrec (packing) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM lastrec)"));
}

void indexListedNames(const QSqlDatabase& db)
{
    // The packing screen lists the names and entry types stored so far on
    // every focus of their boxes: each list steps from one value to the
    // next along its index instead of reading every box.
    for (const char* column : {"entp", "nm1", "nm2", "nm3", "pcolor"}) {
        exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_%1 ON TPacL (%1)").arg(QLatin1String(column)));
    }
}

} // namespace

std::vector<SchemaStep> packingSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("packing");
    return {{12, owner, createBoxes}, {13, owner, createLastRecord}, {56, owner, indexListedNames}};
}

} // namespace mb::data
