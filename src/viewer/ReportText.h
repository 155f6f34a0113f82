#pragma once
// How the viewer reads a report file (its format is common/ReportFile.h):
// pages, the page label, lines, and the display's text back as file text.

#include "common/ReportFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace mb::viewer {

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
