// The services of the administrators' screens refuse, called directly,
// what those screens refuse, and write nothing then; what the screens take
// they take too.

#include "common/Checks.h"
#include "data/Db.h"
#include "signin/Administration.h"
#include "signin/Companies.h"
#include "signin/Rights.h"
#include "support/TestSession.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace mb::signin;

namespace {

// Each test gets its own TestSession. The session is declared before admin, so it is built first
// and admin's initializer can read its userId. Every service call passes that id as the acting
// administrator.
class ServiceChecks : public ::testing::Test {
protected:
    mb::test::TestSession session;
    // This initializer relies on the declaration order above. Declaring admin first would read
    // userId from a session that is not yet constructed.
    int admin = session.userId;

    // Every row of the application database's tables these services write,
    // the open company's copy of its row, and the company folders.
    QStringList everything() const
    {
        // The tables come first, then the open company's commst, then the folder names. Two
        // snapshots compare equal only if no row, company copy or folder was added, removed or
        // changed.
        QStringList s;
        for (const char* table : {"config", "UserRight", "commst"}) {
            s.append(mb::test::rowsAsText(session.app(), QStringLiteral("SELECT * FROM ") + QLatin1String(table)));
        }
        s.append(mb::test::rowsAsText(session.company(), QStringLiteral("SELECT * FROM commst")));
        // Dirs with NoDotAndDotDot lists real subfolders only. A company folder made by a
        // creation, such as 003, therefore shows up, while files in the data folder do not.
        s.append(QDir(session.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
        return s;
    }

    // Every check takes this user. Each field sits inside its limit: a 5-character user name
    // against 15, a 5-character password within 2 to 12, a 9-character name against 30, and hints
    // under 25. A case that changes one field is therefore refused for that field alone.
    static NewUser completeUser()
    {
        NewUser u;
        u.uname = QStringLiteral("Mohan");
        u.password = QStringLiteral("abc12");
        u.Name = QStringLiteral("Mohan Lal");
        u.HintQ = QStringLiteral("Town?");
        u.HinTA = QStringLiteral("Surat");
        u.dob = QDate(1988, 2, 29);
        return u;
    }
};

} // namespace

// The form's own check and createUser must agree case by case. The form's check must give the
// expected fault. A refused case must come back from the service with the same message and must
// leave the snapshot untouched.
TEST_F(ServiceChecks, NewUserIsRefusedWhatTheNewUserFormRefuses)
{
    struct Case {
        const char* name;
        std::function<void(NewUser&)> change;
        NewUserFault fault; // None: taken
    };
    // Together the cases bound each field. The password takes 2 to 12 characters, the user name 1
    // to 15 and not only blanks, the name 1 to 30, and each hint 1 to 25. A birth date must be
    // set.
    const std::vector<Case> cases = {
        {"empty password", [](NewUser& u) { u.password.clear(); }, NewUserFault::Password},
        {"one-character password", [](NewUser& u) { u.password = QStringLiteral("x"); }, NewUserFault::Password},
        {"password past 12 characters", [](NewUser& u) { u.password = QString(13, QLatin1Char('p')); },
         NewUserFault::Password},
        {"empty user name", [](NewUser& u) { u.uname.clear(); }, NewUserFault::UserName},
        {"user name of blanks only", [](NewUser& u) { u.uname = QStringLiteral("   "); }, NewUserFault::UserName},
        {"user name past 15 characters", [](NewUser& u) { u.uname = QString(16, QLatin1Char('M')); },
         NewUserFault::UserName},
        {"empty name", [](NewUser& u) { u.Name.clear(); }, NewUserFault::Name},
        {"name past 30 characters", [](NewUser& u) { u.Name = QString(31, QLatin1Char('n')); }, NewUserFault::Name},
        {"empty hint question", [](NewUser& u) { u.HintQ.clear(); }, NewUserFault::HintQ},
        {"hint question past 25", [](NewUser& u) { u.HintQ = QString(26, QLatin1Char('q')); }, NewUserFault::HintQ},
        {"empty hint answer", [](NewUser& u) { u.HinTA.clear(); }, NewUserFault::HintA},
        {"hint answer past 25", [](NewUser& u) { u.HinTA = QString(26, QLatin1Char('a')); }, NewUserFault::HintA},
        {"no birth date", [](NewUser& u) { u.dob = QDate(); }, NewUserFault::BirthDate},
        // What the form takes.
        {"two-character password", [](NewUser& u) { u.password = QStringLiteral("ab"); }, NewUserFault::None},
        {"every box full",
         [](NewUser& u) {
             // Each field is set exactly to its maximum: 15, 12, 30, 25 and 25. The refused cases
             // above are one character past each of these.
             u.uname = QString(15, QLatin1Char('Z'));
             u.password = QString(12, QLatin1Char('p'));
             u.Name = QString(30, QLatin1Char('n'));
             u.HintQ = QString(25, QLatin1Char('q'));
             u.HinTA = QString(25, QLatin1Char('a'));
         },
         NewUserFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewUser u = completeUser();
        c.change(u);
        // The user's own password is passed as the second argument too, so only the fields' faults
        // can decide the result.
        EXPECT_EQ(checkNewUser(u, u.password).fault, c.fault) << "the form's check";
        // The snapshot is taken after the form's check, so only what createUser writes can change
        // it.
        const QStringList before = everything();
        const mb::Outcome o = createUser(session.app(), admin, u);
        if (c.fault == NewUserFault::None) {
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            // Signing in with the new name and password must find the id that userIdOf finds. This
            // shows the stored row is usable, not merely present.
            EXPECT_EQ(signIn(session.app(), u.uname, u.password), userIdOf(session.app(), u.uname));
            // The accepted user is removed, so a later accepted case with the same user name is
            // not refused as already existing.
            mb::data::exec(session.app(), QStringLiteral("DELETE FROM config WHERE uname = ?"), {u.uname});
            continue;
        }
        EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
        // A refusal must carry exactly the form's text. The next check makes sure that text is
        // never empty.
        EXPECT_EQ(o.message, checkNewUser(u, u.password).message);
        EXPECT_FALSE(o.message.isEmpty());
        EXPECT_EQ(everything(), before);
    }
}

// What the service says of a refused new user names the field and what is
// wrong with it: a control character is told as one, whatever the length,
// and a field past its box or left empty is asked for again.
TEST_F(ServiceChecks, NewUserRefusalNamesTheFieldAndItsFault)
{
    struct Case {
        const char* name;
        std::function<void(NewUser&)> change;
        const char* message;
    };
    // The fifth case settles the order of the checks. Its name is 30 letters plus a line end, 31
    // characters in all, and it still gets the control-character message, not the length one. The
    // line separator U+2028 counts as a control character here as well.
    const std::vector<Case> cases = {
        {"a line end in a short name", [](NewUser& u) { u.Name = QStringLiteral("N\nM"); },
         "Name takes no line end, tab or other control character."},
        {"a tab in the hint question", [](NewUser& u) { u.HintQ = QStringLiteral("A\tB"); },
         "Hint Quation takes no line end, tab or other control character."},
        {"a line separator in the hint answer", [](NewUser& u) { u.HinTA = QStringLiteral("A\u2028B"); },
         "Hint Answer takes no line end, tab or other control character."},
        {"a control code in the user name", [](NewUser& u) { u.uname = QStringLiteral("Mo\x01"); },
         "User Name takes no line end, tab or other control character."},
        {"a line end in a name past its box", [](NewUser& u) { u.Name = QString(30, QLatin1Char('n')) + QLatin1Char('\n'); },
         "Name takes no line end, tab or other control character."},
        {"a name past its box", [](NewUser& u) { u.Name = QString(31, QLatin1Char('n')); },
         "Type the Name, at most 30 characters."},
        {"no name", [](NewUser& u) { u.Name.clear(); }, "Type the Name, at most 30 characters."},
        {"a user name of blanks only", [](NewUser& u) { u.uname = QStringLiteral("   "); },
         "Type the User Name, at most 15 characters."},
        {"a user name the fold makes one with another's", [](NewUser& u) { u.uname = QString::fromUtf8("sTRAẞe"); },
         "The user sTRAẞe exists already."},
    };
    // The user is added before any snapshot is taken, so it is part of every baseline. The last
    // case's name folds to the same text as this one, because full case folding turns ẞ into ss,
    // so it is refused as existing.
    session.addUser(QStringLiteral("STRASSE"), QStringLiteral("pass1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewUser u = completeUser();
        c.change(u);
        const QStringList before = everything();
        const mb::Outcome o = createUser(session.app(), admin, u);
        EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromUtf8(c.message));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(ServiceChecks, RightsAreRefusedForAUserOrCompanyThatDoesNotExist)
{
    // A real user to pair with a missing company, and to prove the closing save succeeds.
    const int ravi = session.addUser(QStringLiteral("Ravi"), QStringLiteral("ravi99"));
    // Every module is set to ModuleChoice(true, true), so the choices themselves cannot be what a
    // case is refused for.
    ModuleChoices all{};
    all.fill(ModuleChoice(true, true));
    struct Case {
        const char* name;
        std::function<mb::Outcome()> save;
        const char* says;
    };
    // The first two cases go through saveModuleChoices with a bad id or company. The last two load
    // rights by user name and hand the result to saveUserRights. With an unknown company that
    // gives the company message; with an unknown user name it gives "Choose a user first."
    const Case cases[] = {
        {"no such user id", [&] { return saveModuleChoices(session.app(), admin, 999, QStringLiteral("001"), all); },
         "There is no user with the id 999."},
        {"no such company",
         [&] { return saveModuleChoices(session.app(), admin, ravi, QStringLiteral("009"), all); },
         "Company 009 is not in the company list."},
        {"no such company, by the user's name",
         [&] {
             UserRights shown = loadUserRights(session.app(), QStringLiteral("Ravi"), QStringLiteral("009"));
             return saveUserRights(session.app(), admin, shown, all);
         },
         "Company 009 is not in the company list."},
        {"no such user name",
         [&] {
             UserRights shown = loadUserRights(session.app(), QStringLiteral("Nobody"), QStringLiteral("001"));
             return saveUserRights(session.app(), admin, shown, all);
         },
         "Choose a user first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = everything();
        const mb::Outcome o = c.save();
        EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QLatin1String(c.says));
        EXPECT_EQ(everything(), before);
    }
    // The same call with an existing user and company 001 succeeds. This shows the refusals came
    // from the missing user or company alone.
    EXPECT_TRUE(saveModuleChoices(session.app(), admin, ravi, QStringLiteral("001"), all));
}

// Each case is tried as a new company (003) and as a correction of the open
// one (001).
TEST_F(ServiceChecks, CompaniesAreRefusedWhatTheCompanyMasterRefuses)
{
    // says is matched as the start of the message, and field is the box the refusal names. A case
    // with null for both must be taken.
    struct Case {
        const char* name;
        std::function<void(CompanyRecord&)> change;
        const char* says;  // nullptr: taken
        const char* field; // the box named
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // GSTIN values are 15 characters when valid, so the 14-character one fails on length. A
    // one-blank GSTIN is taken like an empty one. GST (%) takes 0 to 100 inclusive, so 0 and 100
    // pass while NaN, negatives, 100.01 and huge values fail. A period with its dates swapped is
    // taken, but a missing date is not.
    const std::vector<Case> cases = {
        {"GSTIN of 14 characters", [](CompanyRecord& r) { r.GstTNo = QStringLiteral("24AAACA1234A1Z"); },
         "Pl. Check Lenth of GSTIN", "Atext27"},
        {"GSTIN of no state", [](CompanyRecord& r) { r.GstTNo = QStringLiteral("99AAACA1234A1Z5"); },
         "Pl. Check First Two Digit of State Code", "Atext27"},
        {"no first day of the period", [](CompanyRecord& r) { r.per1 = QDate(); },
         "The Account Perioud needs both its dates.", "DTPicker1"},
        {"no last day of the period", [](CompanyRecord& r) { r.per2 = QDate(); },
         "The Account Perioud needs both its dates.", "DTPicker2"},
        {"GST percentage NaN", [nan](CompanyRecord& r) { r.GstPer = nan; },
         "GST (%) must be a number from 0 to 100.", "Atext28"},
        {"GST percentage 1e15", [](CompanyRecord& r) { r.GstPer = 1e15; },
         "GST (%) must be a number from 0 to 100.", "Atext28"},
        {"GST percentage below 0", [](CompanyRecord& r) { r.GstPer = -5; },
         "GST (%) must be a number from 0 to 100.", "Atext28"},
        // A percentage is 0 to 100.
        {"GST percentage a hundredth past 100", [](CompanyRecord& r) { r.GstPer = 100.01; },
         "GST (%) must be a number from 0 to 100.", "Atext28"},
        {"GST percentage of twelve digits", [](CompanyRecord& r) { r.GstPer = 999999999999.0; },
         "GST (%) must be a number from 0 to 100.", "Atext28"},
        {"city past 30 characters", [](CompanyRecord& r) { r.comcity = QString(31, QLatin1Char('C')); },
         "City takes at most 30 characters.", "Atext5"},
        {"display past 1 character", [](CompanyRecord& r) { r.range = QStringLiteral("YY"); },
         "Display takes one character only.", "Atext20"},
        {"order by of letters", [](CompanyRecord& r) { r.tarrifno = QStringLiteral("1a"); },
         "Order by takes digits only.", "Atext16"},
        // What the company master takes.
        {"empty GSTIN", [](CompanyRecord& r) { r.GstTNo.clear(); }, nullptr, nullptr},
        {"blank GSTIN", [](CompanyRecord& r) { r.GstTNo = QStringLiteral(" "); }, nullptr, nullptr},
        {"valid GSTIN", [](CompanyRecord& r) { r.GstTNo = QStringLiteral("24AAACA1234A1Z5"); }, nullptr, nullptr},
        {"period backwards", [](CompanyRecord& r) { std::swap(r.per1, r.per2); }, nullptr, nullptr},
        {"GST percentage 0", [](CompanyRecord& r) { r.GstPer = 0; }, nullptr, nullptr},
        {"GST percentage 100", [](CompanyRecord& r) { r.GstPer = 100; }, nullptr, nullptr},
        {"every box blank-filled", [](CompanyRecord& r) { r = blankFilled(CompanyRecord{r.comcd, r.comnm}); r.per1 = QDate(2026, 4, 1); r.per2 = QDate(2027, 3, 31); },
         nullptr, nullptr},
        {"boxes full", [](CompanyRecord& r) { r.comadd1 = QString(50, QLatin1Char('A')); r.Email = QString(100, QLatin1Char('e')); r.tarrifno = QStringLiteral("12"); r.Path = QStringLiteral("400"); },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool creation : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (creation ? ", new company" : ", correction"));
            // The record is reloaded on every pass. An accepted correction stays saved to 001, so
            // each pass starts from what is stored now.
            CompanyEdit edit = *loadCompanyForEdit(session.app(), session.company(), QStringLiteral("ABC TEXTILES"));
            // blankFilled of the loaded record is what the master's Save hands over when nothing
            // was typed.
            CompanyRecord rec = blankFilled(edit.record);
            // A percentage inside 0 to 100 keeps the base record passing, so only the case's
            // change can make it fail.
            rec.GstPer = 5;
            if (creation) {
                rec.comcd = QStringLiteral("003");
                rec.comnm = QStringLiteral("NEW MILLS");
            }
            c.change(rec);
            const QStringList before = everything();
            // What the master says before its question is what the save
            // then does.
            const mb::Outcome asked = companySaveRefusal(session.app(), session.path(), rec, creation);
            EXPECT_EQ(everything(), before) << "the check before the question writes nothing";
            // A correction receives both the loaded edit and the changed record. A creation
            // receives only the record, with code 003.
            const mb::Outcome o = creation ? createCompany(session.app(), session.path(), admin, rec)
                                           : correctCompany(session.app(), session.company(), admin, edit, rec);
            EXPECT_EQ(asked.ok(), o.ok());
            EXPECT_EQ(asked.message, o.message);
            EXPECT_EQ(asked.field, o.field);
            if (!c.says) {
                EXPECT_TRUE(o.ok()) << o.message.toStdString();
                if (creation) {
                    // Gone again, for the next case.
                    mb::data::exec(session.app(), QStringLiteral("DELETE FROM commst WHERE comcd = '003'"));
                    QDir(QDir(session.path()).filePath(QStringLiteral("003"))).removeRecursively();
                }
                continue;
            }
            EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
            EXPECT_TRUE(o.message.startsWith(QLatin1String(c.says))) << o.message.toStdString();
            EXPECT_EQ(o.field, QLatin1String(c.field));
            EXPECT_EQ(everything(), before);
        }
    }
    // A new company's code: refused before the question as the creation
    // refuses it.
    const struct {
        const char* code;
        const char* says;
    } codes[] = {
        {"04", "The company number must be three digits (such as 004)."},
        {"001", "Company code 001 is already in use."},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        CompanyRecord rec = blankFilled(loadCompanyForEdit(session.app(), session.company(), QStringLiteral("ABC TEXTILES"))->record);
        rec.comcd = QString::fromLatin1(c.code);
        rec.comnm = QStringLiteral("NEW MILLS");
        const QStringList before = everything();
        EXPECT_EQ(companySaveRefusal(session.app(), session.path(), rec, true).message, QLatin1String(c.says));
        EXPECT_EQ(createCompany(session.app(), session.path(), admin, rec).message, QLatin1String(c.says));
        EXPECT_EQ(everything(), before);
    }
}
