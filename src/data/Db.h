#pragma once
// Connections and statements. Every value reaches SQLite as a bound
// parameter; names of tables and columns come only from code and pass
// through quoteIdentifier().

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include "data/Error.h"

namespace mb::data {

inline const QString AppDbName = QStringLiteral("AppDb");
inline const QString CompanyDbName = QStringLiteral("CompanyDb");

// Which schema a database file carries.
enum class DbKind { Application, Company };

enum class OpenMode { CreateIfMissing, MustExist };

class DbError : public Error {
public:
    enum class Kind {
        Failed,          // a statement failed
        MissingTable,    // the statement names a table the database lacks
        NoCurrentRecord, // a single row was required and none came back
        CannotOpen,      // the file is missing, unreadable or not a database
        NoTransaction,   // a writing service was called outside a transaction
        Refused,         // the database holds what this build will not take; the message says what, to the clerk
    };
    // `systemError`: the system's error number of a write the disk refused.
    DbError(Kind kind, const QString& message, const QString& statement = {}, int systemError = 0);
    Kind kind() const { return kind_; }
    QString statement() const { return statement_; }

private:
    Kind kind_;
    QString statement_;
};

// Opens (or re-points) the named connection on a database file, with WAL
// journal and a busy timeout, and brings it to the current schema of its
// kind. Throws DbError(CannotOpen) when the file cannot be used, and
// nothing else: a refused open leaves the named connection closed.
QSqlDatabase openDatabase(const QString& connectionName, const QString& path, DbKind kind,
                          OpenMode mode = OpenMode::MustExist);

// Closes and forgets the named connection; nothing happens when it is not open.
void closeDatabase(const QString& connectionName);

// Whether the file the connection opened is still the file at its path.
// When the company's folder or file was removed, or another file was put in
// its place, while the program ran, writes through the connection go to a
// file nobody will open again: a save or a backup asks this first.
bool isStillAtItsPath(const QSqlDatabase& db);

// The two program-wide connections (invalid handles until opened).
QSqlDatabase appDb();
QSqlDatabase companyDb();

// Prepares, binds the values in order to the ? placeholders and executes.
// Throws DbError on failure; the query is positioned before the first row.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// The failure of the statement `sql` that `q` ran, as exec() throws it.
// A write the disk refused (SQLite's I/O errors, a full disk, a database it
// could only open read-only) is told by its cause: the system's error
// number SQLite kept, or where it keeps none, the disk asked as a write
// would (causeOfFailedWriteIn, in the database's folder); then that nothing
// was saved, and to free room only where the disk is full (notSavedText).
DbError statementFailure(const QSqlQuery& q, const QString& sql);

// Copies the database of `db` whole, consistent and compacted, into the new
// file `target` (which must not exist). Throws DbError, a refusal of the
// disk told by its cause as statementFailure tells it, asked in the folder
// of `target`.
void copyDatabaseInto(const QSqlDatabase& db, const QString& target);

// Column 0 of the first row, or nullopt when there is no row. A Null value
// in that column comes back as a null QVariant inside the optional.
std::optional<QVariant> scalar(const QSqlDatabase& db, const QString& sql,
                               const QVariantList& values = {});

// The names of the tables of a database (not SQLite's own).
QStringList tableNames(const QSqlDatabase& db);

// The number of rows of each table of a database, by table name.
QHash<QString, qint64> rowCounts(const QSqlDatabase& db);
// The same for a new database of that kind: the rows its schema steps put
// in (default groups, counters).
QHash<QString, qint64> rowCountsOfANewDatabase(DbKind kind);

// Every row's columns, in order.
QList<QVariantList> rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A table or column name of the program's own for statement text: letters,
// digits and underscores only, not starting with a digit; anything else is
// refused (std::invalid_argument), so no input can ever change a statement.
QString quoteIdentifier(const QString& name);

// A name read from the database itself (sqlite_master, an index's or a
// table's pragma): any name SQLite allows, as another program may have
// given its table, index, column or collation (blanks, quotes, brackets,
// dots, letters beyond ASCII, even none), in double quotes with each
// double quote within doubled, so that it names that object and nothing
// else.
QString quoteAnyName(const QString& name);

// `expr` without the characters of a text bound at the first ? at its start
// and end (TRIM with its second argument; PostgreSQL's btrim). On SQLite it
// is the connection's trimmed() (foldNamesAlike), as fast on a million rows
// as the column alone.
QString trimmedSql(const QString& expr);

// A prefix search on typed text: `column LIKE ?` + LikeEscape, bound to
// likePrefix(text), finds the values that begin with the text, in any case
// (ASCII letters); "%", "_" and a backslash typed by the user stand for
// themselves.
inline const QString LikeEscape = QStringLiteral(" ESCAPE '\\'");
QString likePrefix(const QString& text);

// Dates are kept as ISO text.
QString isoDate(const QDate& date);
QDate dateFromIso(const QVariant& value);

} // namespace mb::data
