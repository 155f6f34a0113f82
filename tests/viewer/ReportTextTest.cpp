// Cutting a report text into pages, the page label and the reading of lines.

#include "viewer/ReportText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::viewer;

TEST(ReportPages, CutAtFormFeeds)
{
    // Each case names the report bytes and the pages expected from them; a page ends just after
    // its form feed and keeps that form feed.
    struct Case {
        const char* name;
        QString text;
        QStringList pages;
    };
    // Trace of the CR LF case: "A\r\n\f" closes page 1, "\r\nB\r\n\f" closes page 2, and the final
    // "\r\n" is dropped. Text after the last form feed never becomes a page here, even a printing
    // rule such as "-----". Text with no form feed at all is the single page, and empty text still
    // gives one empty page.
    const std::vector<Case> cases = {
        {"empty file: one empty page", QString(), {QString()}},
        {"no form feed: one page with the whole text", QStringLiteral("A\r\nB\r\n"), {QStringLiteral("A\r\nB\r\n")}},
        {"A and a form feed: one page", QStringLiteral("A\f"), {QStringLiteral("A\f")}},
        {"A, FF, B, FF: two pages", QStringLiteral("A\fB\f"), {QStringLiteral("A\f"), QStringLiteral("B\f")}},
        {"text after the last form feed is no page", QStringLiteral("A\fB"), {QStringLiteral("A\f")}},
        {"form feeds followed by CR LF: later pages begin with the line end, the last one makes no page",
         QStringLiteral("A\r\n\f\r\nB\r\n\f\r\n"), {QStringLiteral("A\r\n\f"), QStringLiteral("\r\nB\r\n\f")}},
        {"two form feeds in a row make an empty page", QStringLiteral("A\f\fB\f"),
         {QStringLiteral("A\f"), QStringLiteral("\f"), QStringLiteral("B\f")}},
        {"a form feed inside a line splits the line", QStringLiteral("AB\fCD\r\n\f"),
         {QStringLiteral("AB\f"), QStringLiteral("CD\r\n\f")}},
        {"blank lines after the last form feed make no page", QStringLiteral("A\f\r\n\r\n"), {QStringLiteral("A\f")}},
        {"blanks and line ends after the last form feed make no page", QStringLiteral("A\r\n\f\r\n   \r\n  \n\r"),
         {QStringLiteral("A\r\n\f")}},
        {"a closing rule after the last form feed is no page",
         QStringLiteral("Report Over--- Page No : 1\r\n\f\r\n-----\r\n"),
         {QStringLiteral("Report Over--- Page No : 1\r\n\f")}},
        {"blanks alone without form feed are the one page", QStringLiteral("  \r\n"), {QStringLiteral("  \r\n")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All the case texts are ASCII, so toLatin1 passes each character through as one byte.
        EXPECT_EQ(splitReportPages(c.text.toLatin1()), c.pages);
    }
}

TEST(ReportPages, PagesAndTheTextAfterThemGiveTheText)
{
    // Two form feeds give two pages, and "\r\nthird" is left over after the second one.
    const QString text = QStringLiteral("\x1b" "EHEAD\x1b" "F\r\nline\r\n\f\r\nsecond\r\n\f\r\nthird");
    const ReportPageList pages(text.toLatin1());
    EXPECT_EQ(pages.size(), 2);
    // No byte is lost or doubled: joining the page texts and then adding the trailing bytes gives
    // the input back exactly.
    EXPECT_EQ(pages.texts().join(QString()) + QString::fromLatin1(pages.trailing()), text);
    EXPECT_TRUE(pages.trailingPrints());
    struct Case {
        const char* name;
        QByteArray text;
        QByteArray trailing;
        bool prints;
    };
    // Trailing bytes print only when they hold something other than spaces and line ends. A tab
    // counts as printing, and so does a rule.
    const std::vector<Case> cases = {
        {"no form feed: nothing after the one page", "A\r\nB", "", false},
        {"the line end after the last form feed prints nothing", "A\f\r\n", "\r\n", false},
        {"blanks and line ends print nothing", "A\f \r\n  \n", " \r\n  \n", false},
        {"a tab is text", "A\f\t", "\t", true},
        {"a rule", "A\f\r\n---\r\n", "\r\n---\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportPageList p(c.text);
        EXPECT_EQ(p.trailing().toByteArray(), c.trailing);
        EXPECT_EQ(p.trailingPrints(), c.prints);
    }
}

TEST(ReportPages, TheReportIsHeldOnce)
{
    // The pages are stretches of the report's bytes, not copies of them.
    const ReportPageList pages(QByteArrayLiteral("A\r\n\fBB\r\n\fC\f"));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 1; i < pages.size(); ++i) {
        // Each page starts at the address where the page before it ends, so all pages point into
        // one shared byte buffer.
        EXPECT_EQ(pages.bytes(i).data(), pages.bytes(i - 1).data() + pages.bytes(i - 1).size());
    }
    // With three pages, asking for index 3 gives an empty span.
    EXPECT_TRUE(pages.bytes(3).isEmpty());
    // A list built with no report still reports one empty page, like splitting an empty file.
    EXPECT_EQ(ReportPageList().texts(), QStringList{QString()}) << "no report: one empty page";
}

TEST(ReportPages, Label)
{
    // The first argument is a zero-based page index and the second is the page count, so index 11
    // of 12 is shown as "Page 12/12".
    EXPECT_EQ(pageLabel(0, 1), QStringLiteral("Page 1/1"));
    EXPECT_EQ(pageLabel(11, 12), QStringLiteral("Page 12/12"));
}

TEST(ReportLines, LineEnds)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    // CR LF, a lone LF and a lone CR each end a line. A final line end does not add an empty last
    // line, while empty lines between line ends are kept. A form feed is ordinary line content.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"CR LF", "A\r\nB\r\n", {"A", "B"}},
        {"last line without line end", "A\r\nB", {"A", "B"}},
        {"empty lines kept", "\r\n\r\nA\r\n", {"", "", "A"}},
        {"LF and CR alone", "A\nB\rC", {"A", "B", "C"}},
        {"form feed stays in its line", "A\f\r\nB", {"A\f", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportLines(c.bytes), c.lines);
    }
}

TEST(ReportFile, ReadAsLatin1AndWrittenWithQuestionMarks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.txt"));
    writeReportBytes(path, QByteArrayLiteral("Caf\xe9 \x1b" "E\r\n"));
    EXPECT_EQ(readReportText(path), QStringLiteral("Caf\u00e9 \x1b" "E\r\n"));
    // Byte 0xE9 reads back as é, and the escape byte passes through unchanged. On writing, a
    // character with no single-byte form, such as the rupee sign, becomes "?".
    EXPECT_EQ(reportBytes(QStringLiteral("Caf\u00e9 \u20b9 5")), QByteArrayLiteral("Caf\xe9 ? 5"));
    // Reading a file that does not exist throws Error rather than returning empty text.
    EXPECT_THROW(readReportText(dir.filePath(QStringLiteral("missing.txt"))), Error);
}

TEST(ReportFile, DisplayTextAndFileText)
{
    // Display text uses "\n"; file bytes use "\r\n".
    EXPECT_EQ(displayTextToFileBytes(u"A\nB\n\f\u00e9\u20b9"), QByteArrayLiteral("A\r\nB\r\n\f\xe9?"));
    // Each of CR LF, lone CR and lone LF becomes one "\n".
    EXPECT_EQ(displayTextOf("A\r\nB\rC\nD\r\n\f\xe9"), QStringLiteral("A\nB\nC\nD\n\f\u00e9"));
    EXPECT_EQ(pageDisplayText("\r\nB\r\n\f"), QStringLiteral("\nB\n\f"));
    // A page without a form feed gets one appended, so every display page ends in "\f", including
    // an empty page.
    EXPECT_EQ(pageDisplayText("B\r\n"), QStringLiteral("B\n\f")) << "the text after the last form feed gets one";
    EXPECT_EQ(pageDisplayText(""), QStringLiteral("\f"));
}

// The file's bytes are the Windows ANSI code page: the viewer's pages, its
// display (and so its Windows printing and PDF) read them as such, and the
// display's text goes back as the same bytes.
TEST(ReportFile, PagesAndDisplayReadTheCodePage)
{
    const QByteArray bytes("D\x92SOUZA \x80 5\f\r\n\x93Q\x94\f\r\n");
    const ReportPageList pages(bytes);
    ASSERT_EQ(pages.size(), 2);
    // Bytes 0x92 and 0x80 read as ’ and €, as the expected strings show, not as Latin-1 control
    // characters.
    EXPECT_EQ(pages.value(0), QStringLiteral("D\u2019SOUZA \u20ac 5\f"));
    EXPECT_EQ(pages.value(1), QStringLiteral("\r\n\u201cQ\u201d\f"));
    const QString display = displayTextOf(bytes);
    // "\f\r\n" becomes "\f\n" in the display text.
    EXPECT_EQ(display, QStringLiteral("D\u2019SOUZA \u20ac 5\f\n\u201cQ\u201d\f\n"));
    // Converting the display text back gives the original bytes, curly quotes and CR LF included.
    EXPECT_EQ(displayTextToFileBytes(display), bytes);
}
