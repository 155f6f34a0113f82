// The edit-save check and the scratch tables, each with two connections on
// one database file, as two copies of the program have.

#include "data/Db.h"
#include "data/EditSave.h"
#include "data/Scratch.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb::data;

namespace {

// Two connections on one company database file, as two copies of the program would hold, with a
// party table of two known rows.
class TwoConnections : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QSqlDatabase first;
    QSqlDatabase second;

    void SetUp() override
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("dataacc.db"));
        // The first connection makes the file; the second opens it as it then stands.
        first = openDatabase(QStringLiteral("first"), path, DbKind::Company, OpenMode::CreateIfMissing);
        second = openDatabase(QStringLiteral("second"), path, DbKind::Company);
        // The party table is made by a plain statement, outside the schema steps; name and city
        // compare without regard to case.
        exec(first, QStringLiteral("CREATE TABLE party (code INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, "
                                   "city TEXT COLLATE NOCASE, bal REAL)"));
        reset();
    }
    // Puts back the two rows, so each case starts from the same data: row 2 has a null city and a
    // balance of 0.
    void reset()
    {
        exec(first, QStringLiteral("DELETE FROM party"));
        exec(first, QStringLiteral("INSERT INTO party VALUES (1, 'RAM TRADERS', 'SURAT', 100.5)"));
        exec(first, QStringLiteral("INSERT INTO party VALUES (2, 'SHYAM', NULL, 0)"));
    }
    // The handles are let go before their names are closed.
    void TearDown() override
    {
        first = QSqlDatabase();
        second = QSqlDatabase();
        closeDatabase(QStringLiteral("first"));
        closeDatabase(QStringLiteral("second"));
    }
    // The name of row `code` read through the first connection, or a null QVariant when no such
    // row is found.
    QVariant name(int code) const
    {
        return scalar(first, QStringLiteral("SELECT name FROM party WHERE code = ?"), {code}).value_or(QVariant());
    }
};

// The columns a snapshot keeps and later compares to tell whether a row has changed.
const QStringList Watched{QStringLiteral("name"), QStringLiteral("city"), QStringLiteral("bal")};

// Both connections load row 1. The first update is saved; the second connection's update, made
// from a snapshot taken before that save, is refused and row 1 keeps the first copy's name.
TEST_F(TwoConnections, SecondSaveOfOneLoadedRowIsRefusedAndTheFirstStays)
{
    auto a = loadSnapshot(first, QStringLiteral("party"), {{QStringLiteral("code"), 1}}, Watched);
    auto b = loadSnapshot(second, QStringLiteral("party"), {{QStringLiteral("code"), 1}}, Watched);
    ASSERT_TRUE(a && b);

    EXPECT_TRUE(updateIfUnchanged(first, *a, {{QStringLiteral("name"), QStringLiteral("RAM TRADERS PVT")}}));
    EXPECT_FALSE(updateIfUnchanged(second, *b, {{QStringLiteral("name"), QStringLiteral("RAM & SONS")}}));
    EXPECT_EQ(name(1).toString(), QStringLiteral("RAM TRADERS PVT"));

    // The first copy saves again: checked against what it wrote itself.
    EXPECT_TRUE(updateIfUnchanged(first, *a, {{QStringLiteral("bal"), 200.25}}));
    EXPECT_FALSE(deleteIfUnchanged(second, *b)) << "a stale delete removes nothing";
    EXPECT_EQ(name(1).toString(), QStringLiteral("RAM TRADERS PVT"));
}

// Each case changes the database through the second connection after the first has loaded row 2;
// isUnchanged and the update must agree. A change only in case counts, though the name column
// compares without regard to case.
TEST_F(TwoConnections, WhatCountsAsAChange)
{
    struct Case {
        const char* what;
        QString sql;
        bool stillUnchanged;
    };
    const Case cases[] = {
        {"nothing changed", QStringLiteral("UPDATE party SET name = name WHERE code = 2"), true},
        {"another row changed", QStringLiteral("UPDATE party SET name = 'X' WHERE code = 1"), true},
        {"case of a text", QStringLiteral("UPDATE party SET name = 'Shyam' WHERE code = 2"), false},
        {"null became a value", QStringLiteral("UPDATE party SET city = 'VAPI' WHERE code = 2"), false},
        {"amount", QStringLiteral("UPDATE party SET bal = 0.01 WHERE code = 2"), false},
        {"row deleted", QStringLiteral("DELETE FROM party WHERE code = 2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the two rows again, since some change or delete row 2.
        reset();
        auto snap = loadSnapshot(first, QStringLiteral("party"), {{QStringLiteral("code"), 2}}, Watched);
        ASSERT_TRUE(snap);
        exec(second, c.sql);
        EXPECT_EQ(isUnchanged(first, *snap), c.stillUnchanged);
        EXPECT_EQ(updateIfUnchanged(first, *snap, {{QStringLiteral("bal"), 5}}), c.stillUnchanged);
    }
}

// Loading a row that does not exist gives an empty result, not a snapshot.
TEST_F(TwoConnections, MissingRowHasNoSnapshot)
{
    EXPECT_FALSE(loadSnapshot(first, QStringLiteral("party"), {{QStringLiteral("code"), 9}}, Watched));
}

TEST_F(TwoConnections, EachConnectionFillsItsOwnScratchTable)
{
    // A permanent table of the same name (as OneAcc of older application
    // databases) is shadowed, not touched.
    exec(first, QStringLiteral("CREATE TABLE OneAcc (ledcd TEXT, amt REAL)"));
    exec(first, QStringLiteral("INSERT INTO OneAcc VALUES ('KEEP', 1)"));

    // Each connection makes its own scratch table of the same name: the first sees only A and B,
    // the second only C.
    createScratchTable(first, QStringLiteral("OneAcc"), QStringLiteral("ledcd TEXT COLLATE NOCASE, amt REAL"));
    createScratchTable(second, QStringLiteral("OneAcc"), QStringLiteral("ledcd TEXT COLLATE NOCASE, amt REAL"));
    exec(first, QStringLiteral("INSERT INTO OneAcc VALUES ('A', 1), ('B', 2)"));
    exec(second, QStringLiteral("INSERT INTO OneAcc VALUES ('C', 3)"));

    EXPECT_EQ(scalar(first, QStringLiteral("SELECT group_concat(ledcd) FROM OneAcc"))->toString(),
              QStringLiteral("A,B"));
    EXPECT_EQ(scalar(second, QStringLiteral("SELECT group_concat(ledcd) FROM OneAcc"))->toString(),
              QStringLiteral("C"));

    // Made again: empty.
    createScratchTable(first, QStringLiteral("OneAcc"), QStringLiteral("ledcd TEXT, amt REAL"));
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT count(*) FROM OneAcc"))->toInt(), 0);

    // Once the scratch table is dropped, the permanent OneAcc is seen again with its KEEP row.
    dropScratchTable(first, QStringLiteral("OneAcc"));
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT ledcd FROM OneAcc"))->toString(), QStringLiteral("KEEP"));
}

} // namespace
