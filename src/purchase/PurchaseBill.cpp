/*
 * Strict reading of typed numbers, checked before Val converts them. It also finds the bill's
 * lines in the grid rows and sums line amounts and box weights. Each sum is passed through CStr
 * and Val, so it matches the text a box would show.
 */
#include "purchase/PurchaseBill.h"

#include "common/Checks.h"
#include "common/Runtime.h"

#include <cmath>
#include <limits>

namespace mb::purchase {

std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    // Only a single leading minus is allowed; a plus sign makes the text no number.
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        ++i;
    }
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also accepts digits from other scripts; the check below 128 keeps only 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.') && points == 0) {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    // This rejects a lone "-", ".", or "-.".
    if (digits == 0) {
        return std::nullopt;
    }
    const double value = Val(t);
    // The negated test also rejects NaN and an infinity from an overlong run of digits.
    if (!(std::fabs(value) <= LargestFigure)) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint32> parseWhole(const QString& text)
{
    const auto n = parseNumber(text);
    // The round trip through qint64 rejects fractions: "2.5" fails and "3.0" gives 3.
    if (!n || *n != static_cast<double>(static_cast<qint64>(*n)) || *n > std::numeric_limits<qint32>::max() ||
        *n < std::numeric_limits<qint32>::min()) {
        return std::nullopt;
    }
    return static_cast<qint32>(*n);
}

bool isBlankLine(const LineRow& row)
{
    for (const QString* cell : {&row.item, &row.quantity, &row.rate, &row.amount}) {
        if (!cell->trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

QList<LineRow> billLines(const QList<LineRow>& rows)
{
    qsizetype end = rows.size();
    // Only trailing blank rows are dropped: line, blank, line, blank keeps the first three rows.
    while (end > 0 && isBlankLine(rows.at(end - 1))) {
        --end;
    }
    return rows.mid(0, end);
}

double linesGross(const QList<LineRow>& rows)
{
    double sum = 0;
    for (const LineRow& row : rows) {
        sum += Val(row.amount);
    }
    return Val(CStr(sum));
}

double totalWeight(const QList<BoxRow>& boxes)
{
    double sum = 0;
    for (const BoxRow& box : boxes) {
        sum += Val(box.netWeight);
    }
    return Val(CStr(sum));
}

double boxAmount(const QString& rate, const QList<BoxRow>& boxes)
{
    // Example: rate "12.5" and weights 10.25 and 5 give a total of 15.25 and an amount of 190.625.
    return Val(CStr(Val(rate) * totalWeight(boxes)));
}

std::optional<double> billGross(const BillEntry& entry)
{
    // A box bill takes its gross from the typed text, which may not be a number.
    if (entry.book == Book::RawMaterial && entry.boxes) {
        return parseNumber(entry.gross);
    }
    return linesGross(entry.lines);
}

QString weightText(double weight)
{
    return Format(weight, QStringLiteral("#00.000"));
}

} // namespace mb::purchase
