// The GST invoice's amount check on the lines as they print, and its number
// kept apart from an invoice of the same number in another series.

#include "PrintFixture.h"

#include <gtest/gtest.h>

#include <cmath>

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
