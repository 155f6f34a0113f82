// The administrators' work without screens: users, passwords, rights, the
// company record, the backup and the exit's clean-up.

#include "common/Globals.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Backup.h"
#include "signin/CompanyChoice.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/Utilities.h"
#include "support/Fixture.h"
#include "support/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

#include "AdminData.h"

using namespace mb::signin;
using mb::data::DbError;

namespace {

// Fixture giving each test a fresh data folder holding companies 001 and 002 and one
// administrator, whose id is kept in admin; its helpers add users through the same service the
// new-user form calls and read back the raw rights rows.
class Admin : public ::testing::Test {
protected:
    mb::test::TestDataFolder data;
    // Id of the administrator added in SetUp; tests measure new ids against it, the first user
    // created getting admin + 1.
    int admin = 0;

    void SetUp() override
    {
        // Runs before each test, so every test starts from the same two companies and
        // administrator, with nothing left by the one before.
        admin = mb::test::addTwoCompaniesAndAdmin(data);
    }

    // Adds the user through the new-user form's service; his id.
    int create(const QString& name, const QString& password)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; a failed creation is recorded and the test goes on.
        EXPECT_TRUE(createUser(data.app(), admin, newUser(name, password)));
        // Looks the user up again by name; 0 stands for a name the lookup did not find.
        return userIdOf(data.app(), name).value_or(0);
    }

    // Fills the full name, hint question, hint answer and date of birth on top of makeUser, so the
    // record passes checkNewUser with no fault, as the "complete" case below shows.
    static NewUser newUser(const QString& name, const QString& password)
    {
        NewUser u = makeUser(name, password);
        u.Name = QStringLiteral("Ravi Kumar");
        u.HintQ = QStringLiteral("Pet?");
        u.HinTA = QStringLiteral("Tommy");
        u.dob = QDate(1990, 5, 17);
        return u;
    }

    // Rows come in rowid order, that is the order they were inserted, so tests can check which
    // rows a save kept, rewrote or added.
    QList<QVariantList> rightsRows(int userId)
    {
        return mb::data::rows(data.app(),
                              QStringLiteral("SELECT Modul, YN, CompID FROM UserRight WHERE UserID = ? ORDER BY rowid"),
                              {userId});
    }
};

} // namespace

// The whole road: an administrator adds a user and grants him rights in one
// company; the user signs in, is offered that company only, opens it and
// holds the granted entries only; then he changes his password.
TEST_F(Admin, NewUserGetsRightsSignsInAndChangesHisPassword)
{
    // The first user created after the administrator gets the next id.
    const int ravi = create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    EXPECT_EQ(ravi, admin + 1);
    EXPECT_EQ(userGroup(data.app(), ravi), UserGroup);

    // Indexed by module number; value-initialised, so every module not set below stays ungranted.
    ModuleChoices choices{};
    choices[0] = {true, true};   // Packing, with edit
    choices[5] = {true, false};  // Stock Report
    choices[7] = {false, true};  // edit box alone grants nothing
    // The administrator saves for the new user in company 002 alone; company 001 gets no row.
    saveModuleChoices(data.app(), admin, ravi, QStringLiteral("002"), choices);

    // Signing in as "ravi" finds the user created as "Ravi": the name is matched without regard to
    // capitals.
    EXPECT_EQ(signIn(data.app(), QStringLiteral("ravi"), QStringLiteral("pass12")), ravi);
    // Only the company where the user holds rights is offered.
    const CompanyList list = listCompanies(data.app(), ravi, false);
    ASSERT_FALSE(list.accessDenied);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].code, QStringLiteral("002"));

    // Opening the company loads the user's rights for it into the shared globals read just below.
    const ChoiceResult opened = chooseCompany(data.path(), QStringLiteral("002"), ravi, false);
    ASSERT_EQ(opened.outcome, ChoiceResult::Outcome::Opened) << opened.message.toStdString();
    const auto& rights = mb::globals().RightsArray;
    // findModuleRight gives true for a module granted with edit, false for one granted without,
    // and no value for one not granted, so module 7, where only the edit box was ticked, has no
    // entry at all.
    EXPECT_EQ(findModuleRight(rights, 0), std::optional<bool>(true));
    EXPECT_EQ(findModuleRight(rights, 5), std::optional<bool>(false));
    for (int m : {1, 6, 7, 17, 18}) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(findModuleRight(rights, m).has_value());
    }

    // Takes the user id and name, then old password, new password and the new one re-typed, in
    // that order.
    EXPECT_EQ(changeOwnPassword(data.app(), ravi, QStringLiteral("Ravi"), QStringLiteral("pass12"),
                                QStringLiteral("n3wPass"), QStringLiteral("n3wPass")),
              PasswordChange::Changed);
    // Once changed, the old password no longer signs in.
    EXPECT_FALSE(signIn(data.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")));
    EXPECT_EQ(signIn(data.app(), QStringLiteral("Ravi"), QStringLiteral("n3wPass")), ravi);
}

// Password and hint answer are kept as hashes; the hint question, group and date of birth stay as
// plain text.
TEST_F(Admin, NoPasswordOrHintAnswerIsStoredReadable)
{
    const int ravi = create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    const auto row = mb::data::rows(data.app(), QStringLiteral("SELECT PWord, HinTA, HintQ, UGroup, dob FROM config "
                                                               "WHERE UserID = ?"),
                                    {ravi});
    ASSERT_EQ(row.size(), 1);
    // Both the password column and the hint answer column must pass isPasswordHash.
    EXPECT_TRUE(isPasswordHash(row[0][0].toString()));
    EXPECT_TRUE(isPasswordHash(row[0][1].toString()));
    EXPECT_FALSE(row[0][1].toString().contains(QStringLiteral("Tommy")));
    // The hashed hint answer still verifies against the answer as typed, so the answer can be
    // checked without being stored.
    EXPECT_TRUE(verifyPassword(row[0][1].toString(), QStringLiteral("Tommy")));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("Pet?"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("USER"));
    // The date of birth is stored as ISO text, year-month-day.
    EXPECT_EQ(row[0][4].toString(), QStringLiteral("1990-05-17"));
}

TEST_F(Admin, NewUserIsRefusedWhenItsNameIsTakenInAnyCapitals)
{
    create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    // "RAVI" is refused once "Ravi" exists: the name check ignores case, and the message repeats
    // the name as it was typed.
    const mb::Outcome taken = createUser(data.app(), admin, newUser(QStringLiteral("RAVI"), QStringLiteral("other1")));
    EXPECT_EQ(taken.kind, mb::Outcome::Kind::Refused);
    EXPECT_EQ(taken.message, QStringLiteral("The user RAVI exists already."));
    // Two rows: the administrator and Ravi; the refused request added nothing.
    EXPECT_EQ(mb::data::scalar(data.app(), QStringLiteral("SELECT count(*) FROM config"))->toInt(), 2);
    // Even a request for the administrators' group makes a plain user.
    NewUser u = newUser(QStringLiteral("Sneaky"), QStringLiteral("pass12"));
    // The requested group is ignored: createUser stores every new user in UserGroup, as the check
    // two lines down shows.
    u.UGroup = AdminGroup;
    ASSERT_TRUE(createUser(data.app(), admin, u));
    EXPECT_EQ(userGroup(data.app(), *userIdOf(data.app(), QStringLiteral("Sneaky"))), UserGroup);
}

TEST_F(Admin, NewUserChecksStopAtTheFirstFault)
{
    struct Case {
        const char* name;
        std::function<void(NewUser&, QString&)> change;
        NewUserFault fault;
    };
    // The order of cases shows the order of checks: the user name comes before the password, a
    // one-character password fails while two characters pass, and the confirmation is compared
    // with case counting.
    const std::vector<Case> cases = {
        {"complete", [](NewUser&, QString&) {}, NewUserFault::None},
        {"confirmation differs in case", [](NewUser&, QString& c) { c = QStringLiteral("PASS12"); },
         NewUserFault::PasswordMismatch},
        {"both passwords empty: the name first",
         [](NewUser& u, QString& c) { u.uname.clear(); u.password.clear(); c.clear(); }, NewUserFault::UserName},
        {"both passwords empty", [](NewUser& u, QString& c) { u.password.clear(); c.clear(); },
         NewUserFault::Password},
        {"one character", [](NewUser& u, QString& c) { u.password = c = QStringLiteral("x"); },
         NewUserFault::Password},
        {"two characters pass", [](NewUser& u, QString& c) { u.password = c = QStringLiteral("xy"); },
         NewUserFault::None},
        {"no full name", [](NewUser& u, QString&) { u.Name.clear(); }, NewUserFault::Name},
        {"no hint question", [](NewUser& u, QString&) { u.HintQ.clear(); }, NewUserFault::HintQ},
        {"no hint answer", [](NewUser& u, QString&) { u.HinTA.clear(); }, NewUserFault::HintA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewUser u = newUser(QStringLiteral("Ravi"), QStringLiteral("pass12"));
        // The confirmation starts equal to the password, so only a case's own change can make them
        // differ.
        QString confirmation = u.password;
        c.change(u, confirmation);
        EXPECT_EQ(checkNewUser(u, confirmation).fault, c.fault);
    }
}

TEST_F(Admin, PasswordChangeRefusals)
{
    // Every case below is refused, and after each one the stored password is still "pass12".
    const int ravi = create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    struct Case {
        const char* name;
        const char* old;
        const char* fresh;
        const char* retyped;
        PasswordChange result;
    };
    // A new password of two characters is refused here, though checkNewUser accepts two for a new
    // user; the old password is compared with case counting, and an empty old password counts as a
    // wrong one, not as a separate fault.
    const Case cases[] = {
        {"new password of two characters", "pass12", "ab", "ab", PasswordChange::TooShort},
        {"re-typed differs", "pass12", "abcdef", "abcdeF", PasswordChange::Mismatch},
        {"old differs in case", "PASS12", "abcdef", "abcdef", PasswordChange::WrongOldPassword},
        {"old empty", "", "abcdef", "abcdef", PasswordChange::WrongOldPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeOwnPassword(data.app(), ravi, QStringLiteral("Ravi"), QString::fromLatin1(c.old),
                                    QString::fromLatin1(c.fresh), QString::fromLatin1(c.retyped)),
                  c.result);
        // Runs after every case, proving that a refusal changes nothing.
        EXPECT_EQ(signIn(data.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")), ravi) << "unchanged";
    }
    // Long passwords are fine.
    const QString longOne(100, QLatin1Char('k'));
    // A 100-character password is accepted, so there is no upper bound at that length.
    EXPECT_EQ(changeOwnPassword(data.app(), ravi, QStringLiteral("Ravi"), QStringLiteral("pass12"), longOne, longOne),
              PasswordChange::Changed);

    // With no stored password, the change reports NoStoredPassword rather than WrongOldPassword,
    // whatever old password is given.
    mb::data::exec(data.app(), QStringLiteral("UPDATE config SET PWord = NULL WHERE UserID = ?"), {ravi});
    EXPECT_EQ(changeOwnPassword(data.app(), ravi, QStringLiteral("Ravi"), longOne, QStringLiteral("abcdef"),
                                QStringLiteral("abcdef")),
              PasswordChange::NoStoredPassword);
}

TEST_F(Admin, SavingRightsRewritesEveryModuleOfTheUserInTheCompanyOnly)
{
    const int ravi = create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    {
        // grantModule writes its row inside the transaction and is kept only through the commit.
        mb::data::Transaction tx(data.app());
        // Grants module 6 with edit in company 002, which the later save for 001 must leave alone.
        grantModule(data.app(), ravi, QStringLiteral("002"), 6, true);
        tx.commit();
    }
    // Rows an older program wrote: another caption, and "yes" in small letters.
    mb::data::exec(data.app(),
                   QStringLiteral("INSERT INTO UserRight (UserID, Modul, YN, CompID) VALUES (?, ' 3Packing Rep', 'yes', "
                                  "'001'), (?, ' 17Commodity Mst.', 'NO', '001')"),
                   {ravi, ravi});
    // Rows are matched to modules by the number that leads the caption, so the old captions "
    // 3Packing Rep" and " 17Commodity Mst." load as modules 3 and 17.
    ModuleChoices loaded = loadModuleChoices(data.app(), ravi, QStringLiteral("001"));
    EXPECT_TRUE(loaded[3].granted);
    EXPECT_FALSE(loaded[3].editRight) << "\"yes\" grants no edit right, so its box is shown unticked";
    EXPECT_TRUE(loaded[17].granted);
    EXPECT_FALSE(loaded[17].editRight);
    EXPECT_FALSE(loaded[6].granted) << "rights of another company";

    loaded[3].granted = false; // a row with an old caption can be revoked too
    loaded[18] = {true, true};
    // The save rewrites every module row of this user in 001: the revoked 3 is removed, 17 stays
    // with its old caption, 18 is added with the current caption, and the 002 row is left as it
    // was.
    saveModuleChoices(data.app(), admin, ravi, QStringLiteral("001"), loaded);
    const auto rows = rightsRows(ravi);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral(" 6Account Master"), QStringLiteral("Yes"), QStringLiteral("002")}));
    // Module 17 keeps its old caption, but its YN now reads "No" where the old row had 'NO'.
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral(" 17Commodity Mst."), QStringLiteral("No"), QStringLiteral("001")}));
    EXPECT_EQ(rows[2], (QVariantList{QStringLiteral(" 18Grade Mst."), QStringLiteral("Yes"), QStringLiteral("001")}));
    // The administrator's own rows are counted to show that a save for one user touches no other
    // user.
    EXPECT_EQ(rightsRows(admin).size(), 19) << "other users untouched";

    // The stored `YN` is the rights screen's label as it reads at saving.
    struct Case {
        const char* name;
        ModuleChoice choice;
        const char* stored;
    };
    // The label a choice carries is stored as it stands, capitals included; a choice with an empty
    // label is stored as "No".
    const Case cases[] = {
        {"edit box ticked", {true, true, QStringLiteral("Yes")}, "Yes"},
        {"edit box never ticked", {true, false, QStringLiteral("NO")}, "NO"},
        {"edit box ticked, then unticked", {true, false, QStringLiteral("No")}, "No"},
        {"no label given", {true, false, QString()}, "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set with module 0 alone; since each save replaces the user's rows in the
        // company, exactly one row must come back.
        ModuleChoices one{};
        one[0] = c.choice;
        saveModuleChoices(data.app(), admin, ravi, QStringLiteral("001"), one);
        const auto saved = loadRights(data.app(), ravi, QStringLiteral("001"));
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved[0].YN, QLatin1String(c.stored));
    }
}

TEST_F(Admin, SavingRightsIsAllOrNothing)
{
    // Starts from one saved row, module 0 without edit, which the failed save below must leave as
    // it is.
    const int ravi = create(QStringLiteral("Ravi"), QStringLiteral("pass12"));
    ModuleChoices choices{};
    choices[0] = {true, false};
    saveModuleChoices(data.app(), admin, ravi, QStringLiteral("001"), choices);
    // A trigger refuses the row of module 18, the last one written.
    mb::data::exec(data.app(), QStringLiteral("CREATE TEMP TRIGGER refuse18 BEFORE INSERT ON UserRight "
                                              "WHEN NEW.Modul LIKE ' 18%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ModuleChoices all{};
    for (auto& c : all) {
        c = {true, true};
    }
    // Modules 0 to 17 were written before 18 failed; the DbError takes all of them back with the
    // deletion of the old row.
    EXPECT_THROW(saveModuleChoices(data.app(), admin, ravi, QStringLiteral("001"), all), DbError);
    const auto rows = rightsRows(ravi);
    // Only the row saved before the failure survives, unchanged.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral(" 0Packing"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("No"));
}

TEST_F(Admin, CorrectingTheOpenCompanyWritesBothDatabases)
{
    data.openCompany(QStringLiteral("001"));
    // The same third address line is set in both databases, so the record the screen starts from
    // matches both copies.
    for (const QSqlDatabase& db : {data.app(), data.company()}) {
        data.exec(db, QStringLiteral("UPDATE commst SET comadd3 = 'MILL ROAD' WHERE comcd = '001'"));
    }
    CompanyRecord rec = *loadCompany(data.company(), QStringLiteral("001"));
    rec.comnm = QStringLiteral("ABC TEXTILES PVT LTD");
    rec.GstPer = 18.5;
    rec.comadd3.clear();
    // Judging by the checks below, the emptied comadd3 is saved as a single blank, while comadd1,
    // null from the start, stays null.
    rec = blankFilled(rec);
    // The edit is looked up by company name and holds the record as it was loaded; the correction
    // compares against it.
    CompanyEdit edit = *loadCompanyForEdit(data.app(), data.company(), QStringLiteral("ABC TEXTILES"));
    ASSERT_TRUE(correctCompany(data.app(), data.company(), admin, edit, rec));

    const auto inApp = loadCompany(data.app(), QStringLiteral("001"));
    ASSERT_TRUE(inApp);
    EXPECT_EQ(inApp->comnm, QStringLiteral("ABC TEXTILES PVT LTD"));
    EXPECT_TRUE(inApp->comadd1.isNull()) << "a field the row never held stays so: the save changes only what changed";
    EXPECT_EQ(inApp->comadd3, QStringLiteral(" ")) << "a field emptied is kept as one blank";
    EXPECT_DOUBLE_EQ(inApp->GstPer, 18.5);
    // Still one row in the company database: the correction replaces the record and adds none.
    EXPECT_EQ(mb::data::scalar(data.company(), QStringLiteral("SELECT count(*) FROM commst"))->toInt(), 1);
    const auto copy = loadCompany(data.company(), QStringLiteral("001"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->comnm, inApp->comnm);
    EXPECT_EQ(copy->per2, inApp->per2);

    // The same screen saves again: checked against what it wrote itself.
    rec.comadd1 = QStringLiteral("PLOT 12");
    // Saving again with the same edit succeeds, because the check is made against what the screen
    // itself wrote the first time.
    ASSERT_TRUE(correctCompany(data.app(), data.company(), admin, edit, rec));
    EXPECT_EQ(loadCompany(data.company(), QStringLiteral("001"))->comadd1, QStringLiteral("PLOT 12"));
}

TEST_F(Admin, CorrectionFailuresChangeNeitherDatabase)
{
    data.openCompany(QStringLiteral("001"));
    CompanyRecord rec = *loadCompany(data.company(), QStringLiteral("001"));
    rec.comnm = QStringLiteral("CHANGED");
    // An edit whose application-database row is missing; the correction is refused with a message
    // naming the code.
    CompanyEdit unlisted{rec, std::nullopt}; // its code has no row in the application database
    const mb::Outcome refused = correctCompany(data.app(), data.company(), admin, unlisted, rec);
    EXPECT_EQ(refused.message.toStdString(), "Company 001 is not in the company list.");

    CompanyEdit edit = *loadCompanyForEdit(data.app(), data.company(), QStringLiteral("ABC TEXTILES"));
    // Any insert into commst in the company database now fails, so the correction breaks partway
    // through.
    mb::data::exec(data.company(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON commst "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The throw leaves the old name in both databases, so the application-database write is undone
    // as well.
    EXPECT_THROW(correctCompany(data.app(), data.company(), admin, edit, rec), DbError);
    EXPECT_EQ(loadCompany(data.app(), QStringLiteral("001"))->comnm, QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(loadCompany(data.company(), QStringLiteral("001"))->comnm, QStringLiteral("ABC TEXTILES"));
}

TEST_F(Admin, NewCompanyIsListedAndOpens)
{
    CompanyRecord rec;
    rec.comcd = QStringLiteral("003");
    rec.comnm = QStringLiteral("NEW MILLS");
    rec.per1 = QDate(2027, 4, 1);
    rec.per2 = QDate(2028, 3, 31);
    rec.range = QStringLiteral("Y");
    rec.tarrifno = QStringLiteral("3");
    // The code and name come with two period dates, a range and a tariff number; blankFilled
    // completes the other fields before createCompany runs.
    ASSERT_TRUE(createCompany(data.app(), data.path(), admin, blankFilled(rec)));

    const CompanyList list = listCompanies(data.app(), admin, false);
    QStringList codes;
    for (const auto& e : list.entries) {
        codes.append(e.code);
    }
    // The new company is listed with the other two, in code order.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    const ChoiceResult opened = chooseCompany(data.path(), QStringLiteral("003"), admin, true);
    ASSERT_EQ(opened.outcome, ChoiceResult::Outcome::Opened) << opened.message.toStdString();
    EXPECT_EQ(mb::globals().CompanyName, QStringLiteral("NEW MILLS"));

    struct Refusal {
        const char* code;
        const char* says;
    };
    // A code must be exactly three digits and not already in use; "../" is refused by the same
    // digit check before any folder is named after it.
    const Refusal refusals[] = {
        {"003", "already in use"}, {"3", "three digits"}, {"0a3", "three digits"},
        {"1234", "three digits"},  {"", "three digits"},  {"../", "three digits"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.code);
        // Only the code changes from the accepted record, so the code alone can cause each
        // refusal.
        rec.comcd = QString::fromLatin1(r.code);
        const mb::Outcome refused = createCompany(data.app(), data.path(), admin, rec);
        EXPECT_EQ(refused.kind, mb::Outcome::Kind::Refused);
        EXPECT_TRUE(refused.message.contains(QLatin1String(r.says))) << refused.message.toStdString();
    }
    // Still three companies: none of the refused codes added a row.
    EXPECT_EQ(mb::data::scalar(data.app(), QStringLiteral("SELECT count(*) FROM commst"))->toInt(), 3);
}

namespace {

// Every column of every row, in insertion order, as text, so a restored copy can be compared whole
// with the original.
QStringList mail1Rows(const QSqlDatabase& db)
{
    return mb::test::rowsAsText(db, QStringLiteral("SELECT * FROM Mail1 ORDER BY rowid"));
}

} // namespace

TEST_F(Admin, BackupWhileOpenUnpacksIntoTheSameRows)
{
    data.openCompany(QStringLiteral("001"));
    // Fifty rows give the backup content that can be compared after restoring.
    for (int i = 0; i < 50; ++i) {
        mb::data::exec(data.company(), QStringLiteral("INSERT INTO Mail1 (To1, subject) VALUES (?, ?)"),
                       {QStringLiteral("party%1@example.com").arg(i), QStringLiteral("Bill %1").arg(i)});
    }
    const QStringList before = mail1Rows(data.company());
    QTemporaryDir target;
    QTemporaryDir work;
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 7, 3));
    // makeBackup takes the open database, target folder, password, work folder and the time used
    // for naming, and returns the archive's path.
    const QString archive = makeBackup(data.company(), target.path(), QStringLiteral("s3cret"), work.path(), now);
    // The name joins day, month, year, hour, minute and second with no padding, so this fixed time
    // always gives the same name.
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("532026973.zip"));
    EXPECT_TRUE(QDir(work.path()).isEmpty()) << "no work file is left";

    // The connection stayed open and usable.
    mb::data::exec(data.company(), QStringLiteral("DELETE FROM Mail1"));

    // A wrong password throws and leaves no output file behind.
    EXPECT_THROW(extractBackup(archive, QStringLiteral("wrong"), target.filePath(QStringLiteral("x.db"))),
                 mb::Error);
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("x.db"))));
    const QString restored = target.filePath(QStringLiteral("restored.db"));
    extractBackup(archive, QStringLiteral("s3cret"), restored);
    {
        // Scoped so the connection object is gone before closeDatabase removes it by name, as
        // QSqlDatabase requires.
        QSqlDatabase db = mb::data::openDatabase(QStringLiteral("restored"), restored, mb::data::DbKind::Company);
        // The restored rows equal those taken before the DELETE, so the backup holds the data as
        // it was when made.
        EXPECT_EQ(mail1Rows(db), before);
        EXPECT_EQ(loadCompany(db, QStringLiteral("001"))->comnm, QStringLiteral("ABC TEXTILES"));
    }
    mb::data::closeDatabase(QStringLiteral("restored"));

    // A second backup in the same second gets a name of its own.
    const QString second = makeBackup(data.company(), target.path(), QStringLiteral("s3cret"), work.path(), now);
    // The next free name gets "-2"; the first archive is kept, not overwritten.
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("532026973-2.zip"));
    EXPECT_TRUE(QFile::exists(archive));
}

// Names are the time to the second, so anyone who may write in the backup
// folder can plant something at the name a backup will choose: a link,
// even one that leads nowhere, holds its name as a file does, and the
// backup takes the next name, leaving the link and what it names alone.
TEST_F(Admin, ANameHeldByALinkIsPassedBy)
{
    data.openCompany(QStringLiteral("001"));
    QTemporaryDir target;
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 7, 3));
    const QString nowhere = elsewhere.filePath(QStringLiteral("nothing-here"));
    const QString someone = elsewhere.filePath(QStringLiteral("someones.zip"));
    {
        QFile f(someone);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("someone's file");
    }
    // A link leading nowhere takes the first name, and a link to a real file the second.
    ASSERT_TRUE(QFile::link(nowhere, target.filePath(QStringLiteral("532026973.zip"))));
    ASSERT_TRUE(QFile::link(someone, target.filePath(QStringLiteral("532026973-2.zip"))));
    // In a child process, which is stopped should the backup never end.
    const QSqlDatabase company = data.company();
    // runInChild returns whether the call ended within 60 seconds and, in text, the path it
    // returned.
    const mb::test::ChildEnd end = mb::test::runInChild(
        [&] { return makeBackup(company, target.path(), QStringLiteral("s3cret"), work.path(), now); },
        std::chrono::seconds(60));
    ASSERT_TRUE(end.ended) << "the backup never ended";
    // Both names held by links are passed over, and the third is used.
    EXPECT_EQ(end.text, target.filePath(QStringLiteral("532026973-3.zip")));
    EXPECT_FALSE(QFileInfo(target.filePath(QStringLiteral("532026973-3.zip"))).isSymLink());
    const QString restored = work.filePath(QStringLiteral("restored.db"));
    extractBackup(end.text, QStringLiteral("s3cret"), restored);
    EXPECT_GT(QFileInfo(restored).size(), 0);
    // The dangling link still points where it did, and its target was never created: the backup
    // did not write through it.
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("532026973.zip"))).symLinkTarget(), nowhere);
    EXPECT_FALSE(QFile::exists(nowhere));
    QFile f(someone);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file behind the second link still holds what it held before.
    EXPECT_EQ(f.readAll(), QByteArray("someone's file"));
}

TEST_F(Admin, BackupFailuresSayWhatFailedAndLeaveTheDatabaseOpen)
{
    data.openCompany(QStringLiteral("001"));
    QTemporaryDir work;
    QTemporaryDir scratch;
    // An ordinary file, used below where a folder is expected.
    const QString aFile = scratch.filePath(QStringLiteral("plain.txt"));
    {
        QFile f(aFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QString folder;
        QString work;
        QString password;
        const char* says;
    };
    // Each case names the text its error must contain; the last one fails only after the copy is
    // made, showing that a late failure still cleans up.
    const std::vector<Case> cases = {
        {"missing folder", scratch.filePath(QStringLiteral("nope")), work.path(), QStringLiteral("pw"),
         "does not exist"},
        {"a file for a folder", aFile, work.path(), QStringLiteral("pw"), "does not exist"},
        {"no password", scratch.path(), work.path(), QString(), "password"},
        {"work folder unusable", scratch.path(), aFile, QStringLiteral("pw"), "work folder"},
        // No fall-back to the system's temporary folder, where the next
        // start would not look for what a killed backup left.
        {"no work folder", scratch.path(), QString(), QStringLiteral("pw"), "work folder"},
        // /proc takes no new file, not even from root: the archive fails
        // after the copy was made.
        {"archive cannot be written", QStringLiteral("/proc"), work.path(), QStringLiteral("pw"), "/proc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            makeBackup(data.company(), c.folder, c.password, c.work);
            ADD_FAILURE() << "no failure";
        } catch (const mb::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << e.message().toStdString();
        }
        // After each failure the company database is still open and reads as before.
        EXPECT_EQ(mb::data::scalar(data.company(), QStringLiteral("SELECT comnm FROM commst"))->toString(),
                  QStringLiteral("ABC TEXTILES"));
        // No work file is left behind after any failure.
        EXPECT_TRUE(QDir(work.path()).isEmpty());
    }
    // Nothing but plain.txt is left in scratch, so no failed case left a partial archive in its
    // target.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("plain.txt")});
}

TEST(WorkFiles, ExitEmptiesTheTwoFoldersAndNothingElse)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    // TempDir has a subfolder; "outside" is a sibling folder, which the link below points to.
    for (const char* folder : {"TempDir", "Temp1", "TempDir/sub", "outside"}) {
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(folder)));
    }
    for (const char* file : {"TempDir/rep1.txt", "TempDir/sub/x.prn", "Temp1/abc.txt", "outside/keep.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A link inside the report folder is removed, not followed.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("TempDir/link"))));
    // Takes the report folder and the second work folder.
    cleanWorkFiles(dir.filePath(QStringLiteral("TempDir")), dir.filePath(QStringLiteral("Temp1")));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("TempDir"))).isEmpty());
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("Temp1"))).isEmpty());
    // The file in "outside" survives, so the link in TempDir was removed without being followed.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("outside/keep.txt"))));
    // Missing folders are no failure.
    cleanWorkFiles(dir.filePath(QStringLiteral("gone")), QString());
}

// The services that change users, rights and companies do not trust the
// screen that calls them: each asks who acts, and refuses anybody who is no
// administrator (a clerk, an unknown id), changing nothing.
TEST_F(Admin, ChangesOfUsersRightsAndCompaniesAreRefusedToAnyoneButAnAdministrator)
{
    // A plain user, the clerk, who is also the target of the rights cases.
    const int clerk = create(QStringLiteral("RAVI"), QStringLiteral("ravi99"));
    data.openCompany(QStringLiteral("001"));
    ModuleChoices all{};
    // Every module granted with edit: the most a refused save could have given away.
    all.fill(ModuleChoice(true, true));
    CompanyEdit edit = *loadCompanyForEdit(data.app(), data.company(), QStringLiteral("ABC TEXTILES"));
    CompanyRecord renamed = edit.record;
    renamed.comnm = QStringLiteral("TAKEN OVER");
    CompanyRecord fresh = renamed;
    fresh.comcd = QStringLiteral("004");
    // The state any change could touch: three application tables, company 001's name in its own
    // database, and whether a folder for code 004 exists.
    auto snapshot = [&] {
        QStringList s;
        for (const char* table : {"config", "UserRight", "commst"}) {
            s.append(mb::test::rowsAsText(data.app(), QStringLiteral("SELECT * FROM ") + QLatin1String(table)));
        }
        s.append(loadCompany(data.company(), QStringLiteral("001"))->comnm);
        s.append(QString::number(QFileInfo::exists(QDir(data.path()).filePath(QStringLiteral("004")))));
        return s;
    };
    const QStringList before = snapshot();
    struct Case {
        const char* what;
        std::function<mb::Outcome(int)> change;
    };
    // Five services, each called as the given user id; "rights by name" goes through
    // loadUserRights and saveUserRights instead of module choices.
    const Case cases[] = {
        {"new user", [&](int by) { return createUser(data.app(), by, newUser(QStringLiteral("SURESH"), QStringLiteral("pw9"))); }},
        {"rights", [&](int by) { return saveModuleChoices(data.app(), by, clerk, QStringLiteral("001"), all); }},
        {"rights by name", [&](int by) {
             UserRights shown = loadUserRights(data.app(), QStringLiteral("RAVI"), QStringLiteral("001"));
             return saveUserRights(data.app(), by, shown, all);
         }},
        {"new company", [&](int by) { return createCompany(data.app(), data.path(), by, fresh); }},
        {"company correction", [&](int by) { return correctCompany(data.app(), data.company(), by, edit, renamed); }},
    };
    for (const auto& c : cases) {
        // A clerk, id 0 and an id no user has are all refused in the same way.
        for (const int by : {clerk, 0, 999}) {
            SCOPED_TRACE(::testing::Message() << c.what << " by user " << by);
            const mb::Outcome o = c.change(by);
            EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
            EXPECT_EQ(o.message, AdministratorsOnlyText);
            EXPECT_EQ(o.title, AdministratorsOnlyTitle);
            // Checked after each refusal, so no case may change anything before refusing.
            EXPECT_EQ(snapshot(), before);
        }
    }
    // The same calls all succeed for the administrator, so the refusals came from who acted and
    // not from the data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.change(admin).ok());
    }
}
