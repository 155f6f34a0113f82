#pragma once
// Reading a long row set value by value. A list of thousands of rows read
// through QSqlQuery makes a QVariant of every value; on SQLite the cursor
// steps a statement of the connection's own handle and hands each value out
// as the type the caller asks for. Another engine goes through QSqlQuery.
//
//   RowCursor c(db, "SELECT boxno, cops FROM TPacL WHERE lot = ?", {lot});
//   while (c.next())
//       use(c.text(0), c.integer(1));

#include "data/Db.h"

#include <QSqlQuery>

#include <memory>

struct sqlite3_stmt;

namespace mb::data {

class RowCursor {
public:
    // Prepares and binds the statement. Throws DbError.
    RowCursor(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Steps to the next row; false after the last. Throws DbError.
    bool next();

    // The current row's value of a column; Null gives an empty text, 0.
    QString text(int column) const;
    // The same, but `known` itself (shared, no copy made) when the column
    // holds that text: for a column that repeats down a long list.
    QString text(int column, const QString& known) const;
    qint64 integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    QString sql_;
    sqlite3_stmt* statement_ = nullptr;
    std::unique_ptr<QSqlQuery> query_; // engines other than SQLite
};

} // namespace mb::data
