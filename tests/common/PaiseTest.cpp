// PaiseOf finds an amount's paise without writing out its digits for nearly
// every amount; these tests hold it to the rule worked on the decimal text
// (15 significant digits, then halves away from zero to the paisa) over the
// amounts where a short cut could slip, and over millions of others.

#include "common/Runtime.h"
#include "common/WholeNumbers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <time.h>
#include <vector>

using namespace mb;

namespace {

// The rule on the decimal text, by way of printf: |x| to 15 significant
// digits ("%.14e", rounded on the exact binary value), then halves away from
// zero to the paisa, in whole numbers. From 10^15 rupees on the product is
// cut toward zero, as PaiseOf does.
qint64 paiseByPrintf(double x)
{
    if (!std::isfinite(x)) {
        return 0;
    }
    const double a = std::fabs(x);
    if (a >= 1e15) {
        return WholeWithin(x * 100, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    }
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", a); // d.dddddddddddddde+xx
    qint64 digits = text[0] - '0';
    for (int i = 2; i < 16; ++i) {
        digits = digits * 10 + (text[i] - '0');
    }
    // a is digits * 10^(exponent - 14) rupees, digits * 10^(exponent - 12) paise.
    const int shift = std::atoi(text + 17) - 12;
    qint64 paise = 0;
    if (shift >= 0) {
        paise = digits;
        for (int i = 0; i < shift; ++i) {
            paise *= 10;
        }
    } else if (shift >= -18) {
        qint64 divisor = 1;
        for (int i = 0; i < -shift; ++i) {
            divisor *= 10;
        }
        paise = digits / divisor + (2 * (digits % divisor) >= divisor ? 1 : 0);
    }
    return x < 0 ? -paise : paise;
}

double ulpsAway(double x, int ulps)
{
    const double toward = ulps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int i = 0; i < std::abs(ulps); ++i) {
        x = std::nextafter(x, toward);
    }
    return x;
}

// Amounts of `decimals` decimals with up to `digits` digits in all, as a
// figure typed or stored in the books reads: the double nearest the decimal.
double decimalAmount(std::mt19937_64& random, int decimals, int digits)
{
    const qint64 limit = static_cast<qint64>(std::pow(10.0, digits));
    const qint64 k = std::uniform_int_distribution<qint64>(0, limit - 1)(random);
    return static_cast<double>(k) / std::pow(10.0, decimals);
}

} // namespace

// Halves just below and above in binary, ties of the 15 digits at each
// number of decimals they keep, the edges of every range PaiseOf treats on
// its own, the largest amounts the services take, and what is no number.
TEST(Paise, HardCasesFollowTheDecimalFigure)
{
    const struct {
        const char* name;
        double rupees;
        qint64 paise;
    } cases[] = {
        {"half a paisa a little above in binary", 0.005, 1},
        {"half a paisa a little below in binary", 0.015, 2},
        {"four last bits below the half: the 15 digits still read the half", ulpsAway(0.015, -4), 2},
        {"below the half at the 15th digit", 0.01499999999999995, 1},
        {"a binary half just below", 10115.845, 1011585},
        {"another", 1.005, 101},
        {"one that lies below", 2.675, 268},
        {"an exact half", 0.125, 13},
        {"three decimals stored exactly", 1488.375, 148838},
        {"a negative half", -10115.845, -1011585},
        {"a negative half paisa", -0.005, -1},
        {"below half a paisa, negative", -0.004, 0},
        {"a negative zero", -0.0, 0},
        {"the smallest double", 5e-324, 0},
        {"a bank's opening", 460815971.77, 46081597177},
        {"a half past a crore of crores' paisa", 999999999.995, 100000000000},
        {"a half just below in [10^10, 10^11)", 99999999999.995, 10000000000000},
        {"a half just below in [10^11, 10^12)", 999999999999.995, 100000000000000},
        {"the largest opening", 999999999999.99, 99999999999999},
        {"its negative", -999999999999.99, -99999999999999},
        {"10^12 rupees", 1e12, 100000000000000},
        {"a tie at the paisa goes to the even paisa", 1234567890123.125, 123456789012312},
        {"a tie at ten paise goes to the even ten", 12345678901234.25, 1234567890123420},
        {"above the tie at ten paise", 12345678901234.75, 1234567890123480},
        {"a tie at the rupee, up to the even rupee", 123456789012345.5, 12345678901234600},
        {"a tie at the rupee, down to the even rupee", 123456789012344.5, 12345678901234400},
        {"rounds up to 10^15 rupees", 999999999999999.9, 100000000000000000},
        {"10^15 rupees", 1e15, 100000000000000000},
        {"past what 64 bits hold", 1e300, std::numeric_limits<qint64>::max()},
        {"past it, negative", -1e300, std::numeric_limits<qint64>::min()},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
        {"infinity", std::numeric_limits<double>::infinity(), 0},
        {"negative infinity", -std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paiseByPrintf(c.rupees), c.paise) << "the rule";
        EXPECT_EQ(PaiseOf(c.rupees), c.paise);
    }

    // Every half paisa, ten paise and rupee of a few figures in each range
    // (and the figures on both sides of a range's edge), a few last bits
    // either way.
    std::vector<double> near;
    for (int e = -3; e <= 16; ++e) {
        const double edge = std::pow(10.0, e);
        for (double m : {1.0, 1.5, 2.25, 5.125, 9.995, 9.9995}) {
            near.push_back(m * edge);
        }
    }
    for (const char* figure : {"0.005", "0.015", "0.125", "1.005", "2.675", "18073.475", "10115.845", "99999.995", "1234567.895",
                               "999999999.995", "9999999999.995", "12345678901.235", "99999999999.995", "123456789012.345",
                               "999999999999.995", "1234567890123.125", "9999999999999.995", "12345678901234.05",
                               "12345678901234.25", "99999999999999.95", "123456789012345.5", "999999999999999.5"}) {
        near.push_back(std::strtod(figure, nullptr));
    }
    for (double base : near) {
        for (int ulps = -40; ulps <= 40; ++ulps) {
            for (double x : {ulpsAway(base, ulps), -ulpsAway(base, ulps)}) {
                ASSERT_EQ(PaiseOf(x), paiseByPrintf(x)) << std::hexfloat << x << std::defaultfloat << " = " << x;
            }
        }
    }
}

// Millions of amounts: figures of two and three decimals up to 10^14
// rupees, sums and tax on them as the documents compute them, figures a few
// last bits off a half paisa, and doubles of every kind from a thousandth of
// a rupee to 10^16.
TEST(Paise, MillionsOfAmountsFollowTheDecimalFigure)
{
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digits(1, 17);
    std::uniform_int_distribution<int> smallDigits(1, 12);
    std::uniform_int_distribution<int> ulps(-64, 64);
    std::uniform_int_distribution<int> exponent(-10, 54);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t(1) << 52) - 1);
    std::uniform_int_distribution<int> rate(0, 2000);
    const std::vector<std::pair<const char*, std::function<double()>>> families = {
        {"two decimals", [&] { return decimalAmount(random, 2, std::min(16, digits(random))); }},
        {"three decimals", [&] { return decimalAmount(random, 3, digits(random)); }},
        {"sums of figures",
         [&] {
             double sum = 0;
             for (int i = 0; i < 5; ++i) {
                 sum += decimalAmount(random, 2 + i % 2, smallDigits(random));
             }
             return sum;
         }},
        {"tax at a rate of two decimals",
         [&] { return decimalAmount(random, 2, smallDigits(random)) * (rate(random) / 100.0) / 100; }},
        {"near a half paisa",
         [&] { return ulpsAway((decimalAmount(random, 2, smallDigits(random)) * 1000 + 5) / 1000, ulps(random)); }},
        {"any double", [&] { return std::ldexp(double(mantissa(random) | (std::uint64_t(1) << 52)), exponent(random) - 52); }},
    };
    constexpr int PerFamily = 600000;
    for (const auto& [name, amount] : families) {
        SCOPED_TRACE(name);
        int wrong = 0;
        for (int i = 0; i < PerFamily && wrong < 10; ++i) {
            const double x = random() % 4 == 0 ? -amount() : amount();
            const qint64 expected = paiseByPrintf(x);
            if (PaiseOf(x) != expected) {
                ++wrong;
                ADD_FAILURE() << std::hexfloat << x << std::defaultfloat << " = " << x << ": " << PaiseOf(x) << " where "
                              << expected;
            }
        }
    }
}

// The books sum an amount's paise for every figure of every row: that costs
// under a third of printing the amount's digits, where reading them off its
// text cost several times as much.
TEST(Paise, CostsLittleBesideReadingTheDigits)
{
    std::mt19937_64 random(51);
    std::vector<double> amounts;
    for (int i = 0; i < 100000; ++i) {
        amounts.push_back(decimalAmount(random, 2 + i % 2, 3 + i % 8));
    }
    // Time on this thread's clock, so that other work on the machine does
    // not count; the best of five runs.
    const auto bestOf = [&](qint64 (*paise)(double)) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 5; ++run) {
            timespec start{};
            timespec end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            qint64 sum = 0;
            for (double x : amounts) {
                sum += paise(x);
            }
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            best = std::min(best, qint64(end.tv_sec - start.tv_sec) * 1000000000 + (end.tv_nsec - start.tv_nsec));
            EXPECT_NE(sum, 0);
        }
        return best;
    };
    const qint64 digitsNs = bestOf(paiseByPrintf);
    const qint64 paiseNs = bestOf(PaiseOf);
    EXPECT_LT(paiseNs * 3, digitsNs) << "PaiseOf " << paiseNs / 1000 << " us, reading the digits " << digitsNs / 1000
                                      << " us";
}

// The SQL form counts every figure of two decimals below 10^12 rupees and of
// three below 2^39 (SQLite's ROUND makes up for the binary residue only below
// that), and sums and tax of them, at the paise PaiseOf counts it.
TEST(Paise, SqlAgreesOnFigures)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("paise-sql-test"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE amounts (n INTEGER PRIMARY KEY, x REAL)")));
        std::mt19937_64 random(7);
        std::vector<double> amounts;
        for (int i = 0; i < 60000; ++i) {
            const double figure = i % 2 == 0 ? decimalAmount(random, 2, 1 + i % 14) : decimalAmount(random, 3, 1 + i % 14);
            amounts.push_back(i % 3 == 0 ? -figure : figure);
            amounts.push_back(decimalAmount(random, 2, 1 + i % 10) + decimalAmount(random, 3, 1 + i % 9));
            amounts.push_back(decimalAmount(random, 2, 1 + i % 9) * 0.125);
        }
        for (double x : {0.005, 0.015, 1.005, 2.675, 10115.845, 18073.475, 1488.375, 999999999.995, 99999999999.995,
                         549755813887.995, 999999999999.99}) {
            amounts.push_back(x);
            amounts.push_back(-x);
        }
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO amounts (n, x) VALUES (?, ?)")));
        for (size_t i = 0; i < amounts.size(); ++i) {
            q.bindValue(0, qint64(i));
            q.bindValue(1, amounts[i]);
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT x, %1 FROM amounts ORDER BY n").arg(PaiseOfSql(QStringLiteral("x")))));
        int wrong = 0;
        while (q.next() && wrong < 10) {
            const double x = q.value(0).toDouble();
            if (q.value(1).toLongLong() != PaiseOf(x)) {
                ++wrong;
                ADD_FAILURE() << x << ": " << q.value(1).toLongLong() << " in SQL where " << PaiseOf(x);
            }
        }
    }
    db.close();
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("paise-sql-test"));
}
