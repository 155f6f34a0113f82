/*
 * Checks that RowCursor, stepped with next() and read by column index, gives the same values as
 * the rows() query function for the same statement and bound values. It also checks that a failing
 * statement or an unwanted bound value throws DbError, and that a number read as text matches the
 * query functions' rendering. Every test runs on the fixture's in-memory SQLite connection named
 * "cursor", which SetUp fills and TearDown closes.
 */
#include "data/Db.h"
#include "data/RowCursor.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace mb::data;

namespace {

// An in-memory connection with a few rows of every kind of value.
class RowCursorTest : public ::testing::Test {
protected:
    QSqlDatabase db;
    void SetUp() override
    {
        // The name "cursor" is the one TearDown hands to closeDatabase; reusing it in each test
        // works only because TearDown removes the connection first.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cursor"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        // `note` has no type, so it keeps numbers as numbers, as a column of
        // an older build may.
        exec(db, QStringLiteral("CREATE TABLE b (boxno TEXT, cops INTEGER, ntwt REAL, entdt TEXT, note)"));
        // The note column holds text, NULL, an empty string, the real 30.0 and the integer 12, so
        // text and isNull meet each kind; the last two rows, both with cops 6, feed the
        // number-as-text test.
        exec(db, QStringLiteral("INSERT INTO b VALUES ('A00000001', 24, 30.125, '2026-04-02', 'Sūt'), "
                                "('A00000002', 12, 15.5, '2026-04-03', NULL), "
                                "('A00000003', 24, 29.75, '2026-04-04', ''), "
                                "('A00000004', 6, 30.0, '2026-04-05', 30.0), "
                                "('A00000005', 6, 7.25, '2026-04-05', 12)"));
    }
    void TearDown() override
    {
        // The handle is dropped before closeDatabase so no QSqlDatabase copy is still open when
        // the named connection is removed.
        db = {};
        closeDatabase(QStringLiteral("cursor"));
    }
};

} // namespace

// The cursor reads what the query functions read, for each kind of bound
// value the services hand in.
TEST_F(RowCursorTest, ReadsTheRowsTheQueryFunctionsRead)
{
    const QString sql = QStringLiteral("SELECT boxno, cops, ntwt, note FROM b WHERE %1 ORDER BY boxno");
    struct Case {
        const char* where;
        QVariant value;
    };
    // "cops = ? OR 1" with a null value matches every row whatever is bound, while "note IS ?"
    // with null matches only A00000002, whose note is NULL; the QDate case compares a bound date
    // against dates stored as text.
    for (const Case& c : {Case{"cops = ?", 24}, Case{"ntwt > ?", 20.0}, Case{"boxno = ?", QStringLiteral("A00000002")},
                          Case{"entdt <= ?", QDate(2026, 4, 3)}, Case{"cops = ? OR 1", QVariant()},
                          Case{"note IS ?", QVariant()}}) {
        SCOPED_TRACE(c.where);
        const QString q = sql.arg(QLatin1String(c.where));
        const QList<QVariantList> expected = rows(db, q, {c.value});
        RowCursor cursor(db, q, {c.value});
        int n = 0;
        while (cursor.next()) {
            // Guards expected.at so a cursor that yields an extra row fails here instead of
            // reading past the list.
            ASSERT_LT(n, expected.size());
            const QVariantList& e = expected.at(n++);
            EXPECT_EQ(cursor.text(0), e.at(0).toString());
            EXPECT_EQ(cursor.integer(1), e.at(1).toLongLong());
            EXPECT_EQ(cursor.real(2), e.at(2).toDouble());
            EXPECT_EQ(cursor.text(3), e.at(3).toString());
            // Checked apart from text because NULL (A00000002) and the empty string (A00000003)
            // both read as an empty QString.
            EXPECT_EQ(cursor.isNull(3), e.at(3).isNull());
        }
        EXPECT_EQ(n, expected.size());
    }
}

TEST_F(RowCursorTest, FailuresAreDbErrors)
{
    try {
        RowCursor c(db, QStringLiteral("SELECT * FROM missing"));
        FAIL() << "a missing table was read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::MissingTable);
        EXPECT_EQ(e.statement(), QStringLiteral("SELECT * FROM missing"));
    }
    EXPECT_THROW(RowCursor(db, QStringLiteral("SELEC boxno FROM b")), DbError);
    // A value the statement does not take is refused, not ignored.
    EXPECT_THROW(RowCursor(db, QStringLiteral("SELECT boxno FROM b"), {1}), DbError);
}

TEST_F(RowCursorTest, ANumberReadAsTextReadsAsTheQueryFunctionsGiveIt)
{
    // With cops = 6 the rows come as A00000004 then A00000005: note 30.0 and ntwt 30.0 both read
    // as "30", note 12 as "12" and ntwt 7.25 as "7.25".
    RowCursor c(db, QStringLiteral("SELECT note, ntwt FROM b WHERE cops = 6 ORDER BY boxno"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(0), QStringLiteral("30"));
    EXPECT_EQ(c.text(1), QStringLiteral("30"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text(0), QStringLiteral("12"));
    EXPECT_EQ(c.text(1), QStringLiteral("7.25"));
}
