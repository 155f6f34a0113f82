// Correcting a company from two copies of the program, after a crash
// between the correction's two writes, and with its database removed or
// replaced under the running program.

#include "common/Globals.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "signin/Companies.h"
#include "signin/CompanyChoice.h"
#include "common/screens/Atext.h"
#include "signin/screens/frm000company.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace mb::signin;

namespace {

// ADMIN signed in with company 001 open, and a second copy of the program
// on the same data folder with connections of its own.
class Correction : public ::testing::Test {
protected:
    mb::test::TestSession session;
    QSqlDatabase otherApp;
    QSqlDatabase otherCompany;

    void SetUp() override
    {
        otherApp = mb::data::openDatabase(QStringLiteral("other-app"), mb::applicationDbPath(session.path()),
                                          mb::data::DbKind::Application);
        otherCompany = mb::data::openDatabase(QStringLiteral("other-company"), companyPath(),
                                              mb::data::DbKind::Company);
    }
    void TearDown() override
    {
        otherApp = QSqlDatabase();
        otherCompany = QSqlDatabase();
        mb::data::closeDatabase(QStringLiteral("other-app"));
        mb::data::closeDatabase(QStringLiteral("other-company"));
    }
    QString companyPath() const { return mb::companyDbPath(session.path(), QStringLiteral("001")); }

    CompanyEdit load(const QSqlDatabase& app, const QSqlDatabase& company) const
    {
        auto e = loadCompanyForEdit(app, company, QStringLiteral("ABC TEXTILES"));
        EXPECT_TRUE(e.has_value());
        return e.value_or(CompanyEdit{});
    }
    // The other copy renames the company.
    void otherRenames(const QString& name)
    {
        CompanyEdit e = load(otherApp, otherCompany);
        CompanyRecord rec = e.record;
        rec.comnm = name;
        ASSERT_TRUE(correctCompany(otherApp, otherCompany, session.userId, e, rec));
    }
    QString appName() const { return loadCompany(session.app(), QStringLiteral("001"))->comnm; }
    QString copyName() const { return loadCompany(session.company(), QStringLiteral("001"))->comnm; }
};

} // namespace

// Both copies load the company; the other saves first. The later save is
// refused as a change by another user, and the other's change stays.
TEST_F(Correction, TheLaterSaveOfTwoCopiesIsRefusedAndNothingIsLost)
{
    CompanyEdit mine = load(session.app(), session.company());
    otherRenames(QStringLiteral("ABC TEXTILES PVT LTD"));
    CompanyRecord rec = mine.record;
    rec.comadd1 = QStringLiteral("PLOT 99");
    const mb::Outcome o = correctCompany(session.app(), session.company(), session.userId, mine, rec);
    EXPECT_EQ(o.kind, mb::Outcome::Kind::ChangedByOther);
    EXPECT_EQ(appName(), QStringLiteral("ABC TEXTILES PVT LTD"));
    EXPECT_EQ(copyName(), QStringLiteral("ABC TEXTILES PVT LTD"));
    EXPECT_NE(loadCompany(session.app(), QStringLiteral("001"))->comadd1, QStringLiteral("PLOT 99"));

    // Loaded afresh, the correction goes through.
    mine = *loadCompanyForEdit(session.app(), session.company(), QStringLiteral("ABC TEXTILES PVT LTD"));
    rec = mine.record;
    rec.comadd1 = QStringLiteral("PLOT 99");
    EXPECT_TRUE(correctCompany(session.app(), session.company(), session.userId, mine, rec));
    EXPECT_EQ(loadCompany(session.app(), QStringLiteral("001"))->comadd1, QStringLiteral("PLOT 99"));
}

// The same on the company master: the message, nothing saved, and the
// record shown as the other copy left it.
TEST_F(Correction, CompanyMasterSaysSoAndLoadsTheRecordAfresh)
{
    mb::test::ScriptedDialogs dialogs;
    frm000company screen(session.path());
    screen.show();
    screen.List1->setCurrentRow(0);
    screen.List1_Click();
    screen.Atext[2]->setText(QStringLiteral("PLOT 99"));
    otherRenames(QStringLiteral("ABC TEXTILES PVT LTD"));
    dialogs.answers = {mb::Answer::Yes};
    screen.CmdSave_Click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(1), mb::Outcome::changedByOtherMessage());
    EXPECT_EQ(screen.Atext[1]->Text(), QStringLiteral("ABC TEXTILES PVT LTD"));
    EXPECT_NE(screen.Atext[2]->Text(), QStringLiteral("PLOT 99"));
    EXPECT_TRUE(screen.editMode());
    EXPECT_EQ(appName(), QStringLiteral("ABC TEXTILES PVT LTD"));
}

// A correction killed between its two writes leaves the company's copy
// ahead of the application database's row; the next company choice brings
// the copy back to the row, so the two never disagree.
TEST_F(Correction, ACorrectionKilledBetweenItsWritesIsAlignedAtTheNextChoice)
{
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        onCompanyStepForTests([](CompanyStep step) {
            if (step == CompanyStep::CorrectedCopyWritten) {
                ::raise(SIGKILL);
            }
        });
        CompanyEdit e = load(otherApp, otherCompany);
        CompanyRecord rec = e.record;
        rec.comnm = QStringLiteral("HALF SAVED");
        (void)correctCompany(otherApp, otherCompany, session.userId, e, rec);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(copyName(), QStringLiteral("HALF SAVED"));
    EXPECT_EQ(appName(), QStringLiteral("ABC TEXTILES"));

    session.chooseAgain();
    EXPECT_EQ(mb::globals().CompanyName, QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(copyName(), QStringLiteral("ABC TEXTILES"));

    // The other way round (the row ahead of the copy), as an older build
    // could leave it: the copy follows the row.
    mb::data::exec(session.app(), QStringLiteral("UPDATE commst SET comnm = 'ROW AHEAD' WHERE comcd = '001'"));
    session.chooseAgain();
    EXPECT_EQ(mb::globals().CompanyName, QStringLiteral("ROW AHEAD"));
    EXPECT_EQ(copyName(), QStringLiteral("ROW AHEAD"));
}

// The company's database removed, or replaced by another file, while the
// program runs: a save would write to a file nobody opens again, so it is
// refused and nothing is written.
TEST_F(Correction, ASaveIntoARemovedOrReplacedDatabaseIsRefused)
{
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        session.chooseAgain();
        CompanyEdit mine = load(session.app(), session.company());
        const QString path = companyPath();
        const QString moved = path + QStringLiteral(".moved");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::rename(path + QLatin1String(suffix), moved + QLatin1String(suffix));
        }
        if (replaced) {
            QFile::copy(moved, path);
        }
        CompanyRecord rec = mine.record;
        rec.comnm = QStringLiteral("LOST");
        const mb::Outcome o = correctCompany(session.app(), session.company(), session.userId, mine, rec);
        EXPECT_EQ(o.kind, mb::Outcome::Kind::Refused);
        EXPECT_TRUE(o.message.contains(QStringLiteral("no longer at"))) << o.message.toStdString();
        EXPECT_EQ(appName(), QStringLiteral("ABC TEXTILES"));
        QFile::remove(path);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(path + QLatin1String(suffix));
            QFile::rename(moved + QLatin1String(suffix), path + QLatin1String(suffix));
        }
    }
}
