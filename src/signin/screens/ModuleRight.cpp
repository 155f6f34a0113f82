#include "signin/screens/ModuleRight.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"
#include "signin/Rights.h"

#include <QAction>
#include <exception>

namespace mb::signin {

bool CheckModuleRight(int module, QAction* entry, const std::function<bool()>& open)
{
    const std::optional<bool> edit = findModuleRight(globals().RightsArray, module);
    bool opened = false;
    if (edit) {
        globals().EditRight = *edit;
        try {
            opened = open();
        } catch (const std::exception&) {
            opened = false;
        }
    }
    if (!opened) {
        MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
               MsgIcon::Critical);
        if (entry) {
            entry->setEnabled(false);
        }
    }
    return opened;
}

} // namespace mb::signin
