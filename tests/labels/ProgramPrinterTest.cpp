// The program's printer for the labels and the stickers, through a private
// CUPS scheduler with two queues: with no label printer set, the labels go
// to the printer of the last Windows-mode print of a report (the default
// printer before one), and so does the Dos-mode print of the sticker sheet
// when no printer is chosen in the viewer's list. A job the scheduler
// refuses is told with its cause, and no label is reported printed.

#include "LabelData.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/screens/Atext.h"
#include "labels/LabelJob.h"
#include "labels/screens/Frm0010Sticker.h"
#include "labels/screens/LabelPrinting.h"
#include "support/CupsTestPrinter.h"
#include "support/ScriptedDialogs.h"
#include "viewer/screens/FrmReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::labels;

namespace {

class ProgramPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = test::PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
        }
        ASSERT_TRUE(cups.start(cupsd, directives())) << cups.log().toStdString();
        ASSERT_TRUE(cups.addRawQueue(q, QStringLiteral("socket://127.0.0.1:%1").arg(first.port())));
        ASSERT_TRUE(cups.addRawQueue(q2, QStringLiteral("socket://127.0.0.1:%1").arg(second.port())));
        ASSERT_TRUE(programSetting(LabelPrinterSetting).isEmpty());
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<viewer::FrmReport*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
    }

    virtual QString directives() const { return {}; }

    static int jobsIn(const QString& queue)
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    }

    // The sticker sheet of "AB" shown in the viewer.
    viewer::FrmReport* stickerSheet(Frm0010Sticker& s)
    {
        s.show();
        QTest::keyClicks(s.Atxt[0]->textBox(), QStringLiteral("AB"));
        s.JBshow->click();
        viewer::FrmReport* sheet = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<viewer::FrmReport*>(w); v != nullptr && v->isVisible()) {
                sheet = v;
            }
        }
        return sheet;
    }

    // A report printed in the viewer's Windows mode on `printer`, chosen in
    // its list.
    void printInWindowsMode(const QString& printer)
    {
        const QString report = QDir(globals().TempDir).filePath(QStringLiteral("ledger.txt"));
        writeReportBytes(report, QByteArrayLiteral("LEDGER\r\n\f\r\n"));
        viewer::FrmReport v(report);
        v.CboPrinters->setCurrentText(printer);
        v.OptWinMode->click();
        v.CmdPrint->click();
        v.CmdOk->click();
    }

    test::PackedBoxes boxes;
    test::ScriptedDialogs dialogs;
    test::PrivateCups cups;
    test::SocketPrinter first;
    test::SocketPrinter second;
    const QString q = QStringLiteral("millbook-q");
    const QString q2 = QStringLiteral("millbook-q2");
};

} // namespace

// With q the default: each label goes to q until a Windows-mode print
// chooses q2, and to q2 after it.
TEST_F(ProgramPrinter, LabelsWithoutALabelPrinterGoToThePrinterOfTheLastWindowsPrint)
{
    ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
    struct Case {
        const char* name;
        std::function<Outcome()> print;
    };
    const std::vector<Case> cases = {
        {"the barcode label",
         [] { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, {}); }},
        {"the text label through Print API",
         [] {
             LabelSettings s;
             s.printApi = true;
             return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, s);
         }},
        {"the text label as it is",
         [] { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, {}); }},
    };
    for (const bool chosen : {false, true}) {
        if (chosen) {
            printInWindowsMode(q2);
            ASSERT_EQ(jobsIn(q2), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (chosen ? ", after the Windows print on q2" : ", before it"));
            const int before = jobsIn(q);
            const int before2 = jobsIn(q2);
            const Outcome o = c.print();
            EXPECT_TRUE(o.ok()) << o.message.toStdString() << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(jobsIn(q), before + (chosen ? 0 : 1));
            EXPECT_EQ(jobsIn(q2), before2 + (chosen ? 1 : 0));
        }
    }
}

// None the default: after a Windows-mode print on q2, the sticker sheet
// shown in the viewer prints in Dos mode on q2 with no printer chosen in
// the list.
TEST_F(ProgramPrinter, TheStickersDosPrintWithoutAListChoiceGoesToThePrinterOfTheLastWindowsPrint)
{
    printInWindowsMode(q2);
    ASSERT_EQ(jobsIn(q2), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    Frm0010Sticker s;
    viewer::FrmReport* sheet = stickerSheet(s);
    ASSERT_NE(sheet, nullptr);
    dialogs.asked.clear();
    sheet->OptCharMode->click();
    sheet->CmdPrint->click();
    EXPECT_EQ(sheet->CboPrinters->currentIndex(), -1);
    sheet->CmdOk->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Select any of the Printer from  Printers Collection"),
                           QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ...")}));
    EXPECT_EQ(jobsIn(q2), 2);
    EXPECT_EQ(jobsIn(q), 0);
}

namespace {

// The scheduler takes one active job at a time and holds one on q2, which
// is disabled: it refuses every job sent to q, the default.
class BusyProgramPrinter : public ProgramPrinter {
protected:
    QString directives() const override { return QStringLiteral("MaxJobs 1"); }
};

} // namespace

TEST_F(BusyProgramPrinter, EveryLabelAndStickerPrintThatTheSchedulerRefusesIsTold)
{
    ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
    ASSERT_TRUE(cups.holdTheOnlyJobOn(q2)) << cupsLastErrorString() << cups.log().toStdString();
    boxes.addRangeOfThree();
    struct Case {
        const char* name;
        std::function<Outcome()> print;
    };
    const std::vector<Case> cases = {
        {"the barcode label of a saved box",
         [] { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, {}); }},
        {"a reprinted range of barcode labels",
         [&] { return PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Barcode3, {}); }},
        {"the sticker sheet's Windows print",
         [&] {
             Frm0010Sticker s;
             viewer::FrmReport* sheet = stickerSheet(s);
             if (sheet == nullptr) {
                 return Outcome::refused(QStringLiteral("no sticker sheet shown"));
             }
             sheet->OptWinMode->click();
             sheet->CmdPrint->click();
             sheet->CmdOk->click();
             return Outcome::refused({});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        const Outcome o = c.print();
        EXPECT_FALSE(o.ok()) << "reported printed";
        ASSERT_FALSE(dialogs.asked.empty());
        const auto told = dialogs.asked.back();
        EXPECT_TRUE(told.text.contains(QStringLiteral("Too many active jobs.")))
            << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(told.title, QStringLiteral("Printer Error Information"));
        EXPECT_EQ(jobsIn(q), 0);
    }
}
