#pragma once
// The distinct values of one column, as the lookup lists offer them, found
// through an index that begins with the column: from each value the next
// one above it is one seek (a loose index scan), so a list of a few dozen
// names costs a few dozen seeks however many rows repeat them.

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace mb::data {

// The distinct non-empty values of `column` of `table`, in the column's
// order (its collation), each once. `condition`, when given, is a further
// SQL condition on the rows with its `values` bound; an index on the
// condition's columns and then `column` keeps it a seek per value.
QStringList distinctValues(const QSqlDatabase& db, const QString& table, const QString& column,
                           const QString& condition = {}, const QVariantList& values = {});

} // namespace mb::data
