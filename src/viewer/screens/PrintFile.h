#pragma once
// Raw printing with its messages: the module procedure PrintFile that the
// label printing calls, and the message boxes of a refused or failed job.

#include "viewer/RawPrintJob.h"

namespace mb::viewer {

// Prints the text file raw on the named printer (empty: the default queue)
// with the heading, page length, draft mode and tear counts given; a
// missing file, an unknown printer or a failed job is told in a message box
// and nothing is printed. Line spacing and lines per inch are accepted and
// change nothing.
void PrintFile(const QString& PStrtextfile, const QString& PStrPrinterName, const QString& Pstrheader,
               int PIntLineSpacing, int PIntLinesperinch, int PIntPaperHeight, bool PBlnDraftMode, int PIntTearIn,
               int PIntTearOut);

// Shows the message of a raw print problem; false when there was one.
bool reportRawPrintProblem(const std::optional<RawPrintProblem>& problem);

} // namespace mb::viewer
