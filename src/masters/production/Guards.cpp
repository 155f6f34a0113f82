#include "masters/production/Guards.h"

#include "data/Schema.h"

namespace mb::production {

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
