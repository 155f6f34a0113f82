#include "signin/Administration.h"

#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Backup.h"
#include "signin/Rights.h"

namespace mb::signin {

using data::DbError;

NewUserFault checkNewUser(const NewUser& user, const QString& confirmation)
{
    if (confirmation != user.password) {
        return NewUserFault::PasswordMismatch;
    }
    if (user.uname.isEmpty()) {
        return NewUserFault::UserName;
    }
    if (user.password.size() < 2) {
        return NewUserFault::Password;
    }
    if (confirmation.isEmpty()) {
        return NewUserFault::Confirmation;
    }
    if (user.Name.isEmpty()) {
        return NewUserFault::Name;
    }
    if (user.HintQ.isEmpty()) {
        return NewUserFault::HintQ;
    }
    if (user.HinTA.isEmpty()) {
        return NewUserFault::HintA;
    }
    return NewUserFault::None;
}

Outcome createUser(const QSqlDatabase& app, int actingUserId, NewUser user)
{
    // Administrators come with the installation; this form only adds users.
    user.UGroup = UserGroup;
    // The answer to the hint question is as good as a password: never kept
    // readable.
    user.HinTA = hashPassword(user.HinTA);
    user.PWord = hashPassword(user.password);
    data::Transaction tx(app);
    if (Outcome allowed = administratorsOnly(app, actingUserId); !allowed) {
        return allowed;
    }
    if (userNameTaken(app, user.uname)) {
        return Outcome::refused(QStringLiteral("The user %1 exists already.").arg(user.uname));
    }
    addUser(app, user);
    tx.commit();
    return Outcome::done();
}

PasswordChange changeOwnPassword(const QSqlDatabase& app, int userId, const QString& userName,
                                 const QString& oldPassword, const QString& newPassword, const QString& retyped)
{
    if (newPassword.size() <= 2) {
        return PasswordChange::TooShort;
    }
    if (retyped != newPassword) {
        return PasswordChange::Mismatch;
    }
    const auto stored = data::scalar(app, QStringLiteral("SELECT PWord FROM config WHERE UserID = ?"), {userId});
    if (!stored || stored->isNull() || stored->toString().isEmpty()) {
        return PasswordChange::NoStoredPassword;
    }
    // The same test as the sign-in's, so that a password the sign-in takes is
    // the one asked for here.
    const std::optional<int> id = signIn(app, userName, oldPassword);
    if (!id || *id != userId) {
        return PasswordChange::WrongOldPassword;
    }
    const QString hash = hashPassword(retyped);
    data::Transaction tx(app);
    setPasswordHash(app, userId, hash);
    tx.commit();
    return PasswordChange::Changed;
}

ModuleChoices loadModuleChoices(const QSqlDatabase& app, int userId, const QString& companyCode)
{
    ModuleChoices out{};
    for (const RightEntry& e : loadRights(app, userId, companyCode)) {
        const int n = moduleNumber(e.Modul);
        if (n < 0 || n >= static_cast<int>(out.size())) {
            continue; // a row of a module this program does not know
        }
        out[n].granted = true;
        if (e.YN.startsWith(QLatin1Char('Y'))) {
            out[n].editRight = true;
        }
    }
    return out;
}

Outcome saveModuleChoices(const QSqlDatabase& app, int actingUserId, int userId, const QString& companyCode,
                          const ModuleChoices& choices)
{
    data::Transaction tx(app);
    if (Outcome allowed = administratorsOnly(app, actingUserId); !allowed) {
        return allowed;
    }
    for (const ModuleInfo& m : modules()) {
        const ModuleChoice& c = choices.at(m.number);
        if (c.granted) {
            const QString yn = !c.YN.isEmpty() ? c.YN : c.editRight ? QStringLiteral("Yes") : QStringLiteral("No");
            grantModuleYN(app, userId, companyCode, m.number, yn);
        } else {
            revokeModule(app, userId, companyCode, m.number);
        }
    }
    tx.commit();
    return Outcome::done();
}

std::optional<int> userIdOf(const QSqlDatabase& app, const QString& userName)
{
    const auto id =
        data::scalar(app, QStringLiteral("SELECT UserID FROM config WHERE uname = ? ORDER BY rowid"), {userName});
    if (!id || id->isNull()) {
        return std::nullopt;
    }
    return id->toInt();
}

ModuleChoices loadUserRights(const QSqlDatabase& app, const QString& userName, const QString& companyCode)
{
    if (const auto id = userIdOf(app, userName)) {
        return loadModuleChoices(app, *id, companyCode);
    }
    return {};
}

Outcome saveUserRights(const QSqlDatabase& app, int actingUserId, const QString& userName,
                       const QString& companyCode, const ModuleChoices& choices)
{
    const auto id = userIdOf(app, userName);
    if (!id) {
        return Outcome::refused(QStringLiteral("Choose a user first."));
    }
    return saveModuleChoices(app, actingUserId, *id, companyCode, choices);
}

QString backUpCompany(const QSqlDatabase& companyDb, const QString& companyPath, const QString& folder,
                      const QString& workFolder)
{
    try {
        if (!companyDb.isOpen() || companyPath.isEmpty() || companyDb.databaseName() != companyPath) {
            throw Error(QStringLiteral("The company database %1 that this backup was opened for is no longer the "
                                       "open company.")
                            .arg(companyPath));
        }
        return makeBackup(companyDb, folder, programSetting(setting::BackupPassword), workFolder);
    } catch (const Error& e) {
        throw Error(e.message() + QStringLiteral(" (BackUp Not complete) Try Later "));
    }
}

CompanyRecord blankFilled(CompanyRecord r)
{
    for (QString* s : {&r.comcd,    &r.comnm,   &r.comadd1, &r.comadd2, &r.comadd3, &r.comcity, &r.facadd1,
                       &r.facadd2,  &r.facadd3, &r.faccity, &r.eccno,   &r.regno,   &r.cstno,   &r.gstno,
                       &r.noti1,    &r.noti2,   &r.tarrifno, &r.regdt,  &r.plano,   &r.Email,   &r.range,
                       &r.div,      &r.collec,  &r.job,     &r.Path}) {
        if (s->isEmpty()) {
            *s = QStringLiteral(" ");
        }
    }
    return r;
}

} // namespace mb::signin
