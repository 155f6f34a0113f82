#include "reports/registers/ReportLine.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"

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

ReportLine& ReportLine::right(int column, const QString& text, int width)
{
    AppendApart(text_, column, WholePadLeft(text, width));
    return *this;
}

ReportLine& ReportLine::left(int column, const QString& text, int width)
{
    AppendApart(text_, column, PadRight(text, width));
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
    return Format(rupees, QStringLiteral("0.00"));
}

QString dashes(int n)
{
    return QString(n, QLatin1Char('-'));
}

} // namespace mb::reports::registers
