/*
 * Empties two folders at exit, leaving the folders themselves in place.
 */
#include "signin/Utilities.h"

#include <QDir>
#include <QFileInfo>

namespace mb::signin {

namespace {

void emptyFolder(const QString& folder)
{
    // An empty path is skipped because QDir treats it as the current directory, which would then
    // be emptied.
    if (folder.isEmpty()) {
        return;
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        return;
    }
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // A link to a folder goes to QFile::remove and is removed as a link, so its target is
        // never emptied; return values are ignored.
        if (e.isDir() && !e.isSymLink()) {
            QDir(e.absoluteFilePath()).removeRecursively();
        } else {
            QFile::remove(e.absoluteFilePath());
        }
    }
}

} // namespace

void cleanWorkFiles(const QString& reportFolder, const QString& workFolder)
{
    emptyFolder(reportFolder);
    emptyFolder(workFolder);
}

} // namespace mb::signin
