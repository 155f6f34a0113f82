// Who may read what the program makes, under the usual umask 022: the
// databases, the settings and the backups are private to the user, unless
// the office made the data folder group-writable to share it.

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Files.h"
#include "signin/Backup.h"
#include "signin/FirstRun.h"
#include "signin/Users.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace mb::signin;

namespace {

struct Umask022 {
    mode_t old = ::umask(022);
    ~Umask022() { ::umask(old); }
};

struct Closed {
    ~Closed()
    {
        mb::data::closeDatabase(mb::data::CompanyDbName);
        mb::data::closeDatabase(mb::data::AppDbName);
        mb::resetGlobals();
    }
};

struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

int modeOf(const QString& path)
{
    return statOf(path).st_mode & 07777;
}

FirstRunInput firstRun()
{
    return {QStringLiteral("owner"), QStringLiteral("pw1"), QStringLiteral("pw1"), QStringLiteral("001"),
            QStringLiteral("SHREE YARNS"), QDate(2026, 4, 1), QDate(2027, 3, 31)};
}

// Start-up and the first run in `folder`: the application database, the
// company folder and the company database with their WAL files.
struct Made {
    QString folder;
    QStringList files;
    QString companyFolder;
};

Made startAndCreate(const QString& folder)
{
    mb::Main(folder);
    useMinimalHashCostForTests();
    createFirstRun(mb::data::appDb(), folder, firstRun());
    // The company open, as after the company choice, so its WAL files exist.
    mb::data::openDatabase(mb::data::CompanyDbName, mb::companyDbPath(folder, QStringLiteral("001")),
                           mb::data::DbKind::Company);
    mb::data::exec(mb::data::companyDb(), QStringLiteral("UPDATE commst SET comadd1 = 'X'"));
    Made m{folder, {}, QDir(folder).filePath(QStringLiteral("001"))};
    for (const QString& db : {mb::applicationDbPath(folder), mb::companyDbPath(folder, QStringLiteral("001"))}) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (QFile::exists(db + QLatin1String(suffix))) {
                m.files.append(db + QLatin1String(suffix));
            }
        }
    }
    return m;
}

} // namespace

TEST(FileModes, WhatTheProgramMakesForItselfIsPrivate)
{
    Umask022 umask;
    QTemporaryDir root;
    Closed closed;
    const Made m = startAndCreate(QDir(root.path()).filePath(QStringLiteral("data")));
    EXPECT_EQ(modeOf(m.folder), 0700);
    EXPECT_EQ(modeOf(m.companyFolder), 0700);
    EXPECT_GE(m.files.size(), 4);
    for (const QString& f : m.files) {
        EXPECT_EQ(modeOf(f), 0600) << f.toStdString();
    }
}

TEST(FileModes, AGroupSharedDataFolderKeepsItsGroupForWhatIsMadeInIt)
{
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t companyFolderMode;
    };
    const Case cases[] = {
        {"group-writable", 0770, 0770},
        {"group-writable with the set-group-id bit", 02770, 02770},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Umask022 umask;
        QTemporaryDir root;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // As the office's administrator would: the office's group owns it.
        const gid_t office = ::getuid() == 0 ? 4242 : ::getegid();
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), static_cast<uid_t>(-1), office), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        Closed closed;
        const Made m = startAndCreate(folder);
        EXPECT_EQ(modeOf(folder), static_cast<int>(c.folderMode)) << "the office's folder stays as it was";
        EXPECT_EQ(modeOf(m.companyFolder), static_cast<int>(c.companyFolderMode));
        EXPECT_EQ(statOf(m.companyFolder).st_gid, office);
        for (const QString& f : m.files) {
            EXPECT_EQ(modeOf(f), 0660) << f.toStdString();
            EXPECT_EQ(statOf(f).st_gid, office) << f.toStdString();
        }
    }
}

TEST(FileModes, SettingsAndBackupsArePrivateWhereverTheyLie)
{
    Umask022 umask;
    QTemporaryDir root;
    const QString settingsBefore = mb::settingsFolder();
    const QString settings = QDir(root.path()).filePath(QStringLiteral("config/millbook"));
    mb::setSettingsFolder(settings);
    mb::setProgramSetting(mb::setting::ScramblerKey, QStringLiteral("k1"));
    mb::SaveSetting(QStringLiteral("ABC TEXTILES001"), QStringLiteral("ReportView"), QStringLiteral("Winp"),
                    QStringLiteral("1"));
    mb::setProgramSetting(mb::setting::ScramblerKey, QStringLiteral("k2")); // a second write of one file
    mb::setSettingsFolder(settingsBefore);
    EXPECT_EQ(modeOf(settings), 0700);
    const QFileInfoList files = QDir(settings).entryInfoList(QDir::Files);
    EXPECT_EQ(files.size(), 2);
    for (const QFileInfo& f : files) {
        EXPECT_EQ(modeOf(f.absoluteFilePath()), 0600) << f.fileName().toStdString();
    }

    // A backup into a folder everybody may read.
    const QString target = QDir(root.path()).filePath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0777), 0);
    Closed closed;
    startAndCreate(QDir(root.path()).filePath(QStringLiteral("data")));
    QTemporaryDir work;
    const QString archive = makeBackup(mb::data::companyDb(), target, QStringLiteral("s3cret"), work.path());
    EXPECT_EQ(modeOf(archive), 0600);
}

// The lock the settings take while a file of theirs is written is private
// too, at the usual umask as at any other.
TEST(FileModes, TheSettingsLockIsPrivate)
{
    Umask022 umask;
    QTemporaryDir root;
    const QString settingsBefore = mb::settingsFolder();
    const QString settings = QDir(root.path()).filePath(QStringLiteral("config/millbook"));
    mb::setSettingsFolder(settings);
    int n = 0;
    const auto modes = mb::test::modesSeenWhile(QDir(settings).filePath(QStringLiteral("millbook.ini.lock")), [&] {
        mb::setProgramSetting(mb::setting::ScramblerKey, QStringLiteral("k%1").arg(++n));
    });
    mb::DeleteSetting(QStringLiteral("millbook"), QStringLiteral("Program"));
    mb::setSettingsFolder(settingsBefore);
    EXPECT_EQ(modes, std::set<mode_t>{0600});
    EXPECT_EQ(QDir(settings).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("millbook.ini")});
}

// A mode is given to the file or folder the program means, never through a
// link put at its name (another member of a shared folder's group could put
// one there): the link is refused and what it names keeps its mode.
TEST(FileModes, NoModeIsGivenThroughALink)
{
    QTemporaryDir shared;
    QTemporaryDir elsewhere;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 02770), 0);
    const QString secret = elsewhere.filePath(QStringLiteral("secret.txt"));
    const QString secretFolder = elsewhere.filePath(QStringLiteral("private"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(secretFolder));
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(secretFolder).constData(), 0700), 0);
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        const QString link = QDir(shared.path()).filePath(folder ? QStringLiteral("001") : QStringLiteral("1.tx1.lock"));
        ASSERT_TRUE(QFile::link(folder ? secretFolder : secret, link));
        EXPECT_THROW(mb::data::setModeForParent(link, folder), mb::Error);
    }
    EXPECT_EQ(modeOf(secret), 0600);
    EXPECT_EQ(modeOf(secretFolder), 0700);
}
