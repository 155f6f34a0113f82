// Every page print (the viewer's Windows and Option prints, the sticker
// sheet, the HTML page's Print and its preview's, the barcode label and its
// reprint, the cheque) on a printer of a private CUPS scheduler: each job
// reaches the queue named by its report or document; while the disk of the
// program's work files has no room left, or 4 KB, or takes no new file for
// whatever cause, or when the print service
// stops between the check before the print and its job, no job reaches the
// printer's queue, the clerk is told what happened, that nothing was
// printed and what to do, and nothing is reported printed.

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "labels/LabelData.h"
#include "labels/screens/Frm0010Sticker.h"
#include "labels/screens/LabelPrinting.h"
#include "support/CupsTestPrinter.h"
#include "support/FileSizeLimit.h"
#include "support/WorkDisk.h"
#include "support/WorkFolderCauses.h"
#include "support/PrintPreview.h"
#include "support/ScriptedDialogs.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ReportHtml.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmReport.h"
#include "vouchers/screens/Frm999chqprintFinal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mb;

namespace {

// A private scheduler whose queue is the default printer, the boxes of the
// labels, a report and its HTML page.
class PagePrints : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = test::PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the jobs to CUPS are not tested";
        }
        ASSERT_TRUE(cups.start(cupsd)) << cups.log().toStdString();
        ASSERT_TRUE(cups.addRawQueue(q, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())))
            << cupsLastErrorString();
        ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
        boxes.addRangeOfThree();
        report = QDir(workAreaFolder()).filePath(QStringLiteral("ledger.txt"));
        writeReportBytes(report, QByteArrayLiteral("LEDGER\r\nASHA TEXTILES 1500.50\r\n\f\r\nPAGE 2\r\n\f\r\n"));
        html = QDir(workAreaFolder()).filePath(QStringLiteral("ledger.html"));
        writeReportBytes(html, viewer::reportHtml(QByteArrayLiteral("LEDGER\r\nASHA TEXTILES 1500.50\r\n\f\r\n")));
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<viewer::FrmReport*>(w) != nullptr || qobject_cast<viewer::FrmBrowser*>(w) != nullptr) {
                w->close();
            }
        }
        QApplication::processEvents();
    }

    int jobs() const
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, q.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    }

    // The sticker sheet of "AB" shown in the viewer.
    static viewer::FrmReport* stickerSheet(labels::Frm0010Sticker& s)
    {
        s.show();
        QTest::keyClicks(s.Atxt[0]->textBox(), QStringLiteral("AB"));
        s.JBshow->click();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<viewer::FrmReport*>(w); v != nullptr && v->isVisible()) {
                return v;
            }
        }
        return nullptr;
    }

    // What a print runs under while its button is pressed (a disk of little
    // room, a print service that stops at the job), for as long as the
    // handle it gives lives; none: as the machine stands.
    using Condition = std::function<std::shared_ptr<void>()>;

    // Presses the viewer's Print of the print frame in Windows mode (the
    // dialog's print with "Option" ticked) under `condition`.
    void printInWindowsMode(viewer::FrmReport& v, bool option, const Condition& condition)
    {
        v.CboPrinters->setCurrentText(q);
        v.OptWinMode->click();
        if (option) {
            v.Chwinprint->click();
            dialogs.printerAnswers = {true};
        }
        v.CmdPrint->click();
        const auto under = condition();
        v.CmdOk->click();
    }

    struct PagePrint {
        const char* name;
        // Prints under the condition; whether the print was reported done
        // (a label printed, a button disabled as after a print).
        std::function<bool(const Condition&)> print;
        // The name of its job at the queue.
        std::function<QString()> job;
    };

    // Every page print, each from its own screen or service.
    std::vector<PagePrint> pagePrints()
    {
        const auto named = [](const QString& name) { return [name] { return name; }; };
        return {
            {"the viewer's Windows print",
             [&](const Condition& condition) {
                 viewer::FrmReport v(report);
                 printInWindowsMode(v, false, condition);
                 return false;
             },
             named(QStringLiteral("ledger.txt"))},
            {"the viewer's Option print",
             [&](const Condition& condition) {
                 viewer::FrmReport v(report);
                 printInWindowsMode(v, true, condition);
                 return false;
             },
             named(QStringLiteral("ledger.txt"))},
            {"the sticker sheet's Windows print",
             [&](const Condition& condition) {
                 labels::Frm0010Sticker s;
                 viewer::FrmReport* sheet = stickerSheet(s);
                 EXPECT_NE(sheet, nullptr);
                 if (sheet != nullptr) {
                     stickerFile = QFileInfo(sheet->ViewerFile).fileName();
                     printInWindowsMode(*sheet, false, condition);
                     sheet->close();
                 }
                 return false;
             },
             [&] { return stickerFile; }},
            {"the HTML page's Print",
             [&](const Condition& condition) {
                 viewer::FrmBrowser b(html);
                 {
                     const auto under = condition();
                     b.cmdPrint->click();
                 }
                 return !b.cmdPrint->isEnabled();
             },
             named(QStringLiteral("ledger.html"))},
            {"the Print of the print preview",
             [&](const Condition& condition) {
                 viewer::FrmBrowser b(html);
                 b.show();
                 test::printFromThePreview();
                 const auto under = condition();
                 b.cmdPreview->click();
                 return false;
             },
             named(QStringLiteral("ledger.html"))},
            {"the barcode label of a saved box",
             [](const Condition& condition) {
                 const auto under = condition();
                 return labels::PrintingLabelPrinter()
                     .printSaved(test::savedBoxA124(), labels::LabelLayout::Barcode3, {})
                     .ok();
             },
             named(QStringLiteral("Box label A00000124"))},
            {"a reprinted range of barcode labels",
             [&](const Condition& condition) {
                 const auto under = condition();
                 return labels::PrintingLabelPrinter()
                     .reprint(boxes.data.company(), {"A", "10", "12"}, labels::LabelLayout::Barcode3, {})
                     .ok();
             },
             named(QStringLiteral("Box labels A00000010 to A00000012"))},
            {"the cheque",
             [](const Condition& condition) {
                 vouchers::ChequeVoucher v;
                 v.payee = QStringLiteral("ASHA TEXTILES");
                 v.amount = 1500.5;
                 v.date = QStringLiteral("15/06/2026");
                 v.bankCode = 12;
                 v.bankLine = QStringLiteral(" 12|HDFC BANK    200001");
                 vouchers::Frm999chqprintFinal screen(v);
                 screen.show();
                 {
                     const auto under = condition();
                     screen.CmdPrint->click();
                 }
                 return !screen.CmdPrint->isEnabled();
             },
             named(QStringLiteral("Cheque ASHA TEXTILES"))},
        };
    }

    // The title of the queue's last job.
    QString lastJobName() const
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, q.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int last = -1;
        for (int i = 0; i < n; ++i) {
            if (last < 0 || list[i].id > list[last].id) {
                last = i;
            }
        }
        const QString name = last < 0 ? QString() : QString::fromUtf8(list[last].title);
        cupsFreeJobs(n, list);
        return name;
    }

    test::PackedBoxes boxes;
    test::ScriptedDialogs dialogs;
    test::PrivateCups cups;
    test::SocketPrinter printer;
    const QString q = QStringLiteral("millbook-q");
    QString report;
    QString html;
    QString stickerFile; // the sticker sheet's report file, once shown
};

class PagePrintOnAFullDisk : public PagePrints {};
class PagePrintWhenTheServiceStops : public PagePrints {};
class PagePrintJobs : public PagePrints {};

} // namespace

TEST_F(PagePrintOnAFullDisk, NoPagePrintHandsOverAJobAndEachSaysWhichFolderHadNoRoom)
{
    if (const test::WorkDisk disk; !disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    const std::vector<PagePrint> cases = pagePrints();
    for (const qint64 room : {qint64(0), qint64(4096)}) {
        for (const PagePrint& c : cases) {
            if (room > 0 && std::string(c.name) == "the cheque") {
                continue; // its whole PDF takes less than a block of 4 KB
            }
            SCOPED_TRACE(std::string(c.name) + (room == 0 ? ", no room at all" : ", 4 KB of room"));
            dialogs.asked.clear();
            QString folder;
            const bool done = c.print([room, &folder]() -> std::shared_ptr<void> {
                auto disk = std::make_shared<test::WorkDisk>();
                folder = QDir::toNativeSeparators(disk->reportFolder());
                disk->leaveRoom(room);
                return disk;
            });
            EXPECT_FALSE(done) << "reported printed";
            EXPECT_EQ(jobs(), 0) << "a job reached the queue";
            ASSERT_FALSE(dialogs.asked.empty());
            const test::Asked& told = dialogs.asked.back();
            EXPECT_EQ(told.text, QStringLiteral("The print could not be written whole in the work folder %1: No space left "
                                                "on device. Nothing was printed; free room on that disk and print again.")
                                     .arg(folder))
                << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(told.title, QStringLiteral("Printing.... "));
        }
    }
    // With room again, a page print goes as one job.
    dialogs.asked.clear();
    EXPECT_TRUE(labels::PrintingLabelPrinter().printSaved(test::savedBoxA124(), labels::LabelLayout::Barcode3, {}).ok())
        << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs(), 1);
    EXPECT_TRUE(printer.bytes().startsWith("%PDF"));
}

// A page print whose write meets a cause its engine does not tell is told
// by what the disk answers a write of the program's own: the user's quota
// used up with the remedy of a full disk (no test disk has a quota: the
// disk's answer is put in its place, on a disk with no room, where the
// engine's write stops as on a quota), the session's file-size limit
// (ulimit -f) as it is, without that remedy. No job reaches the queue.
TEST_F(PagePrintOnAFullDisk, EachPagePrintTellsTheCauseItsWriteMet)
{
    if (const test::WorkDisk disk; !disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    struct Cause {
        const char* name;
        // Makes the cause for as long as its handle lives; gives the work
        // folder the message names.
        std::function<std::shared_ptr<void>(QString& folder)> make;
        QString told;
    };
    const Cause causes[] = {
        {"the user's quota used up",
         [](QString& folder) -> std::shared_ptr<void> {
             struct Quota {
                 test::WorkDisk disk;
                 Quota() { viewer::setWriteProbeForTests([](const QString&) { return EDQUOT; }); }
                 ~Quota() { viewer::setWriteProbeForTests({}); }
             };
             auto quota = std::make_shared<Quota>();
             folder = QDir::toNativeSeparators(quota->disk.reportFolder());
             quota->disk.leaveRoom(0);
             return quota;
         },
         QStringLiteral("The print could not be written whole in the work folder %1: Disk quota exceeded. Nothing was "
                        "printed; free room on that disk and print again.")},
        {"the file-size limit",
         [](QString& folder) -> std::shared_ptr<void> {
             folder = QDir::toNativeSeparators(workAreaFolder());
             return std::make_shared<test::FileSizeLimit>(512);
         },
         QStringLiteral("The print could not be written whole in the work folder %1: File too large; nothing was "
                        "printed.")},
    };
    for (const Cause& cause : causes) {
        for (const PagePrint& c : pagePrints()) {
            SCOPED_TRACE(std::string(c.name) + ", " + cause.name);
            dialogs.asked.clear();
            QString folder;
            const bool done = c.print([&] { return cause.make(folder); });
            EXPECT_FALSE(done) << "reported printed";
            EXPECT_EQ(jobs(), 0) << "a job reached the queue";
            ASSERT_FALSE(dialogs.asked.empty());
            EXPECT_EQ(dialogs.asked.back().text, cause.told.arg(folder))
                << dialogs.messages().join(QLatin1Char('|')).toStdString();
        }
    }
}

// The work folder takes no new file: no page print hands a job over, and
// each says what failed, from the system's own cause, and that nothing
// was printed; to free room on the disk only where the disk is full (no
// inode left), never for a read-only disk, a folder not of this user or a
// name too long, which freeing room would not mend.
TEST_F(PagePrintOnAFullDisk, EachPagePrintTellsWhyItsWorkFileCannotBeMadeAndFreeingRoomOnlyForAFullDisk)
{
    if (const test::WorkDisk disk; !disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    const QString freeRoom = QStringLiteral(". Nothing was printed; free room on that disk and print again.");
    const QString nothing = QStringLiteral("; nothing was printed.");
    struct Cause {
        const char* name;
        // Makes the cause; gives the work folder and what the print then
        // says of it.
        std::function<std::shared_ptr<void>(QString& told)> make;
    };
    const Cause causes[] = {
        {"a full disk: no inode left",
         [&](QString& told) {
             auto disk = std::make_shared<test::WorkDisk>();
             disk->takeEveryInode();
             told = QStringLiteral("Cannot create a work file in %1: No space left on device").arg(disk->reportFolder()) +
                    freeRoom;
             return disk;
         }},
        {"a read-only disk",
         [&](QString& told) {
             auto disk = std::make_shared<test::WorkDisk>();
             disk->makeReadOnly();
             told = QStringLiteral("Cannot create a work file in %1: Read-only file system").arg(disk->reportFolder()) +
                    nothing;
             return disk;
         }},
        {"a work folder not of this user",
         [&](QString& told) {
             auto folder = std::make_shared<test::WorkFolderNotOwn>();
             told = QStringLiteral("The work folder %1 is not a folder of this user").arg(folder->folder()) + nothing;
             return folder;
         }},
        {"a name too long",
         [&](QString& told) {
             auto folder = std::make_shared<test::WorkFolderNameTooLong>();
             told = QStringLiteral("Cannot create a work file in %1: File name too long").arg(folder->folder()) + nothing;
             return folder;
         }},
    };
    for (const Cause& cause : causes) {
        for (const PagePrint& c : pagePrints()) {
            SCOPED_TRACE(std::string(c.name) + ", " + cause.name);
            dialogs.asked.clear();
            QString expected;
            const bool done = c.print([&] { return cause.make(expected); });
            EXPECT_FALSE(done) << "reported printed";
            EXPECT_EQ(jobs(), 0) << "a job reached the queue";
            ASSERT_FALSE(dialogs.asked.empty());
            const test::Asked& told = dialogs.asked.back();
            EXPECT_EQ(told.text, expected) << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(told.title, QStringLiteral("Printing.... "));
        }
    }
}

// The print service stops after the check that comes before the print,
// when the print asks for its job: every page print, and the text label
// (through the Print API and as the file is), says that the print service
// is not running, never a system error's number, and nothing is reported
// printed or reaches the queue; each says once, in one wording, that
// nothing was printed.
TEST_F(PagePrintWhenTheServiceStops, EveryPrintSaysThatThePrintServiceIsNotRunning)
{
    const QString down = QStringLiteral("The print service (CUPS) is not running or cannot be reached.");
    const auto saysNothingPrintedOnce = [](const QString& text) {
        EXPECT_EQ(text.count(QStringLiteral("nothing was printed"), Qt::CaseInsensitive), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("nothing can be printed"), Qt::CaseInsensitive)) << text.toStdString();
    };
    std::shared_ptr<test::ServiceStoppingAtTheJob> service;
    const Condition stopping = [&] {
        service = std::make_shared<test::ServiceStoppingAtTheJob>(cups);
        return service;
    };
    for (const PagePrint& c : pagePrints()) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        const bool done = c.print(stopping);
        ASSERT_TRUE(service != nullptr && service->stopped())
            << "the print asked for no job: " << dialogs.messages().join(QLatin1Char('|')).toStdString();
        service.reset(); // the scheduler is reached again, to count its jobs
        EXPECT_FALSE(done) << "reported printed";
        EXPECT_EQ(jobs(), 0) << "a job reached the queue";
        ASSERT_FALSE(dialogs.asked.empty());
        const test::Asked& told = dialogs.asked.back();
        EXPECT_TRUE(told.text.startsWith(down)) << told.text.toStdString();
        EXPECT_TRUE(told.text.endsWith(QStringLiteral("Nothing was printed; the print may be tried again.")))
            << told.text.toStdString();
        EXPECT_FALSE(told.text.contains(QStringLiteral("Error number"))) << told.text.toStdString();
        saysNothingPrintedOnce(told.text);
    }
    for (const bool printApi : {true, false}) {
        SCOPED_TRACE(printApi ? "the text label through the Print API" : "the text label as the file is");
        labels::LabelSettings settings;
        settings.printApi = printApi;
        Outcome o;
        {
            const auto under = stopping();
            o = labels::PrintingLabelPrinter().printSaved(test::savedBoxA124(), labels::LabelLayout::Text1, settings);
        }
        ASSERT_TRUE(service->stopped()) << "the print asked for no job: " << o.message.toStdString();
        service.reset();
        EXPECT_FALSE(o.ok()) << "reported printed";
        EXPECT_EQ(jobs(), 0) << "a job reached the queue";
        EXPECT_TRUE(o.message.startsWith(down)) << o.message.toStdString();
        EXPECT_FALSE(o.message.contains(QStringLiteral("Error number"))) << o.message.toStdString();
        saysNothingPrintedOnce(o.message);
    }
}

// Each page print's job reaches the queue named by what it prints: the
// report's file, as its raw print names it, the HTML page's file, the
// boxes of the labels, the cheque's payee.
TEST_F(PagePrintJobs, EachJobIsNamedByItsReportOrDocument)
{
    const Condition asItStands = [] { return std::shared_ptr<void>(); };
    int expected = 0;
    for (const PagePrint& c : pagePrints()) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        c.print(asItStands);
        ASSERT_EQ(jobs(), ++expected) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lastJobName(), c.job());
    }
}
