#include "common/screens/LeaveActions.h"

#include "common/screens/Atext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace mb {

bool isFieldFocusChange(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QWidget* screenOf(const QWidget* w)
{
    for (auto* p = const_cast<QWidget*>(w); p; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p->parentWidget())) {
            return p;
        }
    }
    return nullptr;
}

bool isPartOf(const QWidget* w, const QWidget* field)
{
    return w && field && (w == field || field->isAncestorOf(w));
}

namespace {

// A button that does something (a save, New, Exit, Search, Next, Print): a
// field of choice (a check box, an option) is a field like any other.
bool isCommandButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

// The ways the clerk takes the caret from one field to another.
bool isClerkMove(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool isTabKey(const QKeyEvent* key, bool& forward)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false; // Ctrl+Tab goes to another screen
    }
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        forward = false;
        return true;
    }
    forward = true;
    return key->key() == Qt::Key_Tab;
}

// The caret back in `w`, where the clerk had it, when an action took it
// elsewhere and `w` can still take it.
void caretBackTo(const QPointer<QWidget>& w)
{
    if (w && QApplication::focusWidget() != w && w->isVisible() && w->isEnabled()) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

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

bool isAnotherFieldOf(const QWidget* to, const QWidget* field)
{
    if (!to || !field || isPartOf(to, field) || isCommandButton(to)) {
        return false;
    }
    const QWidget* screen = screenOf(field);
    return screen && screen->isVisible() && screen->isAncestorOf(to);
}

bool leavesField(const QEvent* event, const QWidget* field)
{
    if (event->type() != QEvent::FocusOut || !isClerkMove(static_cast<const QFocusEvent*>(event)->reason())) {
        return false;
    }
    // The focus has moved on when the old holder hears of it.
    return isAnotherFieldOf(QApplication::focusWidget(), field);
}

LeaveActions::LeaveActions(QWidget* screen) : QObject(screen), screen_(screen) {}

void LeaveActions::add(Atext* field, Action action, AtSave atSave)
{
    addField(field, field->textBox(), field->list(), [field] { return field->Text(); }, std::move(action), atSave);
}

void LeaveActions::add(QLineEdit* field, Action action, AtSave atSave, Blank blank)
{
    addField(field, field, nullptr, [field] { return field->text(); }, std::move(action), atSave);
    fields_.back().blank = blank;
}

void LeaveActions::add(QComboBox* field, Action action, AtSave atSave)
{
    addField(field, field, nullptr, [field] { return field->currentText(); }, std::move(action), atSave);
}

void LeaveActions::addField(QWidget* control, QWidget* focusBox, QWidget* list, std::function<QString()> value,
                            Action action, AtSave atSave)
{
    focusBox->installEventFilter(this);
    if (list) {
        list->installEventFilter(this);
    }
    QString shown = value();
    fields_.push_back({control, focusBox, list, std::move(value), std::move(action), atSave, std::move(shown)});
}

LeaveActions::Field* LeaveActions::fieldOf(const QObject* w)
{
    for (Field& f : fields_) {
        if (w && (f.control == w || f.focusBox == w || (f.list && f.list == w))) {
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
    if (v.trimmed().isEmpty()) {
        return f.blank == Blank::Checked;
    }
    return v != f.done;
}

bool LeaveActions::run(Field& f)
{
    // An action may run another field's (a look-up that fills it): the
    // outer one still runs when the inner one ends.
    const bool outer = running_;
    running_ = true;
    const bool passed = f.action();
    running_ = outer;
    if (passed && f.control) {
        f.done = f.value();
    }
    return passed;
}

void LeaveActions::backTo(const Field& f)
{
    // A field the action shut (a question it opened over the screen) is
    // not taken back to: the question holds the caret.
    if (f.focusBox && f.focusBox->isVisible() && f.focusBox->isEnabled() &&
        !isPartOf(QApplication::focusWidget(), f.control)) {
        f.focusBox->setFocus(Qt::OtherFocusReason);
    }
}

bool LeaveActions::enter(const QWidget* field)
{
    Field* f = fieldOf(field);
    // An Enter handled for a field never added would run nothing, silently.
    Q_ASSERT_X(f, "LeaveActions::enter", "the field was never added");
    if (!f) {
        return true;
    }
    if (!run(*f)) {
        backTo(*f);
        return false;
    }
    return true;
}

bool LeaveActions::commitPending()
{
    return commitWhere([](const Field& f) { return f.atSave == AtSave::Runs; });
}

bool LeaveActions::commitPending(std::initializer_list<const QWidget*> fields)
{
    return commitWhere(
        [&fields](const Field& f) { return std::find(fields.begin(), fields.end(), f.control.data()) != fields.end(); });
}

bool LeaveActions::commitWhere(const std::function<bool(const Field&)>& chosen)
{
    const QPointer<QWidget> was = QApplication::focusWidget();
    for (Field& f : fields_) {
        if (chosen(f) && waits(f) && !run(f)) {
            backTo(f);
            return false;
        }
    }
    caretBackTo(was);
    return true;
}

void LeaveActions::filledByScreen()
{
    for (Field& f : fields_) {
        if (f.control) {
            f.done = f.value();
        }
    }
}

void LeaveActions::filledByScreen(const QWidget* field)
{
    if (Field* f = fieldOf(field); f && f->control) {
        f->done = f->value();
    }
}

void LeaveActions::proposedByScreen(const QWidget* field)
{
    if (Field* f = fieldOf(field); f && f->control) {
        f->done.clear();
    }
}

bool LeaveActions::tabbed(Field& f, bool forward, bool fromList)
{
    const QPointer<QWidget> box = f.focusBox;
    if (waits(f)) {
        backwards_ = !forward;
        const bool passed = run(f);
        backwards_ = false;
        if (!passed) {
            backTo(f);
            return true; // spent, as a refused Enter is
        }
    }
    if (!box || (!fromList && QApplication::focusWidget() == box)) {
        return false; // the Tab goes on from the field as the screen now stands
    }
    // The action took the caret on, as its Enter does, or the Tab came from
    // the field's own list: the Tab goes where it goes from the field's box
    // as the screen now stands.
    if (QWidget* next = tabStopFrom(box, forward)) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

void LeaveActions::left(const QWidget* control)
{
    Field* f = fieldOf(control);
    if (!f || running_ || !waits(*f)) {
        return;
    }
    // Still on another field of this screen: not back in the field, not
    // gone to another screen or window, not closing.
    const QPointer<QWidget> to = QApplication::focusWidget();
    if (!isAnotherFieldOf(to, f->control)) {
        return;
    }
    if (!run(*f)) {
        backTo(*f);
        return;
    }
    // The caret stays where the clerk took it.
    caretBackTo(to);
}

bool LeaveActions::eventFilter(QObject* watched, QEvent* event)
{
    if (running_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)) {
        return false;
    }
    Field* f = fieldOf(watched);
    if (!f || !f->control) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        bool forward = true;
        return isTabKey(static_cast<QKeyEvent*>(event), forward) && tabbed(*f, forward, watched == f->list);
    }
    if (!leavesField(event, f->control) || !waits(*f)) {
        return false;
    }
    // A click (or a Tab the field did not see as a key): run once the caret
    // has settled in the field the clerk took it to; an action's message
    // box, asked in the middle of a focus change, would leave the boxes half
    // focused. A save pressed meanwhile commits first; a screen closed
    // meanwhile takes this timer with it.
    QTimer::singleShot(0, this, [this, control = f->control] {
        if (control) {
            left(control);
        }
    });
    return false;
}

} // namespace mb
