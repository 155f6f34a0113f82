#pragma once
// The clean-up of this program's work files when it ends.

#include <QString>

namespace mb::signin {

// Empties the report folder and the work folder of this user (the folders
// stay). Only what lies inside those two folders is touched, and a symbolic
// link is removed as a link, never followed. Failures are ignored: a file in
// use stays for the next exit.
void cleanWorkFiles(const QString& reportFolder, const QString& workFolder);

} // namespace mb::signin
