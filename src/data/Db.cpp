#include "data/Db.h"

#include "data/Schema.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace mb::data {

DbError::DbError(Kind kind, const QString& message, const QString& statement)
    : Error(message), kind_(kind), statement_(statement)
{
}

namespace {

// Busy timeout in milliseconds: long enough for another process on the same
// company to finish a save, short enough that a stuck lock is reported.
constexpr int BusyTimeoutMs = 10000;

DbError errorOf(const QSqlQuery& q, const QString& sql)
{
    const QString text = q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                : q.lastError().databaseText();
    const auto kind = text.contains(QLatin1String("no such table"), Qt::CaseInsensitive)
                          ? DbError::Kind::MissingTable
                          : DbError::Kind::Failed;
    return DbError(kind, text, sql);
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
        try {
            exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(db, QStringLiteral("PRAGMA foreign_keys=ON"));
            upgradeSchema(db, kind);
        } catch (const DbError& e) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw DbError(DbError::Kind::CannotOpen,
                          QStringLiteral("Cannot open database %1: %2").arg(path, e.message()));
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

QString quoteIdentifier(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch()) {
        throw std::invalid_argument("not a plain table or column name: " + name.toStdString());
    }
    return QLatin1Char('"') + name + QLatin1Char('"');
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
