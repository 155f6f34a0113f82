#include "masters/production/Records.h"

namespace mb::production {

void insertRow(const QSqlDatabase& db, const QString& table, const data::ColumnValues& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (const auto& [column, value] : values) {
        columns << data::quoteIdentifier(column);
        marks << QStringLiteral("?");
        binds << value;
    }
    data::exec(db,
               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(data::quoteIdentifier(table), columns.join(QStringLiteral(", ")),
                        marks.join(QStringLiteral(", "))),
               binds);
}

QVariantList keyAndLoaded(const QVariant& key, const data::RowSnapshot& snapshot)
{
    QVariantList row{key};
    for (const auto& [column, value] : snapshot.loaded) {
        row << value;
    }
    return row;
}

} // namespace mb::production
