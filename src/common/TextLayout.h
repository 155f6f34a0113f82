#pragma once
// The column work of every report writer: fitting a text into a width,
// right-aligning a value, centring a heading, appending a field at a
// column, month names, an amount in Indian words, and the name of a new
// report file. Widths and columns count characters.

#include <QString>
#include <QVariant>

namespace mb {

// The text without its leading and trailing blanks, left-aligned in exactly
// `width` characters: padded with blanks, or cut on the right. A width
// below 1 gives an empty text.
QString PadRight(const QString& text, int width);

// The text without its leading and trailing blanks, right-aligned in
// exactly `width` characters: blanks in front, or its first characters cut
// off. A width below 1 gives an empty text.
QString PadLeft(const QString& text, int width);

// The value as text (numbers without the sign blank, as CStr writes them),
// right-aligned as PadLeft does. A Null value throws std::invalid_argument.
QString RightAlignValue(const QVariant& value, int width);

// The text with the blanks in front that centre it in `width`: half the
// spare width, a half going to the even count (width 40: 11 or 13
// characters both get 14 blanks). Nothing is added on the right. A text as
// long as the width or longer is returned as it is.
QString CentreText(const QString& text, int width);

// The line padded with blanks to `column` characters, then the text, which
// so starts at position column + 1. A line already longer than the column
// gets the text after one blank.
QString AppendAtColumn(int column, const QString& line, const QString& text);

// The same three, written onto the end of `line` in place, for writers that
// build long reports field by field: AppendPadRight(line, text, w) leaves
// line + PadRight(text, w), AppendPadLeft line + PadLeft(text, w), and
// FillToColumn(line, column) line as AppendAtColumn(column, line, "")
// gives it, ready for a field at that column.
void AppendPadRight(QString& line, QStringView text, int width);
void AppendPadLeft(QString& line, QStringView text, int width);
void FillToColumn(QString& line, int column);

// Figures are never cut: a column's width is where a figure stands, not a
// limit on its digits. WholePadLeft is PadLeft for a figure: right-aligned
// in `width`, or the whole figure where it is longer. PlaceApart puts a
// text at `column` of `line` so that it ends where it would end there (a
// right-aligned figure under its heading), but where the line already
// reaches that far (a figure before it outgrew its width) its printed part
// follows one blank after the line's last printed character. So a long
// figure pushes only as far as the blanks of the next field can take up,
// and the later columns come back under their headings. Columns count the
// line's characters, control strings included (as the writers build their
// lines), but a control string is no printed character and takes no
// column: the blank apart is counted over what the printer prints, so
// condensed print opening a line, or bold in front of a figure and its
// blanks, moves nothing.
QString WholePadLeft(QStringView text, int width);
QString PlaceApart(const QString& line, int column, QStringView text);
// The same two in place: AppendWholePadLeft leaves line + WholePadLeft(text,
// w); AppendApart(line, column, text) leaves PlaceApart(line, column, text).
void AppendWholePadLeft(QString& line, QStringView text, int width);
void AppendApart(QString& line, int column, QStringView text);

// "January" ... "December" for 1 to 12, with the report spelling
// "Febuary"; an empty text for any other number.
QString MonthName(int month);

// An amount in Indian words for invoices, receipts and cheques: rupees in
// crores, lakhs ("Lack"), thousands, hundreds and the last two digits, then
// " Only", or " and " the paise " Paisa Only". The amount is cut (not
// rounded) to whole paise. Amounts below one rupee give "zero ". Rupees up
// to 99,99,99,999 are named; a larger amount gives "# Error #" for the
// rupee words. The words are joined as they come, so "One Hundred  Only" and
// "One Lack  Only" carry two blanks.
QString AmountInWords(double amount);

// The whole rupees that AmountInWords names: the amount cut to whole paise,
// then the next whole number down (12.349 -> 12; -5.5 -> -6).
double WholeRupees(double amount);

// Makes a new empty report file in this user's report folder and returns
// its path (newWorkFile of common/ReportFile.h). Throws Error.
QString NewTempFileName();

} // namespace mb
