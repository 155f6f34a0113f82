// The commodity master driven offscreen through its menu entry.

#include "common/screens/STxt.h"
#include "data/Db.h"
#include "masters/production/Commodities.h"
#include "masters/production/Guards.h"
#include "masters/production/screens/FrmCommMst.h"
#include "reports/books/Balances.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "MainWindow.h"
#include "ProductionData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// Fixture built afresh for each test: a session signed in as a non-admin clerk, scripted dialogs
// that record every message box and answer questions from a queue, and a main window through which
// the master is opened by its menu entry, so each test starts from an empty company.
class CommodityMasterScreen : public ::testing::Test {
protected:
    // The clerk holds the commodity module with its flag false, which lets a new commodity be
    // added but refuses edit and delete; tests call grant(CommodityModule, true) to give that
    // right, or revoke to take the module away.
    test::TestSession session{
        {.admin = false, .user = QStringLiteral("CLERK"), .modules = {{CommodityModule, false}, {0, false}}}};
    // Each shown box is kept in asked (text, title, icon, buttons, answer); a test fills answers
    // before a click and clears asked between steps, so messages() holds only what that step said.
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
    // The company database (the company is chosen again when rights change).
    QSqlDatabase db() const { return session.company(); }

    // Null when the session lacks the module, as the first test checks; otherwise the screen
    // opened by that menu entry.
    FrmCommMst* open() { return window.choose<FrmCommMst>("CommMst", "FrmCommMst"); }
    // The name is set outright, while the code and the five rates are typed key by key so they go
    // through each box's own typing; every rate is 5, which is why a later salesTax reads 5 until
    // it is changed.
    static void fill(FrmCommMst* s, const QString& name, const QString& code)
    {
        s->txtComm->setText(name);
        QTest::keyClicks(s->txtCode->textBox(), code);
        for (STxt* rate : {s->txtBasic, s->txtSpe, s->txtAdd, s->txtNccd, s->txtSalTax}) {
            QTest::keyClicks(rate->textBox(), QStringLiteral("5"));
        }
    }
    // A row with no item gives an empty string, so checks on a cleared grid compare text instead
    // of touching a null item.
    static QString cell(FrmCommMst* s, int row, int column)
    {
        const QTableWidgetItem* item = s->MSF->item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(CommodityMasterScreen, RefusedWithoutTheModule)
{
    // The module is taken away before opening, so the menu entry refuses and shows only the one
    // message.
    session.revoke(CommodityModule);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" You Are Not Authorised To Access This Modul ")});
}

TEST_F(CommodityMasterScreen, AddThenChangeAndDeleteOnlyWithTheRight)
{
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MSF->rowCount(), 1) << "the heading and one empty row";
    EXPECT_TRUE(s->txtComm->textBox()->hasFocus());

    // A name with no code: the save stops at the first missing field, says so as information and
    // puts focus in the code box.
    s->txtComm->setText(QStringLiteral("POLYESTER"));
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Please Enter Commodity Code")});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Message.."));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Information);
    EXPECT_TRUE(s->txtCode->textBox()->hasFocus());

    dialogs.asked.clear();
    // The apostrophes in the name check that it is stored and shown back unchanged, in the grid as
    // in the boxes.
    fill(s, QStringLiteral("Polyester 'POY'"), QStringLiteral("5402.46"));
    EXPECT_EQ(s->txtCode->Text(), QStringLiteral("5402.46"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save Record")});
    // Row 0 of the grid shows the serial number, the name and the code; the boxes are emptied for
    // the next entry.
    EXPECT_EQ(cell(s, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(s, 0, 1), QStringLiteral("Polyester 'POY'"));
    EXPECT_EQ(cell(s, 0, 2), QStringLiteral("5402.46"));
    EXPECT_TRUE(s->txtComm->Text().isEmpty()) << "the boxes are emptied";

    dialogs.asked.clear();
    // Clicking a row loads it into the boxes, switches the mode tag to edit and locks the name
    // box.
    s->MSF_Click(0);
    EXPECT_EQ(s->Tag(), QStringLiteral("edit"));
    EXPECT_TRUE(s->txtComm->Locked());
    EXPECT_EQ(s->txtComm->Text(), QStringLiteral("Polyester 'POY'"));
    s->txtSalTax->setText(QStringLiteral("12"));
    // Without the right, save and delete each give the same refusal and the stored sales tax stays
    // at the 5 that fill typed.
    s->CmdSave->click();
    s->CmdDel->click();
    const QString noRight = QStringLiteral(" Not Authorized for Edit or Delete ");
    EXPECT_EQ(dialogs.messages(), (QStringList{noRight, noRight}));
    EXPECT_EQ(commodities(db())[0].salesTax, 5);

    // The right is granted while the screen is open and takes effect at the next save, without
    // reopening it.
    session.grant(CommodityModule, true);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Update Record")});
    EXPECT_EQ(commodities(db())[0].salesTax, 12);
    EXPECT_EQ(s->Tag(), QStringLiteral("edit")) << "a save keeps the mode";

    dialogs.asked.clear();
    s->MSF_Click(0);
    // Delete asks twice; here Yes then No, and the commodity stays, so both answers must be Yes to
    // delete.
    dialogs.answers = {Answer::Yes, Answer::No};
    s->CmdDel->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Do You Wnat to Delete ?"), QStringLiteral("Are You Sure ?")}));
    EXPECT_EQ(dialogs.asked[0].answer, Answer::Yes);
    EXPECT_EQ(commodities(db()).size(), 1) << "either No keeps it";

    dialogs.answers = {Answer::Yes, Answer::Yes};
    // Two Yes answers delete it; the screen goes back to new mode, unlocks the name box and its
    // grid row is empty.
    s->CmdDel->click();
    EXPECT_TRUE(commodities(db()).isEmpty());
    EXPECT_EQ(s->Tag(), QStringLiteral("new"));
    EXPECT_FALSE(s->txtComm->Locked());
    EXPECT_TRUE(cell(s, 0, 1).isEmpty());
}

TEST_F(CommodityMasterScreen, ACommodityInvoicesNameStaysWithItsCode)
{
    session.grant(CommodityModule, true);
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    fill(s, QStringLiteral("POY"), QStringLiteral("54023300"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    // An invoice is written straight into the table with the commodity's code, so the master now
    // has an invoiced code.
    data::exec(db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES ('A', 1, '2011-04-05', 54023300)"));

    dialogs.asked.clear();
    s->MSF_Click(0);
    s->txtCode->setText(QStringLiteral("54023301"));
    dialogs.answers = {Answer::Yes};
    // The code change is refused with one message and no Update Record question, and the typed
    // code stays in its box.
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("This commodity is named in invoices; its code cannot be changed.")})
        << "refused before it is asked for";
    EXPECT_EQ(s->txtCode->Text(), QStringLiteral("54023301")) << "the boxes keep what was typed";

    dialogs.asked.clear();
    s->MSF_Click(0);
    dialogs.answers = {Answer::Yes, Answer::Yes};
    // Delete still asks its two questions; the third message is the refusal, and the commodity
    // stays loaded in edit mode with its original code stored.
    s->CmdDel->click();
    EXPECT_EQ(dialogs.messages().value(2), QStringLiteral("This commodity is named in invoices; it cannot be deleted."));
    EXPECT_EQ(s->txtComm->Text(), QStringLiteral("POY")) << "the commodity stays shown";
    EXPECT_EQ(s->Tag(), QStringLiteral("edit"));
    ASSERT_EQ(commodities(db()).size(), 1);
    EXPECT_EQ(commodities(db())[0].code, 54023300);
}

// A code whose invoices are another commodity's (or none's) is refused with
// its message; a later commodity sharing an invoiced code is deleted.
TEST_F(CommodityMasterScreen, ACodeChangeThatWouldMoveInvoicesIsToldAndADuplicateGoes)
{
    session.grant(CommodityModule, true);
    const QVector<RightEntry> rights = test::rightsFor(CommodityModule, true);
    // Three commodities are added through the data layer, the third sharing the first one's code;
    // sharedCodeOfSave is worked out for each entry and passed with it, and each add must succeed.
    for (const auto& [name, code] : {std::pair{"POY", "54023300"}, {"WASTE", "55051000"}, {"POY DYED", "54023300"}}) {
        const CommodityEntry e{QString::fromLatin1(name), QString::fromLatin1(code), QStringLiteral("0"),
                               QStringLiteral("0"),        QStringLiteral("0"),        QStringLiteral("0"),
                               QStringLiteral("5")};
        ASSERT_TRUE(addCommodity(db(), e, rights, sharedCodeOfSave(db(), e, std::nullopt)).ok());
    }
    // One invoice names the code that POY and POY DYED share, the other names 60000000, which no
    // commodity holds.
    data::exec(db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES "
                                    "('A', 1, '2011-04-05', 54023300), ('A', 2, '2011-04-06', 60000000)"));
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);

    // Rows follow the order of entry: row 1 is WASTE, row 2 POY DYED, as the asserts confirm.
    s->MSF_Click(1);
    ASSERT_EQ(s->txtComm->Text(), QStringLiteral("WASTE"));
    // Giving WASTE the orphan invoices' code is refused, since no ledger account is named WASTE;
    // the stored code stays 55051000.
    s->txtCode->setText(QStringLiteral("60000000"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Invoices name this code, and no commodity holds it: it cannot be given to "
                                         "this one, as they would then count under WASTE, which has no sales account "
                                         "(no ledger account bears its name).")});
    EXPECT_EQ(commodities(db())[1].code, 55051000);

    dialogs.asked.clear();
    s->MSF_Click(2);
    ASSERT_EQ(s->txtComm->Text(), QStringLiteral("POY DYED"));
    dialogs.answers = {Answer::Yes, Answer::Yes};
    // POY DYED, a later holder of an invoiced code that POY also holds, is deleted after the two
    // questions, leaving POY and WASTE.
    s->CmdDel->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Do You Wnat to Delete ?"), QStringLiteral("Are You Sure ?")}));
    ASSERT_EQ(commodities(db()).size(), 2);
    EXPECT_EQ(commodities(db())[0].name, QStringLiteral("POY"));
    EXPECT_EQ(commodities(db())[1].name, QStringLiteral("WASTE"));
}

// A commodity given a code that another holds: before the save the
// master says under which commodity and sales account its invoices will
// count; No saves nothing and leaves the boxes as typed.
TEST_F(CommodityMasterScreen, ACodeAnotherHoldsIsToldBeforeTheSave)
{
    session.grant(CommodityModule, true);
    // A ledger account named like the first commodity, so the question below can name its sales
    // account.
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (7, 'POLYESTER TEXTURISED YARN')"));
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    fill(s, QStringLiteral("POLYESTER TEXTURISED YARN"), QStringLiteral("54023300"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save Record")}) << "a code of its own: nothing to tell";

    const QString question = QStringLiteral(
        "The code 54023300 is held by POLYESTER TEXTURISED YARN too. Invoices of POLYESTER TEXTURISED YARN DYED will "
        "count under POLYESTER TEXTURISED YARN and its sales account POLYESTER TEXTURISED YARN, the first commodity "
        "entered with that code. Save it so?");
    dialogs.asked.clear();
    // The first save emptied the boxes, so fill types the second commodity into empty ones with
    // the same code.
    fill(s, QStringLiteral("POLYESTER TEXTURISED YARN DYED"), QStringLiteral("54023300"));
    dialogs.answers = {Answer::No};
    // No to the sharing question saves nothing; the boxes keep what was typed and focus goes back
    // to the code box.
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Message.."));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(commodities(db()).size(), 1);
    EXPECT_EQ(s->txtComm->Text(), QStringLiteral("POLYESTER TEXTURISED YARN DYED"));
    EXPECT_EQ(s->txtCode->Text(), QStringLiteral("54023300"));
    EXPECT_TRUE(s->txtCode->textBox()->hasFocus());

    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes, Answer::Yes};
    // The boxes still hold the entry, so the next click asks again; Yes, then Yes to Save Record,
    // adds it as grid row 1.
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{question, QStringLiteral("Save Record")}));
    ASSERT_EQ(commodities(db()).size(), 2);
    EXPECT_EQ(commodities(db())[1].name, QStringLiteral("POLYESTER TEXTURISED YARN DYED"));
    EXPECT_EQ(cell(s, 1, 1), QStringLiteral("POLYESTER TEXTURISED YARN DYED"));
}

// The master asks only what a Yes then saves: a save that would be refused
// is refused at once, with no question before it, and the boxes keep what
// was typed; a code shared as it may be is asked about, and saved.
TEST_F(CommodityMasterScreen, ASaveThatWouldBeRefusedIsRefusedBeforeAnyQuestion)
{
    session.grant(CommodityModule, true);
    const QVector<RightEntry> rights = test::rightsFor(CommodityModule, true);
    for (const auto& [name, code] : {std::pair{"WASTE", "55051000"}, {"POY", "54023300"}}) {
        const CommodityEntry e{QString::fromLatin1(name), QString::fromLatin1(code), QStringLiteral("0"),
                               QStringLiteral("0"),        QStringLiteral("0"),        QStringLiteral("0"),
                               QStringLiteral("5")};
        // Added without a shared-code argument; WASTE first, so it is row 0 and the earlier of the
        // two.
        ASSERT_TRUE(addCommodity(db(), e, rights).ok());
    }
    data::exec(db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES "
                                    "('A', 1, '2011-04-05', 54023300), ('A', 2, '2011-04-06', 60000000)"));
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    // Lists the master as "name code", the code printed with no decimals, e.g. POY with 54023300
    // gives "POY 54023300".
    const auto master = [this] {
        QStringList out;
        for (const Commodity& c : commodities(db())) {
            out << c.name + QLatin1Char(' ') + QString::number(c.code, 'f', 0);
        }
        return out;
    };
    struct Case {
        const char* name;
        int row;               // the grid row edited; -1: a new commodity
        const char* commodity; // typed for a new one
        const char* code;
        QStringList said; // every message and question, in order
        QStringList left; // the master after
    };
    const QStringList before = {QStringLiteral("WASTE 55051000"), QStringLiteral("POY 54023300")};
    // The cases run in order on one screen; the first two are refused and leave the master as
    // before, so only the third adds a row.
    const Case cases[] = {
        {"an earlier commodity onto a later one's invoiced code",
         0,
         "",
         "54023300",
         {QStringLiteral("Invoices name this code for another commodity; it cannot be given to this one.")},
         before},
        {"a new commodity onto a code whose invoices none holds",
         -1,
         "NYLON",
         "60000000",
         {QStringLiteral("Invoices name this code, and no commodity holds it: it cannot be given to this one, as they "
                         "would then count under NYLON, which has no sales account (no ledger account bears its "
                         "name).")},
         before},
        {"a new commodity onto an invoiced code another holds",
         -1,
         "POY DYED",
         "54023300",
         {QStringLiteral("The code 54023300 is held by POY too. Invoices of POY DYED will count under POY, which has "
                         "no sales account (no ledger account bears its name), the first commodity entered with that "
                         "code. Save it so?"),
          QStringLiteral("Save Record")},
         before + QStringList{QStringLiteral("POY DYED 54023300")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CmdNew first, so a new entry is not typed over a row left loaded in edit mode by an
        // earlier case.
        if (c.row < 0) {
            s->CmdNew->click();
            fill(s, QString::fromLatin1(c.commodity), QString::fromLatin1(c.code));
        } else {
            s->MSF_Click(c.row);
            s->txtCode->setText(QString::fromLatin1(c.code));
        }
        dialogs.asked.clear();
        // Three Yes answers are queued so any question would be accepted; the expected list shows
        // how many were actually asked.
        dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        s->CmdSave->click();
        EXPECT_EQ(dialogs.messages(), c.said);
        EXPECT_EQ(master(), c.left);
        // A single message is a refusal: shown with the exclamation icon, the typed code kept and
        // focus back in the code box.
        if (c.said.size() == 1) {
            EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(s->txtCode->Text(), QString::fromLatin1(c.code)) << "the boxes keep what was typed";
            EXPECT_TRUE(s->txtCode->textBox()->hasFocus()) << test::focusName().toStdString();
        }
    }
}

// The screen renames no commodity it shows (its name box is locked while
// one is loaded): an edit keeps the name by which the account of that name
// takes the commodity's invoices, and the account keeps them.
TEST_F(CommodityMasterScreen, AnEditKeepsTheNameItsSalesAccountTakesItsInvoicesBy)
{
    session.grant(CommodityModule, true);
    // A sales group, a ledger named like the commodity and a party ledger, then an invoice for the
    // party with the commodity's code.
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('SALES', 5, 'TR')"));
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, subcd, gcode, balop) VALUES "
                                    "(1, 'POLYESTER TEXTURISED YARN', 0, 5, 0), (2, 'RAVI TRADERS', 0, 2, 0)"));
    data::exec(db(), QStringLiteral("INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                    "VALUES ('POLYESTER TEXTURISED YARN', 5402, 0, 0, 0, 0, 5)"));
    data::exec(db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, ledcd, commcode, BillAmt) "
                                    "VALUES ('A', 1, '2026-05-01', 2, 5402, 1234.56)"));
    const auto credit = [this] {
        // The sales ledger's credit over the financial year that holds the invoice date; 1234.56
        // shows the invoice reaching the account named like the commodity.
        return books::ledgerBalance(db(), 1, QDate(2026, 4, 1), QDate(2027, 3, 31)).credit;
    };
    ASSERT_EQ(credit(), 1234.56);

    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    s->MSF_Click(0);
    s->txtComm->textBox()->setFocus();
    // Moves the cursor to the end without selecting, so the keys would append to the name rather
    // than replace it; the locked box keeps the name.
    s->txtComm->textBox()->end(false);
    QTest::keyClicks(s->txtComm->textBox(), QStringLiteral(" A/C"));
    EXPECT_EQ(s->txtComm->Text(), QStringLiteral("POLYESTER TEXTURISED YARN"));
    s->txtSalTax->setText(QStringLiteral("12"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Update Record")});
    ASSERT_EQ(commodities(db()).size(), 1);
    EXPECT_EQ(commodities(db())[0].name, QStringLiteral("POLYESTER TEXTURISED YARN"));
    EXPECT_EQ(commodities(db())[0].salesTax, 12);
    // The update changed only the sales tax, so the name and with it the sales account's credit
    // stay as they were.
    EXPECT_EQ(credit(), 1234.56);
}

// The list of commodities is a field of the screen like any other: Tab
// leaves it for the commodity box (the order comes round), Shift+Tab for
// E X I T before it; the arrow keys move between its rows.
TEST_F(CommodityMasterScreen, TabAndShiftTabLeaveTheList)
{
    FrmCommMst* s = open();
    ASSERT_NE(s, nullptr);
    // Focus is put on the grid first, so the Tab below starts from the list itself.
    s->MSF->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(s->MSF, Qt::Key_Tab);
    EXPECT_TRUE(s->txtComm->textBox()->hasFocus()) << test::focusName().toStdString();
    s->MSF->setFocus(Qt::MouseFocusReason);
    // Qt sends Shift+Tab as Key_Backtab with the shift modifier; it moves focus back to the exit
    // button.
    QTest::keyClick(s->MSF, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(s->CmdExit->hasFocus()) << test::focusName().toStdString();
}

} // namespace
