#include "masters/accounts/MasterRules.h"

#include "common/DbProcedures.h"
#include "signin/Rights.h"

namespace mb::accounts {

qint32 nextCode(const QSqlDatabase& db, const QString& table, const QString& codeColumn)
{
    // Codes are positive: the journal pseudo-account -1 never makes the next
    // ledger code 0, which names no account.
    return qMax(MaxValue(db, table, codeColumn), 0) + 1;
}

Outcome requireEditRight(const QVector<RightEntry>& rights, int module)
{
    if (signin::findModuleRight(rights, module).value_or(false)) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" Not Authorized for Edit or Delete "), QStringLiteral("You Have No Right"),
                            Outcome::Look::Critical);
}

Outcome requireModuleAccess(const QVector<RightEntry>& rights, int module)
{
    if (signin::findModuleRight(rights, module).has_value()) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" You Are Not Authorised To Access This Modul "),
                            QStringLiteral("Access Denied"), Outcome::Look::Critical);
}

Outcome masterName(const QString& typed, const QString& caption, int width, QString& name)
{
    name = typed.trimmed().toUpper();
    if (name.size() > width) {
        return Outcome::refused(QStringLiteral("%1 may have at most %2 characters.").arg(caption).arg(width), {},
                                Outcome::Look::Exclamation, field::Name);
    }
    return Outcome::done();
}

} // namespace mb::accounts
