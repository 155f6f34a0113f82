#pragma once
// The first run of an installation: the first administrator and the first
// company, made together.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace mb::signin {

struct FirstRunInput {
    QString userName;
    QString password;
    QString passwordAgain;
    QString companyCode;
    QString companyName;
    QDate periodFrom;
    QDate periodTo;
};

// The first fault of the input: a message for the user and the field that
// holds it (the screen puts the caret there).
enum class FirstRunField { None, UserName, Password, PasswordAgain, CompanyCode, CompanyName, Period };
struct FirstRunFault {
    QString message; // empty: no fault
    FirstRunField field = FirstRunField::None;
};
FirstRunFault firstRunFault(const FirstRunInput& in);

// The message of the first fault, or an empty text.
QString checkFirstRun(const FirstRunInput& in);

// Creates the administrator (group "ADMIN"), the company (its `commst` row,
// folder and database) and the administrator's rights to every module in
// it, all or nothing. Throws data::DbError with a message for the user.
void createFirstRun(const QSqlDatabase& app, const QString& dataFolder, const FirstRunInput& in);

} // namespace mb::signin
