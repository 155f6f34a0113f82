#pragma once
// What the production masters test before they change or remove a record:
// the user's edit and delete right for the master's module, and whether a
// packed box carries a lot or a grade.

#include "common/Globals.h"
#include "data/Db.h"

#include <QVector>

namespace mb::production {

// Modules of the guarded masters.
inline constexpr int CommodityModule = 17;
inline constexpr int GradeModule = 18;

// Done when `rights` (the signed-in user's rights in the open company)
// give the module the edit and delete right; otherwise refused with
// " Not Authorized for Edit or Delete " / "You Have No Right". Services call
// it when an edit or delete runs, so the right of the master's own module
// counts, whichever module the menu tested last.
Outcome requireEditRight(const QVector<RightEntry>& rights, int module);

// Done when `rights` hold a row for the module, whatever its edit right:
// what the guarded menu entry tests before it opens the module's screen,
// so what a new record of that screen needs. Otherwise refused with
// " You Are Not Authorised To Access This Modul " / "Access Denied".
Outcome requireModuleAccess(const QVector<RightEntry>& rights, int module);

// Whether any packed box (TPacL), dispatched or not, has `value` in
// `column` ("lot", "grade"). A company without the box table has no box.
bool anyBoxCarries(const QSqlDatabase& db, const QString& column, const QString& value);

} // namespace mb::production
