#include "signin/Administration.h"

#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Backup.h"
#include "signin/Rights.h"

namespace mb::signin {

using data::DbError;

namespace {

// The lengths the new-user form's boxes take.
constexpr int UserNameWidth = 15;
constexpr int PasswordWidth = 12;
constexpr int NameWidth = 30;
constexpr int HintWidth = 25;

bool missingOrLong(const QString& text, int width)
{
    return text.isEmpty() || text.size() > width;
}

} // namespace

NewUserFault checkNewUser(const NewUser& user, const QString& confirmation)
{
    if (confirmation != user.password) {
        return NewUserFault::PasswordMismatch;
    }
    if (missingOrLong(user.uname, UserNameWidth)) {
        return NewUserFault::UserName;
    }
    if (user.password.size() < 2 || user.password.size() > PasswordWidth) {
        return NewUserFault::Password;
    }
    if (confirmation.isEmpty()) {
        return NewUserFault::Confirmation;
    }
    if (missingOrLong(user.Name, NameWidth)) {
        return NewUserFault::Name;
    }
    if (missingOrLong(user.HintQ, HintWidth)) {
        return NewUserFault::HintQ;
    }
    if (missingOrLong(user.HinTA, HintWidth)) {
        return NewUserFault::HintA;
    }
    if (!user.dob.isValid()) {
        return NewUserFault::BirthDate;
    }
    return NewUserFault::None;
}

QString newUserFaultText(NewUserFault fault)
{
    switch (fault) {
    case NewUserFault::None:
        return {};
    case NewUserFault::PasswordMismatch:
        return QStringLiteral(" MissMatch PassWord ");
    case NewUserFault::UserName:
        return QStringLiteral("Type the User Name, at most %1 characters.").arg(UserNameWidth);
    case NewUserFault::Password:
        return QStringLiteral("The User PassWord must have 2 to %1 characters.").arg(PasswordWidth);
    case NewUserFault::Confirmation:
        return QStringLiteral("Type the password again in Conform.");
    case NewUserFault::Name:
        return QStringLiteral("Type the Name, at most %1 characters.").arg(NameWidth);
    case NewUserFault::HintQ:
        return QStringLiteral("Type the Hint Quation, at most %1 characters.").arg(HintWidth);
    case NewUserFault::HintA:
        return QStringLiteral("Type the Hint Answer, at most %1 characters.").arg(HintWidth);
    case NewUserFault::BirthDate:
        return QStringLiteral("The Birth Date is no date.");
    }
    return {};
}

Outcome createUser(const QSqlDatabase& app, int actingUserId, NewUser user)
{
    // The form's own check: the service is its last gate, not its only one.
    if (const NewUserFault fault = checkNewUser(user, user.password); fault != NewUserFault::None) {
        return Outcome::refused(newUserFaultText(fault));
    }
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
