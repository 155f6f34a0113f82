#pragma once
// Whether a control of a screen in the main window's area can be brought
// whole into view by the area's scroll bars, as a clerk at a small monitor
// would scroll to it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QMdiArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace mb::test {

// Whether `w` shows whole inside `view`, a scroll area's viewport.
inline bool wholeIn(const QWidget* view, const QWidget* w)
{
    return w->isVisible() && view->isAncestorOf(w) &&
           view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
}

// The values a scroll bar takes, half a page apart, with both its ends.
inline QList<int> stopsOf(const QScrollBar* bar)
{
    QList<int> stops;
    for (int v = bar->minimum(); v < bar->maximum(); v += std::max(1, bar->pageStep() / 2)) {
        stops.append(v);
    }
    stops.append(bar->maximum());
    return stops;
}

// Whether some place of the area's scroll bars shows `w` whole; the bars
// are left at that place.
inline bool reachedByScrolling(QMdiArea* area, const QWidget* w)
{
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    for (const int x : stopsOf(h)) {
        for (const int y : stopsOf(v)) {
            h->setValue(x);
            v->setValue(y);
            if (wholeIn(area->viewport(), w)) {
                return true;
            }
        }
    }
    return false;
}

// The boxes, buttons, lists and grids a screen shows.
inline QList<QWidget*> shownControlsOf(const QWidget* screen)
{
    QList<QWidget*> controls;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->isVisible() && !qobject_cast<QHeaderView*>(w) &&
            (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QAbstractItemView*>(w))) {
            controls.append(w);
        }
    }
    return controls;
}

} // namespace mb::test
