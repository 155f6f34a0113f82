// The date boxes of every screen the menu opens: Tab and Shift+Tab leave a
// box at once, a click or the arrow keys pick the part typed over, and
// dates typed whole, however the caret comes into the box.

#include "app/ScreenRegistry.h"
#include "support/DateClicks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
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

    // Runs `check` on each date box of each registered screen, the screen
    // shown and active; returns the number of boxes.
    static int forEachDateBox(const std::function<void(QWidget* screen, QDateEdit* box)>& check)
    {
        int boxes = 0;
        for (const QString& name : registeredScreenNames()) {
            SCOPED_TRACE(name.toStdString());
            std::unique_ptr<QWidget> screen(registeredScreen(name)->create());
            screen->show();
            QApplication::setActiveWindow(screen->window());
            for (QDateEdit* box : screen->findChildren<QDateEdit*>()) {
                SCOPED_TRACE(box->objectName().toStdString());
                // A box of a frame the screen shows later (a search frame), or
                // one its tick enables; a frame the screen places itself when
                // it shows it gets the size it needs.
                QList<QWidget*> outward;
                for (QWidget* w = box; w != screen.get(); w = w->parentWidget()) {
                    outward.prepend(w);
                }
                for (QWidget* w : outward) {
                    w->show();
                    w->setEnabled(true);
                    const QSize least = w->minimumSizeHint();
                    if (w->width() < least.width() || w->height() < least.height()) {
                        w->adjustSize();
                    }
                    QApplication::processEvents(); // laid out
                }
                box->setDateRange(QDate(2000, 1, 1), QDate(9999, 12, 31));
                check(screen.get(), box);
                ++boxes;
            }
            screen->close();
        }
        return boxes;
    }
};

// Each date box of each screen, given the focus as Tab gives it (the day
// selected), as Shift+Tab gives it (the year selected) and as a screen
// gives it when it opens on the box: eight digits typed are one date, a day
// 31 over a month of 30 days kept; a date that does not exist leaves the box
// as it was. After a click on a part the eight digits are one date too.
TEST_F(EveryScreen, DateBoxesReadEightDigitsWholeHoweverTheFocusCame)
{
    const QDate held(2026, 11, 30);
    const struct {
        const char* name;
        Qt::FocusReason reason;
        int clickedPart; // -1: no click
        const char* typed;
        QDate expected;
    } cases[] = {
        {"Tab", Qt::TabFocusReason, -1, "31032027", QDate(2027, 3, 31)},
        {"Shift+Tab", Qt::BacktabFocusReason, -1, "31032027", QDate(2027, 3, 31)},
        {"at opening", Qt::OtherFocusReason, -1, "31032027", QDate(2027, 3, 31)},
        {"Tab, 31 April", Qt::TabFocusReason, -1, "31042027", held},
        {"a click on the month", Qt::OtherFocusReason, 1, "31032027", QDate(2027, 3, 31)},
        {"a click on the year, 31 April", Qt::OtherFocusReason, 2, "31042027", held},
    };
    const int boxes = forEachDateBox([&](QWidget*, QDateEdit* box) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            box->clearFocus();
            box->setDate(held);
            if (c.clickedPart >= 0) {
                mb::test::clickDatePart(box, c.clickedPart);
            } else {
                box->setFocus(c.reason);
            }
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->date(), c.expected) << box->text().toStdString();
        }
    });
    EXPECT_GT(boxes, 0);
}

// A date box is one stop of the tab order: Tab and Shift+Tab leave it at
// once, whichever of its parts is selected, for another control of the
// screen, and the date stays as it was.
TEST_F(EveryScreen, TabAndShiftTabLeaveADateBoxAtOnce)
{
    const QDate held(2026, 11, 30);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
    };
    const int boxes = forEachDateBox([&](QWidget* screen, QDateEdit* box) {
        box->setDate(held);
        for (const auto& k : keys) {
            for (int part = 0; part < box->sectionCount(); ++part) {
                SCOPED_TRACE(std::string(k.name) + " from part " + std::to_string(part));
                box->clearFocus();
                box->setFocus(Qt::TabFocusReason);
                box->setSelectedSection(box->sectionAt(part));
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClick(box, k.key, k.modifiers);
                QWidget* now = QApplication::focusWidget();
                EXPECT_TRUE(now && now != box && !box->isAncestorOf(now))
                    << "the focus is in " << (now ? now->metaObject()->className() : "nothing");
                EXPECT_TRUE(now && screen->isAncestorOf(now)) << "the focus left the screen";
                EXPECT_EQ(box->date(), held);
            }
        }
    });
    EXPECT_GT(boxes, 0);
}

// A click on a part of a date box selects that part however the click
// comes: on a box that has the focus, on one the click gives it, and in a
// window that is not active (the viewer closed over it), where the press
// comes before the focus the window's activation brings after it. Two
// digits typed replace the day or the month, four the year; the other parts
// stay.
TEST_F(EveryScreen, AClickPicksThePartTypedOver)
{
    const QDate held(2026, 12, 30);
    const struct {
        const char* name;
        int part;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"day", 0, "13", QDate(2026, 12, 13)},
        {"month", 1, "01", QDate(2026, 1, 30)},
        {"year", 2, "2027", QDate(2027, 12, 30)},
    };
    const struct {
        const char* name;
        bool hadFocus;
        bool windowBehind;
    } clicks[] = {
        {"the click gives the focus", false, false},
        {"the box had the focus", true, false},
        {"the click brings the window forward", false, true},
        {"the click brings the window forward, the box had the focus", true, true},
    };
    QWidget other; // the window active before the click
    other.show();
    const int boxes = forEachDateBox([&](QWidget* screen, QDateEdit* box) {
        for (const auto& click : clicks) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + click.name);
                box->clearFocus();
                box->setDate(held);
                if (click.hadFocus) {
                    box->setFocus(Qt::TabFocusReason);
                }
                if (click.windowBehind) {
                    QApplication::setActiveWindow(&other);
                }
                mb::test::clickDatePart(box, c.part);
                if (click.windowBehind) {
                    QApplication::setActiveWindow(screen->window());
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != box) {
                        box->setFocus(Qt::ActiveWindowFocusReason); // as the activation gives it
                    }
                }
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
                EXPECT_EQ(box->date(), c.expected) << box->text().toStdString();
            }
        }
    });
    EXPECT_GT(boxes, 0);
}

// Left and Right walk the parts of a date box, the part they reach
// selected and typed over; they stop at the first and the last part.
TEST_F(EveryScreen, TheArrowKeysWalkTheParts)
{
    const QDate held(2026, 11, 30);
    const struct {
        const char* name;
        Qt::FocusReason reason; // Tab selects the day, Shift+Tab the year
        QList<Qt::Key> arrows;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"Tab, Right", Qt::TabFocusReason, {Qt::Key_Right}, "01", QDate(2026, 1, 30)},
        {"Tab, Left", Qt::TabFocusReason, {Qt::Key_Left}, "15", QDate(2026, 11, 15)},
        {"Shift+Tab, Left", Qt::BacktabFocusReason, {Qt::Key_Left}, "01", QDate(2026, 1, 30)},
        {"Shift+Tab, Right, Left", Qt::BacktabFocusReason, {Qt::Key_Right, Qt::Key_Left}, "01",
         QDate(2026, 1, 30)},
        {"Tab, Right, Right, Right", Qt::TabFocusReason, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, "2027",
         QDate(2027, 11, 30)},
    };
    const int boxes = forEachDateBox([&](QWidget*, QDateEdit* box) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            box->clearFocus();
            box->setDate(held);
            box->setFocus(c.reason);
            for (const Qt::Key arrow : c.arrows) {
                QTest::keyClick(box, arrow);
            }
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->date(), c.expected) << box->text().toStdString();
        }
    });
    EXPECT_GT(boxes, 0);
}

} // namespace
