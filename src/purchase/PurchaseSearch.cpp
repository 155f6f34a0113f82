/*
 * Finds purchase bills for the search screen. checkPurchaseSearch must pass first, because
 * searchPurchases reads the amount with value_or(0) and does not report bad text. Each ticked
 * criterion adds one condition and its bound values, in the same order, so the placeholders and
 * binds stay lined up. All conditions are joined with AND.
 */
#include "purchase/PurchaseSearch.h"

#include "common/StoredKeys.h"
#include "data/Db.h"
#include "purchase/PurchaseBill.h"

namespace mb::purchase {

Outcome checkPurchaseSearch(const PurchaseSearch& search)
{
    // An unticked amount box is never checked, whatever text it holds.
    if (search.byAmount && !parseNumber(search.amount)) {
        return Outcome::refused(QStringLiteral("Plese Enter Valid Bill Amount ..."), {}, Outcome::Look::Exclamation,
                                QStringLiteral("TxtBillAmount"));
    }
    return Outcome::done();
}

QList<PurchaseSearchRow> searchPurchases(const QSqlDatabase& db, const PurchaseSearch& search)
{
    const QString table = search.book == Book::Item ? QStringLiteral("Tpurm") : QStringLiteral("TpurmEx");
    QStringList where;
    QVariantList binds;
    if (search.byParty) {
        // The party as its list offers it (billPartyNames): the bills of
        // every stored name that prints as it.
        where << printsAsSql(QStringLiteral("m.lednm"));
        // The values fill the placeholders of printsAsSql in order, and they come before any later
        // criterion's bind.
        binds << printsAsValues(search.party);
    }
    if (search.byCashCredit) {
        where << QStringLiteral("c.CashCredit = ?");
        binds << search.cashCredit;
    }
    if (search.byBillDate) {
        where << QStringLiteral("m.bildt = ?");
        binds << data::isoDate(search.billDate);
    }
    if (search.byAmount) {
        // Amounts are kept in rupees and paise: equal when they differ by
        // less than half a paisa.
        where << QStringLiteral("ABS(m.ntamt - ?) < 0.005");
        // The 0 is reached only if the check above was skipped.
        binds << parseNumber(search.amount).value_or(0);
    }
    QString sql = QStringLiteral("SELECT m.lednm, m.bilno, m.entdt, m.bildt, c.CashCredit, m.ntamt, m.entno "
                                 "FROM %1 m JOIN ChCr c ON c.CCtype = m.cctyp")
                      .arg(data::quoteIdentifier(table));
    // With nothing ticked, every bill of the book that has a ChCr row is listed.
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY m.entno");
    QList<PurchaseSearchRow> found;
    for (const QVariantList& r : data::rows(db, sql, binds)) {
        // The cells are read in the order of the SELECT columns, which is also the field order of
        // PurchaseSearchRow.
        found.append({r.at(0).toString(), r.at(1).toString(), data::dateFromIso(r.at(2)), data::dateFromIso(r.at(3)),
                      r.at(4).toString(), r.at(5).toDouble(), r.at(6).toInt()});
    }
    return found;
}

} // namespace mb::purchase
