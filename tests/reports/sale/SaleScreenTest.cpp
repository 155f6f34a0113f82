// The sale report screen opened from the menu: its lists and period, the
// interlocks of the summary options and the columns, the keys of the
// lookup boxes, SHOW with its report and "Record Not Found", and the
// totals update behind the title.

#include "SaleData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleLists.h"
#include "reports/sale/screens/Frm403RepSal.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::reports::sale;

namespace {

// Registers the screens, shows the menu and waits until it is the active window. No data is filled
// here, so tests that need invoices call fill() themselves.
class SaleScreen : public test::SaleTest {
protected:
    void SetUp() override
    {
        test::SaleTest::SetUp();
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // Closes every other visible top-level window, such as report viewers, before the menu is
    // deleted.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close(); // the viewers
            }
        }
        delete menu;
    }

    // Opens the screen through the menu entry "salereposts" and lets events run. It returns null
    // if the opened screen is not a Frm403RepSal.
    Frm403RepSal* open()
    {
        menu->entry(QStringLiteral("salereposts"))->trigger();
        QApplication::processEvents();
        return qobject_cast<Frm403RepSal*>(menu->openedScreen(QStringLiteral("Frm403RepSal")));
    }

    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            out << list->item(i)->text();
        }
        return out;
    }

    // Sets the check state of every item whose text matches, not just the first.
    static void tick(QListWidget* list, const QString& text, bool on = true)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == text) {
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            }
        }
    }

    // Records each message the screen shows and answers questions from the scripted answers.
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
};

} // namespace

TEST_F(SaleScreen, OpensWithTheListsAndThePeriod)
{
    {
        auto* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->LstReg->count() == 0 && s->LstSalPer->count() == 0) << "no invoice yet";
        EXPECT_EQ(s->DT1->date(), globals().PeriodFrom);
        EXPECT_EQ(s->DT2->date(), QDate::currentDate());
        s->JeweledButton1->click();
        QApplication::processEvents();
    }
    // Once fill() has entered invoices, the screen is opened again: the lists now hold the tax
    // types and rates, and the To date becomes PeriodTo instead of today.
    fill();
    // With invoice 4's tax type NULL, the tax-type list offers it as "0".
    data::exec(db, QStringLiteral("UPDATE TInvM SET SalTaxx = NULL WHERE invno = 4"));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(items(s->LstReg).size(), 2);
    EXPECT_TRUE(items(s->LstReg).contains(QStringLiteral("0"))) << "an invoice without a tax type";
    QStringList rates = items(s->LstSalPer);
    rates.sort();
    EXPECT_EQ(rates, (QStringList{"12.5", "4"}));
    EXPECT_EQ(s->DT2->date(), globals().PeriodTo);
    EXPECT_TRUE(s->ChKAll->isChecked());
    EXPECT_FALSE(s->AtxtParty->isEnabled());
    EXPECT_FALSE(s->AtxtComm->isEnabled());
    EXPECT_FALSE(s->OptionFrame->isEnabled());
}

TEST_F(SaleScreen, SummaryOptionsLockTheDetailColumns)
{
    auto* s = open();
    ASSERT_NE(s, nullptr);
    s->Chk[ColInvNo]->setChecked(true);
    s->Chk[ColVat]->setChecked(true);
    // Ticking Summary selects OpParty and disables every detail-only column. It unticks ColInvNo,
    // which is detail-only, but keeps ColVat ticked.
    s->ChkSummary->click();
    EXPECT_TRUE(s->OpParty->isChecked());
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->Chk[i]->isEnabled(), !isDetailOnlyColumn(i));
    }
    EXPECT_FALSE(s->Chk[ColInvNo]->isChecked());
    EXPECT_TRUE(s->Chk[ColVat]->isChecked());

    // Command1 ticks only the columns that are enabled, so detail-only ones stay unticked.
    s->Command1->click();
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->Chk[i]->isChecked(), !isDetailOnlyColumn(i)) << "Check All ticks the enabled ones";
    }
    // Month detail enables the detail columns again but does not tick them.
    s->OpMonthDetail->click();
    EXPECT_TRUE(s->Chk[ColInvNo]->isEnabled());
    EXPECT_TRUE(s->Chk[ColParty]->isChecked());
    EXPECT_FALSE(s->Chk[ColLot]->isChecked());
    EXPECT_EQ(s->request().option, SaleOption::MonthDetail);

    // Unticking Summary disables the option frame, returns the option to None and enables every
    // column.
    s->ChkSummary->click();
    EXPECT_FALSE(s->OptionFrame->isEnabled());
    EXPECT_EQ(s->request().option, SaleOption::None);
    for (QCheckBox* c : s->Chk) {
        EXPECT_TRUE(c->isEnabled());
    }
    s->Command2->click();
    for (QCheckBox* c : s->Chk) {
        EXPECT_FALSE(c->isChecked());
    }
}

// The party box drops the apostrophe and turns "a'b" into upper case. The commodity box drops the
// apostrophe but keeps the case. Unticking the party check disables its box and clears it.
TEST_F(SaleScreen, LookupBoxesDropTheApostrophe)
{
    auto* s = open();
    ASSERT_NE(s, nullptr);
    s->Chkparty->click();
    EXPECT_TRUE(s->AtxtParty->isEnabled());
    QTest::keyClicks(s->AtxtParty->findChild<QLineEdit*>(), QStringLiteral("a'b"));
    EXPECT_EQ(s->AtxtParty->Text(), QStringLiteral("AB"));
    s->ChKComm->click();
    QTest::keyClicks(s->AtxtComm->findChild<QLineEdit*>(), QStringLiteral("a'b"));
    EXPECT_EQ(s->AtxtComm->Text(), QStringLiteral("ab"));
    s->Chkparty->click();
    EXPECT_FALSE(s->AtxtParty->isEnabled());
    EXPECT_TRUE(s->AtxtParty->Text().isEmpty());
}

TEST_F(SaleScreen, ShowWritesTheReportWithTheListsAsTickedNow)
{
    fill();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    s->DT1->setDate(QDate(2004, 4, 1));
    s->DT2->setDate(QDate(2005, 3, 31));
    s->Chk[ColInvNo]->setChecked(true);
    s->Chk[ColBill]->setChecked(true);
    // Clicking ChKAll here unticks the all-taxes choice, so only VAT at 4% stays selected.
    s->ChKAll->click();
    tick(s->LstReg, QStringLiteral("VAT"));
    tick(s->LstSalPer, QStringLiteral("4"));
    s->JOk->click();
    // A successful SHOW shows no message. The report is read back from the file named in
    // globals().ReportFile.
    ASSERT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    const QString report = readReportText(globals().ReportFile);
    EXPECT_TRUE(report.contains(QStringLiteral("   O2 "))) << "VAT at 4%";
    EXPECT_TRUE(report.contains(QStringLiteral("   T1 ")));
    EXPECT_FALSE(report.contains(QStringLiteral("   O1 "))) << "12.5% is not ticked";
    EXPECT_FALSE(report.contains(QStringLiteral("   O4 "))) << "CST is not ticked";

    // Unticking the only ticked rate leaves no rate: nothing is selected.
    tick(s->LstSalPer, QStringLiteral("4"), false);
    s->JOk->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Record Not Found"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Message.."));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Information);
}

TEST_F(SaleScreen, TheTotalsUpdateAsksAndNeedsTheChallanEditRight)
{
    fill();
    // Every invoice's totals are overwritten with 99, so any total that is recomputed shows.
    data::exec(db, QStringLiteral("UPDATE TInvM SET totbx = 99, cops = 99, ntwt = 99"));
    // Challan line 1 of series T has number 1 as well: it must not reach O1.
    const auto totals = [&](const char* series, int number) {
        const auto r = data::rows(db, QStringLiteral("SELECT totbx, cops, ntwt FROM TInvM WHERE sr = ? AND invno = ?"),
                                  {QString::fromLatin1(series), number});
        return QStringLiteral("%1/%2/%3").arg(r[0][0].toInt()).arg(r[0][1].toInt()).arg(r[0][2].toDouble());
    };
    auto* s = open();
    ASSERT_NE(s, nullptr);

    // Answering No to the question leaves every total as it was.
    dialogs.answers = {Answer::No};
    s->Label1_DblClick();
    EXPECT_EQ(totals("O", 1), QStringLiteral("99/99/99")) << "refused: nothing changes";

    dialogs.answers = {Answer::Yes};
    // With Yes, O1 and T1 get their challans' totals, while the direct O3 keeps its 99s. Three
    // messages come in all: the refused question, the question answered Yes and the closing " OK
    // ".
    QTest::mouseDClick(s->Label1, Qt::LeftButton);
    EXPECT_EQ(totals("O", 1), QStringLiteral("7/168/161"));
    EXPECT_EQ(totals("T", 1), QStringLiteral("5/0/250"));
    EXPECT_EQ(totals("O", 3), QStringLiteral("99/99/99")) << "a direct invoice keeps its own";
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.asked[2].text, QStringLiteral(" OK "));
}

TEST(SaleTotalsRight, WithoutTheChallanEditRightNothingChanges)
{
    // A non-admin user whose module 1 right is off.
    test::TestSession clerk({.admin = false, .user = QStringLiteral("RAVI"), .modules = {{1, false}}});
    const QSqlDatabase db = clerk.company();
    data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr, totbx) VALUES (1, 'O', 99)"));
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, TotBox) VALUES (1, 'O', 1, 3)"));
    // The challan holds 3 boxes, yet the update is refused and the invoice keeps its 99.
    const Outcome o = updateInvoiceTotals(db, globals().RightsArray);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT totbx FROM TInvM"))->toInt(), 99);
}

// The period's To typed whole over a month of 30 days keeps its day 31; a
// day its month has not is refused, the date kept.
TEST_F(SaleScreen, APeriodDateTypedWholeKeepsItsDay)
{
    auto* s = open();
    ASSERT_NE(s, nullptr);
    // Each box starts on 15 April, a month of 30 days. Typing 31032027 over the selected text
    // gives 31 March. Typing 31042027 names a day April does not have, so 31 March is kept.
    for (QDateEdit* box : {s->DT1, s->DT2}) {
        SCOPED_TRACE(box == s->DT1 ? "From" : "To");
        box->setDate(QDate(2027, 4, 15));
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("31032027"));
        EXPECT_EQ(box->date(), QDate(2027, 3, 31)) << box->text().toStdString();
        QTest::keyClicks(box, QStringLiteral("31042027"));
        EXPECT_EQ(box->date(), QDate(2027, 3, 31)) << box->text().toStdString();
    }
}
