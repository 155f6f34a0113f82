// A database the program cannot take, an older one holding two names its
// fold makes one, or one a newer build made, is refused where the program
// opens it (the company choice, the start) with the file named, and is left
// exactly as it was: byte for byte, in WAL and in rollback-journal mode (a
// restored backup), every row, its schema and its version.

#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Error.h"
#include "data/Schema.h"
#include "signin/Administration.h"
#include "signin/CompanyChoice.h"
#include "signin/Users.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using mb::signin::ChoiceResult;
using mb::signin::chooseCompany;

namespace {

// What a database file holds that an upgrade could change.
struct FileState {
    test::DatabaseDump rows;
    QStringList schema;
    int version = 0;
    std::string md5; // of the whole file
};

// Runs `work` on a connection of SQLite's own, as another program (an
// earlier or a newer build) has it: its NOCASE folds A to Z only.
void onBareConnection(const QString& path, const std::function<void(const QSqlDatabase&)>& work)
{
    const QString name = QStringLiteral("bare");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

FileState stateOf(const QString& path)
{
    FileState s;
    onBareConnection(path, [&](const QSqlDatabase& db) {
        s.rows = test::databaseDump(db);
        s.schema = test::rowsAsText(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                       "ORDER BY type, name"));
        s.version = data::schemaVersion(db);
    });
    s.md5 = test::fileMd5(path);
    return s;
}

void expectUnchanged(const FileState& before, const FileState& after)
{
    EXPECT_EQ(test::dumpDifferences(before.rows, after.rows), "");
    EXPECT_EQ(after.schema, before.schema);
    EXPECT_EQ(after.version, before.version);
    EXPECT_EQ(after.md5, before.md5);
}

enum class Opened { Company, Application };

struct Case {
    const char* what;
    Opened file;
    // Makes the file as the other build left it.
    std::function<void(const QSqlDatabase&)> make;
    const char* told; // in the refusal, beside the file's path
};

void exec(const QSqlDatabase& db, const char* sql)
{
    data::exec(db, QString::fromUtf8(sql));
}

const Case Cases[] = {
    {"an older company holding two names the fold makes one", Opened::Company,
     [](const QSqlDatabase& db) {
         exec(db, "INSERT INTO TMLedgr (ledcd, Lednm) VALUES (901, 'ĀRAM TRADERS'), (902, 'āram traders')");
         exec(db, "PRAGMA user_version = 57");
     },
     "its ledger accounts \"ĀRAM TRADERS\" and \"āram traders\" are one name to this program"},
    // An older build writes a company at any version, this build's too.
    {"a company an older build wrote ledger accounts into after its upgrade", Opened::Company,
     [](const QSqlDatabase& db) {
         exec(db, "INSERT INTO TMLedgr (ledcd, Lednm) VALUES (38, 'STRASSE TRADERS'), (39, 'STRAẞE TRADERS')");
     },
     "its ledger accounts \"STRASSE TRADERS\" and \"STRAẞE TRADERS\" are one name to this program"},
    {"a company an older build wrote lots into after its upgrade", Opened::Company,
     [](const QSqlDatabase& db) { exec(db, "INSERT INTO lotmst (lot) VALUES ('STRAẞE-1'), ('STRASSE-1')"); },
     "its lots \"STRAẞE-1\" and \"STRASSE-1\" are one name to this program"},
    // Another SQLite program may name its index with a blank.
    {"a company whose lots, indexed by another program as \"lot by name\", hold two names the fold makes one",
     Opened::Company,
     [](const QSqlDatabase& db) {
         exec(db, "CREATE INDEX \"lot by name\" ON lotmst (lot)");
         exec(db, "INSERT INTO lotmst (lot) VALUES ('STRAẞE-1'), ('STRASSE-1')");
     },
     "its lots \"STRAẞE-1\" and \"STRASSE-1\" are one name to this program"},
    {"a company made by a newer build", Opened::Company,
     [](const QSqlDatabase& db) {
         data::exec(db, QStringLiteral("PRAGMA user_version = %1")
                            .arg(data::currentSchemaVersion(data::DbKind::Company) + 1));
     },
     "it was made by a newer build of the program"},
    {"an application database made by a newer build", Opened::Application,
     [](const QSqlDatabase& db) {
         data::exec(db, QStringLiteral("PRAGMA user_version = %1")
                            .arg(data::currentSchemaVersion(data::DbKind::Application) + 1));
     },
     "it was made by a newer build of the program"},
};

QStringList sortedConnectionNames()
{
    QStringList names = QSqlDatabase::connectionNames();
    names.sort();
    return names;
}

TEST(DatabaseVersions, ADatabaseTheProgramCannotTakeIsRefusedWhereItIsOpenedAndLeftAsItWas)
{
    for (const Case& c : Cases) {
        for (const char* journal : {"WAL", "DELETE"}) {
            SCOPED_TRACE(std::string(c.what) + ", journal mode " + journal);
            test::TestDataFolder data;
            data.addCompany({});
            const QString path = c.file == Opened::Company ? companyDbPath(data.path(), QStringLiteral("001"))
                                                           : applicationDbPath(data.path());
            data::closeDatabase(data::CompanyDbName);
            data::closeDatabase(data::AppDbName);
            onBareConnection(path, [&](const QSqlDatabase& db) {
                c.make(db);
                data::exec(db, QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journal)));
            });
            const FileState before = stateOf(path);

            QString told;
            // The refused open leaves no connection of its own behind.
            QStringList connections;
            if (c.file == Opened::Company) {
                Main(data.path());
                connections = sortedConnectionNames();
                const ChoiceResult r = chooseCompany(data.path(), QStringLiteral("001"), 1, true);
                EXPECT_EQ(r.outcome, ChoiceResult::Outcome::Refused);
                told = r.message;
            } else {
                connections = sortedConnectionNames();
                try {
                    Main(data.path());
                    ADD_FAILURE() << "started";
                } catch (const Error& e) {
                    told = e.message();
                }
            }
            EXPECT_EQ(sortedConnectionNames(), connections);
            EXPECT_TRUE(told.contains(path)) << told.toStdString();
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
            data::closeDatabase(data::CompanyDbName);
            data::closeDatabase(data::AppDbName);
            expectUnchanged(before, stateOf(path));
        }
    }
}

// Indexes another SQLite program added, named with a blank, to the lots of
// a company and the ledger pool of Company.db: the program starts, the
// company choice opens the company, in either journal mode, and no
// connection is left beside the program's two.
TEST(DatabaseVersions, DatabasesCarryingIndexesAnotherProgramNamedWithABlankOpenWhereTheyAreOpened)
{
    for (const char* journal : {"WAL", "DELETE"}) {
        SCOPED_TRACE(journal);
        test::TestDataFolder data;
        data.addCompany({});
        data::closeDatabase(data::CompanyDbName);
        data::closeDatabase(data::AppDbName);
        const struct {
            QString path;
            const char* index;
            const char* name;
        } files[] = {
            {companyDbPath(data.path(), QStringLiteral("001")),
             "CREATE INDEX \"lot by name\" ON lotmst (lot)", "INSERT INTO lotmst (lot) VALUES ('STRAẞE-1')"},
            {applicationDbPath(data.path()), "CREATE INDEX \"ledger by name\" ON tmledgr (Lednm)",
             "INSERT INTO tmledgr (ledcd, Lednm) VALUES (901, 'STRAẞE MILLS')"},
        };
        for (const auto& f : files) {
            onBareConnection(f.path, [&](const QSqlDatabase& db) {
                exec(db, f.index);
                exec(db, f.name);
                data::exec(db, QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journal)));
            });
        }
        try {
            Main(data.path());
            const QStringList connections = sortedConnectionNames();
            EXPECT_EQ(connections, (QStringList{data::AppDbName, data::CompanyDbName}));
            const ChoiceResult r = chooseCompany(data.path(), QStringLiteral("001"), 1, true);
            EXPECT_EQ(r.outcome, ChoiceResult::Outcome::Opened) << r.message.toStdString();
            EXPECT_EQ(sortedConnectionNames(), connections);
            EXPECT_EQ(test::rowsAsText(data::companyDb(), QStringLiteral("SELECT lot FROM lotmst WHERE lot = 'strasse-1'")),
                      QStringList{QString::fromUtf8("STRAẞE-1")});
            EXPECT_EQ(test::rowsAsText(data::appDb(), QStringLiteral("SELECT Lednm FROM tmledgr WHERE Lednm = 'strasse mills'")),
                      QStringList{QString::fromUtf8("STRAẞE MILLS")});
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        data::closeDatabase(data::CompanyDbName);
        data::closeDatabase(data::AppDbName);
    }
}

// The ledger pool of the application database is a list of names to pick
// from: an older one holding two names the fold makes one (an older ledger
// master kept the old name's row after a rename) keeps one row of them, the
// last written, and the program starts and opens the company.
TEST(DatabaseVersions, AnOlderPoolHoldingTwoNamesTheFoldMakesOneIsNoRefusal)
{
    test::TestDataFolder data;
    data.addCompany({});
    const QString path = applicationDbPath(data.path());
    data::closeDatabase(data::CompanyDbName);
    data::closeDatabase(data::AppDbName);
    onBareConnection(path, [](const QSqlDatabase& db) {
        exec(db, "INSERT INTO tmledgr (ledcd, Lednm) VALUES (7, 'ĀRAM MILLS'), (7, 'āram mills')");
        exec(db, "PRAGMA user_version = 5");
    });
    try {
        Main(data.path());
        EXPECT_EQ(chooseCompany(data.path(), QStringLiteral("001"), 1, true).outcome, ChoiceResult::Outcome::Opened);
        EXPECT_EQ(test::rowsAsText(data::appDb(), QStringLiteral("SELECT Lednm FROM tmledgr WHERE Lednm LIKE '%mills'")),
                  QStringList{QString::fromUtf8("āram mills")});
    } catch (const Error& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    data::closeDatabase(data::CompanyDbName);
    data::closeDatabase(data::AppDbName);
}

// Users whose names the fold makes one, as an older build kept them apart
// (it folded A to Z only): no build renames or deletes a user, so the
// program starts, and each signs in by the name as written with a password
// of its own; any other spelling signs in the first of them. Before the
// upgrade (the users' table as every build before made it, its names a key
// in the fold), after this build's upgrade, and written again since.
TEST(DatabaseVersions, UsersOfNamesTheFoldMakesOneStartTheProgramAndEachSignsIn)
{
    signin::useMinimalHashCostForTests();
    const char* const oldUsersTable = R"(
CREATE TABLE config (
  UserID  INTEGER NOT NULL PRIMARY KEY,
  PWord   TEXT,
  uname   TEXT COLLATE NOCASE NOT NULL UNIQUE,
  UGroup  TEXT COLLATE NOCASE,
  Name    TEXT COLLATE NOCASE,
  HintQ   TEXT COLLATE NOCASE,
  HinTA   TEXT COLLATE NOCASE,
  dob     TEXT,
  "Date"  TEXT
))";
    const struct {
        const char* what;
        int version; // 0: as this build left it
        bool oldTable;
        const char* first;
        const char* second;
        const char* other; // the fold makes it one with both
        bool otherIsSecond; // it spells the second in other capitals
    } cases[] = {
        {"before the fold of every letter", 3, true, "ĀSHA", "āsha", "Āsha", false},
        {"of the build before", 7, true, "STRASSE", "STRAẞE", "Straße", true},
        {"written again after the upgrade", 0, false, "STRASSE", "STRAẞE", "Straße", true},
    };
    for (const auto& c : cases) {
        for (const char* journal : {"WAL", "DELETE"}) {
            SCOPED_TRACE(std::string(c.what) + ", journal mode " + journal);
            test::TestDataFolder data;
            data.addCompany({});
            const QString path = applicationDbPath(data.path());
            data::closeDatabase(data::CompanyDbName);
            data::closeDatabase(data::AppDbName);
            const QString first = QString::fromUtf8(c.first);
            const QString second = QString::fromUtf8(c.second);
            onBareConnection(path, [&](const QSqlDatabase& db) {
                if (c.oldTable) {
                    exec(db, "CREATE TABLE users_before AS SELECT * FROM config");
                    exec(db, "DROP TABLE config");
                    exec(db, oldUsersTable);
                    exec(db, "INSERT INTO config SELECT * FROM users_before");
                    exec(db, "DROP TABLE users_before");
                    // A column some copy added is kept too.
                    exec(db, "ALTER TABLE config ADD COLUMN Remark TEXT");
                }
                data::exec(db, QStringLiteral("INSERT INTO config (UserID, PWord, uname, UGroup) VALUES (901, ?, ?, "
                                              "'USER'), (902, ?, ?, 'USER')"),
                           {signin::hashPassword(QStringLiteral("first1")), first,
                            signin::hashPassword(QStringLiteral("second2")), second});
                if (c.oldTable) {
                    exec(db, "UPDATE config SET Remark = 'kept'");
                }
                if (c.version > 0) {
                    data::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(c.version));
                }
                data::exec(db, QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journal)));
            });
            try {
                Main(data.path());
                const QSqlDatabase app = data::appDb();
                EXPECT_EQ(data::scalar(app, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
                EXPECT_EQ(signin::signIn(app, first, QStringLiteral("first1")), std::optional<int>(901));
                EXPECT_EQ(signin::signIn(app, second, QStringLiteral("second2")), std::optional<int>(902));
                EXPECT_EQ(signin::signIn(app, first, QStringLiteral("second2")), std::nullopt);
                EXPECT_EQ(signin::signIn(app, second, QStringLiteral("first1")), std::nullopt);
                EXPECT_EQ(signin::signIn(app, QString::fromUtf8(c.other),
                                         c.otherIsSecond ? QStringLiteral("second2") : QStringLiteral("first1")),
                          std::optional<int>(c.otherIsSecond ? 902 : 901));
                EXPECT_EQ(signin::userIdOf(app, second), std::optional<int>(902));
                if (c.oldTable) {
                    EXPECT_EQ(test::rowsAsText(app, QStringLiteral("SELECT DISTINCT Remark FROM config")),
                              QStringList{QStringLiteral("kept")});
                }
                EXPECT_EQ(chooseCompany(data.path(), QStringLiteral("001"), 1, true).outcome,
                          ChoiceResult::Outcome::Opened);
            } catch (const Error& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            data::closeDatabase(data::CompanyDbName);
            data::closeDatabase(data::AppDbName);
        }
    }
}

} // namespace
