#include "reports/sale/SaleColumns.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/NameFold.h"

#include <algorithm>
#include <iterator>

namespace mb::reports::sale {

namespace {

const SaleColumnSpec Specs[24] = {
    {"Inv No", "InvNo", 5, false},
    {"Inv  Date", "InvDt", 8, false},
    {"Total Box", "TotBx", 8, false},
    {"Bed Amt", "BedAmt", 12, false},
    {"Sed Amt", "SedAmt", 12, false},
    {"Aed Amt", "AedAmt", 12, false},
    {"Trans", "Trans", 12, false},
    {"GST/CST No", "GST/CST No", 16, true},
    {"Commodity Code", "CommCode", 8, false},
    {"NCCD Amt", "NccdAmt", 12, false},
    {"VAT Amt", "   VAT", 12, false},
    {"Ass Val", "AssVal", 13, false},
    {"Bill Amt", "BillAmt", 13, false},
    {"Commodity", "Commodity", 15, true},
    {"Lot", "Lot", 8, false},
    {"Den", "Den", 10, false},
    {"Grade", "Grade", 8, false},
    {"Net Weight", "Ntwt", 12, false},
    {"Cops", "Cops", 8, false},
    {"Inv Rate", "InvRate", 10, false},
    {"Party Name", "Party Name", 20, true},
    {"Execise", "Execise", 12, false},
    {"Edu. Cess", "Edu.Cess", 12, false},
    {"Octroi", "Octroi", 10, false},
};

// The fixed cells in line order; the tax block and the bill follow.
const int LineOrder[] = {ColInvDate, ColInvNo,     ColGstCst, ColParty,    ColCommCode, ColCommodity,
                         ColLot,     ColDenier,    ColGrade,  ColCops,     ColBoxes,    ColNetWeight,
                         ColInvRate, ColAssVal,    ColBed,    ColSed,      ColAed,      ColEduCess,
                         ColNccd,    ColExcise,    ColTransport, ColOctroi, ColVat};
constexpr int LineColumns = static_cast<int>(std::size(LineOrder));

// The texts among the right-aligned columns: cut to their widths like the
// left-aligned ones. Every other column holds a figure, never cut.
bool isTextColumn(int column)
{
    return Specs[column].left || column == ColLot || column == ColDenier || column == ColGrade;
}

// A column's cell placed at `at`, the column its heading gives it: its text
// aligned in its width, then a blank. A figure wider than its width is kept
// whole; where one before it outgrew its cell, the text follows it after a
// blank and the line comes back to the heading's columns as soon as the
// cell's blanks take up the overflow.
void placeCell(QString& line, int at, int column, const QString& text)
{
    const SaleColumnSpec& s = Specs[column];
    QString aligned;
    if (s.left) {
        // Its blanks on the right take up an overflow before it.
        aligned = PadRight(text, s.width);
        while (aligned.endsWith(QLatin1Char(' '))) {
            aligned.chop(1);
        }
    } else {
        aligned = isTextColumn(column) ? PadLeft(text, s.width) : WholePadLeft(text, s.width);
    }
    AppendApart(line, at, aligned);
    if (line.size() < at + s.width) {
        line.resize(at + s.width, QLatin1Char(' '));
    }
    line += QLatin1Char(' ');
}

} // namespace

const SaleColumnSpec& saleColumn(int index)
{
    return Specs[index];
}

bool isDetailOnlyColumn(int index)
{
    switch (index) {
    case ColInvNo:
    case ColInvDate:
    case ColGstCst:
    case ColCommCode:
    case ColCommodity:
    case ColLot:
    case ColDenier:
    case ColGrade:
    case ColInvRate:
    case ColParty:
        return true;
    default:
        return false;
    }
}

bool isItemColumn(int index)
{
    switch (index) {
    case ColBoxes:
    case ColLot:
    case ColDenier:
    case ColGrade:
    case ColNetWeight:
    case ColCops:
    case ColInvRate:
        return true;
    default:
        return false;
    }
}

TaxColumns TaxColumns::fromTicked(const QStringList& rateTexts, const QStringList& typeTexts)
{
    TaxColumns t;
    for (const QString& r : rateTexts) {
        t.heading += PadLeft(r + QLatin1Char('%'), 12);
        t.rates << Val(r);
    }
    for (const QString& ty : typeTexts) {
        t.heading += PadLeft(ty, 12);
        t.types << ty;
    }
    return t;
}

int TaxColumns::rateSlot(double rate) const
{
    return static_cast<int>(rates.indexOf(rate));
}

int TaxColumns::typeSlot(const QString& type) const
{
    const QString stored = type.isEmpty() ? QStringLiteral("0") : type;
    for (qsizetype i = 0; i < types.size(); ++i) {
        if (data::sameName(types[i], stored)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool isBeforeEducationCess(const QDate& date)
{
    return date < QDate(2004, 7, 1);
}

SaleTotals::SaleTotals(const TaxColumns& tax)
    : rateSums(tax.rates.size()), typeSums(tax.types.size())
{
}

void SaleTotals::addInvoice(const SaleRow& r, int rateSlot, int typeSlot)
{
    assVal += r.assessableValue;
    bed += r.basicDuty;
    sed += r.specialDuty;
    if (isBeforeEducationCess(r.date)) {
        aed += r.additionalDuty;
    } else {
        eduCess += r.additionalDuty;
    }
    nccd += r.nccd;
    // The line prints the four duties' sum, not the sum of their figures.
    excise += r.basicDuty + r.specialDuty + r.nccd + r.additionalDuty;
    transport += r.transport;
    octroi += r.octroi;
    vat += r.taxAmount;
    bill += r.billAmount;
    if (rateSlot >= 0) {
        rateSums[rateSlot] += r.taxAmount;
    }
    if (typeSlot >= 0) {
        typeSums[typeSlot] += r.taxAmount;
    }
}

void SaleTotals::addLine(const SaleRow& r)
{
    boxes += r.boxes;
    cops += r.spools;
    netWeight += r.netWeight;
}

SaleLayout::SaleLayout(const std::array<bool, 24>& ticked, const std::function<bool(int)>& shown, TaxColumns tax)
    : tax_(std::move(tax))
{
    for (int i = 0; i < 24; ++i) {
        on_[static_cast<size_t>(i)] = ticked[static_cast<size_t>(i)] && (i == ColBill || shown(i));
    }
}

bool SaleLayout::has(int column) const
{
    return on_[static_cast<size_t>(column)];
}

bool SaleLayout::anyItemColumn() const
{
    for (int i = 0; i < 24; ++i) {
        if (has(i) && isItemColumn(i)) {
            return true;
        }
    }
    return false;
}

int SaleLayout::linePosition(int column)
{
    const int* at = std::find(std::begin(LineOrder), std::end(LineOrder), column);
    return at == std::end(LineOrder) ? -1 : static_cast<int>(at - std::begin(LineOrder));
}

int SaleLayout::cellsWidth(int from, int to) const
{
    int width = 0;
    for (int p = std::max(from, 0); p < std::min(to, LineColumns); ++p) {
        const int c = LineOrder[p];
        if (has(c)) {
            width += Specs[c].width + 1;
        }
    }
    return width;
}

QString SaleLayout::cells(const QString& lead, int leadWidth, const std::function<QString(int)>& value, int from,
                          int to) const
{
    QString line;
    line.reserve(400);
    line += lead;
    int at = leadWidth;
    for (int p = std::max(from, 0); p < std::min(to, LineColumns); ++p) {
        const int c = LineOrder[p];
        if (has(c)) {
            placeCell(line, at, c, value(c));
            at += Specs[c].width + 1;
        }
    }
    return line;
}

QString SaleLayout::cells(const QString& lead, const std::function<QString(int)>& value, int from, int to) const
{
    return cells(lead, static_cast<int>(lead.size()), value, from, to);
}

QString SaleLayout::cells(const QString& lead, int leadWidth, const std::function<QString(int)>& value) const
{
    return cells(lead, leadWidth, value, 0, LineColumns);
}

QString SaleLayout::cells(const QString& lead, const std::function<QString(int)>& value) const
{
    return cells(lead, static_cast<int>(lead.size()), value, 0, LineColumns);
}

QString SaleLayout::heading(const QString& lead) const
{
    QString line = cells(lead, [](int c) { return QString::fromLatin1(Specs[c].heading); });
    line += QLatin1Char(' ') + tax_.heading;
    if (has(ColBill)) {
        placeCell(line, static_cast<int>(line.size()), ColBill, QString::fromLatin1(Specs[ColBill].heading));
    }
    return line;
}

QString SaleLayout::placeTax(const QString& line, int tailColumn, const QString& tax, int rateSlot, int typeSlot,
                             const QString& bill) const
{
    // Cell c (from 1) of the block stands at characters L + 12(c - 1) + 2 to
    // L + 12c + 1 (L the tail column): the block starts after one blank.
    // The cells have no blank between them, so a tax that fills its cell
    // is kept apart from the one before.
    const int l = tailColumn;
    const int r = static_cast<int>(tax_.rates.size());
    QString out = line;
    if (rateSlot >= 0) {
        AppendApart(out, l + 12 * rateSlot + 1, WholePadLeft(tax, 12));
    }
    if (typeSlot >= 0) {
        AppendApart(out, l + 12 * (r + typeSlot) + 1, WholePadLeft(tax, 12));
    }
    if (has(ColBill)) {
        AppendApart(out, l + 12 * tax_.cells() + 1, WholePadLeft(bill, 13));
    }
    return out;
}

QString SaleLayout::sumValue(int column, const SaleTotals& t)
{
    const auto money = [](const PrintedSum& s) { return Format(s.value(), QStringLiteral("#0.00")); };
    switch (column) {
    case ColCops:
        return Str(t.cops);
    case ColBoxes:
        return Str(t.boxes);
    case ColNetWeight:
        return Format(t.netWeight.value(), QStringLiteral("#0.000"));
    case ColAssVal:
        return money(t.assVal);
    case ColBed:
        return money(t.bed);
    case ColSed:
        return money(t.sed);
    case ColAed:
        return money(t.aed);
    case ColEduCess:
        return money(t.eduCess);
    case ColNccd:
        return money(t.nccd);
    case ColExcise:
        return money(t.excise);
    // Transport and octroi print in general number form, as their lines do.
    case ColTransport:
        return Str(t.transport.value());
    case ColOctroi:
        return Str(t.octroi.value());
    case ColVat:
        return money(t.vat);
    default:
        return {};
    }
}

QString SaleLayout::sumTail(const QString& line, int tailColumn, const SaleTotals& t) const
{
    // The rate and type sums stand in 12 places each without a blank
    // between them: each is kept whole and apart from the one before.
    QString out = line + QLatin1Char(' ');
    int at = tailColumn + 1;
    for (const QVector<PrintedSum>* sums : {&t.rateSums, &t.typeSums}) {
        for (const PrintedSum& v : *sums) {
            AppendApart(out, at, WholePadLeft(Format(v.value(), QStringLiteral("#0.00")), 12));
            at += 12;
        }
    }
    if (out.size() < at) {
        out.resize(at, QLatin1Char(' '));
    }
    if (has(ColBill)) {
        placeCell(out, at, ColBill, Format(t.bill.value(), QStringLiteral("#0.00")));
    }
    return out;
}

QString SaleLayout::sumLine(const QString& lead, int leadWidth, const SaleTotals& t) const
{
    return sumTail(cells(lead, leadWidth, [&](int c) { return sumValue(c, t); }), leadWidth + cellsWidth(), t);
}

QString SaleLayout::sumLine(const QString& lead, const SaleTotals& t) const
{
    return sumLine(lead, static_cast<int>(lead.size()), t);
}

} // namespace mb::reports::sale
