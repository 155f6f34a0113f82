#pragma once
// The main window of a signed-in user, with every area's screens wired to
// their menu entries as the program wires them, shown and active so that
// focus and keys behave as they do for a user.

#include "app/App.h"
#include "app/ScreenRegistry.h"
#include "app/Frm001Menu.h"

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
        menu->resize(1100, 750);
        menu->show();
        QApplication::setActiveWindow(menu);
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    ~MainWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != menu && w->isVisible()) {
                w->close();
            }
        }
        delete menu;
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Chooses the menu entry; the screen it opened (nullptr when refused).
    template <class Screen> Screen* choose(const char* entry, const char* screen)
    {
        menu->entry(QString::fromLatin1(entry))->trigger();
        QApplication::processEvents();
        return qobject_cast<Screen*>(menu->openedScreen(QString::fromLatin1(screen)));
    }

    app::Frm001Menu* menu;
};

} // namespace mb::test
