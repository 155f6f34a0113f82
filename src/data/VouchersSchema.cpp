// Tables of the vouchers, in the company database: the voucher rows
// `TPayRec` of payments, receipts, contras and journal vouchers, the plastic
// tube account `TubeAcc`, and the item sale bills `TSalm` / `TsalL` that no
// screen fills but the account books read (they exist, empty, so that the
// books find them).

#include "data/Schema.h"

namespace mb::data {

namespace {

void createVoucherRows(const QSqlDatabase& db)
{
    // One row per side of a voucher. The two rows of a payment or receipt,
    // and of one journal voucher line, share one entry number and differ in
    // their kind `EntTy` ("PAY" / "REC"); each contra leg has an entry
    // number of its own. So entry number and kind name a row.
    // Amounts are rupees; `jv1` is the line of a journal voucher from 1.
    // `Con` (contra pair) and `jv` (journal voucher number) are 0 on every
    // row that is no contra leg and no journal voucher row.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TPayRec (
  EntNo    INTEGER NOT NULL,
  VouNo    INTEGER NOT NULL DEFAULT 0,
  AccCd    INTEGER NOT NULL,
  PtyCd    INTEGER NOT NULL,
  EntTy    TEXT COLLATE NOCASE NOT NULL,
  RecTy    TEXT COLLATE NOCASE,
  EType    TEXT COLLATE NOCASE,
  EntDt    TEXT,
  TrnDt    TEXT NOT NULL,
  CheNo    TEXT COLLATE NOCASE,
  Amont    REAL NOT NULL DEFAULT 0,
  Descr    TEXT COLLATE NOCASE,
  Con      INTEGER NOT NULL DEFAULT 0,
  Reftxt1  TEXT COLLATE NOCASE,
  Reftxt2  TEXT COLLATE NOCASE,
  jv       INTEGER NOT NULL DEFAULT 0,
  jv1      REAL NOT NULL DEFAULT 0,
  ChqSt    TEXT COLLATE NOCASE,
  PRIMARY KEY (EntNo, EntTy)
))"));
    // The voucher-number series, the journal vouchers, the contra pairs, the
    // cheques of a bank, the books of one ledger and the period searches.
    // Most rows have jv 0: the journal voucher index holds only the others,
    // so that a search of payments never walks it (a statement on journal
    // vouchers says "jv > 0" to use it).
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_series ON TPayRec (RecTy, VouNo)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_jv ON TPayRec (jv) WHERE jv > 0"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_con ON TPayRec (Con)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_cheque ON TPayRec (AccCd, CheNo)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_ptycd ON TPayRec (PtyCd)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TPayRec_trndt ON TPayRec (TrnDt)"));
}

void createTubeAccount(const QSqlDatabase& db)
{
    // One row per movement of plastic tubes. The entry number is given by
    // the database and never reused, because corrections and deletions
    // address an entry by it. `sta` is the sign of the type (-1 sent, 0 on
    // paper, 1 received), `staP` the factor the party's balance `credt`
    // moved by (`sta`, or 1 where it is 0). `Side` names the head entry
    // (type "REC") of a member; 0 for an entry without a head.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TubeAcc (
  EntNo    INTEGER PRIMARY KEY AUTOINCREMENT,
  PDate    TEXT NOT NULL,
  Destype  TEXT COLLATE NOCASE NOT NULL DEFAULT '',
  ledcd    INTEGER NOT NULL,
  Tube     INTEGER NOT NULL DEFAULT 0,
  SLIP     INTEGER,
  Cledcd   INTEGER NOT NULL DEFAULT 0,
  sta      INTEGER NOT NULL DEFAULT 1,
  staP     INTEGER NOT NULL DEFAULT 1,
  Side     INTEGER NOT NULL DEFAULT 0
))"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TubeAcc_side ON TubeAcc (Side)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TubeAcc_ledcd ON TubeAcc (ledcd)"));
}

void createSaleBills(const QSqlDatabase& db)
{
    // `perret` 1 is a sale, 0 a sale return; `Statu` 'N' marks a bill not
    // yet settled.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TSalm (
  entno    INTEGER NOT NULL PRIMARY KEY,
  Ledcd    INTEGER NOT NULL,
  lednm    TEXT COLLATE NOCASE,
  Bilno    INTEGER,
  SER      TEXT COLLATE NOCASE,
  Bildt    TEXT,
  entdt    TEXT,
  CCTYP    TEXT COLLATE NOCASE,
  NtAmt    REAL NOT NULL DEFAULT 0,
  rmark    TEXT COLLATE NOCASE,
  perret   INTEGER NOT NULL DEFAULT 1,
  reftxt1  TEXT COLLATE NOCASE,
  reftxt2  TEXT COLLATE NOCASE,
  PayAmt   REAL,
  LeAmt    REAL,
  Statu    TEXT COLLATE NOCASE
))"));
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TsalL (
  entno    INTEGER NOT NULL,
  iteNO    INTEGER NOT NULL,
  itqty    REAL NOT NULL DEFAULT 0,
  itamt    REAL NOT NULL DEFAULT 0
))"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TsalL_entno ON TsalL (entno)"));
}

} // namespace

std::vector<SchemaStep> vouchersSchemaSteps(DbKind kind)
{
    if (kind == DbKind::Application) {
        return {};
    }
    const QString owner = QStringLiteral("vouchers");
    return {{20, owner, createVoucherRows}, {21, owner, createTubeAccount}, {22, owner, createSaleBills}};
}

} // namespace mb::data
