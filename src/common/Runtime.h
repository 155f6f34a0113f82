#pragma once
// The runtime behaviour that the system's rules rely on, reproduced once:
// rounding, number formatting by picture, date formatting by picture,
// reading a number at the start of a text, number text with its sign blank,
// the default conversion to text, and pattern matching. Nobody formats a
// number ad hoc.
//
// Two kinds of rounding live here and they differ on purpose, as they did in
// the original:
//   - Round() and CLng() work on the binary value of the double: the value is
//     scaled by 10^digits in double arithmetic and a scaled value that is
//     exactly half-way goes to the even neighbour. So Round(2.5) is 2,
//     Round(1000.5) is 1000, Round(1.005, 2) is 1 (1.005 is stored as
//     1.00499999..., and 100 x that is below the half), while Round(2.675, 2)
//     is 2.68 (267.5 after the scaling, and 268 is even).
//   - Format() works on the value's decimal text of 15 significant digits and
//     rounds halves away from zero: Format(1.005, "0.00") is "1.01",
//     Format(2.675, "0.00") is "2.68", Format(0.125, "0.00") is "0.13".
// An amount that a rule rounds with Round and then prints through "0.00" is
// therefore rounded twice, and the printed figure follows both roundings.
//
// A number too large for a double (an overflow, the runtime's error 6) is
// infinity here: Val gives it for a text beyond the range, and CStr, Str and
// Format write infinity, and the "not a number" computed from it, as
// "Overflow"; none of them throws on such a value or text, so a pasted
// figure never stops the program, and the services refuse it before it is
// stored. CLng throws std::overflow_error, and a bad argument throws
// std::invalid_argument (the runtime's error 5 or 93).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mb {

// Rounds to `digits` decimals (0 to 22); a scaled value exactly half-way takes
// the even neighbour: Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2,
// Round(143.568, 2) = 143.57, Round(0.125, 2) = 0.12. Throws
// std::invalid_argument for digits outside 0..22.
double Round(double value, int digits = 0);

// A whole number for a 32-bit column: halves to the even neighbour
// (CLng(12.5) = 12, CLng(13.5) = 14). Throws std::overflow_error outside the
// 32-bit range and for a value that is not a number.
qint32 CLng(double value);

// Formats a number by a picture of the runtime's kind:
//   "0"  a digit, always shown (zero-filled);
//   "#"  a digit, shown only when significant: Format(0, "#") is "",
//        Format(0, "######0") is "0", Format(0.5, "####.000") is ".500";
//   "."  the decimal point; the decimals are rounded to the number of "0" and
//        "#" after it, halves away from zero, and trailing zeros are dropped
//        down to the last "0" ("0.000###": 12.5 -> "12.500",
//        0.2105 -> "0.2105", 24.1234567 -> "24.123457");
//   ","  between digit places: thousands grouping by three (1,234,567.89);
//        right before the point or after the last integer place: divides the
//        value by 1000 per comma;
//   "%"  multiplies by 100 and shows "%";
//   "\c" and "text" in double quotes: shown as they are; any other character
//        is shown as it is, where it stands;
//   ";"  separates sections: positive;negative;zero. A negative section
//        brings its own sign; an empty one falls back to the first section.
//        A section without digit places shows its text alone
//        ("\Y\e\s;\Y\e\s;\N\o" gives Yes or No).
// An empty picture writes the number as CStr does.
// A value with more integer digits than the picture has places shows them
// all. A negative value gets "-" at the start of the text, also when it
// rounds to zero (Format(-0.001, "0.00") is "-0.00", as in the runtime).
// Scientific pictures ("0.00E+00") are not supported: E is shown as text.
QString Format(double value, const QString& picture);

// An amount in rupees below 10^15 as the whole paise it prints as: its
// decimal figure rounded to the paisa as Format's "0.00" rounds it (halves
// away from zero on 15 significant digits), so 10115.845, held as
// 10115.84499..., is 1011585 where llround(x * 100) gives 1011584. Every
// balance, running total and zero test of the books sums these. From 10^15
// rupees on it is the double's own value in paise (x * 100, up to the
// largest qint64), where Format prints the 15 significant digits and zeros
// after them: printedUnits(x, 2) (common/PrintedSum.h) gives the paise
// printed there. Not a number gives 0.
qint64 PaiseOf(double rupees);
// The same for SQL: the expression of the paise of `amount` (a column or a
// bound "?"), a whole number, in plain SQL that SQLite and PostgreSQL read.
QString PaiseOfSql(const QString& amount);
// Whole paise back in rupees, the inverse of PaiseOf: a sum of paise as the
// figure Format and Str print (rupeesOf(PaiseOf(x)) prints as x does).
double rupeesOf(qint64 paise);

// Formats a text the way the runtime formats a text expression: a text that
// reads as a number as a whole (IsNumeric(): blanks around it, a sign in
// front, digits with "," grouping, one ".", an exponent, or "&H"/"&O" digits)
// is formatted as that number; any other text, the empty text included,
// comes back unchanged, and so does any text with an empty picture. So Format("00001234", "#######") is "1234" and
// Format("A00001234", "#######") is "A00001234".
QString Format(const QString& text, const QString& picture);

// The runtime's Date as a number: whole days since 30 December 1899 plus the
// time of day as the fraction (1 January 2000 is 36526, noon adds 0.5).
// Format(DateSerialNumber(d), "#######") is the date's "day number".
double DateSerialNumber(const QDateTime& value);

// Formats a date or a date and time by a picture; letters are read without
// regard to case, and month and day names are English whatever the machine's
// locale:
//   d dd        day 5, 05;      ddd dddd  Fri, Friday;
//   ddddd       the short date dd/mm/yyyy; dddddd the long date
//               "dd MMMM yyyy";
//   w ww        weekday 1 (Sunday) to 7, week of the year;
//   m mm        month 3, 03, or minutes when the date-time letter before
//               it (literals in between are skipped) is h or hh, or the one
//               after it is s or ss ("hh:mm", "HH MM", "mm:ss");
//   mmm mmmm    Mar, March;     q  quarter;
//   y yy yyyy   day of the year, 21, 2021;
//   h hh        hour 0-23 (1-12 with AM/PM), two digits for hh;
//   n nn s ss   minutes, seconds; ttttt  the time hh:mm:ss;
//   AM/PM am/pm A/P a/p  the half of the day in that case, and the hours on
//               a 12-hour clock;
//   "/" ":"     the date and time separators "/" and ":";
//   "\c", "text" and any other character are shown as they are.
// Examples: "dd/mm/yyyy" 05/03/2021, "ddmmyy" 050321, "hhmm" 1407,
// "mmm d yyyy" Mar 5 2021, "dd MMM YYYY" 05 Mar 2021, "mmm - yy" Mar - 21.
QString FormatDate(const QDateTime& value, const QString& picture);
QString FormatDate(const QDate& value, const QString& picture);

// The number at the start of a text, as the runtime's Val reads it: blanks,
// tabs and line feeds are skipped anywhere ("1 2" -> 12); then an optional
// sign, digits, one decimal point (".5" -> 0.5) and an exponent with E or D
// only when it is complete ("1E3" -> 1000, "1E" -> 1); reading stops at the
// first character that cannot continue the number ("7Z" -> 7,
// " 17Commodity" -> 17, "1,000" -> 1, "ABC" -> 0, "" -> 0, "-3.5x" -> -3.5).
// "&H" and "&O" (or "&") read hexadecimal and octal digits; a value of up to
// four hex digits is a 16-bit integer ("&HFFFF" -> -1), up to eight a
// 32-bit one ("&HFFFFFFFF" -> -1, "&H10000" -> 65536). A number beyond the
// range of a double is infinity with its sign ("1e400" -> +inf, "-1e400" ->
// -inf), and so is a radix value beyond 32 bits (+inf); never throws.
double Val(const QString& text);

// A number as the runtime's Str writes it: a leading blank for zero and
// positive numbers, a minus sign for negative ones, then the number as CStr
// writes it but without the zero before the point of a value between -1 and
// 1: Str(5) = " 5", Str(-5) = "-5", Str(0) = " 0", Str(0.25) = " .25",
// Str(-0.25) = "-.25", Str(1500.5) = " 1500.5".
QString Str(double value);

// A number as the runtime's default conversion writes it: at most 15
// significant digits, no trailing zeros, no point for a whole number, no
// thousands grouping, "-" for negative numbers, a zero before the point:
// 12.5 -> "12.5", 3.0 -> "3", 0.25 -> "0.25", 2679.9400000000005 ->
// "2679.94". Only a value below 1E-4 or from 1E15 on is written with an
// exponent, as 1E-05 or 1.23456789012346E+17. Infinity and "not a number"
// give "Overflow" (so do Str and Format).
QString CStr(double value);

// A value converted to text the default way: Null (and an invalid variant)
// gives "", numbers as CStr(double) (integers as their digits), booleans
// "True" and "False", dates as the system short date dd/mm/yyyy, a date and
// time as dd/mm/yyyy HH:mm:ss (the time left out at midnight), a time as
// HH:mm:ss, text as it is.
QString CStr(const QVariant& value);

// Pattern matching of the runtime's Like operator with Option Compare Binary
// (case-sensitive, character by character): "?" one character, "*" any run
// (also none), "#" one digit 0-9, "[abc]" one character of the list,
// "[a-z]" a range, "[!abc]" one character not in the list, "[]" nothing
// (matches the empty run); "[", "?", "*" and "#" inside a list stand for
// themselves, and so does "-" first or last in it. Throws
// std::invalid_argument for a "[" without "]" or a descending range (the
// runtime's "Invalid pattern string").
bool Like(const QString& text, const QString& pattern);

} // namespace mb
