#pragma once
// Company-and-year records: the `commst` rows of the application database
// and the one-row copy in each company database, and the creation of a
// company's folder and database.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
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

// The `commst` row of a code in the given database, if any. A GST number of
// blanks reads as empty.
std::optional<CompanyRecord> loadCompany(const QSqlDatabase& db, const QString& code);

// The company names of a database's `commst`, in the order the rows were
// written (the company master's list: the open company's one row).
QStringList companyNames(const QSqlDatabase& db);

// The first `commst` row of that name, if any (a click on the company
// master's list).
std::optional<CompanyRecord> loadCompanyByName(const QSqlDatabase& db, const QString& name);

// Inserts or replaces the row of rec.comcd. The caller holds the transaction.
void writeCompanyRow(const QSqlDatabase& db, const CompanyRecord& rec);

// Creates a new company and year: the `commst` row in the application
// database, the company folder <dataFolder>/<code>, and its dataacc.db with
// the current schema and the one-row copy of `commst`. Refuses a code that
// is not three digits, that is in use, or whose folder already holds a
// database; throws data::DbError when a write fails. Nothing is left behind
// unless it is done.
Outcome createCompany(const QSqlDatabase& appDb, const QString& dataFolder, const CompanyRecord& rec);

} // namespace mb::signin
