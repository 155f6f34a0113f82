#include "masters/production/Guards.h"

#include "data/Schema.h"
#include "signin/Rights.h"

namespace mb::production {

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

bool anyBoxCarries(const QSqlDatabase& db, const QString& column, const QString& value)
{
    // The box table comes with the packing screen's schema; until a company
    // has it, no box can carry anything.
    const QString boxes = QStringLiteral("TPacL");
    if (!data::tableExists(db, boxes)) {
        return false;
    }
    return data::scalar(db,
                        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                            .arg(data::quoteIdentifier(boxes), data::quoteIdentifier(column)),
                        {value})
        .has_value();
}

} // namespace mb::production
