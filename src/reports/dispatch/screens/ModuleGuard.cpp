/*
 * Checks a module right whenever a screen becomes active and closes the screen when the right is
 * missing. The guard is a child QObject of the screen and filters its events. The first Show sets
 * up watching: the active-state change of an MDI frame, or WindowActivate for a standalone window.
 * It also schedules the first check. check() copies the found right into globals().EditRight. If
 * no right is found, it shows one message and defers the close. closing_ then makes every later
 * check return false.
 */
#include "reports/dispatch/screens/ModuleGuard.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace mb::dispatch {

ModuleGuard::ModuleGuard(QWidget* screen, int module) : QObject(screen), screen_(screen), module_(module)
{
    screen->installEventFilter(this);
}

bool ModuleGuard::check()
{
    // Stops a second message and close request while the deferred close is still pending.
    if (closing_) {
        return false;
    }
    if (const auto right = signin::findModuleRight(globals().RightsArray, module_)) {
        globals().EditRight = *right;
        return true;
    }
    closing_ = true;
    MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
           MsgIcon::Critical);
    // The close runs from the event loop, after check and the event that triggered it have
    // returned.
    QTimer::singleShot(0, screen_, [screen = screen_] { signin::closeScreen(screen); });
    return false;
}

bool ModuleGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == screen_) {
        // watching_ makes the frame connection happen once, so repeated showings add no duplicate
        // checks.
        if (event->type() == QEvent::Show && !watching_) {
            watching_ = true;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(screen_->parentWidget())) {
                // Inside the main window the frame is what becomes active.
                connect(sub, &QMdiSubWindow::windowStateChanged, this,
                        [this](Qt::WindowStates before, Qt::WindowStates now) {
                            // Only a change from inactive to active counts, not other state
                            // changes while active.
                            if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) {
                                check();
                            }
                        });
            }
            // The first showing counts as an activation.
            QTimer::singleShot(0, this, [this] { check(); });
        } else if (event->type() == QEvent::WindowActivate &&
                   !qobject_cast<QMdiSubWindow*>(screen_->parentWidget()) && watching_) {
            // Screens inside an MDI frame are excluded here, because the frame signal above
            // already covers their activation.
            check();
        }
    }
    // The event is always passed on and never swallowed.
    return QObject::eventFilter(watched, event);
}

} // namespace mb::dispatch
