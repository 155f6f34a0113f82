// The challan screen keeps what it loads: a challan holding the longest
// texts and the largest figures its saves take shows each whole, and saved
// without a change (answering Yes) leaves every table as it was; a register
// the list lacks is not replaced by the choice of the challan shown before.
// The save refuses a text longer than its box, and the weight boxes and
// cells show the heaviest challan whole.

#include "ChallanScreenFixture.h"
#include "../../packing/WholeText.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "masters/accounts/MasterRules.h"
#include "masters/production/Grades.h"
#include "masters/production/Lots.h"
#include "support/DatabaseDump.h"
#include "support/EnterWalk.h"
#include "support/TestScreen.h"

#include <functional>
#include <limits>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

namespace {

const std::set<QString>& MovedBySave = test::MovedByChallanSave;

// A name of exactly `width` characters.
QString nameOf(const QString& start, int width)
{
    return (start + QStringLiteral(" ")).leftJustified(width, QLatin1Char('X'), true);
}

class ChallanWholeValues : public ChallanScreen {
protected:
    // The broker's name is longer than the 25 characters the box took.
    const QString broker = nameOf(QStringLiteral("MEHTA YARN BROKERS"), 32);
    const QString party = nameOf(QStringLiteral("PATEL SYNTHETICS"), accounts::LedgerNameWidth);

    void SetUp() override
    {
        ChallanScreen::SetUp();
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (201, ?)"), {broker});
        QStringList profile(accounts::ProfileLines, QString());
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, ProFile, Duepay, GstTNo, Broker) "
                                      "VALUES (202, ?, ?, 999999999999, '24AAACP1234A1Z5', 201)"),
                   {party, accounts::joinProfile(profile)});
    }

    // Challan T `number` of the box `boxno` for the party, with the longest
    // texts and the largest payment period the save takes.
    void saveLargest(int number, const QString& boxno, const QStringList& registers)
    {
        ChallanEntry e = challanEntry(number);
        e.tempo = nameOf(QStringLiteral("GJ05"), TempoWidth);
        e.transporter = nameOf(QStringLiteral("SURAT ROADWAYS"), TransporterWidth);
        e.party = party;
        e.delivery = party;
        e.broker = broker;
        e.containerNo = nameOf(QStringLiteral("CONT"), ReferenceWidth);
        e.are1No = nameOf(QStringLiteral("ARE1"), ReferenceWidth);
        e.invoice.rates.rate = 99999.99;
        e.invoice.rates.sgstPct = 2.5;
        e.invoice.rates.cgstPct = 2.5;
        e.basicRegister = registers.value(0);
        e.specialRegister = registers.value(1);
        e.cessRegister = registers.value(2);
        e.invoiceTime = QStringLiteral("23:59");
        e.payDays = LargestFigure;
        for (const FreeBox& b : freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}})) {
            if (b.boxno == boxno) {
                e.lines.append({QStringLiteral("M101"), b.denier, QStringLiteral("1 St"), {b}});
            }
        }
        ASSERT_EQ(e.lines.size(), 1);
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }

    void load(int number)
    {
        searchNumber(QString::number(number));
        ASSERT_GE(screen->gridSrc->rowCount(), 1);
        for (int c = 0; c < screen->gridSrc->columnCount(); ++c) {
            EXPECT_LE(test::cellShortfall(screen->gridSrc, 0, c), 0) << "search result column " << c;
        }
        screen->gridSrc_Click(0);
        settle();
        ASSERT_EQ(screen->EntryMode(), QStringLiteral("Edit"));
    }

    // Saves the challan on screen as loaded, answering Yes; the save must go
    // through.
    void saveUnchanged()
    {
        saveAnsweringYes();
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Record Updated")))
            << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
    }
};

} // namespace

TEST_F(ChallanWholeValues, TheLongestTextsAndTheLargestPeriodLoadWholeAndAnUnchangedSaveChangesNothing)
{
    // The last number a series runs to.
    const int number = std::numeric_limits<int>::max();
    saveLargest(number, QStringLiteral("A00000001"),
                {QStringLiteral("PLA"), QStringLiteral("RG23C"), QStringLiteral("PLA")});
    load(number);
    const struct {
        const char* name;
        QString shown;
        QString stored;
    } boxes[] = {{"number", screen->txtChlno->text(), QString::number(number)},
                 {"print from", screen->Txt1->text(), QString::number(number)},
                 {"tempo", screen->txtTempo->text(), nameOf(QStringLiteral("GJ05"), TempoWidth)},
                 {"transport", screen->Atext1->Text(), nameOf(QStringLiteral("SURAT ROADWAYS"), TransporterWidth)},
                 {"broker", screen->AtBrk->Text(), broker},
                 {"container", screen->TxtA1->text(), nameOf(QStringLiteral("CONT"), ReferenceWidth)},
                 {"ARE1", screen->TxtA2->text(), nameOf(QStringLiteral("ARE1"), ReferenceWidth)},
                 {"payment period", screen->AtPayperiod->Text(), QStringLiteral("999999999999")},
                 {"basic register", screen->Combo1->currentText(), QStringLiteral("PLA")},
                 {"special register", screen->Combo2->currentText(), QStringLiteral("RG23C")},
                 {"cess register", screen->Combo3->currentText(), QStringLiteral("PLA")}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.shown, b.stored);
    }
    EXPECT_LE(test::boxShortfall(screen->AtPayperiod->textBox()), 0) << "the period shows whole";

    const auto before = test::databaseDump(db, MovedBySave);
    saveUnchanged();
    EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db, MovedBySave)), "");
    // The stamps say who saved it last.
    EXPECT_TRUE(data::scalar(db, QStringLiteral("SELECT UserID FROM TInvM WHERE invno = ?"), {number})
                    ->toString()
                    .startsWith(Str(session.userId) + QLatin1Char('|')));
}

// A new challan takes the party's payment period and its broker whole, and
// the box takes typing up to what the save takes.
TEST_F(ChallanWholeValues, ANewChallanTakesThePartysPeriodAndBrokerWhole)
{
    data::exec(db, QStringLiteral("UPDATE TMLedgr SET Duepay = 12345 WHERE ledcd = 202"));
    screen->atxtParty->setText(party);
    enterIn(screen->atxtParty->textBox());
    EXPECT_EQ(screen->AtPayperiod->Text(), QStringLiteral("12345"));
    EXPECT_EQ(screen->AtBrk->Text(), broker);

    screen->AtPayperiod->setText(QString());
    screen->AtPayperiod->textBox()->setFocus();
    QTest::keyClicks(screen->AtPayperiod->textBox(), QStringLiteral("1234567890123"));
    EXPECT_EQ(screen->AtPayperiod->Text(), QStringLiteral("123456789012")) << "twelve digits typed";
    screen->AtBrk->setText(QString());
    screen->AtBrk->textBox()->setFocus();
    QTest::keyClicks(screen->AtBrk->textBox(), party + QStringLiteral("Z"));
    EXPECT_EQ(screen->AtBrk->Text(), party) << "a ledger's whole name typed";
}

// A register the list lacks (none, or one written by another program) shows
// as it is stored: the register of the challan loaded before it does not
// stay, and an unchanged save writes back what was stored.
TEST_F(ChallanWholeValues, ARegisterTheListLacksIsKeptAndNotTakenFromTheChallanBefore)
{
    saveLargest(1, QStringLiteral("A00000001"), {QStringLiteral("PLA"), QStringLiteral("PLA"), QStringLiteral("PLA")});
    saveLargest(2, QStringLiteral("A00000002"), {QStringLiteral("RG23A"), QStringLiteral("RG23A"), QStringLiteral("RG23A")});
    const struct {
        const char* name;
        QString stored;
    } cases[] = {{"none", QString(QStringLiteral(""))}, {"none, Null", QString()}, {"another program's", QStringLiteral("pla")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data::exec(db, QStringLiteral("UPDATE TInvM SET BasicBal = ?, SpeBal = ?, AddBal = ? WHERE invno = 2"),
                   {c.stored, c.stored, c.stored});
        load(1);
        ASSERT_EQ(screen->Combo1->currentText(), QStringLiteral("PLA"));
        load(2);
        for (QComboBox* combo : {screen->Combo1, screen->Combo2, screen->Combo3}) {
            EXPECT_EQ(combo->currentText(), c.stored) << combo->objectName().toStdString();
        }
        const auto before = test::databaseDump(db, MovedBySave);
        saveUnchanged();
        EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db, MovedBySave)), "");
        load(1);
        EXPECT_EQ(screen->Combo1->currentText(), QStringLiteral("PLA")) << "a register of the list is chosen again";
        EXPECT_EQ(screen->Combo1->count(), 3) << "the list keeps its three registers";
    }
}

// The save refuses a text longer than its box shows, naming the field, and
// a challan heavier than its weight boxes show.
TEST_F(ChallanWholeValues, TheSaveRefusesWhatItsBoxesCannotShow)
{
    ChallanEntry base = challanEntry(5);
    base.lines.append({QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"),
                       freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}})});
    const struct {
        const char* name;
        std::function<void(ChallanEntry&)> change;
        const char* message;
        const char* field;
    } cases[] = {
        {"tempo", [](ChallanEntry& e) { e.tempo = QString(TempoWidth + 1, QLatin1Char('T')); },
         "Tempo No. takes at most 15 characters.", "txtTempo"},
        {"transporter", [](ChallanEntry& e) { e.transporter = QString(TransporterWidth + 1, QLatin1Char('T')); },
         "Transport takes at most 25 characters.", "Atext1"},
        {"container", [](ChallanEntry& e) { e.containerNo = QString(ReferenceWidth + 1, QLatin1Char('C')); },
         "Cont.No takes at most 30 characters.", "TxtA1"},
        {"ARE1", [](ChallanEntry& e) { e.are1No = QString(ReferenceWidth + 1, QLatin1Char('A')); },
         "ARE1 No takes at most 30 characters.", "TxtA2"},
        {"net weight", [](ChallanEntry& e) { e.lines[0].boxes[0].net = LargestFigure + 1; },
         "Total Net Wt. must be a number from 0 to 999999999999.", "txtNt"},
    };
    const auto before = test::databaseDump(db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChallanEntry e = base;
        c.change(e);
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        EXPECT_FALSE(o.ok());
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_EQ(o.field, QString::fromLatin1(c.field));
    }
    EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "");
    // At its widths the challan is saved.
    ChallanEntry widest = base;
    widest.tempo = QString(TempoWidth, QLatin1Char('T'));
    widest.transporter = QString(TransporterWidth, QLatin1Char('T'));
    widest.containerNo = QString(ReferenceWidth, QLatin1Char('C'));
    widest.are1No = QString(ReferenceWidth, QLatin1Char('A'));
    EXPECT_TRUE(saveNewChallan(db, widest, session.userId, test::saveMoment()).ok());
}

// A transporter pasted through the box's menu past its 25 characters is
// kept whole, as the keyboard's paste keeps it, and the save refuses it,
// naming the field: nothing is saved, nothing is cut without a word.
TEST_F(ChallanWholeValues, ATransporterPastedPastItsBoxIsKeptWholeAndTheSaveRefusesIt)
{
    typeChallan(QDate(2026, 4, 10), {});
    const QString pasted = QStringLiteral("SHREE GANESH ROADLINES SURAT GUJARAT 3950");
    screen->Atext1->textBox()->setFocus();
    test::pasteWithMenu(screen->Atext1->textBox(), pasted);
    settle();
    EXPECT_EQ(screen->Atext1->Text(), pasted);
    const auto before = test::databaseDump(db);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Transport takes at most 25 characters.")))
        << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Record Updated")));
    EXPECT_EQ(test::dumpDifferences(before, test::databaseDump(db)), "");
    EXPECT_EQ(screen->Atext1->Text(), pasted) << "the clerk may shorten it";
}

// The heaviest box and challan the saves take, and the widest counts, show
// whole in the box grid, the line grid and the total and twist boxes.
TEST_F(ChallanWholeValues, TheWeightBoxesAndCellsShowTheHeaviestChallanWhole)
{
    // A box of the largest gross weight the packing takes.
    const packing::SavedBox heavy = packing::saveBox(
        db, test::slipHeader(), test::boxEntry(3, QStringLiteral("3"), QStringLiteral("999999999999")), session.userId,
        test::saveMoment(), globals().RightsArray);
    ASSERT_TRUE(heavy.outcome.ok()) << heavy.outcome.message.toStdString();
    screen->atxtLot->setText(QStringLiteral("M101"));
    enterIn(screen->atxtLot->textBox());
    ASSERT_EQ(screen->MSF->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        for (int c : {int(Frm204Challan::BoxNoCol), int(Frm204Challan::NetCol)}) {
            EXPECT_LE(test::cellShortfall(screen->MSF, r, c), 0) << boxCell(r, c).toStdString();
        }
    }
    // Only the heavy box stays ticked: its weight is the S total.
    for (int r = 0; r < 2; ++r) {
        screen->MSF->setCurrentCell(r, Frm204Challan::MarkCol);
        settle();
        screen->txtin->setText(QStringLiteral("n"));
    }
    EXPECT_EQ(screen->Ts->text(), QStringLiteral("999999999992.46"));
    screen->CmdNxt->click();
    settle();
    ASSERT_EQ(screen->lines().size(), 1);
    EXPECT_LE(test::cellShortfall(screen->subMSF, 0, Frm204Challan::WeightCol), 0);

    // The widest figures each box takes.
    const QString weight = invoiceNumberText(LargestFigure + 0.999);
    const QString count = QString::number(std::numeric_limits<int>::max());
    for (QLineEdit* box : {screen->Ts, screen->Tz, screen->txtNt, screen->txtCps}) {
        EXPECT_LE(test::boxShortfall(box, weight), 0) << test::named(box, weight);
    }
    for (QLineEdit* box : {screen->TsB, screen->TzB, screen->txtBx}) {
        EXPECT_LE(test::boxShortfall(box, count), 0) << test::named(box, count);
    }
    screen->subMSF->item(0, Frm204Challan::WeightCol)->setText(weight);
    EXPECT_LE(test::cellShortfall(screen->subMSF, 0, Frm204Challan::WeightCol), 0);
    screen->MSF->setRowCount(1);
    screen->MSF->setItem(0, Frm204Challan::NetCol, new QTableWidgetItem(weight));
    EXPECT_LE(test::cellShortfall(screen->MSF, 0, Frm204Challan::NetCol), 0);

    // Every column of both grids at its widest figure: a lot of boxes
    // numbered to eight digits, the most spools the packing takes in a box
    // (and in a line), the widest lot, denier and grade of the masters.
    const QString spools = QStringLiteral("999999999999");
    const QString boxRow[] = {QStringLiteral("99999999"), QStringLiteral("W99999999"), spools, weight,
                              QStringLiteral("Y"), QStringLiteral("Z")};
    screen->txtin->hide(); // the mark's editor lies over its cell
    for (int c = 0; c < 6; ++c) {
        screen->MSF->setItem(0, c, new QTableWidgetItem(boxRow[c]));
        EXPECT_LE(test::cellShortfall(screen->MSF, 0, c), 0) << "box grid " << test::named(screen->MSF, boxRow[c]);
    }
    const QString lineRow[] = {QString(production::LotWidth, QLatin1Char('9')),
                               QString(production::DenierWidth, QLatin1Char('9')),
                               QString(production::GradeWidth, QLatin1Char('9')),
                               count,
                               spools,
                               weight,
                               count,
                               QStringLiteral("Z")};
    for (int c = 0; c < 8; ++c) {
        screen->subMSF->setItem(0, c, new QTableWidgetItem(lineRow[c]));
        EXPECT_LE(test::cellShortfall(screen->subMSF, 0, c), 0) << "line grid " << test::named(screen->subMSF, lineRow[c]);
    }

    // The lot, the denier and the grade are texts: a lot and a grade of
    // letters (the lot "MW-2026/MW", the grade "QQQQQ"), and each of them
    // as long as its master takes it in any one character a clerk types.
    const std::pair<int, QString> texts[] = {{Frm204Challan::LotCol, QStringLiteral("MW-2026/MW")},
                                             {Frm204Challan::GradeCol, QStringLiteral("QQQQQ")}};
    for (const auto& [column, text] : texts) {
        screen->subMSF->setItem(0, column, new QTableWidgetItem(text));
        EXPECT_LE(test::cellShortfall(screen->subMSF, 0, column), 0) << "line grid " << test::named(screen->subMSF, text);
    }
    const std::pair<int, int> textWidths[] = {{Frm204Challan::LotCol, production::LotWidth},
                                              {Frm204Challan::DenierCol, production::DenierWidth},
                                              {Frm204Challan::GradeCol, production::GradeWidth}};
    for (char16_t typed = u'!'; typed <= u'~'; ++typed) {
        for (const auto& [column, width] : textWidths) {
            const QString text(width, QChar(typed));
            screen->subMSF->setItem(0, column, new QTableWidgetItem(text));
            EXPECT_LE(test::cellShortfall(screen->subMSF, 0, column), 0)
                << "line grid " << test::named(screen->subMSF, text);
        }
    }
}

// Enter in the challan number, the party, the delivery party and the rate
// with excise moves on by the screen's one walk, which never lands on a
// button that drops the challan: with New's save not yet possible the caret
// stays, even where Exit stands next in the tab order.
TEST_F(ChallanScreen, EnterFromTheHeaderNeverLandsOnADroppingButton)
{
    screen->atxtParty->setText(QStringLiteral("SHAH TEXTILES"));
    screen->TxtWithExeRate->setText(QStringLiteral("105"));
    const struct {
        const char* name;
        QWidget* field;
    } fields[] = {{"challan number", screen->txtChlno},
                  {"party", screen->atxtParty->textBox()},
                  {"delivery", screen->txtDelCode->textBox()},
                  {"rate with excise", screen->TxtWithExeRate}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QWidget::setTabOrder(f.field, screen->CmdExit);
        f.field->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), f.field);
        QTest::keyClick(f.field, Qt::Key_Tab);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(screen->CmdExit)) << "Tab still reaches E X I T";
        f.field->setFocus(Qt::BacktabFocusReason);
        settle();
        QTest::keyClick(f.field, Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), f.field)
            << "Enter stays: a new challan without a line is not saved; the caret is in "
            << test::focusName().toStdString();
    }
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->LB1->text(), QStringLiteral("12, RING ROAD\n\nSURAT\n\n")) << "the party's Enter ran";
}
