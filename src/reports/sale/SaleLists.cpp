#include "reports/sale/SaleLists.h"

#include "challan/entry/Challans.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/production/Guards.h"
#include "signin/Rights.h"

namespace mb::reports::sale {

namespace {

QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                   const std::function<QString(const QVariant&)>& text)
{
    QStringList out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        const QString t = text(r.value(0));
        if (!out.contains(t)) {
            out << t;
        }
    }
    return out;
}

QString asText(const QVariant& v)
{
    return v.toString();
}

} // namespace

QStringList saleTaxTypes(const QSqlDatabase& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT SalTaxx FROM TInvM"), {},
                  [](const QVariant& v) { return v.isNull() ? QStringLiteral("0") : v.toString(); });
}

QStringList saleTaxRates(const QSqlDatabase& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT SalPer FROM TInvM"), {},
                  [](const QVariant& v) { return CStr(v.isNull() ? 0.0 : v.toDouble()); });
}

// A party or commodity is offered once, as it prints (an older build stored
// some with an outer blank); the other box's choice, and the sale rows,
// reach every stored name that prints as the one taken.
QStringList saleParties(const QSqlDatabase& db, const QString& commodity)
{
    if (commodity.isEmpty()) {
        return printedTexts(column(
            db, QStringLiteral("SELECT DISTINCT c.Lednm FROM TInvM a JOIN TMLedgr c ON c.ledcd = a.ledcd"), {}, asText));
    }
    return printedTexts(column(db,
                               QStringLiteral("SELECT DISTINCT c.Lednm FROM TInvM a JOIN TMLedgr c ON c.ledcd = a.ledcd "
                                              "WHERE a.commcode IN (%1)")
                                   .arg(accounts::codesOfCommodityPrintedAs()),
                               printsAsValues(commodity), asText));
}

QStringList saleCommodities(const QSqlDatabase& db, const QString& party)
{
    // Each invoice under its code's commodity, as the sale rows list it.
    const QString sold = QStringLiteral("SELECT DISTINCT d.Commodity FROM TInvM a JOIN TExcMst d ON d.CommId = %1")
                             .arg(accounts::commodityOfCode(QStringLiteral("a.commcode")));
    if (party.isEmpty()) {
        return printedTexts(column(db, sold, {}, asText));
    }
    return printedTexts(column(db,
                               sold + QStringLiteral(" WHERE a.ledcd IN (SELECT ledcd FROM TMLedgr WHERE %1)")
                                          .arg(printsAsSql(QStringLiteral("Lednm"))),
                               printsAsValues(party), asText));
}

Outcome updateInvoiceTotals(const QSqlDatabase& db, const QVector<RightEntry>& rights)
{
    if (Outcome right = signin::requireEditRight(rights, ChallanModule); !right.ok()) {
        return right;
    }
    // The invoice's own lines; their net weight to the gram, as the
    // challan saves store it. Only invoices whose sums differ are written,
    // so that a challan loaded on another screen stays as it was loaded.
    const QString lines = QStringLiteral("FROM TChalM b WHERE b.sr = TInvM.sr AND b.chano = TInvM.invno");
    const QString boxes = QStringLiteral("(SELECT SUM(b.TotBox) %1)").arg(lines);
    const QString spools = QStringLiteral("(SELECT SUM(b.Cops) %1)").arg(lines);
    const QString net = QStringLiteral("(SELECT ROUND(SUM(b.ntwt), 3) %1)").arg(lines);
    data::Transaction tx(db);
    data::exec(db,
               QStringLiteral("UPDATE TInvM SET totbx = %1, cops = %2, ntwt = %3, ChgNo = ? WHERE EXISTS (SELECT 1 %4) "
                              "AND (totbx IS NOT %1 OR cops IS NOT %2 OR ntwt IS NOT %3)")
                   .arg(boxes, spools, net, lines),
               {challan::nextChallanChange(db)});
    tx.commit();
    return Outcome::done();
}

} // namespace mb::reports::sale
