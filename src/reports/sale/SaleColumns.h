#pragma once
// The column system of the sale reports: the 24 optional columns, their
// order on a line, the tax block (one 12-character cell per ticked rate and
// per ticked tax type) and the bill amount last. The heading, the detail
// lines, the subtotals and the grand total of a report are all built from
// one SaleLayout, so that every figure stands under its heading.

#include "common/PrintedSum.h"
#include "reports/sale/SaleRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

namespace mb::reports::sale {

// The column check boxes by index.
enum SaleColumn : int {
    ColInvNo = 0,
    ColInvDate = 1,
    ColBoxes = 2,
    ColBed = 3,
    ColSed = 4,
    ColAed = 5,
    ColTransport = 6,
    ColGstCst = 7,
    ColCommCode = 8,
    ColNccd = 9,
    ColVat = 10,
    ColAssVal = 11,
    ColBill = 12,
    ColCommodity = 13,
    ColLot = 14,
    ColDenier = 15,
    ColGrade = 16,
    ColNetWeight = 17,
    ColCops = 18,
    ColInvRate = 19,
    ColParty = 20,
    ColExcise = 21,
    ColEduCess = 22,
    ColOctroi = 23,
};

struct SaleColumnSpec {
    const char* caption; // of the check box
    const char* heading;
    int width;
    bool left; // left-aligned
};
const SaleColumnSpec& saleColumn(int index);

// The ten columns that only the detail registers print.
bool isDetailOnlyColumn(int index);
// The seven columns a continuation line of an invoice fills.
bool isItemColumn(int index);

// The ticked tax rates and types: their heading and the slot of an invoice.
struct TaxColumns {
    QList<double> rates;
    QStringList types;
    QString heading; // 12 characters per rate, then per type

    static TaxColumns fromTicked(const QStringList& rateTexts, const QStringList& typeTexts);
    int cells() const { return static_cast<int>(rates.size() + types.size()); }
    // Index among the rates, or -1.
    int rateSlot(double rate) const;
    // Index among the types, or -1 (compared without regard to case).
    int typeSlot(const QString& type) const;
};

// The running sums of a group or a whole report: each amount counted at
// the paisa its line prints, and each line's weight at the gram it prints,
// so that a sum is exactly the sum of the figures printed above it.
struct SaleTotals {
    double boxes = 0, cops = 0;
    PrintedSum netWeight{3}; // kg
    PrintedSum assVal, bed, sed, aed, eduCess, nccd, excise;
    PrintedSum transport, octroi, vat, bill;
    QVector<PrintedSum> rateSums, typeSums;

    explicit SaleTotals(const TaxColumns& tax = {});
    // An invoice's money, once per invoice, with its tax in its slots.
    void addInvoice(const SaleRow& row, int rateSlot, int typeSlot);
    // A row's boxes, spools and net weight.
    void addLine(const SaleRow& row);
};

// Invoices dated before this day carry additional duty in AedAmt, from it
// on education cess.
bool isBeforeEducationCess(const QDate& date);

class SaleLayout {
public:
    // `ticked`: the column boxes; `shown`: whether a column may stand in
    // this report at all. The bill column comes after the tax block.
    SaleLayout(const std::array<bool, 24>& ticked, const std::function<bool(int)>& shown, TaxColumns tax);

    const TaxColumns& tax() const { return tax_; }
    bool has(int column) const;
    bool anyItemColumn() const;

    // The column-title line after the lead.
    QString heading(const QString& lead) const;

    // The fixed cells after the lead, each its value aligned in its width
    // and a blank: `value` gives a column's text, empty for a blank cell.
    // A figure is kept whole (a text is cut to its width); one that
    // outgrows its cell is kept a blank apart from the next, which comes
    // back under its heading where its blanks take up the overflow.
    // `leadWidth`: the lead's width under the heading, where the lead's
    // text may be longer (a serial past its three places); without it the
    // lead's own length.
    QString cells(const QString& lead, const std::function<QString(int)>& value) const;
    QString cells(const QString& lead, int leadWidth, const std::function<QString(int)>& value) const;
    // The same for the columns of line positions [from, to) only.
    QString cells(const QString& lead, const std::function<QString(int)>& value, int from, int to) const;
    QString cells(const QString& lead, int leadWidth, const std::function<QString(int)>& value, int from,
                  int to) const;
    // The width under the heading of the fixed cells of line positions
    // [from, to): each cell's width and its blank.
    int cellsWidth(int from = 0, int to = 99) const;
    // The position of a column on a line (the bill column has none: -1).
    static int linePosition(int column);
    // A detail line's end: the tax in the invoice's rate and type cells and
    // the bill amount, each placed at its column of the heading counted from
    // `tailColumn`, where the heading's fixed cells end.
    QString placeTax(const QString& line, int tailColumn, const QString& tax, int rateSlot, int typeSlot,
                     const QString& bill) const;
    // A sum line's end: one blank, every rate and type sum, the bill, at
    // their columns counted from `tailColumn`.
    QString sumTail(const QString& line, int tailColumn, const SaleTotals& totals) const;
    // The text of a sum column (blank for the columns a sum does not fill).
    static QString sumValue(int column, const SaleTotals& totals);
    // A sum line: lead, sum cells, tail.
    QString sumLine(const QString& lead, const SaleTotals& totals) const;
    QString sumLine(const QString& lead, int leadWidth, const SaleTotals& totals) const;

private:
    std::array<bool, 24> on_{};
    TaxColumns tax_;
};

} // namespace mb::reports::sale
