// The printer of the cheque, through a private CUPS scheduler with two
// queues: the default printer until a report's Windows-mode print chooses
// another, that one for the rest of the run after it; with printers
// installed but none the default, the cause named before the PDF; and a
// job the scheduler refuses told with its cause.

#include "VoucherData.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "support/CupsTestPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "viewer/screens/FrmReport.h"
#include "vouchers/screens/Frm999chqprintFinal.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::vouchers;

namespace {

// Bank 12 with no remark; no layout file is saved in these tests.
ChequeVoucher hdfcCheque()
{
    ChequeVoucher v;
    v.payee = QStringLiteral("ASHA TEXTILES");
    v.amount = 1500.5;
    v.date = QStringLiteral("15/06/2026");
    v.bankCode = 12;
    v.bankLine = QStringLiteral(" 12|HDFC BANK    200001");
    return v;
}

class ChequePrinter : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp skips the test body too. The scheduler starts with directives(), then
    // gets two raw queues, each sending to its own socket printer; neither queue is made the
    // default here.
    void SetUp() override
    {
        const QString cupsd = test::PrivateCups::findCupsd();
        if (cupsd.isEmpty()) {
            GTEST_SKIP() << "cupsd was not found on this machine (package cups-daemon); the job to CUPS is not tested";
        }
        test::addVoucherLedgers(session.company());
        ASSERT_TRUE(cups.start(cupsd, directives())) << cups.log().toStdString();
        ASSERT_TRUE(cups.addRawQueue(q, QStringLiteral("socket://127.0.0.1:%1").arg(first.port())));
        ASSERT_TRUE(cups.addRawQueue(q2, QStringLiteral("socket://127.0.0.1:%1").arg(second.port())));
    }

    // Extra scheduler configuration: empty here, and overridden by BusyChequePrinter.
    virtual QString directives() const { return {}; }

    // Jobs in every state, so printed jobs are counted too.
    static int jobsIn(const QString& queue)
    {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    }

    test::TestSession session;
    test::ScriptedDialogs dialogs;
    test::PrivateCups cups;
    test::SocketPrinter first;
    test::SocketPrinter second;
    const QString q = QStringLiteral("millbook-q");
    const QString q2 = QStringLiteral("millbook-q2");
};

} // namespace

TEST_F(ChequePrinter, TheChequePrintsOnThePrinterLastChosenInTheViewer)
{
    // With q as the default, the first cheque goes to q.
    ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
    Frm999chqprintFinal screen(hdfcCheque());
    screen.show();
    screen.CmdPrint->click();
    EXPECT_EQ(jobsIn(q), 1) << "the default printer, until the viewer chooses one";
    EXPECT_EQ(jobsIn(q2), 0);

    // A one-page report in the temporary folder, printed from the viewer in Windows mode to q2.
    const QString report = QDir(globals().TempDir).filePath(QStringLiteral("ledger.txt"));
    writeReportBytes(report, QByteArrayLiteral("LEDGER\r\n\f\r\n"));
    {
        viewer::FrmReport v(report);
        v.CboPrinters->setCurrentText(q2);
        v.OptWinMode->click();
        v.CmdPrint->click();
        v.CmdOk->click();
    }
    ASSERT_EQ(jobsIn(q2), 1) << dialogs.messages().join(QLatin1Char('|')).toStdString();

    screen.CmdEnter->click();
    screen.CmdPrint->click();
    // The confirmation is the only message recorded in the whole test; neither cheque print
    // reported an error.
    EXPECT_TRUE(dialogs.messages() ==
                QStringList{QStringLiteral("Are You Sure You Want To Print & Printer is Ready and Online ...")})
        << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobsIn(q2), 2) << "the printer the viewer chose";
    EXPECT_EQ(jobsIn(q), 1);
}

TEST_F(ChequePrinter, PrintersWithoutADefaultAreNamedBeforeThePdfIsOffered)
{
    // No setDefault call: both queues exist and neither is the default.
    Frm999chqprintFinal screen(hdfcCheque());
    screen.show();
    screen.CmdPrint->click();
    // Three dialogs, in order: the cause naming both queues and the lpoptions command, the PDF
    // save dialog, then the note that nothing was printed.
    ASSERT_EQ(dialogs.asked.size(), 3u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    const QString told = dialogs.asked[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("No printer is chosen and none of the printers installed")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(q) && told.contains(q2) && told.contains(QStringLiteral("lpoptions -d")))
        << told.toStdString();
    EXPECT_EQ(dialogs.asked[1].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Save the print as a PDF file"));
    EXPECT_EQ(dialogs.asked[2].text, QStringLiteral("Nothing was printed."));
    EXPECT_EQ(jobsIn(q) + jobsIn(q2), 0);
    // No job was made, so Print stays enabled.
    EXPECT_TRUE(screen.CmdPrint->isEnabled());
}

namespace {

// The scheduler takes one active job at a time and holds one on q2, which
// is disabled: it refuses every job sent to q.
class BusyChequePrinter : public ChequePrinter {
protected:
    // Limits the scheduler to one active job.
    QString directives() const override { return QStringLiteral("MaxJobs 1"); }
};

} // namespace

TEST_F(BusyChequePrinter, AChequeThatTheSchedulerRefusesIsToldAndCanBePrintedAgain)
{
    ASSERT_TRUE(cups.setDefault(q)) << cupsLastErrorString();
    // The one allowed job is held on q2, so the cheque sent to q is refused.
    ASSERT_TRUE(cups.holdTheOnlyJobOn(q2)) << cupsLastErrorString() << cups.log().toStdString();
    Frm999chqprintFinal screen(hdfcCheque());
    screen.show();
    screen.CmdPrint->click();
    // Exactly one dialog: the error carrying the scheduler's cause.
    ASSERT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.asked[0].text.contains(QStringLiteral("Too many active jobs."))) << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Printer Error Information"));
    EXPECT_TRUE(screen.CmdPrint->isEnabled()) << "a cheque that did not print may be printed again";
    EXPECT_EQ(jobsIn(q), 0);
}
