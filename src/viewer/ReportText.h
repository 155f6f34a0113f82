#pragma once
// The report text file: 8-bit text (Latin-1), lines ended by CR LF, the
// printer control strings inline, each page ended by a form feed. Report
// writers make it; the viewer pages it, styles it, prints it, turns it into
// HTML and mails it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace mb::viewer {

inline constexpr char FormFeed = '\f';

// A report file that cannot be read or written.
class ReportFileError : public std::runtime_error {
public:
    explicit ReportFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    QString message() const { return message_; }

private:
    QString message_;
};

// The whole file as bytes; throws ReportFileError when it cannot be read.
QByteArray readReportBytes(const QString& path);
// The whole file as text, one character per byte.
QString readReportText(const QString& path);

// Text for a report or print file: one byte per character, a character that
// Latin-1 cannot carry written as "?".
QByteArray reportBytes(const QString& text);

// Writes bytes to a file (created or replaced); throws ReportFileError.
void writeReportBytes(const QString& path, const QByteArray& bytes);

// The pages of a report text, each as it stands in the file: its text and
// the form feed that ends it. Text after the last form feed is one more page
// (without form feed) unless it is no more than the line end that follows
// that form feed. A text without form feed is one page holding the whole
// text, so there is always at least one page. Joined, the pages give the
// text again (less such a trailing line end).
QStringList splitReportPages(const QString& text);

// "Page 2/7": the page number counted from 1, then the page count.
QString pageLabel(int currentPage, int pageCount);

// The lines of a file as read line by line: a line ends at CR LF, or at a
// CR or LF alone; the line ends are not part of the lines. A file that ends
// with a line end has no empty line after it; an empty file has no line.
QList<QByteArray> reportLines(const QByteArray& bytes);

// The text of the page display as file text: the display ends its lines
// with LF, files end them with CR LF.
QString displayTextToFileText(const QString& display);

} // namespace mb::viewer
