#pragma once
// Start-up: the data folder, the per-user work folders, the application
// database on both connections, and the program-wide defaults.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include "data/Error.h"

namespace mb {


// The data folder: `--data DIR` (or `--data=DIR`) among the arguments, else
// MILLBOOK_DATA, else ~/.local/share/millbook.
QString resolveDataFolder(const QStringList& arguments, const QProcessEnvironment& env);

// The application database of a data folder.
QString applicationDbPath(const QString& dataFolder);
// The company database of a company code in a data folder.
QString companyDbPath(const QString& dataFolder, const QString& companyCode);

// This user's folder under the system temporary folder, mode 0700, created
// when missing. Refuses a path that is not a folder of this user's own (a
// file, a link, or another user's folder at that name).
QString perUserWorkFolder();

// Makes `path` a folder of mode 0700 (creating it when missing) and checks
// that it belongs to this user; throws Error otherwise.
void ensurePrivateFolder(const QString& path);

// Start-up, run at program start and again at every sign-out:
// PaperHeightInches 12, WorkMode "REG", the work folders TempFolder and
// TempDir, and AppDb and CompanyDb both on Company.db of the data folder
// (created with its schema when missing; brought to the current schema
// otherwise), with the scratch table OneAcc made when it is missing. Throws Error with a message for the user when the
// folders or the database cannot be used.
void Main(const QString& dataFolder);

} // namespace mb
