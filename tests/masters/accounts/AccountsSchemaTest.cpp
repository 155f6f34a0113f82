// The account tables of a database made by an older build: the ledger tables
// gain the GSTIN and the kind of sale, the pool one row per name, and the
// company the rows it needs, without losing what it held.

#include "AccountsData.h"
#include "data/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;

namespace {

// A database file of an older build at schema version 3.
void makeOlderDatabase(const QString& path, const QStringList& statements)
{
    {
        // The file is opened under its own connection name "older". The inner block ends the `db`
        // handle before `removeDatabase`, as Qt expects of a connection that is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
        db.setDatabaseName(path);
        // In this void helper, a failed ASSERT returns only from the helper, so the test goes on
        // and fails at its own checks.
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements) {
            data::exec(db, sql);
        }
        // Marks the file as schema version 3, so the `openDatabase` that follows must bring it up
        // from there.
        data::exec(db, "PRAGMA user_version = 3");
        db.close();
    }
    QSqlDatabase::removeDatabase("older");
}

// This company file holds only a few old columns, one group at code 1 and one ledger at code 5;
// the checks show what the upgrade adds and what it keeps.
TEST(AccountsSchema, AnOlderCompanyDatabaseGainsTheColumnsAndTheFixedRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dataacc.db");
    makeOlderDatabase(path, {"CREATE TABLE TMGroup (\"GROUP\" TEXT, gcode INTEGER PRIMARY KEY, gdate TEXT, gtype TEXT, "
                             "purtp INTEGER)",
                             "INSERT INTO TMGroup VALUES ('CAPITAL A/C', 1, NULL, 'BL', NULL)",
                             "CREATE TABLE TMLedgr (ledcd INTEGER PRIMARY KEY, subcd INTEGER, gcode INTEGER, "
                             "Lednm TEXT, balop REAL)",
                             "INSERT INTO TMLedgr VALUES (5, 0, 1, 'OWNER', 100)"});
    const QSqlDatabase db = data::openDatabase("upgraded", path, data::DbKind::Company);
    EXPECT_TRUE(data::columnExists(db, "TMLedgr", "GstTNo"));
    EXPECT_TRUE(data::columnExists(db, "TMLedgr", "State"));
    // SQLite turns a REAL of 100 into the text "100.0" when it is concatenated, so the opening
    // survives as a number.
    EXPECT_EQ(test::value(db, "SELECT Lednm || balop FROM TMLedgr WHERE ledcd = 5").toString(), "OWNER100.0");
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" FROM TMGroup WHERE gcode = 1").toString(), "CAPITAL A/C")
        << "a group of the company keeps its name";
    // After the upgrade the company holds four groups (CAPITAL A/C keeps code 1), five sub-groups
    // and the journal account at code -1.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMGroup"), 4);
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMsubgp"), 5);
    EXPECT_EQ(test::value(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = -1").toString(), "Journal Vovchar");
    data::closeDatabase("upgraded");
}

// The application pool holds RAM TRADERS twice (codes 4 and 9, openings 10 and 20) and VAPI POLY
// once.
TEST(AccountsSchema, AnOlderPoolGainsTheColumnsAndOneRowPerName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Company.db");
    makeOlderDatabase(path, {"CREATE TABLE tmledgr (ledcd INTEGER, subcd INTEGER, gcode INTEGER, Lednm TEXT, "
                             "balop REAL)",
                             "INSERT INTO tmledgr VALUES (4, 1, 2, 'RAM TRADERS', 10)",
                             "INSERT INTO tmledgr VALUES (9, 1, 2, 'RAM TRADERS', 20)",
                             "INSERT INTO tmledgr VALUES (3, 1, 2, 'VAPI POLY', 30)"});
    const QSqlDatabase db = data::openDatabase("upgraded", path, data::DbKind::Application);
    EXPECT_TRUE(data::columnExists(db, "tmledgr", "GstTNo"));
    EXPECT_TRUE(data::columnExists(db, "tmledgr", "State"));
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM tmledgr"), 2);
    // Of the two RAM TRADERS rows only one remains, with opening 20, the row written later.
    EXPECT_EQ(test::count(db, "SELECT balop FROM tmledgr WHERE Lednm = 'RAM TRADERS'"), 20) << "the last one written";
    // After the upgrade a second VAPI POLY in small letters is refused, so names are now unique
    // whatever their case.
    EXPECT_THROW(data::exec(db, "INSERT INTO tmledgr (ledcd, Lednm) VALUES (1, 'vapi poly')"), data::DbError);
    data::closeDatabase("upgraded");
}

} // namespace
