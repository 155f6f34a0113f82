/*
 * Carries out a print request in order: printRange turns the From and To texts into numbers, or
 * into a refusal that stops the run before anything is built. buildPrintJob calls the layout
 * chosen by layoutFor once per number and appends the bytes of each printed one to a single
 * buffer. Numbers that print nothing are kept with the layout's message, and runPrintRequest
 * reports those messages before any direct print. The buffer then goes either to a print file and,
 * once the printer question is answered Yes, a raw job, or to a report file shown in the viewer.
 * The status line lists the numbers that printed nothing.
 */
#include "challan/print/PrintRun.h"

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "viewer/RawPrintJob.h"

#include <cmath>
#include <limits>

namespace mb::challan {

namespace {

// The number at the start of a box, rounded to a whole number; none when it
// is beyond the 32-bit range.
std::optional<qint64> boxNumber(const QString& text)
{
    double v = 0;
    try {
        // A text too large for the runtime's conversion throws, and the number is refused rather
        // than the run aborted.
        v = Val(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    // The half-unit margin lets values that round into the 32-bit range pass, e.g. 2147483647.4;
    // non-finite values are refused.
    if (!std::isfinite(v) || v < std::numeric_limits<qint32>::min() - 0.5 ||
        v > std::numeric_limits<qint32>::max() + 0.5) {
        return std::nullopt;
    }
    try {
        return CLng(v);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

} // namespace

PrintRange printRange(const QString& fromText, const QString& toText)
{
    PrintRange r;
    const auto from = boxNumber(fromText);
    const bool toEmpty = toText.isEmpty();
    const auto to = toEmpty ? from : boxNumber(toText);
    if (!from || !to) {
        r.refusal = QStringLiteral("The challan number is too large.");
        return r;
    }
    r.single = toEmpty;
    // Counted in 64 bits, so 1 to 10000 gives 10000 and is refused. A From above the To gives zero
    // or fewer, and the loop below adds nothing.
    if (*to - *from + 1 > MaxNumbersPerJob) {
        r.refusal = QStringLiteral("Print at most %1 numbers at a time.").arg(MaxNumbersPerJob);
        return r;
    }
    // The 64-bit counter keeps the loop from overflowing when the To number is the largest 32-bit
    // value.
    for (qint64 n = *from; n <= *to; ++n) {
        r.numbers << int(n);
    }
    return r;
}

Layout layoutFor(const PrintRequest& request)
{
    switch (request.kind) {
    case PrintKind::Export:
        return exportInvoice;
    case PrintKind::CommInvoice:
        return gstInvoice;
    case PrintKind::Invoice:
        return exciseInvoice;
    case PrintKind::Challan:
        break;
    }
    // Format 2 selects challanFormat3 and 1 selects challanFormat2; any other value selects
    // challanFormat1.
    return request.challanFormat == 2 ? challanFormat3 : request.challanFormat == 1 ? challanFormat2 : challanFormat1;
}

LayoutOptions layoutOptions(const PrintRequest& request, const CompanyHeading& company)
{
    LayoutOptions o;
    o.company = company;
    // A consignee choice outside 0 to 3 is clamped to the nearest end.
    o.consignee = Consignee(qBound(0, request.consignee, 3));
    o.hideHeader = request.hideHeader;
    o.deliveryBlock = request.deliveryBlock;
    return o;
}

QString PrintJob::status() const
{
    QString s;
    for (const UnprintedNumber& u : unprinted) {
        s += QLatin1Char(',') + Str(u.number);
    }
    return s;
}

PrintJob buildPrintJob(const QSqlDatabase& db, const QVector<int>& numbers, const QString& series, Layout layout,
                       const LayoutOptions& options)
{
    PrintJob job;
    for (const int n : numbers) {
        // Each number is laid out on its own, so a failure does not stop the rest of the range.
        const LayoutResult r = layout(db, series, n, options);
        if (r.printed()) {
            job.bytes += r.bytes;
            ++job.printed;
        } else {
            job.unprinted.append({n, r.message, r.title});
        }
    }
    return job;
}

namespace {

// The print file's bytes as they are, as one raw job on the challan printer.
std::optional<viewer::RawPrintProblem> sendToChallanPrinter(const QString& path, const QByteArray& bytes)
{
    return viewer::sendRawBytes(path, programSetting(ChallanPrinter).trimmed(), bytes,
                                {&ChallanPrinter, QStringLiteral("challans"), QStringLiteral("challan")});
}

} // namespace

QString runPrintRequest(const QSqlDatabase& db, const PrintRequest& request, const CompanyHeading& company,
                        const PrintRunHooks& hooks)
{
    const PrintRange range = printRange(request.fromText, request.toText);
    if (!range.refusal.isEmpty()) {
        hooks.problem(range.refusal, {});
        return {};
    }
    PrintJob job = buildPrintJob(db, range.numbers, request.series, layoutFor(request), layoutOptions(request, company));
    job.single = range.single;
    for (const UnprintedNumber& u : job.unprinted) {
        // Not-found numbers carry no message and show up only in the status line.
        if (!u.message.isEmpty()) {
            hooks.refused(u.message, u.title);
        }
    }
    if (request.direct) {
        // The print file is written even when the printer question is answered No or nothing
        // printed.
        const QString path = viewer::writeNewPrintFile(QStringLiteral("PChal"), job.bytes);
        if (hooks.printerOnline() && !job.bytes.isEmpty()) {
            if (const auto problem = sendToChallanPrinter(path, job.bytes)) {
                hooks.problem(problem->text, problem->title);
            }
        }
    } else if (job.showViewer()) {
        const QString path = writeNewReportFile(job.bytes);
        // The viewer reads the file path and paper height from the globals, so both are set before
        // it is shown.
        globals().ReportFile = path;
        // The GST invoice is printed on 8-inch paper, everything else on 6.
        globals().PaperHeightInches = request.kind == PrintKind::CommInvoice ? 8 : 6;
        hooks.showViewer(path);
    }
    return job.status();
}

} // namespace mb::challan
