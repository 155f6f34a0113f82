#pragma once
// A year of purchase bills of a company to try the program on: stores items
// bought on item bills, and raw material bought box by box or as item
// lines, saved through the purchase service as the screens save them.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace mb::seed {

// Adds the bills unless the company has purchase bills already, spread
// over the year from `yearStart`, and returns what it made. A small company
// gets 60 bills, a large one 5,000.
QString seedPurchases(const QSqlDatabase& company, const QDate& yearStart, bool large);

} // namespace mb::seed
