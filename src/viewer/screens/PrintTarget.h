#pragma once
// Where a styled print goes: the printer of the given name, or, when the
// machine has no such printer (or none at all), a PDF file the user names.

#include <QString>

class QPrinter;

namespace mb::viewer {

// Points `printer` at the named printer (empty: the default printer). When
// that printer does not exist, asks for a PDF file and prints to it. False
// when the user cancels the file choice.
bool preparePrinter(QPrinter& printer, const QString& printerName);

// The folder the PDF file dialog starts in: the folder of the last PDF the
// user saved, else the user's documents folder (else the home folder).
// Never the work folder, which the next start empties.
QString pdfStartFolder();

} // namespace mb::viewer
