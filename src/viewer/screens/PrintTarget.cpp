#include "viewer/screens/PrintTarget.h"

#include "common/Settings.h"
#include "common/screens/Dialogs.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ViewerSettings.h"
#include "viewer/screens/PrintFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace mb::viewer {

namespace {

// Kept per user, for every company alike.
const QString PdfFolderApp = QStringLiteral("millbook");
const QString PdfFolderKey = QStringLiteral("PdfFolder");

const QString NothingPrinted = QStringLiteral("Nothing was printed.");

// Asks for the PDF file; false (after saying so) when the user leaves the
// choice.
bool choosePdf(QPrinter& printer)
{
    const QString file = dialogs().saveFileName(QStringLiteral("No printer: save the print as a PDF file"),
                                                 pdfStartFolder(), QStringLiteral("PDF File (*.pdf)"));
    if (file.isEmpty()) {
        MsgBox(NothingPrinted, PagePrintTitle, MsgIcon::Information);
        return false;
    }
    try {
        SaveSetting(PdfFolderApp, ReportViewSection, PdfFolderKey, QFileInfo(file).absolutePath());
    } catch (const Error&) {
        // Only the next dialog's starting folder is lost; the print goes on.
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

// Why a file cannot be written, in the system's words; empty when it can.
// Nothing that was there is changed, and nothing is left that was not.
QString writeProblem(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return f.errorString();
    }
    f.close();
    if (!existed) {
        QFile::remove(path);
    }
    return {};
}

bool toPdf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

} // namespace

QString pdfStartFolder()
{
    const QString last = GetSetting(PdfFolderApp, ReportViewSection, PdfFolderKey);
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

bool preparePrinter(QPrinter& printer, const QString& printerName)
{
    // The queue's own state first: the page printing of the platform hands a
    // job to a queue that refuses it without a word.
    const QueueChoice queue = chooseQueue(printerName, {}, QStringLiteral("Procedure Name : PrintExport"));
    if (!queue.problem) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue.name);
        if (!info.isNull()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(info.printerName());
            return true;
        }
    }
    using Kind = RawPrintProblem::Kind;
    const Kind kind = queue.problem ? queue.problem->kind : Kind::UnknownPrinter;
    if (kind == Kind::JobError) {
        reportRawPrintProblem(queue.problem);
        return false;
    }
    if (kind == Kind::ServiceDown) {
        MsgBox(queue.problem->text + QStringLiteral("\r\nThe print can be saved as a PDF file instead."),
               PagePrintTitle, MsgIcon::Exclamation);
    } else if (!queue.name.isEmpty()) {
        MsgBox(QStringLiteral("The printer %1 is not installed on this computer (any more), so it cannot print. "
                              "The print can be saved as a PDF file instead.")
                   .arg(queue.name),
               PagePrintTitle, MsgIcon::Exclamation);
    }
    return choosePdf(printer);
}

bool beginPrint(QPainter& painter, QPrinter& printer)
{
    if (painter.begin(&printer)) {
        return true;
    }
    if (toPdf(printer)) {
        const QString why = writeProblem(printer.outputFileName());
        MsgBox(QStringLiteral("The PDF file %1 cannot be written%2; nothing was printed.")
                   .arg(printer.outputFileName(), why.isEmpty() ? QString() : QStringLiteral(": ") + why),
               PagePrintTitle, MsgIcon::Exclamation);
    } else {
        MsgBox(QStringLiteral("The printer %1 cannot be used; nothing was printed.").arg(printer.printerName()),
               PagePrintTitle, MsgIcon::Exclamation);
    }
    return false;
}

bool endPrint(QPainter& painter, QPrinter& printer)
{
    if (painter.end()) {
        return true;
    }
    if (toPdf(printer)) {
        const QString why = writeProblem(printer.outputFileName());
        MsgBox(QStringLiteral("The PDF file %1 could not be written%2; nothing was printed.")
                   .arg(printer.outputFileName(), why.isEmpty() ? QString() : QStringLiteral(": ") + why),
               PagePrintTitle, MsgIcon::Exclamation);
    } else {
        MsgBox(QStringLiteral("The print did not reach the printer %1; nothing was printed.").arg(printer.printerName()),
               PagePrintTitle, MsgIcon::Exclamation);
    }
    return false;
}

} // namespace mb::viewer
