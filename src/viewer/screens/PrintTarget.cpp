#include "viewer/screens/PrintTarget.h"

#include "common/ReportFile.h"
#include "common/Settings.h"
#include "common/WholeFile.h"
#include "common/screens/Dialogs.h"
#include "data/Files.h"
#include "viewer/PageChoice.h"
#include "viewer/PageJob.h"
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
#include <QPrintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cstring>
#include <memory>
#include <vector>

namespace mb::viewer {

namespace {

// Kept per user, for every company alike.
const QString PdfFolderApp = QStringLiteral("millbook");
const QString PdfFolderKey = QStringLiteral("PdfFolder");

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
        MsgBox(nothingPrintedSentence(), PagePrintTitle, MsgIcon::Information);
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

// What a refusal window of a page print adds, on a line of its own, to the
// print service's words.
QString tryAgain()
{
    return QStringLiteral("\r\n") + nothingPrintedSentence(QStringLiteral("the print may be tried again"));
}

// Shows the error window of a page print that the print service refused.
void tellRefusal(const QString& window)
{
    reportRawPrintProblem(RawPrintProblem{RawPrintProblem::Kind::JobError, window + tryAgain(), PrinterErrorTitle});
}

// How a printer that is not (or no longer) a queue is told.
QString notInstalled(const QString& printer)
{
    return QStringLiteral("The printer %1 is not installed on this computer (any more), so it cannot print.").arg(printer);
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
        tellRefusal(queue.problem->text);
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
        MsgBox(notInstalled(queue.name) + QStringLiteral(" The print can be saved as a PDF file instead."), PagePrintTitle,
               MsgIcon::Exclamation);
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

struct PrintUnderWay::Work {
    QPainter* painter = nullptr;
    QPrinter* printer = nullptr;
    // The file the pages are drawn into; none for a preview, which draws
    // for the screen only.
    QString file;
    // The user's PDF file and the new file beside it; none for a printer.
    QString pdf;
    std::unique_ptr<FileBeside> beside;

    // Ends the drawing and points the printer back at the user's PDF file
    // (or at no file, for a printer); whether the painter ended well.
    bool endDrawing()
    {
        const bool drawn = !painter->isActive() || painter->end();
        if (!file.isEmpty()) {
            printer->setOutputFileName(pdf);
        }
        return drawn;
    }
    ~Work()
    {
        endDrawing();
        if (!file.isEmpty()) {
            QFile::remove(file);
        }
    }
};

PrintUnderWay::PrintUnderWay() = default;
PrintUnderWay::PrintUnderWay(PrintUnderWay&& other) noexcept = default;
PrintUnderWay& PrintUnderWay::operator=(PrintUnderWay&& other) noexcept = default;
PrintUnderWay::~PrintUnderWay() = default;

namespace {

// Whether the work file holds the whole print; when it does not, the
// message that tells it: the work folder named, as a work file's folder is
// told, after the PDF file the print was for, if any. The engine does not
// say why a write failed: a write of the program's own at the work file's
// end asks the disk, which answers as it answered the engine (a quota used
// up too, which no count of free blocks shows), and only a full disk is
// told to free room.
std::optional<QString> notWhole(const QString& file, bool drawn, const QString& pdf)
{
    if (drawn && isWholePdf(file)) {
        return std::nullopt;
    }
    const QString folder = QFileInfo(file).absolutePath();
    const int cause = causeOfFailedWrite(file);
    const QString told = QStringLiteral("The print could not be written whole in the work folder %1%2")
                             .arg(QDir::toNativeSeparators(folder),
                                  cause != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(cause))
                                             : QString());
    return workFileFailureText(pdf.isEmpty() ? told
                                             : QStringLiteral("The PDF file %1 could not be written. %2").arg(pdf, told),
                               isFullDisk(cause));
}

// The options the platform's page printing gives CUPS with a printer's
// job: the paper, the copies (collated or not), the sides, the
// orientation, and what the print dialog chose of the printer's own
// options.
JobOptions jobOptions(QPrinter& printer)
{
    JobOptions o;
    const QPageLayout layout = printer.pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    o.emplace_back("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        o.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies()) {
            o.emplace_back("Collate", "True");
        }
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: o.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
        o.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide: o.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: o.emplace_back("sides", "two-sided-short-edge"); break;
    }
    if (landscape) {
        o.emplace_back("landscape", "");
    }
    // The print engine's list of the options chosen in the print dialog,
    // name and value in turn.
    constexpr auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList chosen = printer.printEngine()->property(CupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
        o.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    }
    return o;
}

} // namespace

PrintUnderWay beginPrint(QPainter& painter, QPrinter& printer)
{
    PrintUnderWay print;
    auto work = std::make_unique<PrintUnderWay::Work>();
    work->painter = &painter;
    work->printer = &printer;
    const bool pdf = toPdf(printer);
    if (!isPreview(printer)) {
        try {
            if (pdf) {
                work->pdf = printer.outputFileName();
                work->beside =
                    std::make_unique<FileBeside>(work->pdf, data::FileAccess::AsFolder, QStringLiteral("PDF file"));
            }
        } catch (const Error& e) {
            // Told by its cause, a full disk with its remedy.
            MsgBox(workFileFailureText(e), PagePrintTitle, MsgIcon::Exclamation);
            return print;
        }
        try {
            // Not named .pdf for a printer: that name would turn the
            // printer into a PDF file; its engine writes a PDF all the same.
            work->file = newWorkFile(QStringLiteral("print"), pdf ? QStringLiteral(".pdf") : QStringLiteral(".job"));
        } catch (const Error& e) {
            // The work folder takes no new file: told by its cause (a full
            // disk with its remedy).
            MsgBox(workFileFailureText(e), PagePrintTitle, MsgIcon::Exclamation);
            return print;
        }
        printer.setOutputFileName(work->file);
    }
    if (!painter.begin(&printer)) {
        const QString target = work->pdf;
        work.reset();
        MsgBox(nothingPrintedText(pdf ? QStringLiteral("The PDF file %1 cannot be written").arg(target)
                                      : QStringLiteral("The printer %1 cannot be used").arg(printer.printerName())),
               PagePrintTitle, MsgIcon::Exclamation);
        return print;
    }
    print.work_ = std::move(work);
    return print;
}

bool endPrint(PrintUnderWay& print)
{
    if (!print) {
        return false;
    }
    const std::unique_ptr<PrintUnderWay::Work> work = std::move(print.work_);
    const bool drawn = work->endDrawing();
    QPrinter& printer = *work->printer;
    if (work->file.isEmpty()) {
        return drawn;
    }
    if (const auto told = notWhole(work->file, drawn, work->pdf)) {
        MsgBox(*told, PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    try {
        if (!work->pdf.isEmpty()) {
            work->beside->copyFrom(work->file);
            work->beside->replaceTarget();
            return true;
        }
    } catch (const Error& e) {
        // Told by its cause, a full disk with its remedy.
        MsgBox(workFileFailureText(e), PagePrintTitle, MsgIcon::Exclamation);
        return false;
    }
    // The queue, without the instance (queue/instance) whose options the
    // printer took.
    const QString queue = printer.printerName().section(QLatin1Char('/'), 0, 0);
    try {
        submitPdfJob(queue, printer.docName(), work->file, jobOptions(printer));
    } catch (const RawPrintError& e) {
        // A queue deleted or a print service stopped since the check is told
        // as the check before a page print tells it; any other refusal with
        // the print service's words.
        const RawPrintProblem problem = jobNotTaken(queue, e, PagePrintContext);
        switch (problem.kind) {
        case RawPrintProblem::Kind::UnknownPrinter:
            MsgBox(notInstalled(queue) + QLatin1Char(' ') + nothingPrintedSentence(), PagePrintTitle,
                   MsgIcon::Exclamation);
            break;
        case RawPrintProblem::Kind::ServiceDown:
            MsgBox(problem.text + tryAgain(), PagePrintTitle, MsgIcon::Exclamation);
            break;
        default:
            tellRefusal(problem.text);
            break;
        }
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
    PrintUnderWay print = beginPrint(painter, printer);
    if (!print) {
        return false;
    }
    // The print dialog's Reverse: the last page first.
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    for (int n = 0; n < pages.count(); ++n) {
        const int i = reverse ? pages.count() - 1 - n : n;
        if (n > 0) {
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
    return endPrint(print);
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
        MsgBox(nothingToPrintText(QStringLiteral("The print has %1 pages and none of the pages chosen").arg(all)),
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
