#pragma once
// The report file: 8-bit text (Latin-1), lines ended by CR LF, the printer
// control strings inline, each page ended by a form feed. Report writers
// make it (through the page-writer), the viewer pages, styles, prints,
// exports and mails it, and the challan and label prints send it raw.
//
// Report and work files are made only by newWorkFile(), in this user's
// private work folder (mode 0700, each file 0600 with a fresh name), never
// in the shared system temporary folder.

#include "data/Error.h"

#include <QByteArray>
#include <QString>

namespace mb {

inline constexpr char FormFeed = '\f';
inline constexpr char LineEnd[] = "\r\n";

// Which folder of the per-user work folder a file goes into: report files
// (TempDir) or the print work files of labels and challans (TempFolder).
enum class WorkArea { Reports, Print };

// The folder of that area in this user's work folder, made private when
// missing. Throws Error when there is no such folder of this user's own.
QString workAreaFolder(WorkArea area = WorkArea::Reports);

// Makes a new empty file in the area's folder, atomically with a fresh name
// (`prefix`, six random characters, `suffix`) and mode 0600, and returns its
// path. Throws Error when it cannot be made.
QString newWorkFile(const QString& prefix = QStringLiteral("rad"), const QString& suffix = QStringLiteral(".tmp"),
                    WorkArea area = WorkArea::Reports);

// A new private sub-folder (0700) of the area's folder with a fresh name,
// for a screen that keeps several work files (a viewer, a backup run).
QString newWorkFolder(const QString& prefix, WorkArea area = WorkArea::Reports);

// The whole file as bytes; throws Error when it cannot be read.
QByteArray readReportBytes(const QString& path);
// The whole file as text, one character per byte.
QString readReportText(const QString& path);

// Text for a report or print file: one byte per character, a character that
// Latin-1 cannot carry written as "?".
QByteArray reportBytes(const QString& text);
inline char reportByte(QChar c)
{
    return c.unicode() <= 0xff ? static_cast<char>(c.unicode()) : '?';
}

// Writes bytes to a file (created or replaced); throws Error.
void writeReportBytes(const QString& path, const QByteArray& bytes);

// Writes a report's bytes to a new report file and returns its path.
QString writeNewReportFile(const QByteArray& bytes, const QString& suffix = QStringLiteral(".txt"));

} // namespace mb
