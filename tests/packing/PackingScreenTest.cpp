// The packing screen driven offscreen from the main window's menu, as a
// clerk types: a slip of boxes with Enter, the grid's refusals, the lot
// frame, the rights test of each activation, the search with a correction,
// the range delete and the reprint.

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/screens/Atext.h"
#include "packing/screens/Frm203Packing.h"
#include "common/Checks.h"
#include "support/DatabaseDump.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestScreen.h"
#include "PackingData.h"
#include "WholeText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QPointer>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <optional>

using namespace mb;
using namespace mb::packing;

namespace {

// Every statement on the connection stops with an error while this lives,
// as a read the disk refuses does.
class FailingStatements {
public:
    explicit FailingStatements(const QSqlDatabase& db)
        : handle_(*static_cast<sqlite3* const*>(db.driver()->handle().data()))
    {
        sqlite3_progress_handler(handle_, 1, [](void*) { return 1; }, nullptr);
    }
    ~FailingStatements() { sqlite3_progress_handler(handle_, 0, nullptr, nullptr); }
    FailingStatements(const FailingStatements&) = delete;
    FailingStatements& operator=(const FailingStatements&) = delete;

private:
    sqlite3* handle_;
};

// The label printing as the screen calls it.
class RecordingLabels final : public BoxLabelPrinter {
public:
    std::vector<std::pair<SavedBoxLabel, LabelOptions>> saved;
    std::vector<std::pair<BoxRange, LabelOptions>> reprinted;

    Outcome printSaved(const SavedBoxLabel& label, const LabelOptions& options) override
    {
        saved.emplace_back(label, options);
        return Outcome::done();
    }
    Outcome reprint(const QSqlDatabase&, const BoxRange& range, const LabelOptions& options) override
    {
        reprinted.emplace_back(range, options);
        return Outcome::done();
    }
};

class PackingScreen : public test::PackingTest {
protected:
    test::ScriptedDialogs dialogs;
    RecordingLabels labels;
    std::unique_ptr<app::Frm001Menu> menu;
    Frm203Packing* screen = nullptr;

    void SetUp() override
    {
        test::PackingTest::SetUp();
        // The tube weight remembered from an earlier opening.
        SaveSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt"), QStringLiteral("0.210"));
        setBoxLabelPrinter(&labels);
        app::registerScreens();
        menu = std::make_unique<app::Frm001Menu>();
        menu->resize(1100, 800);
        menu->show();
        QApplication::setActiveWindow(menu.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
        screen = open();
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override
    {
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : app::registeredScreenNames()) {
            app::unregisterScreen(name);
        }
        setBoxLabelPrinter(nullptr);
        DeleteSetting(ExeSettingsAppName(), QStringLiteral("Packing"));
        DeleteSetting(ExeSettingsAppName(), QStringLiteral("Pack"));
    }

    Frm203Packing* open()
    {
        menu->entry(QStringLiteral("Packing"))->trigger();
        settle();
        return qobject_cast<Frm203Packing*>(menu->openedScreen(QStringLiteral("Frm203Packing")));
    }

    // Closes the screen with a paper tube remembered: its next opening says
    // "PAPER TUBE".
    void closeRememberingPaperTube()
    {
        screen->close();
        menu->mdiArea()->closeAllSubWindows();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SaveSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt"), QStringLiteral("0"));
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    static QWidget* focused() { return QApplication::focusWidget(); }

    void type(const QString& text)
    {
        QTest::keyClicks(focused(), text);
        settle();
    }

    void enter()
    {
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
    }

    // Types a value into the focused field and presses Enter.
    void typeEnter(const QString& text)
    {
        type(text);
        enter();
    }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = screen->MSF->item(row, column);
        return item ? item->text() : QString();
    }

    // The lot frame opened by a lot not in the master (N77) typed in the
    // header, its lot emptied, the caret in it.
    void openLotFrameEmptied()
    {
        screen->AtxtLotno->textBox()->setFocus(Qt::TabFocusReason);
        settle();
        screen->AtxtLotno->textBox()->selectAll();
        typeEnter(QStringLiteral("n77"));
        ASSERT_TRUE(screen->framlotmst->isVisible());
        ASSERT_EQ(focused(), screen->Atextlot->textBox());
        screen->Atextlot->textBox()->selectAll();
        QTest::keyClick(screen->Atextlot->textBox(), Qt::Key_Delete);
    }

    // The denier and quality of `lot` in the master, "denier:quality".
    QString storedOf(const QString& lot)
    {
        const auto found = production::findLot(db, lot);
        return found ? found->denno + QLatin1Char(':') + found->qual : QStringLiteral("none");
    }

    // The header of a slip on lot M101 typed from the entry type down to
    // the series, with Enter.
    void typeHeader()
    {
        ASSERT_EQ(focused(), screen->ATentype->textBox());
        enter(); // entry type: to the date
        ASSERT_EQ(focused(), static_cast<QWidget*>(screen->DT1)) << "Enter in the entry type goes to the date";
        enter(); // date
        enter(); // production type
        ASSERT_EQ(focused(), screen->AtxtLotno->textBox());
        typeEnter(QStringLiteral("m101"));
        ASSERT_EQ(focused(), screen->ComPtype) << "a lot found goes on to the grade";
        EXPECT_EQ(screen->Text1->text(), QStringLiteral("80/34"));
        EXPECT_EQ(screen->Text2->text(), QStringLiteral("SD RW"));
        enter(); // grade
        enter(); // machine
        ASSERT_EQ(focused(), screen->TxtSz);
        typeEnter(QStringLiteral("s"));
        ASSERT_EQ(focused(), screen->Text3) << "Enter in the twist goes to the tube weight";
        enter(); // tube weight
        enter(); // tube type
        typeEnter(QStringLiteral("ramesh"));
        typeEnter(QStringLiteral("suresh"));
        typeEnter(QStringLiteral("mahesh"));
        typeEnter(QStringLiteral("red"));
        ASSERT_EQ(focused(), screen->txtBxSr);
        enter(); // the series: into the grid
        ASSERT_EQ(focused(), screen->txtin);
    }
};

} // namespace

TEST_F(PackingScreen, AClerkTypesASlipOfFiveBoxesWithEnter)
{
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Packing..."));
    EXPECT_TRUE(screen->screenEditRight());
    EXPECT_EQ(screen->Text3->text(), QStringLiteral("0.210"));
    EXPECT_TRUE(screen->Optube[0]->isChecked());
    EXPECT_EQ(cell(0, Frm203Packing::BoxNoCol), QStringLiteral("1")) << "a series without a counter starts at 1";
    screen->op1->click();
    screen->Op4[3]->click();
    typeHeader();

    // Box 1: gross, box weight and spools; boxes 2 to 5 take the spools of
    // the box before.
    const char* const gross[] = {"30", "30.5", "29.75", "31", "30.25"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(focused(), screen->txtin);
        EXPECT_EQ(screen->txtin->text(), QString::number(i + 1));
        enter(); // the proposed box number
        typeEnter(QString::fromLatin1(gross[i]));
        typeEnter(QStringLiteral("1.5"));
        if (i == 0) {
            typeEnter(QStringLiteral("24"));
        } else {
            EXPECT_EQ(screen->txtin->text(), QStringLiteral("24"));
            enter();
        }
        EXPECT_EQ(cell(i, Frm203Packing::SrCol), QString::number(i + 1));
    }

    const auto rows = data::rows(
        db, QStringLiteral("SELECT boxno, srno, grwt, boxwt, cops, trwt, ntwt, lot, denno, qual, grade, sz, merge, ptwt, "
                           "nm1, nm2, nm3, pcolor, userid, entp, protp, macno, t, chano FROM TPacL ORDER BY boxno"));
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const QVariantList& r = rows.at(i);
        EXPECT_EQ(r.at(0).toString(), SrFormat(QStringLiteral("A"), i + 1));
        EXPECT_EQ(r.at(1).toInt(), i + 1);
        EXPECT_DOUBLE_EQ(r.at(2).toDouble(), QString::fromLatin1(gross[i]).toDouble());
        EXPECT_DOUBLE_EQ(r.at(3).toDouble(), 1.5);
        EXPECT_EQ(r.at(4).toInt(), 24);
        EXPECT_DOUBLE_EQ(r.at(5).toDouble(), 6.54);
        EXPECT_NEAR(r.at(6).toDouble(), QString::fromLatin1(gross[i]).toDouble() - 6.54, 1e-9);
        EXPECT_EQ(r.at(7).toString(), QStringLiteral("M101"));
        EXPECT_EQ(r.at(8).toString(), QStringLiteral("80/34"));
        EXPECT_EQ(r.at(9).toString(), QStringLiteral("SD RW"));
        EXPECT_EQ(r.at(10).toString(), QStringLiteral("1 St"));
        EXPECT_EQ(r.at(11).toString(), QStringLiteral("S"));
        EXPECT_EQ(r.at(12).toString(), QStringLiteral("T"));
        EXPECT_DOUBLE_EQ(r.at(13).toDouble(), 0.21);
        EXPECT_EQ(r.at(14).toString(), QStringLiteral("RAMESH"));
        EXPECT_EQ(r.at(15).toString(), QStringLiteral("SURESH"));
        EXPECT_EQ(r.at(16).toString(), QStringLiteral("MAHESH"));
        EXPECT_EQ(r.at(17).toString(), QStringLiteral("RED"));
        EXPECT_TRUE(r.at(18).toString().startsWith(QStringLiteral(" %1|").arg(session.userId)))
            << r.at(18).toString().toStdString();
        EXPECT_EQ(r.at(18).toString().size(), QStringLiteral(" %1|ddmmyy|hhmm").arg(session.userId).size());
        EXPECT_EQ(r.at(19).toString(), QStringLiteral(" ")) << "an entry type left empty";
        EXPECT_EQ(r.at(20).toString(), QStringLiteral("R"));
        EXPECT_EQ(r.at(21).toString(), QStringLiteral("M/C-1"));
        EXPECT_EQ(r.at(22).toString(), QStringLiteral("F"));
        EXPECT_EQ(r.at(23).toInt(), 0);
    }
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 5);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT packing FROM lastrec"))->toInt(), 5);

    // Every box's label, right after its save, in the layout chosen.
    ASSERT_EQ(labels.saved.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(labels.saved[i].first.box.boxno, SrFormat(QStringLiteral("A"), i + 1));
        EXPECT_EQ(labels.saved[i].first.boxNumber, QString::number(i + 1));
        EXPECT_EQ(labels.saved[i].second.layout, 3);
    }
    EXPECT_EQ(labels.saved[0].first.net, QStringLiteral("23.460"));

    // The sixth row waits with the next number; the totals count the five.
    EXPECT_EQ(focused(), screen->txtin);
    EXPECT_EQ(screen->txtin->text(), QStringLiteral("6"));
    EXPECT_EQ(screen->MSF->rowCount(), 6);
    EXPECT_EQ(screen->txtToCop->text(), QStringLiteral("120"));
    EXPECT_EQ(screen->TxtToAmt->text(), QStringLiteral("118.800"));
    EXPECT_EQ(screen->TxPtk->text(), QStringLiteral("120"));
    EXPECT_EQ(screen->TxPep->text(), QStringLiteral("0"));

    QStringList asked;
    for (int i = 1; i <= 5; ++i) {
        asked << QStringLiteral("Save Details of BoxNo %1 ?").arg(i);
    }
    EXPECT_EQ(dialogs.messages(), asked);
}

// A tube weight typed and left without a leave (the screen taking the caret
// to the grid itself) waits for the box save, which stores the tube type
// the weight makes.
TEST_F(PackingScreen, ABoxSavedTakesTheTubeTypeOfTheWeightTypedBeforeIt)
{
    typeHeader();
    ASSERT_TRUE(screen->Optube[0]->isChecked()) << "a plastic tube to start with";
    screen->Text3->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(focused(), screen->Text3);
    screen->Text3->selectAll();
    QTest::keyClick(screen->Text3, Qt::Key_Delete);
    QTest::keyClicks(screen->Text3, QStringLiteral("0.15"));
    ASSERT_EQ(screen->Text3->text(), QStringLiteral("0.15"));
    screen->txtin->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(screen->Text3->text(), QStringLiteral("0.15")) << "no leave: the weight waits";
    ASSERT_EQ(focused(), screen->txtin);
    dialogs.asked.clear();
    enter(); // the proposed box number
    typeEnter(QStringLiteral("30"));
    typeEnter(QStringLiteral("1.5"));
    typeEnter(QStringLiteral("24"));
    EXPECT_TRUE(screen->Optube[1]->isChecked()) << "Paper";
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("PAPER TUBE")).size(), 1);
    const auto rows = data::rows(db, QStringLiteral("SELECT merge, ptwt FROM TPacL"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).at(0).toString(), QStringLiteral("F")) << "stored on a paper tube";
    EXPECT_DOUBLE_EQ(rows.at(0).at(1).toDouble(), 0.15);
    EXPECT_EQ(screen->Text3->text(), QStringLiteral("0.150")) << "as its leave writes it";
    EXPECT_EQ(GetSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt")),
              QStringLiteral("0.150"))
        << "the next opening's weight";
}

TEST_F(PackingScreen, TheGridRefusesWhatCannotBeStoredAndKeepsTheRow)
{
    typeHeader();
    // A stored box of another slip.
    store(QStringLiteral("2"));
    dialogs.asked.clear();

    // Box 2 is stored: the cursor stays in "Box No.".
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("2"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Duplicate BoxNo")});
    EXPECT_EQ(screen->MSF->currentColumn(), Frm203Packing::BoxNoCol);

    // A ninth digit is refused, never cut.
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("123456789"));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Box No. cannot be more than 99999999"));
    EXPECT_EQ(screen->MSF->currentColumn(), Frm203Packing::BoxNoCol);

    // A gross weight of 0 keeps the cursor in its cell.
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("3"));
    ASSERT_EQ(screen->MSF->currentColumn(), Frm203Packing::GrossCol);
    typeEnter(QStringLiteral("0"));
    EXPECT_EQ(screen->MSF->currentColumn(), Frm203Packing::GrossCol);

    // A negative net weight is refused and nothing is stored.
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("5"));
    typeEnter(QStringLiteral("1.5"));
    typeEnter(QStringLiteral("24"));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Net Wt. Cannot be Negative"));
    EXPECT_EQ(cell(0, Frm203Packing::NetCol), QStringLiteral("-1.540"));
    EXPECT_EQ(screen->MSF->currentColumn(), Frm203Packing::BoxNoCol);
    EXPECT_EQ(boxCount(), 1);

    // Zero spools need a Yes; No (the default) stores nothing.
    enter();
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("30"));
    enter();
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("0"));
    EXPECT_EQ(dialogs.asked.back().text, QStringLiteral("Are you Sure You Want to Save With Zero Spool "));
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Zero Cops"));
    EXPECT_EQ(boxCount(), 1);
    EXPECT_EQ(cell(0, Frm203Packing::SrCol), QString());

    // Another process stores box 3 between the test of the number and the
    // save: "Duplicate BoxNo", and the row stays as typed.
    enter();
    enter();
    enter();
    screen->txtin->selectAll();
    type(QStringLiteral("20"));
    store(QStringLiteral("3"));
    enter();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplicate BoxNo"));
    EXPECT_EQ(cell(0, Frm203Packing::SrCol), QString());
    EXPECT_EQ(cell(0, Frm203Packing::SpoolCol), QStringLiteral("20"));
    EXPECT_EQ(screen->MSF->rowCount(), 1);
    EXPECT_EQ(screen->MSF->currentColumn(), Frm203Packing::BoxNoCol);
    EXPECT_EQ(boxCount(), 2);
    EXPECT_TRUE(labels.saved.empty());
}

TEST_F(PackingScreen, AfterANegativeNetWeightATypedKeyCannotReplaceTheBoxNumber)
{
    typeHeader();
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("3"));
    typeEnter(QStringLiteral("5"));
    typeEnter(QStringLiteral("1.5"));
    typeEnter(QStringLiteral("24"));
    ASSERT_EQ(dialogs.messages().last(), QStringLiteral("Net Wt. Cannot be Negative"));
    ASSERT_EQ(focused(), screen->txtin);
    ASSERT_EQ(screen->MSF->currentColumn(), Frm203Packing::BoxNoCol);

    // The whole box number is selected, as in every cell the cursor enters;
    // a key typed now leaves it as it is.
    type(QStringLiteral("7"));
    EXPECT_EQ(cell(0, Frm203Packing::BoxNoCol), QStringLiteral("3"));
    EXPECT_EQ(screen->txtin->text(), QStringLiteral("3"));
    EXPECT_TRUE(screen->txtin->isReadOnly());

    // Enter goes on to the gross weight, which takes keys again: the
    // corrected row is stored as box 3.
    enter();
    ASSERT_EQ(screen->MSF->currentColumn(), Frm203Packing::GrossCol);
    EXPECT_FALSE(screen->txtin->isReadOnly());
    screen->txtin->selectAll();
    typeEnter(QStringLiteral("30"));
    enter();
    enter();
    EXPECT_EQ(boxCount(), 1);
    EXPECT_TRUE(boxExists(db, QStringLiteral("A00000003")));
}

TEST_F(PackingScreen, AStoredRowConfirmedAgainChangesNothingAndTheTubeWeightOnlyTheEntryRow)
{
    typeHeader();
    for (int i = 0; i < 2; ++i) {
        enter();
        typeEnter(QStringLiteral("30"));
        typeEnter(QStringLiteral("1.5"));
        if (i == 0) {
            type(QStringLiteral("24"));
        }
        enter();
    }
    ASSERT_EQ(boxCount(), 2);
    ASSERT_EQ(screen->txtin->text(), QStringLiteral("3"));
    enter();
    typeEnter(QStringLiteral("28"));
    typeEnter(QStringLiteral("1.5"));
    EXPECT_EQ(screen->txtin->text(), QStringLiteral("24")) << "the spools of the box before";
    EXPECT_EQ(cell(2, Frm203Packing::NetCol), QStringLiteral("21.460"));

    // A new tube weight recomputes the row being typed, not the stored ones.
    screen->Text3->setText(QStringLiteral("0.25"));
    EXPECT_EQ(cell(2, Frm203Packing::TareCol), QStringLiteral("7.500"));
    EXPECT_EQ(cell(2, Frm203Packing::NetCol), QStringLiteral("20.500"));
    EXPECT_EQ(cell(0, Frm203Packing::TareCol), QStringLiteral("6.540"));
    EXPECT_EQ(cell(0, Frm203Packing::NetCol), QStringLiteral("23.460"));
    screen->Text3->setText(QStringLiteral("0.210"));

    // Row 1 confirmed again: nothing is asked or stored, row 2 keeps box 2
    // and the entry row its number.
    dialogs.asked.clear();
    screen->MSF->setCurrentCell(0, Frm203Packing::BoxNoCol);
    settle();
    EXPECT_TRUE(screen->txtin->isReadOnly()) << "a stored box is corrected in the search";
    for (int i = 0; i < 4; ++i) {
        enter();
    }
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(cell(1, Frm203Packing::BoxNoCol), QStringLiteral("2"));
    EXPECT_EQ(cell(2, Frm203Packing::BoxNoCol), QStringLiteral("3"));
    EXPECT_EQ(screen->MSF->currentRow(), 1);
    EXPECT_EQ(boxCount(), 2);

    // A stored box put on a challan meanwhile is shown as stored.
    data::exec(db, QStringLiteral("UPDATE TPacL SET grwt = 31, t = 'T' WHERE boxno = 'A00000002'"));
    for (int i = 0; i < 4; ++i) {
        enter();
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("You Can Not Edit BoxNo : 2 , Challan Already Made")});
    EXPECT_EQ(cell(1, Frm203Packing::GrossCol), QStringLiteral("31.000"));
    EXPECT_EQ(screen->MSF->currentRow(), 2);
    EXPECT_EQ(boxCount(), 2);
}

TEST_F(PackingScreen, ALotNotInTheMasterIsAddedInTheLotFrame)
{
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("n77"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    EXPECT_EQ(screen->Atextlot->Text(), QStringLiteral("N77"));
    EXPECT_EQ(screen->LotMode(), QStringLiteral("Add"));
    ASSERT_EQ(focused(), screen->Atextlot->textBox());
    enter();
    typeEnter(QStringLiteral("75/36"));
    ASSERT_EQ(focused(), screen->Atextqual->textBox());
    typeEnter(QStringLiteral("FD"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
    EXPECT_FALSE(screen->framlotmst->isVisible());
    EXPECT_EQ(screen->AtxtLotno->Text(), QStringLiteral("N77"));
    EXPECT_EQ(screen->Text1->text(), QStringLiteral("75/36"));
    EXPECT_EQ(screen->Text2->text(), QStringLiteral("FD"));
    EXPECT_EQ(focused(), screen->ComPtype);
    const auto lot = production::findLot(db, QStringLiteral("N77"));
    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->qual, QStringLiteral("FD"));
}

TEST_F(PackingScreen, EachActivationTestsTheRightsAgain)
{
    auto* other = menu->mdiArea()->addSubWindow(new QWidget);
    other->show();
    menu->mdiArea()->setActiveSubWindow(other);
    settle();

    // The edit right taken away: the screen opens, but deletes nothing.
    session.grant(0, false);
    menu->openScreen(QStringLiteral("Frm203Packing"));
    settle();
    EXPECT_FALSE(screen->screenEditRight());
    screen->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Access Denied")});
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("You Have No Right"));
    EXPECT_FALSE(screen->framBxDetail->isVisible());

    // No right at all: the screen says so and closes.
    menu->mdiArea()->setActiveSubWindow(other);
    session.revoke(0);
    QPointer<Frm203Packing> watched(screen);
    menu->openScreen(QStringLiteral("Frm203Packing"));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(dialogs.asked.back().title, QStringLiteral("Access Denied"));
    EXPECT_TRUE(watched.isNull());
}

TEST_F(PackingScreen, SearchCorrectDeleteAndReprint)
{
    store(QStringLiteral("1"));
    store(QStringLiteral("2"));
    store(QStringLiteral("3"));
    putOnChallan(QStringLiteral("A00000002"));

    screen->CmdSearch->click();
    settle();
    ASSERT_TRUE(screen->FramSrchBox->isVisible());
    EXPECT_TRUE(screen->chkDt->isChecked());
    screen->chkDt->click(); // every date
    screen->ChsTOCK->setChecked(false);
    screen->cmdFind->click();
    settle();
    ASSERT_EQ(screen->gridResult->rowCount(), 4);
    EXPECT_EQ(screen->gridResult->item(1, ChallanColumn)->text(), QStringLiteral("12"));

    // A box on a challan never opens the editor.
    screen->Chedit->setChecked(true);
    screen->gridResult_Click(1, CopsColumn);
    EXPECT_FALSE(screen->AtEdit->isVisible());

    // Box 3: 20 spools; the tare and net follow.
    screen->gridResult_Click(2, CopsColumn);
    ASSERT_TRUE(screen->AtEdit->isVisible());
    EXPECT_EQ(screen->Text4->text(), QStringLiteral("7"));
    dialogs.answers = {Answer::Yes};
    typeEnter(QStringLiteral("20"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("R U Sure U Want To Change The Velue ...???")});
    EXPECT_FALSE(screen->AtEdit->isVisible());
    EXPECT_EQ(column(QStringLiteral("A00000003"), QStringLiteral("cops")).toInt(), 20);
    EXPECT_EQ(screen->gridResult->item(2, TareWtColumn)->text(), QStringLiteral("5.7"));
    EXPECT_EQ(screen->gridResult->item(2, NetWtColumn)->text(), QStringLiteral("24.3"));
    screen->cmdSrchClose->click();

    // A range around the box on the challan deletes nothing; 3 alone goes.
    screen->CmdDELETE->click();
    ASSERT_TRUE(screen->framBxDetail->isVisible());
    screen->txtDelsr->setText(QStringLiteral("A"));
    screen->txt1->setText(QStringLiteral("1"));
    screen->txt2->setText(QStringLiteral("3"));
    dialogs.asked.clear();
    screen->cmdBxDel->click();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("You cannot Delete, challan Already made for this Box Details")});
    EXPECT_EQ(boxCount(), 3);
    screen->txt1->setText(QStringLiteral("3"));
    screen->txt2->clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdBxDel->click();
    EXPECT_EQ(dialogs.messages().mid(1), (QStringList{QStringLiteral("Delete Boxes ? "), QStringLiteral("Deleted ")}));
    EXPECT_FALSE(findBox(db, QStringLiteral("A00000003")));
    EXPECT_EQ(boxCount(), 2);
    EXPECT_FALSE(screen->framBxDetail->isVisible());

    // The reprint hands the range to the label printing; a blank From is
    // refused on the spot.
    screen->JeweledButton1->click();
    ASSERT_TRUE(screen->framPrintBox->isVisible());
    dialogs.asked.clear();
    screen->cmdPrintBox->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Enter Valid Box")});
    EXPECT_TRUE(labels.reprinted.empty());
    screen->txtprint1->setText(QStringLiteral("1"));
    screen->txtprint2->setText(QStringLiteral("2"));
    screen->cmdPrintBox->click();
    ASSERT_EQ(labels.reprinted.size(), 1u);
    EXPECT_EQ(labels.reprinted[0].first.series, QStringLiteral("A"));
    EXPECT_EQ(labels.reprinted[0].first.from, QStringLiteral("1"));
    EXPECT_EQ(labels.reprinted[0].first.to, QStringLiteral("2"));
    EXPECT_FALSE(screen->framPrintBox->isVisible());
}

// The screen opens once, centred where it is placed, not first at the top
// left; nothing of it is cut: the totals row shows "Paper" whole.
TEST_F(PackingScreen, OpensOnceInItsPlaceWithNothingCut)
{
    closeRememberingPaperTube();
    // Where the window stands while its opening's tube message waits.
    std::optional<QPoint> behindMessage;
    dialogs.whileAsked = [&](const test::Asked& a) {
        auto* opening = qobject_cast<Frm203Packing*>(menu->openedScreen(QStringLiteral("Frm203Packing")));
        if (!behindMessage && opening && a.text.contains(QStringLiteral("PAPER TUBE"))) {
            behindMessage = opening->parentWidget()->pos();
        }
    };
    menu->entry(QStringLiteral("Packing"))->trigger();
    auto* fresh = qobject_cast<Frm203Packing*>(menu->openedScreen(QStringLiteral("Frm203Packing")));
    ASSERT_NE(fresh, nullptr);
    QWidget* frame = fresh->parentWidget();
    const QPoint shownAt = frame->pos();
    settle();
    EXPECT_EQ(frame->pos(), shownAt) << "no jump after it was shown";
    ASSERT_TRUE(behindMessage.has_value()) << "the paper tube's message at opening";
    EXPECT_EQ(*behindMessage, shownAt) << "in its place already behind its opening's message";
    dialogs.whileAsked = nullptr;
    const QRect area = menu->mdiArea()->viewport()->rect();
    EXPECT_NEAR(frame->geometry().center().x(), area.center().x(), 2);
    for (QLineEdit* total : {fresh->txtToCop, fresh->TxtToAmt, fresh->TxPtk, fresh->TxPep}) {
        SCOPED_TRACE(total->objectName().toStdString());
        EXPECT_TRUE(fresh->rect().contains(QRect(total->mapTo(fresh, QPoint(0, 0)), total->size())));
        EXPECT_GE(total->width(), total->sizeHint().width() / 2);
    }
}

// The entry type's opening message ("PAPER TUBE") takes the focus away from
// the box; the box looks focused only while it has the focus, before and
// after the clerk comes back to the window and moves on to the lot frame.
TEST_F(PackingScreen, TheEntryTypeLooksFocusedOnlyWhileItHasTheFocus)
{
    closeRememberingPaperTube();
    // The message is a window of its own: it is made active while it is
    // asked and closed after.
    QWidget message;
    dialogs.whileAsked = [&](const test::Asked& a) {
        if (a.text.contains(QStringLiteral("PAPER TUBE"))) {
            message.show();
            QApplication::setActiveWindow(&message);
            message.hide();
        }
    };
    screen = open();
    ASSERT_NE(screen, nullptr);
    dialogs.whileAsked = nullptr;
    ASSERT_EQ(dialogs.messages().filter(QStringLiteral("PAPER TUBE")).size(), 1);
    const auto looksFocused = [this] { return screen->ATentype->BackColor() == screen->ATentype->SelectBackColor(); };
    EXPECT_FALSE(screen->ATentype->textBox()->hasFocus());
    EXPECT_FALSE(looksFocused()) << "the message has the focus";

    // The window active again: the entry type has the focus back, and its
    // opening message is not asked twice.
    QApplication::setActiveWindow(menu.get());
    settle();
    ASSERT_EQ(focused(), screen->ATentype->textBox());
    EXPECT_TRUE(looksFocused());
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("PAPER TUBE")).size(), 1);

    screen->AtxtLotno->textBox()->setFocus(Qt::MouseFocusReason);
    settle();
    typeEnter(QStringLiteral("n78"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    EXPECT_EQ(focused(), screen->Atextlot->textBox());
    EXPECT_FALSE(looksFocused());
    type(QStringLiteral("1"));
    EXPECT_EQ(screen->Atextlot->Text(), QStringLiteral("N781"));
}

// The slip's date typed as its eight digits is one date, however the caret
// came into the box: with Enter from the entry type, as the slip is typed,
// with Tab from it, or with a click in its month. A day its month has not
// is refused: the box keeps its date.
TEST_F(PackingScreen, TheDateTypedWholeKeepsItsDayHoweverTheBoxIsReached)
{
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* typed;
        QDate expected;
    };
    const QDate held(2026, 11, 30);
    const auto fromEntryType = [&](Qt::Key key) {
        return [this, key] {
            screen->ATentype->textBox()->setFocus();
            settle();
            QTest::keyClick(focused(), key);
            settle();
        };
    };
    const auto clickInMonth = [this] {
        auto* line = screen->DT1->findChild<QLineEdit*>();
        QTest::mouseClick(line, Qt::LeftButton, {}, test::pointAfter(line, 4));
        settle();
    };
    const Case cases[] = {
        {"Enter from the entry type", fromEntryType(Qt::Key_Return), "31032027", QDate(2027, 3, 31)},
        {"Tab from the entry type", fromEntryType(Qt::Key_Tab), "31032027", QDate(2027, 3, 31)},
        {"a click in the month", clickInMonth, "31032027", QDate(2027, 3, 31)},
        {"Enter from the entry type, 31 April", fromEntryType(Qt::Key_Return), "31042027", held},
        {"a click in the month, 30 February", clickInMonth, "30022027", held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->DT1->setDate(held);
        c.reach();
        ASSERT_EQ(focused(), static_cast<QWidget*>(screen->DT1));
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->DT1->date(), c.expected) << screen->DT1->text().toStdString();
    }
}

// The search grid shows its dates and lots whole.
// The search's series left empty is refused when the clerk moves on to
// another field, and only then: closing the search or the screen says
// nothing.
TEST_F(PackingScreen, AnEmptySearchSeriesIsRefusedOnlyWhenTheClerkMovesToAnotherField)
{
    const auto emptied = [this] {
        screen->CmdSearch->click();
        settle();
        screen->txtSrcSr->setFocus(Qt::TabFocusReason);
        settle();
        screen->txtSrcSr->clear();
        dialogs.asked.clear();
    };
    emptied();
    QTest::keyClick(screen->txtSrcSr, Qt::Key_Tab);
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Enter the Series")});
    EXPECT_TRUE(screen->txtSrcSr->hasFocus()) << test::focusName().toStdString();

    emptied();
    QTest::mouseClick(screen->Dtet1, Qt::LeftButton);
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Enter the Series")}) << "a click on another field";
    EXPECT_TRUE(screen->txtSrcSr->hasFocus()) << test::focusName().toStdString();

    emptied();
    QTest::mouseClick(screen->cmdSrchClose, Qt::LeftButton);
    settle();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();

    emptied();
    const QPointer<QWidget> closing = screen;
    QTest::mouseClick(screen->CmdExit, Qt::LeftButton);
    settle();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    if (!closing) {
        screen = nullptr;
    }
}

TEST_F(PackingScreen, TheSearchGridShowsDatesAndLotsWhole)
{
    store(QStringLiteral("1"));
    screen->CmdSearch->click();
    settle();
    screen->chkDt->click(); // every date
    screen->cmdFind->click();
    settle();
    ASSERT_GE(screen->gridResult->rowCount(), 2);
    for (const int c : {int(DateColumn), int(LotColumn)}) {
        SCOPED_TRACE(c);
        const QString text = screen->gridResult->item(0, c)->text();
        const int needed = screen->gridResult->fontMetrics().horizontalAdvance(text);
        EXPECT_GT(screen->gridResult->columnWidth(c), needed) << text.toStdString();
    }
}

// A grade added in the grade master while the packing screen is open is in
// its grade list when the clerk comes to it, without New and with the lot
// kept.
TEST_F(PackingScreen, TheGradeListFollowsTheGradeMaster)
{
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("m101"));
    ASSERT_EQ(focused(), screen->ComPtype);
    EXPECT_EQ(screen->ComPtype->findText(QStringLiteral("P.Q.")), -1);
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    screen->AtxtLotno->setFocus(Qt::BacktabFocusReason);
    settle();
    screen->ComPtype->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_GE(screen->ComPtype->findText(QStringLiteral("P.Q.")), 0);
    EXPECT_EQ(screen->ComPtype->currentText(), QStringLiteral("1 St")) << "the grade chosen stays";
    EXPECT_EQ(screen->AtxtLotno->Text(), QStringLiteral("M101"));
}

// The packing screen's whole Enter order, as its header and grid list it:
// entry type to the date, the date, production type and lot (a lot found
// goes to the grade), grade, machine, twist to the tube weight, the tube
// type, the four names, the series into the grid, then a box typed cell by
// cell and the next row waiting at its box number.
TEST_F(PackingScreen, EnterWalksTheHeaderAndTheGridInOrder)
{
    const auto cellAt = [this](int column) {
        return [this, column] { return screen->MSF->currentColumn() == column; };
    };
    test::walkEnterOrder({{"entry type", screen->ATentype},
                          {"date", screen->DT1},
                          {"production type", screen->ComPro},
                          {"lot", screen->AtxtLotno, QStringLiteral("m101")},
                          {"grade", screen->ComPtype},
                          {"machine", screen->Combo2},
                          {"twist", screen->TxtSz, QStringLiteral("s")},
                          {"tube weight", screen->Text3},
                          {"tube type", screen->Optube[0]},
                          {"prepared by", screen->Atext1, QStringLiteral("ramesh")},
                          {"weight by", screen->Atext2, QStringLiteral("suresh")},
                          {"checked by", screen->Atext3, QStringLiteral("mahesh")},
                          {"colour", screen->Atext4, QStringLiteral("red")},
                          {"series", screen->txtBxSr},
                          {"box number", screen->txtin, {}, Qt::Key_Return, cellAt(Frm203Packing::BoxNoCol)},
                          {"gross", screen->txtin, QStringLiteral("30"), Qt::Key_Return, cellAt(Frm203Packing::GrossCol)},
                          {"box weight", screen->txtin, QStringLiteral("1.5"), Qt::Key_Return,
                           cellAt(Frm203Packing::BoxWtCol)},
                          {"spools", screen->txtin, QStringLiteral("24"), Qt::Key_Return,
                           cellAt(Frm203Packing::SpoolCol)}},
                         {"next box number", screen->txtin, {}, Qt::Key_Return, [this] {
                              return screen->MSF->currentRow() == 1 &&
                                     screen->MSF->currentColumn() == Frm203Packing::BoxNoCol;
                          }});
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save Details of BoxNo 1 ?")});

    // Tab leaves the grid for the print options (each group of options one
    // stop, as Tab makes it), which Enter walks to their last; the boxes are
    // saved from the grid, so Enter stays there rather than come to N E W.
    test::walkEnterOrder({{"next box number", screen->txtin, {}, Qt::Key_Tab},
                          {"save or print", screen->op2},
                          {"label layout", screen->Op4[0]},
                          {"print API", screen->ChPApi}},
                         {"print API, where Enter stays", screen->ChPApi});
    const auto saved = data::rows(db, QStringLiteral("SELECT boxno, lot, sz, nm1, pcolor FROM TPacL"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).at(1).toString(), QStringLiteral("M101"));
    EXPECT_EQ(saved.at(0).at(2).toString(), QStringLiteral("S"));
    EXPECT_EQ(saved.at(0).at(3).toString(), QStringLiteral("RAMESH"));
    EXPECT_EQ(saved.at(0).at(4).toString(), QStringLiteral("RED"));
}

// The production type is chosen from its list, never typed: characters and
// Delete change nothing, but Tab and Shift+Tab leave it as they leave any
// field.
TEST_F(PackingScreen, TheProductionTypeRefusesTypingButNotTab)
{
    screen->ComPro->setFocus(Qt::TabFocusReason);
    settle();
    const QString before = screen->ComPro->currentText();
    QTest::keyClicks(screen->ComPro, QStringLiteral("rx"));
    QTest::keyClick(screen->ComPro, Qt::Key_Delete);
    EXPECT_EQ(screen->ComPro->currentText(), before);
    EXPECT_EQ(focused(), screen->ComPro);

    QTest::keyClick(screen->ComPro, Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(focused(), static_cast<QWidget*>(screen->DT1)) << "Shift+Tab goes back to the date";

    screen->ComPro->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(screen->ComPro, Qt::Key_Tab);
    settle();
    EXPECT_EQ(focused(), screen->AtxtLotno->textBox()) << "Tab goes on to the lot";
}

// A lot pasted into the lot frame, as a cell copied with its line end, is
// looked up whole once it is in: the frame shows that lot's denier and
// quality to edit, in capitals as typed ones go in.
TEST_F(PackingScreen, ALotPastedIntoTheLotFrameIsLookedUpWhole)
{
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("ZQ-12"), QStringLiteral("75/36"), QStringLiteral("FD")},
                                    std::nullopt)
                    .ok());
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("n77"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    ASSERT_EQ(focused(), screen->Atextlot->textBox());
    EXPECT_EQ(screen->LotMode(), QStringLiteral("Add"));
    screen->Atextlot->textBox()->selectAll();
    test::pasteWithKeyboard(screen->Atextlot->textBox(), QStringLiteral("zq-12\r\n"));
    EXPECT_EQ(screen->Atextlot->Text(), QStringLiteral("ZQ-12"));
    EXPECT_EQ(screen->LotMode(), QStringLiteral("Edit"));
    EXPECT_EQ(screen->Atextden->Text(), QStringLiteral("75/36"));
    EXPECT_EQ(screen->Atextqual->Text(), QStringLiteral("FD"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
}

// The header takes the lot as the frame's Save stored it: a denier and a
// quality typed with blanks around them show without, as stored.
TEST_F(PackingScreen, AfterTheLotFramesSaveTheHeaderShowsTheLotAsStored)
{
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("n77"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    ASSERT_EQ(focused(), screen->Atextlot->textBox());
    enter();
    ASSERT_EQ(focused(), screen->Atextden->textBox());
    typeEnter(QStringLiteral(" 75/36 "));
    ASSERT_EQ(focused(), screen->Atextqual->textBox());
    type(QStringLiteral("  FD "));
    ASSERT_EQ(screen->Atextden->Text(), QStringLiteral(" 75/36 ")) << "typed with its blanks";
    ASSERT_EQ(screen->Atextqual->Text(), QStringLiteral("  FD "));
    enter();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
    EXPECT_FALSE(screen->framlotmst->isVisible());
    const auto lot = production::findLot(db, QStringLiteral("N77"));
    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->denno, QStringLiteral("75/36"));
    EXPECT_EQ(lot->qual, QStringLiteral("FD"));
    EXPECT_EQ(screen->AtxtLotno->Text(), QStringLiteral("N77"));
    EXPECT_EQ(screen->Text1->text(), QStringLiteral("75/36"));
    EXPECT_EQ(screen->Text2->text(), QStringLiteral("FD"));
}

// The lot frame's Save saves the lot it shows: where the look-up of the
// lot as typed failed (M10 found, then M101 refused by the disk), the Save
// looks it up again and saves M101 as then shown; a look-up that fails
// again saves nothing, and nothing is asked.
TEST_F(PackingScreen, TheLotFramesSaveLooksUpALotWhoseLookUpFailed)
{
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M10"), QStringLiteral("120/40"), QStringLiteral("FD")},
                                    std::nullopt)
                    .ok());
    for (const bool failsAgain : {false, true}) {
        SCOPED_TRACE(failsAgain ? "the look-up fails again at the Save" : "the look-up passes at the Save");
        ASSERT_NO_FATAL_FAILURE(openLotFrameEmptied());
        type(QStringLiteral("m10"));
        ASSERT_EQ(screen->Atextden->Text(), QStringLiteral("120/40")) << "M10 found";
        dialogs.asked.clear();
        {
            const FailingStatements failing(db);
            type(QStringLiteral("1"));
        }
        ASSERT_EQ(screen->Atextlot->Text(), QStringLiteral("M101"));
        ASSERT_EQ(dialogs.asked.size(), 1u) << "the failed look-up told";
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        {
            std::optional<FailingStatements> failing;
            if (failsAgain) {
                failing.emplace(db);
            }
            QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
            settle();
        }
        EXPECT_EQ(storedOf(QStringLiteral("M101")), QStringLiteral("80/34:SD RW"));
        EXPECT_EQ(storedOf(QStringLiteral("M10")), QStringLiteral("120/40:FD"));
        if (failsAgain) {
            EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Save ? ")))
                << dialogs.messages().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(screen->framlotmst->isVisible());
            screen->cmdClose->click();
            settle();
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
            EXPECT_FALSE(screen->framlotmst->isVisible());
            EXPECT_EQ(screen->AtxtLotno->Text(), QStringLiteral("M101"));
            EXPECT_EQ(screen->Text1->text() + QLatin1Char(':') + screen->Text2->text(), QStringLiteral("80/34:SD RW"));
        }
    }
}

// The lot frame saves through the lot master: a lot of the longest denier
// and quality the lot master takes loads whole into the frame and the
// header, and saved unchanged (answering Yes) leaves every table as it was.
TEST_F(PackingScreen, TheLotFrameLoadsALotWholeAndAnUnchangedSaveChangesNothing)
{
    const production::Lot longest{QString(production::LotWidth, QLatin1Char('L')),
                                  QStringLiteral("150/48 ROTOR"), QStringLiteral("SEMI DULL RAW WHITE1")};
    ASSERT_EQ(longest.denno.size(), production::DenierWidth);
    ASSERT_EQ(longest.qual.size(), production::QualityWidth);
    ASSERT_TRUE(production::saveLot(db, longest, std::nullopt).ok());
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("n77"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    ASSERT_EQ(focused(), screen->Atextlot->textBox());
    screen->Atextlot->textBox()->selectAll();
    typeEnter(longest.lot);
    EXPECT_EQ(screen->LotMode(), QStringLiteral("Edit"));
    EXPECT_EQ(screen->Atextden->Text(), longest.denno);
    EXPECT_EQ(screen->Atextqual->Text(), longest.qual);

    const auto before = test::databaseDump(db);
    screen->cmdSave->click();
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
    EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "");
    EXPECT_FALSE(screen->framlotmst->isVisible());
    EXPECT_EQ(screen->Text2->text(), longest.qual) << "the header holds the quality whole";
    EXPECT_LE(test::boxShortfall(screen->Text2), 0) << "and shows it whole";

    // The quality box takes typing to the lot master's twenty characters.
    screen->AtxtLotno->setFocus();
    settle();
    screen->AtxtLotno->textBox()->selectAll();
    typeEnter(QStringLiteral("n78"));
    ASSERT_TRUE(screen->framlotmst->isVisible());
    screen->Atextqual->setText(QString());
    screen->Atextqual->textBox()->setFocus();
    QTest::keyClicks(screen->Atextqual->textBox(), longest.qual + QStringLiteral("X"));
    EXPECT_EQ(screen->Atextqual->Text(), longest.qual);
}

// The lot frame shows the lot typed, looked up whole as its Enter looks it
// up, however its Lot is left: Tab, Shift+Tab, Enter, a click on another of
// its fields, or none before its Save. The Save stores what the frame shows
// under the lot it shows it for: never emptied boxes, nor the details of M10
// (where the master has it), which the text named one key before, over M101;
// a denier typed over after the look-up is what is stored.
TEST_F(PackingScreen, TheLotFrameShowsAndSavesTheLotTypedHoweverItsLotIsLeft)
{
    enum class Leave { None, Tab, ShiftTab, Enter, Click };
    struct Case {
        const char* name;
        bool m10; // M10 (120/40, FD) in the master
        Leave leave;
        const char* denier; // typed over the denier shown, if any
        const char* stored; // denier:quality of M101 after the save
    };
    const Case cases[] = {
        {"Save clicked with the caret still in the Lot", false, Leave::None, nullptr, "80/34:SD RW"},
        {"Save clicked with the caret still in the Lot, M10 in the master", true, Leave::None, nullptr,
         "80/34:SD RW"},
        {"Tab", true, Leave::Tab, nullptr, "80/34:SD RW"},
        {"Shift+Tab", true, Leave::ShiftTab, nullptr, "80/34:SD RW"},
        {"Enter", true, Leave::Enter, nullptr, "80/34:SD RW"},
        {"a click on the quality", true, Leave::Click, nullptr, "80/34:SD RW"},
        {"Tab, then the denier typed over", true, Leave::Tab, "80/36", "80/36:SD RW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data::exec(db, QStringLiteral("DELETE FROM lotmst WHERE lot = 'M10'"));
        if (c.m10) {
            ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M10"), QStringLiteral("120/40"), QStringLiteral("FD")},
                                            std::nullopt)
                            .ok());
        }
        ASSERT_NO_FATAL_FAILURE(openLotFrameEmptied());
        QLineEdit* lot = screen->Atextlot->textBox();
        QTest::keyClicks(lot, QStringLiteral("m101"));
        settle();
        ASSERT_EQ(screen->Atextlot->Text(), QStringLiteral("M101"));
        switch (c.leave) {
        case Leave::None:
            break;
        case Leave::Tab:
            QTest::keyClick(lot, Qt::Key_Tab);
            break;
        case Leave::ShiftTab:
            QTest::keyClick(lot, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Leave::Enter:
            QTest::keyClick(lot, Qt::Key_Return);
            break;
        case Leave::Click:
            QTest::mouseClick(screen->Atextqual->textBox(), Qt::LeftButton);
            break;
        }
        settle();
        if (c.leave != Leave::None) {
            EXPECT_NE(focused(), lot) << "left as the clerk left it";
        }
        EXPECT_EQ(screen->Atextden->Text(), QStringLiteral("80/34")) << "the frame shows M101";
        EXPECT_EQ(screen->Atextqual->Text(), QStringLiteral("SD RW"));
        EXPECT_EQ(screen->LotMode(), QStringLiteral("Edit"));
        if (c.denier) {
            QLineEdit* denier = screen->Atextden->textBox();
            denier->setFocus(Qt::MouseFocusReason);
            settle();
            denier->selectAll();
            QTest::keyClicks(denier, QString::fromLatin1(c.denier));
            settle();
        }
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
        settle();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
        EXPECT_EQ(storedOf(QStringLiteral("M101")), QString::fromLatin1(c.stored));
        EXPECT_EQ(storedOf(QStringLiteral("M10")), c.m10 ? QStringLiteral("120/40:FD") : QStringLiteral("none"))
            << "the lot of the shorter text";
        EXPECT_FALSE(screen->framlotmst->isVisible());
        EXPECT_EQ(screen->Text1->text() + QLatin1Char(':') + screen->Text2->text(), QString::fromLatin1(c.stored))
            << "the header takes what was saved";
        data::exec(db, QStringLiteral("UPDATE lotmst SET denno = '80/34', qual = 'SD RW' WHERE lot = 'M101'"));
    }
}

// The lot frame takes a lot typed in another case of its letters, beyond
// ASCII too, as the lot its Enter found: saved, and a change another user
// made since the Enter is told, not overwritten.
TEST_F(PackingScreen, TheLotFrameSavesALotTypedInAnotherCaseOfItsLettersAsFound)
{
    struct Case {
        const char* what;
        const char* stored;
        const char* typed;
        bool changedMeanwhile;
    };
    const Case cases[] = {
        {"saved as the lot found", "STRASSE-1", "STRAßE-1", false},
        {"another user's change meanwhile is told", "STRASSE-2", "STRAßE-2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString stored = QString::fromUtf8(c.stored);
        ASSERT_TRUE(production::saveLot(db, {stored, QStringLiteral("80"), QStringLiteral("A")}, std::nullopt).ok());
        ASSERT_NO_FATAL_FAILURE(openLotFrameEmptied());
        typeEnter(QString::fromUtf8(c.typed));
        EXPECT_EQ(screen->LotMode(), QStringLiteral("Edit"));
        if (c.changedMeanwhile) {
            data::exec(db, QStringLiteral("UPDATE lotmst SET qual = 'THEIRS' WHERE lot = ?"), {stored});
        }
        screen->Atextqual->setText(QStringLiteral("B"));
        dialogs.asked.clear();
        screen->cmdSave->click();
        settle();
        if (c.changedMeanwhile) {
            EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Save ? "), Outcome::changedByOtherMessage()}));
            EXPECT_EQ(production::findLot(db, stored)->qual, QStringLiteral("THEIRS"));
            EXPECT_EQ(screen->Atextqual->Text(), QStringLiteral("THEIRS")) << "shown as it now stands";
        } else {
            EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save ? ")});
            EXPECT_EQ(production::findLot(db, stored)->qual, QStringLiteral("B"));
            EXPECT_FALSE(screen->framlotmst->isVisible());
        }
        EXPECT_EQ(production::lotNumbers(db).filter(QStringLiteral("STRA")), QStringList{stored})
            << "no second lot of the name";
        data::exec(db, QStringLiteral("DELETE FROM lotmst"));
    }
}

// Every figure the box save takes shows whole in its cell and in the cell
// editor's large type over it: an eight-digit box number, the heaviest
// gross weight, its tare and net weight, the proposed next number, the
// totals under the grid and the heaviest tube.
TEST_F(PackingScreen, TheGridShowsTheLargestFiguresWhole)
{
    typeHeader();
    ASSERT_EQ(focused(), screen->txtin);
    screen->txtin->selectAll();
    type(QStringLiteral("12345678"));
    EXPECT_LE(test::boxShortfall(screen->txtin), 0) << "box number " << screen->txtin->text().toStdString();
    enter();
    typeEnter(QStringLiteral("999999999999"));
    typeEnter(QStringLiteral("0"));
    typeEnter(QStringLiteral("1"));
    ASSERT_TRUE(boxExists(db, QStringLiteral("A12345678")));
    EXPECT_EQ(cell(0, Frm203Packing::GrossCol), QStringLiteral("999999999999.000"));
    EXPECT_EQ(cell(0, Frm203Packing::NetCol), QStringLiteral("999999999998.790"));
    for (int c = Frm203Packing::BoxNoCol; c <= Frm203Packing::NetCol; ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(test::cellShortfall(screen->MSF, 0, c), 0) << cell(0, c).toStdString();
    }
    ASSERT_EQ(focused(), screen->txtin);
    EXPECT_EQ(screen->txtin->text(), QStringLiteral("12345679")) << "the next number proposed";
    EXPECT_LE(test::boxShortfall(screen->txtin), 0);
    // The editor over each cell of the stored row shows its figure whole.
    for (int c : {int(Frm203Packing::BoxNoCol), int(Frm203Packing::GrossCol), int(Frm203Packing::BoxWtCol),
                  int(Frm203Packing::SpoolCol)}) {
        SCOPED_TRACE(c);
        const QRect r = screen->MSF->visualRect(screen->MSF->model()->index(0, c));
        QTest::mouseClick(screen->MSF->viewport(), Qt::LeftButton, {}, r.center());
        settle();
        EXPECT_EQ(screen->txtin->text(), cell(0, c)) << "the editor takes the cell whole";
        EXPECT_LE(test::boxShortfall(screen->txtin), 0) << screen->txtin->text().toStdString();
    }
    for (QLineEdit* total : {screen->txtToCop, screen->TxtToAmt, screen->TxPtk, screen->TxPep}) {
        EXPECT_LE(test::boxShortfall(total), 0) << test::named(total, total->text());
    }
    const QString tube = QStringLiteral("999999999999.000");
    EXPECT_LE(test::boxShortfall(screen->Text3, tube), 0) << test::named(screen->Text3, tube);
}

// Enter in the grade, the machine and the tube weight moves on by the
// screen's one walk: it never lands on a button that drops the slip, even
// where one stands next in the tab order.
TEST_F(PackingScreen, EnterFromTheHeaderNeverLandsOnADroppingButton)
{
    screen->AtxtLotno->setFocus();
    settle();
    typeEnter(QStringLiteral("m101"));
    const struct {
        const char* name;
        QWidget* field;
    } fields[] = {{"grade", screen->ComPtype}, {"machine", screen->Combo2}, {"tube weight", screen->Text3}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QWidget::setTabOrder(f.field, screen->CmdExit);
        f.field->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(focused(), f.field);
        QTest::keyClick(focused(), Qt::Key_Tab);
        settle();
        ASSERT_EQ(focused(), static_cast<QWidget*>(screen->CmdExit)) << "Tab still reaches E X I T";
        f.field->setFocus(Qt::BacktabFocusReason);
        settle();
        QTest::keyClick(focused(), Qt::Key_Return);
        settle();
        EXPECT_EQ(focused(), f.field) << "Enter stays: the slip has no save button to go to; the caret is in "
                                      << test::focusName().toStdString();
    }
    EXPECT_TRUE(screen->isVisible());
}
