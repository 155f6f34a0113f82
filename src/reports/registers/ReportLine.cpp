#include "reports/registers/ReportLine.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"

#include <cmath>

namespace mb::reports::registers {

ReportLine& ReportLine::at(int column, const QString& text)
{
    AppendApart(text_, column, text);
    return *this;
}

ReportLine& ReportLine::add(const QString& text)
{
    text_ += text;
    return *this;
}

namespace {

// A field padded to its width before it is placed: one buffer for every
// field of every line, so that a year's lines make no text per field.
QString& fieldBuffer()
{
    thread_local QString field;
    field.resize(0);
    return field;
}

} // namespace

ReportLine& ReportLine::right(int column, const QString& text, int width)
{
    QString& field = fieldBuffer();
    AppendWholePadLeft(field, text, width);
    AppendApart(text_, column, field);
    return *this;
}

ReportLine& ReportLine::left(int column, const QString& text, int width)
{
    QString& field = fieldBuffer();
    AppendPadRight(field, text, width);
    AppendApart(text_, column, field);
    return *this;
}

ReportLine& ReportLine::figureLeft(int column, const QString& text, int width)
{
    const QString t = text.trimmed();
    AppendApart(text_, column, t.size() < width ? PadRight(t, width) : t);
    return *this;
}

QString weightText(double kg)
{
    return Format(kg, QStringLiteral("######0.000"));
}

QString countText(double count)
{
    return Format(count, QStringLiteral("######0"));
}

QString amountText(double rupees)
{
    // The picture "0.00" prints the paise PaiseOf counts (both round the
    // figure's 15 significant digits to the paisa, halves away from zero),
    // so below 10^15 rupees the text is written from them: far cheaper down
    // a year's lines than reading the picture for every figure. A negative
    // figure keeps its sign also when it prints as nought ("-0.00").
    if (!std::isfinite(rupees) || std::fabs(rupees) >= 1e15) {
        return Format(rupees, QStringLiteral("0.00"));
    }
    const qint64 paise = PaiseOf(rupees);
    quint64 rest = paise < 0 ? 0 - quint64(paise) : quint64(paise);
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    for (int place = 0; place < 2; ++place) {
        *--p = char('0' + rest % 10);
        rest /= 10;
    }
    *--p = '.';
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (rupees < 0) {
        *--p = '-';
    }
    return QString::fromLatin1(p, end - p);
}

QString dashes(int n)
{
    return QString(n, QLatin1Char('-'));
}

} // namespace mb::reports::registers
