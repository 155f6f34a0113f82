#include "signin/Backup.h"

#include "common/Checks.h"
#include "common/WholeFile.h"
#include "data/Db.h"
#include "data/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace mb::signin {

namespace {

QString zipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openForReading(const QString& archive)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        throw Error(QStringLiteral("The archive %1 cannot be opened: %2").arg(archive, zipErrorText(code)));
    }
    return ZipHandle(z);
}

// The archive the program has open as `fd` (at `archive`), read through
// that descriptor, not by its name.
ZipHandle openForReading(int fd, const QString& archive)
{
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    int code = 0;
    zip_t* z = own < 0 ? nullptr : zip_fdopen(own, ZIP_CHECKCONS, &code);
    if (!z) {
        const QString why = own < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : zipErrorText(code);
        if (own >= 0) {
            ::close(own); // zip_fdopen keeps it only when it opens the archive
        }
        throw Error(QStringLiteral("The archive %1 cannot be opened: %2").arg(archive, why));
    }
    return ZipHandle(z);
}

// Reads the database entry of an open archive in pieces, handing each to
// `take`; libzip checks the entry's checksum once it is read to its end.
void readEntry(zip_t* z, const QString& archive, const QString& password,
               const std::function<void(const char*, qint64)>& take)
{
    const zip_int64_t index = zip_name_locate(z, BackupEntryName.toUtf8().constData(), 0);
    if (index < 0) {
        throw Error(QStringLiteral("The archive %1 holds no %2.").arg(archive, BackupEntryName));
    }
    const QByteArray pw = password.toUtf8();
    zip_file_t* f = zip_fopen_index_encrypted(z, static_cast<zip_uint64_t>(index), 0, pw.constData());
    if (!f) {
        throw Error(QStringLiteral("The archive %1 cannot be read: %2")
                              .arg(archive, QString::fromLocal8Bit(zip_strerror(z))));
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(f, zip_fclose);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0) {
            throw Error(QStringLiteral("The archive %1 cannot be read: %2")
                                  .arg(archive, QString::fromLocal8Bit(zip_file_strerror(f))));
        }
        if (n == 0) {
            break;
        }
        take(buffer.constData(), n);
    }
}

void writeArchive(const QString& archive, const QString& copy, const QString& password)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!z) {
        throw Error(QStringLiteral("The archive %1 cannot be created: %2").arg(archive, zipErrorText(code)));
    }
    ZipHandle handle(z);
    auto fail = [&](const QString& what) {
        throw Error(QStringLiteral("%1 %2: %3").arg(what, archive, QString::fromLocal8Bit(zip_strerror(z))));
    };
    zip_source_t* source = zip_source_file(z, QFile::encodeName(copy).constData(), 0, 0);
    if (!source) {
        fail(QStringLiteral("The copy cannot be put into the archive"));
    }
    const zip_int64_t index = zip_file_add(z, BackupEntryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail(QStringLiteral("The copy cannot be put into the archive"));
    }
    const QByteArray pw = password.toUtf8();
    if (zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, pw.constData()) != 0) {
        fail(QStringLiteral("The archive cannot be encrypted"));
    }
    if (zip_close(z) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(z));
        QFile::remove(archive);
        throw Error(QStringLiteral("The archive %1 cannot be written: %2").arg(archive, why));
    }
    (void)handle.release(); // zip_close has freed it
}

// Reads the archive's entry back (from the archive open as `fd`, at
// `archive`) and compares it byte for byte with the copy.
void verifyArchive(int fd, const QString& archive, const QString& copy, const QString& password)
{
    QFile original(copy);
    if (!original.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The copy %1 cannot be read: %2").arg(copy, original.errorString()));
    }
    ZipHandle z = openForReading(fd, archive);
    qint64 total = 0;
    readEntry(z.get(), archive, password, [&](const char* data, qint64 n) {
        const QByteArray expected = original.read(n);
        if (expected.size() != n || std::memcmp(expected.constData(), data, static_cast<size_t>(n)) != 0) {
            throw Error(QStringLiteral("The archive %1 does not hold the copy it was given.").arg(archive));
        }
        total += n;
    });
    if (total != original.size()) {
        throw Error(QStringLiteral("The archive %1 holds only part of the copy.").arg(archive));
    }
}

std::function<void(BackupStep)>& stepProbe()
{
    static std::function<void(BackupStep)> probe;
    return probe;
}

void reached(BackupStep step)
{
    if (stepProbe()) {
        stepProbe()(step);
    }
}

// Whether anything, a link included (even one that leads nowhere), holds
// the name `path`.
bool nameIsTaken(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// How many names a backup tries when others keep taking the one it chose
// the moment before it puts its archive there.
constexpr int NameAttempts = 100;

} // namespace

void onBackupStepForTests(std::function<void(BackupStep)> probe)
{
    stepProbe() = std::move(probe);
}

QString backupArchivePath(const QString& folder, const QDateTime& now)
{
    const QDir dir(folder);
    const QString name = BackupFileName(now);
    QString path = dir.filePath(name);
    const QString stem = name.chopped(4); // without ".zip"
    for (int n = 2; nameIsTaken(path); ++n) {
        path = dir.filePath(QStringLiteral("%1-%2.zip").arg(stem).arg(n));
    }
    return path;
}

QString makeBackup(const QSqlDatabase& db, const QString& folder, const QString& password,
                   const QString& workFolder, const QDateTime& now)
{
    if (password.isEmpty()) {
        throw Error(QStringLiteral("No backup password is set."));
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        throw Error(QStringLiteral("The folder %1 does not exist.").arg(folder));
    }
    if (!data::isStillAtItsPath(db)) {
        throw Error(QStringLiteral("The company database %1 is no longer there: it was removed or replaced while the "
                                   "program ran. Nothing was backed up.")
                        .arg(db.databaseName()));
    }
    // Only the run's own work folder: the next start removes what a killed
    // backup leaves there, and looks nowhere else.
    if (workFolder.isEmpty()) {
        throw Error(QStringLiteral("No work folder is set for the backup. Nothing was backed up."));
    }
    QTemporaryDir work(QDir(workFolder).filePath(QStringLiteral("backup-XXXXXX")));
    if (!work.isValid()) {
        throw Error(QStringLiteral("No work folder can be made in %1: %2").arg(workFolder, work.errorString()));
    }
    const QString copy = work.filePath(BackupEntryName);
    try {
        // A consistent, compacted copy taken through the open connection.
        data::copyDatabaseInto(db, copy);
    } catch (const data::DbError& e) {
        throw Error(QStringLiteral("The copy of the company database failed: %1").arg(e.message()), e.systemError());
    }
    reached(BackupStep::CopyMade);
    // The archive is made in the private work folder too: libzip writes
    // through a temporary file of its own beside the archive, which would
    // be left in the user's folder should the program be killed meanwhile.
    const QString made = work.filePath(QStringLiteral("archive.zip"));
    writeArchive(made, copy, password);
    reached(BackupStep::ArchiveWritten);

    // The archive goes into the chosen folder whole and private to the user
    // (it holds the whole company): copied into a new file beside it, then
    // renamed to the first name nothing else has taken. A reader never
    // finds part of an archive; what a killed run leaves beside it, a later
    // start or save removes.
    QString archive = backupArchivePath(folder, now);
    FileBeside placed(archive, data::FileAccess::Private, QStringLiteral("archive"));
    bool halfCopied = false;
    placed.copyFrom(made, [&](qint64 copied, qint64 size) {
        if (!halfCopied && copied >= size / 2) {
            halfCopied = true;
            reached(BackupStep::ArchiveHalfCopied); // a test can stop the copy there
        }
    });
    verifyArchive(placed.descriptor(), archive, copy, password);
    // The names are the time to the second: another backup of the same
    // second, or anyone who may write in the folder, can take the name
    // chosen before the archive is put there; the next free name is taken
    // then.
    for (int attempt = 1; !placed.placeAsNew(archive); ++attempt) {
        if (attempt == NameAttempts) {
            throw Error(QStringLiteral("The archive %1 cannot be written: every name tried in %2 was taken by another "
                                       "file while the archive was made.")
                            .arg(QDir::toNativeSeparators(archive), QDir::toNativeSeparators(folder)));
        }
        archive = backupArchivePath(folder, now);
    }
    return archive;
}

void extractBackup(const QString& archive, const QString& password, const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw Error(QStringLiteral("%1 cannot be written: %2").arg(target, out.errorString()));
    }
    try {
        ZipHandle z = openForReading(archive);
        readEntry(z.get(), archive, password, [&](const char* data, qint64 n) {
            if (out.write(data, n) != n) {
                throw Error(QStringLiteral("%1 cannot be written: %2").arg(target, out.errorString()));
            }
        });
    } catch (...) {
        out.close();
        out.remove();
        throw;
    }
}

} // namespace mb::signin
