#pragma once
// The round of a screen's Tab order as a clerk walks it with the keys: from
// a field, Tab (or Shift+Tab) again and again until the caret is back where
// it began. A round is whole when it visits every control of the screen that
// takes Tab (shown and enabled) once, and never leaves the screen's own
// window (its sub-window of the main window, or its own window).

#include "common/screens/ControlSupport.h"
#include "support/EnterWalk.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace mb::test {

// The window within which the keys walk the controls of `w`: its sub-window
// of the main window, or the window it is.
inline QWidget* tabWindowOf(QWidget* w)
{
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow) {
        w = w->parentWidget();
    }
    return w;
}

// The stop of the round that the focused widget `w` stands for: a grid for
// its cells and the editors laid over them, a date box or combo box for its
// own line edit, an Atext for its list, a group of option buttons (where Tab
// stops on one, and the arrows choose) for each of them.
inline QWidget* stopOf(QWidget* w)
{
    QWidget* stop = w;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && !p->isWindow() && p->windowType() != Qt::SubWindow;
         p = p->parentWidget()) {
        if (auto* box = qobject_cast<TextBoxControl*>(p)) {
            stop = box->textBox();
        } else if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                   qobject_cast<QComboBox*>(p)) {
            stop = p;
        }
    }
    auto* option = qobject_cast<QAbstractButton*>(stop);
    if (option && option->group() && option->group()->exclusive()) {
        for (QAbstractButton* first : option->group()->buttons()) {
            if (first->isVisible() && first->isEnabled()) {
                return first;
            }
        }
    }
    if (option && option->autoExclusive() && !option->group() && option->parentWidget()) {
        for (QAbstractButton* first : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (first->autoExclusive() && !first->group() && first->isVisible() && first->isEnabled()) {
                return first;
            }
        }
    }
    return stop;
}

// Whether the keys may stop on `w` in the window `scope`: it takes Tab, is
// shown and enabled, and is not a part of another control (a line edit of a
// date box, a cell editor of a grid).
inline bool isTabStop(QWidget* w, const QWidget* scope)
{
    const auto tabFocus = [](const QWidget* b) { return (b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; };
    const auto* option = qobject_cast<const QAbstractButton*>(w);
    // Qt takes Tab from the option buttons of a group but the one that had
    // the caret: the group takes Tab when one of its buttons does. A group
    // the screen leaves to the mouse takes it from none.
    bool takesTab = w && tabFocus(w);
    if (option && !takesTab && option->group() && option->group()->exclusive()) {
        const QList<QAbstractButton*> group = option->group()->buttons();
        takesTab = std::any_of(group.begin(), group.end(), tabFocus);
    } else if (option && !takesTab && option->autoExclusive() && option->parentWidget()) {
        for (const QAbstractButton* b :
             option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            takesTab = takesTab || (b->autoExclusive() && !b->group() && tabFocus(b));
        }
    }
    return w && w != scope && scope->isAncestorOf(w) && takesTab && !w->focusProxy() && w->isVisible() &&
           w->isEnabled() && stopOf(w) == w;
}

// The controls of `scope` that take Tab, in the order of the focus chain
// from `first`.
inline QList<QWidget*> tabStopsOf(QWidget* scope, QWidget* first)
{
    QList<QWidget*> stops;
    QWidget* w = first;
    do {
        if (isTabStop(w, scope)) {
            stops << w;
        }
        w = w->nextInFocusChain();
    } while (w && w != first);
    return stops;
}

inline QString nameOf(const QWidget* w)
{
    if (!w) {
        return QStringLiteral("(nothing)");
    }
    QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        name += QStringLiteral(" \"%1\"").arg(button->text());
    }
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            return name + QStringLiteral(" in ") + p->objectName();
        }
    }
    return name;
}

inline QString namesOf(const QList<QWidget*>& ws)
{
    QStringList names;
    for (const QWidget* w : ws) {
        names << nameOf(w);
    }
    return names.join(QStringLiteral(", "));
}

// Presses Tab (Shift+Tab with `back`) where the caret is.
inline void pressTab(bool back)
{
    QTest::keyClick(keyboard(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    settleKeys();
}

struct TabRound {
    QList<QWidget*> stops;   // from the start, in the order reached
    QList<QWidget*> refused; // fields whose own check kept the caret
    QString fault;           // empty: the caret came back to the start
};

// Walks the round from the stop the caret is in: presses Tab (Shift+Tab)
// until the caret is back there, at most `limit` times. The walk ends at
// the first press that leaves the window `scope`, or reaches a stop for the
// second time before the start. A field whose own check keeps the caret (a
// name that must not be blank) is passed as a clerk passes it once it is
// filled: the caret is put on the next control of the focus chain.
inline TabRound walkTabRound(QWidget* scope, bool back, int limit)
{
    TabRound round;
    QWidget* start = stopOf(QApplication::focusWidget());
    round.stops << start;
    for (int i = 0; i < limit; ++i) {
        QWidget* before = QApplication::focusWidget();
        pressTab(back);
        QWidget* focus = QApplication::focusWidget();
        if (focus == before) {
            QWidget* stop = stopOf(focus);
            round.refused << stop;
            QWidget* w = stop;
            do {
                w = back ? w->previousInFocusChain() : w->nextInFocusChain();
            } while (w != stop && (!isTabStop(w, scope) || (stopOf(w) == stop)));
            w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            settleKeys();
            focus = QApplication::focusWidget();
        }
        if (!focus || !scope->isAncestorOf(focus)) {
            round.fault = QStringLiteral("after %1 the caret left the screen for %2")
                              .arg(nameOf(round.stops.last()), nameOf(focus));
            return round;
        }
        QWidget* stop = stopOf(focus);
        if (stop == start) {
            return round;
        }
        if (stop == round.stops.last()) {
            continue; // into a part of the same control (an Atext's list)
        }
        if (round.stops.contains(stop)) {
            round.fault = QStringLiteral("after %1 the caret came back to %2, not to %3")
                              .arg(nameOf(round.stops.last()), nameOf(stop), nameOf(start));
            return round;
        }
        round.stops << stop;
    }
    round.fault = QStringLiteral("%1 presses did not bring the caret back to %2").arg(limit).arg(nameOf(start));
    return round;
}

} // namespace mb::test
