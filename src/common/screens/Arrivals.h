#pragma once
// Arriving at a field is the clerk's move, as leaving one is: Tab,
// Shift+Tab, Enter's move, a click, an Alt key, or the screen taking the
// caret there itself (a new entry, the next field of its order, a refusal).
// What a field does as the caret arrives (a proposed number, a time stamp, a
// check, a list dropped down) runs then, and only then:
//
//   arrivals_ = new Arrivals(this);
//   arrivals_->add(TxtVouno, [this] { proposeVoucherNumber(); });
//
// The caret given back to the field it was in is no arrival: a message box
// or another dialog closing, the main menu closed (by Escape, a click or
// Alt), a pick list closing, another program's window or another screen of
// the main window (Ctrl+Tab, the Window menu, a click on it) and then this
// one again. Qt gives these no one reason: a closed dialog or another
// window gives the focus back with ActiveWindowFocusReason, a popup with
// PopupFocusReason, the menu bar with MenuBarFocusReason, and a sub-window
// brought to the front with OtherFocusReason, the same as the screen's own
// setFocus. So an arrival is told by where the caret was before on the same
// screen: a field it comes to from another control of its screen, or from
// none (the screen just opened), is arrived at; the caret coming back to the
// control it last held on the screen is not, since whatever held it
// meanwhile was outside the screen.
//
// An action runs as the caret lands, before the field's own focus handling
// (a Tab selects what the action put in) and before a key typed after the
// move reaches the field. An action that asks a question defers it until the
// move is over. An action that puts a value in never puts it over one the
// clerk typed (clerkTyped()): arriving again replaces nothing.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace mb {

// Whether `box` holds text the clerk typed or pasted since the screen last
// put one in (an emptied box holds none).
bool clerkTyped(const QLineEdit* box);

// Notes each change the clerk makes to a control of `screen` other than
// typing: a choice in a combo box, a check box or an option clicked, a row
// picked in a list or a grid (by a click or the keys), a list's item
// ticked. What the screen sets itself is no change of the clerk's. Called
// once the screen's controls are made.
void watchClerkChanges(QWidget* screen);

// The entry in hand has ended and the screen begins another: a save, a
// delete, a refusal that loads the record again, another record loaded, New
// or a clear. What the clerk typed or chose before is no longer his work in
// hand; what the boxes hold now is the screen's. Called once the screen has
// put in what the new entry shows.
void forgetClerkChanges(QWidget* screen);

// Whether `screen` holds a change of the clerk's: a box typed or pasted
// since the screen last put its text in, or another control changed by the
// clerk since the screen began its entry (watchClerkChanges). A screen
// brought back to the front with a change is given back as the clerk left
// it, never begun anew or loaded over.
bool screenHoldsChange(const QWidget* screen);

// Keeps, for every screen of the program, where the caret and the selection
// were in a line box the caret left for another screen, window or program
// (a message box, the menu, a list), and puts them back when the caret is
// given back to that box (Qt drops the selection as the caret goes to
// another screen, and a box's own handling may select on the way in).
// Nothing is put back over what the screen itself changed in the
// box meanwhile (a text, a selection). One for the program, owned by
// `owner` (the main window).
void keepCaretsWhereLeft(QObject* owner);

class Arrivals : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit Arrivals(QWidget* screen);

    // `field` is the control as the screen knows it: the caret in it or in
    // any part of it (an Atext's text box, a combo box's line) is in the
    // field.
    void add(QWidget* field, Action action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QWidget> control;
        Action action;
    };
    void focusChanged(QWidget* now);

    QPointer<QWidget> screen_;
    QPointer<QWidget> last_; // the control of the screen the caret was last in
    std::vector<Field> fields_;
};

} // namespace mb
