#pragma once
// The sale rows every sale report reads: one row per challan line of an
// invoice made from a challan, and one row per direct invoice (type 'D',
// without challan lines), each with its invoice's amounts, its party and
// its commodity.
//
// Rules every reader keeps:
// - Every challan line is a row of its own, named by its line key (series,
//   challan number, line); two lines equal in every value are still two
//   rows. A direct invoice's row has line 0.
// - The rows of one invoice come one after another, in line order, whatever
//   the report's order; firstOfInvoice marks the first of them.
// - An invoice's amounts (assessable value, duties, transport, octroi, tax,
//   bill amount) stand on each of its rows but are counted once per
//   invoice. Where a report prints challan lines with amounts, the invoice's
//   amount is spread over its lines in proportion to their net weight, the
//   rounding remainder on the last line (spreadByWeight below).
// - Boxes, spools and net weight are the line's own and count on every row.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

namespace mb::reports::sale {

// The order of the rows. Within each: invoice date, series, invoice number
// (as a number), line.
enum class SaleOrder {
    Date,      // invoice date
    Party,     // party name, then invoice date
    Commodity, // tariff code, then invoice date
};

struct SaleSelection {
    QDate from; // first invoice date, included
    QDate to;   // last invoice date, included
    QString party;     // a ledger name; empty: every party
    QString commodity; // a commodity name; empty: every commodity
    // False: only invoices whose tax type is one of taxTypes and whose tax
    // rate is one of taxRates (an empty list selects nothing; an invoice
    // without a tax type counts as type "0", one without a rate as rate 0).
    // Types are compared without regard to case.
    bool allTaxes = true;
    QStringList taxTypes;
    QList<double> taxRates; // per cent
    SaleOrder order = SaleOrder::Date;
    // False: the rows come without their commodity (hasCommodity false), for
    // a statement that shows none; a commodity chosen or the commodity
    // order reads it all the same.
    bool withCommodity = true;
    // False: for a statement of amounts, the rows leave out what it shows
    // none of: boxes, spools, lot, denier and grade (the line's and the
    // invoice's), the assessable value, duties, transport, octroi, tax rate
    // and tax type, and the party's CST number are zero or empty. The keys,
    // date, net weights, the line's rate (a direct invoice's net amount),
    // the VAT, the bill amount, the party's code, name, registration number
    // and kind of sale, and the line's kind come as ever.
    bool withItems = true;
};

// The first day of from's month to the last day of to's month: the period
// of the month-wise reports.
SaleSelection wholeMonths(SaleSelection selection);

struct SaleLineKey {
    QString series;
    int number = 0;
    int line = 0; // 0: a direct invoice
    bool operator==(const SaleLineKey&) const = default;
};

struct SaleRow {
    SaleLineKey key;
    bool direct = false;         // a direct invoice, without challan lines
    bool firstOfInvoice = false; // the first row of its invoice
    QDate date;

    // The line (a direct invoice: the invoice's own values).
    int boxes = 0;
    qint64 spools = 0; // counted whole: a box holds up to twelve digits of them
    double netWeight = 0; // kilograms
    QString lot;
    QString denier;
    QString grade;
    double rate = 0; // the line's rate per kilogram; a direct invoice's net amount

    // The invoice.
    int invoiceBoxes = 0;
    qint64 invoiceSpools = 0;
    double invoiceNetWeight = 0;
    double assessableValue = 0;
    double basicDuty = 0;   // BedAmt
    double specialDuty = 0; // SedAmt
    double additionalDuty = 0; // AedAmt: additional duty before 1 July 2004, education cess after
    double nccd = 0;
    double transport = 0; // OtherAmt
    double octroi = 0;    // cstamt
    double taxAmount = 0; // SalAmt
    double taxRate = 0;   // SalPer, per cent
    QString taxType;      // SalTaxx
    double billAmount = 0;

    int partyCode = 0;
    QString party;
    QString gstNo;
    QString cstNo;
    // The party's kind of sale (its ledger's State): 0 local, 1 inter
    // state, 2 export; -1 when the ledger has none (not saved since the
    // column came) or it is not a number.
    int partyState = -1;
    // The challan line's kind (chatp): 'TAX' on the lines of a tax
    // invoice, another kind on retail ones; empty on a direct invoice.
    QString challanKind;
    // False when no commodity holds the invoice's tariff code: the code
    // and name are then empty (0), and such invoices group together.
    bool hasCommodity = false;
    double commodityCode = 0; // the tariff code
    QString commodity;

    // Series followed by the number ("A123").
    QString invoiceNo() const;
    bool sameInvoice(const SaleRow& other) const;
    bool sameCommodity(const SaleRow& other) const;
};

// Calls `each` with every row of the selection in order. Throws DbError.
void forEachSaleRow(const QSqlDatabase& company, const SaleSelection& selection,
                    const std::function<void(const SaleRow&)>& each);

// Calls `each` with the rows of one invoice at a time, in order.
void forEachSaleInvoice(const QSqlDatabase& company, const SaleSelection& selection,
                        const std::function<void(const QVector<SaleRow>&)>& each);

// Every row of the selection, in order.
std::vector<SaleRow> saleRows(const QSqlDatabase& company, const SaleSelection& selection);

// An invoice's amount (rupees, counted at the paise it prints) spread over
// its lines in proportion to their net weights: each line but the last gets
// its share cut to whole paise, the last line the rest, so the shares add
// up to the amount to the paisa. Lines without weight (all of them zero)
// share equally the same way. One share per weight; no weights, no shares.
QVector<double> spreadByWeight(double amount, const QVector<double>& netWeights);

} // namespace mb::reports::sale
