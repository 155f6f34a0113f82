#include "signin/screens/AdminScreens.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"
#include "signin/Administration.h"
#include "signin/Utilities.h"
#include "signin/screens/Frm001Menu.h"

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

bool isAdminEntry(const QString& control)
{
    static const QStringList entries = {QStringLiteral("User"), QStringLiteral("UserRights"),
                                        QStringLiteral("compny"), QStringLiteral("Yerend")};
    return entries.contains(control);
}

void exitWithCleanUp(Frm001Menu* menu)
{
    cleanWorkFiles(globals().TempDir, globals().TempFolder);
    const Answer a = MsgBox(QStringLiteral("Backup Data ? "), {}, MsgIcon::Question, MsgButtons::YesNoCancel, Answer::No);
    if (a == Answer::Yes) {
        menu->openScreen(QStringLiteral("frmBackUp"));
        return;
    }
    emit menu->exitRequested();
}

void runDesktopProgram(const ProgramSetting& program)
{
    const QString failure = startDesktopProgram(program);
    if (!failure.isEmpty()) {
        MsgBox(failure, QStringLiteral("Utility"), MsgIcon::Exclamation);
    }
}

} // namespace mb::signin
