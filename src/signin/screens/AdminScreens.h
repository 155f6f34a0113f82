#pragma once
// What the administration screens share.

class QWidget;

namespace mb::signin {

// Closes a screen, and with it the MDI frame that holds it.
void closeScreen(QWidget* screen);

// True for an administrator (by the users table, not only by the group the
// company choice found); anybody else is told, in a message, that the
// screen is the administrators' and gets false.
bool requireAdmin();

// An administrators' screen calls this whenever it is shown: for anybody
// else it says so and closes the screen at once, whoever opened it.
bool closeUnlessAdministrator(QWidget* screen);

} // namespace mb::signin
