// Every figure of the sale registers and summaries printed whole at the
// sizes a large mill's year reaches: 35 invoices with every amount at its
// largest (999,999,999.99), so that the year's sums pass ₹3,500 crore;
// invoice numbers past 99,999; a thousand more invoices of a thousand
// parties, so that the serials pass their three places. A figure wider than
// its cell is kept one blank from its neighbours, and the later cells come
// back under their headings where their blanks take up the overflow; the
// rules stay as long as the heading.

#include "SaleData.h"

#include "data/Transaction.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleReport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::reports::sale;

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

class SaleWholeFiguresTest : public test::SaleTest {
protected:
    void SetUp() override
    {
        test::SaleTest::SetUp();
        data::Transaction t(db);
        // O 100001 to O 100035 on 1 August 2004 to SHAH TEXTILES: one line
        // of 30,000 boxes, 720,000 spools and 750,000.125 kg each.
        const double most = 999999999.99;
        for (int n = 1; n <= 35; ++n) {
            test::SaleInvoice i;
            i.number = 100000 + n;
            i.date = QDate(2004, 8, 1);
            i.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 30000, 720000,
                        750000.125, 1333.33}};
            i.assVal = i.bed = i.sed = i.aed = i.nccd = i.transport = i.octroi = i.tax = i.bill = most;
            i.taxRate = 5;
            add(i);
        }
        // O 1 to O 1000 on 1 September 2004, each to a party of its own
        // (P0001 to P1000): one box of 20 kg, 2,000.00 and VAT 100.00.
        for (int n = 1; n <= 1000; ++n) {
            data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (?, ?)"),
                       {1000 + n, QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0'))});
            test::SaleInvoice i;
            i.number = n;
            i.date = QDate(2004, 9, 1);
            i.party = 1000 + n;
            i.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 1, 24, 20, 100}};
            i.assVal = 2000;
            i.taxRate = 5;
            i.tax = 100;
            i.bill = 2100;
            add(i);
        }
        t.commit();
    }
};

} // namespace

TEST_F(SaleWholeFiguresTest, EveryFigureOfEveryReportIsPrintedWholeAndApart)
{
    // The year's sums: 25,224,000 spools, 1,051,000 boxes, 26,270,004.375
    // kg; ass. value 35,001,999,999.65; excise 139,999,999,998.60 (four
    // duties of 35 invoices); transport and octroi 34,999,999,999.65; VAT
    // 35,000,099,999.65 at 5 % of type VAT; bill 35,002,099,999.65.
    const QString yearSums = QStringLiteral("25224000  1051000 26270004.375 35001999999.65 139999999998.60 "
                                            "34999999999.65 34999999999.65 35000099999.65  35000099999.65 "
                                            "35000099999.65 35002099999.65 ");
    // A small invoice after the serial or invoice number: cells under their
    // headings again.
    const QString smallFigures = QStringLiteral("24") + sp(8) + QStringLiteral("1") + sp(7) +
                                 QStringLiteral("20.000") + sp(7) + QStringLiteral("2000.00") + sp(9) +
                                 QStringLiteral("0.00") + sp(12) + QStringLiteral("0") + sp(10) + QStringLiteral("0") +
                                 sp(7) + QStringLiteral("100.00") + sp(8) + QStringLiteral("100.00") + sp(6) +
                                 QStringLiteral("100.00") + sp(6) + QStringLiteral("2100.00");
    struct Case {
        const char* name;
        std::function<void(SaleReportRequest&)> choose;
        QStringList lines;
        int rule; // the length of the rules: the heading's
    };
    const Case cases[] = {
        {"invoice register: a document's excise, octroi and its VAT in both tax cells; serial 1000; the year's sums",
         {},
         {QStringLiteral("  1   1-08-04 O100001 SHAH TEXTILES") + sp(8) +
              QStringLiteral("720000    30000   750000.125  999999999.99 3999999999.96 999999999.99 999999999.99 "
                             "999999999.99 999999999.99 999999999.99 999999999.99"),
          QStringLiteral("1000  1-09-04  O965 P0965") + sp(22) + smallFigures, sp(41) + yearSums},
         175},
        {"month-wise detail: serial 1000", [](SaleReportRequest& q) { q.option = SaleOption::MonthDetail; },
         {QStringLiteral("1000 1-09-04 O 965 P0965") + sp(22) + smallFigures}, 174},
        {"party-wise summary: serial 1001 and the year's sums",
         [](SaleReportRequest& q) { q.option = SaleOption::Party; },
         {QStringLiteral("1001 SHAH TEXTILES") + sp(8) +
              QStringLiteral("25200000 1050000 26250004.375 34999999999.65 139999999998.60 34999999999.65 "
                             "34999999999.65 34999999999.65  34999999999.65 34999999999.65 34999999999.65 "),
          sp(5) + QStringLiteral("Grand Total :") + sp(8) + yearSums},
         159},
        {"month-wise summary: August's sums", [](SaleReportRequest& q) { q.option = SaleOption::MonthSummary; },
         {QStringLiteral("  1 Aug-2004 25200000  1050000 26250004.375 34999999999.65 139999999998.60 "
                         "34999999999.65 34999999999.65 34999999999.65  34999999999.65 34999999999.65 "
                         "34999999999.65 ")},
         147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleReportRequest q;
        q.companyName = QStringLiteral("ABC TEXTILES");
        q.from = QDate(2004, 4, 1);
        q.to = QDate(2005, 3, 31);
        q.taxRates = {QStringLiteral("5")};
        q.taxTypes = {QStringLiteral("VAT")};
        for (int col : {ColInvDate, ColInvNo, ColParty, ColCops, ColBoxes, ColNetWeight, ColAssVal, ColExcise,
                        ColTransport, ColOctroi, ColVat, ColBill}) {
            q.columns[static_cast<size_t>(col)] = true;
        }
        if (c.choose) {
            c.choose(q);
        }
        const SaleReportText r = writeSaleReport(db, q);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        const QStringList lines = r.text.split(QStringLiteral("\r\n"));
        for (const QString& expected : c.lines) {
            EXPECT_TRUE(lines.contains(expected)) << "missing: [" << expected.toStdString() << "]";
        }
        // The rules stay as the heading sets them, however wide a sum line
        // grows.
        for (const QString& l : lines) {
            if (!l.isEmpty() && l.count(QLatin1Char('-')) == l.size()) {
                EXPECT_EQ(l.size(), c.rule);
            }
        }
    }
}
