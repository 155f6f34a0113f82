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

void LeaveActions::add(Atext* field, Action action)
{
    addField(field, field->textBox(), [field] { return field->Text(); }, std::move(action));
}

void LeaveActions::add(QLineEdit* field, Action action)
{
    addField(field, field, [field] { return field->text(); }, std::move(action));
}

void LeaveActions::add(QComboBox* field, Action action)
{
    addField(field, field, [field] { return field->currentText(); }, std::move(action));
}

void LeaveActions::addField(QWidget* control, QWidget* focusBox, std::function<QString()> value, Action action)
{
    focusBox->installEventFilter(this);
    QString shown = value();
    fields_.push_back({control, focusBox, std::move(value), std::move(action), std::move(shown)});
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
        if (waits(f) && !run(f)) {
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

void LeaveActions::left(const QWidget* control)
{
    Field* f = fieldOf(control);
    if (!f || running_ || !waits(*f)) {
        return;
    }
    // The clerk's way on is kept: what the action fills is filled, and the
    // focus stays where the clerk took it.
    const QPointer<QWidget> to = QApplication::focusWidget();
    const QPointer<QWidget> box = f->focusBox;
    if (!run(*f)) {
        if (box) {
            box->setFocus(Qt::OtherFocusReason);
        }
        return;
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
    QTimer::singleShot(0, this, [this, control = f->control] {
        if (control) {
            left(control);
        }
    });
    return false;
}

} // namespace mb
