// The grade master driven offscreen through its menu entry: the module's
// access, adding, the kind change and the delete with the module's own
// edit right.

#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "masters/production/Grades.h"
#include "masters/production/Guards.h"
#include "masters/production/screens/Frm108GradeMaster.h"
#include "masters/production/screens/FrmCommMst.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "MainWindow.h"
#include "ProductionData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// The same refusal, outer blanks included, is expected for both a change and a delete made without
// the right.
const QString NoRight = QStringLiteral(" Not Authorized for Edit or Delete ");

class GradeMasterScreen : public ::testing::Test {
protected:
    // A clerk who may open the grade master but not change or delete in it,
    // and who has the edit right of the commodity master.
    test::TestSession session{{.admin = false,
                               .user = QStringLiteral("CLERK"),
                               .modules = {{GradeModule, false}, {CommodityModule, true}}}};
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
    // The company database (the company is chosen again when rights change).
    QSqlDatabase db() const { return session.company(); }

    // open gives null when the menu refuses the module.
    Frm108GradeMaster* open() { return window.choose<Frm108GradeMaster>("GrMaster", "Frm108GradeMaster"); }
    // The match is exact, so "ZQ" and "ZQ " are different items; exactly one item must match. The
    // click handler is then called directly to load that row.
    static void choose(Frm108GradeMaster* s, const QString& grade)
    {
        const auto items = s->List1->findItems(grade, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        s->List1->setCurrentItem(items.first());
        s->List1_Click();
    }
};

TEST_F(GradeMasterScreen, AUserWithoutTheModuleIsRefused)
{
    // With the module revoked before opening, one Access Denied message is shown, no screen opens,
    // and the menu entry is disabled.
    session.revoke(GradeModule);
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral(" You Are Not Authorised To Access This Modul ")});
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Access Denied"));
    EXPECT_FALSE(window.menu->entry(QStringLiteral("GrMaster"))->isEnabled());
}

TEST_F(GradeMasterScreen, AddsGradesButNeedsTheRightToChangeOrDelete)
{
    Frm108GradeMaster* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isWindow()) << "a window of its own";
    // Opening on an empty grade list reports it with a critical icon.
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Grade Not  Found ")});
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Critical);

    dialogs.asked.clear();
    QTest::keyClicks(s->AtGrade->textBox(), QStringLiteral("1 st"));
    s->CmdSave->click();
    // A save with no kind says nothing and moves the focus to the combo.
    EXPECT_TRUE(dialogs.asked.empty()) << "no kind: the focus goes there, nothing is said";
    EXPECT_TRUE(s->Combo1->hasFocus());
    s->Combo1->setEditText(QStringLiteral("REG"));
    s->CmdSave->click();
    // With a kind given the add goes through without the edit right and keeps the typed case.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Updated")});
    EXPECT_EQ(gradeList(db()), QStringList{QStringLiteral("1 st")}) << "the grade keeps its case";
    EXPECT_EQ(s->List1->count(), 1);

    dialogs.asked.clear();
    // Saving the same grade again is refused as a duplicate.
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Grade Already Exist..! ")});

    // The commodity master, opened after, leaves the global edit right
    // "Yes"; the grade master still tests its own module.
    ASSERT_NE(window.choose<FrmCommMst>("CommMst", "FrmCommMst"), nullptr);
    EXPECT_TRUE(globals().EditRight);
    // Picking a grade puts the screen in edit: the grade box is disabled and the Tag is "edit".
    choose(s, QStringLiteral("1 st"));
    EXPECT_FALSE(s->AtGrade->isEnabled());
    EXPECT_EQ(s->Tag(), QStringLiteral("edit"));
    s->Combo1->setEditText(QStringLiteral("WASTE"));
    dialogs.asked.clear();
    s->CmdSave->click();
    s->CmdDEL->click();
    // Both the changed kind's save and the delete are refused with NoRight, so the grade keeps
    // REG.
    ASSERT_EQ(dialogs.messages(), (QStringList{NoRight, NoRight}));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("You Have No Right"));
    EXPECT_EQ(loadGrade(db(), QStringLiteral("1 st"))->grade.kind, QStringLiteral("REG"));
}

TEST_F(GradeMasterScreen, WithTheRightTheKindChangesAndTheGradeIsDeleted)
{
    // Granting with true gives the edit right; the grades are then added through the service with
    // the rights array and the module.
    session.grant(GradeModule, true);
    ASSERT_TRUE(addGrade(db(), {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    ASSERT_TRUE(addGrade(db(), {QStringLiteral("BOX"), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    // A box of grade BOX holds that grade, so its delete below is refused.
    test::addBox(db(), QStringLiteral("A00000001"), QStringLiteral("M1"), QStringLiteral("BOX"), true);
    Frm108GradeMaster* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->List1->count(), 2);

    choose(s, QStringLiteral("P.Q."));
    s->Combo1->setEditText(QStringLiteral("WASTE"));
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Saved")});
    EXPECT_EQ(loadGrade(db(), QStringLiteral("P.Q."))->grade.kind, QStringLiteral("WASTE"));

    dialogs.asked.clear();
    choose(s, QStringLiteral("BOX"));
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Cann't Delete")});

    dialogs.asked.clear();
    choose(s, QStringLiteral("P.Q."));
    // Yes answers the delete question; the grade goes and the list reloads with one item.
    dialogs.answers = {Answer::Yes};
    s->CmdDEL->click();
    ASSERT_EQ(dialogs.messages(), (QStringList{QStringLiteral("R U Sure Want To Delete This Grade "),
                                               QStringLiteral("Grede Deleted... !")}));
    EXPECT_EQ(dialogs.asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.asked[0].answer, Answer::Yes);
    EXPECT_EQ(dialogs.asked[1].icon, MsgIcon::Information);
    EXPECT_EQ(gradeList(db()), QStringList{QStringLiteral("BOX")});
    EXPECT_EQ(s->List1->count(), 1);

    // A typed grade that no row has: nothing is said to be deleted.
    dialogs.asked.clear();
    // After CmdNew_Click a typed grade that no row holds still raises the question, but then
    // reports not found instead of deleted.
    s->CmdNew_Click();
    s->AtGrade->setText(QStringLiteral("ZZ"));
    dialogs.answers = {Answer::Yes};
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("R U Sure Want To Delete This Grade "),
                                               QStringLiteral("Grade Not  Found ")}));
}

// An older database may hold twin grades that differ by an outer blank. The
// grade chosen in the list is that very row for showing, changing and
// deleting.
TEST_F(GradeMasterScreen, TwinGradesOfAnOlderDatabaseAreEachChangedAndDeletedAsThemselves)
{
    session.grant(GradeModule, true);
    // Direct inserts let the twin rows in, since they differ only by the trailing blank.
    const QString insert = QStringLiteral("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (?, 'G', ?, ?)");
    data::exec(db(), insert, {0, QStringLiteral("ZQ"), QStringLiteral("REG")});
    data::exec(db(), insert, {1, QStringLiteral("ZQ "), QStringLiteral("WASTE")});
    // COLLATE BINARY makes the trailing blank count, and a missing row reads as "(gone)".
    const auto kindOf = [this](const char* grade) {
        return data::scalar(db(), QStringLiteral("SELECT \"Desc\" FROM genmst WHERE type = 'G' AND Detail = ? "
                                                 "COLLATE BINARY"),
                            {QString::fromLatin1(grade)})
            .value_or(QVariant(QStringLiteral("(gone)")))
            .toString();
    };
    Frm108GradeMaster* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->List1->count(), 2);

    // The twin with the blank is chosen; its kind, WASTE, tells it from the REG of the other row.
    choose(s, QStringLiteral("ZQ "));
    EXPECT_EQ(s->Combo1->currentText(), QStringLiteral("WASTE")) << "the row clicked is the row shown";
    s->Combo1->setEditText(QStringLiteral("LUMB WASTE"));
    s->CmdSave->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Record Saved")});
    EXPECT_EQ(kindOf("ZQ "), QStringLiteral("LUMB WASTE")) << "the row shown is the row changed";
    EXPECT_EQ(kindOf("ZQ"), QStringLiteral("REG"));
    EXPECT_EQ(s->Combo1->currentText(), QStringLiteral("LUMB WASTE")) << "still the row changed after the save";

    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    // The delete removes only the chosen twin, and the other keeps REG.
    s->CmdDEL->click();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("R U Sure Want To Delete This Grade "),
                                               QStringLiteral("Grede Deleted... !")}));
    EXPECT_EQ(kindOf("ZQ "), QStringLiteral("(gone)")) << "the row chosen is the row deleted";
    EXPECT_EQ(kindOf("ZQ"), QStringLiteral("REG"));
}

} // namespace
