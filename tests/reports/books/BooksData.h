#pragma once
// One small company for the account books: a customer, a supplier, a bank,
// cash, a sales account named as the commodity, a purchase account named
// as a purchase type, an expense; purchases (one of a type without a
// ledger), invoices, a purchase return, sale returns, payments, a receipt,
// a contra and a journal voucher, on both sides of May 2026.

#include "data/Db.h"

#include <QDate>

namespace mb::test {

enum BooksLedger : qint64 {
    Ravi = 101,   // customer, opening 1000 Dr
    Shah = 102,   // supplier, opening 500 Cr
    Bank = 103,   // STATE BANK, opening 20000 Dr
    Cash = 104,   // opening 3000 Dr
    Yarn = 105,   // COTTON YARN, the sales account of the commodity
    General = 106, // GENERAL, the purchase account of that type
    Wages = 107,
};

inline const QDate BooksFrom(2026, 5, 1);
inline const QDate BooksTo(2026, 5, 31);

inline void addBooksData(const QSqlDatabase& db)
{
    using data::exec;
    exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES "
                            "('COTTON', 5, 'TR', 1), ('EXPENSES', 6, 'PL', NULL)"));
    const QVariantList ledgers[] = {
        {Ravi, "RAVI TRADERS", 2, 1, 1000, "9876543210"},
        {Shah, "SHAH COTTON", 3, 2, -500, ""},
        {Bank, "STATE BANK", 4, 4, 20000, ""},
        {Cash, "CASH", 4, 3, 3000, ""},
        {Yarn, "COTTON YARN", 1, 0, 0, ""},
        {General, "GENERAL", 1, 0, 0, ""},
        {Wages, "WAGES", 6, 0, 0, ""},
    };
    for (const QVariantList& l : ledgers) {
        exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop, OtherD) VALUES (?, ?, ?, ?, ?, ?)"),
             l);
    }
    exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                            "VALUES (1, 'COTTON YARN', 5205, 0, 0, 0, 0, 0)"));
    const QVariantList purchases[] = {
        {1, "GENERAL", "A1", "2026-04-10", Shah, 1200, "OPENING STOCK"},
        {2, "COTTON", "A2", "2026-05-05", Shah, 5000, "RAW COTTON"},
        {3, "GENERAL", "A3", "2026-05-31", Shah, 800, ""},
        {4, "GENERAL", "A4", "2026-06-01", Shah, 999, ""},
    };
    for (const QVariantList& p : purchases) {
        exec(db, QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) "
                                "VALUES (?, ?, ?, ?, ?, 'SHAH COTTON', ?, ?)"),
             p);
    }
    exec(db, QStringLiteral("INSERT INTO RET_TPURM (entno, ledcd, lednm, Bilno, Bildt, Ptype, ntamt, rmark) "
                            "VALUES (1, ?, 'SHAH COTTON', 'R1', '2026-05-10', 'COTTON', 300, 'SHORT WEIGHT')"),
         {Shah});
    const QVariantList invoices[] = {
        {11, "2026-04-20", 2500}, {12, "2026-05-01", 4000}, {13, "2026-05-15", 1500}};
    for (const QVariantList& i : invoices) {
        exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES (?, 'A', ?, ?, 5205, ?)"),
             {i.at(0), i.at(1), Ravi, i.at(2)});
    }
    exec(db, QStringLiteral("INSERT INTO RET_TSALM (entno, ledcd, invno, sr, invdt, BillAmt) VALUES "
                            "(1, ?, 11, 'A', '2026-04-25', 200), (2, ?, 12, 'A', '2026-05-20', 100)"),
         {Ravi, Ravi});
    // EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, EntDt, TrnDt, CheNo, Amont, Descr, Con, jv, ChqSt
    const QVariantList vouchers[] = {
        // payment to the supplier in cash, before the period, and its mirror row
        {1, 1, Cash, Shah, "PAY", "PAY", "C", "2026-04-15", "2026-04-15", "", 500, "ADVANCE", 0, 0, QVariant()},
        {1, 1, Shah, Cash, "REC", QVariant(), "C", QVariant(), "2026-04-15", "", 500, "ADVANCE", 0, 0, QVariant()},
        // receipt from the customer into the bank, cleared
        {2, 1, Bank, Ravi, "REC", "REC", "B", "2026-05-11", "2026-05-10", "556677", 3000, "BILL 11", 0, 0, "Y"},
        {2, 1, Ravi, Bank, "PAY", QVariant(), "B", "2026-05-12", "2026-05-10", "556677", 3000, "BILL 11", 0, 0, "Y"},
        // payment to the supplier by bank cheque, not yet cleared
        {3, 2, Bank, Shah, "PAY", "PAY", "B", "2026-05-12", "2026-05-12", "123456", 2000, "ON ACCOUNT", 0, 0, "N"},
        {3, 2, Shah, Bank, "REC", QVariant(), "B", QVariant(), "2026-05-12", "123456", 2000, "ON ACCOUNT", 0, 0, "N"},
        // contra: cash paid into the bank
        {4, 3, Cash, Bank, "PAY", "PAY", "C", "2026-05-20", "2026-05-20", "", 1000, "CASH DEPOSIT", 1, 0, QVariant()},
        {5, 3, Bank, Cash, "REC", QVariant(), "C", QVariant(), "2026-05-20", "", 1000, "CASH DEPOSIT", 1, 0, QVariant()},
        // journal voucher 1: wages paid in cash
        {6, 0, Wages, Cash, "REC", " ", "JV", QVariant(), "2026-05-25", "J.V. 1", 700, "MAY WAGES", 0, 1, QVariant()},
        {6, 0, Cash, Wages, "PAY", "PAY", "JV", QVariant(), "2026-05-25", "J.V. 1", 700, "MAY WAGES", 0, 1, QVariant()},
    };
    for (const QVariantList& v : vouchers) {
        exec(db, QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, EntDt, TrnDt, "
                                "CheNo, Amont, Descr, Con, jv, ChqSt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v);
    }
}

} // namespace mb::test
