#include "common/ReportFile.h"

#include "common/Globals.h"
#include "common/StartUp.h"
#include "common/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The system's error number of the failed open (or naming) goes with the
    // error: a caller tells a full disk by it.
    errno = 0;
    if (!file.open()) {
        const int cause = errno;
        throw Error(QStringLiteral("Cannot create a work file in %1: %2").arg(folder, file.errorString()), cause);
    }
    // The file may be opened unnamed and given its name only here: a name
    // the folder does not take leaves it without one.
    errno = 0;
    const QString path = file.fileName();
    if (path.isEmpty()) {
        const int cause = errno;
        throw Error(QStringLiteral("Cannot create a work file in %1: %2")
                        .arg(folder, cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : file.errorString()),
                    cause);
    }
    file.close();
    return path;
}

QString newWorkFolder(const QString& prefix, WorkArea area)
{
    const QString folder = workAreaFolder(area);
    errno = 0;
    QTemporaryDir dir(QDir(folder).filePath(prefix + QStringLiteral("-XXXXXX")));
    if (!dir.isValid()) {
        const int cause = errno;
        throw Error(QStringLiteral("Cannot create a work folder in %1: %2").arg(folder, dir.errorString()), cause);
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
    return reportText(readReportBytes(path));
}

namespace {

// The characters of the bytes 0x80-0x9F in cp1252; an unassigned byte reads
// as the control character of its own code.
constexpr char16_t Cp1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

} // namespace

char cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xa0 && u <= 0xff)) {
        return static_cast<char>(u);
    }
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

QChar reportChar(uchar byte)
{
    return byte < 0x80 || byte >= 0xa0 ? QChar(byte) : QChar(Cp1252High[byte - 0x80]);
}

QString reportText(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const char b : bytes) {
        *to++ = reportChar(static_cast<uchar>(b)).unicode();
    }
    return out;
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

namespace {

// Whether `path` lies in one of this run's work areas (or a folder made in
// one): private to the user, named by nobody else, and emptied by the next
// start, so a file there needs neither a new file beside it nor a note.
bool isInWorkArea(const QString& path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    for (const QString& area : {globals().TempDir, globals().TempFolder}) {
        if (area.isEmpty()) {
            continue;
        }
        const QString clean = QDir::cleanPath(area);
        if (folder == clean || folder.startsWith(clean + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

// Writes a work file in place. Its name is the program's own business: the
// message names the folder, whose disk may be full, not the file.
void writeWorkFile(const QString& path, const QByteArray& bytes)
{
    const auto fail = [&path](int error) {
        throw Error(QStringLiteral("Cannot write a work file in %1: %2")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
                             QString::fromLocal8Bit(std::strerror(error))),
                    error);
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) {
        fail(errno);
    }
    // What was written of a file that could not be written whole is
    // removed: no part of a report or print is left for anyone to open.
    const auto failWritten = [&](int error) {
        ::unlink(QFile::encodeName(path).constData());
        fail(error);
    };
    // 0600 also for a file of that name left open to others.
    if (::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        failWritten(error);
    }
    const char* at = bytes.constData();
    for (qint64 left = bytes.size(); left > 0;) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(std::min<qint64>(left, 1 << 30)));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            failWritten(error);
        }
        at += n;
        left -= n;
    }
    // A write the disk could not hold may show only at the close.
    if (::close(fd) != 0) {
        failWritten(errno);
    }
}

} // namespace

void writeReportBytes(const QString& path, const QByteArray& bytes)
{
    if (isInWorkArea(path)) {
        writeWorkFile(path, bytes);
        return;
    }
    FileBeside file(path);
    file.write(bytes);
    file.replaceTarget();
}

QString writeNewReportFile(const QByteArray& bytes, const QString& suffix)
{
    // A fresh work file: made private and empty by newWorkFile, named to
    // nobody yet, and removed by the next start, so it is written in place;
    // only a file kept beyond the run pays for the write beside it and the
    // flush to the disk.
    const QString path = newWorkFile(QStringLiteral("rpt"), suffix);
    writeWorkFile(path, bytes);
    return path;
}

} // namespace mb
