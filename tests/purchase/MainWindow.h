#pragma once
// The main window of a signed-in user with every area's screens wired to
// their menu entries, shown and active, so that focus and keys behave as
// they do for a user.

#include "app/Frm001Menu.h"
#include "app/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace mb::test {

class MainWindow {
public:
    MainWindow()
    {
        app::registerScreens();
        menu = new app::Frm001Menu;
        menu->resize(1200, 800);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    ~MainWindow() { delete menu; }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Chooses the menu entry; the screen it opened (nullptr when none).
    template <class Screen> Screen* choose(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    app::Frm001Menu* menu;
};

} // namespace mb::test
