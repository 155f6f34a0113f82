#pragma once
// The production masters of a company to try the program on: lots, grades,
// stores items, commodities and departments.

#include <QSqlDatabase>
#include <QString>

namespace mb::seed {

// Fills the masters of a new company database through their services and
// returns what it made ("12 lots, 5 grades, ..."). A large company has 200
// lots and 400 items, as a busy mill's office keeps.
QString seedProduction(const QSqlDatabase& company, bool large, int userId);

} // namespace mb::seed
