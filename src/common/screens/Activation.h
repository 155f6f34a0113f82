#pragma once
// A screen's activation: the moment it becomes the screen the user works
// in. Inside the main window that is its frame becoming the active one; a
// screen shown as a window of its own is activated as a window. The first
// showing of an active screen counts as its first activation.

#include <functional>

class QWidget;

namespace mb {

// Calls `activated` at each activation of `screen`, for as long as the
// screen lives.
void onActivation(QWidget* screen, std::function<void()> activated);

} // namespace mb
