// The production and stock reports on a large company, each beside the bare
// SQL that reads its rows (the same statement, prepared and stepped through
// the SQLite C API, every column of every row read):
//
//   stock_bench [--data DIR] [--boxes N] [--seed PATH] [--runs R]
//
// DIR (./stock-bench-data by default) is a data folder; when its company
// holds fewer than N boxes (1,000,000 by default) the seed tool makes them
// (PATH is the seed program, by default the one built beside this tool).
// The seed packs about 2,800 boxes a day from 1 April of the financial year
// and puts every third box on a challan dated a day after its packing.
// Each report runs R times (5 by default) into a report file in a work
// folder of its own, streamed page by page, and so does its bare SQL: the
// production reports over the year (box to box over every box of series
// A), the stock reports at a date 200 days into it.
// Prints, per report:
//
//   name  rows  median_ms  bare_median_ms  ratio
//
// the box list of the year first, with the size of its file and the
// process's peak memory before and after its first run.

#include "BenchCommon.h"
#include "common/Globals.h"
#include "data/Db.h"
#include "reports/stock/ProductionReports.h"
#include "reports/stock/StockReports.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mb;
using namespace mb::stock;

namespace {

struct Options {
    QString data = QStringLiteral("stock-bench-data");
    qint64 boxes = 1000000;
    QString seed;
    int runs = 5;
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
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = value.toInt();
        } else {
            return false;
        }
        return true;
    });
    if (o.runs < 1 || o.boxes < 0) {
        throw std::invalid_argument("--runs must be at least 1 and --boxes not negative");
    }
    return o;
}

long peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The bare SQL: the statement prepared and stepped, every column read.
class Bare {
public:
    explicit Bare(const QString& path)
        : bare_(path, true)
    {
    }

    qint64 read(const Sql& sql)
    {
        sqlite3_stmt* s = bare_.prepareOnce(sql.text.toUtf8().constData());
        std::vector<QByteArray> texts;
        for (int i = 0; i < sql.values.size(); ++i) {
            const QVariant& v = sql.values.at(i);
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(s, i + 1, v.toDouble());
            } else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(s, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_TRANSIENT);
            }
        }
        qint64 rows = 0;
        volatile std::size_t sink = 0;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(s);
            for (int c = 0; c < columns; ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                sink = sink + (t ? static_cast<std::size_t>(sqlite3_column_bytes(s, c)) : 0);
            }
            ++rows;
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(bare_.handle()));
        }
        return rows;
    }

private:
    bench::BareDb bare_;
};

struct Case {
    const char* name;
    Sql sql;
    std::function<Outcome(QString*)> run;
};

void measure(const Options& o, const QString& company)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
    QTemporaryDir work;
    globals().TempDir = work.path();
    Bare bare(company);

    const QDate firstDay = data::dateFromIso(data::scalar(db, QStringLiteral("SELECT MIN(entdt) FROM TPacL"))->toString());
    PackingChoices year;
    year.rows.from = firstDay;
    year.rows.to = firstDay.addYears(1).addDays(-1);
    year.company = QStringLiteral("BENCH SPINNERS");
    StockChoices atDate;
    atDate.date = firstDay.addDays(200);
    atDate.company = year.company;

    PackingChoices range = year;
    range.boxSeries = QStringLiteral("A");
    range.boxFrom = QStringLiteral("1");
    range.boxTo = QStringLiteral("99999999");
    PackingChoices tube = year;
    tube.mergeChosen = tube.tube = true;

    auto production = [&](const char* name, ProductionReport r, const PackingChoices& c) {
        return Case{name, productionReportSql(r, c),
                    [&db, r, c](QString* p) { return runProductionReport(db, r, c, p); }};
    };
    auto stock = [&](const char* name, StockReport r) {
        return Case{name, stockReportSql(r, atDate), [&db, r, &atDate](QString* p) {
                        return runStockReport(db, r, atDate, p);
                    }};
    };
    const std::vector<Case> cases = {
        production("production_denier_year", ProductionReport::DenierWise, year),
        production("production_merge_year", ProductionReport::MergeWise, year),
        production("production_merge_tube_year", ProductionReport::MergeTube, tube),
        production("production_machine_year", ProductionReport::MachineWise, year),
        production("production_grade_year", ProductionReport::GradeWise, year),
        production("production_twist_year", ProductionReport::TwistWise, year),
        production("production_date_year", ProductionReport::DateWise, year),
        production("production_month_year", ProductionReport::MonthWise, year),
        production("production_box_to_box_all", ProductionReport::BoxToBox, range),
        stock("stock_denier_at_date", StockReport::DenierWise),
        stock("stock_merge_at_date", StockReport::MergeWise),
        stock("stock_grade_at_date", StockReport::GradeWise),
        stock("stock_twist_at_date", StockReport::TwistWise),
        stock("stock_by_merge_and_denier_at_date", StockReport::DateWise),
        stock("stock_box_list_at_date", StockReport::BoxWise),
        stock("daily_statement", StockReport::Statement),
    };
    // The box list of the year first, one line per box streamed into its
    // file, so that the peak memory its first run reaches is its own; then
    // R runs of it and of its bare SQL, taking turns.
    QElapsedTimer t;
    const long before = peakKilobytes();
    long after = 0;
    qint64 size = 0;
    qint64 listRows = 0;
    std::vector<double> list, listBare;
    for (int i = 0; i < o.runs; ++i) {
        QString listPath;
        t.start();
        if (!runProductionReport(db, ProductionReport::BoxListOne, year, &listPath).ok()) {
            throw std::runtime_error("box list refused");
        }
        list.push_back(bench::elapsedMs(t));
        if (i == 0) {
            after = peakKilobytes();
            size = QFileInfo(listPath).size();
        }
        QFile::remove(listPath);
        t.start();
        listRows = bare.read(productionReportSql(ProductionReport::BoxListOne, year));
        listBare.push_back(bench::elapsedMs(t));
    }
    const double listMs = bench::median(list);
    const double bareMs = bench::median(listBare);
    std::printf("name  rows  median_ms  bare_median_ms  ratio\n");
    std::printf("box_list_year  %lld  %.1f  %.1f  %.2f\n", static_cast<long long>(listRows), listMs, bareMs,
                listMs / bareMs);
    std::printf("# box list file %.1f MB; peak memory %.1f MB before it, %.1f MB after its first run\n",
                static_cast<double>(size) / 1e6, static_cast<double>(before) / 1024.0,
                static_cast<double>(after) / 1024.0);
    std::fflush(stdout);

    for (const Case& c : cases) {
        std::vector<double> report, plain;
        qint64 rows = 0;
        for (int i = 0; i < o.runs; ++i) {
            QString path;
            t.start();
            const Outcome out = c.run(&path);
            report.push_back(bench::elapsedMs(t));
            if (!out.ok()) {
                throw std::runtime_error(std::string(c.name) + ": " + out.message.toStdString());
            }
            QFile::remove(path);
            t.start();
            rows = bare.read(c.sql);
            plain.push_back(bench::elapsedMs(t));
        }
        const double m = bench::median(report);
        const double b = bench::median(plain);
        std::printf("%s  %lld  %.1f  %.1f  %.2f\n", c.name, static_cast<long long>(rows), m, b, m / b);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "stock_bench", [](const QStringList& args) {
        const Options o = parse(args);
        bench::seedBoxes(o.seed, o.data, o.boxes);
        measure(o, bench::companyFile(o.data));
    });
}
