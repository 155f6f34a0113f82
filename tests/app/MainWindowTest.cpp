// The main window: its menu, the screen registry, the rights guard, the
// administrators' entries and the exit, driven offscreen on a signed-in
// session.

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Checks.h"
#include "common/Globals.h"
#include "signin/Administration.h"
#include "signin/Users.h"
#include "signin/screens/Frm105Passchange.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"
#include "support/TestSession.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace mb::app;
using mb::signin::Frm105Passchange;
using mb::test::ScriptedDialogs;
using mb::test::TestSession;

namespace {

// Runs the pending deleteLater deletions. A window closed and scheduled for deletion is then
// really gone, so later lookups such as openedScreen no longer find it.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's own registrations, as at start.
class RealScreens : public ::testing::Test {
protected:
    // Records every message box the code under test asks for (text, title, icon, buttons) and
    // gives back the answers a test scripts. The tests clear it before an action so that only that
    // action's messages are counted.
    ScriptedDialogs dialogs;

    // Each test of this fixture starts with the registry filled the way the program fills it at
    // start, so the menu opens the real screens.
    void SetUp() override { registerScreens(); }
    // Unregisters every name still registered, including any a test added. A later test of either
    // fixture, run in any order, does not meet these factories.
    void TearDown() override
    {
        for (const QString& name : registeredScreenNames()) {
            unregisterScreen(name);
        }
    }
};

// A stand-in for a screen the menu opens, counting how often it is made.
class StandIns : public ::testing::Test {
protected:
    // The same recorder as in RealScreens. Here a refusal or any other message shows up in it
    // without a real box being shown.
    ScriptedDialogs dialogs;
    // Counts the calls to the frm103LedMaster factory. gtest builds a new fixture for each test,
    // so it starts at zero each time; a test that loops resets it itself.
    int created = 0;

    void SetUp() override
    {
        registerScreen(QStringLiteral("frm103LedMaster"), [this] {
            ++created;
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frm103LedMaster"));
            return w;
        });
        // A bare widget is enough for the password screen here, because the tests on it only read
        // the dynamic Tag property the menu sets.
        registerScreen(QStringLiteral("Frm105Passchange"), [] { return new QWidget; });
    }
    // Removes just the two names SetUp added, leaving the registry as it was before the test.
    void TearDown() override
    {
        unregisterScreen(QStringLiteral("frm103LedMaster"));
        unregisterScreen(QStringLiteral("Frm105Passchange"));
    }
};

} // namespace

TEST_F(RealScreens, EveryRegisteredScreenIsOpenedByAMenuEntry)
{
    // A name misspelt in a registration would leave its entry disabled and
    // the screen unreachable.
    const QStringList menu = Frm001Menu::menuScreenNames();
    // Without this check an empty registry would let the loop below pass without testing anything.
    ASSERT_FALSE(registeredScreenNames().isEmpty());
    for (const QString& name : registeredScreenNames()) {
        EXPECT_TRUE(menu.contains(name)) << name.toStdString() << " is registered, but no menu entry opens it";
    }
    // A default session is an administrator's, so the administrators' entries are not disabled for
    // lack of rights.
    TestSession session;
    Frm001Menu window;
    // Each of these entries must be enabled, which shows that the name its screen is registered
    // under matches the one the menu looks for.
    for (const char* control : {"User", "Changepassword", "UserRights", "compny", "Backup"}) {
        SCOPED_TRACE(control);
        EXPECT_TRUE(window.entry(QString::fromLatin1(control))->isEnabled());
    }
}

// A screen that opens another opens it as the menu would: the purchase
// screen's "New Party" is no way round the account master's right.
TEST_F(RealScreens, NewPartyOpensTheLedgerMasterOnlyWithItsRight)
{
    // The clerk has a rights row for module 1 only. Module 6, the account master's, is missing,
    // which is what the guard refuses on.
    TestSession clerk({.admin = false, .user = QStringLiteral("Ravi"), .password = QStringLiteral("ravi99"),
                       .modules = {{1, true}}}); // no row for module 6
    Frm001Menu menu;
    menu.show();
    // The purchase screen is opened through the menu, so it is a real registered screen hosted by
    // this menu.
    menu.entry(QStringLiteral("Purchaseentry"))->trigger();
    QWidget* purchase = menu.openedScreen(QStringLiteral("Frm201PurchaseITEM"));
    ASSERT_TRUE(purchase);
    // Command2 is the purchase screen's New Party button. It must go through the same rights guard
    // as the menu entry.
    auto* newParty = purchase->findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(newParty);
    dialogs.asked.clear();
    newParty->click();
    // Exactly one refusal, and no ledger master opened behind it.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Access Denied"));
    EXPECT_FALSE(menu.openedScreen(QStringLiteral("frm103LedMaster")));

    // Gives the clerk a row for module 6. The second argument is false, yet the screen opens
    // below, so having the row is what lets the clerk in.
    clerk.grant(6, false);
    dialogs.asked.clear();
    newParty->click();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(menu.openedScreen(QStringLiteral("frm103LedMaster")));
}

TEST_F(StandIns, ClosingTheMainWindowEndsTheProgramWithItsLastWindow)
{
    // A plain object that owns the callback registered with whenNoWindowRemains.
    QObject flow;
    int ended = 0;
    // Made on the heap because closing the main window may schedule its deletion, which settle()
    // then carries out.
    auto* menu = new Frm001Menu;
    menu->show();
    // A top-level widget of its own, visible while the main window closes, standing in for a
    // separate window such as the backup.
    QWidget backup; // a separate window, open when the main window closes
    backup.show();
    menu->close();
    settle();
    // Registered after the main window is gone. The callback must wait while the backup window is
    // still shown.
    whenNoWindowRemains(&flow, [&] { ++ended; });
    // Runs the event loop for 20 ms so that any queued check for remaining windows gets its chance
    // to fire early.
    QTest::qWait(20);
    EXPECT_EQ(ended, 0) << "the backup window keeps the program open";
    backup.close();
    QTest::qWait(20);
    EXPECT_EQ(ended, 1) << "the last window closed";

    // With no window left the program ends at once.
    whenNoWindowRemains(&flow, [&] { ++ended; });
    EXPECT_EQ(ended, 2);
}

TEST_F(StandIns, TheMenuTreeWithItsKeys)
{
    Frm001Menu menu;
    struct Case {
        const char* control;
        const char* caption;
        const char* key;
    };
    // Each row gives an entry's object name, its caption with the & mnemonic, and its shortcut. An
    // empty key string makes an empty QKeySequence, so those entries must have no shortcut.
    const Case cases[] = {
        {"accountmaster", "Account Master", "F5"},   {"Packing", "Packing", "F6"},
        {"mnuchal", "Challan (Fact)", "F7"},         {"calculator", "Calculator", "F3"},
        {"Exit1", "E&xit", "Ctrl+X"},                {"masterMENU", "&Master", ""},
        {"trnreportMENU", "Tr&n. Report", ""},       {"mnuSalRptV", "Purchase - Sale  Register  (VAT)", ""},
        {"refreshpltube", "Refresh PlaticTube", ""}, {"exitMENU", "E&xit", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAction* a = menu.entry(QString::fromLatin1(c.control));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    }
    // The group entry stays disabled because no screen is registered for it.
    EXPECT_FALSE(menu.entry(QStringLiteral("group"))->isEnabled()) << "its screen is not built yet";
    // EmpMaster is enabled but opens nothing. Triggering it must raise no message and no refusal.
    EXPECT_TRUE(menu.entry(QStringLiteral("EmpMaster"))->isEnabled()) << "present, without action";
    menu.entry(QStringLiteral("EmpMaster"))->trigger();
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(StandIns, CaptionNamesCompanyPeriodUserAndCode)
{
    // A non-administrator named ravi, working in company 002 for the period 1 April 2025 to 31
    // March 2026.
    TestSession session({.user = QStringLiteral("ravi"),
                         .company = {.code = QStringLiteral("002"), .name = QStringLiteral("XYZ SPINNERS"),
                                     .from = QDate(2025, 4, 1), .to = QDate(2026, 3, 31)}});
    Frm001Menu menu;
    // The caption puts the company name, then the period as dd/MM/yyyy dates in brackets, then the
    // user in brackets, and last the company code after a single space.
    EXPECT_EQ(menu.windowTitle(),
              QStringLiteral(" Zentrik Software - XYZ SPINNERS   [ 01/04/2025 To 31/03/2026 ]  [ ravi ] 002"));
}

TEST_F(StandIns, GuardRefusesWithoutARightsRowAndDisablesTheEntry)
{
    // Rights for module 0 only, while the account master needs module 6.
    TestSession session({.modules = {{0, true}}}); // no row for module 6
    // Set beforehand so the test can show that a refusal does not touch the edit right.
    mb::globals().EditRight = true;
    Frm001Menu menu;
    QAction* entry = menu.entry(QStringLiteral("accountmaster"));
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Access Denied"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);
    // After a refusal the entry is disabled, so it cannot be chosen again in this session.
    EXPECT_FALSE(entry->isEnabled());
    // The factory was never called, so no screen was built only to be refused.
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(mb::globals().EditRight) << "a refusal leaves the edit right as it was";
}

TEST_F(StandIns, GuardSetsTheEditRightAndOpensTheScreenOnce)
{
    TestSession session;
    struct Case {
        const char* yn;
        bool editRight;
    };
    // The second column of the rights row sets the edit right. Only "Yes" gives it here, while
    // both "No" and "NO" leave it unset.
    const Case cases[] = {{"Yes", true}, {"No", false}, {"NO", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yn);
        // One row, keyed for module 6, the account master, with the case's yes or no.
        mb::globals().RightsArray = {{QStringLiteral(" 6Account Master"), QString::fromLatin1(c.yn)}};
        // Preset to the opposite of the expected value, so the check below shows that the guard
        // wrote it rather than leaving it alone.
        mb::globals().EditRight = !c.editRight;
        created = 0;
        Frm001Menu menu;
        // The second trigger finds the screen already open. It brings that screen forward without
        // calling the factory again, so there is one build and one MDI subwindow.
        menu.entry(QStringLiteral("accountmaster"))->trigger();
        menu.entry(QStringLiteral("accountmaster"))->trigger();
        EXPECT_EQ(mb::globals().EditRight, c.editRight);
        EXPECT_EQ(created, 1) << "a second choice brings the open screen forward";
        EXPECT_EQ(menu.mdiArea()->subWindowList().size(), 1);
        EXPECT_TRUE(dialogs.asked.empty());
    }
}

TEST_F(StandIns, UserAndChangePasswordShareOneScreenTellingItByItsTag)
{
    TestSession session; // an administrator: "User" is the administrators' entry
    Frm001Menu menu;
    // User and Changepassword open the same registered screen. The Tag the menu sets tells the
    // screen which of its two modes to show.
    menu.entry(QStringLiteral("User"))->trigger();
    QWidget* screen = menu.openedScreen(QStringLiteral("Frm105Passchange"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->property("Tag").toString(), QStringLiteral("USER"));
    // The screen already open is reused rather than built again. Its Tag is changed from USER to
    // CHANGE.
    menu.entry(QStringLiteral("Changepassword"))->trigger();
    EXPECT_EQ(menu.openedScreen(QStringLiteral("Frm105Passchange")), screen);
    EXPECT_EQ(screen->property("Tag").toString(), QStringLiteral("CHANGE"));
}

TEST_F(RealScreens, NewUserFormChecksAndAddsAUser)
{
    TestSession session;
    // Ravi is added before Mohan. This gives Mohan the next id, ravi + 1, as the last line checks.
    const int ravi = session.addUser(QStringLiteral("Ravi"), QStringLiteral("ravi99"));
    Frm001Menu menu;
    menu.entry(QStringLiteral("User"))->trigger();
    auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
    ASSERT_NE(form, nullptr);
    // In USER mode the new-user frame is shown and the password-change frame is hidden.
    EXPECT_FALSE(form->FrameUser->isHidden());
    EXPECT_TRUE(form->FPchange->isHidden());
    EXPECT_EQ(form->TxtPWord->echoMode(), QLineEdit::Password);

    // Fills every field, with the same name and hints each time, and then presses New User. Only
    // the user name and the two passwords vary between cases.
    auto fill = [&](const char* name, const char* pw, const char* again) {
        form->TxtUName->setText(QString::fromLatin1(name));
        form->TxtPWord->setText(QString::fromLatin1(pw));
        form->TxtConform->setText(QString::fromLatin1(again));
        form->TxtName->setText(QStringLiteral("Mohan Lal"));
        form->TxtHintQ->setText(QStringLiteral("Town?"));
        form->TxtHintA->setText(QStringLiteral("Surat"));
        form->CmdNewUser->click();
    };
    struct Case {
        const char* name;
        const char* user;
        const char* pw;
        const char* again;
        const char* message; // nullptr: none
        bool added;
    };
    // The cases run in order on the one form. The first three must add no user, and only the last
    // one adds Mohan.
    const Case cases[] = {
        {"confirmation differs", "Mohan", "abc12", "abc13", " MissMatch PassWord ", false},
        {"password of one character", "Mohan", "a", "a", nullptr, false},
        {"name taken in other capitals", "RAVI", "abc12", "abc12", "The user RAVI exists already.", false},
        {"complete", "Mohan", "abc12", "abc12", " New User Created... Now You Have To Give User Right ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        fill(c.user, c.pw, c.again);
        if (c.message) {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
        }
        // Mohan exists after a case only when that case should have added him. The cases before it
        // therefore left nothing behind.
        EXPECT_EQ(mb::signin::userIdOf(session.app(), QStringLiteral("Mohan")).has_value(), c.added);
    }
    // After the loop, asked[0] holds the last case's message, the one announcing the new user. It
    // is shown with no icon.
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::None);
    // Signing in as "mohan" in small letters works, as the "RAVI" case suggests: user names are
    // matched regardless of case.
    EXPECT_EQ(mb::signin::signIn(session.app(), QStringLiteral("mohan"), QStringLiteral("abc12")), ravi + 1);
}

// A user name, password, name or hint pasted whole past what its box takes,
// or holding a control character, is refused with a message naming the
// field and its fault, and the caret goes into it;
// a field left empty gets the caret without a word. No user is added.
TEST_F(RealScreens, NewUserFormNamesAFieldPastItsBoxAndPutsTheCaretThere)
{
    TestSession session;
    Frm001Menu menu;
    menu.show();
    // The window is made active so that focusWidget reports where the caret goes; it is null while
    // no window of the program is active.
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    menu.entry(QStringLiteral("User"))->trigger();
    auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* name;
        // A pointer to member picks which of the form's boxes the case fills, so one loop can test
        // every field.
        QLineEdit* Frm105Passchange::*box;
        QString text;
        const char* message; // nullptr: none
    };
    // Each length is one past its field's limit: 16 for a user name of at most 15, 13 for a
    // password of 2 to 12, 31 for a name of 30, and 26 for hints of 25.
    const Case cases[] = {
        {"user name of 16 characters", &Frm105Passchange::TxtUName, QString(16, QLatin1Char('u')),
         "Type the User Name, at most 15 characters."},
        {"password of 13 characters", &Frm105Passchange::TxtPWord, QString(13, QLatin1Char('p')),
         "The User PassWord must have 2 to 12 characters."},
        {"name of 31 characters", &Frm105Passchange::TxtName, QString(31, QLatin1Char('n')),
         "Type the Name, at most 30 characters."},
        {"hint question of 26 characters", &Frm105Passchange::TxtHintQ, QString(26, QLatin1Char('q')),
         "Type the Hint Quation, at most 25 characters."},
        {"hint answer of 26 characters", &Frm105Passchange::TxtHintA, QString(26, QLatin1Char('a')),
         "Type the Hint Answer, at most 25 characters."},
        {"empty name", &Frm105Passchange::TxtName, QString(), nullptr},
        // A control character, however it came into the box, is told.
        {"name with a line end", &Frm105Passchange::TxtName, QStringLiteral("N\nM"),
         "Name takes no line end, tab or other control character."},
        {"hint question with a tab", &Frm105Passchange::TxtHintQ, QStringLiteral("A\tB"),
         "Hint Quation takes no line end, tab or other control character."},
        {"hint answer with a line separator", &Frm105Passchange::TxtHintA, QStringLiteral("A\u2028B"),
         "Hint Answer takes no line end, tab or other control character."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Valid values go into every field each time, so only the case's own box is at fault.
        form->TxtUName->setText(QStringLiteral("Mohan"));
        form->TxtPWord->setText(QStringLiteral("abc12"));
        form->TxtName->setText(QStringLiteral("Mohan Lal"));
        form->TxtHintQ->setText(QStringLiteral("Town?"));
        form->TxtHintA->setText(QStringLiteral("Surat"));
        QLineEdit* box = form->*c.box;
        // The box is emptied first, so the paste or setText below leaves exactly the case's text
        // in it.
        box->clear();
        // A control character is set directly, since no paste or key can put one into the box.
        if (std::any_of(c.text.cbegin(), c.text.cend(), mb::isControlCharacter)) {
            box->setText(c.text); // no paste or key puts one in
        } else if (!c.text.isEmpty()) {
            mb::test::pasteWithKeyboard(box, c.text);
            // The paste must arrive whole. If the box cut it at its limit, there would be nothing
            // over-long left to refuse.
            ASSERT_EQ(box->text(), c.text) << "pasted whole";
        }
        // The confirmation copies the password, so a mismatch is never the reported fault.
        form->TxtConform->setText(form->TxtPWord->text());
        // The caret is moved away first, so the check below shows that the form itself puts it
        // back into the faulty box.
        form->TxtConform->setFocus();
        dialogs.asked.clear();
        form->CmdNewUser->click();
        // Lets any queued focus change take effect before focusWidget is read.
        QCoreApplication::processEvents();
        if (c.message) {
            ASSERT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialogs.asked[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("New User"));
        } else {
            EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
        }
        // This holds for the empty-name case too, which gets the caret without any message.
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_FALSE(mb::signin::userIdOf(session.app(), QStringLiteral("Mohan")).has_value());
        // The over-long or faulty text itself must not have become a user name.
        EXPECT_FALSE(mb::signin::userIdOf(session.app(), c.text).has_value());
    }
}

TEST_F(RealScreens, OwnPasswordChangeRefusesAWrongOldPasswordThenChangesAndCloses)
{
    TestSession clerk({.admin = false, .user = QStringLiteral("Ravi"), .password = QStringLiteral("ravi99")});
    Frm001Menu menu;
    menu.show();
    menu.entry(QStringLiteral("Changepassword"))->trigger();
    auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->FPchange->isHidden());
    EXPECT_TRUE(form->FrameUser->isHidden());
    // The frame in the main window holds the whole change frame, and offers
    // no minimise or maximise.
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    // The form is at least as tall as the change frame asks to be, so none of that frame is cut
    // off.
    EXPECT_GE(form->height(), form->FPchange->sizeHint().height());
    EXPECT_GE(frame->height(), form->height());
    EXPECT_FALSE(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // The old password differs only in letter case and is refused, so passwords are compared with
    // case, unlike user names.
    form->Text1->setText(QStringLiteral("RAVI99"));
    form->Text2->setText(QStringLiteral("newpass"));
    form->Text3->setText(QStringLiteral("newpass"));
    form->Command1->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("OLD PASSWORD NOT CARRECT "));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("PASSWORD"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);

    // The new password and its confirmation still hold "newpass" from the failed try, so only the
    // old password changes here.
    form->Text1->setText(QStringLiteral("ravi99"));
    form->Command1->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("PASSWORD CHENGED"));
    EXPECT_EQ(dialogs.asked[1].icon, mb::MsgIcon::Information);
    // The screen closes itself after the change. Once its deletion has run, the menu no longer
    // finds it open.
    settle();
    EXPECT_EQ(menu.openedScreen(QStringLiteral("Frm105Passchange")), nullptr) << "the screen closed";
    // The new password now signs the clerk in to the same user id.
    EXPECT_EQ(mb::signin::signIn(clerk.app(), QStringLiteral("Ravi"), QStringLiteral("newpass")), clerk.userId);
}

// The main window shown and active, as the user has it.
void showActive(Frm001Menu& menu)
{
    // A fixed size gives the free area known bounds for the placement tests that use this helper.
    menu.setGeometry(0, 0, 1000, 700);
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
}

TEST_F(RealScreens, PasswordScreenOpensWithTheCaretInItsFirstBox)
{
    TestSession session;
    Frm001Menu menu;
    showActive(menu);
    struct Case {
        const char* entry;
        QLineEdit* Frm105Passchange::*first;
    };
    // Change mode starts at Text1, user mode at TxtUName. The second trigger reuses the open
    // screen, so the caret must also move when the mode changes.
    const Case cases[] = {{"Changepassword", &Frm105Passchange::Text1}, {"User", &Frm105Passchange::TxtUName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        menu.entry(QString::fromLatin1(c.entry))->trigger();
        QApplication::processEvents();
        auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), form->*c.first);
        // The typed keys must end up in the box. A caret that only looked placed would lose them.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        EXPECT_EQ((form->*c.first)->text(), QStringLiteral("abc")) << "the first keys typed are kept";
    }
}

TEST_F(RealScreens, BackupAndCompanyMasterOpenWhereTheirDesignsPlaceThem)
{
    TestSession session;
    Frm001Menu menu;
    showActive(menu);
    const QWidget* free = menu.centralWidget();
    // Mapped to screen coordinates, since the backup is a top-level window whose frameGeometry is
    // given in screen coordinates.
    const QRect area(free->mapToGlobal(QPoint(0, 0)), free->size());

    // The backup: centred in 12000 by 8000 twips at the top left of the free
    // area, below the menu bar.
    menu.entry(QStringLiteral("Backup"))->trigger();
    QWidget* backup = menu.openedScreen(QStringLiteral("frmBackUp"));
    ASSERT_NE(backup, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(backup));
    const QRect frame = backup->frameGeometry();
    EXPECT_GE(frame.top(), area.top()) << "not over the menu bar";
    // 800 by 533 pixels are the 12000 by 8000 twips at 15 twips a pixel. For example, a frame 600
    // wide sits (800 - 600) / 2 = 100 pixels in from the left. A frame wider than 800 is held by
    // max at the left edge rather than going off it.
    EXPECT_EQ(frame.left(), area.left() + std::max(0, (800 - frame.width()) / 2));
    EXPECT_EQ(frame.top(), area.top() + std::max(0, (533 - frame.height()) / 2));
    backup->close();
    settle();
    // Closing the backup must give activation back to the main window, so typing goes there again.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&menu)) << "the keyboard back in the main window";

    // The company master: centred in the main window's area.
    menu.entry(QStringLiteral("compny"))->trigger();
    QWidget* company = menu.openedScreen(QStringLiteral("frm000company"));
    ASSERT_NE(company, nullptr);
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(company->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The room is the MDI area the subwindow sits in. The tolerance of 1 allows for an odd
    // difference halved with rounding.
    const QSize room = sub->parentWidget()->size();
    EXPECT_NEAR(sub->x(), (room.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (room.height() - sub->height()) / 2, 1);
}

TEST_F(RealScreens, NonAdministratorIsRefusedTheAdministrationScreens)
{
    TestSession clerk({.admin = false, .user = QStringLiteral("Ravi"), .password = QStringLiteral("ravi99")});
    Frm001Menu menu;
    for (const char* entry : {"User", "UserRights", "compny", "Yerend"}) {
        SCOPED_TRACE(entry);
        dialogs.asked.clear();
        menu.entry(QString::fromLatin1(entry))->trigger();
        // Triggering a disabled entry does nothing. An entry still disabled has no screen yet and
        // is not checked for a refusal.
        if (!menu.entry(QString::fromLatin1(entry))->isEnabled()) {
            continue; // the year ending is not built yet
        }
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, mb::signin::AdminOnlyText);
        EXPECT_EQ(dialogs.asked[0].title, mb::signin::AdminOnlyTitle);
        EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);
    }
    // None of the refused entries left a subwindow behind.
    EXPECT_TRUE(menu.mdiArea()->subWindowList().isEmpty());
    // His own password and the backup stay open to him.
    dialogs.asked.clear();
    menu.entry(QStringLiteral("Changepassword"))->trigger();
    menu.entry(QStringLiteral("Backup"))->trigger();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_NE(menu.openedScreen(QStringLiteral("Frm105Passchange")), nullptr);
    QWidget* backup = menu.openedScreen(QStringLiteral("frmBackUp"));
    ASSERT_NE(backup, nullptr);
    backup->close();
}

TEST_F(RealScreens, ExitAsksForABackupAndEmptiesTheWorkFoldersOnlyWhenTheProgramEnds)
{
    TestSession session;
    struct Case {
        const char* name;
        mb::Answer answer;
        bool ends;
    };
    // Both No and Cancel end the program. Only Yes opens the backup instead and keeps the program
    // running.
    const Case cases[] = {
        {"No ends", mb::Answer::No, true},
        {"Cancel ends", mb::Answer::Cancel, true},
        {"Yes opens the backup", mb::Answer::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh temporary folder for each case, removed when the iteration ends, so each case
        // starts with full work folders.
        QTemporaryDir work;
        QDir(work.path()).mkpath(QStringLiteral("TempDir"));
        QDir(work.path()).mkpath(QStringLiteral("Temp1"));
        mb::globals().TempDir = work.filePath(QStringLiteral("TempDir"));
        mb::globals().TempFolder = work.filePath(QStringLiteral("Temp1"));
        // One file in each work folder, so it shows whether the exit emptied them.
        for (const QString& f : {work.filePath(QStringLiteral("TempDir/r1.txt")),
                                 work.filePath(QStringLiteral("Temp1/PChal.txt"))}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        Frm001Menu menu;
        // The menu reports the end through exitRequested, so the spy can count it without the test
        // program quitting.
        QSignalSpy exit(&menu, &Frm001Menu::exitRequested);
        menu.entry(QStringLiteral("exitMENU"))->trigger();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Backup Data ? "));
        EXPECT_EQ(dialogs.asked[0].buttons, mb::MsgButtons::YesNoCancel);
        EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Question);
        // After Yes an open viewer still prints its current page from its
        // work files.
        EXPECT_EQ(QDir(mb::globals().TempDir).isEmpty(), c.ends);
        EXPECT_EQ(QDir(mb::globals().TempFolder).isEmpty(), c.ends);
        EXPECT_EQ(exit.count(), c.ends ? 1 : 0);
        QWidget* backup = menu.openedScreen(QStringLiteral("frmBackUp"));
        // The backup is opened only when the program does not end.
        EXPECT_EQ(backup != nullptr, !c.ends);
        if (backup) {
            backup->close();
        }
    }
}

// The grade master and the year ending are windows of their own: they come
// up in the main window's free area, below its menu bar, not over it at the
// top left of the screen.
TEST_F(RealScreens, SeparateWindowsOpenBelowTheMenuBar)
{
    TestSession session;
    Frm001Menu window;
    window.resize(1000, 700);
    // Moved away from the screen's top left corner, so a window placed there would fail the checks
    // below.
    window.move(40, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QRect area(window.centralWidget()->mapToGlobal(QPoint(0, 0)), window.centralWidget()->size());
    for (const auto& [entry, screen] : {std::pair{"GrMaster", "Frm108GradeMaster"}, std::pair{"Yerend", "Frm002YearEnding"}}) {
        SCOPED_TRACE(entry);
        window.entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        QWidget* shown = window.openedScreen(QString::fromLatin1(screen));
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->isVisible());
        // The top edge is at or below the free area's top, so the window does not cover the menu
        // bar.
        EXPECT_GE(shown->frameGeometry().top(), area.top());
        EXPECT_GE(shown->frameGeometry().left(), area.left());
        shown->close();
        QApplication::processEvents();
    }
}

// Every date box of every screen the menu opens takes a date typed over its
// whole text as its eight digits, read whole: a day 31 typed over a month of
// 30 days stays 31, whether or not the screen runs the common set-up.
TEST_F(RealScreens, EveryScreensDateBoxesReadADateTypedWhole)
{
    TestSession session;
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        // Every screen is built straight from its factory, without the menu or its guard, and
        // owned here for the rest of the iteration.
        std::unique_ptr<QWidget> screen(registeredScreen(name)->create());
        screen->show();
        for (QDateEdit* box : screen->findChildren<QDateEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            // A box of a frame the screen shows later (a search frame), or
            // one its tick enables.
            for (QWidget* w = box; w != screen.get(); w = w->parentWidget()) {
                w->show();
                w->setEnabled(true);
            }
            // The dateBoxKeys property marks a box that has the whole-date key handling. Every
            // date box of every screen must carry it.
            EXPECT_TRUE(box->property("dateBoxKeys").toBool());
            // Widens the range so that the dates used below are inside it.
            box->setDateRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
            // Starts in April, a month of 30 days. Read field by field, a typed day of 31 would be
            // cut to 30 before the month became March.
            box->setDate(QDate(2027, 4, 15));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            // With the whole text selected, "31032027" reads as 31 March 2027. The day survives
            // because all eight digits are taken together.
            QTest::keyClicks(box, QStringLiteral("31032027"));
            EXPECT_EQ(box->date(), QDate(2027, 3, 31)) << box->text().toStdString();
        }
        screen->close();
    }
}
