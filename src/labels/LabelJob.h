#pragma once
// Text labels to the printer: the label text is kept in a work file of the
// print folder and sent as one raw job to the printer's queue. With "Print
// API" the job is the file framed by the printer set-up (PrintFile: 10 cpi,
// draft, page length, tear feeds); without it the job is the file's bytes
// as they are, what copying the file to the printer port sent.

#include "common/Settings.h"
#include "data/Error.h"
#include "labels/BoxLabel.h"
#include "viewer/RawPrintJob.h"

#include <QByteArray>

namespace mb::labels {

// The page length and tear counts of one text job.
struct TextJobFrame {
    int pageLength = 12; // inches
    int tearIn = 0;
    int tearOut = 0;
};

// The program setting naming the label printer (a CUPS queue); empty, its
// default, means the program's printer (viewer::chooseQueue).
inline constexpr ProgramSetting LabelPrinterSetting{"LabelPrinter", ""};

// The printer the labels go to: the one `settings` names, else the one of
// the program setting (empty: the program's printer).
QString labelPrinterOf(const LabelSettings& settings);
// What the labels ask of the printer choice when none is named and the
// program has no printer: the setting LabelPrinter.
viewer::PrinterSetting labelPrinterSetting();

// A label just saved: a page of 4 inches, the screen's tear counts.
TextJobFrame savedLabelFrame(const LabelSettings& settings);
// A reprint: a page of 12 inches and no tear feeds.
TextJobFrame reprintFrame();

// Writes the labels into a new work file and sends it as one job. A missing
// or unknown printer, or a job the print system refuses, comes back refused
// with its message (title "Printer Error Information"); with no printer named
// and no program's printer the message names the setting to fill. Nothing is
// printed then. Throws Error when the work file cannot be written (it is
// removed, and the message says that nothing was printed).
Outcome sendTextLabels(const QByteArray& labels, const LabelSettings& settings, const TextJobFrame& frame);

} // namespace mb::labels
