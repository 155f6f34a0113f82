#pragma once

// What the benchmark programs share: reading their options, making or
// reusing the seeded company, timing and the figures of a row, and a bare
// SQLite connection for the statements they run beside the program's own.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace mb::bench {

// Runs `body` under a QCoreApplication with the program's arguments; a
// failure is printed as "name: what" and the program returns 1. The company
// connection is closed afterwards.
int benchMain(int argc, char** argv, const char* name, const std::function<void(const QStringList& args)>& body);

// Walks the "--key value" pairs after the program name; `flags` are the keys
// that take no value (handed on with an empty value). `take` returns false
// for a key it does not know.
void readOptions(QStringList args, const QStringList& flags,
                 const std::function<bool(const QString& key, const QString& value)>& take);

// The seed program built beside the benchmarks.
QString defaultSeedProgram();

// The company file of company 001 in a data folder.
QString companyFile(const QString& folder);

// Runs the seed program with `args` to its end; returns the seconds it took.
double runSeed(const QString& seed, const QStringList& args);

// Makes the data folder with at least `boxes` boxes (seed DATA --boxes N),
// or reuses it when its company holds as many (and, with `withChallans`,
// some challans).
void seedBoxes(const QString& seed, const QString& folder, qint64 boxes, bool withChallans = false);

// Milliseconds since `t` was started.
double elapsedMs(const QElapsedTimer& t);
// Milliseconds that `f` takes.
double timedMs(const std::function<void()>& f);

// The value at fraction `p` of the sorted timings (nearest rank).
double percentile(std::vector<double> ms, double p);
// The middle timing (the upper one of an even count).
double median(std::vector<double> ms);

// Prints "name  median_ms  p99_ms  bare_median_ms  ratio", ratio being the
// median over the bare median.
void printTimingRow(const char* name, const std::vector<double>& ours, const std::vector<double>& bare);

// A connection through the SQLite C API for the bare statements: errors
// throw; statements made by prepare() are finalized with it.
class BareDb {
public:
    // Read-write connections wait up to 10 s for a lock and run in WAL
    // mode, as the program's own.
    BareDb(const QString& path, bool readOnly);
    ~BareDb();
    BareDb(const BareDb&) = delete;
    BareDb& operator=(const BareDb&) = delete;

    sqlite3* handle() const { return db_; }
    void check(int rc) const;
    void exec(const char* sql);
    // A statement kept for the connection's life.
    sqlite3_stmt* prepare(const char* sql);
    // A statement for one use; the caller finalizes it.
    sqlite3_stmt* prepareOnce(const char* sql);
    // Steps once, then resets the statement and clears its bindings.
    void step(sqlite3_stmt* s);
    // Steps through every row of `sql` with its two dates bound (ISO text),
    // reading each column as a report writer would: text as text, anything
    // else as a number. Returns the rows.
    qint64 readRows(const char* sql, const QByteArray& from, const QByteArray& to);

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

} // namespace mb::bench
