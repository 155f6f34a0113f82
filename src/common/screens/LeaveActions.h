#pragma once
// Leaving a field is one event whatever leaves it: Tab, Shift+Tab, Enter, a
// click on another control, an Alt key pressing a button, a save. What a
// field's Enter fills or checks from its value (a party's broker and tax
// split, an address, a rate) runs whenever the field is left with a value
// its action has not yet run for, and before a save:
//
//   leaves_ = new LeaveActions(this);
//   leaves_->add(atxtParty, [this] { return partyEnter(); });
//   // the field's Enter:  if (!leaves_->enter(atxtParty)) key = 0;
//   // the save:           if (!leaves_->commitPending()) return;
//   // a new or loaded record, its values put in by the screen: leaves_->settle();
//
// An action returns true when the value passed. On a leave the focus stays
// where the clerk took it (an action's own move of the focus is for its
// Enter): a click's field, or the field Tab or Shift+Tab comes to as the
// action leaves the screen (a box the action opens next to the field is
// where its Tab goes on); a refusal brings the focus back to the field
// once, as its Enter refusal keeps it there. A blank value is left to the
// save's own checks: leaving an emptied field runs nothing.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QEvent;
class QLineEdit;
class QWidget;

namespace mb {

class Atext;

// A focus change the clerk made, not one that a message box, a pop-up list
// or another window caused.
bool isFieldFocusChange(const QEvent* event);

// A focus-out of `field` that leaves it: a change the clerk made, to a
// control outside the field (the focus going into an Atext's own list is no
// leave).
bool leavesField(const QEvent* event, const QWidget* field);

class LeaveActions : public QObject {
    Q_OBJECT
public:
    using Action = std::function<bool()>;
    // Whether a save runs the action of a value that waits: a field whose
    // action only shows something the save does not store (a query filling
    // a list to choose from) is left as it stands.
    enum class AtSave { Runs, Skipped };

    explicit LeaveActions(QWidget* screen);

    void add(Atext* field, Action action, AtSave atSave = AtSave::Runs);
    void add(QLineEdit* field, Action action, AtSave atSave = AtSave::Runs);
    void add(QComboBox* field, Action action, AtSave atSave = AtSave::Runs);

    // The field's Enter: runs its action now, whatever the value; a value
    // that passed needs no action on the leave that follows.
    bool enter(const QWidget* field);
    // Runs the action of every field whose value waits for it, in the order
    // the fields were added; at the first refusal the focus goes to that
    // field and the answer is false. The focus is left where it was.
    bool commitPending();
    // The values now shown were put in by the screen (a new entry, a loaded
    // record): no action waits for them.
    void settle();
    // The value `field` now shows was put in by the screen (what another
    // field's action filled in): no action waits for it.
    void settle(const QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QWidget> control;  // the field as the screen knows it
        QPointer<QWidget> focusBox; // what takes the focus in it
        std::function<QString()> value;
        Action action;
        AtSave atSave;
        QString done; // the value the action last passed, or the screen put in
    };
    void addField(QWidget* control, QWidget* focusBox, std::function<QString()> value, Action action, AtSave atSave);
    Field* fieldOf(const QWidget* w);
    bool waits(const Field& f) const;
    bool run(Field& f);
    void left(const QWidget* control, Qt::FocusReason reason);

    std::vector<Field> fields_;
    bool running_ = false;
};

} // namespace mb
