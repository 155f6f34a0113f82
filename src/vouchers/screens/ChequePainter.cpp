/*
 * Draws the parts of a cheque that the options choose onto a QPainter, and prints them as a
 * one-page document. paintCheque gets the amount texts once from chequeTexts. For each option that
 * is switched on, it sets a font through the local ChequeCanvas and places one text at the
 * layout's position in twips. printCheque sets the orientation and paper first, then calls
 * paintCheque between the viewer's beginPrint and endPrint. Each position is scaled by the
 * device's logical DPI, so the same numbers fit both the preview and the printer.
 */
#include "vouchers/screens/ChequePainter.h"

#include "viewer/screens/PrintTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace mb::vouchers {

namespace {

// Words longer than this are drawn smaller, so that they stay on the line.
constexpr int LongWords = 45;

// Lets callers place text in twips. There are 1440 twips to an inch, so each factor is dots per
// inch divided by 1440. For example, at 96 logical DPI one twip is about 0.0667 dots, and x = 1440
// lands at 96 dots. It holds the painter by reference, so it must not outlive that painter.
class ChequeCanvas {
public:
    // The scale is read once from the painter's device, so the painter must already be active on a
    // device when the canvas is made.
    explicit ChequeCanvas(QPainter& p)
        : p_(p)
        , dotsPerTwipX_(p.device()->logicalDpiX() / 1440.0)
        , dotsPerTwipY_(p.device()->logicalDpiY() / 1440.0)
    {
    }

    // Replaces the painter's whole font each time, so size, bold and italic never carry over from
    // the element drawn before.
    void font(const QString& family, double points, bool bold = false, bool italic = false)
    {
        QFont f(family);
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        p_.setFont(f);
    }

    // The text's top-left corner at (x, y) twips.
    void text(int x, int y, const QString& t)
    {
        const QPointF at(x * dotsPerTwipX_, y * dotsPerTwipY_);
        // The huge rectangle and TextDontClip only anchor the top-left corner: the text is never
        // wrapped or cut, and AlignTop puts the top of the first line at the point rather than the
        // baseline.
        p_.drawText(QRectF(at, QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t);
    }

private:
    QPainter& p_;
    double dotsPerTwipX_;
    double dotsPerTwipY_;
};

const QString Times = QStringLiteral("Times New Roman");

} // namespace

// Each element depends only on its own option, so any mix can be drawn. Offsets below are in twips
// from that element's layout point.
void paintCheque(QPainter& painter, const ChequeLayout& l, const ChequeVoucher& v, const ChequeOptions& o)
{
    const ChequeTexts texts = chequeTexts(v.amount);
    ChequeCanvas c(painter);
    painter.setPen(Qt::black);
    if (o.crossing) {
        const QPoint at = l[ChequeItem::Crossing];
        // Two rules of 13 underscores, 300 twips apart, with the words at +230 between them, all
        // 150 twips right of the crossing point.
        const QString rule(13, QLatin1Char('_'));
        c.font(Times, 10);
        c.text(at.x() + 150, at.y(), rule);
        c.text(at.x() + 150, at.y() + 300, rule);
        c.font(Times, 11, true);
        c.text(at.x() + 150, at.y() + 230, QStringLiteral(" A/c Pay Only"));
    }
    if (o.date) {
        c.font(Times, 12);
        c.text(l[ChequeItem::Date].x(), l[ChequeItem::Date].y(), v.date);
    }
    if (o.payee) {
        c.font(QStringLiteral("arial"), 14);
        c.text(l[ChequeItem::Payee].x(), l[ChequeItem::Payee].y(), v.payee);
    }
    if (o.amount) {
        // A words text longer than LongWords drops from 13 to 10 points; for example, a
        // 50-character amount in words prints at 10.
        c.font(Times, texts.words.size() > LongWords ? 10 : 13);
        c.text(l[ChequeItem::Words].x(), l[ChequeItem::Words].y(), texts.words);
        const QPoint figures = l[ChequeItem::Figures];
        // The star mark sits 440 twips left of and 50 twips below the figures, in the words' font,
        // before the figures switch to 14 points.
        c.text(figures.x() - 440, figures.y() + 50, QStringLiteral("***"));
        c.font(Times, 14);
        c.text(figures.x(), figures.y(), texts.figures);
    }
    if (o.signature) {
        const QPoint at = l[ChequeItem::Signature];
        c.font(Times, 12, true, true);
        c.text(at.x(), at.y(), l.signature1);
        // The second signature line goes 800 twips below the first.
        c.text(at.x(), at.y() + 800, l.signature2);
    }
    if (o.notOver) {
        c.font(Times, 9);
        c.text(l[ChequeItem::NotOver].x(), l[ChequeItem::NotOver].y(), texts.notOver);
    }
    if (o.remarks) {
        c.font(Times, 9);
        c.text(l[ChequeItem::Remarks].x(), l[ChequeItem::Remarks].y(), v.remark);
    }
}

bool printCheque(QPrinter& printer, const ChequeLayout& layout, const ChequeVoucher& voucher,
                 const ChequeOptions& options)
{
    // A printer that refuses the orientation gets no paper size either; the
    // cheque is drawn on what it accepted.
    const QPageLayout::Orientation orientation = layout.portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (printer.setPageOrientation(orientation)) {
        printer.setPageSize(QPageSize(layout.portrait ? QPageSize::A4 : QPageSize::EnvelopeDL));
    }
    QPainter painter;
    // A false PrintUnderWay means the print never started: nothing is drawn and false is returned.
    viewer::PrintUnderWay print = viewer::beginPrint(painter, printer);
    if (!print) {
        return false;
    }
    paintCheque(painter, layout, voucher, options);
    // The result of ending the print is the result of the whole call, so a failure when finishing
    // also gives false.
    return viewer::endPrint(print);
}

} // namespace mb::vouchers
