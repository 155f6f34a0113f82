#include "data/Db.h"

#include "data/Files.h"
#include "data/NameFold.h"
#include "data/Schema.h"
#include "data/SqliteHandle.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>
#include <exception>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace mb::data {

DbError::DbError(Kind kind, const QString& message, const QString& statement, int systemError)
    : Error(message, systemError), kind_(kind), statement_(statement)
{
}

namespace {

// Busy timeout in milliseconds: long enough for another process on the same
// company to finish a save, short enough that a stuck lock is reported.
constexpr int BusyTimeoutMs = 10000;
// Pause between two tries of a step that SQLite does not let wait by itself.
constexpr int RetryPauseMs = 20;

// Whether SQLite's result code (primary or extended) is a write the disk
// refused: an I/O error, a full disk, a file it could not open, or a
// database it could open only to read (a read-only disk or folder).
bool isDiskRefusal(int code)
{
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

// The largest of a database file and its journals, in bytes: where the
// failed write went, about (a file-size limit counts that offset).
qint64 writtenSize(const QString& file)
{
    qint64 size = 0;
    for (const char* end : {"", "-wal", "-journal"}) {
        size = std::max(size, QFileInfo(file + QLatin1String(end)).size());
    }
    return size;
}

// The cause of a write the disk refused to the file `written`: for a
// database SQLite could not open or open only to read, why the file does
// not open for writing; the error number SQLite kept for an I/O error or a
// file it could not open; else (a full disk, which SQLite tells by its code
// alone) what the disk answers a write of the program's own in that folder.
int causeOfRefusal(sqlite3* handle, int code, const QString& written)
{
    const int primary = code & 0xff;
    // A database SQLite could not open, or only to read, is asked first: on
    // a read-only disk SQLite tries its journals read-only too, and keeps
    // the number of that last try (no such file), not the refusal.
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && !written.isEmpty() &&
        QFileInfo::exists(written)) {
        if (const int cause = causeOfNoWritingTo(written); cause != 0) {
            return cause;
        }
    }
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        if (const int kept = sqlite3_system_errno(handle); kept != 0) {
            return kept;
        }
    }
    return written.isEmpty() ? 0 : causeOfFailedWriteIn(QFileInfo(written).absolutePath(), writtenSize(written));
}

// The file each open connection opened (device and inode), by connection.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
};

QHash<QString, FileId>& openedFiles()
{
    static QHash<QString, FileId> files;
    return files;
}

std::optional<FileId> fileIdOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileId{st.st_dev, st.st_ino};
}

bool isBusy(const DbError& e)
{
    return e.message().contains(QLatin1String("database is locked"), Qt::CaseInsensitive) ||
           e.message().contains(QLatin1String("database is busy"), Qt::CaseInsensitive);
}

// The switch to WAL takes the database's write lock. When another
// connection holds it, SQLite answers "database is locked" at once instead
// of waiting on the busy timeout (it cannot tell that waiting would not
// deadlock), so the switch is tried again until the busy timeout has passed,
// as any other write would wait.
void switchToWal(const QSqlDatabase& db)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
            return;
        } catch (const DbError& e) {
            if (!isBusy(e) || waited.elapsed() >= BusyTimeoutMs) {
                throw;
            }
        }
        QThread::msleep(RetryPauseMs);
    }
}

// The text of a failure caught as it came (the program's own message, else
// what the library said) and the system's error number it met, 0 if none.
std::pair<QString, int> causeOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        return {e.message(), e.systemError()};
    } catch (const std::exception& e) {
        return {QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {QStringLiteral("an unknown failure"), 0};
    }
}

} // namespace

DbError failureOn(sqlite3* handle, const QString& text, const QString& sql, const QString& written)
{
    const auto kind = text.contains(QLatin1String("no such table"), Qt::CaseInsensitive) ? DbError::Kind::MissingTable
                                                                                         : DbError::Kind::Failed;
    const int code = handle ? sqlite3_extended_errcode(handle) : SQLITE_OK;
    if (!isDiskRefusal(code)) {
        return DbError(kind, text, sql);
    }
    const char* main = sqlite3_db_filename(handle, "main");
    const int cause =
        causeOfRefusal(handle, code, !written.isEmpty() ? written : QString::fromLocal8Bit(main ? main : ""));
    return DbError(kind, notSavedText(text, cause), sql, cause);
}

namespace {

DbError failureOf(const QSqlQuery& q, const QString& sql, const QString& written)
{
    const QString text = q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                : q.lastError().databaseText();
    return failureOn(sqliteHandle(q.driver()), text, sql, written);
}

} // namespace

DbError statementFailure(const QSqlQuery& q, const QString& sql)
{
    return failureOf(q, sql, {});
}

void copyDatabaseInto(const QSqlDatabase& db, const QString& target)
{
    const QString sql = QStringLiteral("VACUUM INTO ?");
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        throw statementFailure(q, sql);
    }
    q.bindValue(0, target);
    if (!q.exec()) {
        throw failureOf(q, sql, target);
    }
}

QSqlDatabase openDatabase(const QString& connectionName, const QString& path, DbKind kind, OpenMode mode)
{
    closeDatabase(connectionName);
    const QFileInfo info(path);
    if (mode == OpenMode::MustExist && !info.isFile()) {
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Database file not found: %1").arg(path));
    }
    if (info.exists() && !info.isFile()) {
        throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Not a database file: %1").arg(path));
    }
    if (!info.exists()) {
        // Made here rather than by SQLite, with the mode its folder calls
        // for (SQLite would make it readable by everybody); its WAL files
        // take the same mode. Another copy may make it first: then it is
        // opened as it is.
        try {
            createFileExclusively(path);
        } catch (const Error& e) {
            throw DbError(DbError::Kind::CannotOpen,
                          nothingSavedAfter(QStringLiteral("Cannot open database %1: %2").arg(path, e.message()),
                                            e.systemError()),
                          {},
                          e.systemError());
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!db.open()) {
            // The driver has let go of SQLite's handle: a refusal of the
            // disk is asked of the database's folder.
            const QString why = isDiskRefusal(db.lastError().nativeErrorCode().toInt())
                                    ? notSavedText(db.lastError().text(),
                                                   causeOfFailedWriteIn(info.absolutePath(), writtenSize(path)))
                                    : db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw DbError(DbError::Kind::CannotOpen,
                          QStringLiteral("Cannot open database %1: %2").arg(path, why));
        }
        // SQLite holds the file open from here on.
        if (const auto id = fileIdOf(path)) {
            openedFiles().insert(connectionName, *id);
        }
        try {
            foldNamesAlike(db);
            refuseNewerSchema(db, kind);
            exec(db, QStringLiteral("PRAGMA foreign_keys=ON"));
            // Upgraded in the journal mode it came in: a database the
            // upgrade refuses is left exactly as it was, its journal mode
            // too (a restored backup is in rollback-journal mode). One that
            // is now current goes to WAL.
            upgradeSchema(db, kind);
            // An older build may have written names since, in its own fold.
            keepNamesInTheFold(db, kind);
            switchToWal(db);
        } catch (...) {
            // Whatever stopped it, the connection is closed again, and only
            // the program's own error leaves, with the cause.
            const auto why = causeOf(std::current_exception());
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            openedFiles().remove(connectionName);
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(path, why.first),
                          {}, why.second);
        }
    }
    return QSqlDatabase::database(connectionName, false);
}

void closeDatabase(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    openedFiles().remove(connectionName);
}

bool isStillAtItsPath(const QSqlDatabase& db)
{
    if (!db.isOpen() || !openedFiles().contains(db.connectionName())) {
        return false;
    }
    const FileId opened = openedFiles().value(db.connectionName());
    const auto now = fileIdOf(db.databaseName());
    return now && now->device == opened.device && now->inode == opened.inode;
}

QSqlDatabase appDb()
{
    return QSqlDatabase::database(AppDbName, false);
}

QSqlDatabase companyDb()
{
    return QSqlDatabase::database(CompanyDbName, false);
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        throw statementFailure(q, sql);
    }
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(i, values.at(i));
    }
    if (!q.exec()) {
        throw statementFailure(q, sql);
    }
    return q;
}

std::optional<QVariant> scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = exec(db, sql, values);
    if (!q.next()) {
        return std::nullopt;
    }
    return q.value(0);
}

QStringList tableNames(const QSqlDatabase& db)
{
    QStringList names;
    for (const auto& r : rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"))) {
        names.append(r.value(0).toString());
    }
    return names;
}

QHash<QString, qint64> rowCounts(const QSqlDatabase& db)
{
    QHash<QString, qint64> counts;
    for (const QString& table : tableNames(db)) {
        counts.insert(table, scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteAnyName(table)))->toLongLong());
    }
    return counts;
}

QHash<QString, qint64> rowCountsOfANewDatabase(DbKind kind)
{
    static QHash<DbKind, QHash<QString, qint64>> known;
    if (!known.contains(kind)) {
        const QString name = QStringLiteral("new-database-rows");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (!db.open()) {
                throw DbError(DbError::Kind::CannotOpen, db.lastError().text());
            }
            foldNamesAlike(db);
            upgradeSchema(db, kind);
            known.insert(kind, rowCounts(db));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    return known.value(kind);
}

QList<QVariantList> rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = exec(db, sql, values);
    QList<QVariantList> out;
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row.append(q.value(c));
        }
        out.append(row);
    }
    return out;
}

QString trimmedSql(const QString& expr)
{
    // TRIM(expr, ?) where another engine serves; here the connection's own
    // trimmed(), which reads the set of characters once per statement.
    return QStringLiteral("trimmed(%1, ?)").arg(expr);
}

QString quoteIdentifier(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch()) {
        throw std::invalid_argument("not a plain table or column name: " + name.toStdString());
    }
    return quoteAnyName(name);
}

QString quoteAnyName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString likePrefix(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped + QLatin1Char('%');
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate dateFromIso(const QVariant& value)
{
    if (value.isNull()) {
        return {};
    }
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace mb::data
