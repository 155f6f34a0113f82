#pragma once
// What the production services share: a loaded record as one row of
// values.

#include "data/EditSave.h"

namespace mb::production {

// The key value followed by the snapshot's loaded values, in their order:
// a record read with the edit-save check, as the row its reader expects.
QVariantList keyAndLoaded(const QVariant& key, const data::RowSnapshot& snapshot);

} // namespace mb::production
