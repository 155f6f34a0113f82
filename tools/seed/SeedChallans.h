#pragma once
// Challans for the seeded boxes: about one box in three goes on a challan
// with its invoice, saved through the challan service, so that the
// dispatch, sale and stock reports have a year to read.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace mb::seed {

struct ChallanSeedCompany {
    QString gstin;     // the company's GSTIN
    double gstRate = 0; // percent
    QDate periodEnd;   // the last day a challan may bear
    int userId = 1;
};

// Puts every third free box (in box order) on a challan of series "A":
// eleven boxes of one lot and grade to a line, with the boxes of the lot's
// other grades waiting then as a second line, dated a day after the last
// box was packed, for a customer in turn. Nothing is done when the company
// has challans already. Returns what was made ("N challans of M boxes"),
// empty when nothing was.
QString seedChallans(const QSqlDatabase& company, const ChallanSeedCompany& c);

} // namespace mb::seed
