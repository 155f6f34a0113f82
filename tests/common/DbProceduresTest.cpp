/*
 * Tests the database look-up helpers against a small items table that each test creates. The
 * helpers list rows for combo boxes with and without keys, fill a combo box, read one value, take
 * the rounded maximum of a column, check that a row exists and read a single value as text.
 * Failures come out as DbError, whose kind tells a missing table apart from a missing row. The
 * last test runs each helper through act() and expects a missing table to become exactly one
 * critical message.
 */
#include "common/DbProcedures.h"
#include "common/screens/Action.h"
#include "common/screens/FillCombo.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <gtest/gtest.h>

using mb::data::DbError;

namespace {

// A small table with the shapes the look-ups meet: Nulls, fractions, an
// apostrophe in a name.
class DbProcedures : public ::testing::Test {
protected:
    // data supplies the company database, so it has to be declared before db, which is initialised
    // from it.
    mb::test::TestDataFolder data;
    QSqlDatabase db = data.company();

    void SetUp() override
    {
        // name uses NOCASE collation, so comparisons on it ignore case; the look-up and
        // RecordExists cases rely on this.
        data.exec(db, QStringLiteral("CREATE TABLE items (code REAL, name TEXT COLLATE NOCASE, grp TEXT)"));
        // Row 2 has a Null name and row 4 a Null grp, and 12.5 is the only fraction, which the
        // rounding and text tests use.
        const QList<QVariantList> rows = {
            {1, QStringLiteral("COTTON"), QStringLiteral("A")},
            {2, QVariant(), QStringLiteral("A")},
            {12.5, QStringLiteral("O'NEIL YARN"), QStringLiteral("B")},
            {3, QStringLiteral("POY"), QVariant()},
        };
        for (const auto& r : rows) {
            data.exec(db, QStringLiteral("INSERT INTO items VALUES (?, ?, ?)"), r);
        }
    }
};

} // namespace

// comboItems drops rows whose value is Null. Ordered by code, the Null name of code 2 is skipped,
// leaving COTTON (1), POY (3) and O'NEIL YARN (12.5). An empty result is an empty list, while a
// bad query throws.
TEST_F(DbProcedures, ListRowsSkipNullsAndKeepKeysInStep)
{
    EXPECT_EQ(mb::comboItems(db, QStringLiteral("SELECT name FROM items ORDER BY code")),
              (QStringList{QStringLiteral("COTTON"), QStringLiteral("POY"), QStringLiteral("O'NEIL YARN")}));
    EXPECT_TRUE(mb::comboItems(db, QStringLiteral("SELECT name FROM items WHERE grp = ?"), {QStringLiteral("Z")}).isEmpty());
    EXPECT_THROW(mb::comboItems(db, QStringLiteral("SELECT name FROM nosuch")), DbError);

    const mb::ItemsWithKeys rows =
        mb::comboItemsWithKeys(db, QStringLiteral("SELECT name, code FROM items WHERE name IS NOT NULL ORDER BY code"));
    ASSERT_EQ(rows.items.size(), 3);
    ASSERT_EQ(rows.keys.size(), 3);
    EXPECT_EQ(rows.items.at(2), QStringLiteral("O'NEIL YARN"));
    EXPECT_DOUBLE_EQ(rows.keys.at(2).toDouble(), 12.5);
    // comboItemsWithKeys throws on a Null rather than skipping it, because skipping would put the
    // item list and the key list out of step.
    EXPECT_THROW(mb::comboItemsWithKeys(db, QStringLiteral("SELECT name, code FROM items")), DbError)
        << "a Null in the listed column is an error";
}

// FillCombo clears the box before adding items, so an empty list leaves it empty.
// FillComboWithKeys also clears the box, but it replaces the keys only when rows come back.
TEST(FillCombo, ListsTheRowsAfterClearingTheBox)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    mb::FillCombo(&combo, {QStringLiteral("COTTON"), QStringLiteral("POY")});
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("POY"));
    mb::FillCombo(&combo, {});
    EXPECT_EQ(combo.count(), 0);

    QVariantList keys = {QStringLiteral("kept")};
    combo.addItem(QStringLiteral("old"));
    mb::FillComboWithKeys(&combo, {}, keys);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(keys, QVariantList{QStringLiteral("kept")}) << "no rows: the keys stay";
    mb::FillComboWithKeys(&combo, {{QStringLiteral("COTTON"), QStringLiteral("POY")}, {1, 3}}, keys);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(keys, (QVariantList{1, 3}));
}

// LookupValue reads column grp of the row whose name matches, and NOCASE lets lower case find
// O'NEIL YARN. A Null value comes back as a null QVariant, a missing row throws NoCurrentRecord,
// and a table name that is more than a plain name throws std::invalid_argument.
TEST_F(DbProcedures, LookupValue)
{
    EXPECT_EQ(mb::LookupValue(db, QStringLiteral("name"), QStringLiteral("o'neil yarn"), QStringLiteral("items"),
                              QStringLiteral("grp"))
                  .toString(),
              QStringLiteral("B"));
    EXPECT_TRUE(
        mb::LookupValue(db, QStringLiteral("name"), QStringLiteral("POY"), QStringLiteral("items"), QStringLiteral("grp"))
            .isNull());
    try {
        mb::LookupValue(db, QStringLiteral("name"), QStringLiteral("NONE"), QStringLiteral("items"),
                        QStringLiteral("grp"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::NoCurrentRecord);
    }
    EXPECT_THROW(mb::LookupValue(db, QStringLiteral("name"), 1, QStringLiteral("items; DROP TABLE items"),
                                 QStringLiteral("grp")),
                 std::invalid_argument);
}

// MaxValue rounds halves to even, so 12.5 gives 12 and 13.5 gives 14. An empty table gives 0, but
// a missing table throws MissingTable so that it cannot pass for an empty one, and a text column
// throws too.
TEST_F(DbProcedures, MaxValueRoundsHalvesToEvenAndReportsFailures)
{
    EXPECT_EQ(mb::MaxValue(db, QStringLiteral("items"), QStringLiteral("code")), 12);
    data.exec(db, QStringLiteral("INSERT INTO items (code) VALUES (13.5)"));
    EXPECT_EQ(mb::MaxValue(db, QStringLiteral("items"), QStringLiteral("code")), 14);

    data.exec(db, QStringLiteral("CREATE TABLE empty (n INTEGER)"));
    EXPECT_EQ(mb::MaxValue(db, QStringLiteral("empty"), QStringLiteral("n")), 0);

    try {
        mb::MaxValue(db, QStringLiteral("nosuch"), QStringLiteral("n"));
        FAIL() << "a missing table must not read as 0";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::MissingTable);
    }
    EXPECT_THROW(mb::MaxValue(db, QStringLiteral("items"), QStringLiteral("name")), DbError)
        << "letters are not a number";
}

// RecordExists tests the named column against the value through the given select. The match
// ignores case, and an apostrophe in the value does not break the query.
TEST_F(DbProcedures, RecordExists)
{
    const QString prefix = QStringLiteral("select name from items ");
    struct Case {
        const char* what;
        QVariant value;
        bool expected;
    };
    const Case cases[] = {
        {"matching row", QStringLiteral("COTTON"), true},
        {"other capitals", QStringLiteral("cotton"), true},
        {"apostrophe in the value", QStringLiteral("O'NEIL YARN"), true},
        {"no row", QStringLiteral("SILK"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mb::RecordExists(db, c.value, QStringLiteral("name"), prefix), c.expected);
    }
    // Code 2 matches a row, but that row's name column is Null, so the row counts as absent.
    EXPECT_FALSE(mb::RecordExists(db, 2, QStringLiteral("code"), prefix)) << "a Null in column 0 counts as no row";
    EXPECT_THROW(mb::RecordExists(db, 1, QStringLiteral("code"), QStringLiteral("select x from nosuch")), DbError);
}

// ScalarText shows 12.5 as 12.5 and the stored 3 without decimals; a missing row and a Null value
// both give the text NULL.
TEST_F(DbProcedures, ScalarText)
{
    EXPECT_EQ(mb::ScalarText(db, QStringLiteral("SELECT code FROM items WHERE name = ?"), {QStringLiteral("O'NEIL YARN")}),
              QStringLiteral("12.5"));
    EXPECT_EQ(mb::ScalarText(db, QStringLiteral("SELECT code FROM items WHERE name = ?"), {QStringLiteral("POY")}),
              QStringLiteral("3"));
    EXPECT_EQ(mb::ScalarText(db, QStringLiteral("SELECT code FROM items WHERE code = -1")), QStringLiteral("NULL"));
    EXPECT_EQ(mb::ScalarText(db, QStringLiteral("SELECT grp FROM items WHERE code = 3")), QStringLiteral("NULL"));
    EXPECT_THROW(mb::ScalarText(db, QStringLiteral("SELECT a FROM nosuch")), DbError);
}

TEST_F(DbProcedures, AMissingTableReachesTheUserWithItsOwnMessage)
{
    // As a screen runs them: through its service and act().
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"MaxValue", [&] { mb::MaxValue(db, QStringLiteral("nosuch"), QStringLiteral("n")); }},
        {"ScalarText", [&] { mb::ScalarText(db, QStringLiteral("SELECT ledcd FROM nosuch")); }},
        {"list rows", [&] { mb::comboItems(db, QStringLiteral("SELECT name FROM nosuch")); }},
        {"LookupValue",
         [&] { mb::LookupValue(db, QStringLiteral("a"), 1, QStringLiteral("nosuch"), QStringLiteral("b")); }},
        {"RecordExists",
         [&] { mb::RecordExists(db, 1, QStringLiteral("a"), QStringLiteral("SELECT a FROM nosuch")); }},
    };
    // Each case gets its own ScriptedDialogs, which records the messages that are asked. act()
    // must return false and ask exactly one critical message with the missing-table wording,
    // whichever helper failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mb::test::ScriptedDialogs dialogs;
        EXPECT_FALSE(mb::act(QStringLiteral("Ledger"), c.call));
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Please Check Table Name "));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Table Not find In Database.."));
        EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);
    }
}
