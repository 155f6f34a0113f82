// A reprint of three boxes in text layout "1" through a real CUPS
// scheduler: the job that reaches the printer is the golden stream.

#include "labels/LabelData.h"
#include "labels/screens/LabelPrinting.h"
#include "support/CupsTestPrinter.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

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
