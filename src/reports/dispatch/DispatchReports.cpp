/*
 * Turns the screen's ticks into an ordered list of reports, maps each report to its writer
 * function, and saves a writer's bytes as a new report file. A writer gets the company database,
 * the selection and the header lines from reportHead(). It signals an empty selection by returning
 * no bytes, and may set its own refusal. writeDispatchReport() turns that into an Outcome, and
 * only a non-empty result ever reaches a file. The octroi statement and the lookup lists are
 * served from the same company database.
 */
#include "reports/dispatch/DispatchReports.h"

#include "common/ReportFile.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "reports/dispatch/ReportParts.h"

namespace mb::dispatch {

QList<DispatchReport> reportsToRun(const DispatchTicks& t, bool challanDetail)
{
    QList<DispatchReport> run;
    if (t.transport) {
        run << DispatchReport::Transport;
    }
    if (t.invoiceRegister) {
        run << DispatchReport::InvoiceRegister;
    }
    // Octroi and daily end the list early: once either is ticked, no later tick is looked at, and
    // octroi wins over daily.
    if (t.octroi) {
        return run << DispatchReport::Octroi;
    }
    if (t.daily) {
        return run << DispatchReport::Daily;
    }
    // The remaining reports, in run order; the challanParty tick yields exactly one challan
    // report, the detail or the summary depending on challanDetail.
    const std::pair<bool, DispatchReport> rest[] = {
        {t.denierSale, DispatchReport::DenierSale},
        {t.partyInvoices, DispatchReport::PartyInvoices},
        {t.denier, DispatchReport::Denier},
        {t.merge, DispatchReport::Merge},
        {t.grade, DispatchReport::Grade},
        {t.date, DispatchReport::Date},
        {t.boxes, DispatchReport::Boxes},
        {t.challanParty && !challanDetail, DispatchReport::ChallanSummary},
        {t.challanParty && challanDetail, DispatchReport::ChallanDetail},
        {t.boxToBox, DispatchReport::BoxToBox},
        {t.excise, DispatchReport::Excise},
    };
    for (const auto& [ticked, report] : rest) {
        if (ticked) {
            run << report;
        }
    }
    return run;
}

ReportHead reportHead(const QSqlDatabase& company, const QString& companyName)
{
    // With no company row the address list stays empty; with one it holds exactly three entries,
    // with Null columns as empty strings.
    ReportHead head{companyName, {}};
    const auto rows =
        data::rows(company, QStringLiteral("SELECT facadd1, facadd2, facadd3 FROM commst LIMIT 1"));
    if (!rows.isEmpty()) {
        for (const QVariant& v : rows.first()) {
            head.factoryAddress << (v.isNull() ? QString() : v.toString());
        }
    }
    return head;
}

namespace {

ReportWriter writerOf(DispatchReport report)
{
    switch (report) {
    case DispatchReport::Transport:
        return transportReport;
    case DispatchReport::InvoiceRegister:
        return invoiceRegisterReport;
    case DispatchReport::Octroi:
        return octroiReport;
    case DispatchReport::Daily:
        return dailyReport;
    case DispatchReport::DenierSale:
        return denierSaleReport;
    case DispatchReport::PartyInvoices:
        return partyInvoicesReport;
    case DispatchReport::Denier:
        return denierReport;
    case DispatchReport::Merge:
        return mergeReport;
    case DispatchReport::Grade:
        return gradeReport;
    case DispatchReport::Date:
        return dateReport;
    case DispatchReport::Boxes:
        return boxesReport;
    case DispatchReport::ChallanSummary:
        return challanSummaryReport;
    case DispatchReport::ChallanDetail:
        return challanDetailReport;
    case DispatchReport::BoxToBox:
        return boxToBoxReport;
    case DispatchReport::Excise:
        // Excise leaves the switch and shares the final return, which also catches any value
        // outside the listed enumerators.
        break;
    }
    return exciseReport;
}

} // namespace

QByteArray dispatchReportBytes(const QSqlDatabase& company, DispatchReport report, const DispatchSelection& selection,
                               const ReportHead& head, Outcome* refusal)
{
    // A caller may pass no refusal; the writer then gets a local Outcome, so it can always record
    // one, and that message is dropped.
    Outcome none;
    return writerOf(report)(company, selection, head, refusal ? refusal : &none);
}

Outcome writeDispatchReport(const QSqlDatabase& company, DispatchReport report, const DispatchSelection& selection,
                            const ReportHead& head, QString* path)
{
    // The whole report is made before its file: a failure on the way
    // leaves no partial file behind.
    Outcome refusal;
    const QByteArray bytes = dispatchReportBytes(company, report, selection, head, &refusal);
    if (bytes.isEmpty()) {
        // A writer that left the refusal untouched gets the generic message; a writer that set its
        // own refusal has it passed on unchanged.
        return refusal.ok() ? notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information) : refusal;
    }
    // path is optional; the file is written whether or not the caller asks for its name.
    const QString written = writeNewReportFile(bytes);
    if (path) {
        *path = written;
    }
    return Outcome::done();
}

Outcome writeOctroiStatement(const QSqlDatabase& company, const QDate& date, const QList<OctroiInvoice>& chosen,
                             const ReportHead& head, QString* path)
{
    // Checked before any database work, so an empty choice writes no file.
    if (chosen.isEmpty()) {
        return Outcome::refused(QStringLiteral("Please Select Any Chalan no !.."), {}, Outcome::Look::Plain);
    }
    const QString written = writeNewReportFile(octroiStatementBytes(company, date, chosen, head));
    if (path) {
        *path = written;
    }
    return Outcome::done();
}

} // namespace mb::dispatch

namespace mb::dispatch {

QStringList lookupValues(const QSqlDatabase& company, LookupList list)
{
    QString sql;
    switch (list) {
    case LookupList::Deniers:
        sql = QStringLiteral("SELECT DISTINCT denno FROM TPacL WHERE denno IS NOT NULL");
        break;
    case LookupList::Grades:
        sql = QStringLiteral("SELECT DISTINCT grade FROM TPacL WHERE grade IS NOT NULL");
        break;
    case LookupList::Merges:
        sql = QStringLiteral("SELECT DISTINCT lot FROM TPacL WHERE lot IS NOT NULL");
        break;
    case LookupList::Parties:
        sql = QStringLiteral("SELECT DISTINCT lednm FROM TMLedgr WHERE lednm IS NOT NULL");
        break;
    case LookupList::Transports:
        // In SQL, <> '' drops both empty names and NULLs, because a comparison with NULL is never
        // true.
        sql = QStringLiteral("SELECT DISTINCT TrasNm FROM TChalM WHERE TrasNm <> ''");
        break;
    }
    QStringList values;
    for (const QVariantList& r : data::rows(company, sql)) {
        values << r.at(0).toString();
    }
    // A denier, grade, merge or transport is chosen as it prints (the
    // reports compare it so).
    return list == LookupList::Parties ? values : printedTexts(values);
}

} // namespace mb::dispatch
