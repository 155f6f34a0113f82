#pragma once
// The label printing the packing screen calls: text labels as raw jobs,
// barcode labels on the printer through QPrinter (a PDF file the user names
// when the machine has no printer).
//
//   const Outcome o = act(title, [&] {
//       return labels::labelPrinter().printSaved(box, labels::labelLayoutOfIndex(index), settings);
//   });

#include "labels/LabelPrinter.h"

namespace mb::labels {

class PrintingLabelPrinter final : public LabelPrinter {
public:
    Outcome printSaved(const BoxLabelValues& box, LabelLayout layout, const LabelSettings& settings) override;
    Outcome reprint(const QSqlDatabase& db, const BoxRange& range, LabelLayout layout,
                    const LabelSettings& settings) override;
};

// The label printing in use: the printing one unless a test installed
// another.
LabelPrinter& labelPrinter();
// Installs `printer` (not owned); nullptr goes back to the printing one.
void setLabelPrinter(LabelPrinter* printer);

} // namespace mb::labels
