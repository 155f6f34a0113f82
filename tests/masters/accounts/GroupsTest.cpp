// Account groups and sub-groups: the fixed rows of a new company, adding,
// editing and deleting with their refusals, and the edit-save check.

#include "AccountsData.h"
#include "masters/accounts/AccountList.h"
#include "masters/accounts/CommodityOfCode.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/accounts/SubGroups.h"
#include "support/TestSession.h"
#include "support/ListedTexts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::accounts;

namespace {

// Every test starts on a fresh company that holds the four fixed groups (codes 1 to 4) and the
// five fixed sub-groups.
class Groups : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();

    // Returns the code that `addGroup` gave the new group. A refusal is reported through EXPECT,
    // so the test goes on, and the code stays 0.
    qint32 add(const QString& name, int classIndex = 0)
    {
        qint32 code = 0;
        const Outcome o = addGroup(db, {name, classIndex}, &code);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return code;
    }
};

TEST_F(Groups, ANewCompanyHasTheFixedGroupsSubGroupsAndTheJournalAccount)
{
    // Names are listed in alphabetical order. The sub-groups of CASH & BANK are found although it
    // is asked for in small letters.
    EXPECT_EQ(groupNames(db), (QStringList{"CASH & BANK", "GENERAL", "SUNDRY CREDITORS", "SUNDRY DEBTORS"}));
    EXPECT_EQ(test::value(db, "SELECT purtp FROM TMGroup WHERE gcode = 1").toInt(), 1) << "the purchase type GENERAL";
    EXPECT_EQ(subGroupNamesOf(db, "cash & bank"), (QStringList{"BANK", "CASH"}));
    EXPECT_EQ(test::value(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = -1").toString(), "Journal Vovchar");
    // The proposed codes follow the fixed rows: groups 1 to 4 give 5, sub-groups 1 to 5 give 6.
    EXPECT_EQ(proposedGroupCode(db), 5);
    EXPECT_EQ(proposedSubGroupCode(db), 6);
}

TEST_F(Groups, AddTakesTheNextCodeAtSaveTimeAndKeepsAnApostrophe)
{
    // The code is proposed before another user takes it. The add must take the next free code at
    // save time, proposed + 1, instead of the one proposed.
    const qint32 proposed = proposedGroupCode(db);
    // Another user saves a group after this screen proposed its code.
    data::exec(db, "INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('OTHER USER', ?, 'BL')", {proposed});
    EXPECT_EQ(add("D'SOUZA EXPENSES", 1), proposed + 1);
    const auto g = loadGroup(db, proposed + 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "D'SOUZA EXPENSES");
    // Class index 1 is stored as gtype "PL". A new group is neither fixed in name nor in use.
    EXPECT_EQ(g->gtype, "PL");
    EXPECT_FALSE(g->nameFixed);
    EXPECT_FALSE(g->inUse);
}

TEST_F(Groups, AddRefusals)
{
    struct Case {
        const char* name;
        GroupEntry entry;
        QString message;
        QString title;
        Outcome::Look look;
        QString field;
    };
    // An empty or blank name and a missing class (-1) are refused with no message and a Plain
    // look; the refusal only names the field to return to. A name that is taken, in any case, is
    // refused with a Critical message and title.
    const Case cases[] = {
        {"empty name", {"  ", 0}, "", "", Outcome::Look::Plain, field::Name},
        {"no class", {"RENT", -1}, "", "", Outcome::Look::Plain, field::Class},
        {"name taken, in any case", {"sundry debtors", 2}, " Plese Change The Group Name ", "Entry AllReady Exsist ..",
         Outcome::Look::Critical, field::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = addGroup(db, c.entry);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.title, c.title);
        EXPECT_EQ(o.look, c.look);
        EXPECT_EQ(o.field, c.field);
    }
    // No refusal has written a row: only the four fixed groups remain.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMGroup"), 4);
}

TEST_F(Groups, PrefixSearchTakesWildcardsAsTyped)
{
    // These four groups make eight with the fixed ones. Each pair differs only at a character that
    // LIKE would treat as a wildcard.
    add("100% COTTON");
    add("100X POLY");
    add("A_B");
    add("AXB");
    auto names = [&](const QString& prefix) {
        QStringList out;
        for (const NamedCode& g : findGroups(db, prefix)) {
            out << g.name;
        }
        return out;
    };
    // "%" and "_" match only themselves: "100%" does not find "100X POLY", and "a_" does not find
    // "AXB". " sun " is trimmed and folded to match both SUNDRY groups. A lone apostrophe finds
    // nothing and raises no error, and an empty prefix lists all eight.
    EXPECT_EQ(names("100%"), QStringList{"100% COTTON"});
    EXPECT_EQ(names("a_"), QStringList{"A_B"});
    EXPECT_EQ(names(" sun "), (QStringList{"SUNDRY CREDITORS", "SUNDRY DEBTORS"}));
    EXPECT_EQ(names("'"), QStringList{});
    EXPECT_EQ(names("").size(), 8);
}

// Typed text finds the names that begin with it in any case, letters
// beyond ASCII too, in each list the account masters search.
TEST_F(Groups, PrefixSearchFoldsEveryLetter)
{
    // Two names that differ only by É against E test folding beyond ASCII. The ledger and the
    // sub-group are written straight into their tables, so each search runs on its own list.
    add("POLYESTER DYÉD YARN");
    add("POLYESTER DYED YARN");
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm) VALUES (50, 'POLYESTER DYÉD YARN')");
    data::exec(db, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('DYÉD YARNS', 9, 2)");
    const auto names = [](const QList<NamedCode>& found) {
        QStringList out;
        for (const NamedCode& n : found) {
            out << n.name;
        }
        return out;
    };
    EXPECT_EQ(names(findGroups(db, "polyester dyé")), QStringList{"POLYESTER DYÉD YARN"});
    // "Dy" matches both, and the unaccented name sorts first.
    EXPECT_EQ(names(findGroups(db, "Polyester Dy")), (QStringList{"POLYESTER DYED YARN", "POLYESTER DYÉD YARN"}));
    EXPECT_EQ(names(findLedgers(db, "polyester dyéd")), QStringList{"POLYESTER DYÉD YARN"});
    EXPECT_EQ(names(findSubGroups(db, "dyé")), QStringList{"DYÉD YARNS"});
}

// The commodity of an invoice's code is found by one seek along the
// commodities' index of code, never a scan of the master.
TEST(CommodityOfCode, IsOneSeekAlongTheIndexOfCodes)
{
    test::TestSession session;
    QStringList plan;
    // `commodityOfCode("?")` gives an SQL fragment that is run with a code of 5402. In SQLite's
    // EXPLAIN QUERY PLAN result the fourth column is the text of each step.
    for (const QVariantList& r : data::rows(session.company(),
                                            "EXPLAIN QUERY PLAN SELECT " + commodityOfCode("?"), {5402.0})) {
        plan << r.at(3).toString();
    }
    // The table is aliased `holder`, so one SEARCH step along the covering index TExcMst_code, and
    // no SCAN step, means the master is never read row by row.
    EXPECT_TRUE(plan.contains("SEARCH holder USING COVERING INDEX TExcMst_code (CommCode=?)")) << plan.join('\n').toStdString();
    for (const QString& step : plan) {
        EXPECT_FALSE(step.startsWith("SCAN holder")) << step.toStdString();
    }
}

TEST_F(Groups, EditRenamesAndChangesTheClassFixedGroupsKeepTheirNames)
{
    // Group 9 is written straight in as a purchase type (purtp 1) of class TR with a date, so the
    // checks can show which of them an edit keeps.
    data::exec(db, "INSERT INTO TMGroup (\"GROUP\", gcode, gdate, gtype, purtp) VALUES ('LOCAL YARN', 9, '2026-05-01', 'TR', 1)");
    auto g = loadGroup(db, 9);
    ASSERT_TRUE(g);
    // Its own name is not a clash, but a fixed group's name is refused.
    EXPECT_TRUE(editGroup(db, *g, {"LOCAL YARN", 0}).ok()) << "its own name";
    EXPECT_EQ(editGroup(db, *g, {"GENERAL", 0}).message, " Plese Change The Group Name ");
    // Class index 2 turns gtype into "BL", while purtp and gdate stay as they were.
    EXPECT_TRUE(editGroup(db, *g, {"YARN PURCHASE", 2}).ok());
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" || gtype || purtp || gdate FROM TMGroup WHERE gcode = 9").toString(),
              "YARN PURCHASEBL12026-05-01")
        << "a purchase type keeps its mark and date";

    // Group 3 is fixed in name: the edit succeeds, yet neither its name nor its gtype TR changes.
    auto fixed = loadGroup(db, 3);
    ASSERT_TRUE(fixed && fixed->nameFixed);
    EXPECT_TRUE(editGroup(db, *fixed, {"SOMETHING ELSE", 0}).ok());
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" || gtype FROM TMGroup WHERE gcode = 3").toString(),
              "SUNDRY CREDITORSTR");
}

TEST_F(Groups, AGroupChangedOrDeletedByAnotherUserIsNotOverwritten)
{
    // `g` holds the group as loaded. The direct UPDATE stands for another user's save made after
    // that load.
    const qint32 code = add("RENT");
    auto g = loadGroup(db, code);
    ASSERT_TRUE(g);
    data::exec(db, "UPDATE TMGroup SET \"GROUP\" = 'RENT PAID' WHERE gcode = ?", {code});
    // Both the edit and the delete compare against the loaded copy and refuse with ChangedByOther.
    // The other user's name stays in the table.
    EXPECT_EQ(editGroup(db, *g, {"RENT RECEIVED", 1}).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteGroup(db, *g).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(test::value(db, "SELECT \"GROUP\" FROM TMGroup WHERE gcode = ?", {code}).toString(), "RENT PAID");
}

TEST_F(Groups, AGroupInUseIsNotDeleted)
{
    // EXPENSES is in use through a sub-group and CAPITAL through a ledger, while UNUSED has
    // neither. Only UNUSED may be deleted.
    const qint32 bySubGroup = add("EXPENSES");
    ASSERT_TRUE(addSubGroup(db, {"OFFICE", "EXPENSES"}).ok());
    const qint32 byLedger = add("CAPITAL");
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (7, 'OWNER', ?, 0)", {byLedger});
    const qint32 free = add("UNUSED");
    for (const qint32 code : {bySubGroup, byLedger}) {
        SCOPED_TRACE(code);
        auto g = loadGroup(db, code);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->inUse);
        const Outcome o = deleteGroup(db, *g);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, "Sub-groups or ledger accounts belong to this group; it cannot be deleted.");
        EXPECT_TRUE(loadGroup(db, code));
    }
    auto g = loadGroup(db, free);
    ASSERT_TRUE(g);
    EXPECT_TRUE(deleteGroup(db, *g).ok());
    EXPECT_FALSE(loadGroup(db, free));
}

// A group that purchase bills are booked under as their purchase type (the
// books sum the bills under it) is refused delete, whichever bills.
TEST_F(Groups, AGroupThatBillsAreBookedUnderIsNotDeleted)
{
    // Each bill table in turn names the group as its purchase type. Tpurm names it in small
    // letters, so the match ignores case.
    const qint32 code = add("LOCAL YARN");
    const char* const bills[] = {
        "INSERT INTO Tpurm (entno, ledcd, bilno, bildt, PTYPE, ntamt) VALUES (1, 0, 'B1', '2026-05-02', 'local yarn', 500)",
        "INSERT INTO TpurmEx (entno, ledcd, bilno, bildt, PTYPE, ntamt) VALUES (1, 0, 'B1', '2026-05-02', 'LOCAL YARN', 500)",
        "INSERT INTO RET_TPURM (entno, ledcd, Bilno, Bildt, Ptype, ntamt) VALUES (1, 0, 'R1', '2026-05-02', 'LOCAL YARN', 50)",
    };
    for (const char* insert : bills) {
        SCOPED_TRACE(insert);
        data::exec(db, insert);
        auto g = loadGroup(db, code);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->inUse);
        const Outcome o = deleteGroup(db, *g);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, "Purchase bills are booked under this group as their purchase type; it cannot be deleted.");
        EXPECT_TRUE(loadGroup(db, code));
        // All three tables are emptied after each case, so exactly one bill names the group at a
        // time, and none does after the loop.
        for (const char* table : {"Tpurm", "TpurmEx", "RET_TPURM"}) {
            data::exec(db, QString("DELETE FROM %1").arg(table));
        }
    }
    auto g = loadGroup(db, code);
    EXPECT_TRUE(deleteGroup(db, *g).ok()) << "once no bill names it";
}

// The names of the three masters as their boxes take them: within the
// box's width and in capitals, as the boxes type them; a service given a
// longer name refuses it, a name in small letters is stored in capitals.
TEST_F(Groups, MasterNamesAreStoredWithinTheirBoxesInCapitals)
{
    struct Case {
        const char* name;
        // Each case calls one master's save. An empty `refusal` means the save must succeed; an
        // empty `stored` means the stored name is not read back.
        std::function<Outcome(const QString&)> save;
        QString typed;
        QString refusal; // empty: saved
        QString stored;  // the statement that reads the stored name back
    };
    // Ledgers are added through the ledger master with the application pool and no edit right,
    // from the test's seven-line profile.
    auto ledger = [this](const QString& name) {
        return addLedger(db, session.app(), test::ledgerEntry(name), test::accountRights(false));
    };
    // The limits shown are 30 for a group, 35 for a purchase type (third field true), 30 for a
    // sub-group and 40 for a ledger. Each is tried at the limit and one past it.
    const Case cases[] = {
        {"a group in small letters", [this](const QString& n) { return addGroup(db, {n, 0}); }, "rent paid", "",
         "SELECT \"GROUP\" FROM TMGroup WHERE \"GROUP\" = 'RENT PAID'"},
        {"a group of 30", [this](const QString& n) { return addGroup(db, {n, 0}); }, QString(30, 'G'), "", ""},
        {"a group of 31", [this](const QString& n) { return addGroup(db, {n, 0}); }, QString(31, 'H'),
         "Group Name takes at most 30 characters.", ""},
        {"a purchase type of 35", [this](const QString& n) { return addGroup(db, {n, 0, true}); }, QString(35, 'P'),
         "", ""},
        {"a purchase type of 36", [this](const QString& n) { return addGroup(db, {n, 0, true}); }, QString(36, 'Q'),
         "Purchase Type takes at most 35 characters.", ""},
        {"a sub-group in small letters", [this](const QString& n) { return addSubGroup(db, {n, "GENERAL"}); },
         "transport", "", "SELECT subgp FROM TMsubgp WHERE subgp = 'TRANSPORT'"},
        {"a sub-group of 31", [this](const QString& n) { return addSubGroup(db, {n, "GENERAL"}); }, QString(31, 'S'),
         "Sub Group Name takes at most 30 characters.", ""},
        {"a ledger in small letters", ledger, "ram traders", "", "SELECT Lednm FROM TMLedgr WHERE ledcd > 0"},
        {"a ledger of 40", ledger, QString(40, 'L'), "", ""},
        {"a ledger of 41", ledger, QString(41, 'M'), "Ledger Name takes at most 40 characters.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = c.save(c.typed);
        EXPECT_EQ(o.message, c.refusal);
        // Success and an empty message go together: every refusal here carries its text.
        EXPECT_EQ(o.ok(), c.refusal.isEmpty());
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(test::value(db, c.stored).toString(), c.typed.toUpper()) << "stored in capitals";
        }
    }
    // No stored name is longer than its longest allowance: 35 for groups (purchase types), 30 for
    // sub-groups and 40 for ledgers.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMGroup WHERE length(\"GROUP\") > 35"), 0);
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMsubgp WHERE length(subgp) > 30"), 0);
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE length(Lednm) > 40"), 0);

    SCOPED_TRACE("edits: a new name as a new one, a name left as stored is kept");
    // The only group of length 35 is the purchase type of 35 'P's added above.
    auto g = loadGroup(db, test::value(db, "SELECT gcode FROM TMGroup WHERE length(\"GROUP\") = 35").toInt());
    ASSERT_TRUE(g);
    // Typed in small letters, the name still counts as the one stored, so 35 characters pass even
    // without the purchase-type flag. A new name of 31 is held to the group limit of 30.
    EXPECT_TRUE(editGroup(db, *g, {g->name.toLower(), 1}).ok()) << "a purchase type's name of 35, unchanged";
    EXPECT_EQ(editGroup(db, *g, {QString(31, 'E'), 1}).message, "Group Name takes at most 30 characters.");
    EXPECT_TRUE(editGroup(db, *g, {"yarn bought", 1}).ok());
    // A successful edit updates `g` to the name as stored, in capitals.
    EXPECT_EQ(g->name, "YARN BOUGHT");
    auto s = loadSubGroup(db, test::value(db, "SELECT subcd FROM TMsubgp WHERE subgp = 'TRANSPORT'").toInt());
    ASSERT_TRUE(s);
    EXPECT_EQ(editSubGroup(db, *s, {QString(31, 'T'), "GENERAL"}).message,
              "Sub Group Name takes at most 30 characters.");
    auto l = loadLedger(db, test::value(db, "SELECT ledcd FROM TMLedgr WHERE Lednm = 'RAM TRADERS'").toInt());
    ASSERT_TRUE(l);
    LedgerEntry renamed = l->entry;
    renamed.name = QString(41, 'R');
    // Even with the edit right, a rename past 40 is refused, while a name in small letters is
    // stored in capitals.
    EXPECT_EQ(saveLedger(db, session.app(), *l, renamed, test::accountRights(true)).message,
              "Ledger Name takes at most 40 characters.");
    renamed.name = "ram & sons";
    EXPECT_TRUE(saveLedger(db, session.app(), *l, renamed, test::accountRights(true)).ok());
    EXPECT_EQ(test::value(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = ?", {l->code}).toString(), "RAM & SONS");
}

// Sub-group tests reuse the Groups fixture and its fresh company.
class SubGroups : public Groups {};

TEST_F(SubGroups, AddWithItsGroupAndTheRefusals)
{
    qint32 code = 0;
    // The group is given with blanks and in small letters, and still resolves to SUNDRY CREDITORS,
    // code 3. The new sub-group takes code 6, after the five fixed ones.
    ASSERT_TRUE(addSubGroup(db, {"AGENT'S", " sundry creditors "}, &code).ok());
    EXPECT_EQ(code, 6);
    const auto s = loadSubGroup(db, code);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "AGENT'S");
    EXPECT_EQ(s->groupCode, 3);
    EXPECT_EQ(s->groupName, "SUNDRY CREDITORS");

    struct Case {
        const char* name;
        SubGroupEntry entry;
        QString message;
        Outcome::Look look;
        QString field;
    };
    // "Bank" clashes with BANK under CASH & BANK although its group here is GENERAL, so sub-group
    // names are unique across all groups and in any case. A group that does not exist is refused
    // as a Plain message on the group field.
    const Case cases[] = {
        {"empty name", {"", "GENERAL"}, "", Outcome::Look::Plain, field::Name},
        {"a name of another group's sub-group", {"Bank", "GENERAL"}, " Plese Change The Sub-Group Name ",
         Outcome::Look::Critical, field::Name},
        {"no such group", {"TRANSPORT", "NO SUCH"}, "PLESE CHECH THE GROUP", Outcome::Look::Plain, field::Group},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = addSubGroup(db, c.entry);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.look, c.look);
        EXPECT_EQ(o.field, c.field);
    }
    // Only AGENT'S was added: six sub-groups.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMsubgp"), 6);
}

TEST_F(SubGroups, AMoveToAnotherGroupCarriesItsLedgers)
{
    // The account is filed under sub-group 4 (BANK) of group 4 with Ltype "B".
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, Ltype) VALUES (1, 'STATE BANK', 4, 4, 'B')");
    auto s = loadSubGroup(db, 4);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->inUse);
    // The rename and move to group 3 rewrites the sub-group's row in place, code 4 kept, and moves
    // its account to group 3.
    ASSERT_TRUE(editSubGroup(db, *s, {"BANKS", "SUNDRY CREDITORS"}).ok());
    EXPECT_EQ(test::value(db, "SELECT subgp || subcd || gcode FROM TMsubgp WHERE subcd = 4").toString(), "BANKS43");
    EXPECT_EQ(test::value(db, "SELECT gcode || Ltype FROM TMLedgr WHERE ledcd = 1").toString(), "3B")
        << "the account moves with its sub-group and keeps its type";

    // A further edit is refused for a group that does not exist, and for a name held by another
    // sub-group (CASH, code 3).
    EXPECT_EQ(editSubGroup(db, *s, {"BANKS", "NO SUCH"}).message, "PLESE CHECH THE GROUP");
    EXPECT_EQ(editSubGroup(db, *s, {"CASH", "CASH & BANK"}).message, " Plese Change The Sub-Group Name ");
}

// An older database's twin group ("SUNDRY DEBTORS" and a tab, code 9,
// beside SUNDRY DEBTORS, code 2) holds a sub-group and a twin sub-group
// ("CUSTOMERS" and a line end, beside CUSTOMERS of group 2), each with an
// account: saved with the group left as loaded, a sub-group keeps its
// group and its own row; a group picked (the twin's name as the list
// offers it, or another group) moves it and its account.
TEST_F(SubGroups, AGroupLeftAsLoadedKeepsItsCodeAndOnlyAGroupPickedMovesIt)
{
    // Group 9 differs from SUNDRY DEBTORS (code 2) only by a trailing tab, and sub-group 21
    // differs from CUSTOMERS (code 1) only by a trailing line end.
    data::exec(db, "INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('SUNDRY DEBTORS' || char(9), 9, 'BL')");
    data::exec(db, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('DEBTORS NORTH', 20, 9), "
                   "('CUSTOMERS' || char(10), 21, 9)");
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (1, 'NORTH PARTY', 9, 20), "
                   "(2, 'TWIN PARTY', 9, 21)");
    const struct {
        const char* name;
        qint32 code;
        QString subGroup; // as the name box shows it
        QString group;    // as the group box shows it
        QString stored;   // the sub-group's row afterwards, and its account's group
    } cases[] = {
        {"left as loaded", 20, "DEBTORS NORTH", "SUNDRY DEBTORS\t", "DEBTORS NORTH|9|9"},
        {"a twin sub-group left as loaded", 21, "CUSTOMERS\n", "SUNDRY DEBTORS\t", "CUSTOMERS\n|9|9"},
        {"the twin group picked as the list offers it", 20, "DEBTORS NORTH", "SUNDRY DEBTORS",
         "DEBTORS NORTH|2|2"},
        {"another group picked", 21, "CUSTOMERS\n", "SUNDRY CREDITORS", "CUSTOMERS\n|3|3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first puts both sub-groups and every account back under group 9, so no case
        // depends on the one before.
        data::exec(db, "UPDATE TMsubgp SET gcode = 9 WHERE subcd IN (20, 21)");
        data::exec(db, "UPDATE TMLedgr SET gcode = 9");
        auto loaded = loadSubGroup(db, c.code);
        ASSERT_TRUE(loaded);
        // The loaded group name keeps its tab, so a save of that text is "left as loaded"; the
        // name without the tab is what the list offers and counts as a pick.
        EXPECT_EQ(loaded->groupName, "SUNDRY DEBTORS\t");
        const Outcome o = editSubGroup(db, *loaded, {c.subGroup, c.group});
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        EXPECT_EQ(test::value(db, "SELECT s.subgp || '|' || s.gcode || '|' || l.gcode FROM TMsubgp s "
                                  "JOIN TMLedgr l ON l.subcd = s.subcd WHERE s.subcd = ?",
                              {c.code})
                      .toString(),
                  c.stored);
        // Sub-group 1, the namesake of the twin, is never touched by these edits.
        EXPECT_EQ(test::value(db, "SELECT subgp || '|' || gcode FROM TMsubgp WHERE subcd = 1").toString(),
                  "CUSTOMERS|2")
            << "the twin's namesake as it was";
    }
}

TEST_F(SubGroups, DeleteOnlyWhenNoAccountIsFiledUnderIt)
{
    // Sub-group 3 now has an account, while sub-group 5 has none.
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (1, 'CASH IN HAND', 4, 3)");
    auto used = loadSubGroup(db, 3);
    ASSERT_TRUE(used && used->inUse);
    EXPECT_EQ(deleteSubGroup(db, *used).message,
              "Ledger accounts are filed under this sub-group; it cannot be deleted.");
    auto free = loadSubGroup(db, 5);
    ASSERT_TRUE(free && !free->inUse);
    // A rename by another user after the load makes the delete refuse with ChangedByOther. Only a
    // fresh load lets it through.
    data::exec(db, "UPDATE TMsubgp SET subgp = 'AGENTS' WHERE subcd = 5");
    EXPECT_EQ(deleteSubGroup(db, *free).kind, Outcome::Kind::ChangedByOther);
    free = loadSubGroup(db, 5);
    EXPECT_TRUE(deleteSubGroup(db, *free).ok());
    EXPECT_FALSE(loadSubGroup(db, 5));
}

} // namespace

namespace {

// An older build stored a group and a sub-group with a blank or tab at an
// end beside the same name without one (a group in other letters too), and
// a group and a sub-group only with a blank: the boxes' lists offer each
// name once, as it prints; the name taken finds its group for a save, the
// sub-groups of that group, and the accounts of every twin in the list.
TEST_F(Groups, TheListsOfferANameOnceAsItPrintsAndItIsFound)
{
    // Groups 5, 6 and 7 are EXPENSES with a trailing blank, with a leading blank and in small
    // letters. Group 8 is SALES with a trailing tab.
    data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('EXPENSES', 5, 'PL'), "
                                  "('EXPENSES ', 6, 'PL'), (' expenses', 7, 'PL'), ('SALES' || char(9), 8, 'TR')"));
    data::exec(db, QStringLiteral("INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('OFFICE', 6, 5), "
                                  "('OFFICE ', 7, 5), ('SHOP ', 8, 8)"));
    // Each twin group has its own account, so the listing below shows whether every twin is
    // gathered.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd) VALUES (301, 'RENT', 5, 6), "
                                  "(302, 'LIGHT', 6, 0), (303, 'TEA', 7, 0), (304, 'SALE A/C', 8, 8)"));
    const struct {
        const char* list;
        std::function<QStringList()> offered;
        QStringList once; // each offered once, as it prints
    } cases[] = {
        {"groups", [&] { return groupNames(db); }, {"EXPENSES", "SALES"}},
        {"sub-groups", [&] { return subGroupNames(db); }, {"OFFICE", "SHOP"}},
        {"sub-groups of a group", [&] { return subGroupNamesOf(db, QStringLiteral("EXPENSES")); }, {"OFFICE"}},
        {"sub-groups of a group stored with a tab", [&] { return subGroupNamesOf(db, QStringLiteral("SALES")); },
         {"SHOP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        test::expectOfferedOnceAsTheyPrint(c.offered(), c.once);
    }
    LedgerEntry ledger;
    ledger.name = QStringLiteral("SHOP SALES");
    ledger.group = QStringLiteral("SALES");
    ledger.subGroup = QStringLiteral("SHOP");
    // SALES and SHOP resolve to the group with the tab and its sub-group, so the ledger check
    // passes.
    const Outcome checked = checkLedger(db, ledger);
    EXPECT_TRUE(checked.ok()) << checked.message.toStdString();
    const Outcome added = addSubGroup(db, {QStringLiteral("COUNTER"), QStringLiteral("SALES")});
    EXPECT_TRUE(added.ok()) << added.message.toStdString();
    // A sub-group added under "SALES" is filed under the group stored with a tab, code 8.
    EXPECT_EQ(test::value(db, "SELECT gcode FROM TMsubgp WHERE subgp = 'COUNTER'").toInt(), 8);

    AccountListSelection s;
    s.kind = AccountListSelection::Kind::Ledgers;
    s.group = QStringLiteral("EXPENSES");
    QStringList listed;
    for (const LedgerListRow& r : ledgerListRows(db, s)) {
        listed << r.name;
    }
    listed.sort();
    // Asking for EXPENSES lists the accounts of all three twin groups, 5, 6 and 7.
    EXPECT_EQ(listed, (QStringList{"LIGHT", "RENT", "TEA"})) << "the accounts of every twin group";
    s.group.clear();
    s.subGroup = QStringLiteral("SHOP");
    listed.clear();
    for (const LedgerListRow& r : ledgerListRows(db, s)) {
        listed << r.name;
    }
    // SHOP finds sub-group 8 ("SHOP " with its blank) and so its one account.
    EXPECT_EQ(listed, QStringList{"SALE A/C"});
}

} // namespace
