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

} // namespace mb::accounts
