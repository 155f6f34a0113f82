#pragma once
// What a text box takes from the keyboard and from a paste: the codes a key
// press gives to the key handlers, the typing limit that stops typed keys,
// and pasted text, which arrives as typed keys through the box's filters
// and past its typing limit. The limit and the paste know of each other, so
// they live here together.

#include <QString>
#include <Qt>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace mb {

// The character code a key press gives to a key-press handler: 13 for
// Enter, 8 for Backspace, 3, 24 and 22 for the keyboard's copy, cut and
// paste, the character of a printable key; -1 for keys that type nothing
// (arrows, function keys, other shortcuts) or a control character
// (isControlCharacter).
int keyAsciiOf(const QKeyEvent* event);

// Key codes for key-down and key-up handlers: 8 Backspace, 9 Tab, 13 Enter,
// 27 Escape, 32 blank, 33-40 page up/down, end, home and the arrows
// (37 left, 38 up, 39 right, 40 down), 45 Insert, 46 Delete, 48-57 digits,
// 65-90 letters (whatever the case), 112-123 F1-F12; 0 for the others.
int keyCodeOf(const QKeyEvent* event);
// Shift argument of those handlers: 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftStateOf(Qt::KeyboardModifiers modifiers);

// The typing limit of a text box (its MaxLength; 0 means no limit): the
// one limit of every box of the program. It limits the characters typed,
// one key at a time, never a text put in whole: a value the screen loads
// or sets, and text pasted by any means (the keyboard, the box's menu, the
// middle button, a drop), shows and stays whole, and the save refuses what
// is longer than its service takes. A stored value longer than the limit
// (saved before the limit, or by another screen or service that takes
// more) may be shortened or typed over, but no key makes it longer; once
// it is within the limit the limit holds again. So a record loaded and
// saved without a change keeps its values.
int typingLimit(const QLineEdit* edit);
void setTypingLimit(QLineEdit* edit, int length);
// Shows `text` whole in a box; a box given a limit through the line edit's
// own setMaxLength (which cuts what is set) takes it as its typing limit.
void showWhole(QLineEdit* edit, const QString& text);

// What a paste puts into a one-line box: the line ends it ends with are
// left out (a cell copied from a spreadsheet comes with one: the cell is its
// text); each other line end (CR LF, CR, LF, a line or paragraph separator)
// and each tab becomes one blank, and any other control character
// (isControlCharacter) is left out. A one-line text never holds a control
// character: a form printed from it would break its line there.
QString oneLineText(const QString& pasted);

// Every one-line box of the program takes a paste this way, whatever way it
// comes: the keyboard's paste (Ctrl+V, Shift+Insert), its context menu's
// Paste, a drop, the middle button. The pasted text becomes oneLineText
// and goes in where the caret or the selection is; a box whose pastes
// arrive as typed keys (typePastedText) types it (typeText), any other
// takes it whole, as its own paste would. A paste is one step of the box's
// undo history, apart from what was typed before and after it. Watched for
// the whole application from its start, so no screen has to ask for it.
// Line edits of number and date spin boxes keep their own paste. The same
// watch keeps a control character that a key types (an input method's line
// or paragraph separator, or one among the characters of a key that types
// several) or an input method commits out of every one-line box, the rest
// going in as typed.
//
// A number box (one whose typed keys a number filter judges, or whose
// validator takes whole numbers of a range) given a text whole (pasted by
// any way, committed by an input method, or typed by one key of several
// characters) takes it as the number given, the blanks and line ends
// around it dropped, or refuses it with a message and is left as it was:
// no filter makes another number of it ("18.5" never 185, "-1" never 1,
// "1e2" never 12). Keys typed one by one still meet the filter key by key.
void pasteText(QLineEdit* edit, const QString& text);

// Text pasted into `edit` by any way arrives as typed keys (typeText), so
// that whatever filters the box's typed keys (installKeyFilter, the
// KeyPress handler of an Atext or STxt, a grid editor's own) refuses or
// changes each character as it would a typed one. The keyboard's paste thus
// puts into a digit box the digits the menu's Paste puts there; it never
// reaches the filters as the key code 22.
void typePastedText(QLineEdit* edit);
// Types oneLineText(`text`) into `edit` in one step: the box's filters judge
// each character as a typed key, seeing the text as typing it would make
// it (what the text goes over already gone), and what they leave goes into
// the box as one change of its text (one Change, one refresh of its list,
// one edit to undo, the box's earlier edits kept to undo after it), however
// long the paste. A character of the paste is never taken for a shortcut,
// and once the box holds all it can (32,767 characters) the rest of the
// paste is not typed. In a number box a character refused (but a blank at
// either end) refuses the whole text, with a message (pasteText).
void typeText(QLineEdit* edit, const QString& text);
// Whether typeText() is typing pasted text into `edit` now: the box's
// filters judge each character, its typing limit lets the text in whole.
bool isTypingPastedText(const QLineEdit* edit);

// The middle button's paste of `selection` (the text the platform's
// selection holds) into `edit`, for the button's release `event`: pasted
// (pasteText) where the click puts the caret. False, with nothing pasted,
// for another button, a release outside the box or a read-only box.
bool middlePaste(QLineEdit* edit, const QMouseEvent* event, const QString& selection);

} // namespace mb
