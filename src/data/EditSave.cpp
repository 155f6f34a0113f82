/*
 * Edits rows with a check that nobody else changed them first. loadSnapshot reads a row by its
 * key, together with the columns to watch. updateIfUnchanged, deleteIfUnchanged and isUnchanged
 * then match both the key and those loaded values through matchClause. When another user has
 * changed or removed the row, no row matches and the call returns false instead of overwriting.
 */
#include "data/EditSave.h"

namespace mb::data {

namespace {

// "k1" = ? AND ... AND "c1" IS ? COLLATE BINARY AND ...: IS matches Null to
// Null; BINARY makes a case-only change by another user count, although
// text columns otherwise compare without regard to case.
QString matchClause(const RowSnapshot& s, QVariantList& binds)
{
    QStringList parts;
    for (const auto& [column, value] : s.key) {
        // Binds are appended in the same order as the parts, so each ? meets its value; key
        // columns come before watched ones.
        parts << QStringLiteral("%1 = ?").arg(quoteIdentifier(column));
        binds << value;
    }
    for (const auto& [column, value] : s.loaded) {
        parts << QStringLiteral("%1 IS ? COLLATE BINARY").arg(quoteIdentifier(column));
        binds << value;
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

// The columns appear in the order of `values`, both in the column list and in the binds; a name
// that is not plain throws before any statement runs.
void insertRow(const QSqlDatabase& db, const QString& table, const ColumnValues& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        columns << quoteIdentifier(column);
        marks << QStringLiteral("?");
        binds << value;
    }
    exec(db,
         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(quoteIdentifier(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         binds);
}

QVariant RowSnapshot::value(const QString& column) const
{
    for (const auto& [name, v] : loaded) {
        // A column that was not watched comes back as a null QVariant, the same as a watched
        // column holding Null.
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            return v;
        }
    }
    return {};
}

std::optional<RowSnapshot> loadSnapshot(const QSqlDatabase& db, const QString& table, const ColumnValues& key,
                                        const QStringList& watched)
{
    RowSnapshot s{table, key, {}};
    QStringList columns;
    for (const QString& c : watched) {
        columns << quoteIdentifier(c);
    }
    QStringList where;
    QVariantList binds;
    for (const auto& [column, value] : key) {
        where << QStringLiteral("%1 = ?").arg(quoteIdentifier(column));
        binds << value;
    }
    // With no watched columns the query selects the constant 1, so only the row's existence is
    // checked.
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(columns.isEmpty() ? QStringLiteral("1") : columns.join(QStringLiteral(", ")),
                                quoteIdentifier(table), where.join(QStringLiteral(" AND "))),
                       binds);
    if (!q.next()) {
        return std::nullopt;
    }
    // Values are stored in the order of `watched`, which is the order of the SELECT's columns.
    for (int i = 0; i < watched.size(); ++i) {
        s.loaded.append({watched.at(i), q.value(i)});
    }
    return s;
}

bool updateIfUnchanged(const QSqlDatabase& db, RowSnapshot& snapshot, const ColumnValues& values)
{
    if (values.isEmpty()) {
        // Nothing to set: this only reports whether the row still matches, and writes nothing.
        return isUnchanged(db, snapshot);
    }
    QStringList sets;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        sets << QStringLiteral("%1 = ?").arg(quoteIdentifier(column));
        binds << value;
    }
    // The WHERE binds follow the SET binds already in `binds`, matching the order of the ? marks
    // in the statement.
    const QString where = matchClause(snapshot, binds);
    QSqlQuery q = exec(db,
                       QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(quoteIdentifier(snapshot.table), sets.join(QStringLiteral(", ")), where),
                       binds);
    // No row affected means the row is gone or a watched value differs; the snapshot is then left
    // untouched.
    if (q.numRowsAffected() < 1) {
        return false;
    }
    // After a successful update the snapshot takes the new values, so a second save matches. For
    // example, name "a" set to "b" is reloaded as "b".
    for (auto& [column, loaded] : snapshot.loaded) {
        for (const auto& [name, value] : values) {
            if (name.compare(column, Qt::CaseInsensitive) == 0) {
                loaded = value;
            }
        }
    }
    // A key column that was set is updated too, or the next match would look for the old key.
    for (auto& [column, keyValue] : snapshot.key) {
        for (const auto& [name, value] : values) {
            if (name.compare(column, Qt::CaseInsensitive) == 0) {
                keyValue = value;
            }
        }
    }
    return true;
}

bool deleteIfUnchanged(const QSqlDatabase& db, const RowSnapshot& snapshot)
{
    QVariantList binds;
    const QString where = matchClause(snapshot, binds);
    QSqlQuery q = exec(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(snapshot.table), where),
                       binds);
    return q.numRowsAffected() >= 1;
}

bool isUnchanged(const QSqlDatabase& db, const RowSnapshot& snapshot)
{
    QVariantList binds;
    const QString where = matchClause(snapshot, binds);
    return scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteIdentifier(snapshot.table), where), binds)
        .has_value();
}

} // namespace mb::data
