// The page-writer: a small two-page report against its golden file, and
// the page rules a report writer relies on. No window is involved.

#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/StartUp.h"
#include "support/Golden.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;

namespace {

// One report row: a name for the 28-column field and an amount printed with two decimals,
// right-aligned in 12 columns.
struct Party {
    QString name;
    double amount;
};

// Eight lines a page: two heading lines, five body lines, one footer line.
QByteArray partyReport(const QList<Party>& parties)
{
    // Eight lines a page, less two heading lines and one footer line, leave five body lines, so
    // the seven parties of the golden test fill page one and put two rows on page two.
    PageWriter w(8);
    w.setHeading([](PageWriter& p) {
        // 30 plus 10 columns make 40, the width of the dashed rule. For page 1, "PARTY BALANCES"
        // (14) centred in 30 gets 8 spaces each side, and "Page 1" right-aligned in 10 gets 4
        // more, giving the 12 spaces between them in the empty-report bytes.
        p.line(bold(fitColumns({{QStringLiteral("PARTY BALANCES"), 30, Align::Centre},
                                {QStringLiteral("Page %1").arg(p.page()), 10, Align::Right}})));
        p.line(QString(40, QLatin1Char('-')));
    });
    // finishing() tells the last page's footer from those of pages ended by a page break.
    w.setFooter(1, [](PageWriter& p) {
        p.line(p.finishing() ? QStringLiteral("End of report") : QStringLiteral("Continued..."));
    });
    for (const Party& party : parties) {
        // The padded name, the over-long name and the rupee sign test how a field is fitted to its
        // width; the golden file holds the result.
        w.line(fitColumns({{party.name, 28}, {QString::number(party.amount, 'f', 2), 12, Align::Right}}));
    }
    // finish() ends the last page, running the footer with finishing() true; bytes() is read only
    // after it.
    w.finish();
    return w.bytes();
}

TEST(PageWriter, TwoPageReportMatchesItsGoldenFile)
{
    const QList<Party> parties{
        {QStringLiteral("RAM TRADERS"), 1500.5},       {QStringLiteral("SHYAM FABRICS"), 20},
        {QStringLiteral("  GOPAL SILK MILLS  "), 3.25}, {QStringLiteral("A NAME LONGER THAN ITS COLUMN IS"), 1},
        {QStringLiteral("ZEBRA \u20b9 YARNS"), 99999.99}, {QStringLiteral("VAPI POLY"), 0},
        {QStringLiteral("LAST ONE"), 12},
    };
    // The golden file holds the two pages byte for byte.
    test::expectMatchesGolden(partyReport(parties), QStringLiteral("common/golden/page-writer-two-pages.txt"));
}

TEST(PageWriter, EmptyReportIsOnePageWithHeadingAndFooter)
{
    // No body lines and no padding to eight: the heading and footer come out once, and the form
    // feed sits on the footer's line, before its CR LF.
    EXPECT_EQ(partyReport({}),
              QByteArray("\x1b\x45") + QByteArray(8, ' ') + "PARTY BALANCES" + QByteArray(12, ' ') + "Page 1\x1b\x46\r\n" +
                  QByteArray(40, '-') +
                  "\r\nEnd of report\f\r\n");
}

TEST(PageWriter, KeepTogetherMovesAGroupToTheNextPage)
{
    // Five lines a page with a one-line heading: four body lines.
    PageWriter w(5);
    w.setHeading([](PageWriter& p) { p.line(QStringLiteral("H%1").arg(p.page())); });
    w.line(QStringLiteral("a"));
    w.line(QStringLiteral("b"));
    // H1, a and b use three of the five lines. A group of three does not fit in the two left, so
    // b's line takes the form feed and H2 opens page two.
    w.keepTogether(3); // two lines left: the group starts a new page
    w.lines({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")});
    // H2 and t1 to t3 use four lines, so one line is left and z fits on page two.
    w.keepTogether(1); // room enough: no page end
    w.line(QStringLiteral("z"));
    w.finish();
    EXPECT_EQ(w.text(), QStringLiteral("H1\r\na\r\nb\f\r\nH2\r\nt1\r\nt2\r\nt3\r\nz\f\r\n"));
    EXPECT_EQ(w.page(), 2);
}

TEST(PageWriter, EndlessPageAndExplicitPageEnds)
{
    // Page length 0 never ends a page by itself: all 100 lines stay on page one.
    PageWriter w(0);
    for (int i = 0; i < 100; ++i) {
        w.line(QStringLiteral("x"));
    }
    w.newPage();
    // Only two form feeds come out, one from the first newPage() and one from finish().
    w.newPage(); // an empty page is not ended twice
    w.line(QStringLiteral("y"));
    w.finish();
    EXPECT_EQ(w.text().count(QLatin1Char('\f')), 2);
    EXPECT_TRUE(w.text().endsWith(QStringLiteral("x\f\r\ny\f\r\n")));
}

TEST(PageWriter, HeadingTallerThanThePageStillMovesOn)
{
    // The three-line heading alone overfills the two-line page, yet each page still takes one body
    // line before it ends.
    PageWriter w(2);
    w.setHeading([](PageWriter& p) { p.lines({QStringLiteral("h"), QStringLiteral("h"), QStringLiteral("h")}); });
    w.line(QStringLiteral("1"));
    w.line(QStringLiteral("2"));
    w.finish();
    EXPECT_EQ(w.text(), QStringLiteral("h\r\nh\r\nh\r\n1\f\r\nh\r\nh\r\nh\r\n2\f\r\n"));
}

TEST(PageWriter, APageEndsWithTheFormFeedOnItsLastLine)
{
    // Each case names its trace, writes to a fresh endless writer and gives the whole expected
    // text.
    struct Case {
        const char* name;
        std::function<void(PageWriter&)> write;
        const char* text;
    };
    const QList<Case> cases = {
        {"footer line", [](PageWriter& w) {
             // The footer runs at newPage() and at finish(), and the form feed goes on its last
             // line.
             w.setFooter(1, [](PageWriter& p) { p.line(QStringLiteral("Page No : ") + QString::number(p.page())); });
             w.line(QStringLiteral("a"));
             w.newPage();
             w.line(QStringLiteral("b"));
         }, "a\r\nPage No : 1\f\r\nb\r\nPage No : 2\f\r\n"},
        {"a line holding only a form feed is kept and ends the page", [](PageWriter& w) {
             w.line(QStringLiteral("a"));
             // The form-feed line already ends page one, so the newPage() after it adds no second
             // form feed.
             w.line(formFeedLine());
             w.newPage();
             w.line(QStringLiteral("b"));
             w.line(formFeedLine());
         }, "a\r\n\f\r\nb\r\n\f\r\n"},
        {"a line ending with its own form feed", [](PageWriter& w) {
             // A line ending in its own form feed ends the page; finish() adds none.
             w.line(QStringLiteral("Report Over\f"));
         }, "Report Over\f\r\n"},
        {"a footer's own form feed before its last line", [](PageWriter& w) {
             // With a form feed already in the footer, none is added to its last line "---".
             w.setFooter(2, [](PageWriter& p) {
                 p.line(QStringLiteral("Over") + formFeedLine());
                 p.line(QStringLiteral("---"));
             });
             w.line(QStringLiteral("a"));
         }, "a\r\nOver\f\r\n---\r\n"},
        {"nothing written", [](PageWriter&) {}, "\f\r\n"},
        {"a page of one empty line", [](PageWriter& w) { w.line(QString()); }, "\f\r\n"},
        {"an empty line after a page", [](PageWriter& w) {
             w.line(QStringLiteral("a"));
             w.newPage();
             w.line(QString());
         }, "a\f\r\n\f\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Page length 0 keeps page breaks only where each case puts them.
        PageWriter w(0);
        c.write(w);
        w.finish();
        EXPECT_EQ(w.text(), QString::fromLatin1(c.text));
    }
}

// A streamed page holds only its own text: an empty line opening it has
// nothing before it either.
TEST(PageWriter, AStreamedPageOfOneEmptyLineEndsWithItsFormFeed)
{
    resetGlobals();
    QTemporaryDir dir;
    // The report file is made under the temporary directory and goes with it; resetGlobals() at
    // the end keeps the setting from later tests.
    globals().TempDir = QDir(dir.path()).filePath(QStringLiteral("TempDir"));
    PageWriter w(60);
    // Chosen before any line is written, so each page goes to the report file as it ends.
    w.streamToReportFile();
    w.line(QStringLiteral("a"));
    w.newPage();
    w.line(QString());
    w.finish();
    // The same bytes as the in-memory case "an empty line after a page".
    EXPECT_EQ(readReportBytes(w.save()), QByteArray("a\f\r\n\f\r\n"));
    resetGlobals();
}

TEST(PageWriter, StreamedPagesEndAsKeptOnes)
{
    resetGlobals();
    QTemporaryDir dir;
    globals().TempDir = QDir(dir.path()).filePath(QStringLiteral("TempDir"));
    // Three lines: heading, one body line, footer.
    PageWriter w(3);
    w.streamToReportFile();
    w.setHeading([](PageWriter& p) { p.line(QStringLiteral("H%1").arg(p.page())); });
    w.setFooter(1, [](PageWriter& p) { p.line(QStringLiteral("end")); });
    // Two body lines make two pages, each closed by its footer's form feed.
    w.lines({QStringLiteral("1"), QStringLiteral("2")});
    w.finish();
    EXPECT_EQ(readReportBytes(w.save()), QByteArray("H1\r\n1\r\nend\f\r\nH2\r\n2\r\nend\f\r\n"));
}

TEST(WorkFiles, AreMadeInThisUsersPrivateWorkFolderOnly)
{
    resetGlobals();
    QTemporaryDir dir;
    globals().TempDir = QDir(dir.path()).filePath(QStringLiteral("TempDir"));
    // The print work area gets its own folder, apart from TempDir.
    globals().TempFolder = QDir(dir.path()).filePath(QStringLiteral("Temp1"));

    PageWriter w(60);
    w.line(QStringLiteral("x"));
    w.finish();
    const QString report = w.save();
    // WorkArea::Print puts this file in TempFolder, while the report and the work folder land in
    // TempDir.
    const QString print = newWorkFile(QStringLiteral("abc"), QStringLiteral(".txt"), WorkArea::Print);
    const QString folder = newWorkFolder(QStringLiteral("viewer"));
    EXPECT_EQ(QFileInfo(report).absolutePath(), globals().TempDir);
    EXPECT_EQ(QFileInfo(print).absolutePath(), globals().TempFolder);
    EXPECT_EQ(QFileInfo(folder).absolutePath(), globals().TempDir);
    EXPECT_EQ(readReportBytes(report), QByteArray("x\f\r\n"));
    for (const QString& path : {report, print}) {
        // Work files may carry only the owner's read and write bits.
        EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                     QFile::WriteUser),
                  QFile::Permissions())
            << path.toStdString();
    }
    for (const QString& path : {globals().TempDir, globals().TempFolder, folder}) {
        // Folders must not be readable by group or others, or searchable by others.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                  QFile::Permissions())
            << path.toStdString();
    }

    // Without start-up's folders: still this user's private work folder,
    // never the shared temporary folder.
    resetGlobals();
    // With no folders set, newWorkFile() falls back to perUserWorkFolder().
    const QString fallback = newWorkFile();
    EXPECT_TRUE(QFileInfo(fallback).absolutePath().startsWith(perUserWorkFolder())) << fallback.toStdString();
    // This file is outside the temporary directory, so it is removed by hand.
    QFile::remove(fallback);
    resetGlobals();
}

} // namespace

// A streaming report: the same bytes as one kept in memory, written page by
// page into its report file while only the current page stays in memory;
// one given up before it is saved leaves no file behind.
class StreamingPageWriter : public ::testing::Test {
protected:
    // TempDir sits inside this directory, so stray report files go when the fixture does.
    QTemporaryDir dir;
    void SetUp() override
    {
        resetGlobals();
        globals().TempDir = QDir(dir.path()).filePath(QStringLiteral("TempDir"));
    }
    // Counts the files streaming has made in TempDir.
    QStringList reportFiles() const { return QDir(globals().TempDir).entryList(QDir::Files); }

    static void fill(PageWriter& w, int lines)
    {
        // The rupee sign makes the heading bytes depend on how non-ASCII text is encoded.
        w.setHeading([](PageWriter& p) { p.line(QStringLiteral("H%1 \u20b9").arg(p.page())); });
        w.setFooter(1, [](PageWriter& p) { p.line(p.finishing() ? QStringLiteral("end") : QStringLiteral("more")); });
        for (int i = 0; i < lines; ++i) {
            w.line(QString::number(i));
        }
    }
};

TEST_F(StreamingPageWriter, WritesThePagesAsTheyEndAndTheSameBytesAsInMemory)
{
    PageWriter kept(5);
    fill(kept, 11);
    kept.finish();

    PageWriter streamed(5);
    streamed.streamToReportFile();
    // The file exists as soon as streaming starts, before any line.
    ASSERT_EQ(reportFiles().size(), 1);
    const QString path = QDir(globals().TempDir).filePath(reportFiles().first());
    fill(streamed, 11);
    // Three pages ended so far (three body lines each); only the fourth is
    // held.
    EXPECT_EQ(streamed.text(), QStringLiteral("H4 \u20b9\r\n9\r\n10\r\n"));
    // The file holds exactly the first three pages: its size equals the offset of page four's
    // heading in the in-memory bytes.
    EXPECT_EQ(QFileInfo(path).size(), kept.bytes().indexOf("H4"));
    streamed.finish();
    EXPECT_EQ(streamed.save(), path);
    EXPECT_EQ(readReportBytes(path), kept.bytes());
    // A second save() returns the same path.
    EXPECT_EQ(streamed.save(), path) << "saved once, the same file";
}

TEST_F(StreamingPageWriter, GivenUpBeforeSaveRemovesItsPartialFile)
{
    {
        // Destroyed unsaved at the end of this block.
        PageWriter w(5);
        w.streamToReportFile();
        fill(w, 20);
        ASSERT_EQ(reportFiles().size(), 1);
        ASSERT_GT(QFileInfo(QDir(globals().TempDir).filePath(reportFiles().first())).size(), 0);
    }
    EXPECT_TRUE(reportFiles().isEmpty());
    {
        PageWriter w(5);
        w.streamToReportFile();
        fill(w, 2);
        // A save() before finish() throws, and the writer's destruction still removes the file.
        EXPECT_THROW(w.save(), std::logic_error) << "saved before it was finished";
    }
    EXPECT_TRUE(reportFiles().isEmpty());
}
