#pragma once
// The choice of company and financial year after sign-in: which companies a
// user is offered, and opening the chosen one (its database on CompanyDb,
// its record and the user's rights in the program-wide state).

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace mb::signin {

struct CompanyListEntry {
    QString name;   // comnm
    QString period; // five blanks, "Apr - 26 To Mar - 27"
    QString code;   // comcd
};

struct CompanyList {
    bool accessDenied = false; // the user has no rights row in any company
    bool isAdmin = false;
    QVector<CompanyListEntry> entries;
};

// The companies in `tarrifno` order: those marked for listing (`range` 'Y'),
// or all of them when `showAll` is set or none is marked. An administrator
// sees every such company; any other user only those where he has rights
// rows. A user without any rights row is denied, administrators included.
CompanyList listCompanies(const QSqlDatabase& app, int userId, bool showAll);

// The accounting period as the list shows it.
QString periodText(const QDate& from, const QDate& to);

struct ChoiceResult {
    enum class Outcome {
        NothingChosen, // the empty row below the list
        Opened,        // the company is open; show the main window
        Refused,       // a message; the user stays on the company choice
        EndProgram,    // a message; then the program ends
    };
    Outcome outcome = Outcome::NothingChosen;
    QString message;
    QString title;
};

// Opens the chosen company: checks its folder, database and record, loads
// the user's rights there (emptying those of any earlier choice), fills the
// company variables and `SettingsAppName`, and points CompanyDb at the
// company's database. Refusals leave CompanyDb where it was.
ChoiceResult chooseCompany(const QString& dataFolder, const QString& code, int userId, bool isAdmin);

} // namespace mb::signin
