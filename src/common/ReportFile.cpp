#include "common/ReportFile.h"

#include "common/Globals.h"
#include "common/StartUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace mb {

QString workAreaFolder(WorkArea area)
{
    Globals& g = globals();
    QString& folder = area == WorkArea::Reports ? g.TempDir : g.TempFolder;
    if (folder.isEmpty()) {
        // Before start-up has run (a tool, a test): the same folders it makes.
        folder = QDir(perUserWorkFolder())
                     .filePath(area == WorkArea::Reports ? QStringLiteral("TempDir") : QStringLiteral("Temp1"));
    }
    // Made again should it have gone since start-up; one that is not this
    // user's own is refused.
    ensurePrivateFolder(folder);
    return folder;
}

QString newWorkFile(const QString& prefix, const QString& suffix, WorkArea area)
{
    const QString folder = workAreaFolder(area);
    // QTemporaryFile creates the file exclusively with mode 0600.
    QTemporaryFile file(QDir(folder).filePath(prefix + QStringLiteral("XXXXXX") + suffix));
    file.setAutoRemove(false);
    if (!file.open()) {
        throw Error(QStringLiteral("Cannot create a work file in %1: %2").arg(folder, file.errorString()));
    }
    const QString path = file.fileName();
    file.close();
    return path;
}

QString newWorkFolder(const QString& prefix, WorkArea area)
{
    const QString folder = workAreaFolder(area);
    QTemporaryDir dir(QDir(folder).filePath(prefix + QStringLiteral("-XXXXXX")));
    if (!dir.isValid()) {
        throw Error(QStringLiteral("Cannot create a work folder in %1: %2").arg(folder, dir.errorString()));
    }
    dir.setAutoRemove(false);
    ensurePrivateFolder(dir.path());
    return dir.path();
}

QByteArray readReportBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The report file %1 cannot be read: %2").arg(path, f.errorString()));
    }
    return f.readAll();
}

QString readReportText(const QString& path)
{
    return QString::fromLatin1(readReportBytes(path));
}

QByteArray reportBytes(const QString& text)
{
    // Written in place: a year's box list is 90 million characters.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* byte = out.data();
    for (QChar c : text) {
        *byte++ = reportByte(c);
    }
    return out;
}

void writeReportBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
        throw Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, f.errorString()));
    }
}

QString writeNewReportFile(const QByteArray& bytes, const QString& suffix)
{
    const QString path = newWorkFile(QStringLiteral("rpt"), suffix);
    writeReportBytes(path, bytes);
    return path;
}

} // namespace mb
