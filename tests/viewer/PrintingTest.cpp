// Printing from the viewer's print frame: the raw ("Dos") job of all pages,
// the current page and a range, the frame's checks and messages, and the
// styled ("Windows") printing to a PDF file.

#include "ViewerFixture.h"
#include "common/PrinterControlStrings.h"
#include "support/Golden.h"
#include "support/WorkDisk.h"
#include "support/WorkFolderCauses.h"
#include "viewer/RawPrintJob.h"
#include "viewer/screens/PrintFile.h"
#include "viewer/screens/PrintTarget.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTimer>

#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace mb;
using namespace mb::viewer;

namespace {

const QByteArray TwoPages = QByteArrayLiteral("ABC TEXTILES\r\nLine two\r\n\f\r\nPAGE 2\r\n\f\r\n");

// What the viewer sends before the text with draft on, 12 inches and no
// tear counts (and nothing after the text): ESC P (10 cpi), ESC x NUL
// (draft), ESC C NUL 12 (page length), and the page length once more where
// the tear-in feeds end.
const QByteArray JobSetUp = QByteArrayLiteral("\x1bP" "\x1bx\x00" "\x1b" "C\x00\x0c" "\x1b" "C\x00\x0c");

int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) {
        ++n;
    }
    return n;
}

class PrintingTest : public test::ViewerFixture {
protected:
    // Opens the viewer and its print frame.
    std::unique_ptr<FrmReport> openFrame()
    {
        auto v = open();
        v->show();
        v->CmdPrint->click();
        return v;
    }
};

} // namespace

TEST_F(PrintingTest, DosModeAllPagesSendsTheGoldenStream)
{
    const QString path = report(QStringLiteral("two-pages.txt"), TwoPages);
    globals().PaperHeightInches = 12;
    auto v = openFrame();
    EXPECT_EQ(globals().PaperHeightInches, 6) << "the viewer's set-up proposes 6 inches to the next report";
    EXPECT_EQ(v->ComPaperHeight->currentText(), QStringLiteral("12"));
    EXPECT_EQ(v->CboPrinters->currentText(), QStringLiteral("Epson-LX300"));
    EXPECT_EQ(v->LaDefult->text(), QStringLiteral("Defult Printer :Epson-LX300"));
    EXPECT_TRUE(v->ChDraft->isChecked());
    v->Comtear->setCurrentIndex(2);
    v->ComtearOut->setCurrentIndex(3);
    EXPECT_TRUE(v->Frame1->isVisible());

    v->CmdOk->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ..."));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printing.... "));
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("Epson-LX300"));
    EXPECT_EQ(queues.jobs[0].documentName, QStringLiteral("two-pages.txt"));
    test::expectMatchesGolden(queues.jobs[0].bytes, QStringLiteral("viewer/golden/raw-viewer-two-pages.prn"));
    EXPECT_FALSE(v->Frame1->isVisible());
    EXPECT_EQ(v->ViewerFile, path);
}

TEST_F(PrintingTest, AnswerNoPrintsNothingAndKeepsTheFrame)
{
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    dialogs.answers = {Answer::No};
    v->CmdOk->click();
    EXPECT_TRUE(queues.jobs.empty());
    EXPECT_TRUE(v->Frame1->isVisible());
}

TEST_F(PrintingTest, CurrentPagePrintsThePageAsEditedFromTheViewersWorkFolder)
{
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    v->CmdNxt->click();
    QTest::mouseClick(v->Check2, Qt::LeftButton); // Edit: chooses Current Page
    ASSERT_TRUE(v->Op[1]->isChecked());
    v->Rt1->moveCursor(QTextCursor::End);
    QTest::keyClicks(v->Rt1, QStringLiteral("END"));
    v->CmdOk->click();
    ASSERT_EQ(queues.jobs.size(), 1u);
    // Each line of the file followed by CR LF, but the one that holds the
    // form feed.
    EXPECT_EQ(queues.jobs[0].bytes, JobSetUp + "\r\nPAGE 2\r\n\fEND");
    EXPECT_EQ(queues.jobs[0].documentName, QStringLiteral("Currnt.prn"));
    EXPECT_TRUE(QFile::exists(QDir(v->workFolder()).filePath(QStringLiteral("Currnt.prn"))));
    EXPECT_TRUE(v->workFolder().startsWith(globals().TempDir));
}

// A report of three pages, each larger than a block of the disk (4 KB),
// so that a page file stops where the room of a block ends.
QByteArray threeLargePages()
{
    QByteArray bytes;
    for (int page = 1; page <= 3; ++page) {
        bytes += "PAGE " + QByteArray::number(page) + "\r\n";
        for (int line = 0; line < 100; ++line) {
            bytes += QByteArray(60, char('A' + line % 26)) + "\r\n";
        }
        bytes += "\f";
    }
    return bytes;
}

// The disk of the viewer's work folder is full (no room at all, or room
// for part of the page file): a Dos-mode print of the current page or of a
// range says what failed, that nothing was printed and to free room on
// that disk, sends nothing, and leaves no part of its page file.
TEST_F(PrintingTest, ADosPrintOfPagesOnAFullWorkFolderSaysThatNothingWasPrintedAndLeavesNoPartOfItsFile)
{
    for (const int option : {1, 2}) {
        for (const qint64 room : {qint64(0), qint64(4096)}) {
            SCOPED_TRACE(std::string(option == 1 ? "Current Page" : "Page Range") +
                         (room == 0 ? ", no room" : ", room for 4 KB"));
            test::WorkDisk disk;
            if (!disk.available()) {
                GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
            }
            report(QStringLiteral("r.txt"), threeLargePages());
            auto v = openFrame();
            const QDir work(v->workFolder());
            dialogs.asked.clear();
            v->Op[option]->click();
            v->Tst->setText(QStringLiteral("1"));
            v->Tend->setText(QStringLiteral("2"));
            disk.leaveRoom(room);
            v->CmdOk->click();
            ASSERT_EQ(dialogs.asked.size(), 2u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialogs.asked[1].text,
                      QStringLiteral("Cannot write a work file in %1: No space left on device. Nothing was printed; free "
                                     "room on that disk and print again.")
                          .arg(QDir::toNativeSeparators(work.absolutePath())));
            EXPECT_EQ(dialogs.asked[1].title, PrinterErrorTitle);
            EXPECT_TRUE(queues.jobs.empty());
            EXPECT_TRUE(work.entryList({QStringLiteral("*.prn")}, QDir::Files).isEmpty())
                << work.entryList({QStringLiteral("*.prn")}, QDir::Files).join(QLatin1Char(' ')).toStdString();
            v.reset();
        }
    }
}

// The page file or its folder cannot be made: a Dos-mode print of the
// current page or of a range says what failed, from the system's own
// cause, and that nothing was printed, and hands no job over; to free room
// on the disk only where the disk is full (no inode left), never for a
// read-only disk, a folder not of this user or a name too long.
TEST_F(PrintingTest, ADosPrintOfPagesTellsWhyItsPageFileCannotBeMadeAndFreeingRoomOnlyForAFullDisk)
{
    if (const test::WorkDisk disk; !disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    const QString freeRoom = QStringLiteral(". Nothing was printed; free room on that disk and print again.");
    const QString nothing = QStringLiteral("; nothing was printed.");
    struct Cause {
        const char* name;
        // Makes the cause around the viewer `open` opens; gives what the
        // print then says.
        std::function<std::shared_ptr<void>(const std::function<QString()>& open, QString& told)> make;
    };
    const Cause causes[] = {
        {"a full disk: no inode left",
         [&](const std::function<QString()>& open, QString& told) {
             auto disk = std::make_shared<test::WorkDisk>();
             const QString folder = open();
             disk->takeEveryInode();
             told = QStringLiteral("Cannot write a work file in %1: No space left on device").arg(folder) + freeRoom;
             return disk;
         }},
        {"a read-only disk",
         [&](const std::function<QString()>& open, QString& told) {
             auto disk = std::make_shared<test::WorkDisk>();
             const QString folder = open();
             disk->makeReadOnly();
             told = QStringLiteral("Cannot write a work file in %1: Read-only file system").arg(folder) + nothing;
             return disk;
         }},
        {"a work folder not of this user",
         [&](const std::function<QString()>&, QString& told) {
             auto folder = std::make_shared<test::WorkFolderNotOwn>();
             told = QStringLiteral("The work folder %1 is not a folder of this user").arg(folder->folder()) + nothing;
             return folder;
         }},
        {"a name too long",
         [&](const std::function<QString()>&, QString& told) {
             auto folder = std::make_shared<test::WorkFolderNameTooLong>();
             told = QStringLiteral("Cannot create a work folder in %1: File name too long").arg(folder->folder()) +
                    nothing;
             return folder;
         }},
    };
    for (const Cause& cause : causes) {
        for (const int option : {1, 2}) {
            SCOPED_TRACE(std::string(option == 1 ? "Current Page" : "Page Range") + ", " + cause.name);
            std::unique_ptr<FrmReport> v;
            QString expected;
            // The viewer's own folder, made before the disk turns (a folder
            // not of this user, a name too long: before the viewer opens).
            const auto held = cause.make(
                [&] {
                    report(QStringLiteral("r.txt"), pages(3));
                    v = openFrame();
                    return QDir::toNativeSeparators(QDir(v->workFolder()).absolutePath());
                },
                expected);
            if (!v) {
                report(QStringLiteral("r.txt"), pages(3));
                v = openFrame();
            }
            v->Op[option]->click();
            v->Tst->setText(QStringLiteral("1"));
            v->Tend->setText(QStringLiteral("2"));
            dialogs.asked.clear();
            v->CmdOk->click();
            ASSERT_EQ(dialogs.asked.size(), 2u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialogs.asked[1].text, expected);
            EXPECT_EQ(dialogs.asked[1].title, PrinterErrorTitle);
            EXPECT_TRUE(queues.jobs.empty());
            v.reset();
        }
    }
}

TEST_F(PrintingTest, EachPageOptionSendsItsBytesAlsoInTheContinuousView)
{
    report(QStringLiteral("r.txt"), pages(3));
    const QByteArray all = "PAGE 1\r\nline of page 1\r\n\fPAGE 2\r\nline of page 2\r\n\fPAGE 3\r\nline of page 3\r\n\f";
    const QByteArray second = "\r\nPAGE 2\r\nline of page 2\r\n\f";
    struct Case {
        const char* name;
        bool continuous;
        int option;
        QByteArray text;
    };
    const std::vector<Case> cases = {
        {"all pages", false, 0, all},
        {"current page", false, 1, second},
        {"page range 2 to 2", false, 2, second},
        {"all pages in the continuous view", true, 0, all},
        {"current page in the continuous view: the page the user is on", true, 1, second},
        {"page range in the continuous view", true, 2, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        queues.jobs.clear();
        globals().PaperHeightInches = 12;
        auto v = openFrame();
        v->CmdNxt->click();
        if (c.continuous) {
            v->Check3->click();
            ASSERT_TRUE(displayText(v->Rt1).startsWith(QStringLiteral("PAGE 1\nline of page 1\n\f\nPAGE 2")));
        }
        v->Op[c.option]->click();
        v->Tst->setText(QStringLiteral("2"));
        v->Tend->setText(QStringLiteral("2"));
        v->CmdOk->click();
        ASSERT_EQ(queues.jobs.size(), 1u);
        EXPECT_EQ(queues.jobs[0].bytes, JobSetUp + c.text);
    }
}

TEST_F(PrintingTest, PageRangeIsCheckedThenPrinted)
{
    report(QStringLiteral("r.txt"), pages(3));
    struct Case {
        const char* name;
        QString first, last;
        QString wantFirst, wantLast;
        QByteArray text; // the text of the job; empty: no job at all
        bool refused;
    };
    const std::vector<Case> cases = {
        {"one page: empty last takes the first", "2", "", "2", "2",
         "\r\nPAGE 2\r\nline of page 2\r\n\f", false},
        {"two pages, first 0 becomes 1", "0", "2", "1", "2",
         "PAGE 1\r\nline of page 1\r\n\fPAGE 2\r\nline of page 2\r\n\f", false},
        {"last beyond the report", "3", "40", "3", "3", "\r\nPAGE 3\r\nline of page 3\r\n\f", false},
        {"first beyond the report: set-up and tears only", "15", "", "15", "3", "", false},
        {"both empty: refused", "", "", "1", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        queues.jobs.clear();
        dialogs.asked.clear();
        globals().PaperHeightInches = 12; // each viewer proposes what the last set-up left
        auto v = openFrame();
        v->Op[2]->click();
        ASSERT_TRUE(v->Tst->isEnabled());
        v->Tst->setText(c.first);
        v->Tend->setText(c.last);
        v->CmdOk->click();
        EXPECT_EQ(v->Tst->text(), c.wantFirst);
        EXPECT_EQ(v->Tend->text(), c.wantLast);
        if (c.refused) {
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("plese Check Velue...")});
            EXPECT_TRUE(queues.jobs.empty());
            EXPECT_TRUE(v->Frame1->isVisible());
            continue;
        }
        ASSERT_EQ(queues.jobs.size(), 1u);
        EXPECT_EQ(queues.jobs[0].documentName, QStringLiteral("RANGE.prn"));
        EXPECT_EQ(queues.jobs[0].bytes, JobSetUp + c.text);
    }
}

TEST_F(PrintingTest, CopiesPitchAndPaperHeight)
{
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    // Copies follow the scroll bar: up raises the count.
    v->VScroll1->setValue(100);
    EXPECT_EQ(v->Text3->text(), QStringLiteral("0"));
    v->CmdOk->click();
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].bytes, JobSetUp) << "no copy of the text";

    // Pitch boxes: 10 cpi clears the others; 12 and 17 may go together.
    v->Ch10->click();
    v->Ch12->click();
    EXPECT_FALSE(v->Ch10->isChecked());
    v->Ch17->click();
    EXPECT_TRUE(v->Ch12->isChecked());
    v->Text3->setText(QStringLiteral("1"));
    v->ComPaperHeight->setEditText(QString());
    v->CmdOk->click();
    ASSERT_EQ(queues.jobs.size(), 2u);
    EXPECT_TRUE(queues.jobs[1].bytes.startsWith(QByteArrayLiteral("\x1bP\x1bx") + '\0' + PrtElite + PrtCondensedOn +
                                                QByteArrayLiteral("\x1b" "C") + '\0' + '\x06'));
    EXPECT_EQ(v->ComPaperHeight->currentText(), QStringLiteral("6"));

    // A paper height that does not fit in the job's one byte is refused.
    v->ComPaperHeight->setEditText(QStringLiteral("300"));
    dialogs.asked.clear();
    v->CmdOk->click();
    EXPECT_EQ(queues.jobs.size(), 2u);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("The paper height must be a whole number of inches from 1 to 255.")});
}

TEST_F(PrintingTest, WithoutPrintersTheMessagesOfTheFrameAndTheJob)
{
    queues.queues.clear();
    queues.defaultQueue.clear();
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("No Printers Installed to do the Print job"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Information Window"));
    EXPECT_TRUE(v->Frame1->isVisible());
    dialogs.asked.clear();
    v->CmdOk->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ..."),
                           QStringLiteral("No printer is chosen and this computer has no default printer: choose a "
                                          "printer in the list, or make one the default printer.")}));
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Printer Error Information"));
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Information);
}

TEST_F(PrintingTest, ModulePrintFileTellsAMissingFile)
{
    PrintFile(QStringLiteral("/nonexistent/abc.txt"), QStringLiteral("Epson-LX300"), QString(), 0, 6, 6, false, 0, 0);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("File /nonexistent/abc.txt does not exists")});
    EXPECT_TRUE(queues.jobs.empty());
}

TEST_F(PrintingTest, WindowsModePrintsStyledPagesToAPdfFile)
{
    report(QStringLiteral("r.txt"),
           pages(3).replace("PAGE 2", "\x1b" "EPAGE\x1b" "F \x0f" "2\x12"));
    auto v = openFrame();
    v->OptWinMode->click();
    ASSERT_TRUE(v->FrmWin->isEnabled());
    v->Text3->setText(QStringLiteral("2"));
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("all.pdf"));
    dialogs.paths = {pdf};
    v->CmdOk->click();
    ASSERT_TRUE(QFile::exists(pdf)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 6) << "three pages, two copies each";
    EXPECT_FALSE(v->Frame1->isVisible());
    EXPECT_TRUE(queues.jobs.empty()) << "no raw job in Windows mode";
}

TEST_F(PrintingTest, WindowsModeCurrentPageRangeAndCopiesZero)
{
    report(QStringLiteral("r.txt"), pages(4));
    auto v = openFrame();
    v->OptWinMode->click();

    struct Case {
        const char* name;
        int option;
        QString first, last, copies;
        int pdfPages; // -1: nothing printed, no file asked for
    };
    const std::vector<Case> cases = {
        {"current page", 1, {}, {}, QStringLiteral("1"), 1},
        {"range checked as the frame does", 2, QStringLiteral("3"), QStringLiteral("99"), QStringLiteral("1"), 2},
        {"copies 0 prints nothing", 0, {}, {}, QStringLiteral("0"), -1},
        {"copies empty prints nothing", 0, {}, {}, QString(), -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        v->CmdPrint->click();
        v->Op[c.option]->click();
        v->Tst->setText(c.first);
        v->Tend->setText(c.last);
        v->Text3->setText(c.copies);
        const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("p%1.pdf").arg(++n));
        dialogs.paths = {pdf};
        v->CmdOk->click();
        if (c.pdfPages < 0) {
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_EQ(dialogs.paths.size(), 1u) << "no file asked for";
        } else {
            EXPECT_EQ(pdfPageCount(pdf), c.pdfPages);
        }
        dialogs.paths.clear();
    }
}

TEST_F(PrintingTest, PrintDialogOptionCancelledPrintsNothing)
{
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    v->OptWinMode->click();
    v->Chwinprint->click();
    dialogs.printerAnswers = {false};
    v->CmdOk->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, QStringLiteral("printer"));
    EXPECT_TRUE(v->Frame1->isVisible());
}

// Every control string of the printer set is taken out of a styled print
// and of a plain one, paired or not: the 12-pitch string of an invoice
// heading, a 10-pitch string closing a ledger book, a bold start left open
// before a total, a bold pair. None shows as a box or a stray letter.
TEST_F(PrintingTest, APdfHoldsNoControlString)
{
    const QByteArray bytes = PrtElite + "   TAX INVOICE\r\n" + PrtBoldOn + "Total NtWt  12.5\r\n" + PrtBoldOn +
                             "Net" + PrtBoldOff + " 40\r\n" + PrtCondensedOff + "Closing" + PrtPica + "\r\n\f\r\n";
    for (const bool styled : {true, false}) {
        SCOPED_TRACE(styled ? "styled" : "plain");
        report(QStringLiteral("r.txt"), bytes);
        auto v = openFrame();
        v->Check1->setChecked(styled);
        v->OptWinMode->click();
        v->Text3->setText(QStringLiteral("1"));
        const QString pdf = QDir(globals().TempDir).filePath(styled ? QStringLiteral("s.pdf") : QStringLiteral("p.pdf"));
        dialogs.paths = {pdf};
        v->CmdOk->click();
        ASSERT_TRUE(QFile::exists(pdf)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        EXPECT_EQ(lines, (QStringList{QStringLiteral("TAX INVOICE"), QStringLiteral("Total NtWt 12.5"),
                                      QStringLiteral("Net 40"), QStringLiteral("Closing")}));
    }
}

// The PDF file dialog never starts in the work folder, which the next start
// empties: it starts in the user's documents folder, then in the folder of
// the last PDF saved.
TEST_F(PrintingTest, ThePdfDialogStartsWhereAFileIsKept)
{
    const QString first = pdfStartFolder();
    EXPECT_FALSE(first.startsWith(globals().TempDir)) << first.toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(first, QFileInfo(documents).isDir() ? documents : QDir::homePath());

    QTemporaryDir kept;
    report(QStringLiteral("r.txt"), TwoPages);
    auto v = openFrame();
    v->OptWinMode->click();
    v->Text3->setText(QStringLiteral("1"));
    dialogs.paths = {QDir(kept.path()).filePath(QStringLiteral("invoice.pdf"))};
    v->CmdOk->click();
    ASSERT_TRUE(QFile::exists(QDir(kept.path()).filePath(QStringLiteral("invoice.pdf"))));
    EXPECT_EQ(pdfStartFolder(), QFileInfo(kept.path()).absoluteFilePath());
}

namespace {

// The text lines of a PDF file as laid out on its pages, blank ones left
// out.
QStringList pdfLines(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000)) {
        return {};
    }
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        }
    }
    return lines;
}

} // namespace

// The account list by group ends with its closing rule after the last form
// feed: one page, which a range of page 2 to 2 does not pass (no sheet is
// fed for it), and which a print of the whole report prints with the rule,
// as the file holds it.
TEST_F(PrintingTest, TheRuleAfterTheLastFormFeedIsNoPageButIsPrintedWithTheWholeReport)
{
    const QByteArray rule(40, '-');
    report(QStringLiteral("accounts.txt"),
           "ACCOUNT LIST\r\nReport Over--- Page No : 1\r\n\f\r\n" + rule + "\r\n");
    auto v = openFrame();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/1"));

    v->Op[2]->click();
    v->Tst->setText(QStringLiteral("2"));
    v->Tend->setText(QStringLiteral("2"));
    v->CmdOk->click();
    ASSERT_EQ(queues.jobs.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    // The set-up and nothing else: no rule, no form feed feeding a sheet.
    RawJobOptions o;
    o.kind = RawJobKind::Viewer;
    o.draft = true;
    o.paperHeight = v->ComPaperHeight->currentText().toInt();
    EXPECT_EQ(queues.jobs[0].bytes, buildRawPrintJob(QByteArray(), o));

    v->CmdPrint->click();
    v->Op[0]->click();
    v->OptWinMode->click();
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("accounts.pdf"));
    dialogs.paths = {pdf};
    v->CmdOk->click();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfLines(pdf), (QStringList{QStringLiteral("ACCOUNT LIST"), QStringLiteral("Report Over--- Page No : 1"),
                                          QString::fromLatin1(rule)}));
}

// A register of wide lines and long pages printed to a PDF: each report
// line on one line and each report page on one sheet, its text unchanged.
TEST_F(PrintingTest, AWideRegisterKeepsEachLineOnOneLineAndEachPageOnOneSheet)
{
    constexpr int Pages = 3;
    constexpr int LinesPerPage = 66; // 11 inches of 6 lines
    constexpr int Columns = 136;     // a condensed register line
    QByteArray bytes;
    QStringList expected;
    for (int p = 1; p <= Pages; ++p) {
        for (int l = 1; l <= LinesPerPage; ++l) {
            QByteArray line = "P" + QByteArray::number(p) + "L" + QByteArray::number(l).rightJustified(2, '0') + " ";
            line += QByteArray(Columns - line.size() - 4, 'x') + " 9.5";
            bytes += line + "\r\n";
            expected << QString::fromLatin1(line);
        }
        bytes += "\f\r\n";
    }
    report(QStringLiteral("register.txt"), bytes);
    auto v = openFrame();
    v->OptWinMode->click();
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("register.pdf"));
    dialogs.paths = {pdf};
    v->CmdOk->click();
    EXPECT_EQ(pdfPageCount(pdf), Pages);
    EXPECT_EQ(pdfLines(pdf), expected);
}

// A document printed with a page range from the print dialog: its pages
// numbered at the foot, the pages left out taking no sheet, and a range
// beyond the document printing nothing and saying so.
TEST_F(PrintingTest, ADocumentPrintKeepsThePageRangeAndNumbersThePages)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("ONE"));
    for (const QString& page : {QStringLiteral("TWO"), QStringLiteral("THREE")}) {
        QTextBlockFormat breakBefore;
        breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(breakBefore);
        c.insertText(page);
    }
    struct Case {
        const char* name;
        QList<QPair<int, int>> ranges;
        QStringList lines; // empty: nothing printed
    };
    const std::vector<Case> cases = {
        {"all", {}, {"ONE", "1", "TWO", "2", "THREE", "3"}},
        {"1,3", {{1, 1}, {3, 3}}, {"ONE", "1", "THREE", "3"}},
        {"2 to 5", {{2, 5}}, {"TWO", "2", "THREE", "3"}},
        {"4 to 5", {{4, 5}}, {}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dialogs.asked.clear();
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("range%1.pdf").arg(++n));
        printer.setOutputFileName(pdf);
        QPageRanges ranges;
        for (const auto& [from, to] : k.ranges) {
            ranges.addRange(from, to);
        }
        printer.setPageRanges(ranges);
        EXPECT_EQ(printDocument(doc, printer), !k.lines.isEmpty());
        if (k.lines.isEmpty()) {
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_EQ(dialogs.messages(),
                      QStringList{QStringLiteral("The print has 3 pages and none of the pages chosen: nothing was "
                                                 "printed.")});
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
            EXPECT_EQ(pdfPageCount(pdf), k.lines.size() / 2);
            EXPECT_EQ(pdfLines(pdf), k.lines);
        }
    }
}

// A PDF of a report holds the report's characters as the code page of the
// report files gives them: the curly apostrophe and the euro sign.
TEST_F(PrintingTest, APdfShowsTheCodePagesCharacters)
{
    report(QStringLiteral("souza.txt"), QByteArrayLiteral("D\x92SOUZA \x80 500.00\r\n\f\r\n"));
    auto v = openFrame();
    v->OptWinMode->click();
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("souza.pdf"));
    dialogs.paths = {pdf};
    v->CmdOk->click();
    EXPECT_EQ(pdfLines(pdf), QStringList{QStringLiteral("D\u2019SOUZA \u20ac 500.00")});
}

namespace {

// The page count of a PDF file as pdfinfo reads it; -1 when it cannot.
int pdfinfoPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000)) {
        return -1;
    }
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList simplified(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines) {
        out << l.simplified();
    }
    return out;
}

} // namespace

// The Option print with the page as the styling left it (its first
// character selected): the dialog is preset to the whole page and the whole
// page prints. A selection of the user's presets the dialog to it and
// prints only it.
TEST_F(PrintingTest, TheOptionPrintPrintsTheWholePageUnlessTheUserSelectedText)
{
    report(QStringLiteral("r.txt"), QByteArrayLiteral("PAGE ONE\r\nLine two\r\n\f\r\n"));
    auto v = openFrame();
    v->OptWinMode->click();
    v->Chwinprint->click();
    struct Case {
        const char* name;
        std::function<void()> select;
        QPrinter::PrintRange preset;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {"as the styling left it", [] {}, QPrinter::AllPages, {"PAGE ONE", "Line two", "1"}},
        {"a selection of the user's",
         [&v] { v->Rt1->setTextCursor(v->Rt1->document()->find(QStringLiteral("Line two"))); }, QPrinter::Selection,
         {"Line two", "1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        c.select();
        const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("option%1.pdf").arg(++n));
        std::optional<QPrinter::PrintRange> preset;
        dialogs.printerAnswers = {true};
        dialogs.onPrinter = [&](QPrinter& p) {
            preset = p.printRange();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        v->CmdOk->click();
        ASSERT_TRUE(preset.has_value());
        EXPECT_EQ(*preset, c.preset);
        EXPECT_EQ(pdfLines(pdf), c.lines) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(v->Frame1->isVisible());
    }
}

// The Option print of a whole report of twelve pages ("Cont.. " ticked)
// that ends with a closing line after its last form feed: twelve sheets,
// the closing line on the twelfth, as the print of all pages puts it.
TEST_F(PrintingTest, TheOptionPrintPutsTheTextAfterTheLastFormFeedOnTheLastSheet)
{
    report(QStringLiteral("r.txt"), pages(12) + "Report Over\r\n");
    auto v = openFrame();
    v->Check3->click();
    v->OptWinMode->click();
    v->Chwinprint->click();
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("whole.pdf"));
    dialogs.printerAnswers = {true};
    dialogs.onPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    v->CmdOk->click();
    EXPECT_EQ(pdfPageCount(pdf), 12) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    QStringList expected;
    for (int k = 1; k <= 12; ++k) {
        expected << QStringLiteral("PAGE %1").arg(k) << QStringLiteral("line of page %1").arg(k);
        if (k == 12) {
            expected << QStringLiteral("Report Over");
        }
        expected << QString::number(k);
    }
    const QStringList lines = pdfLines(pdf);
    EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('|')).toStdString();
}

// The Option print to a PDF file with copies asked for in its dialog: the
// PDF holds them (a PDF engine makes no copies of its own), collated or
// each page that often in turn, as the dialog says.
TEST_F(PrintingTest, TheOptionPrintToAPdfHoldsTheCopiesAskedFor)
{
    report(QStringLiteral("r.txt"), pages(3));
    auto v = openFrame();
    v->Check3->click(); // the whole report on display
    v->OptWinMode->click();
    v->Chwinprint->click();
    struct Case {
        const char* name;
        bool collate;
        QList<int> pages;
    };
    const std::vector<Case> cases = {
        {"collated", true, {1, 2, 3, 1, 2, 3}},
        {"not collated", false, {1, 1, 2, 2, 3, 3}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("copies%1.pdf").arg(++n));
        dialogs.printerAnswers = {true};
        dialogs.onPrinter = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(2);
            p.setCollateCopies(c.collate);
        };
        v->CmdOk->click();
        EXPECT_EQ(pdfPageCount(pdf), 6) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        QList<int> printed;
        for (const QString& line : pdfLines(pdf)) {
            if (line.startsWith(QStringLiteral("PAGE "))) {
                printed << line.mid(5).toInt();
            }
        }
        EXPECT_EQ(printed, c.pages);
    }
}

// A Windows print whose pages and copies hold no page: it says so after
// the question and keeps the frame; no PDF file is asked for.
TEST_F(PrintingTest, AWindowsPrintOfNoPageSaysSoAndKeepsTheFrame)
{
    struct Case {
        const char* name;
        QByteArray report;
        int option;
        QString first, last, copies;
    };
    const std::vector<Case> cases = {
        {"from past the last page", pages(1), 2, QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1")},
        {"from past the last page of twelve", pages(12), 2, QStringLiteral("13"), QStringLiteral("13"),
         QStringLiteral("1")},
        {"no copies", pages(3), 0, {}, {}, QStringLiteral("0")},
        {"an empty report", QByteArray(), 0, {}, {}, QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        report(QStringLiteral("r.txt"), c.report);
        auto v = openFrame();
        v->OptWinMode->click();
        v->Op[c.option]->click();
        v->Tst->setText(c.first);
        v->Tend->setText(c.last);
        v->Text3->setText(c.copies);
        dialogs.asked.clear();
        dialogs.paths = {QDir(globals().TempDir).filePath(QStringLiteral("none.pdf"))};
        v->CmdOk->click();
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ..."),
                               QStringLiteral("The pages and copies chosen hold no page to print: nothing was "
                                              "printed.")}));
        EXPECT_TRUE(v->Frame1->isVisible());
        EXPECT_EQ(dialogs.paths.size(), 1u) << "no PDF file asked for";
        dialogs.paths.clear();
    }
}

// The Print of the HTML preview of a 96-column invoice: each report page on
// one sheet and each report line whole on one line, as the viewer's own
// page print puts them.
TEST_F(PrintingTest, ThePreviewsPrintKeepsEachLineWholeAndEachPageOnOneSheet)
{
    queues.queues.clear(); // no printer: the print goes to a PDF file
    queues.defaultQueue.clear();
    constexpr int Pages = 2;
    constexpr int LinesPerPage = 60;
    QByteArray bytes;
    QStringList expected;
    for (int p = 1; p <= Pages; ++p) {
        for (int l = 1; l <= LinesPerPage; ++l) {
            QByteArray line = "P" + QByteArray::number(p) + "L" + QByteArray::number(l).rightJustified(2, '0') +
                              " Duplicate for Transporter";
            line += QByteArray(96 - line.size() - 14, ' ') + "Amount 1234.50";
            bytes += line + "\r\n";
            expected << QString::fromLatin1(line).simplified();
        }
        bytes += "\f\r\n";
    }
    report(QStringLiteral("invoice.txt"), bytes);
    auto v = open();
    v->show();
    v->Label9Window->clicked();
    ASSERT_EQ(browsers().size(), 1);
    const QString pdf = QDir(globals().TempDir).filePath(QStringLiteral("invoice.pdf"));
    dialogs.paths = {pdf};
    browsers()[0]->cmdPrint->click();
    EXPECT_EQ(pdfinfoPages(pdf), Pages) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    QStringList lines = simplified(pdfLines(pdf));
    // The page numbers at the foot of the sheets.
    EXPECT_EQ(lines.removeAll(QStringLiteral("1")) + lines.removeAll(QStringLiteral("2")), Pages);
    EXPECT_EQ(lines, expected);
    closeViewerWindows();
}

// A PDF file of a page print is the user's alone at umask 022, or its
// folder group's in a folder the office shares with its group, as every
// other file the program makes.
TEST_F(PrintingTest, APdfIsPrivateWhateverTheUmask)
{
    const mode_t before = ::umask(022);
    struct Case {
        const char* name;
        QFile::Permissions folder;
        mode_t expected;
    };
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto group = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    const std::vector<Case> cases = {
        {"a private folder", owner, 0600},
        {"a folder shared with its group", owner | group, 0660},
    };
    report(QStringLiteral("r.txt"), TwoPages);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::setPermissions(folder.path(), c.folder));
        auto v = openFrame();
        v->OptWinMode->click();
        const QString pdf = QDir(folder.path()).filePath(QStringLiteral("stock.pdf"));
        dialogs.paths = {pdf};
        v->CmdOk->click();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(st.st_mode & 0777, c.expected);
    }
    ::umask(before);
}

// The print dialog offers the selection only when the print was preset to
// one, and never page numbers: the pages are the viewer's.
TEST(PrintDialog, OffersTheSelectionOnlyForASelectionAndNoPageNumbers)
{
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection ? "preset to a selection" : "preset to all");
        QPrinter printer;
        printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
        std::optional<bool> offersSelection;
        std::optional<bool> offersPages;
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            offersSelection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
            offersPages = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            dialog->reject();
        });
        EXPECT_FALSE(dialogs().choosePrinter(printer, QString()));
        ASSERT_TRUE(offersSelection.has_value()) << "no print dialog was shown";
        EXPECT_EQ(*offersSelection, selection);
        EXPECT_FALSE(*offersPages);
    }
}
