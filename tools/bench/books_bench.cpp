// The account books against the bare SQL that reads their rows, on the
// seeded company of a busy mill with a year of sales (3,000 party accounts,
// a year of purchases, vouchers and invoices):
//
//   books_bench [--data DIR] [--boxes N] [--runs R] [--seed PATH]
//
// DIR (./books-bench-sales by default) is a data folder; when it has no
// company the seed tool makes one (seed DIR admin --large --boxes N, N
// 1,000,000 by default, about a third of them sold on challans; PATH is the
// seed program, by default the one built beside this tool). A company
// without invoices is refused. Each operation runs R times (20 by
// default), taking turns with its bare SQL, which reads the same documents
// as the book: purchases by supplier and by purchase type, purchase
// returns, invoices by customer and by commodity, sale returns, vouchers.
//
//   ledger_year     the book of the party with the most vouchers for the
//                   financial year: extraction, page layout, report bytes
//                   (no file); bare: one SELECT of its documents of the
//                   year and one of its opening.
//   bank_year       the same for the account with the most vouchers of all
//                   (a bank, every voucher's other side).
//   sales_year      the same for the account named as the commodity of the
//                   most invoices, when there is one (the seed names none).
//   group_year      the books of every party of the largest group for the
//                   year, one after another in one report; bare: one
//                   SELECT of their documents of the year by party and
//                   date, and one of their openings.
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
    QString data = QStringLiteral("books-bench-sales");
    qint64 boxes = 1000000;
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
        } else if (key == QLatin1String("--boxes")) {
            o.boxes = value.toLongLong();
        } else if (key == QLatin1String("--runs")) {
            o.runs = std::max(1, value.toInt());
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else {
            return false;
        }
        return true;
    });
    if (o.boxes < 1) {
        throw std::invalid_argument("--boxes must be at least 1: the books are measured on a company with sales");
    }
    return o;
}

// Reuses any company in the folder; else the large seed makes one with
// boxes sold on challans (its party accounts, a year of purchases,
// vouchers and invoices).
void seedCompany(const Options& o, const QString& company)
{
    if (QFileInfo::exists(company)) {
        std::printf("# reusing %s\n", qPrintable(company));
        return;
    }
    const double seconds = bench::runSeed(
        o.seed, {o.data, QStringLiteral("admin"), QStringLiteral("--large"), QStringLiteral("--boxes"), QString::number(o.boxes)});
    std::printf("# seeded %s in %.1f s\n", qPrintable(company), seconds);
}

void measure(const Options& o, const QString& company)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
    const QDate first = data::dateFromIso(data::scalar(db, QStringLiteral("SELECT MIN(TrnDt) FROM TPayRec")).value_or(QVariant()));
    if (!first.isValid()) {
        throw std::runtime_error("the company has no vouchers");
    }
    const qint64 invoices = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TInvM"))->toLongLong();
    if (invoices == 0) {
        throw std::runtime_error("the company has no invoices: give a folder without a company, or one seeded with --boxes");
    }
    std::printf("# %lld invoices\n", invoices);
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
    // The documents of the ledgers of `condition` (after a ledger code
    // column; `values` bind it) in the period, and their sums before it:
    // what a book reads.
    const QString lines = QStringLiteral(
        "SELECT ledcd, bildt, bilno, ntamt, rmark, PTYPE FROM Tpurm WHERE ledcd %1 AND bildt >= ? AND bildt <= ? "
        "UNION ALL SELECT a.ledcd, p.bildt, p.bilno, p.ntamt, p.rmark, p.lednm FROM TMLedgr a JOIN Tpurm p ON a.Lednm = p.PTYPE "
        "  WHERE a.ledcd %1 AND p.bildt >= ? AND p.bildt <= ? "
        "UNION ALL SELECT ledcd, Bildt, Bilno, ntamt, rmark, Ptype FROM RET_TPURM WHERE ledcd %1 AND Bildt >= ? AND Bildt <= ? "
        "UNION ALL SELECT ledcd, invdt, invno, BillAmt, '', '' FROM TInvM WHERE ledcd %1 AND invdt >= ? AND invdt <= ? "
        "UNION ALL SELECT a.ledcd, i.invdt, i.invno, i.BillAmt, '', c.Lednm FROM TMLedgr a "
        "  JOIN TExcMst x ON x.Commodity = a.Lednm JOIN TInvM i ON i.commcode = x.CommCode LEFT JOIN TMLedgr c ON c.ledcd = i.ledcd "
        "  WHERE a.ledcd %1 AND i.invdt >= ? AND i.invdt <= ? "
        "UNION ALL SELECT ledcd, invdt, invno, BillAmt, '', '' FROM RET_TSALM WHERE ledcd %1 AND invdt >= ? AND invdt <= ? "
        "UNION ALL SELECT v.PtyCd, v.TrnDt, v.CheNo, v.Amont, v.Descr, a.Lednm FROM TPayRec v "
        "  JOIN TMLedgr a ON a.ledcd = v.AccCd WHERE v.PtyCd %1 AND v.TrnDt >= ? AND v.TrnDt <= ? ");
    const QString before = QStringLiteral(
        "SELECT ledcd, SUM(a) FROM ("
        " SELECT ledcd, -ntamt a FROM Tpurm WHERE ledcd %1 AND bildt < ?"
        " UNION ALL SELECT a.ledcd, p.ntamt FROM TMLedgr a JOIN Tpurm p ON a.Lednm = p.PTYPE WHERE a.ledcd %1 AND p.bildt < ?"
        " UNION ALL SELECT ledcd, ntamt FROM RET_TPURM WHERE ledcd %1 AND Bildt < ?"
        " UNION ALL SELECT ledcd, BillAmt FROM TInvM WHERE ledcd %1 AND invdt < ?"
        " UNION ALL SELECT a.ledcd, -i.BillAmt FROM TMLedgr a JOIN TExcMst x ON x.Commodity = a.Lednm"
        "   JOIN TInvM i ON i.commcode = x.CommCode WHERE a.ledcd %1 AND i.invdt < ?"
        " UNION ALL SELECT ledcd, -BillAmt FROM RET_TSALM WHERE ledcd %1 AND invdt < ?"
        " UNION ALL SELECT PtyCd, CASE WHEN EntTy = 'PAY' THEN Amont ELSE -Amont END FROM TPayRec"
        "   WHERE PtyCd %1 AND EntTy IN ('PAY', 'REC') AND TrnDt < ?"
        ") GROUP BY ledcd");
    const auto bare = [&](const QString& condition, const QVariantList& values, const QString& order) {
        QVariantList lineValues;
        QVariantList beforeValues;
        for (int arm = 0; arm < 7; ++arm) {
            lineValues += values;
            lineValues += period;
            beforeValues += values;
            beforeValues << period.at(0);
        }
        data::rows(db, lines.arg(condition) + order, lineValues);
        data::rows(db, before.arg(condition), beforeValues);
    };
    const auto bareLedger = [&](qint64 code) { bare(QStringLiteral("= ?"), {code}, QStringLiteral("ORDER BY 2")); };
    const auto bareGroup = [&] {
        bare(QStringLiteral("IN (SELECT l.ledcd FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode WHERE g.\"GROUP\" = ?)"),
             {groupName}, QStringLiteral("ORDER BY 1, 2"));
    };
    const auto bareBalance = [&] {
        const QString a = QStringLiteral("CASE WHEN %1 < ? THEN %2 ELSE 0 END AS a, CASE WHEN %1 <= ? THEN %2 ELSE 0 END AS b");
        data::rows(db, QStringLiteral("SELECT l.ledcd, l.Lednm, g.\"GROUP\", SUM(m.a), SUM(m.b) FROM TMLedgr l "
                                      "JOIN TMGroup g ON g.gcode = l.gcode LEFT JOIN ("
                                      " SELECT ledcd, %1 FROM Tpurm"
                                      " UNION ALL SELECT a.ledcd, %1 FROM Tpurm p JOIN TMLedgr a ON a.Lednm = p.PTYPE"
                                      " UNION ALL SELECT ledcd, %2 FROM RET_TPURM"
                                      " UNION ALL SELECT ledcd, %3 FROM TInvM"
                                      " UNION ALL SELECT a.ledcd, %3 FROM TMLedgr a JOIN TExcMst x ON x.Commodity = a.Lednm"
                                      "   JOIN TInvM i ON i.commcode = x.CommCode"
                                      " UNION ALL SELECT ledcd, %3 FROM RET_TSALM"
                                      " UNION ALL SELECT PtyCd, %4 FROM TPayRec"
                                      ") m ON m.ledcd = l.ledcd WHERE g.gtype = 'BL' GROUP BY l.ledcd ORDER BY g.\"GROUP\", l.Lednm")
                           .arg(a.arg(QStringLiteral("bildt"), QStringLiteral("ntamt")), a.arg(QStringLiteral("Bildt"), QStringLiteral("ntamt")),
                                a.arg(QStringLiteral("invdt"), QStringLiteral("BillAmt")), a.arg(QStringLiteral("TrnDt"), QStringLiteral("Amont"))),
                   period + period + period + period + period + period + period);
    };
    // The sales account of the commodity on the most invoices, if any
    // ledger bears its name.
    const auto sales = data::rows(db, QStringLiteral("SELECT a.ledcd, a.Lednm, COUNT(*) FROM TInvM i JOIN TExcMst x ON x.CommCode = i.commcode "
                                                     "JOIN TMLedgr a ON a.Lednm = x.Commodity GROUP BY a.ledcd ORDER BY COUNT(*) DESC LIMIT 1"));
    books::BookOptions salesLedger = ledger;
    if (!sales.isEmpty()) {
        salesLedger.ledger = sales.first().at(1).toString();
        std::printf("# sales account %s: %lld invoices\n", qPrintable(salesLedger.ledger), sales.first().at(2).toLongLong());
    } else {
        std::printf("# no ledger is named as a commodity: sales_year is not measured\n");
    }

    std::vector<double> ledgerMs, ledgerBare, bankMs, bankBare, salesMs, salesBare, groupMs, groupBare, balanceMs, balanceBare;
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
    for (int i = 0; i < o.runs && !sales.isEmpty(); ++i) {
        salesMs.push_back(bench::timedMs([&] { bytes = books::buildBookReport(db, salesLedger, c).bytes.size(); }));
        salesBare.push_back(bench::timedMs([&] { bareLedger(sales.first().at(0).toLongLong()); }));
    }
    if (!sales.isEmpty()) {
        std::printf("# sales book: %zu bytes\n", bytes);
    }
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
    if (!sales.isEmpty()) {
        bench::printTimingRow("sales_year", salesMs, salesBare);
    }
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
