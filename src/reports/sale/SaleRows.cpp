#include "reports/sale/SaleRows.h"

#include "data/Db.h"

#include <QSqlRecord>

#include <cmath>

namespace mb::reports::sale {

namespace {

// One commodity name per tariff code: two commodities that share a code
// would otherwise give every row of that code twice. The name is that of
// the commodity entered first.
const QString CommodityOfCode = QStringLiteral(
    "(SELECT CommCode, Commodity FROM TExcMst WHERE CommId IN (SELECT MIN(CommId) FROM TExcMst GROUP BY CommCode))");

// The same columns, in the same order, from both parts.
const QString ChallanPart = QStringLiteral(
    "SELECT a.sr AS sr, a.invno AS invno, b.chkchl AS line, 0 AS direct, a.invdt AS invdt, "
    "b.TotBox AS boxes, b.Cops AS spools, b.ntwt AS netwt, b.lot AS lot, b.den AS den, b.grade AS grade, "
    "b.InvRate AS rate, "
    "a.totbx AS invboxes, a.cops AS invspools, a.ntwt AS invnetwt, a.AssVal AS assval, a.bedamt AS bed, "
    "a.sedamt AS sed, a.aedamt AS aed, a.nccdamt AS nccd, a.otheramt AS transport, a.cstamt AS octroi, "
    "a.SalAmt AS taxamt, a.SalPer AS taxrate, a.SalTaxx AS taxtype, a.BillAmt AS bill, "
    "c.ledcd AS ledcd, c.Lednm AS lednm, c.gstno AS gstno, c.Cstno AS cstno, d.CommCode AS commcode, "
    "d.Commodity AS commodity "
    "FROM TInvM a JOIN TChalM b ON b.sr = a.sr AND b.chano = a.invno "
    "JOIN TMLedgr c ON c.ledcd = b.ledcd JOIN %1 d ON d.CommCode = a.commcode "
    "WHERE a.invdt >= ? AND a.invdt <= ?");

// A direct invoice with challan lines of its number is read by the first
// part alone, so that no invoice is counted twice.
const QString DirectPart = QStringLiteral(
    "SELECT a.sr, a.invno, 0, 1, a.invdt, "
    "a.totbx, a.cops, a.ntwt, a.Lot, a.Den, a.Grade, a.NtAmt, "
    "a.totbx, a.cops, a.ntwt, a.AssVal, a.bedamt, a.sedamt, a.aedamt, a.nccdamt, a.otheramt, a.cstamt, "
    "a.SalAmt, a.SalPer, a.SalTaxx, a.BillAmt, "
    "c.ledcd, c.Lednm, c.gstno, c.Cstno, d.CommCode, d.Commodity "
    "FROM TInvM a JOIN TMLedgr c ON c.ledcd = a.ledcd JOIN %1 d ON d.CommCode = a.commcode "
    "WHERE a.invtp = 'D' AND NOT EXISTS (SELECT 1 FROM TChalM x WHERE x.sr = a.sr AND x.chano = a.invno) "
    "AND a.invdt >= ? AND a.invdt <= ?");

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The filters both parts carry after the period, with their values.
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
    if (!s.party.isEmpty()) {
        sql += QStringLiteral(" AND c.Lednm = ?");
        values << s.party;
    }
    if (!s.commodity.isEmpty()) {
        sql += QStringLiteral(" AND a.commcode IN (SELECT CommCode FROM TExcMst WHERE Commodity = ?)");
        values << s.commodity;
    }
}

QString orderClause(SaleOrder order)
{
    const QString invoice = QStringLiteral("invdt, sr COLLATE NOCASE, invno, line");
    switch (order) {
    case SaleOrder::Party:
        return QStringLiteral(" ORDER BY lednm COLLATE NOCASE, ") + invoice;
    case SaleOrder::Commodity:
        return QStringLiteral(" ORDER BY commcode, ") + invoice;
    case SaleOrder::Date:
        break;
    }
    return QStringLiteral(" ORDER BY ") + invoice;
}

SaleRow readRow(const QSqlQuery& q)
{
    SaleRow r;
    r.key.series = q.value(0).toString();
    r.key.number = q.value(1).toInt();
    r.key.line = q.value(2).toInt();
    r.direct = q.value(3).toInt() != 0;
    r.date = data::dateFromIso(q.value(4));
    r.boxes = q.value(5).toInt();
    r.spools = q.value(6).toInt();
    r.netWeight = q.value(7).toDouble();
    r.lot = q.value(8).toString();
    r.denier = q.value(9).toString();
    r.grade = q.value(10).toString();
    r.rate = q.value(11).toDouble();
    r.invoiceBoxes = q.value(12).toInt();
    r.invoiceSpools = q.value(13).toInt();
    r.invoiceNetWeight = q.value(14).toDouble();
    r.assessableValue = q.value(15).toDouble();
    r.basicDuty = q.value(16).toDouble();
    r.specialDuty = q.value(17).toDouble();
    r.additionalDuty = q.value(18).toDouble();
    r.nccd = q.value(19).toDouble();
    r.transport = q.value(20).toDouble();
    r.octroi = q.value(21).toDouble();
    r.taxAmount = q.value(22).toDouble();
    r.taxRate = q.value(23).toDouble();
    r.taxType = q.value(24).toString();
    r.billAmount = q.value(25).toDouble();
    r.partyCode = q.value(26).toInt();
    r.party = q.value(27).toString();
    r.gstNo = q.value(28).toString();
    r.cstNo = q.value(29).toString();
    r.commodityCode = q.value(30).toDouble();
    r.commodity = q.value(31).toString();
    return r;
}

} // namespace

QString SaleRow::invoiceNo() const
{
    return key.series + QString::number(key.number);
}

bool SaleRow::sameInvoice(const SaleRow& other) const
{
    return key.number == other.key.number && key.series.compare(other.key.series, Qt::CaseInsensitive) == 0;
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
    QString challan = ChallanPart.arg(CommodityOfCode);
    QString direct = DirectPart.arg(CommodityOfCode);
    QVariantList values;
    appendFilters(selection, challan, values);
    QVariantList directValues;
    appendFilters(selection, direct, directValues);
    values += directValues;
    const QString sql = QStringLiteral("SELECT * FROM (") + challan + QStringLiteral(" UNION ALL ") + direct +
                        QStringLiteral(")") + orderClause(selection.order);
    QSqlQuery q = data::exec(company, sql, values);
    q.setForwardOnly(true);
    SaleRow previous;
    bool any = false;
    while (q.next()) {
        SaleRow r = readRow(q);
        r.firstOfInvoice = !any || !r.sameInvoice(previous);
        each(r);
        previous = std::move(r);
        any = true;
    }
}

void forEachSaleInvoice(const QSqlDatabase& company, const SaleSelection& selection,
                        const std::function<void(const QVector<SaleRow>&)>& each)
{
    QVector<SaleRow> invoice;
    forEachSaleRow(company, selection, [&](const SaleRow& r) {
        if (r.firstOfInvoice && !invoice.isEmpty()) {
            each(invoice);
            invoice.clear();
        }
        invoice.push_back(r);
    });
    if (!invoice.isEmpty()) {
        each(invoice);
    }
}

std::vector<SaleRow> saleRows(const QSqlDatabase& company, const SaleSelection& selection)
{
    std::vector<SaleRow> all;
    forEachSaleRow(company, selection, [&](const SaleRow& r) { all.push_back(r); });
    return all;
}

QVector<double> spreadByWeight(double amount, const QVector<double>& netWeights)
{
    QVector<double> shares;
    if (netWeights.isEmpty()) {
        return shares;
    }
    // In whole paise and whole grams, so that the shares add up exactly and
    // no share is cut short by a binary fraction.
    const qint64 paise = std::llround(amount * 100.0);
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
        shares.push_back(static_cast<double>(share) / 100.0);
        given += share;
    }
    shares.push_back(static_cast<double>(paise - given) / 100.0);
    return shares;
}

} // namespace mb::reports::sale
