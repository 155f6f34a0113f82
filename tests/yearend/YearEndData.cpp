/*
 * Builds the rows year-end tests start from and compares against. fillYear writes groups, ledgers
 * with opening balances, masters and a year of documents in one transaction, then adds four boxes
 * through addBox, each committed on its own. contentsOf turns a database into every table's rows
 * as sorted text, so a run can be compared before and after; companyRows lists the application
 * database's companies. OpenedCompany opens its own connection to a company database and closes it
 * when it goes out of scope.
 */
#include "YearEndData.h"

#include "common/StartUp.h"
#include "data/Transaction.h"

#include <QUuid>

namespace mb::test {

void addBox(const QSqlDatabase& db, const QString& boxno, int chano)
{
    data::Transaction tx(db);
    // A box on a challan (chano > 0) gets t 'T', series 'A' and chkbx 1; a free box gets t 'F' and
    // nulls. addBox(db, "A00000002", 12) thus ties the box to challan 12 of series A, which
    // fillYear inserts.
    data::exec(db,
               QStringLiteral("INSERT INTO TPacL (boxno, srno, entno, entdt, lot, denno, grade, grwt, trwt, ntwt, cops, "
                              "t, chano, chasr, chkbx) VALUES (?, 1, 1, '2026-05-02', 'L1', '75', 'AA', 22.5, 2.5, 20, "
                              "12, ?, ?, ?, ?)"),
               {boxno, chano > 0 ? QStringLiteral("T") : QStringLiteral("F"), chano,
                chano > 0 ? QVariant(QStringLiteral("A")) : QVariant(), chano > 0 ? QVariant(1) : QVariant()});
    tx.commit();
}

void fillYear(const TestSession& session)
{
    const QSqlDatabase db = session.company();
    {
        data::Transaction tx(db);
        auto run = [&](const char* sql, const QVariantList& values = {}) {
            data::exec(db, QString::fromLatin1(sql), values);
        };
        // Groups 5 (TR) and 6 (PL) back the trading ledger YARN and the profit-and-loss ledger
        // WAGES below.
        run("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('SALES', 5, 'TR'), ('EXPENSES', 6, 'PL')");
        // Openings sit in balop, positive for Dr and negative for Cr, while BalCl, Opdeb and Opcre
        // start at zero.
        run("INSERT INTO TMLedgr (ledcd, Lednm, subcd, gcode, balop, BalCl, Opdeb, Opcre) VALUES "
            "(10, 'RAVI TRADERS', 1, 2, 1000, 0, 0, 0), (11, 'POY SUPPLIERS', 2, 3, -500, 0, 0, 0), "
            "(12, 'CASH', 3, 4, 200, 0, 0, 0), (13, 'YARN', 0, 5, 0, 0, 0, 0), "
            "(14, 'PURCHASE A/C', 0, 1, 50, 0, 0, 0), (15, 'WAGES', 0, 6, 0, 0, 0, 0)");
        // Masters that come over as they are.
        run("INSERT INTO lotmst (lot, denno, qual) VALUES ('L1', '75', 'SD')");
        run("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (0, 'G', 'AA', 'FIRST'), (5, 'P', 'A', NULL)");
        run("INSERT INTO TMItem (ITENO, ITENM, ITEUN, ITEOP, ITECR) VALUES (1, 'TUBES', 'NOS', 10, 40)");
        run("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
            "VALUES (1, 'YARN', 5402, 0, 0, 0, 0, 12)");
        run("UPDATE ConMst SET SrNo = 3 WHERE TYPE = 'Dep'");
        // The year's documents: a purchase and its return, a challan with
        // its invoice and series, a sale return, a raw-material bill with a
        // bought box, a receipt, a payment of wages and one more dated after
        // the year's end (each voucher as its two rows).
        run("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) "
            "VALUES (1, 'PURCHASE A/C', 'B-7', '2026-05-10', 11, 'POY SUPPLIERS', 300)");
        run("INSERT INTO Tpurl (entno, lineno, iteno, itqty, irate, itamt) VALUES (1, 1, 1, 30, 10, 300)");
        run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, type) VALUES (1, 'R-1', '2026-05-11', 11, '1')");
        run("INSERT INTO TpurlPoy (entno, boxno, ntwt) VALUES (1, 77, 30)");
        run("INSERT INTO NoMst (TYPE, SERIES, ChallanTp, NOm) VALUES ('CHA', 'A', 'F', 12)");
        run("INSERT INTO TChalM (chano, sr, chkchl, chadt, invno, ledcd, lot, TotBox, ntwt) "
            "VALUES (12, 'A', 1, '2026-06-01', 12, 10, 'L1', 1, 20)");
        run("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES (12, 'A', '2026-06-01', 10, 5402, 2000)");
        run("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, TrnDt, Amont) VALUES "
            "(1, 1, 12, 10, 'REC', 'C', '2026-07-01', 700), (1, 1, 10, 12, 'PAY', 'C', '2026-07-01', 700), "
            "(2, 2, 12, 15, 'PAY', 'C', '2026-08-01', 150), (2, 2, 15, 12, 'REC', 'C', '2026-08-01', 150), "
            "(3, 3, 12, 15, 'PAY', 'C', '2027-04-05', 25), (3, 3, 15, 12, 'REC', 'C', '2027-04-05', 25)");
        run("INSERT INTO RET_TPURM (entno, ledcd, Bilno, Bildt, ntamt) VALUES (1, 11, 'B-7', '2026-05-20', 100)");
        run("INSERT INTO RET_TSALM (entno, ledcd, invno, sr, invdt, BillAmt) VALUES (1, 10, 12, 'A', '2026-06-10', 200)");
        // The customer's running balances carry the 700 receipt as a credit, as the REC row for
        // PtyCd 10 posts it in the cash book.
        run("UPDATE TMLedgr SET BalCl = -700, Opcre = -700 WHERE ledcd = 10");
        run("INSERT INTO TubeAcc (PDate, Destype, ledcd, Tube) VALUES ('2026-06-01', 'SENT', 10, 12)");
        tx.commit();
    }
    addBox(db, QStringLiteral("A00000001"));
    addBox(db, QStringLiteral("A00000002"), 12);
    addBox(db, QStringLiteral("B00000003"));
    addBox(db, QStringLiteral("@C001234"));
}

QHash<QString, QStringList> contentsOf(const QSqlDatabase& db)
{
    QHash<QString, QStringList> contents;
    for (const QString& table : data::tableNames(db)) {
        // Rows are sorted so that the comparison does not depend on the order SELECT * returns
        // them in.
        QStringList rows = test::rowsAsText(db, QStringLiteral("SELECT * FROM %1").arg(data::quoteIdentifier(table)));
        rows.sort();
        contents.insert(table, rows);
    }
    return contents;
}

QStringList companyRows(const QSqlDatabase& app)
{
    QStringList out;
    for (const QVariantList& r : data::rows(app, QStringLiteral("SELECT comcd, comnm, per1, per2 FROM commst ORDER BY comcd"))) {
        out.append(QStringLiteral("%1|%2|%3|%4").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(),
                                                      r.at(3).toString()));
    }
    return out;
}

OpenedCompany::OpenedCompany(const QString& dataFolder, const QString& code)
    : name_(QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    data::openDatabase(name_, companyDbPath(dataFolder, code), data::DbKind::Company);
}

OpenedCompany::~OpenedCompany()
{
    // Closing by the same name ends the connection when the object leaves scope.
    data::closeDatabase(name_);
}

QSqlDatabase OpenedCompany::db() const
{
    // Passing false fetches the named connection without trying to open it again.
    return QSqlDatabase::database(name_, false);
}

} // namespace mb::test
