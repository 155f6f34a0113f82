// Dates typed whole on every screen the menu opens, however the caret comes
// into the date box.

#include "app/ScreenRegistry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace mb::app;

namespace {

class EveryScreen : public ::testing::Test {
protected:
    mb::test::ScriptedDialogs dialogs;
    mb::test::TestSession session;

    void SetUp() override { registerScreens(); }
    void TearDown() override
    {
        for (const QString& name : registeredScreenNames()) {
            unregisterScreen(name);
        }
    }
};

// Each date box of each screen, given the focus as Tab gives it (the day
// selected), as Shift+Tab gives it (the year selected) and as a screen
// gives it when it opens on the box: eight digits typed are one date, a day
// 31 over a month of 30 days kept; a date that does not exist leaves the box
// as it was.
TEST_F(EveryScreen, DateBoxesReadEightDigitsWholeHoweverTheFocusCame)
{
    const QDate held(2026, 11, 30);
    const struct {
        const char* name;
        Qt::FocusReason reason;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"Tab", Qt::TabFocusReason, "31032027", QDate(2027, 3, 31)},
        {"Shift+Tab", Qt::BacktabFocusReason, "31032027", QDate(2027, 3, 31)},
        {"at opening", Qt::OtherFocusReason, "31032027", QDate(2027, 3, 31)},
        {"Tab, 31 April", Qt::TabFocusReason, "31042027", held},
    };
    int boxes = 0;
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QWidget> screen(registeredScreen(name)->create());
        screen->show();
        QApplication::setActiveWindow(screen->window());
        for (QDateEdit* box : screen->findChildren<QDateEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            // A box of a frame the screen shows later (a search frame), or
            // one its tick enables.
            for (QWidget* w = box; w != screen.get(); w = w->parentWidget()) {
                w->show();
                w->setEnabled(true);
            }
            box->setDateRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
            for (const auto& c : cases) {
                SCOPED_TRACE(c.name);
                box->clearFocus();
                box->setDate(held);
                box->setFocus(c.reason);
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
                EXPECT_EQ(box->date(), c.expected) << box->text().toStdString();
            }
            ++boxes;
        }
        screen->close();
    }
    EXPECT_GT(boxes, 0);
}

} // namespace
