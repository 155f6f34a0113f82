#pragma once
// Rights per user, company and module (`UserRight`), the module numbers 0
// to 18, and the look-up that guarded entries and screens make in the
// signed-in user's rights.

#include "common/Globals.h"
#include "data/Error.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace mb::signin {

struct ModuleInfo {
    int number;
    const char* caption; // as stored after the number in `Modul`
    const char* tab;     // the tab of the rights screen that shows it
    bool editBox;        // the rights screen shows its "EDIT / DELETE" box
    bool yesNoLabel;     // ... and its Yes/No label
};

const std::array<ModuleInfo, 19>& modules();

// The `Modul` text of a module: its number after one blank, then its caption
// (" 6Account Master").
QString modulText(int module);

// The rights rows of a user in a company, in the order they were written.
QVector<RightEntry> loadRights(const QSqlDatabase& app, int userId, const QString& companyCode);

// Whether the user has any rights row in any company.
bool hasAnyRights(const QSqlDatabase& app, int userId);

// The first entry for the module decides: nullopt when there is none, else
// its edit and delete right (`YN` exactly "Yes").
std::optional<bool> findModuleRight(const QVector<RightEntry>& rights, int module);

// Done when `rights` (the signed-in user's rights in the open company) hold
// a row for module `module`, whatever its edit right: what the guarded menu
// entry tests before it opens the module's screen, so what a new record of
// that screen needs. A service of a guarded screen tests it, since the
// screen is not its only way in. Otherwise refused with " You Are Not
// Authorised To Access This Modul " (critical icon, title "Access Denied").
Outcome requireModuleAccess(const QVector<RightEntry>& rights, int module);

// Done when `rights` give module `module` the edit and delete right (`YN`
// "Yes" on its first row); otherwise refused with " Not Authorized for Edit
// or Delete " (critical icon, title "You Have No Right"). Tested when an
// edit is saved or a record deleted, not only when the screen was opened:
// EditRight holds the right of the module last opened, which need not be
// this one.
Outcome requireEditRight(const QVector<RightEntry>& rights, int module);

// Replaces the user's row of one module in one company (rows are matched by
// user, company and module number, whatever their caption). The caller holds
// the transaction.
void grantModule(const QSqlDatabase& app, int userId, const QString& companyCode, int module, bool editRight);
// The same with the `YN` text given as it is to be stored.
void grantModuleYN(const QSqlDatabase& app, int userId, const QString& companyCode, int module, const QString& YN);
void revokeModule(const QSqlDatabase& app, int userId, const QString& companyCode, int module);

// Every module with the edit right: the first administrator's rights in a
// new company. The caller holds the transaction.
void grantAllModules(const QSqlDatabase& app, int userId, const QString& companyCode);

} // namespace mb::signin
