#include "common/PrintedSum.h"

#include "common/Runtime.h"
#include "common/WholeNumbers.h"

#include <QString>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mb {

namespace {

constexpr double Scale[] = {1, 10, 100, 1000, 10000};
const char* const Picture[] = {"0", "0.0", "0.00", "0.000", "0.0000"};

} // namespace

qint64 printedUnits(double value, int decimals)
{
    if (decimals < 0 || decimals > 4) {
        throw std::invalid_argument("printedUnits: decimals must be 0 to 4");
    }
    // PaiseOf is the paise as Format prints them up to 10^15 rupees; past
    // that it counts the double's own paise, which Format prints as zeros.
    if (decimals == 2 && std::fabs(value) < 1e15) {
        return PaiseOf(value);
    }
    if (!std::isfinite(value)) {
        return 0;
    }
    const double scaled = value * Scale[decimals];
    const double magnitude = std::fabs(scaled);
    if (magnitude >= 9e18) {
        return WholeWithin(scaled, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    }
    // Format rounds the figure's 15 significant digits, which may sit up to
    // half a unit of the 15th digit (5e-15 of the value) from the double:
    // below 10^15 units the figure keeps all its places, and only a scaled
    // value that close to a half can round otherwise than its nearest
    // whole number, halves away from zero; only there (and for the larger
    // figures, whose last places Format prints as zeros) are the decimal
    // digits worth writing out.
    if (magnitude < 1e15) {
        const double fraction = std::fabs(scaled - std::trunc(scaled));
        if (std::fabs(fraction - 0.5) > magnitude * 1e-13) {
            return static_cast<qint64>(std::round(scaled));
        }
    }
    QString digits = Format(value, QString::fromLatin1(Picture[decimals]));
    digits.remove(QLatin1Char('.'));
    return digits.toLongLong();
}

PrintedSum::PrintedSum(int decimals) : decimals_(decimals)
{
    if (decimals < 0 || decimals > 4) {
        throw std::invalid_argument("PrintedSum: decimals must be 0 to 4");
    }
}

double PrintedSum::add(double value)
{
    const qint64 units = printedUnits(value, decimals_);
    units_ += units;
    return double(units) / Scale[decimals_];
}

void PrintedSum::add(const PrintedSum& other)
{
    if (other.decimals_ != decimals_) {
        throw std::invalid_argument("PrintedSum: sums of different units");
    }
    units_ += other.units_;
}

void PrintedSum::subtract(const PrintedSum& other)
{
    if (other.decimals_ != decimals_) {
        throw std::invalid_argument("PrintedSum: sums of different units");
    }
    units_ -= other.units_;
}

double PrintedSum::value() const
{
    return double(units_) / Scale[decimals_];
}

} // namespace mb
