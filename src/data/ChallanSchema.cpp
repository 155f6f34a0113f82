// Tables of the challans, in the company database: one row per challan line
// (`TChalM`), one invoice per challan (`TInvM`) and the challan series
// (`NoMst`). A challan is named by its series and number together: numbers
// are counted per series and repeat across series. The challan marks of the
// boxes (t, chano, chkbx, chadt, chasr, chatp) live in `TPacL` (packing
// schema).

#include "data/Schema.h"

namespace mb::data {

namespace {

void createChallanTables(const QSqlDatabase& db)
{
    // invno is always chano. chadt is an ISO date. ntwt and InvRate are
    // kilograms and rupees per kilogram. UserID is the user number after a
    // blank, then "|ddmmyy|hhmm". status 'T' marks a challan whose invoice
    // is made; totamt is summed by the invoice prints; nothing here writes
    // either.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TChalM (
  chano   INTEGER NOT NULL,
  sr      TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  chkchl  INTEGER NOT NULL,
  chadt   TEXT,
  invno   INTEGER,
  InvRate REAL,
  tempno  TEXT COLLATE NOCASE,
  ledcd   INTEGER,
  delcd   INTEGER,
  lot     TEXT COLLATE NOCASE,
  den     TEXT COLLATE NOCASE,
  grade   TEXT COLLATE NOCASE,
  TotBox  INTEGER,
  Cops    INTEGER,
  ntwt    REAL,
  chatp   TEXT COLLATE NOCASE,
  UserID  TEXT COLLATE NOCASE,
  TrasNm  TEXT COLLATE NOCASE,
  A1      TEXT COLLATE NOCASE,
  A2      TEXT COLLATE NOCASE,
  pttot   INTEGER NOT NULL DEFAULT 0,
  status  TEXT COLLATE NOCASE,
  totamt  REAL
))"));
    // One line number once per challan: the saves rely on it so that a
    // challan can never be saved twice under one number.
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS TChalM_key ON TChalM (sr, chano, chkchl)"));

    // One invoice per challan (invno = chano, same series). Amounts are
    // rupees, the *per columns percents, otherPer rupees per kilogram.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TInvM (
  invno     INTEGER NOT NULL,
  sr        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  invtp     TEXT COLLATE NOCASE,
  invdt     TEXT,
  invtm     TEXT,
  tempno    TEXT COLLATE NOCASE,
  ledcd     INTEGER,
  commcode  REAL,
  totbx     INTEGER,
  cops      INTEGER,
  ntwt      REAL,
  AssVal    REAL,
  bedper    REAL, bedamt  REAL,
  sedper    REAL, sedamt  REAL,
  aedper    REAL, aedamt  REAL,
  nccdper   REAL, nccdamt REAL,
  otherPer  REAL, otheramt REAL,
  cstPer    REAL, cstamt  REAL,
  SGstPer   REAL, SGstAmt REAL,
  CGstPer   REAL, CGstAmt REAL,
  IGstPer   REAL, IGstAmt REAL,
  UGstPer   REAL, UGstAmt REAL,
  PayTerm   REAL,
  SalPer    REAL, SalAmt  REAL,
  BillAmt   REAL,
  BasicBal  TEXT COLLATE NOCASE,
  SpeBal    TEXT COLLATE NOCASE,
  AddBal    TEXT COLLATE NOCASE,
  exerate   REAL,
  trate     REAL,
  BrockCode INTEGER NOT NULL DEFAULT 0,
  job       TEXT COLLATE NOCASE,
  UserID    TEXT COLLATE NOCASE,
  SalTaxx   TEXT COLLATE NOCASE,
  NtAmt     REAL,
  Qual      TEXT COLLATE NOCASE,
  OctPer    REAL,
  RebDisc   REAL,
  RebDiscP  REAL,
  CashDiscP REAL,
  CashDisc  REAL,
  Lot       TEXT COLLATE NOCASE,
  Den       TEXT COLLATE NOCASE,
  Grade     TEXT COLLATE NOCASE,
  entno     INTEGER,
  invSr     TEXT COLLATE NOCASE
))"));
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS TInvM_key ON TInvM (sr, invno)"));

    // Challan series (TYPE 'CHA'). No key: a series accepted again is
    // stored again, and the series list reads it with DISTINCT.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS NoMst (
  TYPE      TEXT COLLATE NOCASE NOT NULL,
  SERIES    TEXT COLLATE NOCASE NOT NULL,
  ChallanTp TEXT COLLATE NOCASE,
  NOm       INTEGER
))"));
}

void addLaterColumns(const QSqlDatabase& db)
{
    // Columns that older builds added at menu load or on opening the
    // challan screen: a database made by such a build may lack them. The
    // widening of ntwt, InvRate and AssVal to doubles needs no step, since
    // SQLite keeps a REAL in any numeric column.
    addColumnIfMissing(db, QStringLiteral("TChalM"), QStringLiteral("TrasNm"), QStringLiteral("TEXT COLLATE NOCASE"));
    addColumnIfMissing(db, QStringLiteral("TChalM"), QStringLiteral("A1"), QStringLiteral("TEXT COLLATE NOCASE"));
    addColumnIfMissing(db, QStringLiteral("TChalM"), QStringLiteral("A2"), QStringLiteral("TEXT COLLATE NOCASE"));
    for (const char* c : {"SGstPer", "SGstAmt", "CGstPer", "CGstAmt", "IGstPer", "IGstAmt", "UGstPer", "UGstAmt"}) {
        addColumnIfMissing(db, QStringLiteral("TInvM"), QString::fromLatin1(c), QStringLiteral("REAL"));
    }
}

void indexBoxesByChallan(const QSqlDatabase& db)
{
    // The loads, prints and releases pick a challan line's boxes by series,
    // number and line.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_challan ON TPacL (chano, chasr, chkbx)"));
}

void indexFreeBoxes(const QSqlDatabase& db)
{
    // The free-box lists of the challan screen ask for a lot and grade,
    // narrowed by twist and spool count, among the boxes on no challan: an
    // index of the free boxes alone keeps them off the dispatched ones. The
    // condition is the free-box queries' own, so that they use it.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_free ON TPacL (lot, grade, sz, cops, boxno) "
                            "WHERE COALESCE(t, '') <> 'T'"));
}

void coverFreeBoxes(const QSqlDatabase& db)
{
    // The free-box list reads every column it shows from the index, so
    // that a lot's thousands of boxes are read in index order without a
    // look-up of each box row.
    exec(db, QStringLiteral("DROP INDEX IF EXISTS TPacL_free"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_freeList ON TPacL (lot, grade, sz, cops, boxno, entdt, "
                            "ntwt, denno, entp) WHERE COALESCE(t, '') <> 'T'"));
}

void indexFreeLots(const QSqlDatabase& db)
{
    // The lot box of the challan screen lists the lots that have boxes on
    // no challan (number 0) on every focus: one seek a lot along this index
    // of the free boxes alone.
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPacL_freeLots ON TPacL (chano, lot) WHERE chano = 0"));
}

void addChangeNumbers(const QSqlDatabase& db)
{
    // A challan is its lines, its invoice and its boxes' marks; every
    // writer of any of them gives the invoice row a new ChgNo in its own
    // transaction, and an edit save or delete goes ahead only while ChgNo
    // is as loaded. The numbers come from the one-row ChallanChange, which
    // only grows: a challan deleted and saved again under its number never
    // gets a number it had before. Challans saved before this step keep 0.
    addColumnIfMissing(db, QStringLiteral("TInvM"), QStringLiteral("ChgNo"), QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS ChallanChange (lastChgNo INTEGER NOT NULL)"));
    exec(db, QStringLiteral("INSERT INTO ChallanChange (lastChgNo) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM "
                            "ChallanChange)"));
}

} // namespace

std::vector<SchemaStep> challanSchemaSteps(DbKind kind)
{
    if (kind != DbKind::Company) {
        return {};
    }
    const QString owner = QStringLiteral("challan");
    return {{24, owner, createChallanTables}, {25, owner, addLaterColumns}, {26, owner, indexBoxesByChallan},
            {27, owner, indexFreeBoxes}, {28, owner, coverFreeBoxes}, {50, owner, addChangeNumbers},
            {57, owner, indexFreeLots}};
}

} // namespace mb::data
