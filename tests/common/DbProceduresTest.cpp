#include "common/DbProcedures.h"
#include "common/screens/FillCombo.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

using mb::data::DbError;

namespace {

// A small table with the shapes the look-ups meet: Nulls, fractions, an
// apostrophe in a name.
class DbProcedures : public ::testing::Test {
protected:
    mb::test::TestDataFolder data;
    QSqlDatabase db = data.company();

    void SetUp() override
    {
        data.exec(db, QStringLiteral("CREATE TABLE items (code REAL, name TEXT COLLATE NOCASE, grp TEXT)"));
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

TEST_F(DbProcedures, FillComboListsColumnZeroSkippingNulls)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("old"));
    mb::FillCombo(&combo, db, QStringLiteral("SELECT name FROM items ORDER BY code"));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("COTTON"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("POY"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("O'NEIL YARN"));

    mb::FillCombo(&combo, db, QStringLiteral("SELECT name FROM items WHERE grp = ?"), {QStringLiteral("Z")});
    EXPECT_EQ(combo.count(), 0);

    combo.addItem(QStringLiteral("old"));
    EXPECT_THROW(mb::FillCombo(&combo, db, QStringLiteral("SELECT name FROM nosuch")), DbError);
    EXPECT_EQ(combo.count(), 0) << "the box is cleared before the statement runs";
}

TEST_F(DbProcedures, FillComboWithKeysKeepsListAndKeysInStep)
{
    QComboBox combo;
    QVariantList keys = {QStringLiteral("kept")};
    mb::FillComboWithKeys(&combo, db, QStringLiteral("SELECT name, code FROM items WHERE grp = ?"), keys,
                          {QStringLiteral("Z")});
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(keys, QVariantList{QStringLiteral("kept")});

    mb::FillComboWithKeys(&combo, db, QStringLiteral("SELECT name, code FROM items WHERE name IS NOT NULL ORDER BY code"),
                          keys);
    ASSERT_EQ(combo.count(), 3);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(combo.itemText(2), QStringLiteral("O'NEIL YARN"));
    EXPECT_DOUBLE_EQ(keys.at(2).toDouble(), 12.5);

    EXPECT_THROW(mb::FillComboWithKeys(&combo, db, QStringLiteral("SELECT name, code FROM items"), keys), DbError)
        << "a Null in the listed column is an error";
}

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
    EXPECT_FALSE(mb::RecordExists(db, 2, QStringLiteral("code"), prefix)) << "a Null in column 0 counts as no row";
    EXPECT_THROW(mb::RecordExists(db, 1, QStringLiteral("code"), QStringLiteral("select x from nosuch")), DbError);
}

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
