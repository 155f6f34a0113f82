#include "common/screens/TypedKeys.h"

#include "common/Checks.h"
#include "common/KeyFilters.h"
#include "common/screens/Dialogs.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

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

// How a text given whole to a box went: a paste, an input method's
// commit, or several characters one key types at once.
enum class Given {
    Taken,         // the number given is in the box
    Refused,       // not a number the box takes: said, the box unchanged
    NotANumberBox, // the box takes text, which goes in as it always did
};

Given giveNumber(QLineEdit* edit, const QString& text);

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
            return keyboardPaste(watched, key) || typedText(pastingBoxOf(watched), key);
        }
        case QEvent::InputMethod:
            return committedText(pastingBoxOf(watched), static_cast<QInputMethodEvent*>(event));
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

    // A key that types several characters at once (an input method sends
    // what it made as one key) or a control character among them (the
    // line or paragraph separator an input method sends as a key). Each of
    // its characters is judged: a number box takes them as the number given
    // or refuses them (giveNumber), any other box takes the characters
    // without the control ones, as typed. A key of one character is judged
    // by the box's filters as a key; a key whose text is a control code of
    // its own (Enter, Backspace, Tab, Escape, Ctrl+letter) types nothing
    // into a box and passes.
    static bool typedText(QLineEdit* edit, const QKeyEvent* event)
    {
        const QString text = event->text();
        if (!edit || text.isEmpty() ||
            (text.size() == 1 &&
             (text.at(0).category() == QChar::Other_Control || !isControlCharacter(text.at(0))))) {
            return false;
        }
        const QString rest = withoutControlCharacters(text);
        if (rest.isEmpty()) {
            return true;
        }
        if (giveNumber(edit, rest) != Given::NotANumberBox) {
            return true;
        }
        if (rest == text) {
            return false;
        }
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), rest, event->isAutoRepeat());
        QCoreApplication::sendEvent(edit, &typed);
        return true;
    }

    // An input method's commit: a number box takes it as the number given
    // or refuses it (giveNumber), as a paste; any other box takes it
    // without its control characters.
    static bool committedText(QLineEdit* edit, const QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        if (!edit || commit.isEmpty()) {
            return false;
        }
        const QString rest = withoutControlCharacters(commit);
        Given given = Given::NotANumberBox;
        if (!rest.isEmpty()) {
            // The commit goes over what it replaces, as a paste over a
            // selection.
            const int cursor = edit->cursorPosition();
            if (event->replacementLength() > 0) {
                edit->setSelection(cursor + event->replacementStart(), event->replacementLength());
            }
            given = giveNumber(edit, rest);
            if (given == Given::NotANumberBox && event->replacementLength() > 0) {
                edit->setCursorPosition(cursor);
            }
        }
        if (given == Given::NotANumberBox && rest == commit) {
            return false;
        }
        // What the input method shows as it composes stays its own.
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        if (given == Given::NotANumberBox) {
            kept.setCommitString(rest, event->replacementStart(), event->replacementLength());
        }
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

// What a text typed through the box's filters became, the box then put
// back as it was.
struct TypedThrough {
    QString after;
    int cursorAfter = 0;
    // What the number filters made of its characters.
    NumberKeys number;
    // Whether, in a box that takes numbers, a character of it other than a
    // blank at either end (which a number given whole may come with) was
    // refused, or the box was full before the last character: the box
    // would hold another number than the one given.
    bool numberChanged = false;
};

// Types `typed` into `edit` key by key, the box quiet, so that its filters
// judge each character as a typed key; then puts the box back as it was.
TypedThrough typeThroughFilters(QLineEdit* edit, const QString& typed)
{
    TypedThrough result;
    const QString before = edit->text();
    const int cursorBefore = edit->cursorPosition();
    const int selectedFrom = edit->selectionStart();
    const int selectedLength = int(edit->selectedText().size());
    // The characters refused, and those never typed.
    std::vector<bool> refused(size_t(typed.size()), false);
    {
        // The filters see the text grow key by key, as typing grows it; the
        // box says nothing of it meanwhile and lays out no growing text
        // (which, redone at each key, made a long paste take seconds).
        const QSignalBlocker quiet(edit);
        const QLineEdit::EchoMode echo = edit->echoMode();
        const Qt::InputMethodHints hints = edit->inputMethodHints();
        edit->setEchoMode(QLineEdit::NoEcho);
        endUndoStep(edit);
        // What the text goes over is gone before its first character, as
        // the filters see it: a number box whose decimals are full takes a
        // paste over its whole text.
        if (edit->hasSelectedText()) {
            edit->del();
        }
        const QLineEdit* outer = pastingInto;
        pastingInto = edit;
        const NumberKeysWatch watch;
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (edit->text().size() >= edit->maxLength() && !edit->hasSelectedText()) {
                // The box holds all it can: no key adds a character.
                std::fill(refused.begin() + i, refused.end(), true);
                break;
            }
            const QChar c = typed.at(i);
            const int refusedBefore = watch.keys().refused;
            const qsizetype sizeBefore = edit->text().size();
            // The key of a printable ASCII character is its (capital) code,
            // as a typed one brings.
            const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
            // Refused by a number filter, or by another (an STxt refuses
            // an apostrophe before its mode's filter sees it).
            refused[size_t(i)] = watch.keys().refused > refusedBefore || edit->text().size() != sizeBefore + 1;
        }
        result.number = watch.keys();
        pastingInto = outer;
        result.after = edit->text();
        result.cursorAfter = edit->cursorPosition();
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
    if (result.number.judged > 0) {
        const auto blank = [](QChar c) { return c == QLatin1Char(' '); };
        const qsizetype first = std::find_if_not(typed.cbegin(), typed.cend(), blank) - typed.cbegin();
        const qsizetype last = typed.size() - (std::find_if_not(typed.crbegin(), typed.crend(), blank) - typed.crbegin());
        result.numberChanged = std::any_of(refused.begin() + first, refused.begin() + std::max(first, last),
                                           [](bool r) { return r; });
    }
    return result;
}

// Puts into `edit`, which holds `before`, the text `after` that typing made
// of it, as one change of its text.
void putTyped(QLineEdit* edit, const QString& before, const QString& after, int cursorAfter)
{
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

// A whole number box of its own range (the cheque layout's positions,
// which may be below 0): its validator is its filter.
const QIntValidator* wholeNumberValidator(const QLineEdit* edit)
{
    return qobject_cast<const QIntValidator*>(edit->validator());
}

// The text a box refused (what it judged: the number given joined to its
// text), said with the numbers the box takes; the box is left as it was.
void refuseNumber(const QString& given, const QString& takes)
{
    // A long paste is named by its start.
    constexpr qsizetype Shown = 40;
    const QString named = given.size() > Shown ? given.left(Shown) + QStringLiteral("...") : given;
    MsgBox(QStringLiteral("\"%1\" is not a number this box takes: it takes %2. Nothing was put in.").arg(named, takes),
           {}, MsgIcon::Exclamation);
}

QString numbersTaken(const NumberKeys& k)
{
    if (k.whole) {
        return QStringLiteral("a whole number, in digits alone");
    }
    if (k.decimals == 1) {
        return QStringLiteral("a number in digits, with a point and 1 decimal at most, without a sign");
    }
    if (k.decimals > 1) {
        return QStringLiteral("a number in digits, with a point and %1 decimals at most, without a sign")
            .arg(k.decimals);
    }
    return QStringLiteral("a number in digits, with a point at most, without a sign");
}

// Where a text given to `edit` goes: over its selection, else at its caret.
int givenAt(const QLineEdit* edit)
{
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

// The text of `edit` with `given` put in where it goes: what a number box
// judges, and so what its refusal names.
QString joinedText(const QLineEdit* edit, const QString& given)
{
    QString after = edit->text();
    after.replace(givenAt(edit), edit->selectedText().size(), given);
    return after;
}

// The number given whole to a box that takes it only whole (its validator):
// the blanks around it dropped, it goes in as it is or is refused.
Given giveToValidatedBox(QLineEdit* edit, const QIntValidator* validator, const QString& text)
{
    const QString given = oneLineText(text).trimmed();
    if (given.isEmpty()) {
        return Given::Taken;
    }
    QString after = joinedText(edit, given);
    int cursor = givenAt(edit) + int(given.size());
    // Read strictly: digits, after a minus sign where the box goes below 0;
    // never the grouping or exponent a locale's reading lets in.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    const bool strict = digits.match(given).hasMatch() && (validator->bottom() < 0 || !given.startsWith(u'-'));
    if (!strict || validator->validate(after, cursor) == QValidator::Invalid) {
        refuseNumber(after, QStringLiteral("a whole number from %1 to %2").arg(validator->bottom()).arg(validator->top()));
        return Given::Refused;
    }
    edit->insert(given);
    return Given::Taken;
}

// Types oneLineText(`text`) into `edit` through its filters, a number box
// judging it whole. With `onlyNumbers` a box that takes text is left as it
// was.
Given typeGiven(QLineEdit* edit, const QString& text, bool onlyNumbers)
{
    const QString typed = oneLineText(text);
    if (typed.isEmpty()) {
        return onlyNumbers ? Given::NotANumberBox : Given::Taken;
    }
    const QString before = edit->text();
    const TypedThrough t = typeThroughFilters(edit, typed);
    if (t.number.judged == 0 && onlyNumbers) {
        return Given::NotANumberBox;
    }
    if (t.numberChanged) {
        refuseNumber(joinedText(edit, typed.trimmed()), numbersTaken(t.number));
        return Given::Refused;
    }
    putTyped(edit, before, t.after, t.cursorAfter);
    return t.number.judged > 0 ? Given::Taken : Given::NotANumberBox;
}

Given giveNumber(QLineEdit* edit, const QString& text)
{
    if (edit->isReadOnly()) {
        return Given::NotANumberBox;
    }
    if (const QIntValidator* validator = wholeNumberValidator(edit)) {
        return giveToValidatedBox(edit, validator, text);
    }
    if (!typesPastes(edit)) {
        return Given::NotANumberBox;
    }
    return typeGiven(edit, text, true);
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
    if (const QIntValidator* validator = wholeNumberValidator(edit)) {
        giveToValidatedBox(edit, validator, text);
    } else if (typesPastes(edit)) {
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
    typeGiven(edit, text, false);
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
