#pragma once
// Finding stored boxes of one series, and correcting one field of a box
// that is not on a challan. A correction of the tube weight, gross weight,
// box weight or spools recomputes the tare and the net weight with it.

#include "packing/Boxes.h"

#include <QList>
#include <optional>

namespace mb::packing {

// The criteria of the search frame; each applies only when ticked. Every
// search is limited to the series.
struct BoxSearch {
    QString series = QStringLiteral("A");
    bool inStock = true; // only boxes not on a challan
    bool byEntryType = false;
    QString entryType;
    bool byLot = false;
    QString lot;
    bool byDate = false;
    QDate from; // packing dates, both ends included
    QDate to;
    bool byBoxNumber = false;
    QString boxNumber; // the whole number after the series letter
};

// At most this many boxes are found, the first ones by box number.
inline constexpr int SearchLimit = 1000;

enum class SearchField { Series, BoxNumber };

struct FoundBoxes {
    Outcome outcome;
    std::optional<SearchField> field; // of a refusal
    QList<PackedBox> boxes;
};

// The boxes of the search in box-number order. Refused: an empty series
// ("Enter the Series"), a box number that is none ("Enter Valid Box"), and
// a search that finds nothing (" Recors Not Found ").
FoundBoxes searchBoxes(const QSqlDatabase& db, const BoxSearch& search);

// The values the criteria fields offer: the lots and entry types on boxes.
QStringList boxLots(const QSqlDatabase& db);
QStringList boxEntryTypes(const QSqlDatabase& db);

// The columns of the search grid.
enum SearchColumn : int {
    BoxNoColumn = 0,
    DateColumn = 1,
    LotColumn = 2,
    GradeColumn = 3,
    TubeWtColumn = 4,
    GrossWtColumn = 5,
    BoxWtColumn = 6,
    CopsColumn = 7,
    TareWtColumn = 8,
    NetWtColumn = 9,
    TwistColumn = 10,
    ChallanColumn = 11,
};
inline constexpr int SearchColumns = 12;

// The heading of the search grid, exactly as its columns are named.
QString searchHeadings();
// A found box as the grid shows it: the date dd/mm/yyyy, numbers in their
// plain text form.
QStringList searchCells(const PackedBox& box);

// Whether a cell of the box may be corrected: a column that names a field
// of its own (not the box number, the tare, the net weight or the challan),
// of a box that is not on a challan.
bool isCorrectable(const PackedBox& box, int column);
// Whether the column takes a number (digits and one point only).
bool isWeightColumn(int column);

// A date as typed: day, month and year separated by "/", "-" or "."; a
// two-digit year is 2000 to 2029 for 00 to 29, else 1930 to 1999.
std::optional<QDate> parseTypedDate(const QString& text);

struct Corrected {
    Outcome outcome;
    std::optional<PackedBox> box; // the box as it is now stored (nullopt: no longer stored)
    bool reload = false;          // refused because the box changed: show it afresh
};

// Writes one corrected cell of `shown` (the box as the search found it),
// in one transaction, only while the box is still as it was found and not
// on a challan (tested in the update itself). Refused, with nothing
// written: a date that is none (" INVALID DATE "), a lot not in the lot
// master (" Please Enter valid Lot .."), a grade that is none
// (" Please Enter valid Grade .."), a weight or spool count below 0 and a
// twist other than "S" or "Z" (" Please Enter Valid Value"), a gross
// weight of 0 and a negative net weight (the save's messages), a box that
// is now on a challan, and a box that another user changed or deleted
// meanwhile; `box` then holds what is stored, to show again. A lot
// brings its denier and quality with it.
Corrected correctBox(const QSqlDatabase& db, const PackedBox& shown, int column, const QString& typed);

} // namespace mb::packing
