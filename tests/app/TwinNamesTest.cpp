// An older database may hold two records of a master whose names differ by
// an outer blank ("GENERAL " beside GENERAL). The twin picked in its
// master's list, another field changed and saved, is saved as itself: that
// row changes, under its name as stored, and its twin stays as it was.

#include "EntryScreens.h"
#include "common/screens/STxt.h"
#include "support/TwinRows.h"

#include <QComboBox>
#include <deque>

namespace mb::test {
namespace {

// Each case drives one master through the same path: make writes the twins, the menu entry opens
// the screen, pick selects the twin, change edits one field, and save presses the save with the
// queued answers; then the dialogs shown must equal messages, and only the twin's row in the table
// may differ from the snapshot.
struct TwinCase {
    const char* name;
    const char* entry;  // the menu entry
    const char* screen; // the registered screen
    TwinTable table;
    std::function<void(EntryScreen&)> make; // the twins, as an older build left them
    qint64 twin;                            // the twin's number or code
    QString stored;                         // its name as stored
    std::function<void(QWidget*)> pick;     // the twin picked in the master's list
    std::function<void(QWidget*)> change;   // another field changed
    std::function<void(QWidget*)> save;
    QString changed;                        // that field as saved
    // Replies to the save's questions, taken in order; the Ledger case queues none and expects
    // only the notice after saving.
    std::deque<Answer> answers;
    // Every dialog text the save shows, compared in full and in order, so an extra or a missing
    // prompt fails the case.
    QStringList messages;
};

// Lets a failing parameter print as its case name.
inline void PrintTo(const TwinCase& c, std::ostream* os)
{
    *os << c.name;
}

// The entry of a master's list that stands for the record `code`, clicked.
void clickCoded(QListWidget* list, qint64 code)
{
    // The match is on the code kept in Qt::UserRole, not on the shown text, because the two twins'
    // texts differ only by a trailing blank or tab.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toLongLong() == code) {
            // The row is made current and the click signal is emitted, so the list's selection and
            // its click handler both point at the twin.
            list->setCurrentRow(i);
            emit list->itemClicked(list->item(i));
            return;
        }
    }
    // Non-fatal, so the test goes on to change and save whatever the screen holds; the row
    // comparison then fails as well.
    ADD_FAILURE() << "not listed: " << code;
}

void insert(EntryScreen& t, const char* sql)
{
    // The SQL text is taken as Latin-1 and run on the company database.
    data::exec(t.company(), QString::fromLatin1(sql));
}

const TwinCase Cases[] = {
    {"Group", "group", "Frm101GroupMaster", {"TMGroup", "gcode", "GROUP", "gtype"},
     [](EntryScreen& t) {
         insert(t, "INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES ('GENERAL ', 9, 'TR', 1)");
     },
     9, QStringLiteral("GENERAL "),
     [](QWidget* w) { clickCoded(qobject_cast<accounts::Frm101GroupMaster*>(w)->List1, 9); },
     [](QWidget* w) { qobject_cast<accounts::Frm101GroupMaster*>(w)->Combo1->setCurrentIndex(2); },
     pressSave<accounts::Frm101GroupMaster>,
     QStringLiteral("BL"), {Answer::Yes}, {QStringLiteral("Want To Save The Entry"), QStringLiteral("Edit Seved")}},
    {"SubGroup", "SubGroup", "Frm102SubGroupMaster", {"TMsubgp", "subcd", "subgp", "gcode"},
     [](EntryScreen& t) {
         // Both twins sit under group code 2; the change to SUNDRY CREDITORS is expected to store
         // group code 3.
         insert(t, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('TRANSPORT', 20, 2), ('TRANSPORT ', 21, 2)");
     },
     21, QStringLiteral("TRANSPORT "),
     [](QWidget* w) { clickCoded(qobject_cast<accounts::Frm102SubGroupMaster*>(w)->List1, 21); },
     [](QWidget* w) {
         qobject_cast<accounts::Frm102SubGroupMaster*>(w)->AtxtGname->setText(QStringLiteral("SUNDRY CREDITORS"));
     },
     pressSave<accounts::Frm102SubGroupMaster>,
     QStringLiteral("3"), {Answer::Yes}, {QStringLiteral("Want To Save The Entry"), QStringLiteral("Edit Seved")}},
    {"Ledger", "accountmaster", "frm103LedMaster", {"TMLedgr", "ledcd", "Lednm", "Duepay"},
     [](EntryScreen& t) {
         addAccount(t, QStringLiteral("RAM TRADERS"), 0);
         // The twin is copied from the account addAccount just made, so every column but its code
         // and name matches the plain row.
         insert(t, "CREATE TEMP TABLE older AS SELECT * FROM TMLedgr WHERE Lednm = 'RAM TRADERS'");
         insert(t, "UPDATE older SET ledcd = 99, Lednm = 'RAM TRADERS '");
         insert(t, "INSERT INTO TMLedgr SELECT * FROM older");
         // The temporary table is dropped so that it does not linger on the connection.
         insert(t, "DROP TABLE older");
     },
     99, QStringLiteral("RAM TRADERS "),
     [](QWidget* w) { clickCoded(ledgerOf(w)->List1, 99); },
     [](QWidget* w) { ledgerOf(w)->AtPayperiod->setText(QStringLiteral("45")); },
     pressSave<accounts::frm103LedMaster>, QStringLiteral("45"), {},
     {QStringLiteral("Edit Seved")}},
    {"Item", "Itemmaster", "Frm104ItemMaster", {"TMItem", "ITENO", "ITENM", "ITERT"},
     [](EntryScreen& t) {
         // Their rates of 10 and 20 keep the twins apart: saving 25 on code 2 must leave code 1 at
         // 10.
         insert(t, "INSERT INTO TMItem (ITENO, ITENM, IteGp, ITERT, ITEUN) VALUES "
                   "(1, 'POY', 'YARN', 10, 'Kg'), (2, 'POY ', 'YARN', 20, 'Kg')");
     },
     2, QStringLiteral("POY "),
     [](QWidget* w) {
         auto* s = itemMasterOf(w);
         s->CmdEdit->click();
         // A failed assertion returns only from this lambda; the test sees it through
         // HasFatalFailure after pick.
         ASSERT_NE(s->search(), nullptr);
         s->search()->Command1->click();
         // Row 1 of the search grid is expected to hold the twin, code 2.
         s->search()->MSF_Click(1);
         // Runs the deleteLater calls that are still pending, so the closed search window is
         // really gone before the change.
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
     },
     [](QWidget* w) { itemMasterOf(w)->TxtiteRT->setText(QStringLiteral("25")); },
     pressSave<production::Frm104ItemMaster>, QStringLiteral("25"),
     {Answer::Yes}, {QStringLiteral("Want to Save Change ......?.?.?"), QStringLiteral(" EDIT ENTRY SAVED...! ")}},
    {"Department", "DeptMaster", "frm106DeptMast", {"TMDept", "DeptNo", "Dept", "DeptHead"},
     [](EntryScreen& t) {
         insert(t, "INSERT INTO TMDept (DeptNo, Dept, DeptHead) VALUES (1, 'TEXTURISING', 'A'), "
                   "(2, 'TEXTURISING ', 'B')");
     },
     2, QStringLiteral("TEXTURISING "),
     [](QWidget* w) {
         auto* s = qobject_cast<production::frm106DeptMast*>(w);
         s->CmdSearch->click();
         // Row 1 is the twin 'TEXTURISING '; Return takes the row that is current.
         s->MSF1->setCurrentCell(1, 1);
         QTest::keyClick(s->MSF1, Qt::Key_Return);
     },
     [](QWidget* w) {
         qobject_cast<production::frm106DeptMast*>(w)->txtdept_head->setText(QStringLiteral("NEW HEAD"));
     },
     pressSave<production::frm106DeptMast>,
     QStringLiteral("NEW HEAD"), {Answer::Ok}, {QStringLiteral("Save...?")}},
    {"Commodity", "CommMst", "FrmCommMst", {"TExcMst", "CommId", "Commodity", "Basic"},
     [](EntryScreen& t) {
         // Add is quoted because ADD is an SQL keyword.
         insert(t, "INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) VALUES "
                   "(1, 'POLY', 1, 8, 0, 0, 0, 0), (2, 'POLY ', 2, 8, 0, 0, 0, 0)");
     },
     2, QStringLiteral("POLY "), [](QWidget* w) { qobject_cast<production::FrmCommMst*>(w)->MSF_Click(1); },
     [](QWidget* w) { qobject_cast<production::FrmCommMst*>(w)->txtBasic->setText(QStringLiteral("9")); },
     pressSave<production::FrmCommMst>,
     QStringLiteral("9"), {Answer::Yes}, {QStringLiteral("Update Record")}},
    // Its name box is locked while a commodity is edited: the clerk could
    // never change the rates of a twin whose name the save refused.
    {"CommodityByATab", "CommMst", "FrmCommMst", {"TExcMst", "CommId", "Commodity", "SalTax"},
     [](EntryScreen& t) {
         // Here the twin differs by a trailing tab rather than a blank.
         insert(t, "INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) VALUES "
                   "(1, 'POLYESTER TEXTURISED YARN', 1, 8, 0, 0, 0, 5), "
                   "(2, 'POLYESTER TEXTURISED YARN\t', 2, 8, 0, 0, 0, 5)");
     },
     2, QStringLiteral("POLYESTER TEXTURISED YARN\t"),
     [](QWidget* w) { qobject_cast<production::FrmCommMst*>(w)->MSF_Click(1); },
     [](QWidget* w) { qobject_cast<production::FrmCommMst*>(w)->txtSalTax->setText(QStringLiteral("12")); },
     pressSave<production::FrmCommMst>,
     QStringLiteral("12"), {Answer::Yes}, {QStringLiteral("Update Record")}},
};

class TwinNames : public EntryScreen, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TwinNames, TheTwinPickedAndChangedIsSavedAsItselfUnderItsNameAsStored)
{
    const TwinCase& c = GetParam();
    // The twins are written before the screen opens, so its list loads them.
    c.make(*this);
    if (HasFatalFailure()) {
        return;
    }
    menu->entry(QString::fromLatin1(c.entry))->trigger();
    settle();
    QWidget* screen = menu->openedScreen(QString::fromLatin1(c.screen));
    ASSERT_NE(screen, nullptr);
    // Snapshot keyed by code, taken after opening and before anything is picked.
    TwinRows expected = twinRows(company(), c.table);

    c.pick(screen);
    if (HasFatalFailure()) {
        return;
    }
    c.change(screen);
    dialogs.asked.clear();
    // The answers are queued after the record is cleared, so only the save's own prompts are
    // counted.
    dialogs.answers = c.answers;
    c.save(screen);
    // Lets work queued by the save finish before the database is read.
    settle();
    EXPECT_EQ(dialogs.messages(), c.messages);
    // Only the twin's entry is replaced; every other row, the plain twin among them, must match
    // the snapshot.
    expected[c.twin] = twinRow(c.stored, c.changed);
    EXPECT_EQ(twinRows(company(), c.table), expected)
        << "the twin changed, under its name as stored; the row without the blank as it was";
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(EveryMasterOfNames, TwinNames, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TwinCase>& info) { return info.param.name; });

} // namespace
} // namespace mb::test
