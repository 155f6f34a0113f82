#pragma once
// The one rule of every report's totals: a total or subtotal is the sum of
// the figures its lines print, each counted in the unit its line prints it
// in. A line that prints an amount with two decimals counts its paise
// (PaiseOf), one that prints whole rupees ("######0") its whole rupees,
// a weight with three decimals its grams. So 1488.375 printed as 1488.38
// counts 148838 paise, and 1234.5 printed as 1235 counts 1235 rupees; a
// total never shows the sum of the unrounded amounts.
//
// A sum past what 64 bits of units hold (2^63 paise, about 9.2 * 10^16
// rupees; a sum of whole rupees or tenths goes no further than 2^63 - 1
// paise either, as the books' sums) is a figure too large to tell, and is
// told as the program tells every such figure: its value is infinity,
// which Format, Str and CStr write as "Overflow". So is a sum that took a
// figure of that size, an infinite figure or one that is not a number
// (which its own line prints as "Overflow" too).
//
//   PrintedSum assessable(0);                     // whole rupees
//   for (const Row& r : rows) {
//       line(Format(assessable.add(r.amount), "######0"));
//   }
//   total(Format(assessable.value(), "######0"));

#include <QtGlobal>

namespace mb {

// A figure as the whole units of the last place it prints: `decimals` 0
// gives whole rupees, 2 paise (PaiseOf), 3 grams. Rounded as Format rounds
// a picture with that many decimals (halves away from zero on the value's
// decimal figure of 15 significant digits), so that
// Format(value, "0.000") and Format(printedUnits(value, 3) / 1000.0,
// "0.000") print alike. Not a number and infinity give 0. `decimals` is 0
// to 4.
qint64 printedUnits(double value, int decimals);

// A running sum of printed figures.
class PrintedSum {
public:
    explicit PrintedSum(int decimals = 2);

    // Adds the figure as its line prints it, and returns that printed figure
    // (the figure rounded to `decimals`), which the line may print through
    // its picture as it would print the figure itself: a figure too large to
    // count comes back as it is.
    double add(double value);
    // Adds another sum of the same unit (a page's subtotal to a total).
    void add(const PrintedSum& other);
    // Takes off a figure as its line prints it, or another sum of the same
    // unit: a balance runs by its lines' debits less their credits.
    double subtract(double value) { return -add(-value); }
    void subtract(const PrintedSum& other);
    PrintedSum& operator+=(double value)
    {
        add(value);
        return *this;
    }
    PrintedSum& operator+=(const PrintedSum& other)
    {
        add(other);
        return *this;
    }
    PrintedSum& operator-=(double value)
    {
        subtract(value);
        return *this;
    }
    PrintedSum& operator-=(const PrintedSum& other)
    {
        subtract(other);
        return *this;
    }
    // The sum, in rupees (or kilograms), to be printed with the lines'
    // picture; infinity with the sign of the side it went past when the sum
    // overflowed.
    double value() const;
    // The sum in whole units of the last printed place; for an overflowed
    // sum the largest count of units on the side it went past, so that its
    // side and its size (qAbs) still read.
    qint64 units() const { return units_; }
    int decimals() const { return decimals_; }
    // Whether the sum went past what it can count (see above). It stays so
    // until cleared, whatever is added or taken off later.
    bool overflowed() const { return overflow_ != 0; }
    void clear()
    {
        units_ = 0;
        overflow_ = 0;
    }

private:
    // Adds a count of units, or marks the sum overflowed on the side past
    // which it went (+1 or -1).
    void addUnits(qint64 units);
    void overflow(int side);

    int decimals_;
    qint64 units_ = 0;
    int overflow_ = 0; // 0, or the side the sum went past: +1 or -1
};

} // namespace mb
