// The page frame (54 counted lines a page, the closing block never counted)
// and the box-to-box range, which compares whole box numbers.

#include "DispatchData.h"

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
