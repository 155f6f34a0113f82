// The one place that wires menu entries to screens: each area's screens are
// registered here by the name the menu opens them with.

#include "app/App.h"

#include "common/Globals.h"
#include "masters/accounts/screens/Frm101GroupMaster.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "masters/accounts/screens/FrmRpt07.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "signin/screens/Frm001Menu.h"
#include "signin/screens/Frm105Passchange.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "signin/screens/frmBackUp.h"

namespace mb::app {

void registerScreens()
{
    using signin::Placement;
    signin::registerScreen(QStringLiteral("Frm105Passchange"), [] { return new signin::Frm105Passchange; });
    signin::registerScreen(QStringLiteral("frm107UserRight"), [] { return new signin::frm107UserRight; });
    signin::registerScreen(QStringLiteral("frm000company"),
                           [] { return new signin::frm000company(globals().DataFolder); });
    signin::registerScreen(QStringLiteral("frmBackUp"), [] { return new signin::frmBackUp; }, Placement::Separate);

    signin::registerScreen(QStringLiteral("Frm101GroupMaster"), [] { return new accounts::Frm101GroupMaster; });
    signin::registerScreen(QStringLiteral("Frm102SubGroupMaster"), [] { return new accounts::Frm102SubGroupMaster; });
    signin::registerScreen(QStringLiteral("frm103LedMaster"), [] { return new accounts::frm103LedMaster; });
    signin::registerScreen(QStringLiteral("FrmRpt07"), [] { return new accounts::FrmRpt07; });
}

} // namespace mb::app
