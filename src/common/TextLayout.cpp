#include "common/TextLayout.h"

#include "common/Globals.h"
#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/StartUp.h"
#include "common/WordsLines.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace mb {

namespace {

// Leading and trailing blanks only; tabs and other white space stay, as in
// the report texts they are part of the value.
QStringView trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) {
        ++first;
    }
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) {
        --last;
    }
    return text.mid(first, last - first);
}

QString blanks(qsizetype count)
{
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

// The printer control strings as report text (one character a byte), the
// longest first, so that a string is never taken for a shorter one it
// begins or ends with (ESC F inside the double-width off string).
const std::vector<QString>& controlStrings()
{
    static const std::vector<QString> strings = [] {
        std::vector<QString> out;
        for (const QByteArray& code : allPrinterControlStrings()) {
            out.push_back(QString::fromLatin1(code));
        }
        std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return out;
    }();
    return strings;
}

// The length of the control string that starts at `at` of `text`, or 0.
qsizetype controlStringAt(QStringView text, qsizetype at)
{
    // Each begins with a control character.
    if (text.at(at).unicode() >= 0x20) {
        return 0;
    }
    for (const QString& code : controlStrings()) {
        if (text.mid(at).startsWith(code)) {
            return code.size();
        }
    }
    return 0;
}

// The length of the control string that ends where `text` ends, or 0.
qsizetype controlStringAtEnd(QStringView text)
{
    // Each begins with a control character: without one among the last
    // characters, as many as the longest string has, none ends here.
    const QStringView tail = text.right(controlStrings().front().size());
    if (std::none_of(tail.begin(), tail.end(), [](QChar c) { return c.unicode() < 0x20; })) {
        return 0;
    }
    for (const QString& code : controlStrings()) {
        if (text.endsWith(code)) {
            return code.size();
        }
    }
    return 0;
}

// What the printer prints at the end of a line: the blanks after its last
// printed character, and whether it has one; control strings print nothing.
struct PrintedEnd {
    qsizetype blanks = 0;
    bool printed = false;
};

PrintedEnd printedEnd(QStringView line)
{
    PrintedEnd end;
    while (!line.isEmpty()) {
        // No control string ends in a blank.
        if (line.back() == QLatin1Char(' ')) {
            ++end.blanks;
            line.chop(1);
        } else if (const qsizetype code = controlStringAtEnd(line)) {
            line.chop(code);
        } else {
            end.printed = true;
            break;
        }
    }
    return end;
}

const std::array<const char*, 20> unitWords = {
    "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
    "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};

const std::array<const char*, 10> tenWords = {
    "", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// A number from 0 to 99 in words: below 20 its own word (nothing for 0),
// from 20 on the tens, and "-" with the units when there are any.
QString pairWords(int n)
{
    if (n < 20) {
        return QLatin1String(unitWords[n]);
    }
    QString words = QLatin1String(tenWords[n / 10]);
    if (n % 10 != 0) {
        words += QLatin1Char('-') + QLatin1String(unitWords[n % 10]);
    }
    return words;
}

// Beyond this the amount has no paise a double carries reliably, and the
// words would pass the crores anyway.
constexpr double largestCutAmount = 1e15;

// The magnitude of an amount in whole paise, cut (not rounded). Read from
// the amount's 15 significant digits, so that 45.05 (held as
// 45.04999...) counts 4505 paise and 12.349 counts 1234.
qint64 paiseOf(double magnitude)
{
    const QString e = QString::number(magnitude, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    const qint64 digits = (e.left(1) + e.mid(2, at - 2)).toLongLong(); // 15 digits
    const int exponent = e.mid(at + 1).toInt();
    // digits × 10^(exponent - 14) rupees is digits × 10^(exponent - 12) paise.
    int shift = exponent - 12;
    qint64 paise = digits;
    for (; shift > 0; --shift) {
        paise *= 10;
    }
    if (shift < -15) {
        return 0;
    }
    for (; shift < 0; ++shift) {
        paise /= 10;
    }
    return paise;
}

struct CutAmount {
    qint64 rupees = 0; // next whole number down
    int paise = 0;     // 0 to 99 of the amount's magnitude
};

CutAmount cutAmount(double amount)
{
    const qint64 total = paiseOf(std::fabs(amount));
    CutAmount cut;
    cut.paise = static_cast<int>(total % 100);
    cut.rupees = total / 100;
    if (amount < 0) {
        cut.rupees = -cut.rupees - (cut.paise != 0 ? 1 : 0);
    }
    return cut;
}

// 99 crore 99 lakh 99 thousand 999: the crores are named by the same pair
// rule as the lakhs.
constexpr qint64 largestNamedRupees = 999999999;

QString rupeeWords(qint64 rupees)
{
    if (rupees > largestNamedRupees) {
        return QStringLiteral("# Error #");
    }
    QString words;
    if (rupees > 9999999) {
        words += pairWords(static_cast<int>(rupees / 10000000)) + QStringLiteral(" Crore ");
    }
    if (rupees > 99999) {
        const int lakhs = static_cast<int>(rupees % 10000000 / 100000);
        if (lakhs > 0) {
            words += pairWords(lakhs) + QStringLiteral(" Lack ");
        }
    }
    if (rupees > 999) {
        const int thousands = static_cast<int>(rupees % 100000 / 1000);
        if (thousands > 0) {
            words += pairWords(thousands) + QStringLiteral(" Thousand ");
        }
    }
    if (rupees > 99) {
        const int hundreds = static_cast<int>(rupees % 1000 / 100);
        if (hundreds > 0) {
            words += QLatin1String(unitWords[hundreds]) + QStringLiteral(" Hundred ");
        }
    }
    return words + pairWords(static_cast<int>(rupees % 100));
}

} // namespace

QString PadRight(const QString& text, int width)
{
    QString out;
    AppendPadRight(out, text, width);
    return out;
}

QString PadLeft(const QString& text, int width)
{
    QString out;
    AppendPadLeft(out, text, width);
    return out;
}

QString RightAlignValue(const QVariant& value, int width)
{
    if (value.isNull()) {
        throw std::invalid_argument("Invalid use of Null");
    }
    return PadLeft(CStr(value), width);
}

QString CentreText(const QString& text, int width)
{
    if (text.size() >= width) {
        return text;
    }
    const auto count = static_cast<qsizetype>(Round((width - text.size()) / 2.0));
    return blanks(count) + text;
}

QStringList WordsLines(const QString& prefix, const QString& words, int width)
{
    QString rest = prefix + words;
    QStringList out;
    int room = width;
    while (rest.size() > room) {
        int cut = rest.lastIndexOf(QLatin1Char(' '), room);
        if (cut <= 0) {
            cut = room;
        }
        const QString part = rest.left(cut);
        out << (out.isEmpty() ? PadRight(part, width) : blanks(prefix.size()) + part.trimmed());
        rest = rest.mid(cut).trimmed();
        room = width - prefix.size();
    }
    out << (out.isEmpty() ? PadRight(rest, width) : blanks(prefix.size()) + rest);
    return out;
}

QString AppendAtColumn(int column, const QString& line, const QString& text)
{
    QString out = line;
    FillToColumn(out, column);
    return out + text;
}

void AppendPadRight(QString& line, QStringView text, int width)
{
    if (width < 1) {
        return;
    }
    const QStringView t = trimBlanks(text);
    line += t.left(width);
    line.resize(line.size() + std::max<qsizetype>(0, width - t.size()), QLatin1Char(' '));
}

void AppendPadLeft(QString& line, QStringView text, int width)
{
    if (width < 1) {
        return;
    }
    const QStringView t = trimBlanks(text);
    line.resize(line.size() + std::max<qsizetype>(0, width - t.size()), QLatin1Char(' '));
    line += t.right(width);
}

void AppendWholePadLeft(QString& line, QStringView text, int width)
{
    const QStringView t = trimBlanks(text);
    line.resize(line.size() + std::max<qsizetype>(0, width - t.size()), QLatin1Char(' '));
    line += t;
}

QString WholePadLeft(QStringView text, int width)
{
    QString out;
    AppendWholePadLeft(out, text, width);
    return out;
}

void AppendApart(QString& line, int column, QStringView text)
{
    // The text's lead: its blanks and control strings before the first
    // character it prints.
    qsizetype lead = 0;
    qsizetype leadBlanks = 0;
    QString leadCodes;
    while (lead < text.size()) {
        if (text.at(lead) == QLatin1Char(' ')) {
            ++leadBlanks;
            ++lead;
        } else if (const qsizetype code = controlStringAt(text, lead)) {
            leadCodes += text.mid(lead, code);
            lead += code;
        } else {
            break;
        }
    }
    const QStringView printed = text.mid(lead);
    const qsizetype at = std::max<qsizetype>(column, 0);
    if (leadCodes.isEmpty() && line.size() < at + leadBlanks) {
        // The line ends before the text's lead blanks do: the text stands
        // at its column, at least one blank after whatever the line prints,
        // without reading how the line ends (the common case down a long
        // report, where every field fits its width).
        line.resize(at + leadBlanks, QLatin1Char(' '));
        line += printed;
        return;
    }
    const PrintedEnd end = printedEnd(line);
    // One printed blank at the least between the line's last printed
    // character and the text's first; control strings take no column.
    const bool needsBlank = !printed.isEmpty() && end.printed;
    if (line.size() <= at && (!needsBlank || end.blanks + (at - line.size()) + leadBlanks > 0)) {
        // The text as it stands, at its column.
        line.resize(at, QLatin1Char(' '));
        line += text;
        return;
    }
    // The line reaches into the text's room: its printed part ends where it
    // would end at its column, or follows one blank after the line.
    const qsizetype fill = std::max<qsizetype>(at + leadBlanks - line.size(), needsBlank && end.blanks == 0 ? 1 : 0);
    line.resize(line.size() + fill, QLatin1Char(' '));
    line += leadCodes;
    line += printed;
}

QString PlaceApart(const QString& line, int column, QStringView text)
{
    QString out = line;
    AppendApart(out, column, text);
    return out;
}

void FillToColumn(QString& line, int column)
{
    if (line.size() > column) {
        line += QLatin1Char(' ');
    } else {
        line.resize(column, QLatin1Char(' '));
    }
}

QString MonthName(int month)
{
    static const std::array<const char*, 12> names = {
        "January", "Febuary", "March",     "April",   "May",      "June",
        "July",    "August",  "September", "October", "November", "December"};
    if (month < 1 || month > 12) {
        return {};
    }
    return QLatin1String(names[month - 1]);
}

double WholeRupees(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= largestCutAmount) {
        return std::floor(amount);
    }
    return static_cast<double>(cutAmount(amount).rupees);
}

QString AmountInWords(double amount)
{
    CutAmount cut;
    if (!std::isfinite(amount) || std::fabs(amount) >= largestCutAmount) {
        if (!(amount > 0)) {
            return QStringLiteral("zero ");
        }
        cut.rupees = largestNamedRupees + 1; // named "# Error #"
    } else {
        cut = cutAmount(amount);
    }
    if (cut.rupees <= 0) {
        return QStringLiteral("zero ");
    }
    const QString words = rupeeWords(cut.rupees);
    if (cut.paise == 0) {
        return words + QStringLiteral(" Only");
    }
    return words + QStringLiteral(" and ") + pairWords(cut.paise) + QStringLiteral(" Paisa Only");
}

QString NewTempFileName()
{
    return newWorkFile(QStringLiteral("rad"), QStringLiteral(".tmp"));
}

} // namespace mb
