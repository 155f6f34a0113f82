#include "signin/Users.h"

#include "common/Checks.h"
#include "common/Settings.h"
#include "data/Db.h"
#include "data/EditSave.h"
#include "data/Transaction.h"

#include <sodium.h>
#include <stdexcept>

namespace mb::signin {

using data::DbError;

namespace {

struct HashCost {
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};

HashCost& cost()
{
    static HashCost c;
    return c;
}

std::function<void()>& hashProbe()
{
    static std::function<void()> probe;
    return probe;
}

void initSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok) {
        throw Error(QStringLiteral("libsodium cannot be initialised"));
    }
}

// The scrambler of the original knows only the codes 0 to 255: a stored
// text or a key setting with another character was never scrambled by it,
// so it matches no password.
bool legacyPasswordMatches(const QString& stored, const QString& password)
{
    try {
        return UnscrambleText(stored, programSetting(mb::setting::ScramblerKey)) == password;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace

void useMinimalHashCostForTests()
{
    cost().ops = crypto_pwhash_OPSLIMIT_MIN;
    cost().mem = crypto_pwhash_MEMLIMIT_MIN;
}

void onPasswordHashForTests(std::function<void()> probe)
{
    hashProbe() = std::move(probe);
}

QString hashPassword(const QString& password)
{
    initSodium();
    if (hashProbe()) {
        hashProbe()();
    }
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()), cost().ops, cost().mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw Error(QStringLiteral("Out of memory while hashing a password."));
    }
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    initSodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

UserRow userOfName(const QSqlDatabase& app, const QString& userName)
{
    // An older build took "STRASSE" and "STRAẞE" as two users, and no
    // screen renames or deletes one. A name typed finds, among the users
    // the fold makes one with it: the user of that very spelling; else the
    // one user whose name it spells in other capitals (simple case folding,
    // which keeps ẞ and SS apart, so "straẞe" is STRAẞE and "strasse"
    // STRASSE); else, where the fold alone makes it one of several, the
    // first added.
    QSqlQuery q =
        data::exec(app, QStringLiteral("SELECT uname, UserID, PWord FROM config WHERE uname = ? ORDER BY rowid"), {userName});
    const QString inAnyCase = userName.toCaseFolded();
    std::optional<UserRow> first;
    QList<UserRow> ofThatCase;
    while (q.next()) {
        const QString name = q.value(0).toString();
        const UserRow row{true, q.value(1), q.value(2)};
        if (name == userName) {
            return row;
        }
        if (!first) {
            first = row;
        }
        if (name.toCaseFolded() == inAnyCase) {
            ofThatCase.append(row);
        }
    }
    if (ofThatCase.size() == 1) {
        return ofThatCase.first();
    }
    return first.value_or(UserRow{});
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

QStringList userNames(const QSqlDatabase& app)
{
    QStringList names;
    QSqlQuery q = data::exec(app, QStringLiteral("SELECT uname FROM config ORDER BY rowid"));
    while (q.next()) {
        if (!q.value(0).isNull()) {
            names.append(q.value(0).toString());
        }
    }
    return names;
}

bool hasAnyUser(const QSqlDatabase& app)
{
    return data::scalar(app, QStringLiteral("SELECT 1 FROM config LIMIT 1")).has_value();
}

std::optional<int> signIn(const QSqlDatabase& app, const QString& userName, const QString& password)
{
    const UserRow user = userOfName(app, userName);
    // A row without a password (Null or empty text) or without an id signs
    // nobody in, not even with an empty password box.
    if (!user.found || user.password.isNull() || user.password.toString().isEmpty() || user.id.isNull()) {
        return std::nullopt;
    }
    const QString stored = user.password.toString();
    const int userId = user.id.toInt();
    if (!storedPasswordMatches(stored, password)) {
        return std::nullopt;
    }
    if (isPasswordHash(stored)) {
        return userId;
    }
    // A password as the original stored it: accepted, then kept as a hash,
    // unless it was changed since it was read here (the change stands; this
    // sign-in goes ahead without writing).
    const QString hash = hashPassword(password);
    data::Transaction tx(app);
    if (replacePasswordHash(app, userId, stored, hash)) {
        tx.commit();
    }
    return userId;
}

bool storedPasswordMatches(const QString& stored, const QString& password)
{
    if (stored.isEmpty()) {
        return false;
    }
    return isPasswordHash(stored) ? verifyPassword(stored, password) : legacyPasswordMatches(stored, password);
}

NewUser makeUser(const QString& uname, const QString& password, const QString& group)
{
    NewUser u;
    u.uname = uname;
    u.password = password;
    u.PWord = hashPassword(password);
    u.UGroup = group;
    return u;
}

bool userNameTaken(const QSqlDatabase& app, const QString& userName)
{
    return data::scalar(app, QStringLiteral("SELECT 1 FROM config WHERE uname = ?"), {userName}).has_value();
}

int addUser(const QSqlDatabase& app, const NewUser& user)
{
    data::Transaction::require(app);
    if (user.uname.trimmed().isEmpty()) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("The user name is empty."));
    }
    if (!isPasswordHash(user.PWord)) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("internal error: the password of a new user is not hashed"));
    }
    if (userNameTaken(app, user.uname)) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("The user %1 exists already.").arg(user.uname));
    }
    const int id = data::scalar(app, QStringLiteral("SELECT coalesce(max(UserID), 0) + 1 FROM config"))->toInt();
    data::exec(app,
               QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup, Name, HintQ, HinTA, dob, \"Date\") "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, user.PWord, user.uname, user.UGroup, user.Name, user.HintQ, user.HinTA,
                data::isoDate(user.dob), data::isoDate(QDate::currentDate())});
    return id;
}

QString userGroup(const QSqlDatabase& app, int userId)
{
    return data::scalar(app, QStringLiteral("SELECT UGroup FROM config WHERE UserID = ?"), {userId})
        .value_or(QVariant())
        .toString();
}

bool isAdministrator(const QSqlDatabase& app, int userId)
{
    return userGroup(app, userId) == AdminGroup;
}

Outcome administratorsOnly(const QSqlDatabase& app, int actingUserId)
{
    return isAdministrator(app, actingUserId) ? Outcome::done()
                                              : Outcome::refused(AdministratorsOnlyText, AdministratorsOnlyTitle);
}

bool replacePasswordHash(const QSqlDatabase& app, int userId, const QString& verified, const QString& hash)
{
    data::Transaction::require(app);
    if (!isPasswordHash(hash)) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("internal error: a password to store is not hashed"));
    }
    data::RowSnapshot read{QStringLiteral("config"), {{QStringLiteral("UserID"), userId}},
                           {{QStringLiteral("PWord"), verified}}};
    return data::updateIfUnchanged(app, read, {{QStringLiteral("PWord"), hash}});
}

} // namespace mb::signin
