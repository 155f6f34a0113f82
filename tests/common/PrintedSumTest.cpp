#include "common/PrintedSum.h"
#include "common/Runtime.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <random>

using namespace mb;

namespace {

const char* const Pictures[] = {"0", "0.0", "0.00", "0.000", "0.0000"};

// The units of the figure as Format prints it with `decimals` places.
qint64 unitsAsFormatted(double value, int decimals)
{
    QString text = Format(value, QString::fromLatin1(Pictures[decimals]));
    text.remove(QLatin1Char('.'));
    bool ok = false;
    const qint64 units = text.toLongLong(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return units;
}

} // namespace

TEST(PrintedUnits, CountsTheFigureAsItsPictureRoundsIt)
{
    struct Case {
        double value;
        int decimals;
        qint64 units;
    };
    const Case cases[] = {
        {1488.375, 2, 148838},     // a half paisa, up
        {1488.375, 0, 1488},
        {1234.5, 0, 1235},         // a half rupee, away from zero
        {-1234.5, 0, -1235},
        {2.5, 0, 3},               // not to the even rupee as Round does
        {0.495, 0, 0},             // not rounded twice through the paise
        {0.495, 2, 50},
        {10115.845, 2, 1011585},   // held as 10115.84499...
        {1.0005, 3, 1001},         // held as 1.000499...
        {-1.0005, 3, -1001},
        {12.3456, 3, 12346},
        {0.00049, 3, 0},
        {95000000.125, 0, 95000000},
        {95000000.5, 0, 95000001},
        {987245190524.5, 0, 987245190525},
        {999999999999.99, 2, 99999999999999},
        {1234567890123456.0, 2, 123456789012346000}, // 15 digits printed, the rest zeros
        {-0.4, 0, 0},
        {0, 0, 0},
        {std::nan(""), 0, 0},
        {std::numeric_limits<double>::infinity(), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals << " decimals");
        EXPECT_EQ(printedUnits(c.value, c.decimals), c.units);
    }
    EXPECT_THROW(printedUnits(1, 5), std::invalid_argument);
    EXPECT_THROW(printedUnits(1, -1), std::invalid_argument);
}

TEST(PrintedUnits, AgreesWithFormatOnHalvesAndRandomFigures)
{
    std::mt19937_64 random(51);
    std::uniform_int_distribution<qint64> whole(0, 999999999999);
    std::uniform_int_distribution<int> thousandths(0, 999);
    std::uniform_int_distribution<int> magnitude(0, 12);
    for (int i = 0; i < 10000; ++i) {
        // Figures of up to three decimals, as amounts are stored, many of
        // them exactly a half of the last printed place, and figures with
        // binary residue of every size.
        const qint64 limit = qint64(std::pow(10.0, magnitude(random)));
        const double stored = double(whole(random) % limit) + thousandths(random) / 1000.0;
        const double values[] = {stored, -stored, stored + 0.5, double(whole(random) % limit) + 0.5,
                                 stored * 1.0000001, stored / 7};
        for (double v : values) {
            for (int d : {0, 1, 3, 4}) {
                ASSERT_EQ(printedUnits(v, d), unitsAsFormatted(v, d)) << QString::number(v, 'g', 17).toStdString()
                                                                       << " to " << d << " decimals";
            }
        }
    }
}

TEST(PrintedSum, AddsEachFigureAsItsLinePrintsIt)
{
    // Three lines of 1488.375 print 1488.38 each: the total is 4465.14,
    // not the 4465.125 of the amounts (4465.13 printed).
    PrintedSum paise;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Format(paise.add(1488.375), QStringLiteral("0.00")), QStringLiteral("1488.38"));
    }
    EXPECT_EQ(paise.units(), 446514);
    EXPECT_EQ(Format(paise.value(), QStringLiteral("0.00")), QStringLiteral("4465.14"));

    // Whole rupees: 0.5 + 0.5 + 0.5 prints 1, 1, 1 and adds to 3.
    PrintedSum rupees(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rupees.add(0.5), 1.0);
    }
    EXPECT_EQ(Format(rupees.value(), QStringLiteral("######0")), QStringLiteral("3"));

    // A page's subtotal added to the report's total; another unit refused.
    PrintedSum total(0);
    total.add(rupees);
    total.add(rupees);
    EXPECT_EQ(total.units(), 6);
    EXPECT_THROW(total.add(paise), std::invalid_argument);
    total.clear();
    EXPECT_EQ(total.value(), 0.0);

    PrintedSum grams(3);
    grams.add(1.0005);
    grams.add(2.0005);
    EXPECT_EQ(Format(grams.value(), QStringLiteral("0.000")), QStringLiteral("3.002"));
    EXPECT_THROW(PrintedSum(5), std::invalid_argument);
}

TEST(PrintedSum, TakesOffEachFigureAsItsLinePrintsIt)
{
    // A balance of 10115.845 (printed 10115.85) less a credit of 0.005
    // (printed 0.01) stands at the difference of the printed figures.
    PrintedSum balance;
    balance += 10115.845;
    EXPECT_EQ(balance.subtract(0.005), 0.01);
    EXPECT_EQ(balance.units(), 1011584);
    // Past zero: 0.005 less 0.015 leaves -0.01 (0.01 less 0.02).
    PrintedSum small;
    small += 0.005;
    small -= 0.015;
    EXPECT_EQ(small.units(), -1);
    EXPECT_EQ(Format(small.value(), QStringLiteral("0.00")), QStringLiteral("-0.01"));

    // A sum taken off another; another unit refused.
    balance -= small;
    EXPECT_EQ(balance.units(), 1011585);
    PrintedSum rupees(0);
    EXPECT_THROW(balance -= rupees, std::invalid_argument);
}

// 2^63 - 1 units is the largest sum counted: in whole rupees, nine figures
// of 10^18 and one of 223,372,036,854,775,807 in two printed parts reach it
// exactly; one rupee more is a sum too large to tell, printed "Overflow"
// as an infinite figure is, and not a negative figure wrapped round.
TEST(PrintedSum, ASumPastItsLargestCountIsToldAsOverflow)
{
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side);
        // Whole rupees count up to 2^63 - 1 paise, as the books' sums do.
        constexpr qint64 mostRupees = std::numeric_limits<qint64>::max() / 100;
        PrintedSum rupees(0);
        rupees += side * 9e16;
        rupees += side * 2233720368540000.0;
        rupees += side * 7758.0;
        EXPECT_FALSE(rupees.overflowed());
        EXPECT_EQ(rupees.units(), side * mostRupees);
        EXPECT_EQ(Format(rupees.value(), QStringLiteral("######0")),
                  QString::fromLatin1(side < 0 ? "-92233720368547800" : "92233720368547800"));

        PrintedSum past = rupees;
        past += side * 1.0;
        EXPECT_TRUE(past.overflowed());
        EXPECT_EQ(Format(past.value(), QStringLiteral("######0")), QStringLiteral("Overflow"));
        EXPECT_EQ(Str(past.value()), QStringLiteral("Overflow"));
        // Its side still reads, and its size without a wrap.
        EXPECT_EQ(past.units() > 0, side > 0);
        EXPECT_EQ(qAbs(past.units()), mostRupees);
        // Nothing brings it back: a figure taken off, another sum, or
        // a sum that overflowed the other way.
        past -= side * 1e18;
        EXPECT_EQ(Format(past.value(), QStringLiteral("######0")), QStringLiteral("Overflow"));
        PrintedSum other(0);
        other.subtract(past);
        EXPECT_TRUE(other.overflowed());
        EXPECT_EQ(other.units() > 0, side < 0);
        past += other;
        EXPECT_EQ(past.units() > 0, side > 0);
        PrintedSum total(0);
        total += rupees;
        total += past;
        EXPECT_EQ(Format(total.value(), QStringLiteral("######0")), QStringLiteral("Overflow"));
        total.clear();
        EXPECT_FALSE(total.overflowed());
        EXPECT_EQ(total.value(), 0.0);
    }

    // Paise: ten lines of 10^16 rupees, each printed whole, add past
    // 2^63 paise at the tenth.
    PrintedSum paise;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Format(paise.add(1e16), QStringLiteral("0.00")), QStringLiteral("10000000000000000.00"));
        EXPECT_EQ(paise.overflowed(), i == 9) << i;
    }
    EXPECT_EQ(Format(paise.value(), QStringLiteral("0.00")), QStringLiteral("Overflow"));

    // Whole rupees past 2^63 paise: the ten lines summed in rupees
    // overflow at the tenth too, and so does one figure that large.
    PrintedSum wholeRupees(0);
    for (int i = 0; i < 10; ++i) {
        wholeRupees += 1e16;
        EXPECT_EQ(wholeRupees.overflowed(), i == 9) << i;
    }
    EXPECT_EQ(Format(wholeRupees.value(), QStringLiteral("######0")), QStringLiteral("Overflow"));
    PrintedSum one(0);
    EXPECT_EQ(Format(one.add(1e17), QStringLiteral("######0")), Format(1e17, QStringLiteral("######0")));
    EXPECT_TRUE(one.overflowed());
}

// A figure itself too large to count (2^63 paise or more), infinite or not
// a number prints "Overflow" on its line, or its 15 digits and zeros: the
// sum of it is "Overflow", and the figure comes back as the line prints it.
TEST(PrintedSum, AFigureTooLargeToCountMakesTheSumOverflow)
{
    const double cases[] = {1e17, -1e17, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double figure : cases) {
        SCOPED_TRACE(figure);
        PrintedSum sum;
        sum += 5.0;
        EXPECT_EQ(Format(sum.add(figure), QStringLiteral("0.00")), Format(figure, QStringLiteral("0.00")));
        EXPECT_TRUE(sum.overflowed());
        EXPECT_EQ(Format(sum.value(), QStringLiteral("0.00")), QStringLiteral("Overflow"));
        if (!std::isnan(figure)) {
            EXPECT_EQ(sum.units() > 0, figure > 0);
        }
    }
    // Just below 2^63 paise a figure still counts.
    PrintedSum sum;
    sum += 9e16;
    EXPECT_FALSE(sum.overflowed());
    EXPECT_EQ(sum.units(), 9000000000000000000);
}
