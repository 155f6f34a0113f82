#include "app/App.h"

#include "common/Globals.h"
#include "common/StartUp.h"
#include "common/screens/Dialogs.h"

#include <QLabel>
#include <QMainWindow>

namespace mb::app {

bool startProgram(const QStringList& arguments)
{
    const QString dataFolder = resolveDataFolder(arguments, QProcessEnvironment::systemEnvironment());
    try {
        Main(dataFolder);
    } catch (const StartUpError& e) {
        MsgBox(e.message(), QStringLiteral("millbook"), MsgIcon::Critical);
        return false;
    }
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("millbook"));
    window->setCentralWidget(new QLabel(QStringLiteral("Data folder: ") + dataFolder));
    window->show();
    return true;
}

} // namespace mb::app
