// A long page in the page display: put in a part at a time, the rest as the
// user comes near its end, styled alike whatever part a run lies in; what
// "Current Page" prints is the whole page all the same, and the page
// buttons show the page again from the report held in memory.

#include "ViewerFixture.h"
#include "common/PrinterControlStrings.h"
#include "viewer/ControlPairs.h"
#include "viewer/screens/StyledText.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace mb;
using namespace mb::viewer;

namespace {

// Lines of a report without form feeds, each with a bold name; one bold run
// opens on line 4990 and closes on line 5010, across the first part's end.
constexpr int Lines = 6000;

QByteArray longReport()
{
    QByteArray out;
    for (int n = 1; n <= Lines; ++n) {
        out += "LINE " + QByteArray::number(n) + " " + PrtBoldOn + "NAME" + PrtBoldOff + " " +
               PrtUnderlineOn + "u" + PrtUnderlineOff;
        if (n == 4990) {
            out += PrtDoubleOn + "OPEN";
        }
        if (n == 5010) {
            out += "CLOSE" + PrtDoubleOff;
        }
        out += "\r\n";
    }
    return out;
}

struct FormatRun {
    int start;
    int length;
    QTextCharFormat format;
    bool operator==(const FormatRun&) const = default;
};

// The document's text as runs of one character format each.
QList<FormatRun> formatRuns(const QTextDocument* doc)
{
    QList<FormatRun> runs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!runs.isEmpty() && runs.back().format == f.charFormat() &&
                runs.back().start + runs.back().length == f.position()) {
                runs.back().length += f.length();
            } else {
                runs.append({f.position(), f.length(), f.charFormat()});
            }
        }
    }
    return runs;
}

class LongPageTest : public test::ViewerFixture {};

} // namespace

TEST_F(LongPageTest, PutInAPartAtATimeAndStyledAsAWhole)
{
    report(QStringLiteral("long.txt"), longReport());
    auto v = open();
    v->resize(800, 600);
    v->show();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/1"));
    QTextDocument* doc = v->Rt1->document();
    const int firstPart = doc->blockCount();
    EXPECT_LT(firstPart, Lines) << "the display holds the first part";
    EXPECT_FALSE(v->displayComplete());

    // The user drags the scroll bar to the end of what is shown (laid out
    // while the program waits): the next part comes in.
    QScrollBar* bar = v->Rt1->verticalScrollBar();
    for (int i = 0; i < 100 && doc->blockCount() == firstPart; ++i) {
        QApplication::processEvents();
        bar->setValue(bar->maximum());
    }
    EXPECT_GT(doc->blockCount(), firstPart);

    v->completeDisplay();
    ASSERT_EQ(doc->blockCount(), Lines + 1) << "every line, and the form feed that ends the page";
    EXPECT_EQ(displayText(v->Rt1), QString::fromLatin1(longReport()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                                       QLatin1Char(FormFeed));
    // Styled part by part as the whole page is styled at once.
    QTextDocument whole;
    whole.setDefaultFont(doc->defaultFont());
    whole.setPlainText(displayText(v->Rt1));
    styleDocument(&whole, displayPairs(), v->styleLook());
    EXPECT_TRUE(formatRuns(doc) == formatRuns(&whole));
    const int close = static_cast<int>(displayText(v->Rt1).indexOf(QStringLiteral("CLOSE")));
    EXPECT_DOUBLE_EQ(formatAt(v->Rt1, close).fontPointSize(), 20.0) << "the run across the parts' end";
}

TEST_F(LongPageTest, CurrentPagePrintsTheWholePageWhileAPartIsShown)
{
    report(QStringLiteral("long.txt"), longReport());
    auto v = open();
    v->show();
    ASSERT_FALSE(v->displayComplete());
    v->CmdPrint->click();
    v->Op[1]->click();
    v->CmdOk->click();
    ASSERT_EQ(queues.jobs.size(), 1u);
    QFile printed(QDir(v->workFolder()).filePath(QStringLiteral("Currnt.prn")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), longReport() + "\f");
}

TEST_F(LongPageTest, PageButtonsShowThePageAgainFromMemory)
{
    const QString path = report(QStringLiteral("long.txt"), longReport());
    auto v = open();
    v->show();
    v->Check1->setChecked(false); // plain: the styling has a test of its own
    // The report may go from the disk: paging no longer reads it.
    QFile::remove(path);
    for (QPushButton* b : {v->CmdNxt, v->CmdLast, v->CmdBck, v->CmdFst}) {
        SCOPED_TRACE(b->text().toStdString());
        b->click();
        EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/1"));
        EXPECT_TRUE(displayText(v->Rt1).startsWith(QStringLiteral("LINE 1 ")));
        EXPECT_FALSE(v->displayComplete());
    }
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(LongPageTest, RemoveEscChrTakesTheCodesOutOfTheWholePage)
{
    report(QStringLiteral("long.txt"), longReport());
    auto v = open();
    v->show();
    ASSERT_FALSE(v->displayComplete());
    v->Label10->clicked();
    v->completeDisplay();
    const QString text = displayText(v->Rt1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("LINE 6000 NAME u\n\f")));
    EXPECT_EQ(text.count(QStringLiteral("NAME")), Lines);
    EXPECT_FALSE(text.contains(QLatin1Char('\x1b')));
}
