// Opening one database from several copies of the program at once: the
// first opening of a database of an earlier build, or of a new file,
// switches it to WAL, and that must wait for the other copies as any write
// does, not fail at once with "database is locked".

#include "data/Db.h"
#include "data/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace mb::data;

namespace {

// A plain connection, as an earlier build or another copy of the program
// has it: no busy timeout, rollback journal.
QSqlDatabase plainConnection(const QString& name, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    return db;
}

void makeOlderDatabase(const QString& path)
{
    {
        QSqlDatabase db = plainConnection(QStringLiteral("older"), path);
        exec(db, QStringLiteral("CREATE TABLE commst (comcd TEXT, comnm TEXT)"));
        exec(db, QStringLiteral("INSERT INTO commst VALUES ('001', 'ABC TEXTILES')"));
    }
    closeDatabase(QStringLiteral("older"));
}

} // namespace

TEST(Opening, WaitsWhileAnotherConnectionHoldsTheWriteLock)
{
    struct Case {
        const char* what;
        bool older; // else a new empty file
    };
    const Case cases[] = {{"database of an earlier build", true}, {"new database", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("dataacc.db"));
        if (c.older) {
            makeOlderDatabase(path);
        }
        // The other copy holds the write lock for a while, in a thread of
        // its own so that this one can try to open meanwhile.
        std::atomic<bool> locked{false};
        std::thread holder([&] {
            {
                QSqlDatabase db = plainConnection(QStringLiteral("holder"), path);
                exec(db, QStringLiteral("BEGIN IMMEDIATE"));
                locked = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                exec(db, QStringLiteral("COMMIT"));
            }
            closeDatabase(QStringLiteral("holder"));
        });
        while (!locked) {
            std::this_thread::yield();
        }
        QElapsedTimer t;
        t.start();
        try {
            QSqlDatabase db = openDatabase(QStringLiteral("opener"), path, DbKind::Company, OpenMode::CreateIfMissing);
            EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
            EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Company));
        } catch (const DbError& e) {
            ADD_FAILURE() << "opening failed after " << t.elapsed() << " ms: " << e.message().toStdString();
        }
        holder.join();
        closeDatabase(QStringLiteral("opener"));
        if (c.older) {
            QSqlDatabase db = openDatabase(QStringLiteral("check"), path, DbKind::Company);
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT comnm FROM commst WHERE comcd = '001'"))->toString(),
                      QStringLiteral("ABC TEXTILES"));
            db = QSqlDatabase();
            closeDatabase(QStringLiteral("check"));
        }
    }
}

// Several copies started together on one database of an earlier build and
// on one new file: every one of them opens it.
TEST(Opening, SeveralProcessesOpenOneDatabaseTogether)
{
    constexpr int Copies = 8;
    for (const bool older : {true, false}) {
        SCOPED_TRACE(older ? "database of an earlier build" : "new database");
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Company.db"));
        if (older) {
            makeOlderDatabase(path);
        }
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < Copies; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                char go;
                (void)::read(start[0], &go, 1); // returns when the parent closes its end
                int status = 0;
                try {
                    openDatabase(QStringLiteral("copy"), path, DbKind::Application, OpenMode::CreateIfMissing);
                } catch (const DbError& e) {
                    std::fprintf(stderr, "copy %d: %s\n", i, qPrintable(e.message()));
                    status = 1;
                }
                ::_exit(status);
            }
            children.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);
        int failed = 0;
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++failed;
            }
        }
        EXPECT_EQ(failed, 0);
        QSqlDatabase db = openDatabase(QStringLiteral("check"), path, DbKind::Application);
        EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Application));
        db = QSqlDatabase();
        closeDatabase(QStringLiteral("check"));
    }
}
