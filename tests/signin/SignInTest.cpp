/*
 * These tests cover sign-in, password storage, user ids and names, module rights, the first run of
 * an office, and the timing of password hashing. The SignIn fixture gives each test a fresh data
 * folder holding one administrator, added through addUser. The other tests build their own
 * folders. Several tests write config rows with plain SQL, as the services would not make them,
 * and then check how signIn and userIdOf treat those rows. The last test hooks every password hash
 * to prove the database's write lock is free while hashing runs.
 */
#include "common/Checks.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Companies.h"
#include "signin/FirstRun.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mb::signin;

namespace {

// Each test gets a new TestDataFolder, with adminId set to the id addUser returned for the
// administrator.
class SignIn : public ::testing::Test {
protected:
    mb::test::TestDataFolder data;
    int adminId = 0;

    void SetUp() override
    {
        // The cost is lowered before the first hash, so the hashing in SetUp and in the tests
        // stays fast.
        useMinimalHashCostForTests();
        // addUser runs inside an explicit transaction, which is committed before any test reads
        // the row. The same pattern appears in the user-id test.
        mb::data::Transaction tx(data.app());
        adminId = addUser(data.app(), makeUser(QStringLiteral("Admin"), QStringLiteral("Secret9"), AdminGroup));
        tx.commit();
    }
};

} // namespace

TEST_F(SignIn, NameInAnyCapitalsPasswordExactly)
{
    struct Case {
        const char* what;
        QString name;
        QString password;
        bool passes;
    };
    // The name is matched in any capitals, but the password only as typed. The apostrophe and
    // SQL-looking names are treated as ordinary names that no user has, so they fail. A passing
    // case must return the administrator's own id.
    const Case cases[] = {
        {"as stored", QStringLiteral("Admin"), QStringLiteral("Secret9"), true},
        {"name in other capitals", QStringLiteral("ADMIN"), QStringLiteral("Secret9"), true},
        {"password in other capitals", QStringLiteral("Admin"), QStringLiteral("SECRET9"), false},
        {"empty password", QStringLiteral("Admin"), QString(), false},
        {"unknown user", QStringLiteral("Nobody"), QStringLiteral("Secret9"), false},
        {"apostrophe in the name", QStringLiteral("Ad'min"), QStringLiteral("Secret9"), false},
        {"SQL in the name", QStringLiteral("x' OR '1'='1"), QStringLiteral("Secret9"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto id = signIn(data.app(), c.name, c.password);
        EXPECT_EQ(id.has_value(), c.passes);
        if (c.passes) {
            EXPECT_EQ(*id, adminId);
        }
    }
}

// An older build took names the fold makes one as several users; none can
// be renamed or deleted. A name typed finds the user of that very spelling,
// else the one user whose name it spells in other capitals (ẞ and SS stay
// apart), else the first added.
TEST_F(SignIn, ANameDifferingFromOneUsersOnlyInCaseFindsThatUser)
{
    // The ids 901 to 904 are inserted directly, because addUser refuses a name that another user's
    // name folds to. The user-id test shows this with a second user named in other capitals.
    const struct {
        int id;
        const char* name;
    } users[] = {{901, "STRASSE"}, {902, "STRAẞE"}, {903, "ĀSHA"}, {904, "āsha"}};
    for (const auto& u : users) {
        mb::data::exec(data.app(),
                       QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (?, ?, ?, 'USER')"),
                       {u.id, hashPassword(QStringLiteral("pw%1").arg(u.id)), QString::fromUtf8(u.name)});
    }
    // Exact spellings win first. "strasse" has no exact match; only STRASSE spells it in other
    // capitals, since ẞ lowercases to ß, not ss, so it finds 901. "Straße" matches only STRAẞE, so
    // it finds 902. "Āsha" matches both Ā users in other capitals, so the first added, 903, wins.
    const struct {
        const char* typed;
        int finds;
    } cases[] = {
        {"STRASSE", 901}, {"STRAẞE", 902},                    // as spelled
        {"strasse", 901}, {"straẞe", 902}, {"Straße", 902}, {"STRAßE", 902}, // in other capitals
        {"ĀSHA", 903},    {"āsha", 904},                      // as spelled
        {"Āsha", 903},                                        // the case of both: the first added
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(userIdOf(data.app(), typed), std::optional<int>(c.finds));
        // Each user's password is pw followed by its id, so signing in proves the typed name
        // reached that very row.
        EXPECT_EQ(signIn(data.app(), typed, QStringLiteral("pw%1").arg(c.finds)), std::optional<int>(c.finds))
            << "with that user's own password";
    }
}

TEST_F(SignIn, PasswordIsStoredAsAHashNeverReadable)
{
    const QString stored = mb::data::scalar(data.app(), QStringLiteral("SELECT PWord FROM config"))->toString();
    // $argon2id$ is the opening of the standard Argon2id encoded hash string, so the stored value
    // is a hash and not the password.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret9")));
}

TEST_F(SignIn, LegacyScrambledPasswordIsAcceptedOnceAndRewrittenAsHash)
{
    const QString key = QStringLiteral("QwLmTs");
    // The row's PWord is scrambled with ScrambleText and the key, as stored before hashing was
    // used.
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (7, ?, 'RAMESH', 'USER')"),
              {mb::ScrambleText(QStringLiteral("pass'12"), key)});
    // The same password in other capitals fails, because passwords match only exactly. The check
    // after it shows the legacy value is left unconverted.
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("ramesh"), QStringLiteral("PASS'12")));
    EXPECT_FALSE(isPasswordHash(
        mb::data::scalar(data.app(), QStringLiteral("SELECT PWord FROM config WHERE UserID = 7"))->toString()))
        << "a failed attempt writes nothing";

    // The first correct sign-in rewrites the stored value as a hash. The third sign-in then
    // succeeds from that hash, with the name in yet other capitals.
    EXPECT_EQ(signIn(data.app(), QStringLiteral("ramesh"), QStringLiteral("pass'12")), 7);
    EXPECT_TRUE(isPasswordHash(
        mb::data::scalar(data.app(), QStringLiteral("SELECT PWord FROM config WHERE UserID = 7"))->toString()));
    EXPECT_EQ(signIn(data.app(), QStringLiteral("RAMESH"), QStringLiteral("pass'12")), 7);
}

TEST_F(SignIn, LegacyPasswordOrKeyOutsideLatin1SimplyDoesNotMatch)
{
    // U+20AC lies outside Latin-1. A legacy value or key containing it never matches, neither the
    // same text nor the text without it.
    const QString euro(QChar(0x20AC));
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (7, ?, 'RAMESH', 'USER')"),
              {QStringLiteral("pa") + euro + QStringLiteral("ss")});
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("RAMESH"), QStringLiteral("pa") + euro + QStringLiteral("ss")));
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("RAMESH"), QStringLiteral("pass")));

    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (8, ?, 'SURESH', 'USER')"),
              {mb::ScrambleText(QStringLiteral("pw8"), QStringLiteral("QwLmTs"))});
    // With this key, the legacy row scrambled under the earlier key stops matching, while the
    // administrator's hash still verifies.
    mb::setProgramSetting(mb::setting::ScramblerKey, QStringLiteral("Qw") + euro + QStringLiteral("mTs"));
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("SURESH"), QStringLiteral("pw8")));
    EXPECT_EQ(signIn(data.app(), QStringLiteral("Admin"), QStringLiteral("Secret9")), adminId)
        << "hashed passwords do not depend on the key";
    // Removing the stored key brings back the one the row was scrambled with, so the legacy
    // sign-in succeeds again.
    mb::DeleteSetting(QStringLiteral("millbook"), QStringLiteral("Program"), QStringLiteral("ScramblerKey"));
    EXPECT_EQ(signIn(data.app(), QStringLiteral("SURESH"), QStringLiteral("pw8")), 8);
}

TEST_F(SignIn, RowWithoutPasswordOrIdNeverSignsIn)
{
    // A NULL PWord and an empty PWord both refuse an empty password. The empty one is left as it
    // was.
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname) VALUES (9, NULL, 'EMPTY')"));
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("EMPTY"), QString()));
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname) VALUES (10, '', 'BLANK')"));
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("BLANK"), QString())) << "an empty text is no password either";
    EXPECT_EQ(mb::data::scalar(data.app(), QStringLiteral("SELECT PWord FROM config WHERE UserID = 10"))->toString(),
              QString()) << "nothing is written";
}

TEST_F(SignIn, NewUsersTakeTheLargestIdPlusOneAndUniqueNames)
{
    // With 5 the largest id, the next user gets 6, whatever ids lie below. Adding the same name in
    // other capitals throws DbError, and EXPECT_THROW catches it.
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, uname) VALUES (5, 'OLD')"));
    mb::data::Transaction tx(data.app());
    EXPECT_EQ(addUser(data.app(), makeUser(QStringLiteral("SURESH"), QStringLiteral("x"))), 6);
    EXPECT_THROW(addUser(data.app(), makeUser(QStringLiteral("suresh"), QStringLiteral("y"))), mb::data::DbError);
    tx.commit();
    EXPECT_EQ(userNames(data.app()),
              (QStringList{QStringLiteral("Admin"), QStringLiteral("OLD"), QStringLiteral("SURESH")}));
}

TEST(Rights, ModuleLookUpAndEditRight)
{
    const QVector<mb::RightEntry> rights = {
        {QStringLiteral(" 6Account Master"), QStringLiteral("Yes")},
        {QStringLiteral(" 18Grade Mst."), QStringLiteral("No")},
        {QStringLiteral(" 17Commodity Mst."), QStringLiteral("NO")},
        {QStringLiteral(" 5Stock Report"), QStringLiteral("yes")},
        {QStringLiteral(" 6Account Master"), QStringLiteral("No")},
        {QStringLiteral("Packing"), QStringLiteral("Yes")},
    };
    struct Case {
        int module;
        std::optional<bool> expected;
    };
    // Module 6 appears with Yes first and No later, and it gives true, so the first row found
    // decides. Only "Yes" exactly counts: "No", "NO" and "yes" all give false. The captionless
    // "Packing" row answers module 0. Module 4 has no row, so it gives nullopt.
    const Case cases[] = {{6, true}, {18, false}, {17, false}, {5, false}, {0, true}, {4, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(findModuleRight(rights, c.module), c.expected);
    }
    EXPECT_EQ(findModuleRight({}, 6), std::nullopt);
}

TEST(Rights, ModulTextAndCaptions)
{
    // The text is a space, the number, and the caption. moduleNumber must read each module's
    // number back from it.
    EXPECT_EQ(modulText(0), QStringLiteral(" 0Packing"));
    EXPECT_EQ(modulText(17), QStringLiteral(" 17Commodity Mst."));
    EXPECT_EQ(modulText(18), QStringLiteral(" 18Grade Mst."));
    for (const auto& m : modules()) {
        EXPECT_EQ(mb::moduleNumber(modulText(m.number)), m.number);
    }
}

TEST_F(SignIn, GrantingReplacesTheModuleRowWhateverItsCaption)
{
    // The existing row carries an old caption. Granting module 6 must replace it rather than add a
    // second row, and must write the current caption with "No".
    data.exec(data.app(), QStringLiteral("INSERT INTO UserRight (UserID, Modul, YN, CompID) VALUES (?, ' 6Ledger', 'Yes', '001')"),
              {adminId});
    mb::data::Transaction tx(data.app());
    grantModule(data.app(), adminId, QStringLiteral("001"), 6, false);
    tx.commit();
    const auto rights = loadRights(data.app(), adminId, QStringLiteral("001"));
    ASSERT_EQ(rights.size(), 1);
    EXPECT_EQ(rights[0].Modul, QStringLiteral(" 6Account Master"));
    EXPECT_EQ(rights[0].YN, QStringLiteral("No"));
}

namespace {

// The first run of an office: its administrator and its first company.
FirstRunInput shreeYarns()
{
    // The passwords match, the code is 001, and the period runs a full year, so every first-run
    // check takes this input.
    return {QStringLiteral("owner"), QStringLiteral("pw"), QStringLiteral("pw"), QStringLiteral("001"),
            QStringLiteral("SHREE YARNS"), QDate(2026, 4, 1), QDate(2027, 3, 31)};
}

} // namespace

TEST(FirstRun, CreatesAdministratorCompanyAndRightsTogether)
{
    useMinimalHashCostForTests();
    mb::test::TestDataFolder data;
    const FirstRunInput in = shreeYarns();
    // One call makes the administrator, the company and the rights. The following lines check
    // each: the ADMIN group, 19 rights rows for 001, the company database file, and the company's
    // own commst name.
    createFirstRun(data.app(), data.path(), in);

    const auto id = signIn(data.app(), QStringLiteral("OWNER"), QStringLiteral("pw"));
    ASSERT_TRUE(id);
    EXPECT_EQ(userGroup(data.app(), *id), QStringLiteral("ADMIN"));
    EXPECT_EQ(loadRights(data.app(), *id, QStringLiteral("001")).size(), 19);
    EXPECT_TRUE(QFile::exists(QDir(data.path()).filePath(QStringLiteral("001/dataacc.db"))));
    data.openCompany(QStringLiteral("001"));
    EXPECT_EQ(mb::data::scalar(data.company(), QStringLiteral("SELECT comnm FROM commst"))->toString(),
              QStringLiteral("SHREE YARNS"));
}

// The company the first run makes leaves its empty fields NULL; the company
// master's save without a change keeps them so (it stores a blank only for
// a field emptied) and changes nothing.
TEST(FirstRun, TheCompanyItMakesIsSavedUnchangedByTheCompanyMaster)
{
    useMinimalHashCostForTests();
    mb::test::TestDataFolder data;
    const FirstRunInput in = shreeYarns();
    createFirstRun(data.app(), data.path(), in);
    const auto id = signIn(data.app(), QStringLiteral("OWNER"), QStringLiteral("pw"));
    ASSERT_TRUE(id);
    data.openCompany(QStringLiteral("001"));
    const auto appBefore = mb::test::databaseDump(data.app());
    const auto companyBefore = mb::test::databaseDump(data.company());

    auto edit = loadCompanyForEditByCode(data.app(), data.company(), QStringLiteral("001"));
    ASSERT_TRUE(edit);
    // What the master's Save hands over when nothing was typed.
    const mb::Outcome saved = correctCompany(data.app(), data.company(), *id, *edit, blankFilled(edit->record));
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(mb::test::dumpDifferences(appBefore, mb::test::databaseDump(data.app())), "");
    EXPECT_EQ(mb::test::dumpDifferences(companyBefore, mb::test::databaseDump(data.company())), "");
}

TEST(FirstRun, RefusesBadInputAndLeavesNothingWhenTheCompanyCannotBeMade)
{
    useMinimalHashCostForTests();
    mb::test::TestDataFolder data;
    const FirstRunInput good = shreeYarns();
    struct Case {
        const char* what;
        std::function<void(FirstRunInput&)> spoil;
    };
    // Each spoiled field must give a message from checkFirstRun and make createFirstRun throw
    // DbError. "../" fails as not three digits, so no path can leave the data folder.
    const Case cases[] = {
        {"no user name", [](FirstRunInput& i) { i.userName.clear(); }},
        {"passwords differ", [](FirstRunInput& i) { i.passwordAgain = QStringLiteral("pW"); }},
        {"code not three digits", [](FirstRunInput& i) { i.companyCode = QStringLiteral("1A"); }},
        {"code with a path", [](FirstRunInput& i) { i.companyCode = QStringLiteral("../"); }},
        {"no company name", [](FirstRunInput& i) { i.companyName = QStringLiteral("  "); }},
        {"year ends before it starts", [](FirstRunInput& i) { i.periodTo = QDate(2026, 3, 31); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirstRunInput in = good;
        c.spoil(in);
        EXPECT_FALSE(checkFirstRun(in).isEmpty());
        EXPECT_THROW(createFirstRun(data.app(), data.path(), in), mb::data::DbError);
    }
    // The user name box's width, said as every width is.
    FirstRunInput longName = good;
    longName.userName = QString(16, QLatin1Char('A'));
    // The width is given in the same wording as the other first-run limits, for 16 characters
    // against 15.
    EXPECT_EQ(checkFirstRun(longName), QStringLiteral("The user name takes at most 15 characters."));
    // Somebody's database already in the company folder (it holds a company
    // of its own): the company cannot be made, and the administrator is not
    // made either.
    QDir().mkpath(QDir(data.path()).filePath(QStringLiteral("001")));
    {
        // The stray database already holds a commst row with another code, so making company 001
        // there fails.
        QSqlDatabase stray = mb::data::openDatabase(QStringLiteral("stray"), mb::companyDbPath(data.path(), QStringLiteral("001")),
                                                    mb::data::DbKind::Company, mb::data::OpenMode::CreateIfMissing);
        mb::data::exec(stray, QStringLiteral("INSERT INTO commst (comcd, comnm) VALUES ('009', 'OTHER MILLS')"));
    }
    // The handle has already left scope at the block's end, so no copy is live when the connection
    // is closed by name.
    mb::data::closeDatabase(QStringLiteral("stray"));
    EXPECT_THROW(createFirstRun(data.app(), data.path(), good), mb::data::DbError);
    // Because the company could not be made, no user and no rights rows remain. The administrator
    // and the company are made together or not at all.
    EXPECT_FALSE(hasAnyUser(data.app()));
    EXPECT_EQ(mb::data::scalar(data.app(), QStringLiteral("SELECT count(*) FROM UserRight"))->toInt(), 0);
}

// The first run and the company master take one company name: fifty
// characters, on one line. What one refuses the other refuses, naming the
// field, and nothing is made or changed.
TEST(FirstRun, TheCompanyNameTakesWhatTheCompanyMasterTakes)
{
    useMinimalHashCostForTests();
    struct Case {
        const char* what;
        QString name;
        QString firstRunRefusal; // empty: made
        QString masterRefusal;   // empty: saved
    };
    const QString controls = QStringLiteral(" takes no line end, tab or other control character.");
    // Fifty characters pass both services. Fifty-one, or a line end, fail both, each service with
    // its own wording.
    const Case cases[] = {
        {"fifty characters", QString(50, QLatin1Char('S')), {}, {}},
        {"fifty-one characters", QString(51, QLatin1Char('S')),
         QStringLiteral("The company name takes at most 50 characters."),
         QStringLiteral("Company Name takes at most 50 characters.")},
        {"a line end", QStringLiteral("SHREE\nYARNS"), QStringLiteral("The company name") + controls,
         QStringLiteral("Company Name") + controls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            mb::test::TestDataFolder data;
            FirstRunInput in = shreeYarns();
            in.companyName = c.name;
            EXPECT_EQ(checkFirstRun(in), c.firstRunRefusal);
            if (c.firstRunRefusal.isEmpty()) {
                createFirstRun(data.app(), data.path(), in);
                EXPECT_TRUE(hasAnyUser(data.app()));
            } else {
                EXPECT_THROW(createFirstRun(data.app(), data.path(), in), mb::data::DbError);
                EXPECT_FALSE(hasAnyUser(data.app()));
            }
        }
        // A good first run, then a rename through the master. A refusal must name Atext1 and leave
        // both databases as the dumps recorded them.
        mb::test::TestDataFolder data;
        createFirstRun(data.app(), data.path(), shreeYarns());
        const auto id = signIn(data.app(), QStringLiteral("OWNER"), QStringLiteral("pw"));
        ASSERT_TRUE(id);
        data.openCompany(QStringLiteral("001"));
        const auto appBefore = mb::test::databaseDump(data.app());
        const auto companyBefore = mb::test::databaseDump(data.company());
        auto edit = loadCompanyForEditByCode(data.app(), data.company(), QStringLiteral("001"));
        ASSERT_TRUE(edit);
        CompanyRecord renamed = blankFilled(edit->record);
        renamed.comnm = c.name;
        const mb::Outcome saved = correctCompany(data.app(), data.company(), *id, *edit, renamed);
        if (c.masterRefusal.isEmpty()) {
            EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
            continue;
        }
        EXPECT_EQ(saved.message, c.masterRefusal);
        EXPECT_EQ(saved.field, QStringLiteral("Atext1"));
        EXPECT_EQ(mb::test::dumpDifferences(appBefore, mb::test::databaseDump(data.app())), "");
        EXPECT_EQ(mb::test::dumpDifferences(companyBefore, mb::test::databaseDump(data.company())), "");
    }
}

// Hashing a password takes tens of milliseconds at the program's cost; no
// service may hold the database's write lock meanwhile, or every other copy
// of the program waits on it. Each password is hashed while a second
// connection can still take the write lock at once.
TEST(PasswordHashing, NoServiceHashesWhileHoldingTheWriteLock)
{
    useMinimalHashCostForTests();
    mb::test::TestDataFolder data;
    QSqlDatabase other = mb::data::openDatabase(QStringLiteral("hash-probe"), mb::applicationDbPath(data.path()),
                                                mb::data::DbKind::Application);
    // With a zero busy timeout, SQLite reports a held lock at once instead of waiting, so the
    // probe never blocks.
    mb::data::exec(other, QStringLiteral("PRAGMA busy_timeout = 0"));
    int hashes = 0;
    QStringList lockedDuring;
    QString current;
    // The hook runs at every hash. BEGIN IMMEDIATE takes the write lock straight away or fails,
    // and ROLLBACK gives it back. A failure records which step was hashing.
    onPasswordHashForTests([&] {
        ++hashes;
        try {
            mb::data::exec(other, QStringLiteral("BEGIN IMMEDIATE"));
            mb::data::exec(other, QStringLiteral("ROLLBACK"));
        } catch (const mb::data::DbError&) {
            lockedDuring.append(current);
        }
    });

    current = QStringLiteral("first run");
    createFirstRun(data.app(), data.path(),
                   {QStringLiteral("owner"), QStringLiteral("pw1"), QStringLiteral("pw1"), QStringLiteral("001"),
                    QStringLiteral("SHREE YARNS"), QDate(2026, 4, 1), QDate(2027, 3, 31)});
    const int owner = *userIdOf(data.app(), QStringLiteral("owner"));
    current = QStringLiteral("new user");
    // Every field is filled so createUser takes the user and hashes its password.
    NewUser ravi = makeUser(QStringLiteral("RAVI"), QStringLiteral("ravi99"));
    ravi.Name = QStringLiteral("Ravi");
    ravi.HintQ = QStringLiteral("Pet?");
    ravi.HinTA = QStringLiteral("Tommy");
    ravi.dob = QDate(1990, 5, 17);
    EXPECT_TRUE(createUser(data.app(), owner, ravi));
    current = QStringLiteral("own password change");
    EXPECT_EQ(changeOwnPassword(data.app(), owner, QStringLiteral("owner"), QStringLiteral("pw1"),
                                QStringLiteral("pw22"), QStringLiteral("pw22")),
              PasswordChange::Changed);
    current = QStringLiteral("legacy password rewritten at sign-in");
    // The legacy row's hash is made at sign-in, so this step covers the rewrite path too.
    data.exec(data.app(), QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (30, ?, 'OLD', 'USER')"),
              {mb::ScrambleText(QStringLiteral("old1"), QStringLiteral("QwLmTs"))});
    EXPECT_EQ(signIn(data.app(), QStringLiteral("OLD"), QStringLiteral("old1")), 30);

    // The hook is removed before the probe connection is dropped and closed, so no later hash uses
    // a closed connection.
    onPasswordHashForTests({});
    other = QSqlDatabase();
    mb::data::closeDatabase(QStringLiteral("hash-probe"));
    // The four labelled steps each hash at least once. An empty lockedDuring list means none of
    // them held the lock.
    EXPECT_GE(hashes, 4);
    EXPECT_TRUE(lockedDuring.isEmpty()) << lockedDuring.join(QStringLiteral(", ")).toStdString();
}
