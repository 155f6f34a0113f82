// The administration screens (rights, company master, backup), driven
// offscreen on a signed-in session.

#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Administration.h"
#include "signin/Backup.h"
#include "signin/CompanyChoice.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "signin/screens/frm000company.h"
#include "signin/screens/frm107UserRight.h"
#include "signin/screens/frmBackUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"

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
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using namespace mb::signin;
using mb::test::ScriptedDialogs;

namespace {

// ADMIN signed in with company 001 open; a second company 002 and a second
// user Ravi, without rights.
class AdminScreens : public ::testing::Test {
protected:
    // Declared before admin, because members are initialised in declaration order and admin reads
    // session.userId.
    mb::test::TestSession session;
    ScriptedDialogs dialogs;
    int admin = session.userId;
    // Set in SetUp. Zero until then.
    int ravi = 0;

    void SetUp() override
    {
        // A second company 002 is added next to the open 001, so the rights and company checks
        // have another company to keep apart.
        session.data.addCompany({.code = QStringLiteral("002"), .name = QStringLiteral("XYZ SPINNERS"),
                                 .from = QDate(2025, 4, 1), .to = QDate(2026, 3, 31), .tarrifno = QStringLiteral("2"),
                                 .plano = QStringLiteral("XYZ")});
        // Ravi starts with no rights in any company.
        ravi = session.addUser(QStringLiteral("Ravi"), QStringLiteral("ravi99"));
    }

    QSqlDatabase app() const { return session.app(); }
    QSqlDatabase company() const { return session.company(); }
};

} // namespace

TEST_F(AdminScreens, RightsScreenShowsAndSavesTheRightsOfAUserInTheOpenCompany)
{
    {
        mb::data::Transaction tx(app());
        // A right in company 002 is stored before the screen is built. The screen must not show it
        // while 001 is open, and it must still be there after the save.
        grantModule(app(), ravi, QStringLiteral("002"), 1, true);
        tx.commit();
    }
    frm107UserRight screen;
    // The list holds the two users, ADMIN and Ravi.
    EXPECT_EQ(screen.ComUName->count(), 2);
    EXPECT_EQ(screen.SSTab1->count(), 6);
    EXPECT_TRUE(screen.ChYN[3]->isHidden());
    EXPECT_TRUE(screen.LaYN[17]->isHidden());
    EXPECT_EQ(screen.LaYN[0]->text(), QStringLiteral("NO"));

    // The user is chosen by name, and ComUName_Click is then called to load that user's rows for
    // company 001.
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("Ravi")));
    screen.ComUName_Click();
    // The screen has 19 modules, numbered 0 to 18.
    for (int i = 0; i < 19; ++i) {
        EXPECT_FALSE(screen.Chk1[i]->isChecked()) << "no rights in the open company; module " << i;
    }
    // Module 0 gets the right and its edit box, so its label turns to "Yes". Module 4 gets only
    // the right.
    screen.Chk1[0]->setChecked(true);
    screen.ChYN[0]->setChecked(true);
    EXPECT_EQ(screen.LaYN[0]->text(), QStringLiteral("Yes"));
    screen.Chk1[4]->setChecked(true);
    // A save asks no question. It shows a single information message.
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("User Rights Updated"));
    EXPECT_EQ(dialogs.asked[0].icon, mb::MsgIcon::Information);

    // After the save, company 001 holds exactly two rows for Ravi: module 0 with the edit right
    // and module 4 without it. findModuleRight gives an empty optional for a module with no row.
    const auto rights = loadRights(app(), ravi, QStringLiteral("001"));
    EXPECT_EQ(findModuleRight(rights, 0), std::optional<bool>(true));
    EXPECT_EQ(findModuleRight(rights, 4), std::optional<bool>(false));
    EXPECT_EQ(rights.size(), 2);
    for (const auto& r : rights) {
        // An edit box that was never ticked is stored as "NO" in capitals, whereas a box ticked
        // and then unticked is stored as "No" (checked below).
        if (mb::moduleNumber(r.Modul) == 4) {
            EXPECT_EQ(r.YN, QStringLiteral("NO")) << "its edit box was never ticked";
        }
    }
    // The save replaces only the rows of the open company.
    EXPECT_EQ(loadRights(app(), ravi, QStringLiteral("002")).size(), 1) << "another company untouched";

    // Choosing the administrator shows his rows; choosing Ravi again his.
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("ADMIN")));
    // ADMIN holds every module with its edit right, up to module 18.
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[18]->isChecked());
    EXPECT_TRUE(screen.ChYN[18]->isChecked());
    // Choosing Ravi again reloads from the table. Module 4, as saved, is shown ticked, and nothing
    // of ADMIN's is left over.
    screen.ComUName->setCurrentIndex(screen.ComUName->findText(QStringLiteral("Ravi")));
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[4]->isChecked());
    EXPECT_FALSE(screen.Chk1[18]->isChecked());

    // A "yes" in small letters gives no edit right: its box is shown unticked.
    // Unticking the ticked edit box of module 0 makes its label read "No".
    mb::data::exec(app(), QStringLiteral("INSERT INTO UserRight (UserID, Modul, YN, CompID) "
                                              "VALUES (?, ' 6Account Master', 'yes', '001')"),
                   {ravi});
    // The row was inserted after the screen loaded, so the click must read the table again to show
    // module 6.
    screen.ComUName_Click();
    EXPECT_TRUE(screen.Chk1[6]->isChecked());
    EXPECT_FALSE(screen.ChYN[6]->isChecked());
    ASSERT_TRUE(screen.ChYN[0]->isChecked());
    // Module 0's edit box was loaded ticked; unticking it is what produces the "No" below.
    screen.ChYN[0]->setChecked(false);
    screen.CmdSave->click();
    for (const auto& r : loadRights(app(), ravi, QStringLiteral("001"))) {
        if (mb::moduleNumber(r.Modul) == 0) {
            EXPECT_EQ(r.YN, QStringLiteral("No")) << "ticked, then unticked";
        }
    }
}

TEST_F(AdminScreens, CompanyMasterCorrectsTheOpenCompanyAndAddsANewOne)
{
    // List1 holds one entry here, and row 0 is company 001.
    frm000company screen(session.path());
    ASSERT_EQ(screen.List1->count(), 1);
    screen.List1->setCurrentRow(0);
    screen.List1_Click();
    // While a company is corrected, its code box (26) is locked, so the code cannot change.
    EXPECT_TRUE(screen.editMode());
    EXPECT_TRUE(screen.Atext[26]->Locked());
    EXPECT_EQ(screen.Atext[26]->Text(), QStringLiteral("001"));
    // Atext[2] is the first address line and Atext[28] the GST rate, as the record read back
    // shows.
    screen.Atext[2]->setText(QStringLiteral("Ring Road, Surat"));
    screen.Atext[28]->setText(QStringLiteral("18.5"));
    // The scripted Yes answers the confirming question. The save then shows two dialogs: the
    // question and the saved notice.
    dialogs.answers = {mb::Answer::Yes};
    screen.CmdSave->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("Want to Save Change ......?.?.?"));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("EDIT ENTRY SAVE...???"));
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral(" EDIT ENTRY SAVED...! "));
    // The correction is written to both the app database and the company database. A field the row
    // never held stays NULL rather than becoming empty.
    for (const QSqlDatabase& db : {app(), company()}) {
        const auto rec = loadCompany(db, QStringLiteral("001"));
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->comadd1, QStringLiteral("Ring Road, Surat"));
        EXPECT_DOUBLE_EQ(rec->GstPer, 18.5);
        EXPECT_TRUE(rec->comadd2.isNull()) << "a field the row never held stays so";
    }
    EXPECT_FALSE(screen.editMode()) << "back to a new entry";

    struct Case {
        const char* name;
        const char* code;
        const char* says;
    };
    // Two codes the save must refuse: one held by company 002, and one with only two digits.
    const Case refused[] = {
        {"code in use", "002", "already in use"},
        {"two digits", "04", "three digits"},
    };
    // Each refused code is tried on a fresh new entry with a name filled in. The last dialog must
    // name the reason.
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
    // A refused code leaves no folder under the data path.
    EXPECT_FALSE(QDir(session.path()).exists(QStringLiteral("04")));

    dialogs.asked.clear();
    dialogs.answers = {mb::Answer::Yes};
    // A complete new company 003 with its period. Box 16 takes the order number, which must be
    // digits, as the refusals below show.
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
    // The new company is listed for the administrator. Opening it sets the global period end from
    // the second picker.
    for (const auto& e : listCompanies(app(), admin, false).entries) {
        listed = listed || e.code == QLatin1String("003");
    }
    EXPECT_TRUE(listed);
    const ChoiceResult opened = chooseCompany(session.path(), QStringLiteral("003"), admin, true);
    EXPECT_EQ(opened.outcome, ChoiceResult::Outcome::Opened) << opened.message.toStdString();
    EXPECT_EQ(mb::globals().PeriodTo, QDate(2028, 3, 31));
}

// What the save would refuse is said before the question, with the caret
// in the box it names: a company corrected or new is never asked "Want to
// Save Change" for a save that then refuses, and nothing is stored.
TEST_F(AdminScreens, CompanyMasterRefusesBeforeItAsksWhetherToSave)
{
    frm000company screen(session.path());
    // The screen must be shown and active for the focus checks to mean anything.
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The widget the caret lands in, which is a field's focus proxy when it has one.
    const auto keys = [](QWidget* w) { return w->focusProxy() ? w->focusProxy() : w; };
    const QString badGstin = QStringLiteral("24ABCDE");
    // A precondition: this GSTIN must fail its check, and its refusal text is the message expected
    // below.
    ASSERT_TRUE(gstinRefusal(badGstin));
    struct Case {
        const char* name;
        bool isNew;
        int box;          // the Atext typed into
        const char* text; // what is typed there
        QString says;
        int focused; // the Atext the caret is put in
    };
    const Case cases[] = {
        {"corrected, GST (%) above 100", false, 28, "150", QStringLiteral("GST (%) must be a number from 0 to 100."), 28},
        {"corrected, a GSTIN that fails its check", false, 27, "24ABCDE", *gstinRefusal(badGstin), 27},
        {"corrected, Order by not digits", false, 16, "3A", QStringLiteral("Order by takes digits only."), 16},
        {"new, GST (%) above 100", true, 28, "150", QStringLiteral("GST (%) must be a number from 0 to 100."), 28},
        {"new, a code of two digits", true, 26, "04", QStringLiteral("The company number must be three digits (such as 004)."),
         26},
        {"new, a code in use", true, 26, "002", QStringLiteral("Company code 002 is already in use."), 26},
    };
    // Every case compares company 001 before and after. A new entry is first filled with valid
    // values (code 003 and a period), so that only the typed box can be at fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = loadCompany(app(), QStringLiteral("001"));
        ASSERT_TRUE(before);
        if (c.isNew) {
            screen.CmdNew_Click();
            screen.Atext[1]->setText(QStringLiteral("NEW MILLS"));
            screen.Atext[26]->setText(QStringLiteral("003"));
            screen.DTPicker1->setDate(QDate(2027, 4, 1));
            screen.DTPicker2->setDate(QDate(2028, 3, 31));
        } else {
            screen.List1->setCurrentRow(0);
            screen.List1_Click();
            ASSERT_TRUE(screen.editMode());
        }
        screen.Atext[c.box]->setText(QString::fromLatin1(c.text));
        // The caret is moved to the name box, so that finding it in the named box afterwards shows
        // the refusal moved it there.
        screen.Atext[1]->setFocus();
        dialogs.asked.clear();
        dialogs.answers = {mb::Answer::Yes};
        screen.CmdSave->click();
        // Only the refusal may show. A question before it would mean the refusal came after the
        // user was asked.
        EXPECT_EQ(dialogs.messages(), QStringList{c.says}) << "the refusal alone, no question before it";
        EXPECT_EQ(QApplication::focusWidget(), keys(screen.Atext[c.focused]));
        // The record must be unchanged, and no folder may exist for either code.
        EXPECT_EQ(loadCompany(app(), QStringLiteral("001")), before) << "nothing stored";
        EXPECT_FALSE(QDir(session.path()).exists(QStringLiteral("003")));
        EXPECT_FALSE(QDir(session.path()).exists(QStringLiteral("04")));
    }
}

TEST_F(AdminScreens, CompanyMasterEnterMovesOnlyWhereTheFieldsSay)
{
    frm000company screen(session.path());
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The widget that takes the keys of a field.
    auto keys = [](QWidget* w) { return w->focusProxy() ? w->focusProxy() : w; };
    struct Step {
        const char* from;
        QWidget* start;
        QWidget* next;
    };
    // Enter on start must put the caret in next. Where the two are the same widget, Enter must
    // leave the caret where it is.
    const Step steps[] = {
        {"REG No.: to the first picker", screen.Atext[17], screen.DTPicker1},
        {"first picker moves on", screen.DTPicker1, screen.DTPicker2},
        {"second picker to HSN CODE.:", screen.DTPicker2, screen.Atext[18]},
        {"Address : moves on", screen.Atext[2], screen.Atext[3]},
        {"Company No. : moves on", screen.Atext[26], screen.Atext[2]},
        {"Company Name : keeps it", screen.Atext[1], screen.Atext[1]},
        {"GST (%): keeps it", screen.Atext[28], screen.Atext[28]},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        s.start->setFocus();
        // The key goes to whatever really holds the focus, which for a picker may be its inner
        // editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), keys(s.next));
    }
}

TEST_F(AdminScreens, CompanyMasterFieldsShowWhatIsStoredInTheProgramsTextBoxes)
{
    const QString longName = QStringLiteral("ABC TEXTILES AND YARN PROCESSORS PRIVATE LIMITED, UNIT TWO, PANDESARA");
    // The long name and a GST rate of 0 are written straight into the company database before the
    // screen reads them.
    mb::data::exec(company(), QStringLiteral("UPDATE commst SET comnm = ?, GstPer = 0"), {longName});
    frm000company screen(session.path());
    // The box is narrower than the name, so the caret position decides which part of the name is
    // seen.
    screen.resize(600, 500);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.List1->setCurrentRow(0);
    screen.List1_Click();
    EXPECT_EQ(screen.Atext[28]->Text(), QStringLiteral("0")) << "a rate of 0 is shown as 0";
    EXPECT_EQ(screen.Atext[1]->Text(), longName);
    EXPECT_EQ(screen.Atext[1]->textBox()->cursorPosition(), 0) << "a long text shows its start";

    screen.Atext[2]->setFocus();
    // The background colour while the box has the focus. It must change once the focus moves to
    // box 3.
    EXPECT_EQ(screen.Atext[2]->textBox()->palette().color(QPalette::Base), mb::toQColor(0x00FEE8D8u))
        << "the focus colour of the program's text boxes";
    screen.Atext[3]->setFocus();
    EXPECT_NE(screen.Atext[2]->textBox()->palette().color(QPalette::Base), mb::toQColor(0x00FEE8D8u));
}

TEST_F(AdminScreens, CompanyWithoutGstNumberIsEditedTwiceInARow)
{
    // Also a company saved by an earlier build, whose empty GST number is one
    // blank.
    for (const char* stored : {"", " "}) {
        SCOPED_TRACE(std::string("stored GST number '") + stored + "'");
        // The GST number is set alike in both databases, so that either one could be the source of
        // the load.
        for (const QSqlDatabase& db : {app(), company()}) {
            mb::data::exec(db, QStringLiteral("UPDATE commst SET GstTNo = ?"), {QString::fromLatin1(stored)});
        }
        frm000company screen(session.path());
        // Two saves in a row on the same screen. The second one loads the row the first one wrote.
        for (const char* address : {"Ring Road", "Udhna Road"}) {
            SCOPED_TRACE(address);
            dialogs.asked.clear();
            dialogs.answers = {mb::Answer::Yes};
            screen.List1->setCurrentRow(0);
            screen.List1_Click();
            EXPECT_EQ(screen.Atext[27]->Text(), QString());
            screen.Atext[2]->setText(QString::fromLatin1(address));
            screen.CmdSave->click();
            EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Want to Save Change ......?.?.?"),
                                                       QStringLiteral(" EDIT ENTRY SAVED...! ")}));
            EXPECT_EQ(loadCompany(app(), QStringLiteral("001"))->comadd1, QString::fromLatin1(address));
            // Whichever form was stored, a save leaves the GST number empty.
            EXPECT_EQ(mb::data::scalar(app(), QStringLiteral("SELECT GstTNo FROM commst WHERE comcd = '001'"))
                          ->toString(),
                      QString())
                << "stored empty";
        }
    }
}

TEST_F(AdminScreens, RightsScreenTabsStandInTwoRowsOfThree)
{
    frm107UserRight screen;
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QStringList captions;
    // The captions are checked exactly as they are shown, spelling included.
    for (QToolButton* tab : screen.TabButton) {
        captions.append(tab->text());
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Execise"), QStringLiteral("Inventory"), QStringLiteral("PayRoll"),
                                     QStringLiteral("Account"), QStringLiteral("Purchase"), QStringLiteral("Credit")}));
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        // t / 3 * 3 gives the first button of t's row. For t = 4 it gives 3, and for t = 2 it
        // gives 0.
        const QWidget* first = screen.TabButton[t / 3 * 3];
        EXPECT_EQ(screen.TabButton[t]->y(), first->y()) << "one row";
        EXPECT_GE(screen.TabButton[t]->x(), first->x());
    }
    EXPECT_GT(screen.TabButton[3]->y(), screen.TabButton[0]->y()) << "the second row below the first";
    // The last button lies inside the tab area, above its bottom edge.
    EXPECT_LT(screen.TabButton[5]->geometry().bottom(), screen.SSTab1->geometry().bottom());

    // Clicking the second button switches SSTab1 to page 1 and moves the checked state from the
    // first button to it.
    QTest::mouseClick(screen.TabButton[1], Qt::LeftButton);
    EXPECT_EQ(screen.SSTab1->currentIndex(), 1);
    EXPECT_TRUE(screen.Chk1[7]->isVisible()) << "the second tab holds modules 7 to 16";
    EXPECT_FALSE(screen.Chk1[0]->isVisible());
    EXPECT_TRUE(screen.TabButton[1]->isChecked());
    EXPECT_FALSE(screen.TabButton[0]->isChecked());
}

TEST_F(AdminScreens, BackupScreenReportsCompletionOnlyForAnArchiveThatReadsBack)
{
    QTemporaryDir target;
    frmBackUp screen;
    // The scripted folder answers the folder dialog, and Dir1 shows that folder with native
    // separators.
    dialogs.paths = {target.path()};
    screen.cmdFolder->click();
    EXPECT_EQ(QDir::fromNativeSeparators(screen.Dir1->text()), target.path());
    screen.cmdBackUp->click();
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].text, QStringLiteral("Backup Complete"));
    EXPECT_EQ(dialogs.asked[1].icon, mb::MsgIcon::Information);
    // A successful backup writes exactly one zip archive into the folder.
    const QStringList archives = QDir(target.path()).entryList({QStringLiteral("*.zip")});
    ASSERT_EQ(archives.size(), 1);
    const QString restored = target.filePath(QStringLiteral("restored.db"));
    // The archive is read back into restored.db, as the test's name requires.
    extractBackup(target.filePath(archives[0]), QStringLiteral("#ToBaRnE@764"), restored);
    EXPECT_TRUE(screen.isEnabled());

    // An archive that cannot be written: the failure is shown and the
    // company database stays open.
    screen.Dir1->setText(QStringLiteral("/proc"));
    screen.cmdBackUp->click();
    ASSERT_EQ(dialogs.asked.size(), 3u);
    // The failure message names the archive's path and ends with the not-complete text.
    EXPECT_TRUE(dialogs.asked[2].text.startsWith(QStringLiteral("The archive /proc/")));
    EXPECT_TRUE(dialogs.asked[2].text.endsWith(QStringLiteral(" (BackUp Not complete) Try Later ")));
    EXPECT_TRUE(screen.isEnabled());
    // The company database still answers a query after the failed backup.
    EXPECT_EQ(mb::data::scalar(mb::data::companyDb(), QStringLiteral("SELECT comnm FROM commst"))->toString(),
              QStringLiteral("ABC TEXTILES"));
}

// The rights screen by keyboard alone: a user chosen with the arrow or a
// letter keeps the caret in the list, and Tab and Shift+Tab go on through
// the module boxes to SAVE and back.
TEST_F(AdminScreens, RightsScreenIsWorkedByKeyboard)
{
    frm107UserRight screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The focus is set as Tab would set it, as it would be on reaching the list from the keyboard.
    screen.ComUName->setFocus(Qt::TabFocusReason);
    // The first two names in the list. Ravi must be one of them for the letter case to mean
    // anything.
    const QStringList names = {screen.ComUName->itemText(0), screen.ComUName->itemText(1)};
    ASSERT_TRUE(names.contains(QStringLiteral("Ravi")));

    struct Case {
        const char* name;
        std::function<void()> keys;
        QString chosen;
    };
    const Case cases[] = {
        {"the arrow", [&] { QTest::keyClick(screen.ComUName, Qt::Key_Down); }, names[0]},
        {"a letter", [&] { QTest::keyClick(screen.ComUName, Qt::Key_R); }, QStringLiteral("Ravi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no user chosen. Down from there picks the first name, and R picks
        // Ravi.
        screen.ComUName->setCurrentIndex(-1);
        screen.ComUName->setFocus(Qt::TabFocusReason);
        c.keys();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.ComUName->currentText(), c.chosen);
        // The caret stays in the list after a choice.
        EXPECT_EQ(QApplication::focusWidget(), screen.ComUName);
    }

    // Tab leaves the user's name for the module boxes and comes to SAVE;
    // Space there saves; Shift+Tab goes back the same way.
    QWidget* at = screen.ComUName;
    QList<QWidget*> forward;
    // At most 60 presses of Tab. Each one must move the focus, so a box that traps the caret fails
    // at once rather than looping. The path is recorded so that module box 0 can be found on it.
    for (int i = 0; i < 60 && at != screen.CmdSave; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), at) << "Tab left " << at->objectName().toStdString();
        at = QApplication::focusWidget();
        forward.append(at);
    }
    ASSERT_EQ(at, screen.CmdSave);
    EXPECT_TRUE(forward.contains(screen.Chk1[0]));
    // Space on SAVE saves and shows only the rights message. The focus then stays on SAVE.
    QTest::keyClick(at, Qt::Key_Space);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("User Rights Updated")});
    EXPECT_EQ(QApplication::focusWidget(), screen.CmdSave);
    // Shift+Tab must lead back to the user list, under the same 60-press limit and the same rule
    // that each press moves the focus.
    for (int i = 0; i < 60 && at != screen.ComUName; ++i) {
        QTest::keyClick(at, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_NE(QApplication::focusWidget(), at) << "Shift+Tab left " << at->objectName().toStdString();
        at = QApplication::focusWidget();
    }
    EXPECT_EQ(at, screen.ComUName);
}
