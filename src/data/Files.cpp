#include "data/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mb::data {

namespace {

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool statOf(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isGroupShared(const struct stat& folder)
{
    return S_ISDIR(folder.st_mode) && (folder.st_mode & S_IWGRP) != 0;
}

// The mode for something new in the folder of `parent`'s status.
mode_t modeIn(const struct stat& parent, bool folder)
{
    if (!isGroupShared(parent)) {
        return folder ? 0700 : 0600;
    }
    return folder ? mode_t(0770 | (parent.st_mode & S_ISGID)) : mode_t(0660);
}

// The folder that holds `path`, found by its path (an office may link its
// data or backup folder elsewhere).
struct stat folderOf(const QString& path)
{
    struct stat st {};
    if (!statOf(parentOf(path), st)) {
        throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
    }
    return st;
}

// Gives what `fd` has open the mode and group for something new in its
// folder; false (errno set) when it cannot. Set on the descriptor: a name
// can be swapped for a link, an open descriptor cannot. The group is the
// shared folder's, so that every member keeps access; a user who is not in
// that group keeps his own.
bool applyTo(int fd, const struct stat& parent, bool folder)
{
    if (isGroupShared(parent)) {
        (void)::fchown(fd, static_cast<uid_t>(-1), parent.st_gid);
    }
    return ::fchmod(fd, modeIn(parent, folder)) == 0;
}

void apply(int fd, const struct stat& parent, bool folder, const QString& path)
{
    if (!applyTo(fd, parent, folder)) {
        throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
    }
}

// Makes the new file `name` (relative to the open folder `folderFd`, or a
// path with AT_FDCWD) and returns its descriptor, open to read and write,
// or -1 with errno (EEXIST when something, a link included, is at that
// name). Created exclusively and private, so that nobody can open it
// before its mode is set on its descriptor.
int makeFile(int folderFd, const QByteArray& name, const QString& path, FileAccess access)
{
    const int fd = ::openat(folderFd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    bool ok = false;
    if (access == FileAccess::Private) {
        ok = ::fchmod(fd, 0600) == 0;
    } else {
        struct stat parent {};
        ok = (folderFd == AT_FDCWD ? statOf(parentOf(path), parent) : ::fstat(folderFd, &parent) == 0) &&
             applyTo(fd, parent, false);
    }
    if (!ok) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(folderFd, name.constData(), 0);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

bool isGroupShared(const QString& folder)
{
    struct stat st {};
    return statOf(folder, st) && isGroupShared(st);
}

mode_t newFolderMode(const QString& parent)
{
    struct stat st {};
    return statOf(parent, st) ? modeIn(st, true) : mode_t(0700);
}

mode_t newFileMode(const QString& parent)
{
    struct stat st {};
    return statOf(parent, st) ? modeIn(st, false) : mode_t(0600);
}

bool makeFolderExclusively(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw Error(QStringLiteral("Cannot create the folder %1: %2").arg(path, reason()));
    }
    // Its mode set on the folder opened, not through its name.
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    try {
        if (fd < 0) {
            throw Error(QStringLiteral("Cannot create the folder %1: %2").arg(path, reason()));
        }
        apply(fd, folderOf(path), true, path);
    } catch (...) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::rmdir(p.constData());
        throw;
    }
    ::close(fd);
    return true;
}

bool createFileExclusively(const QString& path, FileAccess access)
{
    const int fd = makeFile(AT_FDCWD, QFile::encodeName(path), path, access);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        const int cause = errno;
        throw Error(QStringLiteral("Cannot create the file %1: %2").arg(path, reason()), cause);
    }
    ::close(fd);
    return true;
}

int createFileIn(int folderFd, const QString& folder, const QString& name, FileAccess access)
{
    return makeFile(folderFd, QFile::encodeName(name), QDir(folder).filePath(name), access);
}

void setModeForParent(const QString& path, bool folder)
{
    // Opened without following a link (and without waiting on a pipe), so
    // that the mode is given to that very file or folder, never to what a
    // link put at its name points to.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) {
        throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
    }
    try {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
        }
        if (!folder && !S_ISREG(st.st_mode)) {
            throw Error(QStringLiteral("Cannot set the access rights of %1: it is no plain file.").arg(path));
        }
        apply(fd, folderOf(path), folder, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void setModeForParent(int fd, const QString& path)
{
    apply(fd, folderOf(path), false, path);
}

NewFileUmask::NewFileUmask(const QString& folder, FileAccess access)
    : previous_(::umask(0777 & ~(access == FileAccess::Private ? mode_t(0600) : newFileMode(folder))))
{
}

NewFileUmask::~NewFileUmask()
{
    ::umask(previous_);
}

bool isFullDisk(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT;
}

QString notSavedText(QString told, int systemError)
{
    while (told.endsWith(QLatin1Char('.'))) {
        told.chop(1);
    }
    if (systemError != 0) {
        told += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError));
    }
    return nothingSavedAfter(told, systemError);
}

QString nothingSavedAfter(QString toldWithCause, int systemError)
{
    while (toldWithCause.endsWith(QLatin1Char('.'))) {
        toldWithCause.chop(1);
    }
    return toldWithCause + (isFullDisk(systemError)
                                ? QStringLiteral(". Nothing was saved; free room on that disk and try again.")
                                : QStringLiteral(". Nothing was saved."));
}

int causeOfNoWritingTo(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

int writeBlockAt(int fd, qint64 offset)
{
    const QByteArray block(4096, '\0');
    for (qint64 done = 0; done < block.size();) {
        const ssize_t n = ::pwrite(fd, block.constData() + done, static_cast<size_t>(block.size() - done),
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno != EINTR) {
            return errno;
        }
        done += n > 0 ? n : 0;
    }
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

namespace {

std::function<int(const QString&)>& probeInPlace()
{
    static std::function<int(const QString&)> probe;
    return probe;
}

bool& namelessFilesRefused()
{
    static bool refused = false;
    return refused;
}

// A new file without a name in `folder`, open for writing: its descriptor,
// or -1 with errno (EOPNOTSUPP, EISDIR or EINVAL where the disk has no
// such files).
int openNameless(const QString& folder)
{
    if (namelessFilesRefused()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

} // namespace

const std::function<int(const QString&)>& writeProbeForTests()
{
    return probeInPlace();
}

void setWriteProbeForTests(std::function<int(const QString&)> probe)
{
    probeInPlace() = std::move(probe);
}

void setNamelessFilesRefusedForTests(bool refused)
{
    namelessFilesRefused() = refused;
}

int causeOfFailedWriteIn(const QString& folder, qint64 offset)
{
    if (writeProbeForTests()) {
        return writeProbeForTests()(folder);
    }
    // A file without a name, so that nothing is left in the folder however
    // the run ends; where the disk has no such files, a name of its own
    // removed at once, before the write (a taken name is tried again, any
    // other refusal is the answer).
    if (const int fd = openNameless(folder); fd >= 0) {
        const int cause = writeBlockAt(fd, offset);
        ::close(fd);
        return cause;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return errno;
    }
    for (;;) {
        const QByteArray name =
            QFile::encodeName(QDir(folder).filePath(QStringLiteral(".millbook-probe-%1")
                                                        .arg(QRandomGenerator::global()->generate(), 8, 16,
                                                             QLatin1Char('0'))));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return errno;
        }
        ::unlink(name.constData());
        const int cause = writeBlockAt(fd, offset);
        ::close(fd);
        return cause;
    }
}

} // namespace mb::data
