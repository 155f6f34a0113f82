#pragma once
// The challan and invoice layouts. Each one reads one saved challan (or its
// invoice) of a series and builds its whole text in memory: nothing of it
// reaches a print file until it is complete and its checks have passed, so a
// challan whose boxes disagree with its lines, or an invoice whose lines do
// not add up to its assessable value, is refused whole and the rest of a
// range prints as usual.
//
// The text is report text (one character per byte, printer control strings
// inline, CR LF line ends, a form feed ending each challan or invoice).

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace mb::challan {

// What the layouts print of the open company.
struct CompanyHeading {
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString plaNo; // its first three characters prefix the printed numbers
    QString gstin;
};

// The company heading of the signed-in session (the program-wide values).
CompanyHeading sessionCompany();

// The consignee choice of the invoice layouts, in the order of the screen's
// buttons "Both", "Patry", "Delivery", "Party-2".
enum class Consignee { Both = 0, Party = 1, Delivery = 2, Party2 = 3 };

struct LayoutOptions {
    CompanyHeading company;
    Consignee consignee = Consignee::Both;
    bool hideHeader = false;    // challans: no company block, broker or "For" line
    bool deliveryBlock = false; // formats 1 and 2: the delivery party's block
};

struct LayoutResult {
    enum class Status { Printed, NotFound, Refused };
    Status status = Status::NotFound;
    QByteArray bytes; // the whole challan or invoice; empty unless printed
    QString message;  // why it was refused
    QString title;

    bool printed() const { return status == Status::Printed; }
    static LayoutResult notFound() { return {}; }
    static LayoutResult refused(const QString& message, const QString& title = {})
    {
        return {Status::Refused, {}, message, title};
    }
};

// The messages of a refusal, as the challan screen has always shown them.
QString weightMismatchMessage();
QString invoiceErrorMessage(int number);

// Delivery challans of 78 columns: format 1 (S and Z boxes side by side,
// with page breaks), format 2 (two fixed columns) and format 3 (two boxes to
// a line, with the lot's quality).
LayoutResult challanFormat1(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);
LayoutResult challanFormat2(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);
LayoutResult challanFormat3(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);

// Invoices of 96 columns: the GST tax or retail invoice, the excise-era
// invoice and the export invoice.
LayoutResult gstInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);
LayoutResult exciseInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);
LayoutResult exportInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);

// Two 80-column challans that list the boxes two to a line with subtotals at
// each lot's end: the compact layout (one page without form feeds for up to
// 33 boxes of one lot) and the eighty-column layout with its own heading.
// No control of the challan screen reaches them.
LayoutResult compactChallan(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options);
LayoutResult eightyColumnChallan(const QSqlDatabase& db, const QString& series, int number,
                                 const LayoutOptions& options);

} // namespace mb::challan
