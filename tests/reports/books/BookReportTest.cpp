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
    const Case cases[] = {
        {"ledger-detail.txt", ledger(QStringLiteral("SHAH COTTON"))},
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
    const Case cases[] = {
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
