// The focus on the challan screen, with the mouse and the keys a clerk
// uses: the challan date (a click picks the part typed over, Tab and
// Shift+Tab leave the box at once), and the control that had the focus
// keeping it through the main window's plastic-tube refresh.

#include "ChallanScreenFixture.h"

#include "support/DateClicks.h"

using namespace mb;
using mb::test::ChallanScreen;

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

} // namespace

TEST_F(ChallanScreen, TheDateTakesAClickedPartAndTabLeavesIt)
{
    screen->DT1->setDate(QDate(2026, 11, 30));
    // The month clicked, "01" typed, Shift+Tab: back to the challan number
    // with the new month.
    test::clickDatePart(screen->DT1, 1);
    QTest::keyClicks(focused(), QStringLiteral("01"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(screen->DT1->date(), QDate(2026, 1, 30));
    EXPECT_EQ(focused(), screen->txtChlno);

    // Tab into the date, Tab on to the tempo number.
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), static_cast<QWidget*>(screen->DT1));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), screen->txtTempo);

    // The day clicked and typed over; eight digits after a click on the
    // year are one date.
    test::clickDatePart(screen->DT1, 0);
    QTest::keyClicks(focused(), QStringLiteral("15"));
    EXPECT_EQ(screen->DT1->date(), QDate(2026, 1, 15));
    test::clickDatePart(screen->DT1, 2);
    QTest::keyClicks(focused(), QStringLiteral("31032027"));
    EXPECT_EQ(screen->DT1->date(), QDate(2027, 3, 31));
}

// The Utility menu's plastic-tube refresh disables the main window while it
// counts: afterwards the caret is back in the field where the clerk was.
TEST_F(ChallanScreen, ThePlasticTubeRefreshLeavesTheFocusWhereItWas)
{
    screen->txtTempo->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), screen->txtTempo);
    menu->entry(QStringLiteral("refreshpltube"))->trigger();
    settle();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Ok ")});
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(focused(), screen->txtTempo);
}
