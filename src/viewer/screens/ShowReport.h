#pragma once
// Opening a report that a report writer has written: a further viewer
// window, or its web page in a browser screen. The report's path is handed
// in; ShowReport() is the form for writers that name it in ReportFile.

#include "viewer/ReportHtml.h"

#include <QString>
#include <optional>

namespace mb::viewer {

// Mode 1: the report of globals().ReportFile as its plain web page in a new
// browser screen (showReportPage). Any other mode: a new viewer window on
// that report.
void ShowReport(int mode);

// Which browser screen shows a page: one of its own, or the single screen
// of the viewer's "Window" links (brought to the front, not loaded again,
// when it is open).
enum class BrowserScreen { New, Shared };

// Writes the web page of the report file to a new file in the report folder
// and shows it in the browser screen: the viewer's preview page in
// `previewColours`, or the plain page without them. False (after its
// message) when the page cannot be written; no screen is shown then.
bool showReportPage(const QString& reportPath, const std::optional<HtmlColours>& previewColours,
                    BrowserScreen screen);

// Writes the web page of a report file to `htmlPath` under the hourglass;
// unless `quiet` is 1, tells " Export Complete ". A file that cannot be
// read or written is told in a message box; false then.
bool exportReportPage(const QString& htmlPath, const QString& reportPath,
                     const std::optional<HtmlColours>& previewColours, int quiet);

// The plain page of a report file (exportReportPage without colours).
bool ExportReportHtml(const QString& htmlPath, const QString& reportPath, int quiet);

} // namespace mb::viewer
