#pragma once
// What the production masters test before they change or remove a record:
// the modules whose rights they test (with signin::requireEditRight and
// signin::requireModuleAccess), and whether a packed box carries a lot or a
// grade.

#include "common/Globals.h"
#include "data/Db.h"

#include <QVector>

namespace mb::production {

// Modules of the guarded masters.
inline constexpr int CommodityModule = 17;
inline constexpr int GradeModule = 18;

// Whether any packed box (TPacL), dispatched or not, has `value` in
// `column` ("lot", "grade"). A company without the box table has no box.
bool anyBoxCarries(const QSqlDatabase& db, const QString& column, const QString& value);

} // namespace mb::production
