#pragma once
// The windows a test leaves shown: a screen in a window of its own (the
// grade master, the tube entry), a report viewer, outlive the main window
// that opened them, as a backup under way does in the program.

#include <QApplication>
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

} // namespace mb::test
