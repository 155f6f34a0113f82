#include "signin/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace mb::signin {

namespace {

void emptyFolder(const QString& folder)
{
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

QString startDesktopProgram(const ProgramSetting& program)
{
    const QString line = programSetting(program).trimmed();
    QStringList args = QProcess::splitCommand(line);
    if (args.isEmpty()) {
        return QStringLiteral("No program is set for this entry (setting %1).").arg(QLatin1String(program.key));
    }
    const QString exe = args.takeFirst();
    if (!QProcess::startDetached(exe, args)) {
        return QStringLiteral("The program \"%1\" cannot be started.").arg(exe);
    }
    return {};
}

} // namespace mb::signin
