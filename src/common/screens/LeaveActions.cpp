#include "common/screens/LeaveActions.h"

#include "common/screens/Atext.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace mb {

bool isFieldFocusChange(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool leavesField(const QEvent* event, const QWidget* field)
{
    if (event->type() != QEvent::FocusOut || !isFieldFocusChange(event)) {
        return false;
    }
    // The focus has moved on when the old holder hears of it.
    const QWidget* to = QApplication::focusWidget();
    return !(to && (to == field || field->isAncestorOf(to)));
}

LeaveActions::LeaveActions(QWidget* screen) : QObject(screen) {}

void LeaveActions::add(Atext* field, Action action, AtSave atSave)
{
    addField(field, field->textBox(), [field] { return field->Text(); }, std::move(action), atSave);
}

void LeaveActions::add(QLineEdit* field, Action action, AtSave atSave)
{
    addField(field, field, [field] { return field->text(); }, std::move(action), atSave);
}

void LeaveActions::add(QComboBox* field, Action action, AtSave atSave)
{
    addField(field, field, [field] { return field->currentText(); }, std::move(action), atSave);
}

void LeaveActions::addField(QWidget* control, QWidget* focusBox, std::function<QString()> value, Action action,
                            AtSave atSave)
{
    focusBox->installEventFilter(this);
    QString shown = value();
    fields_.push_back({control, focusBox, std::move(value), std::move(action), atSave, std::move(shown)});
}

LeaveActions::Field* LeaveActions::fieldOf(const QWidget* w)
{
    for (Field& f : fields_) {
        if (w && (f.control == w || f.focusBox == w)) {
            return &f;
        }
    }
    return nullptr;
}

bool LeaveActions::waits(const Field& f) const
{
    if (!f.control || !f.control->isEnabled()) {
        return false;
    }
    const QString v = f.value();
    return !v.trimmed().isEmpty() && v != f.done;
}

bool LeaveActions::run(Field& f)
{
    running_ = true;
    const bool passed = f.action();
    running_ = false;
    if (passed && f.control) {
        f.done = f.value();
    }
    return passed;
}

bool LeaveActions::enter(const QWidget* field)
{
    Field* f = fieldOf(field);
    return !f || run(*f);
}

bool LeaveActions::commitPending()
{
    const QPointer<QWidget> was = QApplication::focusWidget();
    for (Field& f : fields_) {
        if (f.atSave == AtSave::Runs && waits(f) && !run(f)) {
            if (f.focusBox) {
                f.focusBox->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
    }
    if (was && QApplication::focusWidget() != was && was->isVisible() && was->isEnabled()) {
        was->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void LeaveActions::settle()
{
    for (Field& f : fields_) {
        if (f.control) {
            f.done = f.value();
        }
    }
}

namespace {

// The control Tab (or Shift+Tab) goes to from `from` as the screen now
// stands: the next in the focus chain of its window that takes the focus
// by Tab.
QWidget* tabStopFrom(QWidget* from, bool forward)
{
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) {
            return nullptr;
        }
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisible() && !w->focusProxy()) {
            return w;
        }
    }
}

} // namespace

void LeaveActions::settle(const QWidget* field)
{
    if (Field* f = fieldOf(field); f && f->control) {
        f->done = f->value();
    }
}

void LeaveActions::left(const QWidget* control, Qt::FocusReason reason)
{
    Field* f = fieldOf(control);
    if (!f || running_ || !waits(*f)) {
        return;
    }
    // Back in the field by now (a save's refusal put the caret there): it
    // is not left.
    if (const QWidget* now = QApplication::focusWidget(); now && (now == f->control || f->control->isAncestorOf(now))) {
        return;
    }
    // The clerk's way on is kept: what the action fills is filled, and the
    // focus stays where the clerk took it. A Tab went to the next field as
    // the screen stood before the action: where the action opens a field
    // next to this one, that field is the next one now.
    QPointer<QWidget> to = QApplication::focusWidget();
    const QPointer<QWidget> box = f->focusBox;
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    const bool forward = reason == Qt::TabFocusReason;
    const QPointer<QWidget> tabStopBefore = byTab && box ? tabStopFrom(box, forward) : nullptr;
    if (!run(*f)) {
        if (box) {
            box->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (byTab && box && to && to == tabStopBefore) {
        if (QWidget* now = tabStopFrom(box, forward); now && now != to) {
            now->setFocus(reason);
            return;
        }
    }
    if (to && QApplication::focusWidget() != to && to->isVisible() && to->isEnabled()) {
        to->setFocus(Qt::OtherFocusReason);
    }
}

bool LeaveActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut || running_) {
        return false;
    }
    const Field* f = fieldOf(static_cast<QWidget*>(watched));
    if (!f || !f->control || !leavesField(event, f->control)) {
        return false;
    }
    // Run once the focus has settled where the clerk took it: an action's
    // message box, asked in the middle of a focus change, would leave the
    // boxes half focused. A save pressed meanwhile commits first.
    QTimer::singleShot(0, this, [this, control = f->control,
                                 reason = static_cast<const QFocusEvent*>(event)->reason()] {
        if (control) {
            left(control, reason);
        }
    });
    return false;
}

} // namespace mb
