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
