// Alt and a letter in the main window with a screen open: the screen's own
// access keys come first, the menu bar's act when the screen has none of
// that letter. Typed through the real widgets.

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb::app;
using mb::test::ScriptedDialogs;

namespace {

class AccessKeys : public ::testing::Test {
protected:
    mb::test::TestSession session;
    ScriptedDialogs dialogs;
    Frm001Menu* menu = nullptr;

    void SetUp() override
    {
        registerScreens();
        menu = new Frm001Menu;
        menu->show();
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        delete menu;
        for (const QString& name : registeredScreenNames()) {
            unregisterScreen(name);
        }
    }

    // Opens a screen through its menu entry; the screen, active in the main
    // window.
    template <class Screen> Screen* open(const char* control, const char* name)
    {
        menu->entry(QString::fromLatin1(control))->trigger();
        auto* screen = qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(name)));
        EXPECT_NE(screen, nullptr);
        if (screen) {
            EXPECT_EQ(menu->mdiArea()->activeSubWindow()->widget(), screen);
        }
        return screen;
    }

    // Alt and the key, typed where the focus is, and the time a button's
    // press takes to show.
    void altKey(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(menu), key, Qt::AltModifier);
        QTest::qWait(250);
    }

    bool askedBackup() const
    {
        for (const auto& q : dialogs.asked) {
            if (q.text == QLatin1String("Backup Data ? ")) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// In J V entry with a line being typed, Alt+X presses the screen's "E &X I T"
// (the screen closes) and does not ask "Backup Data ? ", so the program does
// not end.
TEST_F(AccessKeys, AltXPressesTheScreensExitNotTheMenuBarsExit)
{
    auto* jv = open<mb::vouchers::Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(jv, nullptr);
    QSignalSpy pressed(jv->CmdExit, &QPushButton::clicked);
    QSignalSpy exit(menu, &Frm001Menu::exitRequested);
    dialogs.answers = {mb::Answer::No};
    auto* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    ASSERT_TRUE(jv->isAncestorOf(typing));
    QTest::keyClicks(typing, QStringLiteral("12"));

    altKey(Qt::Key_X);

    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(askedBackup());
    EXPECT_EQ(exit.count(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(menu->menuBar()->isEnabled()) << "the menu bar works again";
}

// On the payment screen Alt+S presses "&S A V E", not the menu "U&ser".
TEST_F(AccessKeys, AltSPressesTheScreensSaveNotTheUserMenu)
{
    auto* payment = open<mb::vouchers::Frm206PayRec>("paymentreceipt", "Frm206PayRec");
    ASSERT_NE(payment, nullptr);
    QSignalSpy pressed(payment->CmdSave, &QPushButton::clicked);

    altKey(Qt::Key_S);

    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu dropped down";
    EXPECT_TRUE(menu->menuBar()->isEnabled());
}

// A letter the screen has no control of is still the menu bar's: Alt+M drops
// down "&Master" over J V entry; with no screen open Alt+X is the menu bar's
// "E&xit" and asks for the backup.
TEST_F(AccessKeys, TheMenuBarsKeysActWhereNoScreenClaimsThem)
{
    auto* jv = open<mb::vouchers::Frm207JVE>("jv", "Frm207JVE");
    ASSERT_NE(jv, nullptr);
    altKey(Qt::Key_M);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("masterMENU"));
    popup->close();
    QTest::qWait(50);

    jv->CmdExit->click();
    QTest::qWait(50);
    ASSERT_EQ(menu->mdiArea()->activeSubWindow(), nullptr);
    dialogs.answers = {mb::Answer::Yes};
    altKey(Qt::Key_X);
    EXPECT_TRUE(askedBackup());
    if (QWidget* backup = menu->openedScreen(QStringLiteral("frmBackUp"))) {
        backup->close();
    }
}
