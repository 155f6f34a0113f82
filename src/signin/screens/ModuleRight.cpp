/*
 * Both functions look up one module in the signed-in user's rights array and copy the right they
 * find into the global EditRight. CheckModuleRight runs once before a screen is opened.
 * guardModuleRight repeats the test on every activation of a screen that is already open.
 */
#include "signin/screens/ModuleRight.h"

#include "common/Globals.h"
#include "common/screens/Activation.h"
#include "common/screens/Dialogs.h"
#include "signin/Rights.h"
#include "signin/screens/AdminScreens.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <memory>

namespace mb::signin {

bool CheckModuleRight(int module, QAction* entry, const std::function<bool()>& open)
{
    const std::optional<bool> edit = findModuleRight(globals().RightsArray, module);
    bool opened = false;
    if (edit) {
        globals().EditRight = *edit;
        try {
            // An exception from open counts as a failed opening and gets the same refusal and
            // disabled entry.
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

void guardModuleRight(QWidget* screen, int module)
{
    // This flag is shared by every run of the activation handler. Once the refusal has been shown,
    // later activations before the close do nothing, so the message is not repeated.
    auto closing = std::make_shared<bool>(false);
    onActivation(screen, [screen, module, closing] {
        if (*closing) {
            return;
        }
        if (const auto right = findModuleRight(globals().RightsArray, module)) {
            globals().EditRight = *right;
            return;
        }
        *closing = true;
        MsgBox(QStringLiteral(" You Are Not Authorised To Access This Modul "), QStringLiteral("Access Denied"),
               MsgIcon::Critical);
        QPointer<QWidget> guarded = screen;
        // The close is deferred to the event loop, after the activation handling has finished. The
        // QPointer skips it if the screen was destroyed in the meantime.
        QTimer::singleShot(0, screen, [guarded] {
            if (guarded) {
                closeScreen(guarded);
            }
        });
    });
}

} // namespace mb::signin
