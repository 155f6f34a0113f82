#include "viewer/screens/PrintTarget.h"

#include "common/Globals.h"
#include "common/screens/Dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace mb::viewer {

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
                                                 globals().TempDir, QStringLiteral("PDF File (*.pdf)"));
    if (file.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

} // namespace mb::viewer
