// The one place that wires menu entries to screens: each area's screens are
// registered here by the name the menu opens them with.

#include "app/App.h"

namespace mb::app {

void registerScreens()
{
}

} // namespace mb::app
