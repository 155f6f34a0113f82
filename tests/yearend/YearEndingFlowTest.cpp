// After a year ending the program leads the user to the company choice, with
// every screen of the closed year gone, and the new year opens from there.

#include "YearEndData.h"

#include "app/App.h"
#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "signin/screens/Frm001Compney.h"
#include "signin/screens/frm900Login.h"
#include "support/ScriptedDialogs.h"
#include "yearend/screens/Frm002YearEnding.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mb;

namespace {

// Runs pending events, then delivers deferred deletes, so windows removed with deleteLater are
// really gone before the checks.
void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Signs in as ADMIN and opens the first company, then runs the year ending while another screen is
// open. It then checks that the flow returns to the company choice, where the new company is
// listed and opens with the next period.
TEST(YearEndingFlow, TheUserIsTakenToTheCompanyChoiceAndTheNewYearOpens)
{
    test::TestSession session;
    test::fillYear(session);
    test::ScriptedDialogs dialogs;
    app::registerScreens();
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

    // A QPointer becomes null once the widget is deleted, which is why the later check accepts
    // either deleted or hidden.
    QPointer<QWidget> packing = menu->openScreen(QStringLiteral("Frm203Packing"));
    auto* screen = qobject_cast<yearend::Frm002YearEnding*>(menu->openScreen(QStringLiteral("Frm002YearEnding")));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isWindow()) << "the year ending is a window of its own";
    // The drawn number is fixed at 1500 and the scripted input types the same 1500; the scripted
    // Yes answers the screen's question.
    screen->drawNumber = [] { return 1500; };
    dialogs.answers = {Answer::Yes};
    dialogs.inputs = {QStringLiteral("1500")};
    screen->JeweledButton1->click();
    settle();

    EXPECT_EQ(flow.mainWindow(), nullptr);
    EXPECT_TRUE(!packing || !packing->isVisible()) << "no screen keeps working on the closed year";
    auto* again = qobject_cast<signin::Frm001Compney*>(flow.currentWindow());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    ASSERT_GE(again->MSF->rowCount(), 2);
    // The new company sits in the second row, with its code "002" in the third column.
    EXPECT_EQ(again->MSF->item(1, 2)->text(), "002");
    again->MSF->setCurrentCell(1, 0);
    again->OK_Click();
    ASSERT_NE(flow.mainWindow(), nullptr);
    EXPECT_EQ(globals().CompanyCode, "002");
    EXPECT_EQ(globals().PeriodFrom, QDate(2027, 4, 1));
    // Closing the main window and settling leaves no windows behind for the next test.
    flow.mainWindow()->close();
    settle();
}

} // namespace
