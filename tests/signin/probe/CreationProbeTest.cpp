// Company creation and the first run killed part-way, as a crash or a power
// cut would stop them: at every step, and at random moments. Whatever the
// point, the data folder stays usable and holds either no company of the
// code or a whole one, and the code can then be created.

#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Companies.h"
#include "signin/FirstRun.h"
#include "signin/Users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace mb::signin;

namespace {

enum class Kind { Company, FirstRun };

CompanyRecord company(const QString& code)
{
    CompanyRecord rec;
    rec.comcd = code;
    rec.comnm = QStringLiteral("MILLS ") + code;
    rec.per1 = QDate(2026, 4, 1);
    rec.per2 = QDate(2027, 3, 31);
    rec.range = QStringLiteral("Y");
    return rec;
}

FirstRunInput firstRun()
{
    return {QStringLiteral("owner"), QStringLiteral("pw1"), QStringLiteral("pw1"), QStringLiteral("001"),
            QStringLiteral("MILLS 001"), QDate(2026, 4, 1), QDate(2027, 3, 31)};
}

// The id of the data folder's administrator, made when there is none yet.
int administratorOf(const QSqlDatabase& app)
{
    if (const auto id = mb::data::scalar(app, QStringLiteral("SELECT UserID FROM config WHERE UGroup = 'ADMIN'"))) {
        return id->toInt();
    }
    mb::data::Transaction tx(app);
    const int id = addUser(app, makeUser(QStringLiteral("ADMIN"), QStringLiteral("Boss1"), AdminGroup));
    tx.commit();
    return id;
}

// One creation of its kind, on connections of its own.
void create(Kind kind, const QString& folder, const QString& code)
{
    const QString name = QStringLiteral("creator");
    {
        QSqlDatabase app = mb::data::openDatabase(name, mb::applicationDbPath(folder), mb::data::DbKind::Application,
                                                  mb::data::OpenMode::CreateIfMissing);
        if (kind == Kind::Company) {
            const mb::Outcome o = createCompany(app, folder, administratorOf(app), company(code));
            if (!o) {
                throw mb::Error(o.message);
            }
        } else {
            createFirstRun(app, folder, firstRun());
        }
    }
    mb::data::closeDatabase(name);
}

// Runs `work` in a child process; `kill` (in the parent) decides when to
// kill it. Returns when the child is gone.
void inChild(const std::function<void()>& work, const std::function<void(pid_t)>& kill = {})
{
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int status = 0;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            status = 1;
        }
        ::_exit(status);
    }
    if (kill) {
        kill(pid);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// The data folder after a killed creation: usable, and the code either
// absent or whole; when absent, it is created now and must be whole then.
void expectUsableAndCreatable(Kind kind, const QString& folder, const QString& code)
{
    const QString name = QStringLiteral("after");
    {
        QSqlDatabase app = mb::data::openDatabase(name, mb::applicationDbPath(folder), mb::data::DbKind::Application,
                                                  mb::data::OpenMode::CreateIfMissing);
        EXPECT_EQ(mb::data::scalar(app, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        const bool exists = kind == Kind::Company ? loadCompany(app, code).has_value() : hasAnyUser(app);
        if (!exists) {
            if (kind == Kind::Company) {
                const mb::Outcome o = createCompany(app, folder, administratorOf(app), company(code));
                EXPECT_TRUE(o.ok()) << o.message.toStdString();
            } else {
                EXPECT_NO_THROW(createFirstRun(app, folder, firstRun()));
            }
        }
        ASSERT_TRUE(loadCompany(app, code).has_value());
        if (kind == Kind::FirstRun) {
            EXPECT_TRUE(signIn(app, QStringLiteral("owner"), QStringLiteral("pw1")).has_value());
        }
    }
    mb::data::closeDatabase(name);
    {
        QSqlDatabase db = mb::data::openDatabase(name, mb::companyDbPath(folder, code), mb::data::DbKind::Company);
        EXPECT_EQ(mb::data::scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
        const auto rows = mb::data::rows(db, QStringLiteral("SELECT comcd, comnm FROM commst"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toString(), code);
        EXPECT_EQ(rows[0].value(1).toString(), QStringLiteral("MILLS ") + code);
    }
    mb::data::closeDatabase(name);
}

// The data folders on a memory file system when the machine has one: a
// kill is no power cut, so what reached the disk plays no part here, and
// the many commits of each creation then do not wait on a disk that other
// tests run on at the same time.
QString probeTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString parent = shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
    return QDir(parent).filePath(QStringLiteral("millbook-probe-XXXXXX"));
}

class CreationProbe : public ::testing::Test {
protected:
    QTemporaryDir dir{probeTemplate()};
    void SetUp() override { useMinimalHashCostForTests(); }
    QString freshFolder(const QString& name) const
    {
        const QString folder = QDir(dir.path()).filePath(name);
        QDir().mkpath(folder);
        return folder;
    }
};

} // namespace

// Killed at each step of a creation, of a company and of the first run.
TEST_F(CreationProbe, KilledAtEachStep)
{
    const CompanyStep steps[] = {CompanyStep::CodeChecked, CompanyStep::FolderMade, CompanyStep::DatabaseMade,
                                  CompanyStep::DatabaseWritten, CompanyStep::RowWritten};
    int n = 0;
    for (const Kind kind : {Kind::Company, Kind::FirstRun}) {
        for (const CompanyStep step : steps) {
            SCOPED_TRACE(::testing::Message() << (kind == Kind::Company ? "company" : "first run") << ", step "
                                              << static_cast<int>(step));
            const QString folder = freshFolder(QStringLiteral("step%1").arg(n++));
            const QString code = QStringLiteral("001");
            inChild([&] {
                onCompanyStepForTests([step](CompanyStep reachedStep) {
                    if (reachedStep == step) {
                        ::raise(SIGKILL);
                    }
                });
                create(kind, folder, code);
            });
            expectUsableAndCreatable(kind, folder, code);
        }
    }
}

// 50 company creations killed at random moments, one after another in one
// data folder. (The first run, which makes its company the same way, is
// killed at each of its steps above.)
TEST_F(CreationProbe, KilledAtRandomMoments)
{
    const QString folder = freshFolder(QStringLiteral("shared"));
    {
        QSqlDatabase app = mb::data::openDatabase(QStringLiteral("setup"), mb::applicationDbPath(folder),
                                                  mb::data::DbKind::Application, mb::data::OpenMode::CreateIfMissing);
        administratorOf(app);
    }
    mb::data::closeDatabase(QStringLiteral("setup"));
    // How long an unhindered creation takes here, so that the kills fall
    // anywhere within it (and a little after).
    QElapsedTimer t;
    t.start();
    inChild([&] { create(Kind::Company, folder, QStringLiteral("900")); });
    const qint64 durationUs = std::max<qint64>(t.nsecsElapsed() / 1000, 1000);
    QRandomGenerator random(20261212);
    int killed = 0;
    for (int i = 0; i < 50; ++i) {
        const QString code = QStringLiteral("%1").arg(100 + i, 3, 10, QLatin1Char('0'));
        const qint64 delayUs = random.bounded(durationUs * 6 / 5);
        SCOPED_TRACE(::testing::Message() << "run " << i << ", killed after " << delayUs << " us");
        inChild([&] { create(Kind::Company, folder, code); },
                [&](pid_t pid) {
                    QThread::usleep(static_cast<unsigned long>(delayUs));
                    if (::kill(pid, SIGKILL) == 0) {
                        ++killed;
                    }
                });
        expectUsableAndCreatable(Kind::Company, folder, code);
    }
    EXPECT_GT(killed, 0);
}
