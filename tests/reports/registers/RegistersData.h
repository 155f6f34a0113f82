/*
 * Builds a fixed company database before each test: the company's tax number, three ledger
 * parties, four purchase bills with seven boxes, one commodity, three invoices and six challan
 * lines. Each block is a list of rows whose values are bound in order to the `?` placeholders of
 * its INSERT. Derived tests change these tables further with `run`, read through `db`, and build
 * selections from `company`, `from` and `to`.
 */
#pragma once
// A company with three parties (local, inter-state, one whose kind of sale
// is not recorded), raw-material bills of boxes (one bill's boxes in two
// grades, one bill in two merges, one without input tax, one outside the
// period), and invoices of one, two and three challan lines.

#include "data/Db.h"
#include "support/Golden.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace mb::test {

class RegistersData : public ::testing::Test {
protected:
    // Bills refer to the parties by ledcd (101 to 103), boxes to the bills by entno (1 to 4), and
    // invoices and challans to the commodity by code 5402, so each table is filled after the rows
    // it names.
    RegistersData()
    {
        // ScreensTest sets this again after revoking a module, because the company record is
        // copied afresh there.
        run("UPDATE commst SET gstno = '24ABCDE5678F1Z1'");
        // Columns run ledcd, Lednm, gstno, State, eccno, range, divis; an empty QVariant binds
        // NULL, so party 103 has no tax number and no State.
        const QVariantList parties[] = {
            {101, "RAVI TRADERS", "24AAAPR1111A1Z5", 0, "AAAPR1111EM001", "R-II", "SURAT-I"},
            {102, "MUMBAI POLY LTD", "27AABCM2222B1Z9", 1, QVariant(), QVariant(), QVariant()},
            {103, "DELHI YARNS", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        for (const QVariantList& p : parties) {
            run("INSERT INTO TMLedgr (ledcd, Lednm, gstno, State, eccno, range, divis) VALUES (?, ?, ?, ?, ?, ?, ?)", p);
        }
        // ntamt is toamt plus Paamt, and Paamt is paper percent of toamt: 10000 at 4 gives 400 and
        // 10400, 4000 at 2 gives 80 and 4080. Bill 3 carries no tax.
        const QVariantList bills[] = {
            {1, "R-11", "2026-04-05", 101, "RD", "GENERAL", 10000, 4, 400, 10400},
            {2, "MP-7", "2026-04-10", 102, "RD", "Capital Goods", 4000, 2, 80, 4080},
            {3, "R-12", "2026-05-02", 101, "", "GENERAL", 1000, 0, 0, 1000},
            {4, "X-1", "2026-06-15", 102, "RD", "GENERAL", 500, 4, 20, 520},
        };
        for (const QVariantList& b : bills) {
            run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, PTYPE, toamt, paper, Paamt, ntamt, type) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1')",
                b);
        }
        // Box weights add up to the denier totals the purchase tests expect. Denier 80 in the
        // period is 30 + 20 + 30 + 24.5 = 104.5 over 6 + 4 + 6 + 5 = 21 spools. Denier 120 is 25.5
        // + 10.125 = 35.625. Box 701 belongs to bill 4 and lies outside the period.
        const QVariantList boxes[] = {
            {1, 501, "M1", "80", "A", 30.0, 6},   {1, 502, "M1", "80", "A", 20.0, 4},
            {1, 503, "M1", "80", "B", 30.0, 6},   {2, 601, "M2", "120", "A", 25.5, 5},
            {2, 602, "M1", "80", "A", 24.5, 5},   {3, 504, "M2", "120", "A", 10.125, 2},
            {4, 701, "M1", "80", "A", 5.0, 1},
        };
        for (const QVariantList& b : boxes) {
            run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) VALUES (?, ?, ?, ?, ?, ?, ?)", b);
        }
        run("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
            "VALUES (1, 'POLYESTER YARN', 5402, 0, 0, 0, 0, 4)");
        // AssVal plus SalAmt gives BillAmt, with SalAmt at the commodity's SalTax of 4 for invoice
        // 1: 15400 + 616 = 16016.
        const QVariantList invoices[] = {
            {1, "2026-04-06", 101, 100.0, 15400, 100, 0, 2, 616, 16016},
            {2, "2026-04-20", 102, 33.333, 3333.3, 0, 0, 0, 66.67, 3399.97},
            {3, "2026-05-03", 103, 30.0, 3000, 0, 0, 0, 100, 3100},
        };
        for (const QVariantList& i : invoices) {
            run("INSERT INTO TInvM (invno, sr, invdt, ledcd, ntwt, AssVal, bedamt, nccdamt, aedamt, SalAmt, BillAmt, "
                "commcode) VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, 5402)",
                i);
        }
        // Each invoice's AssVal is the sum of ntwt times InvRate over its challan lines. For
        // invoice 1 that is 60 × 150 + 40 × 160 = 15400. For invoice 3 it is three lines of 10 ×
        // 100, giving 3000.
        const QVariantList lines[] = {
            {1, 1, "2026-04-06", 101, "80", 60.0, 150, "TAX"},    {1, 2, "2026-04-06", 101, "120", 40.0, 160, "TAX"},
            {2, 1, "2026-04-20", 102, "80", 33.333, 100, "RETAIL"}, {3, 1, "2026-05-03", 103, "80", 10.0, 100, "TAX"},
            {3, 2, "2026-05-03", 103, "80", 10.0, 100, "TAX"},   {3, 3, "2026-05-03", 103, "80", 10.0, 100, "TAX"},
        };
        for (const QVariantList& l : lines) {
            // The chano is appended as the last bound value (invno), so every challan line belongs
            // to the invoice with its own number.
            run("INSERT INTO TChalM (chano, sr, chkchl, chadt, ledcd, den, ntwt, InvRate, chatp, invno) "
                "VALUES (?, 'A', ?, ?, ?, ?, ?, ?, ?, ?)",
                l + QVariantList{l[0]});
        }
    }

    // Runs the statement on the session's company database, binding `values` in order to its `?`
    // placeholders.
    void run(const char* sql, const QVariantList& values = {})
    {
        data::exec(session.company(), QString::fromUtf8(sql), values);
    }

    static QDate date(int y, int m, int d) { return QDate(y, m, d); }

    // The session is declared first so it exists before `db` takes its company connection; members
    // are built in declaration order.
    TestSession session;
    QSqlDatabase db = session.company();
    const QString company = QStringLiteral("ABC TEXTILES");
    // Bills 1 to 3 fall in this period and bill 4 does not.
    const QDate from = QDate(2026, 4, 1);
    const QDate to = QDate(2026, 5, 31);
};

} // namespace mb::test
