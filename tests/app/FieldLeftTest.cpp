// A field whose Enter fills or checks other fields, typed and then left
// another way than Enter: Tab, Shift+Tab, a click on another field, the
// save's access key pressed in the field, or a click on the save. What its
// Enter fills is filled all the same, and the caret is where the clerk took
// it, on every screen that has such a field.

#include "EntryScreens.h"

#include "challan/entry/screens/Frm204Challan.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "common/screens/Atext.h"
#include "support/EnterWalk.h"
#include "support/FastTyping.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "masters/production/screens/frm109Lotmaster.h"
#include "packing/screens/Frm203Packing.h"
#include "purchase/screens/Frm201Purchase.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace mb;
using test::challanOf;
using test::paymentOf;
using test::journalOf;
using test::itemMasterOf;
using test::packingOf;
using test::purchaseOf;
using mb::test::EntryScreen;

enum class Way { Tab, ShiftTab, Click, SaveKey, SaveClick };

const char* wayName(Way way)
{
    switch (way) {
    case Way::Tab:
        return "Tab";
    case Way::ShiftTab:
        return "Shift+Tab";
    case Way::Click:
        return "a click on another field";
    case Way::SaveKey:
        return "Alt+S, the save's access key";
    case Way::SaveClick:
        return "a click on the save";
    }
    return "";
}

const std::vector<Way> LeavesOnly{Way::Tab, Way::ShiftTab, Way::Click};
const std::vector<Way> EveryWay{Way::Tab, Way::ShiftTab, Way::Click, Way::SaveKey, Way::SaveClick};
// The purchase screens share Alt+S between SAVE and SEARCH: the key only
// takes the caret to the first of them, a button, which is no leave.
const std::vector<Way> EveryWayButTheSharedKey{Way::Tab, Way::ShiftTab, Way::Click, Way::SaveClick};

class FieldLeft : public EntryScreen {
protected:
    void SetUp() override
    {
        EntryScreen::SetUp();
        QSqlDatabase db = company();
        test::addVoucherLedgers(db); // ASHA TEXTILES, of 12, RING ROAD, owes 1250.50
        QStringList profile(accounts::ProfileLines, QString());
        profile[1] = QStringLiteral("7, MILL LANE");
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (150, 'KANTI BROKER', 'BK')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, ProFile, Duepay, GstTNo, Broker) "
                                      "VALUES (151, 'SHAH TEXTILES', ?, 30, '24AAACS1234A1Z5', 150)"),
                   {accounts::joinProfile(profile)});
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
        data::exec(db, QStringLiteral("UPDATE commst SET GstTNo = '24AAACA1234A1Z5', GstPer = 5"));
        // One box of lot M101 (80/34), grade "1 St", packed on 2 March 2026.
        test::expectDone(production::saveLot(db, {QStringLiteral("M101"), QStringLiteral("80/34"),
                                                  QStringLiteral("SD RW")},
                                             std::nullopt));
        test::expectDone(production::addGrade(db, {QStringLiteral("1 St"), QStringLiteral("REG")},
                                              globals().RightsArray, production::GradeModule));
        test::expectDone(packing::saveBox(db, test::slipHeader(), test::boxEntry(1, QStringLiteral("1")), userId(),
                                          test::saveMoment(), globals().RightsArray)
                             .outcome);
    }
};

// A challan dated in the company's year with the box of M101 on its line,
// as Next makes it.
void challanWithALine(QWidget* w)
{
    auto* s = challanOf(w);
    s->DT1->setDate(QDate(2026, 4, 10));
    test::typeOver(s->atxtLot->textBox(), QStringLiteral("M101"));
    QTest::keyClick(s->atxtLot->textBox(), Qt::Key_Return);
    test::settleEvents();
    s->CmdNxt->click();
    test::settleEvents();
    s->TxtRate->setText(QStringLiteral("100"));
}

// The same, its party typed and entered.
void challanForAParty(QWidget* w)
{
    challanWithALine(w);
    test::typeOver(challanOf(w)->atxtParty->textBox(), QStringLiteral("ASHA TEXTILES"));
    QTest::keyClick(challanOf(w)->atxtParty->textBox(), Qt::Key_Return);
    test::settleEvents();
}

void aPayment(QWidget* w)
{
    auto* s = paymentOf(w);
    test::aPaymentToItsNumber(w);
    QTest::keyClick(s->TxtVouno, Qt::Key_Return);
    QTest::keyClicks(s->txtamt, QStringLiteral("500"));
    if (s->TxtChqNo->isEnabled()) {
        s->TxtChqNo->setText(QStringLiteral("7001"));
    }
    test::settleEvents();
}

// The bill is typed to its net amount, which opens its save.
void aBillToItsNet(QWidget* w)
{
    purchaseOf(w)->CmdSaveCredit->setEnabled(true);
}

// The tempo number the next challan starts with.
QString rememberedTempo()
{
    return GetSetting(ExeSettingsAppName(), QStringLiteral("invoice"), QStringLiteral("TempoNo"));
}

TEST_F(FieldLeft, FillsWhatItsEnterFillsAndTheCaretStaysWhereTheClerkTookIt)
{
    struct Case {
        const char* name;
        const char* screen; // the registered screen
        std::function<void(QWidget*)> before;
        std::function<QWidget*(QWidget*)> box; // where the field is typed
        const char* typed;
        std::function<QWidget*(QWidget*)> clicked;   // another field
        std::function<QPushButton*(QWidget*)> save;  // its save button
        std::vector<Way> ways;
        std::function<void(QWidget*)> filled;        // what its Enter fills
        std::function<QWidget*(QWidget*)> tabStop = {}; // where Tab goes on, if its Enter opens it
        std::function<QWidget*(QWidget*)> asked = {};   // where its question takes the caret
        std::function<QWidget*(QWidget*)> backStop = {}; // where Shift+Tab goes back to, if its Enter goes on past it
    };
    QSqlDatabase db = company();
    const std::vector<Way> LeavesAndTheButtonThatUsesIt{Way::Tab, Way::ShiftTab, Way::Click, Way::SaveClick};
    const Case cases[] = {
        {"challan: the party", "Frm204Challan", challanWithALine,
         [](QWidget* w) { return challanOf(w)->atxtParty->textBox(); }, "SHAH TEXTILES",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->cmdSave; }, EveryWay,
         [](QWidget* w) {
             auto* s = challanOf(w);
             EXPECT_EQ(s->AtPayperiod->Text(), QStringLiteral("30")) << "pay term";
             EXPECT_EQ(s->AtBrk->Text(), QStringLiteral("KANTI BROKER"));
             EXPECT_EQ(s->txtSGstPer->text(), QStringLiteral("2.5")) << "SGST";
             EXPECT_EQ(s->txtCGstPer->text(), QStringLiteral("2.5")) << "CGST";
             EXPECT_TRUE(s->LB1->text().contains(QStringLiteral("7, MILL LANE"))) << s->LB1->text().toStdString();
         }},
        {"challan: the delivery place", "Frm204Challan", challanForAParty,
         [](QWidget* w) { return challanOf(w)->txtDelCode->textBox(); }, "SHAH TEXTILES",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->cmdSave; }, EveryWay,
         [](QWidget* w) {
             const QString address = challanOf(w)->albldeladd->text();
             EXPECT_TRUE(address.contains(QStringLiteral("7, MILL LANE"))) << address.toStdString();
         }},
        // The grid is what the box query fills; the save stores the lines
        // Next made from it, and runs no query.
        {"challan: the lot's free boxes", "Frm204Challan",
         [](QWidget* w) { challanOf(w)->DT1->setDate(QDate(2026, 4, 10)); },
         [](QWidget* w) { return challanOf(w)->atxtLot->textBox(); }, "M101",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->cmdSave; }, LeavesOnly,
         [](QWidget* w) {
             auto* s = challanOf(w);
             EXPECT_EQ(s->MSF->rowCount(), 1) << "the box of M101 listed";
             EXPECT_EQ(s->comboGrade->currentText(), QStringLiteral("1 St"));
             EXPECT_EQ(s->txtQual->text(), QStringLiteral("80/34"));
         }},
        // Next takes the boxes the query lists for the lot typed.
        {"challan: the lot's free boxes, taken by Next", "Frm204Challan",
         [](QWidget* w) { challanOf(w)->DT1->setDate(QDate(2026, 4, 10)); },
         [](QWidget* w) { return challanOf(w)->atxtLot->textBox(); }, "M101",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->CmdNxt; },
         {Way::SaveClick},
         [](QWidget* w) {
             const QTableWidget* lines = challanOf(w)->subMSF;
             const auto at = [lines](int column) {
                 const QTableWidgetItem* item = lines->item(0, column);
                 return item ? item->text() : QString();
             };
             EXPECT_EQ(at(challan::Frm204Challan::LotCol), QStringLiteral("M101")) << "a line of M101";
             EXPECT_EQ(at(challan::Frm204Challan::BoxesCol), QStringLiteral("1")) << "with its box";
         }},
        {"payment: the party", "Frm206PayRec", aPayment,
         [](QWidget* w) { return qobject_cast<vouchers::Frm206PayRec*>(w)->AtPName->textBox(); }, "ASHA TEXTILES",
         [](QWidget* w) { return qobject_cast<vouchers::Frm206PayRec*>(w)->TXTDic->textBox(); },
         [](QWidget* w) { return qobject_cast<vouchers::Frm206PayRec*>(w)->CmdSave; }, EveryWay,
         [](QWidget* w) {
             const QString balance = qobject_cast<vouchers::Frm206PayRec*>(w)->lblAmt->text();
             EXPECT_EQ(balance.trimmed(), QStringLiteral("1250.5 Dr.")) << balance.toStdString();
         }},
        // A line is made by its description's Enter, not by the save: the
        // party only opens the line's amount.
        {"journal voucher: the party", "Frm207JVE", {},
         [](QWidget* w) { return qobject_cast<vouchers::Frm207JVE*>(w)->AtParty->textBox(); }, "ASHA TEXTILES",
         [](QWidget* w) { return qobject_cast<vouchers::Frm207JVE*>(w)->TxtDiscr; }, {}, LeavesOnly,
         [](QWidget* w) { EXPECT_TRUE(qobject_cast<vouchers::Frm207JVE*>(w)->TxtDebit->isEnabled()) << "the amount"; },
         [](QWidget* w) { return qobject_cast<vouchers::Frm207JVE*>(w)->TxtDebit; }},
        {"raw-material purchase: the party", "Frm201PurchaseExice", aBillToItsNet,
         [](QWidget* w) { return purchaseOf(w)->AtxtPname->textBox(); }, "ASHA TEXTILES",
         [](QWidget* w) { return purchaseOf(w)->TxtBilno; }, [](QWidget* w) { return purchaseOf(w)->CmdSaveCredit; },
         EveryWayButTheSharedKey,
         [](QWidget* w) {
             const QString address = purchaseOf(w)->LB1->text();
             EXPECT_TRUE(address.contains(QStringLiteral("12, RING ROAD"))) << address.toStdString();
         }},
        {"raw-material purchase: a type that is no group yet", "Frm201PurchaseExice", aBillToItsNet,
         [](QWidget* w) { return purchaseOf(w)->AtPtype->textBox(); }, "LOCAL YARN",
         [](QWidget* w) { return purchaseOf(w)->TxtBilno; }, [](QWidget* w) { return purchaseOf(w)->CmdSaveCredit; },
         EveryWayButTheSharedKey, [](QWidget* w) { EXPECT_TRUE(purchaseOf(w)->FMGroup->isVisible()) << "its class is asked"; },
         {}, [](QWidget* w) { return purchaseOf(w)->CmdGROUP[0]; }},
        {"lot master: the lot", "frm109Lotmaster", {},
         [](QWidget* w) { return qobject_cast<production::frm109Lotmaster*>(w)->Atextlot->textBox(); }, "M101",
         [](QWidget* w) { return qobject_cast<production::frm109Lotmaster*>(w)->Atextqual->textBox(); },
         [](QWidget* w) { return qobject_cast<production::frm109Lotmaster*>(w)->cmdSave; }, EveryWay,
         [](QWidget* w) {
             EXPECT_EQ(qobject_cast<production::frm109Lotmaster*>(w)->Atextden->Text(), QStringLiteral("80/34"));
         }},
        // The number opens the amount; the save reads the amount as it is.
        {"payment: the voucher number", "Frm206PayRec", test::aPaymentToItsNumber,
         [](QWidget* w) { return paymentOf(w)->TxtVouno; }, "7", [](QWidget* w) { return paymentOf(w)->TXTDic->textBox(); },
         {}, LeavesOnly, [](QWidget* w) { EXPECT_FALSE(paymentOf(w)->txtamt->isReadOnly()) << "the amount is open"; },
         [](QWidget* w) { return paymentOf(w)->txtamt; }},
        {"journal voucher: a debit of 0", "Frm207JVE",
         [](QWidget* w) {
             test::typeOver(journalOf(w)->AtParty->textBox(), QStringLiteral("ASHA TEXTILES"));
             QTest::keyClick(journalOf(w)->AtParty->textBox(), Qt::Key_Return);
             test::settleEvents();
         },
         [](QWidget* w) { return journalOf(w)->TxtDebit; }, "0", [](QWidget* w) { return journalOf(w)->TxtDiscr; }, {},
         LeavesOnly, [](QWidget* w) { EXPECT_TRUE(journalOf(w)->TxtCredit->isEnabled()) << "the credit is open"; },
         [](QWidget* w) { return journalOf(w)->TxtCredit; }},
        // The series is chosen from its list, never typed. PRINT prints
        // challans of the series, and commits it as a save does.
        {"challan: the series", "Frm204Challan",
         [db](QWidget* w) {
             data::exec(db, QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl) VALUES (7, 'X', 'N')"));
             challanOf(w)->atxtChalSr->setText(QStringLiteral("X"));
         },
         [](QWidget* w) { return challanOf(w)->atxtChalSr->textBox(); }, "X",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->cmdprint; },
         LeavesAndTheButtonThatUsesIt,
         [db](QWidget* w) {
             EXPECT_EQ(challanOf(w)->txtChlno->text(), QStringLiteral("8")) << "the series' next number";
             data::exec(db, QStringLiteral("DELETE FROM TChalM"));
         }},
        {"challan: the tempo", "Frm204Challan", challanForAParty, [](QWidget* w) { return challanOf(w)->txtTempo; }, "GJ05 T 9",
         [](QWidget* w) { return challanOf(w)->TxtA1; }, [](QWidget* w) { return challanOf(w)->cmdSave; }, EveryWay,
         [](QWidget*) {
             EXPECT_EQ(rememberedTempo(), QStringLiteral("GJ05 T 9")) << "the next challan's tempo";
             // The next opening starts from another tempo again.
             SaveSetting(ExeSettingsAppName(), QStringLiteral("invoice"), QStringLiteral("TempoNo"), QStringLiteral(" "));
         }},
        // Only a step forward skips the denier and quality the lot fills.
        {"packing: the lot", "Frm203Packing", {}, [](QWidget* w) { return packingOf(w)->AtxtLotno->textBox(); }, "M101",
         [](QWidget* w) { return packingOf(w)->TxtSz; }, {}, LeavesOnly,
         [](QWidget* w) {
             EXPECT_EQ(packingOf(w)->Text1->text(), QStringLiteral("80/34"));
             EXPECT_EQ(packingOf(w)->Text2->text(), QStringLiteral("SD RW"));
         },
         [](QWidget* w) { return packingOf(w)->ComPtype; }, {}, [](QWidget* w) { return packingOf(w)->ComPro; }},
        // The lot frame opens beside the lot: Tab goes into it.
        {"packing: a lot not in the master", "Frm203Packing", {},
         [](QWidget* w) { return packingOf(w)->AtxtLotno->textBox(); }, "N77",
         [](QWidget* w) { return packingOf(w)->TxtSz; }, {}, LeavesOnly,
         [](QWidget* w) {
             EXPECT_TRUE(packingOf(w)->framlotmst->isVisible()) << "the lot frame";
             EXPECT_EQ(packingOf(w)->Atextlot->Text(), QStringLiteral("N77"));
         },
         [](QWidget* w) { return packingOf(w)->Atextlot->textBox(); }},
        // A weight of 0.2 kg and more is a plastic tube.
        {"packing: the tube weight", "Frm203Packing",
         [](QWidget* w) {
             test::typeOver(packingOf(w)->Text3, QStringLiteral("0.1"));
             QTest::keyClick(packingOf(w)->Text3, Qt::Key_Return);
             test::settleEvents();
         },
         [](QWidget* w) { return packingOf(w)->Text3; }, "0.25", [](QWidget* w) { return packingOf(w)->TxtSz; }, {},
         LeavesOnly,
         [](QWidget* w) {
             EXPECT_TRUE(packingOf(w)->Optube[0]->isChecked()) << "Plastic";
             EXPECT_EQ(packingOf(w)->Text3->text(), QStringLiteral("0.250"));
             EXPECT_EQ(GetSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt")),
                       QStringLiteral("0.250"))
                 << "the next opening's weight";
             // The next opening starts from no weight again.
             SaveSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt"), QStringLiteral("0"));
         }},
        // Series A holds box 1, series B none: a new slip of series A
        // proposes box 2, series B box 1.
        {"packing: the series", "Frm203Packing",
         [](QWidget* w) {
             packingOf(w)->txtBxSr->setText(QStringLiteral("A"));
             packingOf(w)->CmdNewCredit->click();
             test::settleEvents();
         },
         [](QWidget* w) { return packingOf(w)->txtBxSr; }, "B", [](QWidget* w) { return packingOf(w)->TxtSz; }, {},
         LeavesOnly,
         [](QWidget* w) {
             auto* s = packingOf(w);
             const QTableWidgetItem* boxNo = s->MSF->item(s->MSF->rowCount() - 1, packing::Frm203Packing::BoxNoCol);
             EXPECT_EQ(boxNo ? boxNo->text() : QString(), QStringLiteral("1")) << "the series' first box";
         }},
        // The edit save stores the name as typed: only a leave loads the
        // item it names.
        {"item master: the name of an item to edit", "Frm104ItemMaster",
         [db](QWidget* w) {
             production::ItemEntry e;
             e.name = QStringLiteral("POY");
             e.group = QStringLiteral("YARN");
             e.rate = QStringLiteral("12");
             e.unit = QStringLiteral("Kg");
             test::expectDone(production::addItem(db, e));
             itemMasterOf(w)->CHANGEATEXT();
         },
         [](QWidget* w) { return itemMasterOf(w)->AtxtItemED->textBox(); }, "POY",
         [](QWidget* w) { return itemMasterOf(w)->TxtSalRt; }, [](QWidget* w) { return itemMasterOf(w)->CmdSave; },
         LeavesOnly,
         [db](QWidget* w) {
             EXPECT_EQ(itemMasterOf(w)->TxtiteRT->text(), QStringLiteral("12")) << "its rate";
             EXPECT_EQ(itemMasterOf(w)->ComIteUN->currentText(), QStringLiteral("Kg")) << "its unit";
             data::exec(db, QStringLiteral("DELETE FROM TMITEM"));
         }},
    };
    for (const Case& c : cases) {
        for (const Way way : c.ways) {
            SCOPED_TRACE(std::string(c.name) + ", left by " + wayName(way));
            const QString name = QString::fromLatin1(c.screen);
            const QPointer<QWidget> screen = menu->openScreen(name);
            ASSERT_NE(screen, nullptr);
            QTest::qWait(20); // the screen places itself and its caret first
            settle();
            if (c.before) {
                c.before(screen);
            }
            QWidget* box = c.box(screen);
            test::typeOver(box, QString::fromLatin1(c.typed));
            ASSERT_EQ(box->property("text").toString(), QString::fromLatin1(c.typed));
            dialogs.asked.clear();
            dialogs.answers = {Answer::No, Answer::No, Answer::No}; // nothing is stored
            switch (way) {
            case Way::Tab:
                QTest::keyClick(box, Qt::Key_Tab);
                break;
            case Way::ShiftTab:
                QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Way::Click:
                QTest::mouseClick(c.clicked(screen), Qt::LeftButton);
                break;
            case Way::SaveKey:
                QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
                QTest::qWait(250); // an access key presses its button after a moment
                break;
            case Way::SaveClick:
                QTest::mouseClick(c.save(screen), Qt::LeftButton);
                break;
            }
            settle();
            c.filled(screen);
            QWidget* focused = QApplication::focusWidget();
            if (c.asked) {
                EXPECT_EQ(focused, c.asked(screen)) << test::focusName().toStdString();
            } else if (way == Way::Click) {
                EXPECT_EQ(focused, c.clicked(screen)) << test::focusName().toStdString();
            } else if (way == Way::Tab && c.tabStop) {
                EXPECT_EQ(focused, c.tabStop(screen)) << test::focusName().toStdString();
            } else if (way == Way::ShiftTab && c.backStop) {
                EXPECT_EQ(focused, c.backStop(screen)) << test::focusName().toStdString();
            }
            if (way == Way::Tab || way == Way::ShiftTab) {
                EXPECT_NE(focused, box) << "left as the clerk left it";
            }
            EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("No Record"))) << dialogs.messages().join(u'|').toStdString();
            closeScreen(name);
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A payment typed by a fast clerk, each field left by Tab with no pause:
// the voucher number the screen proposes opens the amount as its Enter
// does, and the amount typed at once is the amount.
TEST_F(FieldLeft, APaymentTypedWithNoPauseTakesItsAmount)
{
    const QString name = QStringLiteral("Frm206PayRec");
    const QPointer<QWidget> screen = menu->openScreen(name);
    ASSERT_NE(screen, nullptr);
    QTest::qWait(20); // the screen places itself and its caret first
    settle();
    auto* s = paymentOf(screen);
    s->AtPName->textBox()->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    dialogs.asked.clear();
    test::typeFast({{Qt::Key_unknown, QStringLiteral("ASHA TEXTILES")},
                    {Qt::Key_Tab, {}},
                    {Qt::Key_unknown, QStringLiteral("10072026")},
                    {Qt::Key_Tab, {}},
                    {Qt::Key_Tab, {}},
                    {Qt::Key_unknown, QStringLiteral("500")}});
    settle();
    EXPECT_FALSE(s->TxtVouno->text().isEmpty()) << "a number proposed";
    EXPECT_EQ(s->txtamt->text(), QStringLiteral("500"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtamt) << test::focusName().toStdString();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    closeScreen(name);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
