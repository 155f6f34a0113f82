#pragma once
// Small checks and helpers that several screens share: the GSTIN check of
// the company master, the user stamp of saved rows, digits of a text, file
// and folder queries, the backup archive name, and the scrambler with which
// the original stored user passwords (kept only to read those values).

#include "data/Error.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace mb {

// The largest weight, rate, quantity or amount a service stores: twelve
// whole digits, what the widest number box of the screens holds.
inline constexpr double LargestFigure = 999999999999.0;

// The largest amount of rupees and paise a master stores (a ledger's
// opening balance): LargestFigure rupees and 99 paise.
inline constexpr double LargestAmount = 999999999999.99;

// The largest amount a document may carry: what its prints can state. The
// amount in words names rupees up to 99,99,99,999 (a hundred crore gives
// "# Error #"), and the printed totals of that many rupees and paise fit
// their columns. A challan's bill, a voucher's amount and a purchase bill's
// net above it are refused at the save.
inline constexpr double LargestPrintedAmount = 999999999.99;

// The largest percentage a record stores: a rate of duty, tax or charge is
// a part of what it is charged on, at most the whole of it.
inline constexpr double LargestPercentage = 100;

// Whether a figure can be stored: a finite number (not an overflow pasted or
// computed) from `lowest` to `highest`. nullopt when it can; otherwise the
// message that names the field: "Gross Wt. must be a number from 0 to
// 999999999999."
std::optional<QString> figureRefusal(const QString& field, double value, double lowest = 0,
                                     double highest = LargestFigure);

// Whether a percentage can be stored: figureRefusal from 0 to
// LargestPercentage ("Basic % must be a number from 0 to 100.").
std::optional<QString> percentageRefusal(const QString& field, double value);

// Whether a character is a control character: a line end, a tab, any
// other code below a blank, DEL and the codes after it to U+009F, and the
// line and paragraph separators. A one-line text never holds one: a form
// printed from it would break its line there. The one definition of the
// program: the boxes keep a typed, pasted or committed one out of their
// text, and every service refuses one (widthRefusal).
bool isControlCharacter(QChar c);
// Whether a control character ends a line: CR, LF, and the line and
// paragraph separators.
bool isLineEnd(QChar c);

// A name or code as a save stores it for a key and as a look-up seeks it:
// without the blanks (and line ends) at its start and end that a paste or a
// typed blank leaves. Kept, they make a second record that prints as the
// first ("M101 " beside M101), or find none.
QString keyText(const QString& typed);

// Whether a text fits the box it is typed in: nullopt when it holds no
// control character and has at most `width` characters (0: any number, as a
// box without a typing limit); otherwise the message that names the field
// ("Lot/Marge No takes at most 10 characters.", "S/Z Type takes one
// character only.", "Tempo No. takes no line end, tab or other control
// character."), for a service called with what its screen's box would not
// hold. The one check of every stored one-line text.
std::optional<QString> widthRefusal(const QString& field, const QString& text, int width);

// A text typed into a box of a screen: the field as the messages name it,
// the box the caret is sent back to, the text, and the most characters the
// box takes (0: any number, as a box without a typing limit).
struct TextInBox {
    const char* field;
    const char* box;
    const QString& text;
    int width;
};

// The first of `texts` that widthRefusal refuses: its place in `texts` and
// the message; nullopt when every text fits. The one loop over a record's
// text widths.
struct RefusedText {
    std::size_t index;
    QString message;
};
std::optional<RefusedText> firstRefusedText(const std::vector<TextInBox>& texts);

// The first of `texts` that widthRefusal refuses, with its message, `title`
// and `look`, naming its box; done when every text fits. A service checks
// its record's texts with it on every save, new or edited, against the
// widths its screens take as typing limits: a text pasted whole into a box
// meets the same width as one typed.
Outcome widthsRefusal(std::initializer_list<TextInBox> texts, const QString& title, Outcome::Look look);
Outcome widthsRefusal(const std::vector<TextInBox>& texts, const QString& title, Outcome::Look look);

// Checks a GSTIN (15 characters: a state code, five letters, four digits
// and four more characters). Returns "OK" or the message naming the first
// fault: the length, the state code (01 to 38, or 97 for other territory),
// or the first position 3 to 7 that is no letter, or 8 to 11 that is no
// digit (that character, CR LF and the message). Small letters pass.
QString CheckGstin(const QString& gstin);

// The date-and-time stamp written behind the user id on saved rows:
// "|ddmmyy|hhmm" (hours 00 to 23).
QString DateTimeStamp(const QDateTime& now = QDateTime::currentDateTime());

// The number formed by the digits 0-9 of a text, in their order ("A12B3" ->
// 123; no digit -> 0). Throws std::overflow_error when the digits exceed
// 2,147,483,647.
qint32 DigitsValue(const QString& text);

// The text without its digits 0-9.
QString NonDigits(const QString& text);

// Whether the path names an existing folder (a trailing slash is allowed).
bool FolderExists(const QString& path);

// The path under which a file is handed to printing and archiving. Linux
// has no short names, so this is the path itself; a path that names no
// existing file throws Error ("File not found").
QString ShortPathOf(const QString& path);

// The name of a backup archive: day, month, four-digit year, hour, minute
// and second of `now`, each without leading zero, run together, then
// ".zip" (5 March 2021 14:07:09 -> "5320211479.zip"). Two moments can give
// one name (1 November and 11 January at one time of day); the backup
// chooses another name when the archive exists.
QString BackupFileName(const QDateTime& now = QDateTime::currentDateTime());

// The reversible scrambler of stored passwords of the original. It works on
// character codes 0 to 255 (Latin-1): each code of the text is added to
// (ScrambleText) or subtracted from (UnscrambleText) the code of the key
// character at position (i mod key length) + 1, counting text positions i
// from 1, modulo 256. An empty key leaves the text as it is. The result has
// the length of the text. A character above U+00FF in the text or the key
// throws std::invalid_argument. The key of the original is the program
// setting setting::ScramblerKey.
QString ScrambleText(const QString& text, const QString& key);
QString UnscrambleText(const QString& scrambled, const QString& key);

} // namespace mb
