// Reports as web pages: the plain export, the viewer's preview page, and the
// preview screen.

#include "ViewerFixture.h"
#include "common/PrinterControlStrings.h"
#include "support/Golden.h"
#include "viewer/ReportHtml.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/ShowReport.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextFrame>

using namespace mb;
using namespace mb::viewer;

namespace {

// Every pair, the characters that read as markup, two blanks in a row, a
// character beyond ASCII and a form feed.
QByteArray sampleLines()
{
    // Builds four report lines around the printer control strings: a double-width title, a bold
    // label followed by two blanks and the characters that read as markup, condensed text then the
    // 12-pitch and 10-pitch codes, and underlined text ending in a byte above ASCII.
    return PrtDoubleOn + "ABC TEXTILES" + PrtDoubleOff + "\r\n" + PrtBoldOn + "Bill No" + PrtBoldOff +
           "  <5 & >3 \"q\"\r\n" + PrtCondensedOn + "small" + PrtCondensedOff + PrtElite + "twelve" + PrtPica +
           "\r\n" + PrtUnderlineOn + "under" + PrtUnderlineOff + " Caf\xe9\r\n";
}

QByteArray pageOf(const QByteArray& html)
{
    // The report lines of a plain page: between the four opening lines and
    // the three closing ones.
    QList<QByteArray> lines = html.split('\n');
    // Splitting on '\n' leaves each CR on its line and one empty piece after the final line end.
    // So an empty report gives 7 lines plus that piece, and size minus 8 is 0. A one-line report
    // gives 9 pieces, and mid(4, 1) returns just its line, ending in "\r".
    return lines.mid(4, lines.size() - 8).join('\n');
}

} // namespace

TEST(ReportHtml, ExportMatchesItsGoldenPage)
{
    // The 12-pitch code is found whatever the case of its letters.
    const QByteArray report = sampleLines() + "\f\r\n" + QByteArrayLiteral("\x12\x1bw \x1bmx\r\n");
    // The report is compared byte for byte with the stored golden page. The line after the form
    // feed carries the 12-pitch code and two escape codes.
    test::expectMatchesGolden(reportHtml(report), QStringLiteral("viewer/golden/report-export.html"));
}

TEST(ReportHtml, ExportLineCases)
{
    struct Case {
        const char* name;
        QByteArray line;
        QByteArray html;
    };
    // Each case is a single report line ending in CRLF, so its expected HTML is the one line
    // pageOf returns, with the trailing CR left by the split.
    const std::vector<Case> cases = {
        {"blanks", "A  B", "A&nbsp;&nbsp;B<br>\r"},
        {"double-width title", PrtDoubleOn + "MY TITLE" + PrtDoubleOff,
         "<H2 style = 'margin-top:0;margin bottom:0; ' >MY&nbsp;TITLE</H2><br>\r"},
        {"line beginning with the 12-pitch code", PrtElite + "abc", "abc<br>\r"},
        {"markup characters of the report's own text", "<b>&amp;", "&lt;b&gt;&amp;amp;<br>\r"},
        {"the code page's apostrophe and euro", "D\x92SOUZA \x80", "D&#8217;SOUZA&nbsp;&#8364;<br>\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pageOf(reportHtml(c.line + "\r\n")), c.html);
    }
    // An empty report: the opening and closing lines only.
    EXPECT_EQ(reportHtml({}), QByteArrayLiteral("<HTML>\r\n<body >\r\n<font face ='Courier New'>\r\n"
                                                "<font size =3> <p style = 'margin-top:0;margin bottom:0; '>\r\n"
                                                "</p></font>\r\n</body>\r\n</HTML>\r\n"));
}

TEST(ReportHtml, PreviewMatchesItsGoldenPage)
{
    const QByteArray report = sampleLines() + "\f\r\nPAGE 2\r\n\f\r\n";
    // Default HtmlColours are used, so this golden page is also the one the preview screen must
    // write.
    test::expectMatchesGolden(previewHtml(report, HtmlColours{}), QStringLiteral("viewer/golden/report-preview.html"));
}

TEST(ReportHtml, PreviewTakesTheUsersColours)
{
    HtmlColours c;
    // The colour is read with red in the low byte. 33023 is 0x80FF, which gives rgb(255,128,0),
    // and 255 gives rgb(255,0,0).
    c.background = 33023;
    c.bold = 255;
    const QByteArray page = previewHtml(PrtBoldOn + "B" + PrtBoldOff + "\r\n", c);
    EXPECT_TRUE(page.contains("<body  bgcolor='rgb(255,128,0)';>\r\n"));
    EXPECT_TRUE(page.contains("<b style = ' color:rgb(255,0,0);'>B</b><br>\r\n"));
}

class PreviewScreenTest : public test::ViewerFixture {
protected:
    // Closing the viewer windows here keeps one test's screens out of the next test's browsers()
    // list.
    ~PreviewScreenTest() override { closeViewerWindows(); }
};

TEST_F(PreviewScreenTest, WindowLinkWritesThePageOpensThePreviewAndClosesTheViewer)
{
    report(QStringLiteral("r.txt"), sampleLines() + "\f\r\nPAGE 2\r\n\f\r\n");
    auto* v = new FrmReport(globals().ReportFile);
    v->show();
    QPointer<FrmReport> viewer(v);
    v->Label9Window->clicked();
    // Deletion of the viewer is deferred, so posted deletes are run first; the QPointer then reads
    // null once the viewer is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull()) << "the viewer closes";
    const QList<FrmBrowser*> open = browsers();
    ASSERT_EQ(open.size(), 1);
    const QString page = open[0]->pagePath();
    // The preview page must be written under the program's TempDir.
    EXPECT_TRUE(page.startsWith(globals().TempDir + QLatin1Char('/'))) << page.toStdString();
    test::expectMatchesGolden(readReportBytes(page), QStringLiteral("viewer/golden/report-preview.html"));
    EXPECT_TRUE(open[0]->brwWebBrowser->toPlainText().contains(QStringLiteral("Bill No  <5 & >3 \"q\"")));
    EXPECT_TRUE(open[0]->isMaximized());

    // A preview from another viewer brings the open screen forward without
    // loading it again.
    report(QStringLiteral("s.txt"), QByteArrayLiteral("OTHER\r\n\f\r\n"));
    (new FrmReport(globals().ReportFile))->Label9Print->clicked();
    // A second viewer's click leaves a single preview screen, and its text does not gain the
    // second report.
    ASSERT_EQ(browsers().size(), 1);
    EXPECT_FALSE(browsers()[0]->brwWebBrowser->toPlainText().contains(QStringLiteral("OTHER")));
}

TEST_F(PreviewScreenTest, ZoomStepsAndPrintingCopies)
{
    const QString html = QDir(globals().TempDir).filePath(QStringLiteral("p.html"));
    writeReportBytes(html, reportHtml(QByteArrayLiteral("HELLO\r\n")));
    FrmBrowser b(html);
    // The zoom starts at 2. Four steps in stop at 4 and six steps out stop at 0, so both ends
    // clamp.
    EXPECT_EQ(b.zoomLevel(), 2);
    for (int i = 0; i < 4; ++i) {
        b.cmdZoomIn->click();
    }
    EXPECT_EQ(b.zoomLevel(), 4);
    for (int i = 0; i < 6; ++i) {
        b.cmdZoomOut->click();
    }
    EXPECT_EQ(b.zoomLevel(), 0);

    b.Text3->clear();
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("b.pdf"));
    // The dialog double answers the file question with this PDF path, so the print writes there.
    dialogs.paths = {pdf};
    b.cmdPrint->click();
    // An empty copies box is read as one copy and written back as "1".
    EXPECT_EQ(b.Text3->text(), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(pdf));
    // Printing disables the print button until the preview label is clicked again.
    EXPECT_FALSE(b.cmdPrint->isEnabled());
    b.lbPreView->clicked();
    EXPECT_TRUE(b.cmdPrint->isEnabled());
}

TEST_F(PreviewScreenTest, PreviewShowsThePagesBackgroundColour)
{
    const QString html = QDir(globals().TempDir).filePath(QStringLiteral("bg.html"));
    HtmlColours colours;
    colours.background = 33023;
    writeReportBytes(html, previewHtml(QByteArrayLiteral("PLAIN TEXT\r\n"), colours));
    FrmBrowser b(html);
    // The page's bgcolor must reach the document's root frame, not just the markup.
    EXPECT_EQ(b.brwWebBrowser->document()->rootFrame()->frameFormat().background().color(), QColor(255, 128, 0));
    EXPECT_TRUE(b.brwWebBrowser->toPlainText().contains(QStringLiteral("PLAIN TEXT")));
}

TEST_F(PreviewScreenTest, ShowReportInHtmlModeOpensAPreviewOfItsOwn)
{
    report(QStringLiteral("r.txt"), QByteArrayLiteral("A  B\r\n"));
    ShowReport(1);
    // Each HTML-mode ShowReport opens its own preview, with its own page file, and shows no
    // message.
    ShowReport(1);
    const QList<FrmBrowser*> open = browsers();
    ASSERT_EQ(open.size(), 2);
    EXPECT_NE(open[0]->pagePath(), open[1]->pagePath()) << "each page a file of its own";
    for (FrmBrowser* b : open) {
        EXPECT_TRUE(b->pagePath().startsWith(globals().TempDir + QLatin1Char('/')));
        EXPECT_EQ(pageOf(readReportBytes(b->pagePath())), QByteArrayLiteral("A&nbsp;&nbsp;B<br>\r"));
    }
    EXPECT_TRUE(dialogs.asked.empty()) << "quiet: no \" Export Complete \"";

    const QString out = QDir(globals().TempDir).filePath(QStringLiteral("e.htm"));
    // With 0 as its last argument the export reports " Export Complete ". With 1 and a missing
    // report it returns false after a single dialog.
    EXPECT_TRUE(ExportReportHtml(out, globals().ReportFile, 0));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Export Complete ")});
    dialogs.asked.clear();
    EXPECT_FALSE(ExportReportHtml(out, QDir(globals().TempDir).filePath(QStringLiteral("missing.txt")), 1));
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(PreviewScreenTest, APageThatCannotBeWrittenKeepsTheViewerOpen)
{
    report(QStringLiteral("r.txt"), QByteArrayLiteral("A\r\n"));
    auto v = open();
    // A page that cannot be written makes expHTml return false after one dialog, and no preview
    // screen opens.
    EXPECT_FALSE(v->expHTml(QStringLiteral("/nonexistent-folder/htmlexp.html"), 1));
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(browsers().isEmpty());
}
