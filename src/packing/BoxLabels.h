#pragma once
// What the packing screen asks of the box label printing: the label of a
// box just stored, and the labels of a range of stored boxes again. The
// label printing itself belongs to the labels area, which comes after this
// one; the program installs it (src/app) and tests install a recording
// double. Until one is installed, printing is refused with a message.

#include "data/Db.h"
#include "packing/Boxes.h"

namespace mb::packing {

// How the screen is set for labels.
struct LabelOptions {
    int layout = 0;        // the option "1" to "6" as its index 0 to 5
    bool printApi = false; // "Print API": text labels framed by the printer set-up
    int tearIn = 0;        // lines of the report viewer's print settings
    int tearOut = 0;
    QString slipHeader1;   // heading lines of the barcode labels (slip.txt)
    QString slipHeader2;
};

// The box just stored, with its row of the slip as the grid shows it.
struct SavedBoxLabel {
    PackedBox box;     // as stored
    QString series;    // the series letter
    QString boxNumber; // "Box No." as typed
    QString spools;
    QString gross;
    QString tare;
    QString net;
};

// A range of stored boxes of one series as typed in the print frame; To
// empty: the one box From.
struct BoxRange {
    QString series;
    QString from;
    QString to;
};

class BoxLabelPrinter {
public:
    virtual ~BoxLabelPrinter() = default;
    // The label of the box just stored. A refusal (no printer) is shown;
    // the stored box stays.
    virtual Outcome printSaved(const SavedBoxLabel& label, const LabelOptions& options) = 0;
    // The labels of the stored boxes of a checked range, in box-number
    // order.
    virtual Outcome reprint(const QSqlDatabase& db, const BoxRange& range, const LabelOptions& options) = 0;
};

// The label printing in use.
BoxLabelPrinter& boxLabelPrinter();
// Installs `printer` (not owned); nullptr goes back to the refusing one.
void setBoxLabelPrinter(BoxLabelPrinter* printer);

} // namespace mb::packing
