// Tab goes round every screen the menu opens, and every search window those
// screens open, whole: from the field the screen opens on, Tab visits each
// control that takes it once, in the screen's tab order, and comes back to
// that field; Shift+Tab goes the same round backwards. The caret never
// leaves the screen, though other screens stand open beside it.

#include "MenuScreens.h"
#include "support/TabRound.h"

#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/accounts/SubGroups.h"
#include "masters/production/Lots.h"
#include "data/Db.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace mb::app;

namespace {

class TabRounds : public mb::test::MenuScreens {
protected:
    // Screens left open beside the one walked, whose fields Tab must not
    // reach: the ledger master, or the commodity master while the ledger
    // master is the one walked.
    void openBeside(const QString& walked)
    {
        for (const char* other : {"frm103LedMaster", "FrmCommMst"}) {
            if (walked != QLatin1String(other) && !menu->openedScreen(QString::fromLatin1(other))) {
                ASSERT_NE(menu->openScreen(QString::fromLatin1(other)), nullptr);
                settle();
            }
        }
    }

    // Walks the round of the window `scope` both ways from the control the
    // caret is in (the first of its tab order when the caret is elsewhere).
    static void expectWholeRound(QWidget* scope)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!mb::test::isTabStop(mb::test::stopOf(focus), scope)) {
            const QList<QWidget*> all = mb::test::tabStopsOf(scope, scope);
            if (all.isEmpty()) {
                return; // nothing to type in (a screen that refused to open)
            }
            all.first()->setFocus(Qt::TabFocusReason);
            settle();
        }
        QWidget* start = mb::test::stopOf(QApplication::focusWidget());
        ASSERT_TRUE(mb::test::isTabStop(start, scope)) << mb::test::nameOf(start).toStdString();
        const QList<QWidget*> expected = mb::test::tabStopsOf(scope, start);
        const int limit = int(expected.size()) * 2 + 5;

        const mb::test::TabRound forth = mb::test::walkTabRound(scope, false, limit);
        EXPECT_TRUE(forth.fault.isEmpty()) << "Tab: " << forth.fault.toStdString() << "\n  round: "
                                           << mb::test::namesOf(forth.stops).toStdString();
        QList<QWidget*> missed;
        for (QWidget* w : expected) {
            // A field the screen closed on the way (a tick cleared by the
            // fields before it) is no longer offered.
            if (!forth.stops.contains(w) && mb::test::isTabStop(w, scope)) {
                missed << w;
            }
        }
        EXPECT_TRUE(missed.isEmpty()) << "Tab never reaches " << mb::test::namesOf(missed).toStdString()
                                      << "\n  round: " << mb::test::namesOf(forth.stops).toStdString();
        // Every field lets Tab go on (what must be filled is filled first).
        EXPECT_TRUE(forth.refused.isEmpty()) << "Tab stays in " << mb::test::namesOf(forth.refused).toStdString()
                                             << "\n  round: " << mb::test::namesOf(forth.stops).toStdString();

        start->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(mb::test::stopOf(QApplication::focusWidget()), start);
        const mb::test::TabRound back = mb::test::walkTabRound(scope, true, limit);
        EXPECT_TRUE(back.fault.isEmpty()) << "Shift+Tab: " << back.fault.toStdString() << "\n  round: "
                                          << mb::test::namesOf(back.stops).toStdString();
        EXPECT_TRUE(back.refused.isEmpty()) << "Shift+Tab stays in " << mb::test::namesOf(back.refused).toStdString()
                                            << "\n  round: " << mb::test::namesOf(back.stops).toStdString();
        // The same round backwards: the start, then the stops of Tab's round
        // from its last to its second.
        QList<QWidget*> reversed = forth.stops.mid(1);
        std::reverse(reversed.begin(), reversed.end());
        reversed.prepend(start);
        EXPECT_EQ(back.stops, reversed) << "Shift+Tab: " << mb::test::namesOf(back.stops).toStdString()
                                        << "\n  Tab: " << mb::test::namesOf(forth.stops).toStdString();
    }

    // Fills what a screen will not let the clerk leave blank, as a clerk
    // fills it, so that Tab may go round: a field that keeps the caret until
    // it is filled is a refusal of the screen, not a break in its round.
    void fillAsClerk(const QString& name, QWidget* screen)
    {
        const auto textField = [screen](const char* field) {
            auto* box = screen->findChild<mb::TextBoxControl*>(QString::fromLatin1(field));
            EXPECT_NE(box, nullptr) << field;
            return box;
        };
        if (name == QLatin1String("Frm104ItemMaster")) {
            // A new item: its name and its unit.
            textField("AtxtIteNM")->setText(QStringLiteral("NEW TEST ITEM"));
            auto* unit = screen->findChild<QComboBox*>(QStringLiteral("ComIteUN"));
            ASSERT_NE(unit, nullptr);
            unit->setEditText(QStringLiteral("KGS"));
            textField("AtxtIteNM")->textBox()->setFocus(Qt::OtherFocusReason);
        } else if (name == QLatin1String("Frm204Challan")) {
            // The series has no challan yet: the clerk starts it ("New ? "),
            // once each way round.
            dialogs.answers = {mb::Answer::Yes, mb::Answer::Yes};
        } else if (name == QLatin1String("Frm203Packing")) {
            // A lot of the lot master: an unknown one opens the lot frame.
            const mb::production::Lot lot{QStringLiteral("TABLOT"), QStringLiteral("150"), QStringLiteral("SD")};
            ASSERT_TRUE(mb::production::saveLot(mb::data::companyDb(), lot, std::nullopt));
            textField("AtxtLotno")->setText(lot.lot);
        } else if (name == QLatin1String("frm103LedMaster")) {
            // A ledger chosen from the list, its group and sub-group put
            // right, as reaching the opening balance checks them.
            auto* list = screen->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            list->setCurrentRow(0);
            settle();
            QWidget* scope = mb::test::tabWindowOf(screen);
            const QList<QWidget*> stops = mb::test::tabStopsOf(scope, scope);
            ASSERT_GE(stops.size(), 3);
            auto* group = qobject_cast<QLineEdit*>(stops[1]);
            auto* subGroup = qobject_cast<QLineEdit*>(stops[2]);
            ASSERT_TRUE(group && subGroup);
            const QSqlDatabase db = mb::data::companyDb();
            group->setText(mb::accounts::groupNames(db).value(0));
            subGroup->setText(mb::accounts::subGroupNamesOf(db, group->text()).value(0));
            ASSERT_TRUE(mb::accounts::checkLedgerGroups(db, group->text(), subGroup->text()));
            stops.first()->setFocus(Qt::OtherFocusReason);
        }
    }
};

TEST_F(TabRounds, EveryScreenGoesRoundWholeBothWays)
{
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        openBeside(name);
        const QPointer<QWidget> screen = menu->openScreen(name);
        QTest::qWait(50); // the screen places itself and its caret first
        settle();
        if (!screen) {
            continue; // closed itself at once (the sign-in's own screens)
        }
        QWidget* scope = mb::test::tabWindowOf(screen);
        QApplication::setActiveWindow(screen->window());
        settle();
        fillAsClerk(name, screen);
        settle();
        expectWholeRound(scope);
        dialogs.asked.clear();
        dialogs.answers.clear();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
}

} // namespace
