#pragma once
// Packed boxes for a company to try the program on and to measure it: the
// seed's option --boxes N.

#include <QSqlDatabase>

namespace mb::seed {

// Brings the company's packed boxes to at least `count`: boxes of series A
// numbered on from its highest box, spread over a few lots, grades, twists
// and the days of the company's first year, all free (the challans come
// from SeedChallans.h); the lots and grades they name are added to the
// masters when missing, and the series counter and lastrec hold the last
// box. Inserted in batches, one
// transaction each. Returns the number of boxes added.
qint64 seedBoxes(const QSqlDatabase& company, qint64 count);

// "--boxes N" taken out of the arguments; 0 when it is not there, -1 when
// N is not a number.
qint64 takeBoxesOption(QStringList& arguments);

} // namespace mb::seed
