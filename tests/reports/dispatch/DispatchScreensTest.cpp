// The dispatch report screen and the octroi screen in the main window:
// the interlocks of the report boxes, SHOW, the rights of the screens and
// of the title's double-click.

#include "DispatchData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "reports/dispatch/screens/FRm403RptDispatch.h"
#include "reports/dispatch/screens/FrmOctRpt.h"
#include "support/OpenWindows.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace mb;
using namespace mb::dispatch;

namespace {

// Fixture shared by every test below: one party, one challan line and one invoice of 2 April 2026,
// the screens registered, and a shown main menu; `dialogs` gathers the message boxes raised, read
// back through `asked` and `messages()`.
class DispatchScreens : public test::DispatchTest {
protected:
    test::ScriptedDialogs dialogs;
    std::unique_ptr<app::Frm001Menu> menu;

    // Invoice O 9 falls in April, so a Party Wise SHOW over April finds it and one over May does
    // not. The menu must be the active window before a test clicks, and the ASSERT stops the test
    // at once if it never becomes active.
    void SetUp() override
    {
        party(101, QStringLiteral("SHAH TEXTILES"));
        line({QStringLiteral("O"), 9, 1, QStringLiteral("2026-04-02"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 2, 48, 50});
        invoice({QStringLiteral("O"), 9, QStringLiteral("2026-04-02"), 101, 2, 50, 10000, 0, 0, 0, 0, 150});
        app::registerScreens();
        menu = std::make_unique<app::Frm001Menu>();
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }

    // Order matters: close the other windows, delete the menu, then flush deferred deletions so
    // screens released with deleteLater are gone before the next test, and unregister every screen
    // so the next SetUp registers them afresh.
    void TearDown() override
    {
        // The report viewer a report opens is shared by the next report,
        // which would otherwise show its file in it.
        test::closeWindowsBeside(menu.get());
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : app::registeredScreenNames()) {
            app::unregisterScreen(name);
        }
    }

    // Five rounds of event processing with 10 ms waits, about 50 ms, so queued slots, posted
    // events and window activation after a click or an open have run before the checks.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }

    // Null when openScreen gives nothing or a widget of another class, which is why each caller
    // ASSERTs non-null first.
    template <class S> S* open(const QString& name)
    {
        auto* screen = qobject_cast<S*>(menu->openScreen(name));
        settle();
        return screen;
    }

    // The result follows the fixed order of this list, not the click order, so an expectation like
    // {Chbox, chkboxtobox} holds whichever was clicked first. Check3 and chkBx are left out and
    // are checked on their own.
    static QList<QCheckBox*> ticked(FRm403RptDispatch* s)
    {
        QList<QCheckBox*> on;
        for (QCheckBox* b : {s->chParty, s->Chgrd, s->Chden, s->Chlot, s->ChGrade, s->Chbox, s->ChDtSum, s->ChDaily,
                             s->CheOct, s->chkboxtobox, s->ChExcDuty, s->Check2, s->ChDenSumm}) {
            if (b->isChecked()) {
                on << b;
            }
        }
        return on;
    }
};

} // namespace

TEST_F(DispatchScreens, ReportBoxesInterlock)
{
    auto* s = open<FRm403RptDispatch>(QStringLiteral("FRm403RptDispatch"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(s->Check3->isVisible()) << "only for a company whose number ends in ZQP";

    // Party ticked first, then Excise Duty: only Excise Duty stays ticked and the party filter is
    // disabled.
    s->chParty->click();
    s->ChExcDuty->click();
    EXPECT_EQ(ticked(s), QList<QCheckBox*>{s->ChExcDuty});
    EXPECT_FALSE(s->AtParty->isEnabled());
    // Untick and retick Excise Duty, then tick Party after it: this time both stay ticked and the
    // party filter is enabled again.
    s->ChExcDuty->click();
    s->ChExcDuty->click();
    s->chParty->click();
    EXPECT_EQ(ticked(s), (QList<QCheckBox*>{s->chParty, s->ChExcDuty}));
    EXPECT_TRUE(s->AtParty->isEnabled());
    EXPECT_TRUE(s->chParty->font().bold());

    s->chkboxtobox->click();
    EXPECT_TRUE(s->txtBoxNo1->isEnabled());
    EXPECT_FALSE(s->txtSrBx->isHidden());
    s->Chbox->click();
    EXPECT_EQ(ticked(s), (QList<QCheckBox*>{s->Chbox, s->chkboxtobox}));

    // Box (chkBx) is ticked under Merge Wise, and box to box is still ticked from above, until
    // Merge Wise is unticked.
    s->Chlot->click();
    s->chkBx->click();
    s->Chlot->click();
    EXPECT_FALSE(s->chkBx->isChecked()) << "unticking Merge Wise unticks Box";
    EXPECT_FALSE(s->txtBoxNo1->isEnabled()) << "box to box was unticked by Merge Wise";
    EXPECT_TRUE(s->txtSrBx->isHidden());

    s->Chden->click();
    s->Chden->click();
    EXPECT_TRUE(s->Atden->isEnabled()) << "unticking by hand leaves the denier filter enabled";

    // Check2 enables Atext1; ticking Octroi afterwards leaves Octroi the only ticked box and
    // clears and disables the text.
    s->Check2->click();
    EXPECT_TRUE(s->Atext1->isEnabled());
    s->Atext1->setText(QStringLiteral("GATI"));
    s->CheOct->click();
    EXPECT_EQ(ticked(s), QList<QCheckBox*>{s->CheOct});
    EXPECT_FALSE(s->Atext1->isEnabled());
    EXPECT_TRUE(s->Atext1->Text().isEmpty());

    s->ChDaily->click();
    s->Chden->click();
    EXPECT_EQ(ticked(s), (QList<QCheckBox*>{s->Chden, s->ChDaily}));
    const DispatchTicks t = s->ticks();
    // Denier is ticked beside Daily, yet the run list holds Daily alone.
    EXPECT_EQ(reportsToRun(t, false), QList<DispatchReport>{DispatchReport::Daily});
}

TEST_F(DispatchScreens, ShowWritesTheReportOrSaysNothingWasFound)
{
    auto* s = open<FRm403RptDispatch>(QStringLiteral("FRm403RptDispatch"));
    ASSERT_NE(s, nullptr);
    s->DT1->setDate(QDate(2026, 4, 1));
    s->DT2->setDate(QDate(2026, 4, 30));
    s->chParty->click();
    // Emptied first so that the non-empty check below proves this SHOW wrote the file.
    globals().ReportFile.clear();
    s->JBshow->click();
    settle();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(globals().ReportFile.isEmpty());
    EXPECT_TRUE(readReportText(globals().ReportFile).contains(QStringLiteral("Party Wise Dispatch Report From 01/04/2026")));
    EXPECT_TRUE(s->isEnabled());

    // May has no invoice: the message, and the screen is usable again.
    s->DT1->setDate(QDate(2026, 5, 1));
    s->DT2->setDate(QDate(2026, 5, 31));
    // Kept so that a SHOW that finds nothing can be shown to leave the report file untouched.
    const QString before = globals().ReportFile;
    s->JBshow->click();
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Not Found")});
    EXPECT_EQ(dialogs.asked.back().icon, MsgIcon::Information);
    EXPECT_EQ(globals().ReportFile, before);
    EXPECT_TRUE(s->isEnabled());
    // No override cursor remains once SHOW has finished, on both the found and the not-found path.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(DispatchScreens, TitleDoubleClickNeedsTheChallanEditRight)
{
    // The handler is called directly here; below, a real double-click on Label1 goes through the
    // widget's event path.
    session.grant(1, false);
    auto* s = open<FRm403RptDispatch>(QStringLiteral("FRm403RptDispatch"));
    ASSERT_NE(s, nullptr);
    s->Label1_DblClick();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral(" You Are Not Authorised To Access This Modul ")});
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Access Denied"));

    session.grant(1, true);
    QTest::mouseDClick(s->Label1, Qt::LeftButton);
    settle();
    // With the edit right the grade tool opens as a window of its own.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    bool toolShown = false;
    // The tool is looked for among the top-level widgets, as it opens in a window of its own
    // rather than inside the menu's area.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        toolShown = toolShown || (w->inherits("mb::challan::frmgradchg") && w->isVisible());
    }
    EXPECT_TRUE(toolShown);
}

TEST_F(DispatchScreens, WithoutTheDispatchRightBothScreensClose)
{
    // With this right revoked each screen shows the denial and deletes itself; the QPointer turns
    // null only after the deferred deletions are flushed.
    session.revoke(4);
    QPointer<QWidget> dispatch = menu->openScreen(QStringLiteral("FRm403RptDispatch"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" You Are Not Authorised To Access This Modul ")});
    EXPECT_TRUE(dispatch.isNull());

    QPointer<QWidget> octroi = menu->openScreen(QStringLiteral("FrmOctRpt"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Access Denied"));
    EXPECT_TRUE(octroi.isNull());
}

TEST_F(DispatchScreens, OctroiScreenListsTheDatesInvoicesAndWritesTheTickedOnes)
{
    auto* s = open<FrmOctRpt>(QStringLiteral("FrmOctRpt"));
    ASSERT_NE(s, nullptr);
    s->DT1->setDate(QDate(2026, 4, 2));
    // Setting the date fills List1 with that date's invoices, each shown as its series and number.
    ASSERT_EQ(s->List1->count(), 1);
    EXPECT_EQ(s->List1->item(0)->text(), QStringLiteral("O 9"));

    // Nothing is ticked, so SHOW only raises the message.
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Please Select Any Chalan no !..")});

    s->List1->item(0)->setCheckState(Qt::Checked);
    s->JBshow->click();
    settle();
    // Still only the earlier message: writing the ticked invoice raises none.
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(readReportText(globals().ReportFile).contains(QStringLiteral("Octroi Report of Date 02/04/2026")));

    // A new date empties the list and the choice.
    s->DT1->setDate(QDate(2026, 4, 3));
    EXPECT_EQ(s->List1->count(), 0);
    s->JBshow->click();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Please Select Any Chalan no !.."));
}

TEST_F(DispatchScreens, AFailureIsShownAndTheScreenStaysUsable)
{
    auto* s = open<FRm403RptDispatch>(QStringLiteral("FRm403RptDispatch"));
    ASSERT_NE(s, nullptr);
    s->DT1->setDate(QDate(2026, 4, 1));
    s->DT2->setDate(QDate(2026, 4, 30));
    s->ChExcDuty->click();
    s->Chden->click();
    // The challan lines are gone: the denier summary fails, the excise
    // register (invoices only) is still written.
    data::exec(db, QStringLiteral("DROP TABLE TChalM"));
    const QStringList before = QDir(workAreaFolder()).entryList(QDir::Files);
    s->JBshow->click();
    settle();
    // Exactly one message: the denier summary's failure, while the excise register is written.
    ASSERT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(readReportText(globals().ReportFile).contains(QStringLiteral("Tot Duty")));
    EXPECT_EQ(QDir(workAreaFolder()).entryList(QDir::Files).size(), before.size() + 1)
        << "one file, the register's: nothing of the failed report";
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(DispatchScreens, TheCustomersRegisterIsOfferedToItsCompanyOnly)
{
    // The number is set in both the app database and the company database, and chooseAgain reloads
    // the session's company so the screen opens with it.
    data::exec(session.app(), QStringLiteral("UPDATE commst SET plano = 'ABCZQP'"));
    data::exec(db, QStringLiteral("UPDATE commst SET plano = 'ABCZQP'"));
    session.chooseAgain();
    auto* s = open<FRm403RptDispatch>(QStringLiteral("FRm403RptDispatch"));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Check3->isHidden());
    s->Check3->click();
    s->CheOct->click();
    EXPECT_TRUE(s->Check3->isChecked()) << "no report box unticks the register";
    EXPECT_EQ(reportsToRun(s->ticks(), false),
              (QList<DispatchReport>{DispatchReport::InvoiceRegister, DispatchReport::Octroi}));
}
