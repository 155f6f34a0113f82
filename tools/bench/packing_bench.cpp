// The box save of the packing screen against the same writes as bare
// prepared statements through the SQLite C API, on one company file:
//
//   packing_bench [--data DIR] [--boxes N] [--saves M] [--seed PATH]
//                 [--synchronous MODE]
//
// DIR (./packing-bench-data by default) is a data folder; when its company
// holds fewer than N boxes (1,000,000 by default) the seed tool makes them
// (seed DIR --boxes N; PATH is the seed program, by default the one built
// beside this tool). Then M box saves (1,000 by default) go through the
// packing service (the row, the series counter and lastrec, one
// transaction each), and as many through bare statements (the same row,
// counter and lastrec, one transaction each), taking turns so that both
// meet the file in the same state. Prints, per operation:
//
//   name  median_ms  p99_ms  bare_median_ms  ratio
//
// where ratio is the median over the bare median. A commit waits for the
// disk to hold the journal (SQLite's synchronous FULL, as the program opens
// its databases); --synchronous NORMAL sets both connections to wait only at
// checkpoints, which shows the cost of the statements without the disk's.

#include "common/Globals.h"
#include "data/Db.h"
#include "packing/BoxNumbers.h"
#include "packing/Boxes.h"
#include "packing/Weights.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mb;

namespace {

struct Options {
    QString data = QStringLiteral("packing-bench-data");
    qint64 boxes = 1000000;
    int saves = 1000;
    QString seed;
    QString synchronous; // empty: as the program opens its databases
};

Options parse(QStringList args)
{
    Options o;
    o.seed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../seed/seed"));
    args.removeFirst();
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        if (args.isEmpty()) {
            throw std::invalid_argument("missing value of " + key.toStdString());
        }
        const QString value = args.takeFirst();
        if (key == QLatin1String("--data")) {
            o.data = value;
        } else if (key == QLatin1String("--boxes")) {
            o.boxes = value.toLongLong();
        } else if (key == QLatin1String("--saves")) {
            o.saves = value.toInt();
        } else if (key == QLatin1String("--seed")) {
            o.seed = value;
        } else if (key == QLatin1String("--synchronous")) {
            if (!QStringList{QStringLiteral("FULL"), QStringLiteral("NORMAL")}.contains(value.toUpper())) {
                throw std::invalid_argument("--synchronous is FULL or NORMAL");
            }
            o.synchronous = value.toUpper();
        } else {
            throw std::invalid_argument("unknown option " + key.toStdString());
        }
    }
    if (o.saves < 1 || o.boxes < 0) {
        throw std::invalid_argument("--saves must be at least 1 and --boxes not negative");
    }
    return o;
}

double percentile(std::vector<double> ms, double p)
{
    std::sort(ms.begin(), ms.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(ms.size() - 1) + 0.5);
    return ms.at(std::min(i, ms.size() - 1));
}

// The writes of a box save as bare prepared statements.
class BareWrites {
public:
    BareWrites(const QString& path, const QString& synchronous)
    {
        check(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr));
        sqlite3_busy_timeout(db_, 10000);
        run("PRAGMA journal_mode=WAL");
        if (!synchronous.isEmpty()) {
            run(QStringLiteral("PRAGMA synchronous=%1").arg(synchronous).toUtf8().constData());
        }
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        insert_ = prepare("INSERT INTO TPacL (boxno, srno, entno, entp, entdt, protp, lot, denno, qual, grade, macno, "
                          "sz, merge, ptwt, grwt, boxwt, cops, trwt, ntwt, nm1, nm2, nm3, pcolor, userid, t) "
                          "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')");
        counter_ = prepare("UPDATE genmst SET srno = ? WHERE type = 'P' AND Detail = ?");
        newCounter_ = prepare("INSERT INTO genmst (srno, type, Detail) VALUES (?, 'P', ?)");
        last_ = prepare("UPDATE lastrec SET packing = ?");
    }
    ~BareWrites()
    {
        for (sqlite3_stmt* s : {begin_, commit_, insert_, counter_, newCounter_, last_}) {
            sqlite3_finalize(s);
        }
        sqlite3_close(db_);
    }
    BareWrites(const BareWrites&) = delete;
    BareWrites& operator=(const BareWrites&) = delete;

    void save(const packing::PackedBox& b, qint32 number, const QByteArray& series)
    {
        step(begin_);
        const QByteArray texts[] = {b.boxno.toUtf8(), b.entp.toUtf8(),  data::isoDate(b.entdt).toUtf8(),
                                    b.protp.toUtf8(), b.lot.toUtf8(),   b.denno.toUtf8(),
                                    b.qual.toUtf8(),  b.grade.toUtf8(), b.macno.toUtf8(),
                                    b.sz.toUtf8(),    b.merge.toUtf8(), b.nm1.toUtf8(),
                                    b.nm2.toUtf8(),   b.nm3.toUtf8(),   b.pcolor.toUtf8(),
                                    b.userid.toUtf8()};
        int i = 1;
        auto text = [&](const QByteArray& t) { sqlite3_bind_text(insert_, i++, t.constData(), int(t.size()), SQLITE_STATIC); };
        text(texts[0]);
        sqlite3_bind_int64(insert_, i++, b.srno);
        for (int t = 1; t <= 10; ++t) {
            text(texts[t]);
        }
        for (double w : {b.ptwt, b.grwt, b.boxwt}) {
            sqlite3_bind_double(insert_, i++, w);
        }
        sqlite3_bind_int64(insert_, i++, b.cops);
        sqlite3_bind_double(insert_, i++, b.trwt);
        sqlite3_bind_double(insert_, i++, b.ntwt);
        for (int t = 11; t <= 15; ++t) {
            text(texts[t]);
        }
        step(insert_);
        sqlite3_bind_int(counter_, 1, number);
        sqlite3_bind_text(counter_, 2, series.constData(), int(series.size()), SQLITE_STATIC);
        step(counter_);
        if (sqlite3_changes(db_) == 0) {
            sqlite3_bind_int(newCounter_, 1, number);
            sqlite3_bind_text(newCounter_, 2, series.constData(), int(series.size()), SQLITE_STATIC);
            step(newCounter_);
        }
        sqlite3_bind_int(last_, 1, number);
        step(last_);
        step(commit_);
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        }
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr));
        return s;
    }
    void run(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
    void step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        check(rc);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* counter_ = nullptr;
    sqlite3_stmt* newCounter_ = nullptr;
    sqlite3_stmt* last_ = nullptr;
};

// Makes the data folder with its boxes, or finds it made.
void seedCompany(const Options& o, const QString& company)
{
    qint64 boxes = 0;
    if (QFileInfo::exists(company)) {
        {
            const QSqlDatabase db = data::openDatabase(QStringLiteral("count"), company, data::DbKind::Company);
            boxes = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL"))->toLongLong();
        }
        data::closeDatabase(QStringLiteral("count"));
    }
    if (boxes >= o.boxes) {
        std::printf("# reusing %s: %lld boxes\n", qPrintable(company), static_cast<long long>(boxes));
        return;
    }
    QElapsedTimer t;
    t.start();
    QProcess seed;
    seed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    seed.start(o.seed, {o.data, QStringLiteral("--boxes"), QString::number(o.boxes)});
    if (!seed.waitForFinished(-1) || seed.exitStatus() != QProcess::NormalExit || seed.exitCode() != 0) {
        throw std::runtime_error("the seed tool failed: " + o.seed.toStdString());
    }
    std::printf("# seeded %s with %lld boxes in %.1f s\n", qPrintable(company), static_cast<long long>(o.boxes),
                static_cast<double>(t.elapsed()) / 1000.0);
}

// Times the box saves through the service and the bare writes, taking
// turns, and prints the line of the operation.
void measure(const Options& o, const QString& company)
{
    const QSqlDatabase db = data::openDatabase(data::CompanyDbName, company, data::DbKind::Company);
    if (!o.synchronous.isEmpty()) {
        // A name from the fixed list above.
        data::exec(db, QStringLiteral("PRAGMA synchronous=%1").arg(o.synchronous));
    }
    std::printf("# synchronous %s\n",
                qPrintable(data::scalar(db, QStringLiteral("PRAGMA synchronous"))->toInt() == 2 ? QStringLiteral("FULL")
                                                                                              : QStringLiteral("NORMAL")));
    BareWrites bare(company, o.synchronous);
    // The service saves series Q and the bare statements series R, each
    // on from its highest box, so that runs on one file follow on.
    packing::SlipHeader header;
    header.series = QStringLiteral("Q");
    header.date = QDate::currentDate();
    header.lot = QStringLiteral("M101");
    header.denier = QStringLiteral("80/34");
    header.quality = QStringLiteral("SD RW");
    header.grade = QStringLiteral("1 St");
    header.twist = QStringLiteral("S");
    header.tubeWeight = QStringLiteral("0.210");
    header.plasticTube = true;
    header.preparedBy = QStringLiteral("RAMESH");
    const qint32 firstService = packing::highestBoxProposal(db, QStringLiteral("Q")).number;
    const qint32 firstBare = packing::highestBoxProposal(db, QStringLiteral("R")).number;
    if (firstService + o.saves > packing::HighestBoxNumber || firstBare + o.saves > packing::HighestBoxNumber) {
        throw std::runtime_error("series Q or R is full; use a fresh data folder");
    }

    std::vector<double> service;
    std::vector<double> plain;
    QElapsedTimer t;
    for (int i = 0; i < o.saves; ++i) {
        const packing::BoxEntry entry{i + 1, QString::number(firstService + i), QStringLiteral("30.5"),
                                      QStringLiteral("1.5"), QStringLiteral("24")};
        t.start();
        const packing::SavedBox s = packing::saveBox(db, header, entry, 1, QDateTime::currentDateTime());
        service.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (!s.outcome.ok()) {
            throw std::runtime_error("box save refused: " + s.outcome.message.toStdString());
        }

        packing::PackedBox b = s.box;
        const qint32 number = firstBare + i;
        b.boxno = packing::SrFormat(QStringLiteral("R"), number);
        t.start();
        bare.save(b, number, QByteArrayLiteral("R"));
        plain.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    const double median = percentile(service, 0.5);
    const double p99 = percentile(service, 0.99);
    const double bareMedian = percentile(plain, 0.5);
    std::printf("name  median_ms  p99_ms  bare_median_ms  ratio\n");
    std::printf("box_save  %.3f  %.3f  %.3f  %.2f\n", median, p99, bareMedian, median / bareMedian);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Options o = parse(QCoreApplication::arguments());
        const QString company = QDir(o.data).filePath(QStringLiteral("001/dataacc.db"));
        seedCompany(o, company);

        measure(o, company);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packing_bench: %s\n", e.what());
        return 1;
    }
    data::closeDatabase(data::CompanyDbName);
    return 0;
}
