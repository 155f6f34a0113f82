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
    return QString(qMax(count, 0), QLatin1Char(' '));
}

QString dateText(const QDate& date)
{
    return FormatDate(date, QStringLiteral("dd/mm/yyyy"));
}

QString titleLine(const QString& title, const QDate& from, const QDate& to)
{
    return bold(title + dateText(from) + QStringLiteral("  To  ") + dateText(to));
}

QStringList standardHeader(const QString& companyName, const QString& title, const QString& captions, int ruleWidth,
                           int leadingBlanks)
{
    return {blanks(leadingBlanks), doubleWidth(companyName), QString(), title, rule(ruleWidth), captions,
            rule(ruleWidth)};
}

DispatchFrame::DispatchFrame(Heading heading, int counterAfterHeading, bool trailer)
    : writer_(0), counterAfterHeading_(counterAfterHeading), counter_(counterAfterHeading), trailer_(trailer)
{
    writer_.setHeading([this, heading = std::move(heading)](PageWriter& p) {
        if (skipHeading_) {
            skipHeading_ = false;
            return;
        }
        heading(p);
    });
    writer_.setFooter(1, [this](PageWriter& p) {
        if (!p.finishing()) {
            p.line(rule(53) + QStringLiteral(" Page :") + Str(p.page()) + blanks(6));
        } else if (trailer_) {
            p.line(QStringLiteral("Report Over--- Page No :") + Str(p.page()));
        }
    });
}

void DispatchFrame::detail(const QString& text, int counts)
{
    writer_.line(text);
    count(counts);
}

void DispatchFrame::line(const QString& text)
{
    writer_.line(text);
}

void DispatchFrame::lines(const QStringList& texts)
{
    writer_.lines(texts);
}

void DispatchFrame::count(int lines)
{
    counter_ += lines;
    if (counter_ >= PageEndsAt) {
        breakPage();
    }
}

void DispatchFrame::breakPage(bool withHeading)
{
    writer_.newPage();
    skipHeading_ = !withHeading;
    counter_ = counterAfterHeading_;
}

QByteArray DispatchFrame::finish()
{
    writer_.finish();
    return writer_.bytes();
}

DayFilter dayFilter(const QString& column, const QDate& from, const QDate& to)
{
    // Dates are ISO text, with or without a time of day: comparing the text
    // with the from-day and with the day after the to-day takes whole days.
    return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {data::isoDate(from), data::isoDate(to.addDays(1))}};
}

void Kilos::add(double kg)
{
    grams += static_cast<qint64>(std::llround(kg * 1000.0));
}

QString figure(double value, const QString& picture, int width)
{
    return PadLeft(Format(value, picture), width);
}

QString count(double value, int width)
{
    return PadLeft(Str(value).trimmed(), width);
}

QString profileLine(const QString& profile, int index)
{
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
