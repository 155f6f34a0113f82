#include "data/DistinctValues.h"

#include "data/Db.h"

namespace mb::data {

QStringList distinctValues(const QSqlDatabase& db, const QString& table, const QString& column,
                           const QString& condition, const QVariantList& values)
{
    const QString c = quoteIdentifier(column);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition);
    // Texts above the empty text: no empty value and no NULL. Each next value
    // is the first one above the last, found by the index's order.
    const QString next = QStringLiteral("(SELECT %1 FROM %2 WHERE %1 > %3%4 ORDER BY %1 LIMIT 1)");
    const QString sql =
        QStringLiteral("WITH RECURSIVE v(x) AS (SELECT %1 UNION ALL SELECT %2 FROM v WHERE x IS NOT NULL) "
                       "SELECT x FROM v WHERE x IS NOT NULL")
            .arg(next.arg(c, quoteIdentifier(table), QStringLiteral("''"), where),
                 next.arg(c, quoteIdentifier(table), QStringLiteral("v.x"), where));
    QStringList list;
    for (const auto& r : rows(db, sql, values + values)) {
        list << r.value(0).toString();
    }
    return list;
}

} // namespace mb::data
