// The VAT purchase register, the box purchases by party and the VAT sale
// register of the benchmark year against their statements run bare through
// the SQLite C API (every row stepped through, every column read), on one
// company file:
//
//   registers_bench [--data DIR] [--runs N] [--seed PATH] [--sale]
//
// DIR (./registers-bench-data by default) is a data folder; when it has no
// company yet the seed tool makes one (seed DIR --large). --sale adds the
// VAT sale register (the company then needs challans). Each report is
// written N times (7 by default) as the screen writes it, to its text; the
// bare statement as often. Prints, per report:
//
//   name  rows  median_ms  bare_median_ms  ratio

#include "BenchCommon.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/VatRegisters.h"

#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace mb;
using namespace mb::reports::registers;

namespace {

struct Options {
    QString data = QStringLiteral("registers-bench-data");
    int runs = 7;
    QString seed;
    bool sale = false;
};

Options parse(const QStringList& args)
{
    Options o;
    o.seed = bench::defaultSeedProgram();
    bench::readOptions(args, {QStringLiteral("--sale")}, [&](const QString& key, const QString& value) {
        if (key == QLatin1String("--sale")) {
            o.sale = true;
        } else if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = value.toInt();
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else {
            return false;
        }
        return true;
    });
    if (o.runs < 1) {
        throw std::invalid_argument("--runs must be at least 1");
    }
    return o;
}

struct Case {
    const char* name;
    std::function<QString()> report;
    QByteArray bare;
};

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "registers_bench", [](const QStringList& args) {
        const Options o = parse(args);
        const QString company = companyDbPath(o.data, QStringLiteral("001"));
        if (!QFileInfo::exists(company)) {
            const double seconds = bench::runSeed(o.seed, {o.data, QStringLiteral("--large")});
            std::printf("# seeded %s in %.1f s\n", qPrintable(o.data), seconds);
        }
        const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
        const auto period = data::rows(db, QStringLiteral("SELECT per1, per2 FROM commst"));
        const QDate from = data::dateFromIso(period.value(0).value(0));
        const QDate to = data::dateFromIso(period.value(0).value(1));
        bench::BareDb bare(company, true);
        const QByteArray fromText = data::isoDate(from).toUtf8();
        const QByteArray toText = data::isoDate(to).toUtf8();
        const VatDealer dealer{QStringLiteral("ABC TEXTILES"), QStringLiteral("PLOT 12, GIDC"),
                               QStringLiteral("PANDESARA, SURAT")};
        std::vector<Case> cases = {
            {"vat_purchase_register",
             [&] { return vatStatementText(db, {from, to, VatStatement::PurchaseRegister, InvoiceKind::Both}, dealer); },
             "SELECT a.bildt, a.bilno, b.Lednm, b.gstno, a.PTYPE, a.paper, a.Paamt, a.ntamt FROM TpurmEx a "
             "JOIN TMLedgr b ON b.ledcd = a.ledcd WHERE a.purtp = 'RD' AND a.Paamt > 0 AND a.bildt >= ?1 "
             "AND a.bildt <= ?2 ORDER BY a.bildt, a.entno"},
            {"purchase_partywise",
             [&] {
                 PurchaseSelection s;
                 s.from = from;
                 s.to = to;
                 s.report = PurchaseReport::Partywise;
                 return purchaseReportText(db, s, QStringLiteral("ABC TEXTILES"));
             },
             "SELECT COUNT(p.boxno), SUM(p.ntwt), SUM(p.cops), l.Lednm, m.bilno, m.bildt FROM TpurmEx m "
             "JOIN TpurlPoy p ON p.entno = m.entno JOIN TMLedgr l ON l.ledcd = m.ledcd "
             "WHERE m.bildt >= ?1 AND m.bildt <= ?2 GROUP BY l.Lednm, m.bilno, m.bildt "
             "ORDER BY l.Lednm, m.bilno, m.bildt"},
        };
        if (o.sale) {
            cases.push_back(
                {"vat_sale_register",
                 [&] { return vatStatementText(db, {from, to, VatStatement::SaleRegister, InvoiceKind::Both}, dealer); },
                 "SELECT i.invdt, i.sr, i.invno, l.Lednm, l.gstno, l.State, c.ntwt, c.InvRate, i.SalAmt, i.BillAmt "
                 "FROM TChalM c JOIN TMLedgr l ON l.ledcd = c.ledcd JOIN TInvM i ON i.invno = c.chano AND i.sr = c.sr "
                 "WHERE i.invdt >= ?1 AND i.invdt <= ?2 ORDER BY i.invdt, i.sr, i.invno, c.chkchl"});
        }
        std::printf("%-24s %8s %10s %15s %6s\n", "name", "rows", "median_ms", "bare_median_ms", "ratio");
        for (const Case& c : cases) {
            std::vector<double> ours, theirs;
            qint64 rows = 0;
            for (int r = 0; r < o.runs; ++r) {
                QString text;
                ours.push_back(bench::timedMs([&] { text = c.report(); }));
                if (text.isEmpty()) {
                    throw std::runtime_error(std::string(c.name) + ": the year has no row");
                }
                theirs.push_back(bench::timedMs([&] { rows = bare.readRows(c.bare.constData(), fromText, toText); }));
            }
            const double m = bench::median(ours), b = bench::median(theirs);
            std::printf("%-24s %8lld %10.2f %15.2f %6.2f\n", c.name, static_cast<long long>(rows), m, b, m / b);
        }
    });
}
