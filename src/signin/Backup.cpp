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

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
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

// Reads the archive's entry back and compares it byte for byte with the copy.
void verifyArchive(const QString& archive, const QString& copy, const QString& password)
{
    QFile original(copy);
    if (!original.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The copy %1 cannot be read: %2").arg(copy, original.errorString()));
    }
    ZipHandle z = openForReading(archive);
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

// Copies the finished archive from the work folder into the new file made
// for it beside its name in the target folder.
void copyArchive(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The archive %1 cannot be read: %2").arg(from, in.errorString()));
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)) {
        throw Error(QStringLiteral("The archive %1 cannot be written: %2").arg(to, out.errorString()));
    }
    // A test can stop the copy half-way (BackupStep::ArchiveHalfCopied).
    const qint64 half = in.size() / 2;
    bool halfReached = false;
    qint64 copied = 0;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 want = copied < half ? std::min<qint64>(buffer.size(), half - copied) : buffer.size();
        const qint64 n = in.read(buffer.data(), want);
        if (n < 0) {
            throw Error(QStringLiteral("The archive %1 cannot be read: %2").arg(from, in.errorString()));
        }
        if (n == 0) {
            break;
        }
        if (out.write(buffer.constData(), n) != n) {
            throw Error(QStringLiteral("The archive %1 cannot be written: %2").arg(to, out.errorString()));
        }
        copied += n;
        if (!halfReached && copied >= half) {
            halfReached = true;
            out.flush();
            reached(BackupStep::ArchiveHalfCopied);
        }
    }
    if (!out.flush() || ::fsync(out.handle()) != 0) {
        throw Error(QStringLiteral("The archive %1 cannot be written: %2").arg(to, out.errorString()));
    }
}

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
    for (int n = 2; QFileInfo::exists(path); ++n) {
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
        data::exec(db, QStringLiteral("VACUUM INTO ?"), {copy});
    } catch (const data::DbError& e) {
        throw Error(QStringLiteral("The copy of the company database failed: %1").arg(e.message()));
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
    // renamed to the first name no other backup of the same second has
    // taken. A reader never finds part of an archive; what a killed run
    // leaves beside it, the next start removes.
    QString archive = backupArchivePath(folder, now);
    std::optional<FileBeside> placed;
    try {
        placed.emplace(archive, data::FileAccess::Private);
    } catch (const Error& e) {
        throw Error(QStringLiteral("The archive %1 cannot be created: %2").arg(archive, e.message()));
    }
    copyArchive(made, placed->path());
    verifyArchive(placed->path(), copy, password);
    while (!placed->placeAsNew(archive)) {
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
