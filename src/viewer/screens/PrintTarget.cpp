#include "viewer/screens/PrintTarget.h"

#include "common/Settings.h"
#include "common/screens/Dialogs.h"
#include "data/Files.h"
#include "viewer/PageChoice.h"
#include "viewer/RawPrintJob.h"
#include "viewer/ViewerSettings.h"
#include "viewer/screens/PrintFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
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
#include <vector>

namespace mb::viewer {

namespace {

// Kept per user, for every company alike.
const QString PdfFolderApp = QStringLiteral("millbook");
const QString PdfFolderKey = QStringLiteral("PdfFolder");

const QString NothingPrinted = QStringLiteral("Nothing was printed.");
const QString PdfInstead = QStringLiteral("\r\nThe print can be saved as a PDF file instead.");
const QString NoPrinterPdfTitle = QStringLiteral("No printer: save the print as a PDF file");

// Asks for the PDF file; false (after saying so) when the user leaves the
// choice.
bool choosePdf(QPrinter& printer, const QString& title = NoPrinterPdfTitle)
{
    const QString file = dialogs().saveFileName(title, pdfStartFolder(), QStringLiteral("PDF File (*.pdf)"));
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

// The PDF engine makes its file at the umask; the file is made first with
// the mode of every file the program makes (an existing one given it), so
// that no print is ever open to others. True when it was made here.
bool makePdfFile(const QString& path)
{
    try {
        if (data::createFileExclusively(path, data::FileAccess::AsFolder)) {
            return true;
        }
        data::setModeForParent(path, false);
    } catch (const Error&) {
        // The engine's own opening tells why the file cannot be written.
    }
    return false;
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

bool preparePrinter(QPrinter& printer, const QString& printerName, const PrinterSetting& unset)
{
    // The queue's own state first: the page printing of the platform hands a
    // job to a queue that refuses it without a word.
    const QueueChoice queue = chooseQueue(printerName, unset, QStringLiteral("Procedure Name : PrintExport"));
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
        MsgBox(queue.problem->text + PdfInstead, PagePrintTitle, MsgIcon::Exclamation);
    } else if (kind == Kind::NoPrinter) {
        // "No printer" only where none is installed; otherwise what is
        // missing is the default, or the setting that names the printer.
        const QStringList installed = printQueues().names();
        if (!installed.isEmpty()) {
            MsgBox(queue.problem->text + PdfInstead, PagePrintTitle, MsgIcon::Exclamation);
            return choosePdf(printer, QStringLiteral("Save the print as a PDF file"));
        }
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
    const bool madePdf = toPdf(printer) && makePdfFile(printer.outputFileName());
    if (painter.begin(&printer)) {
        return true;
    }
    if (madePdf) {
        QFile::remove(printer.outputFileName());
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

bool printFitted(QPrinter& printer, FittedPages& pages)
{
    QSizeF text;
    for (int i = 0; i < pages.count(); ++i) {
        text = text.expandedTo(pages.size(i));
    }
    const QFontMetricsF numbers(pages.numberFont(), &printer);
    bool numbered = false;
    for (int i = 0; i < pages.count() && !numbered; ++i) {
        numbered = !pages.number(i).isEmpty();
    }
    // A page number takes a line of its font, 5 points below the text.
    const qreal numberRoom = numbered ? numbers.height() + 5 * printer.logicalDpiY() / 72.0 : 0;
    const auto body = [&printer, numberRoom](QPageLayout::Orientation o) {
        QPageLayout l = printer.pageLayout();
        l.setOrientation(o);
        return QSizeF(l.paintRectPixels(printer.resolution()).size()) - QSizeF(0, numberRoom);
    };
    const SheetFit fit = fitOnSheet(text, body(QPageLayout::Portrait), body(QPageLayout::Landscape));
    const QPageLayout::Orientation orientation = fit.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageOrientation(orientation);
    const QSizeF sheet = body(orientation);

    QPainter painter;
    if (!beginPrint(painter, printer)) {
        return false;
    }
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        painter.save();
        painter.scale(fit.scale, fit.scale);
        pages.draw(painter, i);
        painter.restore();
        const QString number = pages.number(i);
        if (!number.isEmpty()) {
            painter.save();
            painter.setFont(pages.numberFont());
            painter.setPen(Qt::black);
            painter.drawText(QPointF(sheet.width() - numbers.horizontalAdvance(number),
                                     sheet.height() + numberRoom - numbers.descent()),
                             number);
            painter.restore();
        }
    }
    return endPrint(painter, printer);
}

namespace {

// A document's pages, laid out without a page size so that no line is
// broken: a page ends with a block that breaks the page after it or holds
// a form feed, or before a block that breaks the page before it. Text after
// a form feed that no page end of its own follows (the rest of a report
// after its last form feed, such as a closing rule) is printed on the page
// of that form feed, as the report's print of all pages puts it. Pages
// without any text take no sheet.
class DocumentPages final : public FittedPages {
public:
    DocumentPages(const QTextDocument& document, QPrinter& printer) : doc_(document.clone())
    {
        // The display's styles are formats of the block layouts, which a
        // clone does not carry.
        for (QTextBlock from = document.firstBlock(), to = doc_->firstBlock(); from.isValid() && to.isValid();
             from = from.next(), to = to.next()) {
            to.layout()->setFormats(from.layout()->formats());
        }
        doc_->setDocumentMargin(0);
        doc_->documentLayout()->setPaintDevice(&printer);
        doc_->setTextWidth(-1);
        QAbstractTextDocumentLayout* layout = doc_->documentLayout();
        std::vector<Page> all;
        Page page;
        bool open = false;
        bool afterFormFeed = false; // the page open follows a form feed
        const auto close = [&](bool byFormFeed) {
            if (open) {
                if (!byFormFeed && afterFormFeed && page.hasText && !all.empty()) {
                    Page& last = all.back();
                    last.bottom = std::max(last.bottom, page.bottom);
                    last.width = std::max(last.width, page.width);
                    last.hasText = true;
                } else {
                    all.push_back(page);
                }
            }
            open = false;
            afterFormFeed = byFormFeed;
        };
        for (QTextBlock b = doc_->firstBlock(); b.isValid(); b = b.next()) {
            const QTextFormat::PageBreakFlags breaks = b.blockFormat().pageBreakPolicy();
            if (breaks & QTextFormat::PageBreak_AlwaysBefore) {
                close(false);
            }
            const QRectF r = layout->blockBoundingRect(b);
            if (!open) {
                page = Page{r.top(), r.bottom(), 0, false};
                open = true;
            }
            page.bottom = std::max(page.bottom, r.bottom());
            for (int l = 0; l < b.layout()->lineCount(); ++l) {
                const QTextLine line = b.layout()->lineAt(l);
                page.width = std::max(page.width, r.left() + line.x() + line.naturalTextWidth());
            }
            page.hasText = page.hasText || !b.text().trimmed().isEmpty();
            if (b.text().contains(QChar(0x0c))) {
                close(true);
            } else if (breaks & QTextFormat::PageBreak_AlwaysAfter) {
                close(false);
            }
        }
        close(false);
        for (const Page& p : all) {
            if (p.hasText) {
                pages_.push_back(p);
            }
        }
    }

    // Keeps only the pages of the printer's page range (numbered from 1).
    void keep(const QPageRanges& ranges)
    {
        if (ranges.isEmpty()) {
            return;
        }
        std::vector<Page> kept;
        for (int i = 0; i < int(pages_.size()); ++i) {
            if (ranges.contains(pages_[i].number)) {
                kept.push_back(pages_[i]);
            }
        }
        pages_ = std::move(kept);
    }
    void number()
    {
        for (int i = 0; i < int(pages_.size()); ++i) {
            pages_[i].number = i + 1;
        }
    }

    int count() const override { return int(pages_.size()); }
    QSizeF size(int i) override { return {pages_[i].width, pages_[i].bottom - pages_[i].top}; }
    void draw(QPainter& painter, int i) override
    {
        const Page& p = pages_[i];
        const QRectF view(0, p.top, p.width, p.bottom - p.top);
        painter.translate(0, -p.top);
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every block that touches its clip: a dot less on
        // each side leaves out the blocks of the pages before and after.
        context.clip = view.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black); // never the screen's text colour on paper
        doc_->documentLayout()->draw(&painter, context);
    }
    QString number(int i) const override { return QString::number(pages_[i].number); }
    QFont numberFont() const override { return doc_->defaultFont(); }

private:
    struct Page {
        qreal top = 0;
        qreal bottom = 0;
        qreal width = 0;
        bool hasText = false;
        int number = 0;
    };
    std::unique_ptr<QTextDocument> doc_;
    std::vector<Page> pages_;
};

} // namespace

bool printDocument(const QTextDocument& document, QPrinter& printer)
{
    DocumentPages pages(document, printer);
    pages.number();
    const int all = pages.count();
    pages.keep(printer.pageRanges());
    if (pages.count() == 0) {
        MsgBox(QStringLiteral("The print has %1 pages and none of the pages chosen: nothing was printed.").arg(all),
               PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    return printFitted(printer, pages);
}

} // namespace mb::viewer
