// The registers' amount text against the picture it stands for: written from
// the paise it prints, it must give Format's "0.00" text for every figure,
// the ones whose rounding is easy to get wrong above all.

#include "common/Runtime.h"
#include "reports/registers/ReportLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace mb;
using mb::reports::registers::amountText;

namespace {

struct Figure {
    const char* name;
    double rupees;
};

const Figure Figures[] = {
    {"nought", 0.0},
    {"negative nought", -0.0},
    {"a paisa", 0.01},
    {"half a paisa rounds up", 0.005},
    {"a half held just below it rounds up", 10115.845},
    {"a negative half rounds away from nought", -10115.845},
    {"a negative figure that prints as nought keeps its sign", -0.001},
    {"a figure just below a whole rupee", 0.995},
    {"carrying into a new place", 999.995},
    {"a crore", 10000000.0},
    {"many digits", 123456789012.345},
    {"the largest figure below 10^15", 999999999999999.9},
    {"10^15 rupees", 1e15},
    {"past 10^15 rupees", -1234567890123456.0},
    {"not a number", std::numeric_limits<double>::quiet_NaN()},
    {"infinity", std::numeric_limits<double>::infinity()},
};

TEST(ReportLineTest, AmountTextIsThePictureText)
{
    for (const Figure& f : Figures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(amountText(f.rupees), Format(f.rupees, QStringLiteral("0.00")));
    }
    // Amounts in paise, and weights at a rate, of every size up to ten
    // lakh crore.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> exponent(-3.0, 15.0);
    std::uniform_int_distribution<qint64> paise(-99999999999, 99999999999);
    for (int i = 0; i < 20000; ++i) {
        const double any = std::pow(10.0, exponent(random)) * (i % 2 ? -1.0 : 1.0);
        const double amount = double(paise(random)) / 100.0;
        const double weighed = amount * 0.001 * double(i % 997);
        for (double value : {any, amount, weighed}) {
            ASSERT_EQ(amountText(value), Format(value, QStringLiteral("0.00"))) << qPrintable(QString::number(value, 'g', 17));
        }
    }
}

} // namespace
