#pragma once
// Leaving a field is the clerk moving from it to another field of the same
// screen: Tab, Shift+Tab, a click on another field, or an Alt key that takes
// the caret to one. What a field's Enter fills or checks from its value (a
// party's broker and tax split, an address, a rate) runs whenever the field
// is so left with a value its action has not yet run for, and before a
// save:
//
//   leaves_ = new LeaveActions(this);
//   leaves_->add(atxtParty, [this] { return partyEnter(); });
//   // the field's Enter:  if (!leaves_->enter(atxtParty)) key = 0;
//   // the save, and every button that uses what the fields hold:
//   //                     if (!leaves_->commitPending()) return;
//   // a new or loaded record, its values put in by the screen:
//   //                     leaves_->filledByScreen();
//
// Nothing else is a leave: a button (E X I T, NEW, SEARCH, a save, which
// commits for itself), the screen closing, another screen or window coming
// to the front, a message box or a list popping up, or the screen putting
// the caret somewhere itself. A value left that way waits for the next
// leave, or for the save.
//
// Tab and Shift+Tab run the action before the caret moves, as Enter does,
// so the caret goes on to the next field as the action leaves the screen (a
// box the action opens next to the field is where its Tab goes) and keys
// typed after the Tab land there, in order, at any typing speed. A click
// runs it once the caret is in the clicked field, and leaves it there.
//
// An action returns true when the value passed. A refusal brings the caret
// back to the field (this class does that, not the action), as a refused
// Enter keeps it there; a Tab refused is spent. A blank value is left to the
// save's own checks: leaving an emptied field runs nothing, but for a field
// that may not be left blank (Blank::Checked), whose action refuses it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QEvent;
class QLineEdit;
class QWidget;

namespace mb {

class Atext;

// A focus change inside the window: any but the window becoming active or
// inactive (a message box, another program's window) and a pop-up (a list,
// a menu) taking the caret or giving it back. Not only the clerk's moves:
// the screen's own setFocus, a button or another screen taking the caret
// count too. Leaving a field is leavesField.
bool isFieldFocusChange(const QEvent* event);

// The screen `w` is on: the widget a sub-window of the main window holds,
// or the window itself.
QWidget* screenOf(const QWidget* w);

// Whether `w` is part of `field` (the field itself, its text box, its own
// list).
bool isPartOf(const QWidget* w, const QWidget* field);

// Whether the focus now in `to` has left `field` for another field of the
// same screen: not a part of the field, not a button, on the same screen.
bool isAnotherFieldOf(const QWidget* to, const QWidget* field);

// A focus-out of `field` that leaves it: the clerk moving the caret (Tab,
// Shift+Tab, a click, an Alt key) to another field of its screen.
bool leavesField(const QEvent* event, const QWidget* field);

class LeaveActions : public QObject {
    Q_OBJECT
public:
    using Action = std::function<bool()>;
    // Whether a save runs the action of a value that waits: a field whose
    // action only shows something the save does not store (a query filling
    // a list to choose from) is left as it stands.
    enum class AtSave { Runs, Skipped };
    // Whether the action runs for a blank value too: a field that may not
    // be left blank (a search's series) refuses it there; any other leaves
    // it to the save's checks.
    enum class Blank { Skipped, Checked };

    explicit LeaveActions(QWidget* screen);

    void add(Atext* field, Action action, AtSave atSave = AtSave::Runs);
    void add(QLineEdit* field, Action action, AtSave atSave = AtSave::Runs, Blank blank = Blank::Skipped);
    void add(QComboBox* field, Action action, AtSave atSave = AtSave::Runs);

    // The field's Enter: runs its action now, whatever the value; a value
    // that passed needs no action on the leave that follows.
    bool enter(const QWidget* field);
    // Runs the action of every field whose value waits for it, in the order
    // the fields were added; at the first refusal the focus goes to that
    // field and the answer is false. The focus is left where it was.
    bool commitPending();
    // The same for the fields named only, whether or not a save runs them
    // (a button that uses what the free-box query lists).
    bool commitPending(std::initializer_list<const QWidget*> fields);
    // The values now shown were put in by the screen (a new entry, a loaded
    // record): no action waits for them.
    void filledByScreen();
    // The value `field` now shows was put in by the screen (what another
    // field's action filled in): no action waits for it.
    void filledByScreen(const QWidget* field);
    // The value `field` now shows was put in by the screen as a proposal
    // the clerk takes by leaving it (a series, a voucher's 0): its action
    // runs on the leave, as for a value typed.
    void proposedByScreen(const QWidget* field);
    // While an action runs: whether the clerk left its field backwards
    // (Shift+Tab), for an action whose Enter would take the caret on past
    // what it fills.
    bool leftBackwards() const { return backwards_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QWidget> control;  // the field as the screen knows it
        QPointer<QWidget> focusBox; // what takes the focus in it
        QPointer<QWidget> list;     // an Atext's own list, which Tab also leaves
        std::function<QString()> value;
        Action action;
        AtSave atSave;
        QString done; // the value the action last passed, or the screen put in
        Blank blank = Blank::Skipped;
    };
    void addField(QWidget* control, QWidget* focusBox, QWidget* list, std::function<QString()> value, Action action,
                  AtSave atSave);
    Field* fieldOf(const QObject* w);
    bool waits(const Field& f) const;
    bool run(Field& f);
    void backTo(const Field& f);
    bool commitWhere(const std::function<bool(const Field&)>& chosen);
    bool tabbed(Field& f, bool forward, bool fromList);
    void left(const QWidget* control);

    QPointer<QWidget> screen_;
    std::vector<Field> fields_;
    bool running_ = false;
    bool backwards_ = false;
};

} // namespace mb
