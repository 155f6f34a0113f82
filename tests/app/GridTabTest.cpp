// Tab and Shift+Tab leave every grid of every screen the menu opens, and of
// the search windows those screens open, for the control after it and the
// one before it in that screen's own tab order, as they leave any other
// field, with other screens open beside it; the arrow keys and the grid's
// own editors move between its cells.

#include "MenuScreens.h"
#include "support/EnterWalk.h"
#include "support/TabRound.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace mb::app;

namespace {

class GridsOnScreens : public mb::test::MenuScreens {
protected:
    // A grid of a frame or a page the screen shows later (a search box, a
    // tab not chosen, a grid enabled once its header is typed) is brought
    // up as the screen would bring it up.
    static void bringUp(QWidget* grid, QWidget* screen)
    {
        for (QWidget* w = grid; w && w != screen; w = w->parentWidget()) {
            QWidget* parent = w->parentWidget();
            if (auto* pages = qobject_cast<QStackedWidget*>(parent)) {
                pages->setCurrentWidget(w);
            } else if (!w->isVisibleTo(parent)) {
                w->show();
            }
            w->setEnabled(true);
        }
    }

    // Screens left open beside the one walked, whose fields Tab must not
    // reach: the ledger master, or the commodity master while the ledger
    // master is the one walked.
    void openBeside(const QString& walked)
    {
        for (const char* other : {"frm103LedMaster", "FrmCommMst"}) {
            const QString name = QString::fromLatin1(other);
            if (walked != name && !menu->openedScreen(name)) {
                ASSERT_NE(menu->openScreen(name), nullptr);
                settle();
            }
        }
    }

    void expectTabLeavesGridsOf(QWidget* screen, int& grids);

    static bool inGrid(const QWidget* grid)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }
};

// Tab and Shift+Tab in every grid of `window` (a screen, or a search window
// it opened) go to the control after the grid and the one before it in the
// window's own tab order, going round inside the window; never into the
// screens open beside it, nor into a frame disabled or hidden. Counts the
// grids in `grids`.
void GridsOnScreens::expectTabLeavesGridsOf(QWidget* screen, int& grids)
{
    QWidget* window = mb::test::tabWindowOf(screen);
    for (const QPointer<QAbstractItemView> grid : screen->findChildren<QAbstractItemView*>()) {
        // Grids: the tables, and the lists that are fields of the screen
        // (not the lists a text box drops down, a date box's calendar, nor
        // headers).
        if (!grid || qobject_cast<QHeaderView*>(grid) || grid->focusPolicy() == Qt::NoFocus ||
            mb::test::tabWindowOf(grid) != window || mb::test::stopOf(grid) != grid ||
            (!qobject_cast<QTableView*>(grid) && !grid->isVisible())) {
            continue;
        }
        SCOPED_TRACE(QStringLiteral("%1 %2 in %3")
                         .arg(QString::fromLatin1(grid->metaObject()->className()), grid->objectName(),
                              grid->parentWidget()->objectName())
                         .toStdString());
        for (const bool back : {false, true}) {
            SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
            bringUp(grid, screen);
            QApplication::setActiveWindow(grid->window());
            grid->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            settle();
            if (!grid || !screen) {
                break;
            }
            ASSERT_TRUE(inGrid(grid)) << "the grid takes no focus: " << mb::test::focusName().toStdString();
            // The window's tab order from the grid's own place in it: the
            // control after the grid, and (going round) the one before it.
            QList<QWidget*> stops = mb::test::tabStopsOf(window, grid);
            stops.removeAll(static_cast<QWidget*>(grid.data()));
            ASSERT_FALSE(stops.isEmpty()) << "the window has no control beside the grid";
            QWidget* expected = back ? stops.last() : stops.first();
            QTest::keyClick(static_cast<QWidget*>(nullptr), back ? Qt::Key_Backtab : Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            settle();
            if (!grid) {
                break;
            }
            QWidget* now = QApplication::focusWidget();
            EXPECT_FALSE(inGrid(grid)) << "the focus stays in " << mb::test::focusName().toStdString();
            EXPECT_TRUE(now && window->isAncestorOf(now))
                << "the focus left the screen for " << mb::test::focusName().toStdString();
            EXPECT_EQ(mb::test::stopOf(now), expected)
                << "the focus went to " << mb::test::focusName().toStdString() << ", not to "
                << mb::test::nameOf(expected).toStdString();
        }
        ++grids;
    }
}

// Every grid of every screen the menu opens, with the ledger master (or,
// for the ledger master, the commodity master) open beside it.
TEST_F(GridsOnScreens, TabAndShiftTabLeaveEveryGrid)
{
    int grids = 0;
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        openBeside(name);
        const QPointer<QWidget> screen = menu->openScreen(name);
        settle();
        if (!screen) {
            continue; // closed itself at once (the sign-in's own screens)
        }
        QApplication::setActiveWindow(screen->window());
        expectTabLeavesGridsOf(screen, grids);
        dialogs.asked.clear();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    EXPECT_GT(grids, 0);
}

// The commodity master goes round Exit, its grid, Commodity: Tab from the
// grid comes back to the first field, Shift+Tab goes to Exit, while the
// ledger master stands open beside it.
TEST_F(GridsOnScreens, TheCommodityGridLeadsBackToCommodityAndOnToExit)
{
    openBeside(QStringLiteral("FrmCommMst"));
    const QPointer<QWidget> screen = menu->openScreen(QStringLiteral("FrmCommMst"));
    settle();
    ASSERT_TRUE(screen);
    QApplication::setActiveWindow(screen->window());
    auto* grid = screen->findChild<QAbstractItemView*>(QStringLiteral("MSF"));
    QWidget* commodity = screen->findChild<QWidget*>(QStringLiteral("txtComm"));
    QWidget* exit = screen->findChild<QWidget*>(QStringLiteral("CmdExit"));
    ASSERT_TRUE(grid && commodity && exit);
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        grid->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(static_cast<QWidget*>(nullptr), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        EXPECT_TRUE(mb::test::focusIsIn(back ? exit : commodity)) << mb::test::focusName().toStdString();
    }
}

// The search windows the screens open beside themselves, with their screen
// behind (disabled while the search is open) and the ledger master open:
// Tab and Shift+Tab in their grids stay in the search window.
TEST_F(GridsOnScreens, TabAndShiftTabLeaveTheGridsOfTheSearchWindows)
{
    const struct {
        const char* screen;
        Qt::Key key;        // with Alt, the access key of the button that opens the search
        const char* button; // or the button, pressed with the mouse
    } cases[] = {
        {"Frm201PurchaseITEM", Qt::Key_R, nullptr},
        // "&SEARCH " shares its key with "&S A V E".
        {"Frm201PurchaseExice", Qt::Key_unknown, "CmdSearch"},
        {"Frm104ItemMaster", Qt::Key_E, nullptr},
        {"Frm206PayRec", Qt::Key_R, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const QString name = QString::fromLatin1(c.screen);
        openBeside(name);
        const QPointer<QWidget> screen = menu->openScreen(name);
        QTest::qWait(50);
        settle();
        ASSERT_TRUE(screen);
        QApplication::setActiveWindow(screen->window());
        QWidget* opener = mb::test::tabWindowOf(screen);
        if (c.button) {
            auto* button = screen->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.data(), c.key,
                            Qt::AltModifier);
        }
        QTest::qWait(250); // the button shows its press first
        settle();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no search window";
        QWidget* search = mb::test::tabWindowOf(focus);
        ASSERT_NE(search, opener) << "the key opened no search window: " << mb::test::focusName().toStdString();
        int grids = 0;
        expectTabLeavesGridsOf(search, grids);
        EXPECT_GT(grids, 0);
        dialogs.asked.clear();
        search->close();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
}

} // namespace
