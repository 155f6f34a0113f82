/*
 * Wraps the data layer's exec and scalar for the lookups that screens need. Table and field names
 * are quoted before they go into the statement, and values are bound through ? placeholders. If a
 * lookup finds no row or a Null, the caller gets a fixed result (0, 1, "NULL", false) or a
 * DbError, depending on the function.
 */
#include "common/DbProcedures.h"

#include "common/Runtime.h"

#include <cmath>
#include <limits>

namespace mb {

using data::DbError;

QStringList comboItems(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QStringList items;
    QSqlQuery q = data::exec(db, sql, values);
    while (q.next()) {
        // Null rows are skipped, so an item's index need not match its row number.
        if (!q.value(0).isNull()) {
            items.append(CStr(q.value(0)));
        }
    }
    return items;
}

ItemsWithKeys comboItemsWithKeys(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    ItemsWithKeys out;
    QSqlQuery q = data::exec(db, sql, values);
    while (q.next()) {
        if (q.value(0).isNull()) {
            // Here a Null throws rather than being skipped, so items and keys stay index-aligned.
            throw DbError(DbError::Kind::Failed, QStringLiteral("Invalid use of Null"), sql);
        }
        out.items.append(CStr(q.value(0)));
        out.keys.append(q.value(1));
    }
    return out;
}

QVariant LookupValue(const QSqlDatabase& db, const QString& whereField, const QVariant& whereValue,
                     const QString& table, const QString& selectField)
{
    const QString sql = QStringLiteral("select %1 from %2 Where %3 = ?")
                            .arg(data::quoteIdentifier(selectField), data::quoteIdentifier(table),
                                 data::quoteIdentifier(whereField));
    const auto v = data::scalar(db, sql, {whereValue});
    // No row throws. A row whose value is Null returns a null QVariant.
    if (!v) {
        throw DbError(DbError::Kind::NoCurrentRecord, QStringLiteral("No current record."), sql);
    }
    return *v;
}

qint32 nextNumberAfter(const std::optional<QVariant>& largest, const QString& fullMessage)
{
    if (!largest || largest->isNull()) {
        return 1;
    }
    const qint64 n = largest->toLongLong();
    // With 2147483647 stored, adding 1 would not fit, so the series is reported full.
    if (n >= std::numeric_limits<qint32>::max()) {
        throw Error(fullMessage);
    }
    // Values below the qint32 range restart the series at 1. Others in range step up by one, so -5
    // gives -4.
    return n < std::numeric_limits<qint32>::min() ? 1 : static_cast<qint32>(n + 1);
}

qint32 MaxValue(const QSqlDatabase& db, const QString& table, const QString& field)
{
    const QString sql =
        QStringLiteral("select max(%1) from %2").arg(data::quoteIdentifier(field), data::quoteIdentifier(table));
    // An empty table gives no row. value_or turns that into a null QVariant, which then takes the
    // 0 path, just as max() over only Nulls does.
    const QVariant v = data::scalar(db, sql).value_or(QVariant());
    if (v.isNull()) {
        return 0;
    }
    bool ok = false;
    // The value is read through its text form, so a text column such as " 12.5" is parsed too.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("Type mismatch: %1 is not a number").arg(v.toString()),
                      sql);
    }
    try {
        return CLng(d);
    } catch (const std::overflow_error&) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("Overflow: %1").arg(v.toString()), sql);
    }
}

bool RecordExists(const QSqlDatabase& db, const QVariant& value, const QString& field, const QString& sqlPrefix)
{
    const QString sql = sqlPrefix + QStringLiteral(" Where (%1 = ?)").arg(data::quoteIdentifier(field));
    const auto v = data::scalar(db, sql, {value});
    return v && !v->isNull();
}

QString ScalarText(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    const auto v = data::scalar(db, sql, values);
    // No row and a Null value both give the literal text "NULL".
    if (!v || v->isNull()) {
        return QStringLiteral("NULL");
    }
    return CStr(*v);
}

} // namespace mb
