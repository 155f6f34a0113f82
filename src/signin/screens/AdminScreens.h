#pragma once
// What the administration screens share.

#include "common/Settings.h"

#include <QString>

class QWidget;

namespace mb::signin {

class Frm001Menu;

// Closes a screen, and with it the MDI frame that holds it.
void closeScreen(QWidget* screen);

// True for an administrator; anybody else is told, in a message, that the
// screen is the administrators' and gets false.
bool requireAdmin();

// Whether a menu entry opens one of the administrators' screens (users,
// rights, company master, year ending).
bool isAdminEntry(const QString& control);

// The menu bar's "E&xit": empties this user's report and work folders, then
// asks "Backup Data ? ". Yes opens the backup screen and the program stays;
// No or Cancel ends the program.
void exitWithCleanUp(Frm001Menu* menu);

// Starts the desktop program of a setting; a message says when it cannot.
void runDesktopProgram(const ProgramSetting& program);

} // namespace mb::signin
