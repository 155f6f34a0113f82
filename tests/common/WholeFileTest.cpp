// What a run killed while it saved a kept file leaves beside it (the new
// file it was writing, to be renamed over the kept one) is removed by a
// later save or a later start, however early the kill came; a new file
// that another copy of the program is still writing is not, and neither is
// anything the program did not make. A kept file is written whenever its
// own folder takes it, also when no note of the save can be kept.

#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "common/WholeFile.h"
#include "support/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace mb;

namespace {

// The new files beside kept files in `folder`, by the program's own names.
QStringList newFilesIn(const QString& folder)
{
    QStringList found;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral(".millbook-*.part")},
                                                          QDir::AllEntries | QDir::Hidden | QDir::System)) {
        if (f.isFile() && !f.isSymLink() && f.fileName().size() == int(sizeof ".millbook-XXXXXXXX.part") - 1) {
            found.append(f.fileName());
        }
    }
    return found;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// While it lives, a settings folder of its own (so notes, or what stands
// at their name, of one case are never met by the next); then the test's
// own again.
class OwnSettingsFolder {
public:
    OwnSettingsFolder() { setSettingsFolder(folder_.path()); }
    ~OwnSettingsFolder() { setSettingsFolder(before_); }
    OwnSettingsFolder(const OwnSettingsFolder&) = delete;
    OwnSettingsFolder& operator=(const OwnSettingsFolder&) = delete;

private:
    const QString before_ = settingsFolder();
    QTemporaryDir folder_;
};

// The notes of unfinished saves in the settings folder.
QStringList notesKept()
{
    return QDir(QDir(settingsFolder()).filePath(QStringLiteral("unfinished")))
        .entryList({QStringLiteral("*.note")}, QDir::Files | QDir::Hidden);
}

void aLaterStart()
{
    QTemporaryDir runtime;
    releaseWorkFolderForTests(makeWorkFolder(runtime.path()));
}

struct LaterStep {
    const char* name;
    std::function<void(const QString& folder)> run;
};

std::vector<LaterStep> laterSteps()
{
    return {
        {"a later save in the folder",
         [](const QString& folder) {
             writeReportBytes(QDir(folder).filePath(QStringLiteral("ABC00008.csv")), QByteArray("next\r\n"));
         }},
        {"a later start", [](const QString&) { aLaterStart(); }},
    };
}

} // namespace

TEST(KeptFileLeftovers, WhatAKilledSaveLeftIsRemovedByALaterSaveOrStart)
{
    for (const LaterStep& later : laterSteps()) {
        SCOPED_TRACE(later.name);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString kept = QDir(folder.path()).filePath(QStringLiteral("ABC00007.csv"));
        // Killed as soon as its new file is made: before anything else
        // could note it.
        test::runInChild([&] {
            onFileBesideMadeForTests([](const QString&) { ::raise(SIGKILL); });
            writeReportBytes(kept, QByteArray("boxes\r\n"));
            return QString();
        });
        ASSERT_EQ(newFilesIn(folder.path()).size(), 1) << "the killed save's new file";

        // Beside it, what the program did not make: a link by its name
        // pattern to a file elsewhere, names not quite its own, a folder.
        const QString outside = elsewhere.filePath(QStringLiteral("outside.txt"));
        write(outside, "someone's\n");
        const QDir dir(folder.path());
        ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral(".millbook-abcdefgh.part"))));
        write(dir.filePath(QStringLiteral(".millbook-abc.part")), "not ours\n");
        write(dir.filePath(QStringLiteral("notes.part")), "not ours\n");
        ASSERT_TRUE(dir.mkdir(QStringLiteral(".millbook-ABCDEFGH.part")));
        const QStringList theirs = {QStringLiteral(".millbook-ABCDEFGH.part"), QStringLiteral(".millbook-abc.part"),
                                    QStringLiteral(".millbook-abcdefgh.part"), QStringLiteral("notes.part")};

        later.run(folder.path());
        EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << newFilesIn(folder.path()).join(u' ').toStdString();
        QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("ABC00008.csv"));
        left.sort();
        EXPECT_EQ(left.join(u' ').toStdString(), theirs.join(u' ').toStdString());
        EXPECT_EQ(readAll(outside), QByteArray("someone's\n"));
        EXPECT_FALSE(QFile::exists(kept));
    }
}

// Another copy of the program still writing its new file beside a kept
// one (held here as soon as it made it): a save in that folder and a start
// leave it alone, and its save then ends as it would have.
TEST(KeptFileLeftovers, ANewFileStillBeingWrittenIsKept)
{
    QTemporaryDir folder;
    const QString kept = QDir(folder.path()).filePath(QStringLiteral("ABC00007.csv"));
    int made[2];
    int go[2];
    ASSERT_EQ(::pipe(made), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        onFileBesideMadeForTests([&](const QString&) {
            char c = 'm';
            (void)::write(made[1], &c, 1);
            (void)::read(go[0], &c, 1);
        });
        int status = 0;
        try {
            writeReportBytes(kept, QByteArray("the other copy's\r\n"));
        } catch (const Error& e) {
            std::fprintf(stderr, "child: %s\n", qPrintable(e.message()));
            status = 1;
        }
        ::_exit(status);
    }
    char c = 0;
    ASSERT_EQ(::read(made[0], &c, 1), 1);
    const QStringList writing = newFilesIn(folder.path());
    ASSERT_EQ(writing.size(), 1);
    for (const LaterStep& later : laterSteps()) {
        SCOPED_TRACE(later.name);
        later.run(folder.path());
        EXPECT_EQ(newFilesIn(folder.path()).join(u' ').toStdString(), writing.join(u' ').toStdString());
    }
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readAll(kept), QByteArray("the other copy's\r\n"));
    EXPECT_TRUE(newFilesIn(folder.path()).isEmpty());
}

// Files of the user's own whose names look like the program's new files,
// which no note names, stay through a later save and a later start; the
// new file that a killed save left, which its note names, goes.
TEST(KeptFileLeftovers, OnlyAFileThatANoteNamesIsRemoved)
{
    for (const LaterStep& later : laterSteps()) {
        SCOPED_TRACE(later.name);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QStringList decoys = {QStringLiteral(".millbook-DECOY123.part"), QStringLiteral(".millbook-abcdefgh.part")};
        for (const QString& decoy : decoys) {
            write(dir.filePath(decoy), "the user's own\n");
        }
        test::runInChild([&] {
            onFileBesideMadeForTests([](const QString&) { ::raise(SIGKILL); });
            writeReportBytes(dir.filePath(QStringLiteral("ABC00007.csv")), QByteArray("boxes\r\n"));
            return QString();
        });
        QStringList killed = newFilesIn(folder.path());
        for (const QString& decoy : decoys) {
            killed.removeAll(decoy);
        }
        ASSERT_EQ(killed.size(), 1) << "the killed save's new file";

        later.run(folder.path());
        QStringList left = newFilesIn(folder.path());
        left.sort();
        EXPECT_EQ(left, decoys);
        for (const QString& decoy : decoys) {
            EXPECT_EQ(readAll(dir.filePath(decoy)), QByteArray("the user's own\n")) << decoy.toStdString();
        }
    }
}

namespace {

// What stands at a removable drive's folder after a save to it was killed
// half-way, while the drive is away.
struct DriveAway {
    const char* name;
    // Takes the drive at `drive` away; false when this machine cannot, for
    // the reason `cannot` gives.
    std::function<bool(const QString& drive, const QString& unplugged)> away;
    std::function<void(const QString& drive, const QString& unplugged)> back;
    const char* cannot;
};

// Whether a file can be made and removed in `folder` now.
bool takesNewNames(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral("probe")));
    if (::mkdir(probe.constData(), 0700) != 0) {
        return false;
    }
    ::rmdir(probe.constData());
    return true;
}

// Sets or clears the immutable attribute of `folder`, on which nobody, root
// included, makes or removes a name; false when its file system or this
// user cannot.
bool setImmutable(const QString& folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// What a save of a backup into `drive`, killed as soon as its new file is
// made, left there.
QStringList killedSaveIn(const QString& drive)
{
    test::runInChild([&] {
        onFileBesideMadeForTests([](const QString&) { ::raise(SIGKILL); });
        writeReportBytes(QDir(drive).filePath(QStringLiteral("backup.zip")), QByteArray("half an archive"));
        return QString();
    });
    return newFilesIn(drive);
}

std::vector<DriveAway> drivesAway()
{
    const auto unplug = [](const QString& drive, const QString& unplugged) {
        return QDir().rename(drive, unplugged);
    };
    const auto plugBackIn = [](const QString& drive, const QString& unplugged) {
        QDir().rmdir(drive);
        ASSERT_TRUE(QDir().rename(unplugged, drive));
    };
    return {
        {"Unplugged", unplug, plugBackIn, "the drive's folder cannot be renamed away"},
        // An empty folder of its name in its place: its mount point.
        {"NotMounted",
         [=](const QString& drive, const QString& unplugged) { return unplug(drive, unplugged) && QDir().mkdir(drive); },
         plugBackIn, "the drive's folder cannot be renamed away and an empty one made"},
        // Mounted read-only: its write bits taken away, and, for a user
        // whom they do not stop (root), the immutable attribute set.
        {"MountedReadOnly",
         [](const QString& drive, const QString&) {
             QFile::setPermissions(drive, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
             return !takesNewNames(drive) || (setImmutable(drive, true) && !takesNewNames(drive));
         },
         [](const QString& drive, const QString&) {
             setImmutable(drive, false);
             QFile::setPermissions(drive, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         "neither a folder's write bits nor the immutable attribute stop this user removing a file from it"},
    };
}

} // namespace

class KeptFileLeftoversOfADrive : public ::testing::TestWithParam<DriveAway> {};

// A save to a removable drive killed half-way, and the drive away at the
// next start (unplugged, not mounted, mounted read-only): the note of the
// save stays, through starts and saves elsewhere, until a start finds the
// drive back, and that start removes what the killed save left.
TEST_P(KeptFileLeftoversOfADrive, ANoteWhoseFolderIsAwayIsKeptUntilItIsBack)
{
    const DriveAway& way = GetParam();
    const OwnSettingsFolder settings;
    QTemporaryDir mounts;
    QDir dir(mounts.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("drive")));
    const QString drive = dir.filePath(QStringLiteral("drive"));
    const QString unplugged = dir.filePath(QStringLiteral("unplugged"));
    const QStringList left = killedSaveIn(drive);
    ASSERT_EQ(left.size(), 1) << "the killed save's new file";
    ASSERT_EQ(notesKept().size(), 1) << "its note";

    const bool shown = way.away(drive, unplugged);
    const QString where = QFileInfo::exists(unplugged) ? unplugged : drive;
    if (shown) {
        aLaterStart();
        QTemporaryDir elsewhere;
        writeReportBytes(QDir(elsewhere.path()).filePath(QStringLiteral("ABC00008.csv")), QByteArray("next\r\n"));
    }
    const QStringList notesWhileAway = notesKept();
    const QStringList leftWhileAway = newFilesIn(where);
    way.back(drive, unplugged);
    if (!shown) {
        GTEST_SKIP() << way.cannot;
    }
    EXPECT_EQ(notesWhileAway.size(), 1) << "kept while its folder is away";
    EXPECT_EQ(leftWhileAway, left);

    aLaterStart();
    EXPECT_TRUE(newFilesIn(drive).isEmpty()) << newFilesIn(drive).join(u' ').toStdString();
    EXPECT_TRUE(notesKept().isEmpty()) << notesKept().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptFileLeftoversOfADrive, ::testing::ValuesIn(drivesAway()),
                         [](const ::testing::TestParamInfo<DriveAway>& info) { return std::string(info.param.name); });

// A note of an older build holds the path of its file alone, and cannot
// tell its folder from another at that path: a start removes the file it
// names when that file is found, and keeps the note while it is not.
TEST(KeptFileLeftovers, ANoteOfAnOlderBuildEndsWhenItsFileIsRemoved)
{
    const OwnSettingsFolder settings;
    QTemporaryDir mounts;
    QDir dir(mounts.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("drive")));
    const QString drive = dir.filePath(QStringLiteral("drive"));
    const QStringList left = killedSaveIn(drive);
    ASSERT_EQ(left.size(), 1) << "the killed save's new file";
    ASSERT_EQ(notesKept().size(), 1) << "its note";
    const QString note = QDir(QDir(settingsFolder()).filePath(QStringLiteral("unfinished"))).filePath(notesKept().first());
    const QByteArray older = QFile::encodeName(QDir(drive).filePath(left.first()));
    write(note, older);

    // Its drive not mounted: an empty folder at its path.
    ASSERT_TRUE(dir.rename(QStringLiteral("drive"), QStringLiteral("unplugged")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("drive")));
    aLaterStart();
    EXPECT_EQ(notesKept().size(), 1) << "kept while its file is not found";
    ASSERT_TRUE(dir.rmdir(QStringLiteral("drive")));
    ASSERT_TRUE(dir.rename(QStringLiteral("unplugged"), QStringLiteral("drive")));
    EXPECT_EQ(readAll(note), older);

    aLaterStart();
    EXPECT_TRUE(newFilesIn(drive).isEmpty()) << newFilesIn(drive).join(u' ').toStdString();
    EXPECT_TRUE(notesKept().isEmpty()) << notesKept().join(u' ').toStdString();
}

namespace {

// A place for the notes of unfinished saves that cannot be used, as on a
// home disk that is full or holds something else at their name.
struct UnusableNotes {
    const char* name;
    // Makes the notes unusable for what `save` does, and runs it: the
    // message it ended with, empty when it ended well.
    std::function<QString(const std::function<void()>& save)> run;
};

QString messageOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

std::vector<UnusableNotes> unusableNotes()
{
    return {
        {"the notes folder's name taken by a file",
         [](const std::function<void()>& save) {
             makeSettingsFolder();
             write(QDir(settingsFolder()).filePath(QStringLiteral("unfinished")), "a file\n");
             return messageOf(save);
         }},
        {"the settings folder's place below a file",
         [](const std::function<void()>& save) {
             QTemporaryDir home;
             const QString file = QDir(home.path()).filePath(QStringLiteral(".config"));
             write(file, "a file\n");
             const QString before = settingsFolder();
             setSettingsFolder(QDir(file).filePath(QStringLiteral("millbook")));
             const QString message = messageOf(save);
             setSettingsFolder(before);
             return message;
         }},
        {"the home disk full: nothing can be written until the new file is made",
         [](const std::function<void()>& save) {
             return test::runInChild([&] {
                        std::signal(SIGXFSZ, SIG_IGN);
                        const rlimit none{0, RLIM_INFINITY};
                        ::setrlimit(RLIMIT_FSIZE, &none);
                        // The kept file's own folder has room.
                        onFileBesideMadeForTests([](const QString&) {
                            const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
                            ::setrlimit(RLIMIT_FSIZE, &room);
                        });
                        return messageOf(save);
                    })
                 .text;
         }},
    };
}

} // namespace

// No note of the unfinished save can be kept: the kept file is written all
// the same, whole, and nothing is said.
TEST(KeptFileWithoutANote, IsWrittenWhenItsOwnFolderTakesIt)
{
    for (const UnusableNotes& notes : unusableNotes()) {
        SCOPED_TRACE(notes.name);
        const OwnSettingsFolder settings;
        QTemporaryDir folder;
        const QString kept = QDir(folder.path()).filePath(QStringLiteral("ABC00007.csv"));
        write(kept, "old boxes\r\n");
        const QString message = notes.run([&] { writeReportBytes(kept, QByteArray("new boxes\r\n")); });
        EXPECT_EQ(message, QString()) << message.toStdString();
        EXPECT_EQ(readAll(kept), QByteArray("new boxes\r\n"));
        EXPECT_TRUE(newFilesIn(folder.path()).isEmpty()) << newFilesIn(folder.path()).join(u' ').toStdString();
    }
}
