// The administration screens and the exit, driven offscreen.

#include "common/Globals.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Backup.h"
#include "signin/CompanyChoice.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/screens/Frm001Menu.h"
#include "signin/screens/Frm105Passchange.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "signin/screens/frmBackUp.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "AdminData.h"

using namespace mb::signin;
using mb::test::ScriptedDialogs;

namespace {

const char* const Screens[] = {"Frm105Passchange", "frm107UserRight", "frm000company", "frmBackUp"};

class AdminScreens : public ::testing::Test {
protected:
    mb::test::TestDataFolder data;
    ScriptedDialogs dialogs;
    int admin = 0;
    int ravi = 0;

    void SetUp() override
    {
        admin = mb::test::addTwoCompaniesAndAdmin(data);
        mb::data::Transaction tx(data.app());
        ravi = addUser(data.app(), makeUser(QStringLiteral("Ravi"), QStringLiteral("ravi99")));
        tx.commit();
        data.openCompany(QStringLiteral("001"));
        mb::globals().CompanyCode = QStringLiteral("001");
        signInAs(admin, QStringLiteral("ADMIN"), true);

        const QString folder = data.path();
        registerScreen(QStringLiteral("Frm105Passchange"), [] { return new Frm105Passchange; });
        registerScreen(QStringLiteral("frm107UserRight"), [] { return new frm107UserRight; });
        registerScreen(QStringLiteral("frm000company"), [folder] { return new frm000company(folder); });
        registerScreen(QStringLiteral("frmBackUp"), [] { return new frmBackUp; }, Placement::Separate);
    }

    void TearDown() override
    {
        for (const char* s : Screens) {
            screenRegistry().remove(QString::fromLatin1(s));
        }
    }

    static void signInAs(int id, const QString& name, bool isAdmin)
    {
        mb::globals().LoginUserId = id;
        mb::globals().UserName = name;
        mb::globals().IsAdmin = isAdmin;
    }

    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(AdminScreens, NewUserFormChecksAndAddsAUser)
{
    Frm001Menu menu;
    menu.entry(QStringLiteral("User"))->trigger();
    auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->FrameUser->isHidden());
    EXPECT_TRUE(form->FPchange->isHidden());
    EXPECT_EQ(form->TxtPWord->echoMode(), QLineEdit::Password);

    auto fill = [&](const char* name, const char* pw, const char* again) {
        form->TxtUName->setText(QString::fromLatin1(name));
        form->TxtPWord->setText(QString::fromLatin1(pw));
        form->TxtConform->setText(QString::fromLatin1(again));
        form->TxtName->setText(QStringLiteral("Mohan Lal"));
        form->TxtHintQ->setText(QStringLiteral("Town?"));
        form->TxtHintA->setText(QStringLiteral("Surat"));
        form->CmdNewUser->click();
    };
    struct Case {
        const char* name;
        const char* user;
        const char* pw;
        const char* again;
        const char* message; // nullptr: none
        bool added;
    };
    const Case cases[] = {
        {"confirmation differs", "Mohan", "abc12", "abc13", " MissMatch PassWord ", false},
        {"password of one character", "Mohan", "a", "a", nullptr, false},
        {"name taken in other capitals", "RAVI", "abc12", "abc12", "The user RAVI exists already.", false},
        {"complete", "Mohan", "abc12", "abc12", " New User Created... Now You Have To Give User Right ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        fill(c.user, c.pw, c.again);
        if (c.message) {
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
        }
        EXPECT_EQ(userIdOf(data.app(), QStringLiteral("Mohan")).has_value(), c.added);
    }
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::None);
    EXPECT_EQ(signIn(data.app(), QStringLiteral("mohan"), QStringLiteral("abc12")), ravi + 1);
}

TEST_F(AdminScreens, OwnPasswordChangeRefusesAWrongOldPasswordThenChangesAndCloses)
{
    signInAs(ravi, QStringLiteral("Ravi"), false);
    Frm001Menu menu;
    menu.show();
    menu.entry(QStringLiteral("Changepassword"))->trigger();
    auto* form = qobject_cast<Frm105Passchange*>(menu.openedScreen(QStringLiteral("Frm105Passchange")));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->FPchange->isHidden());
    EXPECT_TRUE(form->FrameUser->isHidden());
    // The frame in the main window holds the whole change frame, and offers
    // no minimise or maximise.
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(form->height(), form->FPchange->sizeHint().height());
    EXPECT_GE(frame->height(), form->height());
    EXPECT_FALSE(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    form->Text1->setText(QStringLiteral("RAVI99"));
    form->Text2->setText(QStringLiteral("newpass"));
    form->Text3->setText(QStringLiteral("newpass"));
    form->Command1->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("OLD PASSWORD NOT CARRECT "));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("PASSWORD"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);

    form->Text1->setText(QStringLiteral("ravi99"));
    form->Command1->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].title, QStringLiteral("PASSWORD CHENGED"));
    EXPECT_EQ(dialogs.asked[1].icon, mb::MsgIcon::Information);
    settle();
    EXPECT_EQ(menu.openedScreen(QStringLiteral("Frm105Passchange")), nullptr) << "the screen closed";
    EXPECT_EQ(signIn(data.app(), QStringLiteral("Ravi"), QStringLiteral("newpass")), ravi);
}

TEST_F(AdminScreens, NonAdministratorIsRefusedTheAdministrationScreens)
{
    signInAs(ravi, QStringLiteral("Ravi"), false);
    Frm001Menu menu;
    for (const char* entry : {"User", "UserRights", "compny"}) {
        SCOPED_TRACE(entry);
        dialogs.asked.clear();
        menu.entry(QString::fromLatin1(entry))->trigger();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, AdminOnlyText);
        EXPECT_EQ(dialogs.asked[0].title, AdminOnlyTitle);
        EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Critical);
    }
    EXPECT_TRUE(menu.mdiArea()->subWindowList().isEmpty());
    // His own password and the backup stay open to him.
    dialogs.asked.clear();
    menu.entry(QStringLiteral("Changepassword"))->trigger();
    menu.entry(QStringLiteral("Backup"))->trigger();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_NE(menu.openedScreen(QStringLiteral("Frm105Passchange")), nullptr);
    QWidget* backup = menu.openedScreen(QStringLiteral("frmBackUp"));
    ASSERT_NE(backup, nullptr);
    backup->close();
}

TEST_F(AdminScreens, RightsScreenShowsAndSavesTheRightsOfAUserInTheOpenCompany)
{
    {
        mb::data::Transaction tx(data.app());
        grantModule(data.app(), ravi, QStringLiteral("002"), 1, true);
        tx.commit();
    }
    frm107UserRight screen;
    EXPECT_EQ(screen.ComUName->count(), 2);
    EXPECT_EQ(screen.SSTab1->count(), 6);
    EXPECT_TRUE(screen.ChYN[3]->isHidden());
    EXPECT_TRUE(screen.LaYN[17]->isHidden());
    EXPECT_EQ(screen.LaYN[0]->text(), QStringLiteral("NO"));

    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("Ravi")));
    screen.ComUName_Click();
    for (int i = 0; i < 19; ++i) {
        EXPECT_FALSE(screen.Chk1[i]->isChecked()) << "no rights in the open company; module " << i;
    }
    screen.Chk1[0]->setChecked(true);
    screen.ChYN[0]->setChecked(true);
    EXPECT_EQ(screen.LaYN[0]->text(), QStringLiteral("Yes"));
    screen.Chk1[4]->setChecked(true);
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("User Rights Updated"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Information);

    const auto rights = loadRights(data.app(), ravi, QStringLiteral("001"));
    EXPECT_EQ(findModuleRight(rights, 0), std::optional<bool>(true));
    EXPECT_EQ(findModuleRight(rights, 4), std::optional<bool>(false));
    EXPECT_EQ(rights.size(), 2);
    for (const auto& r : rights) {
        if (mb::moduleNumber(r.Modul) == 4) {
            EXPECT_EQ(r.YN, QStringLiteral("NO")) << "its edit box was never ticked";
        }
    }
    EXPECT_EQ(loadRights(data.app(), ravi, QStringLiteral("002")).size(), 1) << "another company untouched";

    // Choosing the administrator shows his rows; choosing Ravi again his.
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("ADMIN")));
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[18]->isChecked());
    EXPECT_TRUE(screen.ChYN[18]->isChecked());
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("Ravi")));
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[4]->isChecked());
    EXPECT_FALSE(screen.Chk1[18]->isChecked());

    // A "yes" in small letters gives no edit right: its box is shown unticked.
    // Unticking the ticked edit box of module 0 makes its label read "No".
    mb::data::exec(data.app(), QStringLiteral("INSERT INTO UserRight (UserID, Modul, YN, CompID) "
                                              "VALUES (?, ' 6Account Master', 'yes', '001')"),
                   {ravi});
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[6]->isChecked());
    EXPECT_FALSE(screen.ChYN[6]->isChecked());
    ASSERT_TRUE(screen.ChYN[0]->isChecked());
    screen.ChYN[0]->setChecked(false);
    screen.CmdSave->click();
    for (const auto& r : loadRights(data.app(), ravi, QStringLiteral("001"))) {
        if (mb::moduleNumber(r.Modul) == 0) {
            EXPECT_EQ(r.YN, QStringLiteral("No")) << "ticked, then unticked";
        }
    }
}

TEST_F(AdminScreens, CompanyMasterCorrectsTheOpenCompanyAndAddsANewOne)
{
    frm000company screen(data.path());
    ASSERT_EQ(screen.List1->count(), 1);
    screen.List1->setCurrentRow(0);
    screen.List1_Click();
    EXPECT_TRUE(screen.editMode());
    EXPECT_TRUE(screen.Atext[26]->isReadOnly());
    EXPECT_EQ(screen.Atext[26]->text(), QStringLiteral("001"));
    screen.Atext[2]->setText(QStringLiteral("Ring Road, Surat"));
    screen.Atext[28]->setText(QStringLiteral("18.5"));
    dialogs.answers = {mb::Answer::Yes};
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Want to Save Change ......?.?.?"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("EDIT ENTRY SAVE...???"));
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral(" EDIT ENTRY SAVED...! "));
    for (const QSqlDatabase& db : {data.app(), data.company()}) {
        const auto rec = loadCompany(db, QStringLiteral("001"));
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->comadd1, QStringLiteral("Ring Road, Surat"));
        EXPECT_DOUBLE_EQ(rec->GstPer, 18.5);
        EXPECT_EQ(rec->comadd2, QStringLiteral(" "));
    }
    EXPECT_FALSE(screen.editMode()) << "back to a new entry";

    struct Case {
        const char* name;
        const char* code;
        const char* says;
    };
    const Case refused[] = {
        {"code in use", "002", "already in use"},
        {"two digits", "04", "three digits"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        dialogs.asked.clear();
        dialogs.answers = {mb::Answer::Yes};
        screen.CmdNew_Click();
        screen.Atext[1]->setText(QStringLiteral("NEW MILLS"));
        screen.Atext[26]->setText(QString::fromLatin1(c.code));
        screen.CmdSave->click();
        ASSERT_FALSE(dialogs.asked.empty());
        EXPECT_TRUE(dialogs.asked.back().text.contains(QLatin1String(c.says))) << dialogs.asked.back().text.toStdString();
    }
    EXPECT_FALSE(QDir(data.path()).exists(QStringLiteral("04")));

    dialogs.asked.clear();
    dialogs.answers = {mb::Answer::Yes};
    screen.CmdNew_Click();
    screen.Atext[1]->setText(QStringLiteral("NEW MILLS"));
    screen.Atext[26]->setText(QStringLiteral("003"));
    screen.Atext[20]->setText(QStringLiteral("Y"));
    screen.Atext[16]->setText(QStringLiteral("3"));
    screen.DTPicker1->setDate(QDate(2027, 4, 1));
    screen.DTPicker2->setDate(QDate(2028, 3, 31));
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral(" NEW ENTRY SAVED...! "));
    bool listed = false;
    for (const auto& e : listCompanies(data.app(), admin, false).entries) {
        listed = listed || e.code == QLatin1String("003");
    }
    EXPECT_TRUE(listed);
    const ChoiceResult opened = chooseCompany(data.path(), QStringLiteral("003"), admin, true);
    EXPECT_EQ(opened.outcome, ChoiceResult::Outcome::Opened) << opened.message.toStdString();
    EXPECT_EQ(mb::globals().PeriodTo, QDate(2028, 3, 31));
}

TEST_F(AdminScreens, CompanyMasterEnterGoesFromTheRegistrationToThePeriodAndOnToHsn)
{
    frm000company screen(data.path());
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    struct Step {
        const char* from;
        QWidget* start;
        QWidget* next;
    };
    const Step steps[] = {
        {"REG No.: to the first picker", screen.Atext[17], screen.DTPicker1},
        {"first picker moves on", screen.DTPicker1, screen.DTPicker2},
        {"second picker to HSN CODE.:", screen.DTPicker2, screen.Atext[18]},
        {"Address : moves on", screen.Atext[2], screen.Atext[3]},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        s.start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s.next);
    }
}

TEST_F(AdminScreens, BackupScreenReportsCompletionOnlyForAnArchiveThatReadsBack)
{
    QTemporaryDir target;
    frmBackUp screen;
    dialogs.paths = {target.path()};
    screen.cmdFolder->click();
    EXPECT_EQ(QDir::fromNativeSeparators(screen.Dir1->text()), target.path());
    screen.cmdBackUp->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("Backup Complete"));
    EXPECT_EQ(dialogs.asked[1].icon, mb::MsgIcon::Information);
    const QStringList archives = QDir(target.path()).entryList({QStringLiteral("*.zip")});
    ASSERT_EQ(archives.size(), 1);
    const QString restored = target.filePath(QStringLiteral("restored.db"));
    extractBackup(target.filePath(archives[0]), QStringLiteral("#ToBaRnE@764"), restored);
    EXPECT_TRUE(screen.isEnabled());

    // An archive that cannot be written: the failure is shown and the
    // company database stays open.
    screen.Dir1->setText(QStringLiteral("/proc"));
    screen.cmdBackUp->click();
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_TRUE(dialogs.asked[2].text.startsWith(QStringLiteral("The archive /proc/")));
    EXPECT_TRUE(dialogs.asked[2].text.endsWith(QStringLiteral(" (BackUp Not complete) Try Later ")));
    EXPECT_TRUE(screen.isEnabled());
    EXPECT_EQ(mb::data::scalar(mb::data::companyDb(), QStringLiteral("SELECT comnm FROM commst"))->toString(),
              QStringLiteral("ABC TEXTILES"));
}

TEST_F(AdminScreens, ExitEmptiesTheWorkFoldersAndAsksForABackup)
{
    struct Case {
        const char* name;
        mb::Answer answer;
        bool ends;
    };
    const Case cases[] = {
        {"No ends", mb::Answer::No, true},
        {"Cancel ends", mb::Answer::Cancel, true},
        {"Yes opens the backup", mb::Answer::Yes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir work;
        QDir(work.path()).mkpath(QStringLiteral("TempDir"));
        QDir(work.path()).mkpath(QStringLiteral("Temp1"));
        mb::globals().TempDir = work.filePath(QStringLiteral("TempDir"));
        mb::globals().TempFolder = work.filePath(QStringLiteral("Temp1"));
        for (const QString& f : {work.filePath(QStringLiteral("TempDir/r1.txt")),
                                 work.filePath(QStringLiteral("Temp1/PChal.txt"))}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialogs.asked.clear();
        dialogs.answers = {c.answer};
        Frm001Menu menu;
        QSignalSpy exit(&menu, &Frm001Menu::exitRequested);
        menu.entry(QStringLiteral("exitMENU"))->trigger();
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Backup Data ? "));
        EXPECT_EQ(dialogs.asked[0].buttons, mb::MsgButtons::YesNoCancel);
        EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Question);
        EXPECT_TRUE(QDir(mb::globals().TempDir).isEmpty());
        EXPECT_TRUE(QDir(mb::globals().TempFolder).isEmpty());
        EXPECT_EQ(exit.count(), c.ends ? 1 : 0);
        QWidget* backup = menu.openedScreen(QStringLiteral("frmBackUp"));
        EXPECT_EQ(backup != nullptr, !c.ends);
        if (backup) {
            backup->close();
        }
    }
}
