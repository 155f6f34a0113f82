// Every figure of the purchase reports and the VAT statements printed whole
// and apart at the sizes their services accept: boxes and bills of the
// largest weight, spools and net amount, eleven bills whose amounts add up
// past ten thousand crore, and 10,000 bills and invoices, numbered past
// 999,999, whose serials run past the four places of their column. Each
// printed line's figures are checked against the sums read from the tables.

#include "common/Runtime.h"
#include "data/Db.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/VatRegisters.h"
#include "support/Figures.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::reports::registers;

namespace {

QString kg(double value)
{
    return Format(value, QStringLiteral("######0.000"));
}
QString rupees(double value)
{
    return Format(value, QStringLiteral("0.00"));
}

struct Case {
    std::string name;
    QString text;
    QVector<QStringList> lines; // each a line's figures, as they must be printed
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.isEmpty());
        const QStringList lines = test::printedLines(c.text.toLatin1());
        for (const QStringList& figures : c.lines) {
            EXPECT_TRUE(test::hasLineWithFigures(lines, figures))
                << "no line with the figures " << figures.join(QLatin1Char(' ')).toStdString() << "\n"
                << test::figureDump(lines.mid(0, 40)) << "...\n"
                << test::figureDump(lines.mid(std::max<qsizetype>(0, lines.size() - 20)));
        }
    }
}

class WholeFigures : public ::testing::Test {
protected:
    WholeFigures()
    {
        run("UPDATE commst SET gstno = '24ABCDE5678F1Z1'");
        run("INSERT INTO TMLedgr (ledcd, Lednm, gstno, State) VALUES (101, 'RAVI TRADERS', '24AAAPR1111A1Z5', 0)");
    }

    void run(const char* sql, const QVariantList& values = {})
    {
        data::exec(db, QString::fromUtf8(sql), values);
    }
    QVariant scalar(const char* sql) const
    {
        return *data::scalar(db, QString::fromUtf8(sql));
    }

    test::TestSession session;
    QSqlDatabase db = session.company();
    const QDate from = QDate(2026, 4, 1);
    const QDate to = QDate(2026, 5, 31);
};

TEST_F(WholeFigures, PurchaseReportsPrintEveryFigureWholeAndApart)
{
    // Eleven bills of the largest net a bill takes (a binary fraction of a
    // rupee, so that every sum is exact): bill 1 of three boxes of the
    // largest weight and spools, bills 2 to 11 of one box of a kilogram,
    // whose rate is the whole amount.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
        "INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, PTYPE, toamt, paper, Paamt, ntamt, type) "
        "SELECT i, 'B-' || i, '2026-04-05', 101, 'RD', 'GENERAL', 999999999.75, 0, 0, 999999999.75, '1' FROM n");
    run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) VALUES "
        "(1, 900000001, 'M1', '80/34', 'A', 999999999999.5, 999999999999), "
        "(1, 900000002, 'M1', '80/34', 'A', 999999999999.25, 999999999998), "
        "(1, 900000003, 'M1', '80/34', 'A', 999999999999.125, 999999999997)");
    run("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
        "INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) "
        "SELECT i, 900000002 + i, 'M1', '80/34', 'A', 1, 1 FROM n");
    const QString boxes = scalar("SELECT COUNT(*) FROM TpurlPoy").toString();
    const QString spools = scalar("SELECT SUM(cops) FROM TpurlPoy").toString();
    const QString net = kg(scalar("SELECT SUM(ntwt) FROM TpurlPoy").toDouble());
    const QString amount = rupees(scalar("SELECT SUM(ntamt) FROM TpurmEx").toDouble());
    const QString bill = rupees(999999999.75);
    const QString big = kg(scalar("SELECT SUM(ntwt) FROM TpurlPoy WHERE entno = 1").toDouble());
    const QString bigSpools = scalar("SELECT SUM(cops) FROM TpurlPoy WHERE entno = 1").toString();
    auto report = [&](PurchaseReport r, bool perBox = false) {
        PurchaseSelection s;
        s.from = from;
        s.to = to;
        s.report = r;
        s.perBox = perBox;
        return purchaseReportText(db, s, QStringLiteral("ABC TEXTILES"));
    };
    const QStringList summary{boxes, spools, net};
    const std::vector<Case> cases = {
        {"denier", report(PurchaseReport::Denier), {summary}},
        {"grade", report(PurchaseReport::Grade), {summary}},
        // The line, the merge's total and the grand total.
        {"merge", report(PurchaseReport::Merge), {summary}},
        {"date and merge", report(PurchaseReport::DateAndMerge), {summary}},
        {"date", report(PurchaseReport::Date), {summary}},
        {"month", report(PurchaseReport::Month), {{QStringLiteral("2026"), boxes, spools, net}, summary}},
        // Box number, spools and net; the page total and the grand total
        // with the gross and tare that bought boxes do not record.
        {"box-wise",
         report(PurchaseReport::BoxWise),
         {{QStringLiteral("900000001"), QStringLiteral("999999999999"), kg(999999999999.5)},
          {boxes, spools, kg(0), kg(0), net}}},
        // Box count, cops, weight.
        {"party-wise", report(PurchaseReport::Partywise), {{QStringLiteral("3"), bigSpools, big}, {boxes, spools, net}}},
        {"denier summary",
         report(PurchaseReport::DenierSummary),
         {{QStringLiteral("3"), bigSpools, big}, {boxes, spools, net}}},
        // A one-kilogram bill's rate is its amount; the grand total adds the
        // eleven amounts.
        {"denier summary with rate",
         report(PurchaseReport::DenierSummaryWithRate),
         {{QStringLiteral("1"), QStringLiteral("1"), kg(1), bill, bill}, {boxes, spools, net, amount}}},
    };
    check(cases);
}

TEST_F(WholeFigures, VatStatementsPrintEveryFigureWholeAndApart)
{
    // 10,000 purchase bills and 10,000 invoices of one challan line, each
    // of the largest bill amount, numbered from 1,000,001.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, PTYPE, toamt, paper, Paamt, ntamt, type) "
        "SELECT i, 1000000 + i, '2026-04-05', 101, 'RD', 'GENERAL', 961538461.25, 4, 38461538.5, 999999999.75, '1' "
        "FROM n");
    run("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
        "VALUES (1, 'POLYESTER YARN', 5402, 0, 0, 0, 0, 4)");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO TInvM (invno, sr, invdt, ledcd, ntwt, AssVal, bedamt, nccdamt, aedamt, SalAmt, BillAmt, commcode) "
        "SELECT 1000000 + i, 'A', '2026-04-06', 101, 4000000, 960000000, 0, 0, 0, 39999999.75, 999999999.75, 5402 "
        "FROM n");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO TChalM (chano, sr, chkchl, chadt, ledcd, den, ntwt, InvRate, chatp, invno) "
        "SELECT 1000000 + i, 'A', 1, '2026-04-06', 101, '80', 4000000, 240, 'TAX', 1000000 + i FROM n");
    const QString taxRate = rupees(4);
    const QString purchaseTax = rupees(38461538.5);
    const QString purchaseTotal = rupees(999999999.75);
    const QString allPurchaseTax = rupees(scalar("SELECT SUM(Paamt) FROM TpurmEx").toDouble());
    const QString allPurchases = rupees(scalar("SELECT SUM(ntamt) FROM TpurmEx").toDouble());
    const QString allPurchaseGoods = rupees(scalar("SELECT SUM(ntamt - Paamt) FROM TpurmEx").toDouble());
    const QString price = rupees(4000000.0 * 240);
    const QString saleTax = rupees(39999999.75);
    const QString saleTotal = rupees(4000000.0 * 240 + 39999999.75);
    const QString allPrices = rupees(scalar("SELECT SUM(ntwt * InvRate) FROM TChalM").toDouble());
    const QString allSaleTax = rupees(scalar("SELECT SUM(SalAmt) FROM TInvM").toDouble());
    const QString allSaleTotals = rupees(scalar("SELECT SUM(ntwt * InvRate) FROM TChalM").toDouble() +
                                         scalar("SELECT SUM(SalAmt) FROM TInvM").toDouble());
    const QString allBills = rupees(scalar("SELECT SUM(BillAmt) FROM TInvM").toDouble());
    const QString allGoods = rupees(scalar("SELECT SUM(BillAmt - SalAmt) FROM TInvM").toDouble());
    const VatDealer dealer{QStringLiteral("ABC TEXTILES"), QStringLiteral("12, RING ROAD"), QStringLiteral("SURAT")};
    auto statement = [&](VatStatement st) { return vatStatementText(db, {from, to, st, InvoiceKind::Both}, dealer); };
    const std::vector<Case> cases = {
        // The serial and the bill number, the rate of tax, the tax and the
        // bill; the totals of the two empty columns, the tax and the bills.
        {"purchase register",
         statement(VatStatement::PurchaseRegister),
         {{QStringLiteral("9999"), QStringLiteral("1009999"), taxRate, purchaseTax, purchaseTotal},
          {QStringLiteral("10000"), QStringLiteral("1010000"), taxRate, purchaseTax, purchaseTotal},
          {rupees(0), rupees(0), allPurchaseTax, allPurchases}}},
        // A local sale: its price, VAT and total; the totals in two lines.
        {"sale register",
         statement(VatStatement::SaleRegister),
         {{QStringLiteral("10000"), price, saleTax, saleTotal},
          {rupees(0), rupees(0), allSaleTax},
          {rupees(0), allPrices, allSaleTotals}}},
        {"form 201 B",
         statement(VatStatement::Purchase201B),
         {{QStringLiteral("10000"), QStringLiteral("1010000"), rupees(961538461.25), purchaseTax, purchaseTotal},
          {allPurchaseGoods, allPurchases},
          {allPurchaseTax}}},
        {"form 201 A",
         statement(VatStatement::Sale201A),
         {{QStringLiteral("10000"), price, saleTax, rupees(999999999.75)}, {allGoods, allBills}, {allSaleTax}}},
    };
    check(cases);
}

} // namespace
