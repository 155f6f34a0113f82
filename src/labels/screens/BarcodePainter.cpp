/*
 * Paints barcode box labels with QPainter: texts, Code 39 bars and frame strokes, all placed in
 * twips and scaled by the device's logical resolution. printBarcodeLabels turns the printer to
 * landscape, opens one print through viewer::beginPrint and paints each label on its own page.
 */
#include "labels/screens/BarcodePainter.h"

#include "viewer/screens/PrintTarget.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace mb::labels {

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

QFont labelFont(LabelFont role)
{
    // Being static, the installed families are checked once per process; later calls reuse the
    // answer.
    static const bool arialBlack = QFontDatabase::families().contains(QStringLiteral("Arial Black"));
    QFont f(arialBlack ? QStringLiteral("Arial Black") : QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(QFont::Black);
    switch (role) {
    case LabelFont::Heading: f.setPointSizeF(19); break;
    case LabelFont::Grid: f.setPointSizeF(15); break;
    case LabelFont::Warning: f.setPointSizeF(13.5); break;
    }
    return f;
}

void paintBarcodeLabel(QPainter& painter, const BarcodeLabel& label)
{
    QPaintDevice* device = painter.device();
    // Device units per twip: at 300 dpi each twip is 300 / 1440, about 0.208 dots, so 1440 twips
    // span 300 dots.
    const double sx = device->logicalDpiX() / TwipsPerInch;
    const double sy = device->logicalDpiY() / TwipsPerInch;
    const auto area = [sx, sy](const QRectF& twips) {
        return QRectF(twips.x() * sx, twips.y() * sy, twips.width() * sx, twips.height() * sy);
    };
    painter.save();
    painter.setPen(Qt::black);
    for (const LabelText& t : label.texts) {
        const QFont f = labelFont(t.font);
        painter.setFont(f);
        const QFontMetricsF metrics(f, device);
        // drawText places the baseline at the point, so adding the ascent puts the text's top at
        // its position.
        painter.drawText(QPointF(t.at.x() * sx, t.at.y() * sy + metrics.ascent()), t.text);
    }
    for (const Code39Bars::Bar& b : label.bars.bars) {
        // A bar's left edge and width are its module counts times moduleWidth, in twips: with
        // moduleWidth 20, a bar at module 3 two modules wide starts 60 twips right of the barcode
        // and is 40 twips wide.
        painter.fillRect(area(QRectF(label.barcode.x() + b.start * label.moduleWidth, label.barcode.y(),
                                     b.width * label.moduleWidth, label.barcode.height())),
                         Qt::black);
    }
    // The frame comes after the bars and covers them where they overlap.
    for (const QRect& stroke : label.frame) {
        painter.fillRect(area(stroke), Qt::black);
    }
    painter.restore();
}

bool printBarcodeLabels(QPrinter& printer, const std::vector<BarcodeLabel>& labels)
{
    // The orientation is set before beginPrint opens the print.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    viewer::PrintUnderWay print = viewer::beginPrint(painter, printer);
    if (!print) {
        return false;
    }
    bool first = true;
    for (const BarcodeLabel& label : labels) {
        // A new page is started only between labels, so N labels give N pages and no empty one.
        if (!first) {
            printer.newPage();
        }
        first = false;
        paintBarcodeLabel(painter, label);
    }
    return viewer::endPrint(print);
}

} // namespace mb::labels
