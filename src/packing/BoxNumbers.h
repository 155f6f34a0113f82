#pragma once
// Box numbers: the series letter followed by the number in eight digits
// (A00000015). A series counts its boxes from 1 to 99999999; its counter is
// the `genmst` row of type 'P' whose Detail is the series letter, and holds
// the number of the box saved last in the series.
//
// A series letter is stored in capitals: box numbers compare without regard
// to case, so "a" and "A" are one series and keep one counter.

#include "data/Db.h"

#include <optional>

namespace mb::packing {

// The highest number a box can have: its eight digits.
inline constexpr qint32 HighestBoxNumber = 99999999;

// The series as it is stored: trimmed, in capitals.
QString seriesOf(const QString& typed);

// "Enter the Series": the refusal of an empty series.
Outcome refuseEmptySeries();
// The refusal of a number past HighestBoxNumber.
Outcome refuseTooLargeBoxNumber();
// "Enter Valid Box": the refusal of a box number that is no number.
Outcome refuseInvalidBox();
// The refusal of a typed box number that parseBoxNumber() does not take:
// refuseTooLargeBoxNumber() for digits past the highest number,
// refuseInvalidBox() for anything else ("-1", "12A").
Outcome refuseBoxNumber(const QString& text);

// The box number of a number of the series: the series and the number in
// eight digits, SrFormat("A", 15) = "A00000015". Throws mb::Error for a
// number below 0 or past HighestBoxNumber (it is never cut to its last
// eight digits) and for an empty series.
QString SrFormat(const QString& strsr, qint32 orgnum);

// A box number as typed: digits only (blanks around them are allowed) and
// at most HighestBoxNumber; nullopt for anything else.
std::optional<qint32> parseBoxNumber(const QString& text);

// The number after the series letter of a stored box number ("A00000015"
// gives 15); nullopt when the rest is not a box number.
std::optional<qint32> numberOfBox(const QString& boxno);

// A proposed box number, or the refusal that there is none: an empty
// series, or a series whose next number would pass HighestBoxNumber.
struct Proposal {
    Outcome outcome;
    qint32 number = 0;
};

// The number after the series counter (1 when the series has no counter);
// what a new slip proposes.
Proposal counterProposal(const QSqlDatabase& db, const QString& series);

// The number after the highest stored box of the series (1 when it has
// none); what the series field proposes when a series is chosen.
Proposal highestBoxProposal(const QSqlDatabase& db, const QString& series);

// The number after a box just saved, for the next row of the slip.
Proposal nextBoxProposal(qint32 saved);

// The first and the last possible box number of a series, for a statement
// that picks the boxes of one series by the box-number key:
// boxno BETWEEN first AND last.
struct SeriesBounds {
    QString first;
    QString last;
};
SeriesBounds seriesBounds(const QString& series);

} // namespace mb::packing
