// The runtime helpers against the worked examples of their rules, and the
// edge cases the rules lean on (halves, negatives, zero, large values).

#include "common/Runtime.h"
#include "common/WholeNumbers.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace mb;

namespace {

// Converts to std::string so EXPECT_EQ can compare against plain C string literals and a failure
// prints the text readably.
std::string s(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST(Runtime, RoundTakesTheEvenNeighbourAtHalves)
{
    // The source names the report or rule a figure comes from, so the trace of a failing case
    // points back to that rule.
    struct Case {
        const char* source;
        double value;
        int digits;
        double expected;
    };
    // The expected values are double literals, compared exactly with what Round returns, so each
    // must be the nearest double to the decimal shown (143.57, 53.5988). The CentreText cases give
    // 14 for both 14.5 and 13.5, and 4 for both 3.5 and 4.5, because each half goes to its even
    // neighbour.
    const Case cases[] = {
        {"plain halves", 2.5, 0, 2},
        {"plain halves", 3.5, 0, 4},
        {"negative half", -2.5, 0, -2},
        {"negative half", -3.5, 0, -4},
        {"negative, not a half", -143.568, 2, -143.57},
        {"invoice rounding: 0.5 gives 0", 0.5, 0, 0},
        {"invoice rounding: 1.5 gives 2", 1.5, 0, 2},
        {"bill amount of a total of 1000.5", 1000.5, 0, 1000},
        {"bill amount of a total of 1001.5", 1001.5, 0, 1002},
        // The invoice worked example: 50 kg at 40, basic 10, cesses 1 and 2,
        // transport 1, VAT 5, octroi 1, SGST and CGST 6.
        {"worked example: octroi 1 x 2368.8 / 100", 1 * 2368.8 / 100, 0, 24},
        {"worked example: SGST 6 x 2392.8 / 100", 6 * 2392.8 / 100, 2, 143.57},
        {"worked example: bill amount", 2392.8 + 143.57 + 143.57 + 0, 0, 2680},
        {"worked example: gross rate", (2392.8 + 143.57 + 143.57) / 50, 4, 53.5988},
        {"worked example: amount per kilogram", 2680.0 / 50, 2, 53.6},
        {"worked example: rate from the with-excise rate", 46.04 / 1.151, 2, 40},
        {"cess on the duty before rounding: 2 % of 25.25", 25.25 * 2 / 100, 0, 1},
        {"basic duty 10 % of 252.5", 252.5 * 10 / 100, 0, 25},
        {"octroi of 1 % on 1050", 1 * 1050.0 / 100, 0, 10},
        {"GST invoice total: 1234.49 plus 0.01", 1234.49 + 0.01, 0, 1234},
        {"GST invoice total: 1235.49 plus 0.01", 1235.49 + 0.01, 0, 1236},
        {"GST invoice total: 1234.50 plus 0.01", 1234.50 + 0.01, 0, 1235},
        {"excise invoice line of 10.5 kg at 1.00", 10.5 * 1.00, 0, 10},
        {"excise invoice line of 11.5 kg at 1.00", 11.5 * 1.00, 0, 12},
        {"total excise duty 100.25 plus 0.25", 100.25 + 0.25, 0, 100},
        {"challan check: 100.5 kg by the boxes", 100.5, 0, 100},
        {"challan check: 101.5 kg by the boxes", 101.5, 0, 102},
        {"challan check: 101.4 kg by the line", 101.4, 0, 101},
        {"CentreText: width 40, text of 11", (40 - 11) / 2.0, 0, 14},
        {"CentreText: width 40, text of 13", (40 - 13) / 2.0, 0, 14},
        {"CentreText: free room of 7", 7 / 2.0, 0, 4},
        {"CentreText: free room of 9", 9 / 2.0, 0, 4},
        {"purchase reload: amount 100 over 3 kg", 100.0 / 3, 2, 33.33},
        // Binary values: the scaled double decides. 2.675 x 100 is exactly
        // 267.5 in double arithmetic, 1.005 x 100 is 100.49999999999999.
        {"binary value 2.675 to two decimals", 2.675, 2, 2.68},
        {"binary value 1.005 to two decimals", 1.005, 2, 1.0},
        {"binary value 0.125 to two decimals", 0.125, 2, 0.12},
        {"zero", 0, 2, 0},
        {"large value left whole", 1e17 + 8, 0, 1e17 + 8},
    };
    for (const Case& c : cases) {
        // Labels every assertion of this pass with the case's source, so one failing case among
        // many is identifiable.
        SCOPED_TRACE(c.source);
        // The streamed text shows the argument pair only when the exact comparison fails.
        EXPECT_EQ(Round(c.value, c.digits), c.expected) << "Round(" << c.value << ", " << c.digits << ")";
    }
    // A negative digit count throws invalid_argument rather than rounding to tens.
    EXPECT_THROW(Round(1.5, -1), std::invalid_argument);
}

// CLng is expected to round halves to even into a 32-bit value and to throw overflow_error once
// the rounded value leaves that range.
TEST(Runtime, CLngRoundsHalvesToEvenAndOverflows)
{
    struct Case {
        const char* source;
        double value;
        qint32 expected;
    };
    // The bottom case is written -2147483647 - 1 because the literal 2147483648 does not fit an
    // int. The expectation is that -2147483648.5 rounds to the even -2147483648, which still fits.
    const Case cases[] = {
        {"MaxValue of a column whose largest value is 12.5", 12.5, 12},
        {"MaxValue of a column whose largest value is 13.5", 13.5, 14},
        {"negative half", -2.5, -2},
        {"top of the range", 2147483647.4, 2147483647},
        {"bottom of the range, a half", -2147483648.5, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(CLng(c.value), c.expected);
    }
    // 2147483647.5 rounds to the even 2147483648, one past the top, so it throws even though its
    // truncation would fit. -2147483649.0 lies below the range, and NaN has no whole value at all.
    EXPECT_THROW(CLng(2147483647.5), std::overflow_error);
    EXPECT_THROW(CLng(-2147483649.0), std::overflow_error);
    EXPECT_THROW(CLng(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(Runtime, FormatNumberPictures)
{
    struct Case {
        const char* source;
        double value;
        const char* picture;
        const char* expected;
    };
    // "0" forces a digit and "#" shows one only when needed, so 0 through "#" is empty and 0.5
    // through "####.000" is ".500". A trailing comma scales by a thousand (12345 to "12"), "%"
    // multiplies by a hundred, and the second and third sections serve negatives and zero.
    const Case cases[] = {
        // Halves away from zero, on the 15-digit decimal text.
        {"format half of a binary value", 2.675, "0.00", "2.68"},
        {"format half", 0.125, "0.00", "0.13"},
        {"format half below the binary half", 1.005, "0.00", "1.01"},
        {"format negative half", -0.5, "0", "-1"},
        {"format half to a whole number", 2.5, "0", "3"},
        {"tare weight 0.0625 in the export file", 0.0625, "0.000", "0.063"},
        {"net weight 24.5 in the export file", 24.5, "0.000", "24.500"},
        {"opening balance 1250.5 credit", 1250.5, "0.00", "1250.50"},
        {"opening balance 800 debit", 800, "0.00", "800.00"},
        {"opening balance zero", 0, "0.00", "0.00"},
        {"worked example's assessable value", 2000, "######0.00", "2000.00"},
        {"GST invoice total of 1236 rupees", 1236, "#####0.00", "1236.00"},
        {"tariff code 5402.3 in the commodity heading", 5402.3, "#0.00", "5402.30"},
        {"rate per kg of the octroi report", 53.5988, "#0.0000", "53.5988"},
        {"octroi report: Bill 1234.5", 1234.5, "######0", "1235"},
        // Optional decimals.
        {"tube weight 12.5", 12.5, "0.000###", "12.500"},
        {"tube weight 0.2105", 0.2105, "0.000###", "0.2105"},
        {"label weight 24.4", 24.4, "0.000###", "24.400"},
        {"label weight 24.1234567", 24.1234567, "0.000###", "24.123457"},
        {"label gross weight 125.5", 125.5, "0.000###", "125.500"},
        {"transport 0.125 per kg", 0.125, "0.00##", "0.125"},
        {"transport 2 per kg", 2, "0.00##", "2.00"},
        {"tariff code with five decimals", 5402.12345, "0.00##", "5402.1235"},
        // Digit places before the point.
        {"packing total net weight 5.5", 5.5, "00.000###", "05.500"},
        {"raw-material net weight 5.5", 5.5, "#00.000", "05.500"},
        {"cheque amount 5.5", 5.5, "#00.00", "05.50"},
        {"S column net weight 0.5", 0.5, "####.000", ".500"},
        {"Z column net weight 0.5", 0.5, "######0.000", "0.500"},
        {"zero through #", 0, "#", ""},
        {"zero through ######0", 0, "######0", "0"},
        {"box number 1234 through #######", 1234, "#######", "1234"},
        {"spools through ##0", 0, "##0", "0"},
        {"challan number 15 as INV_NO", 15, "0000", "0015"},
        {"challan number 15 through ###000", 15, "###000", "015"},
        {"challan number 15 through #####00000", 15, "#####00000", "00015"},
        {"five-digit code", 42, "00000", "00042"},
        {"more digits than places", 12345, "00", "12345"},
        {"large value", 1e20, "0", "100000000000000000000"},
        {"15 significant digits", 123456789012.345, "0.00", "123456789012.35"},
        // Negatives.
        {"negative amount", -1250.5, "0.00", "-1250.50"},
        {"negative below one", -0.5, "#0.00", "-0.50"},
        {"negative without integer place", -0.5, "####.000", "-.500"},
        {"negative that rounds to zero keeps its sign", -0.001, "0.00", "-0.00"},
        // Grouping, scaling, literals, sections.
        {"thousands grouping", 1234567.891, "#,##0.00", "1,234,567.89"},
        {"grouping of a negative", -1234, "#,##0", "-1,234"},
        {"grouping of a short number", 999, "#,##0", "999"},
        {"comma before the point scales", 12345, "0,", "12"},
        {"percent", 0.125, "0.0%", "12.5%"},
        {"literal after the number", 5, "0.00 Cr", "5.00 Cr"},
        {"sign before a literal prefix", -5, "Rs 0.00", "-Rs 5.00"},
        {"quoted literal", 7, "\"No. \"000", "No. 007"},
        {"escaped character", 7, "\\#0", "#7"},
        {"literal between digit places", 1234, "##-##", "12-34"},
        {"negative section", -5, "0.00;(0.00);\"nil\"", "(5.00)"},
        {"zero section", 0, "0.00;(0.00);\"nil\"", "nil"},
        {"positive section", 5, "0.00;(0.00);\"nil\"", "5.00"},
        {"sections without digit places", 0, "\\Y\\e\\s;\\Y\\e\\s;\\N\\o", "No"},
        {"no picture", 5.5, "", "5.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The picture goes through fromUtf8 so that quoted and escaped literals in the raw strings
        // reach Format unchanged.
        EXPECT_EQ(s(Format(c.value, QString::fromUtf8(c.picture))), c.expected);
    }
}

// Text that reads wholly as a number is formatted. Any other text, such as a box number with its
// series letter, "." or "12.5.3", comes back as it is. Blanks around a number, grouping commas, &H
// and exponents still count as a number: " 7 " through "00" gives "07".
TEST(Runtime, FormatTextFormatsOnlyNumbers)
{
    struct Case {
        const char* source;
        const char* text;
        const char* picture;
        const char* expected;
    };
    const Case cases[] = {
        {"box number that is a number", "00001234", "#######", "1234"},
        {"box number with its series letter", "A00001234", "#######", "A00001234"},
        {"J box number through ######0", "J00000012", "######0", "J00000012"},
        {"series-and-number text", "T 15", "00000#####", "T 15"},
        {"weight cell of the packing grid", "12.5", "0.000###", "12.500"},
        {"empty cell", "", "0.000###", ""},
        {"blanks around a number", " 7 ", "00", "07"},
        {"grouped number", "1,234.5", "0.00", "1234.50"},
        {"hexadecimal", "&HFF", "0", "255"},
        {"exponent", "1e3", "0", "1000"},
        {"a lone point", ".", "0", "."},
        {"two points", "12.5.3", "0", "12.5.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The QString overload of Format is chosen here, not the double one of the test above.
        EXPECT_EQ(s(Format(QString::fromUtf8(c.text), QString::fromUtf8(c.picture))), c.expected);
    }
}

// The day number counts days from 30 December 1899, with the time of day as a fraction. 1 January
// 2000 is 36526, and noon adds 0.5.
TEST(Runtime, DayNumberOfADate)
{
    // Zero at the base date fixes the epoch, and the later cases fix the whole-day count and the
    // fraction.
    EXPECT_EQ(DateSerialNumber(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0);
    EXPECT_EQ(DateSerialNumber(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), 36526);
    EXPECT_EQ(DateSerialNumber(QDateTime(QDate(2021, 3, 5), QTime(12, 0))), 44260.5);
    // "#######" rounds a time of day from noon on up to the next day.
    EXPECT_EQ(s(Format(DateSerialNumber(QDateTime(QDate(2021, 3, 5), QTime(12, 0))), QStringLiteral("#######"))),
              "44261");
    // One second before noon the fraction is just under 0.5, so "#######" rounds down to 44260. At
    // noon, exactly 44260.5, the away-from-zero half of Format gives 44261.
    EXPECT_EQ(s(Format(DateSerialNumber(QDateTime(QDate(2021, 3, 5), QTime(11, 59, 59))), QStringLiteral("#######"))),
              "44260");
}

TEST(Runtime, FormatDatePictures)
{
    // 5 March 2021 fell on a Friday, which the day-name, weekday and day-of-year cases rely on.
    const QDateTime friday(QDate(2021, 3, 5), QTime(14, 7, 9));
    struct Case {
        const char* source;
        QDateTime value;
        const char* picture;
        const char* expected;
    };
    // Tokens are read mostly without regard to case. "mm" right after an hour token, or before
    // seconds, stands for minutes ("hhmm" gives "1407"); otherwise it stands for the month. In "q
    // w y", the quarter is 1, the weekday is 6 (counting Sunday as 1), and the day of the year is
    // 31 + 28 + 5 = 64.
    const Case cases[] = {
        {"system short date", friday, "dd/mm/yyyy", "05/03/2021"},
        {"date of the stamp", friday, "ddmmyy", "050321"},
        {"time of the stamp", friday, "hhmm", "1407"},
        {"SQL date of the data builds", friday, "mmm d yyyy", "Mar 5 2021"},
        {"SQL date of the account books", friday, "dd MMM YYYY", "05 Mar 2021"},
        {"SQL date of the sale queries", friday, "d-MMM-YYYY", "5-Mar-2021"},
        {"short year with month name", friday, "d-MMM-YY", "5-Mar-21"},
        {"month of the sale queries", friday, "YYYYMM", "202103"},
        {"month and year", friday, "MMM-YYYY", "Mar-2021"},
        {"invoice head date", friday, "DD-mm-yyyy", "05-03-2021"},
        {"short date with hyphens", friday, "dd-mm-yy", "05-03-21"},
        {"voucher list date", friday, "dd/mm/yy", "05/03/21"},
        {"month name between slashes", friday, "dd/mmm/yy", "05/Mar/21"},
        {"mixed case", friday, "d-MM-YY", "5-03-21"},
        {"day and month", friday, "dd/mm", "05/03"},
        {"month name first with hyphens", friday, "mmm-D-yyyy", "Mar-5-2021"},
        {"octroi report date", QDateTime(QDate(2007, 12, 5), QTime(0, 0)), "MM DD YYYY", "12 05 2007"},
        {"period on the company list", QDateTime(QDate(2017, 4, 1), QTime(0, 0)), "mmm - yy", "Apr - 17"},
        {"minutes after hours with a blank", friday, "hh mm", "14 07"},
        {"minutes after hours in capitals", friday, "HH MM", "14 07"},
        {"minutes before seconds", friday, "mm:ss", "07:09"},
        {"long names", friday, "dddd, d mmmm", "Friday, 5 March"},
        {"short day name", friday, "ddd", "Fri"},
        {"short date token", friday, "ddddd", "05/03/2021"},
        {"time token", friday, "ttttt", "14:07:09"},
        {"twelve-hour clock", friday, "h:nn:ss AM/PM", "2:07:09 PM"},
        {"twelve-hour clock, short marker", friday, "hh:mm a/p", "02:07 p"},
        {"midnight on a twelve-hour clock", QDateTime(QDate(2021, 3, 5), QTime(0, 30)), "h AM/PM", "12 AM"},
        {"quarter, weekday, day of year", friday, "q w y", "1 6 64"},
        {"escaped and quoted literals", friday, "\\d\"ay \"d", "day 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Dates are compared through s so a mismatch shows both texts in full.
        EXPECT_EQ(s(FormatDate(c.value, QString::fromUtf8(c.picture))), c.expected);
    }
    // The stamp behind a saved row: at 2:07 pm on 5 March '21.
    EXPECT_EQ(s(QStringLiteral("|") + FormatDate(friday, QStringLiteral("ddmmyy")) + QStringLiteral("|") +
                FormatDate(friday, QStringLiteral("hhmm"))),
              "|050321|1407");
    // A date given alone formats with the time at midnight, so "hhmm" writes "0000".
    EXPECT_EQ(s(FormatDate(QDate(2021, 3, 5), QStringLiteral("dd/mm/yyyy hhmm"))), "05/03/2021 0000");
}

// Val reads the longest number at the start of the text and ignores the rest. Blanks, tabs and
// line feeds are skipped even between digits ("1 2" is 12), and the first character that cannot
// continue the number ends it. Text with no number gives 0.
TEST(Runtime, ValReadsTheLeadingNumber)
{
    struct Case {
        const char* source;
        const char* text;
        double expected;
    };
    // Hexadecimal of up to four digits is read as a 16-bit value, so &HFFFF is -1 while &H10000 is
    // 65536. &HFFFFFFFF is -1 as a 32-bit value. A second sign ("--5") leaves no number, so the
    // result is 0, and an unfinished exponent is dropped ("1e+" gives 1).
    const Case cases[] = {
        {"state code 7Z of a GSTIN", "7Z", 7},
        {"module 17 with its caption", " 17Commodity Mst.", 17},
        {"module 6 with its caption", " 6Account Master", 6},
        {"module 13 is not module 3", " 13Stock", 13},
        {"text without a number", "ABC", 0},
        {"empty text", "", 0},
        {"blanks between digits", "1 2", 12},
        {"tabs and line feeds", "\t4\n2", 42},
        {"negative with text after it", "-3.5x", -3.5},
        {"blank after the sign", "- 5", -5},
        {"plus sign", "+5", 5},
        {"two signs", "--5", 0},
        {"point first", ".5", 0.5},
        {"second point stops", "1.2.3", 1.2},
        {"comma stops", "1,000", 1},
        {"tear counts 03 of the setting", "03", 3},
        {"box number without its series letter", "00000099", 99},
        {"exponent", "1E3", 1000},
        {"exponent with D", "2D2", 200},
        {"negative exponent, then text", "1.5E-1x", 0.15},
        {"incomplete exponent", "1e", 1},
        {"incomplete signed exponent", "1e+", 1},
        {"hexadecimal", "&HFF", 255},
        {"hexadecimal 16-bit", "&HFFFF", -1},
        {"hexadecimal 32-bit", "&H10000", 65536},
        {"hexadecimal all ones", "&HFFFFFFFF", -1},
        {"octal", "&O17", 15},
        {"octal without O", "&17", 15},
        {"radix prefix alone", "&", 0},
        {"too small for a double", "1e-400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Exact comparison holds because every expected value is what the leading digits spell,
        // e.g. 0.15 for "1.5E-1x".
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.expected);
    }
}

// A text pasted into a number box, or a figure computed from one, that is
// too large or no number at all: no procedure throws; the overflow reads as
// infinity and is written "Overflow".
TEST(Runtime, OverflowingTextsAndValuesNeverThrow)
{
    // Infinity compares equal to itself, so EXPECT_EQ can check the overflowing cases directly.
    const double inf = std::numeric_limits<double>::infinity();
    // NaN never compares equal, so NaN results are checked with isnan or through the text they
    // format to.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // When format is null, the formatted value is too long to write out, and its length is checked
    // instead.
    struct Case {
        const char* text;
        double value; // Val of the text
        const char* cstr;
        const char* format; // Format(value, "0.00")
    };
    // Every decimal text past the double range reads as an infinity of its sign, including radix
    // texts beyond 32 bits. "inf", "nan" and "Infinity" read as 0, since Val takes no letters as a
    // number.
    const Case cases[] = {
        {"1e308", 1e308, "1E+308", nullptr}, // finite: 309 digits and two decimals
        {"1e309", inf, "Overflow", "Overflow"},
        {"1e999", inf, "Overflow", "Overflow"},
        {"-1e999", -inf, "Overflow", "Overflow"},
        {"1e99999999999", inf, "Overflow", "Overflow"},
        {"&H100000000", inf, "Overflow", "Overflow"},
        {"&O77777777777777777777777", inf, "Overflow", "Overflow"},
        {"inf", 0, "0", "0.00"},
        {"nan", 0, "0", "0.00"},
        {"Infinity", 0, "0", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        // Val is run inside ASSERT_NO_THROW, so a throw ends the case before v is used.
        ASSERT_NO_THROW(v = Val(QString::fromLatin1(c.text)));
        EXPECT_EQ(v, c.value);
        // CStr writes "Overflow" for every infinite value.
        EXPECT_EQ(CStr(v), c.cstr);
        EXPECT_NO_THROW(Str(v));
        // Round and Str only have to return here; their values for infinity are checked after the
        // loop.
        EXPECT_NO_THROW(Round(v, 2));
        QString formatted;
        ASSERT_NO_THROW(formatted = Format(v, QStringLiteral("0.00")));
        if (c.format) {
            EXPECT_EQ(formatted, c.format);
        } else {
            // 1e308 through "0.00" writes 309 integer digits, a point and two decimals, 309 + 1 +
            // 2 = 312 characters.
            EXPECT_TRUE(formatted.endsWith(QLatin1String(".00")));
            EXPECT_EQ(formatted.size(), 312);
        }
        // Through the text overload, an overflowing text must not throw either, whether or not it
        // reads as a number.
        EXPECT_NO_THROW(Format(QString::fromLatin1(c.text), QStringLiteral("#,##0.000")));
    }
    // Not a number, computed from an overflow, and values that overflow only
    // in the picture's scaling.
    EXPECT_EQ(CStr(inf - inf), "Overflow");
    // NaN, such as inf - inf just above, writes as "Overflow" just as infinity does.
    EXPECT_EQ(CStr(nan), "Overflow");
    EXPECT_EQ(Str(inf), "Overflow");
    EXPECT_EQ(Format(nan, QStringLiteral("0.000###")), "Overflow");
    EXPECT_EQ(Format(-inf, QStringLiteral("0.00;(0.00)")), "Overflow");
    // 1e308 is finite, but the percent sign multiplies it by a hundred, which leaves the double
    // range.
    EXPECT_EQ(Format(1e308, QStringLiteral("0%")), "Overflow");
    EXPECT_EQ(Format(CStr(inf), QStringLiteral("0.00")), "Overflow") << "the text is no number: shown as it is";
    // Round passes infinity through unchanged and keeps NaN a NaN instead of throwing.
    EXPECT_EQ(Round(inf, 2), inf);
    EXPECT_TRUE(std::isnan(Round(nan, 2)));
    // -1e308 * 10 overflows to negative infinity in double arithmetic.
    EXPECT_EQ(CStr(-1e308 * 10), "Overflow");
}

// A number read from a text or a setting becomes a whole number without
// the conversion going undefined: cut toward zero, bounded to the type.
TEST(Runtime, ValAsAWholeNumberIsBoundedToItsType)
{
    // The bounds of int and qint64 that out-of-range texts are expected to clamp to.
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr qint64 longMax = std::numeric_limits<qint64>::max();
    constexpr qint64 longMin = std::numeric_limits<qint64>::min();
    struct Case {
        const char* text;
        int asInt;
        qint64 asInt64;
    };
    // Fractions are cut toward zero (12.9 and -12.9 give 12 and -12), and out-of-range values take
    // the nearer bound of the type. "&HFFFFFFFFF" is wider than 32 bits, reads as infinity, and
    // clamps to the top of both types.
    const Case cases[] = {
        {"24", 24, 24},
        {"12.9", 12, 12},
        {"-12.9", -12, -12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"2147483647", intMax, 2147483647LL},
        {"2147483648", intMax, 2147483648LL},
        {"-2147483649", intMin, -2147483649LL},
        {"99999999999999999999", intMax, longMax},
        {"1e400", intMax, longMax},
        {"-1e400", intMin, longMin},
        {"&HFFFFFFFFF", intMax, longMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValInt(QString::fromLatin1(c.text)), c.asInt);
        // The same text is checked through both widths, so "2147483648" clamps for int but is kept
        // exactly as qint64.
        EXPECT_EQ(ValInt64(QString::fromLatin1(c.text)), c.asInt64);
    }
    // WholeWithin maps NaN to 0, cuts 5.5 to 5, and clamps -7.0 to the lower bound -5.
    EXPECT_EQ(WholeWithin(std::nan(""), -5, 5), 0);
    EXPECT_EQ(WholeWithin(5.5, -5, 5), 5);
    EXPECT_EQ(WholeWithin(-7.0, -5, 5), -5);
    // 9.3e18 is above the qint64 top of about 9.22e18, so it takes the top bound.
    EXPECT_EQ(WholeWithin(9.3e18, longMin, longMax), longMax);
    // 2^63 itself is a double but not a qint64, so the largest double below it must still convert
    // exactly rather than clamp.
    EXPECT_EQ(WholeWithin(9.2233720368547748e18, longMin, longMax), 9223372036854774784LL) << "the last double below";
}

// Str writes a leading blank for a number that is not negative and drops the zero before a point;
// CStr writes neither the blank nor the missing zero. Both keep 15 significant digits and switch
// to an exponent from 1E15 upward and below 1E-4.
TEST(Runtime, StrAndCStrWriteNumbers)
{
    struct Case {
        const char* source;
        double value;
        const char* str;
        const char* cstr;
    };
    // At 15 significant digits, 0.1 + 0.2 writes as .3, hiding the binary error. The duty factor
    // traces as 10 + (0 + 10) x 1 / 100 = 10.1, then 5 + 10.1 = 15.1, then 15.1 / 100 + 1 = 1.151.
    // Negative zero writes as a plain 0.
    const Case cases[] = {
        {"user id 5", 5, " 5", "5"},
        {"negative number", -5, "-5", "-5"},
        {"zero", 0, " 0", "0"},
        {"general number form below one", 0.25, " .25", "0.25"},
        {"negative below one", -0.25, "-.25", "-0.25"},
        {"general number form 1500.5", 1500.5, " 1500.5", "1500.5"},
        {"general number form 1500", 1500, " 1500", "1500"},
        {"opening balance -1250.5", -1250.5, "-1250.5", "-1250.5"},
        {"worked example: VAT", 5 * 2256.0 / 100, " 112.8", "112.8"},
        {"worked example: total", 2392.8 + 143.57 + 143.57 + 0, " 2679.94", "2679.94"},
        {"worked example: octroi before rounding", 1 * 2368.8 / 100, " 23.688", "23.688"},
        {"duty factor", 1 + (5 + (10 + 0 + (0 + 10) * 1 / 100.0)) / 100, " 1.151", "1.151"},
        {"purchase amount", 1234.5 * 12.5 / 100, " 154.3125", "154.3125"},
        {"sum with a binary error", 0.1 + 0.2, " .3", "0.3"},
        {"a third", 1.0 / 3, " .333333333333333", "0.333333333333333"},
        {"two thirds", 2.0 / 3, " .666666666666667", "0.666666666666667"},
        {"largest without exponent", 999999999999999, " 999999999999999", "999999999999999"},
        {"exponent from 1E15 on", 1e15, " 1E+15", "1E+15"},
        {"large exponent", 123456789012345678.0, " 1.23456789012346E+17", "1.23456789012346E+17"},
        {"smallest without exponent", 0.0001, " .0001", "0.0001"},
        {"exponent below 1E-4", 0.00001, " 1E-05", "1E-05"},
        {"negative zero", -0.0, " 0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(s(Str(c.value)), c.str);
        // Each value is checked in both forms, so the blank and leading-zero difference is tested
        // case by case.
        EXPECT_EQ(s(CStr(c.value)), c.cstr);
    }
}

// A variant that is invalid or a typed null, as a database returns for NULL, gives an empty text.
// Booleans write as True or False, dates as dd/mm/yyyy, and a date and time at midnight drops the
// time. Text is kept as it is, blanks included.
TEST(Runtime, CStrOfVariants)
{
    struct Case {
        const char* source;
        QVariant value;
        const char* expected;
    };
    // QVariant(QMetaType) builds a null variant of that type, as a NULL column of that type reads.
    const Case cases[] = {
        {"no value", QVariant(), ""},
        {"Null from the database", QVariant(QMetaType::fromType<double>()), ""},
        {"Null text from the database", QVariant(QMetaType::fromType<QString>()), ""},
        {"whole number", QVariant(qlonglong(42)), "42"},
        {"negative integer", QVariant(-7), "-7"},
        {"double", QVariant(12.5), "12.5"},
        {"whole double", QVariant(3.0), "3"},
        {"true", QVariant(true), "True"},
        {"false", QVariant(false), "False"},
        {"date", QVariant(QDate(2021, 3, 5)), "05/03/2021"},
        {"date and time", QVariant(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9))), "05/03/2021 14:07:09"},
        {"date at midnight", QVariant(QDateTime(QDate(2021, 3, 5), QTime(0, 0))), "05/03/2021"},
        {"text as it is", QVariant(QStringLiteral(" O 12 ")), " O 12 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(s(CStr(c.value)), c.expected);
    }
}

// Like matches the whole text, with case. "*" takes any run of characters, "?" takes exactly one,
// "#" takes one digit, and brackets take one character of a list or range, or of its complement
// after "!".
TEST(Runtime, LikeMatchesPatterns)
{
    struct Case {
        const char* source;
        const char* text;
        const char* pattern;
        bool expected;
    };
    // Inside brackets, "*" and "[" are plain characters and a leading hyphen is literal. An empty
    // list "[]" takes no character, so "a[]bc" matches "abc". A "]" outside any list is a plain
    // character.
    const Case cases[] = {
        {"group list filter: typed prefix", "COTTON YARN", "COT*", true},
        {"group list filter: case matters", "COTTON YARN", "cot*", false},
        {"group list filter: typed text longer than the name", "COT", "COTTON*", false},
        {"question mark", "COTTON", "C?T*", true},
        {"question mark needs a character", "", "?", false},
        {"star matches nothing", "", "*", true},
        {"stars in the middle", "aXbYc", "a*b*c", true},
        {"stars that cannot match", "aXbYd", "a*b*c", false},
        {"digit", "A1", "A#", true},
        {"digit refuses a letter", "AB", "A#", false},
        {"range", "B", "[A-C]", true},
        {"range, outside", "D", "[A-C]", false},
        {"negated range", "D", "[!A-C]", true},
        {"negated range, inside", "B", "[!A-C]", false},
        {"list of characters", "y", "[xyz]", true},
        {"hyphen first in a list", "-", "[-A]", true},
        {"star in a list", "A*B", "A[*]B", true},
        {"star in a list is no wildcard", "AXB", "A[*]B", false},
        {"opening bracket in a list", "[", "[[]", true},
        {"closing bracket outside a list", "a]", "a]", true},
        {"empty list matches nothing", "abc", "a[]bc", true},
        {"whole text must match", "ABC", "AB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected);
    }
    // An unclosed list and a reversed range such as z-a are rejected with invalid_argument instead
    // of matching nothing.
    EXPECT_THROW(Like(QStringLiteral("x"), QStringLiteral("[abc")), std::invalid_argument);
    EXPECT_THROW(Like(QStringLiteral("x"), QStringLiteral("[z-a]")), std::invalid_argument);
    // Many stars against a long text: no backtracking blow-up.
    EXPECT_FALSE(Like(QString(2000, u'a'), QStringLiteral("*a*a*a*a*a*a*b")));
}

// An amount counts as the paise it prints: its decimal figure rounded as
// the "0.00" picture rounds it (halves away from zero), in C++ and in SQL
// alike, where the binary value times 100 may lie just below the half.
TEST(Runtime, AnAmountsPaiseAreThoseItPrints)
{
    // Each case pairs an amount with the paise its "0.00" text shows. 10115.845 x 100 lies just
    // below the half in binary, yet it counts as 1011585 because it prints as "10115.85". -0.001
    // prints "-0.00" and counts as 0.
    const struct {
        const char* name;
        double rupees;
        qint64 paise;
    } cases[] = {
        {"a binary half just below", 10115.845, 1011585},
        {"another", 18073.475, 1807348},
        {"a small one", 1.005, 101},
        {"one that lies above", 2.675, 268},
        {"an exact half", 0.125, 13},
        {"a negative half", -10115.845, -1011585},
        {"below half a paisa", 0.004, 0},
        {"a negative zero", -0.001, 0},
        {"whole paise", 123.45, 12345},
        {"the largest a document takes", 999999999.99, 99999999999},
        {"the largest's negative", -999999999.99, -99999999999},
        {"a sum of a year", 31337015.04, 3133701504},
        {"a sum past the crores", 123456789012.345, 12345678901235},
    };
    // A named in-memory SQLite connection keeps this test apart from any default connection other
    // tests use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("paise-test"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The direct expectation, checked before the printed text is compared.
        EXPECT_EQ(PaiseOf(c.rupees), c.paise);
        QString printed = Format(c.rupees, QStringLiteral("0.00"));
        // Removing the point from the printed text gives the paise: "10115.85" becomes 1011585,
        // and "-0.00" becomes "-000", which toLongLong reads as 0.
        EXPECT_EQ(PaiseOf(c.rupees), printed.remove(u'.').toLongLong()) << "as printed";
        QSqlQuery q(db);
        // PaiseOfSql is given the placeholder "?" and returns an SQL expression around it. The
        // double bound below is then rounded by SQLite and must reach the same paise as PaiseOf.
        ASSERT_TRUE(q.prepare(QStringLiteral("SELECT %1").arg(PaiseOfSql(QStringLiteral("?")))));
        q.addBindValue(c.rupees);
        // Both the exec and the step to the first row must succeed before value(0) is read.
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toLongLong(), c.paise) << "in SQL";
    }
    db.close();
    // The last handle is released before removeDatabase, because Qt treats a connection as still
    // in use while any QSqlDatabase copy of it exists.
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("paise-test"));
}
