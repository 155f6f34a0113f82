#include "labels/LabelJob.h"

#include "common/ReportFile.h"
#include "viewer/RawPrintJob.h"

#include <QDir>

namespace mb::labels {

namespace {

using viewer::RawPrintProblem;

// The file's bytes unchanged as one raw job on the printer (empty: the
// default one).
std::optional<RawPrintProblem> copyToPrinter(const QString& path, const QString& printerName)
{
    viewer::PrintQueues& queues = viewer::printQueues();
    const QString name = printerName.isEmpty() ? queues.defaultName() : printerName;
    if (name.isEmpty() || !queues.exists(name)) {
        return RawPrintProblem{RawPrintProblem::Kind::UnknownPrinter,
                               QStringLiteral("The Printer Name (") + name + QStringLiteral(") wasn't recognized."),
                               viewer::PrinterErrorTitle};
    }
    try {
        queues.submitRaw(name, viewer::ParseFileName(path), readReportBytes(path));
    } catch (const viewer::RawPrintError& e) {
        return RawPrintProblem{RawPrintProblem::Kind::JobError, e.description(), viewer::PrinterErrorTitle};
    }
    return std::nullopt;
}

} // namespace

QString labelPrinterOf(const LabelSettings& settings)
{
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
    if (printer.isEmpty() && viewer::printQueues().defaultName().isEmpty()) {
        return Outcome::refused(
            QStringLiteral("No printer is set for the labels and this computer has no default printer. Name the "
                           "label printer in the setting %1 (section Program of %2), or make it the default "
                           "printer.")
                .arg(QString::fromLatin1(LabelPrinterSetting.key), QDir(settingsFolder()).filePath(QStringLiteral("millbook.ini"))),
            viewer::PrinterErrorTitle);
    }
    const QString path = newWorkFile(QStringLiteral("abc"), QStringLiteral(".txt"), WorkArea::Print);
    writeReportBytes(path, labels);
    std::optional<RawPrintProblem> problem;
    if (settings.printApi) {
        viewer::RawJobOptions o;
        o.kind = viewer::RawJobKind::PrintFile;
        o.paperHeight = frame.pageLength;
        o.draft = true;
        o.tearIn = frame.tearIn;
        o.tearOut = frame.tearOut;
        problem = viewer::printRawFile(path, printer, o);
    } else {
        problem = copyToPrinter(path, printer);
    }
    if (problem) {
        return Outcome::refused(problem->text, problem->title);
    }
    return Outcome::done();
}

} // namespace mb::labels
