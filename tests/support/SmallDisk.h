#pragma once
// A small disk of its own, for the tests of what a full or read-only disk
// does to a write: a real file system answers with the system's own error
// (no room: ENOSPC; read-only: EROFS), as the office's disk would.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mb::test {

// While it lives, a memory disk (tmpfs, 1 MB in blocks of 4 KB, 64 inodes)
// is mounted over a fresh folder, root(). The mount is seen by this thread
// only: it lives in a mount namespace of the thread's own whose mounts
// reach no other. Mounting needs the right to (root, as the test machines
// run); without it available() is false and why() says so, for the test to
// skip.
class SmallDisk {
public:
    // Inodes: how many the disk has; 0 counts none (no limit, as some file
    // systems count none), statvfs then telling no inode count at all.
    explicit SmallDisk(int inodes = 64)
    {
        if (!ownMountNamespace()) {
            why_ = QStringLiteral("no mount namespace of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        root_ = QDir(base_.path()).absolutePath();
        if (::mount("millbook-test", QFile::encodeName(root_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    QStringLiteral("size=1m,nr_inodes=%1,mode=0700").arg(inodes).toLatin1().constData()) != 0) {
            why_ = QStringLiteral("no tmpfs mounted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_) {
            ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    QString why() const { return why_; }
    // The folder the disk is mounted on.
    QString root() const { return root_; }
    // A new folder on it.
    QString folder(const QString& name) const
    {
        const QString path = QDir(root_).filePath(name);
        ::mkdir(QFile::encodeName(path).constData(), 0700);
        return path;
    }

    // Fills the disk but for `room` bytes (whole blocks of 4 KB): a file
    // written there then stops where the room ends (ENOSPC).
    void leaveRoom(qint64 room)
    {
        const QByteArray filler = QFile::encodeName(QDir(root_).filePath(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'x');
        qint64 written = 0;
        for (ssize_t n = 0; (n = ::write(fd, block.constData(), block.size())) > 0;) {
            written += n;
        }
        ::ftruncate(fd, std::max<qint64>(0, written - room));
        ::close(fd);
    }
    // Takes every inode left: no new file or folder can be made (ENOSPC),
    // while the blocks have room.
    void takeEveryInode()
    {
        for (int i = 0;; ++i) {
            const QByteArray name = QFile::encodeName(QDir(root_).filePath(QStringLiteral("inode%1").arg(i)));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                break;
            }
            ::close(fd);
        }
    }
    // Mounts the disk again read-only: nothing on it can be made or written
    // (EROFS), while its folders stand and read. No file on it may be open
    // for writing then (the kernel refuses the remount).
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(root_).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    // Moves this thread into a mount namespace of its own, once, whose mounts
    // propagate to no other.
    static bool ownMountNamespace()
    {
        thread_local bool own = ::unshare(CLONE_NEWNS) == 0 &&
                                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return own;
    }

    QTemporaryDir base_;
    QString root_;
    QString why_;
    bool mounted_ = false;
};

} // namespace mb::test
