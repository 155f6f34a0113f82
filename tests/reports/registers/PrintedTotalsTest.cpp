// Every total and subtotal of every report is the sum of the figures its
// lines print. The company of the registers' tests gets three more invoices
// and three more bills whose amounts lie on a half of the last printed place
// (1488.375 prints 1488.38 with paise and 1488 in whole rupees, 10.5 prints
// 11), so that a line's rounding and the rounding of a sum part: three such
// lines print 4465.14 and 4464 where the unrounded sum prints 4465.13 and
// 4465. Each report of each family is read as printed and each total
// figure compared with the figures standing above it.

#include "PrintedTotals.h"
#include "RegistersData.h"

#include "data/Transaction.h"
#include "../books/BooksData.h"
#include "reports/books/BookReport.h"
#include "reports/dispatch/DispatchReports.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/VatRegisters.h"
#include "reports/sale/SaleReport.h"
#include "reports/stock/ProductionReports.h"
#include "reports/stock/StockReports.h"
#include "common/ReportFile.h"

namespace mb::test {
namespace {

using reports::registers::InvoiceKind;
using reports::registers::PurchaseReport;
using reports::registers::PurchaseSelection;
using reports::registers::VatDealer;
using reports::registers::VatSelection;
using reports::registers::VatStatement;

QByteArray reportBytesOf(const QString& text)
{
    return text.toLatin1();
}

class PrintedTotalsTest : public RegistersData {
protected:
    PrintedTotalsTest()
    {
        data::Transaction t(db);
        for (int n = 11; n <= 13; ++n) {
            // Invoice B n: one challan line of 10.1235 kg (10.124 printed) at 100.5, an
            // assessable value of 1488.375, a 5 % VAT, duties of 10.5, 0.375
            // and 2.125, an octroi of 95,000,000.37 and a bill of 1590.135.
            run("INSERT INTO TInvM (invno, sr, invdt, ledcd, totbx, ntwt, AssVal, bedamt, sedamt, aedamt, nccdamt, "
                "cstamt, otheramt, SalAmt, BillAmt, SalPer, commcode) "
                "VALUES (?, 'B', ?, 101, 3, 10.1235, 1488.375, 10.5, 0.375, 2.125, 1.5, 95000000.37, 12.5, 74.4195, "
                "1590.135, 5, 5402)",
                {n, QStringLiteral("2026-04-%1").arg(n)});
            run("INSERT INTO TChalM (chano, sr, chkchl, invno, chadt, ledcd, lot, den, grade, TotBox, Cops, ntwt, "
                "InvRate, TrasNm, A1, chatp) VALUES (?, 'B', 1, ?, ?, 101, 'M1', '80/34', 'A', 3, 72, 10.1235, 100.5, "
                "'GATI', 'R-1', 'TAX')",
                {n, n, QStringLiteral("2026-04-%1").arg(n)});
            // Bill R/n: input tax 1488.375 on 30,000, and its boxes of
            // 10.0005 kg each.
            run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, PTYPE, toamt, paper, Paamt, ntamt, type) "
                "VALUES (?, ?, ?, 101, 'RD', 'GENERAL', 30000, 4.96125, 1488.375, 31488.375, '1')",
                {n, QStringLiteral("R/%1").arg(n), QStringLiteral("2026-04-%1").arg(n)});
            run("INSERT INTO TpurlPoy (entno, boxno, l_m, deneiar, grade, ntwt, cops) "
                "VALUES (?, ?, 'M1', '80', 'A', 10.0005, 2)",
                {n, 800 + n});
        }
        t.commit();
    }

    void check(const QByteArray& report, const QString& name, int minLead = 10)
    {
        ASSERT_FALSE(report.isEmpty()) << name.toStdString();
        EXPECT_GT(expectTotalsAreSumsOfLines(report, name, minLead), 0) << name.toStdString() << ": no total checked";
    }

    const VatDealer dealer{QStringLiteral("ABC TEXTILES"), QStringLiteral("12, RING ROAD"), QStringLiteral("UDHNA, SURAT")};
};

TEST_F(PrintedTotalsTest, DispatchReports)
{
    // The boxes of B 11 to B 13: two of 5.0005 kg and one of 0.1235 kg
    // each, which print 5.001 and 0.124.
    for (int n = 11; n <= 13; ++n) {
        for (int k = 1; k <= 3; ++k) {
            run("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, trwt, ntwt, entp, macno, "
                "merge, chano, chadt, t) VALUES (?, '2026-04-01', 'R', 'M1', '80/34', 'A', 'S', 24, 7, 2, ?, 'Manual', "
                "'M/C-1', 'T', ?, ?, 'T')",
                {QStringLiteral("B%1").arg(n * 10 + k, 8, 10, QLatin1Char('0')), k < 3 ? 5.0005 : 0.1235, n,
                 QStringLiteral("2026-04-%1").arg(n)});
        }
    }
    dispatch::DispatchSelection s;
    s.from = from;
    s.to = to;
    const dispatch::ReportHead head{company, {QStringLiteral("PLOT 12"), QStringLiteral("GIDC"), QStringLiteral("SURAT")}};
    const struct {
        const char* name;
        dispatch::DispatchReport report;
    } reports[] = {
        {"transport-wise", dispatch::DispatchReport::Transport},
        {"invoice register", dispatch::DispatchReport::InvoiceRegister},
        {"octroi report", dispatch::DispatchReport::Octroi},
        {"daily report", dispatch::DispatchReport::Daily},
        {"denier-wise sale summary", dispatch::DispatchReport::DenierSale},
        {"party-wise", dispatch::DispatchReport::PartyInvoices},
        {"excise duty register", dispatch::DispatchReport::Excise},
        {"denier-wise", dispatch::DispatchReport::Denier},
        {"merge-wise", dispatch::DispatchReport::Merge},
        {"grade-wise", dispatch::DispatchReport::Grade},
        {"date-wise", dispatch::DispatchReport::Date},
        {"challan summary", dispatch::DispatchReport::ChallanSummary},
        {"challan detail", dispatch::DispatchReport::ChallanDetail},
    };
    // (The box-wise list's totals stand after their labels, not under its
    // columns; its weight total is summed as the other weight totals are.)
    // The octroi report's and statement's TOTAL line: its boxes, weight and
    // bill under their captions, the sums of its lines. (Its "Total", the
    // bill with VAT, adds the lines too, so the walk checks something there
    // whatever TOTAL shows.)
    const QStringList octroiColumns{QStringLiteral("Total Box"), QStringLiteral("Net Wt"), QStringLiteral("Amount")};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        Outcome refusal;
        const QByteArray report = dispatch::dispatchReportBytes(db, r.report, s, head, &refusal);
        check(report, QString::fromLatin1(r.name));
        if (r.report == dispatch::DispatchReport::Octroi) {
            EXPECT_TRUE(expectTotalLineUnderCaptions(report, QString::fromLatin1(r.name), QStringLiteral("TOTAL"),
                                                     octroiColumns));
        }
    }
    QList<dispatch::OctroiInvoice> chosen;
    for (int n = 11; n <= 13; ++n) {
        chosen.append({QStringLiteral("B"), n});
    }
    // One date's statement of three invoices of three dates is the
    // statement of their lines of that date: one each.
    for (int n = 11; n <= 13; ++n) {
        SCOPED_TRACE(n);
        const QByteArray statement = dispatch::octroiStatementBytes(db, QDate(2026, 4, n), chosen, head);
        check(statement, QStringLiteral("octroi statement"));
        EXPECT_TRUE(expectTotalLineUnderCaptions(statement, QStringLiteral("octroi statement"), QStringLiteral("TOTAL"),
                                                 octroiColumns));
    }
}

TEST_F(PrintedTotalsTest, VatStatements)
{
    for (VatStatement st : {VatStatement::PurchaseRegister, VatStatement::SaleRegister, VatStatement::Purchase201B,
                            VatStatement::Sale201A}) {
        SCOPED_TRACE(int(st));
        check(reportBytesOf(reports::registers::vatStatementText(db, VatSelection{from, to, st, InvoiceKind::Both},
                                                                  dealer)),
              QStringLiteral("VAT statement %1").arg(int(st)));
    }
}

// The three bills of 1488.375 of input tax (31,488.375 in all) print
// 1488.38 and 31488.38; with the fixture's two bills (400 and 80 of tax,
// 10,400 and 4,080) the register's totals are 4945.14 and 108945.14, where
// the amounts added unrounded print 4945.13 and 108945.13. Form 201B adds
// the same, and the goods (total less tax) 104000.00.
TEST_F(PrintedTotalsTest, VatPurchaseStatementsAddTheirPrintedPaise)
{
    const auto lines = [&](VatStatement st) {
        return printedLines(reportBytesOf(
            reports::registers::vatStatementText(db, VatSelection{from, to, st, InvoiceKind::Both}, dealer)));
    };
    const QStringList register_ = lines(VatStatement::PurchaseRegister);
    ASSERT_TRUE(hasLineWithFigures(register_, {"0.00", "0.00", "4945.14", "108945.14"})) << figureDump(register_);
    const QStringList form = lines(VatStatement::Purchase201B);
    EXPECT_TRUE(hasLineWithFigures(form, {"104000.00", "108945.14"})) << figureDump(form);
    EXPECT_TRUE(hasLineWithFigures(form, {"4945.14"})) << figureDump(form);
}

// 50 local invoices whose VAT rises by 0.75 from 98,167,099,704.51: the
// lines add to 4,908,354,986,144.25, which added as doubles prints .24.
TEST_F(PrintedTotalsTest, VatSaleRegisterAddsItsVatExactly)
{
    run("DELETE FROM TInvM");
    run("DELETE FROM TChalM");
    data::Transaction t(db);
    for (int n = 0; n < 50; ++n) {
        run("INSERT INTO TInvM (invno, sr, invdt, ledcd, ntwt, AssVal, SalAmt, BillAmt, commcode) "
            "VALUES (?, 'A', '2026-04-06', 101, 1, 0, ?, 0, 5402)",
            {n + 1, (9816709970451.0 + 75 * n) / 100});
        run("INSERT INTO TChalM (chano, sr, chkchl, chadt, ledcd, den, ntwt, InvRate, chatp, invno) "
            "VALUES (?, 'A', 1, '2026-04-06', 101, '80', 1, 0, 'TAX', ?)",
            {n + 1, n + 1});
    }
    t.commit();
    const QStringList lines = printedLines(reportBytesOf(reports::registers::vatStatementText(
        db, VatSelection{from, to, VatStatement::SaleRegister, InvoiceKind::Both}, dealer)));
    // The two total lines: inter-state price and total, then local VAT;
    // inter-state VAT, local price, then local total (price 0 and VAT).
    const QStringList totals{"0.00", "0.00", "4908354986144.25"};
    EXPECT_EQ(std::count_if(lines.cbegin(), lines.cend(), [&](const QString& l) { return figuresOf(l) == totals; }), 2)
        << figureDump(lines);
}

TEST_F(PrintedTotalsTest, PurchaseReports)
{
    for (PurchaseReport r : {PurchaseReport::Partywise, PurchaseReport::DenierSummary,
                             PurchaseReport::DenierSummaryWithRate, PurchaseReport::Denier, PurchaseReport::Merge,
                             PurchaseReport::Grade, PurchaseReport::DateAndMerge, PurchaseReport::Date,
                             PurchaseReport::BoxWise, PurchaseReport::Month}) {
        for (bool perBox : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(r) << (perBox ? " per box" : ""));
            PurchaseSelection s;
            s.from = from;
            s.to = to;
            s.report = r;
            s.perBox = perBox;
            check(reportBytesOf(reports::registers::purchaseReportText(db, s, company)),
                  QStringLiteral("purchase report %1").arg(int(r)), r == PurchaseReport::BoxWise ? 5 : 10);
        }
    }
}

TEST_F(PrintedTotalsTest, SaleReports)
{
    using reports::sale::SaleOption;
    for (SaleOption option : {SaleOption::None, SaleOption::Party, SaleOption::Commodity, SaleOption::Date,
                              SaleOption::MonthDetail, SaleOption::MonthSummary}) {
        SCOPED_TRACE(int(option));
        reports::sale::SaleReportRequest request;
        request.companyName = company;
        request.from = from;
        request.to = to;
        request.columns.fill(true);
        request.option = option;
        const reports::sale::SaleReportText text = reports::sale::writeSaleReport(db, request);
        ASSERT_TRUE(text.outcome.ok());
        check(reportBytesOf(text.text), QStringLiteral("sale report %1").arg(int(option)));
    }
}

TEST_F(PrintedTotalsTest, StockAndProductionReports)
{
    // Three boxes of 10.0005 kg, in stock at the month's end: each prints
    // 10.001, and their weights add up to 30.0015 (30.002 printed).
    for (int n = 1; n <= 3; ++n) {
        run("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, trwt, ntwt, entp, macno, "
            "merge, t) VALUES (?, ?, 'R', 'M1', '80/34', 'A', 'S', 24, 12.0005, 2, 10.0005, 'Manual', 'M/C-1', 'T', "
            "'F')",
            {QStringLiteral("X%1").arg(n, 8, 10, QLatin1Char('0')), QStringLiteral("2026-04-2%1").arg(n)});
    }
    for (bool boxes : {false, true}) {
        stock::PackingChoices c;
        c.rows.from = from;
        c.rows.to = to;
        c.company = company;
        c.denierBoxes = c.mergeBoxes = c.gradeBoxes = c.twistBoxes = boxes;
        c.boxSeries = QStringLiteral("X");
        c.boxFrom = QStringLiteral("1");
        c.boxTo = QStringLiteral("9");
        for (stock::ProductionReport r :
             {stock::ProductionReport::MachineWise, stock::ProductionReport::DenierWise,
              stock::ProductionReport::MergeWise, stock::ProductionReport::MergeTube, stock::ProductionReport::GradeWise,
              stock::ProductionReport::DateWise, stock::ProductionReport::MonthWise, stock::ProductionReport::TwistWise,
              stock::ProductionReport::BoxListOne, stock::ProductionReport::BoxListTwo}) {
            SCOPED_TRACE(testing::Message() << "production report " << int(r) << (boxes ? " by box" : ""));
            QString path;
            ASSERT_TRUE(stock::runProductionReport(db, r, c, &path).ok());
            const bool boxList =
                r == stock::ProductionReport::BoxListOne || r == stock::ProductionReport::BoxListTwo;
            check(readReportBytes(path), QStringLiteral("production report %1").arg(int(r)), boxList ? 5 : 10);
        }
        stock::StockChoices sc;
        sc.date = to;
        sc.company = company;
        sc.denierBoxes = sc.mergeBoxes = sc.gradeBoxes = sc.twistBoxes = boxes;
        for (stock::StockReport r : {stock::StockReport::DenierWise, stock::StockReport::MergeWise,
                                     stock::StockReport::GradeWise, stock::StockReport::TwistWise,
                                     stock::StockReport::BoxWise, stock::StockReport::DateWise}) {
            SCOPED_TRACE(testing::Message() << "stock report " << int(r) << (boxes ? " by box" : ""));
            QString path;
            ASSERT_TRUE(stock::runStockReport(db, r, sc, &path).ok());
            check(readReportBytes(path), QStringLiteral("stock report %1").arg(int(r)));
        }
    }
}

// The account books on their own small company, with three payments of
// 1488.375 to the supplier (1488.38 each as printed).
class BooksTotalsTest : public ::testing::Test {
protected:
    TestSession session;
    QSqlDatabase db = session.company();
};

TEST_F(BooksTotalsTest, AccountBooks)
{
    addBooksData(db);
    for (int n = 0; n < 3; ++n) {
        data::exec(db,
                   QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, EntDt, TrnDt, "
                                  "CheNo, Amont, Descr, Con, jv, ChqSt) VALUES (?, ?, ?, ?, 'PAY', 'PAY', 'C', ?, ?, '', "
                                  "1488.375, 'PART PAYMENT', 0, 0, NULL)"),
                   {20 + n, 20 + n, qint64(Cash), qint64(Shah), QStringLiteral("2026-05-2%1").arg(n),
                    QStringLiteral("2026-05-2%1").arg(n)});
        data::exec(db,
                   QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, EntDt, TrnDt, "
                                  "CheNo, Amont, Descr, Con, jv, ChqSt) VALUES (?, ?, ?, ?, 'REC', NULL, 'C', NULL, ?, "
                                  "'', 1488.375, 'PART PAYMENT', 0, 0, NULL)"),
                   {20 + n, 20 + n, qint64(Shah), qint64(Cash), QStringLiteral("2026-05-2%1").arg(n)});
    }
    const books::BookCompany company{QStringLiteral("ABC TEXTILES"), QStringLiteral("12, RING ROAD"),
                                     QStringLiteral("SURAT")};
    // The day book's two sides close on a balancing figure (the opening
    // and the lines of the larger side), and the balance summary's figures
    // carry their side (800.00Dr): neither is a plain column sum, and the
    // books' own tests compare them byte for byte.
    for (books::BookKind kind : {books::BookKind::Detail, books::BookKind::DetailSummary}) {
        for (const char* ledger : {"CASH", "SHAH COTTON"}) {
            SCOPED_TRACE(testing::Message() << int(kind) << " " << ledger);
            books::BookOptions o;
            o.from = BooksFrom;
            o.to = BooksTo;
            o.kind = kind;
            o.byGroup = false;
            // The ledger's book; the detail summary of every trading account.
            o.byLedger = kind == books::BookKind::Detail;
            o.ledger = QString::fromLatin1(ledger);
            o.accountClass = books::BookClass::TR;
            const books::BookReport r = books::buildBookReport(db, o, company);
            ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
            EXPECT_GT(expectTotalsAreSumsOfLines(r.bytes, QStringLiteral("book %1 of %2").arg(int(kind)).arg(QLatin1String(ledger))),
                      0);
        }
    }
}

} // namespace
} // namespace mb::test
