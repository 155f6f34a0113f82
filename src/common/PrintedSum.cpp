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

// The most units a sum counts: what 64 bits hold, and for units coarser
// than the paisa (whole rupees, tenths) no more than 2^63 - 1 paise, the
// bound of the books' sums, so that a sum in whole rupees past it prints
// "Overflow" as theirs does, never digits a double cannot hold.
constexpr qint64 MostUnits[] = {std::numeric_limits<qint64>::max() / 100, std::numeric_limits<qint64>::max() / 10,
                                std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
                                std::numeric_limits<qint64>::max()};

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
    // 2^63 units and more (past 2^63 paise for whole rupees and tenths),
    // infinity and not a number are no count of units.
    const qint64 units = std::fabs(value * Scale[decimals_]) < 0x1p63 ? printedUnits(value, decimals_) : 0;
    if (!(std::fabs(value * Scale[decimals_]) < 0x1p63) || qAbs(units) > MostUnits[decimals_]) {
        overflow(std::signbit(value) ? -1 : 1);
        return value;
    }
    addUnits(units);
    return double(units) / Scale[decimals_];
}

void PrintedSum::add(const PrintedSum& other)
{
    if (other.decimals_ != decimals_) {
        throw std::invalid_argument("PrintedSum: sums of different units");
    }
    if (other.overflow_ != 0) {
        overflow(other.overflow_);
        return;
    }
    addUnits(other.units_);
}

void PrintedSum::subtract(const PrintedSum& other)
{
    if (other.decimals_ != decimals_) {
        throw std::invalid_argument("PrintedSum: sums of different units");
    }
    if (other.overflow_ != 0) {
        overflow(-other.overflow_);
        return;
    }
    // A sum's units never reach the lowest qint64 (see overflow()), so its
    // negative is a count too.
    addUnits(-other.units_);
}

void PrintedSum::addUnits(qint64 units)
{
    if (overflow_ != 0) {
        return;
    }
    qint64 sum = 0;
    if (__builtin_add_overflow(units_, units, &sum) || sum == std::numeric_limits<qint64>::min() ||
        qAbs(sum) > MostUnits[decimals_]) {
        overflow(units > 0 ? 1 : -1);
        return;
    }
    units_ = sum;
}

void PrintedSum::overflow(int side)
{
    // The first side it went past stays: a sum too large to count is not
    // brought back by what follows.
    if (overflow_ == 0) {
        overflow_ = side;
        units_ = side > 0 ? MostUnits[decimals_] : -MostUnits[decimals_];
    }
}

double PrintedSum::value() const
{
    if (overflow_ != 0) {
        return overflow_ > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return double(units_) / Scale[decimals_];
}

} // namespace mb
