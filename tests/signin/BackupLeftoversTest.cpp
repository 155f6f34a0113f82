// A backup however it ends: every end removes its work files and its
// unfinished archive; a killed one leaves them to the next start, which
// removes them; and a backup archives only the company database it was
// opened for, and only while that is still the file at its path.

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/Backup.h"
#include "signin/screens/frmBackUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace mb::signin;

namespace {

QStringList filesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    return files;
}

class Backups : public ::testing::Test {
protected:
    mb::test::TestSession session;
    QTemporaryDir target;
    QTemporaryDir work;

    QString companyPath() const { return mb::companyDbPath(session.path(), QStringLiteral("001")); }
};

} // namespace

TEST_F(Backups, EveryEndRemovesTheWorkFilesAndTheUnfinishedArchive)
{
    const BackupStep steps[] = {BackupStep::CopyMade, BackupStep::ArchiveWritten, BackupStep::ArchiveHalfCopied};
    for (const BackupStep failAt : steps) {
        SCOPED_TRACE(static_cast<int>(failAt));
        onBackupStepForTests([failAt](BackupStep step) {
            if (step == failAt) {
                throw mb::Error(QStringLiteral("disk full"));
            }
        });
        EXPECT_THROW(makeBackup(session.company(), target.path(), QStringLiteral("pw"), work.path()), mb::Error);
        onBackupStepForTests({});
        EXPECT_TRUE(filesIn(target.path()).isEmpty()) << filesIn(target.path()).join(u' ').toStdString();
        EXPECT_TRUE(filesIn(work.path()).isEmpty()) << filesIn(work.path()).join(u' ').toStdString();
    }
    const QString archive = makeBackup(session.company(), target.path(), QStringLiteral("pw"), work.path());
    EXPECT_EQ(filesIn(target.path()), QStringList{archive});
    EXPECT_TRUE(filesIn(work.path()).isEmpty());
    EXPECT_TRUE(filesIn(QDir(mb::settingsFolder()).filePath(QStringLiteral("unfinished"))).isEmpty())
        << "no note of an unfinished archive stays behind";
}

// An archive is found in the chosen folder only whole: while it is copied
// there, no file has an archive's name, so neither a user nor a restore
// takes a part of one for a backup.
TEST_F(Backups, TheArchiveAppearsInTheChosenFolderOnlyWhole)
{
    QStringList whileCopied;
    onBackupStepForTests([&](BackupStep step) {
        if (step == BackupStep::ArchiveHalfCopied) {
            whileCopied = QDir(target.path()).entryList({QStringLiteral("*.zip")}, QDir::Files);
        }
    });
    const QString archive = makeBackup(session.company(), target.path(), QStringLiteral("pw"), work.path());
    onBackupStepForTests({});
    EXPECT_TRUE(whileCopied.isEmpty()) << whileCopied.join(u' ').toStdString();
    EXPECT_EQ(filesIn(target.path()), QStringList{archive});
    const QString restored = QDir(work.path()).filePath(QStringLiteral("restored.db"));
    extractBackup(archive, QStringLiteral("pw"), restored);
    EXPECT_GT(QFileInfo(restored).size(), 0);
}

// The program killed half-way through copying the archive into the chosen
// folder: the unencrypted copy stays in the run's work folder and a partial
// archive in the chosen folder, until the next start removes both; after a
// reboot, which empties the runtime and temporary folders with the work
// folder, the next start still removes the partial archive.
TEST_F(Backups, TheNextStartRemovesWhatAKilledBackupLeft)
{
    for (const bool reboot : {false, true}) {
        SCOPED_TRACE(reboot ? "after a reboot" : "without a reboot");
        QTemporaryDir tmp;
        QTemporaryDir chosen;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        const QString path = companyPath();
        const QString folder = chosen.path();

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            onBackupStepForTests([](BackupStep step) {
                if (step == BackupStep::ArchiveHalfCopied) {
                    ::raise(SIGKILL);
                }
            });
            try {
                const QString runWork = QDir(mb::perUserWorkFolder()).filePath(QStringLiteral("Temp1"));
                mb::ensurePrivateFolder(runWork);
                QSqlDatabase db =
                    mb::data::openDatabase(QStringLiteral("child-company"), path, mb::data::DbKind::Company);
                makeBackup(db, folder, QStringLiteral("pw"), runWork);
            } catch (const mb::Error& e) {
                std::fprintf(stderr, "child: %s\n", qPrintable(e.message()));
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const QStringList partial = filesIn(folder);
        ASSERT_EQ(partial.size(), 1) << "a partial archive in the chosen folder";
        bool copyLeft = false;
        for (const QString& f : filesIn(tmp.path())) {
            copyLeft = copyLeft || f.endsWith(QStringLiteral("/dataacc.db"));
        }
        EXPECT_TRUE(copyLeft) << "the unencrypted copy in the killed run's work folder";
        if (reboot) {
            for (const QString& name : QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                ASSERT_TRUE(QDir(tmp.filePath(name)).removeRecursively());
            }
        }

        // Another file that has since taken a name of the chosen folder is not
        // the killed run's, and stays.
        QFile other(QDir(folder).filePath(QStringLiteral("mine.zip")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();

        mb::releaseWorkFolderForTests(mb::makeWorkFolder(tmp.path())); // the next start
        EXPECT_EQ(filesIn(folder), QStringList{other.fileName()});
        for (const QString& f : filesIn(tmp.path())) {
            EXPECT_FALSE(f.endsWith(QStringLiteral("/dataacc.db"))) << f.toStdString();
        }
        qputenv("TMPDIR", oldTmp);
        if (hadRuntime) {
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
        }
    }
}

TEST_F(Backups, ARemovedOrReplacedDatabaseIsNotBackedUp)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        session.chooseAgain();
        const QString path = companyPath();
        const QString moved = path + QStringLiteral(".moved");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::rename(path + QLatin1String(suffix), moved + QLatin1String(suffix));
        }
        if (replaced) {
            QFile::copy(moved, path);
        }
        try {
            makeBackup(session.company(), target.path(), QStringLiteral("pw"), work.path());
            ADD_FAILURE() << "backed up";
        } catch (const mb::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("no longer there"))) << e.message().toStdString();
        }
        EXPECT_TRUE(filesIn(target.path()).isEmpty());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(path + QLatin1String(suffix));
            QFile::rename(moved + QLatin1String(suffix), path + QLatin1String(suffix));
        }
    }
}

// The backup window opened for company 001; then the company connection is
// on another file (a log off points it at the application database): its
// button archives nothing, and says so.
TEST_F(Backups, TheBackupWindowArchivesOnlyTheCompanyItWasOpenedFor)
{
    mb::test::ScriptedDialogs dialogs;
    frmBackUp screen;
    screen.Dir1->setText(target.path());
    mb::data::openDatabase(mb::data::CompanyDbName, mb::applicationDbPath(session.path()),
                           mb::data::DbKind::Application);
    screen.cmdBackUp->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("no longer the open company")))
        << dialogs.messages().at(0).toStdString();
    EXPECT_TRUE(filesIn(target.path()).isEmpty());

    session.chooseAgain();
    screen.cmdBackUp->click();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Backup Complete"));
    EXPECT_EQ(filesIn(target.path()).size(), 1);
}
