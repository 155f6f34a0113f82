#pragma once
// Statements the production services share: a new row from its column
// values, and a loaded record as one row of values.

#include "data/EditSave.h"

namespace mb::production {

// INSERT INTO `table` the columns with their values (names from code).
void insertRow(const QSqlDatabase& db, const QString& table, const data::ColumnValues& values);

// The key value followed by the snapshot's loaded values, in their order:
// a record read with the edit-save check, as the row its reader expects.
QVariantList keyAndLoaded(const QVariant& key, const data::RowSnapshot& snapshot);

} // namespace mb::production
