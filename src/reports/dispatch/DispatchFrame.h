#pragma once
// The page frame the dispatch reports share: the page header (company line,
// bold title with the period, captions between two rules), the line counter
// that ends a page once it reaches 60 with the page-end line
// "----- Page : n", and the closing trailer "Report Over--- Page No : n".
// A header leaves the counter at 6 (7 for the reports whose header says so),
// so a page holds 54 counted lines; the closing block of a report is not
// counted and never breaks a page.
//
// Also the day filter of the period and the common text forms of the
// reports (date text, day number filter, key texts of a row).

#include "common/PageWriter.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

namespace mb::dispatch {

// A page is ended once the counter reaches this.
inline constexpr int PageEndsAt = 60;

// `text` placed at `column` of `line` (AppendAtColumn).
QString at(const QString& line, int column, const QString& text);
// The same for a figure that must not run into what stands before it: the
// text ends where it would end at `column` (a right-aligned figure under its
// heading), but where the line before it reaches that far (a figure that
// filled or outgrew its width), its printed part follows one blank after
// the line's last printed character and the line grows by what it lacks.
QString apart(const QString& line, int column, const QString& text);
// A caption line: each text at its column on an empty line.
QString captionLine(const QList<std::pair<int, QString>>& captions);
QString rule(int width = 80);
QString blanks(int count);

// The period as the header prints it: dd/mm/yyyy.
QString dateText(const QDate& date);
// The bold title line: title, from-date, "  To  ", to-date.
QString titleLine(const QString& title, const QDate& from, const QDate& to);
// The seven header lines of the usual pattern: 50 blanks, the company in
// double width, an empty line, the title line, a rule, the captions, a rule.
QStringList standardHeader(const QString& companyName, const QString& titleLine, const QString& captions,
                           int ruleWidth = 80, int leadingBlanks = 50);

class DispatchFrame {
public:
    using Heading = std::function<void(PageWriter&)>;
    // `heading` writes a page's header; after it the counter stands at
    // `counterAfterHeading`. Without `trailer` the last page ends with no
    // "Report Over" line.
    DispatchFrame(Heading heading, int counterAfterHeading = 6, bool trailer = true);

    // A counted line: written, the counter raised by `counts`, and the page
    // ended (page-end line, then the header on the next page) once the
    // counter reaches 60.
    void detail(const QString& text, int counts = 1);
    // An uncounted line, and uncounted lines.
    void line(const QString& text);
    void lines(const QStringList& texts);
    // Raises the counter without a line (lines written through line()).
    void count(int lines);
    // Ends the page now with its page-end line; the next page starts with
    // the header unless `withHeading` is false.
    void breakPage(bool withHeading = true);
    void setCounter(int counter) { counter_ = counter; }
    int counter() const { return counter_; }
    int page() const { return page_; }
    // The trailer and the report file's bytes.
    QByteArray finish();

private:
    // Each page is written by a page-writer of its own and kept as bytes
    // once it ends, so that a long report is not held as one growing text.
    void startPage();
    void keepPage();

    Heading heading_;
    std::unique_ptr<PageWriter> writer_;
    QByteArray done_;
    int page_ = 1;
    int counterAfterHeading_;
    int counter_;
    bool trailer_;
    bool skipHeading_ = false;
};

// The period as a day filter on an ISO date column: every time of the
// to-date counts, nothing of the day before the from-date.
struct DayFilter {
    QString sql;           // "(column >= ? AND column < ?)"
    QVariantList values;   // the from-date and the day after the to-date
};
DayFilter dayFilter(const QString& column, const QDate& from, const QDate& to);

// A text value of a row: empty for Null.
QString text(const QVariant& value);

// The pictures of the reports: weights with three decimals, counts and
// amounts in whole units.
inline const QString WeightPicture = QStringLiteral("######0.000");
inline const QString WholePicture = QStringLiteral("######0");

// A text right-aligned in `width`, or kept whole where it is longer: for
// figures no layout may cut.
QString whole(const QString& text, int width);
// The same left-aligned.
QString wholeLeft(const QString& text, int width);
// A value in a picture, right-aligned in `width` and kept whole.
QString wholeFigure(double value, const QString& picture, int width);
// Line `index` of a party's profile, whose lines each end with a form
// feed character (0 the authorised person, 1 and 2 the address, 3 the
// city); empty when the profile has no such line.
QString profileLine(const QString& profile, int index);

// A key text cut to the room it has before the next column.
QString key(const QString& text, int room);

} // namespace mb::dispatch
