#include "common/Globals.h"
#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "support/KeptFiles.h"
#include "support/OwnerRights.h"
#include "support/WorkDisk.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct CloseConnections {
    ~CloseConnections()
    {
        mb::data::closeDatabase(mb::data::CompanyDbName);
        mb::data::closeDatabase(mb::data::AppDbName);
        mb::resetGlobals();
    }
};

int modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(StartUp, DataFolderComesFromOptionThenEnvironmentThenHome)
{
    QProcessEnvironment env;
    EXPECT_EQ(mb::resolveDataFolder({QStringLiteral("millbook"), QStringLiteral("--data"), QStringLiteral("/srv/mill")}, env),
              QStringLiteral("/srv/mill"));
    EXPECT_EQ(mb::resolveDataFolder({QStringLiteral("millbook"), QStringLiteral("--data=/srv/x")}, env),
              QStringLiteral("/srv/x"));
    env.insert(QStringLiteral("MILLBOOK_DATA"), QStringLiteral("/var/mill"));
    EXPECT_EQ(mb::resolveDataFolder({QStringLiteral("millbook")}, env), QStringLiteral("/var/mill"));
    EXPECT_EQ(mb::resolveDataFolder({QStringLiteral("millbook"), QStringLiteral("--data"), QStringLiteral("/a")}, env),
              QStringLiteral("/a"));
    env.remove(QStringLiteral("MILLBOOK_DATA"));
    EXPECT_EQ(mb::resolveDataFolder({QStringLiteral("millbook")}, env),
              QDir::home().filePath(QStringLiteral(".local/share/millbook")));
}

TEST(StartUp, EmptyFolderGetsApplicationDatabaseAndPrivateWorkFolders)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("new"));
    CloseConnections close;
    mb::Main(folder);

    const auto& g = mb::globals();
    EXPECT_EQ(g.PaperHeightInches, 12);
    EXPECT_EQ(g.WorkMode, QStringLiteral("REG"));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Company.db"))));
    for (const QString& f : {g.TempFolder, g.TempDir}) {
        EXPECT_TRUE(QFileInfo(f).isDir()) << f.toStdString();
        EXPECT_EQ(modeOf(f), 0700) << f.toStdString();
    }
    for (const auto& connection : {mb::data::appDb(), mb::data::companyDb()}) {
        ASSERT_TRUE(connection.isOpen());
        EXPECT_EQ(connection.databaseName(), mb::applicationDbPath(folder));
        for (const char* t : {"config", "UserRight", "commst", "OneAcc"}) {
            EXPECT_TRUE(mb::data::tableExists(connection, QString::fromLatin1(t))) << t;
        }
    }
}

TEST(StartUp, ExistingDatabaseAndItsRowsAreKeptOnASecondStart)
{
    QTemporaryDir dir;
    CloseConnections close;
    mb::Main(dir.path());
    mb::data::exec(mb::data::appDb(), QStringLiteral("INSERT INTO OneAcc (Lednm, Dr) VALUES ('CASH', 5)"));
    mb::globals().PaperHeightInches = 6;

    mb::Main(dir.path()); // as at sign-out
    EXPECT_EQ(mb::globals().PaperHeightInches, 12);
    EXPECT_EQ(mb::data::scalar(mb::data::appDb(), QStringLiteral("SELECT count(*) FROM OneAcc"))->toInt(), 1);
}

TEST(StartUp, OneAccIsMadeWhenAnApplicationDatabaseLostIt)
{
    QTemporaryDir dir;
    CloseConnections close;
    mb::Main(dir.path());
    mb::data::exec(mb::data::appDb(), QStringLiteral("DROP TABLE OneAcc"));
    ASSERT_FALSE(mb::data::tableExists(mb::data::appDb(), QStringLiteral("OneAcc")));

    mb::Main(dir.path()); // the next start, or a sign-out
    ASSERT_TRUE(mb::data::tableExists(mb::data::appDb(), QStringLiteral("OneAcc")));
    EXPECT_EQ(mb::data::columnNames(mb::data::appDb(), QStringLiteral("OneAcc")).size(), 18);
}

TEST(StartUp, AnExistingOneAccIsLeftAsItIs)
{
    QTemporaryDir dir;
    CloseConnections close;
    mb::Main(dir.path());
    // An older copy with fewer columns, holding a row.
    mb::data::exec(mb::data::appDb(), QStringLiteral("DROP TABLE OneAcc"));
    mb::data::exec(mb::data::appDb(), QStringLiteral("CREATE TABLE OneAcc (DT TEXT, Lednm TEXT)"));
    mb::data::exec(mb::data::appDb(), QStringLiteral("INSERT INTO OneAcc VALUES ('2026-04-01', 'CASH')"));

    mb::Main(dir.path());
    EXPECT_EQ(mb::data::columnNames(mb::data::appDb(), QStringLiteral("OneAcc")),
              (QStringList{QStringLiteral("DT"), QStringLiteral("Lednm")}));
    EXPECT_EQ(mb::data::scalar(mb::data::appDb(), QStringLiteral("SELECT Lednm FROM OneAcc"))->toString(),
              QStringLiteral("CASH"));
}

TEST(StartUp, UnusableDatabaseGivesAMessageAndNoConnection)
{
    QTemporaryDir dir;
    QFile junk(QDir(dir.path()).filePath(QStringLiteral("Company.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(2048, 'J'));
    junk.close();
    CloseConnections close;
    try {
        mb::Main(dir.path());
        FAIL() << "a file that is not a database was accepted";
    } catch (const mb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("application database")));
    }
    EXPECT_FALSE(mb::data::appDb().isOpen());
    EXPECT_FALSE(mb::data::companyDb().isOpen());
}

TEST(StartUp, WorkFolderRefusesALinkPlantedAtItsName)
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(target);
    const QString link = QDir(dir.path()).filePath(QStringLiteral("work"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_THROW(mb::ensurePrivateFolder(link), mb::Error);
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("fresh"));
    mb::ensurePrivateFolder(fresh);
    EXPECT_EQ(modeOf(fresh), 0700);
}

// A work folder that cannot be made private (its disk read-only) is told
// with the cause the system gave, which the print that needed it tells.
TEST(StartUp, AWorkFolderThatCannotBeMadePrivateTellsWhy)
{
    mb::test::WorkDisk disk;
    if (!disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    const QString folder = QDir(disk.reportFolder()).filePath(QStringLiteral("open"));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    disk.makeReadOnly();
    try {
        mb::ensurePrivateFolder(folder);
        ADD_FAILURE() << "made private";
    } catch (const mb::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot make the work folder %1 private: Read-only file system").arg(folder));
        EXPECT_EQ(e.systemError(), EROFS);
    }
}

// A run of the program under a file-size limit (ulimit -f): a write past
// it fails with its cause, a print's work file and a kept file alike, and
// the program goes on; what was written of the work file is removed. Run
// in a child process with the signal as a fresh program has it.
TEST(StartUp, AWritePastTheFileSizeLimitFailsAndIsToldWithoutEndingTheProgram)
{
    QTemporaryDir data;
    QTemporaryDir kept;
    const mb::test::ChildEnd end = mb::test::runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        mb::Main(data.path());
        const rlimit small{1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const QByteArray bytes(8192, 'x');
        QStringList told;
        try {
            mb::writeNewReportFile(bytes);
            told << QStringLiteral("work file written");
        } catch (const mb::Error& e) {
            told << e.message();
        }
        try {
            mb::writeReportBytes(QDir(kept.path()).filePath(QStringLiteral("kept.txt")), bytes);
            told << QStringLiteral("kept file written");
        } catch (const mb::Error& e) {
            told << e.message();
        }
        told << QDir(mb::globals().TempDir).entryList(QDir::Files).join(QLatin1Char(' '));
        return told.join(QLatin1Char('|'));
    });
    const QStringList told = end.text.split(QLatin1Char('|'));
    ASSERT_EQ(told.size(), 3) << "the child ended without a word: " << end.text.toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Cannot write a work file in "))) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral(": File too large"))) << told[0].toStdString();
    EXPECT_TRUE(told[1].endsWith(QStringLiteral(": File too large"))) << told[1].toStdString();
    EXPECT_EQ(told[2], QString()) << "what was written of the work file stays";
    EXPECT_FALSE(QFileInfo::exists(QDir(kept.path()).filePath(QStringLiteral("kept.txt"))));
}

namespace {

// Sets an environment variable for the life of the object (unsets it for
// an empty value), then puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, QFile::encodeName(value));
        }
    }
    ~EnvironmentVariable()
    {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

// Another local user who makes a file or a folder at the name of the work
// folder first must not keep the program from starting: each run makes a
// fresh private folder with a name nobody can take before it.
TEST(StartUp, WorkFolderIsFreshAndPrivateWhateverOthersMadeInTheTemporaryFolder)
{
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    const QString fixedName = QDir(tmp.path()).filePath(QStringLiteral("millbook-%1").arg(::getuid()));
    QFile planted(fixedName);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    QDir().mkpath(fixedName + QStringLiteral("-x"));
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", {});
    EnvironmentVariable temp("TMPDIR", tmp.path());

    QTemporaryDir data;
    CloseConnections close;
    ASSERT_NO_THROW(mb::Main(data.path()));
    const QString work = mb::perUserWorkFolder();
    EXPECT_EQ(QFileInfo(work).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    EXPECT_EQ(modeOf(work), 0700);
    EXPECT_TRUE(mb::globals().TempDir.startsWith(work + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(mb::globals().TempDir).isDir());
    mb::Main(data.path()); // a second start in the same run, as at sign-out
    EXPECT_EQ(mb::perUserWorkFolder(), work) << "one run keeps its folder";
}

TEST(StartUp, WorkFolderLivesInThePrivateRuntimeFolderWhenThereIsOne)
{
    QTemporaryDir runtimeDir;
    ASSERT_EQ(::chmod(QFile::encodeName(runtimeDir.path()).constData(), 0700), 0);
    QTemporaryDir tmp;
    EnvironmentVariable temp("TMPDIR", tmp.path());
    {
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", runtimeDir.path());
        const QString work = mb::perUserWorkFolder();
        EXPECT_EQ(QFileInfo(work).absolutePath(), QFileInfo(runtimeDir.path()).absoluteFilePath());
        EXPECT_EQ(modeOf(work), 0700);
    }
    // A runtime folder that others may enter is no place for work files.
    ASSERT_EQ(::chmod(QFile::encodeName(runtimeDir.path()).constData(), 0755), 0);
    QTemporaryDir open;
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", open.path());
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    EXPECT_EQ(QFileInfo(mb::perUserWorkFolder()).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
}

// With the runtime folder and TMPDIR both naming folders that do not exist,
// the work folder goes into the system temporary folder, where the next
// start finds it; never into the folder the program was started from.
TEST(StartUp, WorkFolderIsNeverMadeInTheCurrentFolder)
{
    QTemporaryDir started;
    QTemporaryDir data;
    const QString wasCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", QDir(started.path()).filePath(QStringLiteral("no-run")));
    EnvironmentVariable temp("TMPDIR", QDir(started.path()).filePath(QStringLiteral("no-tmp")));

    CloseConnections close;
    EXPECT_NO_THROW(mb::Main(data.path()));
    const QString work = mb::perUserWorkFolder();
    EXPECT_EQ(QFileInfo(work).absolutePath(), QFileInfo(QStringLiteral("/tmp")).canonicalFilePath());
    EXPECT_EQ(modeOf(work), 0700);
    EXPECT_TRUE(QDir(started.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "nothing made in the current folder";
    EXPECT_THROW(mb::makeWorkFolder(QStringLiteral("relative")), mb::Error);
    QDir::setCurrent(wasCurrent);
    // Let go and removed, as the end of the run and the next start would:
    // the system's temporary folder is no test's own.
    mb::releaseWorkFolderForTests(work);
    QDir(work).removeRecursively();
}

// Work folders of runs that have ended (a program killed, or one that never
// emptied its folder) go at the next start; those of runs still going stay.
TEST(StartUp, NextStartRemovesTheWorkFoldersOfEndedRunsOnly)
{
    QTemporaryDir tmp;
    EnvironmentVariable runtime("XDG_RUNTIME_DIR", {});
    EnvironmentVariable temp("TMPDIR", tmp.path());
    const QString ended = mb::makeWorkFolder(tmp.path());
    const QString running = mb::makeWorkFolder(tmp.path());
    for (const QString& f : {ended, running}) {
        QDir().mkpath(QDir(f).filePath(QStringLiteral("TempDir")));
        QFile copy(QDir(f).filePath(QStringLiteral("TempDir/backup.db")));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    mb::releaseWorkFolderForTests(ended); // as when its program ended
    const QString fresh = mb::makeWorkFolder(tmp.path());
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo::exists(QDir(running).filePath(QStringLiteral("TempDir/backup.db"))));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    EXPECT_NE(fresh, running);
}

TEST(PrinterControlStrings, BytesAreTheEscPCommands)
{
    struct Case {
        const char* name;
        QByteArray actual;
        QByteArray hex;
    };
    const Case cases[] = {
        {"PrtBoldOn", mb::PrtBoldOn, "1b45"},
        {"PrtBoldOff", mb::PrtBoldOff, "1b46"},
        {"PrtDoubleOn", mb::PrtDoubleOn, "0e1b451b47"},
        {"PrtDoubleOff", mb::PrtDoubleOff, "141b461b48"},
        {"PrtUnderlineOn", mb::PrtUnderlineOn, "1b2d31"},
        {"PrtUnderlineOff", mb::PrtUnderlineOff, "1b2d30"},
        {"PrtCondensedOn", mb::PrtCondensedOn, "0f"},
        {"PrtCondensedOff", mb::PrtCondensedOff, "12"},
        {"PrtElite", mb::PrtElite, "121b57201b4d"},
        {"PrtPica", mb::PrtPica, "1b50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.toHex(), c.hex);
    }
}

TEST(Globals, ModuleNumberIsTheLeadingNumberOfModul)
{
    struct Case {
        const char* modul;
        int number;
    };
    const Case cases[] = {
        {" 17Commodity Mst.", 17}, {" 4Dispatch Report", 4}, {" 0Packing", 0},
        {"Packing", 0},           {"", 0},                   {"  6Account Master", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modul);
        EXPECT_EQ(mb::moduleNumber(QString::fromLatin1(c.modul)), c.number);
    }
}

TEST(Globals, ResetEmptiesEverything)
{
    mb::globals().UserName = QStringLiteral("RAM");
    mb::globals().RightsArray.append({QStringLiteral(" 0Packing"), QStringLiteral("Yes")});
    mb::resetGlobals();
    EXPECT_TRUE(mb::globals().UserName.isEmpty());
    EXPECT_TRUE(mb::globals().RightsArray.isEmpty());
    EXPECT_FALSE(mb::globals().EditRight);
}

TEST(Settings, SavedValuesAreReadBackPerApplicationNameAndProgramSettingsHaveDefaults)
{
    mb::SaveSetting(QStringLiteral("ABC TEXTILES001"), QStringLiteral("ReportView"), QStringLiteral("Zoom"),
                    QStringLiteral("2"));
    EXPECT_EQ(mb::GetSetting(QStringLiteral("ABC TEXTILES001"), QStringLiteral("ReportView"), QStringLiteral("Zoom")),
              QStringLiteral("2"));
    EXPECT_EQ(mb::GetSetting(QStringLiteral("OTHER002"), QStringLiteral("ReportView"), QStringLiteral("Zoom"),
                             QStringLiteral("1")),
              QStringLiteral("1"));
    EXPECT_EQ(mb::programSetting(mb::setting::ScramblerKey), QStringLiteral("QwLmTs"));
    mb::setProgramSetting(mb::setting::ScramblerKey, QStringLiteral("other"));
    EXPECT_EQ(mb::programSetting(mb::setting::ScramblerKey), QStringLiteral("other"));
    mb::DeleteSetting(QStringLiteral("millbook"), QStringLiteral("Program"));
    EXPECT_EQ(mb::programSetting(mb::setting::ScramblerKey), QStringLiteral("QwLmTs"));
}

TEST(Settings, ApplicationNamesWithPathCharactersStayInTheSettingsFolder)
{
    mb::SaveSetting(QStringLiteral("../A/B C"), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(mb::GetSetting(QStringLiteral("../A/B C"), QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_FALSE(QFile::exists(QDir(mb::settingsFolder()).filePath(QStringLiteral("../A"))));
}

// A company's settings are kept under its name and code; a long name must
// still give a file name the file system takes, and one of its own.
TEST(Settings, LongApplicationNamesKeepTheirOwnFileWithinTheFileNameLimit)
{
    const QString longName = QStringLiteral("SHREE GANESH POLYESTER TEXTURISING AND TWISTING MILLS PRIVATE LIMITED ").repeated(4);
    const QString devanagari = QString(QChar(0x0936)).repeated(120); // three bytes each in a file name
    struct Case {
        const char* what;
        QString appName;
    };
    const Case cases[] = {
        {"long name, code 001", longName + QStringLiteral("001")},
        {"long name, code 002", longName + QStringLiteral("002")},
        {"long name with other words before the code", longName + QStringLiteral("X 001")},
        {"long name of wide characters", devanagari + QStringLiteral("001")},
        {"short name", QStringLiteral("ABC TEXTILES001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mb::SaveSetting(c.appName, QStringLiteral("ReportView"), QStringLiteral("Winp"), QString::fromLatin1(c.what));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mb::GetSetting(c.appName, QStringLiteral("ReportView"), QStringLiteral("Winp")).toStdString(),
                  c.what);
    }
    for (const QFileInfo& f : QDir(mb::settingsFolder()).entryInfoList(QDir::Files)) {
        EXPECT_LE(QFile::encodeName(f.fileName()).size(), 255) << f.fileName().toStdString();
    }
}

namespace {

// The settings file of the application name `app`, saved once; empty
// when there is none.
QString settingsFileOf(const QString& app)
{
    for (const QFileInfo& f : QDir(mb::settingsFolder()).entryInfoList(QDir::Files)) {
        if (f.fileName().startsWith(app)) {
            return f.absoluteFilePath();
        }
    }
    return {};
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Settings, AFailingWriteIsReported)
{
    const QString app = QStringLiteral("UNWRITABLE009");
    mb::SaveSetting(app, QStringLiteral("ReportView"), QStringLiteral("Winp"), QStringLiteral("0"));
    // Something that is not a file where the settings file is: the write
    // cannot replace it, whatever the rights of the user.
    const QString file = settingsFileOf(app);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(QDir(file).filePath(QStringLiteral("in-the-way"))));
    EXPECT_THROW(mb::SaveSetting(app, QStringLiteral("ReportView"), QStringLiteral("Winp"), QStringLiteral("1")),
                 mb::Error);
    QDir(file).removeRecursively();
}

// A settings file made read-only (its folder writable) refuses the write:
// told with that cause, as every other refused write is, once, with that
// nothing was saved (and no room to free).
TEST(Settings, AReadOnlySettingsFileTellsItsCause)
{
    const QString app = QStringLiteral("READ ONLY009");
    mb::SaveSetting(app, QStringLiteral("ReportView"), QStringLiteral("Winp"), QStringLiteral("0"));
    const QString file = settingsFileOf(app);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0400), 0);
    const QByteArray before = bytesOf(file);
    QString told;
    {
        const mb::test::OwnerRights asOwner;
        try {
            mb::SaveSetting(app, QStringLiteral("ReportView"), QStringLiteral("Winp"), QStringLiteral("1"));
        } catch (const mb::Error& e) {
            told = e.message();
        }
    }
    EXPECT_EQ(told.count(QString::fromLocal8Bit(std::strerror(EACCES))), 1) << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("Nothing was saved.")), 1) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("free room"))) << told.toStdString();
    EXPECT_EQ(bytesOf(file), before) << "nothing written";
}
