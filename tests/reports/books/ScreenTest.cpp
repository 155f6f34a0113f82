// The account book screen opened from the menu: its opening state, SHOW
// of a ledger and of the balance summary into the viewer, a wrong name
// refused with the screen usable again, the pick list, and the month
// stepper's periods.

#include "BooksData.h"
#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "reports/books/BookLists.h"
#include "reports/books/screens/Frm407RptPay.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::books;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BookScreen : public ::testing::Test {
public:
    BookScreen()
    {
        test::addBooksData(session.company());
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        menu->entry(QStringLiteral("bankcashbook"))->trigger();
        QApplication::processEvents();
        screen = qobject_cast<Frm407RptPay*>(menu->openedScreen(QStringLiteral("Frm407RptPay")));
    }
    ~BookScreen() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close(); // the viewers
            }
        }
        delete menu;
    }

    test::TestSession session;
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
    Frm407RptPay* screen = nullptr;
};

TEST_F(BookScreen, ShowsALedgerAndTheSummaryAndRefusesAWrongName)
{
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->chkGroup->isChecked());
    EXPECT_TRUE(screen->AtGroup->isEnabled());
    EXPECT_FALSE(screen->AtParty->isEnabled());
    EXPECT_TRUE(screen->OpDetail->isChecked());
    EXPECT_TRUE(screen->OpCh[1]->isChecked());
    EXPECT_TRUE(screen->FrameLedselect->isHidden());
    EXPECT_EQ(screen->DT1->date(), globals().PeriodFrom);

    screen->ChLegName->click();
    EXPECT_FALSE(screen->chkGroup->isChecked());
    EXPECT_TRUE(screen->AtParty->isEnabled());
    EXPECT_TRUE(screen->cmdLedSelect->isHidden());
    screen->AtParty->setText(QStringLiteral("NOBODY"));
    screen->JOk->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Please Check The Ledger Name ")});
    EXPECT_TRUE(screen->isEnabled());

    screen->AtParty->setText(QStringLiteral("SHAH COTTON"));
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    globals().ReportFile.clear();
    screen->JOk->click();
    const QByteArray ledger = fileBytes(globals().ReportFile);
    EXPECT_TRUE(ledger.contains("Ledger Name : SHAH COTTON")) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(" Total Closing Balance : \x1b" "E        4700.00Cr"));

    screen->OpSummary->click();
    EXPECT_TRUE(screen->OpCh[3]->isChecked());
    EXPECT_TRUE(screen->Chkmob->isEnabled());
    screen->JOk->click();
    const QByteArray summary = fileBytes(globals().ReportFile);
    EXPECT_TRUE(summary.contains("Summary Report \x1b" "EBL\x1b" "F"));
    EXPECT_TRUE(summary.contains(" Total Closing Balance : \x1b" "E       23800.00Dr"));
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(BookScreen, ThePickListForcesDetailAndPrintsEachTickedLedger)
{
    ASSERT_NE(screen, nullptr);
    screen->OpSummary->click();
    screen->AtGroup->setText(QStringLiteral("CASH & BANK"));
    screen->cmdLedSelect->click();
    EXPECT_TRUE(screen->OpDetail->isChecked());
    EXPECT_FALSE(screen->FrameTypeofReport->isEnabled());
    ASSERT_EQ(screen->ListLednm->count(), 2);
    EXPECT_EQ(screen->ListLednm->item(0)->text(), QStringLiteral("CASH"));
    screen->OpSELECT[0]->click();
    screen->ListLednm->item(1)->setCheckState(Qt::Checked);
    screen->DT1->setDate(test::BooksFrom);
    screen->DT2->setDate(test::BooksTo);
    screen->JOk->click();
    const QByteArray report = fileBytes(globals().ReportFile);
    EXPECT_FALSE(report.contains("Ledger Name : CASH"));
    EXPECT_TRUE(report.contains(" Ledger Name : STATE BANK"));
    EXPECT_TRUE(report.contains(" Total Closing Balance : \x1b" "E       22000.00Dr"));
    screen->Label2->click();
    EXPECT_TRUE(screen->FrameLedselect->isHidden());
    EXPECT_TRUE(screen->FrameTypeofReport->isEnabled());
}

TEST(BookStepper, MonthsOfTheFinancialYear)
{
    struct Case {
        QDate periodFrom;
        int m;
        QDate from, to;
    };
    const Case cases[] = {
        {QDate(2023, 4, 1), 4, QDate(2023, 4, 1), QDate(2023, 4, 30)},
        {QDate(2023, 4, 1), 12, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2023, 4, 1), 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 4, 1), 3, QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2022, 4, 1), 2, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2099, 4, 1), 2, QDate(2100, 2, 1), QDate(2100, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        const auto p = stepperMonth(c.periodFrom, c.m);
        EXPECT_EQ(p.first, c.from);
        EXPECT_EQ(p.second, c.to);
    }
}

} // namespace
