#pragma once
// Backup of the open company database into a password-protected zip
// archive. The copy is taken with VACUUM INTO while the connection stays
// open, so other screens keep working on the database throughout and the
// copy is consistent even while they write.

#include "common/Settings.h"

#include <QDateTime>
#include <functional>
#include <QSqlDatabase>
#include <QString>
#include "data/Error.h"

namespace mb::signin {

namespace setting {
// The password of the backup archives.
inline constexpr ProgramSetting BackupPassword{"BackupPassword", "#ToBaRnE@764"};
} // namespace setting

// The name of the database inside every backup archive.
inline const QString BackupEntryName = QStringLiteral("dataacc.db");


// The archive path for a backup made at `now` in `folder`: BackupFileName,
// or, when something holds that name already (a file, a folder, a link
// even to nothing), the same name with "-2", "-3", ... before ".zip". An
// existing archive is never replaced.
QString backupArchivePath(const QString& folder, const QDateTime& now);

// Makes the backup: a compacted copy of the database of `db` in a private
// work folder under `workFolder`, put into an archive there encrypted with
// `password` (AES-256), the archive copied into a new file in `folder`
// (mode 0600, written and read back through its own descriptor: its entry
// is compared with the copy), then renamed to the first free name. Returns
// the archive's path. Throws Error saying
// what failed: when `workFolder` is empty (a copy of the company is never
// made outside the run's work folder), when the database of `db` is no longer the file
// at its path (removed or replaced while the program ran). A run that ends,
// however it ends, leaves no archive and no work file behind; one that is
// killed leaves them to the next start of the program, which removes the
// work folder of the run and the unfinished archive (the archive also
// after a reboot, and at the next save in that folder). The connection is
// never closed.
QString makeBackup(const QSqlDatabase& db, const QString& folder, const QString& password,
                   const QString& workFolder, const QDateTime& now = QDateTime::currentDateTime());

// The steps of a backup, for tests that stop or kill it there.
enum class BackupStep { CopyMade, ArchiveWritten, ArchiveHalfCopied };
// Calls `probe` at each step (empty: none). The program never calls it.
void onBackupStepForTests(std::function<void(BackupStep)> probe);

// Extracts the database entry of a backup archive to `target` (a new file).
// Throws Error when the archive cannot be read with that password.
void extractBackup(const QString& archive, const QString& password, const QString& target);

} // namespace mb::signin
