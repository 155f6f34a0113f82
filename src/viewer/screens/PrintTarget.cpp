#include "viewer/screens/PrintTarget.h"

#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/WholeFile.h"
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
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <map>
#include <memory>
#include <vector>

namespace mb::viewer {

namespace {

// Kept per user, for every company alike.
const QString PdfFolderApp = QStringLiteral("millbook");
const QString PdfFolderKey = QStringLiteral("PdfFolder");

const QString NothingPrinted = QStringLiteral("Nothing was printed.");
// The error window of a page print names the viewer's procedure of it.
const QString PagePrintContext = QStringLiteral("Procedure Name : PrintExport");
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

bool toPdf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// Whether the printer is a print preview's: its pages are drawn through a
// picture engine for the screen, and nothing goes to a file or a queue.
bool isPreview(QPrinter& printer)
{
    return printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Picture;
}

// A message that ends with what the print came to.
QString nothingPrinted(QString told)
{
    while (told.endsWith(QLatin1Char('.'))) {
        told.chop(1);
    }
    return told + QStringLiteral("; nothing was printed.");
}

// A PDF print under way: the PDF engine writes by name, and would write
// into whatever is at the name the user chose (a link included) and leave
// part of a PDF there when the print is stopped. So it draws into a work
// file, and the PDF is kept as every kept file is: through a new file made
// beside the user's before the drawing starts, renamed into place once the
// whole PDF is in it.
struct PdfUnderWay {
    QString target;
    QString work;
    std::unique_ptr<FileBeside> beside;
};

// By the printer the painter draws on, from beginPrint to endPrint.
std::map<const QPrinter*, std::unique_ptr<PdfUnderWay>>& pdfsUnderWay()
{
    static std::map<const QPrinter*, std::unique_ptr<PdfUnderWay>> underWay;
    return underWay;
}

// Whether the PDF file is whole: its last cross-reference table is where
// its end says it is. The engine does not tell a write that failed (a full
// disk), and a PDF cut short or missing a piece fails this.
bool isWholePdf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 32) {
        return false;
    }
    f.seek(std::max<qint64>(0, f.size() - 1024));
    const QByteArray tail = f.readAll();
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0 || !tail.trimmed().endsWith("%%EOF")) {
        return false;
    }
    bool number = false;
    const qint64 xref = tail.mid(at + 9).split('%').front().trimmed().toLongLong(&number);
    return number && xref >= 0 && xref < f.size() && f.seek(xref) && f.read(4) == "xref";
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
    const QueueChoice queue = chooseQueue(printerName, unset, PagePrintContext);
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

void startOnProgramPrinter(QPrinter& printer)
{
    const QueueChoice queue = chooseQueue(QString(), {}, QString());
    if (queue.problem && queue.problem->kind != RawPrintProblem::Kind::JobError) {
        return;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue.name);
    if (!info.isNull()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(info.printerName());
    }
}

bool beginPrint(QPainter& painter, QPrinter& printer)
{
    if (!toPdf(printer) || isPreview(printer)) {
        if (painter.begin(&printer)) {
            return true;
        }
        MsgBox(QStringLiteral("The printer %1 cannot be used; nothing was printed.").arg(printer.printerName()),
               PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    auto pdf = std::make_unique<PdfUnderWay>();
    pdf->target = printer.outputFileName();
    try {
        pdf->beside = std::make_unique<FileBeside>(pdf->target, data::FileAccess::AsFolder, QStringLiteral("PDF file"));
        pdf->work = newWorkFile(QStringLiteral("print"), QStringLiteral(".pdf"));
    } catch (const Error& e) {
        MsgBox(nothingPrinted(e.message()), PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    printer.setOutputFileName(pdf->work);
    if (!painter.begin(&printer)) {
        printer.setOutputFileName(pdf->target);
        QFile::remove(pdf->work);
        MsgBox(QStringLiteral("The PDF file %1 cannot be written; nothing was printed.").arg(pdf->target), PagePrintTitle,
               MsgIcon::Exclamation);
        return false;
    }
    pdfsUnderWay()[&printer] = std::move(pdf);
    return true;
}

bool endPrint(QPainter& painter, QPrinter& printer)
{
    const auto underWay = pdfsUnderWay().find(&printer);
    if (underWay != pdfsUnderWay().end()) {
        const std::unique_ptr<PdfUnderWay> pdf = std::move(underWay->second);
        pdfsUnderWay().erase(underWay);
        const bool drawn = painter.end();
        printer.setOutputFileName(pdf->target);
        try {
            if (!drawn || !isWholePdf(pdf->work)) {
                throw Error(QStringLiteral("The PDF file %1 could not be written.").arg(pdf->target));
            }
            pdf->beside->copyFrom(pdf->work);
            pdf->beside->replaceTarget();
        } catch (const Error& e) {
            QFile::remove(pdf->work);
            MsgBox(nothingPrinted(e.message()), PagePrintTitle, MsgIcon::Exclamation);
            return false;
        }
        QFile::remove(pdf->work);
        return true;
    }
    if (!painter.end()) {
        MsgBox(QStringLiteral("The print did not reach the printer %1; nothing was printed.").arg(printer.printerName()),
               PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    if (toPdf(printer) || isPreview(printer)) {
        return true;
    }
    // Qt hands the job to CUPS as the painter ends and takes no notice of
    // the answer: a queue that refuses it (too many jobs, no longer
    // accepting) is told here.
    if (const auto refused = refusalOfLastJob()) {
        reportRawPrintProblem(RawPrintProblem{
            RawPrintProblem::Kind::JobError,
            errorWindowText(PagePrintContext, refused->number(), refused->source(), refused->description()),
            PrinterErrorTitle});
        return false;
    }
    return true;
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
    // Each page `copies` times: the whole print again for every copy when
    // the copies are collated, else every page that often before the next.
    void repeat(int copies, bool collate)
    {
        std::vector<Page> all;
        const int n = int(pages_.size());
        for (int i = 0; i < n * copies; ++i) {
            all.push_back(pages_[collate ? i % n : i / copies]);
        }
        pages_ = std::move(all);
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
    // A printer makes the copies asked for in its dialog; a PDF file has
    // them only when its pages are there that often.
    if (toPdf(printer) && printer.copyCount() > 1) {
        pages.repeat(printer.copyCount(), printer.collateCopies());
    }
    return printFitted(printer, pages);
}

} // namespace mb::viewer
