// Tables of sign-in, companies, users and rights: the users table `config`,
// the rights table `UserRight` and the company table `commst` of the
// application database, and the one-row copy of `commst` in every company
// database. Text columns compare without regard to case, as the rules expect;
// dates are ISO text.

#include "data/Schema.h"

namespace mb::data {

namespace {

// The company record, in the same shape in both databases. `comcd` comes
// first; the GST columns that later versions of the original added to old
// databases are part of the table from the start here.
const char* const CommstTable = R"(
CREATE TABLE IF NOT EXISTS commst (
  comcd    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  comnm    TEXT COLLATE NOCASE,
  comadd1  TEXT COLLATE NOCASE,
  comadd2  TEXT COLLATE NOCASE,
  comadd3  TEXT COLLATE NOCASE,
  comcity  TEXT COLLATE NOCASE,
  facadd1  TEXT COLLATE NOCASE,
  facadd2  TEXT COLLATE NOCASE,
  facadd3  TEXT COLLATE NOCASE,
  faccity  TEXT COLLATE NOCASE,
  eccno    TEXT COLLATE NOCASE,
  regno    TEXT COLLATE NOCASE,
  cstno    TEXT COLLATE NOCASE,
  gstno    TEXT COLLATE NOCASE,
  noti1    TEXT COLLATE NOCASE,
  noti2    TEXT COLLATE NOCASE,
  tarrifno TEXT COLLATE NOCASE,
  per1     TEXT,
  per2     TEXT,
  regdt    TEXT COLLATE NOCASE,
  plano    TEXT COLLATE NOCASE,
  Email    TEXT COLLATE NOCASE,
  "range"  TEXT COLLATE NOCASE,
  div      TEXT COLLATE NOCASE,
  collec   TEXT COLLATE NOCASE,
  job      TEXT COLLATE NOCASE,
  Path     TEXT COLLATE NOCASE,
  GstPer   REAL,
  GstTNo   TEXT COLLATE NOCASE
))";

// One row per user. Passwords are Argon2id hash strings (a legacy row may
// still hold the scrambled text of the original until its next sign-in).
// A name is kept once as it is written; the new-user form refuses a name
// the fold makes one with another's. The key is not the fold's: an older
// build, folding A to Z only, took "STRASSE" and "STRAẞE" as two users, and
// no screen of any build renames or deletes a user, so both stay users.
const char* const UsersTable = R"(
CREATE TABLE IF NOT EXISTS %1 (
  UserID  INTEGER NOT NULL PRIMARY KEY,
  PWord   TEXT,
  uname   TEXT COLLATE NOCASE NOT NULL,
  UGroup  TEXT COLLATE NOCASE,
  Name    TEXT COLLATE NOCASE,
  HintQ   TEXT COLLATE NOCASE,
  HinTA   TEXT COLLATE NOCASE,
  dob     TEXT,
  "Date"  TEXT
))";

void createUsersTable(const QSqlDatabase& db)
{
    exec(db, QString::fromLatin1(UsersTable).arg(QStringLiteral("config")));
    exec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS config_uname ON config (uname COLLATE BINARY)"));
}

void createApplicationTables(const QSqlDatabase& db)
{
    createUsersTable(db);
    // One row per user, company and module. `Modul` is the module number
    // with a leading blank followed by the module's caption.
    exec(db, QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS UserRight (
  UserID  INTEGER NOT NULL,
  Modul   TEXT COLLATE NOCASE NOT NULL,
  YN      TEXT COLLATE NOCASE,
  CompID  TEXT COLLATE NOCASE NOT NULL
))"));
    exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS UserRight_user_company ON UserRight (UserID, CompID)"));
    exec(db, QString::fromLatin1(CommstTable));
}

// A company table made before the GST columns and the mail address were
// part of it gets them; a table that has them is left as it is.
void addCompanyColumns(const QSqlDatabase& db)
{
    addColumnIfMissing(db, QStringLiteral("commst"), QStringLiteral("GstTNo"), QStringLiteral("TEXT COLLATE NOCASE"));
    addColumnIfMissing(db, QStringLiteral("commst"), QStringLiteral("GstPer"), QStringLiteral("REAL"));
    addColumnIfMissing(db, QStringLiteral("commst"), QStringLiteral("Email"), QStringLiteral("TEXT COLLATE NOCASE"));
}

} // namespace

void keepUsersOfNamesTheFoldMakesOne(const QSqlDatabase& db)
{
    if (!tableExists(db, QStringLiteral("config"))) {
        return;
    }
    const bool foldedKey =
        scalar(db, QStringLiteral("SELECT 1 FROM pragma_index_list('config') AS i, pragma_index_xinfo(i.name) AS k "
                                  "WHERE i.\"unique\" = 1 AND k.key = 1 AND upper(k.coll) = 'NOCASE'"))
            .has_value();
    if (!foldedKey) {
        return;
    }
    // A key declared in the table cannot be dropped: the table is made
    // again, its rows as they are (ids, passwords, names), with any column
    // an older copy added beside the known ones.
    exec(db, QString::fromLatin1(UsersTable).arg(QStringLiteral("config_apart")));
    const QStringList known = columnNames(db, QStringLiteral("config_apart"));
    QStringList copied;
    for (const QVariantList& c : rows(db, QStringLiteral("SELECT name, type FROM pragma_table_info('config')"))) {
        const QString column = quoteAnyName(c.at(0).toString());
        if (!known.contains(c.at(0).toString(), Qt::CaseInsensitive)) {
            // The declared type is the schema's own text, as SQLite read it.
            exec(db, QStringLiteral("ALTER TABLE config_apart ADD COLUMN %1 %2").arg(column, c.at(1).toString()));
        }
        copied << column;
    }
    exec(db, QStringLiteral("INSERT INTO config_apart (%1) SELECT %1 FROM config").arg(copied.join(QStringLiteral(", "))));
    exec(db, QStringLiteral("DROP TABLE config"));
    exec(db, QStringLiteral("ALTER TABLE config_apart RENAME TO config"));
    createUsersTable(db);
}

std::vector<SchemaStep> signinSchemaSteps(DbKind kind)
{
    if (kind == DbKind::Application) {
        return {{1, QStringLiteral("signin"), createApplicationTables},
                {3, QStringLiteral("signin"), addCompanyColumns},
                {8, QStringLiteral("signin"), keepUsersOfNamesTheFoldMakesOne}};
    }
    return {{1, QStringLiteral("signin"), [](const QSqlDatabase& db) { exec(db, QString::fromLatin1(CommstTable)); }},
            {3, QStringLiteral("signin"), addCompanyColumns}};
}

} // namespace mb::data
