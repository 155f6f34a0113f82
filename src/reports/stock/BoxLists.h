#pragma once
// The lists of the report screens' lookup boxes: the distinct values of a
// column of the packed boxes, and the box series in use.

#include <QSqlDatabase>
#include <QStringList>

namespace mb::stock {

enum class BoxColumn { Denier, Lot, Grade, EntryType };

// The distinct non-empty values of the column over every packed box; a
// denier, merge or grade as it prints, once, in the order of names.
QStringList boxColumnValues(const QSqlDatabase& company, BoxColumn column);
// Every first character of a box number, in order.
QStringList boxSeriesLetters(const QSqlDatabase& company);

} // namespace mb::stock
