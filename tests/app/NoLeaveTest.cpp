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
#include "common/screens/Atext.h"
#include "support/EnterWalk.h"
#include "support/FastTyping.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace mb;
using mb::test::EntryScreen;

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

    void finish()
    {
        test::closeWindowsBeside(menu.get());
        for (QMdiSubWindow* sub : menu->findChildren<QMdiSubWindow*>()) {
            sub->close();
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
};



challan::Frm204Challan* challanOf(QWidget* w)
{
    return qobject_cast<challan::Frm204Challan*>(w);
}
vouchers::Frm206PayRec* paymentOf(QWidget* w)
{
    return qobject_cast<vouchers::Frm206PayRec*>(w);
}
vouchers::Frm207JVE* journalOf(QWidget* w)
{
    return qobject_cast<vouchers::Frm207JVE*>(w);
}

enum class Way { Exit, ExitKey, CloseBox, AnotherScreen, CtrlTab, ClickAnotherScreen, Search };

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
            QPointer<QWidget> other;
            if (way == Way::CtrlTab || way == Way::ClickAnotherScreen) {
                other = open("Frm102SubGroupMaster"); // the screen the caret goes to
            }
            const QPointer<QWidget> screen = open(c.screen);
            ASSERT_NE(screen, nullptr);
            Atext* field = c.field(screen);
            test::typeOver(field->textBox(), QStringLiteral("ASHX"));
            ASSERT_EQ(field->Text(), QStringLiteral("ASHX"));
            dialogs.asked.clear();
            switch (way) {
            case Way::Exit:
                QTest::mouseClick(c.exit(screen), Qt::LeftButton);
                break;
            case Way::ExitKey:
                QTest::keyClick(field->textBox(), Qt::Key_X, Qt::AltModifier);
                QTest::qWait(250); // an access key presses its button after a moment
                break;
            case Way::CloseBox:
                screen->parentWidget()->close();
                break;
            case Way::AnotherScreen:
                other = open("Frm102SubGroupMaster");
                break;
            case Way::CtrlTab:
                QTest::keyClick(field->textBox(), Qt::Key_Tab, Qt::ControlModifier);
                break;
            case Way::ClickAnotherScreen:
                QTest::mouseClick(qobject_cast<accounts::Frm102SubGroupMaster*>(other.data())->TxtSubgp,
                                  Qt::LeftButton);
                break;
            case Way::Search:
                QTest::mouseClick(c.search(screen), Qt::LeftButton);
                break;
            }
            settle();
            QTest::qWait(20);
            settle();
            EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
            if (way == Way::Exit || way == Way::ExitKey || way == Way::CloseBox) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(!screen || !screen->isVisible()) << "the screen closed";
            } else {
                ASSERT_NE(screen, nullptr);
                EXPECT_EQ(field->Text(), QStringLiteral("ASHX")) << "what was typed waits";
                EXPECT_FALSE(field->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
            }
            if (way == Way::AnotherScreen || way == Way::CtrlTab || way == Way::ClickAnotherScreen) {
                ASSERT_NE(other, nullptr);
                auto* area = qobject_cast<QMdiArea*>(menu->centralWidget());
                ASSERT_NE(area, nullptr);
                EXPECT_EQ(area->activeSubWindow(), other->parentWidget()) << "the other screen stays in front";
                EXPECT_TRUE(other->isAncestorOf(QApplication::focusWidget())) << test::focusName().toStdString();
            }
            finish();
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
        finish();
    }
}

} // namespace
