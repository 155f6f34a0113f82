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

#include "BenchCommon.h"
#include "common/Globals.h"
#include "data/Db.h"
#include "reports/sale/SaleLists.h"
#include "reports/sale/SaleReport.h"
#include "reports/sale/SaleRows.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mb;
using namespace mb::reports::sale;

namespace {

struct Options {
    QString data;
    int runs = 5;
};

Options parse(const QStringList& args)
{
    Options o;
    bench::readOptions(args, {}, [&](const QString& key, const QString& value) {
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = std::max(1, value.toInt());
        } else {
            return false;
        }
        return true;
    });
    if (o.data.isEmpty()) {
        throw std::invalid_argument("usage: sale_bench --data DIR [--runs N]");
    }
    return o;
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

void report(const char* name, qint64 rows, const std::vector<double>& ours, const std::vector<double>& theirs)
{
    const double m = bench::median(ours);
    const double b = bench::median(theirs);
    std::printf("%-18s %8lld %10.1f %10.1f %14.1f %7.2f\n", name, static_cast<long long>(rows), m,
                *std::max_element(ours.begin(), ours.end()), b, b > 0 ? m / b : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "sale_bench", [](const QStringList& args) {
        const Options o = parse(args);
        const QString path = bench::companyFile(o.data);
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

        bench::BareDb raw(path, true);
        std::printf("# %lld sale rows from %s to %s, %d runs\n", static_cast<long long>(rows), qPrintable(from),
                    qPrintable(to), o.runs);
        std::printf("%-18s %8s %10s %10s %14s %7s\n", "name", "rows", "median_ms", "max_ms", "bare_median_ms", "ratio");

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
                ours.push_back(bench::timedMs([&] {
                    if (!writeSaleReport(db, r).outcome.ok()) {
                        throw std::runtime_error("no report");
                    }
                }));
                theirs.push_back(bench::timedMs([&] { raw.readRows(c.sql, from.toUtf8(), to.toUtf8()); }));
            }
            report(c.name, rows, ours, theirs);
        }
    });
}
