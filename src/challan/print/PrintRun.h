#pragma once
// The print run behind the PRINT button of the challan screen: the range of
// numbers, the chosen layout called once per number, one print file for the
// whole job, and then a raw job on the challan printer or the report viewer.
//
// Each challan or invoice is built whole and checked before it joins the
// job. A number without a challan or invoice, and one that fails its check,
// print nothing and are listed on the status line; the rest of the range
// prints as usual.

#include "challan/entry/PrintRequest.h"
#include "challan/print/ChallanLayouts.h"
#include "common/Settings.h"

#include <QVector>

#include <functional>
#include <optional>

namespace mb::challan {

// The CUPS queue of the challan printer for direct printing; empty: the
// default queue.
inline constexpr ProgramSetting ChallanPrinter{"ChallanPrinter", ""};

// The numbers of a From-To request: the number at the start of each box
// (0 for an empty box); the To box empty means the From number alone; a From
// number above the To number means none. Refused with its message when a
// number is beyond the 32-bit range or the range holds more numbers than
// one job should.
struct PrintRange {
    QVector<int> numbers;
    bool single = false; // the To box was empty
    QString refusal;     // not empty: nothing is printed
};
inline constexpr int MaxNumbersPerJob = 9999;
PrintRange printRange(const QString& fromText, const QString& toText);

// The layout that prints one number for a request.
using Layout = LayoutResult (*)(const QSqlDatabase&, const QString&, int, const LayoutOptions&);
Layout layoutFor(const PrintRequest& request);
LayoutOptions layoutOptions(const PrintRequest& request, const CompanyHeading& company);

// A number that printed nothing: not found (no message) or refused with the
// layout's message.
struct UnprintedNumber {
    int number = 0;
    QString message;
    QString title;
};

struct PrintJob {
    QByteArray bytes; // the print file: the printed challans or invoices in order
    int printed = 0;
    bool single = false;
    QVector<UnprintedNumber> unprinted;

    // The status line: ", " and the number for each number that printed
    // nothing, in the order of the range.
    QString status() const;
    // The viewer shows the job unless the one number asked for printed
    // nothing.
    bool showViewer() const { return !(single && printed == 0 && !unprinted.isEmpty()); }
};

PrintJob buildPrintJob(const QSqlDatabase& db, const QVector<int>& numbers, const QString& series, Layout layout,
                       const LayoutOptions& options);

// What the run asks of the program around it.
struct PrintRunHooks {
    // A challan or invoice refused by its check (critical message).
    std::function<void(const QString& text, const QString& title)> refused;
    // A request or a raw print that could not be carried out.
    std::function<void(const QString& text, const QString& title)> problem;
    // " R U Sure Printer is Online " before a direct print; true for Yes.
    std::function<bool()> printerOnline;
    // Shows the report viewer on the print file.
    std::function<void(const QString& path)> showViewer;
};

inline const QString PrinterOnlineQuestion = QStringLiteral(" R U Sure Printer is Online ");

// Runs a request on the company database and returns the status line.
// Refusals are reported before a direct print asks its question.
QString runPrintRequest(const QSqlDatabase& db, const PrintRequest& request, const CompanyHeading& company,
                        const PrintRunHooks& hooks);

} // namespace mb::challan
