// The account books' printouts against golden files written by hand, the
// book's closing against the balance of the same period, the refusals of
// SHOW, and two connections building books at once.

#include "BooksData.h"
#include "data/Db.h"
#include "reports/books/BalanceTable.h"
#include "reports/books/Balances.h"
#include "reports/books/BookLines.h"
#include "reports/books/BookReport.h"
#include "support/Fixture.h"
#include "support/Golden.h"

#include <QSqlDatabase>
#include <functional>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::books;
using namespace mb::test;

namespace {

const BookCompany Company{QStringLiteral("ABC TEXTILES"), QStringLiteral("PLOT 12, GIDC"),
                          QStringLiteral("PANDESARA, SURAT")};

class BookReports : public ::testing::Test {
public:
    BookReports()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
        addBooksData(db());
    }
    QSqlDatabase db() const { return data.company(); }

    static BookOptions may()
    {
        BookOptions o;
        o.from = BooksFrom;
        o.to = BooksTo;
        return o;
    }
    static BookOptions ledger(const QString& name, BookKind kind = BookKind::Detail)
    {
        BookOptions o = may();
        o.byGroup = false;
        o.byLedger = true;
        o.ledger = name;
        o.kind = kind;
        return o;
    }

    TestDataFolder data;
};

TEST_F(BookReports, PrintoutsMatchTheirGoldenFiles)
{
    // The slip prints the party's address lines and city from its profile
    // (line 0 is the person, 4 on the phones).
    data::exec(db(), QStringLiteral("UPDATE TMLedgr SET ProFile = ? WHERE Lednm = 'SHAH COTTON'"),
               {QStringLiteral("MR SHAH\f12 RING ROAD\fNEAR SAHARA DARWAJA\fSURAT\f0261 2345678\f\f\f")});
    struct Case {
        const char* golden;
        BookOptions options;
    };
    BookOptions summary = may();
    summary.kind = BookKind::Summary;
    summary.reportTitle = QStringLiteral("Summary");
    summary.order = BookOrder::Party;
    BookOptions detailSummary = may();
    detailSummary.kind = BookKind::DetailSummary;
    detailSummary.reportTitle = QStringLiteral("Detail Summary");
    detailSummary.accountClass = BookClass::TR;
    BookOptions statement = ledger(QStringLiteral("STATE BANK"), BookKind::BankStatement);
    statement.reportTitle = QStringLiteral("Bank Statment");
    BookOptions reconciliation = ledger(QStringLiteral("STATE BANK"), BookKind::BankReconciliation);
    reconciliation.reportTitle = QStringLiteral("Bank Reconsilation");
    BookOptions horizontal = ledger(QStringLiteral("RAVI TRADERS"));
    horizontal.horizontal = true;
    horizontal.typeColumn = true;
    horizontal.voucherColumn = true;
    horizontal.description = true;
    BookOptions slip = ledger(QStringLiteral("SHAH COTTON"));
    slip.sixInch = true;
    BookOptions incomeExpense = may();
    incomeExpense.kind = BookKind::IncomeExpense;
    const Case cases[] = {
        {"income-expense.txt", incomeExpense},
        {"ledger-detail.txt", ledger(QStringLiteral("SHAH COTTON"))},
        {"outstanding-slip.txt", slip},
        {"bank-statement.txt", statement},
        {"bank-reconciliation.txt", reconciliation},
        {"ledger-horizontal.txt", horizontal},
        {"cash-book.txt", ledger(QStringLiteral("CASH"), BookKind::Books)},
        {"summary-bl.txt", summary},
        {"detail-summary-tr.txt", detailSummary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const BookReport r = buildBookReport(db(), c.options, Company);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        expectMatchesGolden(r.bytes, QStringLiteral("reports/books/golden/") + QString::fromLatin1(c.golden));
    }
}

// Each ledger's book closing, its balance and its balance-report row agree.
TEST_F(BookReports, TheBookClosingEqualsTheBalanceOfTheSamePeriod)
{
    BookOptions all = may();
    for (const BookClass c : {BookClass::BL, BookClass::PL, BookClass::TR}) {
        all.accountClass = c;
        buildBalance(db(), all);
        for (const QVariantList& row : data::rows(db(), QStringLiteral("SELECT ledcd, Lednm, LastBal FROM temp.Balance WHERE ledcd <> ?"),
                                                  {PurchaseTypeCode})) {
            SCOPED_TRACE(row.at(1).toString().toStdString());
            const qint64 code = row.at(0).toLongLong();
            const BookOptions o = ledger(row.at(1).toString());
            const auto opening = extractBooks(db(), {code}, o);
            const double lines =
                data::scalar(db(), QStringLiteral("SELECT COALESCE(SUM(Dr - Cr), 0) FROM temp.OneAcc WHERE ledcd = ?"), {code})
                    ->toDouble();
            EXPECT_DOUBLE_EQ(opening.value(code) + lines, row.at(2).toDouble());
            EXPECT_DOUBLE_EQ(ledgerBalance(db(), code, BooksFrom, BooksTo).closing, row.at(2).toDouble());
        }
    }
}

// One ledger's book is read straight from the documents; a group's or a
// pick list's from OneAcc. Both give every ledger the same opening and the
// same lines in the same order, whatever the kind and options.
TEST_F(BookReports, OneLedgersLinesFromTheDocumentsAreThoseOfOneAcc)
{
    struct Case {
        const char* name;
        BookOptions options;
    };
    const auto with = [](BookKind kind, const std::function<void(BookOptions&)>& set = {}) {
        BookOptions o = ledger({}, kind);
        if (set) {
            set(o);
        }
        return o;
    };
    const Case cases[] = {
        {"detail", with(BookKind::Detail)},
        {"bank statement", with(BookKind::BankStatement)},
        {"bank reconciliation", with(BookKind::BankReconciliation)},
        {"no payments", with(BookKind::Detail, [](BookOptions& o) { o.payments = false; })},
        {"no receipts", with(BookKind::Detail, [](BookOptions& o) { o.receipts = false; })},
        {"vouchers only", with(BookKind::Detail, [](BookOptions& o) { o.purchases = o.sales = false; })},
        {"sum party", with(BookKind::Detail, [](BookOptions& o) { o.sumParty = true; })},
        {"by party, Z-A", with(BookKind::Detail, [](BookOptions& o) { o.order = BookOrder::Party; o.descending = true; })},
        {"by amount", with(BookKind::Detail, [](BookOptions& o) { o.order = BookOrder::Amount; })},
        {"by voucher, a year", with(BookKind::Detail, [](BookOptions& o) {
             o.order = BookOrder::VoucherNo;
             o.from = QDate(2026, 4, 1);
             o.to = QDate(2027, 3, 31);
         })},
    };
    const auto read = [&](qint64 code, const BookOptions& o, LineSource source) {
        QStringList out;
        for (const BookLine& x : ledgerBookLines(db(), code, o, source)) {
            out << QStringList{x.date, x.account, x.type, x.voucher, x.billCheque, QString::number(x.dr),
                               QString::number(x.cr), x.narration}
                       .join(QLatin1Char('|'));
        }
        return out;
    };
    for (const Case& c : cases) {
        for (const qint64 code : {Ravi, Shah, Bank, Cash, Yarn, General, Wages}) {
            SCOPED_TRACE(std::string(c.name) + ", ledger " + std::to_string(code));
            const double opening = extractBooks(db(), {code}, c.options).value(code);
            const QStringList scratch = read(code, c.options, LineSource::OneAcc);
            EXPECT_DOUBLE_EQ(ledgerOpening(db(), code, c.options), opening);
            EXPECT_EQ(read(code, c.options, LineSource::Documents), scratch);
        }
    }
    // Not two empty books alike: the bank's May has bills' and vouchers' lines.
    EXPECT_GE(read(Bank, ledger({}), LineSource::Documents).size(), 3);
}

// A book's lines sort as SQLite sorts OneAcc: by date, kind Z-A, the chosen
// column (texts without regard to case, a missing cheque number first, the
// amount as a number), then as they were made.
TEST_F(BookReports, LinesSortAsSqliteSortsThem)
{
    // One day of the wages account with kinds, cheque numbers and amounts
    // that sort differently by case, by text and by number.
    const QVariantList rows[] = {
        {201, "PAY", "abc", 90}, {202, "REC", QVariant(), 5}, {203, "PAY", "ABD", 100}, {204, "PAY", QVariant(), 20},
        {205, "REC", "abc", 7},  {206, "PAY", "Abc", 90},     {207, "PAY", "100", 9.5}, {208, "REC", "", 300},
    };
    for (const QVariantList& r : rows) {
        data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 'C', '2026-05-26', ?, ?)"),
                   {r.at(0), r.at(0), Cash, Wages, r.at(1), r.at(1), r.at(2), r.at(3)});
    }
    for (const BookOrder order : {BookOrder::ChequeNo, BookOrder::Amount, BookOrder::Party, BookOrder::VoucherNo, BookOrder::Date}) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::to_string(int(order)) + (descending ? " Z-A" : " A-Z"));
            BookOptions o = ledger({});
            o.order = order;
            o.descending = descending;
            extractBooks(db(), {Wages}, o);
            QStringList expected;
            for (const QVariantList& r :
                 data::rows(db(), QStringLiteral("SELECT DT, vov, Dr, Cr FROM temp.OneAcc WHERE ledcd = ? ORDER BY DT, Typ DESC, %1%2, seq")
                                      .arg(orderColumn(order), descending ? QStringLiteral(" DESC") : QString()),
                            {Wages})) {
                expected << r.at(0).toString() + QLatin1Char('|') + r.at(1).toString() + QLatin1Char('|') +
                                QString::number(r.at(2).toDouble()) + QLatin1Char('|') + QString::number(r.at(3).toDouble());
            }
            for (const LineSource source : {LineSource::OneAcc, LineSource::Documents}) {
                QStringList got;
                for (const BookLine& x : ledgerBookLines(db(), Wages, o, source)) {
                    got << x.date + QLatin1Char('|') + x.voucher + QLatin1Char('|') + QString::number(x.dr) + QLatin1Char('|') +
                               QString::number(x.cr);
                }
                EXPECT_EQ(got, expected);
            }
        }
    }
}

TEST_F(BookReports, ANameThatMatchesNothingIsRefusedAndTypedTextIsOnlyAValue)
{
    struct Case {
        const char* name;
        BookOptions options;
        const char* message;
    };
    BookOptions group = may();
    group.group = QStringLiteral("NO SUCH' OR '1'='1");
    BookOptions bank = may();
    bank.kind = BookKind::BankStatement;
    BookOptions emptyYear = may();
    emptyYear.kind = BookKind::IncomeExpense;
    emptyYear.from = QDate(2030, 4, 1);
    emptyYear.to = QDate(2031, 3, 31);
    const Case cases[] = {
        {"income and expense of a period without entries", emptyYear, "Record Not Found"},
        {"ledger", ledger(QStringLiteral("X' OR 'A'='A")), " Please Check The Ledger Name "},
        {"group", group, " Please Check The Group Name "},
        {"bank statement without a bank", bank, "Please Enter Bank in Ladger Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BookReport r = buildBookReport(db(), c.options, Company);
        EXPECT_EQ(r.outcome.kind, Outcome::Kind::Refused);
        EXPECT_EQ(r.outcome.message, QString::fromLatin1(c.message));
        EXPECT_TRUE(r.bytes.isEmpty());
    }
}

// With "Cont.." unticked every ledger after the first starts a page of its
// own, and a ledger that fills a page ends it once: no empty page between.
TEST_F(BookReports, LedgersOnPagesOfTheirOwnLeaveNoEmptyPage)
{
    for (int i = 0; i < 70; ++i) {
        data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont) "
                                        "VALUES (?, ?, ?, ?, 'PAY', 'PAY', 'C', '2026-05-26', '', 10)"),
                   {100 + i, 100 + i, Wages, Cash});
    }
    BookOptions o = may();
    o.group = QStringLiteral("CASH & BANK");
    o.continuous = false;
    const BookReport r = buildBookReport(db(), o, Company);
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_FALSE(r.bytes.startsWith('\f'));
    EXPECT_FALSE(r.bytes.contains("\f\f"));
    // CASH's 73 lines take two pages; STATE BANK starts the third under the
    // company heading.
    const QList<QByteArray> pages = r.bytes.split('\f');
    ASSERT_EQ(pages.size(), 4); // three pages and what follows the last form feed
    EXPECT_TRUE(pages[0].contains("Group Name : CASH & BANK"));
    // A full page ends on its page-number line; each page's first line
    // follows the line end of the form feed's line.
    EXPECT_TRUE(pages[0].endsWith("\r\n Page No :  1"));
    EXPECT_TRUE(pages[1].startsWith("\r\n\x1b" "EABC TEXTILES"));
    EXPECT_TRUE(pages[1].contains("Party Name"));
    // The next ledger's sheet: a line holding only the form feed.
    EXPECT_TRUE(pages[1].endsWith("\r\n"));
    EXPECT_TRUE(pages[2].startsWith("\r\n\x1b" "EABC TEXTILES"));
    EXPECT_TRUE(pages[2].contains(" Ledger Name : STATE BANK"));
    EXPECT_TRUE(pages[2].endsWith("\r\n\x1bP"));
    EXPECT_EQ(pages[3], QByteArray("\r\n"));
}

// Two slips to a page: a form feed after every second slip of a run.
TEST_F(BookReports, SlipsComeTwoToAPage)
{
    BookOptions o = may();
    o.pickList = true;
    o.sixInch = true;
    o.picked = {{Ravi, {}, 0}, {Shah, {}, 0}, {Bank, {}, 0}};
    const BookReport r = buildBookReport(db(), o, Company);
    ASSERT_TRUE(r.outcome.ok());
    const QList<QByteArray> pages = r.bytes.split('\f');
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].count("OutStanding Report"), 2);
    // 71 lines a page: two slips of 35 lines and a line holding only the
    // form feed; the next slip starts on the line after it.
    EXPECT_EQ(pages[0].count("\r\n"), 70);
    EXPECT_TRUE(pages[0].endsWith("\r\n"));
    EXPECT_TRUE(pages[1].startsWith("\r\n" + QByteArray(33, ' ') + "\r\n"));
    EXPECT_TRUE(pages[1].endsWith("\r\n\x1bP"));
    EXPECT_EQ(pages[2], QByteArray("\r\n"));
    EXPECT_EQ(pages[1].count("OutStanding Report"), 1);
    // A bank's own vouchers count: its receipt of 3000 and the contra's 1000
    // are its payments side (PAY), the cheque of 2000 its receipts side.
    EXPECT_TRUE(pages[1].contains("Receipt  : " + QByteArray(18, ' ') + "2000.00 Cr."));
    EXPECT_TRUE(pages[1].contains("Payment  : " + QByteArray(18, ' ') + "4000.00 Dr."));
    EXPECT_FALSE(r.bytes.contains("Total Closing Balance"));
}

// The day book of the ledger with code 0: every bill and voucher of the
// period, whatever the party; a bill on credit once on each side.
TEST_F(BookReports, TheDayBookTakesEveryPartysEntries)
{
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, balop) VALUES (0, 'DAY BOOK', 4, 100)"));
    BookOptions o = ledger(QStringLiteral("DAY BOOK"), BookKind::Books);
    o.dayBook = true;
    EXPECT_DOUBLE_EQ(extractDayBook(db(), 0, o), 100);
    const auto sums = data::rows(db(), QStringLiteral("SELECT Typ, COUNT(*), SUM(Dr), SUM(Cr) FROM temp.OneAcc GROUP BY Typ ORDER BY Typ"));
    ASSERT_EQ(sums.size(), 3);
    // The two purchases of May (5000 and 800), on credit: once each side.
    EXPECT_EQ(sums[1][0].toString(), QStringLiteral("Pur"));
    EXPECT_EQ(sums[1][1].toInt(), 4);
    EXPECT_DOUBLE_EQ(sums[1][2].toDouble(), 5800);
    EXPECT_DOUBLE_EQ(sums[1][3].toDouble(), 5800);
    // Both rows of each of May's four vouchers.
    EXPECT_EQ(sums[0][1].toInt() + sums[2][1].toInt(), 8);
    const BookReport r = buildBookReport(db(), o, Company);
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_TRUE(r.bytes.contains("ROJMEL"));
    EXPECT_TRUE(r.bytes.contains("Purchase A/c"));
}

TEST_F(BookReports, TwoConnectionsBuildingBooksAtOnceKeepTheirOwnLines)
{
    const QString other = QStringLiteral("books-other");
    {
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(db().databaseName());
        ASSERT_TRUE(second.open());
        extractBooks(db(), {Ravi}, ledger(QStringLiteral("RAVI TRADERS")));
        extractBooks(second, {Shah}, ledger(QStringLiteral("SHAH COTTON")));
        const QString codes = QStringLiteral("SELECT DISTINCT ledcd FROM temp.OneAcc");
        const auto mine = data::rows(db(), codes);
        const auto theirs = data::rows(second, codes);
        ASSERT_EQ(mine.size(), 1);
        ASSERT_EQ(theirs.size(), 1);
        EXPECT_EQ(mine[0][0].toLongLong(), Ravi);
        EXPECT_EQ(theirs[0][0].toLongLong(), Shah);
        // One user's exit empties only his own lines.
        clearBooks(second);
        EXPECT_EQ(data::scalar(second, QStringLiteral("SELECT COUNT(*) FROM temp.OneAcc"))->toInt(), 0);
        EXPECT_GT(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM temp.OneAcc"))->toInt(), 0);
        second.close();
    }
    QSqlDatabase::removeDatabase(other);
}

} // namespace
