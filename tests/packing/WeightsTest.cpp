// The weight rule of a box, the tube rule, and the slip's totals.

#include "packing/Weights.h"

#include <gtest/gtest.h>

using namespace mb::packing;

// Checks the packing weight rules: a box's tare and net, how weights are shown as text, the weight
// at which a tube counts as plastic, and the totals on a slip. rowWeights takes the typed cell
// texts and returns numbers, and weightText turns those numbers back into text for display.
// slipTotals adds up rows of net weight, spool count and a plastic flag.
TEST(Weights, TareIsSpoolsTimesTubePlusBoxAndNetIsGrossLessTare)
{
    struct Case {
        const char* what;
        const char* gross;
        const char* box;
        const char* spools;
        const char* tube;
        const char* tare;
        const char* net;
    };
    // Tare is spools × tube + box, so 24 × 0.21 + 1.5 = 6.54, and net is 30 − 6.54 = 23.46. In the
    // six-decimal case, 24.1234567 − 0.2105 = 23.9129567, which rounds to 23.912957.
    const Case cases[] = {
        {"a plain box", "30", "1.5", "24", "0.21", "6.540", "23.460"},
        {"a negative net is computed, not hidden", "5", "1.5", "24", "0.21", "6.540", "-1.540"},
        {"no spools: the box alone", "12", "1.25", "0", "0.21", "1.250", "10.750"},
        {"empty cells count as 0", "", "", "", "0.21", "0.000", "0.000"},
        {"six decimals at most", "24.1234567", "0", "1", "0.2105", "0.2105", "23.912957"},
        {"typed with leading zeros", "0012", "1", "10", "0.2", "3.000", "9.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxWeights w = rowWeights(QString::fromLatin1(c.gross), QString::fromLatin1(c.box),
                                        QString::fromLatin1(c.spools), QString::fromLatin1(c.tube));
        EXPECT_EQ(weightText(w.tare), QString::fromLatin1(c.tare));
        EXPECT_EQ(weightText(w.net), QString::fromLatin1(c.net));
    }
}

TEST(Weights, AWeightIsKeptAsItIsShown)
{
    // weightText always shows at least three decimals, and keeps up to six when the value has
    // more.
    EXPECT_EQ(weightText(12.5), QStringLiteral("12.500"));
    EXPECT_EQ(weightText(0.2105), QStringLiteral("0.2105"));
    EXPECT_DOUBLE_EQ(shownWeight(24.1234567), 24.123457);
    // cellNumber drops leading and trailing zeros, and an empty cell becomes "0".
    EXPECT_EQ(cellNumber(QStringLiteral("0012")), QStringLiteral("12"));
    EXPECT_EQ(cellNumber(QString()), QStringLiteral("0"));
    EXPECT_EQ(cellNumber(QStringLiteral("1.50")), QStringLiteral("1.5"));
}

TEST(Weights, TubesOfTwoHundredGramsAndMoreArePlastic)
{
    // Exactly 0.2 already counts as plastic; 0.199 does not.
    EXPECT_TRUE(isPlasticTube(QStringLiteral("0.2")));
    EXPECT_TRUE(isPlasticTube(QStringLiteral("0.210")));
    EXPECT_FALSE(isPlasticTube(QStringLiteral("0.199")));
    EXPECT_FALSE(isPlasticTube(QStringLiteral("0")));
    EXPECT_EQ(tubeWeightText(QStringLiteral("0.21")), QStringLiteral("0.210"));
    EXPECT_EQ(tubeWeightText(QStringLiteral("0.2105")), QStringLiteral("0.2105"));
    EXPECT_EQ(tubeWeightText(QStringLiteral("1")), QStringLiteral("1.000"));
    EXPECT_EQ(tubeWeightText(QString()), QStringLiteral("0.000"));
}

TEST(Weights, TotalsAddNetAndSpoolsByTubeType)
{
    // With no rows, the totals are the plain text "0", not "0.000".
    const SlipTotals none = slipTotals({});
    EXPECT_EQ(none.net, QStringLiteral("0"));
    EXPECT_EQ(none.spools, QStringLiteral("0"));

    // The net total is 23.460 + 1.5 = 24.960 and the spools total is 24 + 20 = 44. The 24 spools
    // of the plastic row go to plastic and the 20 of the other row go to paper. The empty row adds
    // nothing.
    const SlipTotals t = slipTotals({{QStringLiteral("23.460"), QStringLiteral("24"), true},
                                     {QStringLiteral("1.5"), QStringLiteral("20"), false},
                                     {QString(), QString(), false}});
    EXPECT_EQ(t.net, QStringLiteral("24.960"));
    EXPECT_EQ(t.spools, QStringLiteral("44"));
    EXPECT_EQ(t.plastic, QStringLiteral("24"));
    EXPECT_EQ(t.paper, QStringLiteral("20"));
    // At least two integer digits.
    EXPECT_EQ(slipTotals({{QStringLiteral("1.25"), QStringLiteral("1"), true}}).net, QStringLiteral("01.250"));
}
