/*
 * Holds the single Globals instance and reads the module number from a rights row's text.
 */
#include "common/Globals.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mb {

Globals& globals()
{
    static Globals g;
    return g;
}

void resetGlobals()
{
    // Assigning a default-constructed value clears every field of the one static instance.
    globals() = Globals{};
}

int moduleNumber(const QString& modul)
{
    int i = 0;
    while (i < modul.size() && modul.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    int n = 0;
    // The n < 100000 guard stops the growth, so a long run of digits cannot overflow int.
    while (i < modul.size() && modul.at(i).isDigit() && n < 100000) {
        n = n * 10 + modul.at(i).digitValue();
        ++i;
    }
    return n;
}

QString ExeSettingsAppName()
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return (exe.isEmpty() ? QStringLiteral("millbook") : exe) + globals().CompanyName;
}

} // namespace mb
