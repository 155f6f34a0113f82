// Each ledger's opening, period debits and credits and closing, against a
// table worked out by hand from the fixture's documents.

#include "BooksData.h"
#include "reports/books/Balances.h"
#include "data/Schema.h"
#include "support/Fixture.h"
#include "data/Transaction.h"
#include "masters/accounts/Ledgers.h"
#include "reports/books/BookLines.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::test;

namespace {

class Balances : public ::testing::Test {
public:
    Balances()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
        addBooksData(db());
    }
    QSqlDatabase db() const { return data.company(); }
    TestDataFolder data;
};

struct Expected {
    const char* name;
    qint64 ledcd;
    double opening, debit, credit, closing;
};

// May 2026. RAVI: 1000 + invoice 2500 - return 200 before; invoices 4000 and
// 1500 against a return of 100 and a receipt of 3000 in May. SHAH: -500 -
// purchase 1200 + payment 500 before; purchases 5000 and 800 (the bill of
// 1 June is out), a return of 300 and a payment of 2000. STATE BANK: the
// receipt 3000 and the contra 1000 in, the cheque 2000 out. CASH: 500 paid
// in April; the contra 1000 and the journal's 700 in May. COTTON YARN:
// credited with every invoice of its commodity. GENERAL: debited with the
// purchases of its type, April's 1200 in the opening. WAGES: the journal.
const Expected Table[] = {
    {"RAVI TRADERS", Ravi, 3300, 5500, 3100, 5700},
    {"SHAH COTTON", Shah, -1200, 2300, 5800, -4700},
    {"STATE BANK", Bank, 20000, 4000, 2000, 22000},
    {"CASH", Cash, 2500, 0, 1700, 800},
    {"COTTON YARN", Yarn, -2500, 0, 5500, -8000},
    {"GENERAL", General, 1200, 800, 0, 2000},
    {"WAGES", Wages, 0, 700, 0, 700},
};

TEST_F(Balances, EachLedgerMatchesTheTableWorkedOutByHand)
{
    const auto all = books::ledgerBalances(db(), BooksFrom, BooksTo);
    for (const Expected& e : Table) {
        SCOPED_TRACE(e.name);
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& b) { return b.ledcd == e.ledcd; });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->lednm, QString::fromLatin1(e.name));
        EXPECT_DOUBLE_EQ(it->opening, e.opening);
        EXPECT_DOUBLE_EQ(it->debit, e.debit);
        EXPECT_DOUBLE_EQ(it->credit, e.credit);
        EXPECT_DOUBLE_EQ(it->closing, e.closing);
        const auto one = books::ledgerBalance(db(), e.ledcd, BooksFrom, BooksTo);
        EXPECT_DOUBLE_EQ(one.opening, e.opening);
        EXPECT_DOUBLE_EQ(one.closing, e.closing);
    }
    // Every voucher has two sides and a bill lands on two accounts, so the
    // closings of all ledgers and the masters' openings (23500) differ only
    // by what has one side: the purchase of the type COTTON, which has no
    // ledger (-5000), the purchase return (+300) and the sale returns (-300).
    double closings = 0;
    for (const auto& b : all) {
        closings += b.closing;
    }
    EXPECT_DOUBLE_EQ(closings, 23500 - 5000 + 300 - 300);
}

TEST_F(Balances, TheTempTableHoldsTheSameRowsAndIsThisConnectionsOwn)
{
    books::fillLedgerBalances(db(), BooksFrom, BooksTo);
    for (const Expected& e : Table) {
        SCOPED_TRACE(e.name);
        const auto r = data::rows(db(), QStringLiteral("SELECT opening, debit, credit, closing FROM temp.LedgerBal WHERE ledcd = ?"),
                                  {e.ledcd});
        ASSERT_EQ(r.size(), 1);
        EXPECT_DOUBLE_EQ(r[0][0].toDouble(), e.opening);
        EXPECT_DOUBLE_EQ(r[0][3].toDouble(), e.closing);
    }
    EXPECT_FALSE(data::tableExists(db(), books::LedgerBalTable));
}

TEST_F(Balances, ADocumentOnTheFromDateIsOfThePeriodAndOneTheDayBeforeOfTheOpening)
{
    // RAVI's invoice 12 is dated 1 May: a line of May, in the opening of 2 May.
    const auto may = books::ledgerBalance(db(), Ravi, BooksFrom, BooksTo);
    const auto fromSecond = books::ledgerBalance(db(), Ravi, BooksFrom.addDays(1), BooksTo);
    EXPECT_DOUBLE_EQ(fromSecond.opening, may.opening + 4000);
    EXPECT_DOUBLE_EQ(fromSecond.closing, may.closing);
    // A ledger without documents: its master's opening throughout.
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, balop) VALUES (200, 'IDLE', 2, 42.5)"));
    const auto idle = books::ledgerBalance(db(), 200, BooksFrom, BooksTo);
    EXPECT_DOUBLE_EQ(idle.opening, 42.5);
    EXPECT_DOUBLE_EQ(idle.closing, 42.5);
    EXPECT_DOUBLE_EQ(books::ledgerBalance(db(), 999, BooksFrom, BooksTo).closing, 0);
}

// The ledger that bills name as their purchase type keeps its books when
// the ledger master renames it: the type's group and every bill that names
// it (item and raw-material bills, returns) take the new name in the
// rename's transaction. The purchase account of the fixed type GENERAL
// keeps its name.
TEST_F(Balances, RenamingThePurchaseAccountKeepsItsBooks)
{
    const qint64 cotton = 108;
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode) VALUES (?, 'COTTON', 5)"), {cotton});
    data::exec(db(), QStringLiteral("INSERT INTO TpurmEx (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) "
                                    "VALUES (1, 'COTTON', 'X1', '2026-05-06', ?, 'SHAH COTTON', 75)"),
               {Shah});
    data::exec(db(), QStringLiteral("INSERT INTO RET_TPURM (entno, ledcd, lednm, Bilno, Bildt, Ptype, ntamt) "
                                    "VALUES (2, ?, 'SHAH COTTON', 'R2', '2026-05-11', 'cotton', 20)"),
               {Shah});
    books::BookOptions o;
    o.from = BooksFrom;
    o.to = BooksTo;
    const auto linesOf = [&] {
        QStringList out;
        for (const books::BookLine& x : books::ledgerBookLines(db(), cotton, o, books::LineSource::Documents)) {
            out << QStringLiteral("%1|%2|%3|%4").arg(x.date, x.account, QString::number(x.dr), QString::number(x.cr));
        }
        return out;
    };
    const QStringList linesBefore = linesOf();
    ASSERT_EQ(linesBefore, QStringList({"2026-05-05|SHAH COTTON|5000|0"}));
    const QVector<RightEntry> rights = {{QStringLiteral(" 6Account Master"), QStringLiteral("Yes")}};
    const auto rename = [&](qint64 code, const QString& name) {
        auto loaded = accounts::loadLedger(db(), code);
        EXPECT_TRUE(loaded);
        accounts::LedgerEntry renamed = loaded->entry;
        renamed.name = name;
        return accounts::saveLedger(db(), data.app(), *loaded, renamed, rights);
    };
    EXPECT_EQ(rename(General, QStringLiteral("general purchase")).kind, Outcome::Kind::Refused);
    ASSERT_TRUE(rename(cotton, QStringLiteral("raw cotton")).ok());

    const auto after = books::ledgerBalance(db(), cotton, BooksFrom, BooksTo);
    EXPECT_EQ(after.lednm, "RAW COTTON");
    EXPECT_DOUBLE_EQ(after.opening, 0);
    EXPECT_DOUBLE_EQ(after.debit, 5000);
    EXPECT_DOUBLE_EQ(after.closing, 5000);
    EXPECT_EQ(linesOf(), linesBefore);
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE gcode = 5"))->toString(),
              "RAW COTTON");
    for (const char* table : {"Tpurm", "TpurmEx", "RET_TPURM"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PTYPE = 'RAW COTTON'")
                                         .arg(QLatin1String(table)))
                      ->toInt(),
                  QByteArray(table) == "RET_TPURM" ? 2 : 1);
        EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PTYPE = 'COTTON'")
                                         .arg(QLatin1String(table)))
                      ->toInt(),
                  0);
    }
    // The other types stay.
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Tpurm WHERE PTYPE = 'GENERAL'"))->toInt(), 3);
    EXPECT_EQ(books::ledgerBalance(db(), General, BooksFrom, BooksTo).lednm, "GENERAL");
}

} // namespace
