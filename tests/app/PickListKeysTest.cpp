// A clerk types a name in part into a box whose list shows the names that
// begin so, leaves the box by Tab (or by Enter, where the screen moves on by
// Enter), and types on: what he typed stays in the box, and what follows
// lands in the next field, on the screens where that used to go into the
// list, with the ledger master open beside them.

#include "MenuScreens.h"

#include "common/screens/Atext.h"
#include "common/screens/STxt.h"
#include "data/Db.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "reports/registers/screens/frm408RptPurROW.h"
#include "support/EnterWalk.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace mb;

class PickListKeys : public mb::test::MenuScreens {
protected:
    void SetUp() override
    {
        MenuScreens::SetUp();
        const QSqlDatabase db = session.company();
        // "ASH", typed below, is a party's whole name too: leaving it runs
        // what its Enter runs, which finds it.
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'ASHA SYNTHETICS'), "
                                      "(103, 'ASHA TEXTILES'), (106, 'ASH')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (104, 'KANTI & CO', 'BK'), "
                                      "(105, 'KAMAL AGENCY', 'BK')"));
    }
};

// The text a field shows.
QString textOf(QWidget* w)
{
    if (auto* box = qobject_cast<TextBoxControl*>(w)) {
        return box->textBox()->text();
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        return line->text();
    }
    return {};
}

TEST_F(PickListKeys, TypingAfterLeavingANameLandsInTheNextField)
{
    struct Fields {
        Atext* box;
        QWidget* next;
    };
    struct Case {
        const char* name;
        const char* screen;
        std::function<Fields(QWidget*)> fields;
        const char* typed;     // typed into the box: its list shows names
        Qt::Key key;           // that leaves it (twice: the box, then the next field)
        const char* typedNext; // typed into the next field before it is left
        const char* shownNext; // what the next field then shows
    };
    const Case cases[] = {
        {"payment: the party, Tab, the date", "Frm206PayRec",
         [](QWidget* s) {
             auto* p = qobject_cast<vouchers::Frm206PayRec*>(s);
             return Fields{p->AtPName, p->Trndt};
         },
         "ASH", Qt::Key_Tab, "15", "15//"},
        // Leaving the account opens its amount, where Tab goes on.
        {"journal voucher: the account, Tab, the amount", "Frm207JVE",
         [](QWidget* s) {
             auto* j = qobject_cast<vouchers::Frm207JVE*>(s);
             return Fields{j->AtParty, j->TxtDebit};
         },
         "ASH", Qt::Key_Tab, "500", "500"},
        {"sub-group: the group, Tab, a letter in the list of sub-groups", "Frm102SubGroupMaster",
         [](QWidget* s) {
             auto* g = qobject_cast<accounts::Frm102SubGroupMaster*>(s);
             return Fields{g->AtxtGname, g->List1};
         },
         "SUN", Qt::Key_Tab, "S", ""},
        {"ledger master: the broker, Enter, Enter", "frm103LedMaster",
         [](QWidget* s) {
             auto* l = qobject_cast<accounts::frm103LedMaster*>(s);
             return Fields{l->Atext1, l->TxtProfile[0]};
         },
         "KA", Qt::Key_Return, "", ""},
        {"purchase register: the party, Enter, Enter", "frm408RptPurROW",
         [](QWidget* s) {
             auto* r = qobject_cast<reports::registers::frm408RptPurROW*>(s);
             return Fields{r->Atext1, r->Chden};
         },
         "ASH", Qt::Key_Return, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.screen);
        if (name != QLatin1String("frm103LedMaster")) {
            ASSERT_NE(menu->openScreen(QStringLiteral("frm103LedMaster")), nullptr);
        }
        const QPointer<QWidget> screen = menu->openScreen(name);
        ASSERT_NE(screen, nullptr);
        QTest::qWait(50); // the screen places itself and its caret first
        settle();
        const Fields f = c.fields(screen);
        ASSERT_TRUE(f.box && f.next);
        dialogs.asked.clear(); // what the screen said as it opened (the payment's want of a bank)

        f.box->textBox()->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(f.box->textBox(), QString::fromLatin1(c.typed));
        settle();
        ASSERT_TRUE(f.box->list()->isVisible()) << "the box shows the names that begin so";
        QTest::keyClick(QApplication::focusWidget(), c.key);
        settle();
        EXPECT_TRUE(test::focusIsIn(f.next)) << "the caret is in " << test::focusName().toStdString();
        if (*c.typedNext) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typedNext));
            settle();
        }
        EXPECT_EQ(textOf(f.next), QString::fromLatin1(c.shownNext));
        EXPECT_EQ(f.box->Text(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        settle();
        EXPECT_EQ(f.box->Text(), QString::fromLatin1(c.typed)) << "kept when the next field is left";
        EXPECT_FALSE(f.box->list()->isVisible());
        EXPECT_FALSE(test::focusIsIn(f.box)) << "the caret is in " << test::focusName().toStdString();
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();

        closeScreen(name);
        settle();
    }
}

} // namespace
