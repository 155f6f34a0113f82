/*
 * Starts the Qt application, hands control to startProgram and runs the event loop until the
 * returned flow finishes.
 */
#include "app/App.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("millbook"));
    QApplication::setApplicationVersion(QStringLiteral(MILLBOOK_VERSION));
    // Only the flow's finished signal ends the loop; closing the last window does not.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* flow = mb::app::startProgram(QApplication::arguments(), &app);
    if (!flow) {
        return 1;
    }
    QObject::connect(flow, &mb::app::ProgramFlow::finished, &app, &QApplication::quit);
    return QApplication::exec();
}
