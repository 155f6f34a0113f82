#pragma once
// A consistent read of several statements: from the first of them to the
// end of the guard the connection sees the database as it stood then,
// whatever other connections commit meanwhile (they are not held up: the
// journal is WAL). Made while a writing guard (Transaction) is open on the
// connection it does nothing, as that guard already keeps the database
// still. Nothing is written under it, and no writing guard is opened inside
// it.

#include "data/Db.h"

namespace mb::data {

class ReadTransaction {
public:
    explicit ReadTransaction(const QSqlDatabase& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    QSqlDatabase db_;
    bool open_ = false;
};

} // namespace mb::data
