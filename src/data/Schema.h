#pragma once
// The schema of both databases as numbered upgrade steps.
//
// Each owning subsystem keeps its tables in a file of its own here and
// returns its steps from a function that schemaSteps() gathers. A step
// carries the version a database reaches after it; a database whose
// PRAGMA user_version is lower runs the step. Every step is idempotent
// (CREATE TABLE IF NOT EXISTS, addColumnIfMissing), so running a step on a
// database that already has its tables changes nothing. A new step takes the
// next free number of its database kind: numbers are never reused or
// reordered, because databases in the field already carry them.

#include "data/Db.h"

#include <functional>
#include <vector>

namespace mb::data {

struct SchemaStep {
    int version;
    QString owner; // the subsystem file that defines it, for messages
    std::function<void(const QSqlDatabase&)> apply;
};

// All steps of a database kind, in version order. Throws std::logic_error
// when two steps claim one version.
std::vector<SchemaStep> schemaSteps(DbKind kind);

// The version a database of this kind reaches with every step.
int currentSchemaVersion(DbKind kind);

// PRAGMA user_version of the database.
int schemaVersion(const QSqlDatabase& db);

// Runs every step above the database's version, all in one transaction
// together with the new user_version. Throws DbError; a failed step leaves
// the database as it was. A database of a version past the last step (made
// by a newer build) is refused and left as it is.
void upgradeSchema(const QSqlDatabase& db, DbKind kind);

// Runs the given steps above the database's version (the registry's own
// upgrade and the tests use it), as upgradeSchema.
void applySteps(const QSqlDatabase& db, const std::vector<SchemaStep>& steps);

// Tells, while it lives, that an upgrade runs, for a screen to show that a
// database is being brought up to date: `begun` once the steps of an
// upgrade start, then `going` now and then while they run (from within
// SQLite's work: neither may use the database being upgraded). Databases
// already current tell nothing. One at a time: a second replaces the first
// for its lifetime.
class UpgradeProgress {
public:
    UpgradeProgress(std::function<void()> begun, std::function<void()> going);
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress&) = delete;
    UpgradeProgress& operator=(const UpgradeProgress&) = delete;

    // The one told now, or null.
    static UpgradeProgress* current();
    void begin() const;
    // Tells the current one that the upgrade this thread runs goes on;
    // nothing when it runs none, or is telling already. Called between
    // SQLite's steps, and by the fold of names, since an index of names is
    // sorted within one long step.
    static void tellGoing();

private:
    std::function<void()> begun_;
    std::function<void()> going_;
    UpgradeProgress* previous_;
};

// Throws DbError when the database's version is past every step of its
// kind: a newer build made it. An opener asks before it changes anything.
void refuseNewerSchema(const QSqlDatabase& db, DbKind kind);

bool tableExists(const QSqlDatabase& db, const QString& table);
bool columnExists(const QSqlDatabase& db, const QString& table, const QString& column);
QStringList columnNames(const QSqlDatabase& db, const QString& table);

// ALTER TABLE ... ADD COLUMN when the table exists and lacks the column.
void addColumnIfMissing(const QSqlDatabase& db, const QString& table, const QString& column,
                        const QString& declaration);

// The account books' scratch table `OneAcc` in the application database,
// made when it is missing; an existing one (an older copy with fewer
// columns too) is left as it is. A schema step, and start-up again, so that
// a database that lost the table gets it back.
void createOneAccIfMissing(const QSqlDatabase& db);

// The ledger pool of the application database is a list of names to pick
// from: where an earlier fold kept names apart that the program's fold
// makes one ("STRAẞE MILLS" and "STRASSE MILLS", left by a rename), the
// last row written stays, as the pool's own upgrade keeps one row of each
// name. Called before the pool's index is built again in the fold.
void keepOnePoolRowOfEachFoldedName(const QSqlDatabase& db);

// The users' table of the application database made again where its
// names are a key in the fold (as every build before made it), so that two
// users an older build kept apart ("STRASSE", "STRAẞE") stay two users;
// rows, ids and passwords as they were. Called before the indexes of names
// are built again in the fold, which would refuse them.
void keepUsersOfNamesTheFoldMakesOne(const QSqlDatabase& db);

// Steps of each owning subsystem (one file each).
std::vector<SchemaStep> signinSchemaSteps(DbKind kind);
std::vector<SchemaStep> booksSchemaSteps(DbKind kind);
std::vector<SchemaStep> viewerSchemaSteps(DbKind kind);
std::vector<SchemaStep> accountsSchemaSteps(DbKind kind);
std::vector<SchemaStep> productionSchemaSteps(DbKind kind);
std::vector<SchemaStep> packingSchemaSteps(DbKind kind);
std::vector<SchemaStep> purchaseSchemaSteps(DbKind kind);
std::vector<SchemaStep> challanSchemaSteps(DbKind kind);
std::vector<SchemaStep> vouchersSchemaSteps(DbKind kind);
std::vector<SchemaStep> saleSchemaSteps(DbKind kind);
std::vector<SchemaStep> dispatchSchemaSteps(DbKind kind);
std::vector<SchemaStep> stockSchemaSteps(DbKind kind);
// The indexes of names rebuilt in the program's one fold (NameFold.h).
std::vector<SchemaStep> nameFoldSchemaSteps(DbKind kind);

} // namespace mb::data
