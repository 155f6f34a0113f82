#include "common/screens/TypedKeys.h"

#include "common/Checks.h"
#include "common/KeyFilters.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>

namespace mb {

namespace {

// Whether a key types one character of text, no shortcut held: never the
// keyboard's copy, cut or paste (a control key, Shift+Insert or a key of
// its own, none typing text), so that the key bindings (costly to ask, at
// every key of a long paste) need not be asked.
bool typesOneCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return text.size() == 1 && !isControlCharacter(text.at(0)) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

int keyAsciiOf(const QKeyEvent* event)
{
    if (typesOneCharacter(event)) {
        return event->text().at(0).unicode();
    }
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
    if (text.size() != 1 || isControlCharacter(text.at(0))) {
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

// Marks a box whose pastes arrive as typed keys (typePastedText).
constexpr const char* PasteAsTypedProperty = "mbPasteAsTyped";

// The box that typeText() is typing pasted text into.
const QLineEdit* pastingInto = nullptr;

bool typesPastes(const QLineEdit* edit)
{
    return edit->property(PasteAsTypedProperty).toBool();
}

// The one-line box that `receiver` pastes into: the line edit itself, or
// the line edit of an editable combo box (which hands its keys on to it);
// null for any other receiver, and for the line edit of a number or date
// spin box, which keeps its own paste.
QLineEdit* pastingBoxOf(QObject* receiver)
{
    if (auto* combo = qobject_cast<QComboBox*>(receiver)) {
        return combo->lineEdit();
    }
    auto* edit = qobject_cast<QLineEdit*>(receiver);
    if (!edit || qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) {
        return nullptr;
    }
    return edit;
}

// Every way of pasting into a one-line box, watched for the whole
// application ahead of every filter of the box: a screen's own key handler
// installed on the box would otherwise see the keyboard's paste first, and
// a digit or decimal filter refuses its code 22, so that the keyboard's
// paste put nothing in where the menu's put the digits.
class PasteWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            return keyboardPaste(watched, key) || typedControlCharacter(pastingBoxOf(watched), key);
        }
        case QEvent::InputMethod:
            return committedControlCharacter(pastingBoxOf(watched), static_cast<QInputMethodEvent*>(event));
        case QEvent::ShortcutOverride:
            // A character of a paste is text for the box, as the box takes
            // any printable key it is typed: never a shortcut, so that the
            // shortcuts need not be sought at each of its keys.
            if (watched == pastingInto) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            return contextMenu(watched, static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return drop(pastingBoxOf(watched), static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease: {
            // Only a platform with a selection (X11) pastes it with the
            // middle button.
            QLineEdit* edit = pastingBoxOf(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            return edit && mouse->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
                   middlePaste(edit, mouse, clipboard->text(QClipboard::Selection));
        }
        default:
            return false;
        }
    }

private:
    static bool keyboardPaste(QObject* watched, QKeyEvent* event)
    {
        if (typesOneCharacter(event) || !event->matches(QKeySequence::Paste)) {
            return false;
        }
        QLineEdit* edit = pastingBoxOf(watched);
        if (!edit || edit->isReadOnly()) {
            return false;
        }
        pasteText(edit, QGuiApplication::clipboard()->text());
        return true;
    }

    // A key that types text holding a control character (the line or
    // paragraph separator an input method sends as a key): the box takes
    // the rest of its text, as typed. Keys whose text is a control code
    // of their own (Enter, Backspace, Tab, Escape, Ctrl+letter) type
    // nothing into a box and pass.
    static bool typedControlCharacter(QLineEdit* edit, const QKeyEvent* event)
    {
        const QString text = event->text();
        const auto typesNothing = [](QChar c) { return c.category() == QChar::Other_Control; };
        if (!edit || text.isEmpty() || std::any_of(text.cbegin(), text.cend(), typesNothing) ||
            std::none_of(text.cbegin(), text.cend(), isControlCharacter)) {
            return false;
        }
        const QString rest = withoutControlCharacters(text);
        if (!rest.isEmpty()) {
            QKeyEvent typed(event->type(), event->key(), event->modifiers(), rest, event->isAutoRepeat());
            QCoreApplication::sendEvent(edit, &typed);
        }
        return true;
    }

    // An input method's commit holding a control character: the box takes
    // the commit without it.
    static bool committedControlCharacter(QLineEdit* edit, const QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        if (!edit || std::none_of(commit.cbegin(), commit.cend(), isControlCharacter)) {
            return false;
        }
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        kept.setCommitString(withoutControlCharacters(commit), event->replacementStart(), event->replacementLength());
        QCoreApplication::sendEvent(edit, &kept);
        return true;
    }

    static QString withoutControlCharacters(QString text)
    {
        text.removeIf(isControlCharacter);
        return text;
    }

    // The box's own menu, whose Paste pastes the clipboard's text. An
    // editable combo box shows its line edit's menu for it (the line edit
    // passes the event on to the combo).
    static bool contextMenu(QObject* watched, QContextMenuEvent* event)
    {
        QLineEdit* edit = pastingBoxOf(watched);
        if (!edit || static_cast<QWidget*>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu) {
            return false;
        }
        QMenu* menu = edit->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // The Paste entry is the one that calls the box's paste() (by
            // name in older Qt versions).
            const bool paste = QObject::disconnect(action, SIGNAL(triggered()), edit, SLOT(paste())) ||
                               QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste);
            if (paste) {
                QPointer<QLineEdit> box = edit;
                QObject::connect(action, &QAction::triggered, edit, [box] {
                    if (box && !box->isReadOnly()) {
                        pasteText(box, QGuiApplication::clipboard()->text());
                    }
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    static bool drop(QLineEdit* edit, QDropEvent* event)
    {
        if (!edit || edit->isReadOnly() || !event->mimeData()->hasText()) {
            return false;
        }
        const QString text = event->mimeData()->text();
        // The box's drop caret goes, as after any drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(edit, &leave);
        edit->setCursorPosition(edit->cursorPositionAt(event->position().toPoint()));
        pasteText(edit, text);
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    }
};

void watchPastes()
{
    static QPointer<QObject> watching;
    auto* app = QCoreApplication::instance();
    if (!watching && app) {
        watching = new PasteWatch(app);
        app->installEventFilter(watching);
    }
}

// From the start of every program that has these boxes.
Q_COREAPP_STARTUP_FUNCTION(watchPastes)

// Makes what comes next into the box a step of its own in the box's undo
// history: a move of the caret ends the step typed before it, so that the
// keys of a paste never join the letters typed just before.
void endUndoStep(QLineEdit* edit)
{
    if (edit->text().isEmpty()) {
        return; // what was typed was taken out again: no step to join
    }
    const int from = edit->selectionStart();
    const int length = int(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    // The caret ends where it was: nobody is told of its trip.
    const QSignalBlocker quiet(edit);
    edit->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (from >= 0 && length > 0) {
        // Selected back to front or front to back, the caret as it was.
        edit->setSelection(cursor == from ? from + length : from, cursor == from ? -length : length);
    } else {
        edit->setCursorPosition(cursor);
    }
}

// Replaces the characters from `start` on, `length` of them, by `text`,
// as one edit of the box.
void replaceInBox(QLineEdit* edit, qsizetype start, qsizetype length, const QString& text)
{
    edit->setSelection(int(start), int(length));
    edit->insert(text);
}

} // namespace

QString oneLineText(const QString& pasted)
{
    // The line ends the text ends with (a cell copied from a spreadsheet
    // comes with one) end it; so does any other control character there,
    // which would be left out anyway. A tab there stays a blank.
    qsizetype end = pasted.size();
    while (end > 0 && isControlCharacter(pasted.at(end - 1)) && pasted.at(end - 1) != QLatin1Char('\t')) {
        --end;
    }
    QString line;
    line.reserve(end);
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = pasted.at(i);
        if (c == QLatin1Char('\r') && i + 1 < end && pasted.at(i + 1) == QLatin1Char('\n')) {
            continue; // CR LF is one line end: the LF gives its blank
        }
        if (isLineEnd(c) || c == QLatin1Char('\t')) {
            line.append(QLatin1Char(' '));
        } else if (!isControlCharacter(c)) {
            line.append(c);
        }
    }
    return line;
}

void pasteText(QLineEdit* edit, const QString& text)
{
    // A step of its own in the box's undo history, as the box's own paste
    // makes it: neither the letters typed before nor those typed after
    // join it.
    endUndoStep(edit);
    if (typesPastes(edit)) {
        typeText(edit, text);
    } else {
        edit->insert(oneLineText(text));
    }
    endUndoStep(edit);
}

void typePastedText(QLineEdit* edit)
{
    watchPastes();
    edit->setProperty(PasteAsTypedProperty, true);
}

bool isTypingPastedText(const QLineEdit* edit)
{
    return edit && edit == pastingInto;
}

void typeText(QLineEdit* edit, const QString& text)
{
    const QString typed = oneLineText(text);
    if (typed.isEmpty()) {
        return;
    }
    const QString before = edit->text();
    const int cursorBefore = edit->cursorPosition();
    const int selectedFrom = edit->selectionStart();
    const int selectedLength = int(edit->selectedText().size());
    QString after;
    int cursorAfter = 0;
    {
        // The filters see the text grow key by key, as typing grows it; the
        // box says nothing of it meanwhile and lays out no growing text
        // (which, redone at each key, made a long paste take seconds).
        const QSignalBlocker quiet(edit);
        const QLineEdit::EchoMode echo = edit->echoMode();
        const Qt::InputMethodHints hints = edit->inputMethodHints();
        edit->setEchoMode(QLineEdit::NoEcho);
        endUndoStep(edit);
        const QLineEdit* outer = pastingInto;
        pastingInto = edit;
        for (const QChar c : typed) {
            if (edit->text().size() >= edit->maxLength() && !edit->hasSelectedText()) {
                break; // the box holds all it can: no key adds a character
            }
            // The key of a printable ASCII character is its (capital) code,
            // as a typed one brings.
            const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
        }
        pastingInto = outer;
        after = edit->text();
        cursorAfter = edit->cursorPosition();
        // Back as it was, to take what the filters left in one change: the
        // keys' step taken back out of the box's undo history, so that the
        // steps before it stay (a filter that set the text whole left no
        // history to keep). A box that hides its text undoes only by
        // emptying itself: the echo comes back first.
        edit->setEchoMode(echo);
        while (edit->text() != before && edit->isUndoAvailable()) {
            edit->undo();
        }
        if (edit->text() != before) {
            edit->setText(before);
        }
        if (selectedFrom >= 0 && selectedLength > 0) {
            edit->setSelection(selectedFrom, selectedLength);
        } else {
            edit->setCursorPosition(cursorBefore);
        }
        edit->setEchoMode(echo);
        edit->setInputMethodHints(hints);
    }
    if (after == before) {
        return;
    }
    // The stretch of the text that the paste changed.
    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before.at(same) == after.at(same)) {
        ++same;
    }
    qsizetype sameEnd = 0;
    while (sameEnd < before.size() - same && sameEnd < after.size() - same &&
           before.at(before.size() - 1 - sameEnd) == after.at(after.size() - 1 - sameEnd)) {
        ++sameEnd;
    }
    replaceInBox(edit, same, before.size() - same - sameEnd, after.mid(same, after.size() - same - sameEnd));
    if (edit->text() != after) {
        edit->setText(after); // a mask or validator that takes the text only whole
    }
    edit->setCursorPosition(cursorAfter);
}

bool middlePaste(QLineEdit* edit, const QMouseEvent* event, const QString& selection)
{
    if (event->button() != Qt::MiddleButton || edit->isReadOnly() ||
        !edit->rect().contains(event->position().toPoint())) {
        return false;
    }
    edit->setCursorPosition(edit->cursorPositionAt(event->position().toPoint()));
    pasteText(edit, selection);
    return true;
}

} // namespace mb
