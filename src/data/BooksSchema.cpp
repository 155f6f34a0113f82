// Tables of the account books. `OneAcc` was once a permanent scratch table
// of the application database; the books now build their lines in a TEMP
// table of the company connection (reports/books), so the permanent table
// only stays for databases that carry it. In the company database: the
// purchase and sale return tables the books read though no screen fills
// them, and the indexes that keep one ledger's book off a scan of every
// document.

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

namespace {

// Purchase returns carry the columns of a purchase bill that the books
// read, sale returns those of an invoice. Amounts are rupees.
void createReturnTables(const QSqlDatabase& db)
{
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS RET_TPURM (
  entno    INTEGER PRIMARY KEY,
  ledcd    INTEGER NOT NULL,
  lednm    TEXT COLLATE NOCASE,
  Bilno    TEXT COLLATE NOCASE,
  Bildt    TEXT,
  Ptype    TEXT COLLATE NOCASE,
  ntamt    REAL NOT NULL DEFAULT 0,
  rmark    TEXT COLLATE NOCASE
))"));
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS RET_TSALM (
  entno    INTEGER PRIMARY KEY,
  ledcd    INTEGER NOT NULL,
  invno    INTEGER,
  sr       TEXT COLLATE NOCASE,
  invdt    TEXT,
  BillAmt  REAL NOT NULL DEFAULT 0
))"));
}

struct Index {
    const char* name;
    const char* table;
    QStringList columns;
};

// A table of an older build that lacks a column gets no index on it;
// whether the index is there afterwards.
bool createIndexIfComplete(const QSqlDatabase& db, const Index& i)
{
    const QString table = QString::fromLatin1(i.table);
    bool complete = tableExists(db, table);
    QStringList quoted;
    for (const QString& c : i.columns) {
        complete = complete && columnExists(db, table, c);
        quoted << quoteIdentifier(c);
    }
    if (complete) {
        exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                     .arg(quoteIdentifier(QString::fromLatin1(i.name)), quoteIdentifier(table), quoted.join(QStringLiteral(", "))));
    }
    return complete;
}

// One ledger's documents by date, and the purchases of one purchase type:
// the books and the balance report read them by ledger and period.
void createBookIndexes(const QSqlDatabase& db)
{
    const Index indexes[] = {
        {"Tpurm_ledcd_bildt", "Tpurm", {QStringLiteral("ledcd"), QStringLiteral("bildt")}},
        {"Tpurm_ptype", "Tpurm", {QStringLiteral("PTYPE")}},
        {"TInvM_ledcd_invdt", "TInvM", {QStringLiteral("ledcd"), QStringLiteral("invdt")}},
        {"TPayRec_ptycd_trndt", "TPayRec", {QStringLiteral("PtyCd"), QStringLiteral("TrnDt")}},
        {"RET_TPURM_ledcd", "RET_TPURM", {QStringLiteral("ledcd"), QStringLiteral("Bildt")}},
        {"RET_TSALM_ledcd", "RET_TSALM", {QStringLiteral("ledcd"), QStringLiteral("invdt")}},
        {"TSalm_ledcd", "TSalm", {QStringLiteral("Ledcd"), QStringLiteral("Bildt")}},
    };
    for (const Index& i : indexes) {
        createIndexIfComplete(db, i);
    }
}

// A ledger's vouchers by date with every column its book reads, in place of
// the index of party and date alone: a bank is the other side of a third of
// all vouchers, and its year's book then reads them along the index instead
// of looking each row up in the table (the statement of a year of 22,000
// vouchers from 55 ms to 33 ms, for a file about 30 % larger).
void widenVoucherBookIndex(const QSqlDatabase& db)
{
    const Index book = {"TPayRec_party_book", "TPayRec",
                        {QStringLiteral("PtyCd"), QStringLiteral("TrnDt"), QStringLiteral("EntTy"), QStringLiteral("RecTy"),
                         QStringLiteral("VouNo"), QStringLiteral("CheNo"), QStringLiteral("Amont"), QStringLiteral("Descr"),
                         QStringLiteral("AccCd"), QStringLiteral("Con"), QStringLiteral("Reftxt1"), QStringLiteral("Reftxt2")}};
    if (createIndexIfComplete(db, book)) {
        exec(db, QStringLiteral("DROP INDEX IF EXISTS TPayRec_ptycd_trndt"));
    }
}

// A sales account's book and balance find the invoices of its commodity:
// the commodities by name, then the invoices of their codes by date.
// Without them every ledger's book read every invoice of its period.
void indexInvoicesByCommodity(const QSqlDatabase& db)
{
    const Index indexes[] = {
        {"TExcMst_name_code", "TExcMst", {QStringLiteral("Commodity"), QStringLiteral("CommCode")}},
        {"TInvM_commcode_invdt", "TInvM", {QStringLiteral("commcode"), QStringLiteral("invdt")}},
    };
    for (const Index& i : indexes) {
        createIndexIfComplete(db, i);
    }
}

} // namespace

std::vector<SchemaStep> booksSchemaSteps(DbKind kind)
{
    const QString owner = QStringLiteral("books");
    if (kind == DbKind::Application) {
        return {{2, owner, createOneAccIfMissing}};
    }
    return {{32, owner, createReturnTables}, {33, owner, createBookIndexes}, {49, owner, widenVoucherBookIndex},
            {53, owner, indexInvoicesByCommodity}};
}

} // namespace mb::data
