// The challan screen driven offscreen from the main window's menu: a new
// challan from a lot's free boxes, saved, searched, loaded, edited (a box
// out, a box in), saved again and deleted, with the boxes' marks after each
// step; the period check; and PRINT handing its request to the print run.

#include "ChallanScreenFixture.h"
#include "../../packing/PackingData.h"

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "challan/entry/GradeChange.h"
#include "challan/entry/PrintRequest.h"
#include "challan/entry/screens/Frm204Challan.h"
#include "challan/entry/screens/frmgradchg.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/StartUp.h"
#include "common/screens/Atext.h"
#include "common/screens/SpLebal.h"
#include "masters/accounts/Ledgers.h"
#include "packing/BoxRanges.h"
#include "packing/BoxSearch.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

// Each test starts on the screen just opened from the menu, so these checks pin the state of a
// fresh screen: type TAX, series T, number 1 proposed, AddNew mode, and the caret in the type box.
// Save and Delete stay disabled because there is nothing yet to save or delete.
TEST_F(ChallanScreen, OpensOnTypeTaxSeriesTWithTheCaretInTheType)
{
    EXPECT_EQ(screen->CoChatp->currentText(), QStringLiteral("TAX"));
    EXPECT_EQ(screen->atxtChalSr->Text(), QStringLiteral("T"));
    EXPECT_EQ(screen->txtChlno->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("AddNew"));
    EXPECT_TRUE(screen->ChallanEditRight());
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->CmdDELETE->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(screen->CoChatp));
    EXPECT_EQ(screen->lb39->text(), QStringLiteral("Cont.No"));
    // The series follows the type box. Choosing RETAIL turns the series to R, as TAX gave T.
    screen->CoChatp->setCurrentText(QStringLiteral("RETAIL"));
    EXPECT_EQ(screen->atxtChalSr->Text(), QStringLiteral("R"));
}

TEST_F(ChallanScreen, TheGridPicksBoxesAndTheLineIsSavedWithItsInvoiceAndMarks)
{
    // With an empty list, every box of the lot goes on the line. Here that is both boxes, as the
    // two-box line checked below shows.
    typeChallan(QDate(2026, 4, 10), {});
    // The party's address, GST split and payment period came with Enter.
    EXPECT_EQ(screen->LB1->text(), QStringLiteral("12, RING ROAD\n\nSURAT\n\n"));
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("PAYS BY CHEQUE"));
    EXPECT_EQ(screen->txtSGstPer->text(), QStringLiteral("2.5"));
    EXPECT_EQ(screen->txtCGstPer->text(), QStringLiteral("2.5"));
    EXPECT_EQ(screen->txtIGstPer->text(), QString());
    EXPECT_EQ(screen->AtPayperiod->Text(), QStringLiteral("30"));
    ASSERT_EQ(screen->lines().size(), 1);
    EXPECT_EQ(screen->lines()[0].boxes.size(), 2);
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->CmdNxt->isEnabled()) << "one line per new challan";
    // 2 boxes of 23.46 kg at 100: 4692, GST 2.5 % each on it.
    EXPECT_EQ(screen->txtAssVal->text(), QStringLiteral("4692"));
    EXPECT_EQ(screen->txtSGstAmt->text(), QStringLiteral("117.3"));
    // The bill is 4692 plus 117.3 SGST plus 117.3 CGST, which is 4926.6, shown as 4927. The IGST
    // box stays empty because the party's split is SGST and CGST.
    EXPECT_EQ(screen->txtBillAmt->text(), QStringLiteral("4927"));
    EXPECT_TRUE(screen->txtBillAmt->isReadOnly());

    // A click on the line grid of a new challan leaves it saveable.
    screen->subMSF_Click(0);
    EXPECT_TRUE(screen->cmdSave->isEnabled());

    // The queue answers the " Save Challan ? " question with Yes. The second message, "New Record
    // Inserted", is an information box that takes no answer.
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral(" Save Challan ? "), QStringLiteral("New Record Inserted")}));
    // Counting rows of the series and number shows that exactly one challan header was written for
    // T 1.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM WHERE sr = 'T' AND chano = 1"), 1);
    // The invoice shares its series and number with the challan, and it stores the rounded bill
    // shown on the screen.
    EXPECT_EQ(rows("SELECT BillAmt FROM TInvM WHERE sr = 'T' AND invno = 1"), 4927);
    EXPECT_EQ(rows("SELECT totbx FROM TInvM WHERE sr = 'T' AND invno = 1"), 2);
    EXPECT_EQ(rows("SELECT pttot FROM TChalM WHERE sr = 'T' AND chano = 1"), 48);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM NoMst WHERE SERIES = 'T'"), 0) << "the series was never accepted as new";
    // These are the marks of a box on challan T 1 of that date. A free box reads "F 0 0" with
    // blank date and series, as the edit test below shows.
    EXPECT_EQ(marks(QStringLiteral("A00000001")), QStringLiteral("T 1 1 2026-04-10 T"));
    EXPECT_EQ(marks(QStringLiteral("A00000002")), QStringLiteral("T 1 1 2026-04-10 T"));
    // New follows: the next number, the print range at the saved one.
    EXPECT_EQ(screen->txtChlno->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->Txt1->text(), QStringLiteral("1"));
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_TRUE(screen->lines().isEmpty());
}

// Boxes an older build stored under "M101 " go on a line of lot M101 as
// typed: the line keeps the lot as it prints, without the blank.
TEST_F(ChallanScreen, ALineOfBoxesStoredWithABlankAfterTheirLotStoresTheLotWithout)
{
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = 'M101 '"));
    typeChallan(QDate(2026, 4, 10), {});
    ASSERT_EQ(screen->lines().size(), 1);
    ASSERT_EQ(screen->lines()[0].boxes.size(), 2);
    saveAnsweringYes();
    ASSERT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
        << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT lot FROM TChalM WHERE sr = 'T' AND chano = 1"))->toString(),
              QStringLiteral("M101"));
}

TEST_F(ChallanScreen, SearchLoadEditWithABoxOutAndABoxInThenDelete)
{
    // Row 1 is left unticked, so only box A00000001 goes on the line. The other box stays free, as
    // its marks show after the save.
    typeChallan(QDate(2026, 4, 10), {1});
    ASSERT_EQ(screen->MSF->rowCount(), 1) << "the ticked box left the grid with Next";
    EXPECT_EQ(screen->txtBx->text(), QStringLiteral("1")) << "the totals count the boxes left";
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    EXPECT_EQ(marks(QStringLiteral("A00000001")), QStringLiteral("T 1 1 2026-04-10 T"));
    EXPECT_EQ(marks(QStringLiteral("A00000002")), QStringLiteral("F 0 0  "));

    // Search by number and load the result.
    searchNumber(QStringLiteral("1"));
    ASSERT_EQ(screen->gridSrc->rowCount(), 2) << "the challan and the blank row";
    EXPECT_EQ(screen->gridSrc->item(0, 0)->text(), QStringLiteral("T 1"));
    // A click on the search result loads that challan into Edit mode. The challan number is then
    // read-only, and the print range is set to its number.
    screen->gridSrc_Click(0);
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    EXPECT_TRUE(screen->CmdDELETE->isEnabled());
    EXPECT_TRUE(screen->txtChlno->isReadOnly());
    EXPECT_EQ(screen->Txt1->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->Txt2->text(), QStringLiteral("1"));
    // One box is 2346. Adding 2.5 % SGST and 2.5 % CGST, each 58.65, gives 2463.3, shown as 2463.
    EXPECT_EQ(screen->txtBillAmt->text(), QStringLiteral("2463")) << "one box of 23.46 kg at 100 with 5 % GST";

    // Re-open the line: its box ticked, the free box of the lot unticked;
    // F9 swaps them.
    screen->subMSF_Click(0);
    ASSERT_EQ(screen->MSF->rowCount(), 2);
    EXPECT_EQ(boxCell(0, Frm204Challan::BoxNoCol), QStringLiteral("A00000001"));
    EXPECT_EQ(boxCell(0, Frm204Challan::MarkCol), QStringLiteral("Y"));
    EXPECT_EQ(boxCell(1, Frm204Challan::MarkCol), QStringLiteral("N"));
    // While the line is back in the box grid, Save is off. Next puts the line back and turns Save
    // on again, as the assertion after the click checks.
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    screen->MSF->setCurrentCell(0, Frm204Challan::MarkCol);
    // The event queue is run so that the move to the mark cell is handled before F9 reaches the
    // cell editor txtin.
    settle();
    QTest::keyClick(screen->txtin, Qt::Key_F9);
    EXPECT_EQ(boxCell(0, Frm204Challan::MarkCol), QStringLiteral("N"));
    EXPECT_EQ(boxCell(1, Frm204Challan::MarkCol), QStringLiteral("Y"));
    screen->CmdNxt->click();
    ASSERT_TRUE(screen->cmdSave->isEnabled());
    // The list of dialogs is cleared so that messages() holds only what this save shows.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral(" Save Challan ? "), QStringLiteral("Record Updated")}));
    EXPECT_EQ(marks(QStringLiteral("A00000001")), QStringLiteral("F 0 0  ")) << "the box taken off is free";
    EXPECT_EQ(marks(QStringLiteral("A00000002")), QStringLiteral("T 1 1 2026-04-10 T")) << "the box put on is marked";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 1);
    // After an update, the screen goes back to a new challan, as it does after an insert.
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("AddNew"));
    EXPECT_FALSE(screen->CmdDELETE->isEnabled()) << "Delete acts only on a loaded challan";

    // Load again and delete.
    screen->CmdSearch->click();
    screen->chNo->setChecked(true);
    screen->cmdSrchOk->click();
    screen->gridSrc_Click(0);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->CmdDELETE->click();
    // Delete asks first. The Yes queued above answers it, and the confirmation follows.
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Delete ?"), QStringLiteral("Record Deleted ")}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
    // Deleting the challan also deletes its invoice and frees the box that was still on it.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM"), 0);
    EXPECT_EQ(marks(QStringLiteral("A00000002")), QStringLiteral("F 0 0  "));
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("AddNew"));
}

TEST_F(ChallanScreen, ADateOutOfThePeriodOrANoToTheQuestionWritesNothing)
{
    typeChallan(QDate(2026, 4, 10), {});
    screen->DT1->setEnabled(true);
    screen->DT1->setDate(QDate(2027, 4, 1));
    screen->cmdSave->click();
    // The period check comes before the save question. Only the critical message is shown, and
    // nothing is asked.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral(" Date is out Of Account Period"));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);
    screen->DT1->setDate(QDate(2026, 4, 1));
    // With the date back in the period, the save question is reached. No leaves the database as it
    // was.
    dialogs.answers = {Answer::No};
    screen->cmdSave->click();
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral(" Save Challan ? "));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
    // No box is marked for the T series, so the No wrote no marks either.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE t = 'T'"), 0);
    EXPECT_TRUE(screen->cmdSave->isEnabled()) << "the challan stays on screen";
}

// A commodity that shares its code with one entered before it: before the
// save the screen names the commodity and the sales account the invoice
// will count under; No saves nothing and leaves the challan as typed.
TEST_F(ChallanScreen, ACommodityCountedUnderAnotherIsNamedBeforeTheSave)
{
    // Ledger 102 gets the name YARN. The question below names YARN as the sales account.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'YARN')"));
    // YARN DYED is given code 5402.33, the code the question says YARN was entered with first.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, 'YARN DYED', 5402.33, 0, 0, 0, 0, 0)"));
    // The screen lists the commodities as it opens.
    screen->CmdExit_Click();
    settle();
    openFromMenu();
    // A fatal assertion inside a helper returns only from that helper. This check stops the test
    // if opening the screen failed.
    ASSERT_FALSE(HasFatalFailure());
    typeChallan(QDate(2026, 4, 10), {});
    screen->comboComdity->setCurrentIndex(screen->comboComdity->findText(QStringLiteral("YARN DYED")));
    // The bill is kept so the test can show that a No changes none of the amounts.
    const QString bill = screen->txtBillAmt->text();

    const QString question = QStringLiteral(
        "YARN DYED shares its code 5402.33 with YARN, the first commodity entered with that code: this invoice will "
        "count under YARN and its sales account YARN, not under YARN DYED. Save it so?");
    // No to the commodity question ends the save. The list of messages holds only that question,
    // with no save question after it.
    dialogs.answers = {Answer::No};
    screen->cmdSave->click();
    settle();
    ASSERT_EQ(dialogs.messages(), QStringList{question});
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE t = 'T'"), 0);
    EXPECT_TRUE(screen->cmdSave->isEnabled());
    EXPECT_EQ(screen->comboComdity->currentText(), QStringLiteral("YARN DYED"));
    EXPECT_EQ(screen->txtBillAmt->text(), bill);
    EXPECT_EQ(screen->lines().size(), 1);

    dialogs.asked.clear();
    // The first Yes accepts the commodity's account, and the second answers the save question.
    dialogs.answers = {Answer::Yes, Answer::Yes};
    screen->cmdSave->click();
    settle();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{question, QStringLiteral(" Save Challan ? "), QStringLiteral("New Record Inserted")}));
    // The invoice stores the shared code 5402.33 that the question named.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT commcode FROM TInvM WHERE sr = 'T' AND invno = 1"))->toDouble(),
              5402.33);
}

// An older build stored the commodity with a tab after it: a challan of it
// loads showing it as its list offers it, as it prints.
TEST_F(ChallanScreen, ACommodityStoredWithATabLoadsAsItPrints)
{
    // SQLite's char(9) is a tab. Every commodity is stored with a tab after its name.
    data::exec(db, QStringLiteral("UPDATE TExcMst SET Commodity = 'YARN' || char(9)"));
    screen->CmdExit_Click();
    settle();
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    saveChallanOfALinePerBox();
    openChallan(1);
    ASSERT_FALSE(HasFatalFailure());
    // The loaded challan shows the commodity as "YARN", without the tab.
    EXPECT_EQ(screen->comboComdity->currentText(), QStringLiteral("YARN"));
}

namespace {

// A challan of YARN DYED, which shares its code with YARN, entered before
// it: its invoice counts under YARN.
struct CountedElsewhereCase {
    // The case name is used by PrintTo and as the test name, so it must be a valid test name.
    const char* name;
    bool edit;                         // challan T 1 saved and loaded, else a new one
    const char* meanwhile;             // another user's statement before the save, or none
    void (*type)(Frm204Challan*);      // what the clerk typed, or none
    const char* refusal;               // none: the save goes through
    QWidget* (*focus)(Frm204Challan*); // where the refusal puts the cursor; none: the boxes listed afresh
};

// Googletest calls PrintTo to show a parameter in failure messages. A failing case then prints its
// name instead of the struct's bytes.
void PrintTo(const CountedElsewhereCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case starts with YARN DYED added as a second commodity of code 5402.33. The screen is
// reopened so its commodity list includes it.
class ChallanOfACommodityCountedElsewhere : public ChallanScreen,
                                            public ::testing::WithParamInterface<CountedElsewhereCase> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the inserts below need its database and screen.
        ChallanScreen::SetUp();
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'YARN')"));
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (2, 'YARN DYED', 5402.33, 0, 0, 0, 0, 0)"));
        // The screen lists the commodities as it opens.
        screen->CmdExit_Click();
        settle();
        openFromMenu();
    }

    void chooseYarnDyed() const
    {
        // The commodity is chosen by its text, because its index depends on the order the list was
        // filled in.
        screen->comboComdity->setCurrentIndex(screen->comboComdity->findText(QStringLiteral("YARN DYED")));
    }
};

// There are four refusals, each from a different check, and two saves that go through. A meanwhile
// statement runs on the test's own connection, standing for another user's write after the screen
// listed the boxes.
const CountedElsewhereCase countedElsewhereCases[] = {
    {"ABoxPutOnAnotherChallanMeanwhile", false,
     "UPDATE TPacL SET t = 'T', chano = 12, chkbx = 1, chasr = 'X' WHERE boxno = 'A00000002'", nullptr,
     "Box A00000002 is already on a challan. Nothing was saved; the boxes are listed again as they now stand.",
     nullptr},
    {"ItsNumberSavedMeanwhile", false, "INSERT INTO TChalM (sr, chano, chkchl) VALUES ('T', 1, 1)", nullptr,
     "Challan No. 1 already exists in series T.", [](Frm204Challan* s) -> QWidget* { return s->txtChlno; }},
    {"ADeliveryPlaceNotInTheLedger", false, nullptr,
     [](Frm204Challan* s) { s->txtDelCode->setText(QStringLiteral("NOBODY")); }, "No Record",
     [](Frm204Challan* s) -> QWidget* { return s->txtDelCode->textBox(); }},
    {"AnEditWithATimeThatDoesNotRead", true, nullptr,
     [](Frm204Challan* s) { s->Text1->setText(QStringLiteral("25:00")); },
     "Time must be a time of day, hh:mm from 00:00 to 23:59.",
     [](Frm204Challan* s) -> QWidget* { return s->Text1; }},
    {"ANewOneThatSaves", false, nullptr, nullptr, nullptr, nullptr},
    {"AnEditThatSaves", true, nullptr, [](Frm204Challan* s) { s->TxtRate->setText(QStringLiteral("120")); }, nullptr,
     nullptr},
};

} // namespace

// The clerk is asked where the invoice counts only when a Yes then saves
// it: a save the checks would refuse is refused at once, naming its field,
// with no question before it and nothing written; a save that goes is
// asked about, then saved.
TEST_P(ChallanOfACommodityCountedElsewhere, IsAskedAboutOnlyWhenTheSaveWouldGoThrough)
{
    const CountedElsewhereCase& c = GetParam();
    typeChallan(QDate(2026, 4, 10), {});
    chooseYarnDyed();
    const QString question = QStringLiteral(
        "YARN DYED shares its code 5402.33 with YARN, the first commodity entered with that code: this invoice will "
        "count under YARN and its sales account YARN, not under YARN DYED. Save it so?");
    // Edit cases first save T 1, answering the commodity question and the save question, and then
    // load it back.
    if (c.edit) {
        dialogs.answers = {Answer::Yes, Answer::Yes};
        screen->cmdSave->click();
        settle();
        ASSERT_EQ(dialogs.messages(),
                  (QStringList{question, QStringLiteral(" Save Challan ? "), QStringLiteral("New Record Inserted")}));
        openChallan(1);
        chooseYarnDyed(); // loaded as the code's commodity, YARN
    }
    if (c.meanwhile) {
        data::exec(db, QString::fromLatin1(c.meanwhile));
    }
    if (c.type) {
        c.type(screen);
    }
    // Invoice rows and box marks are read into one result with UNION ALL, so a single comparison
    // covers both tables. The ORDER BY makes two equal states compare equal whatever order the
    // rows come back in.
    const auto stored = [this] {
        return data::rows(db, QStringLiteral("SELECT 'invoice', sr, invno, trate, invtm FROM TInvM UNION ALL "
                                             "SELECT 'box', boxno, t, chano, chasr FROM TPacL ORDER BY 1, 2, 3"));
    };
    const auto before = stored();

    dialogs.asked.clear();
    // A save that goes through asks two questions. A refused one must ask none, and the check
    // below shows that no Yes is used.
    dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->cmdSave->click();
    settle();
    if (!c.refusal) {
        EXPECT_EQ(dialogs.messages(),
                  (QStringList{question, QStringLiteral(" Save Challan ? "),
                               c.edit ? QStringLiteral("Record Updated") : QStringLiteral("New Record Inserted")}));
        EXPECT_NE(stored(), before);
        // Both boxes end up marked for T 1 in series T, in new and edited saves alike.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE t = 'T' AND chano = 1 AND chasr = 'T'"), 2);
        return;
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(c.refusal)}) << "refused, nothing asked";
    EXPECT_EQ(stored(), before) << "nothing written";
    // A refusal either puts the cursor on the field it names, or it lists the boxes again with the
    // line taken off.
    if (c.focus) {
        EXPECT_EQ(QApplication::focusWidget(), c.focus(screen)) << test::focusName().toStdString();
    } else {
        EXPECT_TRUE(screen->lines().isEmpty()) << "the boxes listed afresh";
        EXPECT_TRUE(screen->CmdNxt->isEnabled());
    }
}

// The name generator gives each instance its case's name, so the runs are listed as
// Saves/…/ABoxPutOnAnotherChallanMeanwhile and so on.
INSTANTIATE_TEST_SUITE_P(Saves, ChallanOfACommodityCountedElsewhere, ::testing::ValuesIn(countedElsewhereCases),
                         [](const ::testing::TestParamInfo<CountedElsewhereCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ChallanScreen, ALoadOfAChallanGoneMeanwhileStartsANewOne)
{
    typeChallan(QDate(2026, 4, 10), {});
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    searchNumber(QStringLiteral("1"));
    // Only the invoice row is deleted, and the challan header stays. Even so, the load reports the
    // record as not found and falls back to a new challan.
    data::exec(db, QStringLiteral("DELETE FROM TInvM"));
    dialogs.asked.clear();
    screen->gridSrc_Click(0);
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("record not found ")}));
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("AddNew"));
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_FALSE(screen->CmdDELETE->isEnabled());
}

TEST_F(ChallanScreen, PrintHandsTheFramesChoicesToThePrintRun)
{
    screen->cmdprint->click();
    // With no print run set, PRINT only tells the user, and no request is made.
    ASSERT_EQ(dialogs.asked.size(), 1u) << "no print run installed: the user is told";

    std::vector<PrintRequest> asked;
    // The print run records each request. The text it returns ends up in the screen's status
    // label, as the check further down shows.
    setPrintRun([&](const PrintRequest& r) {
        asked.push_back(r);
        return QStringLiteral(", 6");
    });
    screen->Txt1->setText(QStringLiteral("5"));
    screen->Txt2->setText(QStringLiteral("6"));
    // The options chosen here come back below as the request's kind, challan format, consignee,
    // hide-header, delivery-block and direct fields.
    screen->Oprint[3]->click();
    screen->Option1[2]->setChecked(true);
    screen->Opprint[2]->setChecked(true);
    screen->ChprintD->setChecked(true);
    // A double-click on a caption shows the hide-header box.
    EXPECT_FALSE(screen->ChHideHeder->isVisible());
    QTest::mouseDClick(screen->lb35, Qt::LeftButton);
    EXPECT_TRUE(screen->ChHideHeder->isVisible());
    screen->ChHideHeder->setChecked(true);
    screen->Check2->setChecked(true);
    screen->cmdprint->click();
    ASSERT_EQ(asked.size(), 1u);
    const PrintRequest& r = asked[0];
    EXPECT_EQ(r.series, QStringLiteral("T"));
    EXPECT_EQ(r.fromText, QStringLiteral("5"));
    EXPECT_EQ(r.toText, QStringLiteral("6"));
    EXPECT_EQ(r.kind, PrintKind::Invoice);
    EXPECT_EQ(r.challanFormat, 2);
    EXPECT_EQ(r.consignee, 2);
    EXPECT_TRUE(r.hideHeader);
    EXPECT_TRUE(r.deliveryBlock);
    EXPECT_TRUE(r.direct);
    EXPECT_EQ(screen->statusLbl->Caption(), QStringLiteral(", 6"));
    // The print also stores the choices as settings. One is kept under the program's settings name
    // and one under the session's, and both read "2" after this print.
    EXPECT_EQ(GetSetting(ExeSettingsAppName(), QStringLiteral("Challan"), QStringLiteral("type1"), {}),
              QStringLiteral("2"));
    EXPECT_EQ(GetSetting(globals().SettingsAppName, QStringLiteral("Challan"), QStringLiteral("frt"), {}),
              QStringLiteral("2"));
    // Letters are refused in the range boxes.
    screen->Txt1->clear();
    // The range box drops the letter as it is typed, so "1a2" becomes "12".
    QTest::keyClicks(screen->Txt1, QStringLiteral("1a2"));
    EXPECT_EQ(screen->Txt1->text(), QStringLiteral("12"));
}

TEST_F(ChallanScreen, TheGradeToolFindsALineChangesItsGradeAndAsksBeforeItRemoves)
{
    // Grade P.Q. has to exist before the tool can set it on a line.
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    typeChallan(QDate(2026, 4, 10), {});
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();

    // The dispatch report opens the tool; here it stands alone.
    auto owned = std::make_unique<frmgradchg>();
    frmgradchg* tool = owned.get();
    tool->show();
    settle();
    dialogs.asked.clear();
    // A Find with no challan number only asks for one.
    tool->cmdFind_Click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Enter Challan No ")}));
    tool->atxtChano->setText(QStringLiteral("1"));
    tool->cmdFind_Click();
    ASSERT_EQ(tool->found().size(), 1);
    EXPECT_EQ(tool->MSF->item(0, frmgradchg::OldGradeCol)->text(), QStringLiteral("1 St"));
    tool->MSF_Click(0);
    EXPECT_EQ(tool->txtOldGrade->text(), QStringLiteral("1 St"));
    // The new grade is typed in lower case, yet the grid shows P.Q. in capitals.
    QTest::keyClicks(tool->txtNewGrade, QStringLiteral("p.q."));
    EXPECT_EQ(tool->MSF->item(0, frmgradchg::NewGradeCol)->text(), QStringLiteral("P.Q."));
    dialogs.asked.clear();
    tool->cmdUpdate_Click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("Finish.. OK")));
    // The summary counts what changed: the one line and its two boxes, both now stored with grade
    // P.Q.
    EXPECT_TRUE(dialogs.asked[0].text.contains(QStringLiteral("1 lines and 2 boxes")));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE grade = 'P.Q.'"), 2);
    EXPECT_EQ(tool->MSF->item(0, frmgradchg::OldGradeCol)->text(), QStringLiteral("P.Q.")) << "found again";

    // The removal that frees the boxes asks first; No keeps everything.
    dialogs.asked.clear();
    dialogs.answers = {Answer::No};
    // With No, the removal keeps everything. value(1) reads the second message, and it gives an
    // empty string if there is none.
    tool->JeweledButton1_Click();
    EXPECT_EQ(dialogs.messages().value(1), QStringLiteral("Try Again"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 1);
    dialogs.answers = {Answer::Yes};
    // With Yes, the challan, its invoice and every box mark of the series are removed, and the
    // tool's list of found lines is empty.
    tool->JeweledButton1_Click();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE t = 'T'"), 0);
    EXPECT_TRUE(tool->found().isEmpty());
}

namespace {

// The other user's copy of the program, on its own connection to the
// company file.
class ChallanScreenWithOtherUser : public ChallanScreen {
protected:
    // This is a second connection to the same company file, so writes made through it come from
    // outside the screen's own connection.
    QSqlDatabase other;

    void SetUp() override
    {
        ChallanScreen::SetUp();
        // Ledger 102 is the party the other user puts on the challan in the stale-delete test. Its
        // invoice then stores ledger code 102.
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'MEHTA TRADERS')"));
        other = data::openDatabase(QStringLiteral("otherUser"), companyDbPath(session.path(), QStringLiteral("001")),
                                   data::DbKind::Company);
    }

    void TearDown() override
    {
        // The handle is emptied before closeDatabase, so no copy of the otherUser connection is
        // still held when it is closed.
        other = QSqlDatabase();
        data::closeDatabase(QStringLiteral("otherUser"));
        // The base TearDown runs last, after the second connection is gone.
        ChallanScreen::TearDown();
    }

    // Saves challan T 1 of both boxes and loads it through the search.
    void saveAndLoad()
    {
        typeChallan(QDate(2026, 4, 10), {});
        dialogs.answers = {Answer::Yes};
        screen->cmdSave->click();
        searchNumber(QStringLiteral("1"));
        screen->gridSrc_Click(0);
        // The fatal assertion ends only this helper. Tests that call it are not stopped by it.
        ASSERT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
        dialogs.asked.clear();
    }
};

} // namespace

TEST_F(ChallanScreenWithOtherUser, ABoxCorrectedAfterListingIsNamedAndTheBoxesAreListedAfresh)
{
    typeChallan(QDate(2026, 4, 10), {});
    ASSERT_EQ(screen->lines().size(), 1);
    // Box 2's spools go from 24 to 30 on the other user's screen, which
    // takes its net weight down by 6 tubes of 0.21 kg.
    packing::BoxSearch s;
    // The box is found by number on the other connection, as the other user's screen would find
    // it.
    s.byBoxNumber = true;
    s.boxNumber = QStringLiteral("00000002");
    const auto found = packing::searchBoxes(other, s);
    ASSERT_EQ(found.boxes.size(), 1);
    // Thirty spools instead of 24 adds 6 tubes of 0.21 kg, which is 1.26 kg. The net goes from
    // 23.46 to 22.2 kg.
    ASSERT_TRUE(packing::correctBox(other, found.boxes[0], packing::CopsColumn, QStringLiteral("30")).outcome.ok());

    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    // The stale box is found before the save question. Only the refusal is shown, and nothing is
    // written.
    ASSERT_EQ(dialogs.asked.size(), 1u) << "refused before the question";
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(
        QStringLiteral("Box A00000002 now holds 30 spools and 22.200 kg, not the 24 spools and 23.460 kg listed.")))
        << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE t = 'T'"), 0);

    // The line went back into the box grid, both boxes ticked, box 2 as it
    // now stands; Next makes the line again and the save goes through.
    EXPECT_TRUE(screen->lines().isEmpty());
    EXPECT_FALSE(screen->cmdSave->isEnabled());
    EXPECT_TRUE(screen->CmdNxt->isEnabled());
    ASSERT_EQ(screen->MSF->rowCount(), 2);
    EXPECT_EQ(boxCell(1, Frm204Challan::BoxNoCol), QStringLiteral("A00000002"));
    EXPECT_EQ(boxCell(1, Frm204Challan::CopsCol), QStringLiteral("30"));
    EXPECT_EQ(boxCell(1, Frm204Challan::NetCol), QStringLiteral("22.2"));
    EXPECT_EQ(boxCell(0, Frm204Challan::MarkCol), QStringLiteral("Y"));
    EXPECT_EQ(boxCell(1, Frm204Challan::MarkCol), QStringLiteral("Y"));
    screen->CmdNxt->click();
    ASSERT_EQ(screen->lines().size(), 1);
    // The two boxes weigh 23.46 plus 22.2, which is 45.66 kg. At a rate of 100 that gives 4566.
    EXPECT_EQ(screen->txtAssVal->text(), QStringLiteral("4566")) << "45.66 kg at 100";
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral(" Save Challan ? "), QStringLiteral("New Record Inserted")}));
    // The saved spools are 24 plus 30, which is 54, the corrected count of box 2.
    EXPECT_EQ(rows("SELECT Cops FROM TChalM WHERE chano = 1"), 54);
    EXPECT_EQ(rows("SELECT AssVal FROM TInvM WHERE invno = 1"), 4566);
}

// A Z box deleted by the other user after the screen listed it: the boxes
// listed again count the S and Z boxes that are still there, as Next will
// put them on the line, not the ones ticked before.
TEST_F(ChallanScreenWithOtherUser, TheTwistTotalsOfTheBoxesListedAgainLeaveOutABoxDeletedMeanwhile)
{
    packing::SlipHeader z = test::slipHeader();
    z.twist = QStringLiteral("Z");
    // Boxes 3 and 4 are stored with Z twist. The lot then holds two S boxes and two Z boxes.
    store(QStringLiteral("3"), z);
    store(QStringLiteral("4"), z);
    typeChallan(QDate(2026, 4, 10), {});
    ASSERT_EQ(screen->lines().size(), 1);
    ASSERT_EQ(screen->lines()[0].boxes.size(), 4);
    EXPECT_EQ(screen->TzB->text(), QStringLiteral("2"));
    // The two Z boxes total 2 × 23.46, which is 46.92 kg.
    EXPECT_EQ(screen->Tz->text(), QStringLiteral("46.92"));

    const packing::CheckedRange gone = packing::checkRangeDelete(other, {QStringLiteral("A"), QStringLiteral("4"), {}},
                                                                 test::packingRights());
    ASSERT_TRUE(gone.outcome.ok()) << gone.outcome.message.toStdString();
    // The other connection deletes box A00000004 only. The range check has to pass before the
    // delete, and the delete reports one box removed.
    ASSERT_EQ(packing::deleteBoxRange(other, gone, test::packingRights()).deleted, 1);

    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    ASSERT_EQ(dialogs.asked.size(), 1u) << "refused before the question";
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("Box A00000004 is not found.")))
        << dialogs.asked[0].text.toStdString();
    // The grid lists the three boxes still there: A00000004 is gone, and the rest are listed
    // again.
    ASSERT_EQ(screen->MSF->rowCount(), 3);
    // Each box of 23.46 kg (30 kg less the box's 1.5 kg and 24 tubes of
    // 0.21 kg).
    EXPECT_EQ(screen->TsB->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->Ts->text(), QStringLiteral("46.92"));
    EXPECT_EQ(screen->TzB->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->Tz->text(), QStringLiteral("23.46"));
    EXPECT_EQ(screen->txtBx->text(), QStringLiteral("3"));
    // Three boxes of 23.46 kg total 70.38 kg.
    EXPECT_EQ(screen->txtNt->text(), QStringLiteral("70.38"));

    // Next makes the line of what was listed, with the same totals.
    screen->CmdNxt->click();
    ASSERT_EQ(screen->lines().size(), 1);
    EXPECT_EQ(screen->lines()[0].boxes.size(), 3);
    EXPECT_EQ(screen->TzB->text(), QStringLiteral("1"));
    EXPECT_EQ(screen->Tz->text(), QStringLiteral("23.46"));
    EXPECT_EQ(screen->TsB->text(), QStringLiteral("2"));
}

TEST_F(ChallanScreenWithOtherUser, AStaleDeleteSaysSoAndLoadsTheChallanAfresh)
{
    saveAndLoad();
    // The other user loads T 1 on their own connection and saves it with party MEHTA TRADERS. The
    // screen's loaded copy is now stale.
    auto theirs = loadChallan(other, QStringLiteral("T"), 1);
    ASSERT_TRUE(theirs);
    ChallanEntry e = theirs->entry;
    e.party = QStringLiteral("MEHTA TRADERS");
    ASSERT_TRUE(saveEditedChallan(other, *theirs, e, session.userId, test::saveMoment()).ok());

    dialogs.answers = {Answer::Yes};
    screen->CmdDELETE->click();
    settle();
    // The stale delete is refused with the changed-by-other message. The challan stays, with the
    // other user's ledger 102.
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Delete ?"), Outcome::changedByOtherMessage()}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM WHERE chano = 1"), 1);
    EXPECT_EQ(rows("SELECT ledcd FROM TInvM WHERE invno = 1"), 102);
    EXPECT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    EXPECT_EQ(screen->atxtParty->Text(), QStringLiteral("MEHTA TRADERS")) << "loaded afresh";

    // Now as it stands, the delete goes through.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    // The challan has been loaded again and is now current, so the delete goes through.
    screen->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Delete ?"), QStringLiteral("Record Deleted ")}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
}

TEST_F(ChallanScreenWithOtherUser, AStaleSaveAfterTheGradeToolSaysSoAndLoadsTheChallanAfresh)
{
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    saveAndLoad();
    const auto lines = challanLines(other, 1, QStringLiteral("T"));
    ASSERT_EQ(lines.size(), 1);
    // The other user changes the line's grade through the grade change, which makes the screen's
    // copy stale.
    ASSERT_TRUE(changeGrades(other, {{lines[0], QStringLiteral("P.Q.")}}, globals().RightsArray).ok());

    screen->TxtRate->setText(QStringLiteral("120"));
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    // The stale save is refused before the save question, and the rate typed here is not written.
    EXPECT_EQ(dialogs.messages(), QStringList({Outcome::changedByOtherMessage()})) << "said before the question";
    EXPECT_EQ(rows("SELECT trate FROM TInvM WHERE invno = 1"), 100);
    EXPECT_EQ(screen->subMSF->item(0, Frm204Challan::GradeCol)->text(), QStringLiteral("P.Q.")) << "loaded afresh";
    // Reloading brings back the stored rate of 100 and drops the 120 that was typed.
    EXPECT_EQ(screen->TxtRate->text(), QStringLiteral("100"));
}

TEST_F(ChallanScreen, AFullSeriesProposesNoNumberAndSaysSo)
{
    // A challan is stored at 2147483647, the largest 32-bit signed int. Series T has no next
    // number left to propose.
    data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl) VALUES (2147483647, 'T', 1)"));
    screen->cmdNew_Click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.startsWith(QStringLiteral("Challan series T is full")))
        << dialogs.asked[0].text.toStdString();
    // The number box stays empty, so no challan number is offered after the message.
    EXPECT_EQ(screen->txtChlno->text(), QString());
}
