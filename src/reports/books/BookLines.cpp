#include "reports/books/BookLines.h"

#include "data/Db.h"
#include "data/Scratch.h"
#include "reports/books/Balances.h"

namespace mb::books {

QString className(BookClass c)
{
    switch (c) {
    case BookClass::PL:
        return QStringLiteral("PL");
    case BookClass::TR:
        return QStringLiteral("TR");
    case BookClass::BL:
        break;
    }
    return QStringLiteral("BL");
}

QString orderColumn(BookOrder order)
{
    switch (order) {
    case BookOrder::Date:
        return QStringLiteral("DT");
    case BookOrder::VoucherNo:
        return QStringLiteral("vov");
    case BookOrder::Party:
        return QStringLiteral("Lednm");
    case BookOrder::Amount:
        return QStringLiteral("Cr");
    case BookOrder::ChequeNo:
        break;
    }
    return QStringLiteral("bilChq");
}

void resetOneAcc(const QSqlDatabase& db)
{
    // `seq` keeps the order of insertion for lines that sort alike.
    data::createScratchTable(db, OneAccTable,
                             QStringLiteral("seq INTEGER PRIMARY KEY, ledcd INTEGER NOT NULL, DT TEXT, "
                                            "Lednm TEXT COLLATE NOCASE, Typ TEXT COLLATE NOCASE, "
                                            "vov TEXT COLLATE NOCASE, bilChq TEXT COLLATE NOCASE, "
                                            "Dr REAL NOT NULL DEFAULT 0, Cr REAL NOT NULL DEFAULT 0, CL REAL, "
                                            "Rmk TEXT COLLATE NOCASE, SrNo TEXT, TTT TEXT COLLATE NOCASE, "
                                            "Con INTEGER, CC REAL, CASH TEXT COLLATE NOCASE, "
                                            "reftxt1 TEXT COLLATE NOCASE, reftxt2 TEXT COLLATE NOCASE"));
}

namespace {

const QString Chosen = QStringLiteral(" IN (SELECT ledcd FROM temp.BookLedgers)");

void chooseLedgers(const QSqlDatabase& db, const QVector<qint64>& ledgers)
{
    data::createScratchTable(db, QStringLiteral("BookLedgers"), QStringLiteral("ledcd INTEGER PRIMARY KEY"));
    for (const qint64 code : ledgers) {
        data::exec(db, QStringLiteral("INSERT INTO temp.BookLedgers (ledcd) VALUES (?) ON CONFLICT DO NOTHING"),
                   {code});
    }
}

// Openings at the cut-off as one grouped sum over the documents before it.
QHash<qint64, double> openings(const QSqlDatabase& db, const QDate& cutOff, bool bankStatement)
{
    const QString c = data::isoDate(cutOff);
    QString before;
    QVariantList values;
    if (bankStatement) {
        // Only what reached the bank: cleared vouchers by their entry date
        // and journal rows by their date; the bills as in every book.
        before = QStringLiteral(
            "SELECT ledcd, dr - cr AS amt FROM mv WHERE kind NOT IN ('pay', 'rec') AND dt < ? "
            "UNION ALL SELECT PtyCd, CASE WHEN EntTy = 'PAY' THEN Amont ELSE -Amont END FROM TPayRec "
            "  WHERE EntTy IN ('PAY', 'REC') AND ChqSt = 'Y' AND EntDt < ? "
            "UNION ALL SELECT PtyCd, CASE WHEN EntTy = 'PAY' THEN Amont ELSE -Amont END FROM TPayRec "
            "  WHERE EntTy IN ('PAY', 'REC') AND jv > 0 AND TrnDt < ?");
        values = {c, c, c};
    } else {
        before = QStringLiteral("SELECT ledcd, dr - cr AS amt FROM mv WHERE dt < ?");
        values = {c};
    }
    const QString sql = QStringLiteral("WITH %1, b(ledcd, amt) AS (%2) "
                                       "SELECT l.ledcd, l.balop + COALESCE((SELECT SUM(b.amt) FROM b WHERE b.ledcd = l.ledcd), 0) "
                                       "FROM TMLedgr l WHERE l.ledcd")
                            .arg(movementsCte(), before) +
                        Chosen;
    QHash<qint64, double> out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        out.insert(r.at(0).toLongLong(), r.at(1).toDouble());
    }
    return out;
}

const QString Insert = QStringLiteral(
    "INSERT INTO temp.OneAcc (ledcd, DT, Typ, TTT, vov, bilChq, Dr, Cr, Rmk, Lednm, Con, reftxt1, reftxt2) ");

void billLines(const QSqlDatabase& db, const BookOptions& o)
{
    const QVariantList period{data::isoDate(o.from), data::isoDate(o.to)};
    if (o.purchases) {
        data::exec(db, Insert + QStringLiteral("SELECT p.ledcd, p.bildt, 'Pur', 'Pur', '-', p.bilno, 0, p.ntamt, p.rmark, p.PTYPE, "
                                               "NULL, NULL, NULL FROM Tpurm p WHERE p.bildt >= ? AND p.bildt <= ? AND p.ledcd") +
                           Chosen,
                   period);
    }
    // The purchase account named as the bill's purchase type, whatever the
    // boxes say: it is that account's own movement.
    data::exec(db, Insert + QStringLiteral("SELECT a.ledcd, p.bildt, 'Pur', 'Pur', '-', p.bilno, p.ntamt, 0, p.rmark, p.lednm, "
                                           "NULL, NULL, NULL FROM Tpurm p JOIN TMLedgr a ON a.Lednm = p.PTYPE "
                                           "WHERE p.bildt >= ? AND p.bildt <= ? AND a.ledcd") +
                       Chosen,
               period);
    if (o.sales) {
        data::exec(db, Insert + QStringLiteral("SELECT r.ledcd, r.Bildt, 'RPU', 'RPU', '-', r.Bilno, r.ntamt, 0, r.rmark, r.Ptype, "
                                               "NULL, NULL, NULL FROM RET_TPURM r WHERE r.Bildt >= ? AND r.Bildt <= ? AND r.ledcd") +
                           Chosen,
                   period);
        data::exec(db, Insert + QStringLiteral("SELECT i.ledcd, i.invdt, 'Sal', 'Sal', '-', CAST(i.invno AS TEXT), i.BillAmt, 0, '', "
                                               "'Sale A/c.', NULL, NULL, NULL FROM TInvM i "
                                               "WHERE i.invdt >= ? AND i.invdt <= ? AND i.ledcd") +
                           Chosen,
                   period);
    }
    // The sales account named as the invoice's commodity, named by the customer.
    data::exec(db, Insert + QStringLiteral("SELECT a.ledcd, i.invdt, 'Sal', 'Sal', '-', CAST(i.invno AS TEXT), 0, i.BillAmt, '', "
                                           "COALESCE(c.Lednm, ''), NULL, NULL, NULL FROM TInvM i "
                                           "JOIN TMLedgr a ON a.Lednm IN (SELECT x.Commodity FROM TExcMst x WHERE x.CommCode = i.commcode) "
                                           "LEFT JOIN TMLedgr c ON c.ledcd = i.ledcd "
                                           "WHERE i.invdt >= ? AND i.invdt <= ? AND a.ledcd") +
                       Chosen,
               period);
    if (o.purchases) {
        data::exec(db, Insert + QStringLiteral("SELECT s.ledcd, s.invdt, 'RSA', 'RSA', '-', CAST(s.invno AS TEXT), 0, s.BillAmt, '', "
                                               "'Sels Return.', NULL, NULL, NULL FROM RET_TSALM s "
                                               "WHERE s.invdt >= ? AND s.invdt <= ? AND s.ledcd") +
                           Chosen,
                   period);
    }
}

// One selection of voucher rows of the chosen ledgers: `condition` on the
// row (from code), `dateColumn` for the line's date and `periodColumn` for
// the period; the amount on the debit side when `debit`.
void voucherLines(const QSqlDatabase& db, const BookOptions& o, const QString& condition, const QString& dateColumn,
                  const QString& periodColumn, bool debit)
{
    const QString amounts = debit ? QStringLiteral("v.Amont, 0") : QStringLiteral("0, v.Amont");
    data::exec(db,
               Insert + QStringLiteral("SELECT v.PtyCd, v.%1, v.EntTy, v.RecTy, CAST(v.VouNo AS TEXT), v.CheNo, %2, v.Descr, "
                                       "a.Lednm, NULLIF(v.Con, 0), v.Reftxt1, v.Reftxt2 FROM TPayRec v JOIN TMLedgr a ON a.ledcd = v.AccCd "
                                       "WHERE %3 AND v.%4 >= ? AND v.%4 <= ? AND v.PtyCd")
                            .arg(dateColumn, amounts, condition, periodColumn) +
                   Chosen,
               {data::isoDate(o.from), data::isoDate(o.to)});
}

void voucherLines(const QSqlDatabase& db, const BookOptions& o)
{
    const QString pay = QStringLiteral("v.EntTy = 'PAY'");
    const QString rec = QStringLiteral("v.EntTy = 'REC'");
    const QString trn = QStringLiteral("TrnDt");
    const QString ent = QStringLiteral("EntDt");
    switch (o.kind) {
    case BookKind::BankReconciliation:
        voucherLines(db, o, pay + QStringLiteral(" AND v.ChqSt = 'N' AND v.EType = 'B'"), trn, trn, false);
        voucherLines(db, o, rec + QStringLiteral(" AND v.ChqSt = 'N' AND v.EType = 'B'"), trn, trn, true);
        return;
    case BookKind::BankStatement:
        for (const bool debit : {true, false}) {
            const QString side = debit ? pay : rec;
            voucherLines(db, o, side + QStringLiteral(" AND v.ChqSt = 'Y'"), ent, ent, debit);
            voucherLines(db, o, side + QStringLiteral(" AND v.jv > 0"), trn, trn, debit);
            voucherLines(db, o, side + QStringLiteral(" AND v.EType <> 'B'"), trn, ent, debit);
        }
        return;
    default:
        voucherLines(db, o, pay, trn, trn, true);
        voucherLines(db, o, rec, trn, trn, false);
        return;
    }
}

} // namespace

double extractDayBook(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o)
{
    const QString f = data::isoDate(o.from);
    const double opening =
        data::scalar(db,
                     QStringLiteral(
                         "SELECT COALESCE((SELECT balop FROM TMLedgr WHERE ledcd = ?), 0)"
                         " - (SELECT COALESCE(SUM(ntamt), 0) FROM Tpurm WHERE perret = 1 AND ledcd = ? AND bildt < ?)"
                         " + (SELECT COALESCE(SUM(ntamt), 0) FROM Tpurm WHERE perret = 0 AND ledcd = ? AND bildt < ?)"
                         " + (SELECT COALESCE(SUM(NtAmt), 0) FROM TSalm WHERE perret = 1 AND Ledcd = ? AND Bildt < ?)"
                         " - (SELECT COALESCE(SUM(NtAmt), 0) FROM TSalm WHERE perret = 0 AND Ledcd = ? AND Bildt < ?)"
                         " + (SELECT COALESCE(SUM(Amont), 0) FROM TPayRec WHERE EntTy = 'PAY' AND PtyCd = ? AND TrnDt < ?)"
                         " - (SELECT COALESCE(SUM(Amont), 0) FROM TPayRec WHERE EntTy = 'REC' AND PtyCd = ? AND TrnDt < ?)"),
                     {ledcd, ledcd, f, ledcd, f, ledcd, f, ledcd, f, ledcd, f, ledcd, f})
            ->toDouble();
    resetOneAcc(db);
    const QVariantList period{f, data::isoDate(o.to)};
    const QString insert =
        QStringLiteral("INSERT INTO temp.OneAcc (ledcd, DT, Typ, TTT, vov, bilChq, Dr, Cr, Rmk, Lednm, CASH, Con) ");
    const QString bills = QStringLiteral(" FROM %1 WHERE perret = %2 AND %3 >= ? AND %3 <= ?");
    if (o.purchases) {
        data::exec(db, insert + QStringLiteral("SELECT ?, bildt, 'Pur', 'Pur', '-', bilno, 0, ntamt, rmark, lednm, cctyp, NULL") +
                           bills.arg(QStringLiteral("Tpurm"), QStringLiteral("1"), QStringLiteral("bildt")),
                   QVariantList{ledcd} + period);
    }
    if (o.sales) {
        data::exec(db, insert + QStringLiteral("SELECT ?, bildt, 'RPU', 'RPU', '-', bilno, ntamt, 0, rmark, PTYPE, cctyp, NULL") +
                           bills.arg(QStringLiteral("Tpurm"), QStringLiteral("0"), QStringLiteral("bildt")),
                   QVariantList{ledcd} + period);
        data::exec(db, insert + QStringLiteral("SELECT ?, Bildt, 'Sal', 'Sal', '-', TRIM(COALESCE(SER, '')) || "
                                               "CASE WHEN length(Bilno) >= 4 THEN CAST(Bilno AS TEXT) ELSE substr('0000' || Bilno, -4, 4) END, NtAmt, 0, rmark, lednm, CCTYP, NULL") +
                           bills.arg(QStringLiteral("TSalm"), QStringLiteral("1"), QStringLiteral("Bildt")),
                   QVariantList{ledcd} + period);
    }
    if (o.purchases) {
        data::exec(db, insert + QStringLiteral("SELECT ?, Bildt, 'RSA', 'RSA', '-', CAST(Bilno AS TEXT), 0, NtAmt, rmark, "
                                               "'Sels Return.', CCTYP, NULL") +
                           bills.arg(QStringLiteral("TSalm"), QStringLiteral("0"), QStringLiteral("Bildt")),
                   QVariantList{ledcd} + period);
    }
    for (const bool pay : {true, false}) {
        data::exec(db,
                   insert + QStringLiteral("SELECT ?, v.TrnDt, v.EntTy, v.RecTy, CAST(v.VouNo AS TEXT), v.CheNo, %1, v.Descr, "
                                           "a.Lednm, NULL, NULLIF(v.Con, 0) FROM TPayRec v JOIN TMLedgr a ON a.ledcd = v.AccCd "
                                           "WHERE v.EntTy = ? AND v.AccCd <> -1 AND v.TrnDt >= ? AND v.TrnDt <= ?")
                                .arg(pay ? QStringLiteral("v.Amont, 0") : QStringLiteral("0, v.Amont")),
                   QVariantList{ledcd, pay ? QStringLiteral("PAY") : QStringLiteral("REC")} + period);
    }
    // A bill on credit stands on both sides.
    data::exec(db, QStringLiteral("INSERT INTO temp.OneAcc (ledcd, DT, Typ, vov, bilChq, Cr, Dr, Rmk, Lednm, TTT, CASH) "
                                  "SELECT ledcd, DT, Typ, vov, bilChq, Dr, Cr, Rmk, Lednm, TTT, CASH FROM temp.OneAcc "
                                  "WHERE CASH = 'R'"));
    return opening;
}

void fillIncomeExpense(const QSqlDatabase& db, const BookOptions& o)
{
    resetOneAcc(db);
    const QVariantList period{data::isoDate(o.from), data::isoDate(o.to)};
    const QString insert = QStringLiteral("INSERT INTO temp.OneAcc (ledcd, DT, Typ, vov, bilChq, Dr, Cr, Rmk, Lednm) ");
    if (o.payments) {
        data::exec(db, insert + QStringLiteral("SELECT 0, bildt, 'Pur', '-', bilno, ntamt, 0, rmark, PTYPE FROM Tpurm "
                                               "WHERE bildt >= ? AND bildt <= ?"),
                   period);
    }
    data::exec(db, insert + QStringLiteral("SELECT 0, Bildt, 'RPU', '-', Bilno, ntamt, 0, rmark, Ptype FROM RET_TPURM "
                                           "WHERE Bildt >= ? AND Bildt <= ?"),
               period);
    if (o.sales) {
        data::exec(db, insert + QStringLiteral("SELECT 0, invdt, 'Sal', '-', CAST(invno AS TEXT), 0, BillAmt, '', 'Sale A/c.' "
                                               "FROM TInvM WHERE invdt >= ? AND invdt <= ?"),
                   period);
    }
    data::exec(db, insert + QStringLiteral("SELECT 0, invdt, 'RSA', '-', CAST(invno AS TEXT), 0, BillAmt, '', 'Sels Return.' "
                                           "FROM RET_TSALM WHERE invdt >= ? AND invdt <= ?"),
               period);
    // The voucher's own row carries its kind (RecTy); its mirror row none.
    const QString vouchers = QStringLiteral(
        "SELECT 0, v.TrnDt, v.EntTy, CAST(v.VouNo AS TEXT), v.CheNo, %1, v.Descr, COALESCE(p.Lednm, '') FROM TPayRec v "
        "LEFT JOIN TMLedgr p ON p.ledcd = v.PtyCd WHERE v.RecTy = ? AND v.TrnDt >= ? AND v.TrnDt <= ?");
    if (o.payments) {
        data::exec(db, insert + vouchers.arg(QStringLiteral("v.Amont, 0")), QVariantList{QStringLiteral("PAY")} + period);
    }
    if (o.receipts) {
        data::exec(db, insert + vouchers.arg(QStringLiteral("0, v.Amont")), QVariantList{QStringLiteral("REC")} + period);
    }
}

QHash<qint64, double> extractBooks(const QSqlDatabase& db, const QVector<qint64>& ledgers, const BookOptions& o)
{
    chooseLedgers(db, ledgers);
    const QDate cutOff = o.kind == BookKind::BankReconciliation ? o.to.addDays(1) : o.from;
    QHash<qint64, double> out = openings(db, cutOff, o.kind == BookKind::BankStatement);
    resetOneAcc(db);
    billLines(db, o);
    voucherLines(db, o);
    return out;
}

} // namespace mb::books
