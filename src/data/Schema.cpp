#include "data/Schema.h"

#include "data/SqliteHandle.h"
#include "data/Transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace mb::data {

std::vector<SchemaStep> schemaSteps(DbKind kind)
{
    std::vector<SchemaStep> all;
    for (auto&& part : {signinSchemaSteps(kind), booksSchemaSteps(kind), viewerSchemaSteps(kind),
                        accountsSchemaSteps(kind), productionSchemaSteps(kind), packingSchemaSteps(kind),
                        purchaseSchemaSteps(kind), challanSchemaSteps(kind), vouchersSchemaSteps(kind),
                        saleSchemaSteps(kind), dispatchSchemaSteps(kind), stockSchemaSteps(kind),
                        nameFoldSchemaSteps(kind)}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    std::sort(all.begin(), all.end(), [](const SchemaStep& a, const SchemaStep& b) { return a.version < b.version; });
    std::set<int> seen;
    for (const auto& s : all) {
        if (s.version <= 0 || !seen.insert(s.version).second) {
            throw std::logic_error("schema step version used twice or not positive: " + std::to_string(s.version));
        }
    }
    return all;
}

int currentSchemaVersion(DbKind kind)
{
    const auto steps = schemaSteps(kind);
    return steps.empty() ? 0 : steps.back().version;
}

int schemaVersion(const QSqlDatabase& db)
{
    return scalar(db, QStringLiteral("PRAGMA user_version")).value_or(0).toInt();
}

namespace {

// A database whose version is past every step this build knows was made by
// a newer build: its names may be folded, and its rows kept, in ways this
// build would break. It is not changed.
void refuseNewer(int version, int known)
{
    if (version > known) {
        throw DbError(DbError::Kind::Failed,
                      QStringLiteral("it was made by a newer build of the program (database version %1; this build "
                                     "knows versions up to %2). Nothing was changed: open it with that newer build.")
                          .arg(version)
                          .arg(known));
    }
}

UpgradeProgress*& currentProgress()
{
    static UpgradeProgress* progress = nullptr;
    return progress;
}

// Whether this thread runs the steps of an upgrade that is told, and
// whether it is telling that it goes on (so that what the screen then runs
// tells nothing again).
thread_local bool upgrading = false;
thread_local bool telling = false;

// SQLite's virtual machine steps of one statement between two calls of the
// progress handler: a thousand steps take well under a millisecond, so a
// screen is told often enough to keep its window drawn (a short statement
// tells nothing; a long one, such as an index of a million boxes built
// again, tells all along).
constexpr int StepsBetweenProgress = 1000;

int toldProgress(void*)
{
    UpgradeProgress::tellGoing();
    return 0;
}

// Tells the current UpgradeProgress that an upgrade begins, and that it
// goes on while the connection runs statements, until it goes out of scope.
class ToldUpgrade {
public:
    explicit ToldUpgrade(const QSqlDatabase& db)
        : handle_(UpgradeProgress::current() && !upgrading ? sqliteHandle(db) : nullptr)
    {
        if (!handle_) {
            return;
        }
        upgrading = true;
        try {
            UpgradeProgress::current()->begin();
        } catch (...) {
            // The screen could not show it: this upgrade stops here, and
            // the next one is told again.
            upgrading = false;
            throw;
        }
        sqlite3_progress_handler(handle_, StepsBetweenProgress, toldProgress, nullptr);
    }
    ~ToldUpgrade()
    {
        if (handle_) {
            sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
            upgrading = false;
        }
    }
    ToldUpgrade(const ToldUpgrade&) = delete;
    ToldUpgrade& operator=(const ToldUpgrade&) = delete;

private:
    sqlite3* handle_;
};

} // namespace

UpgradeProgress::UpgradeProgress(std::function<void()> begun, std::function<void()> going)
    : begun_(std::move(begun)), going_(std::move(going)), previous_(currentProgress())
{
    currentProgress() = this;
}

UpgradeProgress::~UpgradeProgress()
{
    currentProgress() = previous_;
}

UpgradeProgress* UpgradeProgress::current()
{
    return currentProgress();
}

void UpgradeProgress::begin() const
{
    if (begun_) {
        begun_();
    }
}

void UpgradeProgress::tellGoing()
{
    const UpgradeProgress* progress = currentProgress();
    if (!upgrading || telling || !progress || !progress->going_) {
        return;
    }
    telling = true;
    try {
        progress->going_();
    } catch (...) {
        // A screen that cannot draw its progress leaves the upgrade to run.
    }
    telling = false;
}

void applySteps(const QSqlDatabase& db, const std::vector<SchemaStep>& steps)
{
    int known = 0;
    for (const auto& step : steps) {
        known = std::max(known, step.version);
    }
    refuseNewer(schemaVersion(db), known);
    if (schemaVersion(db) == known) {
        return;
    }
    // Read again within the transaction, so that no other copy of the
    // program upgrades the database between the reading and the steps.
    Transaction tx(db);
    const int from = schemaVersion(db);
    refuseNewer(from, known);
    if (from == known) {
        return;
    }
    // Every step and the new version in one transaction: a step that
    // refuses (two names the fold makes one) leaves the database as it was,
    // with none of the steps before it.
    const ToldUpgrade told(db);
    for (const auto& step : steps) {
        if (step.version <= from) {
            continue;
        }
        try {
            step.apply(db);
        } catch (const DbError& e) {
            if (e.kind() == DbError::Kind::Refused) {
                throw; // told in the clerk's words, without the step that found it
            }
            throw DbError(e.kind(),
                          QStringLiteral("schema step %1 (%2): %3").arg(step.version).arg(step.owner, e.message()),
                          e.statement());
        }
    }
    // PRAGMA takes no bound parameter; the version is a number from code.
    exec(db, QStringLiteral("PRAGMA user_version = %1").arg(known));
    tx.commit();
}

void refuseNewerSchema(const QSqlDatabase& db, DbKind kind)
{
    refuseNewer(schemaVersion(db), currentSchemaVersion(kind));
}

void upgradeSchema(const QSqlDatabase& db, DbKind kind)
{
    applySteps(db, schemaSteps(kind));
}

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
        .has_value();
}

QStringList columnNames(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery q = exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next()) {
        names.append(q.value(0).toString());
    }
    return names;
}

bool columnExists(const QSqlDatabase& db, const QString& table, const QString& column)
{
    return columnNames(db, table).contains(column, Qt::CaseInsensitive);
}

void addColumnIfMissing(const QSqlDatabase& db, const QString& table, const QString& column,
                        const QString& declaration)
{
    if (!tableExists(db, table) || columnExists(db, table, column)) {
        return;
    }
    exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(quoteIdentifier(table), quoteIdentifier(column), declaration));
}

} // namespace mb::data
