// The six signed charge rows and the bill totals, by the examples of the
// purchase screens.

#include "common/Runtime.h"
#include "purchase/Charges.h"
#include "purchase/PurchaseBill.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::purchase;

namespace {

// The sign and percent text as typed into one charge row; the row's amount is left for
// applyPercent to fill.
struct RowTyped {
    const char* sign;
    const char* percent;
};

// One worked example: the gross, the six rows as typed, the amount text each row must show once
// its percent box is left, and the net as CStr prints it.
struct ChargeCase {
    const char* name;
    Book book;
    double gross;
    std::array<RowTyped, ChargeRowCount> rows;
    std::array<const char*, ChargeRowCount> amounts; // after each percent box is left, in order
    const char* net;
};

// Each row's percent box is left in turn, from row 0 to row 5.
ChargeRows leaveEveryPercent(Book book, double gross, const std::array<RowTyped, ChargeRowCount>& typed)
{
    ChargeRows rows;
    for (int i = 0; i < ChargeRowCount; ++i) {
        rows.at(i).sign = QString::fromLatin1(typed.at(i).sign);
        rows.at(i).percent = QString::fromLatin1(typed.at(i).percent);
    }
    // Percents are applied from row 0 upward, as a user leaves the boxes, so a raw-material row 3
    // sees the amounts already set in rows 0 to 2.
    for (int i = 0; i < ChargeRowCount; ++i) {
        applyPercent(book, i, gross, rows);
    }
    return rows;
}

TEST(Charges, PercentRowsAndNetAmount)
{
    // First case: row 3 is 2 % of 8 + 0 + 1 = 9, giving 0.18, and the net is 100 + 8 + 0 + 1 +
    // 0.18 + 4 + 0 = 113.18. Last case: rows 0 to 2 give 100 - 20 + 0 = 80, so 50 % is 40 and the
    // net is 1000 + 100 - 20 + 40 = 1120.
    const ChargeCase cases[] = {
        {"raw material: Ed. Cess is 2 % of Basic + Special + NCCD",
         Book::RawMaterial,
         100,
         {{{"+", "8"}, {"+", "0"}, {"+", "1"}, {"+", "2"}, {"+", "4"}, {"+", "0"}}},
         {"8", "0", "1", "0.18", "4", "0"},
         "113.18"},
        {"item: a 10 % discount and 16 % excise, both of the gross",
         Book::Item,
         5000,
         {{{"-", "10"}, {"+", "16"}, {"+", "0"}, {"+", "0"}, {"+", "0"}, {"+", "0"}}},
         {"-500", "800", "0", "0", "0", "0"},
         "5300"},
        {"no rounding of a percent amount",
         Book::Item,
         1234.5,
         {{{"+", "12.5"}, {"+", "0"}, {"+", "0"}, {"+", "0"}, {"+", "0"}, {"+", "0"}}},
         {"154.3125", "0", "0", "0", "0", "0"},
         "1388.8125"},
        {"an empty percent gives 0",
         Book::Item,
         700,
         {{{"+", ""}, {"+", ""}, {"+", "0"}, {"+", "0"}, {"+", "0"}, {"+", "0"}}},
         {"0", "0", "0", "0", "0", "0"},
         "700"},
        {"a sign box of '+-' or nothing counts as plus",
         Book::Item,
         200,
         {{{"+-", "10"}, {"", "5"}, {"+", "0"}, {"+", "0"}, {"+", "0"}, {"+", "0"}}},
         {"20", "10", "0", "0", "0", "0"},
         "230"},
        {"item bills have no Ed. Cess base: row 3 is of the gross",
         Book::Item,
         100,
         {{{"+", "8"}, {"+", "0"}, {"+", "1"}, {"+", "2"}, {"+", "0"}, {"+", "0"}}},
         {"8", "0", "1", "2", "0", "0"},
         "111"},
        {"a negative row above Ed. Cess lowers its base",
         Book::RawMaterial,
         1000,
         {{{"+", "10"}, {"-", "2"}, {"+", "0"}, {"+", "50"}, {"+", "0"}, {"+", "0"}}},
         {"100", "-20", "0", "40", "0", "0"},
         "1120"},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChargeRows rows = leaveEveryPercent(c.book, c.gross, c.rows);
        for (int i = 0; i < ChargeRowCount; ++i) {
            EXPECT_EQ(rows.at(i).amount, QString::fromLatin1(c.amounts.at(i))) << "row " << i;
        }
        EXPECT_EQ(CStr(netAmount(c.gross, rows)), QString::fromLatin1(c.net));
    }
}

// The amount is typed as 50 without a minus, yet signedAmount applies the row's "-" sign box; row
// 5 has no sign and adds, so 1000 - 50 + 25 = 975.
TEST(Charges, ATypedAmountInAMinusRowIsSubtracted)
{
    ChargeRows rows;
    rows.at(2).sign = QStringLiteral("-");
    rows.at(2).amount = QStringLiteral("50");
    rows.at(5).amount = QStringLiteral("25");
    EXPECT_EQ(signedAmount(rows.at(2)), -50);
    EXPECT_EQ(netAmount(1000, rows), 975);
}

// followBase recomputes only rows with a percent; row 5 holds a typed amount and keeps its 30, so
// at 6000 the net is 6000 - 600 + 300 + 30 = 5730.
TEST(Charges, PercentRowsFollowALaterChangeOfTheGrossTypedAmountsStay)
{
    ChargeRows rows;
    rows.at(0).sign = QStringLiteral("-");
    rows.at(0).percent = QStringLiteral("10");
    rows.at(4).percent = QStringLiteral("5");
    rows.at(5).amount = QStringLiteral("30"); // typed, no percent
    followBase(Book::Item, 5000, rows);
    EXPECT_EQ(rows.at(0).amount, "-500");
    EXPECT_EQ(rows.at(4).amount, "250");

    followBase(Book::Item, 6000, rows);
    EXPECT_EQ(rows.at(0).amount, "-600");
    EXPECT_EQ(rows.at(4).amount, "300");
    EXPECT_EQ(rows.at(5).amount, "30");
    EXPECT_EQ(netAmount(6000, rows), 5730);
}

TEST(Charges, EdCessFollowsTheRowsAboveIt)
{
    ChargeRows rows;
    rows.at(0).percent = QStringLiteral("8");
    rows.at(2).percent = QStringLiteral("1");
    rows.at(3).percent = QStringLiteral("2");
    followBase(Book::RawMaterial, 100, rows);
    EXPECT_EQ(rows.at(3).amount, "0.18");
    // At gross 200 the rows above give 16 + 0 + 2 = 18, and 2 % of 18 is 0.36.
    followBase(Book::RawMaterial, 200, rows);
    EXPECT_EQ(rows.at(0).amount, "16");
    EXPECT_EQ(rows.at(3).amount, "0.36");
}

// Zero maps to plus, so a row loaded as 0 and then given 5 % of 400 adds 20 instead of subtracting
// it.
TEST(Charges, StoredAmountsLoadWithTheirSignAndZeroAsPlus)
{
    EXPECT_EQ(signOfStored(12.5), "+");
    EXPECT_EQ(signOfStored(0), "+");
    EXPECT_EQ(signOfStored(-3), "-");

    // A row loaded with 0 and given a percent afterwards adds.
    ChargeRows rows;
    rows.at(1).sign = signOfStored(0);
    rows.at(1).percent = QStringLiteral("5");
    applyPercent(Book::Item, 1, 400, rows);
    EXPECT_EQ(rows.at(1).amount, "20");
}

TEST(Charges, ATypedNetGoesIntoTheOtherRow)
{
    ChargeRows rows;
    rows.at(4).percent = QStringLiteral("4");
    applyPercent(Book::RawMaterial, 4, 100, rows);
    rows.at(5).amount = QStringLiteral("50");
    ASSERT_EQ(netAmount(100, rows), 154);

    SCOPED_TRACE("the net left as it was changes nothing");
    // absorbTypedNet changes only row 5, the Other row: a net of 150 against 154 takes 4 off its
    // 50, leaving 46.
    absorbTypedNet(154, 100, rows);
    EXPECT_EQ(rows.at(5).amount, "50");

    SCOPED_TRACE("a net typed lower: Other takes the difference");
    absorbTypedNet(150, 100, rows);
    EXPECT_EQ(rows.at(5).amount, "46");
    EXPECT_EQ(netAmount(100, rows), 150);

    SCOPED_TRACE("below the other rows: Other turns negative with its sign");
    // A net of 90 needs Other at 90 - 100 - 4 = -14, so its sign box turns "-" and the amount text
    // keeps the minus.
    absorbTypedNet(90, 100, rows);
    EXPECT_EQ(rows.at(5).sign, "-");
    EXPECT_EQ(rows.at(5).amount, "-14");
    EXPECT_EQ(netAmount(100, rows), 90);
}

TEST(BillTotals, GrossOfLinesAndOfBoxes)
{
    const QList<LineRow> lines = {{QStringLiteral("OIL"), {}, QStringLiteral("3"), QStringLiteral("0.1"),
                                   QStringLiteral("0.1"), QStringLiteral("1")},
                                  {QStringLiteral("CONE"), {}, QStringLiteral("1"), QStringLiteral("0.2"),
                                   QStringLiteral("0.2"), QStringLiteral("2")},
                                  {}};
    // The gross sums the lines' amount column, not quantity times rate: 0.1 + 0.2 = 0.3, though
    // OIL alone would be 3 × 0.1. billLines drops the trailing empty row, leaving 2.
    EXPECT_EQ(CStr(linesGross(lines)), "0.3");
    EXPECT_EQ(billLines(lines).size(), 2);

    QList<BoxRow> boxes = {{QStringLiteral("1"), {}, {}, {}, QStringLiteral("6"), QStringLiteral("10")},
                           {QStringLiteral("2"), {}, {}, {}, QStringLiteral("6"), QStringLiteral("20.5")},
                           {QStringLiteral("3"), {}, {}, {}, QStringLiteral("6"), QStringLiteral("30.25")}};
    // Net weights total 10 + 20.5 + 30.25 = 60.75; boxAmount multiplies that total by the given
    // rate, 2 × 60.75 = 121.5, and with the third box at 40.25 the total is 70.75 and the amount
    // 141.5.
    EXPECT_EQ(totalWeight(boxes), 60.75);
    EXPECT_EQ(boxAmount(QStringLiteral("2"), boxes), 121.5);
    // The amount follows a changed weight.
    boxes[2].netWeight = QStringLiteral("40.25");
    EXPECT_EQ(boxAmount(QStringLiteral("2"), boxes), 141.5);
}

TEST(BillTotals, WeightsShownWithThreeDecimals)
{
    // The whole part is padded to at least two digits and the fraction rounded to three decimals,
    // as 123.4567 becomes 123.457.
    EXPECT_EQ(weightText(5), "05.000");
    EXPECT_EQ(weightText(5.5), "05.500");
    EXPECT_EQ(weightText(123.4567), "123.457");
}

TEST(BillTotals, TypedNumbers)
{
    // Blanks around a number and a leading dot are accepted; empty text, a lone dot, a second dot,
    // letters and thousands separators are not.
    const std::pair<const char*, bool> cases[] = {
        {"12", true}, {" 12.50 ", true}, {"-3", true}, {".5", true}, {"", false},
        {".", false}, {"1.2.3", false},  {"12A", false}, {"1,000", false},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseNumber(QString::fromLatin1(text)).has_value(), number);
    }
    // A fraction makes parseWhole fail rather than being cut to its whole part.
    EXPECT_FALSE(parseWhole(QStringLiteral("1.5")));
    EXPECT_EQ(parseWhole(QStringLiteral("40000")), 40000);
}

} // namespace
