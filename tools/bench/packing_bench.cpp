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
// where ratio is the median over the bare median; then the opening of the
// company (company_open). A commit waits for the
// disk to hold the journal (SQLite's synchronous FULL, as the program opens
// its databases); --synchronous NORMAL sets both connections to wait only at
// checkpoints, which shows the cost of the statements without the disk's.

#include "BenchCommon.h"
#include "common/Globals.h"
#include "data/Db.h"
#include "packing/BoxNumbers.h"
#include "packing/Boxes.h"
#include "packing/Weights.h"
#include "signin/Rights.h"

#include <QElapsedTimer>

#include <sqlite3.h>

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

Options parse(const QStringList& args)
{
    Options o;
    o.seed = bench::defaultSeedProgram();
    bench::readOptions(args, {}, [&](const QString& key, const QString& value) {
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
            return false;
        }
        return true;
    });
    if (o.saves < 1 || o.boxes < 0) {
        throw std::invalid_argument("--saves must be at least 1 and --boxes not negative");
    }
    return o;
}

// The writes of a box save as bare prepared statements.
class BareWrites {
public:
    BareWrites(const QString& path, const QString& synchronous)
        : db_(path, false)
    {
        if (!synchronous.isEmpty()) {
            db_.exec(QStringLiteral("PRAGMA synchronous=%1").arg(synchronous).toUtf8().constData());
        }
        begin_ = db_.prepare("BEGIN IMMEDIATE");
        commit_ = db_.prepare("COMMIT");
        insert_ = db_.prepare("INSERT INTO TPacL (boxno, srno, entno, entp, entdt, protp, lot, denno, qual, grade, macno, "
                              "sz, merge, ptwt, grwt, boxwt, cops, trwt, ntwt, nm1, nm2, nm3, pcolor, userid, t) "
                              "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')");
        counter_ = db_.prepare("UPDATE genmst SET srno = ? WHERE type = 'P' AND Detail = ?");
        newCounter_ = db_.prepare("INSERT INTO genmst (srno, type, Detail) VALUES (?, 'P', ?)");
        last_ = db_.prepare("UPDATE lastrec SET packing = ?");
    }

    void save(const packing::PackedBox& b, qint32 number, const QByteArray& series)
    {
        db_.step(begin_);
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
        db_.step(insert_);
        sqlite3_bind_int(counter_, 1, number);
        sqlite3_bind_text(counter_, 2, series.constData(), int(series.size()), SQLITE_STATIC);
        db_.step(counter_);
        if (sqlite3_changes(db_.handle()) == 0) {
            sqlite3_bind_int(newCounter_, 1, number);
            sqlite3_bind_text(newCounter_, 2, series.constData(), int(series.size()), SQLITE_STATIC);
            db_.step(newCounter_);
        }
        sqlite3_bind_int(last_, 1, number);
        db_.step(last_);
        db_.step(commit_);
    }

private:
    bench::BareDb db_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* counter_ = nullptr;
    sqlite3_stmt* newCounter_ = nullptr;
    sqlite3_stmt* last_ = nullptr;
};

// The openings of the company as the company choice opens it (the
// connection, its checks and its steps, nothing to upgrade) against a bare
// connection that reads the schema's version; 50 of each, taking turns.
void measureOpening(const QString& company)
{
    constexpr int Openings = 50;
    std::vector<double> ours;
    std::vector<double> plain;
    for (int i = 0; i < Openings; ++i) {
        ours.push_back(bench::timedMs([&] {
            data::openDatabase(QStringLiteral("bench-open"), company, data::DbKind::Company);
            data::closeDatabase(QStringLiteral("bench-open"));
        }));
        plain.push_back(bench::timedMs([&] {
            bench::BareDb bare(company, true);
            bare.step(bare.prepare("PRAGMA user_version"));
        }));
    }
    bench::printTimingRow("company_open", ours, plain);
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

    const QVector<RightEntry> rights = {{signin::modulText(packing::PackingModule), QStringLiteral("Yes")}};
    std::vector<double> service;
    std::vector<double> plain;
    QElapsedTimer t;
    for (int i = 0; i < o.saves; ++i) {
        const packing::BoxEntry entry{i + 1, QString::number(firstService + i), QStringLiteral("30.5"),
                                      QStringLiteral("1.5"), QStringLiteral("24")};
        t.start();
        const packing::SavedBox s = packing::saveBox(db, header, entry, 1, QDateTime::currentDateTime(), rights);
        service.push_back(bench::elapsedMs(t));
        if (!s.outcome.ok()) {
            throw std::runtime_error("box save refused: " + s.outcome.message.toStdString());
        }

        packing::PackedBox b = s.box;
        const qint32 number = firstBare + i;
        b.boxno = packing::SrFormat(QStringLiteral("R"), number);
        t.start();
        bare.save(b, number, QByteArrayLiteral("R"));
        plain.push_back(bench::elapsedMs(t));
    }
    std::printf("name  median_ms  p99_ms  bare_median_ms  ratio\n");
    bench::printTimingRow("box_save", service, plain);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::benchMain(argc, argv, "packing_bench", [](const QStringList& args) {
        const Options o = parse(args);
        bench::seedBoxes(o.seed, o.data, o.boxes);
        measure(o, bench::companyFile(o.data));
        data::closeDatabase(data::CompanyDbName);
        measureOpening(bench::companyFile(o.data));
    });
}
