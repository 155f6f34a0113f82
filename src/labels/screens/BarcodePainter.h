#pragma once
// Drawing the barcode box label (labels/BarcodeLabel.h) with QPainter: on a
// printer, one landscape page per label, or on any paint device (an image,
// a PDF). Twips become device units by the device's resolution.

#include "labels/BarcodeLabel.h"

#include <QFont>
#include <vector>

class QPainter;
class QPrinter;

namespace mb::labels {

// The font of a label text: "Arial Black", bold, in the role's size; a heavy
// sans-serif where "Arial Black" is not installed.
QFont labelFont(LabelFont role);

// Draws the label on the painter's device: the texts with their top-left
// corner at their positions, the bars, then the frame over them.
void paintBarcodeLabel(QPainter& painter, const BarcodeLabel& label);

// Prints the labels as one document in landscape, a page each. False, after
// telling the user, when the printer or the PDF file did not take them.
bool printBarcodeLabels(QPrinter& printer, const std::vector<BarcodeLabel>& labels);

} // namespace mb::labels
