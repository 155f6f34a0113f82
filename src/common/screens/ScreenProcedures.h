#pragma once
// What every screen shares for its keyboard and its set-up: Enter moves to
// the next field, key filters on line edits, selecting a box's text, the
// set-up run at load, centring, emptying the text boxes, opening a combo
// list and removing a row of an entry grid.

#include "common/KeyFilters.h"
#include "common/screens/TypedKeys.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace mb {

// Enter moves the focus to the next control in tab order, as a Tab key
// would. Installed on a screen it sees every Enter that the focused control
// leaves unused (line edits, check boxes, date edits pass it on); the
// control itself has already seen the key, so its own Enter handling still
// runs. A control that takes Enter for itself keeps it: a push button with
// the focus presses on Enter as on Space, on every screen, set up once for
// the whole application as it starts (ScreenProcedures.cpp), with no call
// of the screen's own.
class EnterToTab : public QObject {
    Q_OBJECT
public:
    explicit EnterToTab(QObject* parent = nullptr);

    // Installs a filter owned by `screen` on it.
    static EnterToTab* install(QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Hands an Enter that a control keeps for itself (an editable combo box's
// completion takes it) to the screen's Enter walk (EnterToTab, installed on
// `screen`), as a control that leaves the key unused does: the walk moves
// on from the focused control and never onto a button that drops the entry.
void passEnterOn(QWidget* screen);

// The buttons that drop what the clerk typed (New, Exit, a Delete): Enter
// moving on from a field (EnterToTab, a list-only combo box) never lands on
// one of them. Where the next control is one, Enter goes to `save` while it
// is shown and enabled, and otherwise leaves the focus where it was (null:
// it always stays). Tab and the mouse still reach them.
void keepEnterOff(std::initializer_list<QAbstractButton*> dropping, QAbstractButton* save);

// Moves the focus from `from` to the next control in its tab order: the
// control receives a Tab key press, so a control with its own Tab handling
// (a grid moving between cells) behaves as it does for a typed Tab. From a
// date or number box the focus goes to the control after the box.
void focusNextControl(QWidget* from);

// Lets `edit` handle `event` as if the key had typed `keyAscii` instead:
// nothing when the code is refused (isRefusedKey), a Backspace or an Enter
// for 8 and 13, the character otherwise. Returns true when the original
// event must be swallowed (the code differs from what the event types).
bool replaceTypedKey(QLineEdit* edit, QKeyEvent* event, int keyAscii);
// Whether `event` is the key that replaceTypedKey() is delivering; a key
// filter lets it pass untouched.
bool isReplacedKeyEvent(const QEvent* event);

// Key filters for a plain line edit: each typed character passes through
// the filter before the box sees it, and a refused key inserts nothing.
enum class KeyFilterKind {
    Digits,     // DigitKeyFilter
    Decimal,    // DecimalKeyFilter with the given decimals
    UpperCase,  // ConvertKeyCase modes
    LowerCase,
    ProperCase,
};
// Also makes pasted and dropped text pass the filter (typePastedText,
// TypedKeys.h).
void installKeyFilter(QLineEdit* edit, KeyFilterKind kind, int decimals = 0);

// The code a typed character becomes under the filter `kind`, for a box
// that holds `text`; `caseTag` is the box's proper-case memory (casetag).
int applyKeyFilter(KeyFilterKind kind, int keyAscii, const QString& text, int decimals, int& caseTag);

// Selects the whole text of a box (line edit, editable combo, spin or date
// box, or a control whose focus goes to one of those).
void selectAllText(QWidget* box);
// Puts the caret at the end of a box's text.
void moveCaretToEnd(QWidget* box);

// Every date box of the screen is one stop of the tab order: Tab and
// Shift+Tab leave it at once; a click selects the part (day, month, year)
// under it, Left and Right the part before or after, and digits typed
// replace that part. Eight digits typed in a row are one date ddmmyyyy,
// read whole (day, month and year together) however the caret came into
// the box and whichever part it was in; a date that does not exist is
// refused and the box keeps its date. SetupForm does this; a screen that
// does not run SetupForm runs this alone.
void setUpDateBoxes(QWidget* screen);

// The set-up every screen runs when it loads: the page length for the next
// report becomes 6 inches, and every date box takes the date format
// dd/mm/yyyy and accepts dates up to 31/12/9999.
void SetupForm(QWidget* screen);

// Centres the screen: an MDI child (or any child window) in its parent's
// area, a top-level window on the available area of its monitor; a screen
// larger than that area starts at its top left.
void CenterForm(QWidget* screen);

// Places a window of its own (not a child of the main window) as its design
// places it on the screen: centred in a box of `boxTwips` whose top left is
// the top left of the main window's free area (below its menu bar), never
// above or left of that area. Without a main window shown the box starts at
// the top left of the monitor's available area.
void PlaceInMainArea(QWidget* window, QSize boxTwips);
// The same, done once when the window is first shown, before it is drawn.
void placeInMainAreaWhenShown(QWidget* window, QSize boxTwips);

// Empties every text box of the screen: line edits (locked ones too) and
// the Atext and STxt controls. Combo boxes, editable or not, spin and date
// boxes and lists keep their contents.
void ClearTextControls(QWidget* screen);

// Opens the combo box's list.
void ShowComboDropDown(QComboBox* combo);

// The combo box is chosen from its list only: typed characters and Delete
// change nothing, Enter moves to the next control.
void chooseFromListOnly(QComboBox* combo);

// Removes data row `row` (0-based; the headings are the grid's header) of an
// entry grid: the rows below move up by one. Nothing happens when the grid
// has only one data row or `row` is not one of its rows. Afterwards the
// first row is current; with `renumber` column 0 of every row gets its
// number 1, 2, ... and the last row is left current in column 0.
void DeleteGridRow(QTableWidget* grid, int row, bool renumber);

// The control that Tab (`forward`) or Shift+Tab reaches when the focus
// leaves `control` (a field, or a whole of several parts: a grid with the
// editors laid over its cells, a date box with its day, month and year): the
// first control along the tab order from the place of `control` itself that
// takes Tab, is enabled and shown, and stands outside `control` within the
// screen `control` stands in (its sub-window of the main window, or its own
// window), going round inside it. An editor made after the screen's other
// controls thus leads where its grid does. A control that hands its focus
// on (an Atext, a date box's own line edit) is passed for the one it hands
// it to, which stands beside it in the order; a frame disabled or hidden (a
// screen behind its search window) is passed whole. `shown`, when given,
// decides which controls count as shown (a screen that brings up the tab
// page of the control Tab reaches). Null when the screen has no other.
QWidget* controlPast(QWidget* control, bool forward, const std::function<bool(const QWidget*)>& shown = {});

// Tab and Shift+Tab pressed in the grid, or in a cell editor laid over it,
// go to the control after the grid and to the one before it, as from any
// other field of the screen; the arrow keys and the grid's own keys move
// between its cells.
void tabLeavesGrid(QAbstractItemView* grid);

} // namespace mb
