#include "data/Db.h"

#include "data/Files.h"
#include "data/NameFold.h"
#include "data/Schema.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <exception>

#include <sys/stat.h>

namespace mb::data {

DbError::DbError(Kind kind, const QString& message, const QString& statement)
    : Error(message), kind_(kind), statement_(statement)
{
}

namespace {

// Busy timeout in milliseconds: long enough for another process on the same
// company to finish a save, short enough that a stuck lock is reported.
constexpr int BusyTimeoutMs = 10000;
// Pause between two tries of a step that SQLite does not let wait by itself.
constexpr int RetryPauseMs = 20;

DbError errorOf(const QSqlQuery& q, const QString& sql)
{
    const QString text = q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                : q.lastError().databaseText();
    const auto kind = text.contains(QLatin1String("no such table"), Qt::CaseInsensitive)
                          ? DbError::Kind::MissingTable
                          : DbError::Kind::Failed;
    return DbError(kind, text, sql);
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

// The text of a failure caught as it came: the program's own message, else
// what the library said.
QString causeOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an unknown failure");
    }
}

} // namespace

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
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(path, e.message()));
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!db.open()) {
            const QString why = db.lastError().text();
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
            const QString why = causeOf(std::current_exception());
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            openedFiles().remove(connectionName);
            throw DbError(DbError::Kind::CannotOpen, QStringLiteral("Cannot open database %1: %2").arg(path, why));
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
        throw errorOf(q, sql);
    }
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(i, values.at(i));
    }
    if (!q.exec()) {
        throw errorOf(q, sql);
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
