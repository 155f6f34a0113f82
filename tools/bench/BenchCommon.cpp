/*
 * Shared plumbing for the benchmark programs. benchMain runs a body under a QCoreApplication and
 * turns a thrown std::exception into a printed message and exit code 1. readOptions and seedBoxes
 * prepare a run, reusing an existing company file when it already holds enough data. The timing
 * helpers collect millisecond samples that percentile, median and printTimingRow reduce to one
 * output row. BareDb owns a raw sqlite3 handle and every statement made by prepare, finalizing
 * them all when it is destroyed.
 */
#include "BenchCommon.h"

#include "data/Db.h"
#include "data/NameFold.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace mb::bench {

int benchMain(int argc, char** argv, const char* name, const std::function<void(const QStringList& args)>& body)
{
    QCoreApplication app(argc, argv);
    try {
        body(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    data::closeDatabase(data::CompanyDbName);
    return 0;
}

void readOptions(QStringList args, const QStringList& flags,
                 const std::function<bool(const QString& key, const QString& value)>& take)
{
    // The first argument is the program path, so it is dropped before the keys and values are
    // paired.
    args.removeFirst();
    while (!args.isEmpty()) {
        const QString key = args.takeFirst();
        QString value;
        // A key outside `flags` consumes the next argument: ["prog", "--runs", "5"] calls
        // take("--runs", "5"), while a flag consumes nothing and passes an empty value.
        if (!flags.contains(key)) {
            if (args.isEmpty()) {
                throw std::invalid_argument("missing value of " + key.toStdString());
            }
            value = args.takeFirst();
        }
        if (!take(key, value)) {
            throw std::invalid_argument("unknown option " + key.toStdString());
        }
    }
}

QString defaultSeedProgram()
{
    // This path is resolved against the executable's folder, not the working directory, so it
    // finds a seed program built in a sibling folder.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../seed/seed"));
}

QString companyFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("001/dataacc.db"));
}

double runSeed(const QString& seed, const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(seed, args);
    // waitForFinished(-1) waits without a timeout; a failed start, a crash or a nonzero exit code
    // all throw.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        throw std::runtime_error("the seed tool failed: " + seed.toStdString());
    }
    return static_cast<double>(t.elapsed()) / 1000.0;
}

void seedBoxes(const QString& seed, const QString& folder, qint64 boxes, bool withChallans)
{
    const QString company = companyFile(folder);
    qint64 held = 0;
    bool challans = false;
    if (QFileInfo::exists(company)) {
        {
            const QSqlDatabase db = data::openDatabase(QStringLiteral("count"), company, data::DbKind::Company);
            held = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL"))->toLongLong();
            challans = withChallans && data::scalar(db, QStringLiteral("SELECT 1 FROM TChalM LIMIT 1")).has_value();
        }
        data::closeDatabase(QStringLiteral("count"));
    }
    // Example: with 1,200,000 boxes held and 1,000,000 asked for, withChallans set and no TChalM
    // row, the seed still runs.
    if (held >= boxes && (challans || !withChallans)) {
        std::printf("# reusing %s: %lld boxes\n", qPrintable(company), static_cast<long long>(held));
        return;
    }
    const double seconds = runSeed(seed, {folder, QStringLiteral("--boxes"), QString::number(boxes)});
    std::printf("# seeded %s with %lld boxes in %.1f s\n", qPrintable(company), static_cast<long long>(boxes), seconds);
}

double elapsedMs(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double timedMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return elapsedMs(t);
}

double percentile(std::vector<double> ms, double p)
{
    std::sort(ms.begin(), ms.end());
    // The index is round(p·(n−1)). With 20 samples, p=0.99 gives 19.31, so index 19 (the last),
    // and p=0.5 gives index 10. The vector is taken by value, so the caller's order is kept.
    const auto i = static_cast<size_t>(p * static_cast<double>(ms.size() - 1) + 0.5);
    return ms.at(std::min(i, ms.size() - 1));
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    // With 4 samples the index is 2, the upper of the two middle values. An empty vector makes
    // at() throw std::out_of_range.
    return ms.at(ms.size() / 2);
}

void printTimingRow(const char* name, const std::vector<double>& ours, const std::vector<double>& bare)
{
    const double m = percentile(ours, 0.5);
    const double b = percentile(bare, 0.5);
    std::printf("%s  %.3f  %.3f  %.3f  %.2f\n", name, m, percentile(ours, 0.99), b, m / b);
}

BareDb::BareDb(const QString& path, bool readOnly)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_,
                                   readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even on failure, so the message comes from that
        // handle when there is one. The handle is closed here because the destructor does not run
        // when a constructor throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    // The bare statements read the program's indexes of names, and fold
    // names as it does.
    if (data::foldNamesAlike(db_) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    if (!readOnly) {
        sqlite3_busy_timeout(db_, 10000);
        exec("PRAGMA journal_mode=WAL");
    }
}

BareDb::~BareDb()
{
    for (sqlite3_stmt* s : statements_) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

void BareDb::check(int rc) const
{
    // SQLITE_ROW and SQLITE_DONE are accepted too, so check can wrap step calls as well as prepare
    // and exec.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    }
}

void BareDb::exec(const char* sql)
{
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

sqlite3_stmt* BareDb::prepare(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    // The statement goes into statements_, so the destructor finalizes it; callers must not
    // finalize it themselves.
    check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr));
    statements_.push_back(s);
    return s;
}

void BareDb::step(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    // The reset and the clearing of bindings happen before check, so the statement can be reused
    // even when check throws.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    check(rc);
}

sqlite3_stmt* BareDb::prepareOnce(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    return s;
}

qint64 BareDb::readRows(const char* sql, const QByteArray& from, const QByteArray& to)
{
    sqlite3_stmt* s = prepareOnce(sql);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary UTF-8 buffers need not
    // outlive the query.
    sqlite3_bind_text(s, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, to.constData(), int(to.size()), SQLITE_TRANSIENT);
    qint64 rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Each value is fetched and then discarded, so the conversion cost is part of the timing:
        // text columns are read as text, all others as doubles.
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

} // namespace mb::bench
