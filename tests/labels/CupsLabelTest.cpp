// A reprint of three boxes in text layout "1" through a real CUPS
// scheduler: the job that reaches the printer is the golden stream.

#include "labels/LabelData.h"
#include "labels/LabelJob.h"
#include "labels/screens/LabelPrinting.h"
#include "support/CupsTestPrinter.h"
#include "support/Golden.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::labels;

TEST(CupsLabels, AThreeBoxReprintArrivesAtThePrinterAsOneJob)
{
    const QString cupsd = test::PrivateCups::findCupsd();
    if (cupsd.isEmpty()) {
        GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
    }
    test::PrivateCups cups;
    test::SocketPrinter printer;
    ASSERT_TRUE(cups.start(cupsd)) << "the private cupsd did not start\n" << cups.log().toStdString();
    const QString queue = QStringLiteral("millbook-labels");
    ASSERT_TRUE(cups.addRawQueue(queue, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())))
        << cupsLastErrorString() << "\n" << cups.log().toStdString();

    test::PackedBoxes boxes;
    boxes.addRangeOfThree();
    LabelSettings s;
    s.printApi = true;
    s.printer = queue;
    const Outcome o = PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Text1, s);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();

    const QByteArray arrived = printer.bytes();
    ASSERT_TRUE(printer.connected()) << "no connection from the CUPS backend\n" << cups.log().toStdString();
    test::expectMatchesGolden(arrived, QStringLiteral("labels/golden/reprint-1-three-boxes-job.prn"));
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    EXPECT_EQ(n, 1);
    if (n > 0) {
        EXPECT_STREQ(jobs[0].format, CUPS_FORMAT_RAW);
    }
    cupsFreeJobs(n, jobs);
}

namespace {

// A private cupsd with one raw queue, as a label printer on the network.
class CupsLabelPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = test::PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
        }
        ASSERT_TRUE(cups.start(cupsd)) << "the private cupsd did not start\n" << cups.log().toStdString();
        ASSERT_TRUE(cups.addRawQueue(queue, QStringLiteral("socket://127.0.0.1:%1").arg(printer.port())))
            << cupsLastErrorString() << "\n" << cups.log().toStdString();
        settings.printer = queue;
    }

    int jobs()
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    }

    test::PrivateCups cups;
    test::SocketPrinter printer;
    const QString queue = QStringLiteral("millbook-labels");
    test::PackedBoxes boxes;
    test::ScriptedDialogs dialogs;
    LabelSettings settings;
};

} // namespace

// A label printer that refuses jobs (cupsreject): the barcode label of a
// saved box and a reprinted range say so, as the text labels do, and come
// back not done; nothing reaches CUPS.
TEST_F(CupsLabelPrinter, BarcodeLabelsToAQueueThatRejectsJobsAreToldAndNotDone)
{
    ASSERT_TRUE(cups.rejectJobs(queue)) << cupsLastErrorString();
    boxes.addRangeOfThree();
    struct Case {
        const char* name;
        std::function<Outcome()> print;
    };
    const std::vector<Case> cases = {
        {"the label of a saved box",
         [&] { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, settings); }},
        {"a reprinted range",
         [&] { return PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Barcode3, settings); }},
        {"a text label, for comparison", [&] {
             const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, settings);
             if (!o.message.isEmpty()) {
                 MsgBox(o.message, o.title, MsgIcon::Information);
             }
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        const Outcome o = c.print();
        EXPECT_FALSE(o.ok());
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("Destination \"millbook-labels\" is not accepting jobs.")))
            << dialogs.messages()[0].toStdString();
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printer Error Information"));
        EXPECT_EQ(jobs(), 0);
    }
}

// With cupsd stopped the text label says that the print service cannot be
// reached, not that the label printer is unknown.
TEST_F(CupsLabelPrinter, AStoppedPrintServiceIsToldAsSuch)
{
    cups.stop();
    for (const bool printApi : {false, true}) {
        SCOPED_TRACE(printApi ? "Print API" : "the file as it is");
        settings.printApi = printApi;
        const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, settings);
        EXPECT_FALSE(o.ok());
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("The print service (CUPS) is not running or cannot be reached.")))
            << o.message.toStdString();
        EXPECT_TRUE(o.message.endsWith(QStringLiteral("Nothing was printed."))) << o.message.toStdString();
    }
}

// A label printer removed since it was set: the barcode label names it
// before it offers the PDF; a PDF left unchosen says nothing was printed.
TEST_F(CupsLabelPrinter, ABarcodeLabelToAPrinterThatIsGoneNamesItBeforeThePdf)
{
    ASSERT_TRUE(cups.deleteQueue(queue)) << cupsLastErrorString();
    const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, settings);
    EXPECT_FALSE(o.ok());
    ASSERT_EQ(dialogs.asked.size(), 3u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("The printer millbook-labels is not installed")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(dialogs.asked[1].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.asked[2].text, QStringLiteral("Nothing was printed."));
}

// Label printers installed, none the default, and no label printer set
// (the setting LabelPrinter empty): the barcode label of a saved box and a
// reprinted range name the setting and millbook.ini as the text label does,
// before the PDF is offered.
TEST_F(CupsLabelPrinter, WithoutADefaultPrinterTheBarcodeLabelsNameTheSettingAsTheTextLabelDoes)
{
    test::SocketPrinter second;
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("millbook-q2"), QStringLiteral("socket://127.0.0.1:%1").arg(second.port())))
        << cupsLastErrorString();
    settings.printer.clear();
    ASSERT_TRUE(programSetting(LabelPrinterSetting).isEmpty());
    boxes.addRangeOfThree();
    const Outcome text = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, settings);
    ASSERT_FALSE(text.ok());
    ASSERT_TRUE(text.message.contains(QStringLiteral("LabelPrinter")) && text.message.contains(QStringLiteral("millbook.ini")))
        << text.message.toStdString();

    struct Case {
        const char* name;
        std::function<Outcome()> print;
    };
    const std::vector<Case> cases = {
        {"the label of a saved box",
         [&] { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, settings); }},
        {"a reprinted range",
         [&] { return PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Barcode3, settings); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        EXPECT_FALSE(c.print().ok());
        ASSERT_EQ(dialogs.asked.size(), 3u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs.asked[0].text.startsWith(text.message)) << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(dialogs.asked[1].kind, QStringLiteral("save"));
        EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Save the print as a PDF file"));
        EXPECT_EQ(dialogs.asked[2].text, QStringLiteral("Nothing was printed."));
        EXPECT_EQ(jobs(), 0);
    }
}
