/*
 * Fills combo boxes from string lists or from item and key rows, replacing whatever each box
 * listed before.
 */
#include "common/screens/FillCombo.h"

#include <QComboBox>

namespace mb {

void FillCombo(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
}

void FillComboWithKeys(QComboBox* combo, const ItemsWithKeys& rows, QVariantList& keys)
{
    combo->clear();
    // An empty row set leaves `keys` untouched.
    if (rows.items.isEmpty()) {
        return;
    }
    combo->addItems(rows.items);
    keys = rows.keys;
}

} // namespace mb
