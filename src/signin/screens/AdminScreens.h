#pragma once
// What the administration screens share.

class QWidget;

namespace mb::signin {

// Closes a screen, and with it the MDI frame that holds it.
void closeScreen(QWidget* screen);

// True for an administrator; anybody else is told, in a message, that the
// screen is the administrators' and gets false.
bool requireAdmin();

} // namespace mb::signin
