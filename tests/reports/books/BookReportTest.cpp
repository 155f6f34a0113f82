// The account books' printouts against golden files written by hand, the
// book's closing against the balance of the same period, the refusals of
// SHOW, and two connections building books at once.

#include "BooksData.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "reports/books/BalanceTable.h"
#include "reports/books/Balances.h"
#include "reports/books/BookLines.h"
#include "reports/books/BookLists.h"
#include "reports/books/BookReport.h"
#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/ListedTexts.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

    // A book's lines as "date|account|type|voucher|bill|dr|cr|narration".
    static QStringList text(const std::vector<BookLine>& lines)
    {
        QStringList out;
        for (const BookLine& x : lines) {
            out << QStringList{x.date, x.account, x.type, x.voucher, x.billCheque, QString::number(x.dr),
                               QString::number(x.cr), x.narration}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList read(qint64 code, const BookOptions& o, LineSource source) const
    {
        return text(ledgerBookLines(db(), code, o, source));
    }
    // The printout's text, which shows each of `shown`.
    QString printedShowing(const BookOptions& o, const QStringList& shown) const
    {
        const BookReport r = buildBookReport(db(), o, Company);
        EXPECT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        const QString text = QString::fromLatin1(r.bytes);
        for (const QString& s : shown) {
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.left(6000).toStdString();
        }
        return text;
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
    // "Sum Party": COTTON's line holds both the purchase and its return.
    BookOptions sumParty = ledger(QStringLiteral("SHAH COTTON"));
    sumParty.sumParty = true;
    BookOptions sumPartyHorizontal = sumParty;
    sumPartyHorizontal.horizontal = true;
    sumPartyHorizontal.typeColumn = true;
    sumPartyHorizontal.voucherColumn = true;
    sumPartyHorizontal.description = true;
    const Case cases[] = {
        {"income-expense.txt", incomeExpense},
        {"ledger-sum-party.txt", sumParty},
        {"ledger-sum-party-horizontal.txt", sumPartyHorizontal},
        {"ledger-detail.txt", ledger(QStringLiteral("SHAH COTTON"))},
        {"outstanding-slip.txt", slip},
        {"bank-statement.txt", statement},
        {"bank-reconciliation.txt", reconciliation},
        {"ledger-horizontal.txt", horizontal},
        {"cash-book.txt", ledger(QStringLiteral("CASH"), BookKind::Books)},
        // Debits on the left half, which each fills to its "|".
        {"bank-book.txt", ledger(QStringLiteral("STATE BANK"), BookKind::Books)},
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

// A ledger whose vouchers add up to nothing in paise has a zero balance:
// summed as doubles, 0.10 + 0.20 - 0.30 leaves a residue that printed
// "0.00Dr" (a zero reads "0.00Cr") and that "Not Zero" still listed.
TEST_F(BookReports, AZeroBalanceOfPaiseIsZeroInEveryBook)
{
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('PAISE', 7, 'BL')"));
    const struct {
        const char* name;
        QStringList kinds; // of the three vouchers, 0.10, 0.20 and 0.30
    } cases[] = {
        {"paid 0.10 and 0.20, received 0.30", {"PAY", "PAY", "REC"}},
        {"received 0.10 and 0.20, paid 0.30", {"REC", "REC", "PAY"}},
    };
    const double amounts[] = {0.10, 0.20, 0.30};
    qint64 code = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++code;
        const QString name = QStringLiteral("PAISE PARTY %1").arg(code);
        data::exec(db(), QStringLiteral("DELETE FROM TMLedgr WHERE gcode = 7"));
        data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, balop) VALUES (?, ?, 7, 0), "
                                        "(?, 'OTHER PARTY', 7, 100)"),
                   {code, name, code + 50});
        for (int i = 0; i < 3; ++i) {
            const qint64 entry = 100 * code + i;
            const QString kind = c.kinds.at(i);
            const QString other = kind == QLatin1String("PAY") ? QStringLiteral("REC") : QStringLiteral("PAY");
            data::exec(db(),
                       QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, "
                                      "Amont, Con, jv) VALUES (?, ?, ?, ?, ?, ?, 'C', '2026-05-0%1', 'Cash', ?, 0, 0), "
                                      "(?, ?, ?, ?, ?, NULL, 'C', '2026-05-0%1', 'Cash', ?, 0, 0)")
                           .arg(i + 2),
                       {entry, entry, Cash, code, kind, kind, amounts[i], entry, entry, code, Cash, other, amounts[i]});
        }
        EXPECT_EQ(ledgerBalance(db(), code, BooksFrom, BooksTo).closing, 0);

        const QByteArray book = buildBookReport(db(), ledger(name), Company).bytes;
        EXPECT_TRUE(book.contains(" Closing Balance : \x1b\x45           0.00Cr")) << book.toStdString();
        EXPECT_FALSE(book.contains("0.00Dr"));

        BookOptions slip = ledger(name);
        slip.sixInch = true;
        const QByteArray slipText = buildBookReport(db(), slip, Company).bytes;
        EXPECT_TRUE(slipText.contains(("Closing Balance : \x1b\x45" + PadLeft(QStringLiteral("0.00"), 18) + " Cr.").toLatin1()))
            << slipText.toStdString();

        BookOptions summary = may();
        summary.kind = BookKind::Summary;
        summary.group = QStringLiteral("PAISE");
        // "#", the name in 23, then opening, debit, credit and closing in 15.
        const QString row = QStringLiteral("  2 ") + PadRight(name, 23) + QStringLiteral("           0.00Cr") +
                            QStringLiteral("           0.30") + QStringLiteral("           0.30") +
                            QStringLiteral("           0.00Cr\r\n");
        const QByteArray listed = buildBookReport(db(), summary, Company).bytes;
        EXPECT_TRUE(listed.contains(row.toLatin1())) << listed.toStdString();

        BookOptions group = may();
        group.group = QStringLiteral("PAISE");
        for (const BookOptions& o : {summary, group}) {
            BookOptions notZero = o;
            notZero.notZero = true;
            const QByteArray r = buildBookReport(db(), notZero, Company).bytes;
            EXPECT_FALSE(r.contains(name.toLatin1())) << r.toStdString();
            EXPECT_TRUE(r.contains("OTHER PARTY"));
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
    for (const Case& c : cases) {
        // A group's or a pick list's books, read at once.
        LedgerBooks books = readLedgerBooks(db(), {Ravi, Shah, Bank, Cash, Yarn, General, Wages}, c.options);
        for (const qint64 code : {Ravi, Shah, Bank, Cash, Yarn, General, Wages}) {
            SCOPED_TRACE(std::string(c.name) + ", ledger " + std::to_string(code));
            const double opening = extractBooks(db(), {code}, c.options).value(code);
            const QStringList scratch = read(code, c.options, LineSource::OneAcc);
            EXPECT_DOUBLE_EQ(ledgerOpening(db(), code, c.options), opening);
            EXPECT_EQ(read(code, c.options, LineSource::Documents), scratch);
            EXPECT_DOUBLE_EQ(books.openings.value(code), opening);
            EXPECT_EQ(text(books.lines[code]), scratch);
        }
    }
    // Not two empty books alike: the bank's May has bills' and vouchers' lines.
    EXPECT_GE(read(Bank, ledger({}), LineSource::Documents).size(), 3);
}

// The sales account's book: every invoice of the period whose commodity
// bears the account's name, whatever its code or the name's case, once,
// named by the customer; a code that another name's commodity holds too is
// the first entered's, and that account's alone; the invoice's party keeps its debit whatever its
// commodity row. The lines are pinned here as the books have always made
// them, for one ledger read from the documents and for a pick list read
// from OneAcc.
TEST_F(BookReports, ASalesAccountsBookCreditsTheInvoicesOfItsCommodity)
{
    const qint64 poly = 108;
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) VALUES (?, 'POLY YARN', 1, 0, 0)"),
               {poly});
    // COTTON YARN under a second code (twice, the name in another case),
    // and a commodity of another name sharing COTTON YARN's code.
    data::exec(db(), QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) VALUES "
                                    "(2, 'COTTON YARN', 5206, 0, 0, 0, 0, 0), (3, 'Cotton Yarn', 5206, 0, 0, 0, 0, 0), "
                                    "(4, 'POLY YARN', 5205, 0, 0, 0, 0, 0)"));
    // invno, sr, invdt, ledcd, commcode, BillAmt
    const QVariantList invoices[] = {
        {14, "A", "2026-05-15", Ravi, 5206, 700},
        {15, "A", "2026-05-08", 999, 5205, 250},     // a customer without a ledger
        {16, "A", "2026-05-09", Ravi, 9999, 600},    // a code without a commodity row
        {17, "A", "2026-05-31", Shah, 5206, 50},
        {18, "A", "2026-04-30", Ravi, 5206, 100},    // before the period
        {12, "B", "2026-05-01", Ravi, 5205, 10},     // invoice 12 of another series
        {19, "A", "2026-06-01", Ravi, 5205, 5000},   // after it
    };
    for (const QVariantList& i : invoices) {
        data::exec(db(), QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES (?, ?, ?, ?, ?, ?)"), i);
    }
    const QStringList yarn{
        QStringLiteral("2026-05-01|RAVI TRADERS|Sal|-|12|0|4000|"), QStringLiteral("2026-05-01|RAVI TRADERS|Sal|-|12|0|10|"),
        QStringLiteral("2026-05-08||Sal|-|15|0|250|"),             QStringLiteral("2026-05-15|RAVI TRADERS|Sal|-|13|0|1500|"),
        QStringLiteral("2026-05-15|RAVI TRADERS|Sal|-|14|0|700|"), QStringLiteral("2026-05-31|SHAH COTTON|Sal|-|17|0|50|"),
    };
    // POLY YARN came after COTTON YARN under 5205: none of its invoices.
    const QStringList polyYarn;
    const QStringList raviSales{
        QStringLiteral("2026-05-01|Sale A/c.|Sal|-|12|4000|0|"), QStringLiteral("2026-05-01|Sale A/c.|Sal|-|12|10|0|"),
        QStringLiteral("2026-05-09|Sale A/c.|Sal|-|16|600|0|"),  QStringLiteral("2026-05-15|Sale A/c.|Sal|-|13|1500|0|"),
        QStringLiteral("2026-05-15|Sale A/c.|Sal|-|14|700|0|"),
    };
    const BookOptions o = ledger({});
    BookOptions sales = o;
    sales.payments = sales.receipts = false;
    sales.purchases = false;
    BookOptions byAmount = o;
    byAmount.order = BookOrder::Amount;
    extractBooks(db(), {Ravi, Shah, Yarn, poly, General}, o);
    for (const LineSource source : {LineSource::Documents, LineSource::OneAcc}) {
        SCOPED_TRACE(source == LineSource::OneAcc ? "OneAcc" : "documents");
        EXPECT_EQ(read(Yarn, o, source), yarn);
        EXPECT_EQ(read(poly, o, source), polyYarn);
        EXPECT_EQ(read(General, o, source), read(General, o, LineSource::Documents));
    }
    LedgerBooks books = readLedgerBooks(db(), {Ravi, Shah, Yarn, poly, General}, o);
    EXPECT_EQ(text(books.lines[Yarn]), yarn);
    EXPECT_EQ(text(books.lines[poly]), polyYarn);
    EXPECT_DOUBLE_EQ(books.openings.value(Yarn), -2600);
    EXPECT_EQ(read(Ravi, sales, LineSource::Documents), raviSales);
    // By amount within a day; lines of one amount in the documents' order.
    const QStringList yarnByAmount{yarn[1], yarn[0], yarn[2], yarn[4], yarn[3], yarn[5]};
    extractBooks(db(), {Yarn}, byAmount);
    EXPECT_EQ(read(Yarn, byAmount, LineSource::Documents), yarnByAmount);
    EXPECT_EQ(read(Yarn, byAmount, LineSource::OneAcc), yarnByAmount);
    // Openings: the April invoices of the commodity's two codes credit the
    // sales account; the later commodity's account none of them.
    EXPECT_DOUBLE_EQ(ledgerOpening(db(), Yarn, o), -2600);
    EXPECT_DOUBLE_EQ(ledgerOpening(db(), poly, o), 0);
    EXPECT_DOUBLE_EQ(ledgerOpening(db(), Ravi, o), 1000 + 2500 + 100 - 200);
    // Each book closes at its ledger's balance.
    for (const qint64 code : {qint64(Yarn), poly, qint64(Ravi), qint64(Shah)}) {
        SCOPED_TRACE(code);
        double closing = ledgerOpening(db(), code, o);
        for (const BookLine& x : ledgerBookLines(db(), code, o, LineSource::Documents)) {
            closing += x.dr - x.cr;
        }
        EXPECT_DOUBLE_EQ(ledgerBalance(db(), code, BooksFrom, BooksTo).closing, closing);
    }
    // The group's books print with the invoice that names no commodity.
    BookOptions group = may();
    group.group = QStringLiteral("SUNDRY DEBTORS");
    const BookReport r = buildBookReport(db(), group, Company);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    EXPECT_TRUE(r.bytes.contains("RAVI TRADERS"));
}

// The work SQLite does for `f` on the connection, in virtual machine steps
// (counted in hundreds).
qint64 sqliteSteps(const QSqlDatabase& db, const std::function<void()>& f)
{
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
    qint64 hundreds = 0;
    sqlite3_progress_handler(
        handle, 100,
        [](void* n) {
            ++*static_cast<qint64*>(n);
            return 0;
        },
        &hundreds);
    f();
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    return hundreds * 100;
}

// A party's book, alone or in a group, costs the same however many
// invoices other parties have of a commodity with a sales account: only
// that account's book reads them.
TEST_F(BookReports, APartysBookReadsNoOtherPartysInvoices)
{
    const BookOptions o = ledger({});
    const auto addInvoices = [&](int first, int count) {
        for (int n = first; n < first + count; ++n) {
            data::exec(db(), QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES (?, 'S', ?, ?, 5205, 10)"),
                       {n, n % 2 ? QStringLiteral("2026-05-12") : QStringLiteral("2026-04-12"), Shah});
        }
    };
    const auto costs = [&] {
        return std::vector<qint64>{
            sqliteSteps(db(), [&] { ledgerBookLines(db(), Ravi, o, LineSource::Documents); }),
            sqliteSteps(db(), [&] { ledgerOpening(db(), Ravi, o); }),
            sqliteSteps(db(), [&] { readLedgerBooks(db(), {Ravi, Wages}, o); }),
            sqliteSteps(db(), [&] { extractBooks(db(), {Ravi, Wages}, o); }),
            sqliteSteps(db(), [&] { ledgerBookLines(db(), Yarn, o, LineSource::Documents); }),
        };
    };
    addInvoices(1000, 20);
    const std::vector<qint64> few = costs();
    addInvoices(2000, 2000);
    const std::vector<qint64> many = costs();
    const char* what[] = {"party's lines", "party's opening", "a group's books", "a group's lines in OneAcc",
                          "sales account's lines"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(what[i]);
        EXPECT_LT(many[i], few[i] + few[i] / 5 + 1000);
    }
    // The sales account's own book reads them all.
    EXPECT_GT(many[4], few[4] + 10000);
}

// What SQLite sorted, and the rows it put into indexes it made for itself,
// for the statements `f` runs on the connection (taken as each ends).
struct SqliteScratch {
    qint64 sorts = 0;
    qint64 indexedRows = 0;
};

SqliteScratch sqliteScratch(const QSqlDatabase& db, const std::function<void()>& f)
{
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
    SqliteScratch scratch;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_PROFILE,
        [](unsigned, void* s, void* statement, void*) {
            auto* counted = static_cast<SqliteScratch*>(s);
            auto* st = static_cast<sqlite3_stmt*>(statement);
            counted->sorts += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_SORT, 1);
            counted->indexedRows += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_AUTOINDEX, 1);
            return 0;
        },
        &scratch);
    f();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return scratch;
}

// One ledger's book reads its documents and its opening along their
// indexes and puts its lines in order itself: SQLite sorts nothing and
// builds no scratch table for it, whose pages would be taken from the heap
// and given back on every book, most of the cost of a short one.
TEST_F(BookReports, OneLedgersBookSortsNothingInSqlite)
{
    struct Case {
        const char* name;
        BookOptions options;
    };
    BookOptions year = ledger(QStringLiteral("RAVI TRADERS"));
    year.from = QDate(2026, 4, 1);
    year.to = QDate(2027, 3, 31);
    const Case cases[] = {
        {"a party", ledger(QStringLiteral("RAVI TRADERS"))},
        {"a party's year", year},
        {"a supplier", ledger(QStringLiteral("SHAH COTTON"))},
        {"a sales account", ledger(QStringLiteral("COTTON YARN"))},
        {"a purchase account", ledger(QStringLiteral("GENERAL"))},
        {"a bank", ledger(QStringLiteral("STATE BANK"))},
        {"a bank statement", ledger(QStringLiteral("STATE BANK"), BookKind::BankStatement)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookReport r;
        const SqliteScratch scratch = sqliteScratch(db(), [&] { r = buildBookReport(db(), c.options, Company); });
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.bytes.contains(c.options.ledger.toLatin1()));
        EXPECT_EQ(scratch.sorts, 0);
        EXPECT_EQ(scratch.indexedRows, 0);
    }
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

// A negative amount (a purchase bill's net may be down to -999,999,999.99)
// moves the balance to the other side: a credit of -123.45 is printed as a
// debit of 123.45, in every layout that prints a document's line.
TEST_F(BookReports, ANegativeAmountPrintsOnTheSideItMovesTheBalance)
{
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES ('REBATE', 7, 'TR', 1)"));
    data::exec(db(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) "
                                    "VALUES (9, 'REBATE', 'N9', '2026-05-08', ?, 'SHAH COTTON', -123.45, '')"),
               {Shah});
    const QString amt = PadLeft(QStringLiteral("123.45"), 15);
    BookOptions horizontal = ledger(QStringLiteral("SHAH COTTON"));
    horizontal.horizontal = true;
    BookOptions incomeExpense = may();
    incomeExpense.kind = BookKind::IncomeExpense;
    const struct {
        const char* name;
        BookOptions options;
        QString line; // what the bill's line holds
    } cases[] = {
        // Bill/Cheq. in 10, then Debit and Credit in 15.
        {"ledger", ledger(QStringLiteral("SHAH COTTON")), PadLeft(QStringLiteral("N9"), 10) + QStringLiteral(" ") + amt +
                                                              QStringLiteral(" ") + QString(15, u' ') + QStringLiteral(" ")},
        // The debit half ends in "|".
        {"horizontal", horizontal, PadLeft(QStringLiteral("N9"), 10) + QStringLiteral(" ") + amt + QStringLiteral("|")},
        // The left (debit) half of the day ends in "|".
        {"books", ledger(QStringLiteral("SHAH COTTON"), BookKind::Books),
         PadLeft(QStringLiteral("N9"), 10) + QStringLiteral(" ") + amt + QStringLiteral("|")},
        // The type's purchases (a debit of -123.45) under Cr.
        {"income and expense", incomeExpense,
         PadRight(QStringLiteral("REBATE"), 30) + QStringLiteral(" ") + QStringLiteral("   ") + QString(16, u' ') + amt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BookReport r = buildBookReport(db(), c.options, Company);
        ASSERT_TRUE(r.outcome.ok());
        EXPECT_TRUE(r.bytes.contains(c.line.toLatin1())) << r.bytes.toStdString();
    }
}

// An amount counts at the paisa it prints: 10115.845 is stored as
// 10115.84499..., and prints as 10115.85 by the "0.00" picture; the running
// balances, the closing, the balance report and "Not Zero" count it so.
TEST_F(BookReports, AnAmountCountsAtThePaisaItPrints)
{
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) VALUES "
                                    "(300, 'DEEPAK YARNS 12', 3, 2, 0), (301, 'DEEPAK YARNS 13', 3, 2, 0)"));
    // 2.675 (2.67499...) before the period prints 2.68.
    data::exec(db(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) VALUES "
                                    "(20, 'GENERAL', 'H9/284', '2026-04-20', 300, 'DEEPAK YARNS 12', 2.675, ''), "
                                    "(21, 'GENERAL', 'H9/285', '2026-05-07', 300, 'DEEPAK YARNS 12', 10115.845, ''), "
                                    "(22, 'GENERAL', 'H9/286', '2026-05-07', 301, 'DEEPAK YARNS 13', 10115.845, '')"));
    // 301 is paid what its bill prints.
    data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont, "
                                    "Con, jv) VALUES (30, 30, ?, 301, 'PAY', 'PAY', 'C', '2026-05-09', 'Cash', 10115.85, 0, 0), "
                                    "(30, 30, 301, ?, 'REC', NULL, 'C', '2026-05-09', 'Cash', 10115.85, 0, 0)"),
               {Cash, Cash});
    const auto bal = ledgerBalance(db(), 300, BooksFrom, BooksTo);
    EXPECT_DOUBLE_EQ(bal.opening, -2.68);
    EXPECT_DOUBLE_EQ(bal.credit, 10115.85);
    EXPECT_DOUBLE_EQ(bal.closing, -10118.53);
    EXPECT_DOUBLE_EQ(ledgerBalance(db(), 301, BooksFrom, BooksTo).closing, 0);

    BookOptions o = ledger(QStringLiteral("DEEPAK YARNS 12"));
    o.closingColumn = true;
    const QByteArray book = buildBookReport(db(), o, Company).bytes;
    // The bill's line: its credit and the balance it leaves; the totals.
    const QString line = PadLeft(QStringLiteral("H9/285"), 10) + QStringLiteral(" ") + QString(15, u' ') + QStringLiteral(" ") +
                         PadLeft(QStringLiteral("10115.85"), 15) + QStringLiteral(" ") +
                         PadLeft(QStringLiteral("10118.53"), 15) + QStringLiteral("Cr");
    EXPECT_TRUE(book.contains(line.toLatin1())) << book.toStdString();
    const QString totals = PadLeft(QStringLiteral("0.00"), 15) + QStringLiteral(" ") + PadLeft(QStringLiteral("10118.53"), 15) +
                           QStringLiteral(" ") + PadLeft(QStringLiteral("10118.53"), 15) + QStringLiteral("Cr");
    EXPECT_TRUE(book.contains(totals.toLatin1())) << book.toStdString();

    BookOptions summary = may();
    summary.kind = BookKind::Summary;
    summary.group = QStringLiteral("SUNDRY CREDITORS");
    const QByteArray listed = buildBookReport(db(), summary, Company).bytes;
    const QString row = PadRight(QStringLiteral("DEEPAK YARNS 12"), 23) + PadLeft(QStringLiteral("2.68"), 15) +
                        QStringLiteral("Cr") + PadLeft(QStringLiteral("0.00"), 15) + PadLeft(QStringLiteral("10115.85"), 15) +
                        PadLeft(QStringLiteral("10118.53"), 15) + QStringLiteral("Cr");
    EXPECT_TRUE(listed.contains(row.toLatin1())) << listed.toStdString();

    // What prints as nothing is nothing to "Not Zero".
    BookOptions group = may();
    group.group = QStringLiteral("SUNDRY CREDITORS");
    for (BookOptions n : {summary, group}) {
        n.notZero = true;
        const QByteArray r = buildBookReport(db(), n, Company).bytes;
        EXPECT_FALSE(r.contains("DEEPAK YARNS 13")) << r.toStdString();
        EXPECT_TRUE(r.contains("DEEPAK YARNS 12"));
    }
}

// What a book sums in SQL (the income and expense summary, "Sum Party", the
// day book's opening) counts each amount at the paisa it prints: bills of
// 0.005 and 0.015 print 0.01 and 0.02 and add up to 0.03, where their raw
// sum prints 0.02. So a summary prints what its detail lines add up to.
TEST_F(BookReports, SumsCountEachAmountAtThePaisaItPrints)
{
    data::exec(db(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) VALUES "
                                    "(40, 'GENERAL', 'T1', '2026-05-06', ?, 'SHAH COTTON', 0.005, ''), "
                                    "(41, 'GENERAL', 'T2', '2026-05-06', ?, 'SHAH COTTON', 0.015, '')"),
               {Shah, Shah});
    // The day book's own account (code 0), with its bills of April.
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, balop) VALUES (0, 'DAY BOOK', 4, 100)"));
    data::exec(db(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, perret, rmark) VALUES "
                                    "(42, 'GENERAL', 'D1', '2026-04-06', 0, 'DAY BOOK', 0.005, 1, ''), "
                                    "(43, 'GENERAL', 'D2', '2026-04-07', 0, 'DAY BOOK', 0.015, 1, '')"));

    BookOptions summary = may();
    summary.kind = BookKind::IncomeExpense;
    BookOptions detail = summary;
    detail.incomeDetail = true;
    BookOptions shah = ledger(QStringLiteral("SHAH COTTON"));
    BookOptions sumParty = shah;
    sumParty.sumParty = true;
    BookOptions dayBook = ledger(QStringLiteral("DAY BOOK"), BookKind::Books);
    dayBook.dayBook = true;
    const auto figure = [](const char* text) { return QStringLiteral(" ") + QLatin1String(text) + QStringLiteral(" "); };
    const struct {
        const char* name;
        BookOptions options;
        QStringList shown;
    } cases[] = {
        // GENERAL: 800.00 + 0.01 + 0.02 under Dr, in 15 after its name in 30.
        {"income and expense summary", summary,
         {QStringLiteral("  ") + PadRight(QStringLiteral("GENERAL"), 30) + QStringLiteral("    ") + PadLeft(QStringLiteral("800.03"), 15),
          figure("9800.03"), figure("8600.00"), QStringLiteral(" 1200.03Dr")}},
        {"income and expense detail", detail, {figure("9800.03"), figure("8600.00"), QStringLiteral(" 1200.03Dr")}},
        // 5000.00 + 800.00 + 0.01 + 0.02 of credits, on 1200.00 Cr.
        {"ledger", shah, {figure("7000.03"), QStringLiteral(" 4700.03Cr")}},
        {"sum party", sumParty, {figure("800.03"), figure("7000.03"), QStringLiteral(" 4700.03Cr")}},
        // 100.00 less the two bills of April.
        {"day book", dayBook, {QStringLiteral(" Opening Balance 99.97|")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printedShowing(c.options, c.shown);
    }
}

// Every figure of the books is printed whole and one blank apart from its
// neighbour at the largest the services accept: documents of
// 999,999,999.99, the sums a ledger of a thousand of them reaches, a
// voucher number of 2,147,483,647, and serials past 999 lines; each
// against the exact sum from the tables.
TEST_F(BookReports, EveryFigureIsPrintedWholeAndApart)
{
    constexpr qint64 Big = 5000;
    constexpr qint64 Largest = 99999999999; // paise of 999,999,999.99
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES ('BIG', 8, 'BL', NULL), "
                                    "('BIG TYPE', 9, 'TR', 1)"));
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) VALUES (?, 'BIG PARTY', 8, 0, ?)"),
               {Big, -999999999.99});
    // A thousand more ledgers of the group, so that its summary passes 999.
    data::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                    "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) "
                                    "SELECT 6000 + i, 'BIG ' || substr('0000' || i, -4), 8, 0, 999999999.99 FROM n"));
    // 1,001 bills of the largest net on one day, of a type without a ledger.
    data::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                                    "INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) "
                                    "SELECT 1000 + i, 'BIG TYPE', 'B' || i, '2026-05-15', ?, 'BIG PARTY', 999999999.99, '' FROM n"),
               {Big});
    data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont, "
                                    "Con, jv) VALUES (90, 2147483647, ?, ?, 'PAY', 'PAY', 'C', '2026-05-31', 'Cash', 999999999.99, 0, 0), "
                                    "(90, 2147483647, ?, ?, 'REC', NULL, 'C', '2026-05-31', 'Cash', 999999999.99, 0, 0)"),
               {Cash, Big, Big, Cash});
    const auto paise = [&](const QString& sql) {
        return data::scalar(db(), sql, {Big})->toLongLong();
    };
    const auto money = [](qint64 p) {
        return QStringLiteral("%1.%2").arg(std::abs(p) / 100).arg(std::abs(p) % 100, 2, 10, QLatin1Char('0'));
    };
    // The exact sums: the opening credit, the bills' credits, the payment.
    const qint64 opening = paise(QStringLiteral("SELECT CAST(ROUND(balop * 100) AS INTEGER) FROM TMLedgr WHERE ledcd = ?"));
    const qint64 bills = paise(QStringLiteral("SELECT SUM(CAST(ROUND(ntamt * 100) AS INTEGER)) FROM Tpurm WHERE ledcd = ?"));
    const qint64 paid =
        paise(QStringLiteral("SELECT SUM(CAST(ROUND(Amont * 100) AS INTEGER)) FROM TPayRec WHERE PtyCd = ? AND EntTy = 'PAY'"));
    ASSERT_EQ(bills, 1001 * Largest);
    const qint64 credits = bills - opening;
    const qint64 closing = opening - bills + paid;
    const QString debitTotal = money(paid);     // 999999999.99
    const QString creditTotal = money(credits); // 1001999999989.98: 16 characters in 15
    const QString closingText = money(closing) + QStringLiteral("Cr");

    BookOptions vertical = ledger(QStringLiteral("BIG PARTY"));
    vertical.serialColumn = vertical.typeColumn = vertical.voucherColumn = vertical.closingColumn = true;
    BookOptions horizontal = ledger(QStringLiteral("BIG PARTY"));
    horizontal.horizontal = horizontal.typeColumn = horizontal.voucherColumn = true;
    BookOptions cashBook = ledger(QStringLiteral("BIG PARTY"), BookKind::Books);
    cashBook.voucherColumn = true;
    BookOptions summary = may();
    summary.kind = BookKind::Summary;
    summary.group = QStringLiteral("BIG");
    BookOptions detailSummary = summary;
    detailSummary.kind = BookKind::DetailSummary;
    BookOptions trading = may();
    trading.kind = BookKind::Summary;
    trading.accountClass = BookClass::TR;
    BookOptions incomeExpense = may();
    incomeExpense.kind = BookKind::IncomeExpense;
    incomeExpense.incomeDetail = incomeExpense.serialColumn = incomeExpense.closingColumn = true;
    const QString sr = QStringLiteral("\r\n1000 ");
    const struct {
        const char* name;
        BookOptions options;
        QStringList shown; // each printed whole, one blank apart or at a line's start
    } cases[] = {
        {"ledger", vertical,
         {sr, QStringLiteral("\r\n1002 "), QStringLiteral(" 2147483647 "),
          QStringLiteral(" ") + debitTotal + QStringLiteral(" ") + creditTotal + QStringLiteral(" ") + closingText}},
        {"horizontal", horizontal,
         {QStringLiteral(" 2147483647 "), QStringLiteral(" ") + debitTotal + QStringLiteral("|"),
          QStringLiteral(" ") + creditTotal + QStringLiteral("\r\n")}},
        {"books", cashBook,
         {QStringLiteral(" 2147483647 "), QStringLiteral(" Closing Balance ") + money(opening - bills),
          QStringLiteral(" ") + money(credits)}},
        {"balance summary", summary,
         {sr, QStringLiteral("\r\n1001 "),
          QStringLiteral(" ") + debitTotal + QStringLiteral(" ") + money(bills) + QStringLiteral(" ") + closingText}},
        // Purchases pushed one on; the sale returns' 0.00 back under its heading.
        {"detail summary", detailSummary,
         {sr, QStringLiteral(" ") + money(bills) + QString(9, u' ') + QStringLiteral("0.00"), QStringLiteral(" ") + closingText}},
        // The type's purchases as its debit, its credit back under its heading.
        {"trading summary", trading,
         {QStringLiteral(" ") + money(bills) + QString(9, u' ') + QStringLiteral("0.00"),
          QStringLiteral(" ") + money(bills) + QStringLiteral("Dr")}},
        {"income and expense", incomeExpense, {sr, QStringLiteral("\r\n1002 ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = printedShowing(c.options, c.shown);
        if (c.options.kind == BookKind::IncomeExpense) {
            // Its totals, from the lines it took.
            const auto sum = [&](const char* column) {
                return money(data::scalar(db(), QStringLiteral("SELECT SUM(CAST(ROUND(%1 * 100) AS INTEGER)) FROM temp.OneAcc")
                                                    .arg(QLatin1String(column)))
                                 ->toLongLong());
            };
            const QRegularExpression totals(QStringLiteral(" %1 +%2 ").arg(QRegularExpression::escape(sum("Dr")),
                                                                            QRegularExpression::escape(sum("Cr"))));
            EXPECT_TRUE(text.contains(totals)) << text.right(3000).toStdString();
        }
    }
}

// A column summed past what 64 bits of paise hold (2^63 paise, about
// 9.2 * 10^16 rupees) prints "Overflow", as the closing beside it does,
// never a figure of digits the sum is not: the receipts of a party of
// 50,000,000,000,000,000.00 and 50,000,000,000,021,378.45 in its line and
// total of the detail summary, its credits in the summary, its receipts on
// its outstanding slip.
TEST_F(BookReports, AColumnSummedPastWhatItCanCountPrintsOverflowAsItsClosingDoes)
{
    constexpr qint64 Huge = 7000;
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES ('HUGE', 18, 'BL', NULL)"));
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) VALUES (?, 'HUGE PARTY', 18, 0, 0)"),
               {Huge});
    data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont, "
                                    "Con, jv) VALUES (91, 91, ?, ?, 'REC', NULL, 'C', '2026-05-20', 'Cash', 50000000000000000, 0, 0), "
                                    "(92, 92, ?, ?, 'REC', NULL, 'C', '2026-05-21', 'Cash', 50000000000021378.45, 0, 0)"),
               {Cash, Huge, Cash, Huge});
    BookOptions summary = may();
    summary.kind = BookKind::Summary;
    summary.group = QStringLiteral("HUGE");
    BookOptions detailSummary = summary;
    detailSummary.kind = BookKind::DetailSummary;
    BookOptions slip = ledger(QStringLiteral("HUGE PARTY"));
    slip.sixInch = true;
    // A figure of 17 or more digits before its paise.
    static const QRegularExpression inexact(QStringLiteral("[0-9]{17,}\\.[0-9]{2}"));
    const struct {
        const char* name;
        BookOptions options;
        QString line;     // the start of the line that holds the sum
        int overflows;    // how often that line says "Overflow"
    } cases[] = {
        // Its Receipt column and its closing.
        {"detail summary", detailSummary, QStringLiteral("  1 HUGE PARTY"), 2},
        // Its credits and its closing.
        {"summary", summary, QStringLiteral("  1 HUGE PARTY"), 2},
        {"outstanding slip", slip, QStringLiteral("Receipt  : "), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = printedShowing(c.options, {c.line});
        EXPECT_FALSE(text.contains(inexact)) << text.toStdString();
        for (const QString& line : text.split(QStringLiteral("\r\n"))) {
            if (line.contains(c.line)) {
                EXPECT_EQ(line.count(QStringLiteral("Overflow")), c.overflows) << line.toStdString();
            }
        }
    }
}

// The figures of a printed line: its text with the control strings taken
// out (each takes no column), so that fields stand under their captions.
QString withoutControls(const QString& line)
{
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QChar(0x1b)) {
            ++i; // ESC and its letter
        } else if (c != QChar(0x0f) && c != QChar(0x12)) {
            out += c;
        }
    }
    return out;
}

// A printed amount ("5000.00", blank for none) in paise.
qint64 printedPaise(const QString& field)
{
    const QString t = field.trimmed();
    return t.isEmpty() ? 0 : QString(t).remove(QLatin1Char('.')).toLongLong();
}

// SHAH COTTON's "Sum Party" book in both layouts, as the one ledger and in
// its group's books.
struct SumPartyCase {
    const char* name;
    bool horizontal;
    bool group;

    // The book's options, without "Sum Party".
    BookOptions options() const
    {
        BookOptions o = BookReports::ledger(QStringLiteral("SHAH COTTON"));
        if (group) {
            o = BookReports::may();
            o.group = QStringLiteral("SUNDRY CREDITORS");
        }
        o.horizontal = horizontal;
        return o;
    }
};
const SumPartyCase SumPartyCases[] = {
    {"vertical, one ledger", false, false},
    {"vertical, its group", false, true},
    {"horizontal, one ledger", true, false},
    {"horizontal, its group", true, true},
};

// "Sum Party" prints one line per other account with the sums of its
// debits and its credits; the line moves the balance by both, so it shows
// both. SHAH COTTON's COTTON line holds the purchase of 5000.00 and its
// return of 300.00, its STATE BANK line the payment of 2000.00 and a
// receipt of 123.45. In both layouts, for the one ledger and in its group's
// books: each line shows its two sums, each balance is the one before it
// moved by the figures of its line, and the totals and the closing are the
// opening and the printed figures.
TEST_F(BookReports, ASumPartyLineShowsBothSumsItMovesTheBalanceBy)
{
    data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, Amont, "
                                    "Con, jv) VALUES (50, 50, ?, ?, 'REC', 'REC', 'B', '2026-05-22', '778899', 123.45, 0, 0), "
                                    "(50, 50, ?, ?, 'PAY', NULL, 'B', '2026-05-22', '778899', 123.45, 0, 0)"),
               {Bank, Shah, Shah, Bank});
    // The other accounts' sums in paise, and the opening of 1200.00 Cr.
    const QHash<QString, std::pair<qint64, qint64>> sums{
        {QStringLiteral("COTTON"), {30000, 500000}},
        {QStringLiteral("GENERAL"), {0, 80000}},
        {QStringLiteral("STATE BANK"), {200000, 12345}},
    };
    const qint64 opening = -120000;
    for (const SumPartyCase& c : SumPartyCases) {
        SCOPED_TRACE(c.name);
        BookOptions o = c.options();
        o.sumParty = true;
        o.closingColumn = !c.horizontal; // the horizontal layout has no balance column
        const BookReport r = buildBookReport(db(), o, Company);
        ASSERT_TRUE(r.outcome.ok());
        QStringList lines;
        for (const QString& l : QString::fromLatin1(r.bytes).split(QStringLiteral("\r\n"))) {
            lines << withoutControls(l);
        }
        // SHAH COTTON's book: from its opening to the rule after its lines.
        qsizetype at = lines.indexOf(QStringLiteral("Ledger Name : SHAH COTTON"));
        if (at < 0) {
            at = lines.indexOf(QStringLiteral(" Ledger Name : SHAH COTTON"));
        }
        ASSERT_GE(at, 0) << r.bytes.toStdString();
        while (!lines.at(at).contains(QStringLiteral("Oppening Balnce"))) {
            ++at;
        }
        const auto headingAt = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) {
            return l.contains(QStringLiteral("Party Name")) && l.contains(QStringLiteral("Debit"));
        });
        ASSERT_NE(headingAt, lines.cend());
        const QString heading = *headingAt;
        QHash<QString, std::pair<qint64, qint64>> shown; // per account: debit and credit printed
        qint64 balance = opening;
        qint64 debits = 0;
        qint64 credits = 0;
        qsizetype i = at + 1;
        for (; !lines.at(i).startsWith(QLatin1Char('-')); ++i) {
            const QString& l = lines.at(i);
            SCOPED_TRACE(l.toStdString());
            if (!c.horizontal) {
                const qsizetype debitEnd = heading.indexOf(QStringLiteral("Debit")) + 5;
                const qsizetype creditEnd = heading.indexOf(QStringLiteral("Credit")) + 6;
                const qint64 dr = printedPaise(l.mid(debitEnd - 15, 15));
                const qint64 cr = printedPaise(l.mid(creditEnd - 15, 15));
                shown[l.mid(10, 20).trimmed()] = {dr, cr};
                balance += dr - cr;
                debits += dr;
                credits += cr;
                EXPECT_EQ(printedPaise(l.mid(creditEnd + 1, 15)), std::abs(balance));
                EXPECT_EQ(l.mid(creditEnd + 16, 2), balance > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr"));
            } else {
                // Each half: an account at 9, its amount in the last 15.
                const qsizetype bar = l.indexOf(QLatin1Char('|'));
                const QString halves[] = {l.left(bar), l.mid(bar + 1)};
                for (int side = 0; side < 2; ++side) {
                    if (halves[side].trimmed().isEmpty()) {
                        continue;
                    }
                    const qint64 figure = printedPaise(halves[side].right(15));
                    auto& s = shown[halves[side].mid(9, 20).trimmed()];
                    (side == 0 ? s.first : s.second) = figure;
                    (side == 0 ? debits : credits) += figure;
                }
                balance = opening + debits - credits;
            }
        }
        EXPECT_EQ(shown, sums);
        // The totals under the rule: the opening on its side and the lines.
        const QString totals = lines.at(i + 1);
        qint64 totalDebit = 0;
        qint64 totalCredit = 0;
        if (!c.horizontal) {
            totalDebit = printedPaise(totals.mid(heading.indexOf(QStringLiteral("Debit")) + 5 - 15, 15));
            totalCredit = printedPaise(totals.mid(heading.indexOf(QStringLiteral("Credit")) + 6 - 15, 15));
        } else {
            totalDebit = printedPaise(totals.left(totals.indexOf(QLatin1Char('|'))).right(15));
            totalCredit = printedPaise(totals.right(15));
        }
        EXPECT_EQ(totalDebit, debits);
        EXPECT_EQ(totalCredit, -opening + credits);
        const QString closing = c.horizontal ? lines.at(i + 2) : totals;
        // The closing: 1200.00 Cr, 2300.00 Dr and 5923.45 Cr.
        EXPECT_EQ(balance, -482345);
        EXPECT_TRUE(closing.endsWith(PadLeft(QStringLiteral("4823.45"), 15) + QStringLiteral("Cr"))) << closing.toStdString();
    }
}

// One ledger's book as printed: per other account the paise its lines
// show under Debit and under Credit, the totals under the rule after the
// lines, and the closing balance's text.
struct PrintedBook {
    QHash<QString, std::pair<qint64, qint64>> sides;
    qint64 totalDebit = 0;
    qint64 totalCredit = 0;
    QString closing;
};

PrintedBook printedBook(const QByteArray& bytes, const QString& ledger, bool horizontal)
{
    QStringList lines;
    for (const QString& l : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"))) {
        lines << withoutControls(l);
    }
    PrintedBook b;
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i) {
        if (lines.at(i).trimmed() == QStringLiteral("Ledger Name : ") + ledger) {
            at = i;
        }
    }
    EXPECT_GE(at, 0) << bytes.toStdString();
    if (at < 0) {
        return b;
    }
    while (!lines.at(at).contains(QStringLiteral("Oppening Balnce"))) {
        ++at;
    }
    const auto headingAt = std::find_if(lines.cbegin(), lines.cend(), [](const QString& l) {
        return l.contains(QStringLiteral("Party Name")) && l.contains(QStringLiteral("Debit"));
    });
    EXPECT_NE(headingAt, lines.cend());
    if (headingAt == lines.cend()) {
        return b;
    }
    // The vertical layout's amounts end under the ends of their captions.
    const qsizetype debitEnd = headingAt->indexOf(QStringLiteral("Debit")) + 5;
    const qsizetype creditEnd = headingAt->indexOf(QStringLiteral("Credit")) + 6;
    qsizetype i = at + 1;
    for (; !lines.at(i).startsWith(QLatin1Char('-')); ++i) {
        const QString& l = lines.at(i);
        if (!horizontal) {
            auto& s = b.sides[l.mid(10, 20).trimmed()];
            s.first += printedPaise(l.mid(debitEnd - 15, 15));
            s.second += printedPaise(l.mid(creditEnd - 15, 15));
            continue;
        }
        // Each half: an account at 9, its amount in the last 15.
        const qsizetype bar = l.indexOf(QLatin1Char('|'));
        const QString halves[] = {l.left(bar), l.mid(bar + 1)};
        for (int side = 0; side < 2; ++side) {
            if (!halves[side].trimmed().isEmpty()) {
                auto& s = b.sides[halves[side].mid(9, 20).trimmed()];
                (side == 0 ? s.first : s.second) += printedPaise(halves[side].right(15));
            }
        }
    }
    const QString totals = lines.at(i + 1);
    if (!horizontal) {
        b.totalDebit = printedPaise(totals.mid(debitEnd - 15, 15));
        b.totalCredit = printedPaise(totals.mid(creditEnd - 15, 15));
    } else {
        b.totalDebit = printedPaise(totals.left(totals.indexOf(QLatin1Char('|'))).right(15));
        b.totalCredit = printedPaise(totals.right(15));
    }
    b.closing = lines.at(i + 2).trimmed();
    return b;
}

// A "Sum Party" line's sides are the sums of what the plain book puts on
// each side: a negative amount stands on the other side in both books.
// SHAH COTTON gets a COTTON bill of -123.45 (a credit of -123.45, printed
// as a debit), to and from STATE BANK a receipt of -150.00 and a payment
// of -40.00, and with WAGES only negative lines on both sides (a payment
// of -70.00 and a receipt of -30.00). So COTTON shows 423.45 Dr (the
// return and the bill) and 5000.00 Cr, STATE BANK 2150.00 Dr and 40.00 Cr,
// WAGES 30.00 Dr and 70.00 Cr: the sums of the plain book's lines, where
// signed sums give 300.00 and 4876.55, 2110.00 Dr alone, 40.00 Cr alone.
// In both layouts, for the one ledger and in its group's books, the lines,
// the totals and the closing are those of the plain book.
TEST_F(BookReports, ASumPartyLinesSidesAreThoseThePlainBookPrints)
{
    data::exec(db(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt, rmark) "
                                    "VALUES (60, 'COTTON', 'N60', '2026-05-08', ?, 'SHAH COTTON', -123.45, '')"),
               {Shah});
    // The party's rows: a receipt credits it, a payment debits it.
    const QVariantList vouchers[] = {
        {60, Bank, "REC", "2026-05-13", -150.00},
        {61, Bank, "PAY", "2026-05-14", -40.00},
        {62, Wages, "PAY", "2026-05-15", -70.00},
        {63, Wages, "REC", "2026-05-16", -30.00},
    };
    for (const QVariantList& v : vouchers) {
        data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, TrnDt, CheNo, "
                                        "Amont, Con, jv) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, '', ?, 0, 0)"),
                   {v.at(0), v.at(0), v.at(1), qint64(Shah), v.at(2), v.at(2), v.at(3), v.at(4)});
    }
    const QHash<QString, std::pair<qint64, qint64>> sides{
        {QStringLiteral("COTTON"), {42345, 500000}},
        {QStringLiteral("GENERAL"), {0, 80000}},
        {QStringLiteral("STATE BANK"), {215000, 4000}},
        {QStringLiteral("WAGES"), {3000, 7000}},
    };
    // From 1200.00 Cr: 2603.45 Dr of lines less 5910.00 Cr.
    const qint64 totalDebit = 42345 + 215000 + 3000;
    const qint64 totalCredit = 120000 + 500000 + 80000 + 4000 + 7000;
    const QString closing = PadLeft(QStringLiteral("4506.55"), 15) + QStringLiteral("Cr");
    for (const SumPartyCase& c : SumPartyCases) {
        SCOPED_TRACE(c.name);
        const BookOptions o = c.options();
        BookOptions sumParty = o;
        sumParty.sumParty = true;
        const BookReport plain = buildBookReport(db(), o, Company);
        const BookReport summed = buildBookReport(db(), sumParty, Company);
        ASSERT_TRUE(plain.outcome.ok());
        ASSERT_TRUE(summed.outcome.ok());
        const PrintedBook p = printedBook(plain.bytes, QStringLiteral("SHAH COTTON"), c.horizontal);
        const PrintedBook s = printedBook(summed.bytes, QStringLiteral("SHAH COTTON"), c.horizontal);
        EXPECT_EQ(p.sides, sides) << plain.bytes.toStdString();
        EXPECT_EQ(s.sides, sides) << summed.bytes.toStdString();
        for (const PrintedBook* b : {&p, &s}) {
            EXPECT_EQ(b->totalDebit, totalDebit);
            EXPECT_EQ(b->totalCredit, totalCredit);
            EXPECT_TRUE(b->closing.endsWith(closing)) << b->closing.toStdString();
        }
    }
}

TEST_F(BookReports, TwoConnectionsBuildingBooksAtOnceKeepTheirOwnLines)
{
    const QString other = QStringLiteral("books-other");
    {
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(db().databaseName());
        ASSERT_TRUE(second.open());
        data::foldNamesAlike(second); // as the program opens every connection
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

namespace {

// An older build stored a group and a ledger with a blank or tab at an end
// beside the same name without one, and another ledger only with a blank:
// the screen's lists offer each name once, as it prints; a group taken
// selects the accounts of every group that prints as it, and a ledger
// taken finds its account.
TEST_F(BookReports, TheListsOfferANameOnceAsItPrintsAndItReachesEveryTwin)
{
    data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('EXPENSES ', 7, 'PL'), "
                                    "(' expenses', 8, 'PL')"));
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, balop) VALUES (201, 'WAGES' || char(9), 6, 0), "
                                    "(202, 'OFFICE RENT ', 7, 150), (203, 'POWER', 8, 0)"));
    const QStringList groups{"EXPENSES"};
    const QStringList ledgers{"OFFICE RENT", "POWER", "WAGES"};
    const struct {
        const char* list;
        std::function<QStringList()> offered;
        // Each offered once, as it prints.
        QStringList once;
    } cases[] = {
        {"groups", [&] { return bookGroupNames(db(), false, BookClass::TR); }, groups},
        {"groups of the class", [&] { return bookGroupNames(db(), true, BookClass::PL); }, groups},
        {"ledgers", [&] { return bookLedgerNames(db(), false, BookClass::TR); }, ledgers},
        {"ledgers of the class", [&] { return bookLedgerNames(db(), true, BookClass::PL); }, ledgers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        test::expectOfferedOnceAsTheyPrint(c.offered(), c.once);
    }

    QStringList picked;
    for (const BookOptions::Picked& p : pickListLedgers(db(), false, BookClass::TR, QStringLiteral("EXPENSES"))) {
        picked << p.lednm.trimmed();
    }
    EXPECT_EQ(picked, (QStringList{"OFFICE RENT", "POWER", "WAGES", "WAGES"})) << "the accounts of every twin group";
    BookOptions group = may();
    group.group = QStringLiteral("EXPENSES");
    BookOptions summary = group;
    summary.kind = BookKind::Summary;
    for (const BookOptions& o : {group, summary}) {
        SCOPED_TRACE(o.kind == BookKind::Summary ? "summary" : "group's books");
        const BookReport r = buildBookReport(db(), o, Company);
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
        EXPECT_TRUE(r.bytes.contains("OFFICE RENT") && r.bytes.contains("POWER")) << r.bytes.toStdString();
    }
    const BookReport rent = buildBookReport(db(), ledger(QStringLiteral("OFFICE RENT")), Company);
    EXPECT_TRUE(rent.outcome.ok()) << rent.outcome.message.toStdString();
    EXPECT_TRUE(rent.bytes.contains("OFFICE RENT"));
}

} // namespace
