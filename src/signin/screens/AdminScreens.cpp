#include "signin/screens/AdminScreens.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"
#include "signin/Administration.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace mb::signin {

void closeScreen(QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        sub->close();
    } else {
        screen->close();
    }
}

bool requireAdmin()
{
    if (globals().IsAdmin) {
        return true;
    }
    MsgBox(AdminOnlyText, AdminOnlyTitle, MsgIcon::Critical);
    return false;
}

} // namespace mb::signin
