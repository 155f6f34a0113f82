#pragma once
// The writers of the dispatch reports, one per report, each its rows
// function and its layout (DispatchReports.cpp chooses among them). Each
// returns the report's bytes, or an empty array after putting the report's
// own message for an empty selection in *refusal.

#include "reports/dispatch/DispatchReports.h"

namespace mb::dispatch {

using ReportWriter = QByteArray (*)(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);

QByteArray partyInvoicesReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray transportReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray exciseReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);

QByteArray denierReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray mergeReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray gradeReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray dateReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray boxesReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray boxToBoxReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray challanSummaryReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray challanDetailReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);

QByteArray invoiceRegisterReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray octroiReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray dailyReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);
QByteArray denierSaleReport(const QSqlDatabase&, const DispatchSelection&, const ReportHead&, Outcome*);

// An empty selection's refusal.
Outcome notFound(const QString& message, Outcome::Look look);

} // namespace mb::dispatch
