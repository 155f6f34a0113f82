// The one place that wires menu entries to screens: each area's screens are
// registered here by the name the menu opens them with (see
// app/ScreenRegistry.h).

#include "app/ScreenRegistry.h"

#include "app/Frm001Menu.h"

#include "challan/entry/screens/Frm204Challan.h"
#include "common/Globals.h"
#include "labels/screens/Frm0010Sticker.h"
#include "masters/accounts/screens/Frm101GroupMaster.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "masters/accounts/screens/FrmRpt07.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "masters/production/screens/Frm108GradeMaster.h"
#include "masters/production/screens/FrmCommMst.h"
#include "masters/production/screens/frm106DeptMast.h"
#include "masters/production/screens/frm109Lotmaster.h"
#include "packing/screens/Frm203Packing.h"
#include "purchase/screens/Frm201Purchase.h"
#include "reports/books/screens/Frm407RptPay.h"
#include "reports/registers/screens/Frm301ExciseRpt.h"
#include "reports/registers/screens/frm408RptPurROW.h"
#include "reports/registers/screens/frmSalRptVat.h"
#include "reports/sale/screens/Frm403RepSal.h"
#include "challan/entry/screens/frmgradchg.h"
#include "reports/dispatch/screens/FRm403RptDispatch.h"
#include "reports/dispatch/screens/FrmOctRpt.h"
#include "reports/stock/screens/Frm405RptStock.h"
#include "reports/stock/screens/frm402RptPacking.h"
#include "signin/screens/Frm105Passchange.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "signin/screens/frmBackUp.h"
#include "vouchers/screens/Frm206PayRec.h"
#include "vouchers/screens/Frm207JVE.h"
#include "vouchers/screens/Frm209PT.h"
#include "yearend/screens/Frm002YearEnding.h"

namespace mb::app {

namespace {

// The purchase screens open the ledger and item masters of the main window
// they are in, as its menu would: the ledger master only for a user with
// the account master's right.
purchase::Frm201Purchase* purchaseScreen(purchase::Book book)
{
    auto* screen = new purchase::Frm201Purchase(book);
    // The opener runs when the screen asks for another screen, not here, so it finds whichever
    // main window the purchase screen sits in at that moment.
    screen->setScreenOpener([](QWidget* from, const QString& name) -> QWidget* {
        // window() climbs to the top-level widget; when that is not the menu window, qobject_cast
        // gives null and the request opens nothing.
        auto* menu = qobject_cast<Frm001Menu*>(from->window());
        return menu ? menu->openScreenAsMenu(name) : nullptr;
    });
    return screen;
}

} // namespace

// Each call only stores a factory, and no screen is built until the menu calls create. Names are
// hash keys compared case for case, so "frm103LedMaster" must be spelled exactly as its menu entry
// spells it.
void registerScreens()
{
    registerScreen(QStringLiteral("Frm105Passchange"), [] { return new signin::Frm105Passchange; });
    registerScreen(QStringLiteral("frm107UserRight"), [] { return new signin::frm107UserRight; });
    // globals().DataFolder is read inside the factory each time the screen opens, so a folder
    // changed after registration is the one used.
    registerScreen(QStringLiteral("frm000company"), [] { return new signin::frm000company(globals().DataFolder); });
    // Separate placement shows the backup screen as a window of its own instead of as an MDI
    // child.
    registerScreen(QStringLiteral("frmBackUp"), [] { return new signin::frmBackUp; }, Placement::Separate);
    registerScreen(QStringLiteral("Frm0010Sticker"), [] { return new labels::Frm0010Sticker; });

    registerScreen(QStringLiteral("Frm101GroupMaster"), [] { return new accounts::Frm101GroupMaster; });
    registerScreen(QStringLiteral("Frm102SubGroupMaster"), [] { return new accounts::Frm102SubGroupMaster; });
    registerScreen(QStringLiteral("frm103LedMaster"), [] { return new accounts::frm103LedMaster; });
    registerScreen(QStringLiteral("FrmRpt07"), [] { return new accounts::FrmRpt07; });

    registerScreen(QStringLiteral("frm109Lotmaster"), [] { return new production::frm109Lotmaster; });
    // Like backup and year ending, the grade master opens outside the MDI area.
    registerScreen(QStringLiteral("Frm108GradeMaster"), [] { return new production::Frm108GradeMaster; },
                   Placement::Separate);
    registerScreen(QStringLiteral("Frm104ItemMaster"), [] { return new production::Frm104ItemMaster; });
    registerScreen(QStringLiteral("FrmCommMst"), [] { return new production::FrmCommMst; });
    registerScreen(QStringLiteral("frm106DeptMast"), [] { return new production::frm106DeptMast; });

    registerScreen(QStringLiteral("Frm0010Sticker"), [] { return new labels::Frm0010Sticker; });
    registerScreen(QStringLiteral("Frm203Packing"), [] { return new packing::Frm203Packing; });
    // Two menu names share one screen class; only the book passed to purchaseScreen differs.
    registerScreen(QStringLiteral("Frm201PurchaseITEM"), [] { return purchaseScreen(purchase::Book::Item); });
    registerScreen(QStringLiteral("Frm201PurchaseExice"), [] { return purchaseScreen(purchase::Book::RawMaterial); });

    registerScreen(QStringLiteral("Frm206PayRec"), [] { return new vouchers::Frm206PayRec; });
    registerScreen(QStringLiteral("Frm207JVE"), [] { return new vouchers::Frm207JVE; });
    // The Frm209PT voucher screen likewise opens as a separate window.
    registerScreen(QStringLiteral("Frm209PT"), [] { return new vouchers::Frm209PT; }, Placement::Separate);

    registerScreen(QStringLiteral("Frm407RptPay"), [] { return new books::Frm407RptPay; });
    registerScreen(QStringLiteral("frm408RptPurROW"), [] { return new reports::registers::frm408RptPurROW; });
    registerScreen(QStringLiteral("frmSalRptVat"), [] { return new reports::registers::frmSalRptVat; });
    registerScreen(QStringLiteral("Frm301ExciseRpt"), [] { return new reports::registers::Frm301ExciseRpt; });
    registerScreen(QStringLiteral("Frm403RepSal"), [] { return new reports::sale::Frm403RepSal; });
    // The dispatch report gets its own opener. It answers only to frmgradchg and never goes
    // through the menu, unlike the purchase screens' opener.
    registerScreen(QStringLiteral("FRm403RptDispatch"), [] {
        auto* screen = new dispatch::FRm403RptDispatch;
        // The title strip opens the challan grade tool of the main window.
        // The grade tool has no menu entry of its own: it opens as a window
        // beside the report.
        screen->setScreenOpener([](QWidget* from, const QString& name) -> QWidget* {
            // Any other name gives null, so the report opens nothing for it.
            if (name != QLatin1String("frmgradchg")) {
                return nullptr;
            }
            // Parented to the report's top-level window, so Qt deletes the tool along with that
            // window if it is still open then.
            auto* tool = new challan::frmgradchg(from->window());
            // Qt::Window makes the child a top-level window despite its parent, so it does not sit
            // inside the report.
            tool->setWindowFlag(Qt::Window);
            // Deleted on close: each request builds a new tool, and closed ones do not pile up
            // under the parent.
            tool->setAttribute(Qt::WA_DeleteOnClose);
            tool->show();
            // The caller gets the open tool, but the parent, not the caller, owns it.
            return tool;
        });
        return screen;
    });
    registerScreen(QStringLiteral("FrmOctRpt"), [] { return new dispatch::FrmOctRpt; });
    registerScreen(QStringLiteral("frm402RptPacking"), [] { return new stock::frm402RptPacking; });
    registerScreen(QStringLiteral("Frm405RptStock"), [] { return new stock::Frm405RptStock; });

    // Year ending also opens as a separate window.
    registerScreen(QStringLiteral("Frm002YearEnding"), [] { return new yearend::Frm002YearEnding; },
                   Placement::Separate);
    registerScreen(QStringLiteral("Frm204Challan"), [] { return new challan::Frm204Challan; });
}

} // namespace mb::app
