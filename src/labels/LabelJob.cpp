/*
 * Resolves which printer takes the text labels, picks the page frame of a job, and sends the label
 * bytes as one raw print job. sendTextLabels first writes the bytes to a new work file, then
 * either hands that file to printRawFile with the frame's page length and tear feeds, or sends the
 * file's bytes unchanged through sendRawBytes.
 */
#include "labels/LabelJob.h"

#include "common/ReportFile.h"
#include "viewer/RawPrintJob.h"

namespace mb::labels {

viewer::PrinterSetting labelPrinterSetting()
{
    return {&LabelPrinterSetting, QStringLiteral("labels"), QStringLiteral("label")};
}

QString labelPrinterOf(const LabelSettings& settings)
{
    // A printer named in the settings wins; only when it is empty does the program setting,
    // trimmed of blanks, decide.
    return settings.printer.isEmpty() ? programSetting(LabelPrinterSetting).trimmed() : settings.printer;
}

TextJobFrame savedLabelFrame(const LabelSettings& settings)
{
    return {4, settings.tearIn, settings.tearOut};
}

TextJobFrame reprintFrame()
{
    return {12, 0, 0};
}

Outcome sendTextLabels(const QByteArray& labels, const LabelSettings& settings, const TextJobFrame& frame)
{
    const QString printer = labelPrinterOf(settings);
    const QString path = viewer::writeNewPrintFile(QStringLiteral("abc"), labels);
    std::optional<viewer::RawPrintProblem> problem;
    if (settings.printApi) {
        viewer::RawJobOptions o;
        o.kind = viewer::RawJobKind::PrintFile;
        o.paperHeight = frame.pageLength;
        o.draft = true;
        o.tearIn = frame.tearIn;
        o.tearOut = frame.tearOut;
        problem = viewer::printRawFile(path, printer, o, labelPrinterSetting());
    } else {
        // The bytes are read back from the work file just written, so this job sends exactly what
        // the file holds.
        problem = viewer::sendRawBytes(path, printer, readReportBytes(path), labelPrinterSetting());
    }
    // The problem's own text and title become the refusal.
    if (problem) {
        return Outcome::refused(problem->text, problem->title);
    }
    return Outcome::done();
}

} // namespace mb::labels
