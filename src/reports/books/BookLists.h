#pragma once
// The lists the account book screen shows: group and ledger names for its
// name boxes, the ledgers of its pick list, and the month its stepper
// chooses. Every typed name and class is bound.

#include "reports/books/BookOptions.h"

#include <QPair>
#include <QSqlDatabase>
#include <QStringList>

namespace mb::books {

// Group names, of one class when `byClass`.
QStringList bookGroupNames(const QSqlDatabase& db, bool byClass, BookClass c);
// Ledger names, of one class when `byClass`.
QStringList bookLedgerNames(const QSqlDatabase& db, bool byClass, BookClass c);

// The pick list: the ledgers of the class when `byClass`, else of the
// group when one is named, else all ledgers; by name.
QVector<BookOptions::Picked> pickListLedgers(const QSqlDatabase& db, bool byClass, BookClass c, const QString& group);

// The period of the month stepper's value m (1 to 12) in the financial
// year that begins in `periodFrom`'s year: January to March fall in the
// next calendar year. February has 29 days when the next year is a leap
// year.
QPair<QDate, QDate> stepperMonth(const QDate& periodFrom, int m);

} // namespace mb::books
