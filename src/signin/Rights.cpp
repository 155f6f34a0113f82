/*
 * Holds the fixed table of the 19 modules and reads, tests and writes a user's `UserRight` rows
 * for one company. loadRights reads the rows in write order, and findModuleRight lets the first
 * row whose leading module number matches decide. requireModuleAccess and requireEditRight turn
 * that answer into an Outcome. grantModuleYN first revokes every row of the module, matched by
 * number, then inserts one with the modulText caption, so after a grant the module has exactly one
 * row; all writes need the caller's open transaction.
 */
#include "signin/Rights.h"

#include "data/Db.h"
#include "data/Transaction.h"

namespace mb::signin {

// Built once, on the first call; each entry sits at the index equal to its number, which lets
// modulText look a module up by position.
const std::array<ModuleInfo, 19>& modules()
{
    static const std::array<ModuleInfo, 19> m = {{
        {0, "Packing", "Execise", true, true},
        {1, "Challan", "Execise", true, true},
        {2, "Invoice", "Execise", true, true},
        {3, "Packing Report", "Execise", false, false},
        {4, "Dispatch Report", "Execise", false, false},
        {5, "Stock Report", "Execise", false, false},
        {6, "Account Master", "Execise", true, true},
        {7, "Material Inward", "Inventory", true, true},
        {8, "Inspection Rep", "Inventory", true, true},
        {9, "Clearance", "Inventory", true, true},
        {10, "GRN", "Inventory", true, true},
        {11, "Issue Note", "Inventory", true, true},
        {12, "Material Inw. Rep.", "Inventory", false, false},
        {13, "Inspection Report", "Inventory", false, false},
        {14, "Clearance Report", "Inventory", false, false},
        {15, "GRN Report", "Inventory", false, false},
        {16, "Issue Report", "Inventory", false, false},
        {17, "Commodity Mst.", "Execise", true, false},
        {18, "Grade Mst.", "Execise", true, false},
    }};
    return m;
}

QString modulText(int module)
{
    // at() throws std::out_of_range outside 0 to 18; module 12 gives " 12Material Inw. Rep.".
    return QStringLiteral(" %1%2").arg(module).arg(QString::fromLatin1(modules().at(module).caption));
}

QVector<RightEntry> loadRights(const QSqlDatabase& app, int userId, const QString& companyCode)
{
    QVector<RightEntry> out;
    // Write order matters, because findModuleRight takes the first row of a module.
    QSqlQuery q = data::exec(app,
                             QStringLiteral("SELECT Modul, YN FROM UserRight WHERE UserID = ? AND CompID = ? ORDER BY rowid"),
                             {userId, companyCode});
    while (q.next()) {
        out.append({q.value(0).toString(), q.value(1).toString()});
    }
    return out;
}

bool hasAnyRights(const QSqlDatabase& app, int userId)
{
    return data::scalar(app, QStringLiteral("SELECT 1 FROM UserRight WHERE UserID = ? LIMIT 1"), {userId}).has_value();
}

std::optional<bool> findModuleRight(const QVector<RightEntry>& rights, int module)
{
    for (const RightEntry& e : rights) {
        if (moduleNumber(e.Modul) == module) {
            // Compared exactly: a row whose YN is "yes" or "Yes " gives false, though it still
            // counts as a row for access.
            return e.YN == QLatin1String("Yes");
        }
    }
    return std::nullopt;
}

Outcome requireModuleAccess(const QVector<RightEntry>& rights, int module)
{
    // Any row counts, even one with YN "No".
    if (findModuleRight(rights, module).has_value()) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" You Are Not Authorised To Access This Modul "),
                            QStringLiteral("Access Denied"), Outcome::Look::Critical);
}

Outcome requireEditRight(const QVector<RightEntry>& rights, int module)
{
    // No row and a row without "Yes" both refuse.
    if (findModuleRight(rights, module).value_or(false)) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" Not Authorized for Edit or Delete "), QStringLiteral("You Have No Right"),
                            Outcome::Look::Critical);
}

void revokeModule(const QSqlDatabase& app, int userId, const QString& companyCode, int module)
{
    data::Transaction::require(app);
    // The module number is the leading number of `Modul`; compare it in code
    // so that a row is found whatever caption an older program wrote.
    QSqlQuery q = data::exec(app, QStringLiteral("SELECT rowid, Modul FROM UserRight WHERE UserID = ? AND CompID = ?"),
                             {userId, companyCode});
    // Rowids are gathered first and deleted only after the read, so no delete runs while the
    // SELECT is still stepping; finish() releases it before the deletes.
    QVariantList doomed;
    while (q.next()) {
        if (moduleNumber(q.value(1).toString()) == module) {
            doomed.append(q.value(0));
        }
    }
    q.finish();
    for (const QVariant& rowid : doomed) {
        data::exec(app, QStringLiteral("DELETE FROM UserRight WHERE rowid = ?"), {rowid});
    }
}

void grantModule(const QSqlDatabase& app, int userId, const QString& companyCode, int module, bool editRight)
{
    grantModuleYN(app, userId, companyCode, module, editRight ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void grantModuleYN(const QSqlDatabase& app, int userId, const QString& companyCode, int module, const QString& YN)
{
    // Removing first means duplicates of the module, under any caption, end as one row.
    revokeModule(app, userId, companyCode, module);
    data::exec(app, QStringLiteral("INSERT INTO UserRight (UserID, Modul, YN, CompID) VALUES (?, ?, ?, ?)"),
               {userId, modulText(module), YN, companyCode});
}

void grantAllModules(const QSqlDatabase& app, int userId, const QString& companyCode)
{
    for (const ModuleInfo& m : modules()) {
        // Each call replaces that module's row, so running this again still leaves one row per
        // module.
        grantModule(app, userId, companyCode, m.number, true);
    }
}

} // namespace mb::signin
