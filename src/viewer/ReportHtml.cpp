/*
 * Turns a report file's bytes into one of two HTML pages, line by line. reportHtml gives the plain
 * page and previewHtml the preview page, which adds the chosen colours, a background and page
 * breaks at form feeds. Each line goes through the same steps in the same order: the elite code is
 * dropped, the report's own text is escaped, blanks become non-breaking spaces, and the printer
 * control strings then become tags or vanish. writeReportPage reads a report file and writes
 * whichever page is asked for.
 */
#include "viewer/ReportHtml.h"

#include "common/PrinterControlStrings.h"
#include "viewer/ReportText.h"
#include "viewer/ViewerSettings.h"

namespace mb::viewer {

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");

// The report's own characters that would read as markup, and every byte
// outside printable ASCII that is not a control character the later steps
// replace (or the form feed, which stays as it is).
QByteArray escapeText(const QByteArray& line)
{
    QByteArray out;
    // Only the input size is reserved; a line grows past it when it holds markup characters or
    // high bytes.
    out.reserve(line.size());
    for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        default:
            // Bytes from 0x80 up become a decimal character reference to the character reportChar
            // gives for the byte, so the page stays ASCII; lower bytes, the form feed among them,
            // pass through for the later replacements.
            if (c >= 0x80) {
                out.append("&#" + QByteArray::number(reportChar(c).unicode()) + ';');
            } else {
                out.append(ch);
            }
        }
    }
    return out;
}

// Removes every occurrence of `code` in `line` comparing letters without
// regard to case.
void removeIgnoringCase(QByteArray& line, const QByteArray& code)
{
    const QByteArray lowerCode = code.toLower();
    qsizetype i = 0;
    // The bound is checked again on each pass because the line shrinks, and i stays put after a
    // removal, so back-to-back occurrences are all removed.
    while (i + code.size() <= line.size()) {
        if (line.mid(i, code.size()).toLower() == lowerCode) {
            line.remove(i, code.size());
        } else {
            ++i;
        }
    }
}

// Example: the default double-width colour 8388608 is 128 x 65536, so this gives "
// color:rgb(0,0,128);". The leading blank parts it from what comes before it in the style
// attribute.
QByteArray colourStyle(quint32 colour)
{
    return " color:rgb(" + QByteArray::number(RgbR(colour)) + ',' + QByteArray::number(RgbG(colour)) + ',' +
           QByteArray::number(RgbB(colour)) + ");";
}

const QByteArray ParagraphOpen = QByteArrayLiteral("<font size =3> <p style = 'margin-top:0;margin bottom:0; '>");
const QByteArray PageClose = QByteArrayLiteral("</p></font>\r\n</body>\r\n</HTML>\r\n");

} // namespace

QByteArray reportHtml(const QByteArray& reportBytes)
{
    QByteArray page;
    page += "<HTML>" + CrLf;
    page += "<body >" + CrLf;
    page += "<font face ='Courier New'>" + CrLf;
    page += ParagraphOpen + CrLf;
    for (QByteArray line : reportLines(reportBytes)) {
        // Here the elite code is removed whatever the case of its letters; previewHtml removes
        // only an exact match.
        removeIgnoringCase(line, PrtElite);
        line = escapeText(line);
        // Blanks are replaced after escaping, so the "&" of "&nbsp;" is not escaped again. They
        // are replaced before the tags go in, because those tags hold blanks of their own.
        line.replace(' ', "&nbsp;");
        line.replace(PrtDoubleOn, "<H2 style = 'margin-top:0;margin bottom:0; ' >");
        line.replace(PrtDoubleOff, "</H2>");
        line.replace(PrtBoldOn, "<b  style = ''>");
        line.replace(PrtBoldOff, "</b>");
        line.replace(PrtCondensedOn, "<h6 style = 'margin-top:0;margin bottom:0 ; '>");
        line.replace(PrtCondensedOff, "</h6>");
        // Underline and pica codes are dropped with no tag in their place, so that text shows
        // plain.
        line.replace(PrtUnderlineOn, "");
        line.replace(PrtUnderlineOff, "");
        line.replace(PrtPica, "");
        // Form feeds stay in this page as they are; only previewHtml turns them into page breaks.
        page += line + "<br>" + CrLf;
    }
    page += PageClose;
    return page;
}

QByteArray previewHtml(const QByteArray& reportBytes, const HtmlColours& colours)
{
    QByteArray page;
    page += "<HTML>" + CrLf;
    // The background goes as bgcolor='rgb(r,g,b)'; the default 16777215 gives rgb(255,255,255).
    page += "<body  bgcolor='rgb(" + QByteArray::number(RgbR(colours.background)) + ',' +
            QByteArray::number(RgbG(colours.background)) + ',' + QByteArray::number(RgbB(colours.background)) +
            ")';>" + CrLf;
    page += "<STYLE TYPE  = 'text/css'>" + CrLf;
    page += "h6{" + CrLf;
    page += "margin -Top: '0';" + CrLf;
    page += "margin -Bottom: '-7';" + CrLf;
    page += "}" + CrLf;
    page += "</STYLE>" + CrLf;
    page += "<font face ='Courier New'>" + CrLf;
    page += ParagraphOpen + CrLf;
    // The lines are kept in a list and walked by index, because the last line's form feed is
    // replaced differently from the others.
    const QList<QByteArray> lines = reportLines(reportBytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        line.replace(PrtElite, "");
        line = escapeText(line);
        line.replace(' ', "&nbsp;");
        // Each colour number is split by colourStyle; the default bold 128 gives
        // color:rgb(128,0,0).
        line.replace(PrtDoubleOn, "<H2 style = 'margin-top:0;margin bottom:0; " + colourStyle(colours.doubleWidth) + "'>");
        line.replace(PrtDoubleOff, "</H2>");
        line.replace(PrtBoldOn, "<b style = '" + colourStyle(colours.bold) + "'>");
        line.replace(PrtBoldOff, "</b>");
        line.replace(PrtCondensedOn, "<h6 style = '" + colourStyle(colours.condensed) + "'>");
        line.replace(PrtCondensedOff, "</h6>");
        line.replace(PrtUnderlineOn, "");
        line.replace(PrtUnderlineOff, "");
        line.replace(PrtPica, "");
        // The last page needs no break after it.
        line.replace(FormFeed, i + 1 == lines.size() ? QByteArrayLiteral("</p>")
                                                     : QByteArrayLiteral("<p style=page-break-after:always></p>"));
        // A writer's CR LF after the last form feed makes no extra line in reportLines, so that
        // form feed is still on the last line and gets the plain "</p>".
        page += line + "<br>" + CrLf;
    }
    page += PageClose;
    return page;
}

void writeReportPage(const QString& htmlPath, const QString& reportPath,
                     const std::optional<HtmlColours>& previewColours)
{
    const QByteArray report = readReportBytes(reportPath);
    // Only the presence of preview colours picks the page, and the whole page is built in memory
    // before it is written.
    writeReportBytes(htmlPath, previewColours ? previewHtml(report, *previewColours) : reportHtml(report));
}

} // namespace mb::viewer
