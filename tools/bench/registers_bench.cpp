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

#include "common/StartUp.h"
#include "data/Db.h"
#include "reports/registers/PurchaseReports.h"
#include "reports/registers/VatRegisters.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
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

Options parse(QStringList args)
{
    Options o;
    o.seed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../seed/seed"));
    args.removeFirst();
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        if (key == QLatin1String("--sale")) {
            o.sale = true;
            continue;
        }
        if (args.isEmpty()) {
            throw std::invalid_argument("missing value of " + key.toStdString());
        }
        const QString value = args.takeFirst();
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--runs")) {
            o.runs = value.toInt();
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else {
            throw std::invalid_argument("unknown option " + key.toStdString());
        }
    }
    if (o.runs < 1) {
        throw std::invalid_argument("--runs must be at least 1");
    }
    return o;
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// Steps through every row of a statement with its dates bound, reading each
// column as the writer would; returns the rows.
qint64 bareRows(sqlite3* db, const char* sql, const QDate& from, const QDate& to)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    const QByteArray f = data::isoDate(from).toUtf8();
    const QByteArray t = data::isoDate(to).toUtf8();
    sqlite3_bind_text(s, 1, f.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, t.constData(), -1, SQLITE_TRANSIENT);
    qint64 rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                (void)sqlite3_column_text(s, c);
            } else {
                (void)sqlite3_column_double(s, c);
            }
        }
        ++rows;
    }
    sqlite3_finalize(s);
    return rows;
}

struct Case {
    const char* name;
    std::function<QString()> report;
    QByteArray bare;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Options o = parse(QCoreApplication::arguments());
        const QString company = companyDbPath(o.data, QStringLiteral("001"));
        if (!QFileInfo::exists(company)) {
            QElapsedTimer t;
            t.start();
            QProcess seed;
            seed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            seed.start(o.seed, {o.data, QStringLiteral("--large")});
            if (!seed.waitForFinished(-1) || seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
                throw std::runtime_error("the seed tool failed: " + o.seed.toStdString());
            }
            std::printf("# seeded %s in %.1f s\n", qPrintable(o.data), double(t.elapsed()) / 1000);
        }
        const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
        const auto period = data::rows(db, QStringLiteral("SELECT per1, per2 FROM commst"));
        const QDate from = data::dateFromIso(period.value(0).value(0));
        const QDate to = data::dateFromIso(period.value(0).value(1));
        sqlite3* bare = nullptr;
        if (sqlite3_open_v2(company.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + company.toStdString());
        }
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
                QElapsedTimer t;
                t.start();
                const QString text = c.report();
                ours.push_back(double(t.nsecsElapsed()) / 1e6);
                if (text.isEmpty()) {
                    throw std::runtime_error(std::string(c.name) + ": the year has no row");
                }
                t.restart();
                rows = bareRows(bare, c.bare.constData(), from, to);
                theirs.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const double m = median(ours), b = median(theirs);
            std::printf("%-24s %8lld %10.2f %15.2f %6.2f\n", c.name, static_cast<long long>(rows), m, b, m / b);
        }
        sqlite3_close(bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "registers_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
