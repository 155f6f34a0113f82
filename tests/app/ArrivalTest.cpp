// What a field does as the caret arrives (a proposed number, a time stamp,
// a check, a list dropped down, a date selected to be typed over, the save
// opened by a total) runs when the clerk moves to it: Tab or Shift+Tab, a
// click, the screen's own move. The caret given back to the field (a
// message box closed, the main menu opened and closed with Escape, another
// window and this one again, a pick list closed, another screen and back)
// runs nothing, and what the clerk typed there stays.
//
// The ways back give the focus as Qt gives it on a desktop: a dialog or
// another window with ActiveWindowFocusReason once the window manager
// gives this window the front again (the offscreen platform has none, so
// the test does that part), the menu and a list with PopupFocusReason and
// MenuBarFocusReason, another screen with OtherFocusReason.

#include "EntryScreens.h"

#include "challan/entry/screens/Frm204Challan.h"
#include "common/Globals.h"
#include "common/Runtime.h"
#include "common/screens/Arrivals.h"
#include "common/screens/Atext.h"
#include "common/screens/LeaveActions.h"
#include "data/Db.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/screens/Frm101GroupMaster.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "masters/production/screens/Frm1041ItemEdit.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "packing/screens/Frm203Packing.h"
#include "purchase/screens/DateBox.h"
#include "purchase/screens/Frm201Purchase.h"
#include "support/EnterWalk.h"
#include "support/FastTyping.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace mb;
using test::challanOf;
using test::paymentOf;
using test::journalOf;
using test::ledgerOf;
using test::itemMasterOf;
using test::packingOf;
using test::purchaseOf;
using mb::test::EntryScreen;

bool holdsCaret(const QWidget* field)
{
    return isPartOf(QApplication::focusWidget(), field);
}

// A field with work on arrival.
struct Case {
    const char* name;
    const char* screen; // the registered screen
    std::function<void(QWidget*)> before;     // the screen brought to the field
    std::function<QWidget*(QWidget*)> field;  // the field as the screen knows it
    std::function<QWidget*(QWidget*)> box;    // where the caret lands in it
    std::function<QWidget*(QWidget*)> from;   // a field the clerk comes from
    std::optional<Qt::Key> tab;               // Tab or Backtab from there to the field, if either goes there
    const char* typed;                        // what the clerk types in it, if anything
    std::function<void(QWidget*)> unmark;     // undoes what its arrival did, as the screen would
    std::function<bool(QWidget*)> ran;        // whether its arrival ran since
    // Its arrival puts a value in the field itself (a number, a time, an
    // amount).
    bool fillsTheField = false;
};

// A new ledger account up to its opening balance, the balance's sign
// chosen, which opens it.
void aLedgerToItsBalance(QWidget* w)
{
    auto* s = ledgerOf(w);
    test::typeOver(s->txtLednm, QStringLiteral("NEW PARTY"));
    s->AtGroup->setText(QStringLiteral("SUNDRY CREDITORS"));
    s->AtxtSubGNmae->setText(QStringLiteral("SUPPLIERS"));
    QTest::mouseClick(s->Option1[0], Qt::LeftButton);
    test::settleEvents();
}

// A journal voucher's party entered: its amount opens.
void aJournalParty(QWidget* w)
{
    auto* s = journalOf(w);
    test::typeOver(s->AtParty->textBox(), QStringLiteral("ASHA TEXTILES"));
    QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
    test::settleEvents();
}

// ... and a debit of 0 entered: the credit opens.
void aJournalCredit(QWidget* w)
{
    aJournalParty(w);
    auto* s = journalOf(w);
    test::typeOver(s->TxtDebit, QStringLiteral("0"));
    QTest::keyClick(s->TxtDebit, Qt::Key_Return);
    test::settleEvents();
}

// The amount box holds the 0 the screen puts in between lines, and the
// voucher is 100 short on the box's side: its arrival offers 100.
void unbalance(QLineEdit* box, QLineEdit* otherSidesTotal)
{
    vouchers::Frm207JVE* s = nullptr;
    for (QWidget* p = box; p && !s; p = p->parentWidget()) {
        s = journalOf(p);
    }
    s->TxtD->setText(QStringLiteral("0"));
    s->TxtC->setText(QStringLiteral("0"));
    otherSidesTotal->setText(QStringLiteral("100"));
    box->setText(QStringLiteral("0"));
}

// The item master's units drop down below the unit, in the main window.
QListWidget* unitList(QWidget* w)
{
    return w->window()->findChild<QListWidget*>(QStringLiteral("ComIteUNList"));
}

QLineEdit* lineOf(QWidget* box)
{
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(box);
}

std::vector<Case> fieldsWithWorkOnArrival()
{
    return {
        // The next number of the series is proposed.
        {"payment: the voucher number", "Frm206PayRec", test::aPaymentToItsNumber,
         [](QWidget* w) { return paymentOf(w)->TxtVouno; }, [](QWidget* w) { return paymentOf(w)->TxtVouno; },
         [](QWidget* w) { return paymentOf(w)->Trndt; }, Qt::Key_Tab, "77",
         [](QWidget* w) { paymentOf(w)->TxtVouno->setText(QStringLiteral("555")); },
         [](QWidget* w) { return paymentOf(w)->TxtVouno->text() != QLatin1String("555"); }, true},
        // A new challan's time is stamped (the box takes no Tab).
        {"challan: the time", "Frm204Challan", {}, [](QWidget* w) { return challanOf(w)->Text1; },
         [](QWidget* w) { return challanOf(w)->Text1; }, [](QWidget* w) { return challanOf(w)->TxtA1; },
         std::nullopt, "10:30", [](QWidget* w) { challanOf(w)->Text1->setText(QStringLiteral("77:77")); },
         [](QWidget* w) { return challanOf(w)->Text1->text() != QLatin1String("77:77"); }, true},
        // The group and sub-group are checked: a group not in the master is
        // refused with a message.
        {"ledger master: the opening balance", "frm103LedMaster", aLedgerToItsBalance,
         [](QWidget* w) { return ledgerOf(w)->txtbalop; }, [](QWidget* w) { return ledgerOf(w)->txtbalop; },
         [](QWidget* w) { return ledgerOf(w)->Option1[0]; }, std::nullopt, "500",
         [](QWidget* w) { ledgerOf(w)->AtGroup->setText(QStringLiteral("NO SUCH GROUP")); }, {}},
        // The amount that balances the voucher is offered, selected.
        {"journal voucher: the debit", "Frm207JVE", aJournalParty, [](QWidget* w) { return journalOf(w)->TxtDebit; },
         [](QWidget* w) { return journalOf(w)->TxtDebit; }, [](QWidget* w) { return journalOf(w)->AtParty->textBox(); },
         Qt::Key_Tab, "250", [](QWidget* w) { unbalance(journalOf(w)->TxtDebit, journalOf(w)->TxtC); },
         [](QWidget* w) { return journalOf(w)->TxtDebit->text() != QLatin1String("0"); }, true},
        {"journal voucher: the credit", "Frm207JVE", aJournalCredit,
         [](QWidget* w) { return journalOf(w)->TxtCredit; }, [](QWidget* w) { return journalOf(w)->TxtCredit; },
         [](QWidget* w) { return journalOf(w)->TxtDebit; }, Qt::Key_Tab, "250",
         [](QWidget* w) { unbalance(journalOf(w)->TxtCredit, journalOf(w)->TxtD); },
         [](QWidget* w) { return journalOf(w)->TxtCredit->text() != QLatin1String("0"); }, true},
        // The remembered tube weight is brought.
        {"packing: the entry type", "Frm203Packing", {}, [](QWidget* w) { return packingOf(w)->ATentype; },
         [](QWidget* w) { return packingOf(w)->ATentype->textBox(); }, [](QWidget* w) { return packingOf(w)->ComPro; },
         std::nullopt, "B", [](QWidget* w) { packingOf(w)->Text3->setText(QStringLiteral("9.99")); },
         [](QWidget* w) { return packingOf(w)->Text3->text() != QLatin1String("9.99"); }},
        // The grades are read again.
        {"packing: the grade", "Frm203Packing", {}, [](QWidget* w) { return packingOf(w)->ComPtype; },
         [](QWidget* w) { return packingOf(w)->ComPtype; }, [](QWidget* w) { return packingOf(w)->Combo2; },
         Qt::Key_Backtab, nullptr, [](QWidget* w) { packingOf(w)->ComPtype->addItem(QStringLiteral("GONE")); },
         [](QWidget* w) { return packingOf(w)->ComPtype->findText(QStringLiteral("GONE")) < 0; }},
        // The units stored drop down.
        {"item master: the unit", "Frm104ItemMaster", {}, [](QWidget* w) { return itemMasterOf(w)->ComIteUN; },
         [](QWidget* w) { return itemMasterOf(w)->ComIteUN; }, [](QWidget* w) { return itemMasterOf(w)->TxtSalRt; },
         Qt::Key_Tab, "Nos",
         [](QWidget* w) {
             if (QListWidget* list = unitList(w)) {
                 list->hide();
             }
         },
         [](QWidget* w) { return unitList(w) && unitList(w)->isVisible(); }},
        // A date is selected whole, to be typed over.
        {"raw-material purchase: the entry date", "Frm201PurchaseExice", {},
         [](QWidget* w) { return purchaseOf(w)->DtEntdt; }, [](QWidget* w) { return purchaseOf(w)->DtEntdt->box(); },
         [](QWidget* w) { return purchaseOf(w)->Command2; }, Qt::Key_Tab, "15062026",
         [](QWidget* w) { purchaseOf(w)->DtEntdt->box()->deselect(); },
         [](QWidget* w) { return purchaseOf(w)->DtEntdt->box()->hasSelectedText(); }},
        {"raw-material purchase: the bill date", "Frm201PurchaseExice", {},
         [](QWidget* w) { return purchaseOf(w)->DtBilldt; }, [](QWidget* w) { return purchaseOf(w)->DtBilldt->box(); },
         [](QWidget* w) { return purchaseOf(w)->TxtBilno; }, Qt::Key_Tab, "16062026",
         [](QWidget* w) { purchaseOf(w)->DtBilldt->box()->deselect(); },
         [](QWidget* w) { return purchaseOf(w)->DtBilldt->box()->hasSelectedText(); }},
        // A gross above 0 opens the save.
        {"raw-material purchase: the gross", "Frm201PurchaseExice",
         [](QWidget* w) { purchaseOf(w)->TxtToAmt->setText(QStringLiteral("100")); },
         [](QWidget* w) { return purchaseOf(w)->TxtToAmt; }, [](QWidget* w) { return purchaseOf(w)->TxtToAmt; },
         [](QWidget* w) { return purchaseOf(w)->txtRmark; }, Qt::Key_Tab, nullptr,
         [](QWidget* w) { purchaseOf(w)->CmdSaveCredit->setEnabled(false); },
         [](QWidget* w) { return purchaseOf(w)->CmdSaveCredit->isEnabled(); }},
        // The net opens the save.
        {"raw-material purchase: the net", "Frm201PurchaseExice", {},
         [](QWidget* w) { return purchaseOf(w)->TxtNtamt; }, [](QWidget* w) { return purchaseOf(w)->TxtNtamt; },
         [](QWidget* w) { return purchaseOf(w)->TxtToAmt; }, std::nullopt, "100",
         [](QWidget* w) { purchaseOf(w)->CmdSaveCredit->setEnabled(false); },
         [](QWidget* w) { return purchaseOf(w)->CmdSaveCredit->isEnabled(); }},
    };
}

enum class Back { MessageBox, MenuEscape, MenuBarAlt, AnotherWindow, PickList, AnotherScreen };

const char* backName(Back way)
{
    switch (way) {
    case Back::MessageBox:
        return "a message box closed";
    case Back::MenuEscape:
        return "the main menu opened and closed with Escape";
    case Back::MenuBarAlt:
        return "Alt to the menu bar, then Escape";
    case Back::AnotherWindow:
        return "another window activated, then this one";
    case Back::PickList:
        return "a pick list closed";
    case Back::AnotherScreen:
        return "another screen, then Ctrl+Tab back";
    }
    return "";
}

enum class Move { Tab, Click, ScreensOwn };

const char* moveName(Move move)
{
    switch (move) {
    case Move::Tab:
        return "Tab (or Shift+Tab) in";
    case Move::Click:
        return "a click in";
    case Move::ScreensOwn:
        return "the screen's own move";
    }
    return "";
}

class Arrival : public EntryScreen {
protected:
    void SetUp() override
    {
        EntryScreen::SetUp();
        QSqlDatabase db = company();
        test::addVoucherLedgers(db); // ASHA TEXTILES, CHETAN FABRICS, ...
        test::expectDone(production::addGrade(db, {QStringLiteral("1 St"), QStringLiteral("REG")},
                                              globals().RightsArray, production::GradeModule));
        production::ItemEntry item;
        item.name = QStringLiteral("POY");
        item.group = QStringLiteral("YARN");
        item.rate = QStringLiteral("12");
        item.unit = QStringLiteral("Kg");
        test::expectDone(production::addItem(db, item));
    }

    QWidget* open(const char* name)
    {
        QWidget* screen = menu->openScreen(QString::fromLatin1(name));
        QTest::qWait(20); // the screen places itself and its caret first
        settle();
        return screen;
    }

    static void settleAll()
    {
        settle();
        QTest::qWait(20);
        settle();
    }

    // A yarn item of the master beside POY, at a rate of 30 a Kg.
    void addYarn(const QString& name)
    {
        production::ItemEntry e;
        e.name = name;
        e.group = QStringLiteral("YARN");
        e.rate = QStringLiteral("30");
        e.unit = QStringLiteral("Kg");
        test::expectDone(production::addItem(company(), e));
    }

    // `change` on a connection of another user's to the company.
    void byAnotherUser(const std::function<void(const QSqlDatabase&)>& change)
    {
        const QString otherUser = QStringLiteral("otherUser");
        change(data::openDatabase(otherUser, company().databaseName(), data::DbKind::Company));
        data::closeDatabase(otherUser);
    }

    // The window manager gives the front back to the main window.
    void frontBack()
    {
        if (QApplication::activeWindow() != menu.get()) {
            QApplication::setActiveWindow(menu.get());
        }
        settleAll();
    }

    void giveBack(Back way)
    {
        QWidget* had = QApplication::focusWidget();
        switch (way) {
        case Back::MessageBox: {
            QMessageBox box(QMessageBox::Information, QStringLiteral("millbook"), QStringLiteral("Noted"),
                            QMessageBox::Ok, menu.get());
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            QApplication::setActiveWindow(&box);
            settleAll();
            EXPECT_NE(QApplication::focusWidget(), had) << "the box took the caret";
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
            settleAll();
            EXPECT_FALSE(box.isVisible());
            frontBack();
            break;
        }
        case Back::MenuEscape: {
            QMenuBar* bar = menu->menuBar();
            ASSERT_FALSE(bar->actions().isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
            settleAll();
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << "the menu opened";
            QTest::keyClick(popup, Qt::Key_Escape);
            settleAll();
            // The menu closed leaves the bar in its keyboard mode; Escape
            // again gives the caret back.
            if (bar->hasFocus()) {
                QTest::keyClick(bar, Qt::Key_Escape);
                settleAll();
            }
            break;
        }
        case Back::MenuBarAlt: {
            QTest::keyClick(had, Qt::Key_Alt, Qt::AltModifier);
            settleAll();
            QMenuBar* bar = menu->menuBar();
            EXPECT_TRUE(bar->hasFocus()) << "Alt went to the menu bar";
            QTest::keyClick(bar->hasFocus() ? static_cast<QWidget*>(bar) : had, Qt::Key_Escape);
            settleAll();
            break;
        }
        case Back::AnotherWindow: {
            QWidget other;
            auto* line = new QLineEdit(&other);
            other.resize(200, 80);
            other.show();
            QApplication::setActiveWindow(&other);
            line->setFocus();
            settleAll();
            EXPECT_EQ(QApplication::focusWidget(), line) << "the other window has the caret";
            frontBack();
            break;
        }
        case Back::PickList: {
            QListWidget list;
            list.setWindowFlags(Qt::Popup);
            list.addItems({QStringLiteral("ONE"), QStringLiteral("TWO")});
            list.resize(120, 80);
            list.show();
            settleAll();
            EXPECT_EQ(QApplication::activePopupWidget(), &list);
            list.close();
            settleAll();
            break;
        }
        case Back::AnotherScreen: {
            QWidget* other = open("Frm102SubGroupMaster");
            ASSERT_NE(other, nullptr);
            EXPECT_TRUE(other->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            settleAll();
            other->parentWidget()->close();
            settleAll();
            break;
        }
        }
    }

    // `body` for each move of the clerk's that brings the caret to the
    // field, on the field's screen opened anew and brought to it.
    void eachMove(const Case& c, const std::function<void(Move, const QPointer<QWidget>&)>& body)
    {
        for (const Move move : {Move::Tab, Move::Click, Move::ScreensOwn}) {
            if (move == Move::Tab && !c.tab) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + ", " + moveName(move));
            const QPointer<QWidget> screen = open(c.screen);
            ASSERT_NE(screen, nullptr);
            if (c.before) {
                c.before(screen);
            }
            body(move, screen);
            test::closeEveryScreen(menu.get());
        }
    }

    void moveIn(Move move, const Case& c, QWidget* screen)
    {
        QWidget* box = c.box(screen);
        switch (move) {
        case Move::Tab:
            QTest::keyClick(c.from(screen), Qt::Key_Tab,
                            *c.tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case Move::Click:
            if (QLineEdit* line = lineOf(box)) {
                QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
            } else {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
            break;
        case Move::ScreensOwn:
            box->setFocus();
            break;
        }
        settleAll();
        // A click on a combo box opens its list: closed, it gives the caret
        // back.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            settleAll();
        }
    }
};

// A check whose message the double answers: what ran is what was asked.
bool asked(const test::ScriptedDialogs& dialogs)
{
    return !dialogs.asked.empty();
}

TEST_F(Arrival, TheCaretGivenBackRunsNothingAndKeepsWhatWasTyped)
{
    const Back ways[] = {Back::MessageBox, Back::MenuEscape, Back::MenuBarAlt, Back::AnotherWindow, Back::PickList,
                         Back::AnotherScreen};
    for (const Case& c : fieldsWithWorkOnArrival()) {
        SCOPED_TRACE(c.name);
        const QPointer<QWidget> screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        if (c.before) {
            c.before(screen);
        }
        // The clerk comes to the field and types in it.
        c.from(screen)->setFocus();
        settleAll();
        c.box(screen)->setFocus(Qt::TabFocusReason);
        settleAll();
        ASSERT_TRUE(holdsCaret(c.field(screen))) << test::focusName().toStdString();
        QLineEdit* line = lineOf(c.box(screen));
        if (c.typed) {
            ASSERT_NE(line, nullptr);
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, QString::fromLatin1(c.typed));
            settleAll();
            ASSERT_TRUE(line->isModified());
        }
        const QString typed = line ? line->text() : QString(); // a date box puts in its slashes
        // What the clerk typed stays, each way; then, the field as its
        // arrival left it undone, nothing runs again.
        for (const bool typedOnly : {true, false}) {
            if (typedOnly && !c.typed) {
                continue;
            }
            for (const Back way : ways) {
                SCOPED_TRACE(std::string(backName(way)) + (typedOnly ? ", what was typed" : ", its work undone"));
                if (!typedOnly) {
                    c.unmark(screen);
                }
                dialogs.asked.clear();
                const QString shown = line ? line->text() : QString();
                giveBack(way);
                ASSERT_NE(screen, nullptr);
                EXPECT_TRUE(holdsCaret(c.field(screen)))
                    << "the caret is back in the field, not " << test::focusName().toStdString();
                if (line) {
                    EXPECT_EQ(line->text(), shown) << "what the box showed stays";
                }
                if (typedOnly) {
                    EXPECT_EQ(line->text(), typed) << "what the clerk typed stays";
                } else {
                    EXPECT_FALSE(c.ran ? c.ran(screen) : asked(dialogs))
                        << "the arrival ran again: " << dialogs.messages().join(u'|').toStdString();
                }
                // A caret not given back is put back in the field's own box,
                // for the next way.
                if (!holdsCaret(c.field(screen))) {
                    c.box(screen)->setFocus(Qt::PopupFocusReason);
                    settleAll();
                }
            }
        }
        test::closeEveryScreen(menu.get());
    }
}

TEST_F(Arrival, TheClerksMoveToTheFieldRunsIt)
{
    for (const Case& c : fieldsWithWorkOnArrival()) {
        eachMove(c, [&](Move move, const QPointer<QWidget>& screen) {
            c.from(screen)->setFocus();
            settleAll();
            ASSERT_TRUE(holdsCaret(c.from(screen))) << test::focusName().toStdString();
            c.unmark(screen);
            dialogs.asked.clear();
            moveIn(move, c, screen);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(c.ran ? c.ran(screen) : asked(dialogs)) << "the arrival ran";
            if (!c.ran) {
                EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("PLEASE CHECK THE GROUP NAME....")});
            }
        });
    }
}

// The clerk who typed over what the field's arrival put in, went on and
// comes back by any move finds what he typed: arriving again replaces
// nothing.
TEST_F(Arrival, ComingBackToAFieldKeepsWhatTheClerkTypedOverItsValue)
{
    for (const Case& c : fieldsWithWorkOnArrival()) {
        if (!c.fillsTheField) {
            continue;
        }
        eachMove(c, [&](Move move, const QPointer<QWidget>& screen) {
            c.from(screen)->setFocus();
            settleAll();
            c.box(screen)->setFocus(Qt::TabFocusReason);
            settleAll();
            QLineEdit* line = lineOf(c.box(screen));
            ASSERT_NE(line, nullptr);
            line->selectAll();
            QTest::keyClicks(line, QString::fromLatin1(c.typed));
            settleAll();
            ASSERT_EQ(line->text(), QString::fromLatin1(c.typed));
            // Away to the field it came from, by the screen (a Tab would
            // run the field's own leave, which may take the caret further).
            c.from(screen)->setFocus();
            settleAll();
            ASSERT_TRUE(holdsCaret(c.from(screen))) << test::focusName().toStdString();
            moveIn(move, c, screen);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(holdsCaret(c.field(screen))) << test::focusName().toStdString();
            EXPECT_EQ(line->text(), QString::fromLatin1(c.typed));
        });
    }
}

// The group and item masters begin a new entry when brought back from
// another screen: never over what the clerk typed there, and as before
// where nothing was typed (the screen's own fillings are no typing).
TEST_F(Arrival, AMasterBroughtBackFromAnotherScreenKeepsWhatTheClerkTyped)
{
    struct Master {
        const char* screen;
        std::function<QLineEdit*(QWidget*)> typedBox;  // a box the clerk types in
        std::function<QLineEdit*(QWidget*)> filledBox; // a box the screen fills on a new entry
    };
    const Master masters[] = {
        {"Frm101GroupMaster", [](QWidget* w) { return qobject_cast<accounts::Frm101GroupMaster*>(w)->txtgName; },
         [](QWidget* w) { return qobject_cast<accounts::Frm101GroupMaster*>(w)->TxtgCode; }},
        {"Frm104ItemMaster", [](QWidget* w) { return itemMasterOf(w)->AtxtIteNM->textBox(); },
         [](QWidget* w) { return itemMasterOf(w)->TxtIteNO; }},
    };
    for (const Master& m : masters) {
        SCOPED_TRACE(m.screen);
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(typed ? "a name typed" : "nothing typed");
            const QPointer<QWidget> screen = open(m.screen);
            ASSERT_NE(screen, nullptr);
            QLineEdit* box = m.typedBox(screen);
            QLineEdit* filled = m.filledBox(screen);
            const QString proposed = filled->text();
            ASSERT_FALSE(proposed.isEmpty());
            filled->setText(QStringLiteral("9999")); // as a screen fills it, not typed
            if (typed) {
                box->setFocus();
                settleAll();
                QTest::keyClicks(box, QStringLiteral("NEW NAME"));
                settleAll();
            }
            QWidget* other = open("Frm102SubGroupMaster");
            ASSERT_NE(other, nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            settleAll();
            other->parentWidget()->close();
            settleAll();
            ASSERT_NE(screen, nullptr);
            if (typed) {
                EXPECT_EQ(box->text(), QStringLiteral("NEW NAME"));
                EXPECT_EQ(filled->text(), QStringLiteral("9999"));
            } else {
                EXPECT_EQ(filled->text(), proposed) << "a new entry is begun";
            }
            test::closeEveryScreen(menu.get());
        }
    }
}

// A change the clerk made on a screen: a box typed with the caret mid-text
// and part of it selected, a choice in a combo box (a master's row clicked
// only loads its record: no change of his).
struct Change {
    const char* name;
    const char* screen; // the registered screen
    std::function<void(QWidget*)> make;
    std::function<void(QWidget*)> expectKept; // as the clerk left it
};

// The clerk types `text` in the box, goes back two places and selects
// three characters with Shift+Right: the caret after them.
Change typedWithPartOfItSelected(const char* name, const char* screen, std::function<void(QWidget*)> before,
                                 std::function<QLineEdit*(QWidget*)> box, const char* text)
{
    const QString typed = QString::fromLatin1(text);
    return {name, screen,
            [=](QWidget* w) {
                if (before) {
                    before(w);
                }
                QLineEdit* line = box(w);
                line->setFocus(Qt::TabFocusReason);
                test::settleEvents();
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
                QTest::keyClicks(line, typed);
                QTest::keyClick(line, Qt::Key_Home);
                QTest::keyClick(line, Qt::Key_Right);
                QTest::keyClick(line, Qt::Key_Right);
                for (int i = 0; i < 3; ++i) {
                    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
                }
                test::settleEvents();
                ASSERT_EQ(line->selectedText(), typed.mid(2, 3));
            },
            [=](QWidget* w) {
                QLineEdit* line = box(w);
                EXPECT_EQ(line->text(), typed);
                EXPECT_TRUE(holdsCaret(line)) << "the caret is in " << test::focusName().toStdString();
                EXPECT_EQ(line->selectedText(), typed.mid(2, 3)) << "the part selected stays selected";
                EXPECT_EQ(line->selectionStart(), 2);
                EXPECT_EQ(line->cursorPosition(), 5) << "the caret after the part selected";
            }};
}

accounts::Frm101GroupMaster* groupMasterOf(QWidget* w)
{
    return qobject_cast<accounts::Frm101GroupMaster*>(w);
}

// A click on the list's row of `name`, as the clerk clicks it.
void clickRow(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(name + QStringLiteral("  "))) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            test::settleEvents();
            return;
        }
    }
    ADD_FAILURE() << "not listed: " << name.toStdString();
}

// The next choice of a combo box, by the Down key.
void chooseNext(QComboBox* combo)
{
    combo->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    QTest::keyClick(combo, Qt::Key_Down);
    test::settleEvents();
}

// Another choice of a combo box, by the Down key, or Up from its last.
void chooseAnother(QComboBox* combo)
{
    const QString before = combo->currentText();
    combo->setFocus(Qt::TabFocusReason);
    test::settleEvents();
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    test::settleEvents();
    ASSERT_NE(combo->currentText(), before);
}

void expectGroupInEdit(QWidget* w)
{
    auto* s = groupMasterOf(w);
    EXPECT_EQ(s->Label5->text(), QStringLiteral("EDIT MODE"));
    EXPECT_EQ(s->TxtEdit->text(), QStringLiteral("EXPENSES"));
}

// The item master in edit mode on POY, chosen in its search.
void itemPoyInEdit(QWidget* w)
{
    auto* s = itemMasterOf(w);
    s->CmdEdit->click();
    production::Frm1041ItemEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    search->Command1->click();
    ASSERT_EQ(search->MSF->rowCount(), 1);
    search->MSF_Click(0);
    test::settleEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::settleEvents();
    ASSERT_EQ(s->AtxtItemED->Text(), QStringLiteral("POY"));
    ASSERT_EQ(s->ComIteGp->currentText(), QStringLiteral("YARN"));
}

std::vector<Change> clerksChanges()
{
    const auto group = [](QWidget* w) { return groupMasterOf(w); };
    return {
        typedWithPartOfItSelected("group master: a new name", "Frm101GroupMaster", {},
                                  [group](QWidget* w) { return group(w)->txtgName; }, "NEW GRP"),
        {"group master: a group clicked, its class chosen", "Frm101GroupMaster",
         [group](QWidget* w) {
             clickRow(group(w)->List1, QStringLiteral("EXPENSES"));
             ASSERT_EQ(group(w)->Combo1->currentText(), QStringLiteral("PROFIT & LOSS"));
             chooseNext(group(w)->Combo1);
             ASSERT_EQ(group(w)->Combo1->currentText(), QStringLiteral("BALANCESHEET"));
         },
         [group](QWidget* w) {
             expectGroupInEdit(w);
             EXPECT_EQ(group(w)->Combo1->currentText(), QStringLiteral("BALANCESHEET"));
             EXPECT_TRUE(holdsCaret(group(w)->Combo1)) << test::focusName().toStdString();
         }},
        typedWithPartOfItSelected("item master: a new name", "Frm104ItemMaster", {},
                                  [](QWidget* w) { return itemMasterOf(w)->AtxtIteNM->textBox(); }, "NEW ITEM"),
        {"item master: an item found, its group chosen", "Frm104ItemMaster",
         [](QWidget* w) {
             itemPoyInEdit(w);
             chooseNext(itemMasterOf(w)->ComIteGp);
             ASSERT_EQ(itemMasterOf(w)->ComIteGp->currentText(), QStringLiteral("OIL"));
         },
         [](QWidget* w) {
             EXPECT_EQ(itemMasterOf(w)->AtxtItemED->Text(), QStringLiteral("POY"));
             EXPECT_EQ(itemMasterOf(w)->ComIteGp->currentText(), QStringLiteral("OIL"));
             EXPECT_TRUE(holdsCaret(itemMasterOf(w)->ComIteGp)) << test::focusName().toStdString();
         }},
        typedWithPartOfItSelected("payment: the voucher number", "Frm206PayRec", test::aPaymentToItsNumber,
                                  [](QWidget* w) { return paymentOf(w)->TxtVouno; }, "12345"),
    };
}

// Whatever the clerk changed, a screen brought back (another screen and
// Ctrl+Tab, another window, a message box) is as he left it: the change
// kept, the caret and the selection where they were.
TEST_F(Arrival, AScreenBroughtBackIsAsTheClerkLeftIt)
{
    test::expectDone(accounts::addGroup(company(), {QStringLiteral("EXPENSES"), 1}));
    for (const Change& c : clerksChanges()) {
        SCOPED_TRACE(c.name);
        for (const Back way : {Back::AnotherScreen, Back::AnotherWindow, Back::MessageBox}) {
            SCOPED_TRACE(backName(way));
            const QPointer<QWidget> screen = open(c.screen);
            ASSERT_NE(screen, nullptr);
            c.make(screen);
            settleAll();
            giveBack(way);
            ASSERT_NE(screen, nullptr);
            c.expectKept(screen);
            test::closeEveryScreen(menu.get());
        }
    }
}

// What the clerk chose is his work in hand until the screen begins a new
// entry: after New, a master brought back begins a new entry again.
TEST_F(Arrival, AMasterBroughtBackAfterNewBeginsAnew)
{
    test::expectDone(accounts::addGroup(company(), {QStringLiteral("EXPENSES"), 1}));
    struct Master {
        const char* screen;
        std::function<void(QWidget*)> choose;         // the clerk's choices
        std::function<QPushButton*(QWidget*)> newButton;
        std::function<QLineEdit*(QWidget*)> proposed; // the code or number a new entry proposes
    };
    const Master masters[] = {
        {"Frm101GroupMaster",
         [](QWidget* w) {
             clickRow(groupMasterOf(w)->List1, QStringLiteral("EXPENSES"));
             chooseNext(groupMasterOf(w)->Combo1);
         },
         [](QWidget* w) { return groupMasterOf(w)->CmdNew; }, [](QWidget* w) { return groupMasterOf(w)->TxtgCode; }},
        {"Frm104ItemMaster", [](QWidget* w) { chooseNext(itemMasterOf(w)->ComIteGp); },
         [](QWidget* w) { return itemMasterOf(w)->CmdNew; }, [](QWidget* w) { return itemMasterOf(w)->TxtIteNO; }},
    };
    for (const Master& m : masters) {
        SCOPED_TRACE(m.screen);
        const QPointer<QWidget> screen = open(m.screen);
        ASSERT_NE(screen, nullptr);
        m.choose(screen);
        QTest::mouseClick(m.newButton(screen), Qt::LeftButton);
        settleAll();
        QLineEdit* proposed = m.proposed(screen);
        const QString code = proposed->text();
        proposed->setText(QStringLiteral("9999")); // as a screen fills it
        giveBack(Back::AnotherScreen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(proposed->text(), code) << "a new entry is begun";
        test::closeEveryScreen(menu.get());
    }
}

// The item master's search lists every item; the clerk clicks `name`.
void pickItem(QWidget* w, const QString& name)
{
    auto* s = itemMasterOf(w);
    s->CmdEdit->click();
    production::Frm1041ItemEdit* search = s->search();
    ASSERT_NE(search, nullptr);
    search->Command1->click();
    for (int r = 0; r < search->MSF->rowCount(); ++r) {
        if (search->MSF->item(r, 1)->text() == name) {
            search->MSF_Click(r);
            test::settleEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            test::settleEvents();
            ASSERT_EQ(s->AtxtItemED->Text(), name);
            return;
        }
    }
    ADD_FAILURE() << "not found: " << name.toStdString();
}

// A clerk's change belongs to the entry in hand and ends with it: a master
// whose change was saved, or refused because another user changed the
// record since it was loaded (the record is loaded again), or which has
// loaded another record or begun an E D I T since, is brought back with
// nothing of the clerk's in hand, and does what it does then. The item
// master shows its item as another user has left it meanwhile; the group
// master begins a new entry, its code and list as they now stand. Either's
// next save is taken.
TEST_F(Arrival, AMasterBroughtBackAfterItsEntryEndedShowsWhatNowStands)
{
    test::expectDone(accounts::addGroup(company(), {QStringLiteral("EXPENSES"), 1}));
    test::expectDone(accounts::addGroup(company(), {QStringLiteral("SALARY"), 1}));
    addYarn(QStringLiteral("NYLON"));
    // A group and items of their own for the cases below: another user
    // changes each record a case uses, and the stock bought adds up.
    test::expectDone(accounts::addGroup(company(), {QStringLiteral("WAGES"), 1}));
    addYarn(QStringLiteral("VISCOSE"));
    addYarn(QStringLiteral("ACRYLIC"));
    const auto group = [](QWidget* w) { return groupMasterOf(w); };
    const auto item = [](QWidget* w) { return itemMasterOf(w); };

    // POY's group changed by the clerk, before the entry ends.
    const auto poyChanged = [item](QWidget* w) {
        pickItem(w, QStringLiteral("POY"));
        chooseAnother(item(w)->ComIteGp);
    };
    // A purchase of the item meanwhile adds to its stock; another user
    // changes its rate.
    const auto itemBought = [](const QString& name) {
        return [name](const QSqlDatabase& other) {
            data::exec(other, QStringLiteral("UPDATE TMItem SET ITECR = ITECR + 5, ITERT = 14 WHERE ITENM = ?"),
                       {name});
        };
    };
    const auto itemShown = [item](const QString& name) {
        return [item, name](QWidget* w) {
            EXPECT_EQ(item(w)->AtxtItemED->Text(), name);
            EXPECT_EQ(Val(item(w)->TxtiteCR->text()), 5) << "the stock bought meanwhile";
            EXPECT_EQ(Val(item(w)->TxtiteRT->text()), 14);
        };
    };
    const auto itemSave = [item](QWidget* w) { item(w)->CmdSave->click(); };
    // The clerk's save of `change`, refused: another user changed the
    // record since it was loaded. The screen shows it as it now stands
    // (`expectNow`), the clerk's change gone with the entry it belonged to.
    const auto refused = [this](std::function<void(QWidget*)> change, QString meanwhile,
                                               std::function<void(QWidget*)> save, QString question,
                                               std::function<void(QWidget*)> expectNow) {
        return [=, this](QWidget* w) {
            change(w);
            byAnotherUser([meanwhile](const QSqlDatabase& other) { data::exec(other, meanwhile); });
            dialogs.asked.clear();
            save(w);
            settleAll();
            EXPECT_EQ(dialogs.messages(), (QStringList{question, Outcome::changedByOtherMessage()}));
            expectNow(w);
        };
    };
    const QStringList itemSaved = {QStringLiteral("Want to Save Change ......?.?.?"),
                                   QStringLiteral(" EDIT ENTRY SAVED...! ")};

    // EXPENSES clicked and its class changed by the clerk.
    const auto expensesChanged = [group](QWidget* w) {
        clickRow(group(w)->List1, QStringLiteral("EXPENSES"));
        chooseAnother(group(w)->Combo1);
    };
    // Another user adds a group meanwhile.
    const auto groupAdded = [](const QSqlDatabase& other) {
        data::exec(other, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) "
                                         "SELECT 'RENT ' || MAX(gcode), MAX(gcode) + 1, 'PL' FROM TMGroup"));
    };
    const auto groupsNow = [this, group](QWidget* w) {
        const QString newest =
            data::scalar(company(), QStringLiteral("SELECT \"GROUP\" FROM TMGroup ORDER BY gcode DESC LIMIT 1"))
                ->toString();
        const QString next =
            data::scalar(company(), QStringLiteral("SELECT MAX(gcode) + 1 FROM TMGroup"))->toString();
        EXPECT_EQ(group(w)->Label5->text(), QStringLiteral("NEW MODE"));
        EXPECT_EQ(group(w)->TxtgCode->text(), next);
        EXPECT_TRUE(group(w)->txtgName->isVisible());
        bool listed = false;
        for (int i = 0; i < group(w)->List1->count(); ++i) {
            listed = listed || group(w)->List1->item(i)->text().startsWith(newest + QStringLiteral("  "));
        }
        EXPECT_TRUE(listed) << newest.toStdString() << " listed";
    };
    // A new group typed and saved.
    const auto groupSave = [group](QWidget* w) {
        const QString name = QStringLiteral("TRAVEL ") + group(w)->TxtgCode->text();
        group(w)->txtgName->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(group(w)->txtgName, name);
        group(w)->CmdSave->click();
    };
    const QStringList groupSaved = {QStringLiteral("Want To Save The Entry"), QStringLiteral("Seved")};

    struct Ended {
        const char* name;
        const char* screen;
        std::function<void(QWidget*)> endEntry; // the clerk's moves, the last ending the entry
        std::function<void(const QSqlDatabase&)> meanwhile;
        std::function<void(QWidget*)> expectShown;
        std::function<void(QWidget*)> save;
        QStringList saved; // what the next save says
    };
    const Ended cases[] = {
        {"item master: a change saved", "Frm104ItemMaster",
         [poyChanged, item](QWidget* w) {
             poyChanged(w);
             item(w)->CmdSave->click();
         },
         itemBought(QStringLiteral("POY")), itemShown(QStringLiteral("POY")), itemSave, itemSaved},
        {"item master: a change, then another item picked", "Frm104ItemMaster",
         [poyChanged](QWidget* w) {
             poyChanged(w);
             pickItem(w, QStringLiteral("NYLON"));
         },
         itemBought(QStringLiteral("NYLON")), itemShown(QStringLiteral("NYLON")), itemSave, itemSaved},
        // E D I T begins another entry: what the clerk typed or chose in
        // the new one is no change in hand from then on, before an item is
        // picked too.
        {"item master: a change, then E D I T and an item picked", "Frm104ItemMaster",
         [item](QWidget* w) {
             item(w)->TxtiteRT->setFocus(Qt::TabFocusReason);
             test::settleEvents();
             QTest::keyClicks(item(w)->TxtiteRT, QStringLiteral("99"));
             chooseAnother(item(w)->ComIteGp);
             ASSERT_TRUE(screenHoldsChange(w));
             item(w)->CmdEdit->click();
             test::settleEvents();
             EXPECT_FALSE(screenHoldsChange(w)) << "kept as a change in hand past E D I T";
             pickItem(w, QStringLiteral("ACRYLIC"));
         },
         itemBought(QStringLiteral("ACRYLIC")), itemShown(QStringLiteral("ACRYLIC")), itemSave, itemSaved},
        {"group master: a group clicked", "Frm101GroupMaster",
         [group](QWidget* w) { clickRow(group(w)->List1, QStringLiteral("EXPENSES")); }, groupAdded, groupsNow,
         groupSave, groupSaved},
        {"group master: a change saved", "Frm101GroupMaster",
         [expensesChanged, group](QWidget* w) {
             expensesChanged(w);
             group(w)->CmdSave->click();
         },
         groupAdded, groupsNow, groupSave, groupSaved},
        {"group master: a change, then another group clicked", "Frm101GroupMaster",
         [expensesChanged, group](QWidget* w) {
             expensesChanged(w);
             clickRow(group(w)->List1, QStringLiteral("SALARY"));
         },
         groupAdded, groupsNow, groupSave, groupSaved},
        {"item master: a change refused, another user having changed the item", "Frm104ItemMaster",
         refused(
             [item](QWidget* w) {
                 pickItem(w, QStringLiteral("VISCOSE"));
                 chooseAnother(item(w)->ComIteGp);
             },
             QStringLiteral("UPDATE TMItem SET ITERT = 13 WHERE ITENM = 'VISCOSE'"), itemSave,
             QStringLiteral("Want to Save Change ......?.?.?"),
             [item](QWidget* w) {
                 EXPECT_EQ(item(w)->AtxtItemED->Text(), QStringLiteral("VISCOSE"));
                 EXPECT_EQ(Val(item(w)->TxtiteRT->text()), 13);
                 EXPECT_EQ(item(w)->ComIteGp->currentText(), QStringLiteral("YARN"));
             }),
         itemBought(QStringLiteral("VISCOSE")), itemShown(QStringLiteral("VISCOSE")), itemSave, itemSaved},
        {"group master: a change refused, another user having renamed the group", "Frm101GroupMaster",
         refused(
             [group](QWidget* w) {
                 clickRow(group(w)->List1, QStringLiteral("WAGES"));
                 chooseAnother(group(w)->Combo1);
             },
             QStringLiteral("UPDATE TMGroup SET \"GROUP\" = 'WAGES PAID' WHERE \"GROUP\" = 'WAGES'"),
             [group](QWidget* w) { group(w)->CmdSave->click(); }, QStringLiteral("Want To Save The Entry"),
             [group](QWidget* w) {
                 EXPECT_EQ(group(w)->Label5->text(), QStringLiteral("EDIT MODE"));
                 EXPECT_EQ(group(w)->TxtEdit->text(), QStringLiteral("WAGES PAID"));
                 EXPECT_EQ(group(w)->Combo1->currentText(), QStringLiteral("PROFIT & LOSS"));
             }),
         groupAdded, groupsNow, groupSave, groupSaved},
    };
    for (const Ended& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<QWidget> screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        c.endEntry(screen);
        settleAll();
        QWidget* other = open("Frm102SubGroupMaster");
        ASSERT_NE(other, nullptr);
        byAnotherUser(c.meanwhile);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        settleAll();
        other->parentWidget()->close();
        settleAll();
        ASSERT_NE(screen, nullptr);
        c.expectShown(screen);
        dialogs.asked.clear();
        c.save(screen);
        settleAll();
        EXPECT_EQ(dialogs.messages(), c.saved) << "taken, not refused as changed by another user";
        test::closeEveryScreen(menu.get());
    }
}

// The caret given back puts nothing over what the screen itself did to the
// box meanwhile (a refusal selects the field's text to be typed again).
TEST_F(Arrival, TheCaretGivenBackKeepsWhatTheScreenSelectedMeanwhile)
{
    for (const Back way : {Back::AnotherScreen, Back::AnotherWindow}) {
        SCOPED_TRACE(backName(way));
        const Change typed = typedWithPartOfItSelected("group master: a new name", "Frm101GroupMaster", {},
                                                       [](QWidget* w) { return groupMasterOf(w)->txtgName; },
                                                       "NEW GRP");
        const QPointer<QWidget> screen = open(typed.screen);
        ASSERT_NE(screen, nullptr);
        typed.make(screen);
        settleAll();
        QLineEdit* name = groupMasterOf(screen)->txtgName;
        if (way == Back::AnotherScreen) {
            QWidget* other = open("Frm102SubGroupMaster");
            ASSERT_NE(other, nullptr);
            name->selectAll();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            settleAll();
            other->parentWidget()->close();
            settleAll();
        } else {
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            settleAll();
            name->selectAll();
            frontBack();
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(holdsCaret(name)) << test::focusName().toStdString();
        EXPECT_EQ(name->selectedText(), QStringLiteral("NEW GRP"));
        test::closeEveryScreen(menu.get());
    }
}

// The item master in edit mode holds the item the clerk found, by the
// search or by its name typed, and brought back shows that item as it now
// stands, whatever another screen did meanwhile to the selection the
// screens share (a purchase screen empties it as it opens and at New). An
// item deleted meanwhile is told once, and the screen then holds none.
TEST_F(Arrival, TheItemMasterBroughtBackShowsTheItemItHolds)
{
    addYarn(QStringLiteral("NYLON"));
    const QString poy = QStringLiteral("POY");
    const qint32 poyNo = production::loadItemByName(company(), poy)->item.number;
    const auto otherUserRuns = [this](const QString& sql) {
        byAnotherUser([&sql](const QSqlDatabase& other) { data::exec(other, sql); });
    };
    const auto item = [](QWidget* w) { return itemMasterOf(w); };
    // Brought back from the one other screen open, by Ctrl+Tab.
    const auto bringBack = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        settleAll();
    };

    // How the clerk finds POY: picked in the search, or NYLON picked there
    // first and then POY's name typed.
    const auto picked = [](QWidget* w) { pickItem(w, QStringLiteral("POY")); };
    const auto typed = [item, poy, poyNo](QWidget* w) {
        pickItem(w, QStringLiteral("NYLON"));
        QLineEdit* name = item(w)->AtxtItemED->textBox();
        name->setFocus(Qt::TabFocusReason);
        name->selectAll();
        QTest::keyClicks(name, poy);
        QTest::keyClick(name, Qt::Key_Return);
        test::settleEvents();
        ASSERT_EQ(item(w)->TxtIteNO->text(), QString::number(poyNo));
    };
    // What the clerk does next: nothing, a change saved, or a change
    // refused since another user changed POY first (POY is loaded again).
    enum class Then { Nothing, ChangeSaved, ChangeRefused };
    const auto then = [&](Then t, QWidget* w) {
        if (t == Then::Nothing) {
            return;
        }
        chooseAnother(item(w)->ComIteGp);
        if (t == Then::ChangeRefused) {
            otherUserRuns(QStringLiteral("UPDATE TMItem SET ITERT = 13 WHERE ITENM = 'POY'"));
        }
        dialogs.asked.clear();
        dialogs.answers = {Answer::Yes};
        item(w)->CmdSave->click();
        test::settleEvents();
        ASSERT_EQ(dialogs.messages().size(), 2);
        ASSERT_EQ(dialogs.messages().at(1), t == Then::ChangeSaved ? QStringLiteral(" EDIT ENTRY SAVED...! ")
                                                                  : Outcome::changedByOtherMessage());
    };
    // What happens meanwhile, on another screen.
    enum class Meanwhile { PurchaseOpened, PurchaseSaved, OtherUserWrote, Deleted };
    const auto meanwhile = [&](Meanwhile m) {
        const bool purchase = m == Meanwhile::PurchaseOpened || m == Meanwhile::PurchaseSaved;
        QWidget* other = open(purchase ? "Frm201PurchaseITEM" : "Frm102SubGroupMaster");
        ASSERT_NE(other, nullptr);
        if (m == Meanwhile::PurchaseSaved) {
            purchase::BillEntry e;
            e.purchaseType = QStringLiteral("GENERAL");
            e.registerColumn = QStringLiteral("RD");
            e.billNo = QStringLiteral("B7");
            e.entryDate = QDate(2026, 5, 4);
            e.billDate = QDate(2026, 5, 2);
            e.partyName = QStringLiteral("ASHA TEXTILES");
            e.partyCode =
                data::scalar(company(), QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {e.partyName})
                    ->toInt();
            e.lines = {{poy, QStringLiteral("Kg"), QStringLiteral("5"), QStringLiteral("14"), QStringLiteral("70"),
                        QString::number(poyNo)}};
            test::expectDone(purchase::saveBill(company(), e, nullptr, {globals().PeriodFrom, globals().PeriodTo}));
            purchaseOf(other)->CmdNewCredit->click(); // as the screen's own save ends
            test::settleEvents();
        } else if (m == Meanwhile::OtherUserWrote) {
            otherUserRuns(QStringLiteral("UPDATE TMItem SET ITECR = ITECR + 5, ITERT = 116 WHERE ITENM = 'POY'"));
        } else if (m == Meanwhile::Deleted) {
            otherUserRuns(QStringLiteral("DELETE FROM TMItem WHERE ITENM = 'POY'"));
        }
    };

    struct Found {
        const char* name;
        std::function<void(QWidget*)> find;
        Then then;
    };
    const Found ways[] = {
        {"picked in the search", picked, Then::Nothing},
        {"picked, a change saved", picked, Then::ChangeSaved},
        {"picked, a change refused", picked, Then::ChangeRefused},
        {"its name typed", typed, Then::Nothing},
        {"its name typed, a change saved", typed, Then::ChangeSaved},
        {"its name typed, a change refused", typed, Then::ChangeRefused},
    };
    const std::pair<Meanwhile, const char*> happenings[] = {{Meanwhile::PurchaseOpened, "the purchase screen opened"},
                                                            {Meanwhile::PurchaseSaved, "a purchase of it saved"},
                                                            {Meanwhile::OtherUserWrote, "another user's write"},
                                                            {Meanwhile::Deleted, "the item deleted"}};
    for (const Found& way : ways) {
        for (const auto& [happening, happeningName] : happenings) {
            SCOPED_TRACE(std::string(way.name) + ", " + happeningName);
            // Each run begins with POY as the fixture made it.
            data::exec(company(), QStringLiteral("DELETE FROM TPurL"));
            data::exec(company(), QStringLiteral("DELETE FROM TPurM"));
            data::exec(company(), QStringLiteral("DELETE FROM TMItem WHERE ITENM = 'POY'"));
            data::exec(company(),
                       QStringLiteral("INSERT INTO TMItem (ITENO, ITENM, ITEGP, ITERT, ITEUN, ITEOP, ITECR, ITMIN, "
                                      "SALRT, DELST) VALUES (?, 'POY', 'YARN', 12, 'Kg', 0, 0, 0, 0, 'Y')"),
                       {poyNo});
            const QPointer<QWidget> screen = open("Frm104ItemMaster");
            ASSERT_NE(screen, nullptr);
            way.find(screen);
            then(way.then, screen);
            settleAll();
            meanwhile(happening);
            dialogs.asked.clear();
            bringBack();
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(screen->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
            if (happening == Meanwhile::Deleted) {
                EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Item Not Found....!")});
                EXPECT_FALSE(item(screen)->CmdDelete->isEnabled()) << "no item is held to delete";
                dialogs.asked.clear();
                ASSERT_NE(open("Frm102SubGroupMaster"), nullptr);
                bringBack();
                EXPECT_EQ(dialogs.messages(), QStringList{}) << "said once";
                test::closeEveryScreen(menu.get());
                continue;
            }
            EXPECT_EQ(dialogs.messages(), QStringList{}) << "nothing is said";
            const QVariantList stands =
                data::rows(company(), QStringLiteral("SELECT ITECR, ITERT, ITEGP FROM TMItem WHERE ITENO = ?"),
                           {poyNo})
                    .value(0);
            ASSERT_EQ(stands.size(), 3);
            EXPECT_EQ(item(screen)->AtxtItemED->Text(), poy);
            EXPECT_EQ(item(screen)->TxtIteNO->text(), QString::number(poyNo));
            EXPECT_EQ(Val(item(screen)->TxtiteCR->text()), stands.at(0).toDouble()) << "its stock as it stands";
            EXPECT_EQ(Val(item(screen)->TxtiteRT->text()), stands.at(1).toDouble()) << "its rate as it stands";
            EXPECT_EQ(item(screen)->ComIteGp->currentText(), stands.at(2).toString());
            // The next save is taken, and writes POY alone.
            chooseAnother(item(screen)->ComIteGp);
            const QString group = item(screen)->ComIteGp->currentText();
            dialogs.asked.clear();
            dialogs.answers = {Answer::Yes};
            item(screen)->CmdSave->click();
            settleAll();
            EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Want to Save Change ......?.?.?"),
                                                       QStringLiteral(" EDIT ENTRY SAVED...! ")}));
            EXPECT_EQ(data::scalar(company(), QStringLiteral("SELECT ITEGP FROM TMItem WHERE ITENO = ?"), {poyNo})
                          ->toString(),
                      group);
            EXPECT_EQ(
                data::scalar(company(), QStringLiteral("SELECT ITEGP FROM TMItem WHERE ITENM = 'NYLON'"))->toString(),
                QStringLiteral("YARN"))
                << "NYLON is not written";
            test::closeEveryScreen(menu.get());
        }
    }
}

// Right after E D I T no item is found yet: the item master brought back,
// from its search window or from another screen, shows none and says
// nothing.
TEST_F(Arrival, TheItemMasterBroughtBackBeforeAnItemIsFoundSaysNothing)
{
    const QPointer<QWidget> screen = open("Frm104ItemMaster");
    ASSERT_NE(screen, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(sub, nullptr);
    itemMasterOf(screen)->CmdEdit->click();
    settleAll();
    ASSERT_NE(itemMasterOf(screen)->search(), nullptr);
    dialogs.asked.clear();
    sub->mdiArea()->setActiveSubWindow(sub); // from the search window
    settleAll();
    ASSERT_NE(open("Frm201PurchaseITEM"), nullptr);
    sub->mdiArea()->setActiveSubWindow(sub); // from the purchase screen
    settleAll();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(itemMasterOf(screen)->TxtIteNO->text(), QString());
    EXPECT_EQ(itemMasterOf(screen)->AtxtItemED->Text(), QString());
    EXPECT_FALSE(itemMasterOf(screen)->CmdDelete->isEnabled());
    test::closeEveryScreen(menu.get());
}

} // namespace
