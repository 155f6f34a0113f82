#include "common/screens/ScreenProcedures.h"

#include "common/Globals.h"
#include "common/screens/ControlSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace mb {

namespace {

// The key event that replaceTypedKey() is delivering in place of a typed
// one; key filters let it through untouched.
const QKeyEvent* replacementEvent = nullptr;

// The widget that really takes the keys of `box` (Atext and STxt pass their
// focus on to an inner line edit).
QWidget* keyTarget(QWidget* box)
{
    while (box && box->focusProxy()) {
        box = box->focusProxy();
    }
    return box;
}

class LineEditKeyFilter : public QObject {
public:
    LineEditKeyFilter(QLineEdit* edit, KeyFilterKind kind, int decimals)
        : QObject(edit), edit_(edit), combo_(qobject_cast<QComboBox*>(edit->parentWidget())), kind_(kind),
          decimals_(decimals)
    {
        // An editable combo box has the focus itself and hands each key to
        // its line edit directly, past the line edit's filters.
        if (combo_ && combo_->lineEdit() == edit) {
            combo_->installEventFilter(this);
        } else {
            combo_ = nullptr;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched != edit_ && (!combo_ || watched != combo_)) || event->type() != QEvent::KeyPress ||
            isReplacedKeyEvent(event)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyAsciiOf(key);
        if (code < 0) {
            return false;
        }
        return replaceTypedKey(edit_, key, applyKeyFilter(kind_, code, edit_->text(), decimals_, tag_));
    }

private:
    QLineEdit* edit_;
    QComboBox* combo_;
    KeyFilterKind kind_;
    int decimals_;
    int tag_ = casetag::Unset;
};

// The window within which Tab walks the controls of `w`: its own child
// window of the main window's area (a screen, a search window), or the
// window it is (a dialog, a screen of its own). Other screens open beside it
// stand in the same focus chain of the main window, and are never reached.
QWidget* tabScope(QWidget* w)
{
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow) {
        w = w->parentWidget();
    }
    return w;
}

// Tab (`forward`) or Shift+Tab out of `compound`, pressed in a part of it:
// the focus goes to controlPast(), or stays where it is when the screen has
// no other control.
void leaveControl(QWidget* compound, bool forward)
{
    if (QWidget* to = controlPast(compound, forward)) {
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

} // namespace

QWidget* controlPast(QWidget* control, bool forward, const std::function<bool(const QWidget*)>& shown)
{
    QWidget* scope = tabScope(control);
    if (!scope) {
        return nullptr;
    }
    const auto step = [forward](QWidget* w) { return forward ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget* w = step(control); w && w != control; w = step(w)) {
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && !w->focusProxy() && w->isEnabled() && !control->isAncestorOf(w) && w != scope &&
            scope->isAncestorOf(w) && (shown ? shown(w) : w->isVisible())) {
            return w;
        }
    }
    return nullptr;
}

namespace {

// The property of a button that drops what the clerk typed: the button
// Enter goes to in its place (keepEnterOff).
const char* const EnterGoesTo = "enterGoesTo";

// Enter's move from `from` to the next control in tab order. Where that is a
// button that drops the entry, the focus goes on to the screen's save
// button while it can be pressed, and otherwise back to where Enter was
// pressed; the focus is moved first, so that a screen's own order (a tab
// page turned, a grid left) decides what comes next.
void enterMovesOn(QWidget* from)
{
    const QPointer<QWidget> before = QApplication::focusWidget();
    focusNextControl(from);
    QWidget* now = QApplication::focusWidget();
    const QVariant mark = now ? now->property(EnterGoesTo) : QVariant();
    if (!mark.isValid()) {
        return;
    }
    const auto save = mark.value<QPointer<QAbstractButton>>();
    if (save && save->isVisible() && save->isEnabled()) {
        save->setFocus(Qt::TabFocusReason);
    } else if (before) {
        before->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace

void keepEnterOff(std::initializer_list<QAbstractButton*> dropping, QAbstractButton* save)
{
    for (QAbstractButton* b : dropping) {
        b->setProperty(EnterGoesTo, QVariant::fromValue(QPointer<QAbstractButton>(save)));
    }
}

EnterToTab::EnterToTab(QObject* parent)
    : QObject(parent)
{
}

EnterToTab* EnterToTab::install(QWidget* screen)
{
    auto* filter = new EnterToTab(screen);
    screen->installEventFilter(filter);
    return filter;
}

void passEnterOn(QWidget* screen)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &enter);
}

bool EnterToTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
        return false;
    }
    auto* screen = qobject_cast<QWidget*>(watched);
    if (!screen) {
        return false;
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != screen && !screen->isAncestorOf(focused))) {
        focused = screen;
    }
    enterMovesOn(focused);
    return true;
}

void focusNextControl(QWidget* from)
{
    if (!from) {
        return;
    }
    // A date or number box is one stop of the tab order: Enter leaves it as
    // Tab does, past its own day, month and year.
    QWidget* box = nullptr;
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(w)) {
            box = w;
            break;
        }
    }
    if (!box) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(from, &tab);
        return;
    }
    leaveControl(box, true);
}

bool replaceTypedKey(QLineEdit* edit, QKeyEvent* event, int keyAscii)
{
    if (keyAscii == keyAsciiOf(event)) {
        return false;
    }
    if (keyAscii < 0 || isRefusedKey(keyAscii)) {
        return true;
    }
    int key = Qt::Key_unknown;
    QString text;
    if (keyAscii == keys::Backspace) {
        key = Qt::Key_Backspace;
    } else if (keyAscii == keys::Enter) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else {
        const QChar c(keyAscii);
        text = QString(c);
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            key = c.toUpper().unicode();
        }
    }
    QKeyEvent replacement(QEvent::KeyPress, key, Qt::NoModifier, text);
    const QKeyEvent* outer = replacementEvent;
    replacementEvent = &replacement;
    QCoreApplication::sendEvent(edit, &replacement);
    replacementEvent = outer;
    return true;
}

bool isReplacedKeyEvent(const QEvent* event)
{
    return event == replacementEvent;
}

void installKeyFilter(QLineEdit* edit, KeyFilterKind kind, int decimals)
{
    edit->installEventFilter(new LineEditKeyFilter(edit, kind, decimals));
    typePastedText(edit);
}

int applyKeyFilter(KeyFilterKind kind, int keyAscii, const QString& text, int decimals, int& caseTag)
{
    switch (kind) {
    case KeyFilterKind::Digits:
        return DigitKeyFilter(keyAscii);
    case KeyFilterKind::Decimal:
        return DecimalKeyFilter(keyAscii, text, decimals);
    case KeyFilterKind::UpperCase:
        ConvertKeyCase(text, keyAscii, UpperCase, caseTag);
        break;
    case KeyFilterKind::LowerCase:
        ConvertKeyCase(text, keyAscii, LowerCase, caseTag);
        break;
    case KeyFilterKind::ProperCase:
        ConvertKeyCase(text, keyAscii, ProperCase, caseTag);
        break;
    }
    return keyAscii;
}

void selectAllText(QWidget* box)
{
    QWidget* target = keyTarget(box);
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        target = combo->lineEdit();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        // As End then Shift+Home: all selected, the caret at the start.
        edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) {
        spin->selectAll();
    } else if (auto* text = qobject_cast<QTextEdit*>(target)) {
        text->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        plain->selectAll();
    }
}

void moveCaretToEnd(QWidget* box)
{
    QWidget* target = keyTarget(box);
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        target = combo->lineEdit();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->end(false);
    } else if (auto* text = qobject_cast<QTextEdit*>(target)) {
        text->moveCursor(QTextCursor::End);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        plain->moveCursor(QTextCursor::End);
    }
}

namespace {

// Runs `handle` on each key pressed in the object it watches; true
// swallows the key.
class KeyPressHook : public QObject {
public:
    KeyPressHook(QObject* owner, std::function<bool(QObject*, QKeyEvent*)> handle)
        : QObject(owner), handle_(std::move(handle))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && handle_(watched, static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> handle_;
};

// The keys and the clicks of a date box, which is one stop of the tab order
// whose parts (day, month, year) are chosen by a click or the arrow keys
// and typed over:
//
// - Tab and Shift+Tab leave the box at once, to the next or the previous
//   control, whichever part the caret is in (the box alone would first walk
//   its parts, so that three Tabs left it).
// - A click selects the part under it, and Left and Right select the part
//   before or after the selected one: two digits typed, or four for the
//   year, replace that part (the box alone puts the caret where the click
//   or the arrow falls, and there refuses any digit, its part being full).
// - Eight digits typed in a row are one date, ddmmyyyy: "01042025" gives
//   01/04/2025, whichever part was selected (Tab selects the day, Shift+Tab
//   the year, a click or an arrow any). The box alone types part by part
//   and takes the day while the old month still stands, cutting it to that
//   month (31 in a box holding April would become 30), so the eight digits
//   are read whole, day, month and year together, once the last is typed.
//   A date that does not exist ("31042027") is refused as the box refuses
//   any invalid date: the box keeps the date it held, all of it selected
//   for the date to be typed again.
//
// The digits are counted from the first one after the caret came into the
// box or was moved: focus, a click, or any other key (an arrow, Backspace,
// a separator) starts the count again. A clerk who corrects one part types
// two digits, or four for the year, and moves on: the box types them as
// ever. Only a run of eight is a date; from the day it gives what part by
// part typing would, without the cut.
class DateBoxKeys : public QObject {
public:
    explicit DateBoxKeys(QDateTimeEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return watched == edit_ && key(static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            digits_.clear(); // the caret moved: a new count
            return watched != edit_ && click(static_cast<QLineEdit*>(watched), static_cast<QMouseEvent*>(event));
        case QEvent::FocusIn:
            digits_.clear(); // the caret came in: a new count
            return false;
        case QEvent::FocusOut:
            digits_.clear(); // the caret left: a new count
            clicked_ = -1;
            return false;
        default:
            return false;
        }
    }

private:
    static constexpr int DateDigits = 8; // ddmmyyyy

    // A plain click of the left button in the box's text selects the part
    // under it. The box need not have the focus yet: a click that brings
    // its window forward arrives before the focus does, and the focus that
    // follows may select a part of its own (the first, for a box never
    // focused before), so the part clicked is taken again at the first key.
    // A click with Shift still extends the selection as in any text.
    bool click(QLineEdit* line, const QMouseEvent* mouse)
    {
        clicked_ = -1;
        if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier) {
            return false;
        }
        // Putting the caret there makes that part the box's current one.
        line->setCursorPosition(line->cursorPositionAt(mouse->position().toPoint()));
        selectPart(edit_->currentSectionIndex());
        if (!edit_->hasFocus()) {
            clicked_ = edit_->currentSectionIndex();
        }
        return true;
    }

    void selectPart(int index)
    {
        index = std::clamp(index, 0, edit_->sectionCount() - 1);
        edit_->setCurrentSectionIndex(index);
        edit_->setSelectedSection(edit_->sectionAt(index));
    }

    bool key(const QKeyEvent* key)
    {
        if (clicked_ >= 0) {
            // The first key after a click that gave the focus starts from
            // the part clicked.
            selectPart(std::exchange(clicked_, -1));
        }
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            digits_.clear();
            leaveControl(edit_, key->key() == Qt::Key_Tab && !(held & Qt::ShiftModifier));
            return true;
        }
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && held == Qt::NoModifier) {
            digits_.clear();
            selectPart(edit_->currentSectionIndex() + (key->key() == Qt::Key_Right ? 1 : -1));
            return true;
        }
        const QString typed = key->text();
        const bool digit = typed.size() == 1 && typed.front().isDigit() && typed.front().unicode() < 128 &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!digit) {
            const int k = key->key();
            if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta) {
                digits_.clear();
            }
            return false;
        }
        if (edit_->displayFormat() != QLatin1String("dd/MM/yyyy")) {
            return false; // a box of another format types section by section
        }
        if (digits_.isEmpty()) {
            before_ = edit_->date();
            const QLineEdit* line = edit_->findChild<QLineEdit*>();
            if (line && line->hasSelectedText() && line->selectedText() == line->text()) {
                // The box alone would refuse a lone digit in place of its
                // whole text: the date starts again at its first section.
                edit_->setSelectedSection(edit_->sectionAt(0));
            }
        }
        digits_ += typed;
        if (digits_.size() < DateDigits) {
            return false;
        }
        const QDate date(digits_.mid(4, 4).toInt(), digits_.mid(2, 2).toInt(), digits_.left(2).toInt());
        digits_.clear();
        const bool allowed = date.isValid() && date >= edit_->minimumDate() && date <= edit_->maximumDate();
        edit_->setDate(allowed ? date : before_);
        selectAllText(edit_);
        return true;
    }

    QDateTimeEdit* edit_;
    int clicked_ = -1; // the part a click chose before the box had the focus
    QString digits_; // the digits typed in a row so far
    QDate before_;   // the date the box held when they began
};

} // namespace

void setUpDateBoxes(QWidget* screen)
{
    for (QDateTimeEdit* edit : screen->findChildren<QDateTimeEdit*>()) {
        // Once per box: a screen may run its set-up again.
        if (!edit->property("dateBoxKeys").toBool()) {
            edit->setProperty("dateBoxKeys", true);
            auto* keys = new DateBoxKeys(edit);
            edit->installEventFilter(keys);
            if (QLineEdit* line = edit->findChild<QLineEdit*>()) {
                line->installEventFilter(keys); // the clicks in its text
            }
        }
    }
}

void SetupForm(QWidget* screen)
{
    globals().PaperHeightInches = 6;
    setUpDateBoxes(screen);
    for (QDateTimeEdit* edit : screen->findChildren<QDateTimeEdit*>()) {
        // The last day of year 9999, not its first: a cap on 1 January would
        // refuse the rest of that year for no reason.
        edit->setMaximumDate(QDate(9999, 12, 31));
        if (qobject_cast<QDateEdit*>(edit)) {
            edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        }
    }
}

void CenterForm(QWidget* screen)
{
    QWidget* frame = screen;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        frame = sub;
    }
    QRect area;
    if (!frame->isWindow() && frame->parentWidget()) {
        area = frame->parentWidget()->rect();
    } else if (QScreen* monitor = frame->screen()) {
        area = monitor->availableGeometry();
    } else {
        return;
    }
    // A screen larger than the area starts at its top left, never above or
    // left of it: the main window's area scrolls to the rest.
    const QSize size = frame->frameGeometry().size();
    frame->move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void PlaceInMainArea(QWidget* window, QSize boxTwips)
{
    QRect area;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (main && main != window && main->isVisible() && main->centralWidget()) {
            const QWidget* free = main->centralWidget();
            area = QRect(free->mapToGlobal(QPoint(0, 0)), free->size());
            break;
        }
    }
    if (area.isNull()) {
        if (const QScreen* monitor = window->screen()) {
            area = monitor->availableGeometry();
        }
    }
    const QSize size = window->frameGeometry().size();
    const int left = std::max(0, (twipsToPixels(boxTwips.width()) - size.width()) / 2);
    const int top = std::max(0, (twipsToPixels(boxTwips.height()) - size.height()) / 2);
    window->move(area.x() + left, area.y() + top);
}

namespace {

class PlaceOnFirstShow : public QObject {
public:
    PlaceOnFirstShow(QWidget* window, QSize boxTwips) : QObject(window), window_(window), box_(boxTwips) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            PlaceInMainArea(window_, box_);
            window_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QSize box_;
};

} // namespace

void placeInMainAreaWhenShown(QWidget* window, QSize boxTwips)
{
    window->installEventFilter(new PlaceOnFirstShow(window, boxTwips));
}

void ClearTextControls(QWidget* screen)
{
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
        QWidget* owner = edit->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(owner)) {
            continue; // the text of a number or date box is its value
        }
        if (qobject_cast<QComboBox*>(owner)) {
            continue; // a combo box keeps its text, typed or chosen, as a list does
        }
        edit->setText(QString());
    }
}

namespace {

// Enter in a list that has the keyboard while it is open over a combo box
// (the box's own list, or the completions of what was typed into it) takes
// the highlighted entry, closes the list and then goes on to the box as the
// box's own Enter, so that one Enter takes the entry and moves on as the
// field's Enter does. (Qt's list keeps that Enter to itself.)
class ListEnterGoesOn : public QObject {
public:
    ListEnterGoesOn(QComboBox* combo, QAbstractItemView* list, std::function<void(const QModelIndex&)> take,
                    std::function<void()> close)
        : QObject(list), combo_(combo), list_(list), take_(std::move(take)), close_(std::move(close))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return false;
        }
        if (const QModelIndex current = list_->currentIndex(); current.isValid()) {
            take_(current);
        }
        close_();
        if (combo_) {
            QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(combo_, &enter);
        }
        return true;
    }

private:
    QPointer<QComboBox> combo_;
    QAbstractItemView* list_;
    std::function<void(const QModelIndex&)> take_;
    std::function<void()> close_;
};

// The list of a box that takes typing, shown under it without taking the
// keyboard: the clerk types on in the box, through its key filter and its
// Enter, a click on an entry puts it in the box, and the list goes when the
// box loses the focus or its Enter or Escape is pressed. (Qt's own list
// would take the typed keys itself.) The completions the box offers while
// the clerk types hand their Enter on to the box.
class TypingDropDown : public QObject {
public:
    explicit TypingDropDown(QComboBox* combo) : QObject(combo), combo_(combo), list_(new QListWidget(combo->window()))
    {
        if (QCompleter* completer = combo->completer()) {
            QAbstractItemView* popup = completer->popup();
            new ListEnterGoesOn(
                combo, popup,
                [combo, completer](const QModelIndex& index) {
                    combo->setEditText(index.data(completer->completionRole()).toString());
                },
                [popup] { popup->hide(); });
        }
        list_->setObjectName(combo->objectName() + QStringLiteral("List"));
        list_->setFocusPolicy(Qt::NoFocus);
        list_->hide();
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            combo_->setEditText(item->text());
            list_->hide();
        });
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    ~TypingDropDown() override { delete list_.data(); }

    void show()
    {
        list_->clear();
        for (int i = 0; i < combo_->count(); ++i) {
            list_->addItem(combo_->itemText(i));
        }
        if (list_->count() == 0) {
            return;
        }
        const QPoint below = combo_->mapTo(list_->parentWidget(), QPoint(0, combo_->height()));
        const int rows = std::min(list_->count(), combo_->maxVisibleItems());
        list_->setGeometry(below.x(), below.y(), combo_->width(),
                           rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
        list_->raise();
        list_->show();
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
            list_->hide();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                list_->hide();
            }
        }
        return false;
    }

private:
    QComboBox* combo_;
    QPointer<QListWidget> list_;
};

} // namespace

void ShowComboDropDown(QComboBox* combo)
{
    if (!combo->isEditable() || !combo->lineEdit()) {
        combo->showPopup();
        return;
    }
    TypingDropDown* list = nullptr;
    for (QObject* child : combo->children()) {
        if ((list = dynamic_cast<TypingDropDown*>(child))) {
            break;
        }
    }
    if (!list) {
        list = new TypingDropDown(combo);
    }
    list->show();
}

void DeleteGridRow(QTableWidget* grid, int row, bool renumber)
{
    const int rows = grid->rowCount();
    if (rows <= 1 || row < 0 || row >= rows) {
        return;
    }
    const int column = std::max(grid->currentColumn(), 0);
    grid->removeRow(row);
    grid->setCurrentCell(0, column);
    if (renumber) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            setCellText(grid, r, 0, QString::number(r + 1));
        }
        grid->setCurrentCell(grid->rowCount() - 1, 0);
    }
}

namespace {

// Watches a grid, its viewport and every widget laid over the viewport (the
// cell editors, made before or after the grid is set up, and the boxes
// inside them) for Tab and Shift+Tab.
class TabLeavesGrid : public QObject {
public:
    explicit TabLeavesGrid(QAbstractItemView* grid) : QObject(grid), grid_(grid)
    {
        grid->installEventFilter(this);
        watch(grid->viewport());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched != grid_) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                watch(child);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            return false;
        }
        const bool back =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab) {
            return false;
        }
        leaveControl(grid_, !back);
        return true;
    }

private:
    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* inner : w->findChildren<QWidget*>()) {
            inner->installEventFilter(this);
        }
    }

    QAbstractItemView* grid_;
};

} // namespace

void tabLeavesGrid(QAbstractItemView* grid)
{
    grid->setTabKeyNavigation(false);
    new TabLeavesGrid(grid);
}

void chooseFromListOnly(QComboBox* combo)
{
    // Typed characters and Delete are swallowed (a box without typing would
    // jump to the entry a letter begins); Enter moves on; the arrow keys and
    // the list still choose.
    combo->installEventFilter(new KeyPressHook(combo, [](QObject* watched, QKeyEvent* key) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterMovesOn(static_cast<QWidget*>(watched));
            return true;
        }
        return key->key() == Qt::Key_Delete || keyAsciiOf(key) >= 32;
    }));
}

namespace {

// Sets up each push button as it is first polished (before it is shown):
// with auto-default on, the button itself presses on Enter while it has
// the focus and keeps the key from the screen. A screen's own filter on a
// button still sees the key first, so a button presses once. Buttons of a
// dialog are left alone: they are auto-default already, and the dialog's
// own choice of default button stays.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* b = qobject_cast<QPushButton*>(watched); b && !qobject_cast<QDialog*>(b->window())) {
                b->setAutoDefault(true);
            }
        }
        return false;
    }
};

void installEnterPressesButtons()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(new EnterPressesButtons(app));
    }
}

// Run as the application object is made, in the program and in every test
// program alike.
Q_COREAPP_STARTUP_FUNCTION(installEnterPressesButtons)

} // namespace

} // namespace mb
