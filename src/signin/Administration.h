#pragma once
// The administrators' work on users, passwords, rights and the company
// record, apart from the screens that collect it.

#include "signin/Companies.h"
#include "signin/Users.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>

namespace mb::signin {

// The refusal shown to a user outside the "ADMIN" group who opens one of the
// administrators' screens (users, rights, company master, year ending).
inline const QString AdminOnlyText = QStringLiteral("Only an administrator may open this screen.");
inline const QString AdminOnlyTitle = QStringLiteral("Access Denied");

// ---- New users ---------------------------------------------------------

// The text widths of a new user: the most characters each box of the
// new-user form takes, which checkNewUser checks.
inline constexpr int UserNameWidth = 15;
inline constexpr int PasswordWidth = 12;
inline constexpr int NameWidth = 30;
inline constexpr int HintWidth = 25;

// Which field of the new-user form is at fault.
enum class NewUserFault { None, PasswordMismatch, UserName, Password, Confirmation, Name, HintQ, HintA, BirthDate };

// A fault of a new user's input: its field, what is said of it, naming
// the field and what is wrong ("Name takes no line end, tab or other control
// character."), and whether the new-user form says it besides putting the
// focus on the field. The form says what the focus alone does not point out:
// a field holding more than its box takes (a paste kept whole past the
// typing limit, which the box shows only in part) or a control character;
// not a field left empty or a password too short, nor a mismatch, which has
// its own message.
struct NewUserRefusal {
    NewUserFault fault = NewUserFault::None;
    QString message;
    bool said = false;
};

// The first fault of a new user's input, in the order the form checks it:
// the confirmation first (compared exactly), then each required field; a
// password needs at least 2 characters. A field longer than its box takes
// (user name 15, password 12, name 30, hint question and answer 25), a
// user name of blanks only, a name, user name or hint holding a control
// character (widthRefusal) and a birth date that is no date are faults of
// that field too. The one check of the form and of createUser.
NewUserRefusal checkNewUser(const NewUser& user, const QString& confirmation);

// Adds the user in one transaction, group "USER" whatever the input says.
// The hint answer is kept only as a hash, like the password. Input that the
// form refuses (checkNewUser, with the password as its own confirmation) is
// refused with its message; a name in use, in any capitals, is refused
// ("The user RAVI exists already."), and so is an acting user who is no
// administrator.
Outcome createUser(const QSqlDatabase& app, int actingUserId, NewUser user);

// ---- Change of one's own password --------------------------------------

enum class PasswordChange {
    Changed,
    TooShort,        // the new password has 2 characters or fewer
    Mismatch,        // the re-typed password differs
    NoStoredPassword, // the user's row holds no password: nothing is done
    WrongOldPassword,
};

// Checks and replaces the signed-in user's password. The old password is
// tested exactly as the sign-in tests it. Throws data::DbError when the
// database refuses the change (nothing is changed then).
PasswordChange changeOwnPassword(const QSqlDatabase& app, int userId, const QString& userName,
                                 const QString& oldPassword, const QString& newPassword, const QString& retyped);

// ---- Rights per user and company ---------------------------------------

struct ModuleChoice {
    ModuleChoice() = default;
    ModuleChoice(bool granted_, bool editRight_, QString YN_ = {})
        : granted(granted_), editRight(editRight_), YN(std::move(YN_))
    {
    }

    bool granted = false;   // the module box
    bool editRight = false; // the "EDIT / DELETE" box
    // The `YN` text to store, as the rights screen's Yes/No label reads it:
    // "Yes", "No" once the edit box was unticked, "NO" while it has not been
    // ticked since the screen opened. Empty: "Yes" or "No" by editRight.
    QString YN;
};
using ModuleChoices = std::array<ModuleChoice, 19>;

// The user's rights in a company as the rights screen shows them: a module
// is ticked when it has a row; its edit box when that row's `YN` begins
// with a capital "Y" (a "yes" grants no edit right, so it is not shown as
// one either).
ModuleChoices loadModuleChoices(const QSqlDatabase& app, int userId, const QString& companyCode);

// Rewrites every module of the user in the company: a granted module gets a
// fresh row, any other loses its rows. One transaction: all or nothing.
// Refused to an acting user who is no administrator, and for a user or a
// company that the application database does not hold.
Outcome saveModuleChoices(const QSqlDatabase& app, int actingUserId, int userId, const QString& companyCode,
                          const ModuleChoices& choices);

// The id of a user name (any capitals; among names the fold makes one, the
// user of that very name first); nullopt when there is no such user.
std::optional<int> userIdOf(const QSqlDatabase& app, const QString& userName);

// A user's rights in a company as the rights screen loaded them, so that
// its save writes only over what it showed.
struct UserRights {
    QString userName;
    std::optional<int> userId; // none: no user of that name
    QString companyCode;
    ModuleChoices choices{};   // as the screen shows them
    QStringList rows;          // the rows as read, "Modul|YN" sorted: what the save compares
};

// The rights screen's two actions, by the user name chosen in its list: the
// user's rights in the company (all unticked for a name without a user), and
// their save, refused with "Choose a user first." for such a name. The save
// writes only while the user's rows in the company are still as loaded,
// checked in its transaction; otherwise it writes nothing and answers
// changed by another user (the screen loads them again). A save that is
// done leaves `loaded` holding what it wrote.
UserRights loadUserRights(const QSqlDatabase& app, const QString& userName, const QString& companyCode);
Outcome saveUserRights(const QSqlDatabase& app, int actingUserId, UserRights& loaded, const ModuleChoices& choices);

// ---- Backup -------------------------------------------------------------

// The backup screen's run: the open company's database into a new archive
// in `folder` (signin/Backup.h) with the backup password setting. The
// screen names the database it was opened for (`companyPath`): when the
// connection is on another file by now (a later sign-in, or none), nothing
// is archived. Returns the archive's path; a failure throws Error whose
// message ends with " (BackUp Not complete) Try Later ".
QString backUpCompany(const QSqlDatabase& companyDb, const QString& companyPath, const QString& folder,
                      const QString& workFolder);

// ---- Company record ----------------------------------------------------

// What the company master stores for an empty text field: one blank. An
// empty GST number stays empty, so that it is never taken for a number typed
// (the GSTIN check runs only on one).
CompanyRecord blankFilled(CompanyRecord rec);

} // namespace mb::signin
