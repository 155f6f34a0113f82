// The one place that wires menu entries to screens: each area's screens are
// registered here by the name the menu opens them with (see
// app/ScreenRegistry.h).

#include "app/ScreenRegistry.h"

#include "common/Globals.h"
#include "labels/screens/Frm0010Sticker.h"
#include "signin/screens/Frm105Passchange.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "signin/screens/frmBackUp.h"

namespace mb::app {

void registerScreens()
{
    registerScreen(QStringLiteral("Frm105Passchange"), [] { return new signin::Frm105Passchange; });
    registerScreen(QStringLiteral("frm107UserRight"), [] { return new signin::frm107UserRight; });
    registerScreen(QStringLiteral("frm000company"), [] { return new signin::frm000company(globals().DataFolder); });
    registerScreen(QStringLiteral("frmBackUp"), [] { return new signin::frmBackUp; }, Placement::Separate);
    registerScreen(QStringLiteral("Frm0010Sticker"), [] { return new labels::Frm0010Sticker; });
}

} // namespace mb::app
