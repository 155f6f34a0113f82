// A raw job through a real CUPS scheduler: the test starts a private cupsd
// (its own configuration, state and spool folders, listening on a socket
// file only), adds a raw queue whose device is a socket printer on
// 127.0.0.1, listens there as a network printer would, prints a two-page
// report through the program's raw printing and compares the bytes that
// arrive with the golden stream.

#include "support/Golden.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ReportText.h"
#include "common/Globals.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"
#include "viewer/screens/FrmReport.h"
#include "support/CupsTestPrinter.h"
#include "support/Printers.h"
#include "support/PrintPreview.h"
#include "viewer/ReportHtml.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/PrintTarget.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTextDocument>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::viewer;
using test::printFromThePreview;
using test::PrivateCups;
using test::SocketPrinter;

namespace {

const QByteArray TwoPages = QByteArrayLiteral("ABC TEXTILES\r\nLine two\r\n\f\r\nPAGE 2\r\n\f\r\n");

class CupsRawPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the raw job to CUPS is not "
                            "tested";
        }
        ASSERT_TRUE(cups.start(cupsd)) << "the private cupsd did not start\n" << cups.log().toStdString();
        ASSERT_GT(printer.port(), 0);
        ASSERT_TRUE(cups.addRawQueue(queue, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())))
            << cupsLastErrorString() << "\n" << cups.log().toStdString();
    }

    // The bytes that reached the socket printer, compared with the golden
    // stream, and the job's name and format in the scheduler.
    void expectGoldenArrival(const char* documentName)
    {
        const QByteArray arrived = printer.bytes();
        ASSERT_TRUE(printer.connected()) << "no connection from the CUPS backend\n" << cups.log().toStdString();
        test::expectMatchesGolden(arrived, QStringLiteral("viewer/golden/raw-viewer-two-pages.prn"));
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        ASSERT_EQ(n, 1);
        EXPECT_STREQ(jobs[0].title, documentName);
        EXPECT_STREQ(jobs[0].format, CUPS_FORMAT_RAW);
        cupsFreeJobs(n, jobs);
    }

    // A report of `bytes` in this test's own work folder, which the
    // viewer's work files (the page and range files) share.
    QString workReport(const QString& name, const QByteArray& bytes)
    {
        globals().TempDir = reports.path();
        const QString path = QDir(reports.path()).filePath(name);
        writeReportBytes(path, bytes);
        return path;
    }

    PrivateCups cups;
    SocketPrinter printer;
    QTemporaryDir reports;
    const QString queue = QStringLiteral("millbook-raw");
};

} // namespace

TEST_F(CupsRawPrint, TwoPageReportArrivesAsTheGoldenStream)
{
    EXPECT_TRUE(printQueues().names().contains(queue));
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("two-pages.txt"));
    writeReportBytes(report, TwoPages);
    RawJobOptions o;
    o.kind = RawJobKind::Viewer;
    o.draft = true;
    o.paperHeight = 12;
    o.tearIn = 2;
    o.tearOut = 3;
    o.copies = 1;
    const auto problem = printRawFile(report, queue, o);
    ASSERT_FALSE(problem.has_value()) << problem->text.toStdString();
    expectGoldenArrival("two-pages.txt");
}

TEST_F(CupsRawPrint, ViewersDosPrintOfAllPagesArrivesAsTheGoldenStream)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    globals().PaperHeightInches = 12;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    FrmReport v(report);
    ASSERT_NE(v.CboPrinters->findText(queue), -1) << "the CUPS queues are the printer list";
    v.CboPrinters->setCurrentText(queue);
    v.Comtear->setCurrentIndex(2);
    v.ComtearOut->setCurrentIndex(3);
    v.CmdPrint->click();
    v.CmdOk->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ...")});
    expectGoldenArrival("stock.txt");
}

namespace {

// What a clerk sees of a print: each dialog as "kind: text" (a file dialog
// by its title).
QStringList seen(const test::ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const test::Asked& a : dialogs.asked) {
        out << a.kind + QStringLiteral(": ") + (a.text.isEmpty() ? a.title : a.text);
    }
    return out;
}

// The jobs of the queue; of every queue when none is named.
int jobsIn(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.toUtf8();
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.isEmpty() ? nullptr : name.constData(), 0,
                               CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
}

const QString Question = QStringLiteral("message: Are You Sure You Want To Print & Printer is Ready and Online ...");

} // namespace

// A queue that refuses jobs (cupsreject): the page printing reads the
// queue's state before the job goes and says so as the raw printing does;
// nothing is handed over and no PDF is offered in its place.
TEST_F(CupsRawPrint, AQueueThatRejectsJobsIsToldInBothModesAndNothingIsPrinted)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    for (const bool windows : {false, true}) {
        SCOPED_TRACE(windows ? "Windows mode" : "Dos mode");
        dialogs.asked.clear();
        FrmReport v(report);
        v.CboPrinters->setCurrentText(queue);
        (windows ? v.OptWinMode : v.OptCharMode)->click();
        v.CmdPrint->click();
        v.CmdOk->click();
        const QStringList s = seen(dialogs);
        ASSERT_EQ(s.size(), 2) << s.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s[0], Question);
        EXPECT_TRUE(s[1].contains(QStringLiteral("Destination \"millbook-raw\" is not accepting jobs.")))
            << s[1].toStdString();
        // The page print says what the refusal came to.
        EXPECT_EQ(s[1].endsWith(QStringLiteral("\r\nNothing was printed; the print may be tried again.")), windows)
            << s[1].toStdString();
        EXPECT_EQ(dialogs.asked[1].title, PrinterErrorTitle);
        EXPECT_EQ(jobsIn(queue), 0);
    }
}

// The page printing on a queue that takes jobs hands one job to CUPS.
TEST_F(CupsRawPrint, WindowsModeOnAQueueThatTakesJobsHandsOneJobOver)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    FrmReport v(report);
    v.CboPrinters->setCurrentText(queue);
    v.OptWinMode->click();
    v.CmdPrint->click();
    v.CmdOk->click();
    EXPECT_EQ(seen(dialogs), QStringList{Question});
    EXPECT_EQ(jobsIn(queue), 1);
    EXPECT_TRUE(printer.bytes().startsWith("%PDF")) << "the styled pages reach the printer";
}

// With cupsd stopped the queue still exists: what is said is that the print
// service cannot be reached, by the raw job and the page printing (which
// then offers the PDF); the print frame opens without a word, since nothing
// was asked yet, and a print tried there tells it once.
TEST_F(CupsRawPrint, AStoppedPrintServiceIsToldAsSuch)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    cups.stop();
    const QString down = QStringLiteral("The print service (CUPS) is not running or cannot be reached.");
    // That nothing was printed is said once, in one wording.
    const auto saysNothingPrintedOnce = [](const QString& text) {
        EXPECT_EQ(text.count(QStringLiteral("nothing was printed"), Qt::CaseInsensitive), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("nothing can be printed"), Qt::CaseInsensitive)) << text.toStdString();
    };

    const auto problem = printRawFile(report, queue, RawJobOptions{});
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, RawPrintProblem::Kind::ServiceDown);
    EXPECT_TRUE(problem->text.startsWith(down)) << problem->text.toStdString();
    saysNothingPrintedOnce(problem->text);

    FrmReport v(report);
    v.CmdPrint->click();
    QStringList s = seen(dialogs);
    EXPECT_TRUE(s.isEmpty()) << s.join(QLatin1Char('|')).toStdString();

    struct Case {
        const char* name;
        bool windows;
        QStringList expected; // after the question; the service's words cut off
    };
    const std::vector<Case> cases = {
        {"Dos mode", false, {QStringLiteral("message: ") + down}},
        {"Windows mode", true,
         {QStringLiteral("message: ") + down, QStringLiteral("save: No printer: save the print as a PDF file"),
          QStringLiteral("message: Nothing was printed.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        (c.windows ? v.OptWinMode : v.OptCharMode)->click();
        v.CmdOk->click();
        s = seen(dialogs);
        ASSERT_EQ(s.size(), c.expected.size() + 1) << s.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s[0], Question);
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(s[i + 1].startsWith(c.expected[i])) << s[i + 1].toStdString();
        }
        saysNothingPrintedOnce(s.mid(1).join(QLatin1Char('|')));
    }
}

// A printer removed while the viewer was open: the page printing names it
// before it offers the PDF, and a PDF left unchosen says that nothing was
// printed.
TEST_F(CupsRawPrint, APrinterThatIsGoneIsNamedBeforeThePdfIsOffered)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    FrmReport v(report);
    v.CboPrinters->setCurrentText(queue);
    ASSERT_TRUE(cups.deleteQueue(queue)) << cupsLastErrorString();
    v.OptWinMode->click();
    v.CmdPrint->click();
    v.CmdOk->click();
    const QStringList s = seen(dialogs);
    ASSERT_EQ(s.size(), 4) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s[0], Question);
    EXPECT_TRUE(s[1].startsWith(QStringLiteral("message: The printer millbook-raw is not installed"))) << s[1].toStdString();
    EXPECT_EQ(s[2], QStringLiteral("save: No printer: save the print as a PDF file"));
    EXPECT_EQ(s[3], QStringLiteral("message: Nothing was printed."));
}

// A PDF file that cannot be written says so, and why.
TEST_F(CupsRawPrint, APdfThatCannotBeWrittenSaysWhy)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    ASSERT_TRUE(cups.deleteQueue(queue));
    FrmReport v(report);
    v.OptWinMode->click();
    v.CmdPrint->click();
    const QString pdf = QDir(reports.path()).filePath(QStringLiteral("no-such-folder/stock.pdf"));
    dialogs.paths = {pdf};
    dialogs.asked.clear();
    v.CmdOk->click();
    const QStringList s = seen(dialogs);
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.back(), QStringLiteral("message: The PDF file %1 cannot be written: No such file or directory; "
                                       "nothing was printed.")
                            .arg(pdf));
}

// The printer picked in the print dialog of the Option print is checked as
// the printer of the list is: a queue that refuses jobs is said and gets
// none; once it takes jobs again the pages go as one job.
TEST_F(CupsRawPrint, ThePrinterPickedInThePrintDialogIsCheckedBeforeTheJob)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    // The dialog of the scripts picks what it is offered: the default
    // printer.
    ASSERT_TRUE(cups.setDefault(queue)) << cupsLastErrorString();
    ASSERT_EQ(QPrinter().printerName(), queue);
    FrmReport v(report);
    v.OptWinMode->click();
    v.Chwinprint->click();

    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    dialogs.printerAnswers = {true};
    v.CmdOk->click();
    QStringList s = seen(dialogs);
    ASSERT_EQ(s.size(), 2) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s[0], QStringLiteral("printer: "));
    EXPECT_TRUE(s[1].contains(QStringLiteral("Destination \"millbook-raw\" is not accepting jobs."))) << s[1].toStdString();
    EXPECT_EQ(dialogs.asked[1].title, PrinterErrorTitle);
    EXPECT_EQ(jobsIn(queue), 0);

    ASSERT_TRUE(cups.acceptJobs(queue)) << cupsLastErrorString();
    dialogs.asked.clear();
    dialogs.printerAnswers = {true};
    v.CmdOk->click();
    EXPECT_EQ(seen(dialogs), QStringList{QStringLiteral("printer: ")});
    EXPECT_EQ(jobsIn(queue), 1);
    EXPECT_TRUE(printer.bytes().startsWith("%PDF")) << "the page display reaches the printer";
}

// The print dialog of the Option print on a CUPS printer, its options
// opened: it offers no page numbers to choose (Qt's own dialog shows "Pages
// from ... to ..." and "Pages" there, which CUPS never applies to a raw
// queue), and what it hands back is the whole print or the selection.
TEST_F(CupsRawPrint, ThePrintDialogOffersNoPageNumbersOnACupsPrinter)
{
    ASSERT_TRUE(cups.setDefault(queue)) << cupsLastErrorString();
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection ? "preset to a selection" : "preset to all");
        QPrinter printer;
        printer.setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
        QStringList pageChoices;
        bool shown = false;
        // Timers of this case alone: none fires in a later test.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            shown = true;
            for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                if (b->text().contains(QStringLiteral("Options"))) {
                    b->click();
                }
            }
            for (QRadioButton* r : dialog->findChildren<QRadioButton*>()) {
                if (r->isVisibleTo(dialog) && r->text().startsWith(QStringLiteral("Pages"))) {
                    pageChoices << r->text() + (r->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
                }
                // What a clerk would do with them: pages 3 to 4.
                if (r->isVisibleTo(dialog) && r->isEnabled() && r->text() == QStringLiteral("Pages from")) {
                    r->click();
                    for (QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
                        if (box->objectName() == QStringLiteral("from") || box->objectName() == QStringLiteral("to")) {
                            box->setValue(box->objectName() == QStringLiteral("from") ? 3 : 4);
                        }
                    }
                }
            }
            dialog->accept();
        });
        answer.start(100);
        // Should the dialog refuse what it was given, the test ends rather
        // than waits.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isModal() && w->isVisible()) {
                    w->close();
                }
            }
        });
        guard.start(5000);
        EXPECT_TRUE(dialogs().choosePrinter(printer, QString()));
        ASSERT_TRUE(shown) << "no print dialog was shown";
        EXPECT_TRUE(pageChoices.isEmpty()) << "page numbers offered: " << pageChoices.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(printer.printerName(), queue);
        EXPECT_EQ(printer.printRange(), selection ? QPrinter::Selection : QPrinter::AllPages);
        EXPECT_TRUE(printer.pageRanges().isEmpty());
    }
}

// The Print of the HTML preview: what did not go is said and Print stays
// enabled for another try; only a print that went disables it.
TEST_F(CupsRawPrint, ThePreviewsPrintSaysWhatDidNotGoAndKeepsPrintEnabled)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString html = workReport(QStringLiteral("stock.html"), reportHtml(TwoPages));
    ASSERT_TRUE(cups.setDefault(queue)) << cupsLastErrorString();
    FrmBrowser b(html);

    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    b.cmdPrint->click();
    QStringList s = seen(dialogs);
    ASSERT_EQ(s.size(), 1) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s[0].contains(QStringLiteral("Destination \"millbook-raw\" is not accepting jobs."))) << s[0].toStdString();
    EXPECT_TRUE(b.cmdPrint->isEnabled());
    EXPECT_EQ(jobsIn(queue), 0);

    ASSERT_TRUE(cups.acceptJobs(queue)) << cupsLastErrorString();
    dialogs.asked.clear();
    b.cmdPrint->click();
    EXPECT_TRUE(dialogs.asked.empty()) << seen(dialogs).join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(b.cmdPrint->isEnabled());
    EXPECT_EQ(jobsIn(queue), 1);
    EXPECT_TRUE(printer.bytes().startsWith("%PDF")) << "the page reaches the printer";

    // No printer left: the PDF offered in its place cannot be written.
    b.lbPreView->clicked();
    ASSERT_TRUE(cups.deleteQueue(queue)) << cupsLastErrorString();
    const QString pdf = QDir(reports.path()).filePath(QStringLiteral("no-such-folder/stock.pdf"));
    dialogs.paths = {pdf};
    dialogs.asked.clear();
    b.cmdPrint->click();
    s = seen(dialogs);
    ASSERT_EQ(s.size(), 2) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s[0], QStringLiteral("save: No printer: save the print as a PDF file"));
    EXPECT_EQ(s[1], QStringLiteral("message: The PDF file %1 cannot be written: No such file or directory; "
                                   "nothing was printed.")
                        .arg(pdf));
    EXPECT_TRUE(b.cmdPrint->isEnabled());
}

// The Print of the print preview opened by Pre-View: a queue picked there
// that refuses jobs is said as the raw printing says it and gets none; once
// it takes jobs again the page goes as one job.
TEST_F(CupsRawPrint, ThePreviewsOwnPrintChecksThePrinterBeforeTheJob)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString html = workReport(QStringLiteral("stock.html"), reportHtml(TwoPages));
    ASSERT_TRUE(cups.setDefault(queue)) << cupsLastErrorString();
    FrmBrowser b(html);
    b.show();

    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    printFromThePreview();
    b.cmdPreview->click();
    const QStringList s = seen(dialogs);
    ASSERT_EQ(s.size(), 1) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s[0].contains(QStringLiteral("Destination \"millbook-raw\" is not accepting jobs."))) << s[0].toStdString();
    EXPECT_EQ(dialogs.asked[0].title, PrinterErrorTitle);
    EXPECT_EQ(jobsIn(queue), 0);

    ASSERT_TRUE(cups.acceptJobs(queue)) << cupsLastErrorString();
    dialogs.asked.clear();
    printFromThePreview();
    b.cmdPreview->click();
    EXPECT_TRUE(dialogs.asked.empty()) << seen(dialogs).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobsIn(queue), 1);
    EXPECT_TRUE(printer.bytes().startsWith("%PDF")) << "the page reaches the printer";
}

// No queue left and so no default queue: the print frame says that no
// printer is installed, and the raw print asks for a printer to be chosen
// or made the default, instead of naming an empty printer.
TEST_F(CupsRawPrint, WithoutAnyQueueTheRawPrintAsksForAPrinter)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    ASSERT_TRUE(cups.deleteQueue(queue)) << cupsLastErrorString();
    FrmReport v(report);
    v.OptCharMode->click();
    v.CmdPrint->click();
    v.CmdOk->click();
    EXPECT_EQ(seen(dialogs),
              (QStringList{QStringLiteral("message: No Printers Installed to do the Print job"), Question,
                           QStringLiteral("message: No printer is chosen and this computer has no default printer: "
                                          "choose a printer in the list, or make one the default printer.")}));
}

// Printers installed and none the default: the viewer's Windows mode and
// the preview's Print say that no printer is the default and how to make
// one before the PDF is offered, and the PDF is not offered as if there
// were no printer.
TEST_F(CupsRawPrint, PrintersWithoutADefaultAreNamedBeforeThePdfIsOffered)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    SocketPrinter second;
    const QString other = QStringLiteral("millbook-q2");
    ASSERT_TRUE(cups.addRawQueue(other, QStringLiteral("socket://127.0.0.1:%1").arg(second.port())))
        << cupsLastErrorString();
    ASSERT_TRUE(printQueues().defaultName().isEmpty());
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    const QString html = workReport(QStringLiteral("stock.html"), reportHtml(TwoPages));

    struct Case {
        const char* name;
        std::function<void()> print;
    };
    const std::vector<Case> cases = {
        {"the viewer's Windows mode",
         [&] {
             FrmReport v(report);
             v.OptWinMode->click();
             v.CmdPrint->click();
             v.CmdOk->click();
         }},
        {"the preview's Print",
         [&] {
             FrmBrowser b(html);
             b.cmdPrint->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        c.print();
        const QStringList s = seen(dialogs);
        qsizetype told = s.size() - 1;
        while (told >= 0 &&
               !s[told].startsWith(QStringLiteral("message: No printer is chosen and none of the printers installed"))) {
            --told;
        }
        ASSERT_GE(told, 0) << s.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(s[told].contains(queue) && s[told].contains(other)) << s[told].toStdString();
        EXPECT_TRUE(s[told].contains(QStringLiteral("lpoptions -d"))) << s[told].toStdString();
        ASSERT_GT(s.size(), told + 2) << s.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s[told + 1], QStringLiteral("save: Save the print as a PDF file"));
        EXPECT_EQ(s[told + 2], QStringLiteral("message: Nothing was printed."));
        EXPECT_EQ(jobsIn(queue) + jobsIn(other), 0);
    }
}

// Two printers, none the default, and no printer chosen in the list: a
// Dos-mode print names the printers and how to make one the default, and
// sends nothing; once a Windows-mode print has gone to the second printer,
// the Dos-mode print goes there too.
TEST_F(CupsRawPrint, ADosPrintWithoutAListChoiceGoesToThePrinterOfTheLastWindowsPrint)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    SocketPrinter second;
    const QString other = QStringLiteral("millbook-q2");
    ASSERT_TRUE(cups.addRawQueue(other, QStringLiteral("socket://127.0.0.1:%1").arg(second.port())))
        << cupsLastErrorString();
    ASSERT_TRUE(printQueues().defaultName().isEmpty());
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    const QString noChoice = QStringLiteral("message: Select any of the Printer from  Printers Collection");
    const auto printDos = [&] {
        dialogs.asked.clear();
        FrmReport v(report);
        v.OptCharMode->click();
        v.CmdPrint->click();
        EXPECT_EQ(v.CboPrinters->currentIndex(), -1);
        v.CmdOk->click();
        return seen(dialogs);
    };

    QStringList s = printDos();
    ASSERT_EQ(s.size(), 3) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s[0], noChoice);
    EXPECT_EQ(s[1], Question);
    EXPECT_TRUE(s[2].startsWith(QStringLiteral("message: No printer is chosen and none of the printers installed")))
        << s[2].toStdString();
    EXPECT_TRUE(s[2].contains(queue) && s[2].contains(other) && s[2].contains(QStringLiteral("lpoptions -d")))
        << s[2].toStdString();
    EXPECT_EQ(jobsIn(queue) + jobsIn(other), 0);

    {
        FrmReport v(report);
        v.CboPrinters->setCurrentText(other);
        v.OptWinMode->click();
        v.CmdPrint->click();
        v.CmdOk->click();
    }
    ASSERT_EQ(jobsIn(other), 1) << seen(dialogs).join(QLatin1Char('|')).toStdString();

    s = printDos();
    EXPECT_EQ(s, (QStringList{noChoice, Question})) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobsIn(other), 2) << "the printer of the Windows-mode print";
    EXPECT_EQ(jobsIn(queue), 0);
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, other.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    bool raw = false;
    for (int i = 0; i < n; ++i) {
        raw = raw || (qstrcmp(jobs[i].format, CUPS_FORMAT_RAW) == 0 && qstrcmp(jobs[i].title, "stock.txt") == 0);
    }
    cupsFreeJobs(n, jobs);
    EXPECT_TRUE(raw) << "the report's raw job";
}

// With the print service stopped, the paths that open a print dialog say
// so first: the Option print (which then offers the PDF, as the page print
// does) and the preview's Pre-View.
TEST_F(CupsRawPrint, AStoppedPrintServiceIsToldBeforeAPrintDialog)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString report = workReport(QStringLiteral("stock.txt"), TwoPages);
    const QString html = workReport(QStringLiteral("stock.html"), reportHtml(TwoPages));
    cups.stop();
    const QString down = QStringLiteral("message: The print service (CUPS) is not running or cannot be reached.");

    FrmReport v(report);
    v.OptWinMode->click();
    v.Chwinprint->click();
    dialogs.asked.clear();
    dialogs.printerAnswers = {true};
    v.CmdOk->click();
    QStringList s = seen(dialogs);
    ASSERT_EQ(s.size(), 3) << s.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s[0].startsWith(down)) << s[0].toStdString();
    EXPECT_EQ(s[1], QStringLiteral("save: No printer: save the print as a PDF file"));
    EXPECT_EQ(s[2], QStringLiteral("message: Nothing was printed."));
    // Said once, in one wording.
    const QString told = s.join(QLatin1Char('|'));
    EXPECT_EQ(told.count(QStringLiteral("nothing was printed"), Qt::CaseInsensitive), 1) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("nothing can be printed"), Qt::CaseInsensitive)) << told.toStdString();

    FrmBrowser b(html);
    b.show();
    dialogs.asked.clear();
    printFromThePreview();
    b.cmdPreview->click();
    s = seen(dialogs);
    ASSERT_GE(s.size(), 1);
    EXPECT_TRUE(s[0].startsWith(down)) << s.join(QLatin1Char('|')).toStdString();
}

// A queue that changes after the check that comes before the print (here
// while its pages are drawn): a job it then refuses is told with the
// scheduler's words in a window that says nothing was printed and that
// the print may be tried again; a queue deleted meanwhile is told as the
// check tells a printer that is not there.
TEST_F(CupsRawPrint, AQueueThatChangesWhileThePagesAreDrawnIsTold)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        std::function<bool()> change;
        QString told;
        QString title;
    };
    const std::vector<Case> cases = {
        {"it starts refusing jobs", [&] { return cups.rejectJobs(queue); },
         QStringLiteral("Procedure Name : PrintExport\r\nError number: 1286\r\nError context: CUPS\r\n"
                        "Description:  Destination \"millbook-raw\" is not accepting jobs.\r\n"
                        "Nothing was printed; the print may be tried again."),
         PrinterErrorTitle},
        {"it is deleted", [&] { return cups.deleteQueue(queue); },
         QStringLiteral("The printer millbook-raw is not installed on this computer (any more), so it cannot print. "
                        "Nothing was printed."),
         PagePrintTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        ASSERT_TRUE(cups.addRawQueue(queue, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())))
            << cupsLastErrorString();
        QPrinter printer;
        ASSERT_TRUE(preparePrinter(printer, queue)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        class ChangedMeanwhile final : public FittedPages {
        public:
            explicit ChangedMeanwhile(std::function<bool()> change) : change_(std::move(change)) {}
            int count() const override { return 2; }
            QSizeF size(int) override { return {1000, 300}; }
            void draw(QPainter& painter, int page) override
            {
                if (page == 1) {
                    EXPECT_TRUE(change_()) << cupsLastErrorString();
                }
                painter.drawText(QPointF(0, 100), QStringLiteral("PAGE %1").arg(page + 1));
            }

        private:
            std::function<bool()> change_;
        } pages(c.change);
        EXPECT_FALSE(printFitted(printer, pages));
        ASSERT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.asked[0].text, c.told);
        EXPECT_EQ(dialogs.asked[0].title, c.title);
        EXPECT_EQ(jobsIn(QString()), 0);
    }
}

namespace {

// The text of a PDF, page by page ("|" between pages), as a reader shows
// it; empty when it cannot be read.
QString pdfPages(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("print.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) {
        return {};
    }
    f.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (QString& p : pages) {
        p = p.simplified();
    }
    while (!pages.isEmpty() && pages.back().isEmpty()) {
        pages.removeLast();
    }
    return pages.join(QLatin1Char('|'));
}

} // namespace

// Reverse ticked in a print dialog (which sets the printer's page order):
// the last page comes first, on the printer and in a PDF file alike.
TEST_F(CupsRawPrint, ReverseInThePrintDialogPrintsTheLastPageFirst)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    const QString pdf = QDir(reports.path()).filePath(QStringLiteral("stock.pdf"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("FIRST PAGE\f\nSECOND PAGE\f\nTHIRD PAGE\f\n"));
    for (const bool toPdf : {false, true}) {
        SCOPED_TRACE(toPdf ? "a PDF file" : "the printer");
        QPrinter p;
        if (toPdf) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        } else {
            ASSERT_TRUE(preparePrinter(p, queue)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        }
        p.setPageOrder(QPrinter::LastPageFirst);
        EXPECT_TRUE(printDocument(document, p)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        QByteArray printed;
        if (toPdf) {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            printed = f.readAll();
        } else {
            EXPECT_EQ(jobsIn(queue), 1);
            printed = printer.bytes();
        }
        EXPECT_EQ(pdfPages(printed), QStringLiteral("THIRD PAGE 3|SECOND PAGE 2|FIRST PAGE 1"));
    }
}

namespace {

// The text of an attribute of the queue's last job as the scheduler keeps
// it ("copies" 2, "sides" two-sided-long-edge); empty when it has none.
QString lastJobAttribute(const QString& queue, const char* attribute)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int id = 0;
    for (int i = 0; i < n; ++i) {
        id = std::max(id, jobs[i].id);
    }
    cupsFreeJobs(n, jobs);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString text;
    if (ipp_attribute_t* a = response != nullptr ? ippFindAttribute(response, attribute, IPP_TAG_ZERO) : nullptr) {
        char buffer[256];
        ippAttributeString(a, buffer, sizeof buffer);
        text = QString::fromUtf8(buffer);
    }
    ippDelete(response);
    return text;
}

} // namespace

// A printer's page job carries the printer's settings as the platform's
// page printing passes them: the paper, the copies and their collation
// (the raw queue of the test has no duplex unit to set).
TEST_F(CupsRawPrint, APagePrintsJobCarriesThePrintersSettings)
{
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    QPrinter p;
    ASSERT_TRUE(preparePrinter(p, queue)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    p.setCopyCount(2);
    p.setCollateCopies(true);
    p.setPageSize(QPageSize(QPageSize::A5));
    QTextDocument document;
    document.setPlainText(QStringLiteral("LEDGER"));
    EXPECT_TRUE(printDocument(document, p)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(jobsIn(queue), 1);
    EXPECT_EQ(lastJobAttribute(queue, "copies"), QStringLiteral("2"));
    EXPECT_EQ(lastJobAttribute(queue, "Collate"), QStringLiteral("true"));
    EXPECT_EQ(lastJobAttribute(queue, "media"), QStringLiteral("A5"));
    EXPECT_EQ(lastJobAttribute(queue, "document-format"), QStringLiteral("application/pdf"));
}

namespace {

// A private cupsd with two raw queues: q, the default, and q2.
class CupsTwoQueues : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the jobs to CUPS are not "
                            "tested";
        }
        ASSERT_TRUE(cups.start(cupsd, directives())) << "the private cupsd did not start\n" << cups.log().toStdString();
        ASSERT_TRUE(cups.addRawQueue(q, QStringLiteral("socket://127.0.0.1:%1").arg(first.port())))
            << cupsLastErrorString();
        ASSERT_TRUE(cups.addRawQueue(q2, QStringLiteral("socket://127.0.0.1:%1").arg(second.port())))
            << cupsLastErrorString();
        ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
        globals().TempDir = reports.path();
        report = QDir(reports.path()).filePath(QStringLiteral("stock.txt"));
        writeReportBytes(report, TwoPages);
        html = QDir(reports.path()).filePath(QStringLiteral("stock.html"));
        writeReportBytes(html, reportHtml(TwoPages));
    }
    virtual QString directives() const { return {}; }

    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    PrivateCups cups;
    SocketPrinter first;
    SocketPrinter second;
    QTemporaryDir reports;
    QString report;
    QString html;
    const QString q = QStringLiteral("millbook-q");
    const QString q2 = QStringLiteral("millbook-q2");
};

// The same scheduler busy: it takes one active job at a time and holds one
// on q2, which is disabled, so that it refuses every job sent to q.
class CupsBusyScheduler : public CupsTwoQueues {
protected:
    void SetUp() override
    {
        CupsTwoQueues::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(cups.holdTheOnlyJobOn(q2)) << cupsLastErrorString() << "\n" << cups.log().toStdString();
    }
    QString directives() const override { return QStringLiteral("MaxJobs 1"); }
};

} // namespace

// The program's printer is q2 (chosen in a Windows-mode print) while q is
// the default: the print dialog of the Option print and the preview of the
// HTML page open on q2, and what is printed from them as they stand goes
// there.
TEST_F(CupsTwoQueues, ThePrintDialogsOpenOnTheProgramsPrinter)
{
    globals().CurrentPrinter = q2;

    FrmReport v(report);
    v.OptWinMode->click();
    v.Chwinprint->click();
    QString dialogOn;
    dialogs.printerAnswers = {true};
    dialogs.onPrinter = [&](QPrinter& p) { dialogOn = p.printerName(); };
    v.CmdOk->click();
    EXPECT_EQ(dialogOn, q2);
    EXPECT_EQ(jobsIn(q2), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    FrmBrowser b(html);
    b.show();
    QString previewOn;
    printFromThePreview(&previewOn);
    b.cmdPreview->click();
    EXPECT_EQ(previewOn, q2);
    EXPECT_EQ(jobsIn(q2), 2) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobsIn(q), 0);
}

// Every page print of the viewer and the HTML preview whose job the
// scheduler refuses ("Too many active jobs.") says so with the
// scheduler's words in the error window of the raw printing; the preview's
// Print stays enabled for another try.
TEST_F(CupsBusyScheduler, EveryPagePrintThatTheSchedulerRefusesIsTold)
{
    struct Case {
        const char* name;
        std::function<void()> print;
    };
    const std::vector<Case> cases = {
        {"the viewer's Windows print",
         [&] {
             FrmReport v(report);
             v.OptWinMode->click();
             v.CmdPrint->click();
             v.CmdOk->click();
         }},
        {"the viewer's Option print",
         [&] {
             FrmReport v(report);
             v.OptWinMode->click();
             v.Chwinprint->click();
             dialogs.printerAnswers = {true};
             v.CmdOk->click();
         }},
        {"the HTML preview's Print",
         [&] {
             FrmBrowser b(html);
             b.cmdPrint->click();
             EXPECT_TRUE(b.cmdPrint->isEnabled());
         }},
        {"the Print of the print preview",
         [&] {
             FrmBrowser b(html);
             b.show();
             printFromThePreview();
             b.cmdPreview->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        c.print();
        ASSERT_FALSE(dialogs.asked.empty());
        const test::Asked& told = dialogs.asked.back();
        EXPECT_TRUE(told.text.contains(QStringLiteral("Too many active jobs."))) << seen(dialogs).join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.text.endsWith(QStringLiteral("\r\nNothing was printed; the print may be tried again.")))
            << told.text.toStdString();
        EXPECT_EQ(told.title, PrinterErrorTitle);
        EXPECT_EQ(jobsIn(q), 0);
    }
}
