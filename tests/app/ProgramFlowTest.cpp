// The road through the program as a user takes it: sign-in, company choice,
// main window, log off back to the sign-in, and Cancel ending the program.

#include "app/App.h"
#include "app/Frm001Menu.h"
#include "common/Globals.h"
#include "data/Transaction.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/screens/Frm001Compney.h"
#include "signin/screens/frm900Login.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb;

// Walks one whole session as a user would, checking each step by casting flow.currentWindow() to
// the window expected next, so the order sign-in, company choice, main window, log off, sign-in
// again, Cancel must hold. An admin user with every module granted for company "001" is saved
// first, inside one transaction. The finished spy is made before start(), so its count shows
// whether log off or Cancel ended the program. No dialog may be asked on the whole road.
TEST(ProgramFlow, SignInChooseCompanyLogOffAndCancel)
{
    signin::useMinimalHashCostForTests();
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    data.addCompany({});
    {
        data::Transaction tx(data.app());
        const int id = signin::addUser(data.app(), signin::makeUser(QStringLiteral("Admin"), QStringLiteral("pw1"),
                                                                     signin::AdminGroup));
        signin::grantAllModules(data.app(), id, QStringLiteral("001"));
        // Committed before the flow starts, so the sign-in can find the user.
        tx.commit();
    }

    app::ProgramFlow flow(data.path());
    QSignalSpy finished(&flow, &app::ProgramFlow::finished);
    ASSERT_TRUE(flow.start());

    auto* login = qobject_cast<signin::frm900Login*>(flow.currentWindow());
    ASSERT_NE(login, nullptr);
    // Typed in lower case though saved as "Admin": the sign-in accepts it, and the title later
    // shows the typed form.
    login->ComUName->setEditText(QStringLiteral("admin"));
    login->txtPassword->setText(QStringLiteral("pw1"));
    login->cmdOK->click();

    auto* choice = qobject_cast<signin::Frm001Compney*>(flow.currentWindow());
    ASSERT_NE(choice, nullptr);
    // The first row is the single company the fixture added.
    choice->MSF->setCurrentCell(0, 0);
    choice->OK_Click();

    app::Frm001Menu* menu = flow.mainWindow();
    ASSERT_NE(menu, nullptr);
    // The main window takes the keyboard at once (Alt+M, F3, Ctrl+X work
    // without a click).
    EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    EXPECT_EQ(QApplication::activeWindow(), menu);
    EXPECT_TRUE(menu->windowTitle().endsWith(QStringLiteral("[ admin ] 001")));
    EXPECT_EQ(globals().RightsArray.size(), 19);

    menu->entry(QStringLiteral("LogOff"))->trigger();
    QApplication::processEvents();
    EXPECT_NE(qobject_cast<signin::frm900Login*>(flow.currentWindow()), nullptr) << "back at the sign-in";
    EXPECT_EQ(globals().PaperHeightInches, 6) << "start-up ran again, then the sign-in's set-up";
    // Log off goes back to the sign-in without ending the program.
    EXPECT_EQ(finished.count(), 0);

    auto* again = qobject_cast<signin::frm900Login*>(flow.currentWindow());
    again->cmdCancel->click();
    // Only Cancel at the sign-in ends it, firing finished once.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}
