#include "signin/Administration.h"

#include "common/Checks.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Backup.h"
#include "signin/Rights.h"

namespace mb::signin {

using data::DbError;

namespace {

// The fault of a required text of the new-user form, naming its field:
// left empty (the form only puts the focus on it), longer than its box
// takes, or holding a control character (both said by the form too: the box
// shows only a part of a long text and a control character as nothing);
// nullopt when it fits.
std::optional<NewUserRefusal> requiredTextRefusal(NewUserFault fault, const char* field, const QString& text,
                                                  int width)
{
    const QString ask = QStringLiteral("Type the %1, at most %2 characters.").arg(QLatin1String(field)).arg(width);
    if (text.isEmpty()) {
        return NewUserRefusal{fault, ask, false};
    }
    // Width 0: the control characters alone.
    if (auto control = widthRefusal(QLatin1String(field), text, 0)) {
        return NewUserRefusal{fault, std::move(*control), true};
    }
    if (text.size() > width) {
        return NewUserRefusal{fault, ask, true};
    }
    return std::nullopt;
}

} // namespace

NewUserRefusal checkNewUser(const NewUser& user, const QString& confirmation)
{
    if (confirmation != user.password) {
        return {NewUserFault::PasswordMismatch, QStringLiteral(" MissMatch PassWord "), false};
    }
    if (auto refused = requiredTextRefusal(NewUserFault::UserName, "User Name", user.uname, UserNameWidth)) {
        return *refused;
    }
    // Blanks alone name nobody; the box does not look empty, so it is said.
    if (user.uname.trimmed().isEmpty()) {
        return {NewUserFault::UserName,
                QStringLiteral("Type the User Name, at most %1 characters.").arg(UserNameWidth), true};
    }
    if (user.password.size() < 2 || user.password.size() > PasswordWidth) {
        return {NewUserFault::Password, QStringLiteral("The User PassWord must have 2 to %1 characters.").arg(PasswordWidth),
                user.password.size() > PasswordWidth};
    }
    if (confirmation.isEmpty()) {
        return {NewUserFault::Confirmation, QStringLiteral("Type the password again in Conform."), false};
    }
    const struct {
        NewUserFault fault;
        const char* field;
        const QString& text;
        int width;
    } texts[] = {
        {NewUserFault::Name, "Name", user.Name, NameWidth},
        {NewUserFault::HintQ, "Hint Quation", user.HintQ, HintWidth},
        {NewUserFault::HintA, "Hint Answer", user.HinTA, HintWidth},
    };
    for (const auto& t : texts) {
        if (auto refused = requiredTextRefusal(t.fault, t.field, t.text, t.width)) {
            return *refused;
        }
    }
    if (!user.dob.isValid()) {
        return {NewUserFault::BirthDate, QStringLiteral("The Birth Date is no date."), false};
    }
    return {};
}

Outcome createUser(const QSqlDatabase& app, int actingUserId, NewUser user)
{
    // The form's own check: the service is its last gate, not its only one.
    if (const NewUserRefusal refused = checkNewUser(user, user.password); refused.fault != NewUserFault::None) {
        return Outcome::refused(refused.message);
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
    // The same test as the sign-in's (the first user of the name, the
    // password compared as it compares it), so that a password the sign-in
    // takes is the one asked for here.
    const QString verified = stored->toString();
    if (userIdOf(app, userName) != userId || !storedPasswordMatches(verified, oldPassword)) {
        return PasswordChange::WrongOldPassword;
    }
    const QString hash = hashPassword(retyped);
    data::Transaction tx(app);
    // Changed meanwhile (another change of this password, or its rewrite at
    // a sign-in): the old password typed here is no longer the password.
    if (!replacePasswordHash(app, userId, verified, hash)) {
        return PasswordChange::WrongOldPassword;
    }
    tx.commit();
    return PasswordChange::Changed;
}

namespace {

// The rights screen's boxes for the rows of one user in one company.
ModuleChoices choicesOf(const QVector<RightEntry>& rights)
{
    ModuleChoices out{};
    for (const RightEntry& e : rights) {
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

// The rows as text, sorted: two readings are the same rights when the lists
// are equal (exactly: capitals count).
QStringList rowsText(const QVector<RightEntry>& rights)
{
    QStringList out;
    for (const RightEntry& e : rights) {
        out.append(e.Modul + QLatin1Char('|') + e.YN);
    }
    out.sort();
    return out;
}

QStringList rightsRows(const QSqlDatabase& app, int userId, const QString& companyCode)
{
    return rowsText(loadRights(app, userId, companyCode));
}

// What the rights screen's list and the open company ensure: rights are
// written only for a user and a company that exist. Inside the transaction.
Outcome rightsTargetRefusal(const QSqlDatabase& app, int actingUserId, int userId, const QString& companyCode)
{
    if (Outcome allowed = administratorsOnly(app, actingUserId); !allowed) {
        return allowed;
    }
    if (!data::scalar(app, QStringLiteral("SELECT 1 FROM config WHERE UserID = ?"), {userId})) {
        return Outcome::refused(QStringLiteral("There is no user with the id %1.").arg(userId));
    }
    if (!loadCompany(app, companyCode)) {
        return Outcome::refused(companyNotListedText(companyCode));
    }
    return Outcome::done();
}

void writeModuleChoices(const QSqlDatabase& app, int userId, const QString& companyCode, const ModuleChoices& choices)
{
    for (const ModuleInfo& m : modules()) {
        const ModuleChoice& c = choices.at(m.number);
        if (c.granted) {
            const QString yn = !c.YN.isEmpty() ? c.YN : c.editRight ? QStringLiteral("Yes") : QStringLiteral("No");
            grantModuleYN(app, userId, companyCode, m.number, yn);
        } else {
            revokeModule(app, userId, companyCode, m.number);
        }
    }
}

} // namespace

ModuleChoices loadModuleChoices(const QSqlDatabase& app, int userId, const QString& companyCode)
{
    return choicesOf(loadRights(app, userId, companyCode));
}

Outcome saveModuleChoices(const QSqlDatabase& app, int actingUserId, int userId, const QString& companyCode,
                          const ModuleChoices& choices)
{
    data::Transaction tx(app);
    if (Outcome refused = rightsTargetRefusal(app, actingUserId, userId, companyCode); !refused) {
        return refused;
    }
    writeModuleChoices(app, userId, companyCode, choices);
    tx.commit();
    return Outcome::done();
}

std::optional<int> userIdOf(const QSqlDatabase& app, const QString& userName)
{
    const UserRow user = userOfName(app, userName);
    if (!user.found || user.id.isNull()) {
        return std::nullopt;
    }
    return user.id.toInt();
}

UserRights loadUserRights(const QSqlDatabase& app, const QString& userName, const QString& companyCode)
{
    UserRights r;
    r.userName = userName;
    r.companyCode = companyCode;
    r.userId = userIdOf(app, userName);
    if (r.userId) {
        // One reading gives the boxes shown and the rows the save compares.
        const QVector<RightEntry> rights = loadRights(app, *r.userId, companyCode);
        r.choices = choicesOf(rights);
        r.rows = rowsText(rights);
    }
    return r;
}

Outcome saveUserRights(const QSqlDatabase& app, int actingUserId, UserRights& loaded, const ModuleChoices& choices)
{
    if (!loaded.userId) {
        return Outcome::refused(QStringLiteral("Choose a user first."));
    }
    const int userId = *loaded.userId;
    data::Transaction tx(app);
    if (Outcome refused = rightsTargetRefusal(app, actingUserId, userId, loaded.companyCode); !refused) {
        return refused;
    }
    if (rightsRows(app, userId, loaded.companyCode) != loaded.rows) {
        return Outcome::changedByOther(QStringLiteral("User Rights"));
    }
    writeModuleChoices(app, userId, loaded.companyCode, choices);
    QStringList written = rightsRows(app, userId, loaded.companyCode);
    tx.commit();
    loaded.rows = std::move(written);
    loaded.choices = choices;
    return Outcome::done();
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
    for (QString CompanyRecord::*field : blankFilledFields()) {
        if ((r.*field).isEmpty()) {
            r.*field = QStringLiteral(" ");
        }
    }
    return r;
}

} // namespace mb::signin
