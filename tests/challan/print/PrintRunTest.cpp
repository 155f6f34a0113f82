// The print run: its range rule, one print file per job, each challan or
// invoice checked whole before it joins the job, the status list of the
// numbers that printed nothing, and the raw job or the viewer.

#include "PrintFixture.h"

#include "challan/print/PrintRun.h"
#include "common/ReportFile.h"
#include "support/CupsTestPrinter.h"
#include "support/WorkDisk.h"
#include "viewer/RawPrintJob.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::challan;

namespace {

// A printer queue that keeps the jobs it is sent.
class RecordingQueues final : public viewer::PrintQueues {
public:
    // The fake offers one queue, named challan, as both its only name and its default. The
    // direct-print test checks the queue name of the sent job against it.
    QStringList names() override { return {QStringLiteral("challan")}; }
    QString defaultName() override { return QStringLiteral("challan"); }
    // Only challan exists. When a test sets the printer to nowhere, this returns false and the run
    // reports a problem without sending a job.
    bool exists(const QString& name) override { return name == QLatin1String("challan"); }
    // The job title argument is ignored. Each call appends the queue name and the raw bytes, so a
    // test can count the jobs sent and compare their bytes with layouts built apart.
    void submitRaw(const QString& name, const QString&, const QByteArray& bytes) override
    {
        jobs.append({name, bytes});
    }
    // Each job sent, in order, as a pair of queue name and bytes. Empty means nothing reached a
    // printer.
    QList<std::pair<QString, QByteArray>> jobs;
};

// Runs print requests on the fixture's database with hooks that log each call into events. A test
// then checks both the status the run returns and the order of what it asked.
class PrintRunTest : public test::PrintFixture {
protected:
    // The base setup runs first. These queues are then installed, so the direct prints in these
    // tests reach the recorder.
    void SetUp() override
    {
        test::PrintFixture::SetUp();
        viewer::setPrintQueues(&queues);
    }
    // The global pointer is reset so that it does not outlive this fixture's queues member.
    void TearDown() override { viewer::setPrintQueues(nullptr); }

    // What the run asked of the program, in order.
    QStringList events;
    // The path the run gave to showViewer. The tests read the job back from it with
    // readReportBytes.
    QString viewerPath;
    // The answer printerOnline gives. Setting it false checks that a direct print stops there.
    bool online = true;
    RecordingQueues queues;

    // Each hook appends a tagged entry: refused:text|title, problem:text, online? or viewer. One
    // list thus records the dialogs, the online check and the viewer opening in order.
    PrintRunHooks hooks()
    {
        PrintRunHooks h;
        h.refused = [this](const QString& text, const QString& title) {
            events << QStringLiteral("refused:") + text + QStringLiteral("|") + title;
        };
        h.problem = [this](const QString& text, const QString&) { events << QStringLiteral("problem:") + text; };
        // The check is logged before the answer, so it shows even when the answer is false.
        h.printerOnline = [this] {
            events << QStringLiteral("online?");
            return online;
        };
        h.showViewer = [this](const QString& path) {
            events << QStringLiteral("viewer");
            viewerPath = path;
        };
        return h;
    }

    // Every request uses series O, the series the tests' rows are updated under. From and To go in
    // as typed text, so the run applies its own range rule to them.
    PrintRequest request(PrintKind kind, const QString& from, const QString& to, bool direct = false)
    {
        PrintRequest r;
        r.series = QStringLiteral("O");
        r.fromText = from;
        r.toText = to;
        r.kind = kind;
        r.direct = direct;
        return r;
    }

    // Returns the run's list of the numbers that printed nothing, each after a comma and a space,
    // as ", 3, 8, 9". A refused range gives an empty string.
    QString run(const PrintRequest& r) { return runPrintRequest(db, r, options().company, hooks()); }

    // Lays out each number alone and joins the bytes in order. A run's file must equal this sum,
    // with nothing between the challans. A number that does not print fails here, named by the
    // EXPECT.
    QByteArray expectedJob(Layout layout, const QVector<int>& numbers)
    {
        QByteArray all;
        for (const int n : numbers) {
            const LayoutResult r = layout(db, QStringLiteral("O"), n, options());
            EXPECT_TRUE(r.printed()) << n;
            all += r.bytes;
        }
        return all;
    }
};

} // namespace

TEST(PrintRange, NumbersOfTheFromAndToBoxes)
{
    struct Case {
        const char* from;
        const char* to;
        QVector<int> numbers;
        bool single;
    };
    // An empty To gives one number. A From above To gives no numbers and no refusal. An empty or
    // unreadable From reads as 0. Leading blanks and trailing text are dropped, so " 2x" is 2.
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {
        {"5", "", {5}, true},         {"7", "5", {}, false},       {"", "3", {0, 1, 2, 3}, false},
        {"", "", {0}, true},          {" 2x", "4", {2, 3, 4}, false}, {"2.5", "", {2}, true},
        {"3.5", "", {4}, true},       {"abc", "1", {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const PrintRange r = printRange(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.numbers, c.numbers);
        EXPECT_EQ(r.single, c.single);
    }
    // Each of these is refused with no numbers: a From past the int range, a To of 3,000,000,000,
    // which is past 2,147,483,647, and a range of 20,000 numbers.
    for (const auto& [from, to] : {std::pair{"99999999999", ""}, std::pair{"1", "3000000000"}, std::pair{"1", "20000"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        const PrintRange r = printRange(QString::fromLatin1(from), QString::fromLatin1(to));
        EXPECT_FALSE(r.refusal.isEmpty());
        EXPECT_TRUE(r.numbers.isEmpty());
    }
}

TEST_F(PrintRunTest, AMissingNumberAndAFailingInvoiceAreListedAndTheOthersPrint)
{
    // An AssVal of 1 makes the check of invoice 3 fail, so 3 is refused and left out, while 8 and
    // 9 print nothing either.
    data::exec(db, QStringLiteral("UPDATE TInvM SET AssVal = 1 WHERE sr = 'O' AND invno = 3"));
    // The list stays in ascending order and mixes refused and missing numbers.
    EXPECT_EQ(run(request(PrintKind::CommInvoice, QStringLiteral("1"), QStringLiteral("9"))),
              QStringLiteral(", 3, 8, 9"));
    // One refusal dialog, for invoice 3 alone. The missing numbers raise none, and the viewer
    // opens once at the end.
    EXPECT_EQ(events, (QStringList{QStringLiteral("refused: Ther is an ERROR in this invice :\n 3| "),
                                   QStringLiteral("viewer")}));
    // The file holds the six invoices that printed, each as gstInvoice lays it out.
    EXPECT_EQ(readReportBytes(viewerPath), expectedJob(gstInvoice, {1, 2, 4, 5, 6, 7}));
    // After this commercial invoice run the file is also kept in the globals, with a paper height
    // of 8 inches.
    EXPECT_EQ(globals().ReportFile, viewerPath);
    EXPECT_EQ(globals().PaperHeightInches, 8);
}

TEST_F(PrintRunTest, EveryChallanLineIsCheckedAgainstItsBoxes)
{
    // Challan 4 has two lines; the second one is the one that disagrees.
    for (const Layout layout : {challanFormat1, challanFormat2, challanFormat3}) {
        // A net weight of 80.4 kg on the second line of challan 4 still prints, but 81 kg is
        // refused.
        data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 80.4 WHERE sr = 'O' AND chano = 4 AND chkchl = 2"));
        EXPECT_TRUE(layout(db, QStringLiteral("O"), 4, options()).printed()) << "80.4 kg rounds to the boxes' 80";
        data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 81 WHERE sr = 'O' AND chano = 4 AND chkchl = 2"));
        const LayoutResult r = layout(db, QStringLiteral("O"), 4, options());
        // A refused layout yields its message and no bytes, so no part of challan 4 can enter a
        // job.
        EXPECT_EQ(r.status, LayoutResult::Status::Refused);
        EXPECT_EQ(r.message, weightMismatchMessage());
        EXPECT_TRUE(r.bytes.isEmpty());
    }
    // The loop left 81 kg on challan 4, so the run refuses it and lays out 3 and 5 with
    // challanFormat1.
    EXPECT_EQ(run(request(PrintKind::Challan, QStringLiteral("3"), QStringLiteral("5"))), QStringLiteral(", 4"));
    EXPECT_EQ(readReportBytes(viewerPath), expectedJob(challanFormat1, {3, 5}));
}

TEST_F(PrintRunTest, EveryChallanFormatListsMissingNumbers)
{
    for (const Layout layout : {challanFormat1, challanFormat2, challanFormat3, gstInvoice, exciseInvoice,
                                exportInvoice}) {
        // Number 99 has no record. Every layout prints 1, counts it, and lists 99 in the status.
        const PrintJob j = buildPrintJob(db, {1, 99}, QStringLiteral("O"), layout, options());
        EXPECT_EQ(j.printed, 1);
        EXPECT_EQ(j.status(), QStringLiteral(", 99"));
    }
}

TEST_F(PrintRunTest, DirectPrintReportsFailuresBeforeItAsksAndSendsTheOneFile)
{
    // The net weight of challan 2 no longer matches its boxes.
    data::exec(db, QStringLiteral("UPDATE TChalM SET ntwt = 1 WHERE sr = 'O' AND chano = 2"));
    EXPECT_EQ(run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral("3"), true)),
              QStringLiteral(", 2"));
    // The refusal, with an empty title, comes before the online check. Every number is laid out
    // and checked first, and only then is the printer asked.
    EXPECT_EQ(events, (QStringList{QStringLiteral("refused:") + weightMismatchMessage() + QStringLiteral("|"),
                                   QStringLiteral("online?")}));
    // The challans that printed, 1 and 3, go as a single job.
    ASSERT_EQ(queues.jobs.size(), 1);
    EXPECT_EQ(queues.jobs[0].first, QStringLiteral("challan"));
    EXPECT_EQ(queues.jobs[0].second, expectedJob(challanFormat1, {1, 3}));

    events.clear();
    // With the printer off line, the run asks and stops there: no dialog, no viewer, no second
    // job.
    online = false;
    run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral(""), true));
    EXPECT_EQ(events, QStringList{QStringLiteral("online?")});
    EXPECT_EQ(queues.jobs.size(), 1) << "No: nothing is sent";
}

TEST_F(PrintRunTest, AnUnknownChallanPrinterIsReported)
{
    // The name nowhere is not among the recording queues, so the problem comes after the online
    // question. The setting is cleared at the end.
    setProgramSetting(ChallanPrinter, QStringLiteral("nowhere"));
    run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral(""), true));
    EXPECT_EQ(events, (QStringList{QStringLiteral("online?"),
                                   QStringLiteral("problem:The Printer Name (nowhere) wasn't recognized. Nothing was printed.")}));
    EXPECT_TRUE(queues.jobs.isEmpty());
    setProgramSetting(ChallanPrinter, QString());
}

TEST_F(PrintRunTest, TheViewerShowsNothingForASingleNumberThatPrintedNothing)
{
    // A single number that prints nothing is listed, but it raises no dialog and opens no viewer.
    EXPECT_EQ(run(request(PrintKind::Invoice, QStringLiteral("8"), QStringLiteral(""))), QStringLiteral(", 8"));
    EXPECT_TRUE(events.isEmpty());

    // From above To: no call at all, and the viewer opens on the empty file.
    EXPECT_EQ(run(request(PrintKind::Invoice, QStringLiteral("7"), QStringLiteral("5"))), QString());
    EXPECT_EQ(events, QStringList{QStringLiteral("viewer")});
    EXPECT_TRUE(readReportBytes(viewerPath).isEmpty());
    // An invoice run leaves the paper height at 6 inches.
    EXPECT_EQ(globals().PaperHeightInches, 6);
}

TEST_F(PrintRunTest, ATooLongRangeIsRefusedAndPrintsNothing)
{
    // The range 1 to 99999 is too long. The status is empty, and the one event is a problem
    // dialog.
    EXPECT_EQ(run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral("99999"))), QString());
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith(QStringLiteral("problem:")));
}

// The direct print against a private cupsd: a stopped print service is
// told as such, not as an unknown printer nor by a system error's number,
// whether it stopped before the check that comes before the job or
// between that check and the job (no job then reaches the queue); with no
// challan printer set and no default queue the message names the setting
// and the settings file.
TEST_F(PrintRunTest, DirectPrintTellsAStoppedServiceAndAMissingSetting)
{
    // This test needs a real cupsd. It starts a private one and removes the recording queues, so
    // the run talks to CUPS.
    const QString cupsd = test::PrivateCups::findCupsd();
    if (cupsd.isEmpty()) {
        GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
    }
    viewer::setPrintQueues(nullptr);
    test::PrivateCups cups;
    test::SocketPrinter printer;
    ASSERT_TRUE(cups.start(cupsd)) << cups.log().toStdString();
    // The raw queue chal sends to a local socket printer. Its connected state at the end shows
    // whether any bytes left CUPS.
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("chal"), QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())));

    // No default queue and no setting.
    setProgramSetting(ChallanPrinter, QString());
    // With no setting and no default queue, the run asks online? and then raises a problem naming
    // the setting and the full path of the settings file.
    run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral(""), true));
    EXPECT_EQ(events, (QStringList{QStringLiteral("online?"),
                                   QStringLiteral("problem:No printer is set for the challans and this computer has no "
                                                  "default printer. Name the challan printer in the setting "
                                                  "ChallanPrinter (section Program of %1), or make it the default "
                                                  "printer.")
                                       .arg(QDir(settingsFolder()).filePath(QStringLiteral("millbook.ini")))}));

    const QString down = QStringLiteral("problem:The print service (CUPS) is not running or cannot be reached.");
    // The service stops when the job is asked for, after the check.
    events.clear();
    setProgramSetting(ChallanPrinter, QStringLiteral("chal"));
    bool stopped = false;
    {
        // The helper stops the daemon when the job is asked for, after the check. stopped()
        // confirms that the run got that far.
        const test::ServiceStoppingAtTheJob service(cups);
        run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral(""), true));
        stopped = service.stopped();
    }
    EXPECT_TRUE(stopped) << "the print asked for no job: " << events.join(QLatin1Char('|')).toStdString();
    // Two events: online? and the down problem, whose "Nothing was printed." follows a CRLF.
    ASSERT_EQ(events.size(), 2) << events.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(events[1].startsWith(down)) << events[1].toStdString();
    EXPECT_TRUE(events[1].endsWith(QStringLiteral("\r\nNothing was printed."))) << events[1].toStdString();
    cups_job_t* jobs = nullptr;
    // The queue chal holds no job in any state, so nothing was queued before the stop.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "chal", 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    EXPECT_EQ(n, 0);

    // The queue exists, but cupsd is not running.
    events.clear();
    // The daemon is stopped before the run. The run still gives the down message, not the
    // unknown-printer one.
    cups.stop();
    run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral(""), true));
    ASSERT_EQ(events.size(), 2) << events.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(events[1].startsWith(down)) << events[1].toStdString();
    EXPECT_TRUE(events[1].endsWith(QStringLiteral("Nothing was printed."))) << events[1].toStdString();
    setProgramSetting(ChallanPrinter, QString());
    // The socket printer saw no connection in either case.
    EXPECT_FALSE(printer.connected());
}

// The disk of the work folder is full (no room at all, or room for part of
// the print file): the direct print says what failed, that nothing was
// printed and what to do, sends nothing, and leaves no part of its file.
TEST_F(PrintRunTest, ADirectPrintOnAFullWorkFolderSaysThatNothingWasPrintedAndLeavesNoPartOfItsFile)
{
    // Two cases: no free room at all, and 4096 bytes, which is room for part of the file.
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(room == 0 ? "no room" : "room for 4 KB");
        // Gives the work folder a disk of its own whose free room can be cut. The test is skipped
        // when no such disk can be made.
        test::WorkDisk disk;
        if (!disk.available()) {
            GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
        }
        const QDir folder(disk.printFolder());
        events.clear();
        QString told;
        // A failed write surfaces as a thrown Error rather than a status, so the message is caught
        // here.
        try {
            disk.leaveRoom(room);
            run(request(PrintKind::Challan, QStringLiteral("1"), QStringLiteral("3"), true));
        } catch (const Error& e) {
            told = e.message();
        }
        EXPECT_EQ(told, QStringLiteral("Cannot write a work file in %1: No space left on device. Nothing was printed; "
                                       "free room on that disk and print again.")
                            .arg(QDir::toNativeSeparators(folder.absolutePath())));
        EXPECT_TRUE(queues.jobs.isEmpty());
        // No file starting with PChal remains, so the partly written print file was removed.
        EXPECT_TRUE(folder.entryList({QStringLiteral("PChal*")}, QDir::Files).isEmpty())
            << folder.entryList({QStringLiteral("PChal*")}, QDir::Files).join(QLatin1Char(' ')).toStdString();
    }
}
