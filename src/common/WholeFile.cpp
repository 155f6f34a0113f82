#include "common/WholeFile.h"

#include "common/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mb {

namespace {

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString freshName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QStringLiteral(".millbook-");
    for (int i = 0; i < 8; ++i) {
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    }
    return name + QStringLiteral(".part");
}

// The rename is kept in the folder: made durable there too.
void syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileBeside::FileBeside(const QString& target, data::FileAccess access)
    : target_(target)
{
    const QDir folder = QFileInfo(target).absoluteDir();
    // Eight random characters: a name taken by another writer is passed by.
    for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
        const QString candidate = folder.filePath(freshName());
        if (data::createFileExclusively(candidate, access)) {
            path_ = candidate;
        }
    }
    if (path_.isEmpty()) {
        throw Error(QStringLiteral("The file %1 cannot be written: no new file can be made beside it.")
                        .arg(QDir::toNativeSeparators(target)));
    }
    try {
        note_ = std::make_unique<UnfinishedFile>(path_);
    } catch (...) {
        QFile::remove(path_);
        throw;
    }
}

FileBeside::~FileBeside()
{
    if (!path_.isEmpty()) {
        QFile::remove(path_);
    }
}

void FileBeside::write(const QByteArray& bytes)
{
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly) ||
        f.write(bytes) != bytes.size() || !f.flush()) {
        throw Error(QStringLiteral("The file %1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(target_), f.errorString()));
    }
}

void FileBeside::makeDurable()
{
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const QString why = reason();
        if (fd >= 0) {
            ::close(fd);
        }
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target_), why));
    }
    ::close(fd);
}

void FileBeside::replaceTarget()
{
    makeDurable();
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target_).constData()) != 0) {
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target_), reason()));
    }
    path_.clear();
    syncFolderOf(target_);
}

bool FileBeside::placeAsNew(const QString& target)
{
    makeDurable();
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target);
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second name
        // made by link() is refused the same way when one is there.
        rc = ::link(from.constData(), to.constData());
        if (rc == 0) {
            ::unlink(from.constData());
        }
    }
    if (rc != 0) {
        if (errno == EEXIST) {
            return false;
        }
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target), reason()));
    }
    path_.clear();
    target_ = target;
    syncFolderOf(target);
    return true;
}

} // namespace mb
