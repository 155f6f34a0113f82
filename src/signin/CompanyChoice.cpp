/*
 * Lists the companies a user may choose after sign-in and opens the chosen one. listCompanies
 * reads the user's rights rows, then the marked or all `commst` rows through companies, and keeps
 * those the user has rights in unless he is an administrator. chooseCompany checks the code and
 * file, then opens the company database on a throwaway connection to align its copy with the
 * application row. It checks the record's name and period and loads the rights, and only after
 * that repoints the shared company connection and fills the program-wide globals.
 */
#include "signin/CompanyChoice.h"

#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Scratch.h"
#include "signin/Companies.h"
#include "signin/Rights.h"
#include "signin/Users.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>

namespace mb::signin {

namespace {

// Rows come in tarrifno order, then rowid, so companies with the same sort key keep the order they
// were written in.
QVector<CompanyListEntry> companies(const QSqlDatabase& app, bool marked)
{
    const QString sql = marked ? QStringLiteral("SELECT comcd, comnm, per1, per2 FROM commst WHERE \"range\" = 'Y' "
                                                "ORDER BY tarrifno, rowid")
                               : QStringLiteral("SELECT comcd, comnm, per1, per2 FROM commst ORDER BY tarrifno, rowid");
    QVector<CompanyListEntry> out;
    QSqlQuery q = data::exec(app, sql);
    while (q.next()) {
        // Entries are built in the struct's order, name, period and code, so column 1 (comnm)
        // comes first and column 0 (comcd) last.
        out.append({q.value(1).toString(), periodText(data::dateFromIso(q.value(2)), data::dateFromIso(q.value(3))),
                    q.value(0).toString()});
    }
    return out;
}

} // namespace

QString periodText(const QDate& from, const QDate& to)
{
    return QStringLiteral("     ") + FormatDate(from, QStringLiteral("mmm - yy")) + QStringLiteral(" To ") +
           FormatDate(to, QStringLiteral("mmm - yy"));
}

CompanyList listCompanies(const QSqlDatabase& app, int userId, bool showAll)
{
    CompanyList list;
    QSet<QString> rightsCompanies;
    // DISTINCT gives one code per company, however many module rows the user has there.
    QSqlQuery q = data::exec(app, QStringLiteral("SELECT DISTINCT CompID FROM UserRight WHERE UserID = ?"), {userId});
    while (q.next()) {
        rightsCompanies.insert(q.value(0).toString());
    }
    if (rightsCompanies.isEmpty()) {
        list.accessDenied = true;
        return list;
    }
    list.isAdmin = isAdministrator(app, userId);
    QVector<CompanyListEntry> all = companies(app, !showAll);
    // When no company is marked 'Y', the unmarked query runs so the list is not empty; with
    // showAll the first query was already the unmarked one.
    if (all.isEmpty() && !showAll) {
        all = companies(app, false);
    }
    for (const auto& c : all) {
        // Rights name their company by its code exactly as written.
        if (list.isAdmin || rightsCompanies.contains(c.code)) {
            list.entries.append(c);
        }
    }
    return list;
}

ChoiceResult chooseCompany(const QString& dataFolder, const QString& code, int userId, bool isAdmin)
{
    using Outcome = ChoiceResult::Outcome;
    if (code.isEmpty()) {
        return {};
    }
    // Set before any check because SettingsAppName is built from it at the end.
    globals().CompanyCode = code;
    const QString path = companyDbPath(dataFolder, code);
    if (!isValidCompanyCode(code) || !QFileInfo(path).isFile()) {
        return {Outcome::Refused,
                QStringLiteral("The database of company %1 is missing:\n%2").arg(code, path),
                QStringLiteral("Company")};
    }
    // A unique connection name, so checking the company never touches the CompanyDb connection,
    // which is only repointed once every check has passed.
    const QString probe = QStringLiteral("choice-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<CompanyRecord> rec;
    QString failure;
    {
        // The probe is closed however it ends.
        const auto closeProbe = qScopeGuard([&probe] { data::closeDatabase(probe); });
        try {
            // The company database's copy of its row is what the program
            // reads from here on; when a correction was cut off between its
            // two writes, the copy is brought back to the application
            // database's row.
            QSqlDatabase db = data::openDatabase(probe, path, data::DbKind::Company);
            rec = alignCompanyCopy(data::appDb(), db, code);
            if (!rec) {
                failure = QStringLiteral("Company %1 is not in the company list.").arg(code);
            }
        } catch (const data::DbError& e) {
            // A failure to open the database or to align its copy turns into the refusal below.
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        return {Outcome::Refused, QStringLiteral("The database of company %1 cannot be opened.\n%2").arg(code, failure),
                QStringLiteral("Company")};
    }
    // Both period dates must be valid and the name must be more than blanks.
    if (!rec || rec->comnm.trimmed().isEmpty() || !rec->per1.isValid() || !rec->per2.isValid()) {
        return {Outcome::Refused,
                QStringLiteral("The company record of %1 has no name or no accounting period.").arg(code),
                QStringLiteral("Company")};
    }

    const QVector<RightEntry> rights = loadRights(data::appDb(), userId, code);
    // An administrator opens a company even without rights rows in it; any other user without them
    // ends the program.
    if (rights.isEmpty() && !isAdmin) {
        return {Outcome::EndProgram, QStringLiteral("Access Denaid..  Call Admin"), QString()};
    }

    try {
        // Reopening under CompanyDbName replaces the connection the rest of the program reads
        // through.
        data::openDatabase(data::CompanyDbName, path, data::DbKind::Company);
    } catch (const data::DbError& e) {
        // The company connection goes back to the application database, as
        // before the choice.
        data::openDatabase(data::CompanyDbName, applicationDbPath(dataFolder), data::DbKind::Application);
        return {Outcome::Refused, QStringLiteral("The database of company %1 cannot be opened.\n%2").arg(code, e.message()),
                QStringLiteral("Company")};
    }
    data::dropLeftoverWorkTables(data::companyDb());

    Globals& g = globals();
    g.IsAdmin = isAdmin;
    g.PeriodTo = rec->per2;
    g.PeriodFrom = rec->per1;
    g.CompanyName = rec->comnm;
    g.CompanyAddress1 = rec->comadd1;
    g.CompanyAddress2 = rec->comadd2;
    g.CompanyAddress3 = rec->comadd3;
    g.CompanyCity = rec->comcity;
    g.CompanyEccNo = rec->eccno;
    g.CompanyCollectorate = rec->collec;
    g.CompanyDivision = rec->div;
    // A fixed value, not rec->range, which holds the listing mark 'Y' that listCompanies filters
    // on.
    g.CompanyRange = QStringLiteral("II");
    g.CompanyPlaNo = rec->plano;
    g.CompanyGstin = rec->GstTNo;
    g.SenderEmail = rec->Email;
    // For example, the name "Mills" with code "001" gives "Mills001".
    g.SettingsAppName = g.CompanyName + g.CompanyCode;
    // Rights of an earlier choice never carry over to this company.
    g.RightsArray = rights;
    return {Outcome::Opened, {}, {}};
}

} // namespace mb::signin
