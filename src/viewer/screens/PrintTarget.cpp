#include "viewer/screens/PrintTarget.h"

#include "common/Settings.h"
#include "common/screens/Dialogs.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ViewerSettings.h"
#include "viewer/screens/PrintFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <memory>

// The dots per inch a document on the screen is laid out in; the document's
// own printing scales its margins from it.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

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

bool checkChosenPrinter(QPrinter& printer)
{
    return printer.outputFormat() != QPrinter::NativeFormat || preparePrinter(printer, printer.printerName());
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

bool printDocument(const QTextDocument& document, QPrinter& printer)
{
    // A sheet without margins of its own gets 2 mm, as the document's own
    // printing gives it.
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (m.isNull()) {
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    }
    // A copy laid out on the printer's page, 2 cm of margin (in screen dots,
    // scaled to the printer by the layout) on every side.
    const std::unique_ptr<QTextDocument> doc(document.clone());
    for (QTextBlock from = document.firstBlock(), to = doc->firstBlock(); from.isValid() && to.isValid();
         from = from.next(), to = to.next()) {
        to.layout()->setFormats(from.layout()->formats());
    }
    doc->documentLayout()->setPaintDevice(&printer);
    const qreal screenDpiX = qt_defaultDpiX();
    const qreal screenDpiY = qt_defaultDpiY();
    const int marginX = int((2 / 2.54) * screenDpiX);
    const int marginY = int((2 / 2.54) * screenDpiY);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(marginX);
    frame.setRightMargin(marginX);
    frame.setTopMargin(marginY);
    frame.setBottomMargin(marginY);
    doc->rootFrame()->setFrameFormat(frame);
    const QRectF body(0, 0, printer.width(), printer.height());
    doc->setPageSize(body.size());
    // The page number's place in printer dots: the right margin's edge, 5
    // points below the bottom margin.
    const QPointF numberAt(body.width() - marginX * (printer.logicalDpiX() / screenDpiX),
                           body.height() - marginY * (printer.logicalDpiY() / screenDpiY) +
                               QFontMetrics(doc->defaultFont(), &printer).ascent() +
                               5 * printer.logicalDpiY() / 72.0);

    const QPageRanges ranges = printer.pageRanges();
    const int first = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage());
    const int last = ranges.isEmpty() ? doc->pageCount() : std::min(doc->pageCount(), ranges.lastPage());
    if (last < first) {
        MsgBox(QStringLiteral("The print has %1 pages and none of the pages chosen: nothing was printed.")
                   .arg(doc->pageCount()),
               PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }

    QPainter painter;
    if (!beginPrint(painter, printer)) {
        return false;
    }
    // The pages left out of a range such as 1,3 take no sheet.
    bool firstSheet = true;
    for (int page = first; page <= last; ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page)) {
            continue;
        }
        if (!firstSheet) {
            printer.newPage();
        }
        firstSheet = false;
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(body.left(), body.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black); // never the screen's text colour on paper
        doc->documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(doc->defaultFont());
        const QString number = QString::number(page);
        painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(numberAt.y() + view.top()), number);
        painter.restore();
    }
    return endPrint(painter, printer);
}

} // namespace mb::viewer
