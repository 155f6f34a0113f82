/*
 * Tests the database layer: opening application and company databases, running numbered schema
 * steps, transaction guards, identifier quoting and the kinds of error it reports. Each fixture
 * case opens connections named "t" (and "t2") on files in its own temporary folder, and TearDown
 * closes those names so the next case can open them again. Databases that an earlier build left
 * are stood in by makeRawDatabase, which writes plain statements through a connection of its own
 * before openDatabase upgrades the file. Most cases open with OpenMode::CreateIfMissing; the ones
 * without it open a file that must already exist.
 */
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb::data;

namespace {

// A temporary folder per case, and the connection names the cases use closed after each one.
class DataLayer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // A path for a file named `name` inside this case's folder.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Runs after every case, also after a failed one, so a connection left open under "t" or "t2"
    // never reaches the next case.
    void TearDown() override
    {
        closeDatabase(QStringLiteral("t"));
        closeDatabase(QStringLiteral("t2"));
    }
};

// A database file as an earlier build left it, made with plain statements
// outside the schema registry.
void makeRawDatabase(const QString& path, const QStringList& statements)
{
    {
        // The enclosing block ends before closeDatabase, so no handle on "raw" is still held when
        // that connection is closed.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        for (const QString& sql : statements) {
            exec(raw, sql);
        }
    }
    closeDatabase(QStringLiteral("raw"));
}

// The number of rows in `table`; count(*) always yields one row, so scalar has a value to read.
int count(const QSqlDatabase& db, const QString& table)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table))->toInt();
}

} // namespace

// An application database made from nothing holds the four named tables at the current schema
// version, journals in WAL mode, and has no TPacL table.
TEST_F(DataLayer, NewApplicationDatabaseHasTheFourTablesAndWal)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("Company.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    for (const char* t : {"config", "UserRight", "commst", "OneAcc"}) {
        EXPECT_TRUE(tableExists(db, QString::fromLatin1(t))) << t;
    }
    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Application));
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
    EXPECT_TRUE(columnExists(db, QStringLiteral("commst"), QStringLiteral("GstTNo")));
    EXPECT_TRUE(columnExists(db, QStringLiteral("OneAcc"), QStringLiteral("Ent")));
    EXPECT_FALSE(tableExists(db, QStringLiteral("TPacL")));
}

// Putting user_version back to 0 makes upgradeSchema run every step again on a database that
// already has their results; the column list and the one row must come through unchanged.
TEST_F(DataLayer, StepsRunTwiceChangeNothing)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    exec(db, QStringLiteral("INSERT INTO OneAcc (Lednm, Dr) VALUES (?, ?)"), {QStringLiteral("CASH"), 10.5});
    const QStringList before = columnNames(db, QStringLiteral("OneAcc"));
    exec(db, QStringLiteral("PRAGMA user_version = 0"));
    upgradeSchema(db, DbKind::Application);
    EXPECT_EQ(columnNames(db, QStringLiteral("OneAcc")), before);
    EXPECT_EQ(count(db, QStringLiteral("OneAcc")), 1);
    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Application));
}

// An older OneAcc with only two columns keeps its columns and its row on opening, while the
// missing tables such as config are still made.
TEST_F(DataLayer, OlderOneAccWithFewerColumnsIsKept)
{
    const QString p = path(QStringLiteral("old.db"));
    makeRawDatabase(p, {QStringLiteral("CREATE TABLE OneAcc (DT TEXT, Lednm TEXT)"),
                        QStringLiteral("INSERT INTO OneAcc VALUES ('2026-04-01', 'CASH')")});
    QSqlDatabase db = openDatabase(QStringLiteral("t"), p, DbKind::Application);
    EXPECT_EQ(columnNames(db, QStringLiteral("OneAcc")), (QStringList{QStringLiteral("DT"), QStringLiteral("Lednm")}));
    EXPECT_EQ(count(db, QStringLiteral("OneAcc")), 1);
    EXPECT_TRUE(tableExists(db, QStringLiteral("config")));
}

// A step numbered just above the database's version runs on the first applySteps and not on the
// second, since the version then stands at v + 1.
TEST_F(DataLayer, NewStepAboveTheVersionRunsOnceAndAFailedStepLeavesTheVersion)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("c.db")), DbKind::Company,
                                   OpenMode::CreateIfMissing);
    const int v = schemaVersion(db);
    int runs = 0;
    std::vector<SchemaStep> steps = schemaSteps(DbKind::Company);
    steps.push_back({v + 1, QStringLiteral("test"), [&](const QSqlDatabase& d) {
                         ++runs;
                         exec(d, QStringLiteral("CREATE TABLE IF NOT EXISTS extra (a TEXT)"));
                     }});
    applySteps(db, steps);
    applySteps(db, steps);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(schemaVersion(db), v + 1);

    // This step makes a table and then fails; the test expects the version to stay at v + 1 and
    // the table "half" not to remain, so a failed step leaves nothing of itself.
    steps.push_back({v + 2, QStringLiteral("test"), [](const QSqlDatabase& d) {
                         exec(d, QStringLiteral("CREATE TABLE half (a TEXT)"));
                         exec(d, QStringLiteral("THIS IS NOT SQL"));
                     }});
    EXPECT_THROW(applySteps(db, steps), DbError);
    EXPECT_EQ(schemaVersion(db), v + 1);
    EXPECT_FALSE(tableExists(db, QStringLiteral("half")));
}

// Inside one transaction: the second call names the same column in other case and adds nothing,
// and a table that does not exist is passed over without a throw.
TEST_F(DataLayer, AddColumnIfMissingIsIdempotent)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("c.db")), DbKind::Company,
                                   OpenMode::CreateIfMissing);
    Transaction tx(db);
    addColumnIfMissing(db, QStringLiteral("commst"), QStringLiteral("Extra1"), QStringLiteral("REAL"));
    addColumnIfMissing(db, QStringLiteral("commst"), QStringLiteral("extra1"), QStringLiteral("REAL"));
    addColumnIfMissing(db, QStringLiteral("nosuchtable"), QStringLiteral("x"), QStringLiteral("REAL"));
    tx.commit();
    EXPECT_EQ(columnNames(db, QStringLiteral("commst")).filter(QStringLiteral("Extra1"), Qt::CaseInsensitive).size(), 1);
}

// The second insert reuses UserID 1 and is expected to throw; the guard goes out of scope without
// commit, so the first insert is undone and no transaction stays open.
TEST_F(DataLayer, TransactionFailingHalfWayLeavesNothing)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    auto write = [&] {
        Transaction tx(db);
        exec(db, QStringLiteral("INSERT INTO config (UserID, uname) VALUES (?, ?)"), {1, QStringLiteral("A")});
        exec(db, QStringLiteral("INSERT INTO config (UserID, uname) VALUES (?, ?)"), {1, QStringLiteral("B")});
        tx.commit();
    };
    EXPECT_THROW(write(), DbError);
    EXPECT_EQ(count(db, QStringLiteral("config")), 0);
    EXPECT_FALSE(Transaction::isOpen(db));
}

// require throws when no transaction is open. An inner guard on an open one is nested, and ending
// it without commit undoes only its own insert: the outer commit keeps row 1, so one row stays.
TEST_F(DataLayer, NestedGuardRollsBackOnlyItsPart)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    EXPECT_THROW(Transaction::require(db), DbError);
    {
        Transaction outer(db);
        EXPECT_FALSE(outer.nested());
        Transaction::require(db);
        exec(db, QStringLiteral("INSERT INTO config (UserID, uname) VALUES (1, 'A')"));
        {
            Transaction inner(db);
            EXPECT_TRUE(inner.nested());
            exec(db, QStringLiteral("INSERT INTO config (UserID, uname) VALUES (2, 'B')"));
        }
        outer.commit();
    }
    EXPECT_EQ(count(db, QStringLiteral("config")), 1);
}

// Values bound to placeholders are stored as typed, so a name holding quotes and a statement comes
// back equal and the statement inside it never runs.
TEST_F(DataLayer, ApostropheInEveryBoundValueIsStoredAsTyped)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    const QString name = QStringLiteral("O'Brien'); DROP TABLE config; --");
    exec(db, QStringLiteral("INSERT INTO config (UserID, uname, Name) VALUES (?, ?, ?)"), {1, name, name});
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT Name FROM config WHERE uname = ?"), {name})->toString(), name);
    EXPECT_TRUE(tableExists(db, QStringLiteral("config")));
}

// Names in tmledgr match without regard to case and are its key, so 'admin' after 'Admin' is
// refused; user names in config also match without regard to case.
TEST_F(DataLayer, TextComparesWithoutRegardToCase)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    // The ledger pool's names are its key (user names are kept as written).
    exec(db, QStringLiteral("INSERT INTO tmledgr (ledcd, Lednm) VALUES (1, 'Admin')"));
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT ledcd FROM tmledgr WHERE Lednm = ?"), {QStringLiteral("ADMIN")}));
    EXPECT_THROW(exec(db, QStringLiteral("INSERT INTO tmledgr (ledcd, Lednm) VALUES (2, 'admin')")), DbError);
    exec(db, QStringLiteral("INSERT INTO config (UserID, uname) VALUES (1, 'Admin')"));
    EXPECT_TRUE(scalar(db, QStringLiteral("SELECT UserID FROM config WHERE uname = ?"), {QStringLiteral("ADMIN")}));
}

// A missing file opened without CreateIfMissing, a file of 4096 'x' bytes, and a folder are each
// refused; the second as CannotOpen with its path in the message, and no connection "t" is left
// behind.
TEST_F(DataLayer, FilesThatCannotBeOpenedAreReported)
{
    EXPECT_THROW(openDatabase(QStringLiteral("t"), path(QStringLiteral("missing.db")), DbKind::Application), DbError);
    QFile junk(path(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        openDatabase(QStringLiteral("t"), junk.fileName(), DbKind::Application);
        FAIL() << "a file that is not a database was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
        EXPECT_TRUE(e.message().contains(junk.fileName()));
    }
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("t")));
    EXPECT_THROW(openDatabase(QStringLiteral("t"), dir.path(), DbKind::Application), DbError);
}

// Querying a table that does not exist gives the MissingTable kind, not a general failure.
TEST_F(DataLayer, MissingTableIsItsOwnKindOfError)
{
    QSqlDatabase db = openDatabase(QStringLiteral("t"), path(QStringLiteral("a.db")), DbKind::Application,
                                   OpenMode::CreateIfMissing);
    try {
        exec(db, QStringLiteral("SELECT * FROM nosuch"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::MissingTable);
    }
}

// A plain name comes back in double quotes; empty names, spaces, semicolons, a leading digit and
// either quote mark are refused with std::invalid_argument.
TEST(QuoteIdentifier, RefusesAnythingButPlainNames)
{
    EXPECT_EQ(quoteIdentifier(QStringLiteral("TMLedgr")), QStringLiteral("\"TMLedgr\""));
    for (const char* bad : {"", "a b", "x;drop", "1abc", "a\"b", "a'b"}) {
        EXPECT_THROW(quoteIdentifier(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

// A commst of an earlier schema gains the GST and mail columns on opening, keeps its row, and ends
// at the current company schema version.
TEST_F(DataLayer, CompanyDatabaseOfAnEarlierSchemaIsUpgradedAndKeepsItsRows)
{
    const QString p = path(QStringLiteral("dataacc.db"));
    // The company table as it was before the GST columns and the mail address.
    makeRawDatabase(p, {QStringLiteral("CREATE TABLE commst (comcd TEXT PRIMARY KEY, comnm TEXT, per1 TEXT, per2 TEXT)"),
                        QStringLiteral("INSERT INTO commst VALUES ('001', 'ABC TEXTILES', '2016-04-01', '2017-03-31')")});
    QSqlDatabase db = openDatabase(QStringLiteral("t"), p, DbKind::Company);
    for (const char* c : {"GstTNo", "GstPer", "Email"}) {
        EXPECT_TRUE(columnExists(db, QStringLiteral("commst"), QString::fromLatin1(c))) << c;
    }
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT comnm FROM commst WHERE comcd = '001'"))->toString(),
              QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Company));
}
