#pragma once
// The report file: 8-bit text in the Windows ANSI code page (cp1252), lines
// ended by CR LF, the printer
// control strings inline, each page ended by a form feed. Report writers
// make it (through the page-writer), the viewer pages, styles, prints,
// exports and mails it, and the challan and label prints send it raw.
//
// Report and work files are made only by newWorkFile(), in this user's
// private work folder (mode 0700, each file 0600 with a fresh name), never
// in the shared system temporary folder.

#include "data/Error.h"

#include <QByteArray>
#include <QByteArrayView>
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
// The whole file as text, one character per byte (reportText).
QString readReportText(const QString& path);

// Report and print files hold one byte a character in the Windows ANSI code
// page (cp1252), as the office's printers and spreadsheet programs read
// them: Latin-1 but for the bytes 0x80-0x9F, which hold the euro sign, the
// curly quotes and dashes and a few letters (a name typed with the curly
// apostrophe keeps it). The five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same code
// and are written back as those bytes, so every byte survives a reading and
// a writing. A character the code page cannot carry (other scripts, the
// rupee sign) is written as "?".
QByteArray reportBytes(const QString& text);
char cp1252Byte(QChar c); // the bytes 0x80-0x9F, or "?"
inline char reportByte(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xa0 && u <= 0xff) ? static_cast<char>(u) : cp1252Byte(c);
}
// The character of a byte, and the text of bytes, in that code page.
QChar reportChar(uchar byte);
QString reportText(QByteArrayView bytes);

// Writes bytes to a file (created or replaced); throws Error. A file kept
// beyond the run is written whole, through a new file beside it
// (FileBeside): private to the user (0600) whatever the umask, or open to
// the group of a folder the office shares with its group (0660), as the
// databases are. A work file (one in a work area of this run, TempDir or
// TempFolder) is written in place, 0600, and a message about it names its
// folder, never the file.
void writeReportBytes(const QString& path, const QByteArray& bytes);

// Writes a report's bytes to a new report file and returns its path.
QString writeNewReportFile(const QByteArray& bytes, const QString& suffix = QStringLiteral(".txt"));

} // namespace mb
