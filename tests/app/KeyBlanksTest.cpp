// A name or code that a save stores as a key, or looks a record up by, is
// that name whatever blank came with it: pasted whole from a spreadsheet
// cell (with its line end) or typed with a blank after it, the loaded
// record's key saves as the unchanged record saves, and no second record
// that prints alike is stored.

#include "EntryScreens.h"

#include "common/screens/STxt.h"

#include <QApplication>
#include <QClipboard>

namespace mb::test {
namespace {

using purchase::Frm201Purchase;

template <class Screen, class Control> std::function<QLineEdit*(QWidget*)> control(Control* Screen::*box)
{
    return [box](QWidget* w) { return (qobject_cast<Screen*>(w)->*box)->textBox(); };
}

template <class Screen> std::function<QLineEdit*(QWidget*)> lineEdit(QLineEdit* Screen::*box)
{
    return [box](QWidget* w) { return qobject_cast<Screen*>(w)->*box; };
}

struct KeyBox {
    std::string name;
    SaveCase screen;
    std::function<QLineEdit*(QWidget*)> box;
};

void PrintTo(const KeyBox& b, std::ostream* os)
{
    *os << b.name;
}

enum class Blank { PastedWithALineEnd, TypedAfter };

std::vector<KeyBox> keyBoxes()
{
    const SaveCase raw = boxBillCase();
    const SaveCase challan = challanCase("Challan", 12345.5, "");
    return {
        {"LotNo", lotCase(), control(&production::frm109Lotmaster::Atextlot)},
        {"ItemName", itemCase("Item", item("1", "1", "1", "1")),
         control(&production::Frm104ItemMaster::AtxtItemED)},
        {"DepartmentName", departmentCase(), control(&production::frm106DeptMast::txtdept_name)},
        {"CommodityName", commodityCase(), control(&production::FrmCommMst::txtComm)},
        {"GroupName", groupCase(), lineEdit(&accounts::Frm101GroupMaster::TxtEdit)},
        {"SubGroupName", subGroupCase(), lineEdit(&accounts::Frm102SubGroupMaster::TxtEdit)},
        {"RawMaterialPurchaseType", raw, control(&Frm201Purchase::AtPtype)},
        {"RawMaterialParty", raw, control(&Frm201Purchase::AtxtPname)},
        {"RawMaterialChallanNo", raw, lineEdit(&Frm201Purchase::TxtChaNo)},
        {"RawMaterialBillNo", raw, lineEdit(&Frm201Purchase::TxtBilno)},
        {"ChallanParty", challan, control(&challan::Frm204Challan::atxtParty)},
    };
}

class KeyWithABlank : public EntryScreen, public ::testing::WithParamInterface<std::tuple<KeyBox, Blank>> {};

TEST_P(KeyWithABlank, SavesAsTheKeyItself)
{
    const auto& [c, blank] = GetParam();
    c.screen.make(*this);
    if (HasFatalFailure()) {
        return;
    }
    menu->entry(QString::fromLatin1(c.screen.entry))->trigger();
    settle();
    QWidget* screen = menu->openedScreen(QString::fromLatin1(c.screen.screen));
    ASSERT_NE(screen, nullptr);
    const DatabaseDump companyBefore = databaseDump(company(), c.screen.moved);
    const DatabaseDump appBefore = databaseDump(app());
    c.screen.load(*this, screen);
    if (HasFatalFailure()) {
        return;
    }
    QLineEdit* box = c.box(screen);
    ASSERT_NE(box, nullptr);
    const QString key = box->text();
    ASSERT_FALSE(key.isEmpty());
    box->setFocus();
    if (blank == Blank::PastedWithALineEnd) {
        // A spreadsheet cell copied: the name and a line end.
        box->selectAll();
        QApplication::clipboard()->setText(key + QStringLiteral("\r\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), key) << "the line end at the end of the paste is left out";
    } else {
        // Typed, whatever the box then shows: the save is the point.
        box->setText(key + QLatin1Char(' '));
    }
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    c.screen.save(screen);
    EXPECT_EQ(dialogs.messages(), c.screen.messages);
    EXPECT_EQ(dumpDifferences(companyBefore, databaseDump(company(), c.screen.moved)), "");
    EXPECT_EQ(dumpDifferences(appBefore, databaseDump(app())), "");
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<KeyBox, Blank>>& info)
{
    return std::get<0>(info.param).name +
           (std::get<1>(info.param) == Blank::PastedWithALineEnd ? "PastedWithALineEnd" : "TypedWithABlankAfter");
}

// The challan's party typed again is looked up again, and its look-up fills
// the GST split afresh from the company's rate: a change of its own, so the
// challan's party typed with a blank is left to its service's test.
std::vector<KeyBox> typedKeyBoxes()
{
    std::vector<KeyBox> boxes = keyBoxes();
    boxes.pop_back();
    return boxes;
}

INSTANTIATE_TEST_SUITE_P(EveryKeyBox, KeyWithABlank,
                         ::testing::Combine(::testing::ValuesIn(keyBoxes()), ::testing::Values(Blank::PastedWithALineEnd)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(EveryTypedKeyBox, KeyWithABlank,
                         ::testing::Combine(::testing::ValuesIn(typedKeyBoxes()), ::testing::Values(Blank::TypedAfter)),
                         caseName);

} // namespace
} // namespace mb::test
