// The one place that wires menu entries to screens: each area's screens are
// registered here by the name the menu opens them with.

#include "app/App.h"

#include "common/Globals.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "masters/production/screens/Frm108GradeMaster.h"
#include "masters/production/screens/FrmCommMst.h"
#include "masters/production/screens/frm106DeptMast.h"
#include "masters/production/screens/frm109Lotmaster.h"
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

    signin::registerScreen(QStringLiteral("frm109Lotmaster"), [] { return new production::frm109Lotmaster; });
    signin::registerScreen(QStringLiteral("Frm108GradeMaster"), [] { return new production::Frm108GradeMaster; },
                           Placement::Separate);
    signin::registerScreen(QStringLiteral("Frm104ItemMaster"), [] { return new production::Frm104ItemMaster; });
    signin::registerScreen(QStringLiteral("FrmCommMst"), [] { return new production::FrmCommMst; });
    signin::registerScreen(QStringLiteral("frm106DeptMast"), [] { return new production::frm106DeptMast; });
}

} // namespace mb::app
