/*
 * Helpers by which administration screens refuse or close themselves for users who are not
 * administrators.
 */
#include "signin/screens/AdminScreens.h"

#include "common/Globals.h"
#include "common/screens/Action.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"
#include "signin/Administration.h"

#include <QMdiSubWindow>
#include <QTimer>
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
    // When globals().IsAdmin is false the database is never asked; otherwise the users table
    // decides, and no result from act counts as false.
    const bool admin = globals().IsAdmin &&
                       act(AdminOnlyTitle, [] { return isAdministrator(data::appDb(), globals().LoginUserId); })
                           .value_or(false);
    if (!admin) {
        MsgBox(AdminOnlyText, AdminOnlyTitle, MsgIcon::Critical);
    }
    return admin;
}

bool closeUnlessAdministrator(QWidget* screen)
{
    if (requireAdmin()) {
        return true;
    }
    // After the show that called this has ended.
    QTimer::singleShot(0, screen, [screen] { closeScreen(screen); });
    return false;
}

} // namespace mb::signin
