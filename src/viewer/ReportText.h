#pragma once
// How the viewer reads a report file (its format is common/ReportFile.h):
// pages, the page label, lines, and the display's text back as file text.

#include "common/ReportFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace mb::viewer {

// The pages of a report, cut at its form feeds. Each page is as it stands in
// the file: its text and the form feed that ends it. A report of F form
// feeds has F pages; the text after the last form feed belongs to no page
// (it is seen in the continuous view, and printed after the last page when
// the whole report is printed). A report without form feed is one page
// holding the whole text, so there is always at least one page.
//
// The report's bytes are kept once; a page's text is made when it is asked
// for, so that a large report is not held several times over.
class ReportPageList {
public:
    // No report: one empty page.
    ReportPageList();
    explicit ReportPageList(QByteArray bytes);

    int size() const { return static_cast<int>(bounds_.size()) - 1; }
    // Page `index` (from 0) as bytes or as text, one character per byte;
    // empty outside the list.
    QByteArrayView bytes(int index) const;
    QString value(int index) const { return reportText(bytes(index)); }
    QStringList texts() const;
    // The text after the last form feed (empty without form feed).
    QByteArrayView trailing() const;
    // Whether that text holds anything but blanks and line ends (a writer's
    // line end after its last form feed holds nothing to print).
    bool trailingPrints() const;

private:
    QByteArray bytes_;
    QList<qsizetype> bounds_; // page i is bytes_[bounds_[i], bounds_[i + 1])
};

// The pages of a report's bytes as texts (ReportPageList).
QStringList splitReportPages(const QByteArray& bytes);

// "Page 2/7": the page number counted from 1, then the page count.
QString pageLabel(int currentPage, int pageCount);

// The lines of a file as read line by line: a line ends at CR LF, or at a
// CR or LF alone; the line ends are not part of the lines. A file that ends
// with a line end has no empty line after it; an empty file has no line.
QList<QByteArray> reportLines(const QByteArray& bytes);

// File bytes as the page display holds them: one character per byte, every
// line end (CR LF, or a CR or LF alone) as one LF.
QString displayTextOf(QByteArrayView fileBytes);

// The same, ended by a form feed unless the bytes end with one: a page as
// the display shows it, with the form feed that ends it in the report, or
// one added to the text after the report's last form feed, so that a print
// of the shown page ends the paper's page.
QString pageDisplayText(QByteArrayView page);

// How many characters of the display the bytes make (displayTextOf): one
// for each byte, one for each CR LF.
qsizetype displayLength(QByteArrayView fileBytes);

// The text of the page display as file bytes: the display ends its lines
// with LF, files end them with CR LF; a character that cp1252 cannot carry
// is written as "?".
QByteArray displayTextToFileBytes(QStringView display);

} // namespace mb::viewer
