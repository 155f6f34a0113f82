#pragma once
// What the PRINT button of the challan screen asks for, and the print run
// that answers it. The run itself (the layouts, the print file, the raw job
// or the viewer) belongs to challan printing, which comes after entry, so
// the program installs it here at start-up; tests install a recording one.

#include <QString>

#include <functional>

namespace mb::challan {

// The print kind, in the order of the screen's option buttons.
enum class PrintKind { Export = 0, Challan = 1, CommInvoice = 2, Invoice = 3 };

struct PrintRequest {
    QString series;          // the series box as it stands
    QString fromText;        // the From and To boxes as typed; the run reads
    QString toText;          // them by its range rule
    PrintKind kind = PrintKind::Challan;
    int challanFormat = 0;   // 0, 1, 2: formats 1, 2, 3
    int consignee = 0;       // 0 Both, 1 party, 2 delivery, 3 party-2
    bool hideHeader = false; // leave out the company block on challans
    bool deliveryBlock = false; // the "Delivery" box: challan formats 1 and 2 print the delivery party
    bool direct = false;     // raw job on the challan printer, else the viewer
};

// Runs a print request; returns the text for the screen's status label
// (the numbers that were not found, each after ", ").
using PrintRun = std::function<QString(const PrintRequest&)>;

void setPrintRun(PrintRun run);
// The installed run; empty when none is installed.
const PrintRun& printRun();

} // namespace mb::challan
