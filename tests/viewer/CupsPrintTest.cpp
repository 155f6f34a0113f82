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

#include <QComboBox>
#include <QPushButton>

#include <QDir>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::viewer;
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

    PrivateCups cups;
    SocketPrinter printer;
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
    QTemporaryDir reports;
    globals().TempDir = reports.path();
    globals().PaperHeightInches = 12;
    const QString report = QDir(reports.path()).filePath(QStringLiteral("stock.txt"));
    writeReportBytes(report, TwoPages);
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
