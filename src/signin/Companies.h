#pragma once
// Company-and-year records: the `commst` rows of the application database
// and the one-row copy in each company database, and the creation of a
// company's folder and database.

#include "data/EditSave.h"
#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include <vector>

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

    bool operator==(const CompanyRecord&) const = default;
};

// The text fields the company master stores as one blank when its box is
// empty: every text but GstTNo (the GSTIN of "GST TNo.:"), which is stored
// as typed, empty included.
const std::vector<QString CompanyRecord::*>& blankFilledFields();

// The text widths of a company: the most characters each box of the
// company master takes, which every save, new or corrected, checks
// (companyRefusal). Each names its column, the field as messages name it
// and the box (the control's name).
struct CompanyText {
    QString CompanyRecord::*column;
    const char* field;
    const char* box;
    int width;
};
inline constexpr int CompanyCodeWidth = 3; // three digits: isValidCompanyCode
// The company name, as the first run and the company master take it.
inline constexpr int CompanyNameWidth = 50;
const std::vector<CompanyText>& companyTexts();
// The width of a column's box; 0 for a column without one (any length).
int companyTextWidth(QString CompanyRecord::*column);

// Whether a company code has the form the system gives it: three digits.
bool isValidCompanyCode(const QString& code);

// The company master's GSTIN check of "GST TNo.:": nullopt for an empty or
// blank number (stored as it is, never checked) or one that CheckGstin
// passes; otherwise CheckGstin's message.
std::optional<QString> gstinRefusal(const QString& gstin);

// What the company master refuses of a company, new or corrected: a GSTIN
// that fails its check, a period without both its dates, a GST percentage
// that is no number from 0 to 100, a text longer than its box
// takes, and other than digits in "Order by " and "Open. PTube.:". The
// refusal names the box (`field`: the control's name). The code is checked
// by the creation itself (a correction keeps the loaded code).
Outcome companyRefusal(const CompanyRecord& rec);

// The refusal of a code that has no row in the application database.
QString companyNotListedText(const QString& code);

// What a save of the company master would refuse of `rec`, for the master
// to show before it asks whether to save: a new company (`isNew`) as
// createCompany refuses its code (not three digits, in use, its folder
// holding another database), and every company as companyRefusal says.
// Both saves check the same again as they write.
Outcome companySaveRefusal(const QSqlDatabase& app, const QString& dataFolder, const CompanyRecord& rec, bool isNew);

// The `commst` row of a code in the given database, if any. A GST number of
// blanks reads as empty.
std::optional<CompanyRecord> loadCompany(const QSqlDatabase& db, const QString& code);

// The company names of a database's `commst`, in the order the rows were
// written (the company master's list: the open company's one row).
QStringList companyNames(const QSqlDatabase& db);

// The first `commst` row of that name, if any (a click on the company
// master's list).
std::optional<CompanyRecord> loadCompanyByName(const QSqlDatabase& db, const QString& name);

// A company under correction in the company master: the record as the open
// company's database holds it (what the screen shows), and the application
// database's row of its code as it stood when loaded (what the save checks;
// none when the code has no row there).
struct CompanyEdit {
    CompanyRecord record;
    std::optional<data::RowSnapshot> loaded;
};

// The company of that name in the open company's database, for correction.
std::optional<CompanyEdit> loadCompanyForEdit(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                              const QString& name);
// The same by its code: the record loaded afresh after another user's change.
std::optional<CompanyEdit> loadCompanyForEditByCode(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                                    const QString& code);

// Corrects an existing company: its row in the application database, then
// the one-row copy in its own company database, all or nothing. Refused to
// an acting user who is no administrator; refused when the open company
// database is no longer the file at its path (removed or replaced while the
// program ran: the write would be lost); refused as changed by another user
// when the application row is no longer as it was loaded (nothing is saved;
// the screen loads it afresh); refused as companyRefusal says. Throws
// data::DbError when a write fails.
Outcome correctCompany(const QSqlDatabase& app, const QSqlDatabase& companyDb, int actingUserId, CompanyEdit& edit,
                       const CompanyRecord& rec);

// Makes the company database's copy the application database's row of its
// code when the two differ (a correction killed between its two writes);
// returns the row, or nullopt when the code has no row there.
std::optional<CompanyRecord> alignCompanyCopy(const QSqlDatabase& app, const QSqlDatabase& companyDb,
                                              const QString& code);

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
// that is in use, or whose folder holds any other database, and what
// companyRefusal refuses; throws
// data::DbError when a write fails, and then removes what it made (never
// what was there before).
// Refused to an acting user who is no administrator.
Outcome createCompany(const QSqlDatabase& appDb, const QString& dataFolder, int actingUserId, const CompanyRecord& rec);

// The steps of a creation and of a correction, for tests that stop or kill
// them there.
enum class CompanyStep {
    CodeChecked,
    FolderMade,
    DatabaseMade,
    DatabaseWritten,
    RowWritten,
    CorrectedRowWritten,  // the application row, not yet committed
    CorrectedCopyWritten, // and the company copy, committed
};
// Calls `probe` at each step (empty: none). The program never calls it.
void onCompanyStepForTests(std::function<void(CompanyStep)> probe);

} // namespace mb::signin
