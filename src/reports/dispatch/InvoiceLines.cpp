/*
 * Reads one row per challan line of the chosen invoices, each row carrying its whole invoice's
 * amounts. It then groups the rows by invoice and replaces those amounts with the line's shares.
 * Each invoice's lines are sorted by line number, and every amount goes through spreadByWeight
 * with the lines' net weights as the weights. The shares are written back through a pointer to the
 * InvoiceLine field. The lines keep the query's order; the second pass changes only their share
 * fields.
 */
#include "reports/dispatch/InvoiceLines.h"

#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "reports/sale/SaleRows.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace mb::dispatch {

QList<InvoiceLine> invoiceLines(const QSqlDatabase& company, const QString& invoiceWhere, const QVariantList& values,
                                const QString& order)
{
    // The select list's three printedSql expressions come before the caller's WHERE text.
    // Positional parameters bind in text order, so their three outerBlanks() values are bound
    // ahead of `values`.
    const QString sql =
        QStringLiteral("SELECT c.sr, c.chano, c.chkchl, c.chadt, i.invdt, %3 AS pden, %4 AS plot, %5 AS pgrade, "
                       "c.A1, c.TrasNm, "
                       "c.TotBox, c.Cops, c.ntwt, c.InvRate, b.ledcd, b.lednm, b.ProFile, k.lednm, i.SalPer, "
                       "i.AssVal, i.bedamt, i.sedamt, i.aedamt, i.cstamt, i.otheramt, i.BillAmt "
                       "FROM TChalM c JOIN TInvM i ON i.sr = c.sr AND i.invno = c.invno "
                       "LEFT JOIN TMLedgr b ON b.ledcd = i.ledcd "
                       "LEFT JOIN TMLedgr k ON k.ledcd = i.BrockCode "
                       "WHERE %1 ORDER BY %2")
            .arg(invoiceWhere, order, printedSql(QStringLiteral("c.den")), printedSql(QStringLiteral("c.lot")),
                 printedSql(QStringLiteral("c.grade")));
    QList<InvoiceLine> lines;
    // The invoice amounts of each line's invoice, to be spread.
    struct Amounts {
        double assessable, basicDuty, specialDuty, cess, octroi, transportCharge, bill;
    };
    // Parallel to `lines`: entry n holds the invoice amounts that were read with line n.
    QList<Amounts> amounts;
    QHash<QString, QList<int>> byInvoice;
    for (const QVariantList& r :
         data::rows(company, sql, QVariantList{outerBlanks(), outerBlanks(), outerBlanks()} + values)) {
        InvoiceLine l;
        l.series = r.at(0).toString();
        l.number = r.at(1).toInt();
        l.line = r.at(2).toInt();
        l.challanDate = r.at(3);
        l.invoiceDate = r.at(4);
        l.denier = r.at(5).toString();
        l.lot = r.at(6).toString();
        l.grade = r.at(7).toString();
        l.reference = r.at(8).toString();
        l.transport = r.at(9).toString();
        l.boxes = r.at(10).toDouble();
        l.cops = r.at(11).toDouble();
        l.net = r.at(12).toDouble();
        l.rate = r.at(13).toDouble();
        // A null ledger code means the left join found no party ledger for the invoice; the daily
        // report's detail leaves such lines out.
        l.hasParty = !r.at(14).isNull();
        l.party = r.at(15).toString();
        l.profile = r.at(16).toString();
        l.broker = r.at(17).toString();
        l.taxPercent = r.at(18);
        // The columns map in select order: AssVal, bedamt, sedamt, aedamt, cstamt, otheramt and
        // BillAmt become assessable, basicDuty, specialDuty, cess, octroi, transportCharge and
        // bill.
        amounts.append({r.at(19).toDouble(), r.at(20).toDouble(), r.at(21).toDouble(), r.at(22).toDouble(),
                        r.at(23).toDouble(), r.at(24).toDouble(), r.at(25).toDouble()});
        // The '|' keeps apart keys that would otherwise run together: series A1 with number 2 and
        // series A with number 12 give A1|2 and A|12, not A12 twice.
        byInvoice[data::foldedName(l.series) + QLatin1Char('|') + QString::number(l.number)].append(int(lines.size()));
        lines.append(l);
    }
    for (auto it = byInvoice.cbegin(); it != byInvoice.cend(); ++it) {
        // Copied because the hash is walked through const iterators and the list has to be sorted.
        QList<int> members = it.value();
        // The remainder goes to the invoice's last line by line number.
        std::sort(members.begin(), members.end(), [&](int a, int b) { return lines[a].line < lines[b].line; });
        QVector<double> weights;
        for (int m : members) {
            weights.append(lines[m].net);
        }
        // Every line of one invoice was read with the same invoice row, so the first member's
        // amounts stand for all of them.
        const Amounts& a = amounts[members.first()];
        // shares[k] belongs to members[k] because the weights were built in the same sorted order.
        auto spread = [&](double amount, double InvoiceLine::*share) {
            const QVector<double> shares = reports::sale::spreadByWeight(amount, weights);
            for (int k = 0; k < members.size(); ++k) {
                lines[members[k]].*share = shares[k];
            }
        };
        spread(a.assessable, &InvoiceLine::assessable);
        spread(a.basicDuty, &InvoiceLine::basicDuty);
        spread(a.specialDuty, &InvoiceLine::specialDuty);
        spread(a.cess, &InvoiceLine::cess);
        spread(a.octroi, &InvoiceLine::octroi);
        spread(a.transportCharge, &InvoiceLine::transportCharge);
        spread(a.bill, &InvoiceLine::bill);
        // The pre-VAT value is spread as one summed amount; it is not built from the five separate
        // shares.
        spread(a.assessable + a.cess + a.specialDuty + a.basicDuty + a.transportCharge, &InvoiceLine::valueBeforeVat);
    }
    return lines;
}

} // namespace mb::dispatch
