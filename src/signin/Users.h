#pragma once
// Users of the installation (`config` of the application database):
// sign-in, the first administrator, new users and passwords.
//
// Passwords are kept as Argon2id hash strings. A row that still holds the
// scrambled password of the original is accepted once, by unscrambling it
// with the scrambler key setting, and rewritten as a hash at that sign-in.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace mb::signin {

inline const QString AdminGroup = QStringLiteral("ADMIN");
inline const QString UserGroup = QStringLiteral("USER");

// An Argon2id hash string of the password (with its own salt).
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);
bool isPasswordHash(const QString& stored);

// Makes hashing cheap for tests; the program never calls it.
void useMinimalHashCostForTests();
// Calls `probe` each time a password is hashed (empty: no probe); tests use
// it to see what is locked meanwhile. The program never calls it.
void onPasswordHashForTests(std::function<void()> probe);

// The row of a user name (any capitals): among the names the fold makes
// one, the user of that very name; else the one user of that name in
// other capitals (simple case folding: "straẞe" is STRAẞE, not STRASSE);
// else the first added.
struct UserRow {
    bool found = false;
    QVariant id;       // UserID
    QVariant password; // PWord as stored
};
UserRow userOfName(const QSqlDatabase& app, const QString& userName);

// The user names for the sign-in list, in the order the rows were added.
QStringList userNames(const QSqlDatabase& app);

bool hasAnyUser(const QSqlDatabase& app);

// The user id when the name (any capitals; among names the fold makes one,
// the user userOfName finds) and the password (exact) match;
// nullopt otherwise, whatever the reason. A legacy scrambled password that
// matches is rewritten as a hash.
std::optional<int> signIn(const QSqlDatabase& app, const QString& userName, const QString& password);

struct NewUser {
    QString uname;
    QString password; // as typed, for the checks of the form
    // The stored form of the password, its hash. It is made before the write
    // transaction opens (makeUser, createUser), because hashing takes tens of
    // milliseconds and the database's write lock must not wait on it.
    QString PWord;
    QString UGroup = UserGroup;
    QString Name;
    QString HintQ;
    QString HinTA;
    QDate dob;
};

// A new user with the password hashed.
NewUser makeUser(const QString& uname, const QString& password, const QString& group = UserGroup);

// Whether a user of that name exists, in any capitals.
bool userNameTaken(const QSqlDatabase& app, const QString& userName);

// Adds a user with the next id (the largest plus one) and the hash in
// user.PWord. A name that is already taken (userNameTaken) throws
// data::DbError: the use case refuses it before. The caller holds the
// transaction.
int addUser(const QSqlDatabase& app, const NewUser& user);

// Whether the user is an administrator: group "ADMIN", exactly as stored.
bool isAdministrator(const QSqlDatabase& app, int userId);

// The services that change users, rights and companies take the acting
// user and run this first, inside their transaction: done for an
// administrator, else refused with AdministratorsOnlyText.
inline const QString AdministratorsOnlyText = QStringLiteral("Only an administrator may change users, rights or companies.");
inline const QString AdministratorsOnlyTitle = QStringLiteral("Access Denied");
Outcome administratorsOnly(const QSqlDatabase& app, int actingUserId);

// The group of a user ("ADMIN" for administrators); empty when unknown.
QString userGroup(const QSqlDatabase& app, int userId);

// Whether the typed password is the one stored: a hash verified, or a
// password as the original stored it, unscrambled and compared exactly. An
// empty stored value matches nothing.
bool storedPasswordMatches(const QString& stored, const QString& password);

// Replaces the stored password of a user by a hash of hashPassword(), only
// while the stored value is still `verified` (compared exactly), the one the
// typed password was checked against: a change made meanwhile by another
// sign-in or password change is never overwritten. Returns whether it was
// written. The caller holds the transaction and hashed before opening it.
bool replacePasswordHash(const QSqlDatabase& app, int userId, const QString& verified, const QString& hash);

} // namespace mb::signin

#include "common/Settings.h"

namespace mb::signin::setting {
// A user name and password that the sign-in fills in and submits by itself
// when it opens. Empty (the default): nothing is filled in.
inline constexpr ProgramSetting DefaultSignInUser{"DefaultSignInUser", ""};
inline constexpr ProgramSetting DefaultSignInPassword{"DefaultSignInPassword", ""};
} // namespace mb::signin::setting
