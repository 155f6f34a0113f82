// The party typed whole and left any way (Enter, Tab, Shift+Tab, a click on
// another field, or not at all before the save), then the challan saved: the
// invoice holds the party's GST split, payment period and broker
// as it does when the party is left by Enter. A party its Enter does not find
// stops the save with the Enter's message, and nothing is stored.

#include "ChallanScreenFixture.h"

#include "common/screens/Atext.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace mb;
using namespace mb::challan;

enum class Way { Enter, Tab, ShiftTab, ClickOnLot, Save };

class ChallanLeave : public test::ChallanScreen {
protected:
    void SetUp() override
    {
        ChallanScreen::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (150, 'KANTI BROKER', 'BK')"));
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET Broker = 150 WHERE ledcd = 101"));
    }

    // The rest of the challan after the party: lot M101 listed, Next, the
    // commodity and a rate of 100.
    void restOfChallan()
    {
        screen->atxtLot->setText(QStringLiteral("M101"));
        enterIn(screen->atxtLot->textBox());
        screen->CmdNxt->click();
        settle();
        screen->comboComdity->setCurrentIndex(0);
        screen->TxtRate->setText(QStringLiteral("100"));
    }

    QVariantList invoiceRow()
    {
        const auto r = data::rows(db, QStringLiteral("SELECT SGstPer, CGstPer, IGstPer, PayTerm, BrockCode FROM TInvM "
                                                     "WHERE sr = 'T' AND invno = 1"));
        return r.isEmpty() ? QVariantList() : r.constFirst();
    }
};

std::string wayName(Way way)
{
    switch (way) {
    case Way::Enter:
        return "Enter";
    case Way::Tab:
        return "Tab";
    case Way::ShiftTab:
        return "ShiftTab";
    case Way::ClickOnLot:
        return "ClickOnTheLot";
    case Way::Save:
        return "StraightToTheSave";
    }
    return {};
}

class ChallanPartyLeft : public ChallanLeave, public ::testing::WithParamInterface<Way> {};

TEST_P(ChallanPartyLeft, GivesTheInvoiceItsTaxTermAndBroker)
{
    const Way way = GetParam();
    screen->DT1->setDate(QDate(2026, 4, 10));
    if (way == Way::Save) {
        // The party typed last: the save is pressed with the caret still in
        // it, never having left it.
        restOfChallan();
    }
    screen->atxtParty->textBox()->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(screen->atxtParty->textBox(), QStringLiteral("SHAH TEXTILES"));
    settle();
    QWidget* box = screen->atxtParty->textBox();
    switch (way) {
    case Way::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Way::Tab:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case Way::ShiftTab:
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Way::ClickOnLot:
        QTest::mouseClick(screen->atxtLot->textBox(), Qt::LeftButton);
        break;
    case Way::Save:
        break;
    }
    settle();
    if (way == Way::Save) {
        ASSERT_TRUE(screen->atxtParty->isAncestorOf(QApplication::focusWidget())) << "the party never left";
        EXPECT_NE(screen->AtPayperiod->Text(), QStringLiteral("30")) << "nothing filled before the save";
    } else {
        EXPECT_EQ(screen->AtPayperiod->Text(), QStringLiteral("30")) << "filled as the party is left";
        EXPECT_EQ(screen->AtBrk->Text(), QStringLiteral("KANTI BROKER"));
        restOfChallan();
    }
    saveAnsweringYes();
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("New Record Inserted")))
        << dialogs.messages().join(u'|').toStdString();
    const QVariantList row = invoiceRow();
    ASSERT_EQ(row.size(), 5);
    EXPECT_DOUBLE_EQ(row[0].toDouble(), 2.5) << "SGST";
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 2.5) << "CGST";
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 0) << "IGST";
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 30) << "pay term";
    EXPECT_EQ(row[4].toInt(), 150) << "broker";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfLeaving, ChallanPartyLeft,
                         ::testing::Values(Way::Enter, Way::Tab, Way::ShiftTab, Way::ClickOnLot, Way::Save),
                         [](const ::testing::TestParamInfo<Way>& info) { return wayName(info.param); });

// A party that is no ledger, typed and left by a click, is refused as its
// Enter refuses it (once, the caret back in the party); a save pressed while
// it still stands stores nothing.
TEST_F(ChallanLeave, AnUnknownPartyIsRefusedOnLeavingAndStopsTheSave)
{
    screen->DT1->setDate(QDate(2026, 4, 10));
    restOfChallan();

    screen->atxtParty->textBox()->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(screen->atxtParty->textBox(), QStringLiteral("SHAHX"));
    dialogs.asked.clear();
    QTest::mouseClick(screen->TxtRate, Qt::LeftButton);
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("No Record")});
    EXPECT_TRUE(screen->atxtParty->isAncestorOf(QApplication::focusWidget())) << "the caret back in the party";

    // Pressed without leaving the party: the same refusal, before the
    // question, and nothing saved.
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    screen->cmdSave->click();
    settle();
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral(" Save Challan ? ")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM"), 0);
}

// The rate with excise typed, the rate left empty and the save pressed at
// once: the rate it gives is taken first, so the bill is not 0 and the save
// goes on to its question.
TEST_F(ChallanLeave, ARateWithExciseTypedAndNotLeftGivesTheBillItsRate)
{
    screen->DT1->setDate(QDate(2026, 4, 10));
    screen->atxtParty->setText(QStringLiteral("SHAH TEXTILES"));
    enterIn(screen->atxtParty->textBox());
    restOfChallan();
    screen->TxtRate->clear();
    ASSERT_EQ(screen->txtBillAmt->text().toDouble(), 0.0);
    screen->TxtWithExeRate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(screen->TxtWithExeRate, QStringLiteral("105"));
    dialogs.asked.clear();
    dialogs.answers = {Answer::No};
    QTest::keyClick(screen->TxtWithExeRate, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(250); // an access key presses its button after a moment
    settle();
    EXPECT_EQ(screen->TxtRate->text(), QStringLiteral("105"));
    EXPECT_GT(screen->txtBillAmt->text().toDouble(), 0.0);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral(" Save Challan ? ")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM"), 0);
}

} // namespace
