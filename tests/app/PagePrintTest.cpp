// Every page print (the viewer's Windows and Option prints, the sticker
// sheet, the HTML page's Print and its preview's, the barcode label and its
// reprint, the cheque) on a printer of a private CUPS scheduler, while the
// disk of the program's files has no room left, or 1 KB: no job reaches
// the printer's queue, the clerk is told that nothing was printed and
// which folder had no room, and nothing is reported printed.

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "labels/LabelData.h"
#include "labels/screens/Frm0010Sticker.h"
#include "labels/screens/LabelPrinting.h"
#include "support/CupsTestPrinter.h"
#include "support/PrintPreview.h"
#include "support/ScriptedDialogs.h"
#include "viewer/ReportHtml.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmReport.h"
#include "vouchers/screens/Frm999chqprintFinal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace mb;

namespace {

// While it lives, no file of this process grows beyond `room` bytes, as on
// a disk with only that much room left: a write past it fails (EFBIG, its
// signal ignored) and the process goes on.
class DiskWithRoom {
public:
    explicit DiskWithRoom(rlim_t room)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{room, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskWithRoom()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    DiskWithRoom(const DiskWithRoom&) = delete;
    DiskWithRoom& operator=(const DiskWithRoom&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

class PagePrintOnAFullDisk : public ::testing::Test {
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

    // Presses the viewer's Print of the print frame in Windows mode (the
    // dialog's print with "Option" ticked) on the disk of `room`.
    void printInWindowsMode(viewer::FrmReport& v, bool option, rlim_t room)
    {
        v.CboPrinters->setCurrentText(q);
        v.OptWinMode->click();
        if (option) {
            v.Chwinprint->click();
            dialogs.printerAnswers = {true};
        }
        v.CmdPrint->click();
        const DiskWithRoom disk(room);
        v.CmdOk->click();
    }

    test::PackedBoxes boxes;
    test::ScriptedDialogs dialogs;
    test::PrivateCups cups;
    test::SocketPrinter printer;
    const QString q = QStringLiteral("millbook-q");
    QString report;
    QString html;
};

} // namespace

TEST_F(PagePrintOnAFullDisk, NoPagePrintHandsOverAJobAndEachSaysWhichFolderHadNoRoom)
{
    struct Case {
        const char* name;
        // Prints on a disk of `room`; whether the print was reported
        // done (a label printed, a button disabled as after a print).
        std::function<bool(rlim_t room)> print;
    };
    const std::vector<Case> cases = {
        {"the viewer's Windows print",
         [&](rlim_t room) {
             viewer::FrmReport v(report);
             printInWindowsMode(v, false, room);
             return false;
         }},
        {"the viewer's Option print",
         [&](rlim_t room) {
             viewer::FrmReport v(report);
             printInWindowsMode(v, true, room);
             return false;
         }},
        {"the sticker sheet's Windows print",
         [&](rlim_t room) {
             labels::Frm0010Sticker s;
             viewer::FrmReport* sheet = stickerSheet(s);
             EXPECT_NE(sheet, nullptr);
             if (sheet != nullptr) {
                 printInWindowsMode(*sheet, false, room);
                 sheet->close();
             }
             return false;
         }},
        {"the HTML page's Print",
         [&](rlim_t room) {
             viewer::FrmBrowser b(html);
             {
                 const DiskWithRoom disk(room);
                 b.cmdPrint->click();
             }
             return !b.cmdPrint->isEnabled();
         }},
        {"the Print of the print preview",
         [&](rlim_t room) {
             viewer::FrmBrowser b(html);
             b.show();
             test::printFromThePreview();
             const DiskWithRoom disk(room);
             b.cmdPreview->click();
             return false;
         }},
        {"the barcode label of a saved box",
         [](rlim_t room) {
             const DiskWithRoom disk(room);
             return labels::PrintingLabelPrinter()
                 .printSaved(test::savedBoxA124(), labels::LabelLayout::Barcode3, {})
                 .ok();
         }},
        {"a reprinted range of barcode labels",
         [&](rlim_t room) {
             const DiskWithRoom disk(room);
             return labels::PrintingLabelPrinter()
                 .reprint(boxes.data.company(), {"A", "10", "12"}, labels::LabelLayout::Barcode3, {})
                 .ok();
         }},
        {"the cheque",
         [](rlim_t room) {
             vouchers::ChequeVoucher v;
             v.payee = QStringLiteral("ASHA TEXTILES");
             v.amount = 1500.5;
             v.date = QStringLiteral("15/06/2026");
             v.bankCode = 12;
             v.bankLine = QStringLiteral(" 12|HDFC BANK    200001");
             vouchers::Frm999chqprintFinal screen(v);
             screen.show();
             {
                 const DiskWithRoom disk(room);
                 screen.CmdPrint->click();
             }
             return !screen.CmdPrint->isEnabled();
         }},
    };
    const QString folder = QDir::toNativeSeparators(workAreaFolder());
    for (const rlim_t room : {rlim_t(0), rlim_t(1024)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (room == 0 ? ", no room at all" : ", 1 KB of room"));
            dialogs.asked.clear();
            const bool done = c.print(room);
            EXPECT_FALSE(done) << "reported printed";
            EXPECT_EQ(jobs(), 0) << "a job reached the queue";
            ASSERT_FALSE(dialogs.asked.empty());
            const test::Asked& told = dialogs.asked.back();
            EXPECT_EQ(told.text, QStringLiteral("The print could not be written whole in the work folder %1 (is its disk "
                                                "full?); nothing was printed.")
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
