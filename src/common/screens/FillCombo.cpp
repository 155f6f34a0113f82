#include "common/screens/FillCombo.h"

#include <QComboBox>

namespace mb {

void FillCombo(QComboBox* combo, const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    combo->clear();
    combo->addItems(comboItems(db, sql, values));
}

void FillComboWithKeys(QComboBox* combo, const QSqlDatabase& db, const QString& sql, QVariantList& keys,
                       const QVariantList& values)
{
    ItemsWithKeys found = comboItemsWithKeys(db, sql, values);
    combo->clear();
    if (found.items.isEmpty()) {
        return;
    }
    combo->addItems(found.items);
    keys = found.keys;
}

} // namespace mb
