#include "common/screens/TypedKeys.h"

#include "common/KeyFilters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace mb {

int keyAsciiOf(const QKeyEvent* event)
{
    // The keyboard's copy, cut and paste arrive as the control codes of
    // Ctrl+C, Ctrl+X and Ctrl+V.
    if (event->matches(QKeySequence::Copy)) {
        return 3;
    }
    if (event->matches(QKeySequence::Cut)) {
        return 24;
    }
    if (event->matches(QKeySequence::Paste)) {
        return 22;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::Enter;
    case Qt::Key_Backspace:
        return keys::Backspace;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        return -1;
    }
    const QString text = event->text();
    if (text.size() != 1 || text.at(0).unicode() < keys::Blank || text.at(0).unicode() == 127) {
        return -1;
    }
    return text.at(0).unicode();
}

int keyCodeOf(const QKeyEvent* event)
{
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return key; // the same numbers as the character codes of 0-9 and A-Z
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return 112 + (key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int shiftStateOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

namespace {

// The line edit's own limit, which cuts every text set or pasted into the
// box, is left at its "no limit", 32767; the typing limit is kept beside it
// and held by a key filter.
constexpr int NoLimit = 32767;
constexpr const char* TypingLimitProperty = "mbTypingLimit";
constexpr const char* TypingLimitFilter = "typingLimit";

// Refuses a typed character that would make the text longer than the
// typing limit and longer than it is. Keys that add no character (Enter,
// Backspace, the arrows, the shortcuts, the keyboard's paste among them)
// pass, and so does text that the box's paste types through its filters.
class TypedLengthLimit : public QObject {
public:
    explicit TypedLengthLimit(QLineEdit* edit) : QObject(edit), edit_(edit)
    {
        setObjectName(QLatin1String(TypingLimitFilter));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress || isTypingPastedText(edit_)) {
            return false;
        }
        if (keyAsciiOf(static_cast<QKeyEvent*>(event)) < keys::Blank) {
            return false;
        }
        const int limit = typingLimit(edit_);
        const qsizetype after = edit_->text().size() - edit_->selectedText().size() + 1;
        return limit > 0 && after > limit && after > edit_->text().size();
    }

private:
    QLineEdit* edit_;
};

} // namespace

int typingLimit(const QLineEdit* edit)
{
    const QVariant limit = edit->property(TypingLimitProperty);
    if (limit.isValid()) {
        return limit.toInt();
    }
    return edit->maxLength() >= NoLimit ? 0 : edit->maxLength();
}

void setTypingLimit(QLineEdit* edit, int length)
{
    edit->setProperty(TypingLimitProperty, std::max(length, 0));
    edit->setMaxLength(NoLimit);
    if (!edit->findChild<QObject*>(QLatin1String(TypingLimitFilter), Qt::FindDirectChildrenOnly)) {
        edit->installEventFilter(new TypedLengthLimit(edit));
    }
}

void showWhole(QLineEdit* edit, const QString& text)
{
    if (!edit->property(TypingLimitProperty).isValid()) {
        setTypingLimit(edit, typingLimit(edit));
    }
    edit->setText(text);
}

namespace {

// The name of the filter that makes a box's pastes arrive as typed keys.
constexpr const char* PasteAsTypedFilter = "pasteAsTyped";

// The box that typeText() is typing pasted text into.
const QLineEdit* pastingInto = nullptr;

class PasteAsTyped : public QObject {
public:
    explicit PasteAsTyped(QLineEdit* edit)
        : QObject(edit), edit_(edit)
    {
        setObjectName(QLatin1String(PasteAsTypedFilter));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease: {
            // Only a platform with a selection (X11) pastes it with the
            // middle button.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            return mouse->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
                   middlePaste(edit_, mouse, clipboard->text(QClipboard::Selection));
        }
        default:
            return false;
        }
    }

private:
    // The box's own menu, whose Paste types the clipboard's text.
    bool contextMenu(QContextMenuEvent* event)
    {
        if (edit_->contextMenuPolicy() != Qt::DefaultContextMenu) {
            return false;
        }
        QMenu* menu = edit_->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // The Paste entry is the one that calls the box's paste() (by
            // name in older Qt versions).
            const bool paste = QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste())) ||
                               QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste);
            if (paste) {
                QPointer<QLineEdit> edit = edit_;
                QObject::connect(action, &QAction::triggered, edit_, [edit] {
                    if (edit && !edit->isReadOnly()) {
                        typeText(edit, QGuiApplication::clipboard()->text());
                    }
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    bool drop(QDropEvent* event)
    {
        if (edit_->isReadOnly() || !event->mimeData()->hasText()) {
            return false;
        }
        const QString text = event->mimeData()->text();
        // The box's drop caret goes, as after any drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(edit_, &leave);
        edit_->setCursorPosition(edit_->cursorPositionAt(event->position().toPoint()));
        typeText(edit_, text);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    }

    QLineEdit* edit_;
};

// The box of `receiver` whose pastes arrive as typed keys; null for any
// other receiver.
QLineEdit* pastingBoxOf(QObject* receiver)
{
    auto* edit = qobject_cast<QLineEdit*>(receiver);
    if (!edit || !edit->findChild<QObject*>(QLatin1String(PasteAsTypedFilter), Qt::FindDirectChildrenOnly)) {
        return nullptr;
    }
    return edit;
}

// The keyboard's paste into a box whose pastes arrive as typed keys: the
// clipboard's text is typed, as its menu's Paste types it. It is watched
// for the whole application, ahead of every filter of the box: a screen's
// own key handler installed on the box later would otherwise see the key
// first, and a digit or decimal filter refuses its code 22, so that the
// keyboard's paste put nothing in where the menu's put the digits.
class KeyboardPaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            return false;
        }
        QLineEdit* edit = pastingBoxOf(watched);
        if (!edit || edit->isReadOnly()) {
            return false;
        }
        typeText(edit, QGuiApplication::clipboard()->text());
        return true;
    }
};

void watchKeyboardPaste()
{
    static QPointer<QObject> watching;
    auto* app = QCoreApplication::instance();
    if (!watching && app) {
        watching = new KeyboardPaste(app);
        app->installEventFilter(watching);
    }
}

} // namespace

void typePastedText(QLineEdit* edit)
{
    watchKeyboardPaste();
    // Once per box, however many filters a screen installs on it.
    if (!edit->findChild<QObject*>(QLatin1String(PasteAsTypedFilter), Qt::FindDirectChildrenOnly)) {
        edit->installEventFilter(new PasteAsTyped(edit));
    }
}

bool isTypingPastedText(const QLineEdit* edit)
{
    return edit && edit == pastingInto;
}

void typeText(QLineEdit* edit, const QString& text)
{
    const QLineEdit* outer = pastingInto;
    pastingInto = edit;
    for (const QChar c : text) {
        if (c.unicode() < keys::Blank || c.unicode() == 127) {
            continue;
        }
        // The key of a printable ASCII character is its (capital) code, as
        // a typed one brings.
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &release);
    }
    pastingInto = outer;
}

bool middlePaste(QLineEdit* edit, const QMouseEvent* event, const QString& selection)
{
    if (event->button() != Qt::MiddleButton || edit->isReadOnly() ||
        !edit->rect().contains(event->position().toPoint())) {
        return false;
    }
    edit->setCursorPosition(edit->cursorPositionAt(event->position().toPoint()));
    typeText(edit, selection);
    return true;
}

} // namespace mb
