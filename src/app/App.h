#pragma once
// The program's run: start-up, then the first window.

#include <QStringList>

namespace mb::app {

// Runs start-up on the data folder of the arguments and shows the first
// window. Returns false (after telling the user why) when the program cannot
// start.
bool startProgram(const QStringList& arguments);

} // namespace mb::app
