#include "reports/registers/ReportLine.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"

namespace mb::reports::registers {

ReportLine& ReportLine::at(int column, const QString& text)
{
    text_ = AppendAtColumn(column, text_, text);
    return *this;
}

ReportLine& ReportLine::add(const QString& text)
{
    text_ += text;
    return *this;
}

ReportLine& ReportLine::right(int column, const QString& text, int width)
{
    return at(column, PadLeft(text, width));
}

ReportLine& ReportLine::left(int column, const QString& text, int width)
{
    return at(column, PadRight(text, width));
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
