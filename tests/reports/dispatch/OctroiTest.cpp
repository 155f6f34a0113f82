// The octroi figures, the spreading of invoice amounts over challan lines,
// and the octroi statement of chosen invoices of one date.

#include "DispatchData.h"

#include "reports/dispatch/InvoiceShares.h"

using namespace mb;
using namespace mb::dispatch;

TEST(OctroiFigures, TheClosingFiguresOfABillTotal)
{
    // billPaise is the bill in paise; the other fields are the printed texts. The bill 312.50
    // prints 313 while its VAT 12.50 prints 12, so the bill and the VAT do not round halves the
    // same way.
    struct Case {
        qint64 billPaise;
        const char *bill, *vat, *withVat, *octroi;
    };
    const Case cases[] = {
        // VAT 12.50 takes the even rupee; 0.015 x 325 = 4.875.
        {31250, "313", "12", "325", "5"},
        // VAT 93.80; 2438.80; 36.582.
        {234500, "2345", "94", "2439", "37"},
        // VAT 13.50 goes up to the even 14.
        {33750, "338", "14", "351", "5"},
        {0, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        // Tags a failure with the bill of its case.
        SCOPED_TRACE(c.billPaise);
        const OctroiFigures f = octroiFigures(c.billPaise);
        EXPECT_EQ(f.bill, QLatin1String(c.bill));
        EXPECT_EQ(f.vat, QLatin1String(c.vat));
        EXPECT_EQ(f.withVat, QLatin1String(c.withVat));
        EXPECT_EQ(f.octroi, QLatin1String(c.octroi));
    }
}

TEST(InvoiceShares, ARateOverNoWeightIsADash)
{
    // 10050 over 50 is 201, printed to four places in eight characters; with a weight of 0 the
    // same eight characters hold a right-aligned dash instead of a division.
    EXPECT_EQ(rateText(10, 0, 4, QStringLiteral("#0.0000"), 8), QStringLiteral("       -"));
    EXPECT_EQ(rateText(10050, 50, 4, QStringLiteral("#0.0000"), 8), QStringLiteral("201.0000"));
}

namespace {

// Three invoices of 5 April with the same bill: O 12 over one line, O 120 over three lines with a
// time of day, and T 12 over three lines. T 12 holds 0 where the other two hold 35, and it is the
// one left out of the octroi list.
class OctroiStatementTest : public test::DispatchTest {
protected:
    void SetUp() override
    {
        party(101, QStringLiteral("SHAH TEXTILES"));
        // O 12: one line; O 120 and T 12: three lines; the same bill of 2345.
        line({QStringLiteral("O"), 12, 1, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"),
              QStringLiteral("80/34"), QStringLiteral("A"), 3, 72, 60});
        invoice({QStringLiteral("O"), 12, QStringLiteral("2026-04-05"), 101, 3, 60, 2300, 0, 0, 0, 0, 35, 45});
        // Serial numbers 1 to 3, used for the lines of both O 120 and T 12.
        int n = 1;
        for (double net : {10.0, 20.0, 30.0}) {
            line({QStringLiteral("O"), 120, n, QStringLiteral("2026-04-05 16:00:00"), 101, QStringLiteral("M1"),
                  QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, net});
            line({QStringLiteral("T"), 12, n, QStringLiteral("2026-04-05"), 101, QStringLiteral("M1"),
                  QStringLiteral("80/34"), QStringLiteral("A"), 1, 24, net});
            ++n;
        }
        invoice({QStringLiteral("O"), 120, QStringLiteral("2026-04-05 16:00:00"), 101, 3, 60, 2300, 0, 0, 0, 0, 35,
                 45});
        invoice({QStringLiteral("T"), 12, QStringLiteral("2026-04-05"), 101, 3, 60, 2300, 0, 0, 0, 0, 0, 45});
    }

    // Keeps the text from the last run of 80 dashes to the end, so checks on totals cannot be
    // matched by a line row above them.
    static QString closingBlock(const QByteArray& bytes)
    {
        const QString text = QString::fromLatin1(bytes);
        return text.mid(text.lastIndexOf(QString(80, QLatin1Char('-'))));
    }
};

} // namespace

TEST_F(OctroiStatementTest, ListsInvoicesWithOctroiAndTotalsTheBillsAsTheirLinesPrintThem)
{
    QStringList items;
    for (const OctroiInvoice& i : octroiInvoices(db, QDate(2026, 4, 5))) {
        items << i.itemText();
    }
    // T 12 carries no octroi; the time of O 120 does not matter.
    EXPECT_EQ(items, (QStringList{QStringLiteral("O 12"), QStringLiteral("O 120")}));

    const QByteArray single = octroiStatementBytes(db, QDate(2026, 4, 5), {{QStringLiteral("O"), 12}}, head);
    const QByteArray multi = octroiStatementBytes(db, QDate(2026, 4, 5), {{QStringLiteral("O"), 120}}, head);
    // The same bill; the three lines of O 120 print their shares 390.83,
    // 781.66 and 1172.51 as 391, 782 and 1173, and its totals add those:
    // 2346, VAT 93.84, 2439.84 with it, octroi 36.5976.
    EXPECT_TRUE(closingBlock(single).contains(QStringLiteral("3      60.000                       2345")))
        << closingBlock(single).toStdString();
    EXPECT_TRUE(closingBlock(multi).contains(QStringLiteral("3      60.000                       2346")))
        << closingBlock(multi).toStdString();
    EXPECT_TRUE(closingBlock(single).contains(QStringLiteral("Total         2439"))) << closingBlock(single).toStdString();
    EXPECT_TRUE(closingBlock(multi).contains(QStringLiteral("Total         2440"))) << closingBlock(multi).toStdString();
    for (const QByteArray& statement : {single, multi}) {
        EXPECT_TRUE(closingBlock(statement).contains(QStringLiteral("VAT 4 %             94")))
            << closingBlock(statement).toStdString();
        EXPECT_TRUE(closingBlock(statement).contains(QStringLiteral("Octroi 1.5 %           37")))
            << closingBlock(statement).toStdString();
    }
    // The three lines of O 120, each with its share of the bill.
    const QString text = QString::fromLatin1(multi);
    EXPECT_TRUE(text.contains(QStringLiteral("Octroi Report of Date 05/04/2026")));
    EXPECT_EQ(text.count(QStringLiteral(" 120 80/34  A")), 3) << text.toStdString();
    // Each line's rate is its share over its weight: 390.83 / 10 = 39.0830, 781.66 / 20 = 39.0830,
    // 1172.51 / 30 = 39.0837.
    EXPECT_TRUE(text.contains(QStringLiteral("10.000   39.0830              391")));
    EXPECT_TRUE(text.contains(QStringLiteral("20.000   39.0830              782")));
    EXPECT_TRUE(text.contains(QStringLiteral("30.000   39.0837             1173")));

    QString path;
    // With no invoice chosen nothing is written: the message is returned and the path stays empty.
    const Outcome none = writeOctroiStatement(db, QDate(2026, 4, 5), {}, head, &path);
    EXPECT_EQ(none.message, QStringLiteral("Please Select Any Chalan no !.."));
    EXPECT_TRUE(path.isEmpty());
}
