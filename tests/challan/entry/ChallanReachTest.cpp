// Every part of the challan can be reached: at a main window of 1024x768,
// where the screen is wider than the window's area, the area's scroll bar
// shows and scrolling brings every field and button whole into view (the
// amount boxes and E X I T at the right), as does the keyboard reaching
// one; and the box grid, wider than its room, keeps the mark column of
// the current Y/N cell in view.

#include "ChallanScreenFixture.h"
#include "support/AreaReach.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

using namespace mb;
using namespace mb::challan;
using mb::test::ChallanScreen;

using mb::test::reachedByScrolling;
using mb::test::wholeIn;

TEST_F(ChallanScreen, AtA1024x768WindowEveryFieldAndButtonIsReached)
{
    // Opened afresh from the menu of a main window of that size.
    reopenAt(QSize(1024, 768));
    ASSERT_FALSE(HasFatalFailure());
    QMdiArea* area = menu->mdiArea();
    QWidget* frame = screen->parentWidget();
    ASSERT_GT(frame->width(), area->viewport()->width()) << "the screen is wider than the window's area";
    EXPECT_FALSE(wholeIn(area->viewport(), screen->CmdExit)) << "E X I T lies past the area's right edge";
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << "the area shows a scroll bar";

    // Every field and button the screen shows: the amount boxes and E X I T
    // among them.
    const QList<QWidget*> controls = mb::test::shownControlsOf(screen);
    for (QWidget* w : {static_cast<QWidget*>(screen->txtBillAmt), static_cast<QWidget*>(screen->txtIGstAmt),
                       static_cast<QWidget*>(screen->TxtGrossRate), static_cast<QWidget*>(screen->CmdExit)}) {
        ASSERT_TRUE(controls.contains(w)) << w->objectName().toStdString();
    }
    for (QWidget* w : controls) {
        EXPECT_TRUE(reachedByScrolling(area, w)) << "by the scroll bars: " << w->objectName().toStdString();
    }
    // The keyboard's way: the area scrolled back to its start, a control
    // the focus goes to comes into view.
    for (QWidget* w : controls) {
        if (!w->isEnabled()) {
            continue;
        }
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        screen->txtChlno->setFocus(Qt::TabFocusReason);
        w->setFocus(Qt::TabFocusReason);
        settle();
        if (QApplication::focusWidget() == w) {
            EXPECT_TRUE(wholeIn(area->viewport(), w)) << "with the focus: " << w->objectName().toStdString();
        }
    }
}

// At a main window of 1024x768 the invoice frame lies past the area's
// right edge: Tab walks from the boxes' buttons into it and through its
// fields to the payment days, the area scrolled back to its start before
// each key, and every field the focus reaches is brought whole into view.
TEST_F(ChallanScreen, AtA1024x768WindowTabBringsEachFieldItReachesIntoView)
{
    reopenAt(QSize(1024, 768));
    ASSERT_FALSE(HasFatalFailure());
    QMdiArea* area = menu->mdiArea();
    const auto toStart = [area] {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    };
    toStart();
    ASSERT_TRUE(wholeIn(area->viewport(), screen->CmdNxt));
    ASSERT_FALSE(wholeIn(area->viewport(), screen->comboComdity)) << "the invoice frame starts out of view";
    screen->CmdNxt->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), screen->CmdNxt);
    QStringList reached;
    while (QApplication::focusWidget() != screen->AtPayperiod->textBox() && reached.size() < 40) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        toStart();
        QTest::keyClick(from, Qt::Key_Tab);
        settle();
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        ASSERT_NE(now, from) << "Tab left " << from->objectName().toStdString();
        reached << now->objectName();
        EXPECT_TRUE(wholeIn(area->viewport(), now)) << "Tab to " << now->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), screen->AtPayperiod->textBox()) << reached.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(reached.value(0), QStringLiteral("comboComdity"));
}

// The box grid is wider than its room: while a mark is current its column
// stays in view, with its editor over it: for the first box a query lists,
// the mark clicked, the grid then scrolled back to its start by its bar,
// and the box Enter moves on to.
TEST_F(ChallanScreen, TheMarkColumnIsInViewWhileItsCellIsCurrent)
{
    QTableWidget* grid = screen->MSF;
    const auto markCell = [&](int row) {
        return grid->visualRect(grid->model()->index(row, Frm204Challan::MarkCol));
    };
    const auto markInView = [&](int row) {
        return grid->currentRow() == row && grid->currentColumn() == Frm204Challan::MarkCol &&
               grid->viewport()->rect().contains(markCell(row));
    };
    const auto editorOver = [&](int row) {
        return screen->txtin->isVisible() && screen->txtin->geometry() == markCell(row);
    };
    ASSERT_GT(grid->horizontalHeader()->length(), grid->viewport()->width()) << "the grid scrolls sideways";
    screen->atxtLot->setText(QStringLiteral("M101"));
    enterIn(screen->atxtLot->textBox());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(markInView(0)) << "listed";

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, markCell(0).center());
    settle();
    EXPECT_TRUE(markInView(0) && editorOver(0)) << "clicked";

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->minimum());
    settle();
    EXPECT_TRUE(markInView(0) && editorOver(0)) << "the grid scrolled to its start";

    screen->txtin->setFocus();
    QTest::keyClick(screen->txtin, Qt::Key_Return);
    settle();
    EXPECT_TRUE(markInView(1) && editorOver(1)) << "Enter to the next box";
}
