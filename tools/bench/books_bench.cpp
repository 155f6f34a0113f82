// The account books against the bare SQL that reads their rows, on the
// seeded company of a busy mill (3,000 party accounts, a year of purchases
// and vouchers):
//
//   books_bench [--data DIR] [--runs N] [--seed PATH]
//
// DIR (./books-bench-data by default) is a data folder; when it has no
// company the seed tool makes one (seed DIR admin --large; PATH is the seed
// program, by default the one built beside this tool). Each operation runs
// N times (20 by default), taking turns with its bare SQL:
//
//   ledger_year     the book of the party with the most vouchers for the
//                   financial year: extraction, page layout, report bytes
//                   (no file); bare: one SELECT of its documents of the
//                   year and one of its opening.
//   bank_year       the same for the account with the most vouchers of all
//                   (a bank, every voucher's other side).
//   group_year      the books of every party of the largest group for the
//                   year, one after another in one report; bare: one
//                   SELECT of their documents of the year by party and
//                   date.
//   balance_report  the trial balance of the class BL for the year: the
//                   balance table, the summary layout, the report bytes;
//                   bare: one SELECT of every ledger's sums by column.
//
// Prints, per operation:
//
//   name  median_ms  p99_ms  bare_median_ms  ratio

#include "BenchCommon.h"
#include "data/Db.h"
#include "reports/books/BookReport.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mb;

namespace {

struct Options {
    QString data = QStringLiteral("books-bench-data");
    int runs = 20;
    QString seed;
};

Options parse(const QStringList& args)
{
    Options o;
    o.seed = bench::defaultSeedProgram();
    bench::readOptions(args, {}, [&](const QString& key, const QString& value) {
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = std::max(1, value.toInt());
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else {
            return false;
        }
        return true;
    });
    return o;
}

// Reuses any company in the folder; else the large seed makes one (its
// party accounts and a year of purchases and vouchers).
void seedCompany(const Options& o, const QString& company)
{
    if (QFileInfo::exists(company)) {
        std::printf("# reusing %s\n", qPrintable(company));
        return;
    }
    const double seconds = bench::runSeed(o.seed, {o.data, QStringLiteral("admin"), QStringLiteral("--large")});
    std::printf("# seeded %s in %.1f s\n", qPrintable(company), seconds);
}

void measure(const Options& o, const QString& company)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
    const QDate first = data::dateFromIso(data::scalar(db, QStringLiteral("SELECT MIN(TrnDt) FROM TPayRec")).value_or(QVariant()));
    if (!first.isValid()) {
        throw std::runtime_error("the company has no vouchers");
    }
    const QDate from(first.month() >= 4 ? first.year() : first.year() - 1, 4, 1);
    const QDate to = from.addYears(1).addDays(-1);
    // The busiest party, and the busiest account of all (a bank).
    const auto busiest = [&](const QString& condition) {
        const auto r = data::rows(db, QStringLiteral("SELECT v.PtyCd, l.Lednm, COUNT(*) FROM TPayRec v JOIN TMLedgr l "
                                                     "ON l.ledcd = v.PtyCd LEFT JOIN TMsubgp s ON s.subcd = l.subcd "
                                                     "WHERE %1 GROUP BY v.PtyCd ORDER BY COUNT(*) DESC LIMIT 1")
                                          .arg(condition));
        std::printf("# ledger %s: %lld voucher rows\n", qPrintable(r.first().at(1).toString()), r.first().at(2).toLongLong());
        return std::pair{r.first().at(0).toLongLong(), r.first().at(1).toString()};
    };
    const auto [code, name] = busiest(QStringLiteral("COALESCE(s.subgp, '') NOT IN ('CASH', 'BANK') AND l.ledcd > 0"));
    const auto [bankCode, bankName] = busiest(QStringLiteral("1 = 1"));
    std::printf("# %s to %s; %lld ledgers\n", qPrintable(data::isoDate(from)), qPrintable(data::isoDate(to)),
                data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TMLedgr"))->toLongLong());

    const books::BookCompany c{QStringLiteral("BENCH MILLS"), QStringLiteral("RING ROAD"), QStringLiteral("SURAT")};
    books::BookOptions ledger;
    ledger.from = from;
    ledger.to = to;
    ledger.byGroup = false;
    ledger.byLedger = true;
    ledger.ledger = name;
    books::BookOptions bank = ledger;
    bank.ledger = bankName;
    const auto largest = data::rows(db, QStringLiteral("SELECT g.\"GROUP\", COUNT(*) FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                                                       "GROUP BY g.\"GROUP\" ORDER BY COUNT(*) DESC LIMIT 1"));
    const QString groupName = largest.first().at(0).toString();
    std::printf("# group %s: %lld ledgers\n", qPrintable(groupName), largest.first().at(1).toLongLong());
    books::BookOptions group;
    group.from = from;
    group.to = to;
    group.group = groupName;
    books::BookOptions balance;
    balance.from = from;
    balance.to = to;
    balance.kind = books::BookKind::Summary;
    balance.order = books::BookOrder::Party;

    const QVariantList period{data::isoDate(from), data::isoDate(to)};
    const auto bareLedger = [&](qint64 code) {
        const QVariant f = period.at(0);
        const QVariant t = period.at(1);
        data::rows(db, QStringLiteral("SELECT ledcd, bildt, bilno, ntamt, rmark, PTYPE FROM Tpurm WHERE ledcd = ? AND bildt >= ? AND bildt <= ? "
                                      "UNION ALL SELECT ledcd, invdt, invno, BillAmt, '', '' FROM TInvM WHERE ledcd = ? AND invdt >= ? AND invdt <= ? "
                                      "UNION ALL SELECT v.PtyCd, v.TrnDt, v.CheNo, v.Amont, v.Descr, a.Lednm FROM TPayRec v "
                                      "JOIN TMLedgr a ON a.ledcd = v.AccCd WHERE v.PtyCd = ? AND v.TrnDt >= ? AND v.TrnDt <= ? "
                                      "ORDER BY 2"),
                   {code, f, t, code, f, t, code, f, t});
        data::rows(db, QStringLiteral("SELECT (SELECT COALESCE(SUM(ntamt), 0) FROM Tpurm WHERE ledcd = ? AND bildt < ?) "
                                      "+ (SELECT COALESCE(SUM(BillAmt), 0) FROM TInvM WHERE ledcd = ? AND invdt < ?) "
                                      "+ (SELECT COALESCE(SUM(Amont), 0) FROM TPayRec WHERE PtyCd = ? AND TrnDt < ?)"),
                   {code, f, code, f, code, f});
    };
    const auto bareGroup = [&] {
        const QVariant f = period.at(0);
        const QVariant t = period.at(1);
        const QString members = QStringLiteral("(SELECT l.ledcd FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode WHERE g.\"GROUP\" = ?)");
        data::rows(db, QStringLiteral("SELECT ledcd, bildt, bilno, ntamt, rmark, PTYPE FROM Tpurm WHERE ledcd IN %1 AND bildt >= ? AND bildt <= ? "
                                      "UNION ALL SELECT ledcd, invdt, invno, BillAmt, '', '' FROM TInvM WHERE ledcd IN %1 AND invdt >= ? AND invdt <= ? "
                                      "UNION ALL SELECT v.PtyCd, v.TrnDt, v.CheNo, v.Amont, v.Descr, a.Lednm FROM TPayRec v "
                                      "JOIN TMLedgr a ON a.ledcd = v.AccCd WHERE v.PtyCd IN %1 AND v.TrnDt >= ? AND v.TrnDt <= ? "
                                      "ORDER BY 1, 2")
                           .arg(members),
                   {groupName, f, t, groupName, f, t, groupName, f, t});
    };
    const auto bareBalance = [&] {
        data::rows(db, QStringLiteral("SELECT l.ledcd, l.Lednm, g.\"GROUP\", SUM(m.a), SUM(m.b) FROM TMLedgr l "
                                      "JOIN TMGroup g ON g.gcode = l.gcode LEFT JOIN ("
                                      " SELECT ledcd, CASE WHEN bildt < ? THEN ntamt ELSE 0 END a, CASE WHEN bildt <= ? THEN ntamt ELSE 0 END b FROM Tpurm"
                                      " UNION ALL SELECT ledcd, CASE WHEN invdt < ? THEN BillAmt ELSE 0 END, CASE WHEN invdt <= ? THEN BillAmt ELSE 0 END FROM TInvM"
                                      " UNION ALL SELECT PtyCd, CASE WHEN TrnDt < ? THEN Amont ELSE 0 END, CASE WHEN TrnDt <= ? THEN Amont ELSE 0 END FROM TPayRec"
                                      ") m ON m.ledcd = l.ledcd WHERE g.gtype = 'BL' GROUP BY l.ledcd ORDER BY g.\"GROUP\", l.Lednm"),
                   period + period + period);
    };

    std::vector<double> ledgerMs, ledgerBare, bankMs, bankBare, groupMs, groupBare, balanceMs, balanceBare;
    std::size_t bytes = 0;
    for (int i = 0; i < o.runs; ++i) {
        ledgerMs.push_back(bench::timedMs([&] { bytes = books::buildBookReport(db, ledger, c).bytes.size(); }));
        ledgerBare.push_back(bench::timedMs([&] { bareLedger(code); }));
    }
    std::printf("# ledger book: %zu bytes\n", bytes);
    for (int i = 0; i < o.runs; ++i) {
        bankMs.push_back(bench::timedMs([&] { bytes = books::buildBookReport(db, bank, c).bytes.size(); }));
        bankBare.push_back(bench::timedMs([&] { bareLedger(bankCode); }));
    }
    std::printf("# bank book: %zu bytes\n", bytes);
    for (int i = 0; i < o.runs; ++i) {
        groupMs.push_back(bench::timedMs([&] { bytes = books::buildBookReport(db, group, c).bytes.size(); }));
        groupBare.push_back(bench::timedMs(bareGroup));
    }
    std::printf("# group books: %zu bytes\n", bytes);
    for (int i = 0; i < o.runs; ++i) {
        balanceMs.push_back(bench::timedMs([&] { bytes = books::buildBookReport(db, balance, c).bytes.size(); }));
        balanceBare.push_back(bench::timedMs(bareBalance));
    }
    std::printf("# balance report: %zu bytes\n", bytes);
    std::printf("name  median_ms  p99_ms  bare_median_ms  ratio\n");
    bench::printTimingRow("ledger_year", ledgerMs, ledgerBare);
    bench::printTimingRow("bank_year", bankMs, bankBare);
    bench::printTimingRow("group_year", groupMs, groupBare);
    bench::printTimingRow("balance_report", balanceMs, balanceBare);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "books_bench", [](const QStringList& args) {
        const Options o = parse(args);
        const QString company = bench::companyFile(o.data);
        seedCompany(o, company);
        measure(o, company);
    });
}
