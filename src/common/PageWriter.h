#pragma once
// The page-writer every report writer uses. A writer hands it lines; the
// page-writer counts them, ends a page (footer, then form feed) when the next
// line would not fit, and starts the next page with the heading. So a report
// writer only says what its heading, footer and lines are:
//
//   PageWriter w(60);
//   w.setHeading([&](PageWriter& p) { p.line(CentreText(title, 80)); p.line(rule); });
//   w.setFooter(1, [&](PageWriter& p) { p.line(p.finishing() ? "" : "Continued..."); });
//   for (const Row& r : rows)
//       w.line(fitColumns({{r.name, 30}, {Format(r.amount, "0.00"), 12, Align::Right}}));
//   w.finish();
//   const QString path = w.save();   // a fresh report file in the user's work folder
//
// The text is kept as the report's characters; bytes() and save() write it
// as the report file format (cp1252, "?" for what cp1252 cannot carry,
// CR LF line ends, a form feed ending each page). The form feed is the last
// character of a page's last line, before its line end ("Page No :  3" FF
// CR LF); a writer whose page ends with a line holding only a form feed
// writes that line itself (line(formFeedLine())), and the page ends there;
// so does a footer that writes a form feed of its own.
//
// A report of any length (the box list of a year) streams instead: after
// streamToReportFile() the writer keeps only the page being written and
// appends each finished page to a new report file in the user's work folder
// at once; save() then hands back that file's path. A streaming writer
// destroyed before save() (a failure while the report was being built)
// removes its partial file.

#include "common/PrinterControlStrings.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mb {

enum class Align { Left, Right, Centre };

// One value of a report row: its text fitted into `width` characters.
struct Field {
    QString text;
    int width = 0;
    Align align = Align::Left;
};

// The fields fitted into their widths (PadRight, PadLeft or CentreText
// padded on the right) and joined with `separator` between them.
QString fitColumns(const QList<Field>& fields, const QString& separator = {});

// A control string as report text (one character per byte), and a text
// between an "on" and an "off" string.
QString controlText(const QByteArray& controlString);
QString styled(const QByteArray& on, const QString& text, const QByteArray& off);
QString bold(const QString& text);
QString doubleWidth(const QString& text);
QString condensed(const QString& text);
QString underlined(const QString& text);
// A line holding only a form feed: a page end of its own.
QString formFeedLine();

class PageWriter {
public:
    using Section = std::function<void(PageWriter&)>;

    // `linesPerPage`: the lines a page holds, heading and footer included;
    // 0 means one endless page (only newPage() and finish() end a page).
    explicit PageWriter(int linesPerPage);
    ~PageWriter();
    PageWriter(PageWriter&&) = default;
    PageWriter& operator=(PageWriter&&) = default;

    // From now on each finished page is written to a new report file (made
    // here, in the user's work folder) and dropped from memory. Called before
    // the first line. Throws Error when the file cannot be made.
    void streamToReportFile();
    bool streaming() const { return stream_ != nullptr; }

    // Room for about this many more characters of text, made at once rather
    // than as the text grows (a long report copies less).
    void reserve(qsizetype characters);

    // Written at the top of every page, before its first line.
    void setHeading(Section heading);
    // Written at the end of every page, right after its last body line; its
    // last line carries the page's form feed. `lines` is the room it needs,
    // kept free on the page for it.
    void setFooter(int lines, Section footer);

    // One line (no line end in `text`). Ends the page first when the body of
    // this page is full, and writes the heading when the line opens a page.
    void line(const QString& text = {});
    void lines(const QStringList& texts);
    // Ends the page now unless `count` more body lines fit on it, so that a
    // group of lines (a total with its rule) is not split.
    void keepTogether(int count);
    // Ends the current page (footer, then the form feed on its last line)
    // when it has any line.
    void newPage();
    // Ends the last page; a report without any line still gets one page
    // with its heading and footer. Nothing may be written after it.
    void finish();

    // During the footer: whether it is the last page's.
    bool finishing() const { return finishing_; }
    // The page being written, from 1.
    int page() const { return page_; }
    // Lines written on the current page, heading included.
    int linesOnPage() const { return linesOnPage_; }
    // Body lines that still fit on the current page (a large number on an
    // endless page).
    int roomLeft() const;

    // The report's text so far: lines ended by CR LF, pages by a form feed
    // at the end of their last line.
    // While streaming: the text not yet in the file (the current page).
    const QString& text() const { return text_; }
    // The report file's bytes (while streaming: those of text()).
    QByteArray bytes() const;
    // Writes the bytes to a new report file in the user's work folder and
    // returns its path. While streaming (after finish()): closes the report
    // file and returns its path; the file is then kept. Throws Error.
    QString save() const;

private:
    void startPageIfNeeded();
    void endPage();
    void writeStreamed() const;

    int linesPerPage_;
    int footerLines_ = 0;
    Section heading_;
    Section footer_;
    QString text_;
    int page_ = 1;
    int linesOnPage_ = 0;
    int bodyLinesOnPage_ = 0;
    bool pageOpen_ = false;   // the current page has its heading
    bool inSection_ = false;  // writing the heading or footer
    bool inFooter_ = false;
    bool footerFormFeed_ = false; // the footer wrote the page's form feed itself
    bool finishing_ = false;
    bool finished_ = false;
    // The report file of a streaming writer, and whether save() kept it.
    mutable std::unique_ptr<QFile> stream_;
    mutable bool kept_ = false;
};

} // namespace mb
