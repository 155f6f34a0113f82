// The next financial year of a company: what the new company holds, what a
// failure at each step leaves, and the refusals before anything is written.

#include "YearEndData.h"

#include "common/Globals.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "common/Runtime.h"
#include "masters/accounts/Groups.h"
#include "purchase/Purchases.h"
#include "reports/books/BalanceTable.h"
#include "signin/CompanyChoice.h"
#include "signin/Users.h"
#include "yearend/ClosingBalances.h"
#include "yearend/YearEnding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace mb;
using namespace mb::yearend;
using mb::test::OpenedCompany;

namespace {

YearEndRequest nextYear(const test::TestSession& session)
{
    return {session.path(), QStringLiteral("001"), session.userId, {QDate(2027, 4, 1), QDate(2028, 3, 31)}};
}

double balop(const QSqlDatabase& db, qint64 ledger)
{
    return data::scalar(db, QStringLiteral("SELECT balop FROM TMLedgr WHERE ledcd = ?"), {ledger})->toDouble();
}

QStringList column(const QSqlDatabase& db, const QString& sql)
{
    QStringList values;
    for (const QVariantList& r : data::rows(db, sql)) {
        values.append(r.at(0).toString());
    }
    return values;
}

test::CompanyRow company(const QString& code, const QString& name)
{
    test::CompanyRow row;
    row.code = code;
    row.name = name;
    return row;
}

void makeDatabaseFile(const QString& dataFolder, const QString& code)
{
    QDir(dataFolder).mkpath(code);
    QFile f(companyDbPath(dataFolder, code));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The folders of the data folder that are company codes.
QStringList codeFolders(const QString& dataFolder)
{
    QStringList codes;
    for (const QString& name : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name.size() == 3 && name.toInt() > 0) {
            codes.append(name);
        }
    }
    return codes;
}

class YearEnding : public ::testing::Test {
protected:
    void SetUp() override { test::fillYear(session); }
    void TearDown() override { onYearEndStepForTests({}); }

    test::TestSession session;
};

TEST(CarriedBoxNumber, KeepsTheSeriesAndTheLastSixDigits)
{
    const struct {
        const char* box;
        const char* carried;
    } cases[] = {
        {"A00012345", "@A012345"}, // series A, digits d3..d8
        {"A12012345", "@A012345"},
        {"@A012345", "@A012345"},  // carried again: keeps its series
        {"b00000001", "@b000001"},
        {"@@012345", "@@012345"},  // an older carry that lost its series
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(carriedBoxNumber(QString::fromLatin1(c.box)), QString::fromLatin1(c.carried));
    }
}

TEST(NewCompanyCode, TakesTheFirstFreeNumberFromTheCompanysOwn)
{
    test::TestDataFolder data;
    data.addCompany(company(QStringLiteral("001"), QStringLiteral("ABC TEXTILES")));
    const QString folder = data.path();
    auto codeOf = [&](const QString& current) { return newCompanyCode(data.app(), folder, current).value_or("none"); };

    makeDatabaseFile(folder, QStringLiteral("002"));
    EXPECT_EQ(codeOf(QStringLiteral("001")), "003");

    // A gap is filled.
    makeDatabaseFile(folder, QStringLiteral("004"));
    QFile::remove(companyDbPath(folder, QStringLiteral("002")));
    EXPECT_EQ(codeOf(QStringLiteral("001")), "002");

    // A folder without a database counts as free; a code in the company
    // list does not, even without its folder.
    test::insertCommst(data.app(), company(QStringLiteral("002"), QStringLiteral("LISTED")));
    QDir(folder).mkpath(QStringLiteral("003"));
    EXPECT_EQ(codeOf(QStringLiteral("001")), "003");

    // Nothing past 999.
    makeDatabaseFile(folder, QStringLiteral("998"));
    makeDatabaseFile(folder, QStringLiteral("999"));
    EXPECT_EQ(codeOf(QStringLiteral("998")), "none");
}

TEST_F(YearEnding, TheNewCompanyCarriesMastersStockAndClosingBalances)
{
    const auto before = test::contentsOf(session.company());
    QStringList lines;
    YearEndResult result;
    const Outcome o = endYear(session.app(), session.company(), nextYear(session),
                              [&](int, const QString& line) { lines.append(line); }, &result);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(result.newCode, "002");

    // The old year is as it was, and both are listed.
    EXPECT_EQ(test::contentsOf(session.company()), before);
    EXPECT_EQ(test::companyRows(session.app()),
              QStringList({"001|ABC TEXTILES|2026-04-01|2027-03-31", "002|ABC TEXTILES|2027-04-01|2028-03-31"}));
    EXPECT_EQ(codeFolders(session.path()), QStringList({"001", "002"}));
    EXPECT_EQ(QDir(QDir(session.path()).filePath("002")).entryList(QDir::Files), QStringList({"dataacc.db"}));

    OpenedCompany next(session.path(), QStringLiteral("002"));
    const QSqlDatabase db = next.db();
    // Its own company row.
    EXPECT_EQ(column(db, "SELECT comcd || '|' || comnm || '|' || per1 || '|' || per2 FROM commst"),
              QStringList({"002|ABC TEXTILES|2027-04-01|2028-03-31"}));
    // The boxes in stock under their carried numbers; the box on challan 12
    // stays behind.
    EXPECT_EQ(column(db, "SELECT boxno || '|' || chano || '|' || t || '|' || CAST(ntwt AS INTEGER) || '|' || lot FROM TPacL ORDER BY boxno"),
              QStringList({"@A000001|0|F|20|L1", "@B000003|0|F|20|L1", "@C001234|0|F|20|L1"}));
    // The documents of the year are not there.
    for (const char* table : {"TChalM", "TInvM", "NoMst", "TPayRec", "Tpurm", "Tpurl", "TpurmEx", "TpurlEx", "TpurlPoy",
                              "RET_TPURM", "RET_TSALM"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))->toInt(), 0);
    }
    // The masters are.
    const auto after = test::contentsOf(db);
    for (const char* table : {"lotmst", "genmst", "TMItem", "TExcMst", "TMDept", "ConMst", "TMGroup", "TMsubgp",
                              "TubeAcc", "ChCr"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(after.value(QLatin1String(table)), before.value(QLatin1String(table)));
    }
    EXPECT_EQ(column(db, "SELECT ledcd || '|' || Lednm FROM TMLedgr ORDER BY ledcd"),
              column(session.company(), "SELECT ledcd || '|' || Lednm FROM TMLedgr ORDER BY ledcd"));

    // Balance-sheet ledgers open with their closing balance: the customer
    // 1000 + the invoice 2000 - the receipt 700 - the sale return 200; the
    // supplier -500 - the purchase 300 + its return 100; cash 200 + 700
    // received - 150 paid - 25 paid after the year's end (no document stays
    // behind uncounted). Trading and P&L accounts open at nil: sales 2000 Cr,
    // purchases 50 + 300 Dr, wages 150 + 25 Dr, a profit of 1475.
    EXPECT_DOUBLE_EQ(balop(db, test::Customer), 2100);
    EXPECT_DOUBLE_EQ(balop(db, test::Supplier), -700);
    EXPECT_DOUBLE_EQ(balop(db, test::Cash), 725);
    EXPECT_DOUBLE_EQ(balop(db, test::Sales), 0);
    EXPECT_DOUBLE_EQ(balop(db, test::Purchases), 0);
    EXPECT_DOUBLE_EQ(balop(db, test::Expenses), 0);
    EXPECT_DOUBLE_EQ(result.yearResult, -1475);
    // The vouchers' running figures start again.
    EXPECT_EQ(column(db, "SELECT DISTINCT BalCl || '|' || Opdeb || '|' || Opcre FROM TMLedgr"), QStringList({"0.0|0.0|0.0"}));

    // The new year's books open where the old year's closed.
    const auto opening = closingBalancesFromBooks(db, QDate(2027, 4, 1), QDate(2027, 4, 1));
    for (const QVariantList& r : data::rows(db, QStringLiteral("SELECT ledcd, balop FROM TMLedgr"))) {
        EXPECT_DOUBLE_EQ(opening.value(r.at(0).toLongLong()), r.at(1).toDouble()) << r.at(0).toLongLong();
    }

    // The progress list names its steps and the emptied tables.
    EXPECT_EQ(lines.first(), "Create New Folder ");
    EXPECT_TRUE(lines.contains("Create New Folder 002...OK"));
    EXPECT_TRUE(lines.contains("Packing Stock ....ok "));
    const int first = lines.indexOf("IndenL");
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first, documentTables().size()), documentTables());
    EXPECT_EQ(documentTables().count("TpurlEx"), 2);
    EXPECT_TRUE(lines.contains(" Compecting database....ok "));
}

// The year's result is what the trading and profit-and-loss summaries show
// for the year, however the bills' purchase types are kept: a type with a
// ledger of its name books to that ledger, a type without one is an account
// of its own under the group of its name.
TEST_F(YearEnding, TheYearsResultIsWhatTheTradingAndProfitAndLossSummariesShow)
{
    {
        data::Transaction tx(session.company());
        data::exec(session.company(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES "
                                                     "('POY BOUGHT', 7, 'TR', 1), ('MACHINES', 8, 'BL', 1)"));
        // 400 of a trading type and 999.99 of a balance-sheet type, neither
        // with a ledger of its name; 50 more to the purchase ledger.
        data::exec(session.company(), QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) VALUES "
                                                     "(2, 'POY BOUGHT', 'B-8', '2026-06-10', 11, 'POY SUPPLIERS', 400), "
                                                     "(3, 'MACHINES', 'B-9', '2026-06-11', 11, 'POY SUPPLIERS', 999.99), "
                                                     "(4, 'purchase a/c', 'B-10', '2026-06-12', 11, 'POY SUPPLIERS', 50)"));
        tx.commit();
    }
    // The summaries of the year, summed as they print their closings.
    qint64 summaries = 0; // paise
    books::BookOptions o;
    o.from = QDate(2026, 4, 1);
    o.to = QDate(2027, 3, 31);
    for (const books::BookClass c : {books::BookClass::TR, books::BookClass::PL}) {
        o.accountClass = c;
        books::buildBalance(session.company(), o);
        for (const QVariantList& r : data::rows(session.company(), QStringLiteral("SELECT LastBal FROM temp.Balance"))) {
            summaries += PaiseOf(r.at(0).toDouble());
        }
    }
    // Sales 2000 Cr; purchases 50 + 300 + 50 and the type's 400 Dr; wages
    // 150 Dr (the 25 paid after the year is not in its summaries).
    EXPECT_EQ(summaries, -105000);

    YearEndResult result;
    ASSERT_TRUE(endYear(session.app(), session.company(), nextYear(session), {}, &result).ok());
    // The year ending counts the 25 paid after the year's end too.
    EXPECT_DOUBLE_EQ(result.yearResult, -1025);
    OpenedCompany next(session.path(), QStringLiteral("002"));
    EXPECT_DOUBLE_EQ(balop(next.db(), test::Purchases), 0);
    EXPECT_DOUBLE_EQ(balop(next.db(), test::Supplier), -700 - 400 - 999.99 - 50);
}

// The new year opens with the closing of every balance-sheet account of
// the old one, a purchase type's own account among them: the openings add
// up to the old year's closings less the year's result, to the paisa.
TEST(YearEndingOpenings, EveryBalanceSheetAccountOpensTheNewYear)
{
    const struct {
        const char* name;
        const char* type;
        const char* madeAs; // the class the purchase screen's button gave it
        std::vector<double> bills;
        const char* opening; // of the type's ledger in the new year
    } cases[] = {
        {"a balance-sheet type as the purchase screen makes it", "FIXED ASSETS", "BL", {100000.00, 23456.78},
         "123456.78"},
        {"a trading type changed to balance sheet in the group master", "POY BOUGHT", "TR", {4321.09}, "4321.09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestSession session;
        test::fillYear(session);
        const QSqlDatabase db = session.company();
        const QString type = QString::fromLatin1(c.type);
        ASSERT_TRUE(purchase::addPurchaseType(db, type, QString::fromLatin1(c.madeAs)).ok());
        for (std::size_t i = 0; i < c.bills.size(); ++i) {
            data::exec(db, QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) "
                                          "VALUES (?, ?, ?, '2026-09-01', 11, 'POY SUPPLIERS', ?)"),
                       {int(10 + i), type, QStringLiteral("FA-%1").arg(i), c.bills[i]});
        }
        auto group = accounts::loadGroup(
            db, data::scalar(db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = ?"), {type})->toInt());
        ASSERT_TRUE(group);
        ASSERT_TRUE(accounts::editGroup(db, *group, {type, accounts::groupClassIndex(QStringLiteral("BL"))}).ok());

        // Every account's closing in the old year: the ledgers' and the
        // purchase types' own.
        const QDate from(2026, 4, 1);
        const QDate end(9999, 12, 31);
        qint64 closings = 0;
        for (const books::LedgerBalance& b : books::ledgerBalances(db, from, end)) {
            closings += PaiseOf(b.closing);
        }
        for (const books::PurchaseTypeBalance& t : books::purchaseTypeBalances(db, from, end)) {
            closings += PaiseOf(t.balance.closing);
        }

        YearEndResult result;
        const Outcome o = endYear(session.app(), db, nextYear(session), {}, &result);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        OpenedCompany next(session.path(), result.newCode);
        qint64 openings = 0;
        for (const QVariantList& r : data::rows(next.db(), QStringLiteral("SELECT balop FROM TMLedgr"))) {
            openings += PaiseOf(r.at(0).toDouble());
        }
        EXPECT_EQ(openings, closings - PaiseOf(result.yearResult));
        // The type's own account is the ledger of its name under its group.
        EXPECT_EQ(data::scalar(next.db(),
                               QStringLiteral("SELECT l.Lednm || '|' || g.\"GROUP\" || '|' || printf('%.2f', l.balop) "
                                              "FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode WHERE l.Lednm = ?"),
                               {type})
                      .value_or(QString())
                      .toString(),
                  type + QStringLiteral("|") + type + QStringLiteral("|") + QString::fromLatin1(c.opening));
        // The supplier carries the credit, as before.
        double billed = 0;
        for (const double b : c.bills) {
            billed += b;
        }
        EXPECT_EQ(PaiseOf(balop(next.db(), test::Supplier)), PaiseOf(-700 - billed));
    }
}

// A closing is carried whole whatever its size, a purchase type's as a
// ledger's: 1,001 bills of 999,999,999.99 of a balance-sheet type open the
// new year at 1,000,999,999,989.99 Dr in the account of its name (made by
// the year ending, or the ledger of that name already there), and the
// supplier at its credit of as much and more. Neither is a figure typed in
// a box.
TEST(YearEndingOpenings, ClosingsPastWhatABoxTakesAreCarriedWhole)
{
    const struct {
        const char* name;
        bool ledgerOfItsName;
    } cases[] = {
        {"a balance-sheet type without a ledger of its name", false},
        {"a balance-sheet type with a ledger of its name", true},
    };
    const QString type = QStringLiteral("BIG ASSETS");
    constexpr int Bills = 1001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestSession session;
        test::fillYear(session);
        const QSqlDatabase db = session.company();
        ASSERT_TRUE(purchase::addPurchaseType(db, type, QStringLiteral("BL")).ok());
        {
            data::Transaction tx(db);
            if (c.ledgerOfItsName) {
                data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, subcd, gcode, balop, BalCl, Opdeb, "
                                              "Opcre) SELECT 40, ?, 0, gcode, 0, 0, 0, 0 FROM TMGroup "
                                              "WHERE \"GROUP\" = ?"),
                           {type, type});
            }
            for (int i = 0; i < Bills; ++i) {
                data::exec(db, QStringLiteral("INSERT INTO Tpurm (entno, PTYPE, bilno, bildt, ledcd, lednm, ntamt) "
                                              "VALUES (?, ?, ?, '2026-09-01', 11, 'POY SUPPLIERS', 999999999.99)"),
                           {100 + i, type, QStringLiteral("BA-%1").arg(i)});
            }
            tx.commit();
        }
        const qint64 supplier =
            PaiseOf(books::ledgerBalance(db, test::Supplier, QDate(2026, 4, 1), QDate(9999, 12, 31)).closing);
        ASSERT_EQ(supplier, -100100000068999); // 500 + 300 - 100 and the bills, Cr

        YearEndResult result;
        const Outcome o = endYear(session.app(), db, nextYear(session), {}, &result);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        OpenedCompany next(session.path(), result.newCode);
        const auto opening = data::scalar(next.db(), QStringLiteral("SELECT balop FROM TMLedgr WHERE Lednm = ?"), {type});
        ASSERT_TRUE(opening);
        EXPECT_EQ(PaiseOf(opening->toDouble()), 100099999998999);
        EXPECT_EQ(data::scalar(next.db(), QStringLiteral("SELECT COUNT(*) FROM TMLedgr WHERE Lednm = ?"), {type})->toInt(),
                  1);
        EXPECT_EQ(PaiseOf(balop(next.db(), test::Supplier)), supplier);
    }
}

TEST_F(YearEnding, ATableTheProgramNoLongerKnowsIsCarriedAsItStands)
{
    {
        data::Transaction tx(session.company());
        data::exec(session.company(), QStringLiteral("CREATE TABLE OldNotes (id INTEGER, note TEXT)"));
        data::exec(session.company(), QStringLiteral("INSERT INTO OldNotes VALUES (1, 'kept since 1998')"));
        // Another SQLite program names its table and columns as it likes.
        data::exec(session.company(), QStringLiteral("CREATE TABLE \"old notes [by hand]\" (\"note's id\" INTEGER, "
                                                     "\"the \"\"note\"\"\" TEXT)"));
        data::exec(session.company(), QStringLiteral("INSERT INTO \"old notes [by hand]\" VALUES (2, 'kept too')"));
        tx.commit();
    }
    ASSERT_TRUE(endYear(session.app(), session.company(), nextYear(session), {}).ok());
    OpenedCompany next(session.path(), QStringLiteral("002"));
    EXPECT_EQ(column(next.db(), "SELECT id || '|' || note FROM OldNotes"), QStringList({"1|kept since 1998"}));
    EXPECT_EQ(column(next.db(), "SELECT \"note's id\" || '|' || \"the \"\"note\"\"\" FROM \"old notes [by hand]\""),
              QStringList({"2|kept too"}));
}

TEST_F(YearEnding, TheNewYearOpensThroughTheCompanyChoice)
{
    ASSERT_TRUE(endYear(session.app(), session.company(), nextYear(session), {}).ok());
    const auto listed = signin::listCompanies(session.app(), session.userId, false);
    QStringList codes;
    for (const auto& e : listed.entries) {
        codes.append(e.code);
    }
    EXPECT_EQ(codes, QStringList({"001", "002"}));
    const auto choice = signin::chooseCompany(session.path(), QStringLiteral("002"), session.userId, true);
    ASSERT_EQ(choice.outcome, signin::ChoiceResult::Outcome::Opened) << choice.message.toStdString();
    EXPECT_EQ(globals().PeriodFrom, QDate(2027, 4, 1));
    EXPECT_EQ(globals().PeriodTo, QDate(2028, 3, 31));
    EXPECT_EQ(data::scalar(data::companyDb(), QStringLiteral("SELECT count(*) FROM TPacL"))->toInt(), 3);
}

TEST_F(YearEnding, AFailureAtAnyStepLeavesTheOldCompanyAndNoNewOne)
{
    const auto before = test::contentsOf(session.company());
    const QStringList rows = test::companyRows(session.app());
    for (const YearEndStep step :
         {YearEndStep::CodeChosen, YearEndStep::FolderMade, YearEndStep::DatabaseBuilt, YearEndStep::RowsCopied,
          YearEndStep::BoxesCarried, YearEndStep::BalancesCarried, YearEndStep::CompanyCopyWritten,
          YearEndStep::DatabaseMoved, YearEndStep::RowWritten}) {
        SCOPED_TRACE(static_cast<int>(step));
        onYearEndStepForTests([step](YearEndStep reachedStep) {
            if (reachedStep == step) {
                throw Error(QStringLiteral("the disk is full"));
            }
        });
        EXPECT_THROW(endYear(session.app(), session.company(), nextYear(session), {}), Error);
        EXPECT_FALSE(data::Transaction::isOpen(session.app()));
        EXPECT_EQ(test::companyRows(session.app()), rows);
        EXPECT_EQ(codeFolders(session.path()), QStringList({"001"}));
        EXPECT_EQ(test::contentsOf(session.company()), before);
    }
    // And then it goes through.
    onYearEndStepForTests({});
    EXPECT_TRUE(endYear(session.app(), session.company(), nextYear(session), {}).ok());
}

// Killed at each step, as a crash or a power cut would stop it (in a child
// process, on connections of its own): a retry makes the new year once, under
// the code the killed one had chosen.
TEST_F(YearEnding, KilledAtEachStepARetryMakesTheYearOnceUnderItsCode)
{
    const QStringList rowsBefore = test::companyRows(session.app());
    for (const YearEndStep step :
         {YearEndStep::CodeChosen, YearEndStep::FolderMade, YearEndStep::DatabaseBuilt, YearEndStep::RowsCopied,
          YearEndStep::BoxesCarried, YearEndStep::BalancesCarried, YearEndStep::CompanyCopyWritten,
          YearEndStep::DatabaseMoved, YearEndStep::RowWritten}) {
        SCOPED_TRACE(static_cast<int>(step));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            onYearEndStepForTests([step](YearEndStep reachedStep) {
                if (reachedStep == step) {
                    ::raise(SIGKILL);
                }
            });
            const QSqlDatabase app = data::openDatabase(QStringLiteral("child-app"), applicationDbPath(session.path()),
                                                        data::DbKind::Application);
            const QSqlDatabase company = data::openDatabase(
                QStringLiteral("child-company"), companyDbPath(session.path(), QStringLiteral("001")),
                data::DbKind::Company);
            try {
                endYear(app, company, nextYear(session), {});
            } catch (...) {
            }
            ::_exit(1); // not killed
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the year ending ran past the step";

        YearEndResult result;
        const Outcome retry = endYear(session.app(), session.company(), nextYear(session), {}, &result);
        ASSERT_TRUE(retry.ok()) << retry.message.toStdString();
        EXPECT_EQ(result.newCode, "002");
        EXPECT_EQ(codeFolders(session.path()), QStringList({"001", "002"}));
        const QStringList rows = test::companyRows(session.app());
        EXPECT_EQ(rows.size(), rowsBefore.size() + 1);
        EXPECT_TRUE(rows.filter(QStringLiteral("002|")).size() == 1) << rows.join(u' ').toStdString();
        const QDir folder(QDir(session.path()).filePath(QStringLiteral("002")));
        EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"dataacc.db"}));
        {
            OpenedCompany made(session.path(), QStringLiteral("002"));
            EXPECT_EQ(column(made.db(), QStringLiteral("SELECT comcd FROM commst")), QStringList({"002"}));
            EXPECT_EQ(data::scalar(made.db(), QStringLiteral("SELECT count(*) FROM TPacL"))->toInt(), 3);
        }

        // Back to the one company for the next step.
        {
            data::Transaction tx(session.app());
            data::exec(session.app(), QStringLiteral("DELETE FROM commst WHERE comcd = '002'"));
            tx.commit();
        }
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
}

TEST_F(YearEnding, AFailureLeavesAFolderThatWasThereBefore)
{
    QDir(session.path()).mkpath(QStringLiteral("002"));
    // The work file of a year ending killed on its way goes; anything else stays.
    const QDir folder(QDir(session.path()).filePath("002"));
    for (const char* name : {"yearend-0000.work", "yearend-0000.work-wal", "notes.txt"}) {
        QFile f(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    onYearEndStepForTests([](YearEndStep s) {
        if (s == YearEndStep::DatabaseMoved) {
            throw Error(QStringLiteral("stop"));
        }
    });
    EXPECT_THROW(endYear(session.app(), session.company(), nextYear(session), {}), Error);
    EXPECT_TRUE(QFileInfo(QDir(session.path()).filePath("002")).isDir());
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList({"notes.txt"}));
    onYearEndStepForTests({});
    // The empty folder is used.
    YearEndResult result;
    ASSERT_TRUE(endYear(session.app(), session.company(), nextYear(session), {}, &result).ok());
    EXPECT_EQ(result.newCode, "002");
}

TEST_F(YearEnding, TwoBoxesCarryingOneNumberAreRefusedBeforeAnythingChanges)
{
    test::addBox(session.company(), QStringLiteral("A10000001")); // carried as @A000001, as A00000001
    test::addBox(session.company(), QStringLiteral("B10000002"), 14); // on a challan: stays behind, no collision
    test::addBox(session.company(), QStringLiteral("B00000002"));
    const auto before = test::contentsOf(session.company());
    const QStringList rows = test::companyRows(session.app());

    EXPECT_EQ(carriedNumberCollisions(session.company()), QStringList({"A00000001 and A10000001 as @A000001"}));
    int calls = 0;
    const Outcome o = endYear(session.app(), session.company(), nextYear(session),
                              [&](int, const QString&) { ++calls; });
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.message.contains("A00000001 and A10000001 as @A000001")) << o.message.toStdString();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(test::companyRows(session.app()), rows);
    EXPECT_EQ(codeFolders(session.path()), QStringList({"001"}));
    EXPECT_EQ(test::contentsOf(session.company()), before);
}

TEST_F(YearEnding, ACarriedBoxMeetingANewOneOfTheSameSeriesIsACollision)
{
    // @A000001 was carried from the year before; A00000001 is this year's.
    test::addBox(session.company(), QStringLiteral("@A000001"));
    EXPECT_EQ(carriedNumberCollisions(session.company()), QStringList({"@A000001 and A00000001 as @A000001"}));
    EXPECT_EQ(endYear(session.app(), session.company(), nextYear(session), {}).kind, Outcome::Kind::Refused);
    EXPECT_EQ(codeFolders(session.path()), QStringList({"001"}));
}

TEST_F(YearEnding, RefusalsBeforeAnythingIsWritten)
{
    const int clerk = session.addUser(QStringLiteral("RAVI"), QStringLiteral("ravi99"));
    struct Case {
        const char* name;
        YearEndRequest request;
        const char* message;
    };
    YearEndRequest byClerk = nextYear(session);
    byClerk.actingUserId = clerk;
    YearEndRequest backwards = nextYear(session);
    backwards.newPeriod = {QDate(2028, 3, 31), QDate(2027, 4, 1)};
    YearEndRequest unlisted = nextYear(session);
    unlisted.currentCode = QStringLiteral("005");
    YearEndRequest full = nextYear(session);
    full.currentCode = QStringLiteral("999");
    test::insertCommst(session.app(), company(QStringLiteral("999"), QStringLiteral("LAST")));
    makeDatabaseFile(session.path(), QStringLiteral("999"));
    const Case cases[] = {
        {"not an administrator", byClerk, "Only an administrator"},
        {"period backwards", backwards, "must end after it begins"},
        {"company not listed", unlisted, "not in the company list"},
        {"no code left", full, "up to 999"},
    };
    const QStringList rows = test::companyRows(session.app());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = endYear(session.app(), session.company(), c.request, {});
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_TRUE(o.message.contains(QLatin1String(c.message))) << o.message.toStdString();
        EXPECT_EQ(test::companyRows(session.app()), rows);
        EXPECT_EQ(codeFolders(session.path()), QStringList({"001", "999"}));
    }
}

TEST(ProposedPeriod, MovesBothDaysOnByOneYear)
{
    const Period p = proposedPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31));
    EXPECT_EQ(p.from, QDate(2027, 4, 1));
    EXPECT_EQ(p.to, QDate(2028, 3, 31));
}

} // namespace
