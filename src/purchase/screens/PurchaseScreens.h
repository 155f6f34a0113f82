#pragma once
// What the purchase screens share: showing a screen of their own (the
// search) as a window of the program beside them.

class QWidget;

namespace mb::purchase {

// Shows `screen` beside `from`: in the main window's MDI area when `from`
// is in one (the screen's frame is closed with it), else as a window of
// its own. An open screen is only brought forward.
void showScreenBeside(QWidget* from, QWidget* screen);

// Makes the window of `screen` the active one and gives it the focus.
void activateScreen(QWidget* screen);

} // namespace mb::purchase
