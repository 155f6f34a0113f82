#pragma once
// Filling combo boxes from the database (see common/DbProcedures.h for the
// rules of the lists).

#include "common/DbProcedures.h"

class QComboBox;

namespace mb {

// Clears the combo box, then lists column 0 of every row (Null rows skipped).
// A failing statement throws data::DbError after the box was cleared.
void FillCombo(QComboBox* combo, const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// As FillCombo, and `keys` receives column 1 of every row (list index i and
// key index i describe the same row). When the query returns no row the box
// is cleared and `keys` keeps what it held.
void FillComboWithKeys(QComboBox* combo, const QSqlDatabase& db, const QString& sql, QVariantList& keys,
                       const QVariantList& values = {});

} // namespace mb
