/*
 * Reads a statement's rows one value at a time. On an open SQLite connection whose driver hands
 * out its sqlite3* handle, the constructor prepares the statement on that handle and binds the
 * values itself. Otherwise it runs the statement through exec and keeps the QSqlQuery, and every
 * accessor forwards to it. A value accessor reads the current row only after next() has returned
 * true. The prepared statement is finalized in the destructor, or at once when a bind fails.
 */
#include "data/RowCursor.h"

#include "data/SqliteHandle.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>

namespace mb::data {

namespace {

DbError sqliteError(sqlite3* handle, const QString& sql)
{
    // sqlite3_errmsg gives the handle's latest error, so this is built right after the failing
    // call, before another call on the handle replaces it.
    return failureOn(handle, QString::fromUtf8(sqlite3_errmsg(handle)), sql);
}

// Binds a value as Qt's SQLite driver would, so that one statement reads
// the same rows through either path.
int bind(sqlite3_stmt* s, int index, const QVariant& v)
{
    if (v.isNull()) {
        return sqlite3_bind_null(s, index);
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // A Bool binds as the integer 0 or 1.
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
    // QDateTime becomes ISO text with milliseconds and QDate ISO text. QTime and every other type
    // take QVariant's own toString.
    default: {
        const QString t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                          : v.typeId() == QMetaType::QDate   ? v.toDate().toString(Qt::ISODate)
                                                             : v.toString();
        // SQLITE_TRANSIENT makes SQLite copy the text, so the local t may end when this returns.
        // The length is in bytes: two per UTF-16 unit.
        return sqlite3_bind_text16(s, index, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE")) {
        return nullptr;
    }
    return sqliteHandle(db.driver());
}

sqlite3* sqliteHandle(const QSqlDriver* driver)
{
    if (!driver) {
        return nullptr;
    }
    const QVariant h = driver->handle();
    // The type name check keeps the cast below from reading a handle of another type.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(h.data());
}

RowCursor::RowCursor(const QSqlDatabase& db, const QString& sql, const QVariantList& values) : sql_(sql)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        query_ = std::make_unique<QSqlQuery>(exec(db, sql, values));
        return;
    }
    const QByteArray text = sql.toUtf8();
    // Only the first statement of sql is compiled; any text after it is not run.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK) {
        throw sqliteError(handle, sql);
    }
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers placeholders from 1, so values[0] fills the first "?".
        if (bind(statement_, i + 1, values.at(i)) != SQLITE_OK) {
            const DbError e = sqliteError(handle, sql);
            // The destructor does not run for a constructor that throws, so the statement is
            // finalized here.
            sqlite3_finalize(statement_);
            throw e;
        }
    }
}

RowCursor::~RowCursor()
{
    if (statement_) {
        sqlite3_finalize(statement_);
    }
}

bool RowCursor::next()
{
    if (query_) {
        return query_->next();
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // The error is read from the statement's own connection, which needs no stored handle.
    throw sqliteError(sqlite3_db_handle(statement_), sql_);
}

QString RowCursor::text(int column) const
{
    if (query_) {
        return query_->value(column).toString();
    }
    // A number in a column read as text reads as the QSqlQuery path gives
    // it (30.0 as "30", not SQLite's "30.0").
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        // Shortest round-trip form: 30.0 gives "30", 0.1 gives "0.1".
        return QString::number(sqlite3_column_double(statement_, column), 'g', QLocale::FloatingPointShortest);
    default: break;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!p) {
        return {};
    }
    // SQLite holds text as UTF-8; most of it (box numbers, codes, names) is
    // plain ASCII, which Latin-1 reads the same and fastest.
    const int size = sqlite3_column_bytes(statement_, column);
    // Each byte below 0x80 means the UTF-8 is plain ASCII, which Latin-1 decodes to the same
    // characters.
    const bool ascii = std::all_of(p, p + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(p, size) : QString::fromUtf8(p, size);
}

QString RowCursor::text(int column, const QString& known) const
{
    if (query_) {
        return text(column);
    }
    // Compared as SQLite holds it (UTF-8), so a repeated value costs no
    // conversion at all.
    if (!known.isNull() && sqlite3_column_type(statement_, column) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        if (QAnyStringView::equal(known, QUtf8StringView(p, sqlite3_column_bytes(statement_, column)))) {
            return known;
        }
    }
    return text(column);
}

qint64 RowCursor::integer(int column) const
{
    if (query_) {
        return query_->value(column).toLongLong();
    }
    return sqlite3_column_int64(statement_, column);
}

double RowCursor::real(int column) const
{
    if (query_) {
        return query_->value(column).toDouble();
    }
    return sqlite3_column_double(statement_, column);
}

bool RowCursor::isNull(int column) const
{
    if (query_) {
        return query_->value(column).isNull();
    }
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace mb::data
