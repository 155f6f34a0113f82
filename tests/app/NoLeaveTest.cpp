// Leaving a field is the clerk moving on to another field of the same
// screen. A field typed and then abandoned (E X I T, its access key, the
// window's close box), looked away from (another screen opened, Ctrl+Tab, a
// click into a field of another screen) or searched from (SEARCH) runs
// nothing: no message, the caret not pulled
// back, the screen not brought to the front again. And keys typed straight
// after a Tab land where the Tab went, in order, whatever the field's
// action fills meanwhile.

#include "EntryScreens.h"

#include "challan/entry/screens/Frm204Challan.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "packing/screens/Frm203Packing.h"
#include "purchase/screens/DateBox.h"
#include "purchase/screens/Frm201Purchase.h"
#include "common/Settings.h"
#include "common/screens/Atext.h"
#include "support/EnterWalk.h"
#include "support/FastTyping.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace mb;
using test::challanOf;
using test::paymentOf;
using test::journalOf;
using test::packingOf;
using test::purchaseOf;
using mb::test::EntryScreen;

enum class Way { Exit, ExitKey, CloseBox, AnotherScreen, CtrlTab, ClickAnotherScreen, Search };

bool closes(Way way)
{
    return way == Way::Exit || way == Way::ExitKey || way == Way::CloseBox;
}

class NoLeave : public EntryScreen {
protected:
    void SetUp() override
    {
        EntryScreen::SetUp();
        QSqlDatabase db = company();
        test::addVoucherLedgers(db); // ASHA TEXTILES, CHETAN FABRICS, ...
        data::exec(db, QStringLiteral("UPDATE commst SET GstTNo = '24AAACA1234A1Z5', GstPer = 5"));
    }

    QWidget* open(const char* name)
    {
        QWidget* screen = menu->openScreen(QString::fromLatin1(name));
        QTest::qWait(20); // the screen places itself and its caret first
        settle();
        return screen;
    }

    // The screen the caret goes to, where the way needs it open first.
    QPointer<QWidget> otherScreenBefore(Way way);
    // Takes the caret from `box` of `screen` by `way`, no leave; the other
    // screen it went to, if any.
    QPointer<QWidget> goAway(Way way, QWidget* screen, QWidget* box, QPushButton* exit, QPushButton* search,
                             QPointer<QWidget> other);
    // Nothing said; the screen closed, or open with the other screen in
    // front.
    void expectNothingRun(Way way, const QPointer<QWidget>& screen, const QPointer<QWidget>& other);
};

const char* wayName(Way way)
{
    switch (way) {
    case Way::Exit:
        return "E X I T clicked";
    case Way::ExitKey:
        return "Alt+X";
    case Way::CloseBox:
        return "the window's close box";
    case Way::AnotherScreen:
        return "another screen opened from the menu";
    case Way::CtrlTab:
        return "Ctrl+Tab to another screen";
    case Way::ClickAnotherScreen:
        return "a click into a field of another open screen";
    case Way::Search:
        return "SEARCH clicked";
    }
    return "";
}

QPointer<QWidget> NoLeave::otherScreenBefore(Way way)
{
    return way == Way::CtrlTab || way == Way::ClickAnotherScreen ? open("Frm102SubGroupMaster") : nullptr;
}

QPointer<QWidget> NoLeave::goAway(Way way, QWidget* screen, QWidget* box, QPushButton* exit, QPushButton* search,
                                  QPointer<QWidget> other)
{
    switch (way) {
    case Way::Exit:
        QTest::mouseClick(exit, Qt::LeftButton);
        break;
    case Way::ExitKey:
        QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);
        QTest::qWait(250); // an access key presses its button after a moment
        break;
    case Way::CloseBox:
        screen->parentWidget()->close();
        break;
    case Way::AnotherScreen:
        other = open("Frm102SubGroupMaster");
        break;
    case Way::CtrlTab:
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Way::ClickAnotherScreen:
        QTest::mouseClick(qobject_cast<accounts::Frm102SubGroupMaster*>(other.data())->TxtSubgp, Qt::LeftButton);
        break;
    case Way::Search:
        QTest::mouseClick(search, Qt::LeftButton);
        break;
    }
    settle();
    QTest::qWait(20);
    settle();
    return other;
}

void NoLeave::expectNothingRun(Way way, const QPointer<QWidget>& screen, const QPointer<QWidget>& other)
{
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    if (closes(way)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!screen || !screen->isVisible()) << "the screen closed";
        return;
    }
    EXPECT_NE(screen, nullptr);
    if (way == Way::AnotherScreen || way == Way::CtrlTab || way == Way::ClickAnotherScreen) {
        ASSERT_NE(other, nullptr);
        auto* area = qobject_cast<QMdiArea*>(menu->centralWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->activeSubWindow(), other->parentWidget()) << "the other screen stays in front";
        EXPECT_TRUE(other->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
    }
}

TEST_F(NoLeave, ClosingAnotherScreenOrASearchRunsNothing)
{
    struct Case {
        const char* name;
        const char* screen;
        std::function<Atext*(QWidget*)> field;
        std::function<QPushButton*(QWidget*)> exit;
        std::function<QPushButton*(QWidget*)> search;
    };
    // Each name is no account: its Enter would be refused with a message.
    const Case cases[] = {
        {"challan: the party", "Frm204Challan", [](QWidget* w) { return challanOf(w)->atxtParty; },
         [](QWidget* w) { return challanOf(w)->CmdExit; }, [](QWidget* w) { return challanOf(w)->CmdSearch; }},
        {"challan: the delivery place", "Frm204Challan", [](QWidget* w) { return challanOf(w)->txtDelCode; },
         [](QWidget* w) { return challanOf(w)->CmdExit; }, [](QWidget* w) { return challanOf(w)->CmdSearch; }},
        {"payment: the party", "Frm206PayRec", [](QWidget* w) { return paymentOf(w)->AtPName; },
         [](QWidget* w) { return paymentOf(w)->CmdExit; }, [](QWidget* w) { return paymentOf(w)->CmdSearch; }},
        {"journal voucher: the party", "Frm207JVE", [](QWidget* w) { return journalOf(w)->AtParty; },
         [](QWidget* w) { return journalOf(w)->CmdExit; }, [](QWidget* w) { return journalOf(w)->CmdEdit; }},
    };
    const Way ways[] = {Way::Exit,    Way::ExitKey,            Way::CloseBox, Way::AnotherScreen,
                        Way::CtrlTab, Way::ClickAnotherScreen, Way::Search};
    for (const Case& c : cases) {
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", then " + wayName(way));
            QPointer<QWidget> other = otherScreenBefore(way);
            const QPointer<QWidget> screen = open(c.screen);
            ASSERT_NE(screen, nullptr);
            Atext* field = c.field(screen);
            test::typeOver(field->textBox(), QStringLiteral("ASHX"));
            ASSERT_EQ(field->Text(), QStringLiteral("ASHX"));
            dialogs.asked.clear();
            other = goAway(way, screen, field->textBox(), c.exit(screen), c.search(screen), other);
            expectNothingRun(way, screen, other);
            if (!closes(way)) {
                EXPECT_EQ(field->Text(), QStringLiteral("ASHX")) << "what was typed waits";
                EXPECT_FALSE(field->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
            }
            test::closeEveryScreen(menu.get());
        }
    }
}

// The boxes whose leave writes their value anew, remembers it or refuses it
// (the packing tube weight, written in full, its tube type set and kept for
// the next opening; the packing search's series, which may not be left
// blank; the purchase dates, a day that does not exist put back and marked)
// do none of it when the caret goes elsewhere than to another field of
// their screen: nothing is said, remembered or marked, and the value waits.
TEST_F(NoLeave, ABoxWhoseLeaveRewritesItsValueKeepsItWhenNotLeft)
{
    struct Case {
        const char* name;
        const char* screen;
        std::function<void(QWidget*)> before;
        std::function<QLineEdit*(QWidget*)> box;
        const char* typed;
        const char* shown; // what the box shows once typed
        std::function<QPushButton*(QWidget*)> exit;
        std::function<QPushButton*(QWidget*)> search;
        std::function<void(QWidget*)> untouched; // what the leave changes besides the box
    };
    const auto packingExit = [](QWidget* w) { return packingOf(w)->CmdExit; };
    const auto packingSearch = [](QWidget* w) { return packingOf(w)->CmdSearch; };
    const auto purchaseExit = [](QWidget* w) { return purchaseOf(w)->CmdExit; };
    const auto purchaseSearch = [](QWidget* w) { return purchaseOf(w)->CmdSearch; };
    const Case cases[] = {
        // 0.2 kg and more is a plastic tube: 0.15 would make it paper.
        {"packing: the tube weight", "Frm203Packing", {}, [](QWidget* w) { return packingOf(w)->Text3; }, "0.15",
         "0.15", packingExit, packingSearch,
         [](QWidget* w) { EXPECT_TRUE(packingOf(w)->Optube[0]->isChecked()) << "still plastic"; }},
        {"packing: the search's series, blank", "Frm203Packing",
         [](QWidget* w) {
             packingOf(w)->CmdSearch->click();
             test::settleEvents();
         },
         [](QWidget* w) { return packingOf(w)->txtSrcSr; }, "", "", packingExit, packingSearch, {}},
        {"raw-material purchase: the entry date, a day that does not exist", "Frm201PurchaseExice", {},
         [](QWidget* w) { return purchaseOf(w)->DtEntdt->box(); }, "31022027", "31/02/2027", purchaseExit,
         purchaseSearch,
         [](QWidget* w) { EXPECT_FALSE(purchaseOf(w)->LbDtt[0]->isVisibleTo(w)) << "no \"Date Error \""; }},
        {"raw-material purchase: the bill date, a day that does not exist", "Frm201PurchaseExice", {},
         [](QWidget* w) { return purchaseOf(w)->DtBilldt->box(); }, "31022027", "31/02/2027", purchaseExit,
         purchaseSearch,
         [](QWidget* w) { EXPECT_FALSE(purchaseOf(w)->LbDtt[1]->isVisibleTo(w)) << "no \"Date Error \""; }},
    };
    const auto remembered = [] {
        return GetSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt"));
    };
    const Way ways[] = {Way::Exit,    Way::ExitKey,            Way::CloseBox, Way::AnotherScreen,
                        Way::CtrlTab, Way::ClickAnotherScreen, Way::Search};
    for (const Case& c : cases) {
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", then " + wayName(way));
            SaveSetting(ExeSettingsAppName(), QStringLiteral("Packing"), QStringLiteral("tubeWt"),
                        QStringLiteral("0.210"));
            QPointer<QWidget> other = otherScreenBefore(way);
            const QPointer<QWidget> screen = open(c.screen);
            ASSERT_NE(screen, nullptr);
            if (c.before) {
                c.before(screen);
            }
            QLineEdit* box = c.box(screen);
            test::typeOver(box, QString::fromLatin1(c.typed));
            ASSERT_EQ(box->text(), QString::fromLatin1(c.shown));
            dialogs.asked.clear();
            other = goAway(way, screen, box, c.exit(screen), c.search(screen), other);
            expectNothingRun(way, screen, other);
            EXPECT_EQ(remembered(), QStringLiteral("0.210")) << "the next opening's tube weight";
            if (!closes(way)) {
                EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << "what was typed waits";
                if (c.untouched) {
                    c.untouched(screen);
                }
            }
            test::closeEveryScreen(menu.get());
        }
    }
}

// The clerk's keys straight after a Tab: one run of key events, each to
// whatever holds the caret, nothing run between them.
TEST_F(NoLeave, KeysTypedStraightAfterATabLandWhereTheTabWent)
{
    struct Case {
        const char* name;
        const char* screen;
        std::function<QWidget*(QWidget*)> box;
        const char* typed;
        std::function<QLineEdit*(QWidget*)> next; // where Tab goes, given what the action fills
        const char* asked;                          // what the field's check says, if anything
    };
    const Case cases[] = {
        // The party opens its amount box: Tab goes there, and the amount
        // typed at once is the amount.
        {"journal voucher: a known party", "Frm207JVE",
         [](QWidget* w) { return journalOf(w)->AtParty->textBox(); }, "ASHA TEXTILES",
         [](QWidget* w) { return journalOf(w)->TxtDebit; }, nullptr},
        {"challan: a known party", "Frm204Challan", [](QWidget* w) { return challanOf(w)->atxtParty->textBox(); },
         "ASHA TEXTILES", [](QWidget* w) { return challanOf(w)->txtDelCode->textBox(); }, nullptr},
        // Refused: the Tab is spent as a refused Enter is, and the keys go on
        // into the party, where the caret is.
        {"challan: no such party", "Frm204Challan", [](QWidget* w) { return challanOf(w)->atxtParty->textBox(); },
         "ASHX", [](QWidget* w) { return challanOf(w)->atxtParty->textBox(); }, "No Record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<QWidget> screen = open(c.screen);
        ASSERT_NE(screen, nullptr);
        QWidget* box = c.box(screen);
        test::typeOver(box, QString::fromLatin1(c.typed));
        QLineEdit* next = c.next(screen);
        ASSERT_NE(next, nullptr);
        dialogs.asked.clear();
        dialogs.answers = {Answer::Ok};
        test::typeFast({{Qt::Key_Tab, {}}, {Qt::Key_unknown, QStringLiteral("1")}, {Qt::Key_unknown, QStringLiteral("2")},
                  {Qt::Key_unknown, QStringLiteral("3")}});
        settle();
        QTest::qWait(20);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), next) << test::focusName().toStdString();
        if (next == box) {
            EXPECT_EQ(next->text(), QString::fromLatin1(c.typed) + QStringLiteral("123"));
        } else {
            EXPECT_TRUE(next->text().contains(QStringLiteral("123"))) << next->text().toStdString();
            EXPECT_EQ(qobject_cast<QLineEdit*>(box)->text(), QString::fromLatin1(c.typed)) << "nothing lost";
        }
        if (c.asked) {
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromLatin1(c.asked)});
        } else {
            EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
        }
        test::closeEveryScreen(menu.get());
    }
}

} // namespace
