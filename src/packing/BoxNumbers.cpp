/*
 * Turns a series letter and a number into a stored box number and back, and builds the refusals
 * the screens show. The next number of a series can be proposed from its counter, from its highest
 * stored box, or from the box just saved. All three proposals pass through proposalAfter, which
 * refuses once the last number has reached HighestBoxNumber.
 */
#include "packing/BoxNumbers.h"

#include <algorithm>

namespace mb::packing {

namespace {

// The series must already be trimmed: exactly one non-blank character passes, so "" and "AB" fail.
bool isSeries(const QString& series)
{
    return series.size() == 1 && !series.at(0).isSpace();
}

// Taking a qint64 keeps number + 1 from overflowing; 15 proposes 16, while 99999999 is refused
// with number 0.
Proposal proposalAfter(qint64 number)
{
    if (number >= HighestBoxNumber) {
        return {refuseTooLargeBoxNumber(), 0};
    }
    return {Outcome::done(), static_cast<qint32>(number + 1)};
}

} // namespace

QString seriesOf(const QString& typed)
{
    return typed.trimmed().toUpper();
}

Outcome refuseEmptySeries()
{
    return Outcome::refused(QStringLiteral("Enter the Series"), {}, Outcome::Icon::None);
}

Outcome refuseTooLargeBoxNumber()
{
    return Outcome::refused(QStringLiteral("Box No. cannot be more than 99999999"), {}, Outcome::Icon::Critical);
}

Outcome refuseInvalidBox()
{
    return Outcome::refused(QStringLiteral("Enter Valid Box"), {}, Outcome::Icon::None);
}

Outcome refuseBoxNumber(const QString& text)
{
    const QString digits = text.trimmed();
    // "123456789012" is all digits and gets the too-large refusal, while "-1", "12A" and a blank
    // text get "Enter Valid Box".
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return allDigits ? refuseTooLargeBoxNumber() : refuseInvalidBox();
}

QString SrFormat(const QString& strsr, qint32 orgnum)
{
    const QString series = seriesOf(strsr);
    if (!isSeries(series)) {
        throw Error(refuseEmptySeries().message);
    }
    if (orgnum < 0 || orgnum > HighestBoxNumber) {
        throw Error(refuseTooLargeBoxNumber().message);
    }
    // The series is trimmed and capitalised first, and the number is zero-padded to eight digits:
    // SrFormat(" a", 15) gives "A00000015".
    return series + QStringLiteral("%1").arg(orgnum, 8, 10, QLatin1Char('0'));
}

std::optional<qint32> parseBoxNumber(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // The value is kept in 64 bits and checked after each digit, so a long digit string stops
    // before it can overflow; " 42 " gives 42.
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
        if (value > HighestBoxNumber) {
            return std::nullopt;
        }
    }
    return static_cast<qint32>(value);
}

std::optional<qint32> numberOfBox(const QString& boxno)
{
    // The first character is dropped whatever it is; a lone "A" gives nullopt.
    if (boxno.size() < 2) {
        return std::nullopt;
    }
    return parseBoxNumber(boxno.mid(1));
}

Proposal counterProposal(const QSqlDatabase& db, const QString& series)
{
    const QString s = seriesOf(series);
    if (!isSeries(s)) {
        return {refuseEmptySeries(), 0};
    }
    const auto last =
        data::scalar(db, QStringLiteral("SELECT srno FROM genmst WHERE type = 'P' AND Detail = ?"), {s});
    // A series with no counter row counts from 0, so its first proposal is 1.
    return proposalAfter(last ? last->toLongLong() : 0);
}

Proposal highestBoxProposal(const QSqlDatabase& db, const QString& series)
{
    const QString s = seriesOf(series);
    if (!isSeries(s)) {
        return {refuseEmptySeries(), 0};
    }
    // Eight digits behind the letter: the highest box number as text is the
    // highest number, and the key's index finds it without a scan.
    const SeriesBounds b = seriesBounds(s);
    const auto top = data::scalar(
        db, QStringLiteral("SELECT boxno FROM TPacL WHERE boxno BETWEEN ? AND ? ORDER BY boxno DESC LIMIT 1"),
        {b.first, b.last});
    if (!top) {
        return proposalAfter(0);
    }
    // A top key whose digits do not parse counts as 0, so the series proposes 1.
    return proposalAfter(numberOfBox(top->toString()).value_or(0));
}

Proposal nextBoxProposal(qint32 saved)
{
    return proposalAfter(saved);
}

SeriesBounds seriesBounds(const QString& series)
{
    // For "A" the bounds are "A00000000" and "A99999999"; an empty series throws through SrFormat.
    return {SrFormat(series, 0), SrFormat(series, HighestBoxNumber)};
}

} // namespace mb::packing
