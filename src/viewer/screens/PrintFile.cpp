/*
 * Builds raw print options from the caller's arguments, prints the file raw, and turns any problem
 * returned into a message box. Job errors and a stopped print service show an exclamation icon
 * once every override cursor is gone; other problems show an information icon.
 */
#include "viewer/screens/PrintFile.h"

#include "common/screens/Dialogs.h"

#include <QGuiApplication>

namespace mb::viewer {

bool reportRawPrintProblem(const std::optional<RawPrintProblem>& problem)
{
    // No problem means the job went through, so nothing is shown.
    if (!problem) {
        return true;
    }
    if (problem->kind == RawPrintProblem::Kind::JobError || problem->kind == RawPrintProblem::Kind::ServiceDown) {
        // The error window: the pointer back to normal first.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        MsgBox(problem->text, problem->title, MsgIcon::Exclamation);
    } else {
        MsgBox(problem->text, problem->title, MsgIcon::Information);
    }
    // Every problem returns false, whatever icon it was shown with.
    return false;
}

void PrintFile(const QString& PStrtextfile, const QString& PStrPrinterName, const QString& Pstrheader,
               int /*PIntLineSpacing*/, int /*PIntLinesperinch*/, int PIntPaperHeight, bool PBlnDraftMode,
               int PIntTearIn, int PIntTearOut)
{
    RawJobOptions o;
    o.kind = RawJobKind::PrintFile;
    o.header = Pstrheader;
    o.paperHeight = PIntPaperHeight;
    o.draft = PBlnDraftMode;
    o.tearIn = PIntTearIn;
    o.tearOut = PIntTearOut;
    // PrintFile returns nothing, so a problem reaches its caller only as the message box.
    reportRawPrintProblem(printRawFile(PStrtextfile, PStrPrinterName, o));
}

} // namespace mb::viewer
