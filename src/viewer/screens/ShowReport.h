#pragma once
// Opening the report that a report writer has written: a further viewer
// window, or its plain web page in a preview screen of its own.

#include <QString>

namespace mb::viewer {

// Mode 1: the report of globals().ReportFile as a web page (a fresh page file
// in the report folder, named in globals().BrowserUrl) in a new preview
// screen. Any other mode: a new viewer window on that report.
void ShowReport(int mode);

// Writes the plain web page of a report file; unless `quiet` is 1, tells
// " Export Complete ". A file that cannot be read or written is told in a
// message box; false then.
bool ExportReportHtml(const QString& htmlPath, const QString& reportPath, int quiet);

} // namespace mb::viewer
