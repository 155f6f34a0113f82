#pragma once
// What the account masters share: a name with its code (the entries of the
// masters' lists), the next code of a master table, and the width of a
// master's name. The rights an edit or a delete needs are tested with
// signin::requireEditRight and signin::requireModuleAccess.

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

// A master's name as its screen stores it: blanks around it dropped and,
// since the name boxes turn letters into capitals as they are typed, in
// capitals. Refused (field Name) when longer than the box holds, naming the
// box (widthRefusal).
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
