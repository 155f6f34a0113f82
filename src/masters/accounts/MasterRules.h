#pragma once
// What the account masters share: a name with its code (the entries of the
// masters' lists), the next code of a master table, and the edit right of a
// module that an edit or a delete needs.

#include "common/Globals.h"
#include "data/Db.h"
#include "data/Error.h"

#include <QList>
#include <QString>
#include <QVector>

namespace mb::accounts {

struct NamedCode {
    QString name;
    qint32 code = 0;
};

// The largest code of the table + 1; 1 for an empty table (or one holding
// only codes below 1). A save calls it
// inside its transaction, so that two users never take one code; a screen
// calls it only to show the code a new record will probably get.
qint32 nextCode(const QSqlDatabase& db, const QString& table, const QString& codeColumn);

// Module numbers of the user rights.
inline constexpr int AccountMasterModule = 6;

// Done when the signed-in user's rights for the open company give module
// `module` the edit and delete right (`YN` "Yes" on its first row); else
// refused with " Not Authorized for Edit or Delete " (critical icon, title
// "You Have No Right"). Tested when an edit is saved or a record deleted,
// not only when the screen was opened: EditRight holds the right of the
// module last opened, which need not be this one.
Outcome requireEditRight(const QVector<RightEntry>& rights, int module);

// Done when the signed-in user's rights for the open company hold a row for
// module `module` (the test of the guarded menu entry); else refused with
// " You Are Not Authorised To Access This Modul " (critical icon, title
// "Access Denied"). A service of a guarded screen tests it, since the screen
// is not its only way in.
Outcome requireModuleAccess(const QVector<RightEntry>& rights, int module);

// A master's name as its screen stores it: blanks around it dropped and,
// since the name boxes turn letters into capitals as they are typed, in
// capitals. Refused (field Name) when longer than the box holds: "<caption>
// may have at most <width> characters.", naming the box.
Outcome masterName(const QString& typed, const QString& caption, int width, QString& name);

// The widths of the name boxes.
inline constexpr int GroupNameWidth = 30;
inline constexpr int SubGroupNameWidth = 30;
inline constexpr int LedgerNameWidth = 40;
// A purchase type, added as a group by the purchase screens, may have 35.
inline constexpr int PurchaseTypeWidth = 35;

// The names of the fields a refusal can point at (Outcome::field).
namespace field {
inline const QString Name = QStringLiteral("name");
inline const QString Group = QStringLiteral("group");
inline const QString SubGroup = QStringLiteral("subGroup");
inline const QString Class = QStringLiteral("class");
inline const QString Gstin = QStringLiteral("gstin");
} // namespace field

// The message of a refusal that the screen shows itself: a duplicate name
// and the title of the duplicate boxes.
inline const QString DuplicateTitle = QStringLiteral("Entry AllReady Exsist ..");

} // namespace mb::accounts
