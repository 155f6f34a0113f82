#include "common/WholeFile.h"

#include "common/Settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mb {

namespace {

QString reason(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int RandomLetters = 8;

// The names the program gives its new files beside kept files and its
// notes: a fixed part, eight random letters or digits, a fixed end.
const QByteArray NewFileStart = QByteArrayLiteral(".millbook-");
const QByteArray NewFileEnd = QByteArrayLiteral(".part");
const QByteArray NoteEnd = QByteArrayLiteral(".note");

QByteArray freshName(const QByteArray& start, const QByteArray& end)
{
    QByteArray name = start;
    for (int i = 0; i < RandomLetters; ++i) {
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    }
    return name + end;
}

bool isNameOf(const char* name, const QByteArray& start, const QByteArray& end)
{
    const QByteArray n(name);
    if (n.size() != start.size() + RandomLetters + end.size() || !n.startsWith(start) || !n.endsWith(end)) {
        return false;
    }
    for (int i = 0; i < RandomLetters; ++i) {
        if (!std::strchr(Letters, n.at(start.size() + i))) {
            return false;
        }
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in the folder is the very file open as `fd` (not a link,
// not another file put at its name).
bool nameIs(int folderFd, const QByteArray& name, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::fstatat(folderFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           sameFile(named, open);
}

int openFolder(const QByteArray& folder)
{
    return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The names in the open folder that `wanted` takes.
QList<QByteArray> namesIn(int folderFd, bool (*wanted)(const char*))
{
    QList<QByteArray> names;
    const int own = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0) {
            ::close(own);
        }
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (wanted(e->d_name)) {
            names.append(QByteArray(e->d_name));
        }
    }
    ::closedir(dir);
    return names;
}

bool isNewFileName(const char* name)
{
    return isNameOf(name, NewFileStart, NewFileEnd);
}

bool isNoteName(const char* name)
{
    return isNameOf(name, QByteArray(), NoteEnd);
}

// Makes a new file of a fresh name in the open folder and locks it for
// this run, as the run that writes it; returns its descriptor (its name in
// `name`), or -1 with errno. `naming` is told each name before a file of
// that name is made. The lock is taken once the file is made: a save or
// start that took it for a leftover in between has removed it, and another
// name is made.
int makeHeldFile(int folderFd, const QString& folder, const QByteArray& start, const QByteArray& end,
                 data::FileAccess access, QByteArray& name,
                 const std::function<void(const QByteArray&)>& naming = {})
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = freshName(start, end);
        if (naming) {
            naming(name);
        }
        const int fd = data::createFileIn(folderFd, folder, QFile::decodeName(name), access);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue; // a name taken by another writer is passed by
            }
            return -1;
        }
        int rc;
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            const int error = errno;
            ::unlinkat(folderFd, name.constData(), 0);
            ::close(fd);
            errno = error;
            return -1;
        }
        if (nameIs(folderFd, name, fd)) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// What removeLeftover found of an ended run's new file.
enum class Leftover {
    Removed,  // it was there and is removed now
    NotThere, // nothing of the run's stands at its name (nothing at all, a link, a folder, another's file)
    Stays,    // it may be there still: it could not be removed or not be looked at
};

// Removes the new file `name` that an ended run left in the open folder:
// one of the program's name pattern, a regular file of this user, that no
// run holds. A link at that name is not opened, and neither it nor what it
// names is touched.
Leftover removeLeftover(int folderFd, const QByteArray& name)
{
    if (!isNewFileName(name.constData())) {
        return Leftover::NotThere;
    }
    const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ELOOP ? Leftover::NotThere : Leftover::Stays;
    }
    Leftover found = Leftover::NotThere;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        found = Leftover::Stays;
    } else if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        found = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && nameIs(folderFd, name, fd) &&
                        ::unlinkat(folderFd, name.constData(), 0) == 0
                    ? Leftover::Removed
                    : Leftover::Stays;
    }
    ::close(fd);
    return found;
}

// A note names the new file by its path and, after a NUL (which no path
// holds), the device and inode of the folder it is made in, in decimal
// ("<device> <inode>"): the folder a later start finds at that path may be
// another (an empty mount point while its drive is away), where the file's
// absence says nothing. Notes of older builds hold the path alone.
struct NotedFile {
    QByteArray folder;
    QByteArray name;
    bool folderKnown = false;
    dev_t device = 0;
    ino_t inode = 0;
};

QByteArray noteText(const QByteArray& folder, const QByteArray& name, const struct stat& folderStat)
{
    return folder + '/' + name + '\0' + QByteArray::number(quint64(folderStat.st_dev)) + ' ' +
           QByteArray::number(quint64(folderStat.st_ino));
}

// The file a note names; nullopt for a note that names no file of the
// program's name pattern: one cut short by a kill, which was cut before its
// file was made (a note is whole and durable first), or one of a build that
// noted folders.
std::optional<NotedFile> readNote(const QByteArray& text)
{
    const qsizetype end = text.indexOf('\0');
    const QByteArray path = end < 0 ? text : text.left(end);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0 || !isNewFileName(path.mid(slash + 1).constData())) {
        return std::nullopt;
    }
    NotedFile noted{path.left(slash), path.mid(slash + 1)};
    if (end >= 0) {
        const QList<QByteArray> id = text.mid(end + 1).split(' ');
        bool deviceRead = false;
        bool inodeRead = false;
        if (id.size() != 2) {
            return std::nullopt;
        }
        noted.device = dev_t(id[0].toULongLong(&deviceRead));
        noted.inode = ino_t(id[1].toULongLong(&inodeRead));
        if (!deviceRead || !inodeRead) {
            return std::nullopt;
        }
        noted.folderKnown = true;
    }
    return noted;
}

// Whether the open folder is the very folder the note's file was made in.
bool isNotedFolder(int folderFd, const NotedFile& noted)
{
    struct stat st {};
    return noted.folderKnown && ::fstat(folderFd, &st) == 0 && st.st_dev == noted.device &&
           st.st_ino == noted.inode;
}

// Removes the file a note names where it can, and tells whether the note
// has done its work: its file removed now, or known gone from the very
// folder it was made in (or never made: a note cut short). A note whose
// folder cannot be opened (a drive unplugged, a network folder away),
// whose file stays (a drive mounted read-only), or whose path leads to
// another folder now (the empty mount point of a drive not mounted), is
// kept for a later start; so is a note of an older build whose file is not
// found, as it cannot tell that folder from another.
bool endsNote(const QByteArray& text)
{
    const std::optional<NotedFile> noted = readNote(text);
    if (!noted) {
        return true;
    }
    const int folderFd = openFolder(noted->folder);
    if (folderFd < 0) {
        return false;
    }
    bool ends = false;
    switch (removeLeftover(folderFd, noted->name)) {
    case Leftover::Removed:
        ends = true;
        break;
    case Leftover::NotThere:
        ends = isNotedFolder(folderFd, *noted);
        break;
    case Leftover::Stays:
        break;
    }
    ::close(folderFd);
    return ends;
}

// The notes of the new files being written beside kept files: with the
// settings, which a logout or a reboot leaves in place.
QString notesFolder()
{
    return QDir(settingsFolder()).filePath(QStringLiteral("unfinished"));
}

// The notes folder open, made private to this user when missing; -1 when
// there is none of this user's own (the home disk full or read-only,
// something else at its name).
int openNotesFolder()
{
    try {
        makeSettingsFolder();
    } catch (const Error&) {
        return -1;
    }
    const QByteArray notes = QFile::encodeName(notesFolder());
    if (::mkdir(notes.constData(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    const int fd = ::open(notes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0 && (st.st_mode & 077) != 0) {
        (void)::fchmod(fd, 0700);
    }
    return fd;
}

std::function<void(const QString&)>& madeProbe()
{
    static std::function<void(const QString&)> probe;
    return probe;
}

} // namespace

// A note naming the new file this run is about to make beside a kept one:
// the name is chosen, written into the note and made durable, and only then
// is the file made; the note is held locked while the run writes, and
// removed when the new file is in place or gone. A start or a save finds
// the notes that nobody holds and removes the files they name, then the
// notes. A note that cannot be kept (the home disk full, no notes folder of
// this user's) is done without: the file is still written, and only a kill
// while it is written would leave it behind.
class LeftoverNote {
public:
    LeftoverNote()
    {
        notesFd_ = openNotesFolder();
        if (notesFd_ < 0) {
            return;
        }
        fd_ = makeHeldFile(notesFd_, notesFolder(), {}, NoteEnd, data::FileAccess::Private, name_);
        if (fd_ < 0 || ::fsync(notesFd_) != 0) {
            release();
        }
    }
    ~LeftoverNote() { release(); }
    LeftoverNote(const LeftoverNote&) = delete;
    LeftoverNote& operator=(const LeftoverNote&) = delete;

    // Puts `text` (noteText) in the note, in place of what it held before.
    void name(const QByteArray& text)
    {
        if (fd_ < 0) {
            return;
        }
        if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, text.constData(), size_t(text.size()), 0) != text.size() ||
            ::fdatasync(fd_) != 0) {
            release();
        }
    }

private:
    void release()
    {
        if (fd_ >= 0) {
            if (nameIs(notesFd_, name_, fd_)) {
                ::unlinkat(notesFd_, name_.constData(), 0);
            }
            ::close(fd_);
            fd_ = -1;
        }
        if (notesFd_ >= 0) {
            ::close(notesFd_);
            notesFd_ = -1;
        }
    }

    int notesFd_ = -1;
    int fd_ = -1;
    QByteArray name_;
};

void removeLeftoversOfEndedRuns()
{
    const int notesFd = ::open(QFile::encodeName(notesFolder()).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (notesFd < 0) {
        return;
    }
    for (const QByteArray& name : namesIn(notesFd, isNoteName)) {
        const int fd = ::openat(notesFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QByteArray text;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                text.append(buffer, n);
            }
            if (endsNote(text) && nameIs(notesFd, name, fd)) {
                ::unlinkat(notesFd, name.constData(), 0);
            }
        }
        ::close(fd);
    }
    ::close(notesFd);
}

void onFileBesideMadeForTests(std::function<void(const QString&)> probe)
{
    madeProbe() = std::move(probe);
}

FileBeside::FileBeside(const QString& target, data::FileAccess access, const QString& what)
    : target_(target), what_(what)
{
    const QString folder = QFileInfo(target).absolutePath();
    // What killed runs left, here or elsewhere, before this run's own note.
    removeLeftoversOfEndedRuns();
    note_ = std::make_unique<LeftoverNote>();
    folderFd_ = openFolder(QFile::encodeName(folder));
    if (folderFd_ < 0) {
        failWithErrno();
    }
    try {
        const QByteArray folderName = QFile::encodeName(folder);
        struct stat folderStat {};
        if (::fstat(folderFd_, &folderStat) != 0) {
            failWithErrno();
        }
        fd_ = makeHeldFile(folderFd_, folder, NewFileStart, NewFileEnd, access, name_, [&](const QByteArray& name) {
            note_->name(noteText(folderName, name, folderStat));
        });
        if (fd_ < 0) {
            failWithErrno();
        }
        if (madeProbe()) {
            madeProbe()(QDir(folder).filePath(QFile::decodeName(name_)));
        }
    } catch (...) {
        if (fd_ >= 0) {
            if (nameIsStillTheNewFile()) {
                ::unlinkat(folderFd_, name_.constData(), 0);
            }
            ::close(fd_);
        }
        ::close(folderFd_);
        throw;
    }
}

FileBeside::~FileBeside()
{
    if (!name_.isEmpty() && nameIsStillTheNewFile()) {
        ::unlinkat(folderFd_, name_.constData(), 0);
    }
    ::close(fd_); // lets go of the lock
    ::close(folderFd_);
}

void FileBeside::fail(const QString& why, int error) const
{
    throw Error(QStringLiteral("The %1 %2 cannot be written: %3").arg(what_, QDir::toNativeSeparators(target_), why),
                error);
}

void FileBeside::failWithErrno() const
{
    const int error = errno;
    fail(reason(error), error);
}

bool FileBeside::nameIsStillTheNewFile() const
{
    return nameIs(folderFd_, name_, fd_);
}

void FileBeside::write(const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failWithErrno();
        }
        bytes += n;
        size -= n;
    }
}

void FileBeside::copyFrom(const QString& from, const std::function<void(qint64, qint64)>& copied)
{
    // `from` is the program's own work file: the message names the target.
    QFile in(from);
    const auto unreadable = [&] {
        fail(QStringLiteral("what was made for it in the work folder cannot be read: %1").arg(in.errorString()));
    };
    if (!in.open(QIODevice::ReadOnly)) {
        unreadable();
    }
    const qint64 size = in.size();
    qint64 total = 0;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            unreadable();
        }
        if (n == 0) {
            break;
        }
        write(buffer.constData(), n);
        total += n;
        if (copied) {
            copied(total, size);
        }
    }
}

void FileBeside::makeDurable()
{
    if (::fsync(fd_) != 0) {
        failWithErrno();
    }
}

// The name was checked just before the rename; should a link have been put
// at it in between, it is taken away again rather than left as the kept
// file (removing a link touches nothing it names).
void FileBeside::checkPlaced(const QByteArray& name)
{
    if (nameIs(folderFd_, name, fd_)) {
        (void)::fsync(folderFd_); // the rename made durable too
        return;
    }
    struct stat placed {};
    if (::fstatat(folderFd_, name.constData(), &placed, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(placed.st_mode)) {
        ::unlinkat(folderFd_, name.constData(), 0);
    }
    fail(QStringLiteral("the new file written beside it was replaced by another while it was written."));
}

void FileBeside::replaceTarget()
{
    makeDurable();
    if (!nameIsStillTheNewFile()) {
        fail(QStringLiteral("the new file written beside it was replaced by another while it was written."));
    }
    const QByteArray to = QFile::encodeName(QFileInfo(target_).fileName());
    if (::renameat(folderFd_, name_.constData(), folderFd_, to.constData()) != 0) {
        failWithErrno();
    }
    name_.clear();
    checkPlaced(to);
}

bool FileBeside::placeAsNew(const QString& target)
{
    makeDurable();
    if (!nameIsStillTheNewFile()) {
        fail(QStringLiteral("the new file written beside it was replaced by another while it was written."));
    }
    const QByteArray to = QFile::encodeName(QFileInfo(target).fileName());
    int rc = ::renameat2(folderFd_, name_.constData(), folderFd_, to.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system that cannot rename without replacing: a second name
        // made by link() is refused the same way when one is there.
        rc = ::linkat(folderFd_, name_.constData(), folderFd_, to.constData(), 0);
        if (rc == 0) {
            ::unlinkat(folderFd_, name_.constData(), 0);
        }
    }
    if (rc != 0) {
        if (errno == EEXIST) {
            return false;
        }
        const int error = errno;
        target_ = target;
        fail(reason(error), error);
    }
    name_.clear();
    target_ = target;
    checkPlaced(to);
    return true;
}

KeptFileLock::KeptFileLock(const QString& target)
    : target_(target), path_(target + QStringLiteral(".lock"))
{
}

KeptFileLock::~KeptFileLock()
{
    if (fd_ >= 0) {
        // Removed while still held: a save waiting on it then finds its
        // name gone and makes the lock anew.
        struct stat named {};
        struct stat held {};
        if (::lstat(QFile::encodeName(path_).constData(), &named) == 0 && ::fstat(fd_, &held) == 0 &&
            sameFile(named, held)) {
            ::unlink(QFile::encodeName(path_).constData());
        }
        ::close(fd_);
    }
}

bool KeptFileLock::tryLock(int waitMs)
{
    const QByteArray p = QFile::encodeName(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    auto fail = [&](const QString& why) {
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(target_), why));
    };
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        int fd;
        {
            // Made with the mode of the folder's files from its first moment.
            data::NewFileUmask mask(folder);
            fd = ::open(p.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        }
        if (fd >= 0) {
            try {
                data::setModeForParent(fd, path_); // the group of a shared folder
            } catch (const Error& e) {
                ::unlink(p.constData());
                ::close(fd);
                fail(e.message());
            }
        } else if (errno == EEXIST) {
            // Another save's lock (or one a killed save left).
            fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno != ENOENT) {
                fail(reason());
            }
        } else {
            fail(reason());
        }
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(fd);
                fail(QStringLiteral("%1 is no plain file.").arg(QDir::toNativeSeparators(path_)));
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat named {};
                if (::lstat(p.constData(), &named) == 0 && sameFile(named, st)) {
                    fd_ = fd;
                    return true;
                }
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                const QString why = reason();
                ::close(fd);
                fail(why);
            }
            ::close(fd); // held by another save, or gone from its name meanwhile
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
}

} // namespace mb
