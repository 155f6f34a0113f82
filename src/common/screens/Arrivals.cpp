#include "common/screens/Arrivals.h"

#include <algorithm>

#include "common/screens/LeaveActions.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace mb {

bool clerkTyped(const QLineEdit* box)
{
    // setText() clears the mark; a key, a paste or a drop sets it, and an
    // undo back to what the screen put in clears it again.
    return box->isModified() && !box->text().isEmpty();
}

bool screenHoldsTyping(const QWidget* screen)
{
    // A combo box's line, a date box's and an Atext's text box are line
    // boxes too.
    const auto boxes = screen->findChildren<QLineEdit*>();
    return std::any_of(boxes.begin(), boxes.end(), [](const QLineEdit* box) { return clerkTyped(box); });
}

Arrivals::Arrivals(QWidget* screen) : QObject(screen), screen_(screen)
{
    // Qt tells of a focus that moves from one widget to another, and of a
    // window that comes back with its focus; a popup closing gives the
    // focus back without a word here, which is as it should be.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void Arrivals::add(QWidget* field, Action action)
{
    // The focus lands in the part of the field that takes it.
    field->installEventFilter(this);
    for (QWidget* part : field->findChildren<QWidget*>()) {
        part->installEventFilter(this);
    }
    fields_.push_back({field, std::move(action)});
}

void Arrivals::focusChanged(QWidget* now)
{
    // Outside the screen (a message box, another window or screen, the
    // menu bar): where the caret was on the screen stays as it was.
    if (screen_ && now && (now == screen_ || screen_->isAncestorOf(now))) {
        last_ = now;
    }
}

bool Arrivals::eventFilter(QObject* watched, QEvent* event)
{
    // The field hears of the focus before Qt tells who had it, so where the
    // caret was on the screen is still known here; and before the box's own
    // handling, so a number proposed is selected as a Tab selects a box.
    if (event->type() != QEvent::FocusIn) {
        return false;
    }
    auto* part = qobject_cast<QWidget*>(watched);
    for (const Field& f : fields_) {
        if (f.control && isPartOf(part, f.control)) {
            const bool back = isPartOf(last_, f.control);
            last_ = part;
            if (!back) {
                // The action may move the caret on, or close the screen.
                const Action action = f.action;
                action();
            }
            return false;
        }
    }
    return false;
}

} // namespace mb
