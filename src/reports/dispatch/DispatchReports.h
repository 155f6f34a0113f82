#pragma once
// The dispatch reports: for each, the rows of the selection (a function over
// the company database) and the writer that lays them out in the dispatch
// page frame; writeDispatchReport() runs both and saves the report file.
//
// Invoice amounts printed or summed on challan lines are the lines' shares
// of their invoice (InvoiceShares.h): an invoice counts once however many
// lines it has.

#include "data/Error.h"
#include "reports/dispatch/DispatchSelection.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mb::dispatch {

enum class DispatchReport {
    Transport,         // transportwise
    InvoiceRegister,   // invoiceregister (the "ZQP" customer's register)
    Octroi,            // OCtroirrr
    Daily,             // DailyReport
    DenierSale,        // DeniorwisesaleSummary
    PartyInvoices,     // partywise
    Denier,            // denierwise
    Merge,             // lotwise (the box list with DispatchSelection::lotBoxes)
    Grade,             // gradewise
    Date,              // datewise
    Boxes,             // boxwise
    ChallanSummary,    // partygradewisedeatial
    ChallanDetail,     // partygradewise
    BoxToBox,          // boxtobox
    Excise,            // partyexcise
};

// The report boxes ticked on the screen.
struct DispatchTicks {
    bool partyInvoices = false; // chParty
    bool challanParty = false;  // Chgrd (Check1 "Detail" is DispatchSelection::challanDetail)
    bool denier = false;        // Chden
    bool merge = false;         // Chlot
    bool grade = false;         // ChGrade
    bool boxes = false;         // Chbox
    bool date = false;          // ChDtSum
    bool daily = false;         // ChDaily
    bool octroi = false;        // CheOct
    bool boxToBox = false;      // chkboxtobox
    bool excise = false;        // ChExcDuty
    bool transport = false;     // Check2
    bool denierSale = false;    // ChDenSumm
    bool invoiceRegister = false; // Check3
};

// The reports one SHOW writes, in the order it writes them: the transport
// report, the register, then the octroi report alone, or the daily report
// alone, or each other ticked report in the screen's order.
QList<DispatchReport> reportsToRun(const DispatchTicks& ticks, bool challanDetail);

// The company's lines that the reports print in their headers.
struct ReportHead {
    QString companyName;
    QStringList factoryAddress; // facadd1 to facadd3 of the company row (octroi headers)
};
ReportHead reportHead(const QSqlDatabase& company, const QString& companyName);

// Writes one report into a new report file and puts its path in *path.
// A selection without rows is refused with the report's own message, and
// no file is written. A failure throws; no file is left behind then.
Outcome writeDispatchReport(const QSqlDatabase& company, DispatchReport report, const DispatchSelection& selection,
                            const ReportHead& head, QString* path);

// The report's bytes, or an empty array when it has no rows (the message
// is then put in *refusal).
QByteArray dispatchReportBytes(const QSqlDatabase& company, DispatchReport report, const DispatchSelection& selection,
                               const ReportHead& head, Outcome* refusal);

// The octroi statement of chosen invoices of one date.
struct OctroiInvoice {
    QString series;
    int number = 0;
    // The list's text: the series trimmed, then the number with its leading
    // blank ("O 123").
    QString itemText() const;
};
// The invoices of the date whose octroi amount is not 0, in series and
// number order.
QList<OctroiInvoice> octroiInvoices(const QSqlDatabase& company, const QDate& date);
// The statement of the chosen invoices, in the order given: every challan
// line of each, with its share of the invoice's bill. Refused with "Please
// Select Any Chalan no !.." when none is chosen.
Outcome writeOctroiStatement(const QSqlDatabase& company, const QDate& date, const QList<OctroiInvoice>& chosen,
                             const ReportHead& head, QString* path);
QByteArray octroiStatementBytes(const QSqlDatabase& company, const QDate& date, const QList<OctroiInvoice>& chosen,
                                const ReportHead& head);

} // namespace mb::dispatch

namespace mb::dispatch {

// The lists of the screen's lookup boxes.
enum class LookupList { Deniers, Grades, Merges, Parties, Transports };
QStringList lookupValues(const QSqlDatabase& company, LookupList list);

} // namespace mb::dispatch
