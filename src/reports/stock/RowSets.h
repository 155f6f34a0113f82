#pragma once
// The row sets the production and stock reports read, as common table
// expressions with their dates bound, so that two users never see each
// other's selection:
//
//   ProductionRows  the boxes packed in a period, of one production type and
//                   series (the production reports' rows; not the purchase
//                   reports' rows of the same old name);
//   Stock           the boxes in stock at the end of a day, of one entry
//                   type or all;
//   StockST         the same at the end of the day before (the daily
//                   statement's opening stock).
//
// A box is in stock at the end of day X when it was packed on or before X
// and is not on a challan dated on or before X. Dates are ISO text, with or
// without a time of day; every comparison is "before the start of the next
// day", so a time of day never moves a box to another day and the indexes
// on the date columns serve the test.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace mb::stock {

// A statement with its bound values, in order.
struct Sql {
    QString text;
    QVariantList values;

    Sql& operator+=(const Sql& more)
    {
        text += more.text;
        values += more.values;
        return *this;
    }
    friend Sql operator+(Sql a, const Sql& b) { return a += b; }
};

// The start of the day after `day`, as the bound limit of "on or before".
QString dayAfter(const QDate& day);

// The production type letter of the type box's text: "Production" R,
// "Row Mat." P, "RePacking" S (blanks ignored); empty for any other text.
QString productionTypeLetter(const QString& typeText);

struct ProductionSelection {
    QString typeLetter = QStringLiteral("R");
    // "ALL" in any case, or empty: every series; else the series letter.
    QString series = QStringLiteral("ALL");
    QDate from;
    QDate to;
};

// Whether a list of the period's boxes in box order is read along the box
// numbers (every box of the company tested against the period) rather than
// found by packing date and sorted: sorting a box costs about three times
// reading it, so a period of more than about a third of the year, whose
// boxes a company database holds, reads faster along the numbers.
bool readsInBoxOrder(const ProductionSelection& selection);

// Every column of TPacL for a row set's SELECT, and beside them the lot,
// denier and grade as they print (an older box's "M101 " is M101),
// compared as names, as plot, pdenno and pgrade: the reports choose and
// print them so.
Sql boxColumns();

// What a column of a grouped summary is when its groups are summed again
// by their keys as they print.
enum class Regroup {
    Printed, // a lot, denier or grade: grouped as it prints
    Key,     // another key (the twist, the machine): grouped as it is
    Any,     // a column of the group that is not among its keys
    Sum,     // a count or a sum: summed
};

// The summary `grouped` (a statement over the row set that `rows` makes,
// grouped by its keys as stored, so that it reads along their index; its
// columns in the order of `parts`) summed again by its keys as they print,
// so that an older box's "M101 " joins M101. Its columns keep their order;
// `order` orders them by position ("1, 2").
Sql regrouped(const Sql& rows, const Sql& grouped, const QList<Regroup>& parts, const QString& order);

// "WITH ProductionRows AS (...) ": every column of the selected boxes.
// `inBoxOrder`: the period's and type's tests take no index, so that a
// statement ordered by box number reads the boxes along the key's.
Sql productionRows(const ProductionSelection& selection, bool inBoxOrder = false);

// The condition "in stock at the end of `day`" on TPacL's columns.
Sql inStockAtEndOf(const QDate& day);

// "WITH Stock AS (...) ": the boxes in stock at the end of `day`, of entry
// type `entryType` (empty: every type).
Sql stockRows(const QDate& day, const QString& entryType);

// A range of box numbers as typed: an optional series letter and the first
// and last number, compared as whole eight-digit numbers.
struct BoxRange {
    QString series; // empty: every series
    qint64 from = 0;
    qint64 to = 0;
};

// Reads the typed range. An empty number reads as 0 (as the To box starts
// out holding a blank); a number that is not all digits or longer than
// eight digits, or a series that is not one letter, is refused with
// *refusal set.
std::optional<BoxRange> parseBoxRange(const QString& series, const QString& from, const QString& to,
                                      QString* refusal);

// The condition that selects the range on a row set's boxno: a box of
// the series (any series when it is empty) whose eight digits lie in the
// range, or a carried-over box ("@A000005") whose six digits do.
Sql boxRangeCondition(const BoxRange& range);

} // namespace mb::stock
