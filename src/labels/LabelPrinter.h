#pragma once
// What the packing screen asks of the label printing: the label of a box
// just saved, in the layout chosen on the screen, and the labels of a range
// of stored boxes again. The screens library has the printing one
// (labels/screens/LabelPrinting.h: labelPrinter()); tests install a double.
//
// Both hand back an Outcome for the screen's act(): a refusal carries its
// message (a printer that is not there, a range that selects no box); a
// barcode print that did not go has told the user why on the way (its
// question of a PDF file in between) and comes back refused without a
// message; failures (a work file that cannot be written) are thrown as
// Error.

#include "data/Error.h"
#include "labels/BoxLabel.h"
#include "labels/BoxReprint.h"

#include <QSqlDatabase>

namespace mb::labels {

class LabelPrinter {
public:
    virtual ~LabelPrinter() = default;

    // The label of the box just stored: a text layout as one raw job (page
    // of 4 inches, the settings' tear counts on the "Print API" road), a
    // barcode layout as one landscape page.
    virtual Outcome printSaved(const BoxLabelValues& box, LabelLayout layout, const LabelSettings& settings) = 0;

    // The labels of the stored boxes of the range, in box-number order: the
    // text layouts one after another in one raw job (page of 12 inches, no
    // tear feeds), the barcode layouts one page per box. A range that
    // checkBoxRange refuses comes back refused with its message, and so
    // does one that selects no box; nothing is printed then.
    virtual Outcome reprint(const QSqlDatabase& db, const BoxRange& range, LabelLayout layout,
                            const LabelSettings& settings) = 0;
};

} // namespace mb::labels
