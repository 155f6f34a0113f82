#include "reports/sale/SaleRows.h"

#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "data/RowCursor.h"
#include "masters/accounts/CommodityOfCode.h"

#include <cmath>

namespace mb::reports::sale {

namespace {

// The commodity (d) of the invoice's tariff code, the first entered of
// those holding it (accounts::commodityOfCode): two commodities that share
// a code would otherwise give every row of that code twice. An invoice
// whose code no commodity holds (the master's row changed or gone) keeps
// its rows, with the commodity's columns null.
QString commodityOfInvoice()
{
    return QStringLiteral("LEFT JOIN TExcMst d ON d.CommId = %1").arg(accounts::commodityOfCode(QStringLiteral("a.commcode")));
}

// One row per challan line of an invoice, and one per direct invoice
// without lines: the invoice joined to its lines of the same series and
// number, kept without lines only when it is a direct invoice. A direct
// invoice that has lines is read through its lines alone, so that no
// invoice is counted twice. The line's values (b) and the invoice's own
// item values (a) both come back; readRow takes the line's where there is
// one. The party is the line's, a direct invoice's its own.
const QString SaleQuery = QStringLiteral(
    "SELECT a.sr, a.invno, b.chkchl, a.invdt, %3, %1, c.State, b.chatp "
    "FROM TInvM a LEFT JOIN TChalM b ON b.sr = a.sr AND b.chano = a.invno "
    "JOIN TMLedgr c ON c.ledcd = COALESCE(b.ledcd, a.ledcd) %2 "
    "WHERE a.invdt >= ? AND a.invdt <= ? AND (b.chano IS NOT NULL OR a.invtp = 'D')");

// The columns between the invoice date and the commodity; a statement of
// amounts reads Null (no text, no figure to carry through the sort) for
// those it shows none of.
const QString ItemColumns = QStringLiteral(
    "b.TotBox, b.Cops, b.ntwt, b.lot, b.den, b.grade, b.InvRate, "
    "a.totbx, a.cops, a.ntwt, a.Lot, a.Den, a.Grade, a.NtAmt, "
    "a.AssVal, a.bedamt, a.sedamt, a.aedamt, a.nccdamt, a.otheramt, a.cstamt, "
    "a.SalAmt, a.SalPer, a.SalTaxx, a.BillAmt, "
    "c.ledcd, c.Lednm, c.gstno, c.Cstno");
const QString AmountColumns = QStringLiteral(
    "NULL, NULL, b.ntwt, NULL, NULL, NULL, b.InvRate, "
    "NULL, NULL, a.ntwt, NULL, NULL, NULL, a.NtAmt, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "a.SalAmt, NULL, NULL, a.BillAmt, "
    "c.ledcd, c.Lednm, c.gstno, NULL");

// Series compare as the database compares them, without regard to case.
bool sameInvoiceKey(const SaleLineKey& a, const SaleLineKey& b)
{
    return a.number == b.number && data::sameName(a.series, b.series);
}

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The filters after the period, with their values.
void appendFilters(const SaleSelection& s, QString& sql, QVariantList& values)
{
    values << data::isoDate(s.from) << data::isoDate(s.to);
    if (!s.allTaxes) {
        if (s.taxTypes.isEmpty() || s.taxRates.isEmpty()) {
            sql += QStringLiteral(" AND 0 = 1");
        } else {
            // An invoice without a tax type or rate is listed as 0.
            sql += QStringLiteral(" AND COALESCE(a.SalTaxx, '0') COLLATE NOCASE IN ") + placeholders(s.taxTypes.size());
            for (const QString& t : s.taxTypes) {
                values << t;
            }
            sql += QStringLiteral(" AND COALESCE(a.SalPer, 0) IN ") + placeholders(s.taxRates.size());
            for (double r : s.taxRates) {
                values << r;
            }
        }
    }
    // A party or commodity as its list offers it: the invoices of every
    // stored name that prints as it.
    if (!s.party.isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("c.Lednm"));
        values << printsAsValues(s.party);
    }
    if (!s.commodity.isEmpty()) {
        sql += QStringLiteral(" AND a.commcode IN (%1)").arg(accounts::codesOfCommodityPrintedAs());
        values << printsAsValues(s.commodity);
    }
}

QString orderClause(SaleOrder order)
{
    // The invoices' date index gives the date order and the line key the
    // lines' order, so the year's rows by date need no sort.
    const QString invoice = QStringLiteral("a.invdt, a.sr, a.invno, b.chkchl");
    switch (order) {
    case SaleOrder::Party:
        return QStringLiteral(" ORDER BY c.Lednm, ") + invoice;
    case SaleOrder::Commodity:
        return QStringLiteral(" ORDER BY d.CommCode, ") + invoice;
    case SaleOrder::Date:
        break;
    }
    return QStringLiteral(" ORDER BY ") + invoice;
}

// The texts of the row read last. A year's rows repeat most of their texts
// from one row to the next (an invoice's own values on each of its lines,
// the tax type and commodity down whole months): a repeated text is shared,
// not made again.
struct LastTexts {
    QString date;
    QDate day;
    QString series, lot, denier, grade, taxType, party, gstNo, cstNo, commodity, challanKind;
};

void readRow(const data::RowCursor& c, LastTexts& last, SaleRow& r)
{
    r.key.series = last.series = c.text(0, last.series);
    r.key.number = int(c.integer(1));
    r.direct = c.isNull(2);
    r.key.line = r.direct ? 0 : int(c.integer(2));
    if (c.isNull(3)) {
        r.date = QDate();
    } else {
        const QString date = c.text(3, last.date);
        if (date != last.date || last.date.isNull()) {
            last.date = date;
            last.day = data::dateFromIso(date);
        }
        r.date = last.day;
    }
    const int item = r.direct ? 11 : 4; // the line's values, or the invoice's own
    r.boxes = int(c.integer(item));
    r.spools = c.integer(item + 1);
    r.netWeight = c.real(item + 2);
    r.lot = last.lot = c.text(item + 3, last.lot);
    r.denier = last.denier = c.text(item + 4, last.denier);
    r.grade = last.grade = c.text(item + 5, last.grade);
    r.rate = c.real(item + 6);
    r.invoiceBoxes = int(c.integer(11));
    r.invoiceSpools = c.integer(12);
    r.invoiceNetWeight = c.real(13);
    r.assessableValue = c.real(18);
    r.basicDuty = c.real(19);
    r.specialDuty = c.real(20);
    r.additionalDuty = c.real(21);
    r.nccd = c.real(22);
    r.transport = c.real(23);
    r.octroi = c.real(24);
    r.taxAmount = c.real(25);
    r.taxRate = c.real(26);
    r.taxType = last.taxType = c.text(27, last.taxType);
    r.billAmount = c.real(28);
    r.partyCode = int(c.integer(29));
    r.party = last.party = c.text(30, last.party);
    r.gstNo = last.gstNo = c.text(31, last.gstNo);
    r.cstNo = last.cstNo = c.text(32, last.cstNo);
    r.hasCommodity = !c.isNull(33);
    r.commodityCode = c.real(33);
    r.commodity = last.commodity = c.text(34, last.commodity);
    r.partyState = -1;
    if (!c.isNull(35)) {
        bool number = false;
        const int state = c.text(35).trimmed().toInt(&number);
        r.partyState = number ? state : -1;
    }
    r.challanKind = last.challanKind = c.text(36, last.challanKind);
}

// Reads the rows of the selection into one row after another and hands each
// over to `each`, which may move it away.
void readSaleRows(const QSqlDatabase& company, const SaleSelection& selection, const std::function<void(SaleRow&)>& each)
{
    // A statement that neither shows, chooses nor orders by the commodity
    // reads no commodity row.
    const bool commodity =
        selection.withCommodity || !selection.commodity.isEmpty() || selection.order == SaleOrder::Commodity;
    QString sql = commodity ? SaleQuery.arg(QStringLiteral("d.CommCode, d.Commodity"), commodityOfInvoice())
                            : SaleQuery.arg(QStringLiteral("NULL, NULL"), QString());
    sql = sql.arg(selection.withItems ? ItemColumns : AmountColumns);
    QVariantList values;
    appendFilters(selection, sql, values);
    sql += orderClause(selection.order);
    // A year's rows are read value by value, without a QVariant for each.
    data::RowCursor c(company, sql, values);
    LastTexts last;
    SaleLineKey previous;
    bool any = false;
    while (c.next()) {
        SaleRow r;
        readRow(c, last, r);
        r.firstOfInvoice = !any || !sameInvoiceKey(r.key, previous);
        previous = r.key;
        any = true;
        each(r);
    }
}

} // namespace

QString SaleRow::invoiceNo() const
{
    return key.series + QString::number(key.number);
}

bool SaleRow::sameInvoice(const SaleRow& other) const
{
    return sameInvoiceKey(key, other.key);
}

bool SaleRow::sameCommodity(const SaleRow& other) const
{
    return hasCommodity == other.hasCommodity && commodityCode == other.commodityCode;
}

SaleSelection wholeMonths(SaleSelection selection)
{
    selection.from = QDate(selection.from.year(), selection.from.month(), 1);
    selection.to = QDate(selection.to.year(), selection.to.month(), 1).addMonths(1).addDays(-1);
    return selection;
}

void forEachSaleRow(const QSqlDatabase& company, const SaleSelection& selection,
                    const std::function<void(const SaleRow&)>& each)
{
    readSaleRows(company, selection, [&](SaleRow& r) { each(r); });
}

void forEachSaleInvoice(const QSqlDatabase& company, const SaleSelection& selection,
                        const std::function<void(const QVector<SaleRow>&)>& each)
{
    QVector<SaleRow> invoice;
    readSaleRows(company, selection, [&](SaleRow& r) {
        if (r.firstOfInvoice && !invoice.isEmpty()) {
            each(invoice);
            invoice.clear();
        }
        invoice.push_back(std::move(r));
    });
    if (!invoice.isEmpty()) {
        each(invoice);
    }
}

std::vector<SaleRow> saleRows(const QSqlDatabase& company, const SaleSelection& selection)
{
    std::vector<SaleRow> all;
    readSaleRows(company, selection, [&](SaleRow& r) { all.push_back(std::move(r)); });
    return all;
}

QVector<double> spreadByWeight(double amount, const QVector<double>& netWeights)
{
    QVector<double> shares;
    if (netWeights.isEmpty()) {
        return shares;
    }
    // In whole paise and whole grams, so that the shares add up exactly and
    // no share is cut short by a binary fraction; the amount counts as the
    // paise it prints.
    const qint64 paise = PaiseOf(amount);
    QVector<qint64> grams;
    qint64 total = 0;
    for (double w : netWeights) {
        grams.push_back(std::llround(w * 1000.0));
        total += grams.back();
    }
    if (total == 0) {
        grams.fill(1);
        total = grams.size();
    }
    qint64 given = 0;
    for (qsizetype i = 0; i + 1 < grams.size(); ++i) {
        // Integer division cuts toward zero, for credits as for sales.
        const auto share = static_cast<qint64>(static_cast<__int128>(paise) * grams[i] / total);
        shares.push_back(rupeesOf(share));
        given += share;
    }
    shares.push_back(rupeesOf(paise - given));
    return shares;
}

} // namespace mb::reports::sale
