// The year's box-wise dispatch list and denier-wise summary, report file
// bytes included, against their bare queries through the SQLite C API
// (stepping every row and reading every column), on one company file:
//
//   dispatch_bench [--data DIR] [--runs N] [--from YYYY-MM-DD] [--to YYYY-MM-DD]
//
// DIR (./dispatch-bench-data by default) is a data folder whose company 001
// holds a year of challans (seed DIR admin --large with challans). The
// period is the company's first to last challan day unless given. Each
// report runs N times (5 by default), taking turns with its bare query.
// Prints, per report:
//
//   name  rows  median_ms  bare_median_ms  ratio

#include "BenchCommon.h"
#include "data/Db.h"
#include "reports/dispatch/DispatchReports.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mb;

namespace {

struct Options {
    QString data = QStringLiteral("dispatch-bench-data");
    int runs = 5;
    QDate from;
    QDate to;
};

Options parse(const QStringList& args)
{
    Options o;
    bench::readOptions(args, {}, [&](const QString& key, const QString& value) {
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = value.toInt();
        } else if (key == QLatin1String("--from")) {
            o.from = QDate::fromString(value, Qt::ISODate);
        } else if (key == QLatin1String("--to")) {
            o.to = QDate::fromString(value, Qt::ISODate);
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

// A query as bare statements: every row stepped, every column read.
class BareQuery {
public:
    explicit BareQuery(const QString& path)
        : bare_(path, true)
    {
    }

    qint64 run(const char* sql, const QByteArray& from, const QByteArray& dayAfterTo)
    {
        sqlite3_stmt* s = bare_.prepareOnce(sql);
        sqlite3_bind_text(s, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, dayAfterTo.constData(), int(dayAfterTo.size()), SQLITE_STATIC);
        qint64 rows = 0;
        qint64 bytes = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                bytes += sqlite3_column_bytes(s, c);
            }
        }
        sqlite3_finalize(s);
        return bytes >= 0 ? rows : 0;
    }

private:
    bench::BareDb bare_;
};

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "dispatch_bench", [](const QStringList& args) {
        Options o = parse(args);
        const QString company = bench::companyFile(o.data);
        if (!QFileInfo::exists(company)) {
            throw std::runtime_error("no company at " + company.toStdString() +
                                     "; seed it with a year of challans first");
        }
        const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
        if (!o.from.isValid()) {
            o.from = data::dateFromIso(*data::scalar(db, QStringLiteral("SELECT MIN(chadt) FROM TChalM")));
        }
        if (!o.to.isValid()) {
            o.to = data::dateFromIso(*data::scalar(db, QStringLiteral("SELECT MAX(chadt) FROM TChalM")));
        }
        if (!o.from.isValid() || !o.to.isValid()) {
            throw std::runtime_error("the company has no challans");
        }
        std::printf("# %s, %s to %s\n", qPrintable(company), qPrintable(data::isoDate(o.from)),
                    qPrintable(data::isoDate(o.to)));
        dispatch::DispatchSelection s;
        s.from = o.from;
        s.to = o.to;
        const dispatch::ReportHead head{QStringLiteral("BENCH"), {}};
        const QByteArray from = data::isoDate(o.from).toUtf8();
        const QByteArray after = data::isoDate(o.to.addDays(1)).toUtf8();
        BareQuery bare(company);

        struct Case {
            const char* name;
            dispatch::DispatchReport report;
            const char* sql;
        };
        const Case cases[] = {
            {"box_list", dispatch::DispatchReport::Boxes,
             "SELECT boxno, ntwt, lot, grade, denno, chano FROM TPacL a WHERE a.chano <> 0 AND "
             "(a.chadt >= ? AND a.chadt < ?) ORDER BY a.boxno, a.chano"},
            {"denier_summary", dispatch::DispatchReport::Denier,
             "SELECT a.den, SUM(a.TotBox), SUM(a.ntwt) FROM TChalM a WHERE (a.chadt >= ? AND a.chadt < ?) "
             "GROUP BY a.den ORDER BY a.den"},
        };
        std::printf("name  rows  median_ms  bare_median_ms  ratio  report_bytes\n");
        for (const Case& c : cases) {
            std::vector<double> service;
            std::vector<double> plain;
            qint64 rows = 0;
            qsizetype bytes = 0;
            QElapsedTimer t;
            for (int i = 0; i < o.runs; ++i) {
                t.start();
                Outcome refusal;
                bytes = dispatch::dispatchReportBytes(db, c.report, s, head, &refusal).size();
                service.push_back(bench::elapsedMs(t));
                t.start();
                rows = bare.run(c.sql, from, after);
                plain.push_back(bench::elapsedMs(t));
            }
            const double m = bench::median(service);
            const double b = bench::median(plain);
            std::printf("%s  %lld  %.1f  %.1f  %.2f  %lld\n", c.name, static_cast<long long>(rows), m, b, m / b,
                        static_cast<long long>(bytes));
        }
    });
}
