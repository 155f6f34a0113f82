#pragma once
// The main window's own utilities: the clean-up of this program's work files
// at exit, and the desktop programs of the Utility menu.

#include "common/Settings.h"

#include <QString>
#include <QStringList>

namespace mb::signin {

namespace setting {
// The calculator of the Utility menu (F3): a program and its arguments,
// separated by blanks as on a command line (no shell is involved).
inline constexpr ProgramSetting CalculatorProgram{"CalculatorProgram", "gnome-calculator"};
// The command prompt of the Utility menu.
inline constexpr ProgramSetting TerminalProgram{"TerminalProgram", "x-terminal-emulator"};
} // namespace setting

// Empties the report folder and the work folder of this user (the folders
// stay). Only what lies inside those two folders is touched, and a symbolic
// link is removed as a link, never followed. Failures are ignored: a file in
// use stays for the next exit.
void cleanWorkFiles(const QString& reportFolder, const QString& workFolder);

// Starts the program a setting names, detached from this one. Returns an
// empty text when it started, else a message saying what could not be
// started.
QString startDesktopProgram(const ProgramSetting& program);

} // namespace mb::signin
