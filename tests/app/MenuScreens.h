#pragma once
// The main window of a signed-in session with every screen of the program
// registered, shown and active, for the tests that go over the screens the
// menu opens as a clerk works them.

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"
#include "support/OpenWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace mb::test {

class MenuScreens : public ::testing::Test {
protected:
    TestSession session;
    ScriptedDialogs dialogs;
    std::unique_ptr<app::Frm001Menu> menu;

    void SetUp() override
    {
        app::registerScreens();
        menu = std::make_unique<app::Frm001Menu>();
        menu->resize(1200, 900);
        menu->show();
        QApplication::setActiveWindow(menu.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    }

    void TearDown() override
    {
        closeWindowsBeside(menu.get());
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : app::registeredScreenNames()) {
            app::unregisterScreen(name);
        }
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Closes the screen the menu opened under `name`: its window in the main
    // window, or its own window.
    void closeScreen(const QString& name)
    {
        if (QWidget* opened = menu->openedScreen(name)) {
            opened->window() == menu.get() ? opened->parentWidget()->close() : opened->close();
        }
    }
};

} // namespace mb::test
