// The department master driven offscreen through its menu entry: a new
// department, a pick from the search and its edit, the name test, the
// delete and the list in the viewer.

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/screens/STxt.h"
#include "data/Db.h"
#include "masters/production/Departments.h"
#include "masters/production/screens/frm106DeptMast.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "viewer/screens/FrmReport.h"
#include "MainWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// Each test builds a fresh fixture, and the members are made in declaration order: the session
// first, then the dialogs and the window, then db, and s last. A null s means the menu entry did
// not open the screen, which is why every test asserts it first.
class DepartmentMasterScreen : public ::testing::Test {
protected:
    // Module 0 is given with false as its second value; the saves and the delete below still go
    // through under this session.
    test::TestSession session{{.admin = false, .user = QStringLiteral("CLERK"), .modules = {{0, false}}}};
    // The scripted dialogs record each message box in asked and answer from answers, so a test
    // queues answers before the click that asks and clears asked when only later messages count.
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
    QSqlDatabase db = session.company();
    frm106DeptMast* s = window.choose<frm106DeptMast>("DeptMaster", "frm106DeptMast");

    // The focus comes first so the box is the active one; the keys go to its inner text box as a
    // typist's would, so the box's own handling of typed keys runs.
    void type(STxt* box, const QString& keys)
    {
        box->setFocus();
        QTest::keyClicks(box->textBox(), keys);
    }
};

TEST_F(DepartmentMasterScreen, ANewDepartmentThenAnEditOfThePickedOne)
{
    ASSERT_NE(s, nullptr);
    // On open the screen proposes the next department number; an empty company gives 1, and the
    // screen starts in AddNew with delete disabled and the focus on the code box.
    EXPECT_EQ(s->txtdept_code->Text(), QStringLiteral("1"));
    EXPECT_EQ(s->saveMode(), QStringLiteral("AddNew"));
    EXPECT_TRUE(s->CmdSave->isEnabled());
    EXPECT_FALSE(s->CmdDELETE->isEnabled());
    EXPECT_TRUE(s->txtdept_code->textBox()->hasFocus());

    // Typing is shaped by each box, as the expectations show: the name comes out in upper case,
    // the head with each word capitalised, and the phone keeps only digits, so "98-25012345x"
    // becomes "9825012345". The stored record carries the same values.
    type(s->txtdept_name, QStringLiteral("spinning"));
    EXPECT_EQ(s->txtdept_name->Text(), QStringLiteral("SPINNING"));
    type(s->txtdept_head, QStringLiteral("ravi shah"));
    EXPECT_EQ(s->txtdept_head->Text(), QStringLiteral("Ravi Shah"));
    type(s->txtphone, QStringLiteral("98-25012345x"));
    EXPECT_EQ(s->txtphone->Text(), QStringLiteral("9825012345"));
    type(s->txtlocation, QStringLiteral("Unit 1"));
    // The Ok queued here answers the "Save...?" confirmation that the click raises.
    dialogs.answers = {Answer::Ok};
    s->CmdSave->click();
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save...?")});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::OkCancel);
    const auto stored = loadDepartment(db, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->department.head, QStringLiteral("Ravi Shah"));
    EXPECT_EQ(stored->department.phone, QStringLiteral("9825012345"));
    // After a store the screen resets to a new record: the proposed number moves on to 2 and the
    // texts are emptied.
    EXPECT_EQ(s->txtdept_code->Text(), QStringLiteral("2")) << "New ran after the store";
    EXPECT_TRUE(s->txtdept_name->Text().isEmpty());

    // A second department is stored so that the search has two rows and the edit below has a name
    // to collide with.
    type(s->txtdept_name, QStringLiteral("weaving"));
    dialogs.answers = {Answer::Ok};
    s->CmdSave->click();
    ASSERT_TRUE(loadDepartment(db, 2));

    // With these two rows, row 1 of the grid is department 2, and column 2 holds the name.
    s->CmdSearch->click();
    EXPECT_TRUE(s->FraSearch->isVisible());
    EXPECT_EQ(s->lbltot->text(), QStringLiteral("Total : 2"));
    ASSERT_EQ(s->MSF1->rowCount(), 2);
    EXPECT_EQ(s->MSF1->item(1, 2)->text(), QStringLiteral("WEAVING"));
    // Return on the grid picks the current row: the frame hides, the record loads, the mode
    // becomes Edit and delete is enabled.
    s->MSF1->setCurrentCell(1, 1);
    QTest::keyClick(s->MSF1, Qt::Key_Return);
    EXPECT_FALSE(s->FraSearch->isVisible());
    EXPECT_EQ(s->saveMode(), QStringLiteral("Edit"));
    EXPECT_TRUE(s->CmdDELETE->isEnabled());
    EXPECT_EQ(s->txtdept_code->Text(), QStringLiteral("2"));

    dialogs.asked.clear();
    // Giving department 2 the name of department 1 is refused with a message, nothing is stored,
    // and the name text is left selected for retyping.
    s->txtdept_name->setText(QStringLiteral("SPINNING"));
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Department Name Already Exist")});
    EXPECT_EQ(s->txtdept_name->SelText(), QStringLiteral("SPINNING"));

    dialogs.asked.clear();
    // An apostrophe in the name must be stored as typed. The edit rewrites row 2 under its own
    // number, so the count stays 2 and the counter, still at 2, proposes 3.
    s->txtdept_name->setText(QStringLiteral("WEAVING'S"));
    s->txtdept_head->setText(QStringLiteral("Mehta"));
    dialogs.answers = {Answer::Ok};
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Save...?")});
    EXPECT_EQ(loadDepartment(db, 2)->department.name, QStringLiteral("WEAVING'S"));
    EXPECT_EQ(departments(db).size(), 2) << "the edit replaced the row, under its number";
    EXPECT_EQ(proposedDepartmentNumber(db), 3);
}

TEST_F(DepartmentMasterScreen, DeleteThePickedDepartment)
{
    ASSERT_NE(s, nullptr);
    // The department is stored through the service after the screen opened; the search lists it,
    // and MSF1_Pick loads it for the delete.
    ASSERT_TRUE(addDepartment(db, {1, QStringLiteral("DYEING"), {}, {}, {}, {}}, session.userId).outcome.ok());
    s->CmdSearch->click();
    s->MSF1_Pick();
    // Cancel on the first "Delete...?" keeps the row. The second click raises the same question,
    // is answered Ok, and deletes it.
    dialogs.answers = {Answer::Cancel};
    s->CmdDELETE->click();
    EXPECT_TRUE(loadDepartment(db, 1));
    dialogs.answers = {Answer::Ok};
    s->CmdDELETE->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Delete...?"), QStringLiteral("Delete...?")}));
    EXPECT_FALSE(loadDepartment(db, 1));
    // After the delete the screen is back to a new record, and it proposes 2 even though 1 is free
    // again.
    EXPECT_EQ(s->saveMode(), QStringLiteral("AddNew"));
    EXPECT_EQ(s->txtdept_code->Text(), QStringLiteral("2")) << "a deleted number is not given again";
}

TEST_F(DepartmentMasterScreen, ThePickOfAnEmptySearchStartsANewDepartment)
{
    ASSERT_NE(s, nullptr);
    s->CmdSearch->click();
    EXPECT_TRUE(s->FraSearch->isVisible());
    // With no departments the pick finds no row; it still hides the search and leaves the screen
    // in AddNew.
    s->MSF1_Pick();
    EXPECT_FALSE(s->FraSearch->isVisible());
    EXPECT_EQ(s->saveMode(), QStringLiteral("AddNew"));
}

TEST_F(DepartmentMasterScreen, PrintShowsTheListInTheViewer)
{
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(addDepartment(db, {1, QStringLiteral("SPINNING"), {}, QStringLiteral("Unit 1"),
                                   QStringLiteral("2612890001"), {}},
                              session.userId)
                    .outcome.ok());
    // Print writes the report file named in the globals and shows it in the viewer without raising
    // any message box.
    s->CmdPrint->click();
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
    const QString report = readReportText(globals().ReportFile);
    // Report lines end in CR LF, with the company name on the first line and the title on the
    // second.
    EXPECT_TRUE(report.startsWith(QStringLiteral("ABC TEXTILES\r\nDepartment Report\r\n")));
    // A row line holds the number right-aligned in eight columns, two spaces, the name padded to
    // sixteen, the phone, one space and then the location.
    EXPECT_TRUE(report.contains(QStringLiteral("       1  SPINNING        2612890001 Unit 1")));
    bool viewerShown = false;
    // Every top-level widget is scanned. Only a visible viewer counts, and the last one found
    // decides whether it shows the report file.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<viewer::FrmReport*>(w); viewer && viewer->isVisible()) {
            viewerShown = viewer->ViewerFile == globals().ReportFile;
        }
    }
    EXPECT_TRUE(viewerShown);
}

} // namespace
