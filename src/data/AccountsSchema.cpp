// Tables of the account masters: account groups `TMGroup`, sub-groups
// `TMsubgp` and ledger accounts `TMLedgr` in every company database, and
// the ledger pool `tmledgr` in the application database, which holds the
// accounts of all companies, one row per name, with the same columns as the
// company table (a saved account is copied into it column by column).
//
// A new company database gets the rows the program relies on: the four
// fixed groups (codes 1 to 4 always exist: the purchase screens take the
// largest group code + 1 and the receipt party list leaves out group 1), the
// sub-groups 1 to 5 whose codes give the ledger types (customer, supplier,
// cash, bank, broker), and the journal pseudo-account -1 "Journal Vovchar".

#include "data/Schema.h"

namespace mb::data {

namespace {

// The columns of a ledger account after its code and name, the same in the
// company table and in the pool. Amounts are REAL (rupees), signed: a
// positive balance is a debit balance. `ProFile` and `ProFile1` hold seven
// lines, each ended by a form feed (Chr(12)). `State` is 0 local, 1 inter
// state, 2 export.
struct Column {
    const char* name;
    const char* declaration;
};
const Column LedgerColumns[] = {
    {"subcd", "INTEGER NOT NULL DEFAULT 0"},
    {"gcode", "INTEGER"},
    {"balop", "REAL NOT NULL DEFAULT 0"},
    {"Ltype", "TEXT COLLATE NOCASE"},
    {"Broker", "INTEGER NOT NULL DEFAULT 0"},
    {"Duepay", "REAL NOT NULL DEFAULT 0"},
    {"pltube", "REAL NOT NULL DEFAULT 0"},
    {"sid", "INTEGER NOT NULL DEFAULT 0"},
    {"gstno", "TEXT COLLATE NOCASE"},
    {"Cstno", "TEXT COLLATE NOCASE"},
    {"eccno", "TEXT COLLATE NOCASE"},
    {"range", "TEXT COLLATE NOCASE"},
    {"divis", "TEXT COLLATE NOCASE"},
    {"staus", "TEXT COLLATE NOCASE"},
    {"email", "TEXT COLLATE NOCASE"},
    {"OtherD", "TEXT COLLATE NOCASE"},
    {"GstTNo", "TEXT COLLATE NOCASE"},
    {"bnknm", "TEXT COLLATE NOCASE"},
    {"bacno", "TEXT COLLATE NOCASE"},
    {"ProFile", "TEXT COLLATE NOCASE"},
    {"ProFile1", "TEXT COLLATE NOCASE"},
    {"State", "INTEGER"},
    {"BalCl", "REAL NOT NULL DEFAULT 0"},
    {"Opdeb", "REAL NOT NULL DEFAULT 0"},
    {"Opcre", "REAL NOT NULL DEFAULT 0"},
    {"credt", "REAL NOT NULL DEFAULT 0"},
    {"BtoB", "TEXT COLLATE NOCASE"},
};

// The column list of a CREATE TABLE.
QString ledgerColumnList()
{
    QString list;
    for (const Column& c : LedgerColumns) {
        list += QStringLiteral(",\n  %1 %2").arg(quoteIdentifier(QString::fromLatin1(c.name)), QString::fromLatin1(c.declaration));
    }
    return list;
}

void createCompanyTables(const QSqlDatabase& db)
{
    // The columns stand in this order because the purchase screens add
    // purchase types by column position. "GROUP" is a keyword and stays quoted.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TMGroup (
  "GROUP"  TEXT COLLATE NOCASE NOT NULL UNIQUE,
  gcode    INTEGER NOT NULL PRIMARY KEY,
  gdate    TEXT,
  gtype    TEXT COLLATE NOCASE NOT NULL,
  purtp    INTEGER
))"));
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TMsubgp (
  subgp    TEXT COLLATE NOCASE NOT NULL UNIQUE,
  subcd    INTEGER NOT NULL PRIMARY KEY,
  gcode    INTEGER NOT NULL
))"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TMsubgp_gcode ON TMsubgp (gcode)"));
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS TMLedgr (\n"
                            "  ledcd    INTEGER NOT NULL PRIMARY KEY,\n"
                            "  Lednm    TEXT COLLATE NOCASE NOT NULL UNIQUE") +
                 ledgerColumnList() + QStringLiteral("\n)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TMLedgr_gcode ON TMLedgr (gcode)"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS TMLedgr_subcd ON TMLedgr (subcd)"));
}

// A ledger table of an older build gains the columns it lacks, the GSTIN
// `GstTNo` and the kind of sale `State` among them: the ledger master writes
// them, and a saved account is copied into the pool column by column.
void addLedgerColumns(const QSqlDatabase& db, const QString& table)
{
    for (const Column& c : LedgerColumns) {
        addColumnIfMissing(db, table, QString::fromLatin1(c.name), QString::fromLatin1(c.declaration));
    }
}

void addFixedRows(const QSqlDatabase& db)
{
    // Group 1 is the purchase type "GENERAL" that a new purchase bill
    // proposes (purtp 1); its accounts are no parties of a receipt.
    const QVariantList groups[] = {
        {QStringLiteral("GENERAL"), 1, QStringLiteral("TR"), 1},
        {QStringLiteral("SUNDRY DEBTORS"), 2, QStringLiteral("BL"), QVariant()},
        {QStringLiteral("SUNDRY CREDITORS"), 3, QStringLiteral("BL"), QVariant()},
        {QStringLiteral("CASH & BANK"), 4, QStringLiteral("BL"), QVariant()},
    };
    for (const QVariantList& g : groups) {
        exec(db,
             QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT DO NOTHING"),
             g);
    }
    // Sub-group codes 1 to 5 give the ledger types PC, PS, C, B and BK.
    const QVariantList subGroups[] = {
        {QStringLiteral("CUSTOMERS"), 1, 2}, {QStringLiteral("SUPPLIERS"), 2, 3}, {QStringLiteral("CASH"), 3, 4},
        {QStringLiteral("BANK"), 4, 4},      {QStringLiteral("BROKERS"), 5, 3},
    };
    for (const QVariantList& s : subGroups) {
        exec(db, QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
             s);
    }
    exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (-1, 'Journal Vovchar') ON CONFLICT DO NOTHING"));
}

void createPool(const QSqlDatabase& db)
{
    // Codes repeat between companies: the pool's key is the name.
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS tmledgr (\n"
                            "  ledcd    INTEGER NOT NULL,\n"
                            "  Lednm    TEXT COLLATE NOCASE NOT NULL") +
                 ledgerColumnList() + QStringLiteral("\n)"));
}

// A pool of an older build may hold several rows of one name (a new account
// was added beside the row of another company): the last one written stays,
// and the name becomes the pool's unique key.
void makePoolNamesUnique(const QSqlDatabase& db)
{
    addLedgerColumns(db, QStringLiteral("tmledgr"));
    exec(db, QStringLiteral("DELETE FROM tmledgr WHERE rowid NOT IN (SELECT MAX(rowid) FROM tmledgr GROUP BY Lednm COLLATE NOCASE)"));
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS tmledgr_name ON tmledgr (Lednm COLLATE NOCASE)"));
}

} // namespace

void keepOnePoolRowOfEachFoldedName(const QSqlDatabase& db)
{
    if (!tableExists(db, QStringLiteral("tmledgr"))) {
        return;
    }
    // The index of names stands in the order of the fold that built it, and
    // would group the names wrongly: it is built again once the rows are
    // one of each name.
    exec(db, QStringLiteral("DROP INDEX IF EXISTS tmledgr_name"));
    makePoolNamesUnique(db);
}

std::vector<SchemaStep> accountsSchemaSteps(DbKind kind)
{
    const QString owner = QStringLiteral("accounts");
    if (kind == DbKind::Application) {
        return {{4, owner, createPool}, {5, owner, makePoolNamesUnique}};
    }
    return {{4, owner, createCompanyTables},
            {5, owner, [](const QSqlDatabase& db) { addLedgerColumns(db, QStringLiteral("TMLedgr")); }},
            {6, owner, addFixedRows}};
}

} // namespace mb::data
