// The sale reports of a year against bare SQL through the SQLite C API, on
// one company file:
//
//   sale_bench --data DIR [--runs N]
//
// DIR is a data folder whose company 001 holds a year of challans and
// invoices (the seed tool's challans). Two reports are written in full, as
// SHOW writes them, to their text (the file is not saved): the invoice
// register of every invoice with the columns of an everyday register
// ticked (date, number, party, boxes, net weight, assessable value, tax,
// bill amount) and every tax rate and type of the invoices listed, and the
// party-wise summary with the same sum columns. Beside each, the bare SQL that reads the same rows:
// the join of invoices, challan lines, parties and commodities over the
// period that both read, in the report's order, stepped through with each
// column read. Prints, per report:
//
//   name  rows  median_ms  max_ms  bare_median_ms  ratio
//
// over N runs each (5 by default), taking turns.

#include "common/Globals.h"
#include "data/Db.h"
#include "reports/sale/SaleLists.h"
#include "reports/sale/SaleReport.h"
#include "reports/sale/SaleRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

using namespace mb;
using namespace mb::reports::sale;

namespace {

struct Options {
    QString data;
    int runs = 5;
};

Options parse(QStringList args)
{
    Options o;
    args.removeFirst();
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        if (args.isEmpty()) {
            throw std::invalid_argument("missing value of " + key.toStdString());
        }
        const QString value = args.takeFirst();
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = std::max(1, value.toInt());
        } else {
            throw std::invalid_argument("unknown option " + key.toStdString());
        }
    }
    if (o.data.isEmpty()) {
        throw std::invalid_argument("usage: sale_bench --data DIR [--runs N]");
    }
    return o;
}

// Steps through a statement and reads every column of every row; returns
// the rows.
qint64 bare(sqlite3* db, const char* sql, const QString& from, const QString& to)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    const QByteArray f = from.toUtf8(), t = to.toUtf8();
    sqlite3_bind_text(st, 1, f.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, t.constData(), -1, SQLITE_TRANSIENT);
    qint64 rows = 0;
    double sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_TEXT) {
                sink += sqlite3_column_bytes(st, i);
            } else {
                sink += sqlite3_column_double(st, i);
            }
        }
    }
    sqlite3_finalize(st);
    if (sink < 0) {
        std::puts("");
    }
    return rows;
}

const char* const RegisterSql =
    "SELECT a.sr, a.invno, b.chkchl, a.invdt, b.TotBox, b.Cops, b.ntwt, b.lot, b.den, b.grade, b.InvRate, "
    "a.AssVal, a.bedamt, a.sedamt, a.aedamt, a.nccdamt, a.otheramt, a.cstamt, a.SalAmt, a.SalPer, a.SalTaxx, "
    "a.BillAmt, c.Lednm, c.gstno, c.Cstno, d.CommCode, d.Commodity "
    "FROM TInvM a JOIN TChalM b ON b.sr = a.sr AND b.chano = a.invno JOIN TMLedgr c ON c.ledcd = b.ledcd "
    "JOIN TExcMst d ON d.CommCode = a.commcode WHERE a.invdt >= ? AND a.invdt <= ? "
    "ORDER BY a.invdt, a.sr, a.invno, b.chkchl";

// The summary reads the same rows, party by party.
const char* const SummarySql =
    "SELECT a.sr, a.invno, b.chkchl, a.invdt, b.TotBox, b.Cops, b.ntwt, a.AssVal, a.bedamt, a.sedamt, a.aedamt, "
    "a.nccdamt, a.otheramt, a.cstamt, a.SalAmt, a.SalPer, a.SalTaxx, a.BillAmt, c.Lednm "
    "FROM TInvM a JOIN TChalM b ON b.sr = a.sr AND b.chano = a.invno JOIN TMLedgr c ON c.ledcd = b.ledcd "
    "WHERE a.invdt >= ? AND a.invdt <= ? ORDER BY c.Lednm, a.invdt, a.sr, a.invno, b.chkchl";

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* name, qint64 rows, const std::vector<double>& ours, const std::vector<double>& theirs)
{
    const double m = median(ours);
    const double b = median(theirs);
    std::printf("%-18s %8lld %10.1f %10.1f %14.1f %7.2f\n", name, static_cast<long long>(rows), m,
                *std::max_element(ours.begin(), ours.end()), b, b > 0 ? m / b : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Options o = parse(app.arguments());
        const QString path = QDir(o.data).filePath(QStringLiteral("001/dataacc.db"));
        if (!QFileInfo::exists(path)) {
            throw std::invalid_argument("no company 001 in " + o.data.toStdString());
        }
        const QSqlDatabase db = data::openDatabase(data::CompanyDbName, path, data::DbKind::Company);
        const auto span = data::rows(db, QStringLiteral("SELECT MIN(invdt), MAX(invdt) FROM TInvM"));
        const QString from = span.value(0).value(0).toString();
        const QString to = span.value(0).value(1).toString();
        if (from.isEmpty()) {
            throw std::invalid_argument("the company has no invoice: seed its challans first");
        }

        SaleReportRequest q;
        q.companyName = QStringLiteral("BENCH");
        q.from = QDate::fromString(from, Qt::ISODate);
        q.to = QDate::fromString(to, Qt::ISODate);
        q.taxTypes = saleTaxTypes(db);
        q.taxRates = saleTaxRates(db);
        // The columns of an everyday register: date, number, party, boxes,
        // net weight, assessable value, tax and bill amount.
        for (int i : {0, 1, 2, 10, 11, 12, 17, 20}) {
            q.columns[static_cast<size_t>(i)] = true;
        }

        SaleSelection s;
        s.from = q.from;
        s.to = q.to;
        qint64 rows = 0;
        forEachSaleRow(db, s, [&](const SaleRow&) { ++rows; });

        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the company file");
        }
        std::printf("# %lld sale rows from %s to %s, %d runs\n", static_cast<long long>(rows), qPrintable(from),
                    qPrintable(to), o.runs);
        std::printf("%-18s %8s %10s %10s %14s %7s\n", "name", "rows", "median_ms", "max_ms", "bare_median_ms", "ratio");

        const auto time = [](const std::function<void()>& f) {
            QElapsedTimer t;
            t.start();
            f();
            return static_cast<double>(t.nsecsElapsed()) / 1e6;
        };
        struct Case {
            const char* name;
            SaleOption option;
            const char* sql;
        };
        for (const Case& c : {Case{"invoice_register", SaleOption::None, RegisterSql},
                              Case{"party_summary", SaleOption::Party, SummarySql}}) {
            SaleReportRequest r = q;
            r.option = c.option;
            if (c.option != SaleOption::None) {
                for (int i : {0, 1, 7, 8, 13, 14, 15, 16, 19, 20}) {
                    r.columns[static_cast<size_t>(i)] = false; // as the summary options leave them
                }
            }
            std::vector<double> ours, theirs;
            for (int i = 0; i < o.runs; ++i) {
                ours.push_back(time([&] {
                    if (!writeSaleReport(db, r).outcome.ok()) {
                        throw std::runtime_error("no report");
                    }
                }));
                theirs.push_back(time([&] { bare(raw, c.sql, from, to); }));
            }
            report(c.name, rows, ours, theirs);
        }
        sqlite3_close(raw);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sale_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
