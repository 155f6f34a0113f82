// A PDF print is a kept file like the others: drawn in the work folder and
// then renamed into place through a new file beside the user's, so that
// the user's folder holds the old PDF or the whole new one, never part of
// one (a print killed, a disk full), and no link at its name, or swapped
// in for the new file, is followed.

#include "ViewerFixture.h"
#include "common/ReportFile.h"
#include "common/StartUp.h"
#include "common/WholeFile.h"
#include "support/KeptFiles.h"
#include "support/WorkDisk.h"
#include "support/Printers.h"
#include "viewer/screens/PrintTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>

using namespace mb;
using namespace mb::viewer;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a PDF reader opens the file: its pages, or -1 when it cannot.
int readablePages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000) || info.exitCode() != 0) {
        return -1;
    }
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

// The new files beside kept files in `folder`.
QStringList newFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".millbook-*.part")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// Pages of a long print, each a line of text; `onPage` is called before a
// page is drawn (to stop the print there, or fill the disk).
class LongPrint final : public FittedPages {
public:
    LongPrint(int pages, std::function<void(int)> onPage) : pages_(pages), onPage_(std::move(onPage)) {}
    int count() const override { return pages_; }
    QSizeF size(int) override { return {2000, 600}; }
    void draw(QPainter& painter, int page) override
    {
        onPage_(page);
        painter.drawText(QPointF(0, 100), QStringLiteral("PAGE %1 OF THE LONG PRINT").arg(page + 1));
    }

private:
    int pages_;
    std::function<void(int)> onPage_;
};

class KeptPdf : public test::ViewerFixture {
protected:
    // The Windows-mode print of a report of three pages to the PDF file at
    // `pdf`, as a clerk does it when the machine has no printer; the
    // messages it gave.
    QStringList printToPdf(const QString& pdf)
    {
        queues.queues.clear();
        queues.defaultQueue.clear();
        report(QStringLiteral("r.txt"), pages(3));
        auto v = open();
        v->show();
        v->CmdPrint->click();
        v->OptWinMode->click();
        dialogs.asked.clear();
        dialogs.paths = {pdf};
        v->CmdOk->click();
        QStringList told = dialogs.messages();
        told.removeAll(QStringLiteral("No Printers Installed to do the Print job"));
        told.removeAll(QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ..."));
        return told;
    }

    // A long print to the PDF file at `pdf` through the page printing;
    // `onPage` is called before each page is drawn.
    static bool printLong(const QString& pdf, const std::function<void(int)>& onPage)
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        LongPrint pages(40, onPage);
        return printFitted(printer, pages);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(KeptPdf, ALinkAtThePdfsNameIsReplacedAndWhatItNamesIsNotWritten)
{
    const QString secret = QDir(folder.path()).filePath(QStringLiteral("private.txt"));
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's private file\n");
    f.close();
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::link(secret, pdf));

    EXPECT_EQ(printToPdf(pdf), QStringList());
    EXPECT_EQ(readAll(secret), QByteArray("the user's private file\n"));
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    EXPECT_EQ(readablePages(pdf), 3);
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty());
}

TEST_F(KeptPdf, ANewFileSwappedForALinkIsNeverWrittenAndTheOldPdfStays)
{
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(printToPdf(pdf), QStringList());
    const QByteArray old = readAll(pdf);
    ASSERT_EQ(readablePages(pdf), 3);
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("outside.txt"));
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("someone's\n");
    f.close();

    QStringList told;
    {
        test::LinkSwap swap(outside);
        told = printToPdf(pdf);
        EXPECT_EQ(swap.swapped, 1);
    }
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The PDF file %1 cannot be written: ").arg(pdf))) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("nothing was printed."))) << told[0].toStdString();
    EXPECT_EQ(readAll(pdf), old);
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    EXPECT_EQ(readAll(outside), QByteArray("someone's\n"));
}

// A long print over a whole PDF, killed while it draws, and one that fills
// the disk while it draws: the old PDF stays as it was, and what the killed
// print left beside it goes at the next start.
TEST_F(KeptPdf, APrintKilledOrCutShortLeavesTheOldPdfWhole)
{
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(printToPdf(pdf), QStringList());
    const QByteArray old = readAll(pdf);

    const test::ChildEnd killed = test::runInChild([&] {
        printLong(pdf, [](int page) {
            if (page == 20) {
                ::raise(SIGKILL);
            }
        });
        return QStringLiteral("not killed");
    });
    EXPECT_FALSE(killed.text.contains(QStringLiteral("not killed")));
    EXPECT_EQ(readAll(pdf), old);
    QTemporaryDir runtime;
    releaseWorkFolderForTests(makeWorkFolder(runtime.path()));
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << newFilesIn(folder.path()).join(u' ').toStdString();
    EXPECT_EQ(readAll(pdf), old);

    const test::ChildEnd full = test::runInChild([&] {
        // The work folder on a disk of its own, which fills while the print
        // draws.
        test::WorkDisk disk;
        if (!disk.available()) {
            return QStringLiteral("no disk of its own: ") + disk.why();
        }
        dialogs.asked.clear();
        const bool printed = printLong(pdf, [&disk](int page) {
            if (page == 1) {
                disk.leaveRoom(0);
            }
        });
        return (printed ? QStringLiteral("printed|") : QStringLiteral("not printed|")) +
               dialogs.messages().join(QLatin1Char('|')) + QLatin1Char('|') +
               QDir::toNativeSeparators(disk.reportFolder());
    });
    if (full.text.startsWith(QStringLiteral("no disk of its own: "))) {
        GTEST_SKIP() << full.text.toStdString();
    }
    const QString workFolder = full.text.section(QLatin1Char('|'), -1);
    EXPECT_EQ(full.text, QStringLiteral("not printed|The PDF file %1 could not be written. The print could not be written "
                                        "whole in the work folder %2: No space left on device. Nothing was printed; free room on "
                                        "that disk and print again.|%2")
                             .arg(pdf, workFolder));
    EXPECT_EQ(readAll(pdf), old);
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << newFilesIn(folder.path()).join(u' ').toStdString();
}

// A PDF whose own disk is full (no inode left for its new file, no room
// for its pages) is told by its cause with the remedy of a full disk; one
// on a read-only disk by its cause alone. The work folder has room: only
// the PDF's disk fails. Run in a child, as the disk of its own needs.
TEST_F(KeptPdf, APdfOnAFullDiskIsToldToFreeRoomAndOnlyThere)
{
    const struct {
        const char* name;
        void (*cause)(test::WorkDisk&);
        const char* told; // after "The PDF file ... cannot be written: "
    } cases[] = {
        {"no inode left", [](test::WorkDisk& d) { d.takeEveryInode(); },
         "No space left on device. Nothing was printed; free room on that disk and print again."},
        {"no room left", [](test::WorkDisk& d) { d.leaveRoom(0); },
         "No space left on device. Nothing was printed; free room on that disk and print again."},
        {"a read-only disk", [](test::WorkDisk& d) { d.makeReadOnly(); }, "Read-only file system; nothing was printed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ChildEnd end = test::runInChild([&] {
            const QString reports = globals().TempDir;
            const QString prints = globals().TempFolder;
            test::WorkDisk disk;
            if (!disk.available()) {
                return QStringLiteral("no disk of its own: ") + disk.why();
            }
            // The work files stay where they were; the PDF goes on the disk.
            globals().TempDir = reports;
            globals().TempFolder = prints;
            const QString pdf = QDir(disk.reportFolder()).filePath(QStringLiteral("report.pdf"));
            c.cause(disk);
            dialogs.asked.clear();
            const bool printed = printLong(pdf, [](int) {});
            return (printed ? QStringLiteral("printed|") : QStringLiteral("not printed|")) +
                   dialogs.messages().join(QLatin1Char('|')) + QLatin1Char('|') + pdf;
        });
        if (end.text.startsWith(QStringLiteral("no disk of its own: "))) {
            GTEST_SKIP() << end.text.toStdString();
        }
        const QString pdf = end.text.section(QLatin1Char('|'), -1);
        EXPECT_EQ(end.text, QStringLiteral("not printed|The PDF file %1 cannot be written: %2|%1")
                                .arg(pdf, QString::fromLatin1(c.told)));
    }
}

// The print preview of a print to a PDF file draws its pages for the
// screen only: no PDF, no new file beside it, nothing said.
TEST_F(KeptPdf, APreviewOfAPdfPrintWritesNoFile)
{
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPrintPreviewWidget preview(&printer);
    bool drawn = false;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
        LongPrint pages(3, [](int) {});
        drawn = printFitted(*p, pages);
    });
    preview.updatePreview();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty());
}

// A print that throws while its pages are drawn leaves nothing behind: no
// work file, no new file beside the PDF, the old PDF as it was, and the
// printer named at the user's PDF again, so that the next print goes.
TEST_F(KeptPdf, APrintThatThrowsLeavesNothingBehind)
{
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(printToPdf(pdf), QStringList());
    const QByteArray old = readAll(pdf);
    const QStringList workFiles = QDir(workAreaFolder()).entryList(QDir::Files);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    LongPrint pages(3, [](int page) {
        if (page == 1) {
            throw Error(QStringLiteral("stopped while drawing"));
        }
    });
    EXPECT_THROW(printFitted(printer, pages), Error);
    EXPECT_EQ(QDir(workAreaFolder()).entryList(QDir::Files), workFiles);
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << newFilesIn(folder.path()).join(u' ').toStdString();
    EXPECT_EQ(readAll(pdf), old);
    EXPECT_EQ(printer.outputFileName(), pdf);
    LongPrint again(2, [](int) {});
    EXPECT_TRUE(printFitted(printer, again)) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readablePages(pdf), 2);
}
