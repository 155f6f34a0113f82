#pragma once
// Rights per user, company and module (`UserRight`), the module numbers 0
// to 18, and the look-up that guarded entries and screens make in the
// signed-in user's rights.

#include "common/Globals.h"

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
