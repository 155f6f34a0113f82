#include "labels/screens/LabelPrinting.h"

#include "labels/BarcodeLabel.h"
#include "labels/LabelJob.h"
#include "labels/TextLabel.h"
#include "labels/screens/BarcodePainter.h"
#include "viewer/screens/PrintTarget.h"

#include <QPrinter>

namespace mb::labels {

namespace {

// The name of the print job of the labels of `boxes` (in box order), as
// the queue lists it: the box, or the first and the last box.
QString labelJobName(const std::vector<BoxLabelValues>& boxes)
{
    return boxes.size() == 1 ? QStringLiteral("Box label %1").arg(boxes.front().boxno)
                             : QStringLiteral("Box labels %1 to %2").arg(boxes.front().boxno, boxes.back().boxno);
}

Outcome printBarcodes(const std::vector<BarcodeLabel>& labels, const LabelSettings& settings, const QString& jobName)
{
    // Whatever stops the print has been told to the user by then; the
    // outcome only says that nothing was printed.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (!viewer::preparePrinter(printer, labelPrinterOf(settings), labelPrinterSetting()) || !printBarcodeLabels(printer, labels)) {
        return Outcome::refused({});
    }
    return Outcome::done();
}

LabelPrinter*& installed()
{
    static LabelPrinter* p = nullptr;
    return p;
}

} // namespace

Outcome PrintingLabelPrinter::printSaved(const BoxLabelValues& box, LabelLayout layout, const LabelSettings& settings)
{
    if (isTextLayout(layout)) {
        return sendTextLabels(savedTextLabel(box, layout), settings, savedLabelFrame(settings));
    }
    return printBarcodes({barcodeLabel(barcodeValuesOfSaved(box), layout, settings.slipHeader1, settings.slipHeader2)},
                         settings, labelJobName({box}));
}

Outcome PrintingLabelPrinter::reprint(const QSqlDatabase& db, const BoxRange& range, LabelLayout layout,
                                      const LabelSettings& settings)
{
    const BoxRangeCheck check = checkBoxRange(range);
    if (!check.ok()) {
        return Outcome::refused(check.message);
    }
    const std::vector<BoxLabelValues> boxes = selectReprintBoxes(db, range);
    if (boxes.empty()) {
        return Outcome::refused(noBoxMessage(range));
    }
    if (isTextLayout(layout)) {
        return sendTextLabels(reprintTextLabels(boxes, layout), settings, reprintFrame());
    }
    std::vector<BarcodeLabel> labels;
    labels.reserve(boxes.size());
    for (const BoxLabelValues& box : boxes) {
        labels.push_back(
            barcodeLabel(barcodeValuesOfStored(box), layout, settings.slipHeader1, settings.slipHeader2));
    }
    return printBarcodes(labels, settings, labelJobName(boxes));
}

LabelPrinter& labelPrinter()
{
    static PrintingLabelPrinter printing;
    return installed() ? *installed() : printing;
}

void setLabelPrinter(LabelPrinter* printer)
{
    installed() = printer;
}

} // namespace mb::labels
