/*
 * Turns a record loaded with its edit-save snapshot into one flat row: the key followed by the
 * snapshot's values.
 */
#include "masters/production/Records.h"

namespace mb::production {

QVariantList keyAndLoaded(const QVariant& key, const data::RowSnapshot& snapshot)
{
    QVariantList row{key};
    for (const auto& [column, value] : snapshot.loaded) {
        row << value;
    }
    return row;
}

} // namespace mb::production
