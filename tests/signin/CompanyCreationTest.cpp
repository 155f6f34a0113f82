// Creating a company under failures and races: two copies of the program
// creating one code, and failures at each step of a creation.

#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Companies.h"
#include "signin/Users.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace mb::signin;

namespace {

// Builds a minimal record for createCompany. Only the code and the name vary between calls; the
// period and the other two fields are the same fixed values every time.
CompanyRecord company(const QString& code, const QString& name)
{
    CompanyRecord rec;
    rec.comcd = code;
    rec.comnm = name;
    rec.per1 = QDate(2026, 4, 1);
    rec.per2 = QDate(2027, 3, 31);
    rec.range = QStringLiteral("Y");
    rec.tarrifno = QStringLiteral("1");
    return rec;
}

// The name of a code in the application database and in the company's own
// copy (empty when missing).
struct Stored {
    QString app;
    QString copy;
    // The row count is kept apart from the name because the name query reads a single value. The
    // count tells a missing row (0) from a duplicate (2), which the name alone cannot.
    int appRows = 0;
};

// Reads a code's name from the application database and from the company's file using one
// connection name, "check-" plus the code. Each handle lives in inner braces, so it is gone before
// closeDatabase is called with that name. The name can then be reused for the second file.
Stored stored(const QString& dataFolder, const QString& code)
{
    Stored s;
    const QString name = QStringLiteral("check-") + code;
    {
        QSqlDatabase app = mb::data::openDatabase(name, mb::applicationDbPath(dataFolder), mb::data::DbKind::Application);
        s.appRows = mb::data::scalar(app, QStringLiteral("SELECT count(*) FROM commst WHERE comcd = ?"), {code})->toInt();
        // When no row matches, value_or yields an invalid QVariant, whose toString is empty. That
        // empty string is the "missing" value the struct's comment describes.
        s.app = mb::data::scalar(app, QStringLiteral("SELECT comnm FROM commst WHERE comcd = ?"), {code})
                    .value_or(QVariant())
                    .toString();
    }
    mb::data::closeDatabase(name);
    const QString path = mb::companyDbPath(dataFolder, code);
    // The company file is opened only if it already exists as a file. A missing one leaves copy
    // empty instead of giving openDatabase a path with nothing there.
    if (QFileInfo(path).isFile()) {
        {
            QSqlDatabase db = mb::data::openDatabase(name, path, mb::data::DbKind::Company);
            s.copy = mb::data::scalar(db, QStringLiteral("SELECT comnm FROM commst WHERE comcd = ?"), {code})
                         .value_or(QVariant())
                         .toString();
        }
        mb::data::closeDatabase(name);
    }
    return s;
}

// An administrator, who may create companies; his id.
int administrator(const QSqlDatabase& app)
{
    // Lowers the password hashing cost before addUser, keeping the user setup quick.
    useMinimalHashCostForTests();
    mb::data::Transaction tx(app);
    const int id = addUser(app, makeUser(QStringLiteral("ADMIN"), QStringLiteral("Boss1"), AdminGroup));
    // Committed before returning, so connections opened later, including those in forked children,
    // see the administrator's row.
    tx.commit();
    return id;
}

} // namespace

// Two copies of the program create one code at the same moment, each
// pausing after its check of the code: exactly one makes it, the other is
// refused with its message, and the company made is whole.
TEST(CompanyCreation, TwoCopiesCreatingOneCodeMakeItOnce)
{
    // Each child opens its own connection to the application database and calls createCompany with
    // its own name for code 007, so the two processes act as two copies of the program racing on
    // one code.
    mb::test::TestDataFolder data;
    const int admin = administrator(data.app());
    const QString folder = data.path();
    const QString appPath = mb::applicationDbPath(folder);
    // A pipe is used as a start gun: each child blocks in read until every write end is closed.
    // The children close theirs, and the parent closes its own after forking both, so read returns
    // end-of-file in both children at about the same moment.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const QString names[] = {QStringLiteral("FIRST MILLS"), QStringLiteral("SECOND MILLS")};
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
        pids[i] = ::fork();
        ASSERT_GE(pids[i], 0);
        if (pids[i] == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);
            // Exit codes: 0 for a created company, 1 for a refusal, and 2 if createCompany throws.
            // The parent turns a death by signal into -1, so only one success and one refusal add
            // up to the 1 expected below.
            int status = 2;
            try {
                QSqlDatabase app = mb::data::openDatabase(QStringLiteral("copy"), appPath, mb::data::DbKind::Application);
                // The 300 ms sleep after the code check keeps each child waiting between its check
                // and its writes. Both children can then pass the check before either writes,
                // which is the race the test needs to provoke.
                onCompanyStepForTests([](CompanyStep step) {
                    if (step == CompanyStep::CodeChecked) {
                        QThread::msleep(300);
                    }
                });
                const mb::Outcome o = createCompany(app, folder, admin, company(QStringLiteral("007"), names[i]));
                // A forked child's memory is gone when it exits, so its outcome message goes into
                // a file in the data folder. The parent reads the loser's file by index (1 -
                // winner).
                QFile note(QDir(folder).filePath(QStringLiteral("outcome-%1.txt").arg(i)));
                if (note.open(QIODevice::WriteOnly)) {
                    note.write(o.message.toUtf8());
                }
                status = o.ok() ? 0 : 1;
            } catch (const mb::Error& e) {
                std::fprintf(stderr, "copy %d: %s\n", i, qPrintable(e.message()));
            }
            ::_exit(status);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    int results[2];
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ::waitpid(pids[i], &status, 0);
        // A child that ended by signal, not exit, gets -1, so it can never count as a success or a
        // refusal.
        results[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ASSERT_EQ(results[0] + results[1], 1) << "one done (0), one refused (1): " << results[0] << ", " << results[1];
    const int winner = results[0] == 0 ? 0 : 1;
    QFile refusal(QDir(folder).filePath(QStringLiteral("outcome-%1.txt").arg(1 - winner)));
    ASSERT_TRUE(refusal.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(refusal.readAll()).toStdString(), "Company code 007 is already in use.");
    // Checks both stores after the race: exactly one commst row for 007, and the same winning name
    // in the application database and in the company's own copy.
    const Stored s = stored(folder, QStringLiteral("007"));
    EXPECT_EQ(s.appRows, 1);
    EXPECT_EQ(s.app, names[winner]);
    EXPECT_EQ(s.copy, names[winner]);
}

// A creation that fails at any step removes what it made and nothing else:
// another company, and a folder that was there before, stay.
TEST(CompanyCreation, AFailureRemovesOnlyWhatThisCreationMade)
{
    mb::test::TestDataFolder data;
    const int admin = administrator(data.app());
    ASSERT_TRUE(createCompany(data.app(), data.path(), admin, company(QStringLiteral("001"), QStringLiteral("ABC TEXTILES"))));
    // Each step in turn is made to throw. Together with the two folder cases this gives ten
    // failing creations of code 002, each checked for leftovers.
    const CompanyStep steps[] = {CompanyStep::CodeChecked, CompanyStep::FolderMade, CompanyStep::DatabaseMade,
                                  CompanyStep::DatabaseWritten, CompanyStep::RowWritten};
    for (const bool folderThereBefore : {false, true}) {
        for (const CompanyStep failAt : steps) {
            SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(failAt)
                                              << (folderThereBefore ? ", folder there before" : ""));
            const QString folder = QDir(data.path()).filePath(QStringLiteral("002"));
            if (folderThereBefore) {
                // A folder that existed before the creation must survive its failure; in the other
                // pass no folder must remain.
                ASSERT_TRUE(QDir().mkpath(folder));
            }
            onCompanyStepForTests([failAt](CompanyStep step) {
                if (step == failAt) {
                    throw mb::Error(QStringLiteral("disk full"));
                }
            });
            EXPECT_THROW(createCompany(data.app(), data.path(), admin, company(QStringLiteral("002"), QStringLiteral("X"))),
                         mb::Error);
            // The hook is cleared before the checks, so the later createCompany calls in this test
            // do not fail.
            onCompanyStepForTests({});
            EXPECT_FALSE(loadCompany(data.app(), QStringLiteral("002")));
            EXPECT_FALSE(QFileInfo::exists(mb::companyDbPath(data.path(), QStringLiteral("002"))));
            EXPECT_EQ(QFileInfo(folder).isDir(), folderThereBefore);
            const Stored other = stored(data.path(), QStringLiteral("001"));
            EXPECT_EQ(other.app, QStringLiteral("ABC TEXTILES"));
            EXPECT_EQ(other.copy, QStringLiteral("ABC TEXTILES"));
            // Removes the 002 folder so the next iteration starts from the state it sets up
            // itself.
            QDir(folder).removeRecursively();
        }
    }
    // Refused because the code is in use: the company of that code stays whole.
    const mb::Outcome taken = createCompany(data.app(), data.path(), admin, company(QStringLiteral("001"), QStringLiteral("Y")));
    EXPECT_EQ(taken.message.toStdString(), "Company code 001 is already in use.");
    const Stored kept = stored(data.path(), QStringLiteral("001"));
    EXPECT_EQ(kept.appRows, 1);
    EXPECT_EQ(kept.copy, QStringLiteral("ABC TEXTILES"));
    // After all ten failures code 002 can still be created, so no failed attempt left anything
    // that blocks it.
    ASSERT_TRUE(createCompany(data.app(), data.path(), admin, company(QStringLiteral("002"), QStringLiteral("XYZ"))));
    EXPECT_EQ(stored(data.path(), QStringLiteral("002")).copy, QStringLiteral("XYZ"));
}

// What a creation killed before its end leaves (a database with nothing but
// the copy of its code's row, or nothing at all) is taken over by the next
// creation of the code; a database that holds anything else is somebody's
// and is refused and left as it is.
TEST(CompanyCreation, AnAbandonedCreationIsTakenOverAndAnythingElseIsLeftAlone)
{
    mb::test::TestDataFolder data;
    const int admin = administrator(data.app());
    struct Case {
        const char* what;
        QStringList statements; // run on the database found in the folder
        bool takenOver;
    };
    // Only the first three cases are abandoned creations: no file content, or nothing beyond the
    // code's own commst row. A row for another code, any other table's rows, or a foreign table
    // count as somebody's database.
    const Case cases[] = {
        {"empty database file", {}, true},
        {"schema only", {QStringLiteral("SELECT 1")}, true},
        {"the copy of its own row", {QStringLiteral("INSERT INTO commst (comcd, comnm) VALUES ('003', 'HALF MADE')")}, true},
        {"another code's row", {QStringLiteral("INSERT INTO commst (comcd, comnm) VALUES ('009', 'OTHER')")}, false},
        {"rows of its own",
         {QStringLiteral("INSERT INTO commst (comcd, comnm) VALUES ('003', 'OLD MILLS')"),
          QStringLiteral("INSERT INTO Mail1 (To1, subject) VALUES ('a@b.in', 'Bill 1')")},
         false},
        {"a table of another program, its name with a blank",
         {QStringLiteral("CREATE TABLE \"their notes\" (note TEXT)"),
          QStringLiteral("INSERT INTO \"their notes\" VALUES ('kept')")},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QDir(data.path()).filePath(QStringLiteral("003"));
        const QString path = mb::companyDbPath(data.path(), QStringLiteral("003"));
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            // Opening for writing creates a zero-byte file, closed when the braces end. In the
            // empty case it is never opened as a database, so it stays empty.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        if (!c.statements.isEmpty()) {
            {
                QSqlDatabase db = mb::data::openDatabase(QStringLiteral("found"), path, mb::data::DbKind::Company);
                for (const QString& sql : c.statements) {
                    mb::data::exec(db, sql);
                }
            }
            mb::data::closeDatabase(QStringLiteral("found"));
        }
        const mb::Outcome o = createCompany(data.app(), data.path(), admin, company(QStringLiteral("003"), QStringLiteral("NEW MILLS")));
        const Stored s = stored(data.path(), QStringLiteral("003"));
        if (c.takenOver) {
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            EXPECT_EQ(s.app, QStringLiteral("NEW MILLS"));
            EXPECT_EQ(s.copy, QStringLiteral("NEW MILLS"));
            // Deletes the row the takeover wrote, so the next case can create code 003 again after
            // its folder is removed.
            mb::data::exec(data.app(), QStringLiteral("DELETE FROM commst WHERE comcd = '003'"));
        } else {
            EXPECT_EQ(o.message.toStdString(), "The folder of company 003 already holds a database.");
            // A refused creation writes no row for 003 to the application database.
            EXPECT_EQ(s.appRows, 0);
            EXPECT_TRUE(QFileInfo(path).isFile()) << "somebody's database stays";
        }
        QDir(folder).removeRecursively();
    }
}
