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

// The work folder of this run of the program: a fresh folder of mode 0700
// with a unique name, made at its first use, in the user's runtime folder
// (XDG_RUNTIME_DIR) when that is a private folder of this user, else in the
// system temporary folder. Nobody can take its name beforehand, so the
// program starts whatever other users made there. One run keeps its folder
// (for as long as the environment names the same place).
QString perUserWorkFolder();

// Makes a fresh work folder in `parent` and holds it for the life of the
// process (a lock on a file inside it), after removing the work folders of
// this user's runs that have ended there (their leftovers: a killed
// backup's copy, report files) and what ended runs left beside kept files
// (removeLeftoversOfEndedRuns). Throws Error when no folder can be made.
QString makeWorkFolder(const QString& parent);

// Lets go of a work folder made by makeWorkFolder, as the end of its run
// would; tests use it.
void releaseWorkFolderForTests(const QString& folder);

// Makes `path` a folder of mode 0700 (creating it when missing) and checks
// that it belongs to this user; throws Error otherwise.
void ensurePrivateFolder(const QString& path);

// Start-up, run at program start and again at every sign-out: the
// file-size signal (SIGXFSZ) ignored, so that a write past the session's
// file-size limit fails and is told rather than ending the program;
// PaperHeightInches 12, WorkMode "REG", the work folders TempFolder and
// TempDir, and AppDb and CompanyDb both on Company.db of the data folder
// (created with its schema when missing; brought to the current schema
// otherwise), with the scratch table OneAcc made when it is missing. Throws Error with a message for the user when the
// folders or the database cannot be used.
void Main(const QString& dataFolder);

} // namespace mb
