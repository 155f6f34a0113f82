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
// (arrows, function keys, other shortcuts).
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

// Text pasted into `edit` by any way, the keyboard's paste (Ctrl+V, Shift+
// Insert), its context menu's Paste, a drop or the middle button, arrives
// as typed keys, one character at a time (line ends and other control
// characters left out), so that whatever filters the box's typed keys
// (installKeyFilter, the KeyPress handler of an Atext or STxt, a grid
// editor's own) refuses or changes each of them as it would a typed one.
// The keyboard's paste thus puts into a digit box the digits the menu's
// Paste puts there; it never reaches the filters as the key code 22.
void typePastedText(QLineEdit* edit);
// Types `text` into `edit` as typePastedText does.
void typeText(QLineEdit* edit, const QString& text);
// Whether typeText() is typing pasted text into `edit` now: the box's
// filters judge each character, its typing limit lets the text in whole.
bool isTypingPastedText(const QLineEdit* edit);

// The middle button's paste of `selection` (the text the platform's
// selection holds) into `edit`, for the button's release `event`: typed
// where the click puts the caret. False, with nothing typed, for another
// button, a release outside the box or a read-only box.
bool middlePaste(QLineEdit* edit, const QMouseEvent* event, const QString& selection);

} // namespace mb
