// The raw print job, byte for byte against golden files written from the
// job's layout, and the checks made before a job is sent.

#include "RecordingQueues.h"
#include "common/Globals.h"
#include "support/FileSizeLimit.h"
#include "support/Golden.h"
#include "support/WorkDisk.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ReportText.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace mb;
using namespace mb::viewer;

namespace {

// Two pages whose page ends are lines holding a form feed, as report
// writers make them.
const QByteArray TwoPages = QByteArrayLiteral("ABC TEXTILES\r\nLine two\r\n\f\r\nPAGE 2\r\n\f\r\n");

struct GoldenCase {
    const char* name;
    QByteArray report;
    RawJobOptions options;
    const char* golden;
};

RawJobOptions viewerJob(bool draft, int height, int in, int out, int copies, bool elite = false,
                        bool condensed = false)
{
    RawJobOptions o;
    o.kind = RawJobKind::Viewer;
    o.draft = draft;
    o.paperHeight = height;
    o.tearIn = in;
    o.tearOut = out;
    o.copies = copies;
    o.elite = elite;
    o.condensed = condensed;
    return o;
}

RawJobOptions moduleJob(const QString& header, bool draft, int height, int in, int out)
{
    RawJobOptions o;
    o.kind = RawJobKind::PrintFile;
    o.header = header;
    o.draft = draft;
    o.paperHeight = height;
    o.tearIn = in;
    o.tearOut = out;
    return o;
}

} // namespace

TEST(RawPrintJob, MatchesGoldenStreams)
{
    const std::vector<GoldenCase> cases = {
        {"viewer, draft, 12 inches, tear 2 and 3, one copy", TwoPages, viewerJob(true, 12, 2, 3, 1),
         "viewer/golden/raw-viewer-two-pages.prn"},
        {"PrintFile with a heading, draft, 12 inches, tear 2 and 3", TwoPages,
         moduleJob(QStringLiteral("STOCK REPORT"), true, 12, 2, 3), "viewer/golden/raw-printfile-heading.prn"},
        {"PrintFile with a heading of blanks", TwoPages, moduleJob(QStringLiteral("   "), false, 6, 0, 0),
         "viewer/golden/raw-blank-heading.prn"},
        {"viewer with copies 0", TwoPages, viewerJob(false, 12, 1, 2, 0), "viewer/golden/raw-copies-zero.prn"},
        {"viewer with both pitch boxes and two copies", TwoPages, viewerJob(true, 8, 0, 0, 2, true, true),
         "viewer/golden/raw-both-pitches.prn"},
        {"a form feed ending a line and inside a line", QByteArrayLiteral("ABCDE\f\r\nXYZ\fEND\r\nLAST\r\n"), viewerJob(false, 12, 0, 0, 1),
         "viewer/golden/raw-formfeed-in-line.prn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::expectMatchesGolden(buildRawPrintJob(c.report, c.options), QString::fromLatin1(c.golden));
    }
}

TEST(RawPrintJob, EmptyFileSendsSetUpTearsAndTrailingLinesOnly)
{
    EXPECT_EQ(buildRawPrintJob({}, moduleJob({}, false, 12, 1, 1)),
              QByteArrayLiteral("\x1bP\x1b" "C") + '\0' + QByteArrayLiteral("\x0c\x1bjH\r\n \r\n"));
}

TEST(RawPrintJob, LinesEndWithCrLfWhateverTheFileUsed)
{
    // A text file from another system (LF, or a lone CR) still prints one
    // line per line; the last line without a line end is sent too.
    const QByteArray job = buildRawPrintJob(QByteArrayLiteral("A\nB\rC"), viewerJob(false, 12, 0, 0, 1));
    EXPECT_TRUE(job.endsWith(QByteArrayLiteral("A\r\nB\r\nC\r\n")));
}

TEST(RawPrintJob, PaperHeightMustFitInOneByte)
{
    for (int height : {-1, 256}) {
        SCOPED_TRACE(height);
        EXPECT_THROW(buildRawPrintJob(TwoPages, viewerJob(false, height, 0, 0, 1)), RawPrintError);
    }
    EXPECT_NO_THROW(buildRawPrintJob(TwoPages, viewerJob(false, 255, 0, 0, 1)));
}

// A work file that cannot be made or written is told with what failed and
// that nothing was printed; freeing room on the disk is the remedy of a
// full disk only, told by the failure's own cause (its system error): no
// room or no inode (ENOSPC), the user's quota used up (EDQUOT). Every other
// cause, and a refusal of the program's own, is told as it is.
TEST(RawPrintJob, AWorkFileFailureTellsFreeingRoomOnlyForAFullDisk)
{
    const QString told = QStringLiteral("Cannot write a work file in /run/user/7/w: %1.");
    const struct {
        const char* name;
        int cause;
        const char* text;
        bool freeRoom;
    } cases[] = {
        {"no room or no inode", ENOSPC, "No space left on device", true},
        {"the user's quota used up", EDQUOT, "Disk quota exceeded", true},
        {"a read-only disk", EROFS, "Read-only file system", false},
        {"a name too long", ENAMETOOLONG, "File name too long", false},
        {"no right to write", EACCES, "Permission denied", false},
        {"a file larger than the system lets it grow", EFBIG, "File too large", false},
        {"the program's own refusal", 0, "not a folder of this user", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString failure = told.arg(QLatin1String(c.text));
        EXPECT_EQ(isFullDisk(c.cause), c.freeRoom);
        EXPECT_EQ(workFileFailureText(Error(failure, c.cause)),
                  c.freeRoom ? failure.chopped(1) + QStringLiteral(". Nothing was printed; free room on that disk and "
                                                                   "print again.")
                             : failure.chopped(1) + QStringLiteral("; nothing was printed."));
    }
}

// Where a write failed without its cause (the page print's engine), the
// disk is asked by a write of the program's own at the file's end: it
// meets what the engine's write met, and the file is left as it was.
TEST(RawPrintJob, TheCauseOfAFailedWriteIsWhatTheDiskAnswersAWriteAtTheFilesEnd)
{
    static constexpr qint64 Size = 6000; // one page of the disk and part of another
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>(test::WorkDisk&)> make;
        int cause;
    } cases[] = {
        {"room left", [](test::WorkDisk&) { return std::shared_ptr<void>(); }, 0},
        {"no room left",
         [](test::WorkDisk& d) {
             d.leaveRoom(0);
             return std::shared_ptr<void>();
         },
         ENOSPC},
        {"the file at the size limit", [](test::WorkDisk&) { return std::make_shared<test::FileSizeLimit>(Size); },
         EFBIG},
        {"the disk read-only",
         [](test::WorkDisk& d) {
             d.makeReadOnly();
             return std::shared_ptr<void>();
         },
         EROFS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WorkDisk disk;
        if (!disk.available()) {
            GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
        }
        const QString file = QDir(disk.printFolder()).filePath(QStringLiteral("print.job"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(QByteArray(Size, 'x')), Size);
        }
        {
            const std::shared_ptr<void> under = c.make(disk);
            EXPECT_EQ(causeOfFailedWrite(file), c.cause);
        }
        EXPECT_EQ(QFileInfo(file).size(), Size) << "the file as it was found";
    }
}

namespace {

// One queue whose state changes once its job is asked for: the print
// service stopped, or the queue deleted, after the check before the print.
class ChangingQueue final : public PrintQueues {
public:
    explicit ChangingQueue(QueueState::Kind atCheck, QueueState::Kind atJob) : atCheck_(atCheck), atJob_(atJob)
    {
        setPrintQueues(this);
    }
    ~ChangingQueue() override { setPrintQueues(nullptr); }
    QStringList names() override { return {QStringLiteral("Epson-LX300")}; }
    QString defaultName() override { return QStringLiteral("Epson-LX300"); }
    bool exists(const QString& name) override { return name == QStringLiteral("Epson-LX300"); }
    QueueState state(const QString& name) override
    {
        const QueueState::Kind kind = asked_ ? atJob_ : atCheck_;
        return {kind, name, kind == QueueState::Kind::Unreachable ? QStringLiteral("Connection refused") : QString()};
    }
    void submitRaw(const QString&, const QString&, const QByteArray&) override
    {
        asked_ = true;
        if (atJob_ != QueueState::Kind::Ready) {
            throw RawPrintError(1, QStringLiteral("CUPS"), QStringLiteral("Bad file descriptor"));
        }
        ++jobs;
    }
    int jobs = 0;

private:
    QueueState::Kind atCheck_;
    QueueState::Kind atJob_;
    bool asked_ = false;
};

} // namespace

// Every raw print path (the viewer's Dos-mode print and the module's
// PrintFile through printRawFile; text labels and Direct challans through
// sendRawBytes) with the print service stopped or the queue deleted, before
// the check or at the job: what stopped it, and that nothing was printed,
// said once in one wording.
TEST(RawPrintJob, EveryRawPrintStoppedByTheServiceOrTheQueueSaysOnceThatNothingWasPrinted)
{
    using Kind = QueueState::Kind;
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("abc.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TwoPages);
    }
    const struct {
        const char* name;
        std::function<std::optional<RawPrintProblem>()> print;
    } paths[] = {
        {"printRawFile (the viewer's Dos print, PrintFile)",
         [&] { return printRawFile(file, QStringLiteral("Epson-LX300"), moduleJob({}, false, 12, 0, 0)); }},
        {"sendRawBytes (a text label, a Direct challan)",
         [&] { return sendRawBytes(file, QStringLiteral("Epson-LX300"), TwoPages); }},
    };
    const QString down = QStringLiteral("The print service (CUPS) is not running or cannot be reached.");
    const QString unknown = QStringLiteral("The Printer Name (Epson-LX300) wasn't recognized.");
    const struct {
        const char* name;
        Kind atCheck;
        Kind atJob;
        RawPrintProblem::Kind kind;
        QString told;
    } causes[] = {
        {"the print service stopped", Kind::Unreachable, Kind::Unreachable, RawPrintProblem::Kind::ServiceDown,
         down + QStringLiteral("\r\nConnection refused\r\nNothing was printed.")},
        {"the queue deleted", Kind::Missing, Kind::Missing, RawPrintProblem::Kind::UnknownPrinter,
         unknown + QStringLiteral(" Nothing was printed.")},
        {"the print service stopped at the job", Kind::Ready, Kind::Unreachable, RawPrintProblem::Kind::ServiceDown,
         down + QStringLiteral("\r\nConnection refused\r\nNothing was printed.")},
        {"the queue deleted at the job", Kind::Ready, Kind::Missing, RawPrintProblem::Kind::UnknownPrinter,
         unknown + QStringLiteral(" Nothing was printed.")},
    };
    for (const auto& path : paths) {
        for (const auto& cause : causes) {
            SCOPED_TRACE(std::string(path.name) + ", " + cause.name);
            ChangingQueue queue(cause.atCheck, cause.atJob);
            const std::optional<RawPrintProblem> problem = path.print();
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->kind, cause.kind);
            EXPECT_EQ(problem->text, cause.told);
            EXPECT_EQ(problem->text.count(QStringLiteral("nothing was printed"), Qt::CaseInsensitive), 1);
            EXPECT_FALSE(problem->text.contains(QStringLiteral("nothing can be printed"), Qt::CaseInsensitive));
            EXPECT_EQ(queue.jobs, 0);
        }
    }
}

TEST(RawPrintJob, DocumentNameIsTheFileNamePart)
{
    EXPECT_EQ(ParseFileName(QStringLiteral("/tmp/millbook-0/TempDir/rad1.tmp")), QStringLiteral("rad1.tmp"));
    EXPECT_EQ(ParseFileName(QStringLiteral("C:\\Temp1\\abc.txt")), QStringLiteral("abc.txt"));
    EXPECT_EQ(ParseFileName(QStringLiteral("report.txt")), QStringLiteral("report.txt"));
}

class PrintRawFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString reportPath() const { return dir.filePath(QStringLiteral("two-pages.txt")); }
    void SetUp() override { writeReportBytes(reportPath(), TwoPages); }
};

TEST_F(PrintRawFile, SendsOneJobNamedAfterTheFile)
{
    test::RecordingQueues queues({QStringLiteral("Epson-LX300")});
    const auto problem =
        printRawFile(reportPath(), QStringLiteral("Epson-LX300"), moduleJob(QStringLiteral("STOCK REPORT"), true, 12, 2, 3));
    ASSERT_FALSE(problem.has_value()) << problem->text.toStdString();
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("Epson-LX300"));
    EXPECT_EQ(queues.jobs[0].documentName, QStringLiteral("two-pages.txt"));
    test::expectMatchesGolden(queues.jobs[0].bytes, QStringLiteral("viewer/golden/raw-printfile-heading.prn"));
}

TEST_F(PrintRawFile, EmptyPrinterNameTakesTheDefaultQueue)
{
    test::RecordingQueues queues({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    EXPECT_FALSE(printRawFile(reportPath(), {}, moduleJob({}, false, 12, 0, 0)).has_value());
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("B"));
}

// Once a Windows-mode print has chosen the program's printer, a print that
// names none goes there, not to the default queue; a program's printer
// removed since is named as any unknown printer.
TEST_F(PrintRawFile, EmptyPrinterNameTakesTheProgramsPrinterOnceOneIsChosen)
{
    test::RecordingQueues queues({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    globals().CurrentPrinter = QStringLiteral("A");
    EXPECT_FALSE(printRawFile(reportPath(), {}, moduleJob({}, false, 12, 0, 0)).has_value());
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("A"));

    globals().CurrentPrinter = QStringLiteral("C");
    const auto problem = printRawFile(reportPath(), {}, moduleJob({}, false, 12, 0, 0));
    globals().CurrentPrinter.clear();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, RawPrintProblem::Kind::UnknownPrinter);
    EXPECT_EQ(problem->text, QStringLiteral("The Printer Name (C) wasn't recognized. Nothing was printed."));
    EXPECT_EQ(queues.jobs.size(), 1u);
}

TEST_F(PrintRawFile, RefusesWithTheMessagesAndSendsNothing)
{
    test::RecordingQueues queues({QStringLiteral("Epson-LX300")});
    struct Case {
        const char* name;
        QString path;
        QString printer;
        int height;
        RawPrintProblem::Kind kind;
        QString text;
    };
    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    const std::vector<Case> cases = {
        {"missing file", missing, QStringLiteral("Epson-LX300"), 12, RawPrintProblem::Kind::MissingFile,
         QStringLiteral("File ") + missing + QStringLiteral(" does not exists")},
        {"unknown printer", reportPath(), QStringLiteral("LPT1:"), 12, RawPrintProblem::Kind::UnknownPrinter,
         QStringLiteral("The Printer Name (LPT1:) wasn't recognized. Nothing was printed.")},
        {"no default printer", reportPath(), {}, 12, RawPrintProblem::Kind::NoPrinter,
         QStringLiteral("No printer is chosen and none of the printers installed on this computer (Epson-LX300) is "
                        "the default printer. Make one the default printer with lpoptions -d NAME (for example "
                        "lpoptions -d Epson-LX300), or print a report in Windows mode on the printer chosen in its "
                        "list: the program then prints on that printer.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = printRawFile(c.path, c.printer, moduleJob({}, false, c.height, 0, 0));
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, c.kind);
        EXPECT_EQ(problem->text, c.text);
        EXPECT_EQ(problem->title, QStringLiteral("Printer Error Information"));
    }
    const auto tooHigh = printRawFile(reportPath(), QStringLiteral("Epson-LX300"), moduleJob({}, false, 300, 0, 0));
    ASSERT_TRUE(tooHigh.has_value());
    EXPECT_EQ(tooHigh->kind, RawPrintProblem::Kind::JobError);
    EXPECT_TRUE(tooHigh->text.startsWith(QStringLiteral("Procedure Name : PrintFile\r\nError number: 5\r\n")))
        << tooHigh->text.toStdString();
    EXPECT_TRUE(queues.jobs.empty());
}
