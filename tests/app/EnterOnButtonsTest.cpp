// Enter on a focused push button presses it, on every screen the menu
// opens, as Space does: typed by a clerk through the main window on a
// signed-in session.

#include "MenuScreens.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace mb::app;

namespace {

// The fixture adds to MenuScreens, whose menu, dialogs, settle and closeScreen both tests use, a
// lookup of a screen's push button by caption or object name.
class ButtonsOnScreens : public mb::test::MenuScreens {
protected:
    // Walks every push button under `screen`, at any depth, and returns the first whose whole text
    // or object name equals `caption`, or null when none does; a caption matches only as the
    // button holds it, so its double spaces or ampersand must be given too.
    static QPushButton* buttonOf(QWidget* screen, const QString& caption)
    {
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            if (b->text() == caption || b->objectName() == caption) {
                return b;
            }
        }
        return nullptr;
    }
};

TEST_F(ButtonsOnScreens, EnterOnAFocusedButtonPressesItOnce)
{
    struct Case {
        const char* name;
        const char* entry;  // the menu entry that opens the screen
        const char* screen; // its registered name
        const char* button; // caption or object name
        // Runs before the button is looked up, for a button that shows only after another click,
        // as the packing label frame's Print does.
        std::function<void(QWidget*)> prepare;
    };
    const Case cases[] = {
        {"create a new user", "User", "Frm105Passchange", "Create  NEW USER", {}},
        {"change the password", "Changepassword", "Frm105Passchange", "Change PassWord", {}},
        {"the packing label frame's Print", "Packing", "Frm203Packing", "cmdPrintBox",
         [](QWidget* screen) { buttonOf(screen, QStringLiteral("JeweledButton1"))->click(); }},
        {"the sticker screen's show", "sticker", "Frm0010Sticker", "S H O &W", {}},
        {"the account books' show", "bankcashbook", "Frm407RptPay", "&S H O W", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->entry(QString::fromLatin1(c.entry))->trigger();
        QTest::qWait(100); // the screen places itself and its caret first
        settle();
        QWidget* screen = menu->openedScreen(QString::fromLatin1(c.screen));
        ASSERT_NE(screen, nullptr);
        if (c.prepare) {
            c.prepare(screen);
            settle();
        }
        QPushButton* button = buttonOf(screen, QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // The window is activated and awaited first, because setFocus makes the button the
        // application's focus widget only in the active window, and the assertion after it checks
        // exactly that.
        QApplication::setActiveWindow(button->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(button->window()));
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        // Counting the clicks catches a button that Return presses twice as well as one it does
        // not press at all.
        QSignalSpy pressed(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        settle();
        EXPECT_EQ(pressed.count(), 1);
        // The questions recorded during this case are dropped, so the next case starts with none.
        dialogs.asked.clear();
        closeScreen(QString::fromLatin1(c.screen));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu.get() && w->isVisible()) {
                w->close(); // a viewer the button opened
            }
        }
        // Posted deletions are carried out now, so the closed screen and its viewers are gone
        // before the next case opens its screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
}

// QPushButton presses itself on Return or Enter only when autoDefault is set or it is the default
// button, so every push button of every opened screen must have autoDefault set.
TEST_F(ButtonsOnScreens, EveryRegisteredScreenPressesItsButtonsOnEnter)
{
    for (const QString& name : registeredScreenNames()) {
        SCOPED_TRACE(name.toStdString());
        // The QPointer turns null if the screen deletes itself while opening, which the check
        // below relies on.
        const QPointer<QWidget> screen = menu->openScreen(name);
        settle();
        if (!screen) {
            continue; // closed itself at once (the sign-in's own screens)
        }
        const QList<QPushButton*> buttons = screen->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            // The button is polished first, so autoDefault is read as it stands once the button is
            // shown.
            b->ensurePolished();
            EXPECT_TRUE(b->autoDefault()) << b->objectName().toStdString() << " " << b->text().toStdString();
        }
        closeScreen(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
}

} // namespace
