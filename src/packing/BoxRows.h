#pragma once
// Reading stored boxes: the columns a PackedBox is made of, in the order
// boxFromRow() reads them (for the services of this area).

#include "packing/Boxes.h"

#include <QSqlQuery>

namespace mb::packing {

// "boxno, srno, ...": every column of a PackedBox, for a SELECT list.
QString boxColumns();
// The box of the query's current row, selected with boxColumns().
PackedBox boxFromRow(const QSqlQuery& q);

// The condition of a box that is not on a challan, for a WHERE clause: its
// mark t is not 'T' (or missing) and its challan number is 0.
QString freeBoxCondition();

} // namespace mb::packing
