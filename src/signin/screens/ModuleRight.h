#pragma once
// The rights test of the guarded menu entries.

#include <functional>

class QAction;
class QWidget;

namespace mb::signin {

// Looks module `module` up in the signed-in user's rights for the open
// company. Found: sets EditRight from its `YN` and runs `open`; returns true.
// Not found, or `open` fails (returns false or throws): the refusal
// " You Are Not Authorised To Access This Modul " and the entry disabled;
// EditRight keeps its value.
bool CheckModuleRight(int module, QAction* entry, const std::function<bool()>& open);

// The same test each time `screen` becomes active: with a right for the
// module EditRight becomes its `YN`; without one the refusal (title
// "Access Denied") and the screen closes.
void guardModuleRight(QWidget* screen, int module);

} // namespace mb::signin
