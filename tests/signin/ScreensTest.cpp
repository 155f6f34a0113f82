// The road from sign-in to the main window, driven offscreen.

#include "common/Globals.h"
#include "data/Transaction.h"
#include "common/StartUp.h"
#include "data/Schema.h"
#include "signin/CompanyChoice.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/screens/Frm001Compney.h"
#include "signin/screens/frm900Login.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mb::signin;
using mb::test::ScriptedDialogs;

namespace {

// Two companies: 001 marked for the list, 002 not. ADMIN has rights in 001
// only; RAVI (a plain user) in 002 only; NEWBIE nowhere.
class Road : public ::testing::Test {
protected:
    // The fixture's data folder, which gives the tests its path and its application database
    // through data.path() and data.app().
    mb::test::TestDataFolder data;
    ScriptedDialogs dialogs;
    // Ids that addUser returns in SetUp for the three users, used later to sign in, list companies
    // or choose one as each of them.
    int admin = 0, ravi = 0, newbie = 0;

    void SetUp() override
    {
        // Called before makeUser hashes the three passwords below.
        useMinimalHashCostForTests();
        // The "Y" here and the "N" for 002 are what the listing tests depend on: without Show All,
        // only 001 is listed, and only for users with rights in it.
        data.addCompany({QStringLiteral("001"), QStringLiteral("ABC TEXTILES"), QDate(2026, 4, 1), QDate(2027, 3, 31),
                         QStringLiteral("Y"), QStringLiteral("2"), QStringLiteral("ABC"), QString()});
        data.addCompany({QStringLiteral("002"), QStringLiteral("XYZ SPINNERS"), QDate(2025, 4, 1), QDate(2026, 3, 31),
                         QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("XYZ"), QString()});
        // The users and their rights are written under one transaction and committed at the end of
        // SetUp.
        mb::data::Transaction tx(data.app());
        admin = add(QStringLiteral("ADMIN"), QStringLiteral("Boss1"), AdminGroup);
        ravi = add(QStringLiteral("Ravi"), QStringLiteral("ravi'9"), UserGroup);
        newbie = add(QStringLiteral("NEWBIE"), QStringLiteral("n"), UserGroup);
        // RAVI gets two rows in 002 and ADMIN one in 001. Those counts are the RightsArray sizes
        // checked after each company is chosen.
        grantModule(data.app(), admin, QStringLiteral("001"), 6, true);
        grantModule(data.app(), ravi, QStringLiteral("002"), 6, false);
        grantModule(data.app(), ravi, QStringLiteral("002"), 18, true);
        tx.commit();
    }

    // Builds the user with makeUser and returns the id that addUser gives back.
    int add(const QString& name, const QString& password, const QString& group)
    {
        return addUser(data.app(), makeUser(name, password, group));
    }

    // Writes the id and name straight into the globals, with no password check, so the
    // company-choice tests begin as if that user had signed in.
    void signInAs(int id, const QString& name)
    {
        mb::globals().LoginUserId = id;
        mb::globals().UserName = name;
    }

    // Reads column 2 of each row, or an empty string for a row with no item. So the empty row
    // below the list appears as QString(); the administrator's marked list reads {"001", ""}.
    static QStringList codes(const QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const auto* item = grid->item(r, 2);
            out.append(item ? item->text() : QString());
        }
        return out;
    }
};

} // namespace

TEST_F(Road, SignInFailsWithTheMessageThenPasses)
{
    frm900Login login(data.path());
    QSignalSpy signedIn(&login, &frm900Login::signedIn);
    // One entry for each of the three users added in SetUp.
    EXPECT_EQ(login.ComUName->count(), 3);

    // The user was added as "Ravi", and a lower-case name is accepted on the second try. The
    // upper-cased password is refused here, so only the password's case matters.
    login.ComUName->setEditText(QStringLiteral("ravi"));
    login.txtPassword->setText(QStringLiteral("RAVI'9"));
    login.cmdOK->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Invalid Password, try again!"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Login"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::None);
    // After the refusal the whole password is selected, so the next typing replaces it.
    EXPECT_EQ(login.txtPassword->selectedText(), QStringLiteral("RAVI'9"));
    EXPECT_EQ(signedIn.count(), 0);
    EXPECT_TRUE(mb::globals().UserName.isEmpty());

    login.txtPassword->setText(QStringLiteral("ravi'9"));
    // Shown only for the second try, which goes through a key press instead of cmdOK->click().
    login.show();
    QTest::keyClick(login.txtPassword, Qt::Key_Return); // Enter presses OK
    EXPECT_EQ(signedIn.count(), 1);
    EXPECT_EQ(mb::globals().UserName, QStringLiteral("ravi")) << "the name as typed";
    EXPECT_EQ(mb::globals().LoginUserId, ravi);
}

TEST_F(Road, EscapeOnTheSignInDoesWhatCancelDoes)
{
    frm900Login login(data.path());
    QSignalSpy cancelled(&login, &frm900Login::cancelled);
    login.show();
    QApplication::setActiveWindow(&login);
    // Waits for activation so that QApplication::focusWidget() is a widget of the login when
    // Escape is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1) << "the program ends instead of running on without a window";
    EXPECT_FALSE(login.isVisible());
    // The greeting's timer is stopped as well, not only the window hidden.
    EXPECT_FALSE(login.Timer1->isActive());
}

TEST_F(Road, GreetingSwingsAndThePasswordPromptChanges)
{
    frm900Login login(data.path());
    EXPECT_TRUE(login.windowTitle().startsWith(QStringLiteral("Wel-Come")));
    // Timer1_Timer is called directly instead of waiting on the timer, so the title and prompt
    // depend only on the number of ticks.
    for (int tick = 0; tick < 40; ++tick) {
        login.Timer1_Timer();
    }
    // t is then 16.4: 100 sin(1.6) is 99.9..., 99 blanks.
    EXPECT_TRUE(login.windowTitle().startsWith(QString(99, QLatin1Char(' ')) + QStringLiteral("Wel")));
    EXPECT_EQ(login.lblLabels[1]->text(), QStringLiteral("&Password:"));
    // Forty more ticks, eighty in all, and the prompt label has changed.
    for (int tick = 0; tick < 40; ++tick) {
        login.Timer1_Timer();
    }
    EXPECT_EQ(login.lblLabels[1]->text(), QStringLiteral("Password :"));
    EXPECT_LE(login.swing(), 30.0);
}

TEST_F(Road, CompanyListsByRightsAndShowAll)
{
    struct Case {
        const char* who;
        int id;
        bool showAll;
        QStringList listed;
    };
    const Case cases[] = {
        {"administrator, marked companies", admin, false, {QStringLiteral("001")}},
        {"administrator, all companies", admin, true, {QStringLiteral("002"), QStringLiteral("001")}},
        {"user with rights in the unmarked company", ravi, false, {}},
        {"the same user after Show All Company", ravi, true, {QStringLiteral("002")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // accessDenied is false in all four cases, including RAVI's empty list without Show All:
        // an empty list is not a denial.
        const CompanyList list = listCompanies(data.app(), c.id, c.showAll);
        EXPECT_FALSE(list.accessDenied);
        QStringList got;
        for (const auto& e : list.entries) {
            got.append(e.code);
        }
        EXPECT_EQ(got, c.listed);
    }
    // NEWBIE has no rights rows anywhere, so even Show All gives a denial.
    EXPECT_TRUE(listCompanies(data.app(), newbie, true).accessDenied);
    const auto entries = listCompanies(data.app(), admin, false).entries;
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("ABC TEXTILES"));
    // From per1 2026-04-01 and per2 2027-03-31: five blanks, then "Apr - 26 To Mar - 27".
    EXPECT_EQ(entries[0].period, QStringLiteral("     Apr - 26 To Mar - 27"));
}

TEST_F(Road, NoCompanyMarkedListsAllAtOnce)
{
    // With no company marked, RAVI's listing without Show All still holds his one company, 002, as
    // Show All would.
    data.exec(data.app(), QStringLiteral("UPDATE commst SET \"range\" = 'N'"));
    EXPECT_EQ(listCompanies(data.app(), ravi, false).entries.size(), 1);
}

TEST_F(Road, CompanyChoiceScreenShowsListAndShowAll)
{
    signInAs(admin, QStringLiteral("ADMIN"));
    Frm001Compney choice(data.path());
    // The grant is decided in the constructor, before the screen is shown.
    ASSERT_TRUE(choice.accessGranted());
    EXPECT_TRUE(mb::globals().IsAdmin);
    EXPECT_EQ(codes(choice.MSF), (QStringList{QStringLiteral("001"), QString()})) << "one empty row below the list";
    EXPECT_EQ(choice.MSF->currentRow(), 0);
    // A click on Label3 acts as Show All: 002 is added above 001, and the empty row stays last.
    QTest::mouseClick(choice.Label3, Qt::LeftButton);
    EXPECT_EQ(codes(choice.MSF), (QStringList{QStringLiteral("002"), QStringLiteral("001"), QString()}));
}

TEST_F(Road, UserWithoutRightsIsDeniedBeforeTheScreenShows)
{
    signInAs(newbie, QStringLiteral("NEWBIE"));
    Frm001Compney choice(data.path());
    // The constructor itself asks the one "Access Denied" question, so the screen never needs to
    // be shown.
    EXPECT_FALSE(choice.accessGranted());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Access Denied"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("ADMIN"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);
}

TEST_F(Road, EnterOnACompanyOpensItAndTheMainWindow)
{
    signInAs(ravi, QStringLiteral("ravi"));
    Frm001Compney choice(data.path());
    QSignalSpy opened(&choice, &Frm001Compney::companyOpened);
    QTest::mouseClick(choice.Label3, Qt::LeftButton);
    ASSERT_EQ(codes(choice.MSF), (QStringList{QStringLiteral("002"), QString()}));
    // After Show All the current row is 1, the empty one, which is where the first Return is
    // pressed.
    EXPECT_EQ(choice.MSF->currentRow(), 1);
    QTest::keyClick(choice.MSF, Qt::Key_Return);
    EXPECT_EQ(opened.count(), 0) << "Enter on the empty row does nothing";

    choice.MSF->setCurrentCell(0, 0);
    QTest::keyClick(choice.MSF, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    const auto& g = mb::globals();
    EXPECT_EQ(g.CompanyCode, QStringLiteral("002"));
    EXPECT_EQ(g.CompanyName, QStringLiteral("XYZ SPINNERS"));
    EXPECT_EQ(g.PeriodFrom, QDate(2025, 4, 1));
    EXPECT_EQ(g.CompanyRange, QStringLiteral("II"));
    // The company name followed by its code: "XYZ SPINNERS" then "002".
    EXPECT_EQ(g.SettingsAppName, QStringLiteral("XYZ SPINNERS002"));
    EXPECT_EQ(g.RightsArray.size(), 2);
    // The company connection now points at the database in the 002 folder of the data folder.
    EXPECT_TRUE(mb::data::companyDb().databaseName().endsWith(QStringLiteral("002/dataacc.db")));
}

TEST_F(Road, RefusalsKeepTheUserOnTheChoice)
{
    // Company 003 has a record but no folder is made for it; the first case relies on this.
    data.exec(data.app(), QStringLiteral("INSERT INTO commst (comcd, comnm, per1, per2) VALUES ('003', 'GONE', "
                                         "'2026-04-01', '2027-03-31')"));
    struct Case {
        const char* what;
        QString code;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"company folder missing", QStringLiteral("003"), [] {}},
        {"no period in the company's record", QStringLiteral("001"),
         [this] {
             // Clears per1 in the application's record of 001 and then, through data.openCompany,
             // in 001's own database.
             data.exec(data.app(), QStringLiteral("UPDATE commst SET per1 = NULL WHERE comcd = '001'"));
             data.openCompany(QStringLiteral("001"));
             data.exec(data.company(), QStringLiteral("UPDATE commst SET per1 = NULL"));
             // Points the company connection back at the application database, where the check
             // after each choice expects it to be.
             mb::data::openDatabase(mb::data::CompanyDbName, mb::data::appDb().databaseName(),
                                    mb::data::DbKind::Application);
         }},
        {"a code that is a path", QStringLiteral("../001"), [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        // The last argument is true for ADMIN here and false for RAVI below.
        const ChoiceResult r = chooseCompany(data.path(), c.code, admin, true);
        EXPECT_EQ(r.outcome, ChoiceResult::Outcome::Refused);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(mb::data::companyDb().databaseName(), mb::data::appDb().databaseName())
            << "the company connection stays where it was";
    }
}

TEST_F(Road, RightsAreLoadedAfreshAtEveryChoice)
{
    // A user outside ADMIN without rows in the company: the program ends.
    ChoiceResult r = chooseCompany(data.path(), QStringLiteral("001"), ravi, false);
    // RAVI has no rows in 001 and the last argument is false, so the outcome is EndProgram with
    // this message and no title.
    EXPECT_EQ(r.outcome, ChoiceResult::Outcome::EndProgram);
    EXPECT_EQ(r.message, QStringLiteral("Access Denaid..  Call Admin"));
    EXPECT_TRUE(r.title.isEmpty());

    // An administrator may enter a company without rows, with no rights of
    // the company chosen before.
    ASSERT_EQ(chooseCompany(data.path(), QStringLiteral("001"), admin, true).outcome, ChoiceResult::Outcome::Opened);
    // ADMIN's one row in 001 is loaded.
    EXPECT_EQ(mb::globals().RightsArray.size(), 1);
    ASSERT_EQ(chooseCompany(data.path(), QStringLiteral("002"), admin, true).outcome, ChoiceResult::Outcome::Opened);
    // Choosing 002 next leaves RightsArray empty, so 001's row is not carried over.
    EXPECT_TRUE(mb::globals().RightsArray.isEmpty());
}

// A company's first opening with this build brings its database up to
// date, which takes a while for a large company: the choice shows so while
// the upgrade runs, and shows nothing for a company already current.
TEST_F(Road, ACompanyBroughtUpToDateAtItsOpeningIsShownWhileItIs)
{
    signInAs(admin, QStringLiteral("ADMIN"));
    {
        // Company 001 as the build before left it, its lots holding a letter
        // that build folded otherwise.
        const QString older = QStringLiteral("older");
        // Opened under its own connection name, so the fixture's connections stay as they were.
        const QSqlDatabase db = mb::data::openDatabase(older, mb::companyDbPath(data.path(), QStringLiteral("001")),
                                                       mb::data::DbKind::Company);
        // Two hundred lots, each with a ẞ in its name.
        for (int i = 1; i <= 200; ++i) {
            mb::data::exec(db, QStringLiteral("INSERT INTO lotmst (lot) VALUES (?)"),
                           {QString::fromUtf8("STRAẞE-%1").arg(i)});
        }
        // Marks the database with an older schema version, so the next opening upgrades it.
        mb::data::exec(db, QStringLiteral("PRAGMA user_version = 59"));
        mb::data::closeDatabase(older);
    }
    // The first pass upgrades 001; the second finds it already current.
    for (const bool upgraded : {true, false}) {
        SCOPED_TRACE(upgraded ? "first opening" : "opened again");
        Frm001Compney choice(data.path());
        QSignalSpy opened(&choice, &Frm001Compney::companyOpened);
        choice.show();
        choice.MSF->setCurrentCell(0, 0);
        // Runs as soon as the program draws its windows: during the
        // upgrade, or after the choice where there is none.
        QString shown;
        // A zero-delay single shot runs at the first event processing. That is inside the upgrade
        // if it processes events while its dialog shows; otherwise it is at processEvents below.
        QTimer::singleShot(0, &choice, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                    shown = p->windowTitle() + QLatin1Char('|') + p->labelText();
                }
            }
        });
        choice.OK_Click();
        // Gives the single shot its turn when no upgrade ran it during OK_Click.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.count(), 1);
        EXPECT_EQ(shown, upgraded ? QStringLiteral("Company|Company 001 is being brought up to date for this build of "
                                                   "the program.\nThis is done once, at its first opening; it may "
                                                   "take a minute.")
                                  : QString());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(qobject_cast<QProgressDialog*>(w)) << "gone once the company is open";
        }
    }
    // After both passes the company database opened last, 001, is at the current schema version.
    EXPECT_EQ(mb::data::schemaVersion(mb::data::companyDb()), mb::data::currentSchemaVersion(mb::data::DbKind::Company));
}

// Escape (or the close box) on the company choice ends the program as on
// the sign-in: closing only this window would leave the program running
// with nothing to click. Choosing a company closes it without ending.
TEST_F(Road, EscapeOnTheCompanyChoiceEndsTheProgram)
{
    signInAs(admin, QStringLiteral("ADMIN"));
    {
        // Each choice is built in its own block, so the first is destroyed before the second is
        // made.
        Frm001Compney choice(data.path());
        QSignalSpy ended(&choice, &Frm001Compney::endProgram);
        choice.show();
        QApplication::setActiveWindow(&choice);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&choice));
        // Escape goes to the focused widget, as a key pressed by the user would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(ended.count(), 1);
    }
    {
        Frm001Compney choice(data.path());
        QSignalSpy ended(&choice, &Frm001Compney::endProgram);
        QSignalSpy opened(&choice, &Frm001Compney::companyOpened);
        choice.show();
        choice.MSF->setCurrentCell(0, 0);
        choice.OK_Click();
        EXPECT_EQ(opened.count(), 1);
        // Choosing a company hides the window without emitting endProgram.
        EXPECT_FALSE(choice.isVisible());
        EXPECT_EQ(ended.count(), 0) << "a company chosen goes on to the main window";
    }
}
