#pragma once
// The common look-ups that services make for their screens: the rows of a
// list (a combo box, an Atext lookup), one field of one row, the largest
// value of a column, whether a row exists, one value as text. Statements
// come from the service with ? placeholders and their values; table and
// field names are names from code.
//
// A failing statement is reported to the caller as mb::data::DbError (a
// missing table as DbError::Kind::MissingTable); it never turns into 0,
// false or a number that looks like a value. A screen reaches these through
// its service and act(), which shows a missing table with the message below.

#include "data/Db.h"

#include <QStringList>

#include <optional>

namespace mb {

// Column 0 of every row as text, in query order; rows whose column 0 is Null
// give no item.
QStringList comboItems(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Column 0 as text and column 1 as key of every row; list index i and key
// index i describe the same row. A Null in column 0 is an error.
struct ItemsWithKeys {
    QStringList items;
    QVariantList keys;
};
ItemsWithKeys comboItemsWithKeys(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// `selectField` of the first row of `table` whose `whereField` equals the
// value (a null QVariant when that field is Null). No such row throws
// DbError(NoCurrentRecord).
QVariant LookupValue(const QSqlDatabase& db, const QString& whereField, const QVariant& whereValue,
                     const QString& table, const QString& selectField);

// The largest value of the column as a whole number (halves to the even
// neighbour: 12.5 gives 12, 13.5 gives 14); 0 for an empty table or a
// column with only Nulls. A value that is not a number throws DbError.
qint32 MaxValue(const QSqlDatabase& db, const QString& table, const QString& field);

// Whether the query `sqlPrefix` (a complete SELECT without WHERE, from code)
// restricted to `field` = value returns a row whose column 0 is not Null.
bool RecordExists(const QSqlDatabase& db, const QVariant& value, const QString& field, const QString& sqlPrefix);

// Column 0 of the first row as text; "NULL" when there is no row or that
// value is Null.
QString ScalarText(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// The number that follows the largest number of a series: `largest` as
// read (none, or Null: the series is empty and starts at 1). A series
// whose largest number is the largest a number field holds (2147483647)
// is full: that throws mb::Error with `fullMessage`, rather than give a
// number that wraps round to a negative one.
qint32 nextNumberAfter(const std::optional<QVariant>& largest, const QString& fullMessage);

// The message and title shown for a missing table (common/screens/Action.h).
inline const QString MissingTableText = QStringLiteral("Please Check Table Name ");
inline const QString MissingTableTitle = QStringLiteral("Table Not find In Database..");

} // namespace mb
