// Tables of purchase entry, in the company database: the item purchase
// bills (`Tpurm` with their lines `Tpurl`), the raw-material purchase bills
// (`TpurmEx` with their item lines `TpurlEx` or their bought boxes
// `TpurlPoy`), the register-column list `regcol` and the cash/credit codes
// `ChCr` that the purchase search joins.
//
// Amounts are REAL (rupees), quantities REAL in the item's unit, net
// weights REAL in kilograms. A bill's charge amounts are signed: a
// discount is stored negative.

#include "data/Schema.h"

namespace mb::data {

namespace {

// The header columns both bill tables share, after the entry number. The
// payment screens keep `PayAmt`, `LeAmt` and `Statu`; `perret` is 1 for a
// purchase and 0 for a purchase return; the account books count only bills
// with `perret` 1. A supplier's bill number is his once: (ledcd, bilno) is
// unique, without regard to case, as the duplicate-bill check reads it.
const char* const HeaderColumns = R"(
  PTYPE    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  cctyp    TEXT COLLATE NOCASE NOT NULL DEFAULT 'R',
  Chano    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  bilno    TEXT COLLATE NOCASE NOT NULL,
  bildt    TEXT,
  entdt    TEXT,
  ledcd    INTEGER NOT NULL,
  lednm    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  purtp    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  rmark    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  toamt    REAL NOT NULL DEFAULT 0,
  Diper    REAL NOT NULL DEFAULT 0,
  Diamt    REAL NOT NULL DEFAULT 0,
  exper    REAL NOT NULL DEFAULT 0,
  examt    REAL NOT NULL DEFAULT 0,
  SaPer    REAL NOT NULL DEFAULT 0,
  saamt    REAL NOT NULL DEFAULT 0,
  taper    REAL NOT NULL DEFAULT 0,
  taamt    REAL NOT NULL DEFAULT 0,
  paper    REAL NOT NULL DEFAULT 0,
  Paamt    REAL NOT NULL DEFAULT 0,
  OtPer    REAL NOT NULL DEFAULT 0,
  OtAmt    REAL NOT NULL DEFAULT 0,
  ntamt    REAL NOT NULL DEFAULT 0,
  PayAmt   REAL NOT NULL DEFAULT 0,
  LeAmt    REAL NOT NULL DEFAULT 0,
  Statu    TEXT COLLATE NOCASE DEFAULT 'N',
  perret   INTEGER NOT NULL DEFAULT 1,
  reftxt1  TEXT COLLATE NOCASE,
  reftxt2  TEXT COLLATE NOCASE)";

// The lines of a bill, numbered from 1 in the order of the grid, so that
// they come back in that order.
const char* const LineColumns = R"(
  entno  INTEGER NOT NULL,
  lineno INTEGER NOT NULL DEFAULT 0,
  iteno  INTEGER NOT NULL,
  itqty  REAL NOT NULL DEFAULT 0,
  irate  REAL NOT NULL DEFAULT 0,
  itamt  REAL NOT NULL DEFAULT 0)";

void createItemBills(const QSqlDatabase& db)
{
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS Tpurm (\n  entno INTEGER NOT NULL PRIMARY KEY,%1,\n"
                            "  Place TEXT COLLATE NOCASE NOT NULL DEFAULT ''\n)")
                 .arg(QString::fromLatin1(HeaderColumns)));
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS Tpurm_party_bill ON Tpurm (ledcd, bilno)"));
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS Tpurl (%1\n)").arg(QString::fromLatin1(LineColumns)));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS Tpurl_entno ON Tpurl (entno)"));
}

void createRawMaterialBills(const QSqlDatabase& db)
{
    // `type` is '1' for a bill of bought boxes, empty for a bill of item
    // lines.
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS TpurmEx (\n  entno INTEGER NOT NULL PRIMARY KEY,%1,\n"
                            "  type TEXT COLLATE NOCASE NOT NULL DEFAULT ''\n)")
                 .arg(QString::fromLatin1(HeaderColumns)));
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS TpurmEx_party_bill ON TpurmEx (ledcd, bilno)"));
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS TpurlEx (%1\n)").arg(QString::fromLatin1(LineColumns)));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TpurlEx_entno ON TpurlEx (entno)"));
    // One row per bought box. `ISSUE` above 0 marks a box issued to
    // production: its bill can then be neither edited nor deleted. `rate`,
    // `t` and the challan columns are kept for the reports that read them.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TpurlPoy (
  auto_no  INTEGER PRIMARY KEY,
  entno    INTEGER NOT NULL,
  boxno    INTEGER NOT NULL,
  l_m      TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  deneiar  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  grade    TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  ntwt     REAL NOT NULL DEFAULT 0,
  rate     INTEGER,
  ISSUE    INTEGER NOT NULL DEFAULT 0,
  cops     INTEGER NOT NULL DEFAULT 0,
  t        TEXT COLLATE NOCASE,
  chasr    TEXT COLLATE NOCASE,
  chadt    TEXT,
  chkbx    TEXT,
  chano    TEXT
))"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TpurlPoy_entno ON TpurlPoy (entno)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TpurlPoy_boxno ON TpurlPoy (boxno)"));
}

void createListsAndCodes(const QSqlDatabase& db)
{
    // The register columns in use, each once.
    exec(db, QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS regcol (RegisterColman TEXT COLLATE NOCASE NOT NULL PRIMARY KEY)"));
    // What the search shows for a bill's cash/credit code.
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ChCr (CCtype TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                            "CashCredit TEXT COLLATE NOCASE NOT NULL)"));
    exec(db, QStringLiteral("INSERT INTO ChCr (CCtype, CashCredit) VALUES ('C', 'Cash'), ('R', 'Credit') "
                            "ON CONFLICT (CCtype) DO NOTHING"));
}

} // namespace

std::vector<SchemaStep> purchaseSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("purchase");
    return {{16, owner, createItemBills}, {17, owner, createRawMaterialBills}, {18, owner, createListsAndCodes}};
}

} // namespace mb::data
