// Users' rights and passwords changed from two copies of the program at
// once: the later writer never puts back what the earlier one changed.

#include "common/Checks.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/screens/frm107UserRight.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mb::signin;
using mb::test::ScriptedDialogs;

namespace {

// ADMIN signed in with company 001 open (this copy, on AppDb); Ravi with
// Packing, Challan and Stock Report in 001; a second copy of the program on
// the same data folder with a connection of its own.
class TwoCopies : public ::testing::Test {
protected:
    mb::test::TestSession session;
    ScriptedDialogs dialogs;
    QSqlDatabase otherApp;
    int ravi = 0;

    void SetUp() override
    {
        ravi = session.addUser(QStringLiteral("Ravi"), QStringLiteral("pass12"));
        ModuleChoices granted{};
        for (int m : {0, 1, 5}) {
            granted[m] = {true, true};
        }
        ASSERT_TRUE(saveModuleChoices(session.app(), session.userId, ravi, QStringLiteral("001"), granted));
        otherApp = mb::data::openDatabase(QStringLiteral("other-app"), mb::applicationDbPath(session.path()),
                                          mb::data::DbKind::Application);
    }
    void TearDown() override
    {
        onPasswordHashForTests({});
        otherApp = QSqlDatabase();
        mb::data::closeDatabase(QStringLiteral("other-app"));
    }

    // The modules Ravi holds in 001, with `YN`.
    QStringList raviRights() const
    {
        QStringList out;
        for (const mb::RightEntry& e : loadRights(session.app(), ravi, QStringLiteral("001"))) {
            out.append(QString::number(mb::moduleNumber(e.Modul)) + QLatin1Char(' ') + e.YN);
        }
        out.sort();
        return out;
    }

    // The other copy takes a module away from Ravi in 001.
    void otherRevokes(int module)
    {
        ModuleChoices now = loadModuleChoices(otherApp, ravi, QStringLiteral("001"));
        now[module] = {};
        ASSERT_TRUE(saveModuleChoices(otherApp, session.userId, ravi, QStringLiteral("001"), now));
    }
};

} // namespace

// This copy's rights screen shows Ravi; the other copy revokes Stock Report;
// this copy ticks Packing Report and saves. The save is refused as a change
// by another user, the revoked right stays revoked, and the screen shows
// Ravi's rights as they now stand; saved again, the tick goes in.
TEST_F(TwoCopies, ARevokedRightIsNotGrantedBackByAScreenOpenedBefore)
{
    frm107UserRight screen;
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("Ravi")));
    screen.ComUName_Click();
    ASSERT_TRUE(screen.Chk1[5]->isChecked());

    otherRevokes(5);
    screen.Chk1[3]->setChecked(true);
    screen.CmdSave->click();

    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, mb::Outcome::changedByOtherMessage());
    EXPECT_EQ(raviRights(), (QStringList{QStringLiteral("0 Yes"), QStringLiteral("1 Yes")}));
    EXPECT_FALSE(screen.Chk1[5]->isChecked()) << "loaded again";
    EXPECT_FALSE(screen.Chk1[3]->isChecked()) << "loaded again";

    dialogs.asked.clear();
    screen.Chk1[3]->setChecked(true);
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("User Rights Updated"));
    EXPECT_EQ(raviRights(), (QStringList{QStringLiteral("0 Yes"), QStringLiteral("1 Yes"), QStringLiteral("3 NO")}));
}

// The check covers the user's rows in the company loaded and nothing else;
// a screen's second save is checked against what its first wrote.
TEST_F(TwoCopies, RightsSavesAreCheckedAgainstWhatWasLoadedOnly)
{
    UserRights mine = loadUserRights(session.app(), QStringLiteral("ravi"), QStringLiteral("001"));
    ASSERT_EQ(mine.userId, std::optional<int>(ravi));

    // Rights of another user, or of Ravi in another company, do not block.
    session.data.addCompany({.code = QStringLiteral("002"), .name = QStringLiteral("XYZ SPINNERS")});
    ModuleChoices one{};
    one[6] = {true, false};
    ASSERT_TRUE(saveModuleChoices(otherApp, session.userId, ravi, QStringLiteral("002"), one));
    ASSERT_TRUE(saveModuleChoices(otherApp, session.userId, session.userId, QStringLiteral("001"), one));
    ModuleChoices choices = mine.choices;
    choices[17] = {true, true};
    ASSERT_TRUE(saveUserRights(session.app(), session.userId, mine, choices));
    choices[18] = {true, false};
    ASSERT_TRUE(saveUserRights(session.app(), session.userId, mine, choices)) << "its own save changed nothing else";

    // Another copy that changes only the `YN` of a module blocks, as does
    // one that grants a module.
    struct Case {
        const char* name;
        std::function<void()> other;
    };
    const Case cases[] = {
        {"edit right taken away", [&] {
             ModuleChoices c = loadModuleChoices(otherApp, ravi, QStringLiteral("001"));
             c[0].editRight = false;
             ASSERT_TRUE(saveModuleChoices(otherApp, session.userId, ravi, QStringLiteral("001"), c));
         }},
        {"module granted", [&] {
             ModuleChoices c = loadModuleChoices(otherApp, ravi, QStringLiteral("001"));
             c[6] = {true, false};
             ASSERT_TRUE(saveModuleChoices(otherApp, session.userId, ravi, QStringLiteral("001"), c));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserRights shown = loadUserRights(session.app(), QStringLiteral("Ravi"), QStringLiteral("001"));
        c.other();
        const QStringList before = raviRights();
        ModuleChoices all{};
        all.fill(ModuleChoice(true, true));
        const mb::Outcome o = saveUserRights(session.app(), session.userId, shown, all);
        EXPECT_EQ(o.kind, mb::Outcome::Kind::ChangedByOther);
        EXPECT_EQ(raviRights(), before);
    }
}

namespace {

// Calls `step` once, the first time a password is hashed after it is set:
// inside the call under test, between its check of the old password and
// its write. (What `step` hashes itself does not call it again.)
void onFirstHash(std::function<void()> step)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(step));
    onPasswordHashForTests([pending] {
        if (*pending) {
            auto now = std::move(*pending);
            *pending = nullptr;
            now();
        }
    });
}

} // namespace

// Ravi changes his password in two copies at once: the copy that writes
// second no longer finds the old password it checked, and answers as for a
// wrong old password; the password changed first is the one that works.
TEST_F(TwoCopies, TwoChangesOfOnePasswordAtOnceLeaveTheFirstAndRefuseTheSecond)
{
    PasswordChange other = PasswordChange::NoStoredPassword;
    onFirstHash([&] {
        other = changeOwnPassword(otherApp, ravi, QStringLiteral("Ravi"), QStringLiteral("pass12"),
                                  QStringLiteral("other22"), QStringLiteral("other22"));
    });
    const PasswordChange mine = changeOwnPassword(session.app(), ravi, QStringLiteral("Ravi"), QStringLiteral("pass12"),
                                                  QStringLiteral("mine33"), QStringLiteral("mine33"));
    EXPECT_EQ(other, PasswordChange::Changed);
    EXPECT_EQ(mine, PasswordChange::WrongOldPassword);
    EXPECT_EQ(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("other22")), ravi);
    EXPECT_FALSE(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("mine33")));
    EXPECT_FALSE(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")));
}

// Ravi's password is still in the original's scrambled form. He signs in
// with it in one copy while he changes it in another: the sign-in goes
// ahead, but its rewrite of the old password as a hash does not undo the
// change.
TEST_F(TwoCopies, TheRewriteOfAnOldFormPasswordAtSignInKeepsAChangeMadeMeanwhile)
{
    const QString key = mb::programSetting(mb::setting::ScramblerKey);
    mb::data::exec(session.app(), QStringLiteral("UPDATE config SET PWord = ? WHERE UserID = ?"),
                   {mb::ScrambleText(QStringLiteral("pass12"), key), ravi});
    PasswordChange other = PasswordChange::NoStoredPassword;
    onFirstHash([&] {
        other = changeOwnPassword(otherApp, ravi, QStringLiteral("Ravi"), QStringLiteral("pass12"),
                                  QStringLiteral("fresh99"), QStringLiteral("fresh99"));
    });
    EXPECT_EQ(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")), ravi);
    EXPECT_EQ(other, PasswordChange::Changed);
    onPasswordHashForTests({});
    EXPECT_EQ(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("fresh99")), ravi);
    EXPECT_FALSE(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")));

    // Without a change meanwhile the old form is rewritten as a hash.
    mb::data::exec(session.app(), QStringLiteral("UPDATE config SET PWord = ? WHERE UserID = ?"),
                   {mb::ScrambleText(QStringLiteral("pass12"), key), ravi});
    EXPECT_EQ(signIn(session.app(), QStringLiteral("Ravi"), QStringLiteral("pass12")), ravi);
    EXPECT_TRUE(isPasswordHash(
        mb::data::scalar(session.app(), QStringLiteral("SELECT PWord FROM config WHERE UserID = ?"), {ravi})->toString()));
}
