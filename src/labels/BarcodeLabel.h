#pragma once
// The barcode box label: one landscape page with a heading of two lines, a
// framed block of the box number, denier, lot and grade on the left and the
// gross weight, net weight and spools on the right, the Code 39 barcode of
// the box number and a warning line. This file lays the label out in twips
// (1440 to the inch) from the top-left corner of the printable area; the
// screens draw it (labels/screens/BarcodePainter.h).

#include "labels/BoxLabel.h"
#include "labels/Code39.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace mb::labels {

// The three text sizes of the label, all "Arial Black", bold: heading 19
// points, the block 15 points, the warning line 13.5 points.
enum class LabelFont { Heading, Grid, Warning };

struct LabelText {
    QString text;
    QPoint at; // top-left corner of the text, twips
    LabelFont font = LabelFont::Grid;
};

// The values a barcode label prints, as texts.
struct BarcodeLabelValues {
    QString box; // printed and encoded
    QString lot;
    QString denier;
    QString grade; // "." leaves the grade row empty
    QString spools;
    QString grossWeight;
    QString netWeight;
};

// The label of a box just saved (weights "0.000###") or of a stored box
// (weights "0.000"). Both carry the stored box number, a blank in it read
// as "0", so a box's barcode is the same whenever it is printed.
BarcodeLabelValues barcodeValuesOfSaved(const BoxLabelValues& box);
BarcodeLabelValues barcodeValuesOfStored(const BoxLabelValues& box);

struct BarcodeLabel {
    std::vector<LabelText> texts; // in drawing order; empty texts left out
    QRect barcode;                // the bars' area, twips
    int moduleWidth = 0;          // twips per module
    Code39Bars bars;
    std::vector<QRect> frame;     // the five bars of the frame, drawn last, filled
};

// The label in barcode layout "3", "4" or "5". The heading lines of "4" and
// "5" are the slip headings; "3" prints its fixed heading. Throws Error for
// a text layout or a box number that Code 39 cannot carry.
BarcodeLabel barcodeLabel(const BarcodeLabelValues& values, LabelLayout layout, const QString& slipHeader1,
                          const QString& slipHeader2);

} // namespace mb::labels
