/*
 * Installs the challan print run: each request runs against the company database and the session's
 * company, with hooks that show refusals as critical boxes and problems as exclamations, ask
 * whether the printer is online, and open the report viewer.
 */
#include "app/ChallanPrintBridge.h"

#include "challan/entry/PrintRequest.h"
#include "challan/print/PrintRun.h"
#include "common/screens/Dialogs.h"
#include "data/Db.h"
#include "viewer/screens/ShowReport.h"

namespace mb::app {

namespace {

challan::PrintRunHooks screenHooks()
{
    challan::PrintRunHooks h;
    h.refused = [](const QString& text, const QString& title) { MsgBox(text, title, MsgIcon::Critical); };
    h.problem = [](const QString& text, const QString& title) { MsgBox(text, title, MsgIcon::Exclamation); };
    h.printerOnline = [] {
        return MsgBox(challan::PrinterOnlineQuestion, {}, MsgIcon::Question, MsgButtons::YesNo, Answer::Yes) ==
               Answer::Yes;
    };
    // The run has named the file in ReportFile.
    h.showViewer = [](const QString&) { viewer::ShowReport(0); };
    return h;
}

} // namespace

void installChallanPrinting()
{
    challan::setPrintRun([](const challan::PrintRequest& request) {
        // The hooks are built anew for every request.
        return challan::runPrintRequest(data::companyDb(), request, challan::sessionCompany(), screenHooks());
    });
}

} // namespace mb::app
