// The totals of the dispatch and octroi reports are the sums of the figures
// their lines print. Three invoices of one day with amounts on a half of the
// printed place: a line rounds each (1488.5 prints 1489), so the three lines
// add to more than the rounded sum of the amounts (4467, not 4466).

#include "DispatchData.h"

#include "data/Transaction.h"
#include "support/Figures.h"

using namespace mb;
using namespace mb::dispatch;

namespace mb::test {
namespace {

class PrintedTotalsTest : public DispatchTest {
protected:
    void SetUp() override { party(101, QStringLiteral("SHAH TEXTILES"), QStringLiteral("RAJU\fPLOT 4\fGIDC\fSURAT\f")); }

    // A 11, A 12 and A 13 of 11 April 2026: one challan line each of 2 boxes,
    // 24 spools and 10.5 kg; assessable value 1488.5, BED 10.5, AED 2.5,
    // NCCD 0.5, octroi 0.5, sale tax 74.5. The excise line prints 1489, 11,
    // 3, 1 and 75, and a total duty of 13.5 as 14; the daily report's
    // amount (1501.5) and the octroi report's bill (1501.5) print 1502.
    void halfRupees()
    {
        data::Transaction t(db);
        for (int n = 11; n <= 13; ++n) {
            line({QStringLiteral("A"), n, 1, QStringLiteral("2026-04-11"), 101, QStringLiteral("M1"),
                  QStringLiteral("80/34"), QStringLiteral("A"), 2, 24, 10.5, QStringLiteral("GATI"), 0, 143.0, {}});
            invoice({QStringLiteral("A"), n, QStringLiteral("2026-04-11"), 101, 2, 10.5, 1488.5, 10.5, 0, 2.5, 0.5,
                     0.5, 0, 74.5, 1576.5, 5, 0});
        }
        t.commit();
    }

    QStringList printed(DispatchReport r)
    {
        Outcome refusal;
        const QByteArray bytes = report(r, april(), &refusal);
        EXPECT_FALSE(bytes.isEmpty()) << refusal.message.toStdString();
        return printedLines(bytes);
    }
};

TEST_F(PrintedTotalsTest, TheExciseRegisterAddsItsWholeRupees)
{
    halfRupees();
    const QStringList lines = printed(DispatchReport::Excise);
    ASSERT_TRUE(hasLineWithFigures(lines, {"11", "2", "10.500", "1489", "11", "0", "3", "1", "75", "14"}))
        << figureDump(lines);
    // Boxes, assessable value, SED, octroi, total duty; then weight, BED,
    // AED, sale tax. The amounts added unrounded gave 4466, 2, 41 and 32,
    // 8, 224.
    EXPECT_TRUE(hasLineWithFigures(lines, {"6", "4467", "0", "3", "42"})) << figureDump(lines);
    EXPECT_TRUE(hasLineWithFigures(lines, {"31.500", "33", "9", "225"})) << figureDump(lines);
}

TEST_F(PrintedTotalsTest, TheDailyReportAddsItsWholeRupees)
{
    halfRupees();
    const QStringList lines = printed(DispatchReport::Daily);
    // Cops, boxes, weight, rate and the amount 1501.5 as 1502.
    ASSERT_TRUE(hasLineWithFigures(lines, {"24", "2", "10.500", "143.000", "1502"})) << figureDump(lines);
    // Not 4505, the sum of the amounts.
    EXPECT_TRUE(hasLineWithFigures(lines, {"72", "6", "31.500", "4506"})) << figureDump(lines);
}

TEST_F(PrintedTotalsTest, TheOctroiReportAndStatementWorkOnTheirPrintedBills)
{
    halfRupees();
    QList<OctroiInvoice> chosen;
    for (int n = 11; n <= 13; ++n) {
        chosen.append({QStringLiteral("A"), n});
    }
    const QStringList report = printed(DispatchReport::Octroi);
    const QStringList statement = printedLines(octroiStatementBytes(db, QDate(2026, 4, 11), chosen, head));
    for (const QStringList& lines : {report, statement}) {
        // Serial, number, boxes, weight, rate, and the bill 1501.5 as 1502.
        ASSERT_TRUE(hasLineWithFigures(lines, {"1", "11", "2", "10.500", "143.0000", "1502"})) << figureDump(lines);
        // The bill total 4506 (not 4505), its VAT of 4 % 180.24, the total
        // with VAT 4686.24 and its octroi of 1.5 % 70.29.
        EXPECT_TRUE(hasLineWithFigures(lines, {"6", "31.500", "4506"})) << figureDump(lines);
        EXPECT_TRUE(hasLineWithFigures(lines, {"4", "180"})) << figureDump(lines);
        EXPECT_TRUE(hasLineWithFigures(lines, {"4686"})) << figureDump(lines);
        EXPECT_TRUE(hasLineWithFigures(lines, {"1.5", "70"})) << figureDump(lines);
    }
}

// The register shows a 5 % VAT as its 4 % and 1 % parts of each line's
// assessable value: 1488.38 gives 59.5352 and 14.8838, printed 59.54 and
// 14.88; three lines add to 178.62 and 44.64 (the parts added unrounded
// print 178.61 and 44.65). The page subtotals add the same way.
TEST_F(PrintedTotalsTest, TheInvoiceRegisterAddsItsPrintedVatParts)
{
    data::Transaction t(db);
    for (int n = 1; n <= 60; ++n) {
        const QString date = QStringLiteral("2026-04-%1").arg(1 + n / 3, 2, 10, QLatin1Char('0'));
        line({QStringLiteral("A"), n, 1, date, 101, QStringLiteral("M1"), QStringLiteral("80/34"), QStringLiteral("A"),
              2, 24, 10.5, {}, 0, 141.75, {}});
        invoice({QStringLiteral("A"), n, date, 101, 2, 10.5, 1488.375, 0, 0, 0, 0, 0, 0, 74.42, 1562.795, 5, 0});
    }
    t.commit();
    const QStringList lines = printed(DispatchReport::InvoiceRegister);
    // A line prints 1488.38, 59.54, 14.88 and the bill 1562.80; the first
    // page holds 52 lines, the second 8. The parts added unrounded print
    // 3095.83 and 773.96 on the first page, 3572.11 and 893.03 in all.
    ASSERT_TRUE(hasLineWithFigures(lines, {"77395.76", "3096.08", "773.76", "81265.60"})) << figureDump(lines);
    EXPECT_TRUE(hasLineWithFigures(lines, {"11907.04", "476.32", "119.04", "12502.40"})) << figureDump(lines);
    EXPECT_TRUE(hasLineWithFigures(lines, {"89302.80", "3572.40", "892.80", "93768.00"})) << figureDump(lines);
}

// 50 invoices whose octroi rises by 0.75 from 98,167,099,704.51: their
// exact sum is 4,908,354,986,144.25, which added as doubles comes to
// 4908354986144.244.
TEST_F(PrintedTotalsTest, TheDailyReportAddsItsOctroiExactly)
{
    data::Transaction t(db);
    for (int n = 0; n < 50; ++n) {
        line({QStringLiteral("A"), n + 1, 1, QStringLiteral("2026-04-11"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 10, {}, 0, 1, {}});
        invoice({QStringLiteral("A"), n + 1, QStringLiteral("2026-04-11"), 101, 1, 10, 0, 0, 0, 0, 0,
                 (9816709970451.0 + 75 * n) / 100, 0, 0, 0, 5, 0});
    }
    t.commit();
    const QStringList lines = printed(DispatchReport::Daily);
    bool found = false;
    for (const QString& l : lines) {
        if (l.contains(QLatin1String("+ OCTROI"))) {
            found = true;
            EXPECT_EQ(figuresOf(l), QStringList{"4908354986144.250"}) << l.toStdString();
        }
    }
    EXPECT_TRUE(found) << figureDump(lines);
}

// Three invoices of 4 * 10^16 rupees: each line prints its whole rupees,
// and their sum, past 2^63 paise, is "Overflow" in the TOTAL, as the
// books print such a sum, never digits a double cannot hold.
TEST_F(PrintedTotalsTest, WholeRupeesPast2To63PaiseTotalAsOverflow)
{
    data::Transaction t(db);
    for (int n = 11; n <= 13; ++n) {
        line({QStringLiteral("A"), n, 1, QStringLiteral("2026-04-11"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 2, 24, 10, QStringLiteral("GATI"), 0, 1, {}});
        invoice({QStringLiteral("A"), n, QStringLiteral("2026-04-11"), 101, 2, 10, 4e16, 0, 0, 0, 0, 0, 0, 0, 4e16, 5,
                 0});
    }
    t.commit();
    for (const DispatchReport r : {DispatchReport::Excise, DispatchReport::Daily}) {
        SCOPED_TRACE(int(r));
        const QStringList lines = printed(r);
        int itsLines = 0;
        bool total = false;
        for (const QString& l : lines) {
            const QStringList figures = figuresOf(l);
            itsLines += figures.contains(QStringLiteral("40000000000000000")) ? 1 : 0;
            EXPECT_FALSE(figures.contains(QStringLiteral("120000000000000000"))) << l.toStdString();
            if (l.contains(QLatin1String("TOTAL"))) {
                total = true;
                EXPECT_TRUE(figures.contains(QStringLiteral("Overflow")) || l.contains(QLatin1String("Overflow")))
                    << l.toStdString();
            }
        }
        EXPECT_EQ(itsLines, 3) << figureDump(lines);
        EXPECT_TRUE(total) << figureDump(lines);
    }
}

} // namespace
} // namespace mb::test
