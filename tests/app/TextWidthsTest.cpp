// Every limited text box of the entry screens: typed, it stops at its
// limit; given one character past its limit by Ctrl+V and by its menu's
// Paste, the box keeps the paste whole, and the save refuses it with a
// message naming the field (a box that looks a name up in its master: the
// message of a name that is none), storing nothing in either database. The
// limits are the boxes' as the screens' field tables give them.

#include "EntryScreens.h"

#include "challan/entry/screens/frmgradchg.h"
#include "common/Checks.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/STxt.h"
#include "reports/dispatch/screens/FRm403RptDispatch.h"

#include <QClipboard>
#include <QComboBox>
#include <QTabWidget>

#include <algorithm>

namespace mb::test {
namespace {

// One limited box of an entry screen: the screen's record made and loaded
// as for an unchanged save, the box, its limit and the refusal of a text
// one character longer.
struct PastedBox {
    std::string name;
    SaveCase screen;
    std::function<QLineEdit*(QWidget*)> box;
    int limit;
    QString message;
};

void PrintTo(const PastedBox& b, std::ostream* os)
{
    *os << b.name;
}

enum class Paste { CtrlV, Menu };

template <class Screen> std::function<QLineEdit*(QWidget*)> lineEdit(QLineEdit* Screen::*box)
{
    return [box](QWidget* w) { return qobject_cast<Screen*>(w)->*box; };
}

template <class Screen, class Control> std::function<QLineEdit*(QWidget*)> control(Control* Screen::*box)
{
    return [box](QWidget* w) { return (qobject_cast<Screen*>(w)->*box)->textBox(); };
}

QString widthMessage(const char* field, int width)
{
    return width == 1 ? QStringLiteral("%1 takes one character only.").arg(QLatin1String(field))
                      : QStringLiteral("%1 takes at most %2 characters.").arg(QLatin1String(field)).arg(width);
}

std::vector<PastedBox> ledgerBoxes()
{
    using accounts::frm103LedMaster;
    const SaveCase ledger = ledgerCase("Ledger", 0, QStringLiteral("0"));
    std::vector<PastedBox> boxes;
    const char* const lines[] = {"Auth - Person", "Address", "Address", "City", "Phone", "Mob. No", "Other Details"};
    for (int column = 0; column < 2; ++column) {
        for (int line = 0; line < accounts::ProfileLines; ++line) {
            const int limit = column == 0 && line == 6 ? 60 : 37;
            const QString field = column == 0  ? QLatin1String(lines[line])
                                  : line == 1 || line == 2 ? QStringLiteral("Address II")
                                                           : QStringLiteral("Address II ") + QLatin1String(lines[line]);
            boxes.push_back({"LedgerProfile" + std::to_string(column) + "Line" + std::to_string(line), ledger,
                             [column, line](QWidget* w) {
                                 auto* s = qobject_cast<frm103LedMaster*>(w);
                                 return (column == 0 ? s->TxtProfile : s->TxtProfile1)[line]->textBox();
                             },
                             limit, widthMessage(field.toLatin1().constData(), limit)});
        }
    }
    const struct {
        int detail;
        const char* name;
        int limit;
        const char* field;
    } details[] = {{0, "LedgerGstNo", 40, "GST No."},
                   {1, "LedgerCstNo", 40, "CST No."},
                   {2, "LedgerPanNo", 40, "PAN No."},
                   {5, "LedgerStatus", 1, "The box above E-Mail"}};
    for (const auto& d : details) {
        const int detail = d.detail;
        boxes.push_back({d.name, ledger,
                         [detail](QWidget* w) { return qobject_cast<frm103LedMaster*>(w)->TxtDetial[detail]->textBox(); },
                         d.limit, widthMessage(d.field, d.limit)});
    }
    return boxes;
}

std::vector<PastedBox> companyBoxes()
{
    const SaveCase company = companyCase();
    const struct {
        int number;
        int limit;
        const char* field;
    } fields[] = {{2, 50, "Address"},         {3, 50, "Address"},         {4, 50, "Phone"},
                  {5, 30, "City"},            {6, 50, "Office Address"},  {7, 50, "Office Address"},
                  {8, 50, "Office Address"},  {9, 30, "City"},            {10, 50, "ECC No."},
                  {11, 50, "REG."},           {17, 50, "REG No."},        {12, 50, "CST No."},
                  {13, 50, "GST No."},        {14, 50, "Notification No...1"}, {15, 50, "Noti....2"},
                  {20, 1, "Display"},         {19, 100, "E-Mail"}};
    std::vector<PastedBox> boxes;
    for (const auto& f : fields) {
        const int number = f.number;
        boxes.push_back({"CompanyAtext" + std::to_string(number), company,
                         [number](QWidget* w) { return qobject_cast<signin::frm000company*>(w)->Atext[number]->textBox(); },
                         f.limit, widthMessage(f.field, f.limit)});
    }
    return boxes;
}

// A grade is typed only as a new one: a loaded grade changes its kind alone.
SaveCase newGradeCase()
{
    SaveCase c = gradeCase();
    c.make = [](EntryScreen&) {};
    c.load = [](EntryScreen&, QWidget* w) {
        auto* s = qobject_cast<production::Frm108GradeMaster*>(w);
        s->CmdNew->click();
        s->Combo1->setEditText(QStringLiteral("REG"));
    };
    return c;
}

// The grade tool of the dispatch report's title, opened on the challan of
// challanCase: its new grade is typed for the challan's one line.
challan::frmgradchg* gradeTool(QWidget* report)
{
    return report->window()->findChild<challan::frmgradchg*>();
}

SaveCase gradeChangeCase()
{
    SaveCase c = challanCase("GradeChange", 12345.5, "");
    c.entry = "dispatchchallan";
    c.screen = "FRm403RptDispatch";
    c.load = [](EntryScreen&, QWidget* w) {
        qobject_cast<dispatch::FRm403RptDispatch*>(w)->Label1_DblClick();
        challan::frmgradchg* tool = gradeTool(w);
        ASSERT_NE(tool, nullptr);
        QApplication::setActiveWindow(tool);
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        tool->atxtChano->setText(QStringLiteral("1"));
        tool->cmdFind->click();
        tool->MSF_Click(0);
    };
    c.save = [](QWidget* w) { gradeTool(w)->cmdUpdate->click(); };
    return c;
}

// The item of an item bill's line is looked up by its name: the grid's
// Enter takes the item found, or offers to add a name that is none to the
// item master; the line stores the item's number.
SaveCase itemLineCase()
{
    SaveCase c = itemBillCase();
    const auto load = c.load;
    c.load = [load](EntryScreen& t, QWidget* w) {
        load(t, w);
        qobject_cast<purchase::Frm201Purchase*>(w)->MSF_Click(0, 1);
    };
    c.save = [](QWidget* w) {
        auto* s = qobject_cast<purchase::Frm201Purchase*>(w);
        QTest::keyClick(s->AtDisc->textBox(), Qt::Key_Return);
        s->CmdSaveCredit->click();
    };
    return c;
}

// A J.V.'s party names a ledger: its Enter takes the line only for a ledger
// found, and the save stores the lines taken.
SaveCase journalPartyCase()
{
    SaveCase c = journalCase();
    c.save = [](QWidget* w) {
        auto* s = qobject_cast<vouchers::Frm207JVE*>(w);
        QTest::keyClick(s->AtParty->textBox(), Qt::Key_Return);
        s->CmdSave->click();
    };
    return c;
}

std::vector<PastedBox> allBoxes()
{
    using purchase::Frm201Purchase;
    std::vector<PastedBox> boxes = ledgerBoxes();
    for (PastedBox& b : companyBoxes()) {
        boxes.push_back(b);
    }
    const SaveCase raw = boxBillCase();
    const SaveCase itemBill = itemBillCase();
    const SaveCase challan = challanCase("Challan", 12345.5, "");
    const SaveCase department = departmentCase();
    const SaveCase payment = paymentCase();
    const SaveCase lot = lotCase();
    const SaveCase itemMaster = itemCase("Item", item("1", "1", "1", "1"));
    const std::vector<PastedBox> others = {
        {"RawMaterialChallanNo", raw, lineEdit(&Frm201Purchase::TxtChaNo), 12, widthMessage("Chalan No", 12)},
        {"RawMaterialBillNo", raw, lineEdit(&Frm201Purchase::TxtBilno), 12, widthMessage("Bill No.", 12)},
        {"RawMaterialRegisterColumn", raw, control(&Frm201Purchase::AtPurtp), 15, widthMessage("Register Colum", 15)},
        {"RawMaterialRemarks", raw, lineEdit(&Frm201Purchase::txtRmark), 100, widthMessage("Remarks", 100)},
        {"RawMaterialPurchaseType", raw, control(&Frm201Purchase::AtPtype), 35, widthMessage("Purchase Type", 35)},
        {"ItemBillCity", itemBill, control(&Frm201Purchase::AtCity), 15, widthMessage("State \\ City", 15)},
        {"ItemBillRemarks", itemBill, lineEdit(&Frm201Purchase::txtRmark), 100, widthMessage("Remarks", 100)},
        {"GroupName", groupCase(), lineEdit(&accounts::Frm101GroupMaster::TxtEdit), 35,
         widthMessage("Group Name", 30)},
        {"SubGroupName", subGroupCase(), lineEdit(&accounts::Frm102SubGroupMaster::TxtEdit), 30,
         widthMessage("Sub Group Name", 30)},
        {"LotNo", lot, control(&production::frm109Lotmaster::Atextlot), 10, widthMessage("Lot/Marge No", 10)},
        {"LotDenier", lot, control(&production::frm109Lotmaster::Atextden), 12, widthMessage("Denier", 12)},
        {"LotQuality", lot, control(&production::frm109Lotmaster::Atextqual), 20, widthMessage("Quality", 20)},
        {"Grade", newGradeCase(), control(&production::Frm108GradeMaster::AtGrade), 5, widthMessage("Grade", 5)},
        {"ItemName", itemMaster, control(&production::Frm104ItemMaster::AtxtItemED), 50,
         widthMessage("Item Name", 50)},
        {"ItemDescription", itemMaster, lineEdit(&production::Frm104ItemMaster::TxtIteDC), 100,
         widthMessage("Discription", 100)},
        {"DepartmentName", department, control(&production::frm106DeptMast::txtdept_name), 15,
         widthMessage("Dept Name", 15)},
        {"DepartmentHead", department, control(&production::frm106DeptMast::txtdept_head), 40,
         widthMessage("Dept Head", 40)},
        {"DepartmentLocation", department, control(&production::frm106DeptMast::txtlocation), 45,
         widthMessage("Location", 45)},
        {"DepartmentEmail", department, control(&production::frm106DeptMast::txtemail), 35,
         widthMessage("Email", 35)},
        {"PaymentChequeNo", payment, lineEdit(&vouchers::Frm206PayRec::TxtChqNo), 20,
         widthMessage("The Cheque No", 20)},
        {"PaymentRemarks", payment, control(&vouchers::Frm206PayRec::TXTDic), 100, widthMessage("The Remarks", 100)},
        {"CompanyName", companyCase(),
         [](QWidget* w) { return qobject_cast<signin::frm000company*>(w)->Atext[1]->textBox(); }, 50,
         widthMessage("Company Name", 50)},
        {"PaymentParty", payment, control(&vouchers::Frm206PayRec::AtPName), 40,
         QStringLiteral("Invalid Party Name !.....")},
        {"ChallanTempo", challan, lineEdit(&challan::Frm204Challan::txtTempo), 15, widthMessage("Tempo No.", 15)},
        {"ChallanTransport", challan, control(&challan::Frm204Challan::Atext1), 25, widthMessage("Transport", 25)},
        {"ChallanContainer", challan, lineEdit(&challan::Frm204Challan::TxtA1), 30, widthMessage("Cont.No", 30)},
        {"ChallanAre1", challan, lineEdit(&challan::Frm204Challan::TxtA2), 30, widthMessage("ARE1 No", 30)},
        {"GradeChangeNewGrade", gradeChangeCase(), [](QWidget* w) { return gradeTool(w)->txtNewGrade; },
         production::GradeWidth, widthMessage("Grade", production::GradeWidth)},
        {"ItemBillLineItem", itemLineCase(), control(&Frm201Purchase::AtDisc), production::ItemNameWidth,
         QStringLiteral("Want To Enter New Item in Master")},
        {"JournalParty", journalPartyCase(), control(&vouchers::Frm207JVE::AtParty), accounts::LedgerNameWidth,
         QStringLiteral("Invalid Party !.....")},
    };
    boxes.insert(boxes.end(), others.begin(), others.end());
    return boxes;
}

// An entry screen opened from the menu with a box's record made and loaded.
class BoxOfScreen : public EntryScreen {
protected:
    void openAt(const PastedBox& c, QWidget*& screen, QLineEdit*& box)
    {
        c.screen.make(*this);
        if (HasFatalFailure()) {
            return;
        }
        menu->entry(QString::fromLatin1(c.screen.entry))->trigger();
        settle();
        screen = menu->openedScreen(QString::fromLatin1(c.screen.screen));
        ASSERT_NE(screen, nullptr);
        c.screen.load(*this, screen);
        if (HasFatalFailure()) {
            return;
        }
        box = c.box(screen);
        ASSERT_NE(box, nullptr);
    }
};

class PastedPastItsBox : public BoxOfScreen, public ::testing::WithParamInterface<std::tuple<PastedBox, Paste>> {};

// Brings up the page of a tab widget that holds the box.
void showPageOf(QWidget* box)
{
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->isAncestorOf(box)) {
                    tabs->setCurrentIndex(i);
                }
            }
        }
    }
}

TEST_P(PastedPastItsBox, IsKeptWholeAndRefusedByTheSaveNamingItsField)
{
    const auto& [c, way] = GetParam();
    QWidget* screen = nullptr;
    QLineEdit* box = nullptr;
    openAt(c, screen, box);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(typingLimit(box), c.limit) << "the box types what its record takes";
    const DatabaseDump companyBefore = databaseDump(company());
    const DatabaseDump appBefore = databaseDump(app());

    const QString pasted(c.limit + 1, QLatin1Char('X'));
    showPageOf(box);
    box->setFocus();
    box->selectAll();
    if (way == Paste::Menu) {
        pasteWithMenu(box, pasted);
    } else {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(box->text().size(), pasted.size()) << "the paste is kept whole";

    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    c.screen.save(screen);
    EXPECT_TRUE(dialogs.messages().contains(c.message))
        << "asked: " << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dumpDifferences(companyBefore, databaseDump(company())), "");
    EXPECT_EQ(dumpDifferences(appBefore, databaseDump(app())), "");
}

INSTANTIATE_TEST_SUITE_P(EveryEntryScreen, PastedPastItsBox,
                         ::testing::Combine(::testing::ValuesIn(allBoxes()), ::testing::Values(Paste::CtrlV, Paste::Menu)),
                         [](const ::testing::TestParamInfo<std::tuple<PastedBox, Paste>>& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == Paste::CtrlV ? "ByCtrlV" : "ByMenuPaste");
                         });

class TypedToItsLimit : public BoxOfScreen, public ::testing::WithParamInterface<PastedBox> {};

// Typed one key at a time, a box takes as many characters as its record
// holds and no key more.
TEST_P(TypedToItsLimit, StopsThere)
{
    const PastedBox& c = GetParam();
    QWidget* screen = nullptr;
    QLineEdit* box = nullptr;
    openAt(c, screen, box);
    if (HasFatalFailure()) {
        return;
    }
    showPageOf(box);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QString(c.limit + 1, QLatin1Char('X')));
    // Some boxes put a typed name in proper case: the count is the point.
    EXPECT_EQ(box->text().size(), c.limit) << box->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryEntryScreen, TypedToItsLimit, ::testing::ValuesIn(allBoxes()),
                         [](const ::testing::TestParamInfo<PastedBox>& info) { return info.param.name; });

// The rows of `after` that hold a control character and are not in
// `before` (a ledger's profile keeps its lines apart by design).
QStringList newRowsWithControls(const DatabaseDump& before, const DatabaseDump& after)
{
    QStringList found;
    for (const auto& [table, rows] : after) {
        const auto was = before.find(table);
        for (const QString& row : rows) {
            if (std::any_of(row.cbegin(), row.cend(), isControlCharacter) &&
                (was == before.end() || !was->second.contains(row))) {
                found << table + QStringLiteral(": ") + row;
            }
        }
    }
    return found;
}

class PastedLineEnds : public BoxOfScreen, public ::testing::WithParamInterface<PastedBox> {};

// A line end or a tab pasted into a one-line box of an entry screen, by
// every way of pasting, becomes a blank; whatever the save then does,
// neither database holds a control character.
TEST_P(PastedLineEnds, BecomeBlanksAndNothingStoredHoldsAControlCharacter)
{
    const PastedBox& c = GetParam();
    QWidget* screen = nullptr;
    QLineEdit* box = nullptr;
    openAt(c, screen, box);
    if (HasFatalFailure()) {
        return;
    }
    const DatabaseDump companyBefore = databaseDump(company());
    const DatabaseDump appBefore = databaseDump(app());
    showPageOf(box);
    for (const PasteWay& way : everyWayOfPasting()) {
        SCOPED_TRACE(way.name);
        box->setFocus();
        box->clear(); // a drop or a middle click pastes where it points, not over a selection
        way.paste(box, QStringLiteral("A\nB\tC"));
        EXPECT_EQ(box->text(), QStringLiteral("A B C"));
    }
    box->setText(QStringLiteral("A\nB")); // set by the program itself: the save refuses it
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    c.screen.save(screen);
    // A box that takes only a name of its master refuses one that is none.
    const qsizetype takes = c.message.indexOf(QStringLiteral(" takes "));
    const QString refusal = takes < 0 ? c.message
                                      : c.message.left(takes) +
                                            QStringLiteral(" takes no line end, tab or other control character.");
    EXPECT_TRUE(dialogs.messages().contains(refusal))
        << "asked: " << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(newRowsWithControls(companyBefore, databaseDump(company())), QStringList());
    EXPECT_EQ(newRowsWithControls(appBefore, databaseDump(app())), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryEntryScreen, PastedLineEnds, ::testing::ValuesIn(allBoxes()),
                         [](const ::testing::TestParamInfo<PastedBox>& info) { return info.param.name; });

} // namespace
} // namespace mb::test
