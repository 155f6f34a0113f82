// Log off ends the session with every window of it, the separate ones (a
// backup) included.

#include "app/App.h"
#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "signin/screens/frm900Login.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "signin/screens/Frm001Compney.h"

using namespace mb;

TEST(LogOff, ClosesEveryWindowOfTheSession)
{
    test::TestSession session;
    test::ScriptedDialogs dialogs;
    // The registry is the program's own: the screens go again with this
    // test, so that a test after it (in any order) finds the registry as it
    // left it.
    struct Registered {
        Registered() { app::registerScreens(); }
        ~Registered()
        {
            for (const QString& name : app::registeredScreenNames()) {
                app::unregisterScreen(name);
            }
        }
    } registered;
    app::ProgramFlow flow(session.path());
    ASSERT_TRUE(flow.start());
    auto* login = qobject_cast<signin::frm900Login*>(flow.currentWindow());
    ASSERT_NE(login, nullptr);
    login->ComUName->setEditText(QStringLiteral("ADMIN"));
    login->txtPassword->setText(QStringLiteral("Boss1"));
    login->cmdOK->click();
    auto* choice = qobject_cast<signin::Frm001Compney*>(flow.currentWindow());
    ASSERT_NE(choice, nullptr);
    choice->MSF->setCurrentCell(0, 0);
    choice->OK_Click();
    app::Frm001Menu* menu = flow.mainWindow();
    ASSERT_NE(menu, nullptr);

    QPointer<QWidget> backup = menu->openScreen(QStringLiteral("frmBackUp"));
    ASSERT_TRUE(backup);
    ASSERT_TRUE(backup->isVisible());
    ASSERT_TRUE(backup->isWindow()) << "the backup is a window of its own";

    menu->entry(QStringLiteral("LogOff"))->trigger();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!backup || !backup->isVisible()) << "the backup window went with the session";
    auto* again = qobject_cast<signin::frm900Login*>(flow.currentWindow());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    again->cmdCancel->click();
}
