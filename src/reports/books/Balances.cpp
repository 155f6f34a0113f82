#include "reports/books/Balances.h"

#include "common/Runtime.h"
#include "data/Db.h"
#include "data/Scratch.h"
#include "masters/accounts/CommodityOfCode.h"


namespace mb::books {

QString commodityCodesOf(const QString& ledger)
{
    // An account named as a commodity takes the invoices whose code is that
    // commodity's (accounts::commodityOfCode): the codes of the commodities
    // of its name, each invoice once, and none of a code whose first
    // commodity bears another name. Names compare as stored, without regard
    // to case. The masters keep a commodity and the account of its name one
    // name (accounts::nameReferences), so that a rename moves no invoice.
    return accounts::codesOfCommodityNamed(QStringLiteral("%1.Lednm").arg(ledger));
}

QString purchaseAccountFrom(const QString& bill, const QString& ledger)
{
    // Ledger names are unique (without regard to case, as PTYPE compares):
    // a bill finds one ledger at the most.
    return QStringLiteral("Tpurm %1 LEFT JOIN TMLedgr %2 ON %2.Lednm = %1.PTYPE").arg(bill, ledger);
}

QString movementsCte()
{
    // An invoice credits the account named as its code's commodity once,
    // the account finding it by the codes of that commodity's name.
    return QStringLiteral(R"(mv(ledcd, ptype, dt, dr, cr, kind) AS (
  SELECT p.ledcd, NULL, p.bildt, 0, p.ntamt, 'pur' FROM Tpurm p
  UNION ALL
  SELECT a.ledcd, CASE WHEN a.ledcd IS NULL THEN p.PTYPE END, p.bildt, p.ntamt, 0, 'sale' FROM %2
  UNION ALL
  SELECT r.ledcd, NULL, r.Bildt, r.ntamt, 0, 'purret' FROM RET_TPURM r
  UNION ALL
  SELECT i.ledcd, NULL, i.invdt, i.BillAmt, 0, 'sale' FROM TInvM i
  UNION ALL
  SELECT a.ledcd, NULL, i.invdt, 0, i.BillAmt, 'pur' FROM TMLedgr a JOIN TInvM i
    ON i.commcode IN (%1)
  UNION ALL
  SELECT s.ledcd, NULL, s.invdt, 0, s.BillAmt, 'saleret' FROM RET_TSALM s
  UNION ALL
  SELECT v.PtyCd, NULL, v.TrnDt, CASE WHEN v.EntTy = 'PAY' THEN v.Amont ELSE 0 END,
         CASE WHEN v.EntTy = 'REC' THEN v.Amont ELSE 0 END, CASE WHEN v.EntTy = 'PAY' THEN 'pay' ELSE 'rec' END
    FROM TPayRec v WHERE v.EntTy IN ('PAY', 'REC')
))")
        .arg(commodityCodesOf(QStringLiteral("a")), purchaseAccountFrom(QStringLiteral("p"), QStringLiteral("a")));
}

namespace {

// Sums per account of the movements: opening, debit, credit, in whole
// paise. Binds from, from, to, from, to.
QString accountSumsCte(const QString& ledgerCondition)
{
    return QStringLiteral(R"(s(ledcd, ptype, opening, debit, credit) AS (
  SELECT ledcd, ptype,
         SUM(CASE WHEN dt < ? THEN %1 - %2 ELSE 0 END),
         SUM(CASE WHEN dt >= ? AND dt <= ? THEN %1 ELSE 0 END),
         SUM(CASE WHEN dt >= ? AND dt <= ? THEN %2 ELSE 0 END)
    FROM mv WHERE dt IS NOT NULL %3 GROUP BY ledcd, ptype COLLATE NOCASE))")
        .arg(PaiseOfSql(QStringLiteral("dr")), PaiseOfSql(QStringLiteral("cr")), ledgerCondition);
}

// Sums per ledger: opening, debit, credit, in whole paise, given back in
// rupees. Binds from, from, to, from, to.
QString sumsSql(const QString& ledgerCondition)
{
    return QStringLiteral(R"(WITH %1, %2
SELECT l.ledcd, l.Lednm,
       (%3 + COALESCE(s.opening, 0)) / 100.0,
       COALESCE(s.debit, 0) / 100.0,
       COALESCE(s.credit, 0) / 100.0,
       (%3 + COALESCE(s.opening, 0) + COALESCE(s.debit, 0) - COALESCE(s.credit, 0)) / 100.0
  FROM TMLedgr l LEFT JOIN s ON s.ledcd = l.ledcd)")
        .arg(movementsCte(), accountSumsCte(ledgerCondition), PaiseOfSql(QStringLiteral("l.balop")));
}

QVariantList periodValues(const QDate& from, const QDate& to)
{
    const QString f = data::isoDate(from);
    const QString t = data::isoDate(to);
    return {f, f, t, f, t};
}

LedgerBalance fromRow(const QVariantList& r)
{
    return {r.at(0).toLongLong(), r.at(1).toString(), r.at(2).toDouble(),
            r.at(3).toDouble(),   r.at(4).toDouble(), r.at(5).toDouble()};
}

} // namespace

void fillLedgerBalances(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    data::createScratchTable(db, LedgerBalTable,
                             QStringLiteral("ledcd INTEGER PRIMARY KEY, lednm TEXT COLLATE NOCASE, "
                                            "opening REAL, debit REAL, credit REAL, closing REAL"));
    data::exec(db,
               QStringLiteral("INSERT INTO temp.%1 (ledcd, lednm, opening, debit, credit, closing) ")
                       .arg(data::quoteIdentifier(LedgerBalTable)) +
                   sumsSql({}),
               periodValues(from, to));
}

std::vector<LedgerBalance> ledgerBalances(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    std::vector<LedgerBalance> out;
    for (const QVariantList& r : data::rows(db, sumsSql({}) + QStringLiteral(" ORDER BY l.ledcd"),
                                            periodValues(from, to))) {
        out.push_back(fromRow(r));
    }
    return out;
}

std::vector<PurchaseTypeBalance> purchaseTypeBalances(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    std::vector<PurchaseTypeBalance> out;
    const QString sql = QStringLiteral("WITH %1, %2 SELECT s.ptype, s.opening / 100.0, s.debit / 100.0, s.credit / 100.0, "
                                       "(s.opening + s.debit - s.credit) / 100.0, "
                                       "(SELECT g.gtype FROM TMGroup g WHERE g.\"GROUP\" = s.ptype) "
                                       "FROM s WHERE s.ledcd IS NULL AND s.ptype IS NOT NULL ORDER BY s.ptype")
                            .arg(movementsCte(), accountSumsCte({}));
    for (const QVariantList& r : data::rows(db, sql, periodValues(from, to))) {
        out.push_back({{PurchaseTypeCode, r.at(0).toString(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble(),
                        r.at(4).toDouble()},
                       r.at(5).toString()});
    }
    return out;
}

LedgerBalance ledgerBalance(const QSqlDatabase& db, qint64 ledcd, const QDate& from, const QDate& to)
{
    QVariantList values = periodValues(from, to);
    values << ledcd << ledcd;
    const auto r = data::rows(db, sumsSql(QStringLiteral("AND ledcd = ?")) + QStringLiteral(" WHERE l.ledcd = ?"),
                              values);
    if (r.isEmpty()) {
        return {ledcd, {}, 0, 0, 0, 0};
    }
    return fromRow(r.first());
}

} // namespace mb::books
