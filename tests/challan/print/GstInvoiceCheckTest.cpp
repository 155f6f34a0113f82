// The GST invoice's amount check on the lines as they print, and its number
// kept apart from an invoice of the same number in another series.

#include "PrintFixture.h"

#include "common/Runtime.h"
#include "masters/production/Lots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace mb;
using namespace mb::challan;

namespace {

class GstInvoiceChecks : public test::PrintFixture {
protected:
    QString text(const LayoutResult& r) { return QString::fromLatin1(r.bytes); }

    // Gives the lines of invoice O `number` these stored weights at `rate`,
    // and the invoice the assessable value `assessable`.
    void storeLines(int number, const std::vector<double>& weights, double rate, double assessable)
    {
        for (size_t i = 0; i < weights.size(); ++i) {
            data::exec(db,
                       QStringLiteral("UPDATE TChalM SET ntwt = ?, InvRate = ? WHERE sr = 'O' AND chano = ? AND "
                                      "chkchl = ?"),
                       {weights[i], rate, number, int(i + 1)});
        }
        data::exec(db, QStringLiteral("UPDATE TInvM SET AssVal = ? WHERE sr = 'O' AND invno = ?"), {assessable, number});
    }

    // Saves invoice `number` of series R at `rate`: one line per entry of
    // `lines`, of lot M101, M102 or M103 in turn, each of one box per net
    // weight given (in grams).
    void saveInvoice(int number, const std::vector<std::vector<qint64>>& lines, double rate)
    {
        static const char* const lots[] = {"M101", "M102", "M103"};
        static const char* const deniers[] = {"80/34", "150/48", "75/36"};
        QVector<ChallanLine> challanLines;
        for (size_t i = 0; i < lines.size(); ++i) {
            ChallanLine l{QString::fromLatin1(lots[i]), QString::fromLatin1(deniers[i]), QStringLiteral("1 St"), {}};
            for (const qint64 net : lines[i]) {
                // The boxes are packed with a tare of 1.5 kg and no tube.
                l.boxes += packMore(l.lot, QStringLiteral("S"), 1, Format(double(net + 1500) / 1000, QStringLiteral("0.000")));
            }
            challanLines << l;
        }
        save(QStringLiteral("R"), number, QDate(2026, 4, 12), QStringLiteral("TAX"), challanLines,
             [rate](ChallanEntry& e) { e.invoice.rates.rate = rate; });
    }
};

} // namespace

TEST_F(GstInvoiceChecks, LinesAreComparedAsTheyPrint)
{
    // A net weight summed from box weights carries the noise of the sum:
    // 247.9 kg stored as the double next above it.
    const double noisy = std::nextafter(247.9, 1000.0);
    ASSERT_NE(noisy * 135, 33466.5);
    struct Case {
        int number;
        std::vector<double> weights;
        double rate;
        double assessable;
        bool printed;
        const char* amounts; // as the item lines print them
    } cases[] = {
        {1, {noisy}, 135, 33466.50, true, "33466.50"},
        {4, {224.12, 19.3}, 125, 30427.50, true, "28015.00|2412.50"},
        // Lines that do not add up to the assessable value are still refused.
        {4, {224.12, 20.3}, 125, 30427.50, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        storeLines(c.number, c.weights, c.rate, c.assessable);
        const LayoutResult r = gstInvoice(db, QStringLiteral("O"), c.number, options());
        ASSERT_EQ(r.printed(), c.printed) << r.message.toStdString();
        if (!c.printed) {
            EXPECT_EQ(r.message, invoiceErrorMessage(c.number));
            continue;
        }
        for (const QString& amount : QString::fromLatin1(c.amounts).split(QLatin1Char('|'))) {
            EXPECT_TRUE(text(r).contains(QLatin1Char(' ') + amount + QStringLiteral("\r\n"))) << amount.toStdString();
        }
    }
}

TEST_F(GstInvoiceChecks, EveryInvoiceTheSaveMakesPrints)
{
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M103"), QStringLiteral("75/36"), QStringLiteral("SD")},
                                    std::nullopt)
                    .ok());
    struct Case {
        std::string name;
        std::vector<std::vector<qint64>> lines; // net weights of the boxes, grams
        double rate;
    };
    // Lines whose amounts, each rounded to paise, straddle a half rupee
    // that the assessable value does not: 10198.51 of the lines against
    // 10198.50, 4283.49 against 4283.50, 518615.49 against 518615.50.
    std::vector<Case> cases{
        {"213.72 on 24.575 + 23.144 kg", {{24575}, {23144}}, 213.72},
        {"82.02 on 23.058 + 29.167 kg", {{23058}, {29167}}, 82.02},
        {"226.83 on 1066.405 + 732.799 + 487.158 kg",
         {{266405, 400000, 400000}, {332799, 400000}, {487158}},
         226.83},
    };
    // And invoices of random rates in paise and box weights in grams.
    std::mt19937 random(36);
    std::uniform_int_distribution<int> count(1, 3);
    std::uniform_int_distribution<qint64> grams(15000, 35000);
    std::uniform_int_distribution<int> paise(5000, 50000);
    for (int i = 0; i < 40; ++i) {
        Case c{"random invoice " + std::to_string(i + 1), {}, paise(random) / 100.0};
        c.lines.resize(size_t(count(random)));
        for (auto& line : c.lines) {
            line.resize(size_t(count(random)));
            for (qint64& g : line) {
                g = grams(random);
            }
        }
        cases.push_back(c);
    }
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveInvoice(number, c.lines, c.rate);
        const LayoutResult r = gstInvoice(db, QStringLiteral("R"), number, options());
        EXPECT_TRUE(r.printed()) << r.message.toStdString();
        ++number;
    }
}

TEST_F(GstInvoiceChecks, LinesThatDoNotMakeTheAssessableValueAreRefused)
{
    // Invoice O 4 has two lines. Each case is the assessable value stored
    // against lines of 24.575 and 23.144 kg at 213.72, which print as
    // 5252.17 and 4946.34.
    const struct {
        double assessable;
        bool printed;
    } cases[] = {
        {10198.50, true},  // the save's value: 10198.50468 rounded to paise
        {10198.51, true},  // the lines' sum as printed
        {10198.52, true},  // a paisa from the printed sum: half a paisa for each line and the value
        {10198.53, false}, // two paise
        {10198.49, false},
        {10208.50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assessable);
        storeLines(4, {24.575, 23.144}, 213.72, c.assessable);
        const LayoutResult r = gstInvoice(db, QStringLiteral("O"), 4, options());
        EXPECT_EQ(r.printed(), c.printed);
        if (!c.printed) {
            EXPECT_EQ(r.message, invoiceErrorMessage(4));
        }
    }
}

TEST_F(GstInvoiceChecks, AnAssessableValueCountsAsThePaiseItPrints)
{
    // An assessable value left with a third decimal by an older build:
    // 10115.845, held as 10115.84499..., prints as 10115.85. Invoice O 4's
    // two lines are made 1 kg at the case's rate and nothing.
    const struct {
        double rate;
        bool printed;
    } cases[] = {
        {10115.86, true},  // a paisa from the value as it prints
        {10115.83, false}, // two paise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        storeLines(4, {1, 0}, c.rate, 10115.845);
        const LayoutResult r = gstInvoice(db, QStringLiteral("O"), 4, options());
        EXPECT_EQ(r.printed(), c.printed) << r.message.toStdString();
    }
}

TEST_F(GstInvoiceChecks, TheSeriesIsPrintedWithTheNumberOnlyWhereTheCompanyHasSeveral)
{
    // The fixture's invoices are of series O, E and X: O 1 prints as O1.
    const QString several = text(gstInvoice(db, QStringLiteral("O"), 1, options()));
    EXPECT_TRUE(several.contains(QStringLiteral("\x1bGSLTO1   \x14")));
    // A company whose invoices are all of series O prints the number alone,
    // in the same five places.
    data::exec(db, QStringLiteral("DELETE FROM TInvM WHERE sr <> 'O'"));
    const QString one = text(gstInvoice(db, QStringLiteral("O"), 1, options()));
    EXPECT_TRUE(one.contains(QStringLiteral("\x1bGSLT1    \x14")));
    EXPECT_EQ(one.size(), several.size());
    EXPECT_EQ(one.indexOf(QStringLiteral("Invoice No")), several.indexOf(QStringLiteral("Invoice No")));
}
