#pragma once
// The text box labels "1", "2" and "6": 24 lines of 8-bit text with the
// printer control strings inline, each line ended by CR LF, for a label
// stock of 42 columns. Lines 1 to 4 are the head (empty after a save, the
// sequence number on a reprint), lines 5 to 24 the layout.
//
// Columns count printed characters only: the control strings print nothing,
// so they take no column and every label keeps its 24 lines, the right-hand
// captions at column 23 (line 8: 24) and their values at 33 (layout "6":
// captions at 27).

#include "labels/BoxLabel.h"

#include <QByteArray>
#include <vector>

namespace mb::labels {

// The label of a box just saved, in text layout "1", "2" or "6". Throws
// Error for a barcode layout.
QByteArray savedTextLabel(const BoxLabelValues& box, LabelLayout layout);

// The labels of stored boxes one after another with nothing between them,
// each headed by its position in the list (1, 2, ...); the box number is
// the stored one. Throws Error for a barcode layout.
QByteArray reprintTextLabels(const std::vector<BoxLabelValues>& boxes, LabelLayout layout);

// A weight as a label prints it: formatted "0.000###" (an empty weight stays
// empty) and right-aligned in `width`; a weight wider than its field is
// printed whole rather than losing its leading digits.
QString labelWeight(const QString& weight, int width);

} // namespace mb::labels
