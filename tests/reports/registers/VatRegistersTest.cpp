/*
 * Checks the four VAT statements: the purchase and sale registers and forms 201B and 201A. It
 * checks them against golden files, against the invoice kind, with the commodity master changed or
 * emptied, on an empty period, across the first page break and for a capital bill. The inherited
 * fixture supplies the database, the period from..to and run(). selection() builds the request
 * over that period, and lines() splits the statement text at CRLF so that each test can read a
 * line and a fixed column.
 */
#include "RegistersData.h"

#include "common/ReportFile.h"
#include "reports/registers/VatRegisters.h"

namespace mb::test {
namespace {

using reports::registers::InvoiceKind;
using reports::registers::VatDealer;
using reports::registers::VatSelection;
using reports::registers::VatStatement;
using reports::registers::vatStatementText;
using reports::registers::writeVatStatement;

class VatRegistersTest : public RegistersData {
protected:
    // The kind defaults to Both, so a test that does not name one gets every sale invoice, tax and
    // retail alike.
    VatSelection selection(VatStatement statement, InvoiceKind kind = InvoiceKind::Both) const
    {
        return {from, to, statement, kind};
    }
    QStringList lines(const VatSelection& s) const
    {
        // Only CRLF splits the text, so a page footer keeps its trailing form feed as part of its
        // own element.
        return vatStatementText(db, s, dealer).split(QStringLiteral("\r\n"));
    }
    // The dealer's name and address print in every statement's heading, so the golden files depend
    // on these exact strings.
    const VatDealer dealer{QStringLiteral("ABC TEXTILES"), QStringLiteral("12, RING ROAD"), QStringLiteral("UDHNA, SURAT")};
};

// The sale side spreads each invoice's VAT and bill amount over its challan
// lines by their net weight (invoice A3: 100.00 over three equal lines is
// 33.33, 33.33 and 33.34); a line's sale price is its own weight at its own
// rate.
TEST_F(VatRegistersTest, StatementsMatchTheirLayouts)
{
    const struct {
        const char* golden;
        VatStatement statement;
    } cases[] = {
        {"vat-purchase-register.prn", VatStatement::PurchaseRegister},
        {"vat-sale-register.prn", VatStatement::SaleRegister},
        {"form-201b.prn", VatStatement::Purchase201B},
        {"form-201a.prn", VatStatement::Sale201A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        QString path;
        // The file's path comes back through the pointer and is read only after the outcome is ok.
        ASSERT_TRUE(writeVatStatement(db, selection(c.statement), dealer, &path).ok());
        expectMatchesGolden(readReportBytes(path), QStringLiteral("reports/registers/golden/") + c.golden);
    }
}

TEST_F(VatRegistersTest, InvoiceKindChoosesTheSaleLinesOnly)
{
    const auto invoices = [&](VatStatement st, InvoiceKind kind) {
        QStringList numbers;
        for (const QString& l : lines(selection(st, kind))) {
            // A detail line is longer than 20 characters, has a digit in column 3 and no dashes at
            // columns 5 and 6. Form 201A prints the invoice number from column 5 and the register
            // prints it from column 14.
            if (l.size() > 20 && l.at(3).isDigit() && l.mid(5, 2) != QLatin1String("--")) {
                numbers << (st == VatStatement::Sale201A ? l.mid(5, 6) : l.mid(14, 6)).trimmed();
            }
        }
        return numbers;
    };
    // A1 appears twice and A3 three times because the sale register prints one line per challan
    // line.
    EXPECT_EQ(invoices(VatStatement::SaleRegister, InvoiceKind::Tax),
              QStringList({"A1", "A1", "A3", "A3", "A3"}));
    EXPECT_EQ(invoices(VatStatement::SaleRegister, InvoiceKind::Retail), QStringList({"A2"}));
    EXPECT_EQ(invoices(VatStatement::Sale201A, InvoiceKind::Retail), QStringList({"A2"}));
    // The purchase statements are the same whatever the kind.
    for (VatStatement st : {VatStatement::PurchaseRegister, VatStatement::Purchase201B}) {
        // Tax and Retail must each give exactly the Both text, line for line.
        EXPECT_EQ(lines(selection(st, InvoiceKind::Tax)), lines(selection(st, InvoiceKind::Both)));
        EXPECT_EQ(lines(selection(st, InvoiceKind::Retail)), lines(selection(st, InvoiceKind::Both)));
    }
}

// The sale statements read the invoices whatever their commodity row:
// one whose code the master no longer holds is listed as before.
TEST_F(VatRegistersTest, AnInvoiceWhoseCommodityCodeChangedStaysListed)
{
    const QStringList register_ = lines(selection(VatStatement::SaleRegister));
    const QStringList form201a = lines(selection(VatStatement::Sale201A));
    // The guard makes sure the later equalities compare a register that really lists A3, not two
    // empty ones.
    ASSERT_FALSE(register_.filter(QStringLiteral("A3")).isEmpty());
    // First no invoice's code matches any master row, then the master is empty; both times the
    // text must be unchanged.
    run("UPDATE TExcMst SET CommCode = 54023301");
    EXPECT_EQ(lines(selection(VatStatement::SaleRegister)), register_);
    EXPECT_EQ(lines(selection(VatStatement::Sale201A)), form201a);
    run("DELETE FROM TExcMst");
    EXPECT_EQ(lines(selection(VatStatement::SaleRegister)), register_);
    EXPECT_EQ(lines(selection(VatStatement::Sale201A)), form201a);
}

TEST_F(VatRegistersTest, NoRowIsRecordNotFound)
{
    for (VatStatement st : {VatStatement::PurchaseRegister, VatStatement::SaleRegister, VatStatement::Purchase201B,
                            VatStatement::Sale201A}) {
        SCOPED_TRACE(int(st));
        VatSelection s = selection(st);
        // Swapping the dates gives a period with from after to, so no statement has any row to
        // print.
        s.from = to;
        s.to = from;
        QString path;
        const Outcome o = writeVatStatement(db, s, dealer, &path);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QStringLiteral("Record Not Found"));
        EXPECT_EQ(o.title, QStringLiteral("Message.."));
        EXPECT_EQ(o.look, Outcome::Look::Information);
        // When the statement is refused, no file is written and the path stays empty.
        EXPECT_TRUE(path.isEmpty());
    }
    // A bill dated on the last day is listed.
    VatSelection s = selection(VatStatement::Purchase201B);
    // With from equal to to, a single-day period still lists the bill, so both bounds are
    // inclusive.
    s.from = s.to = QDate(2026, 4, 10);
    EXPECT_EQ(lines(s).filter(QStringLiteral("MP-7")).size(), 1);
}

// Page 1 holds 47 detail lines, later pages 53: 47 bills end page 1 before
// the closing lines; 48 put one line on page 2.
TEST_F(VatRegistersTest, FirstPageHoldsFortySevenLines)
{
    run("DELETE FROM TpurmEx");
    for (int count : {47, 48}) {
        SCOPED_TRACE(count);
        run("DELETE FROM TpurmEx");
        for (int i = 0; i < count; ++i) {
            // Each bill has tax 4 on a total of 104, so its goods value is 100.
            run("INSERT INTO TpurmEx (entno, bilno, bildt, ledcd, purtp, paper, Paamt, ntamt) "
                "VALUES (?, ?, '2026-04-12', 101, 'RD', 4, 4, 104)",
                {100 + i, QStringLiteral("B%1").arg(i)});
        }
        const QStringList l = lines(selection(VatStatement::Purchase201B));
        // The detail lines start at index 10, so with 47 of them page 1's footer falls at index
        // 57. After it come page 2's lines, with the 120-dash rule at +5. The closing rule sits at
        // +6 for 47 bills and at +7 for 48, where the 48th bill takes +6.
        const int firstFooter = 10 + 47;
        EXPECT_EQ(l[firstFooter], QStringLiteral("Page No :     1") + QString(142, QLatin1Char('-')) + QChar(0x0c));
        EXPECT_EQ(l[firstFooter + 1], QString(22, QLatin1Char(' ')));
        EXPECT_EQ(l[firstFooter + 5], QString(120, QLatin1Char('-')));
        EXPECT_EQ(l[firstFooter + 6 + (count - 47)], QString(120, QLatin1Char('-')));
        // The last page's footer is the element just before whatever follows the final CRLF.
        EXPECT_EQ(l[l.size() - 2], QStringLiteral("Last Page No :     2") + QString(100, QLatin1Char('-')) + QChar(0x0c));
    }
}

TEST_F(VatRegistersTest, CapitalGoodsAndNegativeGoodsValue)
{
    // Tax 5000 against a total of 4080 gives a goods value of 4080 - 5000 = -920.00.
    run("UPDATE TpurmEx SET PTYPE = 'capital machinery', Paamt = 5000, ntamt = 4080 WHERE entno = 2");
    const QString line = lines(selection(VatStatement::PurchaseRegister)).filter(QStringLiteral("MP-7")).value(0);
    // Columns 133 to 139 hold the capital-goods flag, printed as Y for this bill.
    EXPECT_EQ(line.mid(133, 7), QStringLiteral(" Y     "));
    const QString list = lines(selection(VatStatement::Purchase201B)).filter(QStringLiteral("MP-7")).value(0);
    EXPECT_EQ(list.mid(81, 12), QStringLiteral("     -920.00"));
}

} // namespace
} // namespace mb::test
