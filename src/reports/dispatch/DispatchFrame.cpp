/*
 * Lays out the dispatch reports page by page. DispatchFrame gives each page its own PageWriter,
 * installs that writer's heading and footer callbacks, and counts printed lines so that a page
 * ends once the count reaches PageEndsAt. Each ended page is moved as bytes into one buffer, and
 * finish() closes the last page and returns that buffer. The free functions build the header
 * lines, the period filter and the padded figure, key and profile texts that the report writers
 * place on those pages.
 */
#include "reports/dispatch/DispatchFrame.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"

#include <cmath>

namespace mb::dispatch {

QString at(const QString& line, int column, const QString& text)
{
    return AppendAtColumn(column, line, text);
}

QString apart(const QString& line, int column, const QString& text)
{
    return PlaceApart(line, column, text);
}

QString captionLine(const QList<std::pair<int, QString>>& captions)
{
    QString line;
    for (const auto& [column, caption] : captions) {
        line = at(line, column, caption);
    }
    return line;
}

QString rule(int width)
{
    return QString(width, QLatin1Char('-'));
}

QString blanks(int count)
{
    // A negative count gives an empty text instead of a negative-length string.
    return QString(qMax(count, 0), QLatin1Char(' '));
}

QString dateText(const QDate& date)
{
    return FormatDate(date, QStringLiteral("dd/mm/yyyy"));
}

QString titleLine(const QString& title, const QDate& from, const QDate& to)
{
    // The title is joined straight to the from-date, with no blank inserted between them.
    return bold(title + dateText(from) + QStringLiteral("  To  ") + dateText(to));
}

QStringList standardHeader(const QString& companyName, const QString& title, const QString& captions, int ruleWidth,
                           int leadingBlanks)
{
    return {blanks(leadingBlanks), doubleWidth(companyName), QString(), title, rule(ruleWidth), captions,
            rule(ruleWidth)};
}

DispatchFrame::DispatchFrame(Heading heading, int counterAfterHeading, bool trailer)
    : heading_(std::move(heading)), counterAfterHeading_(counterAfterHeading), counter_(counterAfterHeading),
      trailer_(trailer)
{
    // The first page's writer must exist before any line is written, and the counter already
    // stands where a header leaves it.
    startPage();
}

void DispatchFrame::startPage()
{
    writer_ = std::make_unique<PageWriter>(0);
    // A skip request is used up by the first heading call after it is set, so only one page goes
    // without its header.
    writer_->setHeading([this](PageWriter& p) {
        if (skipHeading_) {
            skipHeading_ = false;
            return;
        }
        heading_(p);
    });
    writer_->setFooter(1, [this](PageWriter& p) {
        // Every page but the last ends with 53 dashes and its page number; the last gets the
        // trailer instead, or nothing when the frame was built without one.
        if (!p.finishing()) {
            p.line(rule(53) + QStringLiteral(" Page :") + Str(page_) + blanks(6));
        } else if (trailer_) {
            p.line(QStringLiteral("Report Over--- Page No :") + Str(page_));
        }
    });
}

void DispatchFrame::detail(const QString& text, int counts)
{
    writer_->line(text);
    count(counts);
}

void DispatchFrame::line(const QString& text)
{
    writer_->line(text);
}

void DispatchFrame::lines(const QStringList& texts)
{
    writer_->lines(texts);
}

void DispatchFrame::count(int lines)
{
    counter_ += lines;
    // With the counter at 6 after a header, 54 lines of one count each bring it to 60 and end the
    // page; a larger count that overshoots 60 ends it too.
    if (counter_ >= PageEndsAt) {
        breakPage();
    }
}

void DispatchFrame::breakPage(bool withHeading)
{
    counter_ = counterAfterHeading_;
    // Nothing is written on this page yet, so no empty page is ended; only the heading choice is
    // stored for the page still open.
    if (writer_->text().isEmpty()) {
        skipHeading_ = !withHeading;
        return;
    }
    writer_->newPage();
    keepPage();
    // page_ is raised only after newPage() and keepPage(), so the ended page's footer still reads
    // its own number.
    ++page_;
    startPage();
    skipHeading_ = !withHeading;
}

void DispatchFrame::keepPage()
{
    const QByteArray page = writer_->bytes();
    // Room for twice the report so far: a long report grows in a few steps.
    if (done_.capacity() < done_.size() + page.size()) {
        done_.reserve(2 * (done_.size() + page.size()));
    }
    done_.append(page);
}

QByteArray DispatchFrame::finish()
{
    // Closing the writer lets its footer see finishing(), which picks the trailer over the
    // page-end line.
    writer_->finish();
    keepPage();
    return done_;
}

DayFilter dayFilter(const QString& column, const QDate& from, const QDate& to)
{
    // Dates are ISO text, with or without a time of day: comparing the text
    // with the from-day and with the day after the to-day takes whole days.
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {data::isoDate(from), data::isoDate(to.addDays(1))}};
}

QString whole(const QString& text, int width)
{
    return WholePadLeft(text, width);
}

QString wholeLeft(const QString& text, int width)
{
    const QString t = text.trimmed();
    // The text is trimmed first; e.g. "ABC " in width 2 comes back whole as "ABC", and in width 5
    // it becomes "ABC  ".
    return t.size() > width ? t : PadRight(t, width);
}

QString wholeFigure(double value, const QString& picture, int width)
{
    return whole(Format(value, picture), width);
}

QString profileLine(const QString& profile, int index)
{
    // Splits on the form feed character (code 12); value() gives an empty string for an index past
    // the last piece, e.g. index 3 of a two-line profile.
    return profile.split(QChar(12)).value(index);
}

QString key(const QString& text, int room)
{
    return text.left(room);
}

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace mb::dispatch
