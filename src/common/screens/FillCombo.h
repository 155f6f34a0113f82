#pragma once
// Filling combo boxes with the rows a service hands back (see
// common/DbProcedures.h: comboItems and comboItemsWithKeys make such rows
// from a statement in a service).
//
//   if (const auto names = act(title, [] { return userNames(data::appDb()); }))
//       FillCombo(ComUName, *names);

#include "common/DbProcedures.h"

class QComboBox;

namespace mb {

// Clears the combo box, then lists the items in their order.
void FillCombo(QComboBox* combo, const QStringList& items);

// As FillCombo, and `keys` receives the rows' keys (list index i and key
// index i describe the same row). With no row the box is cleared and `keys`
// keeps what it held.
void FillComboWithKeys(QComboBox* combo, const ItemsWithKeys& rows, QVariantList& keys);

} // namespace mb
