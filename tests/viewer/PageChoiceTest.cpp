// The print frame's range check and the pages each option prints.

#include "viewer/PageChoice.h"
#include "viewer/ReportText.h"

#include "common/PageWriter.h"
#include "common/Runtime.h"

#include <gtest/gtest.h>

using namespace mb::viewer;

TEST(PageRange, CheckAsTheFrameDoes)
{
    struct Case {
        const char* name;
        QString first, last;
        int max;
        QString wantFirst, wantLast;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"empty last page takes the first", "3", "", 12, "3", "3", true},
        {"first 0 becomes 1", "0", "5", 12, "1", "5", true},
        {"last beyond the report is clamped", "2", "40", 12, "2", "12", true},
        {"first beyond the report: last clamped, range empty", "15", "", 12, "15", "12", true},
        {"both empty: refused", "", "", 12, "1", "", false},
        {"both 0: refused", "0", "0", 12, "1", "0", false},
        {"last below first takes the first", "5", "3", 12, "5", "5", true},
        {"fractions read as whole pages", "2.7", "4.2", 12, "2.7", "4.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RangeCheck r = checkPageRange(c.first, c.last, c.max);
        EXPECT_EQ(r.first, c.wantFirst);
        EXPECT_EQ(r.last, c.wantLast);
        EXPECT_EQ(r.accepted, c.accepted);
    }
}

TEST(PageRange, ChosenPagesStayInsideTheReport)
{
    EXPECT_EQ(chosenPages(PageOption::AllPages, 1, 3, {}, {}), (QList<int>{0, 1, 2}));
    EXPECT_EQ(chosenPages(PageOption::CurrentPage, 1, 3, {}, {}), (QList<int>{1}));
    EXPECT_EQ(chosenPages(PageOption::PageRange, 0, 12, "2.7", "4.2"), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(chosenPages(PageOption::PageRange, 0, 12, "15", "12").isEmpty());
    EXPECT_EQ(chosenPages(PageOption::PageRange, 0, 3, "-4", "99"), (QList<int>{0, 1, 2}));
}

TEST(PageRange, RangeFileAndStyledPages)
{
    const ReportPageList pages(QByteArrayLiteral("A\r\n\f\r\nB\r\n\f\f\r\nC"));
    ASSERT_EQ(pages.texts(), QStringList({"A\r\n\f", "\r\nB\r\n\f", "\f"}));
    struct Case {
        const char* name;
        QList<int> indexes;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"pages with their form feeds", {1, 2}, "\r\nB\r\n\f\f"},
        {"the text after the last form feed is no page of a range", {2}, "\f"},
        {"empty range", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rangeBytes(pages, c.indexes), c.bytes);
    }
    // Copies are not collated; the empty page is left out.
    EXPECT_EQ(styledPrintPages(pages, {0, 1, 2}, 2),
              QStringList({"A\r\n", "A\r\n", "\r\nB\r\n", "\r\nB\r\n"}));
    // The whole report prints the text after its last form feed with the
    // last page, as the file holds it.
    EXPECT_EQ(styledPrintPages(pages, {0, 1, 2}, 1, true), QStringList({"A\r\n", "\r\nB\r\n", "\r\nC"}));
    EXPECT_TRUE(styledPrintPages(pages, {0, 1}, 0).isEmpty());
}

TEST(PageRange, StyledPagesReadTheReportFilesCodePage)
{
    // The curly quotes and the euro sign of cp1252, on a page and in the
    // text after the last form feed that the whole report prints.
    const ReportPageList pages(QByteArrayLiteral("D\x92SOUZA \x80 5\f\r\n\x93Total\x94\r\n"));
    EXPECT_EQ(styledPrintPages(pages, {0}, 1, true),
              QStringList({QStringLiteral("D\u2019SOUZA \u20ac 5\r\n\u201cTotal\u201d\r\n")}));
}

TEST(PageRange, EachReportPageOnOneSheet)
{
    // Sizes in points: an A4 sheet's printable area, portrait and landscape.
    const QSizeF portrait(540, 780);
    const QSizeF landscape(780, 540);
    struct Case {
        const char* name;
        QSizeF text;
        bool landscape;
        double scale;
    };
    const std::vector<Case> cases = {
        {"fits upright: as it is", {470, 700}, false, 1.0},
        {"wide, short: turned, full size", {760, 500}, true, 1.0},
        {"wide and long: the larger of the two", {1000, 780}, true, 0.69230769},
        {"narrow and very long: upright, smaller", {400, 1560}, false, 0.5},
        {"nothing: as it is", {0, 0}, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetFit f = fitOnSheet(c.text, portrait, landscape);
        EXPECT_EQ(f.landscape, c.landscape);
        EXPECT_NEAR(f.scale, c.scale, 1e-6);
    }
}

TEST(PageRange, CountsAndPaperHeight)
{
    EXPECT_EQ(countOf(QString()), 0);
    EXPECT_EQ(countOf(QStringLiteral("2")), 2);
    EXPECT_EQ(paperHeightOf(QStringLiteral("12")), 12);
    for (const char* bad : {"", "0", "256", "6.5", "x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(paperHeightOf(QString::fromLatin1(bad)).has_value());
    }
}

// A report whose pages end with the form feed on their last line, as the
// report writers end them: one page per form feed, each later page opening
// with the line end of the form feed's line, and that line end after the
// last form feed no page of its own.
TEST(PageRange, PagesEndedOnTheirLastLine)
{
    mb::PageWriter w(0);
    w.setHeading([](mb::PageWriter& p) { p.line(QStringLiteral("HEAD %1").arg(p.page())); });
    w.setFooter(1, [](mb::PageWriter& p) {
        p.line((p.finishing() ? QStringLiteral("Report Over Page No :") : QStringLiteral("Page No :")) +
               mb::Str(p.page()));
    });
    w.line(QStringLiteral("line 1"));
    w.newPage();
    w.line(QStringLiteral("line 2"));
    w.finish();
    const ReportPageList pages(w.bytes());
    ASSERT_EQ(pages.texts(), QStringList({"HEAD 1\r\nline 1\r\nPage No : 1\f",
                                          "\r\nHEAD 2\r\nline 2\r\nReport Over Page No : 2\f"}));
}
