#include "reports/books/Balances.h"

#include "data/Db.h"
#include "data/Scratch.h"

#include <cmath>

namespace mb::books {

qint64 paiseOf(double rupees)
{
    return std::llround(rupees * 100);
}

double rupeesOf(qint64 paise)
{
    return double(paise) / 100;
}

QString commodityCodesOf(const QString& ledger)
{
    // Neither a commodity's name nor its code is unique: an account named
    // as a commodity takes the invoices of every code that name carries,
    // each invoice once. Names compare as stored, without regard to case.
    return QStringLiteral("SELECT x.CommCode FROM TExcMst x WHERE x.Commodity = %1.Lednm").arg(ledger);
}

QString movementsCte()
{
    // An invoice credits the account named as its commodity once, the
    // account finding it by the codes of the commodities of its name.
    return QStringLiteral(R"(mv(ledcd, dt, dr, cr, kind) AS (
  SELECT p.ledcd, p.bildt, 0, p.ntamt, 'pur' FROM Tpurm p
  UNION ALL
  SELECT a.ledcd, p.bildt, p.ntamt, 0, 'sale' FROM Tpurm p JOIN TMLedgr a ON a.Lednm = p.PTYPE
  UNION ALL
  SELECT r.ledcd, r.Bildt, r.ntamt, 0, 'purret' FROM RET_TPURM r
  UNION ALL
  SELECT i.ledcd, i.invdt, i.BillAmt, 0, 'sale' FROM TInvM i
  UNION ALL
  SELECT a.ledcd, i.invdt, 0, i.BillAmt, 'pur' FROM TMLedgr a JOIN TInvM i
    ON i.commcode IN (%1)
  UNION ALL
  SELECT s.ledcd, s.invdt, 0, s.BillAmt, 'saleret' FROM RET_TSALM s
  UNION ALL
  SELECT v.PtyCd, v.TrnDt, CASE WHEN v.EntTy = 'PAY' THEN v.Amont ELSE 0 END,
         CASE WHEN v.EntTy = 'REC' THEN v.Amont ELSE 0 END, CASE WHEN v.EntTy = 'PAY' THEN 'pay' ELSE 'rec' END
    FROM TPayRec v WHERE v.EntTy IN ('PAY', 'REC')
))")
        .arg(commodityCodesOf(QStringLiteral("a")));
}

namespace {

// Sums per ledger: opening, debit, credit, in whole paise, given back in
// rupees. Binds from, from, to, from, to.
QString sumsSql(const QString& ledgerCondition)
{
    return QStringLiteral(R"(WITH %1,
s(ledcd, opening, debit, credit) AS (
  SELECT ledcd,
         SUM(CASE WHEN dt < ? THEN ROUND(dr * 100) - ROUND(cr * 100) ELSE 0 END),
         SUM(CASE WHEN dt >= ? AND dt <= ? THEN ROUND(dr * 100) ELSE 0 END),
         SUM(CASE WHEN dt >= ? AND dt <= ? THEN ROUND(cr * 100) ELSE 0 END)
    FROM mv WHERE dt IS NOT NULL %2 GROUP BY ledcd)
SELECT l.ledcd, l.Lednm,
       (ROUND(l.balop * 100) + COALESCE(s.opening, 0)) / 100.0,
       COALESCE(s.debit, 0) / 100.0,
       COALESCE(s.credit, 0) / 100.0,
       (ROUND(l.balop * 100) + COALESCE(s.opening, 0) + COALESCE(s.debit, 0) - COALESCE(s.credit, 0)) / 100.0
  FROM TMLedgr l LEFT JOIN s ON s.ledcd = l.ledcd)")
        .arg(movementsCte(), ledgerCondition);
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
