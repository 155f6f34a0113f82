#pragma once
// SHOW of the account book screen: the data build and the printouts of the
// one-account ledger (also the bank statement and the reconciliation) and
// of the balance summaries, written through the page-writer into one report
// file.

#include "data/Error.h"
#include "reports/books/BookOptions.h"

#include <QSqlDatabase>
#include <functional>

namespace mb::books {

// The company lines of the page heading.
struct BookCompany {
    QString name;
    QString address1;
    QString address2;
};

struct BookReport {
    Outcome outcome;     // a refusal (a name that matches nothing) writes no file
    QByteArray bytes;    // the report file's bytes
    QString path;        // the report file, when saved
};

// Builds the report for the options. `yield` runs before each ledger and
// as each book starts (the screen's progress strip moves then). Throws
// DbError; nothing is saved then.
BookReport buildBookReport(const QSqlDatabase& db, const BookOptions& o, const BookCompany& company,
                           const std::function<void()>& yield = {});

// The same, saved as a new report file in the user's work folder.
BookReport showBooks(const QSqlDatabase& db, const BookOptions& o, const BookCompany& company,
                     const std::function<void()>& yield = {});

// Empties this connection's book lines (the screen's exit).
void clearBooks(const QSqlDatabase& db);

} // namespace mb::books
