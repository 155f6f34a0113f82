#include "data/Files.h"

#include <QFile>
#include <QFileInfo>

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

// The mode and group for something new in `parent`, applied to an open
// descriptor or a path. The group is the shared folder's, so that every
// member keeps access; a user who is not in that group keeps his own.
void apply(const QString& path, int fd, bool folder)
{
    const QString parent = parentOf(path);
    const mode_t mode = folder ? newFolderMode(parent) : newFileMode(parent);
    struct stat parentStat {};
    const bool shared = isGroupShared(parent) && statOf(parent, parentStat);
    const QByteArray p = QFile::encodeName(path);
    if (shared) {
        if (fd >= 0) {
            (void)::fchown(fd, static_cast<uid_t>(-1), parentStat.st_gid);
        } else {
            (void)::lchown(p.constData(), static_cast<uid_t>(-1), parentStat.st_gid);
        }
    }
    const int rc = fd >= 0 ? ::fchmod(fd, mode) : ::chmod(p.constData(), mode);
    if (rc != 0) {
        throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
    }
}

} // namespace

bool isGroupShared(const QString& folder)
{
    struct stat st {};
    return statOf(folder, st) && S_ISDIR(st.st_mode) && (st.st_mode & S_IWGRP) != 0;
}

mode_t newFolderMode(const QString& parent)
{
    struct stat st {};
    if (isGroupShared(parent) && statOf(parent, st)) {
        return 0770 | (st.st_mode & S_ISGID);
    }
    return 0700;
}

mode_t newFileMode(const QString& parent)
{
    return isGroupShared(parent) ? 0660 : 0600;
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
    try {
        apply(path, -1, true);
    } catch (...) {
        ::rmdir(p.constData());
        throw;
    }
    return true;
}

bool createFileExclusively(const QString& path, FileAccess access)
{
    const QByteArray p = QFile::encodeName(path);
    // Made private first, so that nobody can open it before its mode is set.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw Error(QStringLiteral("Cannot create the file %1: %2").arg(path, reason()));
    }
    try {
        if (access == FileAccess::Private) {
            if (::fchmod(fd, 0600) != 0) {
                throw Error(QStringLiteral("Cannot set the access rights of %1: %2").arg(path, reason()));
            }
        } else {
            apply(path, fd, false);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(p.constData());
        throw;
    }
    ::close(fd);
    return true;
}

void setModeForParent(const QString& path, bool folder)
{
    apply(path, -1, folder);
}

NewFileUmask::NewFileUmask(const QString& folder, FileAccess access)
    : previous_(::umask(0777 & ~(access == FileAccess::Private ? mode_t(0600) : newFileMode(folder))))
{
}

NewFileUmask::~NewFileUmask()
{
    ::umask(previous_);
}

} // namespace mb::data
