#include "masters/accounts/MasterRules.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"

namespace mb::accounts {

qint32 nextCode(const QSqlDatabase& db, const QString& table, const QString& codeColumn)
{
    // Codes are positive: the journal pseudo-account -1 never makes the next
    // ledger code 0, which names no account.
    return qMax(MaxValue(db, table, codeColumn), 0) + 1;
}

Outcome masterName(const QString& typed, const QString& caption, int width, QString& name)
{
    name = typed.trimmed().toUpper();
    if (const auto message = widthRefusal(caption, name, width)) {
        return Outcome::refused(*message, {}, Outcome::Look::Exclamation, field::Name);
    }
    return Outcome::done();
}

} // namespace mb::accounts
