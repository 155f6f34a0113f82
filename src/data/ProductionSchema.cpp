// Tables of the production and tax masters, in the company database: lots
// (`lotmst`), grades and the box-series counters (`genmst`), stores items
// (`TMItem`), commodities with their tariff code and rates (`TExcMst`),
// departments (`TMDept`) and the named counters (`ConMst`) with the
// department counter every company needs.

#include "data/Schema.h"

namespace mb::data {

namespace {

void createLotsAndGrades(const QSqlDatabase& db)
{
    // One row per lot; the lot names the row everywhere (boxes carry it as
    // text), so it is the key.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS lotmst (
  lot    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  denno  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  qual   TEXT COLLATE NOCASE NOT NULL DEFAULT ''
))"));
    // Grades are the rows of type 'G' (Detail the grade, Desc its kind);
    // the packing screen keeps its box-series counters as rows of type 'P'
    // (Detail the series letter, srno the last box number). The packing
    // screen inserts by position, so the columns keep this order. "Desc" is
    // a keyword and stays quoted.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS genmst (
  srno    INTEGER,
  type    TEXT COLLATE NOCASE NOT NULL,
  Detail  TEXT COLLATE NOCASE NOT NULL,
  "Desc"  TEXT COLLATE NOCASE
))"));
    // A grade is told from another by its exact letters ("wa" beside "WA"
    // is a grade of its own), and a series has one counter row.
    exec(db, QStringLiteral(
                 "CREATE UNIQUE INDEX IF NOT EXISTS genmst_type_detail ON genmst (type, Detail COLLATE BINARY)"));
}

void createItems(const QSqlDatabase& db)
{
    // Stores items. Purchase entry moves ITECR and marks DElst 'N' once it
    // has used an item; a new item may be deleted until then.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TMItem (
  ITENO  INTEGER NOT NULL PRIMARY KEY,
  ITENM  TEXT COLLATE NOCASE NOT NULL UNIQUE,
  IteGp  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  ITERT  REAL NOT NULL DEFAULT 0,
  salRT  REAL NOT NULL DEFAULT 0,
  ITEUN  TEXT COLLATE NOCASE NOT NULL,
  ITEOP  REAL NOT NULL DEFAULT 0,
  ITECR  REAL NOT NULL DEFAULT 0,
  ITMIN  REAL NOT NULL DEFAULT 0,
  ITEDC  TEXT COLLATE NOCASE,
  DElst  TEXT COLLATE NOCASE NOT NULL DEFAULT 'Y'
))"));
}

void createCommodities(const QSqlDatabase& db)
{
    // Neither the name nor the tariff code is unique, so each row has a
    // number of its own by which the master loads, changes and checks it.
    // Rates are per cent. "Add" is a keyword and stays quoted.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TExcMst (
  CommId     INTEGER NOT NULL PRIMARY KEY,
  Commodity  TEXT COLLATE NOCASE NOT NULL,
  CommCode   REAL NOT NULL,
  Basic      REAL NOT NULL,
  Spe        REAL NOT NULL,
  "Add"      REAL NOT NULL,
  Nccd       REAL NOT NULL,
  SalTax     REAL NOT NULL
))"));
}

void createDepartments(const QSqlDatabase& db)
{
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TMDept (
  DeptNo    INTEGER NOT NULL PRIMARY KEY,
  Dept      TEXT COLLATE NOCASE NOT NULL UNIQUE,
  DeptHead  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Location  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  PhNo      TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Email     TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Entby     INTEGER
))"));
    // Named counters: SrNo is the last number given under TYPE.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS ConMst (
  TYPE  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  SrNo  INTEGER NOT NULL DEFAULT 0
))"));
    // The department counter starts at 0, so the first department is 1.
    exec(db, QStringLiteral("INSERT INTO ConMst (TYPE, SrNo) VALUES ('Dep', 0) ON CONFLICT (TYPE) DO NOTHING"));
}

// An invoice keeps its commodity by the code alone, and the commodity of a
// code is the first entered holding it: one seek along this index, which
// holds the codes in order and each code's commodities by number.
void indexCommoditiesByCode(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TExcMst_code ON TExcMst (CommCode, CommId)"));
}

} // namespace

std::vector<SchemaStep> productionSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("production");
    return {{8, owner, createLotsAndGrades},
            {9, owner, createItems},
            {10, owner, createCommodities},
            {11, owner, createDepartments},
            {58, owner, indexCommoditiesByCode}};
}

} // namespace mb::data
