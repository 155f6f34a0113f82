/*
 * Shows a purchase screen in the MDI area of the screen that opens it, or as a window of its own
 * when there is no such area, and later brings either kind forward.
 */
#include "purchase/screens/PurchaseScreens.h"

#include "common/screens/ScreenProcedures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace mb::purchase {

void showScreenBeside(QWidget* from, QWidget* screen)
{
    // A parent that is already a subwindow means the screen was shown before, so it is only shown
    // and made active again.
    if (auto* open = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        open->show();
        if (open->mdiArea()) {
            open->mdiArea()->setActiveSubWindow(open);
        }
        return;
    }
    screen->setAttribute(Qt::WA_DeleteOnClose);
    auto* sub = qobject_cast<QMdiSubWindow*>(from->parentWidget());
    // Without an MDI frame and area, the screen becomes a top-level window that is centred and
    // raised.
    if (!sub || !sub->mdiArea()) {
        screen->show();
        CenterForm(screen);
        screen->raise();
        screen->activateWindow();
        return;
    }
    QMdiSubWindow* frame = sub->mdiArea()->addSubWindow(
        screen, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint);
    // The frame is also deleted when it is closed, as the screen is.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->adjustSize();
    frame->show();
    CenterForm(screen);
    sub->mdiArea()->setActiveSubWindow(frame);
}

void activateScreen(QWidget* screen)
{
    // Inside an MDI area the subwindow becomes active; otherwise the top-level window is
    // activated, and the focus goes to the screen in both cases.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        screen->activateWindow();
    }
    screen->setFocus(Qt::OtherFocusReason);
}

} // namespace mb::purchase
