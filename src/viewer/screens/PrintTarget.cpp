#include "viewer/screens/PrintTarget.h"

#include "common/Settings.h"
#include "common/screens/Dialogs.h"
#include "viewer/ViewerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace mb::viewer {

namespace {

// Kept per user, for every company alike.
const QString PdfFolderApp = QStringLiteral("millbook");
const QString PdfFolderKey = QStringLiteral("PdfFolder");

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
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (!info.isNull()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(info.printerName());
        return true;
    }
    const QString file = dialogs().saveFileName(QStringLiteral("No printer: save the print as a PDF file"),
                                                 pdfStartFolder(), QStringLiteral("PDF File (*.pdf)"));
    if (file.isEmpty()) {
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

} // namespace mb::viewer
