#pragma once
// Scratch tables: the working tables a report or an account book fills and
// reads within one run (OneAcc, OPN, Balance, TmReg). Each is a TEMP table
// of the connection that makes it, so two users (two processes, or two
// connections) never fill or read each other's rows, and a TEMP table
// shadows a permanent table of the same name on that connection.

#include "data/Db.h"

namespace mb::data {

// Makes an empty TEMP table `name` on `db` with the given column
// declarations ("ledcd TEXT COLLATE NOCASE, amt REAL"), replacing one that
// this connection made before. The name passes quoteIdentifier; the column
// declarations come from code only.
void createScratchTable(const QSqlDatabase& db, const QString& name, const QString& columns);

// Drops this connection's TEMP table of that name, if any.
void dropScratchTable(const QSqlDatabase& db, const QString& name);

// Drops the work table `delt` that an interrupted run of the older program
// may have left in a company database (nothing creates or reads it any
// more). Run when a company is opened; a database that refuses the drop is
// left as it is, without a message.
void dropLeftoverWorkTables(const QSqlDatabase& companyDb);

} // namespace mb::data
