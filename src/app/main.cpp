#include "app/App.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("millbook"));
    if (!mb::app::startProgram(QApplication::arguments())) {
        return 1;
    }
    return QApplication::exec();
}
