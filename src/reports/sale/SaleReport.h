#pragma once
// The sale reports of the sale report screen: the invoice register, the
// month-wise and commodity-wise detail registers and the summaries by date,
// party, commodity and month. The screen fills a SaleReportRequest; the
// report is written from the sale rows (SaleRows.h) with one column system
// (SaleColumns.h) and comes back as report text.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

namespace mb::reports::sale {

// The report option chosen on the screen (only while "Summary" is ticked).
enum class SaleOption { None, Party, Commodity, Date, MonthDetail, MonthSummary };

enum class SaleReportKind {
    InvoiceRegister,
    CommodityDetail,
    MonthDetail,
    DateSummary,
    PartySummary,
    CommoditySummary,
    MonthSummary,
};

// The screen's selection, as the user left it when pressing SHOW.
struct SaleReportRequest {
    QString companyName;
    QDate from;
    QDate to;
    bool partyTicked = false; // "Party Name"
    QString party;
    bool commodityTicked = false; // "Account Head"
    QString commodity;
    bool allRecords = true;  // "All Record": no tax type and rate filter
    QStringList taxTypes;    // the ticked tax types, in list order
    QStringList taxRates;    // the ticked rates as listed (4, 12.5), in list order
    std::array<bool, 24> columns{}; // the column check boxes, by index
    SaleOption option = SaleOption::None;
};

// Which report SHOW writes for the request.
SaleReportKind saleReportKind(const SaleReportRequest& request);

struct SaleReportText {
    Outcome outcome; // refused with "Record Not Found" when no invoice is selected
    QString text;    // the report's characters (PageWriter form)
};

// Writes the report the request asks for. Throws DbError.
SaleReportText writeSaleReport(const QSqlDatabase& company, const SaleReportRequest& request);

// Writes it to a new report file in the user's work folder and returns the
// outcome and the file's path (empty when nothing was found). Throws Error.
struct SaleReportFile {
    Outcome outcome;
    QString path;
};
SaleReportFile saveSaleReport(const QSqlDatabase& company, const SaleReportRequest& request);

} // namespace mb::reports::sale
