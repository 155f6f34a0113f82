// Every figure of the dispatch and octroi reports printed whole at the sizes
// a large mill's year reaches: 30 invoices of a million kilograms and
// 40,000 boxes each, every amount of a document at its largest
// (999,999,999.99), invoice numbers past 99,999, boxes of 12,500,000 kg, and
// serials past their columns. Each figure is kept one blank from its
// neighbour and the later columns come back under their headings where the
// blanks in front of them take up the overflow.

#include "DispatchData.h"

#include "data/Transaction.h"

#include <functional>
#include <optional>

using namespace mb;
using namespace mb::dispatch;

namespace {

// Builds a run of n blanks, so the expected lines below can state each column gap as a count.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The two-character printer code that opens a bold total line. The expected totals below carry it
// in front, and that is why they start two characters earlier than the detail figures.
const QString On = QStringLiteral("\x1b" "E");
// The code that closes the bold line; it ends each expected total.
const QString Off = QStringLiteral("\x1b" "F");

// Loads one fixture at a time into the shared dispatch tables. The test body clears the tables
// before loading a different fixture, so cases that share a fixture reuse its rows.
class WholeFiguresTest : public test::DispatchTest {
protected:
    // Runs before each test. It gives every challan line, invoice and box of both fixtures their
    // party, ledger 101. The address is a single string of form-feed-separated parts.
    void SetUp() override
    {
        party(101, QStringLiteral("SHAH TEXTILES"),
              QStringLiteral("RAJU\fPLOT 4 GIDC\fPHASE 2\fSURAT\f0261 2345\f98250 12345\f\f"));
    }

    // Empties the challan, invoice and box tables but keeps the party from SetUp. Without this,
    // invoice O 7 of the line fixtures would sit on top of the thirty large invoices and change
    // every total.
    void clear()
    {
        for (const char* table : {"TChalM", "TInvM", "TPacL"}) {
            data::exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }
    }

    // O 100001 to O 100030, one a day of April: one challan line each of
    // 40,000 boxes, 960,000 spools (480,000 of them plastic) and
    // 1,000,000.125 kg; every amount 999,999,999.99 but the duties. GATI
    // carries the first fifteen, VRL LOGISTICS the rest. Two boxes of
    // 12,500,000 kg and 12,500,000.5 kg went on O 100001.
    // The year's sums: 1,200,000 boxes, 28,800,000 spools, 30,000,003.750
    // kg, 29,999,999,999.70 of each amount.
    void largeYear()
    {
        // All sixty inserts and both boxes go through one transaction, which is committed at the
        // end of the method.
        data::Transaction t(db);
        // The largest amount a document holds. Thirty of them give 30 × 999,999,999.99 =
        // 29,999,999,999.70, the amount the denier-wise sale summary expects on both its lines.
        const double most = 999999999.99;
        for (int i = 1; i <= 30; ++i) {
            // The day is zero-padded, so i = 1 gives 2026-04-01. The reports print that as
            // 01/04/2026, 01/04/26 or 01-04-26.
            const QString date = QStringLiteral("2026-04-%1").arg(i, 2, 10, QLatin1Char('0'));
            // Challan number 100000 + i keeps every number past 99,999, for example i = 1 gives
            // 100001. Splitting the transporter at 15 gives each group 15 × 40,000 = 600,000 boxes
            // and 15 × 1,000,000.125 = 15,000,001.875 kg, the transport-wise group totals.
            line({QStringLiteral("O"), 100000 + i, 1, date, 101, QStringLiteral("M1"), QStringLiteral("80/34"),
                  QStringLiteral("A"), 40000, 960000, 1000000.125,
                  i <= 15 ? QStringLiteral("GATI") : QStringLiteral("VRL LOGISTICS"), 480000, 1000, {}});
            // Each invoice takes the same series, number, date and party as its challan line. That
            // is why the invoice-based and challan-based reports print the same 1,200,000 boxes
            // and 30,000,003.750 kg for the year.
            invoice({QStringLiteral("O"), 100000 + i, date, 101, 40000, 1000000.125, most, 0, 0, 0, 0, most, 0, most,
                     most, 5, 0});
        }
        // Both boxes go on invoice 100001. The box-wise case expects this one at 12500000.000.
        box(QStringLiteral("A00000001"), 12500000, 100001, QStringLiteral("2026-04-01"));
        // The half kilogram shows whether the third decimal survives: box to box expects
        // 12500000.500.
        box(QStringLiteral("B00000002"), 12500000.5, 100001, QStringLiteral("2026-04-01"));
        t.commit();
    }

    // Invoice O 7 of `lines` challan lines of one box, 24 spools and one
    // kilogram each, the n-th of denier D and five digits of n; its amounts
    // spread a rupee to a line.
    void oneInvoiceOfLines(int lines)
    {
        // Builds one invoice with many lines, so that serial and line-number columns overflow
        // instead of amounts.
        data::Transaction t(db);
        for (int n = 1; n <= lines; ++n) {
            // The denier takes n in five digits: n = 999 gives D00999 and n = 10000 gives D10000.
            // Each denier is therefore its own group, one per line.
            line({QStringLiteral("O"), 7, n, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"),
                  QStringLiteral("D%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("A"), 1, 24, 1, {}, 0, 1, {}});
        }
        // The invoice's boxes, weight and amount equal the line count. With 1000 lines the octroi
        // serials reach 1000; with 10000 the denier-sale line numbers reach 10000.
        invoice({QStringLiteral("O"), 7, QStringLiteral("2026-04-05"), 101, lines, double(lines), double(lines), 0, 0,
                 0, 0, 10, 0, 0, double(lines), 5, 0});
        t.commit();
    }
};

} // namespace

// Walks one table of cases over every report. For each case it checks that each expected line, or
// piece of a line, appears in the printed text.
TEST_F(WholeFiguresTest, EveryFigureOfEveryReportIsPrintedWholeAndApart)
{
    // Names the three data sets. The cases are grouped by data set so each one is built only once.
    enum Fixture { LargeYear, ThousandLines, TenThousandGroups };
    struct Case {
        const char* name;
        Fixture fixture;
        DispatchReport report;
        std::function<void(DispatchSelection&)> choose;
        QStringList lines; // each a whole line of the report
        // When set, each expected string is searched anywhere in the text instead of being matched
        // as a whole line.
        bool withinLine = false; // parts of lines instead (a line between printer codes)
    };
    // The box and weight totals of the invoice reports stand under the
    // detail figures: at 59 and 70 with the two characters of the bold code
    // in front.
    const QString invoiceTotal = sp(5) + On + QStringLiteral("TOTAL ") + sp(49) +
                                 QStringLiteral("1200000 30000003.750") + Off;
    // The first invoice's detail line is shared by the party-wise and transport-wise cases.
    const QString firstInvoice = QStringLiteral("   O 100001    01/04/2026  SHAH TEXTILES") + sp(17) +
                                 QStringLiteral("     40000 1000000.125");
    const Case cases[] = {
        {"party-wise: a weight of a million kilograms, the year's total", LargeYear, DispatchReport::PartyInvoices, {},
         {firstInvoice, invoiceTotal}},
        {"transport-wise: the group totals, and the summary's boxes and weight apart", LargeYear,
         DispatchReport::Transport, {},
         {firstInvoice,
          sp(5) + On + sp(6) + sp(50) + QStringLiteral("600000 15000001.875") + Off, invoiceTotal,
          QStringLiteral("     GATI") + sp(41) + QStringLiteral("  600000.000 15000001.875"),
          QStringLiteral("     VRL LOGISTICS") + sp(32) + QStringLiteral("  600000.000 15000001.875"),
          QStringLiteral("     Total") + sp(40) + QStringLiteral(" 1200000.000 30000003.750")}},
        {"excise register: a six-digit invoice number, the year's boxes and weight", LargeYear, DispatchReport::Excise,
         {},
         {sp(5) + QStringLiteral("100001") + sp(4) + QStringLiteral("01/04/26  SHAH TEXTILES") + sp(7) +
              QStringLiteral("40000 1000000.125 1000000000") + sp(8) + QStringLiteral("0") + sp(10) +
              QStringLiteral("0") + sp(10) + QStringLiteral("0 1000000000 1000000000") + sp(8) + QStringLiteral("0"),
          sp(6) + On + QStringLiteral("TOTAL ") + sp(29) + QStringLiteral("1200000") + sp(11) +
              QStringLiteral("30000000000") + sp(21) + QStringLiteral("0") + sp(10) + QStringLiteral("30000000000") +
              sp(19) + QStringLiteral("0"),
          sp(49) + QStringLiteral("30000003.750") + sp(20) + QStringLiteral("0") + sp(22) + QStringLiteral("0") +
              sp(8) + QStringLiteral("30000000000") + Off}},
        {"denier-wise: the denier's weight", LargeYear, DispatchReport::Denier, {},
         {sp(5) + QStringLiteral("80/34") + sp(28) + QStringLiteral("1200000") + sp(23) +
              QStringLiteral("30000003.750"),
          sp(5) + On + QStringLiteral("TOTAL ") + sp(27) + QStringLiteral("1200000") + sp(21) +
              QStringLiteral("30000003.750") + Off}},
        {"merge-wise: the merge's weight", LargeYear, DispatchReport::Merge, {},
         {sp(5) + QStringLiteral("M1") + sp(10) + QStringLiteral("80/34") + sp(7) + QStringLiteral("A") + sp(13) +
          QStringLiteral("1200000") + sp(18) + QStringLiteral("30000003.750")}},
        {"merge-wise boxes: a box of 12,500,000 kg", LargeYear, DispatchReport::Merge,
         [](DispatchSelection& s) { s.lotBoxes = true; },
         {sp(5) + QStringLiteral("M1") + sp(10) + QStringLiteral("80/34") + sp(7) + QStringLiteral("A") + sp(11) +
          QStringLiteral("A00000001") + sp(18) + QStringLiteral("12500000.000")}},
        {"grade-wise: the year's boxes and weight", LargeYear, DispatchReport::Grade, {},
         {sp(5) + QStringLiteral("A") + sp(27) + QStringLiteral("1200000") + sp(28) + QStringLiteral("30000003.750"),
          sp(5) + On + QStringLiteral("TOTAL ") + sp(23) + QStringLiteral("1200000") + sp(28) +
              QStringLiteral("30000003.750") + Off}},
        {"date-wise: a day's weight, the year's boxes and weight", LargeYear, DispatchReport::Date, {},
         {sp(5) + QStringLiteral("01/04/2026") + sp(20) + QStringLiteral("40000") + sp(28) +
              QStringLiteral("1000000.125"),
          sp(5) + On + QStringLiteral("TOTAL ") + sp(23) + QStringLiteral("1200000") + sp(27) +
              QStringLiteral("30000003.750") + Off}},
        {"box-wise: a box's weight apart from its number and grade", LargeYear, DispatchReport::Boxes, {},
         {QStringLiteral(" A00000001 12500000.000 A") + sp(8) + QStringLiteral("M1") + sp(10) +
          QStringLiteral("80/34") + sp(9) + QStringLiteral("100001")}},
        {"box to box: a box's weight", LargeYear, DispatchReport::BoxToBox,
         [](DispatchSelection& s) {
             // With boxes 1 to 2 chosen, the expected output holds box B00000002's line at
             // 12500000.500.
             s.boxFrom = QStringLiteral("1");
             s.boxTo = QStringLiteral("2");
         },
         {QStringLiteral(" B00000002 12500000.500 A") + sp(8) + QStringLiteral("M1") + sp(10) +
          QStringLiteral("80/34") + sp(5) + QStringLiteral("100001")}},
        {"challan summary: a challan number past 99,999 with its series", LargeYear, DispatchReport::ChallanSummary,
         {}, {QStringLiteral(" O 100001 01-04-26 SHAH TEXTILES    TAX   40000 1000000.125 480000 480000 960000")},
         true},
        {"challan detail: a challan number past 99,999 with its series", LargeYear, DispatchReport::ChallanDetail, {},
         {QStringLiteral(" O 100001 01-04-26 SHAH TEXTILES    TAX   40000 1000000.125    M1") + sp(8) +
          QStringLiteral("80/34") + sp(7) + QStringLiteral("960000")}},
        {"daily: an invoice number past 99,999 with its series", LargeYear, DispatchReport::Daily, {},
         {QStringLiteral(" 01-04-26 O 100001 SHAH TEXTILES") + sp(12)}},
        {"octroi: the line's boxes and weight, the bill total and the total with VAT", LargeYear,
         DispatchReport::Octroi, {},
         {QStringLiteral("  1     100001 80/34  A") + sp(12) + QStringLiteral("40000 1000000.125 999.9999") + sp(7) +
              QStringLiteral("1000000000"),
          sp(4) + On + QStringLiteral("TOTAL ") + sp(22) + QStringLiteral("1200000  30000003.750") + sp(15) +
              QStringLiteral("30000000000") + Off,
          sp(56) + On + QStringLiteral("VAT 4 %  ") + sp(3) + QStringLiteral("1200000000") + Off,
          // The rule under the bill stays ten dashes, however wide the bill.
          sp(70) + QString(10, QLatin1Char('-')),
          On + sp(60) + QStringLiteral("Total") + sp(3) + QStringLiteral("31200000000") + Off,
          sp(53) + On + QStringLiteral("Octroi 1.5 % ") + sp(3) + QStringLiteral("468000000") + Off}},
        {"denier-wise sale summary: the group's and the year's boxes, spools, weight and amount", LargeYear,
         DispatchReport::DenierSale, {},
         {QStringLiteral("   1 80/34") + sp(8) + QStringLiteral("M1") + sp(11) + QStringLiteral("A") + sp(6) +
              QStringLiteral("1200000 28800000 30000003.750 29999999999.70"),
          On + sp(38) + QStringLiteral("1200000 28800000 30000003.750 29999999999.70") + Off}},
        {"octroi: the serial past 999", ThousandLines, DispatchReport::Octroi, {},
         {QStringLiteral("999") + sp(10) + QStringLiteral("7 D00999  A") + sp(14) + QStringLiteral("1") + sp(7) +
              QStringLiteral("1.000") + sp(4) + QStringLiteral("1.0000") + sp(16) + QStringLiteral("1"),
          QStringLiteral("1000") + sp(9) + QStringLiteral("7 D01000  A") + sp(14) + QStringLiteral("1") + sp(7) +
              QStringLiteral("1.000") + sp(4) + QStringLiteral("1.0000") + sp(16) + QStringLiteral("1")}},
        {"denier-wise sale summary: the line number past 9,999", TenThousandGroups, DispatchReport::DenierSale, {},
         {QStringLiteral("9999 D09999") + sp(7) + QStringLiteral("M1") + sp(11) + QStringLiteral("A") + sp(11) +
              QStringLiteral("1") + sp(5) + QStringLiteral("24") + sp(8) + QStringLiteral("1.000") + sp(9) +
              QStringLiteral("1.00"),
          QStringLiteral("10000 D10000") + sp(6) + QStringLiteral("M1") + sp(11) + QStringLiteral("A") + sp(11) +
              QStringLiteral("1") + sp(5) + QStringLiteral("24") + sp(8) + QStringLiteral("1.000") + sp(9) +
              QStringLiteral("1.00")}},
    };
    // Remembers which data set is loaded. It starts empty, so the first case always fills the
    // tables.
    std::optional<Fixture> filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional differs from every enum value, so this also fills on the first pass.
        if (filled != c.fixture) {
            clear();
            switch (c.fixture) {
            case LargeYear:
                largeYear();
                break;
            case ThousandLines:
                oneInvoiceOfLines(1000);
                break;
            case TenThousandGroups:
                oneInvoiceOfLines(10000);
                break;
            }
            filled = c.fixture;
        }
        // Each case starts from a fresh selection, so one case's changes never reach the next.
        DispatchSelection s = april();
        if (c.choose) {
            // Only the merge-boxes and box-to-box cases change the selection.
            c.choose(s);
        }
        Outcome refusal;
        // The report's bytes are read one character per byte, so each printer code matches On and
        // Off exactly.
        const QString text = QString::fromLatin1(report(c.report, s, &refusal));
        // A refused report stops the whole test, because nothing after it could be compared.
        ASSERT_TRUE(refusal.ok()) << refusal.message.toStdString();
        // Lines are split on CRLF and compared whole, so trailing blanks count. The daily case's
        // expected line ends in twelve blanks.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (const QString& expected : c.lines) {
            const bool found = c.withinLine ? text.contains(expected) : lines.contains(expected);
            // EXPECT rather than ASSERT, so every missing line of every case is reported in one
            // run. The brackets make any leading or trailing blanks visible.
            EXPECT_TRUE(found) << "missing: [" << expected.toStdString() << "]";
        }
    }
}
