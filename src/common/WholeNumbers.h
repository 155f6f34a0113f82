#pragma once
// Numbers read from a text or a setting as whole numbers: the conversion of
// a double to an integer is undefined beyond the integer's range (infinity
// included), and Val gives infinity for a text such as "1e400" or a pasted
// row of nines. Every such conversion goes through here.

#include <QString>
#include <QtGlobal>

namespace mb {

// A number as a whole number of an integer type, cut toward zero as a
// conversion to the type cuts it, but defined for every double: a value
// beyond [lowest, highest] (infinity included) gives the bound on its side,
// "not a number" gives 0.
qint64 WholeWithin(double value, qint64 lowest, qint64 highest);

// Val(text) as such a whole number of int, or of 64 bits.
int ValInt(const QString& text);
qint64 ValInt64(const QString& text);

} // namespace mb
