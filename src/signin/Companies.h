#pragma once
// Company-and-year records: the `commst` rows of the application database
// and the one-row copy in each company database, and the creation of a
// company's folder and database.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mb::signin {

struct CompanyRecord {
    QString comcd; // three-digit code: key, folder name, rights company id
    QString comnm;
    QString comadd1, comadd2, comadd3, comcity;
    QString facadd1, facadd2, facadd3, faccity;
    QString eccno, regno, cstno, gstno, noti1, noti2;
    QString tarrifno; // sort key of the company list
    QDate per1, per2; // the financial period
    QString regdt, plano, Email, range, div, collec, job, Path;
    double GstPer = 0;
    QString GstTNo;
};

// Whether a company code has the form the system gives it: three digits.
bool isValidCompanyCode(const QString& code);

// The `commst` row of a code in the given database, if any.
std::optional<CompanyRecord> loadCompany(const QSqlDatabase& db, const QString& code);

// The company names of a database's `commst`, in the order the rows were
// written (the company master's list: the open company's one row).
QStringList companyNames(const QSqlDatabase& db);

// The first `commst` row of that name, if any (a click on the company
// master's list).
std::optional<CompanyRecord> loadCompanyByName(const QSqlDatabase& db, const QString& name);

// Inserts the row of rec.comcd; a code in use throws data::DbError. The
// caller holds the transaction.
void insertCompanyRow(const QSqlDatabase& db, const CompanyRecord& rec);
// Makes rec the one-row copy of a company database. The caller holds the
// transaction.
void writeCompanyCopy(const QSqlDatabase& companyDb, const CompanyRecord& rec);

// Creates a new company and year: the company folder <dataFolder>/<code>,
// its dataacc.db with the current schema and the one-row copy of `commst`,
// and last the `commst` row in the application database, which makes the
// company exist. It all runs under the application database's write lock,
// so two copies creating one code make it once: the other is refused.
// A crash at any point leaves no company or a whole one: a folder whose
// database holds nothing but the copy of the code's row (a creation killed
// before its end) is taken over. Refuses a code that is not three digits,
// that is in use, or whose folder holds any other database; throws
// data::DbError when a write fails, and then removes what it made (never
// what was there before).
// Refused to an acting user who is no administrator.
Outcome createCompany(const QSqlDatabase& appDb, const QString& dataFolder, int actingUserId, const CompanyRecord& rec);

// The steps of a creation, for tests that stop or kill it there.
enum class CreationStep { CodeChecked, FolderMade, DatabaseMade, DatabaseWritten, RowWritten };
// Calls `probe` at each step (empty: none). The program never calls it.
void onCompanyCreationStepForTests(std::function<void(CreationStep)> probe);

} // namespace mb::signin
