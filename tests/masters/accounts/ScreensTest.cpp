// The account master screens driven through their menu entries, as a user
// works them: type, press, and check the database and the messages asked.

#include "AccountsData.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "common/screens/STxt.h"
#include "common/screens/SpLebal.h"
#include "masters/accounts/screens/Frm101GroupMaster.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "masters/accounts/screens/FrmRpt07.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "app/Frm001Menu.h"
#include "reports/books/Balances.h"
#include "support/DatabaseDump.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"
#include "support/TestSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::accounts;

namespace {

// Every test opens the main menu with the screens registered, sized and active. ScriptedDialogs
// records each message box asked and gives the answers set in it.
class MasterScreens : public ::testing::Test {
protected:
    // The options let a derived fixture open a session for a user other than the default, as
    // RightsOfTheLedgerMaster does.
    explicit MasterScreens(test::SessionOptions options = {}) : session(options)
    {
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        // Waits until the window is active; without that, the key clicks and focus checks below
        // would not reach the screens.
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // The destructor body runs before the members are destroyed, so the menu and the screens it
    // holds go before dialogs and session.
    ~MasterScreens() override { delete menu; }

    // Triggers the menu entry of the given key and lets the events run so the screen opens.
    // Returns the screen found by its object name, or null if it did not open or is of another
    // type.
    template <class Screen> Screen* open(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    // A list row carries more text after two blanks. Only the part before them, trimmed, is kept
    // as the name.
    QStringList listed(QListWidget* list) const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) {
            names << list->item(i)->text().section(QStringLiteral("  "), 0, 0).trimmed();
        }
        return names;
    }

    // Chooses a row by its name as a user's click would, so the screen reacts as to a pick.
    void click(QListWidget* list, const QString& name) { test::clickListed(list, name); }

    test::TestSession session;
    test::ScriptedDialogs dialogs;
    app::Frm001Menu* menu = nullptr;
    // Taken after session is built, since session is declared above it.
    QSqlDatabase db = session.company();
};

TEST_F(MasterScreens, GroupMasterAddsEditsAndDeletes)
{
    auto* s = open<Frm101GroupMaster>("group", "Frm101GroupMaster");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Label5->text(), "NEW MODE");
    // Four groups exist, codes 1 to 4, so the next code shown is 5.
    EXPECT_EQ(s->TxtgCode->text(), "5");
    EXPECT_EQ(listed(s->List1), (QStringList{"CASH & BANK", "GENERAL", "SUNDRY CREDITORS", "SUNDRY DEBTORS"}));
    EXPECT_TRUE(s->txtgName->hasFocus());
    EXPECT_FALSE(s->CmdDel->isEnabled());

    // Typed in lower case and shown in upper case. The list keeps only names that begin with the
    // typed text, none here.
    QTest::keyClicks(s->txtgName, "d'souza rent");
    EXPECT_EQ(s->txtgName->text(), "D'SOUZA RENT");
    EXPECT_TRUE(listed(s->List1).isEmpty());
    // Enter on the name moves to the class.
    QTest::keyClick(s->txtgName, Qt::Key_Return);
    EXPECT_TRUE(s->Combo1->hasFocus());
    // Index 1 is the class stored as PL, shown as PROFIT & LOSS when the group is loaded again.
    s->Combo1->setCurrentIndex(1);
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved"}));
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" || gtype FROM TMGroup WHERE gcode = 5").toString(), "D'SOUZA RENTPL");
    // After the save the screen is new again, with the next code.
    EXPECT_EQ(s->TxtgCode->text(), "6");

    dialogs.asked.clear();
    QTest::keyClicks(s->txtgName, "sundry debtors");
    s->CmdSave->click();
    // Two dialogs: the save question first, then the error.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, " Plese Change The Group Name ");
    EXPECT_EQ(dialogs.asked[1].title, "Entry AllReady Exsist ..");
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Critical);

    dialogs.asked.clear();
    // Emptied first so the list shows every group again and the click finds the name.
    s->txtgName->clear();
    click(s->List1, "D'SOUZA RENT");
    EXPECT_EQ(s->Label5->text(), "EDIT MODE");
    EXPECT_TRUE(s->TxtEdit->isEnabled());
    EXPECT_EQ(s->Combo1->currentText(), "PROFIT & LOSS");
    EXPECT_TRUE(s->CmdDel->isEnabled());
    // For a group picked from the list, TxtEdit holds its new name.
    s->TxtEdit->setText("RENT PAID");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Edit Seved"}));
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" FROM TMGroup WHERE gcode = 5").toString(), "RENT PAID");
    EXPECT_FALSE(s->CmdDel->isEnabled()) << "New leaves nothing to delete";

    click(s->List1, "SUNDRY DEBTORS");
    EXPECT_FALSE(s->TxtEdit->isEnabled()) << "a fixed group keeps its name";
    EXPECT_FALSE(s->CmdDel->isEnabled()) << "a sub-group uses it";

    dialogs.asked.clear();
    click(s->List1, "RENT PAID");
    s->CmdDel->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Delete This Entry", "Deleted....."}));
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMGroup WHERE gcode = 5"), 0);
}

// A purchase type's name of 35 characters, longer than a group the screen
// adds, stays whole when the screen changes its class.
TEST_F(MasterScreens, GroupMasterKeepsALongPurchaseTypeWhole)
{
    const QString type = QStringLiteral("YARN BOUGHT FROM THE SPINNING MILLS");
    ASSERT_EQ(type.size(), 35);
    // The third field of addGroup makes the group a purchase type, which the query below finds as
    // purtp = 1.
    ASSERT_TRUE(addGroup(db, {type, 0, true}).ok());
    auto* s = open<Frm101GroupMaster>("group", "Frm101GroupMaster");
    ASSERT_NE(s, nullptr);
    click(s->List1, type);
    EXPECT_EQ(s->TxtEdit->text(), type);
    // Only the class changes; the name comes back whole.
    s->Combo1->setCurrentIndex(1);
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Edit Seved"}));
    // gcode above 4 picks the group added here.
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" || gtype FROM TMGroup WHERE purtp = 1 AND gcode > 4").toString(),
              type + "PL");
}

// A purchase type's group and the ledger of its name are renamed together
// with its bills from either master; the ledger of the fixed type GENERAL
// keeps its name and says why.
TEST_F(MasterScreens, APurchaseTypesGroupAndLedgerAreRenamedTogether)
{
    // FIXED ASSETS becomes group code 5 beside GENERAL, code 1. Each gets a ledger of its name
    // filed under it, and one bill names each as its purchase type.
    ASSERT_TRUE(addGroup(db, {"FIXED ASSETS", 2, true}).ok());
    for (const char* name : {"FIXED ASSETS", "GENERAL"}) {
        ASSERT_TRUE(addLedger(db, session.app(), test::ledgerEntry(name, name, ""), test::accountRights(true)).ok());
    }
    data::exec(db, "INSERT INTO Tpurm (entno, ledcd, bilno, bildt, PTYPE, ntamt) VALUES "
                   "(1, 0, 'B1', '2026-05-02', 'FIXED ASSETS', 100000), (2, 0, 'B2', '2026-05-02', 'GENERAL', 50)");
    // Three lists joined by ' | ': the groups of codes 1 and 5, the ledgers by code, and the
    // bills' purchase types by entry.
    const auto names = [this] {
        return test::value(db, "SELECT (SELECT group_concat(n, ',') FROM (SELECT \"GROUP\" n FROM TMGroup WHERE "
                               "gcode IN (1, 5) ORDER BY gcode)) || ' | ' || (SELECT group_concat(n, ',') FROM "
                               "(SELECT Lednm n FROM TMLedgr WHERE ledcd > 0 ORDER BY ledcd)) || ' | ' || "
                               "(SELECT group_concat(n, ',') FROM (SELECT PTYPE n FROM Tpurm ORDER BY entno))")
            .toString();
    };

    auto* ledgers = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(ledgers, nullptr);
    click(ledgers->List1, "GENERAL");
    ledgers->TxtEdit->setText("GENERAL LEDGER");
    ledgers->CmdSave->click();
    // One dialog only: the ledger master's edit save asks no save question, and this one refuses.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "This account is the purchase account of the purchase type GENERAL, whose name "
                                     "does not change: the account keeps its name.");
    EXPECT_TRUE(ledgers->TxtEdit->hasFocus());
    // Nothing changed. The groups are GENERAL and FIXED ASSETS, the ledgers FIXED ASSETS (code 1)
    // and GENERAL (code 2), and the bills the same.
    EXPECT_EQ(names(), "GENERAL,FIXED ASSETS | FIXED ASSETS,GENERAL | FIXED ASSETS,GENERAL");

    dialogs.asked.clear();
    click(ledgers->List1, "FIXED ASSETS");
    ledgers->TxtEdit->setText("PLANT");
    ledgers->CmdSave->click();
    // One save renames the ledger, its group and both bills' type.
    EXPECT_EQ(dialogs.messages(), QStringList{"Edit Seved"});
    EXPECT_EQ(names(), "GENERAL,PLANT | PLANT,GENERAL | PLANT,GENERAL");

    dialogs.asked.clear();
    auto* groups = open<Frm101GroupMaster>("group", "Frm101GroupMaster");
    ASSERT_NE(groups, nullptr);
    click(groups->List1, "PLANT");
    groups->TxtEdit->setText("PLANT AND MACHINERY");
    // Renaming from the group master carries the ledger and the bills along the same way.
    groups->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Edit Seved"}));
    EXPECT_EQ(names(), "GENERAL,PLANT AND MACHINERY | PLANT AND MACHINERY,GENERAL | PLANT AND MACHINERY,GENERAL");
}

// A commodity's sales account renamed in the ledger master takes its
// commodity along, so that it keeps the commodity's invoices; renamed onto
// a commodity that has invoices it is refused, with the caret back in the
// name and nothing written.
TEST_F(MasterScreens, ASalesAccountRenamedTakesItsCommodityAlong)
{
    // A SALES group with a ledger named after a commodity, and a party account. Two commodities,
    // codes 5402 and 5404, each get one invoice of the party.
    ASSERT_TRUE(addGroup(db, {"SALES", 0}).ok());
    ASSERT_TRUE(addLedger(db, session.app(), test::ledgerEntry("POLYESTER TEXTURISED YARN", "SALES", ""),
                          test::accountRights(true))
                    .ok());
    ASSERT_TRUE(addLedger(db, session.app(), test::ledgerEntry("RAVI TRADERS"), test::accountRights(true)).ok());
    const QVariant ravi = test::value(db, "SELECT ledcd FROM TMLedgr WHERE Lednm = 'RAVI TRADERS'");
    data::exec(db, "INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) VALUES "
                   "('POLYESTER TEXTURISED YARN', 5402, 0, 0, 0, 0, 5), ('POY', 5404, 0, 0, 0, 0, 5)");
    data::exec(db, "INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES "
                   "(1, 'A', '2026-05-01', ?, 5402, 1234.56), (2, 'A', '2026-05-02', ?, 5404, 99.99)",
               {ravi, ravi});
    // Each ledger's credit and closing over the year, written as code: credit closing.
    const auto books = [this] {
        QStringList out;
        for (const books::LedgerBalance& b : books::ledgerBalances(db, QDate(2026, 4, 1), QDate(2027, 3, 31))) {
            out << QStringLiteral("%1: %2 %3").arg(b.ledcd).arg(b.credit, 0, 'f', 2).arg(b.closing, 0, 'f', 2);
        }
        return out;
    };
    const QStringList before = books();
    // The sales account, code 1, takes the 1234.56 invoice of commodity 5402, which bears its
    // name: credit 1234.56, closing -1234.56.
    ASSERT_TRUE(before.contains("1: 1234.56 -1234.56")) << before.join(u'\n').toStdString();

    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    // A dump of the whole database, to show the refused rename wrote nothing.
    const auto dump = test::databaseDump(db);
    click(s->List1, "RAVI TRADERS");
    // POY is the other commodity's name, and that commodity has an invoice.
    s->TxtEdit->setText("POY");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"POY is a commodity: an account of its name would take its invoices. "
                                              "Please change the ledger name."});
    EXPECT_TRUE(s->TxtEdit->hasFocus());
    // An empty difference: no table changed.
    EXPECT_EQ(test::dumpDifferences(dump, test::databaseDump(db)), "");

    dialogs.asked.clear();
    click(s->List1, "POLYESTER TEXTURISED YARN");
    // Renaming the sales account renames commodity 5402 to match, so the invoice stays with it and
    // the balances are as before.
    s->TxtEdit->setText("POLYESTER TEXTURISED YARN A/C");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Edit Seved"});
    EXPECT_EQ(test::value(db, "SELECT group_concat(Commodity, ',') FROM TExcMst").toString(),
              "POLYESTER TEXTURISED YARN A/C,POY");
    EXPECT_EQ(books(), before);
}

TEST_F(MasterScreens, GroupMasterComingBackDropsAnEditInProgress)
{
    auto* groups = open<Frm101GroupMaster>("group", "Frm101GroupMaster");
    click(groups->List1, "GENERAL");
    ASSERT_EQ(groups->Label5->text(), "EDIT MODE");
    // An edit is begun in the group master and another screen is opened over it. Another user then
    // adds a group at code 5.
    open<Frm102SubGroupMaster>("SubGroup", "Frm102SubGroupMaster");
    data::exec(db, "INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('OTHER USER', 5, 'BL')");
    // Coming back through the menu entry reloads the screen: new mode, next code 6, and the new
    // group in the list.
    menu->entry("group")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(groups->Label5->text(), "NEW MODE");
    EXPECT_EQ(groups->TxtgCode->text(), "6");
    EXPECT_TRUE(listed(groups->List1).contains("OTHER USER"));
}

TEST_F(MasterScreens, SubGroupMasterAddsMovesAndDeletes)
{
    // An account filed under sub-group code 4, BANK, of group 4, so that sub-group cannot be
    // deleted.
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (1, 'STATE BANK', 4, 4)");
    auto* s = open<Frm102SubGroupMaster>("SubGroup", "Frm102SubGroupMaster");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TxtSgCode->text(), "6");
    QTest::keyClicks(s->TxtSubgp, "zz");
    EXPECT_FALSE(s->List1->isVisible()) << "no sub-group begins with ZZ";
    s->TxtSubgp->clear();
    EXPECT_TRUE(s->List1->isVisible());

    QTest::keyClicks(s->TxtSubgp, "agent's");
    QTest::keyClick(s->TxtSubgp, Qt::Key_Return);
    // A group name that no group has.
    QTest::keyClicks(s->AtxtGname->textBox(), "no such");
    s->CmdSave->click();
    // The save question comes first, then the group refusal, and the focus returns to the group
    // box.
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "PLESE CHECH THE GROUP"}));
    EXPECT_TRUE(s->AtxtGname->textBox()->hasFocus());

    dialogs.asked.clear();
    s->AtxtGname->setText("SUNDRY CREDITORS");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
    // SUNDRY CREDITORS is group code 3, stored beside the name with its apostrophe.
    EXPECT_EQ(test::value(db, "SELECT subgp || gcode FROM TMsubgp WHERE subcd = 6").toString(), "AGENT'S3");

    dialogs.asked.clear();
    click(s->List1, "BANK");
    EXPECT_EQ(s->AtxtGname->Text(), "CASH & BANK");
    EXPECT_FALSE(s->CmdDEL->isEnabled()) << "an account is filed under it";
    s->AtxtGname->setText("SUNDRY DEBTORS");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Edit Seved"}));
    // count reads the first column, here the account's gcode: 2, the code of SUNDRY DEBTORS.
    // Moving the sub-group moved its account too.
    EXPECT_EQ(test::count(db, "SELECT gcode FROM TMLedgr WHERE ledcd = 1"), 2) << "its account moved along";

    dialogs.asked.clear();
    click(s->List1, "AGENT'S");
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Delete This Entry", "Deleted....."}));
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMsubgp WHERE subcd = 6"), 0);
}

TEST_F(MasterScreens, LedgerMasterAddsEditsAndDeletesAnAccount)
{
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    // No account exists but the journal one, so the next code is 1 and the list holds only that
    // account.
    EXPECT_EQ(s->Label5->text(), "N E W   M O D E");
    EXPECT_EQ(s->TxtLedcd->text(), "1");
    // The opening stays disabled until a side is chosen.
    EXPECT_FALSE(s->txtbalop->isEnabled());
    EXPECT_EQ(listed(s->List1), QStringList{"Journal Vovchar"});

    s->txtLednm->setFocus();
    QTest::keyClicks(s->txtLednm, "d'souza traders");
    QTest::keyClick(s->txtLednm, Qt::Key_Return);
    EXPECT_TRUE(s->AtGroup->textBox()->hasFocus());
    QTest::keyClicks(s->AtGroup->textBox(), "sundry creditors");
    QTest::keyClick(s->AtGroup->textBox(), Qt::Key_Return);
    EXPECT_TRUE(s->AtxtSubGNmae->textBox()->hasFocus());
    QTest::keyClicks(s->AtxtSubGNmae->textBox(), "suppliers");
    QTest::keyClick(s->AtxtSubGNmae->textBox(), Qt::Key_Return);
    // Enter on the sub-group goes to Option1[1].
    EXPECT_TRUE(s->Option1[1]->hasFocus());
    // Option1[0] is the side stored negative: the 1500.5 below is saved as -1500.5.
    s->Option1[0]->click();
    EXPECT_TRUE(s->txtbalop->isEnabled());
    s->txtbalop->clear();
    // The box takes digits and two decimals only. The third decimal 5 and the x are not taken,
    // leaving 1500.50.
    QTest::keyClicks(s->txtbalop, "1500.505x");
    EXPECT_EQ(s->txtbalop->text(), "1500.50");
    s->TxtProfile[3]->setText("SURAT");
    // TxtDetial[8] is the GSTIN box, stored as GstTNo.
    s->TxtDetial[8]->setText("24AAACA1234A1Z5");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
    EXPECT_EQ(test::value(db, "SELECT Lednm || '|' || balop || '|' || Ltype || '|' || GstTNo FROM TMLedgr "
                              "WHERE ledcd = 1")
                  .toString(),
              "D'SOUZA TRADERS|-1500.5|PS|24AAACA1234A1Z5");
    // The pool got the account too, found by the name with its apostrophe doubled.
    EXPECT_EQ(test::count(session.app(), "SELECT COUNT(*) FROM tmledgr WHERE Lednm = 'D''SOUZA TRADERS'"), 1);
    EXPECT_EQ(s->TxtLedcd->text(), "2");

    // The same name again: the error line, no question.
    dialogs.asked.clear();
    // The same name again, with a group: refused on the status line LBErr with Timer1 started, and
    // no dialog.
    s->txtLednm->setText("D'SOUZA TRADERS");
    s->AtGroup->setText("SUNDRY CREDITORS");
    s->CmdSave->click();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(s->LBErr->Caption(), "Entry AllReady Exsist Please Change Ledger Name..");
    EXPECT_TRUE(s->Timer1->isActive());

    // New clears the entry, and picking the account from the list loads it in edit mode.
    s->CmdNew->click();
    click(s->List1, "D'SOUZA TRADERS");
    EXPECT_EQ(s->Label5->text(), "E D I T   M O D E");
    EXPECT_EQ(s->TxtEdit->text(), "D'SOUZA TRADERS");
    EXPECT_EQ(s->AtxtSubGNmae->Text(), "SUPPLIERS");
    // The opening shows unsigned, and its side shows as Option1[0].
    EXPECT_EQ(s->txtbalop->text(), "1500.5");
    EXPECT_TRUE(s->Option1[0]->isChecked());
    EXPECT_EQ(s->TxtProfile[3]->Text(), "SURAT");
    EXPECT_TRUE(s->CmdDEL->isEnabled());
    // ChAllcomp, which switches the list to the pool, is disabled while an account is edited.
    EXPECT_FALSE(s->ChAllcomp->isEnabled());
    // TxtDetial[6] is the email box.
    s->TxtDetial[6]->setText("accounts@dsouza.in");
    s->CmdSave->click();
    // An edit save asks no question.
    EXPECT_EQ(dialogs.messages(), QStringList{"Edit Seved"});
    EXPECT_EQ(test::value(db, "SELECT email FROM TMLedgr WHERE ledcd = 1").toString(), "accounts@dsouza.in");
    EXPECT_FALSE(s->CmdSave->isEnabled()) << "after an edit Save waits for New or a choice";

    dialogs.asked.clear();
    click(s->List1, "D'SOUZA TRADERS");
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Delete This Entry", "Deleted....."}));
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE ledcd = 1"), 0);
    // After the delete the screen is back in new mode.
    EXPECT_EQ(s->Label5->text(), "N E W   M O D E");
}

TEST_F(MasterScreens, LedgerMasterTakesAnAccountFromThePool)
{
    data::exec(session.app(), "INSERT INTO tmledgr (ledcd, Lednm, GstTNo, balop, ProFile, State) "
                              "VALUES (44, 'GOPAL SILK MILLS', '24AAACG1234A1Z5', -2500, ?, 2)",
               {joinProfile({"", "9, KATARGAM", "", "SURAT"})});
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    // ChAllcomp switches the list to the pool's accounts.
    s->ChAllcomp->click();
    EXPECT_EQ(listed(s->List1), QStringList{"GOPAL SILK MILLS"});
    click(s->List1, "GOPAL SILK MILLS");
    // Taking an account from the pool fills a new entry rather than editing one.
    EXPECT_EQ(s->Label5->text(), "N E W   M O D E");
    EXPECT_EQ(s->txtLednm->text(), "GOPAL SILK MILLS");
    EXPECT_EQ(s->TxtDetial[8]->Text(), "24AAACG1234A1Z5");
    EXPECT_EQ(s->TxtProfile[1]->Text(), "9, KATARGAM");
    // State 2 shows as OptExp, and the negative opening as Option1[0].
    EXPECT_TRUE(s->OptExp->isChecked());
    EXPECT_TRUE(s->Option1[0]->isChecked());
    // The group is left for this company to choose.
    EXPECT_TRUE(s->AtGroup->Text().isEmpty());
    s->AtGroup->setText("SUNDRY DEBTORS");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
    // This company's code 1, then -2500.0 and State 2, run together: 1-2500.02.
    EXPECT_EQ(test::value(db, "SELECT ledcd || balop || State FROM TMLedgr WHERE Lednm = 'GOPAL SILK MILLS'")
                  .toString(),
              "1-2500.02");
}

TEST_F(MasterScreens, ReachingTheOpeningBalanceTestsTheGroup)
{
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    s->AtGroup->setText("SUNDRY DEBTORS");
    s->AtxtSubGNmae->setText("BANK");
    s->Option1[1]->click();
    // Reaching the opening by Tab runs the group check. BANK is not a sub-group of SUNDRY DEBTORS,
    // so the caret is sent back to the sub-group.
    s->txtbalop->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList{"PLEASE CHECK THE SUB-GROUP NAME...."});
    EXPECT_TRUE(s->AtxtSubGNmae->textBox()->hasFocus());
}

// The opening box takes ten typed characters, and shows whole the larger
// balances the year ending carries forward: HDFC BANK's 460,815,971.77
// loads and saves as it is, and a new account is typed as before.
TEST_F(MasterScreens, LedgerMasterOpeningShowsAYearEndingBalanceWholeAndTypesTen)
{
    // The second is past what the box takes typed and what 15 digits hold:
    // only the year ending carries such an opening.
    const std::pair<const char*, double> openings[] = {{"460815971.77", 460815971.77},
                                                       {"12345678901234.56", 12345678901234.56}};
    // A bank account with opening 0, updated to each opening in turn.
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, Ltype, balop) "
                   "VALUES (1, 'HDFC BANK', 4, 4, 'B', 0)");
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    for (const auto& [text, balop] : openings) {
        SCOPED_TRACE(text);
        data::exec(db, "UPDATE TMLedgr SET balop = ? WHERE ledcd = 1", {balop});
        dialogs.asked.clear();
        // Each pass loads the account again after its opening is written.
        click(s->List1, "HDFC BANK");
        // The opening shows whole, though it has more characters than the box lets a user type.
        EXPECT_EQ(s->txtbalop->text(), text);
        // A positive opening shows as Option1[1].
        EXPECT_TRUE(s->Option1[1]->isChecked());
        s->CmdSave->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Edit Seved"});
        // Saved unchanged, the stored opening keeps its exact value.
        EXPECT_EQ(test::value(db, "SELECT balop FROM TMLedgr WHERE ledcd = 1").toDouble(), balop);
        // New clears the entry before the next pass.
        s->CmdNew->click();
    }

    s->Option1[1]->click();
    s->txtbalop->selectAll();
    // On a new account, of 12 digits typed the box keeps the first 10.
    QTest::keyClicks(s->txtbalop, "123456789012");
    EXPECT_EQ(s->txtbalop->text(), "1234567890");
}

// Tab onto the list of accounts chooses none: a new account being typed
// (its name the beginning of others, which the list shows) stays, and the
// arrow keys then choose from the first.
TEST_F(MasterScreens, LedgerMasterTabOntoTheListKeepsTheEntry)
{
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        // Each pass opens its own screen and closes it at the end.
        auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
        ASSERT_NE(s, nullptr);
        s->txtLednm->setFocus(Qt::TabFocusReason);
        // The list shows the accounts that begin with the typed text, here the journal account.
        QTest::keyClicks(s->txtLednm, "jo");
        QApplication::processEvents();
        ASSERT_GT(s->List1->count(), 0);
        // CmdExit comes just before the list in Tab order, and ChAllcomp just after it.
        QWidget* beside = back ? static_cast<QWidget*>(s->ChAllcomp) : static_cast<QWidget*>(s->CmdExit);
        beside->setFocus(Qt::TabFocusReason);
        QTest::keyClick(beside, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_TRUE(s->List1->hasFocus()) << test::focusName().toStdString();
        EXPECT_EQ(s->txtLednm->text(), "JO");
        EXPECT_TRUE(s->txtLednm->isVisible());
        // Reaching the list by Tab picks nothing: the typed name stays and the mode is not edit.
        EXPECT_NE(s->Label5->text(), "E D I T   M O D E");

        // Down picks the first row and loads that account in edit mode.
        QTest::keyClick(s->List1, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(s->List1->currentRow(), 0);
        EXPECT_EQ(s->Label5->text(), "E D I T   M O D E");
        // Closes the window around the screen, so the next pass opens it again.
        s->parentWidget()->close();
        QApplication::processEvents();
    }
}

class RightsOfTheLedgerMaster : public MasterScreens {
protected:
    // A clerk, not admin, with module 6 given false and module 18 given true. The revoke(6) below
    // then shuts the account master to the clerk.
    RightsOfTheLedgerMaster() : MasterScreens({.admin = false, .user = "CLERK", .modules = {{6, false}, {18, true}}})
    {
    }
};

TEST_F(RightsOfTheLedgerMaster, WithoutTheEditRightANewAccountIsSavedButNoneEditedOrDeleted)
{
    // An account to try the edit and the delete on.
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (1, 'RAM TRADERS', 2, 1)");
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    // The grade master's right, opened last, must not lend its edit right.
    globals().EditRight = true;
    click(s->List1, "RAM TRADERS");
    s->TxtDetial[6]->setText("x@y.in");
    s->CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, " Not Authorized for Edit or Delete ");
    EXPECT_EQ(dialogs.asked[0].title, "You Have No Right");
    // The delete question is answered Yes, so the refusal that follows comes from the rights.
    dialogs.answers = {Answer::Yes};
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages().last(), " Not Authorized for Edit or Delete ");
    // The email is still NULL and the row still there: the refused edit wrote nothing and the
    // refused delete removed nothing.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE ledcd = 1 AND email IS NULL"), 1);

    dialogs.asked.clear();
    // A new account is still saved without the edit right.
    s->CmdNew->click();
    s->txtLednm->setText("NEW PARTY");
    s->AtGroup->setText("SUNDRY DEBTORS");
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));

    // With module 6 taken away, a fresh menu refuses the entry and opens no screen.
    session.revoke(6);
    app::Frm001Menu fresh;
    dialogs.asked.clear();
    fresh.entry("accountmaster")->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{" You Are Not Authorised To Access This Modul "});
    EXPECT_EQ(fresh.openedScreen("frm103LedMaster"), nullptr);
}

TEST_F(MasterScreens, AccountListShowsEachLayoutInTheViewer)
{
    // One account in group 2 with an empty profile.
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop, ProFile) VALUES (1, 'RAM', 2, 1, 5, ?)",
               {joinProfile({})});
    auto* s = open<FrmRpt07>("aclist", "FrmRpt07");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Op1[0]->isChecked());
    // Frame2 is off for the first layout and on for the third.
    EXPECT_FALSE(s->Frame2->isEnabled());
    s->JBshow->click();
    // The first layout writes the group list. The report file must match its bytes exactly, headed
    // with the session's company name.
    EXPECT_EQ(readReportBytes(globals().ReportFile), groupListReport(groupListRows(db), "ABC TEXTILES"));

    s->Op1[2]->click();
    EXPECT_TRUE(s->Frame2->isEnabled());
    // ChkAll checks ChkSTN but leaves ChkGp unchecked; checking ChkGp enables AtxtGr.
    s->ChkAll->click();
    EXPECT_TRUE(s->ChkSTN->isChecked());
    EXPECT_FALSE(s->ChkGp->isChecked());
    s->ChkGp->click();
    EXPECT_TRUE(s->AtxtGr->isEnabled());
    s->JBshow->click();
    // The same bytes that ledgerListReport makes for the screen's own selection.
    EXPECT_EQ(readReportBytes(globals().ReportFile), ledgerListReport(ledgerListRows(db, s->selection()),
                                                                      s->selection(), "ABC TEXTILES"));
    // No account is filed in GENERAL, so this report finds none and says so.
    s->AtxtGr->setText("GENERAL");
    s->JBshow->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "Record Not Found !....");
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Information);
    // Each report shown opens a top-level viewer; those still visible are closed so none outlives
    // the test.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != menu && w->isVisible()) {
            w->close(); // the viewers
        }
    }
}

} // namespace

// A clerk saves with the keyboard and types the next name at once: the
// focus after a save is where typing starts, never on E X I T, which the
// first space typed would press.
TEST_F(MasterScreens, AfterASaveTheNextNameIsTypedWhereItBelongs)
{
    {
        SCOPED_TRACE("sub-group master");
        auto* s = open<Frm102SubGroupMaster>("SubGroup", "Frm102SubGroupMaster");
        ASSERT_NE(s, nullptr);
        // Enter through the name and the group ends on Save, and Space presses it.
        s->TxtSubgp->setFocus();
        QTest::keyClicks(s->TxtSubgp, "agents");
        QTest::keyClick(s->TxtSubgp, Qt::Key_Return);
        QTest::keyClicks(s->AtxtGname->textBox(), "sundry creditors");
        QTest::keyClick(s->AtxtGname->textBox(), Qt::Key_Return);
        ASSERT_TRUE(s->CmdSave->hasFocus());
        QTest::keyClick(s->CmdSave, Qt::Key_Space);
        EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
        // After the save the focus is back in the name box, so the next name goes there,
        // upper-cased, and the screen stays open.
        EXPECT_TRUE(s->TxtSubgp->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "new agents");
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->TxtSubgp->text(), "NEW AGENTS");
    }
    {
        SCOPED_TRACE("ledger master");
        dialogs.asked.clear();
        auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
        ASSERT_NE(s, nullptr);
        s->txtLednm->setFocus();
        QTest::keyClicks(s->txtLednm, "ravi mills");
        s->AtGroup->setText("SUNDRY CREDITORS");
        s->AtxtSubGNmae->setText("SUPPLIERS");
        // Save is reached here by setting the focus, then pressed with Space.
        s->CmdSave->setFocus();
        QTest::keyClick(s->CmdSave, Qt::Key_Space);
        EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
        // As in the sub-group master, the caret returns to the name after the save.
        EXPECT_TRUE(s->txtLednm->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "ravi spinners");
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->txtLednm->text(), "RAVI SPINNERS");
    }
}

// The ledger master's Enter order as a clerk types a new account: name,
// group, sub-group, "Debit", the balance, then the address line by line
// down the first column, down the second, the tax details in order, the
// payment period and the Other tab: the area, the account number, the tubes,
// their sign and the kind of sale (each group of options one stop, as Tab
// makes it). Enter there goes to Save, never to the N E W beside it, and
// presses it.
TEST_F(MasterScreens, LedgerMasterEnterWalksTheWholeEntryToSave)
{
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    s->txtLednm->setFocus();
    // Each step holds its label, the widget that must have the focus, and the text typed before
    // Enter.
    std::vector<test::WalkStep> steps = {{"name", s->txtLednm, "ravi mills"},
                                         {"group", s->AtGroup, "sundry creditors"},
                                         {"sub-group", s->AtxtSubGNmae, "suppliers"},
                                         {"Debit", s->Option1[1]},
                                         {"balance", s->txtbalop, "25"}};
    // Both address columns, seven lines each, are walked in full before the details.
    const char* const first[ProfileLines] = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};
    const char* const second[ProfileLines] = {"q1", "q2", "q3", "q4", "q5", "q6", "q7"};
    for (int i = 0; i < ProfileLines; ++i) {
        steps.push_back({first[i], s->TxtProfile[i], first[i]});
    }
    for (int i = 0; i < ProfileLines; ++i) {
        steps.push_back({second[i], s->TxtProfile1[i], second[i]});
    }
    const char* const details[9] = {"gst", "cst", "pan", "range", "division", "status", "mail", "comm", "tin"};
    for (int i = 0; i < 9; ++i) {
        // Only the sixth detail, the one-character box, gets a letter; the others are passed
        // empty.
        steps.push_back({details[i], s->TxtDetial[i], i == 5 ? QStringLiteral("a") : QString()});
    }
    for (const test::WalkStep& step : std::initializer_list<test::WalkStep>{{"payment period", s->AtPayperiod, "30"},
                                                                           {"area", s->Txtbank, "udhna"},
                                                                           {"account number", s->TxtAccNo},
                                                                           {"tubes", s->AtOpenPlTube, "40"},
                                                                           {"their sign", s->OpCr[0]},
                                                                           {"kind of sale", s->OptLoc}}) {
        steps.push_back(step);
    }
    // The walk must end with the focus on Save.
    test::walkEnterOrder(steps, {"save", s->CmdSave});
    // No dialog came up on the way, so no check refused a field it reached.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();

    // Enter on Save presses it.
    QTest::keyClick(s->CmdSave, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved.."}));
    const auto saved = loadLedger(db, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->entry.profile, (QStringList{"p1", "p2", "p3", "p4", "p5", "p6", "p7"}));
    EXPECT_EQ(saved->entry.profile1, (QStringList{"q1", "q2", "q3", "q4", "q5", "q6", "q7"}));
    // Option1[1] with 25 stores +25, and the tubes with OpCr[0] store -40.
    EXPECT_EQ(saved->entry.balop, 25);
    EXPECT_EQ(saved->entry.duepay, 30);
    // The area keeps the case it was typed in.
    EXPECT_EQ(saved->entry.bnknm, "udhna");
    EXPECT_EQ(saved->entry.pltube, -40) << "Dr. as it stood";
}

// The keys of a clerk who opens the ledger master with F5 and types a new
// account by Enter alone to its end: one Enter more than the fields asks to
// save it, where it used to press N E W and drop all of it unasked.
TEST_F(MasterScreens, LedgerMasterEnterPastTheLastFieldNeverDropsTheEntry)
{
    // F5 on the menu opens the ledger master with the focus in its name box.
    QTest::keyClick(menu, Qt::Key_F5);
    QApplication::processEvents();
    auto* s = qobject_cast<frm103LedMaster*>(menu->openedScreen(QStringLiteral("frm103LedMaster")));
    ASSERT_NE(s, nullptr);
    test::settleKeys();
    // Types into whichever widget has the focus, presses Enter, then lets the keys settle.
    const auto type = [](const QString& text) {
        QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        test::settleKeys();
    };
    type("PROBE LEDGER");
    type("SUNDRY DEBTORS");
    type("CUSTOMERS");
    type({}); // Debit
    type("100");
    // The address (7 and 7 lines), the tax details (9), Payment Period and
    // the Other tab: area, account number, tubes, their sign and the kind of
    // sale.
    for (int i = 0; i < 2 * ProfileLines + 9 + 1 + 5; ++i) {
        type({});
    }
    // After the last field the focus is on Save, and the entry is still whole.
    EXPECT_EQ(QApplication::focusWidget(), s->CmdSave) << test::focusName().toStdString();
    EXPECT_EQ(s->txtLednm->text(), "PROBE LEDGER");
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();

    // No to the save question, to show the entry is kept and not cleared.
    dialogs.answers = {Answer::No};
    type({});
    EXPECT_EQ(dialogs.messages(), QStringList{"Want To Save The Entry"});
    EXPECT_EQ(s->txtLednm->text(), "PROBE LEDGER") << "nothing typed is dropped";
    EXPECT_EQ(s->AtGroup->Text(), "SUNDRY DEBTORS");
    EXPECT_EQ(s->AtxtSubGNmae->Text(), "CUSTOMERS");
    // Only the end of the balance text is checked.
    EXPECT_TRUE(s->txtbalop->text().endsWith("100"));
}

// After an edit save Save waits for New or the choice of an account: a new
// account typed then by Enter stops at its last field, and nothing typed
// is dropped.
TEST_F(MasterScreens, LedgerMasterEnterStaysAtTheLastFieldWhileSaveWaits)
{
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    s->txtLednm->setText("ASHA TEXTILES");
    s->AtGroup->setText("SUNDRY DEBTORS");
    s->AtxtSubGNmae->setText("CUSTOMERS");
    // An account added and then edit-saved, which leaves Save disabled.
    s->CmdSave->click();
    click(s->List1, "ASHA TEXTILES");
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), (QStringList{"Want To Save The Entry", "Seved..", "Edit Seved"}));
    ASSERT_FALSE(s->CmdSave->isEnabled());

    QTest::keyClicks(s->txtLednm, "ravi mills");
    s->SSTab1->setCurrentIndex(2); // "Other"
    s->AtOpenPlTube->setFocus(Qt::TabFocusReason);
    // With Save disabled, Enter on the last field keeps the focus there rather than moving it on.
    test::walkEnterOrder({{"tubes", s->AtOpenPlTube, "40"}, {"their sign", s->OpCr[0]}, {"kind of sale", s->OptLoc}},
                         {"kind of sale, where Enter stays", s->OptLoc});
    EXPECT_EQ(s->txtLednm->text(), "RAVI MILLS");
    EXPECT_EQ(s->AtOpenPlTube->Text(), "40");
}

// Tab goes the same way as Enter through the address and the details.
TEST_F(MasterScreens, LedgerMasterTabWalksTheAddressDownEachColumn)
{
    auto* s = open<frm103LedMaster>("accountmaster", "frm103LedMaster");
    ASSERT_NE(s, nullptr);
    s->TxtProfile[0]->setFocus(Qt::TabFocusReason);
    std::vector<test::WalkStep> steps;
    // The fourth field of each step sends Tab instead of Enter.
    for (STxt* box : s->TxtProfile) {
        steps.push_back({"address", box, {}, Qt::Key_Tab});
    }
    for (STxt* box : s->TxtProfile1) {
        steps.push_back({"address II", box, {}, Qt::Key_Tab});
    }
    for (STxt* box : s->TxtDetial) {
        steps.push_back({"details", box, {}, Qt::Key_Tab});
    }
    // After the last detail, Tab reaches the payment period.
    test::walkEnterOrder(steps, {"payment period", s->AtPayperiod});

    // Shift+Tab from the first detail goes back to the address tab.
    s->TxtDetial[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    // The caret goes to the last line of the second address column, and the tab that holds it is
    // shown.
    EXPECT_TRUE(s->TxtProfile1[6]->textBox()->hasFocus()) << test::focusName().toStdString();
    EXPECT_EQ(s->SSTab1->currentIndex(), 0);
}

// The group and sub-group masters' Enter order: the name, the class or the
// group, then Save.
TEST_F(MasterScreens, GroupAndSubGroupMastersEnterOrder)
{
    {
        SCOPED_TRACE("group master");
        auto* s = open<Frm101GroupMaster>("group", "Frm101GroupMaster");
        ASSERT_NE(s, nullptr);
        s->txtgName->setFocus();
        // In the group master the class box Combo1 comes between the name and Save.
        test::walkEnterOrder({{"name", s->txtgName, "freight"}, {"class", s->Combo1}}, {"save", s->CmdSave});
    }
    {
        SCOPED_TRACE("sub-group master");
        auto* s = open<Frm102SubGroupMaster>("SubGroup", "Frm102SubGroupMaster");
        ASSERT_NE(s, nullptr);
        s->TxtSubgp->setFocus();
        test::walkEnterOrder({{"name", s->TxtSubgp, "agents"}, {"group", s->AtxtGname, "sundry creditors"}},
                             {"save", s->CmdSave});
    }
    // Neither walk raised a dialog.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}
