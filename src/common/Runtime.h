#pragma once
// The runtime behaviour that the system's rules rely on, reproduced once:
// rounding, number formatting by picture, reading a number at the start of a
// text, number text with its sign blank, and pattern matching. Nobody formats
// a number ad hoc.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mb {

// Rounds to `digits` decimals; a value exactly half-way takes the even
// neighbour (2.5 -> 2, 3.5 -> 4, 0.125 at 2 digits -> 0.12).
double Round(double value, int digits = 0);

// A whole number for a 32-bit column: rounded as Round() does. Throws
// std::overflow_error outside the 32-bit range.
qint32 CLng(double value);

// Formats a number by a picture of the runtime's kind: "0" a digit always
// shown, "#" a digit shown when significant, "." the decimal point, ","
// thousands grouping, other characters copied. Halves go away from zero
// (Format(2.5, "0") is "3"; Format(0.125, "0.00") is "0.13"). Examples:
// "0.00", "#0.000", "######0", "0.000###", "00000".
QString Format(double value, const QString& picture);

// Formats a date or a date and time by a picture: dd, d, mm, m (month, or
// minutes after h/hh), mmm, mmmm, yy, yyyy, hh, h, nn, ss and literal
// characters; month names in English whatever the machine's locale.
QString FormatDate(const QDateTime& value, const QString& picture);
QString FormatDate(const QDate& value, const QString& picture);

// The number at the start of a text: blanks are skipped anywhere, reading
// stops at the first character that cannot continue a number ("7Z" -> 7,
// " 17Commodity" -> 17, "ABC" -> 0, "1 2" -> 12, "-3.5x" -> -3.5).
double Val(const QString& text);

// A number as text with a leading blank for zero and positive numbers and a
// minus sign for negative ones (Str(5) is " 5", Str(-5) is "-5").
QString Str(double value);

// A value converted to text the default way: numbers without the sign
// blank and without trailing zeros (12.5 -> "12.5", 3.0 -> "3"), dates as
// dd/mm/yyyy, Null as an empty text.
QString CStr(const QVariant& value);
QString CStr(double value);

// Pattern matching of the runtime's Like operator: "?" one character, "*"
// any run, "#" one digit, "[abc]", "[a-z]", "[!abc]" one character of (or not
// of) the list. Case-sensitive.
bool Like(const QString& text, const QString& pattern);

} // namespace mb
