// Tab and Shift+Tab leave every grid of every screen the menu opens, for the
// control after it and the one before it, as they leave any other field;
// the arrow keys and the grid's own editors move between its cells.

#include "MenuScreens.h"
#include "support/EnterWalk.h"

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

    static bool inGrid(const QWidget* grid)
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }
};

TEST_F(GridsOnScreens, TabAndShiftTabLeaveEveryGrid)
{
    int grids = 0;
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> screen = menu->openScreen(name);
        settle();
        if (!screen) {
            continue; // closed itself at once (the sign-in's own screens)
        }
        QApplication::setActiveWindow(screen->window());
        for (const QPointer<QAbstractItemView> grid : screen->findChildren<QAbstractItemView*>()) {
            // Grids: the tables, and the lists that are fields of the screen
            // (not the lists a text box drops down, a date box's calendar, nor
            // headers).
            if (!grid || qobject_cast<QHeaderView*>(grid) || grid->focusPolicy() == Qt::NoFocus ||
                grid->window() != screen->window() || (!qobject_cast<QTableView*>(grid) && !grid->isVisible())) {
                continue;
            }
            SCOPED_TRACE(QStringLiteral("%1 %2 in %3")
                             .arg(QString::fromLatin1(grid->metaObject()->className()), grid->objectName(),
                                  grid->parentWidget()->objectName())
                             .toStdString());
            for (const bool back : {false, true}) {
                SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
                bringUp(grid, screen);
                grid->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                settle();
                if (!grid || !screen) {
                    break;
                }
                ASSERT_TRUE(inGrid(grid)) << "the grid takes no focus: " << mb::test::focusName().toStdString();
                QTest::keyClick(static_cast<QWidget*>(nullptr), back ? Qt::Key_Backtab : Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                settle();
                if (!grid) {
                    break;
                }
                EXPECT_FALSE(inGrid(grid)) << "the focus stays in " << mb::test::focusName().toStdString();
            }
            ++grids;
        }
        dialogs.asked.clear();
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
    EXPECT_GT(grids, 0);
}

} // namespace
