#pragma once
// The windows a test leaves shown: a screen in a window of its own (the
// grade master, the tube entry), a report viewer, outlive the main window
// that opened them, as a backup under way does in the program.

#include "support/FastTyping.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace mb::test {

// Whether `w` is a window shown to the user (not a popup list or a tip).
inline bool isShownWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

// Closes every window shown beside `main`, before the test lets `main` go.
inline void closeWindowsBeside(const QWidget* main)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != main && isShownWindow(w)) {
            w->close();
        }
    }
}

// Closes every screen of the main window `main` and every window shown
// beside it, and lets them go: the next screen opens as on a fresh start.
inline void closeEveryScreen(const QWidget* main)
{
    closeWindowsBeside(main);
    for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>()) {
        sub->close();
    }
    settleEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleEvents();
}

} // namespace mb::test
