/*
 * Gives sale report tests a fixture. SetUp() puts two parties and three commodities in the
 * masters, and add() writes one invoice. For an invoice with lines, add() writes one TInvM header
 * plus one TChalM row per SaleLine; with no lines it writes a direct invoice's header alone.
 * fill() adds the five standard invoices through add(). SetUp() does not call it, so a subclass
 * decides whether to have them. Every amount is stored exactly as given, so each invoice's figures
 * must already agree with its lines.
 */
#pragma once
// What the sale report tests share: a signed-in user with a company open,
// parties and commodities in the masters, and invoices written as the
// challan save and older builds leave them, with amounts stated exactly.
//
// The standard fixture (fill()):
//   O1    30 June 2004, SHAH TEXTILES, YARN: three challan lines, lines 2
//         and 3 equal in every value
//   O2    1 July 2004, MEHTA SPINNERS, YARN: one line
//   T1    1 July 2004, SHAH TEXTILES, FIBRE: two lines (series T)
//   O3    1 July 2004, MEHTA SPINNERS, FIBRE: a direct invoice
//   O4    5 August 2004, SHAH TEXTILES, YARN: one line, CST at 4%
// YARN and NYLON YARN share the tariff code 5402.33.

#include "data/Db.h"
#include "support/TestSession.h"

#include <QDate>
#include <QVector>

#include <gtest/gtest.h>

namespace mb::test {

// One challan line. Its fields go into TChalM's lot, den, grade, TotBox, Cops, ntwt and InvRate.
struct SaleLine {
    QString lot;
    QString denier;
    QString grade;
    int boxes = 0;
    int spools = 0;
    double net = 0;
    double rate = 0;
};

// Defaults are series O, party 101 and VAT. Each header field is written to its TInvM column as
// given, and nothing is computed except the totals of an invoice with lines.
struct SaleInvoice {
    QString series = QStringLiteral("O");
    int number = 0;
    QDate date;
    int party = 101;
    double commCode = 5402.33;
    QVector<SaleLine> lines; // none: a direct invoice
    // transport goes into otheramt and octroi into cstamt.
    double assVal = 0, bed = 0, sed = 0, aed = 0, nccd = 0, transport = 0, octroi = 0;
    double taxRate = 0, tax = 0, bill = 0;
    QString taxType = QStringLiteral("VAT");
    // A direct invoice's own item values.
    int boxes = 0, spools = 0;
    // These go into NtAmt, Lot, Den and Grade. An invoice with lines normally leaves them empty or
    // zero.
    double net = 0, netAmount = 0;
    QString lot, denier, grade;
};

class SaleTest : public ::testing::Test {
protected:
    TestSession session;
    // The connection is initialised from session, which is declared first and so already has the
    // company open.
    QSqlDatabase db = session.company();

    void SetUp() override
    {
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gstno, Cstno) VALUES "
                                      "(101, 'SHAH TEXTILES', '27AAA', 'C-11'), (102, 'MEHTA SPINNERS', '', 'C-22')"));
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 4), "
                                      "(2, 'FIBRE', 5503, 0, 0, 0, 0, 4), (3, 'NYLON YARN', 5402.33, 0, 0, 0, 0, 4)"));
    }

    // The order of the placeholders must match the column list exactly, because values bind by
    // position.
    void add(const SaleInvoice& inv)
    {
        const bool direct = inv.lines.isEmpty();
        int boxes = inv.boxes, spools = inv.spools;
        double net = inv.net;
        // For an invoice with lines, its own boxes, spools and net are ignored and replaced by the
        // sums of its lines.
        if (!direct) {
            boxes = spools = 0;
            net = 0;
            for (const SaleLine& l : inv.lines) {
                boxes += l.boxes;
                spools += l.spools;
                net += l.net;
            }
        }
        data::exec(db,
                   QStringLiteral("INSERT INTO TInvM (invno, sr, invtp, invdt, ledcd, commcode, totbx, cops, ntwt, "
                                  "AssVal, bedamt, sedamt, aedamt, nccdamt, otheramt, cstamt, SalPer, SalAmt, BillAmt, "
                                  "SalTaxx, NtAmt, Lot, Den, Grade) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {inv.number, inv.series, direct ? QStringLiteral("D") : QStringLiteral("O"), data::isoDate(inv.date),
                    inv.party, inv.commCode, boxes, spools, net, inv.assVal, inv.bed, inv.sed, inv.aed, inv.nccd,
                    inv.transport, inv.octroi, inv.taxRate, inv.tax, inv.bill, inv.taxType, inv.netAmount, inv.lot,
                    inv.denier, inv.grade});
        // chkchl numbers the lines from 1. chano and invno both take the invoice number, and the
        // series separates O1 from T1.
        int n = 0;
        for (const SaleLine& l : inv.lines) {
            data::exec(db,
                       QStringLiteral("INSERT INTO TChalM (chano, sr, chkchl, chadt, invno, InvRate, ledcd, lot, den, "
                                      "grade, TotBox, Cops, ntwt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {inv.number, inv.series, ++n, data::isoDate(inv.date), inv.number, l.rate, inv.party, l.lot,
                        l.denier, l.grade, l.boxes, l.spools, l.net});
        }
    }

    // The line values give assVal 70.5×120 + 2×(45.25×110.5) = 8460 + 10000.25 = 18460.25. Adding
    // the four duties gives 19571.25, and 12.5% of that rounds to 2446.41. Adding transport and
    // octroi to 19571.25 + 2446.41 gives the bill of 22193.16.
    static SaleInvoice o1()
    {
        SaleInvoice i;
        i.number = 1;
        i.date = QDate(2004, 6, 30);
        i.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 3, 72, 70.5, 120},
                   {QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("AA"), 2, 48, 45.25, 110.5},
                   {QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("AA"), 2, 48, 45.25, 110.5}};
        i.assVal = 18460.25;
        i.bed = 1000;
        i.sed = 10;
        i.aed = 100;
        i.nccd = 1;
        i.transport = 150.5;
        i.octroi = 25;
        i.taxRate = 12.5;
        i.tax = 2446.41;
        i.bill = 22193.16;
        return i;
    }

    void fill()
    {
        add(o1());
        SaleInvoice o2;
        o2.number = 2;
        o2.date = QDate(2004, 7, 1);
        o2.party = 102;
        o2.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AB"), 1, 24, 23.46, 100}};
        // 23.46 kg at 100 gives 2346, and 4% of that is 93.84.
        o2.assVal = 2346;
        o2.aed = 100;
        o2.taxRate = 4;
        o2.tax = 93.84;
        o2.bill = 2439.84;
        add(o2);
        SaleInvoice t1;
        t1.series = QStringLiteral("T");
        t1.number = 1;
        t1.date = QDate(2004, 7, 1);
        t1.commCode = 5503;
        t1.lines = {{QStringLiteral("F1"), QStringLiteral("1.5"), QStringLiteral("A"), 4, 0, 200, 90},
                    {QStringLiteral("F2"), QStringLiteral("1.5"), QStringLiteral("A"), 1, 0, 50, 90}};
        t1.assVal = 22500;
        t1.transport = 1500;
        t1.taxRate = 4;
        t1.tax = 900;
        t1.bill = 24900;
        add(t1);
        SaleInvoice o3;
        o3.number = 3;
        o3.date = QDate(2004, 7, 1);
        o3.party = 102;
        o3.commCode = 5503;
        // This is a direct invoice, so these header values are stored as set: 80 kg worth 7200,
        // with tax at 12.5% of 900.
        o3.boxes = 2;
        o3.spools = 0;
        o3.net = 80;
        o3.netAmount = 7200;
        o3.lot = QStringLiteral("F3");
        o3.denier = QStringLiteral("2.0");
        o3.grade = QStringLiteral("B");
        o3.assVal = 7200;
        o3.taxRate = 12.5;
        o3.tax = 900;
        o3.bill = 8100;
        add(o3);
        SaleInvoice o4;
        o4.number = 4;
        o4.date = QDate(2004, 8, 5);
        o4.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("AA"), 1, 24, 23.5, 120}};
        o4.assVal = 2820;
        // O4 is the only CST invoice, 4% of 23.5×120 = 2820.
        o4.taxType = QStringLiteral("CST");
        o4.taxRate = 4;
        o4.tax = 112.8;
        o4.bill = 2932.8;
        add(o4);
    }
};

} // namespace mb::test
