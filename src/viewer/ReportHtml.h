#pragma once
// Reports as web pages: the plain page of ExportReportHtml (report opening
// in HTML mode) and the viewer's preview page with the user's colours and a
// page break at each form feed. Both turn each line of the report file into
// one line of the page, blanks as "&nbsp;" and the control strings as tags;
// the report's own text is escaped first, so that a "<" or "&" in a report is
// shown as it stands. The pages are plain ASCII: other characters are
// written as character references.

#include <QByteArray>
#include <QString>
#include <optional>

namespace mb::viewer {

// The plain page (ReportHtmlFile) of a report file's bytes.
QByteArray reportHtml(const QByteArray& reportBytes);

// The colours of the preview page, as colour numbers (red + 256 x green +
// 65536 x blue).
struct HtmlColours {
    quint32 background = 16777215;
    quint32 doubleWidth = 8388608;
    quint32 bold = 128;
    quint32 condensed = 8388736;
};

// The viewer's preview page of a report file's bytes.
QByteArray previewHtml(const QByteArray& reportBytes, const HtmlColours& colours);

// Writes the web page of the report file `reportPath` to `htmlPath`: the
// viewer's preview page in `previewColours`, or the plain page without
// them. Throws Error when either file cannot be used.
void writeReportPage(const QString& htmlPath, const QString& reportPath,
                     const std::optional<HtmlColours>& previewColours);

} // namespace mb::viewer
