// The report viewer on screen (offscreen): paging, going to a page, the
// styled display, the settings, editing, the continuous view, import and
// several viewers at once.

#include "ViewerFixture.h"
#include "common/PrinterControlStrings.h"
#include "common/Settings.h"
#include "viewer/ViewerSettings.h"
#include "viewer/screens/ShowReport.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace mb;
using namespace mb::viewer;

namespace {

// Reads each byte as one Latin-1 character, so the printer control strings can be spliced into
// QString text and turned back by toLatin1 with every byte unchanged.
QString L(const QByteArray& b)
{
    return QString::fromLatin1(b);
}

// Takes every helper used below (report, open, pages, displayText, formatAt, dialogs, globals)
// from the viewer fixture unchanged.
class FrmReportTest : public test::ViewerFixture {};

} // namespace

TEST_F(FrmReportTest, PagesThroughAThreePageReport)
{
    report(QStringLiteral("three.txt"), pages(3));
    auto v = open();
    v->show();
    EXPECT_EQ(v->pageCount(), 3);
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/3"));
    // Each page of pages(n) shows as "PAGE n", one line of text and its form feed, with every CRLF
    // turned to LF.
    EXPECT_EQ(displayText(v->Rt1), QStringLiteral("PAGE 1\nline of page 1\n\f"));
    EXPECT_FALSE(v->CmdBck->isEnabled());
    EXPECT_TRUE(v->CmdNxt->isEnabled());
    EXPECT_FALSE(v->Text2->isVisibleTo(v.get())) << "no GOTO box below six pages";

    // Each step presses one button, then names the label and the Back and Next states expected
    // after it.
    struct Step {
        const char* press;
        QPushButton* button;
        const char* label;
        bool backEnabled;
        bool nextEnabled;
    };
    // The steps run in order on the same viewer, so each starts where the one before left off: for
    // example, Next at Page 3/3 stays at 3/3 and only then disables Next.
    const std::vector<Step> steps = {
        {"Next", v->CmdNxt, "Page 2/3", true, true},   {"Next", v->CmdNxt, "Page 3/3", true, true},
        {"Next at the end", v->CmdNxt, "Page 3/3", true, false},
        {"Back", v->CmdBck, "Page 2/3", true, true},   {"First", v->CmdFst, "Page 1/3", false, true},
        {"Back at the start", v->CmdBck, "Page 1/3", false, true},
        {"Last", v->CmdLast, "Page 3/3", true, false},
    };
    for (const auto& s : steps) {
        // Tags a failure with the step's name, since the same three checks repeat for every step.
        SCOPED_TRACE(s.press);
        s.button->click();
        EXPECT_EQ(v->LbPageNo->text(), QString::fromLatin1(s.label));
        EXPECT_EQ(v->CmdBck->isEnabled(), s.backEnabled);
        EXPECT_EQ(v->CmdNxt->isEnabled(), s.nextEnabled);
    }
    // Every page after the first begins with the line end after the form feed.
    EXPECT_EQ(displayText(v->Rt1), QStringLiteral("\nPAGE 3\nline of page 3\n\f"));
}

TEST_F(FrmReportTest, OnePageReportAndTextAfterTheLastFormFeed)
{
    // The account list by group: its closing rule follows the last form
    // feed. It is no page; the continuous view shows it.
    report(QStringLiteral("tail.txt"), QByteArrayLiteral("Report Over--- Page No : 1\r\n\f\r\n-----\r\n"));
    auto v = open();
    v->show();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/1"));
    // The tooltip holds the page count between two blanks on each side; the text after the last
    // form feed leaves it at 1.
    EXPECT_EQ(v->Tend->toolTip(), QStringLiteral("  1  : Maximum "));
    v->CmdLast->click();
    // In the paged view the display ends at the form feed, so the trailing rule is not shown.
    EXPECT_EQ(displayText(v->Rt1), QStringLiteral("Report Over--- Page No : 1\n\f"));
    // Ticking Check3 shows the whole file, the tail included, with CRLF turned to LF.
    v->Check3->click();
    EXPECT_EQ(displayText(v->Rt1), QStringLiteral("Report Over--- Page No : 1\n\f\n-----\n"));

    report(QStringLiteral("empty.txt"), QByteArray());
    auto empty = open();
    empty->show();
    EXPECT_EQ(empty->LbPageNo->text(), QStringLiteral("Page 1/1"));
    // An empty file still counts as one page, displayed as a lone form feed.
    EXPECT_EQ(displayText(empty->Rt1), QStringLiteral("\f"));

    // Blank lines and blanks after the last form feed make no page.
    report(QStringLiteral("one.txt"), QByteArrayLiteral("only\r\n\f\r\n   \r\n\r\n"));
    auto one = open();
    one->show();
    EXPECT_EQ(one->LbPageNo->text(), QStringLiteral("Page 1/1"));
    EXPECT_EQ(one->Tend->toolTip(), QStringLiteral("  1  : Maximum "));
    // Next starts enabled even on a one-page report; one press disables it and leaves the page at
    // 1/1.
    EXPECT_TRUE(one->CmdNxt->isEnabled());
    one->CmdNxt->click();
    EXPECT_FALSE(one->CmdNxt->isEnabled());
    EXPECT_EQ(one->LbPageNo->text(), QStringLiteral("Page 1/1"));
}

TEST_F(FrmReportTest, GoesToAPageAndRefusesAnInvalidNumber)
{
    report(QStringLiteral("six.txt"), pages(6));
    auto v = open();
    v->show();
    ASSERT_TRUE(v->Text2->isVisibleTo(v.get()));
    v->Text2->setFocus();
    // Types into the GOTO box after it has focus; Return makes the jump.
    QTest::keyClicks(v->Text2, QStringLiteral("4"));
    QTest::keyClick(v->Text2, Qt::Key_Return);
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 4/6"));
    EXPECT_TRUE(dialogs.asked.empty());

    // Zero, an empty box and a number above the count of 6 each give one message and leave the
    // page as it was.
    for (const char* typed : {"0", "", "7"}) {
        SCOPED_TRACE(typed);
        // Clearing the record first lets each case count only its own message.
        dialogs.asked.clear();
        v->Text2->clear();
        QTest::keyClicks(v->Text2, QString::fromLatin1(typed));
        QTest::keyClick(v->Text2, Qt::Key_Return);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral(" Select Valid PageNo...!"));
        EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
        EXPECT_EQ(dialogs.asked[0].title, QString());
        EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 4/6"));
        // CurrentPage counts from zero, so the label's "Page 4/6" is index 3.
        EXPECT_EQ(v->CurrentPage, 3);
    }
    // Letters do not get into the box.
    v->Text2->clear();
    // Characters other than digits are dropped as they are typed: "a2b" leaves "2".
    QTest::keyClicks(v->Text2, QStringLiteral("a2b"));
    EXPECT_EQ(v->Text2->text(), QStringLiteral("2"));
}

TEST_F(FrmReportTest, RendersThePairsAsStylesWithTheCodesHidden)
{
    // A double-width heading first: the page begins with a hidden code, whose
    // look must not pass to the text of the next page shown.
    const QString page = L(PrtDoubleOn) + QStringLiteral("HEAD") + L(PrtDoubleOff) + QStringLiteral("\r\nN") + L(PrtBoldOn) + QStringLiteral("BOLD") + L(PrtBoldOff) +
                         L(PrtDoubleOn) + QStringLiteral("BIG") + L(PrtDoubleOff) + L(PrtUnderlineOn) +
                         QStringLiteral("UL") + L(PrtUnderlineOff) + L(PrtCondensedOn) + QStringLiteral("small") +
                         L(PrtCondensedOff) + L(PrtElite) + QStringLiteral("twelve") + L(PrtPica) +
                         QStringLiteral("\r\n\f");
    // Writing the page as Latin-1 puts each control string into the file byte for byte.
    report(QStringLiteral("styles.txt"), page.toLatin1());
    auto v = open();
    v->show();
    const QString text = displayText(v->Rt1);
    // The styling is done with character formats alone: the text still holds every code, and only
    // CRLF becomes LF.
    ASSERT_EQ(text, QString(page).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))) << "codes stay in the text";

    const auto at = [&](const QString& needle) { return static_cast<int>(text.indexOf(needle)); };
    struct Case {
        const char* name;
        int index;
        double size;     // 0: the display's own size
        QColor colour;   // invalid: the default colour
        bool bold;
        bool underline;
    };
    const QColor white(255, 255, 255);
    // Expected look of each run and code: for example, a double-width run at 20 points in
    // (0,0,128) and bold, a condensed run at 7 points in (128,0,128), and every code shrunk to 1
    // point in white.
    const std::vector<Case> cases = {
        {"bold run", at(QStringLiteral("BOLD")), 0, QColor(128, 0, 0), true, false},
        {"double-width run", at(QStringLiteral("BIG")), 20, QColor(0, 0, 128), true, false},
        {"underlined run", at(QStringLiteral("UL")), 0, QColor(), false, true},
        {"condensed run", at(QStringLiteral("small")), 7, QColor(128, 0, 128), false, false},
        {"12-pitch run unchanged", at(QStringLiteral("twelve")), 0, QColor(), false, false},
        {"plain text", at(QStringLiteral("N")), 0, QColor(), false, false},
        {"heading", at(QStringLiteral("HEAD")), 20, QColor(0, 0, 128), true, false},
        {"bold code hidden", at(L(PrtBoldOn)), 1, white, false, false},
        {"double-width code hidden", at(L(PrtDoubleOn)), 1, white, false, false},
        {"underline code hidden", at(L(PrtUnderlineOff)), 1, white, false, false},
        {"condensed code hidden", at(L(PrtCondensedOn)), 1, white, false, false},
        {"12-pitch code hidden", at(L(PrtElite)) + 3, 1, white, false, false},
        {"pica code hidden", at(L(PrtPica)), 1, white, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.index, 0);
        // Reads the character format of Rt1 at the given character index.
        const QTextCharFormat f = formatAt(v->Rt1, c.index);
        // A size of 0 in a case means no point size is set on the run, not a size of zero; an
        // invalid colour likewise means no foreground is set.
        if (c.size > 0) {
            EXPECT_DOUBLE_EQ(f.fontPointSize(), c.size);
        } else {
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
        }
        if (c.colour.isValid()) {
            EXPECT_EQ(f.foreground().color(), c.colour);
        } else {
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
        }
        // Only a weight equal to QFont::Bold counts as bold here.
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold);
        EXPECT_EQ(f.fontUnderline(), c.underline);
    }

    // Zoom (Ctrl + left click on the page): larger display and runs.
    QTest::mouseClick(v->Rt1->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(v->ZoomedIn);
    // When zoomed, the display font goes from 12 to 15 points, the double-width run from 20 to 29
    // and the condensed run from 7 to 9.25.
    EXPECT_DOUBLE_EQ(v->Rt1->font().pointSizeF(), 15.0);
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, at(QStringLiteral("BIG"))).fontPointSize(), 29.0);
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, at(QStringLiteral("small"))).fontPointSize(), 9.25);
    // A second Ctrl click undoes the zoom.
    QTest::mouseClick(v->Rt1->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_FALSE(v->ZoomedIn);
    EXPECT_DOUBLE_EQ(v->Rt1->font().pointSizeF(), 12.0);

    // "Remove Esc Chr" takes the codes (and the styles) out of the display
    // only; showing the page again brings them back.
    v->Label10->clicked();
    // Every code is gone from the display text, and no run keeps a point size.
    EXPECT_EQ(displayText(v->Rt1), QStringLiteral("HEAD\nNBOLDBIGULsmalltwelve\n\f"));
    EXPECT_FALSE(formatAt(v->Rt1, 0).hasProperty(QTextFormat::FontPointSize));
    v->CmdFst->click();
    EXPECT_EQ(displayText(v->Rt1), text);

    // Without "Vsual" nothing is styled and the codes stay visible.
    v->Check1->setChecked(false);
    // Shows the page again so that the unticked box applies to it.
    v->CmdFst->click();
    EXPECT_FALSE(formatAt(v->Rt1, at(QStringLiteral("BOLD"))).hasProperty(QTextFormat::FontWeight));
    EXPECT_FALSE(formatAt(v->Rt1, at(L(PrtBoldOn))).hasProperty(QTextFormat::FontPointSize));
}

TEST_F(FrmReportTest, StartWithoutEndHidesTheStartAndStylesNothingAfterIt)
{
    // Page 1 holds "a", a bold start, "rest" and a form feed; page 2 begins with the bold end and
    // then "x".
    report(QStringLiteral("open.txt"),
           (QStringLiteral("a") + L(PrtBoldOn) + QStringLiteral("rest\r\n\f") + L(PrtBoldOff) + QStringLiteral("x\f"))
               .toLatin1());
    auto v = open();
    v->show();
    // Index 1 is the first character of the start code, which is shrunk to 1 point.
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, 1).fontPointSize(), 1.0);
    // No bold end follows on page 1, so the text after the start stays unstyled.
    EXPECT_FALSE(formatAt(v->Rt1, 4).hasProperty(QTextFormat::FontWeight));
    v->CmdNxt->click();
    // The lone end string on the next page is a printer command all the
    // same: hidden, never shown as a box; the text after it stays plain.
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, 0).fontPointSize(), 1.0);
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, 1).fontPointSize(), 1.0);
    EXPECT_FALSE(formatAt(v->Rt1, 2).hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(formatAt(v->Rt1, 2).hasProperty(QTextFormat::FontWeight));
}

TEST_F(FrmReportTest, SettingsAreReadAndTheTearCountsSaved)
{
    const QString app = globals().SettingsAppName;
    // The four digits of Ttt split into two halves: "06" sets Comtear to 6 and "10" sets
    // ComtearOut to 10.
    SaveSetting(app, ReportViewSection, QStringLiteral("Ttt"), QStringLiteral("0610"));
    // The Bold key's number gives the colour of the bold box TXt[1].
    SaveSetting(app, ReportViewSection, QStringLiteral("Bold"), QString::number(colourNumber(0, 128, 0)));
    SaveSetting(app, ReportViewSection, QStringLiteral("Winp"), QStringLiteral("1"));
    report(QStringLiteral("r.txt"), pages(1));
    auto v = open();
    EXPECT_EQ(v->Comtear->currentText(), QStringLiteral("6"));
    EXPECT_EQ(v->ComtearOut->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(v->Chtear->isChecked());
    EXPECT_TRUE(v->OptWinMode->isChecked());
    EXPECT_EQ(v->TXt[1]->colour(), QColor(0, 128, 0));

    // Each combo change rewrites Ttt at once; only its own half changes, "0610" becoming "0310"
    // and then "0300".
    v->Comtear->setCurrentIndex(3);
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Ttt")), QStringLiteral("0310"));
    v->ComtearOut->setCurrentIndex(0);
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Ttt")), QStringLiteral("0300"));

    v->OptCharMode->click();
    // Choosing the character mode saves Winp as "0" straight away.
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Winp")), QStringLiteral("0"));
}

TEST_F(FrmReportTest, ColourChoiceIsSavedAndACancelChangesNothing)
{
    const QString app = globals().SettingsAppName;
    report(QStringLiteral("r.txt"), pages(1));
    auto v = open();
    // The colour dialog answers in turn: first a cancel (nullopt), then the colour (10,20,30).
    dialogs.colors = {std::nullopt, QColor(10, 20, 30)};
    QTest::mouseDClick(v->TXt[1], Qt::LeftButton);
    EXPECT_EQ(v->TXt[1]->colour(), QColor(128, 0, 0));
    EXPECT_TRUE(GetSetting(app, ReportViewSection, QStringLiteral("Bold")).isEmpty());

    QTest::mouseDClick(v->TXt[1], Qt::LeftButton);
    EXPECT_EQ(v->TXt[1]->colour(), QColor(10, 20, 30));
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Bold")),
              QString::number(colourNumber(10, 20, 30)));
    // Saving one colour writes the Cond key as well.
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Cond")), QStringLiteral("8388736"));
    // The new colour styles the next page shown.
    report(QStringLiteral("b.txt"), (L(PrtBoldOn) + QStringLiteral("B") + L(PrtBoldOff) + QStringLiteral("\f")).toLatin1());
    auto w = open();
    // A viewer opened after the save styles its bold run with the new colour.
    EXPECT_EQ(formatAt(w->Rt1, 2).foreground().color(), QColor(10, 20, 30));
    // The normal-text box has no colour choice.
    QTest::mouseDClick(v->TXt[2], Qt::LeftButton);
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST_F(FrmReportTest, EditContinuousViewAndCaret)
{
    report(QStringLiteral("r.txt"), pages(3));
    auto v = open();
    v->show();
    EXPECT_TRUE(v->Rt1->isReadOnly());
    // A real mouse press is used because the left press on Edit also unticks the styles, as the
    // message below states.
    QTest::mouseClick(v->Check2, Qt::LeftButton);
    EXPECT_TRUE(v->Check2->isChecked());
    EXPECT_FALSE(v->Rt1->isReadOnly());
    EXPECT_TRUE(v->Op[1]->isChecked()) << "editing chooses Current Page";
    EXPECT_FALSE(v->Check1->isChecked()) << "a left press on Edit turns the styles off";

    v->Check3->click();
    // The continuous view shows the whole file unstyled, with CRLF turned to LF.
    EXPECT_EQ(displayText(v->Rt1), QString::fromLatin1(pages(3)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Next still moves the page while the continuous view stays ticked.
    v->CmdNxt->click();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 2/3"));
    EXPECT_TRUE(v->Check3->isChecked());
    // Unticking runs the loading again, which starts from page 1.
    v->Check3->click();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/3"));

    QTest::mouseClick(v->Rt1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    v->updateCaretCaption();
    // The caption's column counts from 0 and its line from 1 for the caret at the very start.
    EXPECT_EQ(v->windowTitle(), QStringLiteral(" Report View   [ Col : 0 Line : 1 ]   0"));
}

TEST_F(FrmReportTest, ReloadKeepsItsOwnFileWhenAnotherReportIsWritten)
{
    // report returns the path of the file it wrote, which is the one this viewer opens.
    const QString mine = report(QStringLiteral("mine.txt"), pages(2));
    auto v = open(mine);
    v->show();
    // Another report writer names its report for the next viewer.
    report(QStringLiteral("other.txt"), pages(4));
    v->Check3->click();
    v->Check3->click(); // unticked: the loading steps again
    // Reloading reads the viewer's own file, not the newer other.txt that the fixture named for
    // the next viewer.
    EXPECT_EQ(v->ViewerFile, mine);
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/2"));
}

TEST_F(FrmReportTest, ResizeRunsTheActivationSteps)
{
    report(QStringLiteral("three.txt"), pages(3));
    auto v = open();
    v->show();
    EXPECT_EQ(v->Tend->toolTip(), QStringLiteral("  3  : Maximum "));
    const QString two = QDir(globals().TempDir).filePath(QStringLiteral("two.txt"));
    writeReportBytes(two, pages(2));
    // The import's file dialog will answer with two.txt.
    dialogs.paths = {two};
    v->CmdImport->click();
    v->Op[2]->click();
    ASSERT_TRUE(v->Tst->isEnabled());

    // The resize is delivered only once events are processed.
    v->resize(v->width() + 40, v->height() + 30);
    QApplication::processEvents();
    EXPECT_TRUE(v->Op[0]->isChecked()) << "All Pages chosen again";
    EXPECT_FALSE(v->Tst->isEnabled());
    // The maximum follows the imported file of 2 pages, not the 3 first opened.
    EXPECT_EQ(v->Tend->toolTip(), QStringLiteral("  2  : Maximum ")) << "the range's maximum of the file shown";
}

TEST_F(FrmReportTest, CalculatorPictureShiftsWhileTheMouseIsOnIt)
{
    report(QStringLiteral("r.txt"), pages(1));
    auto v = open();
    v->show();
    EXPECT_EQ(v->Image1->toolTip(), QStringLiteral("Calculator"));
    const QPoint rest = v->Image1->pos();
    // The same enter event is sent twice, to show that the picture moves on the first entry only.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(v->Image1, &enter);
    EXPECT_EQ(v->Image1->pos(), rest + QPoint(1, 1)) << "one pixel (15 twips) right and down";
    QApplication::sendEvent(v->Image1, &enter);
    EXPECT_EQ(v->Image1->pos(), rest + QPoint(1, 1)) << "shifted once only";
    // A move over the window itself at (1,1), outside the picture, puts it back.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), v->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v.get(), &move);
    EXPECT_EQ(v->Image1->pos(), rest) << "the window's free surface moves it back";
}

TEST_F(FrmReportTest, ImportShowsTheNewFileFromItsFirstPage)
{
    report(QStringLiteral("six.txt"), pages(6));
    auto v = open();
    v->show();
    v->CmdLast->click();
    const QString other = QDir(globals().TempDir).filePath(QStringLiteral("other.txt"));
    writeReportBytes(other, pages(2));
    // The first import gets an empty path, which counts as a cancel; the second gets the two-page
    // file.
    dialogs.paths = {QString(), other};
    v->CmdImport->click(); // cancelled
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 6/6"));
    v->CmdImport->click();
    EXPECT_EQ(v->ViewerFile, other);
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/2"));
    EXPECT_FALSE(v->Text2->isVisibleTo(v.get()));
    // Both imports opened the file dialog, and each opening is recorded with this title.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("[ TXT File Only ]Select A File From Which To Retrive Data"));
}

TEST_F(FrmReportTest, SeveralViewersKeepTheirOwnFilesAndWorkFolders)
{
    for (int i = 0; i < 3; ++i) {
        report(QStringLiteral("r%1.txt").arg(i), pages(i + 1));
        // Each call opens a new viewer for the report just written.
        ShowReport(0);
    }
    QList<FrmReport*> viewers;
    // Collects the visible viewer windows among all top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<FrmReport*>(w); v != nullptr && v->isVisible()) {
            viewers.append(v);
        }
    }
    ASSERT_EQ(viewers.size(), 3);
    QStringList files;
    QStringList folders;
    for (FrmReport* v : viewers) {
        files << v->ViewerFile;
        folders << v->workFolder();
        // For example, file r1.txt gives baseName "r1", then "1" after mid(1), so 1 + 1 = 2 pages
        // are expected.
        EXPECT_EQ(v->pageCount(), QFileInfo(v->ViewerFile).baseName().mid(1).toInt() + 1);
        EXPECT_TRUE(v->isMaximized());
    }
    // After duplicates are removed, a size of 3 proves that every viewer has its own file and its
    // own folder.
    files.removeDuplicates();
    folders.removeDuplicates();
    EXPECT_EQ(files.size(), 3);
    EXPECT_EQ(folders.size(), 3);
    for (FrmReport* v : viewers) {
        EXPECT_TRUE(QFile::exists(v->mailAttachmentPath()));
        v->close();
    }
    // Runs the deletions queued by the closes, so that no viewer outlives this test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrmReportTest, SharedViewerKeepsItsFileWhenShownAgain)
{
    const QString first = report(QStringLiteral("first.txt"), pages(2));
    // The first call opens the shared viewer on the first file.
    FrmReport* shared = FrmReport::showShared(first);
    shared->CmdNxt->click();
    const QString second = report(QStringLiteral("second.txt"), pages(4));
    // A second call returns the same window and keeps its first file: still 2 pages, and still on
    // page 2.
    EXPECT_EQ(FrmReport::showShared(second), shared);
    EXPECT_EQ(shared->pageCount(), 2);
    EXPECT_EQ(shared->LbPageNo->text(), QStringLiteral("Page 2/2"));
    shared->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the closed viewer is deleted, no shared instance remains.
    EXPECT_EQ(FrmReport::sharedInstance(), nullptr);
}
