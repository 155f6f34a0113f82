#pragma once
// The edit-save check. A screen loads a record, the user edits it, and the
// save (or delete) must not overwrite what another user saved in between.
// The service keeps the row as it was loaded (a RowSnapshot) and writes with
// updateIfUnchanged / deleteIfUnchanged: the statement changes the row only
// when every loaded column still holds the loaded value, so the check and
// the write are one statement and no second copy of the program can slip in
// between. When it does not match, nothing is written and the service
// returns Outcome::changedByOther(), so that the screen says so and loads
// the record afresh.
//
//   auto snap = data::loadSnapshot(db, "TMLedgr", {{"ledcd", code}}, {"lednm", "balop"});
//   ... user edits ...
//   if (!data::updateIfUnchanged(db, *snap, {{"lednm", name}, {"balop", amount}}))
//       return Outcome::changedByOther();

#include "data/Db.h"

#include <QList>
#include <QPair>
#include <optional>

namespace mb::data {

using ColumnValues = QList<QPair<QString, QVariant>>;

struct RowSnapshot {
    QString table;
    ColumnValues key;    // the columns that name the row
    ColumnValues loaded; // the watched columns with the values read at load
    // The loaded value of a watched column (a null QVariant when not watched).
    QVariant value(const QString& column) const;
};

// INSERT INTO `table` the columns with their values (names from code, every
// value bound).
void insertRow(const QSqlDatabase& db, const QString& table, const ColumnValues& values);

// Reads the watched columns of the row named by `key`; nullopt when there is
// no such row. Names pass quoteIdentifier.
std::optional<RowSnapshot> loadSnapshot(const QSqlDatabase& db, const QString& table, const ColumnValues& key,
                                        const QStringList& watched);

// Sets `values` on the row when its watched columns still hold the loaded
// values (compared exactly: a change of case counts as a change). Returns
// whether the row was written. The snapshot then holds the written values,
// so a second save of the same screen is checked against them.
bool updateIfUnchanged(const QSqlDatabase& db, RowSnapshot& snapshot, const ColumnValues& values);

// Deletes the row when its watched columns still hold the loaded values;
// returns whether it was deleted.
bool deleteIfUnchanged(const QSqlDatabase& db, const RowSnapshot& snapshot);

// Whether the row still holds the loaded values (for a save that writes
// other tables first and must stop before it starts).
bool isUnchanged(const QSqlDatabase& db, const RowSnapshot& snapshot);

} // namespace mb::data
