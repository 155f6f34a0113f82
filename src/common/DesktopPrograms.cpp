/*
 * Starts the program that a setting names, splitting the command line without a shell. It returns
 * an empty text on success or a message on failure.
 */
#include "common/DesktopPrograms.h"

#include <QProcess>
#include <QStringList>

namespace mb {

QString startDesktopProgram(const ProgramSetting& program)
{
    const QString line = programSetting(program).trimmed();
    QStringList args = QProcess::splitCommand(line);
    // A blank setting splits to no arguments, so nothing is started.
    if (args.isEmpty()) {
        return QStringLiteral("No program is set for this entry (setting %1).").arg(QLatin1String(program.key));
    }
    const QString exe = args.takeFirst();
    if (!QProcess::startDetached(exe, args)) {
        return QStringLiteral("The program \"%1\" cannot be started.").arg(exe);
    }
    return {};
}

} // namespace mb
