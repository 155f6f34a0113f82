#pragma once
// The next financial year of a company: a new company folder whose database
// carries the masters, the ledgers with their closing balances (and, as the
// ledger of its name, the closing of each balance-sheet purchase type that
// had none) and the boxes still in stock under their carried numbers, with
// the year's documents left out, and the new company's row in the
// application database.
//
// The new database is built from the schema in a work file of the new
// folder and filled from the current one; only when it is whole is it moved
// into place as dataacc.db, and the `commst` row that makes the company
// exist is written last, all under the application database's write lock.
// Until that row is committed a note beside the moved database says that no
// row lists it yet: a year ending killed in between leaves a database of a
// year that does not exist, which the next year ending removes, so that it
// makes the year under the same code.
// A failure at any point removes what the year ending made and leaves the
// current company as it was.

#include "data/Error.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mb::yearend {

// The period the screen proposes for the new year: the current one moved on
// by one year, day and month unchanged.
struct Period {
    QDate from;
    QDate to;
};
Period proposedPeriod(const QDate& from, const QDate& to);

// The highest company code: codes are three digits.
constexpr int LastCompanyCode = 999;

// The code of the new year: from the current code's number upward, the
// first number whose folder holds no database (a folder without one counts
// as free) and that no `commst` row of the application database uses yet.
// nullopt when every number up to 999 is taken.
std::optional<QString> newCompanyCode(const QSqlDatabase& app, const QString& dataFolder, const QString& currentCode);

// The number a box not yet dispatched carries into the new year: "@", its
// series letter and the last six digits of its number (A00012345 becomes
// @A012345). A number carried before keeps its series (@A012345 stays
// @A012345).
QString carriedBoxNumber(const QString& boxno);

// Pairs of boxes in stock whose carried numbers would be one number (box
// numbers compare without regard to case), as "A00012345 and A10012345 as
// @A012345". Empty when every carried number is unique.
QStringList carriedNumberCollisions(const QSqlDatabase& companyDb);

// The tables whose rows are the year's documents, emptied in the new year,
// in the order the year ending lists them.
const QStringList& documentTables();

// Each ledger's balance at the end of the year: every document of the
// company's database counted on its opening balance. By ledger code; a
// positive balance is a debit balance.
using ClosingBalances = std::function<QHash<qint64, double>(const QSqlDatabase& companyDb, const QDate& from,
                                                           const QDate& to)>;

struct YearEndRequest {
    QString dataFolder;
    QString currentCode; // the open company's code
    int actingUserId = 0;
    Period newPeriod;
};

// What the year ending made.
struct YearEndResult {
    QString newCode;
    // The balance of the trading and profit-and-loss accounts at the end of
    // the year (a credit, negative, is a profit). These accounts open the new
    // year at nil, so this amount is not in any opening balance.
    double yearResult = 0;
};

// One line of the progress list and how far the work has come (0 to 100).
using Progress = std::function<void(int percent, const QString& line)>;

// Makes the next year of the open company `companyDb`, whose row in the
// application database is that of request.currentCode: the new row is a
// copy of it under the new code and period. Refused, before anything is written: to a user who is no
// administrator; a new period that ends before it begins; a company not in
// the company list; when every code up to 999 is taken; when the company database was removed or replaced while
// the program ran; when two boxes in stock would carry one number. Throws
// mb::Error when a step fails, after removing what it made.
Outcome endYear(const QSqlDatabase& app, const QSqlDatabase& companyDb, const YearEndRequest& request,
                const Progress& progress, YearEndResult* result = nullptr,
                const ClosingBalances& balances = {});

// Whether the user may run the year ending at all (administrators only); the
// screen asks before its questions, endYear() again.
Outcome yearEndingAllowed(const QSqlDatabase& app, int actingUserId);

// The steps of a year ending, for tests that make them fail.
enum class YearEndStep {
    CodeChosen,
    FolderMade,
    DatabaseBuilt,
    RowsCopied,
    BoxesCarried,
    BalancesCarried,
    CompanyCopyWritten,
    DatabaseMoved,
    RowWritten,
};
// Calls `probe` at each step (empty: none). The program never calls it.
void onYearEndStepForTests(std::function<void(YearEndStep)> probe);

} // namespace mb::yearend
