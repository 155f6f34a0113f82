#include "common/screens/Arrivals.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/screens/LeaveActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace mb {

bool clerkTyped(const QLineEdit* box)
{
    // setText() clears the mark; a key, a paste or a drop sets it, and an
    // undo back to what the screen put in clears it again.
    return box->isModified() && !box->text().isEmpty();
}

namespace {

// Whether the clerk changed a control of one screen since it began its
// entry, other than by typing (a box typed keeps its own mark, clerkTyped).
class ClerkChanges : public QObject {
public:
    explicit ClerkChanges(QWidget* screen) : QObject(screen)
    {
        setObjectName(QStringLiteral("ClerkChanges"));
        for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
            // Told of a choice of the clerk's only, not of the screen's own.
            connect(combo, &QComboBox::activated, this, [this] { changed = true; });
        }
        for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
            // A check box or an option the clerk clicks; setChecked tells
            // no click. A button that is no field is a command.
            if (button->isCheckable()) {
                connect(button, &QAbstractButton::clicked, this, [this] { changed = true; });
            }
        }
        for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
            watchView(view);
        }
    }

    bool changed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The row a view makes current, or the item it ticks, while it
            // handles this key or click is the clerk's pick; Qt tells no
            // such pick apart from the screen's own.
            if (auto* view = viewOf(watched)) {
                acting_ = view;
                QTimer::singleShot(0, this, [this] { acting_ = nullptr; });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchView(QAbstractItemView* view)
    {
        // A combo box's own list is the combo box's affair.
        if (qobject_cast<QComboBox*>(view->parentWidget()) || !view->selectionModel() || !view->model()) {
            return;
        }
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        const auto picked = [this, view] {
            if (acting_ == view) {
                changed = true;
            }
        };
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, picked);
        connect(view->model(), &QAbstractItemModel::dataChanged, this, picked);
    }

    static QAbstractItemView* viewOf(QObject* watched)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            return view;
        }
        auto* viewport = qobject_cast<QWidget*>(watched);
        return viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    }

    QPointer<QAbstractItemView> acting_;
};

ClerkChanges* clerkChangesOf(const QWidget* screen)
{
    return screen->findChild<ClerkChanges*>(QStringLiteral("ClerkChanges"), Qt::FindDirectChildrenOnly);
}

} // namespace

void watchClerkChanges(QWidget* screen)
{
    if (!clerkChangesOf(screen)) {
        new ClerkChanges(screen);
    }
}

void forgetClerkChanges(QWidget* screen)
{
    if (ClerkChanges* changes = clerkChangesOf(screen)) {
        changes->changed = false;
    }
    // What the boxes hold now is the entry the screen begins with: a name
    // typed to find the record loaded is no change of it.
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        box->setModified(false);
    }
}

bool screenHoldsChange(const QWidget* screen)
{
    // A combo box's line, a date box's and an Atext's text box are line
    // boxes too.
    const auto boxes = screen->findChildren<QLineEdit*>();
    if (std::any_of(boxes.begin(), boxes.end(), [](const QLineEdit* box) { return clerkTyped(box); })) {
        return true;
    }
    const ClerkChanges* changes = clerkChangesOf(screen);
    return changes && changes->changed;
}

namespace {

// The line box of the control the caret is in: a line box itself, an
// editable combo box's line, a number or date box's text.
QLineEdit* lineOf(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        return combo->lineEdit();
    }
    if (qobject_cast<QAbstractSpinBox*>(w)) {
        return w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return qobject_cast<QLineEdit*>(w);
}

// Where the caret and the selection are in a box, and what it holds.
struct CaretPlace {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    static CaretPlace of(const QLineEdit* line)
    {
        return {line->text(), line->cursorPosition(), line->selectionStart(), int(line->selectedText().size())};
    }

    bool operator==(const CaretPlace&) const = default;

    void putIn(QLineEdit* line) const
    {
        if (selectionLength <= 0) {
            line->setCursorPosition(cursor);
        } else if (cursor == selectionStart) {
            // Selected backwards (Shift+Left, Shift+Home): the caret at its start.
            line->setSelection(selectionStart + selectionLength, -selectionLength);
        } else {
            line->setSelection(selectionStart, selectionLength);
        }
    }
};

class CaretKeeper : public QObject {
public:
    explicit CaretKeeper(QObject* owner) : QObject(owner)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &CaretKeeper::focusChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Before the box's own handling: Qt drops the selection as the caret
        // goes to another screen, and a handler may select on its way in.
        if (event->type() == QEvent::FocusOut) {
            auto* control = qobject_cast<QWidget*>(watched);
            QLineEdit* line = control ? lineOf(control) : nullptr;
            QWidget* screen = control ? screenOf(control) : nullptr;
            QWidget* now = QApplication::focusWidget();
            if (line && screen && (!now || screenOf(now) != screen)) {
                forgetScreen(screen);
                left_.push_back({screen, control, line, CaretPlace::of(line), {}, {}});
            }
        } else if (event->type() == QEvent::FocusIn) {
            for (Left& l : left_) {
                if (l.control == watched && l.line) {
                    l.atReturn = CaretPlace::of(l.line);
                }
            }
        }
        return false;
    }

private:
    struct Left {
        QPointer<QWidget> screen;
        QPointer<QWidget> control; // the control that had the caret
        QPointer<QLineEdit> line;  // its line box
        CaretPlace clerks;         // as the clerk left it
        std::optional<CaretPlace> kept;     // as the box kept it once left
        std::optional<CaretPlace> atReturn; // as the box held it as the caret came back
    };

    void focusChanged(QWidget* old, QWidget* now)
    {
        for (Left& l : left_) {
            if (old && old == l.control && l.line && !l.kept) {
                l.kept = CaretPlace::of(l.line); // as the box keeps it away
            }
        }
        QWidget* screen = now ? screenOf(now) : nullptr;
        const auto back =
            std::find_if(left_.begin(), left_.end(), [screen](const Left& l) { return l.screen == screen; });
        if (!screen || back == left_.end()) {
            return;
        }
        // Back on the screen: the caret given back to the box it left is
        // put where the clerk left it, unless the screen changed the box
        // meanwhile; any other control of the screen ends the keeping.
        const Left left = *back;
        forgetScreen(screen);
        if (now == left.control && left.line && left.kept && left.atReturn == left.kept) {
            left.clerks.putIn(left.line);
        }
    }

    void forgetScreen(const QWidget* screen)
    {
        std::erase_if(left_, [screen](const Left& l) { return !l.screen || l.screen == screen; });
    }

    std::vector<Left> left_; // one for each screen the caret left from a box
};

} // namespace

void keepCaretsWhereLeft(QObject* owner)
{
    new CaretKeeper(owner);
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
