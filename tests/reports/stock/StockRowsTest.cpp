// Which boxes are in stock at the end of a day, and the daily statement's
// figures, on boxes packed, dispatched and released around 10 March 2026.

#include "StockData.h"

#include "reports/stock/ReportFrame.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::stock;

namespace {

// Fixture over the stock data with two helpers that read box numbers back through the report's own
// SQL pieces, sorted by box number, so a test can compare whole lists.
class StockRows : public test::StockData {
protected:
    QStringList inStock(const QDate& day, const QString& entryType = {})
    {
        QStringList boxes;
        // The Sql from stockRows is joined with a SELECT that reads its Stock rows. With no entry
        // type given, the first cases below get boxes of every type.
        forEachRow(db, stockRows(day, entryType) + Sql{QStringLiteral("SELECT boxno FROM Stock ORDER BY boxno"), {}},
                   [&](const data::RowCursor& q) { boxes << q.text(0); });
        return boxes;
    }

    // The boxes of the packing list within a typed range, by number.
    QStringList listed(const char* series, const char* from, const char* to)
    {
        // Receives the reason when parseBoxRange refuses the typed range.
        QString refusal;
        const auto range =
            parseBoxRange(QString::fromLatin1(series), QString::fromLatin1(from), QString::fromLatin1(to), &refusal);
        EXPECT_TRUE(range) << refusal.toStdString();
        // A refused range fails the test and yields an empty list, so the caller's comparison
        // still runs instead of dereferencing an empty optional.
        if (!range) {
            return {};
        }
        QStringList boxes;
        // The range's condition sits between WHERE and ORDER BY, so its bound values follow the
        // ones before it in the joined Sql.
        forEachRow(db,
                   Sql{QStringLiteral("SELECT boxno FROM TPacL WHERE "), {}} + boxRangeCondition(*range) +
                       Sql{QStringLiteral(" ORDER BY boxno"), {}},
                   [&](const data::RowCursor& q) { boxes << q.text(0); });
        return boxes;
    }
};

TEST_F(StockRows, BoxesInStockAtTheEndOfEachDay)
{
    const QDate d = test::reportDay();
    struct Case {
        const char* name;
        QDate day;
        QStringList boxes;
    };
    // Worked from the fixture: by D-1, boxes 1, 2, 5, 6, 7 and 9 are packed, and challan 3 of D-1
    // took 6. That leaves 1, 2, 5, 7, 9. The earliest box is packed on D-3, so D-4 holds nothing.
    const Case cases[] = {
        // 6 went out on D-1; 2 on D; 7 was on a challan of D that was deleted.
        {"day before", d.addDays(-1), {"A00000001", "A00000002", "A00000005", "A00000007", "A00000009"}},
        // 2 and 4 went out on D; 3 and B10 (packed in the evening) came in.
        {"report day", d, {"A00000001", "A00000003", "A00000005", "A00000007", "A00000009", "B00000010"}},
        // 5 went out on D+1, 8 came in.
        {"day after", d.addDays(1), {"A00000001", "A00000003", "A00000007", "A00000008", "A00000009", "B00000010"}},
        {"before any packing", d.addDays(-4), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inStock(c.day), c.boxes);
    }
    // Marking box 3 as 'Repack' lets the type filter pick out just that box. The uppercase call
    // shows the type is compared without case.
    data::exec(db, QStringLiteral("UPDATE TPacL SET entp = 'Repack' WHERE boxno = 'A00000003'"));
    EXPECT_EQ(inStock(d, QStringLiteral("Repack")), QStringList{QStringLiteral("A00000003")});
    EXPECT_EQ(inStock(d, QStringLiteral("REPACK")), QStringList{QStringLiteral("A00000003")}) << "types compare without case";
}

TEST_F(StockRows, DailyStatementFiguresPerMergeAndGrade)
{
    struct Expected {
        const char* lot;
        const char* grade;
        qint64 openingBoxes;
        double openingNet;
        qint64 packedBoxes;
        double packedNet;
        qint64 dispatchedBoxes;
        double dispatchedNet;
        qint64 closingBoxes;
        double closingNet;
    };
    // Rows are compared by position, so they come ordered by lot, then grade, with the blank grade
    // first. Worked for M101 "1 St": opening boxes 1 and 2 give 47.92. Box 3 and B00000010, packed
    // on D, add 50.92. Box 2 dispatched removes 24.46. That gives 3 boxes and 47.92 + 50.92 −
    // 24.46 = 74.38. Box 8, packed on D+1, is in no row.
    const Expected expected[] = {
        {"M101", "1 St", 2, 47.92, 2, 50.92, 1, 24.46, 3, 74.38},
        {"M101", "P.Q.", 0, 0, 1, 26.46, 1, 26.46, 0, 0},
        {"M102", "", 1, 23, 0, 0, 0, 0, 1, 23}, // the box without a grade, under a blank one
        {"M102", "1 St", 1, 27.46, 0, 0, 0, 0, 1, 27.46},
        {"M102", "P.Q.", 1, 29.46, 0, 0, 0, 0, 1, 29.46},
    };
    const QVector<StatementRow> rows = statementRows(db, test::reportDay());
    ASSERT_EQ(rows.size(), std::size(expected));
    for (int i = 0; i < rows.size(); ++i) {
        const Expected& e = expected[i];
        const StatementRow& r = rows[i];
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(e.lot), QLatin1String(e.grade)).toStdString());
        EXPECT_EQ(r.lot, QLatin1String(e.lot));
        EXPECT_EQ(r.grade, QLatin1String(e.grade));
        EXPECT_EQ(r.openingBoxes, e.openingBoxes);
        EXPECT_NEAR(r.openingNet, e.openingNet, 1e-9);
        EXPECT_EQ(r.packedBoxes, e.packedBoxes);
        EXPECT_NEAR(r.packedNet, e.packedNet, 1e-9);
        EXPECT_EQ(r.dispatchedBoxes, e.dispatchedBoxes);
        EXPECT_NEAR(r.dispatchedNet, e.dispatchedNet, 1e-9);
        EXPECT_EQ(r.closingBoxes(), e.closingBoxes);
        EXPECT_NEAR(r.closingNet(), e.closingNet, 1e-9);
    }
    // The closing stock of the day is the stock at its end.
    qint64 closing = 0;
    for (const StatementRow& r : rows) {
        closing += r.closingBoxes();
    }
    EXPECT_EQ(closing, inStock(test::reportDay()).size());
}

TEST_F(StockRows, StatementTakesEveryEntryTypeAndNoPairWithoutFigures)
{
    // With every box marked 'Repack', the statement still has all five lot and grade pairs.
    data::exec(db, QStringLiteral("UPDATE TPacL SET entp = 'Repack'"));
    EXPECT_EQ(statementRows(db, test::reportDay()).size(), 5);
    // Long before the first box: no pair has a figure.
    EXPECT_TRUE(statementRows(db, QDate(2025, 1, 1)).isEmpty());
}

TEST(BoxRanges, TypedRangesAreReadAsWholeNumbersOrRefused)
{
    struct Case {
        const char* name;
        const char* series;
        const char* from;
        const char* to;
        bool ok;
        qint64 first, last;
    };
    // Series case and blanks around the numbers are accepted, and a blank "to" reads as 0.
    // Letters, a minus sign, nine digits, a quote or a two-letter series are refused with a
    // reason.
    const Case cases[] = {
        {"plain", "A", "12", "120", true, 12, 120},
        {"blank to reads 0", "", "1", " ", true, 1, 0},
        {"leading zeros", "a", "0012", "00000099", true, 12, 99},
        {"blanks around", " ", " 7 ", "9 ", true, 7, 9},
        {"letters", "A", "12x", "20", false, 0, 0},
        {"nine digits", "A", "1", "123456789", false, 0, 0},
        {"negative", "A", "-1", "20", false, 0, 0},
        {"quote as series", "'", "1", "2", false, 0, 0},
        {"two letters", "AB", "1", "2", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString refusal;
        const auto r = parseBoxRange(QString::fromLatin1(c.series), QString::fromLatin1(c.from),
                                     QString::fromLatin1(c.to), &refusal);
        ASSERT_EQ(r.has_value(), c.ok);
        if (r) {
            EXPECT_EQ(r->from, c.first);
            EXPECT_EQ(r->to, c.last);
        } else {
            EXPECT_FALSE(refusal.isEmpty());
        }
    }
}

TEST_F(StockRows, BoxRangesCompareWholeEightDigitNumbers)
{
    // A box whose number is far above the others, to show that ranges compare the whole
    // eight-digit number and not its last digits.
    data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, grade, ntwt, cops) VALUES "
                                  "('A01000003', '2026-03-01', 'R', 'M101', '1 St', 20, 24)"));
    // A01000003 is number 1000003, not 3.
    EXPECT_EQ(listed("A", "3", "3"), QStringList{QStringLiteral("A00000003")});
    EXPECT_EQ(listed("a", "2", "4"),
              (QStringList{QStringLiteral("A00000002"), QStringLiteral("A00000003"), QStringLiteral("A00000004")}));
    // A blank series spans every series. 9 to 1000003 takes A00000009, A01000003 and B00000010
    // (number 10), and leaves out boxes 1 to 8.
    EXPECT_EQ(listed("", "9", "1000003"),
              (QStringList{QStringLiteral("A00000009"), QStringLiteral("A01000003"), QStringLiteral("B00000010")}));
    EXPECT_TRUE(listed("B", "1", "9").isEmpty());
    // A range whose start is above its end lists nothing.
    EXPECT_TRUE(listed("A", "5", "4").isEmpty());
}

// A box the year ending carried over ("@A000005") is listed by its six
// digits and the series after its "@".
TEST_F(StockRows, BoxRangesListTheBoxesCarriedOver)
{
    // Only the carried-over and plain boxes below exist, so each list is exact.
    data::exec(db, QStringLiteral("DELETE FROM TPacL"));
    for (const char* box : {"@A000005", "@B000005", "@a000007", "@A999999", "@@000006", "A00000006", "B00000005"}) {
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, grade, ntwt, cops) VALUES "
                                      "(?, '2026-04-01', 'R', 'M101', '1 St', 20, 24)"),
                   {QString::fromLatin1(box)});
    }
    // Worked: "@a000007" is found under series "A", because series compare without case.
    // "@@000006" is found only when no series is given. "@A999999" falls in 999999 to 1000000, but
    // not in 1000000 to 2000000.
    const struct {
        const char* series;
        const char* from;
        const char* to;
        QStringList boxes;
    } cases[] = {
        {"A", "5", "7", {"@A000005", "@a000007", "A00000006"}},
        {"a", "5", "5", {"@A000005"}},
        {"B", "1", "99999999", {"@B000005", "B00000005"}},
        {"", "5", "6", {"@@000006", "@A000005", "@B000005", "A00000006", "B00000005"}},
        {"", "999999", "1000000", {"@A999999"}},
        {"A", "1000000", "2000000", {}},
        {"A", "8", "9", {}},
    };
    for (const auto& c : cases) {
        // The trace names the series and range, so a failing case can be told apart.
        SCOPED_TRACE(std::string(c.series) + " " + c.from + "-" + c.to);
        EXPECT_EQ(listed(c.series, c.from, c.to), c.boxes);
    }
}

} // namespace
