// The item master and its search driven offscreen through the menu entry,
// and the hand-over of a new item from a purchase screen.

#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "common/screens/SpLebal.h"
#include "data/Db.h"
#include "masters/production/Items.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// The session logs in as the non-admin CLERK with a rights row for module 0 only. ScriptedDialogs
// records every message box, title and icon, and answers questions from its answers list. Members
// are built in declaration order, so db is taken from the session after the session exists.
class ItemMasterScreen : public ::testing::Test {
protected:
    test::TestSession session{{.admin = false, .user = QStringLiteral("CLERK"), .modules = {{0, false}}}};
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
    QSqlDatabase db = session.company();

    // Opens the item master through its "Itemmaster" menu entry in the main window. Each test
    // checks the result for null before using it.
    Frm104ItemMaster* open() { return window.choose<Frm104ItemMaster>("Itemmaster", "Frm104ItemMaster"); }
    static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // Puts an item in the master through the item service rather than the screen, with unit Kg and
    // group OIL. As a void helper its ASSERT ends only the helper.
    void addItem(const QString& name, const QString& opening)
    {
        ItemEntry e;
        e.name = name;
        e.unit = QStringLiteral("Kg");
        e.opening = opening;
        e.group = QStringLiteral("OIL");
        ASSERT_TRUE(production::addItem(db, e).ok());
    }
};

// With an empty master, the screen proposes item number 1 and starts in new-entry mode with the
// caret in the name box.
TEST_F(ItemMasterScreen, ANewItemTypedAndSaved)
{
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TxtIteNO->text(), QStringLiteral("1"));
    EXPECT_EQ(s->Label1_5->text(), QStringLiteral(" <<< NEW ITEM ENTRY >>> "));
    EXPECT_TRUE(s->AtxtIteNM->textBox()->hasFocus()) << "the caret starts in the name";

    // The name box upper-cases as it is typed, apostrophe kept.
    QTest::keyClicks(s->AtxtIteNM->textBox(), QStringLiteral("spin oil's"));
    EXPECT_EQ(s->AtxtIteNM->Text(), QStringLiteral("SPIN OIL'S"));
    key(s->AtxtIteNM->textBox(), Qt::Key_Return);
    EXPECT_TRUE(s->ComIteGp->hasFocus());
    // Index 1 of the group box is the group saved below as OIL.
    s->ComIteGp->setCurrentIndex(1);
    key(s->ComIteGp, Qt::Key_Return);
    ASSERT_TRUE(s->TxtiteRT->hasFocus());
    // The rate box filters keys: the second point and the letter are dropped, leaving "12.50".
    QTest::keyClicks(s->TxtiteRT, QStringLiteral("12.5.x0"));
    EXPECT_EQ(s->TxtiteRT->text(), QStringLiteral("12.50")) << "one point, digits only";
    key(s->TxtiteRT, Qt::Key_Return);
    ASSERT_TRUE(s->TxtSalRt->hasFocus());
    key(s->TxtSalRt, Qt::Key_Return);
    ASSERT_TRUE(s->ComIteUN->hasFocus());
    // Enter on an empty unit shows the unit message and does not move on.
    key(s->ComIteUN->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Plese Enter Velid Item Unit ...")});
    EXPECT_TRUE(s->ComIteUN->hasFocus()) << "a failed check keeps the focus";
    // Typed units take a capital at the start of each word, so "ltr" becomes "Ltr".
    QTest::keyClicks(s->ComIteUN->lineEdit(), QStringLiteral("ltr"));
    EXPECT_EQ(s->ComIteUN->currentText(), QStringLiteral("Ltr"));
    key(s->ComIteUN->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(s->TxtiteOP->hasFocus());
    QTest::keyClicks(s->TxtiteOP, QStringLiteral("40"));

    // The recorded dialogs are cleared so messages() holds only the save's question and reply.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....!   "), QStringLiteral("Record Seved ")}));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral(" S a v e. .  .   . "));
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Information);
    const auto saved = loadItem(db, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->item.name, QStringLiteral("SPIN OIL'S"));
    EXPECT_EQ(saved->item.group, QStringLiteral("OIL"));
    EXPECT_EQ(saved->item.unit, QStringLiteral("Ltr"));
    EXPECT_EQ(saved->item.rate, 12.5);
    // The current stock of a new item starts at its opening stock of 40.
    EXPECT_EQ(saved->item.current, 40);
    // The saved name is also left in the NewItemName global, the value HandOverFromAPurchaseScreen
    // reads back.
    EXPECT_EQ(globals().NewItemName, QStringLiteral("SPIN OIL'S"));
    // After the save the screen clears itself and proposes the next number.
    EXPECT_EQ(s->TxtIteNO->text(), QStringLiteral("2")) << "a fresh entry with the next number";
    EXPECT_TRUE(s->AtxtIteNM->Text().isEmpty());

    dialogs.asked.clear();
    // Typed in another case, the name is upper-cased to the saved one, so Enter shows the
    // duplicate dialog once and keeps the caret in the box.
    QTest::keyClicks(s->AtxtIteNM->textBox(), QStringLiteral("Spin Oil's"));
    key(s->AtxtIteNM->textBox(), Qt::Key_Return);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Duplicate Entry. .  ."));
    EXPECT_TRUE(s->AtxtIteNM->textBox()->hasFocus());

    // Leaving the field by Tab runs the same check and brings the focus back.
    dialogs.asked.clear();
    // The check runs when the box loses focus. Pending events are processed so the dialog and the
    // return of the focus have happened before the checks.
    key(s->AtxtIteNM->textBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Duplicate Entry. .  ."));
    EXPECT_TRUE(s->AtxtIteNM->textBox()->hasFocus());

    // Answering No to the save question shows "No Save.." and writes nothing.
    dialogs.asked.clear();
    dialogs.answers = {Answer::No};
    s->CmdNew_Click();
    s->AtxtIteNM->setText(QStringLiteral("CONE"));
    s->ComIteUN->setEditText(QStringLiteral("Nos"));
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....!   "), QStringLiteral("No Save..")}));
    EXPECT_FALSE(loadItemByName(db, QStringLiteral("CONE")));
    // The save checks rewrite an empty rate as 0 even though the save is then declined.
    EXPECT_EQ(s->TxtiteRT->text(), QStringLiteral("0")) << "an empty rate shows 0 after the save checks";
}

// CONE has opening 10 and its current stock is set to 25 directly, so the edit below shows how a
// change of opening moves the current stock.
TEST_F(ItemMasterScreen, EditAnItemFoundBySearchThenDeleteIt)
{
    addItem(QStringLiteral("CONE"), QStringLiteral("10"));
    addItem(QStringLiteral("TUBE"), QStringLiteral("5"));
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = 25 WHERE ITENO = 1"));
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);

    // Edit mode opens the search as a second MDI child window, reached through search().
    s->CmdEdit->click();
    Frm1041ItemEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(s->Label1_5->text(), QStringLiteral(" <<< ITEM EDIT MODE >>> "));
    EXPECT_EQ(s->Lbstt->Caption(), QStringLiteral("Edit mode, To Save Change Press SAVE"));
    EXPECT_EQ(window.menu->mdiArea()->subWindowList().size(), 2) << "the search is a further child window";
    // Command1 runs the search; with nothing ticked both items are listed, and row 1 holds TUBE.
    search->Command1->click();
    ASSERT_EQ(search->MSF->rowCount(), 2);
    EXPECT_EQ(search->MSF->item(1, 1)->text(), QStringLiteral("TUBE"));

    // With Check3 ticked and 99 in TxtBillAmount nothing matches. The "not found" message is shown
    // and the grid is not cleared.
    search->Check3->click();
    search->TxtBillAmount->setText(QStringLiteral("99"));
    search->Command1->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Entry Not Found....!")});
    EXPECT_EQ(search->MSF->rowCount(), 2) << "the grid keeps what it showed";

    // Choosing row 0 loads that item and schedules the search window for deletion. Sending the
    // deferred deletes makes search() return null.
    search->MSF_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(s->search());
    EXPECT_EQ(globals().SelectedNo, 1);
    EXPECT_EQ(s->AtxtItemED->Text(), QStringLiteral("CONE"));
    EXPECT_EQ(s->TxtiteCR->text(), QStringLiteral("25"));
    EXPECT_TRUE(s->CmdDelete->isEnabled());

    s->TxtiteOP->setText(QStringLiteral("15"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Want to Save Change ......?.?.?"),
                                               QStringLiteral(" EDIT ENTRY SAVED...! ")}));
    // The edit moves the current stock by the change of the opening: 25 + (15 - 10) = 30.
    EXPECT_EQ(loadItem(db, 1)->item.current, 30) << "25 + (15 - 10)";
    EXPECT_EQ(s->TxtiteCR->text(), QStringLiteral("30"));

    // Renaming to another item's name is refused after the save question, as the second dialog.
    // The stored name stays CONE.
    s->AtxtItemED->setText(QStringLiteral("TUBE"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("Duplicate Entry. . .")) << "another item's name";
    EXPECT_EQ(loadItem(db, 1)->item.name, QStringLiteral("CONE"));

    s->AtxtItemED->setText(QStringLiteral("CONE"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    // An item no purchase used can be deleted after the question; the button is then disabled.
    s->CmdDelete->click();
    ASSERT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Want to Delete Item Entry......?.?.?"), QStringLiteral("Deleted...")}));
    EXPECT_FALSE(loadItem(db, 1));
    EXPECT_FALSE(s->CmdDelete->isEnabled());
}

// DElst set to 'N' marks the item as used by a purchase, so once it is loaded in edit mode the
// delete button stays disabled.
TEST_F(ItemMasterScreen, AnItemAPurchaseUsedCannotBeDeleted)
{
    addItem(QStringLiteral("USED"), QStringLiteral("1"));
    data::exec(db, QStringLiteral("UPDATE TMItem SET DElst = 'N'"));
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    s->CmdEdit->click();
    s->search()->Command1->click();
    s->search()->MSF_Click(0);
    EXPECT_EQ(s->AtxtItemED->Text(), QStringLiteral("USED"));
    EXPECT_FALSE(s->CmdDelete->isEnabled());
}

TEST_F(ItemMasterScreen, AChoiceOfNoItemIsNotFound)
{
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    s->CmdEdit->click();
    // Row 0 of an empty grid names no item: SelectedNo stays 0 and the screen says so.
    s->search()->MSF_Click(0); // before any search: an empty row
    EXPECT_EQ(globals().SelectedNo, 0);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Item Not Found....!")});
}

TEST_F(ItemMasterScreen, HandOverFromAPurchaseScreen)
{
    QWidget purchase;
    purchase.setEnabled(false);
    globals().NewItemName = QStringLiteral("NEW BOBBIN");
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    // During a hand-over the name box is filled from NewItemName, and edit and delete are disabled
    // so only a new item can be saved.
    s->beginHandOver(&purchase);
    EXPECT_EQ(s->AtxtIteNM->Text(), QStringLiteral("NEW BOBBIN"));
    EXPECT_FALSE(s->CmdEdit->isEnabled());
    EXPECT_FALSE(s->CmdDelete->isEnabled());

    s->AtxtIteNM->setText(QStringLiteral("NEW BOBBIN 20CM"));
    s->ComIteUN->setEditText(QStringLiteral("Nos"));
    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    // The hand-back and the closing of the screen happen through queued events, so they are
    // processed first.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....!   "), QStringLiteral("Record Seved ")}));
    EXPECT_EQ(globals().NewItemName, QStringLiteral("NEW BOBBIN 20CM")) << "the name as saved here";
    EXPECT_TRUE(purchase.isEnabled());
    // After the save, NewItemName holds the name as changed here, the purchase screen is enabled
    // again, and the item master is no longer open.
    EXPECT_EQ(window.menu->openedScreen(QStringLiteral("Frm104ItemMaster")), nullptr) << "the screen closed";
}

} // namespace

// The unit box is left by the mouse as well as by Enter: an empty unit is
// refused either way and the clerk stays on it.
// A unit emptied and left waits for the save, as every emptied field does:
// the save refuses it before its question and brings the caret back.
TEST_F(ItemMasterScreen, AnEmptyUnitLeftIsRefusedByTheSave)
{
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    QTest::keyClicks(s->AtxtIteNM->textBox(), QStringLiteral("CONE"));
    // The name is typed but not left by Enter; the focus is put on the sale rate so one Enter
    // reaches the unit.
    s->TxtSalRt->setFocus();
    key(s->TxtSalRt, Qt::Key_Return);
    ASSERT_TRUE(s->ComIteUN->hasFocus());
    // A click on the opening stock leaves the empty unit without any dialog.
    QTest::mouseClick(s->TxtiteOP, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(s->TxtiteOP->hasFocus());

    // The save refuses the empty unit with its blank-entry message instead of the save question,
    // and writes nothing.
    s->CmdSave->click();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(" Item Unit Entry is Empty...    \n\nYou Have To Enter Item Unit ..")});
    EXPECT_TRUE(s->ComIteUN->hasFocus()) << "the clerk is taken to the unit";
    EXPECT_FALSE(loadItemByName(db, QStringLiteral("CONE")));

    dialogs.asked.clear();
    // With a unit in the box, a click away passes silently and the focus stays on the opening
    // stock.
    s->ComIteUN->setEditText(QStringLiteral("Kg"));
    QTest::mouseClick(s->TxtiteOP, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(s->TxtiteOP->hasFocus());
}

// The name of a new item is checked however the clerk leaves it for
// another field, and before the save's question: a name the master holds is
// told once, and the caret comes back to it.
TEST_F(ItemMasterScreen, TheNameIsCheckedHoweverItIsLeft)
{
    // CONE is stored, so each way of leaving a typed "cone" meets a duplicate.
    addItem(QStringLiteral("CONE"), QStringLiteral("10"));
    enum class Way { Tab, ShiftTab, Click, Save };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"Tab", Way::Tab}, {"Shift+Tab", Way::ShiftTab}, {"a click on the rate", Way::Click}, {"SAVE", Way::Save}};
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Each round starts a fresh entry. The name box gets focus with a Tab reason, as if the
        // clerk had tabbed into it.
        s->CmdNew_Click();
        s->AtxtIteNM->textBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(s->AtxtIteNM->textBox(), QStringLiteral("cone"));
        dialogs.asked.clear();
        // No is ready in case a save question comes; the single-dialog check below shows that it
        // does not.
        dialogs.answers = {Answer::No};
        switch (w.way) {
        case Way::Tab: key(s->AtxtIteNM->textBox(), Qt::Key_Tab); break;
        case Way::ShiftTab: QTest::keyClick(s->AtxtIteNM->textBox(), Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Way::Click: QTest::mouseClick(s->TxtiteRT, Qt::LeftButton); break;
        case Way::Save: s->CmdSave->click(); break;
        }
        // Pending events are processed several times so focus changes queued by the check have
        // settled.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        // Exactly one dialog, the duplicate, whatever the way; for SAVE that means the duplicate
        // comes before the save question.
        ASSERT_EQ(dialogs.asked.size(), 1u) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Duplicate Entry. .  ."));
        EXPECT_TRUE(s->AtxtIteNM->textBox()->hasFocus()) << test::focusName().toStdString();
    }
}

// The units stored drop down as the clerk comes to the unit; what he types
// goes on into the box through its key filter and its Enter, and a click on
// a unit of the list puts it in the box.
TEST_F(ItemMasterScreen, TheUnitListDropsDownAndTypingStaysInTheBox)
{
    // One stored item with unit Kg gives the drop-down list a single entry.
    addItem(QStringLiteral("SPINDLE OIL"), QStringLiteral("0"));
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    s->TxtSalRt->setFocus();
    key(s->TxtSalRt, Qt::Key_Return);
    ASSERT_TRUE(s->ComIteUN->hasFocus());
    // The list is a child named ComIteUNList somewhere in the screen's window, and it is shown as
    // soon as the unit box gets the focus.
    auto* list = s->window()->findChild<QListWidget*>(QStringLiteral("ComIteUNList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Kg"));

    // Keys typed in the combo's line edit reach the box, get their capitals, and do not move the
    // focus to the list.
    QTest::keyClicks(s->ComIteUN->lineEdit(), QStringLiteral("ltr"));
    EXPECT_EQ(s->ComIteUN->currentText(), QStringLiteral("Ltr"));
    EXPECT_TRUE(s->ComIteUN->hasFocus());

    // A click at the centre of the Kg entry replaces the typed text, hides the list and leaves the
    // focus on the unit box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(s->ComIteUN->currentText(), QStringLiteral("Kg"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(s->ComIteUN->hasFocus());

    // Enter after the choice goes on to the opening stock without any message.
    key(s->ComIteUN->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(s->TxtiteOP->hasFocus());
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}

// The unit typed as the keyboard types it, into the combo box that has the
// focus, takes a capital at the start of each word as the description does.
TEST_F(ItemMasterScreen, TheUnitTypedIntoItsBoxTakesItsCapitals)
{
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    QTest::keyClicks(s->AtxtIteNM->textBox(), QStringLiteral("cone"));
    key(s->AtxtIteNM->textBox(), Qt::Key_Return);
    s->TxtSalRt->setFocus();
    key(s->TxtSalRt, Qt::Key_Return);
    // Keys are sent to whatever widget has the focus, which must be the combo itself rather than
    // its line edit.
    ASSERT_EQ(QApplication::focusWidget(), s->ComIteUN);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bag of 24"));
    EXPECT_EQ(s->ComIteUN->currentText(), QStringLiteral("Bag Of 24"));
    key(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(s->TxtiteOP->hasFocus());

    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("   Save This Entry....!   "), QStringLiteral("Record Seved ")}));
    const auto saved = loadItemByName(db, QStringLiteral("CONE"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->item.unit, QStringLiteral("Bag Of 24"));
}

// The whole Enter order of a new item, typed as a clerk types it, with a
// unit that is already stored: "kg" brings up the stored "Kg", and the one
// Enter takes it and goes on to the opening stock.
TEST_F(ItemMasterScreen, TheWholeEnterOrderWithAStoredUnit)
{
    addItem(QStringLiteral("SPINDLE OIL"), QStringLiteral("0"));
    Frm104ItemMaster* s = open();
    ASSERT_NE(s, nullptr);
    // Each entry names a field, reached by Enter in this order, with the text typed into it; the
    // group entry types nothing and keeps the box's choice. The last argument is the button the
    // final Enter must reach.
    test::walkEnterOrder({{"name", s->AtxtIteNM, QStringLiteral("cone")},
                          {"group", s->ComIteGp},
                          {"rate", s->TxtiteRT, QStringLiteral("12")},
                          {"sale rate", s->TxtSalRt, QStringLiteral("15")},
                          {"unit", s->ComIteUN, QStringLiteral("kg")},
                          {"opening", s->TxtiteOP, QStringLiteral("5")},
                          {"minimum", s->TxtitMIN, QStringLiteral("2")},
                          {"description", s->TxtIteDC, QStringLiteral("paper cone")}},
                         {"save", s->CmdSave});
    // Walking the whole order raised no dialog.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();

    dialogs.answers = {Answer::Yes};
    s->CmdSave->click();
    const auto saved = loadItemByName(db, QStringLiteral("CONE"));
    ASSERT_TRUE(saved);
    // "kg" was taken as the stored "Kg", and the description was stored with a capital at the
    // start of each word.
    EXPECT_EQ(saved->item.unit, QStringLiteral("Kg"));
    EXPECT_EQ(saved->item.opening, 5);
    EXPECT_EQ(saved->item.minimum, 2);
    EXPECT_EQ(saved->item.saleRate, 15);
    EXPECT_EQ(saved->item.description, QStringLiteral("Paper Cone"));
}
