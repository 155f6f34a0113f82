// Where the viewer's work files go: the current page and range files, the
// mail attachment, the preview page and the page of a report opened as a web
// page all lie in this user's private report folder, and nothing is written
// anywhere else when that folder cannot be used.

#include "ViewerFixture.h"
#include "common/ReportFile.h"
#include "support/WorkDisk.h"
#include "viewer/Mail.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/ShowReport.h"
#include "viewer/screens/ViewerWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include <sys/stat.h>

using namespace mb;
using namespace mb::viewer;

namespace {

class WorkFilesTest : public test::ViewerFixture {
protected:
    WorkFilesTest()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
        data.exec(data.company(), QStringLiteral("UPDATE commst SET Email = ?"),
                  {QStringLiteral("office@abctextiles.in")});
        // A port nothing listens on: the upload fails at once, after the
        // attachment was written.
        setProgramSetting(viewer::setting::MailFtpHost, QStringLiteral("127.0.0.1"));
        setProgramSetting(viewer::setting::MailFtpPort, QStringLiteral("1"));
    }
    ~WorkFilesTest() override { closeViewerWindows(); }

    // Prints the chosen page option raw ("Dos") from the print frame.
    static void printDos(FrmReport& v, int option)
    {
        v.CmdPrint->click();
        v.Op[option]->click();
        v.Tst->setText(QStringLiteral("1"));
        v.Tend->setText(QStringLiteral("2"));
        v.CmdOk->click();
    }

    static void sendCurrentPage(FrmReport& v)
    {
        v.Op[1]->click();
        v.JeweledButton2->click();
        v.Command6->click();
    }
};

bool isInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

} // namespace

TEST_F(WorkFilesTest, EveryWorkFileLiesInThePrivateReportFolder)
{
    report(QStringLiteral("r.txt"), pages(3));
    const QString reports = workAreaFolder(WorkArea::Reports);
    auto v = open();
    v->show();
    const QString work = v->workFolder();
    EXPECT_TRUE(isInside(work, reports)) << work.toStdString();
    EXPECT_EQ(modeOf(work), 0700);

    printDos(*v, 1);
    printDos(*v, 2);
    sendCurrentPage(*v);
    for (const QString& name : {QStringLiteral("Currnt.prn"), QStringLiteral("RANGE.prn"), QStringLiteral("mailatt.txt")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(QDir(work).filePath(name)));
    }
    EXPECT_EQ(v->mailAttachmentPath(), QDir(work).filePath(QStringLiteral("mailatt.txt")));
    EXPECT_EQ(queues.jobs.size(), 2u);

    ShowReport(1);
    QPointer<FrmReport> viewer(v.release());
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->Label9Window->clicked();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(QFileInfo::exists(work)) << "a closed viewer leaves no work files";
    const QList<FrmBrowser*> pagesShown = browsers();
    ASSERT_EQ(pagesShown.size(), 2);
    for (FrmBrowser* b : pagesShown) {
        EXPECT_TRUE(isInside(b->pagePath(), reports)) << b->pagePath().toStdString();
        EXPECT_EQ(modeOf(b->pagePath()), 0600);
    }
}

TEST_F(WorkFilesTest, AnUnusableReportFolderIsToldAndNothingIsWrittenElsewhere)
{
    report(QStringLiteral("r.txt"), pages(2));
    // The report folder's name taken by a file; the system's temporary
    // folder of this test is watched for anything written into it.
    const QString blocked = QDir(reportFolder.path()).filePath(QStringLiteral("blocked"));
    writeReportBytes(blocked, "not a folder");
    globals().TempDir = blocked;
    QTemporaryDir system;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(system.path()));

    auto v = open();
    v->show();
    EXPECT_EQ(v->LbPageNo->text(), QStringLiteral("Page 1/2")) << "the report is shown all the same";
    ASSERT_FALSE(dialogs.asked.empty()) << "the attachment copy cannot be made";
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Report View "));

    dialogs.asked.clear();
    printDos(*v, 1);
    EXPECT_TRUE(queues.jobs.empty());
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Printer Error Information"));
    dialogs.asked.clear();
    sendCurrentPage(*v);
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Email - "));
    EXPECT_TRUE(v->Command6->isVisibleTo(v->FrEmail)) << "nothing was sent";
    ShowReport(1);
    v->Label9Window->clicked();
    EXPECT_TRUE(browsers().isEmpty());
    EXPECT_TRUE(v->isVisible()) << "the viewer stays open when its preview cannot be written";

    qputenv("TMPDIR", oldTmp);
    EXPECT_TRUE(QDir(system.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(system.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toStdString();
}

// The mail attachment made as a report opens, on a work disk with no room
// left: the message says why (the disk's own cause), and no part of the
// copy is left.
TEST_F(WorkFilesTest, AMailAttachmentThatCannotBeWrittenIsToldByItsCause)
{
    const QString path = report(QStringLiteral("r.txt"), pages(3));
    test::WorkDisk disk;
    if (!disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    disk.leaveRoom(0);
    globals().ReportFile = path;
    auto v = open();
    v->show();
    const QString work = v->workFolder();
    ASSERT_TRUE(isInside(work, disk.reportFolder())) << work.toStdString();
    ASSERT_FALSE(dialogs.asked.empty()) << "the attachment copy cannot be made";
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("The mail attachment cannot be written in %1: No space left on device")
                                         .arg(QDir::toNativeSeparators(work)));
    EXPECT_FALSE(QFileInfo::exists(v->mailAttachmentPath()));
    v->close();
}

// A report shown as a web page whose page cannot be written (the report
// gone, the work disk full) leaves no page file behind in the work folder.
TEST_F(WorkFilesTest, AWebPageThatCannotBeWrittenLeavesNoFile)
{
    const QString path = report(QStringLiteral("r.txt"), pages(3));
    struct Case {
        const char* name;
        std::function<void(test::WorkDisk&)> cause;
        QString report;
    };
    const Case cases[] = {
        {"the report gone", [](test::WorkDisk&) {}, QDir(reportFolder.path()).filePath(QStringLiteral("gone.txt"))},
        {"the work disk full", [](test::WorkDisk& d) { d.leaveRoom(0); }, path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WorkDisk disk;
        if (!disk.available()) {
            GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
        }
        c.cause(disk);
        dialogs.asked.clear();
        EXPECT_FALSE(showReportPage(c.report, std::nullopt, BrowserScreen::New));
        EXPECT_FALSE(dialogs.asked.empty()) << "the failure is told";
        EXPECT_TRUE(browsers().isEmpty());
        EXPECT_EQ(QDir(disk.reportFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}
