// The printouts of the vouchers: the receipt and the payment advice letter
// of one voucher, and the journal voucher register, against golden files
// written from their layout rules; the register's paging and numbering.

#include "VoucherData.h"
#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "support/Golden.h"
#include "support/TestSession.h"
#include "vouchers/JournalRegister.h"
#include "vouchers/Journals.h"
#include "vouchers/VoucherPrints.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace mb;
using namespace mb::vouchers;

namespace {

// Heading passed to every printout in this file; the golden comparisons and the expected strings
// depend on it, so changing any of its three lines changes the bytes those checks expect.
const CompanyHeading Company{QStringLiteral("ABC TEXTILES"), QStringLiteral("PLOT 12, GIDC"),
                             QStringLiteral("PANDESARA, SURAT")};

// Gives each test its own session company with the voucher ledgers already added; the helpers
// below save vouchers through savePayment and saveJournal with the current period and the global
// rights, as a user would.
class Prints : public ::testing::Test {
protected:
    // The session member is built before this body runs, so db() can be used here; adding the
    // ledgers in the constructor means every TEST_F finds the bank, cash and party ledgers its
    // vouchers name.
    Prints() { test::addVoucherLedgers(db()); }

    QSqlDatabase db() const { return session.company(); }

    // Returns the entry number of the saved voucher. A failed save is reported with its message
    // but does not stop the test, so the caller then receives whatever saved.entryNo holds after
    // the failed call.
    qint32 save(PaymentEntry e)
    {
        SavedPayment saved;
        const Outcome o = savePayment(db(), e, companyPeriod(), globals().RightsArray, nullptr, &saved);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return saved.entryNo;
    }

    // ASSERT_TRUE inside a void helper returns only from the helper, so after a failed save the
    // calling test records the fatal failure and still goes on.
    void journal(int number, const QDate& date, const QList<JournalLine>& lines)
    {
        // The journal number is handed over as text, e.g. 9999 becomes "9999", together with the
        // date and the lines.
        const Outcome o =
            saveJournal(db(), {QString::number(number), date, lines}, companyPeriod(), globals().RightsArray);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }

    test::TestSession session;
};

// A bank receipt is written to its file and compared with the golden receipt; a cash receipt is
// then built in memory only, to check the phrase that names its cheque.
TEST_F(Prints, ReceiptOfAReceiptVoucher)
{
    PaymentEntry e = test::voucherEntry(RecKind, QStringLiteral("HDFC BANK"), QStringLiteral("ASHA TEXTILES"),
                                        QStringLiteral("1500.50"), QStringLiteral("7"), QStringLiteral("200001"));
    const qint32 n = save(e);
    QString path;
    // writeReceipt reports the file it wrote through path, and readReportBytes reads those bytes
    // back for the golden comparison.
    ASSERT_TRUE(writeReceipt(db(), n, Company, &path).ok());
    test::expectMatchesGolden(readReportBytes(path), QStringLiteral("vouchers/golden/receipt.txt"));

    // A cash receipt names "Cash" for the cheque.
    e = test::voucherEntry(RecKind, QStringLiteral("CASH"), QStringLiteral("ASHA TEXTILES"), QStringLiteral("10"),
                           QStringLiteral("8"), {});
    // The cash entry was saved with an empty cheque number. printedVoucher's result is tested for
    // presence before it is dereferenced, so an unfound voucher fails here instead of crashing.
    const auto cash = printedVoucher(db(), save(e), RecKind);
    ASSERT_TRUE(cash);
    EXPECT_TRUE(receiptReport(*cash, Company).contains("The Payment is Received by cheque (CH. NO;-Cash )Form\r\n"));
}

// The amount in words is carried on to as many condensed lines of 80
// columns as it needs: every word of the amount is printed, the first line
// stays where it was, and the rest of the letter follows the words.
TEST(VoucherPrintWords, TheWholeAmountInWordsIsPrinted)
{
    // Each case gives an amount and how many wrapped lines its words need: 1500.50 fits one line,
    // while the lakh, crore and largest amounts each need two.
    const struct {
        const char* name;
        double amount;
        int wordLines;
    } cases[] = {
        {"a short amount on one line", 1500.50, 1},
        {"lakhs with paise", 111373.77, 2},
        {"a crore less a paisa", 9999999.99, 2},
        {"the largest amount a voucher carries", 999999999.99, 2},
    };
    // Bytes are read as Latin-1 so each byte becomes one character and the control bytes survive
    // for the checks below; the printout is then split on CR LF.
    const auto text = [](const QByteArray& bytes) { return QString::fromLatin1(bytes).split(QStringLiteral("\r\n")); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The voucher is built directly, with no database behind it, so only the two report
        // builders are under test here.
        PrintedVoucher v{QStringLiteral("ASHA TEXTILES"), 7, QDate(2026, 6, 15), c.amount, QStringLiteral("200001"),
                         QStringLiteral("Bill 17"), {}};
        // The reference text is AmountInWords of the same amount. It is compared after whitespace
        // is collapsed, so where the words break between lines does not matter.
        const QString words = AmountInWords(c.amount);
        // Both printouts follow the same rules. `after` is the exact line each must print straight
        // after the words: three blanks on the receipt and one on the advice.
        for (const auto& [print, lines, after] :
             {std::tuple{"receipt", text(receiptReport(v, Company)), QStringLiteral("   ")},
              std::tuple{"advice", text(paymentAdviceReport(v, Company)), QStringLiteral(" ")}}) {
            SCOPED_TRACE(print);
            // The figures line is found by its exact text: the caption, 39 blanks, then the amount
            // formatted with two decimals between escape bytes. The word lines start right after
            // it, and indexOf gives -1 when the line is absent.
            const qsizetype figures = lines.indexOf(QStringLiteral("The Sum of Ruppes") + QString(39, QLatin1Char(' ')) +
                                                    QStringLiteral("\x1b\x45%1\x1b\x46").arg(Format(c.amount, QStringLiteral("0.00"))));
            ASSERT_GE(figures, 0);
            QStringList printed;
            // Each word line must be wrapped in \x0f and \x12 with at most 80 characters between
            // them. lines.value returns an empty string past the end, so a printout that is too
            // short fails the startsWith check rather than reading out of range.
            for (int i = 1; i <= c.wordLines; ++i) {
                const QString line = lines.value(figures + i);
                ASSERT_TRUE(line.startsWith(QLatin1Char('\x0f')) && line.endsWith(QLatin1Char('\x12'))) << line.toStdString();
                const QString inner = line.mid(1, line.size() - 2);
                EXPECT_LE(inner.size(), 80);
                // Only the first word line must fill exactly 80 columns; continuation lines may be
                // shorter.
                if (i == 1) {
                    EXPECT_EQ(inner.size(), 80); // left in 80, as before
                }
                printed << inner;
            }
            // Joining with a blank restores the space lost at each line break, and simplified()
            // then removes the padding, so every word must be printed once and in order.
            EXPECT_EQ(printed.join(QLatin1Char(' ')).simplified(), words.simplified());
            // The line after the last expected word line must be `after` exactly, which shows that
            // no extra word line was printed.
            EXPECT_EQ(lines.value(figures + c.wordLines + 1), after);
        }
    }
}

TEST_F(Prints, PaymentAdviceTakesThePartysAddressFromItsLedger)
{
    // A bank payment that carries a cheque date; with the remarks set below, the byte comparison
    // fixes every field the advice prints, including the party's address text.
    PaymentEntry e = test::voucherEntry(PayKind, QStringLiteral("STATE BANK"), QStringLiteral("ASHA TEXTILES"),
                                        QStringLiteral("2500"), QStringLiteral("12"), QStringLiteral("100045"),
                                        QStringLiteral("20/06/2026"));
    e.remarks = QStringLiteral("Against bill 17 and 19");
    const qint32 n = save(e);
    QString path;
    ASSERT_TRUE(writePaymentAdvice(db(), n, Company, &path).ok());
    test::expectMatchesGolden(readReportBytes(path), QStringLiteral("vouchers/golden/payment-advice.txt"));
}

TEST_F(Prints, AdviceOfACashPaymentToAPartyWithoutAddress)
{
    // A cash payment with no cheque number, to a party whose address is empty, checked line by
    // line rather than against a golden file.
    const qint32 n = save(test::voucherEntry(PayKind, QStringLiteral("CASH"), QStringLiteral("CHETAN FABRICS"),
                                             QStringLiteral("75"), QStringLiteral("1"), {}));
    const auto v = printedVoucher(db(), n, PayKind);
    ASSERT_TRUE(v);
    const QStringList lines = QString::fromLatin1(paymentAdviceReport(*v, Company)).split(QStringLiteral("\r\n"));
    // 37 lines that each end in CR LF split into 38 parts, the last of them empty.
    ASSERT_EQ(lines.size(), 38); // 37 lines, each ended
    for (int i = 11; i <= 13; ++i) {
        EXPECT_EQ(lines.at(i), QString(10, QLatin1Char(' ')));
    }
    // arg with -15 left-aligns "Cash" in 15 characters, so the expected line has 11 trailing
    // blanks before the closing escape bytes.
    EXPECT_EQ(lines.at(26), QStringLiteral("By        Cheque/DD :\x1b\x45%1\x1b\x46").arg(QStringLiteral("Cash"), -15));
}

// A payment's number given to the receipt writer, a receipt's number given to the advice writer,
// and a number never saved must all fail the same way: an information message and no file written.
TEST_F(Prints, EachPrintoutFindsOnlyItsKind)
{
    const qint32 payment = save(test::voucherEntry(PayKind, QStringLiteral("STATE BANK"), QStringLiteral("ASHA TEXTILES"),
                                                   QStringLiteral("10"), QStringLiteral("1")));
    const qint32 receipt = save(test::voucherEntry(RecKind, QStringLiteral("STATE BANK"), QStringLiteral("ASHA TEXTILES"),
                                                   QStringLiteral("10"), QStringLiteral("1")));
    QString path;
    // All three writers run while the initializer list is built, before the loop starts, and all
    // share the same path variable.
    for (const Outcome& o : {writeReceipt(db(), payment, Company, &path), writePaymentAdvice(db(), receipt, Company, &path),
                             writeReceipt(db(), 999, Company, &path)}) {
        EXPECT_EQ(o.message, QStringLiteral("Record Not Found !......"));
        EXPECT_EQ(o.look, Outcome::Look::Information);
    }
    // path stays empty only if none of the three writers set it.
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(Prints, JournalRegister)
{
    // Three journal vouchers over two months, one with three lines and one line with no narration;
    // amounts such as 100.1 check that two decimals are printed.
    journal(1, QDate(2026, 4, 5),
            {{QStringLiteral("ASHA TEXTILES"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("From Asha")},
             {QStringLiteral("CHETAN FABRICS"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("To Chetan")}});
    journal(2, QDate(2026, 4, 5),
            {{QStringLiteral("ASHA TEXTILES"), QStringLiteral("100.1"), QStringLiteral("0"), QStringLiteral("Rate diff")},
             {QStringLiteral("BHARAT SYNTHETICS"), QStringLiteral("200.2"), QStringLiteral("0"), QString()},
             {QStringLiteral("CHETAN FABRICS"), QStringLiteral("0"), QStringLiteral("300.3"), QStringLiteral("Freight")}});
    journal(3, QDate(2026, 5, 10),
            {{QStringLiteral("CASH"), QStringLiteral("0"), QStringLiteral("5.5"), QStringLiteral("Petty")},
             {QStringLiteral("BHARAT SYNTHETICS"), QStringLiteral("5.5"), QStringLiteral("0"), QString()}});
    // Fields are from, to, account and amount condition; the two empty ones select every account
    // and every amount, as the search test below shows.
    JournalSearch s{QDate(2026, 4, 1), QDate(2027, 3, 31), {}, {}};
    QString path;
    // The true flag prints narrations, which the paging test shows as separate lines.
    ASSERT_TRUE(writeJournalRegister(db(), s, QStringLiteral("ABC TEXTILES"), true, &path).ok());
    test::expectMatchesGolden(readReportBytes(path), QStringLiteral("vouchers/golden/journal-register.txt"));
}

// Every figure of the voucher prints and the J.V. register at the largest
// the services accept (an amount of 999,999,999.99, a voucher number of
// 2,147,483,647, a journal number of 9999) is printed whole, one blank apart from its
// neighbour, as the tables hold it.
TEST_F(Prints, EveryFigureIsPrintedWholeAtTheLargestTheServicesAccept)
{
    // The largest amount, and below it the largest voucher number a qint32 holds, 2147483647, plus
    // one number just under it for the receipt.
    const QString largest = QStringLiteral("999999999.99");
    const qint32 payment = save(test::voucherEntry(PayKind, QStringLiteral("STATE BANK"), QStringLiteral("ASHA TEXTILES"),
                                                   largest, QStringLiteral("2147483647"), QStringLiteral("123456")));
    const qint32 receipt = save(test::voucherEntry(RecKind, QStringLiteral("HDFC BANK"), QStringLiteral("ASHA TEXTILES"),
                                                   largest, QStringLiteral("2147483646"), QStringLiteral("654321")));
    // The debits 10,000,000 and 989,999,999.99 add up to exactly the credit of 999,999,999.99, so
    // the voucher balances.
    journal(9999, QDate(2026, 4, 5),
            {{QStringLiteral("ASHA TEXTILES"), QStringLiteral("0"), largest, QString()},
             {QStringLiteral("CHETAN FABRICS"), QStringLiteral("10000000"), QStringLiteral("0"), QString()},
             {QStringLiteral("BHARAT SYNTHETICS"), QStringLiteral("989999999.99"), QStringLiteral("0"), QString()}});
    // Reads one value from the company tables as text; the dereference assumes the query returns a
    // row.
    const auto stored = [&](const QString& sql) { return data::scalar(db(), sql)->toString(); };
    // As the tables hold them.
    const QString amount = Format(stored(QStringLiteral("SELECT MAX(Amont) FROM TPayRec")), QStringLiteral("0.00"));
    ASSERT_EQ(amount, largest);
    JournalSearch s{QDate(2026, 4, 1), QDate(2027, 3, 31), {}, {}};
    QList<JournalListRow> rows;
    // The register is built from the searched rows, so its figures come from the tables and not
    // from the strings that were typed.
    ASSERT_TRUE(searchJournalRows(db(), s, &rows).ok());
    const auto advice = printedVoucher(db(), payment, PayKind);
    const auto rec = printedVoucher(db(), receipt, RecKind);
    // Both lookups must succeed before either is dereferenced in the cases below.
    ASSERT_TRUE(advice && rec);
    // Each printout is listed with texts that must appear in it whole: the double-width voucher
    // number and the bold amount on the two vouchers, and the three lines of journal 9999 on the
    // register.
    const struct {
        const char* name;
        QByteArray text;
        QStringList shown;
    } cases[] = {
        {"payment advice", paymentAdviceReport(*advice, Company),
         {QStringLiteral("No.  ") + doubleWidth(QStringLiteral("2147483647")),
          QStringLiteral("The Sum of Ruppes") + QString(39, u' ') + bold(amount)}},
        {"receipt", receiptReport(*rec, Company),
         {QStringLiteral("No.  ") + doubleWidth(QStringLiteral("2147483646")),
          QStringLiteral("The Sum of Ruppes") + QString(39, u' ') + bold(amount)}},
        // Debit from column 51, credit from 66, each in 10: the largest
        // pushes one on; 10,000,000.00 stays whole.
        {"J.V. register", journalRegisterReport(rows, QStringLiteral("ABC TEXTILES"), s.from, s.to, false),
         {QStringLiteral("\r\n  1 05/04/26  J.V. 9999  ") + PadRight(QStringLiteral("ASHA TEXTILES"), 25) + QStringLiteral(" ") +
              amount + QStringLiteral("\r\n"),
          PadRight(QStringLiteral("CHETAN FABRICS"), 25) + QString(16, u' ') + QStringLiteral("10000000.00\r\n"),
          PadRight(QStringLiteral("BHARAT SYNTHETICS"), 25) + QString(16, u' ') + QStringLiteral("989999999.99\r\n")}},
    };
    // contains() finds each text anywhere in the printout; a failure prints the expected text
    // followed by the whole printout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.text);
        for (const QString& shown : c.shown) {
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        }
    }
}

TEST_F(Prints, JournalSearchSelectsByPeriodAccountAndAComparedAmount)
{
    // April holds one pair of 6000. August holds two pairs, of 100 and 50, so the amount
    // conditions separate them.
    journal(1, QDate(2026, 4, 5),
            {{QStringLiteral("ASHA TEXTILES"), QStringLiteral("6000"), QStringLiteral("0"), {}},
             {QStringLiteral("CHETAN FABRICS"), QStringLiteral("0"), QStringLiteral("6000"), {}}});
    journal(2, QDate(2026, 8, 5),
            {{QStringLiteral("ASHA TEXTILES"), QStringLiteral("100"), QStringLiteral("0"), {}},
             {QStringLiteral("BHARAT SYNTHETICS"), QStringLiteral("0"), QStringLiteral("100"), {}},
             {QStringLiteral("CASH"), QStringLiteral("50"), QStringLiteral("0"), {}},
             {QStringLiteral("STATE BANK"), QStringLiteral("0"), QStringLiteral("50"), {}}});
    // Each case lists the accounts in the order the rows come back, so row order is checked as
    // well as selection.
    const struct {
        const char* name;
        JournalSearch search;
        QStringList accounts;
    } cases[] = {
        {"the year", {QDate(2026, 4, 1), QDate(2027, 3, 31), {}, {}},
         {"ASHA TEXTILES", "CHETAN FABRICS", "ASHA TEXTILES", "BHARAT SYNTHETICS", "CASH", "STATE BANK"}},
        {"April only", {QDate(2026, 4, 1), QDate(2026, 4, 30), {}, {}}, {"ASHA TEXTILES", "CHETAN FABRICS"}},
        {"one account", {QDate(2026, 4, 1), QDate(2027, 3, 31), QStringLiteral("ASHA TEXTILES"), {}},
         {"ASHA TEXTILES", "ASHA TEXTILES"}},
        {"above 5000", {QDate(2026, 4, 1), QDate(2027, 3, 31), {}, QStringLiteral("> 5000")},
         {"ASHA TEXTILES", "CHETAN FABRICS"}},
        {"a number", {QDate(2026, 4, 1), QDate(2027, 3, 31), {}, QStringLiteral("50")}, {"CASH", "STATE BANK"}},
        {"at most 100", {QDate(2026, 4, 1), QDate(2027, 3, 31), {}, QStringLiteral("<=100")},
         {"ASHA TEXTILES", "BHARAT SYNTHETICS", "CASH", "STATE BANK"}},
    };
    // "> 5000" keeps only April's pair; a bare "50" keeps only the 50 lines, acting as equality;
    // "<=100" keeps both August pairs and drops the 6000 lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<JournalListRow> rows;
        ASSERT_TRUE(searchJournalRows(db(), c.search, &rows).ok());
        QStringList accounts;
        for (const JournalListRow& r : rows) {
            accounts << r.account;
        }
        EXPECT_EQ(accounts, c.accounts);
    }
    QList<JournalListRow> rows;
    // Extra words after the number, a non-number and a doubled operator are each refused with the
    // same prompt before any rows are returned.
    for (const QString& bad : {QStringLiteral("> 5000 or 1=1"), QStringLiteral("abc"), QStringLiteral(">> 5")}) {
        const Outcome o = searchJournalRows(db(), {QDate(2026, 4, 1), QDate(2027, 3, 31), {}, bad}, &rows);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused) << bad.toStdString();
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("Please give the amount")));
    }
    // An account with no rows gives a critical not-found message, not an empty success.
    const Outcome none = searchJournalRows(db(), {QDate(2026, 4, 1), QDate(2027, 3, 31), QStringLiteral("NOBODY"), {}}, &rows);
    EXPECT_EQ(none.message, QStringLiteral("Record Not Found . . ."));
    EXPECT_EQ(none.look, Outcome::Look::Critical);
}

// A register row of voucher `number`, one line.
JournalListRow registerRow(int number, const QString& account = QStringLiteral("ASHA TEXTILES"),
                           const QString& narration = {})
{
    // Every row is dated 5 April 2026, labelled "J.V. n" and carries the figure 10; number is also
    // passed as the last field.
    return {QStringLiteral("J.V. %1").arg(number), QDate(2026, 4, 5), account, 10, false, narration, number};
}

QStringList pagesOf(const QByteArray& report)
{
    // Pages are separated by form feeds, so n form feeds give n+1 parts, and the last part holds
    // whatever follows the final one.
    return QString::fromLatin1(report).split(QLatin1Char('\f'));
}

// Counts lines that name the test party or carry "^ ". The expectations below count each narrated
// voucher as two lines, so the narration line is the one carrying "^ ".
int voucherLines(const QString& page)
{
    int n = 0;
    for (const QString& line : page.split(QStringLiteral("\r\n"))) {
        n += line.contains(QStringLiteral("ASHA TEXTILES")) || line.contains(QStringLiteral("^ ")) ? 1 : 0;
    }
    return n;
}

TEST(JournalRegisterPaging, FiftyThreeLinesFillAPageAndNarrationsCount)
{
    QList<JournalListRow> rows;
    // 53 one-line vouchers, exactly the page's limit.
    for (int i = 1; i <= 53; ++i) {
        rows << registerRow(i);
    }
    QStringList pages = pagesOf(journalRegisterReport(rows, QStringLiteral("ABC TEXTILES"), QDate(2026, 4, 1),
                                                       QDate(2027, 3, 31), false));
    // Three parts mean two form feeds: one after the full first page and one after the closing
    // line.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(voucherLines(pages[0]), 53);
    // The page number's line, then a line holding only the form feed; the
    // closing line carries its own.
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("\r\n\r\n  Report Page No ..................  1\r\n")));
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("\r\n\x1b\x45General Voucher Enty Report")));
    // The second page gets only the heading and the closing lines, because the first page already
    // holds all 53 vouchers.
    EXPECT_EQ(voucherLines(pages[1]), 0);
    EXPECT_TRUE(pages[1].endsWith(QStringLiteral("\r\n  Report Over . . . . . . . . . Page No :  2")));
    // After the last form feed only CR LF remains.
    EXPECT_EQ(pages[2], QStringLiteral("\r\n"));

    // With narrations, a voucher line and its narration stay on one page and
    // a page still holds 53 lines at most.
    rows.clear();
    for (int i = 1; i <= 40; ++i) {
        rows << registerRow(i, QStringLiteral("ASHA TEXTILES"), QStringLiteral("Narration %1").arg(i));
    }
    pages = pagesOf(journalRegisterReport(rows, QStringLiteral("ABC TEXTILES"), QDate(2026, 4, 1), QDate(2027, 3, 31), true));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(voucherLines(pages[0]), 52);
    EXPECT_EQ(voucherLines(pages[1]), 28);
    // Voucher 27 opening the second page shows that its pair moved whole rather than being split
    // across the break.
    EXPECT_TRUE(pages[1].contains(QStringLiteral(" 27 05/04/26  J.V. 27")));
}

TEST(JournalRegisterPaging, VouchersAreNumberedAndPrintedWhole)
{
    QList<JournalListRow> rows;
    // Two rows share each number, giving 2002 rows but 1001 vouchers. The serial counts vouchers,
    // which is why "1002 " must never appear.
    for (int i = 1; i <= 1001; ++i) {
        rows << registerRow(i);
        rows << registerRow(i, QStringLiteral("CHETAN FABRICS"));
    }
    const QString text = QString::fromLatin1(journalRegisterReport(rows, QStringLiteral("ABC TEXTILES"),
                                                                    QDate(2026, 4, 1), QDate(2027, 3, 31), false));
    // The serial is right-aligned in three columns and the label padded so the account starts at
    // the same place: "  2" and "J.V. 2" followed by five blanks.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n  2 05/04/26  J.V. 2     ASHA TEXTILES")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n999 05/04/26  J.V. 999   ASHA TEXTILES")));
    // Wider than their columns, they push the line on by one blank.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1000 05/04/26 J.V. 1000  ASHA TEXTILES")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1001 05/04/26 J.V. 1001  ASHA TEXTILES")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n1002 ")));

    // A label of eleven characters, "J.V. 123456", fills its field, so a single blank still
    // separates it from the account, which moves one column on.
    const QByteArray wide = journalRegisterReport({{QStringLiteral("J.V. 123456"), QDate(2026, 4, 5), QStringLiteral("ASHA TEXTILES"), 10, false, {}, 123456}},
                                                  QStringLiteral("ABC TEXTILES"), QDate(2026, 4, 1), QDate(2027, 3, 31), false);
    EXPECT_TRUE(wide.contains("\r\n  1 05/04/26  J.V. 123456 ASHA TEXTILES"));
}

} // namespace
