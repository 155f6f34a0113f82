// The page frame (54 counted lines a page, the closing block never counted)
// and the box-to-box range, which compares whole box numbers.

#include "DispatchData.h"

#include "data/Transaction.h"

#include <algorithm>

using namespace mb;
using namespace mb::dispatch;

namespace {

class PagingTest : public test::DispatchTest {
protected:
    void SetUp() override { party(101, QStringLiteral("SHAH TEXTILES")); }
};

} // namespace

TEST_F(PagingTest, PagesHold54LinesAndTheClosingBlockIsNotCounted)
{
    int made = 0;
    for (int rows : {53, 54, 108}) {
        SCOPED_TRACE(rows);
        for (; made < rows; ++made) {
            invoice({QStringLiteral("O"), 101 + made, QStringLiteral("2026-04-05"), 101, 1, 20.5});
        }
        test::expectMatchesGolden(report(DispatchReport::PartyInvoices, april()),
                                  QStringLiteral("reports/dispatch/golden/party-invoices-%1.prn").arg(rows));
    }
}

TEST_F(PagingTest, BoxToBoxComparesWholeBoxNumbers)
{
    // Series A passes 999,999: its last six digits start again at 000000.
    box(QStringLiteral("A00999998"), 20.5, 9, QStringLiteral("2026-04-02"));
    box(QStringLiteral("A00999999"), 20.5, 9, QStringLiteral("2026-04-02"));
    box(QStringLiteral("A01000000"), 20.5, 10, QStringLiteral("2026-04-03"));
    box(QStringLiteral("A01000001"), 20.5, 10, QStringLiteral("2026-04-03"));
    box(QStringLiteral("A00000000"), 20.5, 10, QStringLiteral("2026-04-03"));
    box(QStringLiteral("B00999999"), 20.5, 7, QStringLiteral("2026-04-03"));
    box(QStringLiteral("A00999990"), 20.5, 0, {});
    // Carried over from the last year: marker, series, six digits.
    box(QStringLiteral("@A999999"), 20.5, 9, QStringLiteral("2026-04-02"));

    DispatchSelection s;
    s.boxSeries = QStringLiteral("A");
    s.boxFrom = QStringLiteral("999999");
    s.boxTo = QStringLiteral("1000000");
    test::expectMatchesGolden(report(DispatchReport::BoxToBox, s),
                              QStringLiteral("reports/dispatch/golden/box-to-box-series.prn"));

    struct Case {
        const char* name;
        const char* series;
        const char* from;
        const char* to;
        QStringList boxes;
    };
    const Case cases[] = {
        {"every series", " ", "999999", "999999", {"@A999999", "A00999999", "B00999999"}},
        {"series B", "B", "1", "1000000", {"B00999999"}},
        // A series typed in lower case is the same series.
        {"series b", "b", "1", "1000000", {"B00999999"}},
        {"series a", "a", "999999", "999999", {"@A999999", "A00999999"}},
        {"in stock never", "A", "999990", "999990", {}},
        {"to left blank", "", "1", " ", {}},
        {"from above to", "A", "1000000", "999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.boxSeries = QString::fromLatin1(c.series);
        s.boxFrom = QString::fromLatin1(c.from);
        s.boxTo = QString::fromLatin1(c.to);
        Outcome refusal;
        const QString text = QString::fromLatin1(report(DispatchReport::BoxToBox, s, &refusal));
        if (c.boxes.isEmpty()) {
            EXPECT_TRUE(text.isEmpty());
            EXPECT_EQ(refusal.message, QStringLiteral("Record Not Found"));
            continue;
        }
        QStringList listed;
        for (const QString& l : text.split(QStringLiteral("\r\n"))) {
            if (l.size() > 10 && l.at(0) == QLatin1Char(' ') && l.mid(10, 1) == QLatin1String(" ") &&
                (l.at(1).isLetter() || l.at(1) == QLatin1Char('@')) && l.mid(1, 6) != QLatin1String("Box No")) {
                listed << l.mid(1, 9).trimmed();
            }
        }
        EXPECT_EQ(listed, c.boxes);
    }
}

TEST_F(PagingTest, TheMergeBoxListCountsBoxesAndTheChallanDetailFitsMoreOnLaterPages)
{
    for (int i = 1; i <= 3; ++i) {
        box(QStringLiteral("A0000000%1").arg(i), 25, 9, QStringLiteral("2026-04-02"));
    }
    DispatchSelection s = april();
    s.lotBoxes = true;
    const QString list = QString::fromLatin1(report(DispatchReport::Merge, s));
    // A box number of digits after its series letter prints as it is.
    EXPECT_TRUE(list.contains(QStringLiteral("A00000003"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("TOTAL ") + QString(38, QLatin1Char(' ')) + QStringLiteral("3")));

    // The detail list: 53 lines on its first page (the elite line), then 54.
    for (int i = 1; i <= 53; ++i) {
        line({QStringLiteral("T"), i, 1, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 20});
    }
    s.challanDetail = true;
    const QString detail = QString::fromLatin1(report(DispatchReport::ChallanDetail, s));
    const QStringList pages = detail.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3) << detail.toStdString();
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral(" Page : 1      ")));
    EXPECT_EQ(pages[0].count(QStringLiteral("SHAH TEXTILES")), 53);
    // The page-end line's line end, then the next page (no heading).
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("\r\n") + QString(91, QLatin1Char('-'))));
    EXPECT_EQ(pages[2], QStringLiteral("\r\n"));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Report Over--- Page No : 2")));
}

TEST_F(PagingTest, FiguresThatFillTheirWidthsStayApart)
{
    // A year's daily report: 12682 boxes and 296345.470 kg on one line fill
    // their six and ten places side by side; a weight of a million
    // kilograms outgrows its ten.
    line({QStringLiteral("O"), 1, 1, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"), QStringLiteral("80/34"),
          QStringLiteral("A"), 12682, 304368, 296345.47, QString(), 0, 100, {}});
    invoice({QStringLiteral("O"), 1, QStringLiteral("2026-04-05"), 101, 12682, 296345.47, 29634547, 0, 0, 0, 0, 0, 0,
             0, 29634547});
    line({QStringLiteral("O"), 2, 1, QStringLiteral("2026-04-06"), 101, QStringLiteral("M1"), QStringLiteral("80/34"),
          QStringLiteral("A"), 40, 960, 1234567.5, QString(), 0, 1, {}});
    invoice({QStringLiteral("O"), 2, QStringLiteral("2026-04-06"), 101, 40, 1234567.5, 1234567.5, 0, 0, 0, 0, 0, 0, 0,
             1234567.5});
    const QString daily = QString::fromLatin1(report(DispatchReport::Daily, april()));
    EXPECT_FALSE(daily.contains(QStringLiteral("12682296345.470"))) << daily.toStdString();
    // The weight one place right of its column, the rate and the value
    // under theirs again.
    EXPECT_TRUE(daily.contains(QStringLiteral("304368 12682 296345.470  100.000  29634547\r\n"))) << daily.toStdString();
    EXPECT_TRUE(daily.contains(QStringLiteral("   960    40 1234567.500   1.000   1234568\r\n"))) << daily.toStdString();
    // The total: 12722 boxes, 1530912.970 kg, value 30869115 (30869114.5
    // rounded away from zero).
    EXPECT_TRUE(daily.contains(QStringLiteral("305328 12722 1530912.970          30869115"))) << daily.toStdString();
    // The party excise-duty register: the invoice's boxes and weight.
    const QString excise = QString::fromLatin1(report(DispatchReport::Excise, april()));
    EXPECT_TRUE(excise.contains(QStringLiteral("SHAH TEXTILES       12682 296345.470  29634547"))) << excise.toStdString();

    // The customer register of a thousand lines: serial 1000 and the
    // invoice number after it.
    {
        data::Transaction t(db);
        for (int n = 3; n <= 1000; ++n) {
            line({QStringLiteral("O"), n, 1, QStringLiteral("2026-04-07"), 101, QStringLiteral("M1"),
                  QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 25, QString(), 0, 100, {}});
            invoice({QStringLiteral("O"), n, QStringLiteral("2026-04-07"), 101, 1, 25, 2500, 0, 0, 0, 0, 0, 0, 0,
                     2500});
        }
        line({QStringLiteral("O"), 123456, 1, QStringLiteral("2026-04-08"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, 25, QString(), 0, 100, {}});
        invoice({QStringLiteral("O"), 123456, QStringLiteral("2026-04-08"), 101, 1, 25, 2500, 0, 0, 0, 0, 0, 0, 0,
                 2500});
        t.commit();
    }
    const QStringList reg = QString::fromLatin1(report(DispatchReport::InvoiceRegister, april())).split(QStringLiteral("\r\n"));
    const auto lineOf = [&](const QString& start) {
        const auto it = std::find_if(reg.begin(), reg.end(), [&](const QString& l) { return l.startsWith(start); });
        return it == reg.end() ? QString() : *it;
    };
    EXPECT_FALSE(lineOf(QStringLiteral("999 ZQP0999 07/04/26")).isEmpty());
    const QString thousand = lineOf(QStringLiteral("1000 ZQP1000 07/04/26"));
    EXPECT_FALSE(thousand.isEmpty());
    // The texts one place to the right of their columns, the figures under
    // theirs.
    EXPECT_EQ(thousand.size(), 147);
    EXPECT_TRUE(thousand.endsWith(QStringLiteral("     2500.00      0.00      0.00     2500.00")));
    // An invoice number of six digits is printed whole, apart from the date.
    EXPECT_FALSE(lineOf(QStringLiteral("1001 ZQP123456 08/04/26")).isEmpty());
}

TEST_F(PagingTest, TheChallanReportsTotalsAreWholeAndApart)
{
    // Seven-digit spool totals stand side by side in the challan summary;
    // a weight of a million kilograms outgrows the ten places of the
    // detail's total.
    line({QStringLiteral("O"), 1, 1, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"), QStringLiteral("80/34"),
          QStringLiteral("A"), 100000, 4000000, 1234567.5, QString(), 1500000, 100, {}});
    const QString summary = QString::fromLatin1(report(DispatchReport::ChallanSummary, april()));
    // Plastic 1500000, paper 2500000, total 4000000.
    EXPECT_TRUE(summary.contains(QStringLiteral("1500000 2500000 4000000"))) << summary.toStdString();
    const QString detail = QString::fromLatin1(report(DispatchReport::ChallanDetail, april()));
    // The line and the total.
    EXPECT_TRUE(detail.contains(QStringLiteral(" 100000 1234567.500    M1        80/34       4000000\r\n")))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral(" 100000 1234567.500                        4000000")))
        << detail.toStdString();
}
