/*
 * Checks first-run input one field at a time and stops at the first fault, which the screen uses
 * to place the caret. createFirstRun runs that check again and then, in one application
 * transaction, adds the administrator, grants the rights and creates the company. The transaction
 * is committed only after createCompany succeeds, so anything that throws leaves it uncommitted.
 */
#include "signin/FirstRun.h"

#include "common/Checks.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Companies.h"
#include "signin/Rights.h"
#include "signin/Users.h"

namespace mb::signin {

FirstRunFault firstRunFault(const FirstRunInput& in)
{
    using F = FirstRunField;
    // The order of these checks decides which field gets the caret when several fields are wrong.
    if (in.userName.trimmed().isEmpty()) {
        return {QStringLiteral("Type the administrator's user name."), F::UserName};
    }
    if (const auto message = widthRefusal(QStringLiteral("The user name"), in.userName, UserNameWidth)) {
        return {*message, F::UserName};
    }
    if (in.password.isEmpty()) {
        return {QStringLiteral("Type a password."), F::Password};
    }
    // An empty password has already been refused, so a mismatch here means two non-empty passwords
    // that differ.
    if (in.password != in.passwordAgain) {
        return {QStringLiteral("The two passwords differ; type them again."), F::PasswordAgain};
    }
    if (!isValidCompanyCode(in.companyCode)) {
        return {QStringLiteral("The company code must be three digits, for example 001."), F::CompanyCode};
    }
    if (in.companyName.trimmed().isEmpty()) {
        return {QStringLiteral("Type the company name."), F::CompanyName};
    }
    if (const auto message = widthRefusal(QStringLiteral("The company name"), in.companyName, CompanyNameWidth)) {
        return {*message, F::CompanyName};
    }
    // Equal dates pass; an invalid date gets the same message as a reversed period.
    if (!in.periodFrom.isValid() || !in.periodTo.isValid() || in.periodTo < in.periodFrom) {
        return {QStringLiteral("The last day of the financial year must not come before the first."), F::Period};
    }
    return {};
}

QString checkFirstRun(const FirstRunInput& in)
{
    return firstRunFault(in).message;
}

void createFirstRun(const QSqlDatabase& app, const QString& dataFolder, const FirstRunInput& in)
{
    // Checked again here, so a caller that skipped firstRunFault still gets a DbError carrying the
    // message.
    const QString fault = checkFirstRun(in);
    if (!fault.isEmpty()) {
        throw data::DbError(data::DbError::Kind::Failed, fault);
    }
    // The user name is trimmed, but the password is kept exactly as typed.
    NewUser admin = makeUser(in.userName.trimmed(), in.password, AdminGroup);
    admin.Name = admin.uname;
    data::Transaction tx(app);
    // Checked under the write lock: two copies started on a new data folder
    // make one first administrator, not two.
    if (hasAnyUser(app)) {
        throw data::DbError(data::DbError::Kind::Failed,
                            QStringLiteral("This installation has its administrator already; sign in."));
    }
    const int id = addUser(app, admin);
    // The rights name the company code before the company exists; both are in this uncommitted
    // transaction.
    grantAllModules(app, id, in.companyCode);

    CompanyRecord company;
    company.comcd = in.companyCode;
    company.comnm = in.companyName.trimmed();
    company.per1 = in.periodFrom;
    company.per2 = in.periodTo;
    // 'Y' marks the company for listCompanies' marked list, and tarrifno "1" gives its sort key.
    company.range = QStringLiteral("Y");
    company.tarrifno = QStringLiteral("1");
    // Last: it creates files, and removes them again when it fails.
    if (const Outcome made = createCompany(app, dataFolder, id, company); !made) {
        throw data::DbError(data::DbError::Kind::Failed, made.message);
    }
    tx.commit();
}

} // namespace mb::signin
