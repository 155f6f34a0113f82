// The Enter order of the production masters walked as a clerk types a new
// record: each field in the order its screen gives, then Save.

#include "common/screens/Atext.h"
#include "common/screens/STxt.h"
#include "masters/production/screens/Frm108GradeMaster.h"
#include "masters/production/screens/FrmCommMst.h"
#include "masters/production/screens/frm106DeptMast.h"
#include "masters/production/screens/frm109Lotmaster.h"
#include "support/EnterWalk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSession.h"
#include "MainWindow.h"
#include "masters/production/Guards.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// The clerk holds the commodity module, the grade module and module 0, each with false as the
// second value; each test opens one screen through its menu entry.
class ProductionMastersEnterOrder : public ::testing::Test {
protected:
    test::TestSession session{
        {.admin = false,
         .user = QStringLiteral("CLERK"),
         .modules = {{CommodityModule, false}, {GradeModule, false}, {0, false}}}};
    test::ScriptedDialogs dialogs;
    test::MainWindow window;
};

TEST_F(ProductionMastersEnterOrder, LotMaster)
{
    auto* s = window.choose<frm109Lotmaster>("lotmaster", "frm109Lotmaster");
    ASSERT_NE(s, nullptr);
    s->Atextlot->setFocus();
    // The fields are listed in the order Enter is expected to move through them, each with a label
    // and the text to type, ending on the save button; the focus is put on the first field before
    // the walk.
    test::walkEnterOrder({{"lot", s->Atextlot, QStringLiteral("m202")},
                          {"denier", s->Atextden, QStringLiteral("80/34")},
                          {"quality", s->Atextqual, QStringLiteral("SD RW")}},
                         {"save", s->cmdSave});
}

TEST_F(ProductionMastersEnterOrder, GradeMaster)
{
    auto* s = window.choose<Frm108GradeMaster>("GrMaster", "Frm108GradeMaster");
    ASSERT_NE(s, nullptr);
    // The grade master is a top-level window of its own, so it is made active so that the keys
    // reach it.
    QApplication::setActiveWindow(s->window()); // a window of its own
    // Opening with no grades raises that message; clearing it leaves only what the walk and the
    // save raise.
    dialogs.asked.clear(); // "Grade Not  Found ": the list is empty
    s->AtGrade->setFocus();
    // The type combo is listed without a text.
    test::walkEnterOrder({{"grade", s->AtGrade, QStringLiteral("b1")}, {"type", s->Combo1}}, {"save", s->CmdSave});
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ProductionMastersEnterOrder, CommodityMaster)
{
    auto* s = window.choose<FrmCommMst>("CommMst", "FrmCommMst");
    ASSERT_NE(s, nullptr);
    s->txtComm->setFocus();
    test::walkEnterOrder({{"commodity", s->txtComm, QStringLiteral("Polyester Yarn")},
                          {"code", s->txtCode, QStringLiteral("5402")},
                          {"basic", s->txtBasic, QStringLiteral("8")},
                          {"special duty", s->txtSpe, QStringLiteral("0")},
                          {"add", s->txtAdd, QStringLiteral("0")},
                          {"nccd", s->txtNccd, QStringLiteral("0")},
                          {"sale tax", s->txtSalTax, QStringLiteral("4")}},
                         {"save", s->CmdSave});
    // No message box may come from the walk or the save; any that do are joined with '|' in the
    // failure text.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ProductionMastersEnterOrder, DepartmentMaster)
{
    auto* s = window.choose<frm106DeptMast>("DeptMaster", "frm106DeptMast");
    ASSERT_NE(s, nullptr);
    // This walk starts at the name box.
    s->txtdept_name->setFocus();
    test::walkEnterOrder({{"name", s->txtdept_name, QStringLiteral("winding")},
                          {"head", s->txtdept_head, QStringLiteral("ramesh shah")},
                          {"location", s->txtlocation, QStringLiteral("shed 2")},
                          {"phone", s->txtphone, QStringLiteral("2345678")},
                          {"email", s->txtemail, QStringLiteral("winding@mill.in")}},
                         {"save", s->CmdSave});
    // As for the other masters, the walk and the save must raise no message box.
    EXPECT_TRUE(dialogs.asked.empty()) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
