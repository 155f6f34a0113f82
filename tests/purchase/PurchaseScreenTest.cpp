// The purchase screens driven offscreen through their menu entries: bills
// typed, saved, reloaded through the search, edited and deleted, with the
// database and the messages checked after each step.

#include "../masters/production/MainWindow.h"
#include "PurchaseData.h"

#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "common/screens/SpLebal.h"
#include "purchase/screens/DateBox.h"
#include "purchase/screens/Frm201PurDel.h"
#include "purchase/screens/Frm201Purchase.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace mb;
using namespace mb::purchase;

namespace {

class PurchaseScreen : public test::PurchaseData {
protected:
    PurchaseScreen()
    {
        // The bills typed here are dated today (Enter in an empty date box):
        // the year holds today whatever day the tests run.
        globals().PeriodTo = std::max(globals().PeriodTo, QDate::currentDate());
        globals().PeriodFrom = std::min(globals().PeriodFrom, QDate::currentDate());
    }

    test::ScriptedDialogs dialogs;
    test::MainWindow window;

    // Opens the item purchase screen by its menu entry and screen tag; each case checks the
    // pointer for null before it types anything into the screen.
    Frm201Purchase* openItem() { return window.choose<Frm201Purchase>("Purchaseentry", "Frm201PurchaseITEM"); }
    // The same screen class opened from the raw-material menu entry, which starts in box mode with
    // the box grid in place of the item lines grid.
    Frm201Purchase* openRaw() { return window.choose<Frm201Purchase>("purchaseexcise", "Frm201PurchaseExice"); }
    // Keys go to the widget through Qt Test, so the screen's own key handlers run as they would
    // for a clerk typing.
    static void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    // The Enter walks follow whatever holds the focus, so each step types into the widget the
    // previous Return moved the caret to.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        // A cell never filled has no item; an empty string is returned then, so a check on it
        // fails on its value rather than on a null pointer.
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // A raw-material bill typed by Enter into a fresh screen, with no bill
    // stored: type "general", today, challan CH-9, bill P-55, SHAH OIL MILLS,
    // "poy", one box of lot L1 grade A (6 spools, 12.5 kg) and the rate 150,
    // the caret left in the rate. Null when the screen did not open or the
    // walk did not reach the box grid.
    QPointer<Frm201Purchase> openBillOfOneBox();
    // Closes a screen and sees it deleted, so the next case opens a fresh one.
    static void closeWhole(const QPointer<Frm201Purchase>& s)
    {
        // The close only posts the deletion; delivering DeferredDelete here destroys the screen at
        // once, which the QPointer sees by turning null.
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An ASSERT inside a void helper ends only this helper, not the calling case.
        ASSERT_TRUE(s.isNull());
    }
};

// Types the header of a new item bill and enters the lines grid.
void typeItemHeader(Frm201Purchase* s, const QString& billNo, const QString& party)
{
    // Each field takes its text and then Return, which moves the caret on in the screen's Enter
    // order; the next field's keys rely on that move having happened.
    QTest::keyClicks(s->TxtChaNo, QStringLiteral("C-11"));
    QTest::keyClick(s->TxtChaNo, Qt::Key_Return);
    QTest::keyClicks(s->TxtBilno, billNo);
    QTest::keyClick(s->TxtBilno, Qt::Key_Return);
    QTest::keyClick(s->DtBilldt->box(), Qt::Key_Return); // empty: today
    // The first Return fills an empty date box with today; this second one accepts that date and
    // moves on to the party.
    QTest::keyClick(s->DtBilldt->box(), Qt::Key_Return);
    QTest::keyClicks(s->AtxtPname->textBox(), party);
    QTest::keyClick(s->AtxtPname->textBox(), Qt::Key_Return);
    // The place is typed in lower case; the save stores it in capitals, as the first case checks
    // against 'SURAT'.
    QTest::keyClicks(s->AtCity->textBox(), QStringLiteral("surat"));
    QTest::keyClick(s->AtCity->textBox(), Qt::Key_Return);
}

// Types the party of a raw-material bill and its type as proposed: the
// focus goes to the boxes grid.
void typeBoxBillParty(Frm201Purchase* s)
{
    // The focus is set straight on the party, skipping the type, dates, challan and bill number,
    // which the cases using this helper do not check.
    s->AtxtPname->textBox()->setFocus();
    QTest::keyClicks(s->AtxtPname->textBox(), QStringLiteral("SHAH OIL MILLS"));
    QTest::keyClick(s->AtxtPname->textBox(), Qt::Key_Return);
    // Return on the register column with its proposed value leaves the header; the callers assert
    // that the caret then sits in the box grid editor.
    QTest::keyClick(s->AtPurtp->textBox(), Qt::Key_Return);
}

// Types one line: the item, its quantity, its rate as proposed.
void typeLine(Frm201Purchase* s, const QString& item, const QString& quantity)
{
    // Return on the item name looks the item up and fills the line's unit, rate and item number
    // before the caret moves to the quantity.
    QTest::keyClicks(s->AtDisc->textBox(), item);
    QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return);
    // The quantity, rate and amount cells all use the one text editor txtin, which the grid moves
    // from cell to cell on each Return.
    QTest::keyClicks(s->txtin, quantity);
    QTest::keyClick(s->txtin, Qt::Key_Return); // quantity
    QTest::keyClick(s->txtin, Qt::Key_Return); // rate
    QTest::keyClick(s->txtin, Qt::Key_Return); // amount
}

TEST_F(PurchaseScreen, ItemBillTypedSavedReloadedEditedAndDeleted)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // With no purchase stored the entry number starts at 1; after the save it must read 2.
    EXPECT_EQ(s->TxtEntno->text(), "1");
    // Save and Delete stay off on a fresh screen; Save comes on only once the walk reaches the
    // gross amount, Delete only on a reloaded bill.
    EXPECT_FALSE(s->CmdSaveCredit->isEnabled());
    EXPECT_FALSE(s->CmdDELETE->isEnabled());
    EXPECT_EQ(s->AtPtype->Text(), "GENERAL");
    EXPECT_EQ(s->AtPurtp->Text(), "RD");
    EXPECT_EQ(focused(), s->TxtChaNo) << "the caret starts in the challan number";

    typeItemHeader(s, QStringLiteral("INV/501"), QStringLiteral("ravi traders"));
    // The typed party name resolved to the stored party's code, and its address filled the label
    // below.
    EXPECT_EQ(s->partyCode(), ravi);
    EXPECT_TRUE(s->LB1->text().startsWith(QStringLiteral("12, RING ROAD")));
    ASSERT_EQ(focused(), s->AtDisc->textBox()) << "the item editor on row 1";

    // Oil at 2.5 litres takes the proposed rate, and the amount cell becomes 2.5 × 120 = 300;
    // column 6 keeps the item's number, not its name.
    typeLine(s, QStringLiteral("spindle oil"), QStringLiteral("2.5"));
    EXPECT_EQ(cell(s->MSF, 0, 1), "SPINDLE OIL");
    EXPECT_EQ(cell(s->MSF, 0, 2), "LTR");
    EXPECT_EQ(cell(s->MSF, 0, 5), "300");
    EXPECT_EQ(cell(s->MSF, 0, 6), QString::number(oil));
    // The cone line adds 400 × 2.5 = 1000, so the gross is 300 + 1000 = 1300.
    typeLine(s, QStringLiteral("PAPER CONE"), QStringLiteral("400"));
    EXPECT_EQ(s->TxtToAmt->text(), "1300");
    // Each typed line leaves a fresh empty entry row below it, so two lines make three rows.
    EXPECT_EQ(s->MSF->rowCount(), 3) << "two lines and the entry row";

    enter(s->AtDisc->textBox()); // an empty item leaves the grid
    EXPECT_EQ(focused(), s->txtRmark);
    enter(s->txtRmark);
    EXPECT_EQ(focused(), s->TxtToAmt);
    // Save comes on only now that the caret has reached the gross amount, after the remarks.
    EXPECT_TRUE(s->CmdSaveCredit->isEnabled());

    // The charges frame is shown by the Add Excise button; the first charge row is set to a minus
    // sign and ten per cent.
    s->AddExcise->click();
    EXPECT_TRUE(s->FramExcise->isVisible());
    // Minus as a key press sets the sign of the first charge; Return on the sign moves to its per
    // cent.
    QTest::keyClick(s->dis1[0], Qt::Key_Minus);
    enter(s->dis1[0]);
    QTest::keyClicks(s->Per[0], QStringLiteral("10"));
    enter(s->Per[0]);
    // Ten per cent of the gross 1300 is 130, signed minus, so the net is 1300 − 130 = 1170.
    EXPECT_EQ(s->txtAMO[0]->text(), "-130");
    EXPECT_EQ(s->TxtNtamt->text(), "1170");

    // One Yes queued for the save question; the confirmation that follows is recorded without
    // taking an answer.
    dialogs.answers = {Answer::Yes};
    s->CmdSaveCredit->click();
    // The question and the done message, in that order, are the only two boxes the save shows.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....???  "), QStringLiteral("Seved..")}));
    // The header row holds the party's code bound as a parameter, the place in capitals, the net
    // 1170 and the discount −130.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm WHERE bilno = 'INV/501' AND ledcd = ? AND "
                                   "Place = 'SURAT' AND ntamt = 1170 AND Diamt = -130"),
                    {ravi}),
              1);
    // The oil stock began at 10, as the deletion below shows, and rose by the 2.5 litres bought;
    // the cone stock rose from 0 to 400.
    EXPECT_EQ(stock(oil), 12.5);
    EXPECT_EQ(stock(cone), 400);
    // After a save the screen clears itself for the next bill, under the next entry number, and is
    // no longer in edit mode.
    EXPECT_EQ(s->TxtEntno->text(), "2") << "a new bill follows";
    EXPECT_FALSE(s->editing());

    SCOPED_TRACE("reloaded through the search");
    // The search opens as its own screen and the purchase screen is disabled until the search
    // closes or picks a row.
    s->CmdSearch->click();
    Frm201PurDel* search = s->search();
    ASSERT_NE(search, nullptr);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(search->formTag(), "PurSearch");
    // Check5 is ticked before the party name is set, and Command1 runs the search; the grid must
    // then list the one stored bill.
    search->Check5->click();
    search->AtPartyName->setText(QStringLiteral("RAVI TRADERS"));
    search->Command1->click();
    // Column 7 of the search grid holds the entry number and column 6 the net amount.
    ASSERT_EQ(cell(search->MSF, 0, 7), "1");
    EXPECT_EQ(cell(search->MSF, 0, 6), "1170");
    // Choosing the row closes the search; the event round lets that happen and the bill load into
    // the purchase screen before the checks.
    search->MSF_Click(0);
    QApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    ASSERT_TRUE(s->editing());
    EXPECT_EQ(s->TxtBilno->text(), "INV/501");
    EXPECT_EQ(s->MSF->rowCount(), 3);
    EXPECT_EQ(cell(s->MSF, 1, 8), "T");
    // The charge signs reload as stored: the first discount as minus, and a charge row holding
    // zero as plus.
    EXPECT_EQ(s->dis1[0]->text(), "-");
    EXPECT_EQ(s->dis1[1]->text(), "+") << "a zero charge loads as +";
    // Delete is on only for a reloaded bill, and the caret waits in the remarks.
    EXPECT_TRUE(s->CmdDELETE->isEnabled());
    EXPECT_EQ(focused(), s->txtRmark);

    SCOPED_TRACE("edited: the oil line to 4 litres; the discount follows the gross");
    // Opening the oil line's quantity cell puts the text editor over it; the three Returns pass
    // quantity, rate and amount as when the line was typed.
    s->MSF_Click(0, 3);
    type(s->txtin, QStringLiteral("4"));
    enter(s->txtin);
    enter(s->txtin);
    enter(s->txtin);
    // Four litres at 120 is 480, plus the cone's 1000 gives 1480; the ten per cent discount is
    // reckoned again, −148, and the net 1480 − 148 = 1332.
    EXPECT_EQ(s->TxtToAmt->text(), "1480");
    EXPECT_EQ(s->txtAMO[0]->text(), "-148");
    EXPECT_EQ(s->TxtNtamt->text(), "1332");
    // Earlier messages are cleared so the check below sees only this save's two boxes.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSaveCredit->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Edit This Entry....???  "), QStringLiteral("Seved..")}));
    // The edit keeps entry number 1 and rewrites its amounts in place.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm WHERE entno = 1 AND toamt = 1480 AND ntamt = 1332")), 1);
    // The stock is 10 + 4 = 14: the edit replaces the 2.5 litres first bought rather than adding
    // to them; the cone stays at 400.
    EXPECT_EQ(stock(oil), 14);
    EXPECT_EQ(stock(cone), 400);

    SCOPED_TRACE("deleted");
    // Command1_Click loads the entry whose number is in the global SelectedNo, so the number is
    // set before the call.
    globals().SelectedNo = 1;
    s->Command1_Click();
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Are You Sure You Want To Delete This Purchase Entry....???"),
                           QStringLiteral(" Purchase Entry Deleted. . . . . .")}));
    // The delete removes the header and every line, and takes the stock back to what it was before
    // the first save: oil 10, cone 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl")), 0);
    EXPECT_EQ(stock(oil), 10);
    EXPECT_EQ(stock(cone), 0);
    EXPECT_FALSE(s->editing());
}

// Types a box row from its box number cell: lot and grade only when given
// (else the ones proposed), cops and net weight.
void typeBox(Frm201Purchase* s, const QString& lot, const QString& grade, const QString& cops, const QString& weight)
{
    // Each Return below is one cell of the box row, in grid order: box number, lot, denier, grade,
    // cops, net weight.
    QTest::keyClick(s->txtin2, Qt::Key_Return); // the box number proposed
    if (!lot.isEmpty()) {
        // The lot is set straight into the list editor; with an empty lot the editor keeps the one
        // it proposes, which is the lot of the box above.
        s->atdisc2->setText(lot);
    }
    // Return on the lot looks it up and fills the denier cell from the lot master.
    QTest::keyClick(s->atdisc2->textBox(), Qt::Key_Return);
    QTest::keyClick(s->txtin2, Qt::Key_Return); // the lot's denier
    if (!grade.isEmpty()) {
        s->atdisc2->setText(grade);
    }
    QTest::keyClick(s->atdisc2->textBox(), Qt::Key_Return);
    // The cops are set whole rather than typed, so any value proposed in the editor is replaced
    // and not appended to.
    s->txtin2->setText(cops);
    QTest::keyClick(s->txtin2, Qt::Key_Return);
    // The net weight is typed key by key; its Return ends the box and proposes the next box number
    // on the row below.
    QTest::keyClicks(s->txtin2, weight);
    QTest::keyClick(s->txtin2, Qt::Key_Return);
}

QPointer<Frm201Purchase> PurchaseScreen::openBillOfOneBox()
{
    // Both box tables are emptied first, so the box saved in each case is the only row the later
    // checks read.
    data::exec(db, QStringLiteral("DELETE FROM TpurlPoy"));
    data::exec(db, QStringLiteral("DELETE FROM TpurmEx"));
    const QPointer<Frm201Purchase> s = openRaw();
    // A screen that did not open comes back as a null pointer for the caller's ASSERT_NE to stop
    // on.
    if (!s) {
        return s;
    }
    // The same header walk as the box bill case checks step by step: type, entry date, challan,
    // bill number, bill date, party, register column.
    type(focused(), QStringLiteral("general"));
    enter(focused());
    enter(focused()); // today's date
    type(focused(), QStringLiteral("CH-9"));
    enter(focused());
    type(focused(), QStringLiteral("P-55"));
    enter(focused());
    // Two Returns on the bill date: the first fills today into the empty box, the second moves on
    // to the party.
    enter(focused());
    enter(focused());
    type(focused(), QStringLiteral("SHAH OIL MILLS"));
    enter(focused());
    type(focused(), QStringLiteral("poy"));
    enter(focused());
    // ADD_FAILURE records the failure without stopping; the screen is closed and null returned so
    // the caller's assert ends the case.
    if (focused() != s->txtin2) {
        ADD_FAILURE() << "the walk ended in " << test::focusName().toStdString() << ", not the box grid";
        s->close();
        return nullptr;
    }
    typeBox(s, QStringLiteral("L1"), QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("12.5"));
    // The rate is typed with the focus set directly and no Return, so the caret stays in the rate
    // as the cases expect.
    s->rate1->setFocus();
    type(s->rate1, QStringLiteral("150"));
    return s;
}

TEST_F(PurchaseScreen, BoxBillTypedSavedReloadedEditedAndDeleted)
{
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    // The raw-material screen opens in box mode: the box grid shown, the lines grid hidden, and
    // the caret in the purchase type.
    EXPECT_TRUE(s->b2bchk->isChecked());
    EXPECT_TRUE(s->MSF2->isVisible());
    EXPECT_FALSE(s->MSF->isVisible());
    EXPECT_EQ(focused(), s->AtPtype->textBox());

    type(focused(), QStringLiteral("general"));
    enter(focused());
    // Return on the type moves to the entry date; Return there keeps today and moves to the
    // challan.
    EXPECT_EQ(focused(), s->DtEntdt->box());
    enter(focused()); // today's date
    EXPECT_EQ(focused(), s->TxtChaNo);
    type(focused(), QStringLiteral("CH-9"));
    enter(focused());
    type(focused(), QStringLiteral("P-55"));
    enter(focused());
    // The two Returns pass the empty bill date (filled with today) and then the filled one, on to
    // the party.
    enter(focused());
    enter(focused());
    type(focused(), QStringLiteral("SHAH OIL MILLS"));
    enter(focused());
    EXPECT_EQ(focused(), s->AtPurtp->textBox());
    type(focused(), QStringLiteral("poy"));
    enter(focused());
    ASSERT_EQ(focused(), s->txtin2);
    // The first box number is proposed as 1.
    EXPECT_EQ(s->txtin2->text(), "1");

    // Overwriting the proposal with 7 makes the next proposals 8 and 9, which the reload and edit
    // checks below rely on.
    s->txtin2->setText(QStringLiteral("7"));
    typeBox(s, QStringLiteral("L1"), QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("12.5"));
    // The denier comes from lot L1, not from the keys; the net weight shows three decimals.
    EXPECT_EQ(cell(s->MSF2, 0, 3), "75") << "the lot's denier";
    EXPECT_EQ(cell(s->MSF2, 0, 6), "12.500");
    // The next box is proposed as one past the box typed, 7 + 1 = 8, and column 0 numbers the row
    // serially.
    EXPECT_EQ(s->txtin2->text(), "8") << "the next box proposed";
    EXPECT_EQ(cell(s->MSF2, 1, 0), "2");
    // With no lot or grade given, the row takes the lot of the box above.
    typeBox(s, {}, {}, QStringLiteral("6"), QStringLiteral("13"));
    EXPECT_EQ(cell(s->MSF2, 1, 2), "L1") << "the lot of the box above";
    // Lot L2 brings its own denier, 150.
    typeBox(s, QStringLiteral("L2"), QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("5.5"));
    EXPECT_EQ(cell(s->MSF2, 2, 3), "150");
    // The quantity is the total weight, 12.5 + 13 + 5.5 = 31.
    EXPECT_EQ(s->qty1->text(), "31");
    s->rate1->setFocus();
    type(s->rate1, QStringLiteral("150"));
    // At a rate of 150 the gross is 31 × 150 = 4650; with no charges the net equals it.
    EXPECT_EQ(s->TxtToAmt->text(), "4650");
    EXPECT_EQ(s->TxtNtamt->text(), "4650");

    dialogs.answers = {Answer::Yes};
    s->CmdSaveCredit->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....???  "), QStringLiteral("Seved..")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx WHERE type = '1' AND toamt = 4650 AND ledcd = ?"),
                    {shah}),
              1);
    // One row per box, three in all, under entry number 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy WHERE entno = 1")), 3);
    // count returns the first column of the first row, so here it reads the box number of the 5.5
    // kg box: 9.
    EXPECT_EQ(count(QStringLiteral("SELECT boxno FROM TpurlPoy WHERE ntwt = 5.5")), 9);
    // A box bill leaves the item stock unchanged.
    EXPECT_EQ(stock(oil), 10);
    EXPECT_TRUE(registerColumns(db).isEmpty());

    SCOPED_TRACE("reloaded");
    globals().SelectedNo = 1;
    s->Command1_Click();
    ASSERT_TRUE(s->editing());
    EXPECT_TRUE(s->b2bchk->isChecked());
    // On reload the box mode follows the stored bill and its check box is disabled.
    EXPECT_FALSE(s->b2bchk->isEnabled()) << "a bill is edited as it was stored";
    // Three stored boxes and the entry row.
    EXPECT_EQ(s->MSF2->rowCount(), 4);
    // A reloaded weight shows zero-padded to two integer digits and three decimals, and the rate
    // two decimals.
    EXPECT_EQ(cell(s->MSF2, 2, 6), "05.500");
    EXPECT_EQ(cell(s->MSF2, 2, 7), "0");
    EXPECT_EQ(s->rate1->text(), "150.00");
    EXPECT_EQ(s->TxtToAmt->text(), "4650");
    EXPECT_TRUE(s->CmdDELETE->isEnabled());
    // The lock label stays hidden while no stored box is marked issued; the reload case further
    // down shows it.
    EXPECT_FALSE(s->lblaction->isVisible());

    SCOPED_TRACE("edited: a weight corrected, the amount follows");
    // Clicking box 2's weight opens the editor over it; select all makes the typing replace the
    // 13.
    s->MSF2_Click(1, 6);
    s->txtin2->selectAll();
    type(s->txtin2, QStringLiteral("14"));
    // The quantity and gross follow each key, before any Return: 12.5 + 14 + 5.5 = 32, and 32 ×
    // 150 = 4800.
    EXPECT_EQ(s->qty1->text(), "32");
    EXPECT_EQ(s->TxtToAmt->text(), "4800");
    enter(s->txtin2);
    // Return moves to the next row's box number, which shows the stored 9 rather than a new
    // proposal.
    EXPECT_EQ(s->txtin2->text(), "9") << "the stored box below the entry row keeps its number";
    EXPECT_EQ(s->MSF2->rowCount(), 4) << "no row added below a stored box";
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSaveCredit->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Edit This Entry....???  "), QStringLiteral("Seved..")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx WHERE toamt = 4800")), 1);
    // The edit rewrites box 8 with its new weight and keeps three box rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy WHERE ntwt = 14 AND boxno = 8")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 3);

    SCOPED_TRACE("deleted");
    globals().SelectedNo = 1;
    s->Command1_Click();
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdDELETE->click();
    // The delete empties both box tables and touches no item stock.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 0);
    EXPECT_EQ(stock(oil), 10);
}

// The entry date is what its box takes: a bill entered before the year's
// first day (a late bill of the year before, or one of a year back) is
// saved with the dates typed.
TEST_F(PurchaseScreen, ARawMaterialBillEnteredBeforeTheYearIsSaved)
{
    // Each case types an entry date and a bill date as eight digits, day, month, year, as a clerk
    // keys them into the date boxes.
    const struct {
        const char* name;
        const char* billNo;
        const char* entryDate;
        const char* billDate;
    } cases[] = {
        {"entered on the year's eve, billed the day before", "P-61", "31032026", "30032026"},
        {"entered and billed a year before", "P-62", "01042025", "01042025"},
    };
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New clears the screen between cases, so the second bill is typed from an empty screen.
        s->CmdNewCredit->click();
        // The caret is put on the type directly; the event round lets the screen's focus handling
        // run before the keys.
        s->AtPtype->textBox()->setFocus();
        QApplication::processEvents();
        type(focused(), QStringLiteral("general"));
        enter(focused());
        ASSERT_EQ(focused(), s->DtEntdt->box());
        QApplication::processEvents(); // the date selected whole
        type(focused(), QString::fromLatin1(c.entryDate));
        enter(focused());
        ASSERT_EQ(focused(), s->TxtChaNo);
        type(focused(), QStringLiteral("CH-9"));
        enter(focused());
        type(focused(), QString::fromLatin1(c.billNo));
        enter(focused());
        ASSERT_EQ(focused(), s->DtBilldt->box());
        // The event round lets the bill date box select its whole text as it gains focus, so the
        // typed digits replace it.
        QApplication::processEvents();
        type(focused(), QString::fromLatin1(c.billDate));
        enter(focused());
        type(focused(), QStringLiteral("SHAH OIL MILLS"));
        enter(focused());
        type(focused(), QStringLiteral("poy"));
        enter(focused());
        ASSERT_EQ(focused(), s->txtin2);
        typeBox(s, QStringLiteral("L1"), QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("12.5"));
        s->rate1->setFocus();
        type(s->rate1, QStringLiteral("150"));

        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        s->CmdSaveCredit->click();
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{QStringLiteral("   Save This Entry....???  "), QStringLiteral("Seved..")}));
        // The typed digits are turned into ISO form, the form the query compares the stored dates
        // against.
        const auto toIso = [](const char* ddmmyyyy) {
            return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("ddMMyyyy")).toString(Qt::ISODate);
        };
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx WHERE bilno = ? AND entdt = ? AND bildt = ?"),
                        {QString::fromLatin1(c.billNo), toIso(c.entryDate), toIso(c.billDate)}),
                  1);
    }
}

TEST_F(PurchaseScreen, AReloadedBoxBillKeepsItsAmountAndAnIssuedOneIsLocked)
{
    // A raw-material bill in box mode is stored through the data helpers rather than typed, with
    // three boxes of lot L1 and a gross of 100.
    BillEntry e = bill(Book::RawMaterial, QStringLiteral("P-3"), shah);
    e.boxes = true;
    for (const char* box : {"1", "2", "3"}) {
        e.boxList.append({QString::fromLatin1(box), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                          QStringLiteral("6"), QStringLiteral("1")});
    }
    e.gross = QStringLiteral("100");
    const qint32 number = save(e);
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    globals().SelectedNo = number;
    s->Command1_Click();
    // The rate is the gross over the total weight, 100 / 3 shown as 33.33; the reloaded amount
    // stays the stored 100 rather than 3 × 33.33 = 99.99.
    EXPECT_EQ(s->rate1->text(), "33.33");
    EXPECT_EQ(s->TxtToAmt->text(), "100") << "not 99.99";
    EXPECT_TRUE(s->CmdSaveCredit->isEnabled());

    // Marking one box issued straight in the table is enough to lock the bill on the next reload.
    data::exec(db, QStringLiteral("UPDATE TpurlPoy SET ISSUE = 1 WHERE boxno = 2"));
    s->Command1_Click();
    // A locked bill shows the label and turns Save and Delete off; New hides the label again.
    EXPECT_TRUE(s->lblaction->isVisible());
    EXPECT_EQ(s->lblaction->text(), "Can't Edit This Record");
    EXPECT_FALSE(s->CmdSaveCredit->isEnabled());
    EXPECT_FALSE(s->CmdDELETE->isEnabled());
    s->CmdNewCredit->click();
    EXPECT_FALSE(s->lblaction->isVisible());
}

TEST_F(PurchaseScreen, TheSameBillOfTheSameSupplierIsRefused)
{
    // The stored bill number is in lower case; typed in capitals it still counts as the same bill
    // of the same party.
    BillEntry first = bill(Book::Item, QStringLiteral("inv/22"), ravi);
    first.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
    save(first);

    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    typeItemHeader(s, QStringLiteral("INV/22"), QStringLiteral("RAVI TRADERS"));
    typeLine(s, QStringLiteral("BELT"), QStringLiteral("1"));
    // No answer is queued: the refusal comes before the save question, so the only box is the
    // refusal naming the stored number.
    s->CmdSaveCredit->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("This Entry is Already Exitss...inv/22")});
    // The caret goes back to the bill number, no second header is written and the belt stock stays
    // at 3.
    EXPECT_EQ(focused(), s->TxtBilno);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 1);
    EXPECT_EQ(stock(belt), 3);
}

TEST_F(PurchaseScreen, AFailureInTheSaveIsShownAndNothingIsWritten)
{
    // A SQLite trigger aborts every insert into the lines table with that message, so the save
    // fails after its question.
    data::exec(db, QStringLiteral("CREATE TRIGGER fail_line BEFORE INSERT ON Tpurl "
                                  "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    typeItemHeader(s, QStringLiteral("F-1"), QStringLiteral("RAVI TRADERS"));
    typeLine(s, QStringLiteral("BELT"), QStringLiteral("2"));
    dialogs.answers = {Answer::Yes};
    s->CmdSaveCredit->click();
    // Two boxes: the save question and a critical box whose text carries the database's message.
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs.asked[1].text.contains(QStringLiteral("disk I/O error")));
    // The header is not left behind by the failed line, no stock moves, and the typed bill stays
    // on the screen.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    EXPECT_EQ(stock(belt), 3);
    EXPECT_EQ(s->TxtBilno->text(), "F-1") << "the bill stays on the screen";
}

TEST_F(PurchaseScreen, AnUnknownItemIsHandedToTheItemMasterAndBack)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    typeItemHeader(s, QStringLiteral("H-1"), QStringLiteral("RAVI TRADERS"));
    // An item name the master does not know, answered Yes, is handed to the item master.
    type(s->AtDisc->textBox(), QStringLiteral("NEW BOBBIN"));
    dialogs.answers = {Answer::Yes};
    enter(s->AtDisc->textBox());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Want To Enter New Item in Master")});
    // The purchase screen is disabled while the item master is open; the master is found among the
    // opened screens by its tag.
    EXPECT_FALSE(s->isEnabled());
    auto* master = qobject_cast<production::Frm104ItemMaster*>(
        window.menu->openedScreen(QStringLiteral("Frm104ItemMaster")));
    ASSERT_NE(master, nullptr);
    // The master opens with the typed name filled in; the unit and rate are set and the item
    // saved.
    EXPECT_EQ(master->AtxtIteNM->Text(), "NEW BOBBIN");
    master->ComIteUN->setEditText(QStringLiteral("NOS"));
    master->TxtiteRT->setText(QStringLiteral("4"));
    dialogs.answers = {Answer::Yes};
    master->CmdSave->click();
    // Two event rounds let the master close and the purchase screen take the new item back.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    // The new item's number is read from the master so the line can be checked against it; the
    // rate 4 set in the master shows in column 4.
    const qint32 bobbin = production::loadItemByName(db, QStringLiteral("NEW BOBBIN"))->item.number;
    EXPECT_EQ(cell(s->MSF, 0, 6), QString::number(bobbin)) << "the line takes the new item";
    EXPECT_EQ(cell(s->MSF, 0, 4), "4");
    EXPECT_EQ(focused(), s->txtin);
    // The global carrying the new item's name is emptied once the line has taken it.
    EXPECT_TRUE(globals().NewItemName.isEmpty());
}

TEST_F(PurchaseScreen, ATypeThatIsNoGroupBecomesAPurchaseType)
{
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    // A type that names no group opens the group frame for the clerk to choose what kind of group
    // it becomes.
    type(s->AtPtype->textBox(), QStringLiteral("local yarn"));
    enter(s->AtPtype->textBox());
    EXPECT_TRUE(s->FMGroup->isVisible());
    dialogs.answers = {Answer::Yes};
    // The first group button is answered Yes: the frame closes and a group row is written under
    // the type in capitals.
    s->CmdGROUP[0]->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("R U Sure Selected Group is Trading")});
    EXPECT_FALSE(s->FMGroup->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TMGroup WHERE \"GROUP\" = 'LOCAL YARN' AND gtype = 'TR' "
                                   "AND purtp = 1")),
              1);
    // The caret moves on to the entry date.
    EXPECT_EQ(focused(), s->DtEntdt->box());

    SCOPED_TRACE("answered No: the type is emptied");
    // A second name, the second group button and No: the type is emptied, the caret returns to it
    // and no group is written.
    s->AtPtype->setText(QStringLiteral("OTHER YARN"));
    s->AtPtype->textBox()->setFocus();
    enter(s->AtPtype->textBox());
    dialogs.answers = {Answer::No};
    s->CmdGROUP[1]->click();
    EXPECT_EQ(s->AtPtype->Text(), "");
    EXPECT_EQ(focused(), s->AtPtype->textBox());
    EXPECT_FALSE(groupExists(db, QStringLiteral("OTHER YARN")));
}

// A type longer than a group's name (as an older bill may hold it) that is
// no group, left by a click on the save: the save refuses its length, and
// it is not offered as a new group, then or after.
TEST_F(PurchaseScreen, ATypeTooLongIsRefusedBeforeItIsOfferedAsAGroup)
{
    // One character longer than accounts::PurchaseTypeWidth, which the expected message gives as
    // 35.
    const QString tooLong(accounts::PurchaseTypeWidth + 1, QLatin1Char('T'));
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    QTest::qWait(50); // the screen places its caret first
    // The focus is given with a keyboard reason to the type field before its text is set, so the
    // click on Save is what moves the focus away.
    s->AtPtype->textBox()->setFocus(Qt::TabFocusReason);
    s->AtPtype->setText(tooLong);
    s->CmdSaveCredit->setEnabled(true); // the bill typed to its net
    dialogs.asked.clear();
    // No is queued so any question shown would be declined rather than left without an answer.
    dialogs.answers = {Answer::No};
    // A real mouse click, so the type field loses focus to the button as it would for a clerk.
    QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton);
    // Three event rounds let any handling posted by the focus change and the click run before the
    // checks.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
    // The only box is the length refusal; the group frame stays hidden, the caret returns to the
    // type and no group is written.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Purchase Type takes at most 35 characters.")});
    EXPECT_FALSE(s->FMGroup->isVisible());
    EXPECT_EQ(focused(), s->AtPtype->textBox());
    EXPECT_FALSE(groupExists(db, tooLong));
}

// The bills of a purchase type whose ledger the ledger master renamed load
// on both screens under the type's new name and are saved again unchanged.
TEST_F(PurchaseScreen, BillsOfATypeWhoseLedgerWasRenamedSaveUnchanged)
{
    // The purchase type is added and a ledger made for it; one bill of each book is stored under
    // that type.
    ASSERT_TRUE(addPurchaseType(db, QStringLiteral("FIXED ASSETS"), QStringLiteral("BL")).ok());
    const qint32 account = addTypeLedger(QStringLiteral("FIXED ASSETS"));
    const qint32 itemBill = save(typedBill(Book::Item, QStringLiteral("FA-1"), QStringLiteral("FIXED ASSETS"),
                                           QStringLiteral("100000")));
    const qint32 rawBill = save(typedBill(Book::RawMaterial, QStringLiteral("FA-2"), QStringLiteral("FIXED ASSETS"),
                                          QStringLiteral("100000")));

    // The ledger is renamed through the ledger save with edit rights, as the ledger master does
    // it.
    auto ledger = accounts::loadLedger(db, account);
    ASSERT_TRUE(ledger);
    accounts::LedgerEntry renamed = ledger->entry;
    renamed.name = QStringLiteral("PLANT AND MACHINERY");
    ASSERT_TRUE(accounts::saveLedger(db, session.app(), *ledger, renamed, accountEditRights()).ok());

    // Each pass pairs the book with its bill number: the item screen first, then the raw-material
    // screen.
    for (const auto& [raw, number] : {std::pair{false, itemBill}, std::pair{true, rawBill}}) {
        SCOPED_TRACE(raw ? "raw-material screen" : "item screen");
        Frm201Purchase* s = raw ? openRaw() : openItem();
        ASSERT_NE(s, nullptr);
        globals().SelectedNo = number;
        s->Command1_Click();
        QApplication::processEvents();
        // The reloaded type reads the ledger's new name, and since that name is a group no group
        // frame appears.
        EXPECT_EQ(s->AtPtype->Text(), "PLANT AND MACHINERY");
        EXPECT_FALSE(s->FMGroup->isVisible()) << "the type is a group";
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        s->CmdSaveCredit->click();
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{QStringLiteral("   Edit This Entry....???  "), QStringLiteral("Seved..")}));
        // The table is chosen by the book; the row must keep its entry number and net amount under
        // the new type name.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entno = ? AND PTYPE = 'PLANT AND MACHINERY' "
                                       "AND ntamt = 100000")
                            .arg(raw ? QStringLiteral("TpurmEx") : QStringLiteral("Tpurm")),
                        {number}),
                  1);
        // Closing the screen lets the next pass open its own.
        s->close();
    }
}

TEST_F(PurchaseScreen, AnUnknownPartyOnACreditBillIsRefused)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // The caret is put on the party directly and an unknown name entered; on a credit bill the
    // name is refused with the stop box.
    s->AtxtPname->textBox()->setFocus();
    type(s->AtxtPname->textBox(), QStringLiteral("NOBODY"));
    enter(s->AtxtPname->textBox());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("   Please Check The Party Name....!   ")});
    EXPECT_EQ(dialogs.asked[0].title, " S T O P. .  .   . ");
    EXPECT_EQ(focused(), s->AtxtPname->textBox());
    // A refused party leaves the party code at 0 and the label with its new-party text.
    EXPECT_EQ(s->partyCode(), 0);
    EXPECT_EQ(s->LB1->text(), "New Party..........");
}

TEST_F(PurchaseScreen, PurTypeSetShowsTheTypeAndTheRegisterColumn)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // On the item screen the purchase type is hidden; Check1 shows the type and the register
    // column and empties the type.
    EXPECT_FALSE(s->AtPtype->isVisible());
    s->Check1->click();
    EXPECT_TRUE(s->AtPtype->isVisible());
    EXPECT_TRUE(s->AtPurtp->isVisible());
    EXPECT_EQ(s->AtPtype->Text(), "");
    // The caret moves to the type; after it Return goes to the challan.
    EXPECT_EQ(focused(), s->AtPtype->textBox());
    type(s->AtPtype->textBox(), QStringLiteral("general"));
    enter(s->AtPtype->textBox());
    EXPECT_EQ(focused(), s->TxtChaNo);
    typeItemHeader(s, QStringLiteral("T-1"), QStringLiteral("RAVI TRADERS"));
    EXPECT_EQ(focused(), s->AtPurtp->textBox()) << "the place hands over to the register column";
    enter(s->AtPurtp->textBox());
    typeLine(s, QStringLiteral("BELT"), QStringLiteral("1"));
    // With the register column left empty the save writes the error label, returns the caret there
    // and stores nothing.
    s->CmdSaveCredit->click();
    EXPECT_EQ(s->LBerr->Caption(), "Please Enter Register Type...!");
    EXPECT_EQ(focused(), s->AtPurtp->textBox());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);

    // Unticking hides the type again and restores the defaults GENERAL and RD.
    s->Check1->click();
    EXPECT_FALSE(s->AtPtype->isVisible());
    EXPECT_EQ(s->AtPtype->Text(), "GENERAL");
    EXPECT_EQ(s->AtPurtp->Text(), "RD");
}

TEST_F(PurchaseScreen, LinesDeletedByTheDeleteKeyAndTypedAsALumpSum)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    typeItemHeader(s, QStringLiteral("D-1"), QStringLiteral("RAVI TRADERS"));
    typeLine(s, QStringLiteral("BELT"), QStringLiteral("1"));
    // F2 in the quantity: quantity and rate 0, the amount typed.
    type(s->AtDisc->textBox(), QStringLiteral("SPINDLE OIL"));
    enter(s->AtDisc->textBox());
    // F2 in the quantity jumps to the amount cell, column 5.
    QTest::keyClick(s->txtin, Qt::Key_F2);
    EXPECT_EQ(s->MSF->currentColumn(), 5);
    type(s->txtin, QStringLiteral("450"));
    enter(s->txtin);
    // The lump-sum line keeps quantity 0; the gross is the belt line's 1 × 800 plus 450 = 1250.
    EXPECT_EQ(cell(s->MSF, 1, 3), "0");
    EXPECT_EQ(s->TxtToAmt->text(), "1250");

    // Delete acts on the grid's current row, so the grid takes the focus and row 0 is made current
    // first.
    s->MSF->setFocus();
    s->MSF->setCurrentCell(0, 6);
    dialogs.answers = {Answer::Yes};
    QTest::keyClick(s->MSF, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Want To Delete This Entry.....!"), QStringLiteral("Entry Deleted...")}));
    // One line left above the entry row; the remaining line moves up and is numbered 1, and the
    // gross falls to its 450.
    EXPECT_EQ(s->MSF->rowCount(), 2);
    EXPECT_EQ(cell(s->MSF, 0, 1), "SPINDLE OIL");
    EXPECT_EQ(cell(s->MSF, 0, 0), "1");
    EXPECT_EQ(s->TxtToAmt->text(), "450") << "the gross follows the deletion";

    SCOPED_TRACE("the last line stays");
    dialogs.asked.clear();
    // Delete on the only line left asks nothing and removes nothing.
    s->MSF->setCurrentCell(0, 6);
    QTest::keyClick(s->MSF, Qt::Key_Delete);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(s->MSF->rowCount(), 2);
}

TEST_F(PurchaseScreen, DatesBillNumberAndTheRefusedCells)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // Return on an empty bill number keeps the caret there.
    s->TxtBilno->setFocus();
    enter(s->TxtBilno);
    EXPECT_EQ(focused(), s->TxtBilno) << "an empty bill number keeps the focus";
    type(s->TxtBilno, QStringLiteral("B-9"));
    enter(s->TxtBilno);
    ASSERT_EQ(focused(), s->DtBilldt->box());
    // A day February lacks is set whole; Return shows the date error label and keeps the caret in
    // the box.
    s->DtBilldt->box()->setText(QStringLiteral("31/02/2024"));
    enter(s->DtBilldt->box());
    EXPECT_TRUE(s->LbDtt[1]->isVisibleTo(s));
    EXPECT_EQ(focused(), s->DtBilldt->box());
    // A real date hides the label, sets the picker to that date and moves on to the party.
    s->DtBilldt->box()->setText(QStringLiteral("28/02/2024"));
    enter(s->DtBilldt->box());
    EXPECT_FALSE(s->LbDtt[1]->isVisibleTo(s));
    EXPECT_EQ(s->DtBilldt->pickerDate(), QDate(2024, 2, 28));
    EXPECT_EQ(focused(), s->AtxtPname->textBox());

    type(focused(), QStringLiteral("RAVI TRADERS"));
    enter(focused());
    type(focused(), QStringLiteral("SURAT"));
    enter(focused());
    type(s->AtDisc->textBox(), QStringLiteral("BELT"));
    enter(s->AtDisc->textBox());
    // An emptied quantity is refused with the error label and the caret stays in column 3.
    s->txtin->clear();
    enter(s->txtin);
    EXPECT_EQ(s->LBerr->Caption(), " Velue Can Not Be Zero Or Space ") << "an empty quantity";
    EXPECT_EQ(s->MSF->currentColumn(), 3);
    // Two is taken, Return passes the proposed rate, and an amount of 0 is then refused in column
    // 5.
    type(s->txtin, QStringLiteral("2"));
    enter(s->txtin);
    enter(s->txtin);
    s->txtin->setText(QStringLiteral("0"));
    enter(s->txtin);
    EXPECT_EQ(s->MSF->currentColumn(), 5) << "an amount of 0 is refused";
}

// A bill date that does not exist, typed whole: Enter shows "Date Error "
// and keeps the caret in the box, and the box puts back what it held (empty
// on a new bill; today once Enter has filled it), all of it selected for
// the date to be typed again; the picker keeps its date. Leaving the box
// by Tab does the same.
TEST_F(PurchaseScreen, ABillDateThatDoesNotExistIsPutBack)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    s->TxtBilno->setFocus();
    type(s->TxtBilno, QStringLiteral("B-9"));
    enter(s->TxtBilno);
    QLineEdit* box = s->DtBilldt->box();
    ASSERT_EQ(focused(), box);
    QApplication::processEvents(); // the box selects its text as the focus comes
    // The picker's date before any typing, to check it is kept through the refusal.
    const QDate picker = s->DtBilldt->pickerDate();

    // On a new bill the box held nothing, so a refused date leaves it empty.
    type(box, QStringLiteral("31022027"));
    enter(box);
    EXPECT_TRUE(s->LbDtt[1]->isVisibleTo(s));
    EXPECT_EQ(focused(), box);
    EXPECT_TRUE(s->DtBilldt->isEmpty()) << box->text().toStdString();
    EXPECT_EQ(s->DtBilldt->pickerDate(), picker);

    enter(box); // empty: today
    const QString today = box->text();
    ASSERT_EQ(today, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Home puts the caret at the start, so the typed digits do not replace today's text; the
    // refusal puts today back, all selected.
    QTest::keyClick(box, Qt::Key_Home);
    type(box, QStringLiteral("31022027"));
    enter(box);
    EXPECT_TRUE(s->LbDtt[1]->isVisibleTo(s));
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->text(), today);
    EXPECT_EQ(box->selectedText(), today);

    // With the whole text selected the new digits replace it; leaving by Tab refuses them the same
    // way, though the caret does move on.
    type(box, QStringLiteral("31022027"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_NE(focused(), box);
    EXPECT_TRUE(s->LbDtt[1]->isVisibleTo(s));
    EXPECT_EQ(box->text(), today);
    // The picker now holds today, which the earlier Return filled in.
    EXPECT_EQ(s->DtBilldt->pickerDate(), QDate::currentDate());
}

TEST_F(PurchaseScreen, BoxGridRefusals)
{
    // One stored box, number 7, of the same party makes the duplicate question come up.
    BillEntry stored = bill(Book::RawMaterial, QStringLiteral("P-1"), shah);
    stored.boxes = true;
    stored.boxList = {{QStringLiteral("7"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                       QStringLiteral("6"), QStringLiteral("10")}};
    stored.gross = QStringLiteral("100");
    save(stored);

    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    typeBoxBillParty(s);
    ASSERT_EQ(focused(), s->txtin2);

    SCOPED_TRACE("a box already bought from the party");
    // Box 7 again is asked about; No keeps the caret on the box number cell, column 1.
    s->txtin2->setText(QStringLiteral("7"));
    dialogs.answers = {Answer::No};
    enter(s->txtin2);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Box No.  7 Already Exist in SHAH OIL MILLS, Countinue AnyWay..?")});
    EXPECT_EQ(s->MSF2->currentColumn(), 1);
    s->txtin2->setText(QStringLiteral("3"));
    enter(s->txtin2);

    SCOPED_TRACE("a lot that is no lot, a grade that is no grade");
    dialogs.asked.clear();
    // An unknown lot is refused, yet the cell shows what was typed.
    s->atdisc2->setText(QStringLiteral("L9"));
    enter(s->atdisc2->textBox());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Not Found...")});
    EXPECT_EQ(cell(s->MSF2, 0, 2), "L9");
    s->atdisc2->setText(QStringLiteral("L1"));
    enter(s->atdisc2->textBox());
    enter(s->txtin2);
    dialogs.asked.clear();
    // An unknown grade is refused; with grade A the cops are proposed as 0, and Return on 0 is
    // refused.
    s->atdisc2->setText(QStringLiteral("Z"));
    enter(s->atdisc2->textBox());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Invalid Grade Entry . . .\nTry Again . . .")});
    s->atdisc2->setText(QStringLiteral("A"));
    enter(s->atdisc2->textBox());
    EXPECT_EQ(s->txtin2->text(), "0");
    dialogs.asked.clear();
    enter(s->txtin2);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Value Can't be Zero and Blanck...")});
    s->txtin2->setText(QStringLiteral("6"));
    enter(s->txtin2);
    type(s->txtin2, QStringLiteral("10"));
    enter(s->txtin2);

    SCOPED_TRACE("a box typed twice in the bill");
    dialogs.asked.clear();
    // Box 3 typed on row 1 while row 0 holds box 3 is refused, and the caret stays on row 1's box
    // number.
    s->txtin2->setText(QStringLiteral("3"));
    enter(s->txtin2);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Box No.  3 Already Entered in This Bill...")});
    EXPECT_EQ(s->MSF2->currentRow(), 1);
    EXPECT_EQ(s->MSF2->currentColumn(), 1);
}

TEST_F(PurchaseScreen, ANumberPastedIntoTheNetWeightPassesTheKeyFilter)
{
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    typeBoxBillParty(s);
    ASSERT_EQ(focused(), s->txtin2);
    // With a rate, a weight of 1e308 would make an amount past any number.
    s->rate1->setText(QStringLiteral("150"));
    // The box row is entered up to the net weight cell, column 6, with the rate already set.
    s->txtin2->setText(QStringLiteral("7"));
    enter(s->txtin2);
    s->atdisc2->setText(QStringLiteral("L1"));
    enter(s->atdisc2->textBox());
    enter(s->txtin2);
    s->atdisc2->setText(QStringLiteral("A"));
    enter(s->atdisc2->textBox());
    s->txtin2->setText(QStringLiteral("6"));
    enter(s->txtin2);
    ASSERT_EQ(s->MSF2->currentColumn(), 6);

    s->txtin2->selectAll();
    const QString before = s->txtin2->text();
    dialogs.asked.clear();
    // The paste goes through the editor's context menu, not key presses, and the text is refused
    // whole with one message.
    test::pasteWithMenu(s->txtin2, QStringLiteral("1e308"));
    EXPECT_EQ(s->txtin2->text(), before) << "no number the box takes: refused whole, never 1308";
    EXPECT_EQ(dialogs.asked.size(), 1u);
    s->txtin2->selectAll();
    // A plain number pasted is taken; 1308 × 150 = 196200.
    test::pasteWithMenu(s->txtin2, QStringLiteral("1308"));
    EXPECT_EQ(s->txtin2->text(), "1308");
    enter(s->txtin2);
    EXPECT_EQ(cell(s->MSF2, 0, 6), "1308.000");
    EXPECT_EQ(s->qty1->text(), "1308");
    EXPECT_EQ(s->TxtToAmt->text(), "196200");
}

TEST_F(PurchaseScreen, TheSearchRefusesAnAmountThatIsNoNumberAndKeepsItsRows)
{
    BillEntry e = bill(Book::Item, QStringLiteral("S-1"), ravi);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
    save(e);
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    s->CmdSearch->click();
    Frm201PurDel* search = s->search();
    ASSERT_NE(search, nullptr);
    // Run with no filter ticked the search lists the one stored bill.
    search->Command1->click();
    EXPECT_EQ(cell(search->MSF, 0, 2), "S-1");
    // Check3 searches by amount; text that is no number is refused before searching, and an amount
    // no bill has gives the not-found box.
    search->Check3->click();
    search->TxtBillAmount->setText(QStringLiteral("1.2.0"));
    search->Command1->click();
    search->TxtBillAmount->setText(QStringLiteral("999"));
    search->Command1->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Plese Enter Valid Bill Amount ..."),
                                               QStringLiteral("Entry Not Found....!")}));
    EXPECT_EQ(cell(search->MSF, 0, 2), "S-1") << "the rows of the last search stay";

    SCOPED_TRACE("closed without a choice: nothing is loaded");
    // Closing the search without picking re-enables the purchase screen and loads nothing.
    search->close();
    QApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(s->editing());
}

// The bill amount box takes the net amount as stored, every decimal of it,
// typed key by key, and the search finds the bill by it.
TEST_F(PurchaseScreen, TheSearchFindsABillByItsWholeNetAmount)
{
    BillEntry e = bill(Book::Item, QStringLiteral("POY-9"), ravi);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("10.55"), QStringLiteral("112.505"))};
    save(e);
    // The stored net is 10.55 × 112.505 = 1186.92775, five decimals the amount box must take.
    const QString stored = CStr(data::scalar(db, QStringLiteral("SELECT ntamt FROM Tpurm"))->toDouble());
    ASSERT_EQ(stored, QStringLiteral("1186.92775"));
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    s->CmdSearch->click();
    Frm201PurDel* search = s->search();
    ASSERT_NE(search, nullptr);
    search->Check3->click();
    search->TxtBillAmount->setFocus();
    // Typed key by key, so the box's key filter sees every digit and the point.
    type(search->TxtBillAmount, stored);
    EXPECT_EQ(search->TxtBillAmount->text(), stored);
    search->Command1->click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(cell(search->MSF, 0, 2), "POY-9");
}

TEST_F(PurchaseScreen, NewPartyOpensTheLedgerMaster)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // Command2 opens the ledger master, found among the opened screens by its tag.
    s->Command2->click();
    EXPECT_NE(window.menu->openedScreen(QStringLiteral("frm103LedMaster")), nullptr);
}

} // namespace

// The title strip reads as the screen was drawn until the cash/credit box
// changes; New keeps the cash/credit of the last bill reloaded, so a cash
// bill is started by reloading one.
TEST_F(PurchaseScreen, NewKeepsTheCashOrCreditOfTheLastBillReloaded)
{
    purchase::BillEntry e = bill(purchase::Book::Item, QStringLiteral("B-7"), ravi);
    e.cash = true;
    // A cash bill is stored with one line and a second, default-built line.
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")), {}};
    const qint32 cashBill = save(e);

    Frm201Purchase* raw = openRaw();
    ASSERT_NE(raw, nullptr);
    // Each screen opens with its own title; the item screen starts as a credit bill.
    EXPECT_EQ(raw->lbpur->Caption(), "Purchase Exice Entry");
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lbpur->Caption(), "Purchase Credit Entry");
    EXPECT_EQ(s->Combo1->currentText(), "Credit");

    globals().SelectedNo = cashBill;
    // Reloading the cash bill sets the combo to Cash; New then keeps Cash and the title changes to
    // the cash one.
    s->Command1_Click();
    ASSERT_TRUE(s->editing());
    EXPECT_EQ(s->Combo1->currentText(), "Cash");
    s->CmdNewCredit->click();
    EXPECT_FALSE(s->editing());
    EXPECT_EQ(s->Combo1->currentText(), "Cash") << "New keeps the last reloaded bill's";
    EXPECT_EQ(s->lbpur->Caption(), "Purchase   Cash   Entry");
}

// The item bill's whole Enter order: challan, bill number, the bill date
// (empty: today, then on), party, place, a line of the grid cell by cell,
// an empty item that leaves the grid, the remarks, the gross amount, the
// charges button, each charge's sign, per cent and amount, the net amount
// and Save.
TEST_F(PurchaseScreen, EnterWalksAnItemBillInOrder)
{
    Frm201Purchase* s = openItem();
    ASSERT_NE(s, nullptr);
    // Returns a check that the lines grid's current cell is the given one, for the walk steps
    // whose editor moves across cells.
    const auto cellAt = [s](int row, int column) {
        return [s, row, column] { return s->MSF->currentRow() == row && s->MSF->currentColumn() == column; };
    };
    // Each step names the widget that must hold the focus, the text to type there and, for grid
    // cells, the key and the cell check.
    std::vector<test::WalkStep> steps = {{"challan", s->TxtChaNo, QStringLiteral("C-11")},
                                         {"bill number", s->TxtBilno, QStringLiteral("INV/9")},
                                         {"bill date, empty: today", s->DtBilldt->box()},
                                         {"bill date", s->DtBilldt->box()},
                                         {"party", s->AtxtPname, QStringLiteral("ravi traders")},
                                         {"place", s->AtCity, QStringLiteral("surat")},
                                         {"item", s->AtDisc, QStringLiteral("spindle oil"), Qt::Key_Return,
                                          cellAt(0, 1)},
                                         {"quantity", s->txtin, QStringLiteral("2.5"), Qt::Key_Return, cellAt(0, 3)},
                                         {"rate", s->txtin, {}, Qt::Key_Return, cellAt(0, 4)},
                                         {"amount", s->txtin, {}, Qt::Key_Return, cellAt(0, 5)},
                                         {"an empty item leaves the grid", s->AtDisc, {}, Qt::Key_Return, cellAt(1, 1)},
                                         {"remarks", s->txtRmark, QStringLiteral("paid")},
                                         {"gross amount", s->TxtToAmt},
                                         {"charges", s->AddExcise}};
    // Each charge row adds three steps: its sign, its per cent and its amount.
    for (int i = 0; i < ChargeRowCount; ++i) {
        steps.push_back({"sign", s->dis1[i]});
        steps.push_back({"per cent", s->Per[i]});
        steps.push_back({"amount", s->txtAMO[i]});
    }
    steps.push_back({"net amount", s->TxtNtamt});
    // The walk must end on the Save button.
    test::walkEnterOrder(steps, {"save", s->CmdSaveCredit});
}

// The raw-material bill's Enter order in box mode: purchase type, entry
// date, challan, bill number, bill date, party, register column, then a box
// of the box grid cell by cell, the next box waiting at its number.
TEST_F(PurchaseScreen, EnterWalksABoxBillInOrder)
{
    Frm201Purchase* s = openRaw();
    ASSERT_NE(s, nullptr);
    // The same check against the box grid.
    const auto cellAt = [s](int row, int column) {
        return [s, row, column] { return s->MSF2->currentRow() == row && s->MSF2->currentColumn() == column; };
    };
    test::walkEnterOrder({{"purchase type", s->AtPtype, QStringLiteral("general")},
                          {"entry date, today from New", s->DtEntdt->box()},
                          {"challan", s->TxtChaNo, QStringLiteral("CH-9")},
                          {"bill number", s->TxtBilno, QStringLiteral("P-55")},
                          {"bill date, empty: today", s->DtBilldt->box()},
                          {"bill date", s->DtBilldt->box()},
                          {"party", s->AtxtPname, QStringLiteral("SHAH OIL MILLS")},
                          {"register column", s->AtPurtp, QStringLiteral("poy")},
                          {"box number", s->txtin2, {}, Qt::Key_Return, cellAt(0, 1)},
                          {"lot", s->atdisc2, QStringLiteral("L1"), Qt::Key_Return, cellAt(0, 2)},
                          {"denier", s->txtin2, {}, Qt::Key_Return, cellAt(0, 3)},
                          {"grade", s->atdisc2, QStringLiteral("A"), Qt::Key_Return, cellAt(0, 4)},
                          {"cops", s->txtin2, QStringLiteral("6"), Qt::Key_Return, cellAt(0, 5)},
                          {"net weight", s->txtin2, QStringLiteral("12.5"), Qt::Key_Return, cellAt(0, 6)}},
                         {"next box", s->txtin2, {}, Qt::Key_Return, cellAt(1, 1)});
    // A box typed by Enter alone shows no message anywhere on the walk.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}

void clickCell(QTableWidget* grid, int row, int column)
{
    // A real click at the cell's centre on the viewport runs the grid's own mouse handling, unlike
    // setting the current cell in code.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
    // The event round lets the editor move over the clicked cell and take the focus.
    QApplication::processEvents();
}

// An item bill of two lines (SPINDLE OIL 2.5, PAPER CONE 400), its save
// open, and the first line's item typed over with `item`.
void retypeFirstItem(Frm201Purchase* s, const QString& item)
{
    // The bill is typed through the remarks, so Save is on before the first line's item is typed
    // over.
    typeItemHeader(s, QStringLiteral("R-1"), QStringLiteral("RAVI TRADERS"));
    typeLine(s, QStringLiteral("SPINDLE OIL"), QStringLiteral("2.5"));
    typeLine(s, QStringLiteral("PAPER CONE"), QStringLiteral("400"));
    QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return); // on to the remarks
    QTest::keyClick(s->txtRmark, Qt::Key_Return);
    ASSERT_TRUE(s->CmdSaveCredit->isEnabled());
    // Clicking the item cell puts the item editor over it with the stored name.
    clickCell(s->MSF, 0, 1);
    ASSERT_TRUE(s->AtDisc->isVisible() && s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
    ASSERT_EQ(s->AtDisc->Text(), "SPINDLE OIL");
    // Select all makes the new name replace the old one; the grid cell mirrors the typing at once.
    s->AtDisc->textBox()->selectAll();
    QTest::keyClicks(s->AtDisc->textBox(), item);
    ASSERT_EQ(s->MSF->item(0, 1)->text(), item) << "the grid shows what is typed";
}

// A line's item typed over and left another way than its Enter (Tab, a
// click on another cell, the save) is stored as the item it now names,
// with the master's unit and rate as its Enter fills them; the quantity
// typed stays. An unknown name is offered to the item master as its Enter
// offers it, and on No nothing is stored under the old item.
TEST_F(PurchaseScreen, ALineRetypedItemIsSavedAsItHoweverItIsLeft)
{
    // The local save clicks the button; it hides the fixture's save of a stored bill within this
    // case.
    const auto save = [](Frm201Purchase* s) { QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton); };
    const auto byTab = [](Frm201Purchase* s) {
        QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    struct Case {
        const char* name;
        const char* typed;
        std::function<void(Frm201Purchase*)> leave;
        std::deque<Answer> answers;
        bool stored; // the bill saved with BELT on its first line
    };
    const Case cases[] = {
        {"Tab", "BELT",
         [&](Frm201Purchase* s) {
             byTab(s);
             // The line as Tab leaves it, before any save: the item's number,
             // unit and rate, as its Enter fills them.
             EXPECT_EQ(s->MSF->item(0, 6)->text(), QString::number(belt));
             // As Tab leaves the editor the line already holds the belt's number and rate, 800,
             // and the caret has left.
             EXPECT_EQ(Val(s->MSF->item(0, 4)->text()), 800.0);
             EXPECT_NE(QApplication::focusWidget(), s->AtDisc->textBox()) << "left";
         },
         {Answer::Yes}, true},
        {"a click on the next line's quantity",
         "BELT",
         [](Frm201Purchase* s) {
             // The caret lands on the next line's quantity cell, row 1.
             clickCell(s->MSF, 1, 3);
             EXPECT_EQ(QApplication::focusWidget(), s->txtin) << "the caret where the clerk clicked";
             EXPECT_EQ(s->MSF->currentRow(), 1);
         },
         {Answer::Yes},
         true},
        {"a click on the save", "BELT", {}, {Answer::Yes}, true},
        {"an unknown item, by Tab", "NO SUCH ITEM",
         [byTab](Frm201Purchase* s) {
             // An unknown name offered to the master and declined keeps the item editor on row 0.
             byTab(s);
             EXPECT_TRUE(s->AtDisc->isVisible() && s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
             EXPECT_EQ(s->MSF->currentRow(), 0);
         },
         {Answer::No, Answer::No},
         false},
        {"an unknown item, by a click on the save", "NO SUCH ITEM", {}, {Answer::No}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so each case counts only its own bill.
        data::exec(db, QStringLiteral("DELETE FROM Tpurl"));
        data::exec(db, QStringLiteral("DELETE FROM Tpurm"));
        const QPointer<Frm201Purchase> s = openItem();
        ASSERT_NE(s, nullptr);
        retypeFirstItem(s, QString::fromLatin1(c.typed));
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        if (c.leave) {
            c.leave(s);
        }
        save(s);
        QApplication::processEvents();
        if (c.stored) {
            // The first line stores the belt with the quantity typed before, 2.5, at the belt's
            // rate 800; the cone line is unchanged.
            EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT group_concat(iteno || ':' || itqty || ':' || irate, ' ') FROM "
                                "(SELECT * FROM Tpurl ORDER BY lineno)"))
                          .value_or(QVariant()).toString(),
                      QStringLiteral("%1:2.5:800.0 %2:400.0:2.5").arg(belt).arg(cone))
                << dialogs.messages().join(u'|').toStdString();
        } else {
            // A declined unknown item stops the save before its question: nothing is stored and
            // the editor is back with the typed name.
            EXPECT_EQ(dialogs.messages().first(), "Want To Enter New Item in Master");
            EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("   Save This Entry....???  ")));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl")), 0);
            EXPECT_TRUE(s->AtDisc->isVisible() && s->AtDisc->textBox()->hasFocus()) << test::focusName().toStdString();
            EXPECT_EQ(s->AtDisc->Text(), QString::fromLatin1(c.typed));
        }
        // Each case closes its screen whole so the next one opens fresh.
        closeWhole(s);
    }
}

// A box's cell typed over and left another way than its Enter (Tab, a
// click on another cell, the save) goes into the box as its Enter puts it:
// the number, denier and cops as typed, a lot with its denier, a grade only
// when the master knows it. A value its Enter refuses is refused as its
// Enter refuses it, the editor back over its cell with what was typed, and
// nothing is stored.
TEST_F(PurchaseScreen, ABoxRetypedCellIsSavedAsItsEnterPutsItHoweverItIsLeft)
{
    const auto byTab = [](Frm201Purchase*) {
        // Tab goes to whatever has the focus, the text or list editor over the retyped cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto byClick = [](Frm201Purchase* s) {
        // The click lands on the weight cell, whose editor shows 12.500 from the one-box bill.
        clickCell(s->MSF2, 0, 6);
        EXPECT_EQ(QApplication::focusWidget(), s->txtin2) << "the caret where the clerk clicked";
        EXPECT_EQ(s->MSF2->currentColumn(), 6);
        EXPECT_EQ(s->txtin2->text(), "12.500");
    };
    // A click that a refusal turns back.
    const auto byRefusedClick = [](Frm201Purchase* s) { clickCell(s->MSF2, 0, 6); };
    struct Case {
        const char* name;
        int column; // 1 the box number, 2 the lot, 3 the denier, 4 the grade, 5 the cops
        const char* typed;
        std::function<void(Frm201Purchase*)> leave; // none: straight to the save
        const char* stored; // boxno:lot:denier:grade:cops of the box saved, or the refusal
    };
    const Case cases[] = {
        {"the box number, by Tab", 1, "7", byTab, "7:L1:75:A:6"},
        {"the box number, by a click on the weight", 1, "7", byClick, "7:L1:75:A:6"},
        {"the box number, by the save", 1, "7", {}, "7:L1:75:A:6"},
        {"the lot, by Tab", 2, "L2", byTab, "1:L2:150:A:6"},
        {"the lot, by a click on the weight", 2, "L2", byClick, "1:L2:150:A:6"},
        {"the lot, by the save", 2, "L2", {}, "1:L2:150:A:6"},
        {"the denier, by Tab", 3, "80", byTab, "1:L1:80:A:6"},
        {"the denier, by a click on the weight", 3, "80", byClick, "1:L1:80:A:6"},
        {"the denier, by the save", 3, "80", {}, "1:L1:80:A:6"},
        {"the grade, by a click on the weight", 4, "B", byClick, "1:L1:75:B:6"},
        {"the grade, by the save", 4, "B", {}, "1:L1:75:B:6"},
        {"the cops, by Tab", 5, "9", byTab, "1:L1:75:A:9"},
        {"the cops, by a click on the weight", 5, "9", byClick, "1:L1:75:A:9"},
        {"the cops, by the save", 5, "9", {}, "1:L1:75:A:9"},
        {"no box number, by the save", 1, "0", {}, "Value Can't be Zero and Blanck..."},
        {"an unknown lot, by Tab", 2, "L9", byTab, "Record Not Found..."},
        {"an unknown lot, by the save", 2, "L9", {}, "Record Not Found..."},
        {"an unknown lot, by a click on the weight", 2, "L9", byRefusedClick, "Record Not Found..."},
        {"an unknown grade, by the save", 4, "Z", {}, "Invalid Grade Entry . . .\nTry Again . . ."},
        {"no cops, by Tab", 5, "0", byTab, "Value Can't be Zero and Blanck..."},
        {"no cops, by a click on the weight", 5, "0", byRefusedClick, "Value Can't be Zero and Blanck..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own one-box bill: box 1, lot L1, denier 75, grade A, cops 6,
        // weight 12.5.
        const QPointer<Frm201Purchase> s = openBillOfOneBox();
        ASSERT_NE(s, nullptr);
        // The lot and the grade are chosen in the list editor, the rest
        // typed in the text editor.
        QLineEdit* editor = c.column == 2 || c.column == 4 ? s->atdisc2->textBox() : s->txtin2;
        const QString typed = QString::fromLatin1(c.typed);
        const QString stored = QString::fromUtf8(c.stored);
        // Clicking the cell opens its editor; select all makes the typed value replace the cell's.
        clickCell(s->MSF2, 0, c.column);
        ASSERT_TRUE(editor->isVisible() && editor->hasFocus()) << test::focusName().toStdString();
        editor->selectAll();
        type(editor, typed);
        dialogs.asked.clear();
        // Yes answers the save question in the cases that reach it.
        dialogs.answers = {Answer::Yes};
        if (c.leave) {
            c.leave(s);
            // Left, before any save: the box shows what its Enter puts
            // there, or the refusal is told.
            if (stored.contains(u':')) {
                QStringList row;
                // Columns 1 to 5 joined with colons give the same form as the expected box string.
                for (int column = 1; column <= 5; ++column) {
                    row << cell(s->MSF2, 0, column);
                }
                EXPECT_EQ(row.join(u':'), stored) << "as left";
            } else {
                EXPECT_EQ(dialogs.messages().value(0), stored) << "as left";
            }
        }
        QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton);
        QApplication::processEvents();
        if (stored.contains(u':')) {
            // The one stored box read back in the same field order as the expected string.
            EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT group_concat(boxno || ':' || l_m || ':' || deneiar || "
                                                      "':' || grade || ':' || cops) FROM TpurlPoy"))
                          .value_or(QVariant())
                          .toString(),
                      stored)
                << dialogs.messages().join(u'|').toStdString();
        } else {
            // A refusal shows its message first, never reaches the save question, stores no box
            // and returns the editor to the cell with what was typed.
            EXPECT_EQ(dialogs.messages().value(0), stored);
            EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("   Save This Entry....???  ")));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 0);
            EXPECT_TRUE(editor->isVisible() && editor->hasFocus()) << test::focusName().toStdString();
            EXPECT_EQ(s->MSF2->currentRow(), 0);
            EXPECT_EQ(s->MSF2->currentColumn(), c.column);
            EXPECT_EQ(editor->text(), typed);
        }
        closeWhole(s);
    }
}

// A line's rate typed over and left another way than its Enter (Tab, a
// click on another cell, the save, Add Excise) fills the line's amount as
// its Enter does: the bill stores the quantity times the rate, and the
// gross of its lines. The caret stays where the clerk went.
TEST_F(PurchaseScreen, ALineRetypedRateFillsItsAmountHoweverItIsLeft)
{
    struct Case {
        const char* name;
        std::function<void(Frm201Purchase*)> leave;
    };
    const Case cases[] = {
        {"Tab",
         [](Frm201Purchase* s) {
             QTest::keyClick(s->txtin, Qt::Key_Tab);
             QApplication::processEvents();
             EXPECT_NE(QApplication::focusWidget(), s->txtin);
         }},
        {"a click on the next line's quantity",
         [](Frm201Purchase* s) {
             clickCell(s->MSF, 1, 3);
             EXPECT_EQ(QApplication::focusWidget(), s->txtin) << "the caret where the clerk clicked";
             EXPECT_EQ(s->MSF->currentRow(), 1);
             EXPECT_EQ(s->MSF->currentColumn(), 3);
             // The caret moved to the cone's quantity, 400, on row 1.
             EXPECT_EQ(s->txtin->text(), "400");
         }},
        {"a click on the save", {}},
        // The charges are reckoned on the gross the rate makes.
        {"a click on Add Excise",
         [](Frm201Purchase* s) {
             QTest::mouseClick(s->AddExcise, Qt::LeftButton);
             QApplication::processEvents();
             EXPECT_TRUE(s->FramExcise->isVisible());
             // The gross the charges start from already has the new rate: 2.5 × 900 + 1000 = 3250.
             EXPECT_EQ(s->TxtToAmt->text(), "3250") << "the gross the charges are reckoned on";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::exec(db, QStringLiteral("DELETE FROM Tpurl"));
        data::exec(db, QStringLiteral("DELETE FROM Tpurm"));
        const QPointer<Frm201Purchase> s = openItem();
        ASSERT_NE(s, nullptr);
        typeItemHeader(s, QStringLiteral("R-1"), QStringLiteral("RAVI TRADERS"));
        typeLine(s, QStringLiteral("SPINDLE OIL"), QStringLiteral("2.5"));
        typeLine(s, QStringLiteral("PAPER CONE"), QStringLiteral("400"));
        QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return); // on to the remarks
        QTest::keyClick(s->txtRmark, Qt::Key_Return);
        ASSERT_TRUE(s->CmdSaveCredit->isEnabled());
        // The rate cell of the oil line is clicked and 900 typed over its selected text.
        clickCell(s->MSF, 0, 4);
        ASSERT_EQ(QApplication::focusWidget(), s->txtin) << test::focusName().toStdString();
        s->txtin->selectAll();
        QTest::keyClicks(s->txtin, QStringLiteral("900"));
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        if (c.leave) {
            c.leave(s);
            // Whichever way the rate is left, the amount becomes 2.5 × 900 = 2250 before any save.
            EXPECT_EQ(cell(s->MSF, 0, 5), "2250") << "the amount as the rate is left, before any save";
        }
        QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton);
        QApplication::processEvents();
        // The saved lines in order: oil 2.5 at 900 for 2250, cone 400 at 2.5 for 1000, and a gross
        // of 3250.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT group_concat(itqty || ':' || irate || ':' || itamt, ' ') FROM "
                                                  "(SELECT * FROM Tpurl ORDER BY lineno)"))
                      .value_or(QVariant())
                      .toString(),
                  QStringLiteral("2.5:900.0:2250.0 400.0:2.5:1000.0"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM Tpurm")).value_or(QVariant()).toDouble(), 3250.0);
        closeWhole(s);
    }
}

// A line whose amount was typed as a lump sum (F2 on its quantity) keeps
// that amount when its rate is only passed through: a rate left unchanged
// fills nothing.
TEST_F(PurchaseScreen, ALineRatePassedThroughKeepsItsLumpSumAmount)
{
    const QPointer<Frm201Purchase> s = openItem();
    ASSERT_NE(s, nullptr);
    typeItemHeader(s, QStringLiteral("R-2"), QStringLiteral("RAVI TRADERS"));
    QTest::keyClicks(s->AtDisc->textBox(), QStringLiteral("SPINDLE OIL"));
    QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return);
    // F2 skips to the amount and 777 is typed as the lump sum.
    QTest::keyClick(s->txtin, Qt::Key_F2);
    ASSERT_EQ(s->MSF->currentColumn(), 5);
    s->txtin->selectAll();
    QTest::keyClicks(s->txtin, QStringLiteral("777"));
    QTest::keyClick(s->txtin, Qt::Key_Return);
    QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return); // on to the remarks
    QTest::keyClick(s->txtRmark, Qt::Key_Return);
    // The rate cell is opened and left by Tab without a key typed in it.
    clickCell(s->MSF, 0, 4);
    ASSERT_EQ(QApplication::focusWidget(), s->txtin) << test::focusName().toStdString();
    QTest::keyClick(s->txtin, Qt::Key_Tab);
    QApplication::processEvents();
    dialogs.answers = {Answer::Yes};
    QTest::mouseClick(s->CmdSaveCredit, Qt::LeftButton);
    QApplication::processEvents();
    // The line stores quantity 0, rate 0 and the lump sum 777 unchanged.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT group_concat(itqty || ':' || irate || ':' || itamt) FROM Tpurl"))
                  .value_or(QVariant())
                  .toString(),
              "0.0:0.0:777.0")
        << dialogs.messages().join(u'|').toStdString();
    closeWhole(s);
}
