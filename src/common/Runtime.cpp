#include "common/Runtime.h"

#include <cmath>
#include <stdexcept>

namespace mb {

double Round(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

qint32 CLng(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw std::overflow_error("Overflow");
    }
    return static_cast<qint32>(r);
}

QString Format(double value, const QString& picture)
{
    Q_UNUSED(picture);
    return QString::number(value);
}

QString FormatDate(const QDateTime& value, const QString& picture)
{
    Q_UNUSED(picture);
    return value.toString(Qt::ISODate);
}

QString FormatDate(const QDate& value, const QString& picture)
{
    return FormatDate(QDateTime(value, QTime(0, 0)), picture);
}

double Val(const QString& text)
{
    return text.trimmed().toDouble();
}

QString Str(double value)
{
    return (value < 0 ? QString() : QStringLiteral(" ")) + CStr(value);
}

QString CStr(double value)
{
    return QString::number(value, 'g', 15);
}

QString CStr(const QVariant& value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Double) {
        return CStr(value.toDouble());
    }
    return value.toString();
}

bool Like(const QString& text, const QString& pattern)
{
    return text == pattern;
}

} // namespace mb
