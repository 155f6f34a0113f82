/*
 * Describes each entry screen's save test as a SaveCase. `make` writes a record of the widest or
 * largest values into the session's company through the screen's own service, and `load` brings
 * that record onto the screen the menu entry opened. `save` then presses the save, `messages`
 * lists what the save asks and tells, and `shown` pairs boxes with the text each must show. The
 * EntryScreen fixture gives `make` and `load` the session's databases and user, and an entry
 * number that `make` stores and `load` opens, so `make` must run first. Shared helpers add a
 * ledger, an item, a lot and grade, and cast a widget to its screen class.
 */
#pragma once
// The entry screens as the tests of their saves go over them: for each, how
// a record holding the largest values its service takes is made through its
// service, how the screen loads it, and what its save asks and says.

#include "MenuScreens.h"
#include "../packing/PackingData.h"
#include "challan/entry/Challans.h"
#include "challan/entry/screens/Frm204Challan.h"
#include "common/Globals.h"
#include "common/screens/Atext.h"
#include "masters/accounts/Ledgers.h"
#include "masters/accounts/screens/frm103LedMaster.h"
#include "masters/production/Items.h"
#include "masters/production/screens/Frm1041ItemEdit.h"
#include "masters/production/screens/Frm104ItemMaster.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/SubGroups.h"
#include "masters/accounts/screens/Frm101GroupMaster.h"
#include "masters/accounts/screens/Frm102SubGroupMaster.h"
#include "masters/production/Commodities.h"
#include "masters/production/Departments.h"
#include "masters/production/Grades.h"
#include "masters/production/Lots.h"
#include "masters/production/screens/Frm108GradeMaster.h"
#include "masters/production/screens/FrmCommMst.h"
#include "masters/production/screens/frm106DeptMast.h"
#include "masters/production/screens/frm109Lotmaster.h"
#include "purchase/PurchaseBill.h"
#include "signin/Companies.h"
#include "signin/screens/frm000company.h"
#include "purchase/Purchases.h"
#include "packing/screens/Frm203Packing.h"
#include "purchase/screens/Frm201Purchase.h"
#include "vouchers/Journals.h"
#include "vouchers/TubeAccount.h"
#include "vouchers/screens/Frm209PT.h"
#include "vouchers/screens/Frm207JVE.h"
#include "support/DatabaseDump.h"
#include "support/FastTyping.h"
#include "support/TestScreen.h"
#include "vouchers/Payments.h"
#include "vouchers/VoucherData.h"
#include "vouchers/screens/Frm206PayRec.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace mb::test {

// Declared ahead, so that SaveCase can take the fixture by reference in `make` and `load`.
class EntryScreen;

// One entry screen: how a record with the largest values is made through
// its service, how the screen loads it, and what its save asks and says.
struct SaveCase {
    // The case's name in test output, through PrintTo.
    const char* name;
    const char* entry;  // the menu entry
    const char* screen; // the registered screen
    // Writes the case's record through its service; it gets the fixture, to reach the databases
    // and to leave an entry number.
    std::function<void(EntryScreen&)> make;
    // Brings the record that `make` wrote onto the screen opened from `entry`, as a clerk's search
    // or click would.
    std::function<void(EntryScreen&, QWidget*)> load;
    // Presses the save of the loaded screen, mostly its save button through pressSave.
    std::function<void(QWidget*)> save;
    // The questions and notices the save raises, compared with the exact text the screen writes.
    QStringList messages;
    // The boxes whose typing limits are shorter than what they hold, with
    // the text each must show after the load.
    std::function<std::vector<std::pair<QLineEdit*, QString>>(QWidget*)> shown;
    // The columns its save moves by design (table.column).
    std::set<QString> moved = {};
};

// Lets gtest print a case by its name when the case is a test parameter, rather than as the raw
// bytes of the struct.
inline void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// The main window with every screen, and what a case's record was made
// with.
class EntryScreen : public MenuScreens {
public:
    // The fixture's session is exposed here, so that case factories outside the class reach its
    // databases and user.
    QSqlDatabase company() { return session.company(); }
    QSqlDatabase app() { return session.app(); }
    int userId() const { return session.userId; }
    // Set by `make` for a voucher or a bill and read by `load` to open that same record; it stays
    // zero until a case sets it.
    qint32 entryNo = 0; // of the voucher made
};

// A click on the screen's save button.
template <class Screen, QPushButton* Screen::*Button = &Screen::CmdSave> void pressSave(QWidget* w)
{
    (qobject_cast<Screen*>(w)->*Button)->click();
}

// A ledger account through the ledger master's service.
// Each screen as its class, for the tests that reach into its controls.
inline challan::Frm204Challan* challanOf(QWidget* w)
{
    // Each of these casts returns null when the widget is not that screen, so a caller that goes
    // through the result needs the screen it names.
    return qobject_cast<challan::Frm204Challan*>(w);
}
inline vouchers::Frm206PayRec* paymentOf(QWidget* w)
{
    return qobject_cast<vouchers::Frm206PayRec*>(w);
}
inline vouchers::Frm207JVE* journalOf(QWidget* w)
{
    return qobject_cast<vouchers::Frm207JVE*>(w);
}
inline accounts::frm103LedMaster* ledgerOf(QWidget* w)
{
    return qobject_cast<accounts::frm103LedMaster*>(w);
}
inline production::Frm104ItemMaster* itemMasterOf(QWidget* w)
{
    return qobject_cast<production::Frm104ItemMaster*>(w);
}
inline packing::Frm203Packing* packingOf(QWidget* w)
{
    return qobject_cast<packing::Frm203Packing*>(w);
}
inline purchase::Frm201Purchase* purchaseOf(QWidget* w)
{
    return qobject_cast<purchase::Frm201Purchase*>(w);
}

// A new payment typed with Enter up to its voucher number, which the
// screen proposes as the caret comes to it.
inline void aPaymentToItsNumber(QWidget* w)
{
    auto* s = paymentOf(w);
    // The party is typed over, Return moves on to the date, and the date is typed as eight digits
    // without separators.
    typeOver(s->AtPName->textBox(), QStringLiteral("CHETAN FABRICS"));
    QTest::keyClick(s->AtPName->textBox(), Qt::Key_Return);
    QTest::keyClicks(s->Trndt, QStringLiteral("10072026"));
    // Return on the date brings the caret to the voucher number; settleEvents lets the screen's
    // proposal land before the caller reads it.
    QTest::keyClick(s->Trndt, Qt::Key_Return);
    settleEvents();
}

// Adds a ledger under SUNDRY CREDITORS with `balop` as its opening, a negative twelve-digit
// pltube, a forty-character GST number and every profile line filled, the seventh at sixty
// characters. It returns the code the service gave. EXPECT is used rather than ASSERT because
// gtest's fatal assertions need a void function; a failed add is recorded and returns whatever
// code `saved` holds.
inline qint32 addAccount(EntryScreen& t, const QString& name, double balop)
{
    accounts::LedgerEntry e;
    e.name = name;
    e.group = QStringLiteral("SUNDRY CREDITORS");
    e.subGroup = QStringLiteral("SUPPLIERS");
    e.balop = balop;
    e.duepay = 99999;
    e.pltube = -999999999999.0;
    e.gstno = QString(40, QLatin1Char('G'));
    e.profile = QStringList(accounts::ProfileLines, QString(37, QLatin1Char('A')));
    e.profile[6] = QString(60, QLatin1Char('O'));
    e.profile1 = QStringList(accounts::ProfileLines, QString(37, QLatin1Char('B')));
    e.state = 1;
    accounts::LedgerSaved saved;
    const Outcome o = accounts::addLedger(t.company(), t.app(), e, globals().RightsArray, &saved);
    EXPECT_TRUE(o.ok()) << o.message.toStdString();
    return saved.code;
}

// A ledger master case: the ledger LARGEST OPENING is added with `balop`, picked in the master's
// list and saved with CmdSave, and after the load its opening box must show `shown`.
inline SaveCase ledgerCase(const char* name, double balop, const QString& shown)
{
    return {name,
            "accountmaster",
            "frm103LedMaster",
            [balop](EntryScreen& t) { addAccount(t, QStringLiteral("LARGEST OPENING"), balop); },
            [](EntryScreen&, QWidget* w) {
                clickListed(qobject_cast<accounts::frm103LedMaster*>(w)->List1, QStringLiteral("LARGEST OPENING"));
            },
            pressSave<accounts::frm103LedMaster>,
            {QStringLiteral("Edit Seved")},
            [shown](QWidget* w) {
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<accounts::frm103LedMaster*>(w)->txtbalop, shown}};
            }};
}

// An item master case for `item`: added through the service, then reached through Edit and the
// search frame, whose first row is taken.
inline SaveCase itemCase(const char* name, const production::ItemEntry& item)
{
    return {name,
            "Itemmaster",
            "Frm104ItemMaster",
            [item](EntryScreen& t) {
                const Outcome o = production::addItem(t.company(), item);
                ASSERT_TRUE(o.ok()) << o.message.toStdString();
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<production::Frm104ItemMaster*>(w);
                s->CmdEdit->click();
                ASSERT_NE(s->search(), nullptr);
                s->search()->Command1->click();
                s->search()->MSF_Click(0);
                // The search frame is deleted later; sending the posted deletions now removes it
                // before the test goes on.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            pressSave<production::Frm104ItemMaster>,
            {QStringLiteral("Want to Save Change ......?.?.?"), QStringLiteral(" EDIT ENTRY SAVED...! ")},
            [item](QWidget* w) {
                // Each figure box must show, character for character, the text `item` was added
                // with.
                auto* s = qobject_cast<production::Frm104ItemMaster*>(w);
                return std::vector<std::pair<QLineEdit*, QString>>{{s->TxtiteRT, item.rate},
                                                                   {s->TxtSalRt, item.saleRate},
                                                                   {s->TxtiteOP, item.opening},
                                                                   {s->TxtitMIN, item.minimum}};
            }};
}

// The item POLY BAGS, of group PACKING and unit Nos, with the four figure texts as given and a
// description at its full width.
inline production::ItemEntry item(const char* rate, const char* saleRate, const char* opening, const char* minimum)
{
    production::ItemEntry e;
    e.name = QStringLiteral("POLY BAGS");
    e.group = QStringLiteral("PACKING");
    e.unit = QStringLiteral("Nos");
    e.rate = QString::fromLatin1(rate);
    e.saleRate = QString::fromLatin1(saleRate);
    e.opening = QString::fromLatin1(opening);
    e.minimum = QString::fromLatin1(minimum);
    e.description = QString(production::ItemDescriptionWidth, QLatin1Char('D'));
    return e;
}

// A payment for the largest amount, 999999999.99, under voucher number 2147483647, the largest
// signed 32-bit integer, with the cheque number and remarks at their full widths.
inline SaveCase paymentCase()
{
    return {"PaymentLargestAmount",
            "paymentreceipt",
            "Frm206PayRec",
            [](EntryScreen& t) {
                addVoucherLedgers(t.company());
                vouchers::PaymentEntry e;
                e.account = QStringLiteral("HDFC BANK");
                e.party = QStringLiteral("ASHA TEXTILES");
                e.date = QStringLiteral("15/06/2026");
                e.voucherNo = QStringLiteral("2147483647");
                e.amount = QStringLiteral("999999999.99");
                e.chequeNo = QString(vouchers::ChequeNoWidth, QLatin1Char('9'));
                e.remarks = QString(vouchers::RemarksWidth, QLatin1Char('R'));
                vouchers::SavedPayment saved;
                const Outcome o = vouchers::savePayment(t.company(), e, vouchers::companyPeriod(),
                                                        globals().RightsArray, nullptr, &saved);
                ASSERT_TRUE(o.ok()) << o.message.toStdString();
                // The entry number the save gave is kept for `load`, which opens that voucher
                // through editVoucher.
                t.entryNo = saved.entryNo;
            },
            [](EntryScreen& t, QWidget* w) {
                qobject_cast<vouchers::Frm206PayRec*>(w)->editVoucher(t.entryNo);
            },
            pressSave<vouchers::Frm206PayRec>,
            {QStringLiteral("Want To Save The Entry")},
            [](QWidget* w) {
                auto* s = qobject_cast<vouchers::Frm206PayRec*>(w);
                return std::vector<std::pair<QLineEdit*, QString>>{{s->txtamt, QStringLiteral("999999999.99")},
                                                                   {s->TxtVouno, QStringLiteral("2147483647")}};
            }};
}

// Nothing to check beyond the dumps: every box of the screen takes what
// its service takes.
inline std::vector<std::pair<QLineEdit*, QString>> noShortBoxes(QWidget*)
{
    return {};
}

// A fatal assertion in this helper returns only from the helper, so the `make` that calls it goes
// on after a failed save, with the failure recorded.
inline void expectDone(const Outcome& o)
{
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
}

// Chooses the entry of a list that holds exactly `text`, as a click does.
template <class Screen> void chooseExactly(Screen* s, const QString& text)
{
    const auto items = s->List1->findItems(text, Qt::MatchExactly);
    // Exactly one list entry must hold the whole text; List1_Click is then called directly,
    // because setting the current item raises no click.
    ASSERT_EQ(items.size(), 1);
    s->List1->setCurrentItem(items.first());
    s->List1_Click();
}

// Names at the widths their columns take, used both to make the records and to find them again on
// the screens; the department name is fifteen characters.
const QString LongGroup = QString(accounts::GroupNameWidth, QLatin1Char('G'));
const QString LongSubGroup = QString(accounts::SubGroupNameWidth, QLatin1Char('S'));
const QString LongLot = QString(production::LotWidth, QLatin1Char('L'));
const QString LongGrade = QString(production::GradeWidth, QLatin1Char('Q'));
const QString LongDepartment = QString(15, QLatin1Char('D'));

// A group of the longest name, with 1 as its second field, picked in the group master's list.
inline SaveCase groupCase()
{
    return {"GroupLongestName",
            "group",
            "Frm101GroupMaster",
            [](EntryScreen& t) { expectDone(accounts::addGroup(t.company(), {LongGroup, 1})); },
            [](EntryScreen&, QWidget* w) { clickListed(qobject_cast<accounts::Frm101GroupMaster*>(w)->List1, LongGroup); },
            pressSave<accounts::Frm101GroupMaster>,
            {QStringLiteral("Want To Save The Entry"), QStringLiteral("Edit Seved")},
            noShortBoxes};
}

// A sub-group of the longest name under SUNDRY CREDITORS, picked in its list.
inline SaveCase subGroupCase()
{
    return {"SubGroupLongestName",
            "SubGroup",
            "Frm102SubGroupMaster",
            [](EntryScreen& t) {
                expectDone(accounts::addSubGroup(t.company(), {LongSubGroup, QStringLiteral("SUNDRY CREDITORS")}));
            },
            [](EntryScreen&, QWidget* w) {
                clickListed(qobject_cast<accounts::Frm102SubGroupMaster*>(w)->List1, LongSubGroup);
            },
            pressSave<accounts::Frm102SubGroupMaster>,
            {QStringLiteral("Want To Save The Entry"), QStringLiteral("Edit Seved")},
            noShortBoxes};
}

// A lot of the longest name with a denier of nines at its full width, picked by exact match; this
// master's save button is cmdSave, so pressSave is given it by name.
inline SaveCase lotCase()
{
    return {"LotLongestFields",
            "lotmaster",
            "frm109Lotmaster",
            [](EntryScreen& t) {
                expectDone(production::saveLot(t.company(),
                                               {LongLot, QString(production::DenierWidth, QLatin1Char('9')),
                                                QStringLiteral("SEMI DULL RAW WHITE1")},
                                               std::nullopt));
            },
            [](EntryScreen&, QWidget* w) { chooseExactly(qobject_cast<production::frm109Lotmaster*>(w), LongLot); },
            pressSave<production::frm109Lotmaster, &production::frm109Lotmaster::cmdSave>,
            {QStringLiteral("Save ? ")},
            noShortBoxes};
}

// A grade of the longest name, added with the rights array and the grade module, and picked by
// exact match.
inline SaveCase gradeCase()
{
    return {"GradeLongest",
            "GrMaster",
            "Frm108GradeMaster",
            [](EntryScreen& t) {
                expectDone(production::addGrade(t.company(), {LongGrade, QStringLiteral("REG")}, globals().RightsArray,
                                                production::GradeModule));
            },
            [](EntryScreen&, QWidget* w) { chooseExactly(qobject_cast<production::Frm108GradeMaster*>(w), LongGrade); },
            pressSave<production::Frm108GradeMaster>,
            {QStringLiteral("Record Saved")},
            noShortBoxes};
}

inline SaveCase commodityCase()
{
    return {"CommodityLargestFigures",
            "CommMst",
            "FrmCommMst",
            [](EntryScreen& t) {
                // The figures try how much of a double's text survives the round trip: fifteen
                // nines, the seventeen significant digits of 0.12345678901234567, and 1E+2, a
                // hundred written with an exponent, the top of a rate.
                expectDone(production::addCommodity(
                    t.company(),
                    {QStringLiteral("POLYESTER TEXTURISED YARN OF THE LONGEST NAME"), QStringLiteral("999999999999999"),
                     // Rates are percentages, at most 100: of the most
                     // digits a double holds.
                     QStringLiteral("99.999"), QStringLiteral("99.9999999999999"),
                     QStringLiteral("0.12345678901234567"), QStringLiteral("12.3456789012345"), QStringLiteral("1E+2")},
                    globals().RightsArray));
            },
            [](EntryScreen&, QWidget* w) { qobject_cast<production::FrmCommMst*>(w)->MSF_Click(0); },
            pressSave<production::FrmCommMst>,
            {QStringLiteral("Update Record")},
            noShortBoxes};
}

inline SaveCase departmentCase()
{
    return {"DepartmentLongestFields",
            "DeptMaster",
            "frm106DeptMast",
            [](EntryScreen& t) {
                // Department 1, with the longest name, its other text fields at long widths and a
                // ten-digit number field.
                const production::Department d{1,
                                               LongDepartment,
                                               QString(40, QLatin1Char('H')),
                                               QString(45, QLatin1Char('L')),
                                               QStringLiteral("9999999999"),
                                               QString(35, QLatin1Char('e'))};
                // addDepartment returns more than an Outcome, and only its outcome is checked.
                expectDone(production::addDepartment(t.company(), d, t.userId()).outcome);
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<production::frm106DeptMast*>(w);
                // The search grid is opened, the second cell of its first row made current, and
                // Return there loads the department.
                s->CmdSearch->click();
                s->MSF1->setCurrentCell(0, 1);
                QTest::keyClick(s->MSF1, Qt::Key_Return);
            },
            pressSave<production::frm106DeptMast>,
            {QStringLiteral("Save...?")},
            noShortBoxes};
}

inline SaveCase journalCase()
{
    return {"JournalLargestAmounts",
            "jv",
            "Frm207JVE",
            [](EntryScreen& t) {
                // The largest amount goes on the first figure of one line and the second figure of
                // the other; both lines carry a narration at its full width.
                addVoucherLedgers(t.company());
                const QString largest = QStringLiteral("999999999.99");
                const QString narration = QString(vouchers::NarrationWidth, QLatin1Char('N'));
                vouchers::JournalEntry e{QStringLiteral("9999"),
                                         QDate(2026, 6, 15),
                                         {{QStringLiteral("ASHA TEXTILES"), largest, QStringLiteral("0"), narration},
                                          {QStringLiteral("CHETAN FABRICS"), QStringLiteral("0"), largest, narration}}};
                expectDone(vouchers::saveJournal(t.company(), e, vouchers::companyPeriod(), globals().RightsArray));
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<vouchers::Frm207JVE*>(w);
                // Edit, then Search, then the first listed voucher, in the order a clerk clicks
                // them.
                s->CmdEdit->click();
                s->CmdSearch->click();
                s->loadListedVoucher(0);
            },
            pressSave<vouchers::Frm207JVE>,
            {QStringLiteral("Edit This Entry !.."), QStringLiteral("Saved...")},
            [](QWidget* w) {
                // The journal number box must show the whole four-digit number 9999.
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<vouchers::Frm207JVE*>(w)->TxtJV, QStringLiteral("9999")}};
            }};
}


// The open company with its widest texts and a GST rate of more places
// than a plain number text of six digits holds.
inline SaveCase companyCase()
{
    return {"CompanyWidestFields",
            "compny",
            "frm000company",
            [](EntryScreen& t) {
                // The open company is loaded for correction, every text set to a width its box
                // must show, and the record corrected through the service; without a loaded `edit`
                // the case stops.
                auto edit = signin::loadCompanyForEditByCode(t.app(), t.company(), globals().CompanyCode);
                ASSERT_TRUE(edit);
                signin::CompanyRecord rec = edit->record;
                // Every box filled: the master stores a blank for an empty one.
                for (QString* text : {&rec.comadd1, &rec.comadd2, &rec.comadd3, &rec.facadd1, &rec.facadd2,
                                      &rec.facadd3, &rec.eccno, &rec.regno, &rec.cstno, &rec.gstno, &rec.noti1,
                                      &rec.noti2, &rec.regdt}) {
                    *text = QString(50, QLatin1Char('A'));
                }
                // Chained assignments give each of these fields the same text.
                rec.comcity = rec.faccity = QString(30, QLatin1Char('C'));
                rec.Email = QString(100, QLatin1Char('e'));
                rec.range = QStringLiteral("Y");
                rec.div = rec.collec = rec.job = QString(120, QLatin1Char('D'));
                rec.tarrifno = rec.Path = QStringLiteral("999999999");
                rec.GstTNo = QStringLiteral("24AAACA1234A1Z5");
                // A GST rate with seven decimal places, which its box must show whole as
                // 12.3456789.
                rec.GstPer = 12.3456789;
                expectDone(signin::correctCompany(t.app(), t.company(), t.userId(), *edit, rec));
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<signin::frm000company*>(w);
                // The company list's first row is made current and its click handler run, as a
                // click would run it.
                s->List1->setCurrentRow(0);
                s->List1_Click();
            },
            pressSave<signin::frm000company>,
            {QStringLiteral("Want to Save Change ......?.?.?"), QStringLiteral(" EDIT ENTRY SAVED...! ")},
            [](QWidget* w) {
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<signin::frm000company*>(w)->Atext[28]->textBox(), QStringLiteral("12.3456789")}};
            }};
}

// The widest bill and challan numbers a bill's book takes (twelve
// characters on the raw-material screen; an item bill's take any number,
// here forty) and the widest remarks, through the purchase service.
inline QString billNumber(purchase::Book book, QChar c)
{
    // Twelve characters for a raw-material bill and forty for any other book; the same width
    // serves both the bill number and the challan number.
    return QString(book == purchase::Book::RawMaterial ? 12 : 40, c);
}

// Common to every bill case: a GENERAL bill in `book` with the widest numbers, entered on 4 May
// 2026 for a bill of 2 May, for a new party LARGEST SUPPLIER, with remarks of a hundred
// characters. `fill` then adds the case's lines, boxes or figures. A non-empty `totalWeight` adds
// the qty1 box to the checks.
inline SaveCase billCase(const char* name, const char* entry, const char* screen, purchase::Book book,
                  std::function<void(EntryScreen&, purchase::BillEntry&)> fill, const QString& totalWeight = {})
{
    return {name,
            entry,
            screen,
            [book, fill](EntryScreen& t) {
                purchase::BillEntry e;
                e.book = book;
                e.purchaseType = QStringLiteral("GENERAL");
                e.registerColumn = QStringLiteral("RD");
                e.billNo = billNumber(book, QLatin1Char('B'));
                e.challanNo = billNumber(book, QLatin1Char('C'));
                e.entryDate = QDate(2026, 5, 4);
                e.billDate = QDate(2026, 5, 2);
                e.partyName = QStringLiteral("LARGEST SUPPLIER");
                e.partyCode = addAccount(t, e.partyName, 0);
                e.remarks = QString(100, QLatin1Char('R'));
                fill(t, e);
                // The save writes the bill's entry number into the fixture, and `load` hands it to
                // the screen through SelectedNo before Command1_Click opens the bill.
                const Outcome o = purchase::saveBill(t.company(), e, nullptr,
                                                     {globals().PeriodFrom, globals().PeriodTo}, &t.entryNo);
                ASSERT_TRUE(o.ok()) << o.message.toStdString();
            },
            [](EntryScreen& t, QWidget* w) {
                globals().SelectedNo = t.entryNo;
                qobject_cast<purchase::Frm201Purchase*>(w)->Command1_Click();
                // Pending events are run, so the boxes hold the bill before anything is checked.
                QApplication::processEvents();
            },
            pressSave<purchase::Frm201Purchase, &purchase::Frm201Purchase::CmdSaveCredit>,
            {QStringLiteral("   Edit This Entry....???  "), QStringLiteral("Seved..")},
            [book, totalWeight](QWidget* w) {
                auto* s = qobject_cast<purchase::Frm201Purchase*>(w);
                std::vector<std::pair<QLineEdit*, QString>> boxes{{s->TxtBilno, billNumber(book, QLatin1Char('B'))},
                                                                  {s->TxtChaNo, billNumber(book, QLatin1Char('C'))},
                                                                  {s->txtRmark, QString(100, QLatin1Char('R'))}};
                if (!totalWeight.isEmpty()) {
                    boxes.emplace_back(s->qty1, totalWeight);
                }
                return boxes;
            }};
}

// The item SPINDLE OIL (Ltr) through the item master's service; its number.
inline qint32 addSpindleOil(EntryScreen& t)
{
    // Adds SPINDLE OIL under OIL in litres, then reads it back by name for the number the service
    // gave it; the bill lines name the item by that number.
    production::ItemEntry item;
    item.name = QStringLiteral("SPINDLE OIL");
    item.group = QStringLiteral("OIL");
    item.unit = QStringLiteral("Ltr");
    expectDone(production::addItem(t.company(), item));
    return production::loadItemByName(t.company(), item.name)->item.number;
}

// The longest lot (of denier 75) and grade, for bought boxes.
inline void addLongLotAndGrade(EntryScreen& t)
{
    // The lot of the longest name at denier 75 and the grade of the longest name, both named by
    // the bought boxes.
    expectDone(production::saveLot(t.company(), {LongLot, QStringLiteral("75"), {}}, std::nullopt));
    expectDone(production::addGrade(t.company(), {LongGrade, QStringLiteral("REG")}, globals().RightsArray,
                                    production::GradeModule));
}

// An item bill whose line figures run past the nine characters of the
// grid's editor.
inline SaveCase itemBillCase()
{
    return billCase("PurchaseItemBillPastItsBoxes", "Purchaseentry", "Frm201PurchaseITEM", purchase::Book::Item,
                    [](EntryScreen& t, purchase::BillEntry& e) {
                        e.place = QString(15, QLatin1Char('P'));
                        const qint32 number = addSpindleOil(t);
                        // One line of 1234567.125 by 800.5 is followed by an empty line:
                        // 1234567.125 × 800 is 987653700 and 1234567.125 × 0.5 is 617283.5625, so
                        // its amount is 988270983.5625.
                        e.lines = {{QStringLiteral("SPINDLE OIL"), QStringLiteral("Ltr"), QStringLiteral("1234567.125"),
                                    QStringLiteral("800.5"),
                                    QStringLiteral("988270983.5625"), QString::number(number)},
                                   {}};
                    });
}

// A raw-material bill of bought boxes at the widths of the box grid and a
// total weight past the nine characters of its box.
inline SaveCase boxBillCase()
{
    return billCase(
        "PurchaseBoxBillPastItsBoxes", "purchaseexcise", "Frm201PurchaseExice", purchase::Book::RawMaterial,
        [](EntryScreen& t, purchase::BillEntry& e) {
            addLongLotAndGrade(t);
            e.boxes = true;
            // Boxes 2147483647 and 2147483646 weigh 12345678.125 and 0.005, which add up to
            // 12345678.130, shown as the total weight 12345678.13.
            e.boxList = {{QStringLiteral("2147483647"), LongLot, QStringLiteral("75"), LongGrade,
                          QStringLiteral("2147483647"), QStringLiteral("12345678.125")},
                         {QStringLiteral("2147483646"), LongLot, QStringLiteral("75"), LongGrade, QStringLiteral("6"),
                          QStringLiteral("0.005")}};
            // The gross is the largest amount, 999999999.99.
            e.gross = QStringLiteral("999999999.99");
        },
        QStringLiteral("12345678.13"));
}

// An item bill whose line is bought at the largest rate the service takes.
inline SaveCase itemBillRateCase()
{
    return billCase("PurchaseItemBillLargestRate", "Purchaseentry", "Frm201PurchaseITEM", purchase::Book::Item,
                    [](EntryScreen& t, purchase::BillEntry& e) {
                        const qint32 number = addSpindleOil(t);
                        // A single line of 0.001 at a rate of 99999999999.999, with 99999999.99 as
                        // its amount, then an empty line.
                        e.lines = {{QStringLiteral("SPINDLE OIL"), QStringLiteral("Ltr"), QStringLiteral("0.001"),
                                    QStringLiteral("99999999999.999"),
                                    QStringLiteral("99999999.99"), QString::number(number)},
                                   {}};
                    });
}

// A raw-material bill of the largest amount on a box of one gram: its rate
// per kilogram, 999999999990.00, runs past the nine characters of its box.
inline SaveCase boxBillRateCase()
{
    SaveCase c = billCase(
        "PurchaseBoxBillLargestRate", "purchaseexcise", "Frm201PurchaseExice", purchase::Book::RawMaterial,
        [](EntryScreen& t, purchase::BillEntry& e) {
            addLongLotAndGrade(t);
            e.boxes = true;
            // A single box, number 7, whose weight of 0.001 kg divides the gross: 999999999.99 /
            // 0.001 is 999999999990.
            e.boxList = {{QStringLiteral("7"), LongLot, QStringLiteral("75"), LongGrade, QStringLiteral("6"),
                          QStringLiteral("0.001")}};
            e.gross = QStringLiteral("999999999.99");
        });
    // The bill checks are copied out first and called from the new function, which only adds the
    // rate box; a function that read c.shown itself would call itself once it replaced c.shown.
    const auto shown = c.shown;
    c.shown = [shown](QWidget* w) {
        auto boxes = shown(w);
        boxes.emplace_back(qobject_cast<purchase::Frm201Purchase*>(w)->rate1, QStringLiteral("999999999990.00"));
        return boxes;
    };
    return c;
}

// A challan of one box for a party, through the challan service: its rate
// with every place the rate box takes, above the ten characters typed;
// `stored` then changes its rows as another program may have left them.
inline SaveCase challanCase(const char* name, double rate, const char* stored)
{
    return {name,
            "mnuchal",
            "Frm204Challan",
            [rate, stored](EntryScreen& t) {
                QSqlDatabase db = t.company();
                // Before the challan come the lot M101 and grade 1 St, one packed box of them, and
                // a ledger row and a commodity row written straight into their tables.
                expectDone(production::saveLot(db, {QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("SD RW")},
                                               std::nullopt));
                expectDone(production::addGrade(db, {QStringLiteral("1 St"), QStringLiteral("REG")},
                                                globals().RightsArray, production::GradeModule));
                const packing::SavedBox box = packing::saveBox(db, slipHeader(), boxEntry(1, QStringLiteral("1")),
                                                               t.userId(), saveMoment(), globals().RightsArray);
                expectDone(box.outcome);
                data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, GstTNo) "
                                              "VALUES (101, 'SHAH TEXTILES', '24AAACS1234A1Z5')"));
                data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", "
                                              "Nccd, SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
                challan::ChallanEntry e;
                e.type = QStringLiteral("TAX");
                e.series = QStringLiteral("T");
                e.number = 1;
                e.date = QDate(2026, 4, 10);
                e.tempo = QStringLiteral("GJ05AB1234");
                e.transporter = QStringLiteral("SURAT ROADWAYS");
                e.party = QStringLiteral("SHAH TEXTILES");
                e.containerNo = QStringLiteral("CONT 12");
                e.are1No = QStringLiteral("ARE1 12");
                e.commodity = QStringLiteral("YARN");
                e.invoice.rates.rate = rate;
                e.invoice.rates.sgstPct = 2.5;
                e.invoice.rates.cgstPct = 2.5;
                // The challan's single line takes the boxes that freeBoxes finds for lot M101 and
                // grade 1 St.
                e.lines.append({QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"),
                                challan::freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}})});
                expectDone(challan::saveNewChallan(db, e, t.userId(), saveMoment()));
                // `stored` runs as SQL only when it is not empty; otherwise the challan stays as
                // the service saved it.
                if (*stored) {
                    data::exec(db, QString::fromLatin1(stored));
                }
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<challan::Frm204Challan*>(w);
                // Challan 1 is searched by its number, and the first search row is loaded onto the
                // screen.
                s->CmdSearch->click();
                s->chNo->setChecked(true);
                s->txtSrcChalno->setText(QStringLiteral("1"));
                s->cmdSrchOk->click();
                s->gridSrc_Click(0);
            },
            pressSave<challan::Frm204Challan, &challan::Frm204Challan::cmdSave>,
            {QStringLiteral(" Save Challan ? "), QStringLiteral("Record Updated")},
            [rate](QWidget* w) {
                // The rate box must show the full figure text of `rate`.
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<challan::Frm204Challan*>(w)->TxtRate, figureText(rate)}};
            },
            // The change number with its counter and the stamps of who
            // saved the challan and when.
            {QStringLiteral("TInvM.ChgNo"), QStringLiteral("ChallanChange.lastChgNo"), QStringLiteral("TInvM.UserID"),
             QStringLiteral("TChalM.UserID")}};
}

// A plastic tube entry of the widest count and slip, corrected in the
// search grid without a change.
inline SaveCase tubeCase()
{
    return {"TubeEntryWidestCount",
            "plastictube",
            "Frm209PT",
            [](EntryScreen& t) {
                const VoucherAccounts a = addVoucherLedgers(t.company());
                // A tube entry of the first tube type for the ledger `asha`, with both counts as
                // nines at the width of the grid cell.
                const vouchers::TubeEntry e{vouchers::tubeTypes().first(), QDate(2026, 6, 15), a.asha,
                                            QString(vouchers::TubeCellWidth, QLatin1Char('9')),
                                            QString(vouchers::TubeCellWidth, QLatin1Char('9'))};
                expectDone(vouchers::saveTubeEntry(t.company(), e, globals().RightsArray));
            },
            [](EntryScreen&, QWidget* w) {
                auto* s = qobject_cast<vouchers::Frm209PT*>(w);
                // With Check1 ticked the search lists the entries, and a click on the first row's
                // tubes cell loads it for correction.
                s->CmdSearch->click();
                s->Check1->setChecked(true);
                s->cmdSrchOk_Click();
                s->searchCellClicked(0, 4); // the tubes
            },
            [](QWidget* w) { QTest::keyClick(qobject_cast<vouchers::Frm209PT*>(w)->TxtinS, Qt::Key_Return); },
            {QStringLiteral(" R U Sure Want Change The Value ???")},
            [](QWidget* w) {
                // After the load, the tube box must hold every nine of the count.
                return std::vector<std::pair<QLineEdit*, QString>>{
                    {qobject_cast<vouchers::Frm209PT*>(w)->TxtinS, QString(vouchers::TubeCellWidth, QLatin1Char('9'))}};
            }};
}

} // namespace mb::test
