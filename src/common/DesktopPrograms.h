#pragma once
// The desktop programs that the program starts for the user: the calculator
// (the main window's Utility menu and the report viewer) and the command
// prompt. Each is a setting naming a program and its arguments, separated
// by blanks as on a command line; no shell is involved.

#include "common/Settings.h"

#include <QString>

namespace mb {

namespace setting {
inline constexpr ProgramSetting CalculatorProgram{"CalculatorProgram", "gnome-calculator"};
inline constexpr ProgramSetting TerminalProgram{"TerminalProgram", "x-terminal-emulator"};
} // namespace setting

// Starts the program a setting names, detached from this one. Returns an
// empty text when it started, else a message saying what could not be
// started.
QString startDesktopProgram(const ProgramSetting& program);

} // namespace mb
