#include "reports/books/BookLines.h"

#include "common/Runtime.h"
#include "data/Db.h"
#include "data/RowCursor.h"
#include "data/Scratch.h"
#include "reports/books/Balances.h"

#include <algorithm>
#include <unordered_map>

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
    // A group's books read their ledgers' lines one ledger at a time.
    data::exec(db, QStringLiteral("CREATE INDEX temp.OneAcc_ledger ON OneAcc (ledcd, seq)"));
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

// The ledgers a statement is about: those of temp.BookLedgers, or one
// ledger bound as a value.
struct Ledgers {
    QString condition; // follows a ledger code column
    QVariantList values;
};

Ledgers chosenLedgers()
{
    return {Chosen, {}};
}

Ledgers oneLedger(qint64 ledcd)
{
    return {QStringLiteral(" = ?"), {ledcd}};
}

// Openings at the cut-off: the ledgers' documents before it (each moving
// its ledger as Balances.h says), every kind found through its index by
// ledger, summed per ledger onto the master's opening.
QHash<qint64, double> openings(const QSqlDatabase& db, const QDate& cutOff, bool bankStatement, const Ledgers& ledgers)
{
    const QString c = data::isoDate(cutOff);
    QStringList kinds;
    QVariantList values;
    const auto add = [&](const QString& body) {
        kinds << body + ledgers.condition;
        values << c;
        values += ledgers.values;
    };
    add(QStringLiteral("SELECT p.ledcd, -p.ntamt FROM Tpurm p WHERE p.bildt < ? AND p.ledcd"));
    add(QStringLiteral("SELECT a.ledcd, p.ntamt FROM %1 WHERE p.bildt < ? AND a.ledcd")
            .arg(purchaseAccountFrom(QStringLiteral("p"), QStringLiteral("a"))));
    add(QStringLiteral("SELECT r.ledcd, r.ntamt FROM RET_TPURM r WHERE r.Bildt < ? AND r.ledcd"));
    add(QStringLiteral("SELECT i.ledcd, i.BillAmt FROM TInvM i WHERE i.invdt < ? AND i.ledcd"));
    add(QStringLiteral("SELECT a.ledcd, -i.BillAmt FROM TMLedgr a JOIN TInvM i ON i.commcode IN (%1) WHERE i.invdt < ? AND a.ledcd")
            .arg(commodityCodesOf(QStringLiteral("a"))));
    add(QStringLiteral("SELECT s.ledcd, -s.BillAmt FROM RET_TSALM s WHERE s.invdt < ? AND s.ledcd"));
    const QString voucher = QStringLiteral("SELECT v.PtyCd, CASE WHEN v.EntTy = 'PAY' THEN v.Amont ELSE -v.Amont END FROM TPayRec v "
                                           "WHERE v.EntTy IN ('PAY', 'REC') AND ");
    if (bankStatement) {
        // Only what reached the bank: cleared vouchers by their entry date
        // and journal rows by their date; the bills as in every book.
        add(voucher + QStringLiteral("v.ChqSt = 'Y' AND v.EntDt < ? AND v.PtyCd"));
        add(voucher + QStringLiteral("v.jv > 0 AND v.TrnDt < ? AND v.PtyCd"));
    } else {
        add(voucher + QStringLiteral("v.TrnDt < ? AND v.PtyCd"));
    }
    // Summed in whole paise (Balances.h). Each ledger's sum is a subquery
    // of its own: a grouped sum joined to the ledgers would be sorted and
    // copied into a scratch b-tree on every call, whose pages the heap
    // takes and gives back each time, most of the cost of one ledger's
    // book. For one ledger the subquery reads its documents in place; for
    // many, SQLite indexes their documents once.
    const QString sql = QStringLiteral("WITH b(ledcd, amt) AS (%1) "
                                       "SELECT l.ledcd, (%2 + COALESCE((SELECT SUM(%3) FROM b WHERE b.ledcd = l.ledcd), 0)) "
                                       "/ 100.0 FROM TMLedgr l WHERE l.ledcd")
                            .arg(kinds.join(QStringLiteral(" UNION ALL ")), PaiseOfSql(QStringLiteral("l.balop")),
                                 PaiseOfSql(QStringLiteral("amt"))) +
                        ledgers.condition;
    QHash<qint64, double> out;
    for (const QVariantList& r : data::rows(db, sql, values + ledgers.values)) {
        out.insert(r.at(0).toLongLong(), r.at(1).toDouble());
    }
    return out;
}

QDate cutOffDate(const BookOptions& o)
{
    return o.kind == BookKind::BankReconciliation ? o.to.addDays(1) : o.from;
}

// The statement of the book lines of the ledgers for the options' kind and
// period: one SELECT of every kind of document, each line with its ledger
// (ledcd) and, to keep lines that sort alike in a fixed order, the number
// of its selection (src) and its row in the source table (rid). The
// columns are those of OneAcc, as its column types would hold them.
struct LinesSelect {
    QString sql;
    QVariantList values;
};

class LinesBuilder {
public:
    LinesBuilder(const BookOptions& o, const Ledgers& ledgers) : o_(o), ledgers_(ledgers) {}

    // One selection: `body` is "SELECT <ledcd>, DT, Typ, TTT, vov, bilChq,
    // Dr, Cr, Rmk, Lednm, Con, reftxt1, reftxt2, rid FROM ... WHERE ..."
    // ending in the ledger code column; two values bind the period.
    void add(const QString& body)
    {
        ++src_;
        if (!s_.sql.isEmpty()) {
            s_.sql += QStringLiteral(" UNION ALL ");
        }
        s_.sql += QStringLiteral("SELECT %1 AS src, * FROM (%2%3)").arg(src_).arg(body, ledgers_.condition);
        s_.values << data::isoDate(o_.from) << data::isoDate(o_.to);
        s_.values += ledgers_.values;
    }
    LinesSelect result() const { return s_; }

private:
    const BookOptions& o_;
    Ledgers ledgers_;
    LinesSelect s_;
    int src_ = 0;
};

const QString LineColumns = QStringLiteral(
    "ledcd, DT, Typ, TTT, vov, bilChq, Dr, Cr, Rmk, Lednm, Con, reftxt1, reftxt2");

void billLines(LinesBuilder& b, const BookOptions& o)
{
    const QString cols = QStringLiteral(
        "SELECT %1 AS ledcd, %2 AS DT, '%3' AS Typ, '%3' AS TTT, '-' AS vov, CAST(%4 AS TEXT) AS bilChq, %5 AS Dr, %6 AS Cr, "
        "%7 AS Rmk, %8 AS Lednm, NULL AS Con, NULL AS reftxt1, NULL AS reftxt2, %9 AS rid ");
    if (o.purchases) {
        b.add(cols.arg(QStringLiteral("p.ledcd"), QStringLiteral("p.bildt"), QStringLiteral("Pur"), QStringLiteral("p.bilno"),
                       QStringLiteral("0"), QStringLiteral("p.ntamt"), QStringLiteral("p.rmark"), QStringLiteral("p.PTYPE"),
                       QStringLiteral("p.rowid")) +
              QStringLiteral("FROM Tpurm p WHERE p.bildt >= ? AND p.bildt <= ? AND p.ledcd"));
    }
    // The bill's purchase account (Balances.h), whatever the boxes say: it
    // is that account's own movement.
    b.add(cols.arg(QStringLiteral("a.ledcd"), QStringLiteral("p.bildt"), QStringLiteral("Pur"), QStringLiteral("p.bilno"),
                   QStringLiteral("p.ntamt"), QStringLiteral("0"), QStringLiteral("p.rmark"), QStringLiteral("p.lednm"),
                   QStringLiteral("p.rowid")) +
          QStringLiteral("FROM %1 WHERE p.bildt >= ? AND p.bildt <= ? AND a.ledcd")
              .arg(purchaseAccountFrom(QStringLiteral("p"), QStringLiteral("a"))));
    if (o.sales) {
        b.add(cols.arg(QStringLiteral("r.ledcd"), QStringLiteral("r.Bildt"), QStringLiteral("RPU"), QStringLiteral("r.Bilno"),
                       QStringLiteral("r.ntamt"), QStringLiteral("0"), QStringLiteral("r.rmark"), QStringLiteral("r.Ptype"),
                       QStringLiteral("r.rowid")) +
              QStringLiteral("FROM RET_TPURM r WHERE r.Bildt >= ? AND r.Bildt <= ? AND r.ledcd"));
        b.add(cols.arg(QStringLiteral("i.ledcd"), QStringLiteral("i.invdt"), QStringLiteral("Sal"), QStringLiteral("i.invno"),
                       QStringLiteral("i.BillAmt"), QStringLiteral("0"), QStringLiteral("''"), QStringLiteral("'Sale A/c.'"),
                       QStringLiteral("i.rowid")) +
              QStringLiteral("FROM TInvM i WHERE i.invdt >= ? AND i.invdt <= ? AND i.ledcd"));
    }
    // The sales account named as the invoice's commodity (the first entered
    // of its code's), named by the customer. The account finds its invoices
    // by the codes of its commodity (commodityCodesOf), so a party's book
    // reads no invoice here and an invoice credits one account at the most;
    // an invoice whose code has no commodity row credits no account.
    b.add(cols.arg(QStringLiteral("a.ledcd"), QStringLiteral("i.invdt"), QStringLiteral("Sal"), QStringLiteral("i.invno"),
                   QStringLiteral("0"), QStringLiteral("i.BillAmt"), QStringLiteral("''"), QStringLiteral("COALESCE(c.Lednm, '')"),
                   QStringLiteral("i.rowid")) +
          QStringLiteral("FROM TMLedgr a JOIN TInvM i ON i.commcode IN (%1) "
                         "LEFT JOIN TMLedgr c ON c.ledcd = i.ledcd WHERE i.invdt >= ? AND i.invdt <= ? AND a.ledcd")
              .arg(commodityCodesOf(QStringLiteral("a"))));
    if (o.purchases) {
        b.add(cols.arg(QStringLiteral("s.ledcd"), QStringLiteral("s.invdt"), QStringLiteral("RSA"), QStringLiteral("s.invno"),
                       QStringLiteral("0"), QStringLiteral("s.BillAmt"), QStringLiteral("''"), QStringLiteral("'Sels Return.'"),
                       QStringLiteral("s.rowid")) +
              QStringLiteral("FROM RET_TSALM s WHERE s.invdt >= ? AND s.invdt <= ? AND s.ledcd"));
    }
}

// One selection of voucher rows of the ledgers: `condition` on the row
// (from code), `dateColumn` for the line's date and `periodColumn` for the
// period; the amount on the debit side when `debit`.
void voucherLines(LinesBuilder& b, const QString& condition, const QString& dateColumn, const QString& periodColumn,
                  bool debit)
{
    const QString amounts = debit ? QStringLiteral("v.Amont AS Dr, 0 AS Cr") : QStringLiteral("0 AS Dr, v.Amont AS Cr");
    b.add(QStringLiteral("SELECT v.PtyCd AS ledcd, v.%1 AS DT, v.EntTy AS Typ, v.RecTy AS TTT, CAST(v.VouNo AS TEXT) AS vov, "
                         "v.CheNo AS bilChq, %2, v.Descr AS Rmk, a.Lednm AS Lednm, NULLIF(v.Con, 0) AS Con, "
                         "v.Reftxt1 AS reftxt1, v.Reftxt2 AS reftxt2, v.rowid AS rid FROM TPayRec v JOIN TMLedgr a ON a.ledcd = v.AccCd "
                         "WHERE %3 AND v.%4 >= ? AND v.%4 <= ? AND v.PtyCd")
              .arg(dateColumn, amounts, condition, periodColumn));
}

void voucherLines(LinesBuilder& b, const BookOptions& o)
{
    const QString pay = QStringLiteral("v.EntTy = 'PAY'");
    const QString rec = QStringLiteral("v.EntTy = 'REC'");
    const QString trn = QStringLiteral("TrnDt");
    const QString ent = QStringLiteral("EntDt");
    switch (o.kind) {
    case BookKind::BankReconciliation:
        voucherLines(b, pay + QStringLiteral(" AND v.ChqSt = 'N' AND v.EType = 'B'"), trn, trn, false);
        voucherLines(b, rec + QStringLiteral(" AND v.ChqSt = 'N' AND v.EType = 'B'"), trn, trn, true);
        return;
    case BookKind::BankStatement:
        for (const bool debit : {true, false}) {
            const QString side = debit ? pay : rec;
            voucherLines(b, side + QStringLiteral(" AND v.ChqSt = 'Y'"), ent, ent, debit);
            voucherLines(b, side + QStringLiteral(" AND v.jv > 0"), trn, trn, debit);
            voucherLines(b, side + QStringLiteral(" AND v.EType <> 'B'"), trn, ent, debit);
        }
        return;
    default:
        voucherLines(b, pay, trn, trn, true);
        voucherLines(b, rec, trn, trn, false);
        return;
    }
}

LinesSelect linesSelect(const BookOptions& o, const Ledgers& ledgers)
{
    LinesBuilder b(o, ledgers);
    billLines(b, o);
    voucherLines(b, o);
    return b.result();
}

} // namespace

double extractDayBook(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o)
{
    const QString f = data::isoDate(o.from);
    // Summed in whole paise (Balances.h).
    const double opening =
        data::scalar(db,
                     QStringLiteral(
                         "SELECT (COALESCE((SELECT %1 FROM TMLedgr WHERE ledcd = ?), 0)"
                         " - (SELECT COALESCE(SUM(%2), 0) FROM Tpurm WHERE perret = 1 AND ledcd = ? AND bildt < ?)"
                         " + (SELECT COALESCE(SUM(%2), 0) FROM Tpurm WHERE perret = 0 AND ledcd = ? AND bildt < ?)"
                         " + (SELECT COALESCE(SUM(%3), 0) FROM TSalm WHERE perret = 1 AND Ledcd = ? AND Bildt < ?)"
                         " - (SELECT COALESCE(SUM(%3), 0) FROM TSalm WHERE perret = 0 AND Ledcd = ? AND Bildt < ?)"
                         " + (SELECT COALESCE(SUM(%4), 0) FROM TPayRec WHERE EntTy = 'PAY' AND PtyCd = ? AND TrnDt < ?)"
                         " - (SELECT COALESCE(SUM(%4), 0) FROM TPayRec WHERE EntTy = 'REC' AND PtyCd = ? AND TrnDt < ?)"
                         ") / 100.0")
                         .arg(PaiseOfSql(QStringLiteral("balop")), PaiseOfSql(QStringLiteral("ntamt")),
                              PaiseOfSql(QStringLiteral("NtAmt")), PaiseOfSql(QStringLiteral("Amont"))),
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
        // Named by the bill's purchase account (Balances.h).
        data::exec(db, insert + QStringLiteral("SELECT 0, p.bildt, 'Pur', '-', p.bilno, p.ntamt, 0, p.rmark, "
                                               "COALESCE(a.Lednm, p.PTYPE) FROM %1 WHERE p.bildt >= ? AND p.bildt <= ?")
                                    .arg(purchaseAccountFrom(QStringLiteral("p"), QStringLiteral("a"))),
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
    QHash<qint64, double> out = openings(db, cutOffDate(o), o.kind == BookKind::BankStatement, chosenLedgers());
    resetOneAcc(db);
    const LinesSelect lines = linesSelect(o, chosenLedgers());
    // Inserted in the order of the selections and of the source rows, so
    // that `seq` keeps lines that sort alike in that order.
    data::exec(db,
               QStringLiteral("INSERT INTO temp.OneAcc (%1) SELECT %1 FROM (%2) ORDER BY src, rid").arg(LineColumns, lines.sql),
               lines.values);
    return out;
}

double ledgerOpening(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o)
{
    return openings(db, cutOffDate(o), o.kind == BookKind::BankStatement, oneLedger(ledcd)).value(ledcd);
}

namespace {

// Texts compare as SQLite's NOCASE does: A to Z as a to z, nothing else.
int compareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z') {
            x += u'a' - u'A';
        }
        if (y >= u'A' && y <= u'Z') {
            y += u'a' - u'A';
        }
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// What a line is sorted by besides its date. A Null sorts before any text.
struct SortKey {
    QString typ;
    bool keyNull = false;
    QString keyText;
    double keyNumber = 0;
    qint64 tie1 = 0;
    qint64 tie2 = 0;
};

// The statement of the book lines of the ledgers as their books print
// them, before sorting: `from` gives the lines with their ledger (ledcd)
// and `tie` their order among lines that sort alike. Vouchers without a
// kind of their own (the other side of a payment or receipt) and contra
// legs take the kind seen from this ledger; texts compare as OneAcc's
// columns do, without regard to case. Each row: ledcd, DT, Lednm, TTT,
// vov, bilChq, Dr, Cr, Rmk, Typ, the sort column, tie1, tie2; with "Sum
// Party" ledcd, Lednm and, by ledger and name, the sums of the positive
// Dr, the negative Dr, the positive Cr and the negative Cr: the lines of
// one sign of one side all stand on one side of the book (BookEntry), so each
// sum stands where each of its lines does.
QString bookStatement(const BookOptions& o, const QString& from, const QString& tie)
{
    QString filter;
    if (!o.payments) {
        filter += QStringLiteral(" AND NOT COALESCE(TTT = 'PAY' OR (Con > 0 AND Cr > Dr), 0)");
    }
    if (!o.receipts) {
        filter += QStringLiteral(" AND NOT COALESCE(TTT = 'REC' OR (Con > 0 AND Cr < Dr), 0)");
    }
    const QString book = QStringLiteral(
        "WITH book AS (SELECT ledcd, DT, Lednm COLLATE NOCASE AS Lednm, Typ, "
        "  (CASE WHEN Con > 0 AND Cr < Dr THEN 'REC' WHEN Con > 0 AND Cr > Dr THEN 'PAY' "
        "        WHEN TTT IS NULL AND Con IS NULL AND Typ = 'REC' COLLATE NOCASE THEN 'PAY' "
        "        WHEN TTT IS NULL AND Con IS NULL AND Typ = 'PAY' COLLATE NOCASE THEN 'REC' ELSE TTT END) COLLATE NOCASE AS TTT, "
        "  vov, bilChq, Dr, Cr, Rmk, Con, %1 FROM %2) ")
                             .arg(tie, from);
    if (o.sumParty) {
        // Each amount at the paisa its line prints (Balances.h).
        return book + QStringLiteral("SELECT ledcd, Lednm, SUM(CASE WHEN dr > 0 THEN dr ELSE 0 END) / 100.0, "
                                     "SUM(CASE WHEN dr < 0 THEN dr ELSE 0 END) / 100.0, "
                                     "SUM(CASE WHEN cr > 0 THEN cr ELSE 0 END) / 100.0, "
                                     "SUM(CASE WHEN cr < 0 THEN cr ELSE 0 END) / 100.0 "
                                     "FROM (SELECT ledcd, Lednm, %2 AS dr, %3 AS cr FROM book WHERE 1%1) "
                                     "GROUP BY ledcd, Lednm ORDER BY ledcd, Lednm")
                          .arg(filter, PaiseOfSql(QStringLiteral("Dr")), PaiseOfSql(QStringLiteral("Cr")));
    }
    // Read as the documents give them and sorted here: the sort of a long
    // book costs SQLite more than the reading.
    return book + QStringLiteral("SELECT ledcd, DT, Lednm, TTT, vov, bilChq, Dr, Cr, Rmk, Typ, %1, tie1, tie2 FROM book WHERE 1%2")
                      .arg(orderColumn(o.order), filter);
}

// One ledger's lines as they are read, with what each sorts by.
class LedgerReading {
public:
    explicit LedgerReading(const BookOptions& o)
        : o_(&o), column_(orderColumn(o.order)), numeric_(o.order == BookOrder::Amount)
    {
    }

    // Takes the cursor's row of bookStatement().
    void add(const data::RowCursor& c);
    // The lines in the book's order; the reading is spent.
    std::vector<BookLine> take();

private:
    const BookOptions* o_;
    QString column_;
    bool numeric_;
    std::vector<BookLine> lines_;
    std::vector<SortKey> keys_;
    BookLine previous_;
    QString previousTyp_;
};

void LedgerReading::add(const data::RowCursor& c)
{
    if (o_->sumParty) {
        BookLine& x = lines_.emplace_back();
        x.date = QStringLiteral("00-00-0000");
        x.account = c.text(1);
        x.type = QStringLiteral("");
        x.voucher = QStringLiteral("0");
        x.billCheque = QStringLiteral("");
        // Each side the sum of what the plain book puts on it.
        BookEntry e;
        e.place(c.real(2), true);
        e.place(c.real(3), true);
        e.place(c.real(4), false);
        e.place(c.real(5), false);
        x.dr = e.dr.value();
        x.cr = e.cr.value();
        x.narration = QStringLiteral("");
        return;
    }
    BookLine& x = lines_.emplace_back();
    SortKey& k = keys_.emplace_back();
    // A date, an account or a kind is often the line before's: kept
    // shared rather than made again.
    x.date = c.text(1, previous_.date);
    x.account = c.text(2, previous_.account);
    x.type = c.text(3, previous_.type);
    x.voucher = c.text(4);
    x.billCheque = c.text(5);
    x.dr = c.real(6);
    x.cr = c.real(7);
    x.narration = c.text(8, previous_.narration);
    k.typ = c.text(9, previousTyp_);
    k.keyNull = c.isNull(10);
    if (numeric_) {
        k.keyNumber = c.real(10);
    } else if (column_ == QLatin1String("bilChq")) {
        k.keyText = x.billCheque;
    } else if (column_ == QLatin1String("vov")) {
        k.keyText = x.voucher;
    } else if (column_ == QLatin1String("Lednm")) {
        k.keyText = x.account;
    } else {
        k.keyText = x.date;
    }
    k.tie1 = c.integer(11);
    k.tie2 = c.integer(12);
    previous_.date = x.date;
    previous_.account = x.account;
    previous_.type = x.type;
    previous_.narration = x.narration;
    previousTyp_ = k.typ;
}

std::vector<BookLine> LedgerReading::take()
{
    std::vector<BookLine> lines = std::move(lines_);
    const std::vector<SortKey> keys = std::move(keys_);
    if (o_->sumParty) {
        return lines;
    }
    // Date (as stored), kind Z-A, the chosen column (the date as stored,
    // any other text without regard to case, the amount as a number), then
    // the documents' own order.
    const bool byDate = column_ == QLatin1String("DT");
    const bool numeric = numeric_;
    const auto keyOrder = [&](const SortKey& a, const SortKey& b) {
        if (a.keyNull != b.keyNull) {
            return a.keyNull ? -1 : 1;
        }
        if (numeric) {
            return a.keyNumber < b.keyNumber ? -1 : a.keyNumber > b.keyNumber ? 1 : 0;
        }
        return byDate ? a.keyText.compare(b.keyText) : compareNoCase(a.keyText, b.keyText);
    };
    std::vector<int> order(lines.size());
    for (int i = 0; i < int(order.size()); ++i) {
        order[i] = i;
    }
    const bool descending = o_->descending;
    std::sort(order.begin(), order.end(), [&](int i, int j) {
        if (const int d = lines[i].date.compare(lines[j].date)) {
            return d < 0;
        }
        const SortKey& a = keys[i];
        const SortKey& b = keys[j];
        if (const int d = compareNoCase(a.typ, b.typ)) {
            return d > 0;
        }
        if (const int d = keyOrder(a, b)) {
            return descending ? d > 0 : d < 0;
        }
        return a.tie1 != b.tie1 ? a.tie1 < b.tie1 : a.tie2 < b.tie2;
    });
    // Into that order in place, each line moved once along its cycle (a
    // long book's lines are not copied into new memory again).
    for (int i = 0; i < int(order.size()); ++i) {
        if (order[i] == i) {
            continue;
        }
        BookLine first = std::move(lines[i]);
        int j = i;
        for (;;) {
            const int k = order[j];
            order[j] = j;
            if (k == i) {
                lines[j] = std::move(first);
                break;
            }
            lines[j] = std::move(lines[k]);
            j = k;
        }
    }
    return lines;
}

const QString DocumentsTie = QStringLiteral("src AS tie1, rid AS tie2");

} // namespace

std::vector<BookLine> ledgerBookLines(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o, LineSource source)
{
    QString sql;
    QVariantList values;
    if (source == LineSource::OneAcc) {
        sql = bookStatement(o, QStringLiteral("temp.OneAcc WHERE ledcd = ?"), QStringLiteral("seq AS tie1, 0 AS tie2"));
        values = {ledcd};
    } else {
        const LinesSelect lines = linesSelect(o, oneLedger(ledcd));
        sql = bookStatement(o, QStringLiteral("(%1)").arg(lines.sql), DocumentsTie);
        values = lines.values;
    }
    LedgerReading reading(o);
    data::RowCursor c(db, sql, values);
    while (c.next()) {
        reading.add(c);
    }
    return reading.take();
}

LedgerBooks readLedgerBooks(const QSqlDatabase& db, const QVector<qint64>& ledgers, const BookOptions& o)
{
    chooseLedgers(db, ledgers);
    LedgerBooks out;
    out.openings = openings(db, cutOffDate(o), o.kind == BookKind::BankStatement, chosenLedgers());
    // One statement for every ledger, each line read into its ledger's
    // book: no scratch table written and read back ledger by ledger.
    const LinesSelect lines = linesSelect(o, chosenLedgers());
    std::unordered_map<qint64, LedgerReading> readings;
    data::RowCursor c(db, bookStatement(o, QStringLiteral("(%1)").arg(lines.sql), DocumentsTie), lines.values);
    while (c.next()) {
        readings.try_emplace(c.integer(0), o).first->second.add(c);
    }
    for (auto& [ledcd, reading] : readings) {
        out.lines.emplace(ledcd, reading.take());
    }
    return out;
}

} // namespace mb::books
