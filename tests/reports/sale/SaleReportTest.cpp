// The sale reports against golden files written from the layout rules, on
// one fixture (SaleData.h): multi-line invoices, two equal challan lines,
// two parties, two commodities, invoices on 30 June and 1 July 2004 and a
// direct invoice; the page break on a longer register; the report kinds;
// the width of the full heading; "Record Not Found".

#include "SaleData.h"

#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleReport.h"
#include "support/Golden.h"

#include "common/ReportFile.h"
#include "common/TextLayout.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::reports::sale;

namespace {

SaleReportRequest request(std::initializer_list<int> ticked)
{
    SaleReportRequest q;
    q.companyName = QStringLiteral("ABC TEXTILES");
    q.from = QDate(2004, 4, 1);
    q.to = QDate(2005, 3, 31);
    q.taxRates = {QStringLiteral("12.5"), QStringLiteral("4")};
    q.taxTypes = {QStringLiteral("VAT")};
    for (int c : ticked) {
        q.columns[static_cast<size_t>(c)] = true;
    }
    return q;
}

// The columns of the detail registers' goldens, and those a summary can
// tick (the screen leaves the others unticked there).
const std::initializer_list<int> DetailColumns = {ColInvNo,  ColInvDate, ColGstCst, ColParty,   ColCommodity, ColLot,
                                                  ColCops,   ColBoxes,   ColNetWeight, ColInvRate, ColAssVal, ColAed,
                                                  ColEduCess, ColExcise, ColTransport, ColVat,   ColBill};
const std::initializer_list<int> SummaryColumns = {ColCops, ColBoxes, ColNetWeight, ColAssVal, ColAed,
                                                   ColEduCess, ColExcise, ColTransport, ColVat, ColBill};

class SaleReportTest : public test::SaleTest {
protected:
    void SetUp() override
    {
        test::SaleTest::SetUp();
        fill();
    }

    // An invoice of one line: one box of 20 kg at 100, VAT 4% of 80.
    void addSmallInvoice(int number, const QDate& date)
    {
        test::SaleInvoice i;
        i.number = number;
        i.date = date;
        i.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 1, 24, 20, 100}};
        i.assVal = 2000;
        i.taxRate = 4;
        i.tax = 80;
        i.bill = 2080;
        add(i);
    }

    QByteArray write(const SaleReportRequest& q)
    {
        const SaleReportText r = writeSaleReport(db, q);
        EXPECT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        return reportBytes(r.text);
    }
};

} // namespace

TEST_F(SaleReportTest, EachReportMatchesItsGoldenFile)
{
    struct Case {
        const char* golden;
        std::function<void(SaleReportRequest&)> change;
        std::initializer_list<int> columns;
    };
    const QList<Case> cases = {
        {"invoice-register.prn", [](SaleReportRequest&) {}, DetailColumns},
        {"invoice-register-by-party.prn", [](SaleReportRequest& q) { q.partyTicked = true; }, DetailColumns},
        {"month-detail.prn", [](SaleReportRequest& q) { q.option = SaleOption::MonthDetail; }, DetailColumns},
        {"commodity-detail.prn", [](SaleReportRequest& q) { q.commodityTicked = true; }, DetailColumns},
        {"date-summary.prn", [](SaleReportRequest& q) { q.option = SaleOption::Date; }, SummaryColumns},
        {"party-summary.prn", [](SaleReportRequest& q) { q.option = SaleOption::Party; }, SummaryColumns},
        {"commodity-summary.prn", [](SaleReportRequest& q) { q.option = SaleOption::Commodity; }, SummaryColumns},
        {"month-summary.prn", [](SaleReportRequest& q) { q.option = SaleOption::MonthSummary; }, SummaryColumns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        SaleReportRequest q = request(c.columns);
        c.change(q);
        test::expectMatchesGolden(write(q), QStringLiteral("reports/sale/golden/") + QLatin1String(c.golden));
    }
}

TEST_F(SaleReportTest, ALongRegisterEndsEachPageWithTheSubtotalOfItsLines)
{
    for (int n = 10; n < 60; ++n) {
        addSmallInvoice(n, QDate(2004, 9, 1));
    }
    SaleReportRequest q = request({ColInvNo, ColBoxes, ColBill});
    q.taxRates.clear();
    q.taxTypes.clear();
    test::expectMatchesGolden(write(q), QStringLiteral("reports/sale/golden/invoice-register-two-pages.prn"));
}

TEST_F(SaleReportTest, ASummaryGroupRunningOverAPageBreakHasOneLine)
{
    // 60 more dates of two invoices each: the date summary breaks its first
    // page after 55 date lines; the date in progress goes on on the next
    // page and gets one line there.
    int number = 100;
    for (int d = 0; d < 60; ++d) {
        for (int k = 0; k < 2; ++k) {
            addSmallInvoice(number++, QDate(2004, 9, 1).addDays(d));
        }
    }
    SaleReportRequest q = request({ColBoxes, ColBill});
    q.option = SaleOption::Date;
    const QString text = writeSaleReport(db, q).text;
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3); // and the line end after the last form feed
    int boxes = 0;
    for (int serial = 1; serial <= 63; ++serial) {
        SCOPED_TRACE(serial);
        const QString label = PadLeft(QString::number(serial), 3) + QLatin1Char(' ');
        QStringList lines;
        for (const QString& l : text.split(QStringLiteral("\r\n"))) {
            if (l.startsWith(label)) {
                lines << l;
            }
        }
        ASSERT_EQ(lines.size(), 1) << "one line per date";
        boxes += lines[0].mid(13, 8).trimmed().toInt();
    }
    // No group line at the break: a rule, then the page number's line with
    // the form feed.
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("-\r\nPage No :  1")));
    EXPECT_EQ(boxes, 16 + 120) << "the lines add up to the grand total";
    // The grand total's five blanks and the date's nine.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + QString(14, QLatin1Char(' ')) + PadLeft(QStringLiteral("136"), 8) +
                              QLatin1Char(' ')));
}

// The invoice register and the commodity-wise detail end each page with the
// subtotal of the lines since the last subtotal, so a group that runs over
// a page break has its sum split over the page's subtotal and its own; the
// subtotals add up to the grand total.
TEST_F(SaleReportTest, AGroupOverAPageBreakHasItsSumSplitAtThePageEnd)
{
    for (int n = 100; n < 160; ++n) {
        addSmallInvoice(n, QDate(2004, 9, 1));
    }
    struct Case {
        const char* name;
        std::function<void(SaleReportRequest&)> change;
        int boxes;     // the grand total
        int subtotals; // the page's, the groups' and the last page's
    };
    const QList<Case> cases = {
        {"register by party: MEHTA, then SHAH over the break", [](SaleReportRequest& q) { q.partyTicked = true; },
         16 + 60, 3},
        {"register of one party over two pages", [](SaleReportRequest& q) {
             q.partyTicked = true;
             q.party = QStringLiteral("SHAH TEXTILES");
         }, 13 + 60, 2},
        {"commodity detail, one commodity chosen", [](SaleReportRequest& q) {
             q.commodityTicked = true;
             q.commodity = QStringLiteral("YARN");
         }, 9 + 60, 2},
        {"commodity detail by commodity: YARN over the break, then FIBRE",
         [](SaleReportRequest& q) { q.commodityTicked = true; }, 16 + 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleReportRequest q = request({ColInvNo, ColBoxes});
        q.taxRates.clear();
        q.taxTypes.clear();
        c.change(q);
        const QString text = writeSaleReport(db, q).text;
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const auto isRule = [](const QString& l) { return !l.isEmpty() && l.count(QLatin1Char('-')) == l.size(); };
        // A sum line follows a rule and holds figures only.
        QList<int> sums;
        for (int k = 1; k < lines.size(); ++k) {
            if (isRule(lines[k - 1]) && !lines[k].isEmpty() && !isRule(lines[k]) &&
                !lines[k].contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
                sums << lines[k].trimmed().toInt();
            }
        }
        ASSERT_EQ(sums.size(), c.subtotals + 1) << text.toStdString();
        EXPECT_EQ(sums.last(), c.boxes);
        int added = 0;
        for (int k = 0; k + 1 < sums.size(); ++k) {
            added += sums[k];
        }
        EXPECT_EQ(added, c.boxes) << "the subtotals add up to the grand total";
        // Page 1 ends: rule, its subtotal, rule, the page number with the
        // form feed on its line.
        const QStringList pages = text.split(QLatin1Char('\f'));
        ASSERT_EQ(pages.size(), 3);
        const QStringList last = pages[0].split(QStringLiteral("\r\n"));
        ASSERT_GE(last.size(), 4);
        EXPECT_TRUE(isRule(last[last.size() - 4]));
        EXPECT_TRUE(isRule(last[last.size() - 2]));
        EXPECT_EQ(last.last(), QStringLiteral("Page No :  1"));
    }
}

// An invoice whose commodity row is gone stays in every report, its
// commodity empty; the grand totals are as before.
TEST_F(SaleReportTest, InvoicesWithoutACommodityRowStayInEveryReport)
{
    const QList<SaleOption> options = {SaleOption::None, SaleOption::MonthDetail, SaleOption::Date,
                                       SaleOption::Party, SaleOption::Commodity, SaleOption::MonthSummary};
    const auto grandTotal = [&](SaleOption o, bool byCommodity) {
        SaleReportRequest q = request({ColCommodity, ColBoxes, ColBill});
        q.option = o;
        q.commodityTicked = byCommodity;
        const QStringList lines = writeSaleReport(db, q).text.split(QStringLiteral("\r\n"));
        const qsizetype over = lines.indexOf(QRegularExpression(QStringLiteral("^Report Over.*")));
        return over > 1 ? lines[over - 2] : QString();
    };
    QStringList before;
    for (SaleOption o : options) {
        before << grandTotal(o, false) << grandTotal(o, true);
    }
    data::exec(db, QStringLiteral("DELETE FROM TExcMst WHERE Commodity = 'FIBRE'"));
    QStringList after;
    for (SaleOption o : options) {
        after << grandTotal(o, false) << grandTotal(o, true);
    }
    EXPECT_EQ(after, before);

    SaleReportRequest q = request(SummaryColumns);
    q.option = SaleOption::Commodity;
    const QStringList summary = writeSaleReport(db, q).text.split(QStringLiteral("\r\n"));
    const QStringList first = summary.filter(QRegularExpression(QStringLiteral("^  1 ")));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].mid(4, 25), QString(25, QLatin1Char(' '))) << "FIBRE's invoices: empty code and name";
    EXPECT_EQ(first[0].mid(29).simplified().split(QLatin1Char(' ')).mid(0, 4),
              (QStringList{"0", "7", "330.000", "29700.00"}));
    EXPECT_EQ(summary.filter(QRegularExpression(QStringLiteral("^  2  5402.33 YARN "))).size(), 1);

    q = request(DetailColumns);
    q.commodityTicked = true;
    const QString detail = writeSaleReport(db, q).text;
    EXPECT_TRUE(detail.contains(QStringLiteral("Commodity  :  (  ) "))) << "the group of no commodity";
}

TEST_F(SaleReportTest, NothingSelectedIsRecordNotFound)
{
    struct Case {
        const char* name;
        std::function<void(SaleReportRequest&)> change;
    };
    const QList<Case> cases = {
        {"a period without invoices", [](SaleReportRequest& q) { q.from = q.to = QDate(2004, 5, 1); }},
        {"from after to", [](SaleReportRequest& q) { q.from = QDate(2004, 8, 1); q.to = QDate(2004, 7, 1); }},
        {"no rate ticked", [](SaleReportRequest& q) { q.allRecords = false; q.taxRates.clear(); }},
        {"a month summary of months without invoices",
         [](SaleReportRequest& q) { q.option = SaleOption::MonthSummary; q.from = QDate(2004, 9, 20); q.to = QDate(2004, 10, 2); }},
        {"a party with an apostrophe", [](SaleReportRequest& q) { q.partyTicked = true; q.party = QStringLiteral("O'BRIEN"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleReportRequest q = request({ColBill});
        c.change(q);
        const SaleReportText r = writeSaleReport(db, q);
        EXPECT_EQ(r.outcome.kind, Outcome::Kind::Refused);
        EXPECT_EQ(r.outcome.message, QStringLiteral("Record Not Found"));
        EXPECT_EQ(r.outcome.title, QStringLiteral("Message.."));
        EXPECT_EQ(r.outcome.look, Outcome::Look::Information);
        EXPECT_TRUE(r.text.isEmpty());
        const SaleReportFile f = saveSaleReport(db, q);
        EXPECT_TRUE(f.path.isEmpty()) << "no file for an empty report";
    }
}

TEST_F(SaleReportTest, TheFullHeadingIsAsWideAsItsColumns)
{
    // Every column ticked, both blocks shown, no rate or type: 298
    // characters on the register, 297 on the month-wise detail.
    SaleReportRequest q = request({});
    q.columns.fill(true);
    q.taxRates.clear();
    q.taxTypes.clear();
    // The column titles stand between the first two rules.
    const auto headingOf = [&](const SaleReportRequest& r) {
        const QStringList lines = writeSaleReport(db, r).text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].isEmpty() && lines[i] == QString(lines[i].size(), QLatin1Char('-'))) {
                return lines[i + 1];
            }
        }
        return QString();
    };
    EXPECT_EQ(headingOf(q).size(), 298);
    EXPECT_TRUE(headingOf(q).startsWith(QStringLiteral(" Sr     InvDt InvNo GST/CST No       Party Name")));
    q.option = SaleOption::MonthDetail;
    EXPECT_EQ(headingOf(q).size(), 297);
    EXPECT_TRUE(headingOf(q).startsWith(QStringLiteral(" Sr    InvDt InvNo")));
}

TEST_F(SaleReportTest, TheMonthDetailByPartyHasNoPartyColumnsInItsGrandTotal)
{
    // Grouped by party with no party typed: the lines and the month
    // subtotals carry the party columns, the grand total does not; not
    // grouped by party, it does.
    SaleReportRequest q = request({ColGstCst, ColParty, ColBoxes, ColBill});
    q.taxRates.clear();
    q.taxTypes.clear();
    q.option = SaleOption::MonthDetail;
    // The month subtotals, by their labels, and the grand total, the line
    // before the last rule.
    const auto sums = [&](QStringList* months) {
        const QStringList l = QString::fromLatin1(write(q)).split(QStringLiteral("\r\n"));
        QString grand;
        for (qsizetype i = 1; i < l.size(); ++i) {
            if (l[i].startsWith(QString(33, QLatin1Char(' '))) && l[i].mid(36, 6) == QLatin1String("-2004 ")) {
                *months << l[i];
            }
            if (l[i].startsWith(QStringLiteral("-----"))) {
                grand = l[i - 1];
            }
        }
        return grand;
    };
    // Lead (4), GST/CST No and Party Name (17 + 21), boxes (9), a blank,
    // bill (14).
    const qsizetype heading = 4 + 38 + 9 + 1 + 14;
    struct Case {
        const char* name;
        bool partyTicked;
        qsizetype grandWidth; // the grand total's lead is 5
    } cases[] = {{"by party", true, 5 + 9 + 1 + 14}, {"not by party", false, 5 + 38 + 9 + 1 + 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        q.partyTicked = c.partyTicked;
        QStringList months;
        const QString grand = sums(&months);
        ASSERT_EQ(months.size(), 3) << "June, July and August";
        for (const QString& m : months) {
            EXPECT_EQ(m.size(), heading) << m.toStdString();
        }
        EXPECT_EQ(grand.size(), c.grandWidth) << grand.toStdString();
        EXPECT_TRUE(grand.trimmed().startsWith(QStringLiteral("16 "))) << grand.toStdString();
    }
}

TEST(SaleReportKindTest, ShowRunsTheReportTheSelectionAsksFor)
{
    struct Case {
        SaleOption option;
        bool party;
        bool commodity;
        SaleReportKind kind;
    };
    const QList<Case> cases = {
        {SaleOption::None, false, false, SaleReportKind::InvoiceRegister},
        {SaleOption::None, false, true, SaleReportKind::CommodityDetail},
        {SaleOption::None, true, true, SaleReportKind::InvoiceRegister},
        {SaleOption::MonthSummary, false, true, SaleReportKind::MonthSummary},
        {SaleOption::Date, false, false, SaleReportKind::DateSummary},
        {SaleOption::Party, false, false, SaleReportKind::PartySummary},
        {SaleOption::Commodity, false, false, SaleReportKind::CommoditySummary},
        {SaleOption::MonthDetail, true, false, SaleReportKind::MonthDetail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option) * 4 + c.party * 2 + c.commodity);
        SaleReportRequest q;
        q.option = c.option;
        q.partyTicked = c.party;
        q.commodityTicked = c.commodity;
        EXPECT_EQ(saleReportKind(q), c.kind);
    }
}
