// Ledger accounts: the save with its checks and its copy into the ledger
// pool, the edit with its rights and edit-save check, the delete with the
// tables that name an account, and the pool seen from another company.

#include "AccountsData.h"
#include "masters/accounts/Ledgers.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::accounts;

namespace {

// Every test gets a fresh session: db is the open company's database and app the application
// database that holds the ledger pool. Both are read from session, so session must stay declared
// above them.
class Ledgers : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();
    QSqlDatabase app = session.app();

    // Saves an entry with the account rights that lack the edit right, which a new account does
    // not need, and returns the code the save gave it. A refused save or a failed pool copy marks
    // the test failed without stopping it, and the caller then gets whatever saved.code held.
    qint32 add(const LedgerEntry& e)
    {
        LedgerSaved saved;
        const Outcome o = addLedger(db, app, e, test::accountRights(false), &saved);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        EXPECT_TRUE(saved.poolFailure.isEmpty()) << saved.poolFailure.toStdString();
        return saved.code;
    }
};

// With true, signedOpening and signedTubes come out negative in the row: 1500.5 is stored as
// -1500.5 and 40 tubes as -40.0. Loading gives back the unsigned texts, as checked further down.
TEST_F(Ledgers, ANewAccountIsStoredAndCopiedIntoThePool)
{
    LedgerEntry e = test::ledgerEntry("D'SOUZA TRADERS", "SUNDRY CREDITORS", "SUPPLIERS", signedOpening("1500.5", true));
    e.pltube = signedTubes("40", true);
    e.duepay = 30;
    e.gstTNo = "24AAACA1234A1Z5";
    e.eccno = "AAACA1234A";
    e.state = 1;
    const qint32 code = add(e);
    EXPECT_EQ(code, 1) << "the journal account -1 does not count";
    // The row read back as one text: Ltype PS, sub-group code 2 and group code 3 for the names
    // given, sid 0, State 1 as set, BalCl 0.0 whatever the opening, and Broker 0 with no broker
    // named.
    EXPECT_EQ(test::value(db, "SELECT Lednm || '|' || balop || '|' || pltube || '|' || Ltype || '|' || subcd || '|' || "
                              "gcode || '|' || sid || '|' || State || '|' || BalCl || '|' || Broker FROM TMLedgr "
                              "WHERE ledcd = 1")
                  .toString(),
              "D'SOUZA TRADERS|-1500.5|-40.0|PS|2|3|0|1|0.0|0");
    EXPECT_EQ(test::value(db, "SELECT ProFile FROM TMLedgr WHERE ledcd = 1").toString(),
              "MR. SHAH\f12, RING ROAD\fNEAR TEXTILE MARKET\fSURAT\f0261-2345678\f9825012345\f\f");
    EXPECT_EQ(test::value(db, "SELECT ProFile1 FROM TMLedgr WHERE ledcd = 1").toString(), QString(7, QChar(12)));
    // The pool row is found by the name in lower case, so the pool's name match ignores case. It
    // carries the company's code 1, the signed opening and the GSTIN.
    EXPECT_EQ(test::value(app, "SELECT ledcd || '|' || balop || '|' || GstTNo || '|' || State FROM tmledgr "
                               "WHERE Lednm = 'd''souza traders'")
                  .toString(),
              "1|-1500.5|24AAACA1234A1Z5|1");

    // Loading turns the stored codes back into group and sub-group names and the signed amounts
    // back into unsigned texts; an empty usedBy means no table names the account yet.
    const auto loaded = loadLedger(db, code);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->entry.group, "SUNDRY CREDITORS");
    EXPECT_EQ(loaded->entry.subGroup, "SUPPLIERS");
    EXPECT_EQ(loaded->entry.profile, e.profile);
    EXPECT_EQ(unsignedText(loaded->entry.balop), "1500.5");
    EXPECT_EQ(unsignedText(loaded->entry.pltube), "40");
    EXPECT_TRUE(loaded->usedBy.isEmpty());
}

// checkLedger alone and addLedger must give the same message for each entry, and addLedger stores
// none of them.
TEST_F(Ledgers, TheSavesChecksInTheirOrder)
{
    add(test::ledgerEntry("RAM TRADERS"));
    struct Case {
        const char* name;
        LedgerEntry entry;
        QString message;
        Outcome::Look look;
        QString field;
    };
    // Starts every case from the same savable entry and applies one change, so each case differs
    // from a valid entry in that change alone.
    auto with = [](auto change) {
        LedgerEntry e = test::ledgerEntry("SHYAM FABRICS");
        change(e);
        return e;
    };
    // Only the first case has two faults, a 14-character GSTIN and no group. It gets the GSTIN
    // message with no field, so the GSTIN length is tested before the group.
    const Case cases[] = {
        {"a GSTIN of 14 characters", with([](LedgerEntry& e) { e.gstTNo = "24AAACA1234A1Z"; e.group = ""; }),
         "Pl. Check Lenth of GSTIN", Outcome::Look::Plain, ""},
        {"no group", with([](LedgerEntry& e) { e.group = ""; }), "PLEASE CHECK THE GROUP NAME....",
         Outcome::Look::Plain, field::Group},
        {"a group name with an apostrophe", with([](LedgerEntry& e) { e.group = "O'NEIL"; }),
         "PLEASE CHECK THE GROUP NAME....", Outcome::Look::Plain, field::Group},
        {"a sub-group of another group", with([](LedgerEntry& e) { e.subGroup = "BANK"; }),
         "PLEASE CHECK THE SUB-GROUP NAME....", Outcome::Look::Plain, field::SubGroup},
        {"a name another account has", with([](LedgerEntry& e) { e.name = "ram traders"; }),
         "Entry AllReady Exsist Please Change Ledger Name..", Outcome::Look::StatusLine, ""},
        {"an empty name", with([](LedgerEntry& e) { e.name = " "; }), "", Outcome::Look::Plain, field::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // checkLedger gives the look and the field a screen uses: StatusLine for a duplicate name,
        // a field to send the caret to for group, sub-group and name.
        const Outcome checked = checkLedger(db, c.entry);
        EXPECT_EQ(checked.message, c.message);
        EXPECT_EQ(checked.look, c.look);
        EXPECT_EQ(checked.field, c.field);
        // No LedgerSaved is passed here; the fixture's add needs one only for the code and the
        // pool result.
        const Outcome saved = addLedger(db, app, c.entry, test::accountRights(false));
        EXPECT_EQ(saved.kind, Outcome::Kind::Refused);
        EXPECT_EQ(saved.message, c.message);
    }
    // Two rows: the journal account and the account added first. No refused case left a row.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr"), 2);

    // An empty sub-group is accepted, and a broker name that no account has is not refused.
    LedgerEntry noSubGroup = test::ledgerEntry("PETTY EXPENSES", "GENERAL", "");
    noSubGroup.broker = "NO SUCH BROKER";
    const qint32 code = add(noSubGroup);
    // Sub-group code 0, Ltype an empty text and Broker 0; the concatenation comes back whole, so
    // none of the three columns is NULL.
    EXPECT_EQ(test::value(db, "SELECT subcd || '|' || Ltype || '|' || Broker FROM TMLedgr WHERE ledcd = ?", {code})
                  .toString(),
              "0||0");
}

// Each text box of the ledger master with the most characters it takes
// (its address lines, its tax numbers and its one-character box), as the
// screen's boxes limit them.
struct TextBox {
    // Label for the trace of a failing box.
    const char* name;
    // Returns the entry's own string by reference, so one row can write into a fresh entry and
    // into an edited one alike.
    std::function<QString&(LedgerEntry&)> text;
    // Most characters the box takes: width + 1 is refused and width exactly is stored.
    int width;
    // The refusal message expected from both the new save and the edit save.
    const char* message;
};

const TextBox TextBoxes[] = {
    {"AuthPerson", [](LedgerEntry& e) -> QString& { return e.profile[0]; }, 37,
     "Auth - Person takes at most 37 characters."},
    {"AddressLine1", [](LedgerEntry& e) -> QString& { return e.profile[1]; }, 37,
     "Address takes at most 37 characters."},
    {"AddressLine2", [](LedgerEntry& e) -> QString& { return e.profile[2]; }, 37,
     "Address takes at most 37 characters."},
    {"City", [](LedgerEntry& e) -> QString& { return e.profile[3]; }, 37, "City takes at most 37 characters."},
    {"Phone", [](LedgerEntry& e) -> QString& { return e.profile[4]; }, 37, "Phone takes at most 37 characters."},
    {"Mobile", [](LedgerEntry& e) -> QString& { return e.profile[5]; }, 37, "Mob. No takes at most 37 characters."},
    {"OtherDetails", [](LedgerEntry& e) -> QString& { return e.profile[6]; }, 60,
     "Other Details takes at most 60 characters."},
    {"SecondAddressLine1", [](LedgerEntry& e) -> QString& { return e.profile1[1]; }, 37,
     "Address II takes at most 37 characters."},
    {"SecondOtherDetails", [](LedgerEntry& e) -> QString& { return e.profile1[6]; }, 37,
     "Address II Other Details takes at most 37 characters."},
    {"GstNo", [](LedgerEntry& e) -> QString& { return e.gstno; }, 40, "GST No. takes at most 40 characters."},
    {"CstNo", [](LedgerEntry& e) -> QString& { return e.cstno; }, 40, "CST No. takes at most 40 characters."},
    {"PanNo", [](LedgerEntry& e) -> QString& { return e.eccno; }, 40, "PAN No. takes at most 40 characters."},
    {"Status", [](LedgerEntry& e) -> QString& { return e.staus; }, 1,
     "The box above E-Mail takes one character only."},
};

// A text one past its box is refused by the new save and by the edit save,
// naming its field, with nothing stored in the company or the pool; a text
// that fills its box is stored whole.
TEST_F(Ledgers, EveryTextPastItsBoxIsRefusedByEverySave)
{
    // One account is edited across all boxes. Each pass leaves its box filled with Z, and the next
    // pass starts from that row.
    const qint32 code = add(test::ledgerEntry("RAM TRADERS"));
    for (const TextBox& box : TextBoxes) {
        SCOPED_TRACE(box.name);
        LedgerEntry fresh = test::ledgerEntry("SHYAM FABRICS");
        // width + 1 copies of X; for Status that is two characters.
        box.text(fresh) = QString(box.width + 1, QLatin1Char('X'));
        const Outcome added = addLedger(db, app, fresh, test::accountRights(false));
        EXPECT_EQ(added.kind, Outcome::Kind::Refused);
        EXPECT_EQ(added.message, box.message);
        // Neither database holds the refused account, so the width check runs before the company
        // row or the pool row is written.
        EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE Lednm = 'SHYAM FABRICS'"), 0);
        EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr WHERE Lednm = 'SHYAM FABRICS'"), 0);

        // A fresh load each pass, because the previous pass's save changed the row and the edit
        // save compares the stored row with the loaded copy.
        auto loaded = loadLedger(db, code);
        ASSERT_TRUE(loaded);
        // All the text columns are joined into one value, so a change the refused edit made to any
        // of them would show as a difference.
        const QString before = test::value(db, "SELECT ProFile || ProFile1 || gstno || Cstno || eccno || staus "
                                               "FROM TMLedgr WHERE ledcd = ?",
                                           {code})
                                   .toString();
        LedgerEntry edited = loaded->entry;
        box.text(edited) = QString(box.width + 1, QLatin1Char('Y'));
        const Outcome saved = saveLedger(db, app, *loaded, edited, test::accountRights(true));
        EXPECT_EQ(saved.kind, Outcome::Kind::Refused);
        EXPECT_EQ(saved.message, box.message);
        EXPECT_EQ(test::value(db, "SELECT ProFile || ProFile1 || gstno || Cstno || eccno || staus "
                                  "FROM TMLedgr WHERE ledcd = ?",
                              {code})
                      .toString(),
                  before);

        box.text(edited) = QString(box.width, QLatin1Char('Z'));
        // Reloaded so the good save is made against the row as it now stands.
        loaded = loadLedger(db, code);
        ASSERT_TRUE(saveLedger(db, app, *loaded, edited, test::accountRights(true)).ok());
        // Read through a new load: a text that fills its box comes back whole.
        EXPECT_EQ(box.text(loadLedger(db, code)->entry), QString(box.width, QLatin1Char('Z')));
    }
}

TEST_F(Ledgers, TheCodeIsTakenAtSaveTime)
{
    // The code the user is shown before saving. Another row takes it in between, and the save then
    // gives proposed + 1 rather than the code proposed.
    const qint32 proposed = proposedLedgerCode(db);
    data::exec(db, "INSERT INTO TMLedgr (ledcd, Lednm) VALUES (?, 'OTHER USER')", {proposed});
    EXPECT_EQ(add(test::ledgerEntry("LATE SAVE")), proposed + 1);
}

TEST_F(Ledgers, TheBrokerIsStoredByCodeAndListed)
{
    // The broker is an account of its own, filed under the BROKERS sub-group.
    add(test::ledgerEntry("KANTI BROKER", "SUNDRY CREDITORS", "BROKERS"));
    LedgerEntry party = test::ledgerEntry("VAPI POLY");
    // Named in lower case; the save finds the broker whatever the case.
    party.broker = "kanti broker";
    const qint32 code = add(party);
    // Only the broker account is listed, not the party that names it.
    EXPECT_EQ(brokerNames(db), QStringList{"KANTI BROKER"});
    // test::count returns the query's first column, here the stored Broker value. That value is 1,
    // the broker's own code as the first account saved.
    EXPECT_EQ(test::count(db, "SELECT Broker FROM TMLedgr WHERE ledcd = ?", {code}), 1);
    EXPECT_EQ(loadLedger(db, code)->entry.broker, "KANTI BROKER");
    // The broker, code 1, is now named by another account, and usedBy gives the reason in words.
    EXPECT_EQ(loadLedger(db, 1)->usedBy, "other accounts as their broker");
}

TEST_F(Ledgers, EditNeedsTheAccountMastersEditRight)
{
    const qint32 code = add(test::ledgerEntry("RAM TRADERS"));
    auto loaded = loadLedger(db, code);
    LedgerEntry e = loaded->entry;
    e.name = "RAM TRADERS (SURAT)";
    // Three sets of rights lack the account master's edit right: none at all, the account rights
    // without edit, and another module's Yes. Each is refused the same way for an edit and for a
    // delete.
    for (const auto& rights : {QVector<RightEntry>{}, test::accountRights(false),
                               QVector<RightEntry>{{" 18Grade Mst.", "Yes"}}}) {
        const Outcome o = saveLedger(db, app, *loaded, e, rights);
        EXPECT_EQ(o.message, " Not Authorized for Edit or Delete ");
        EXPECT_EQ(o.title, "You Have No Right");
        EXPECT_EQ(o.look, Outcome::Look::Critical);
        EXPECT_EQ(deleteLedger(db, *loaded, rights).message, " Not Authorized for Edit or Delete ");
    }
    // None of the refused saves renamed the row.
    EXPECT_EQ(test::value(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = ?", {code}).toString(), "RAM TRADERS");

    // With the edit right the same entry saves.
    ASSERT_TRUE(saveLedger(db, app, *loaded, e, test::accountRights(true)).ok());
    EXPECT_EQ(test::value(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = ?", {code}).toString(), "RAM TRADERS (SURAT)");
    EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr WHERE Lednm IN ('RAM TRADERS', 'RAM TRADERS (SURAT)')"),
              2)
        << "the pool keeps the row of the former name";
}

TEST_F(Ledgers, AnAccountChangedByAnotherUserIsNotOverwritten)
{
    const qint32 code = add(test::ledgerEntry("RAM TRADERS"));
    auto loaded = loadLedger(db, code);
    // Another user's change, made straight in the table after the load, so the loaded copy no
    // longer matches the row.
    data::exec(db, "UPDATE TMLedgr SET balop = 99 WHERE ledcd = ?", {code});
    LedgerEntry e = loaded->entry;
    e.email = "ram@example.com";
    // Both the save and the delete find the difference and refuse with ChangedByOther before
    // writing.
    EXPECT_EQ(saveLedger(db, app, *loaded, e, test::accountRights(true)).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteLedger(db, *loaded, test::accountRights(true)).kind, Outcome::Kind::ChangedByOther);
    // COALESCE turns a NULL email into an empty text, so 99.0 alone shows that the email was not
    // written and that balop kept the other user's 99.
    EXPECT_EQ(test::value(db, "SELECT COALESCE(email, '') || balop FROM TMLedgr WHERE ledcd = ?", {code}).toString(),
              "99.0");

    // A voucher moving the running balance does not count as a change.
    loaded = loadLedger(db, code);
    data::exec(db, "UPDATE TMLedgr SET BalCl = BalCl + 500 WHERE ledcd = ?", {code});
    EXPECT_TRUE(saveLedger(db, app, *loaded, e, test::accountRights(true)).ok());
}

TEST_F(Ledgers, ThePoolHoldsOneRowPerNameReplacedInPlace)
{
    // A pool row of the same name in upper case, with another code and email, as another company
    // might have left it.
    data::exec(app, "INSERT INTO tmledgr (ledcd, Lednm, email) VALUES (77, 'RAM TRADERS', 'old@example.com')");
    LedgerEntry e = test::ledgerEntry("Ram Traders");
    e.email = "new@example.com";
    // The new entry's name differs from the pool row's only in case.
    add(e);
    // Still one row of the name. It now holds this company's code 1 and the new email, so the pool
    // row is replaced in place rather than added beside.
    EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr WHERE Lednm = 'RAM TRADERS'"), 1);
    EXPECT_EQ(test::value(app, "SELECT ledcd || email FROM tmledgr WHERE Lednm = 'ram traders'").toString(),
              "1new@example.com");
}

// The account master is a guarded module: a new account needs its right
// (the edit right only for an edit or a delete), whichever screen opened
// the master.
TEST_F(Ledgers, ANewAccountNeedsTheAccountMasterRight)
{
    // Rights to another module only; the account master's right is absent.
    const QVector<RightEntry> withoutIt = {{" 1Purchase Entry", "Yes"}};
    const Outcome refused = addLedger(db, app, test::ledgerEntry("BYPASS NEWLED"), withoutIt);
    EXPECT_EQ(refused.kind, Outcome::Kind::Refused);
    EXPECT_EQ(refused.message, " You Are Not Authorised To Access This Modul ");
    EXPECT_EQ(refused.title, "Access Denied");
    // Neither database holds the account, so the right is tested before any row is written.
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE Lednm = 'BYPASS NEWLED'"), 0);
    EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr WHERE Lednm = 'BYPASS NEWLED'"), 0);
    // The same entry saves once the account rights are given, so the refusal came from the rights
    // alone.
    EXPECT_TRUE(addLedger(db, app, test::ledgerEntry("BYPASS NEWLED"), test::accountRights(false)).ok());
}

TEST_F(Ledgers, APoolFailureIsReportedAndTheCompanyRowStaysSaved)
{
    // The trigger makes every insert into the pool fail with the message pool locked.
    data::exec(app, "CREATE TRIGGER pool_refuses BEFORE INSERT ON tmledgr BEGIN SELECT RAISE(ABORT, 'pool locked'); END");
    LedgerSaved saved;
    const Outcome o = addLedger(db, app, test::ledgerEntry("RAM TRADERS"), test::accountRights(false), &saved);
    // The save still counts as done. The company row is written and kept, and the pool's error
    // comes back in poolFailure instead of refusing the save.
    EXPECT_TRUE(o.ok());
    EXPECT_TRUE(saved.poolFailure.contains("pool locked")) << saved.poolFailure.toStdString();
    EXPECT_EQ(test::count(db, "SELECT COUNT(*) FROM TMLedgr WHERE Lednm = 'RAM TRADERS'"), 1);
    // The pool got nothing.
    EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr"), 0);
}

TEST_F(Ledgers, DeleteTestsEveryTableThatNamesAnAccount)
{
    const qint32 code = add(test::ledgerEntry("RAM TRADERS"));
    // The tables of later parts of the program that name an account, as
    // every company database has them.
    struct Case {
        const char* insert;
        QString use;
    };
    // TPayRec names the account as PtyCd with AccCd 0, and TChalM as delcd with ledcd 0, so these
    // columns are searched as well as ledcd.
    const Case cases[] = {
        {"INSERT INTO Tpurm (entno, ledcd, bilno) VALUES (1, ?, '1')", "purchase bills"},
        {"INSERT INTO TPayRec (EntNo, AccCd, PtyCd, EntTy, TrnDt) VALUES (1, 0, ?, 'P', '2026-04-01')", "vouchers"},
        {"INSERT INTO TChalM (chano, sr, chkchl, ledcd, delcd) VALUES (1, 'O', 1, 0, ?)",
         "challans as the delivery party"},
        {"INSERT INTO TubeAcc (PDate, ledcd) VALUES ('2026-04-01', ?)", "the tube account"},
        // Read by the books though no screen writes them: carried over.
        {"INSERT INTO RET_TPURM (entno, ledcd, Bildt, ntamt) VALUES (1, ?, '2026-05-01', 250)", "purchase returns"},
        {"INSERT INTO RET_TSALM (entno, ledcd, invdt, BillAmt) VALUES (1, ?, '2026-05-01', 250)", "sale returns"},
        {"INSERT INTO TSalm (entno, Ledcd, Bildt, NtAmt) VALUES (1, ?, '2026-05-01', 250)", "sale bills"},
    };
    // Each case inserts one row naming the account's code, checks the reason given and tries the
    // delete. It then empties all seven tables, so the next case sees only its own row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        data::exec(db, c.insert, {code});
        const auto loaded = loadLedger(db, code);
        EXPECT_EQ(loaded->usedBy, c.use);
        const Outcome o = deleteLedger(db, *loaded, test::accountRights(true));
        // The refusal message is built from usedBy, so the two texts must stay in step.
        EXPECT_EQ(o.message, QString("This account is named in %1; it cannot be deleted.").arg(c.use));
        // The account still loads: the refused delete removed nothing.
        EXPECT_TRUE(loadLedger(db, code));
        for (const char* table : {"Tpurm", "TPayRec", "TChalM", "TubeAcc", "RET_TPURM", "RET_TSALM", "TSalm"}) {
            data::exec(db, QString("DELETE FROM %1").arg(table));
        }
    }
    // The books also find the account by its name: as the purchase type of
    // bills, whose amounts it takes.
    data::exec(db, "INSERT INTO Tpurm (entno, ledcd, bilno, PTYPE) VALUES (1, 0, '1', 'ram traders')");
    // The bill's ledcd is 0 here. The match is on PTYPE by name, typed in lower case, so that name
    // match also ignores case.
    EXPECT_EQ(loadLedger(db, code)->usedBy, "purchase bills as their purchase type");
    data::exec(db, "DELETE FROM Tpurm");
    const auto loaded = loadLedger(db, code);
    EXPECT_TRUE(loaded->usedBy.isEmpty());
    // With nothing left naming it, the delete succeeds and the account no longer loads.
    EXPECT_TRUE(deleteLedger(db, *loaded, test::accountRights(true)).ok());
    EXPECT_FALSE(loadLedger(db, code));
    EXPECT_EQ(test::count(app, "SELECT COUNT(*) FROM tmledgr WHERE Lednm = 'RAM TRADERS'"), 1) << "the pool keeps it";

    // The journal account loads with a non-empty usedBy, which refuses its delete as in the cases
    // above.
    EXPECT_FALSE(loadLedger(db, JournalLedgerCode)->usedBy.isEmpty()) << "the journal account stays";
}

TEST_F(Ledgers, AnAccountSavedInOneCompanyIsFoundFromAnother)
{
    // The fourth argument is the opening, 2500.
    LedgerEntry e = test::ledgerEntry("GOPAL SILK MILLS", "SUNDRY DEBTORS", "CUSTOMERS", 2500);
    e.gstTNo = "24AAACG1234A1Z5";
    add(e);

    // A second company is added and opened. From here session.company() gives its database, while
    // app stays the same application database.
    test::CompanyRow second;
    second.code = "002";
    second.name = "XYZ YARNS";
    session.data.addCompany(second);
    session.data.openCompany("002");
    const QSqlDatabase other = session.company();
    // The second company has no such account of its own.
    EXPECT_TRUE(findLedgers(other, "GOPAL").isEmpty());
    // The pool search finds the account by part of its name in lower case.
    const auto pool = findPoolLedgers(app, "gopal");
    ASSERT_EQ(pool.size(), 1);
    EXPECT_EQ(pool.first().name, "GOPAL SILK MILLS");
    // The pool entry brings the GSTIN and the opening across but no group, so the group must be
    // chosen in this company before the save.
    auto fromPool = loadPoolLedger(app, pool.first().name);
    ASSERT_TRUE(fromPool);
    EXPECT_EQ(fromPool->gstTNo, "24AAACG1234A1Z5");
    EXPECT_EQ(fromPool->balop, 2500);
    EXPECT_TRUE(fromPool->group.isEmpty()) << "group, sub-group and broker are the other company's";
    fromPool->group = "SUNDRY DEBTORS";
    LedgerSaved saved;
    // The entry from the pool saves as a new account of the second company.
    ASSERT_TRUE(addLedger(other, app, *fromPool, test::accountRights(false), &saved).ok());
    EXPECT_EQ(findLedgers(other, "GOPAL").size(), 1);
}

} // namespace

// The year ending carries a closing of any size into an opening; the master
// saves such an account with its opening left as it is, and refuses only an
// opening typed past what its box takes.
TEST_F(Ledgers, AnOpeningCarriedPastWhatTheBoxTakesIsKeptByAnEdit)
{
    const qint32 code = add(test::ledgerEntry("BIG ASSETS"));
    // Written straight into the table: the magnitude of -1000999999989.99 is past 999999999999.99,
    // the most the box takes.
    data::exec(db, "UPDATE TMLedgr SET balop = ? WHERE ledcd = ?", {-1000999999989.99, code});
    auto loaded = loadLedger(db, code);
    LedgerEntry e = loaded->entry;
    e.email = "assets@example.com";
    // Only the email changes. An opening equal to the loaded one is kept, not held to the limit.
    const Outcome kept = saveLedger(db, app, *loaded, e, test::accountRights(true));
    EXPECT_TRUE(kept.ok()) << kept.message.toStdString();
    EXPECT_EQ(test::value(db, "SELECT balop FROM TMLedgr WHERE ledcd = ?", {code}).toDouble(), -1000999999989.99);

    loaded = loadLedger(db, code);
    e = loaded->entry;
    // One hundredth different, so the opening counts as typed and is held to the limit. The
    // refusal leaves the stored value as it was.
    e.balop = -1000999999989.98;
    const Outcome typed = saveLedger(db, app, *loaded, e, test::accountRights(true));
    EXPECT_FALSE(typed.ok());
    EXPECT_EQ(typed.message, "Opening Balance must be a number from 0 to 999999999999.99.");
    EXPECT_EQ(test::value(db, "SELECT balop FROM TMLedgr WHERE ledcd = ?", {code}).toDouble(), -1000999999989.99);
}

// An older database's twin group ("SUNDRY DEBTORS" and a tab, code 9,
// beside SUNDRY DEBTORS, code 2) is found by no name typed or picked: an
// account under it, or under a sub-group of it, keeps it through a save
// that leaves the group as loaded, and its group check passes; the group
// picked from the list moves it. So does a twin sub-group of it
// ("DEBTORS NORTH" and a tab, code 21, beside DEBTORS NORTH, code 20): left
// as loaded it stays; another sub-group of the group, picked, moves the
// account to that one.
TEST_F(Ledgers, AGroupLeftAsLoadedKeepsItsCodeAndOnlyAGroupPickedMovesTheAccount)
{
    // A group named SUNDRY DEBTORS with a tab at the end, code 9, with three sub-groups under it:
    // DEBTORS NORTH 20, the same name with a tab 21, and DEBTORS SOUTH 22.
    data::exec(db, "INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('SUNDRY DEBTORS\t', 9, 'BL')");
    data::exec(db, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('DEBTORS NORTH', 20, 9)");
    data::exec(db, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('DEBTORS NORTH\t', 21, 9)");
    data::exec(db, "INSERT INTO TMsubgp (subgp, subcd, gcode) VALUES ('DEBTORS SOUTH', 22, 9)");
    // 0 stands for no sub-group. Each pass adds a fresh account and files it under code 9 and that
    // sub-group by writing the codes straight.
    for (const int subGroup : {0, 20, 21}) {
        SCOPED_TRACE(subGroup == 0    ? "under the twin itself"
                     : subGroup == 20 ? "under a sub-group of the twin"
                                      : "under a twin sub-group of the twin");
        const qint32 code = add(test::ledgerEntry(subGroup == 0    ? "TWIN PARTY"
                                                  : subGroup == 20 ? "NORTH PARTY"
                                                                   : "TWIN NORTH PARTY"));
        data::exec(db, "UPDATE TMLedgr SET gcode = 9, subcd = ? WHERE ledcd = ?", {subGroup, code});
        // The account's group and sub-group codes as one text, as in 9|20.
        const auto codes = [&] {
            return test::value(db, "SELECT gcode || '|' || subcd FROM TMLedgr WHERE ledcd = ?", {code}).toString();
        };
        const QString asStored = QStringLiteral("9|%1").arg(subGroup);
        auto loaded = loadLedger(db, code);
        ASSERT_TRUE(loaded);
        // The loaded group name keeps its tab, so it differs from the name the group list offers.
        EXPECT_EQ(loaded->entry.group, "SUNDRY DEBTORS\t");

        LedgerEntry e = loaded->entry;
        // Given the loaded account, the group check passes for the names as loaded, though no
        // typed name finds the tab group.
        EXPECT_TRUE(checkLedgerGroups(db, e.group, e.subGroup, &*loaded).ok());
        e.email = "party@example.com";
        // A save that leaves group and sub-group as loaded keeps group 9 and the sub-group
        // unchanged.
        const Outcome kept = saveLedger(db, app, *loaded, e, test::accountRights(true));
        EXPECT_TRUE(kept.ok()) << kept.message.toStdString();
        EXPECT_EQ(codes(), asStored);

        // Only for an account with a sub-group: choosing another sub-group of code 9 moves it to
        // 22 and keeps group 9.
        if (subGroup != 0) {
            e.subGroup = "DEBTORS SOUTH"; // picked from the twin's sub-groups
            const Outcome movedWithin = saveLedger(db, app, *loaded, e, test::accountRights(true));
            EXPECT_TRUE(movedWithin.ok()) << movedWithin.message.toStdString();
            EXPECT_EQ(codes(), "9|22");
        }

        // The plain name resolves to code 2, and CUSTOMERS to 1 under it, so the account leaves
        // the twin.
        e.group = "SUNDRY DEBTORS"; // as the group list offers it
        e.subGroup = "CUSTOMERS";
        const Outcome moved = saveLedger(db, app, *loaded, e, test::accountRights(true));
        EXPECT_TRUE(moved.ok()) << moved.message.toStdString();
        EXPECT_EQ(codes(), "2|1");
    }
}

namespace {

// The pool after an older build (folding A to Z only) wrote it again: a
// company refused for "STRASSE MILLS" beside "STRAẞE MILLS", the advice
// followed there (one renamed, its pool row left), then the program started
// again. Its start keeps one row of the name, and the unchanged save of the
// account leaves it one.
TEST(LedgerPool, AnOlderBuildsRowOfANameTheFoldMakesOneIsMergedAtTheStartNotAddedTo)
{
    // Its own session rather than the fixture's, because the application database is started again
    // below.
    test::TestSession session;
    LedgerSaved saved;
    ASSERT_TRUE(addLedger(session.company(), session.app(), test::ledgerEntry("STRASSE MILLS"),
                          test::accountRights(false), &saved)
                    .ok());
    // The file behind the application database; a second connection opens the same file.
    const QString path = session.app().databaseName();
    {
        // The name is written through a separate connection, outside the save's checks, with
        // another code, 39.
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        older.setDatabaseName(path);
        ASSERT_TRUE(older.open());
        data::exec(older, QString::fromUtf8("INSERT INTO tmledgr (ledcd, Lednm) VALUES (39, 'STRAẞE MILLS')"));
    }
    // The braces have already ended the older handle, so no QSqlDatabase of that connection is
    // alive when it is closed.
    data::closeDatabase(QStringLiteral("older"));
    // Reopening the application database as the program's start does. The start leaves one row of
    // the name.
    data::openDatabase(data::AppDbName, path, data::DbKind::Application);
    // NOT INDEXED makes SQLite read the table rows themselves, so the count cannot come from an
    // index that disagrees with them.
    const auto poolRows = [&] {
        return test::count(session.app(), "SELECT COUNT(*) FROM tmledgr NOT INDEXED WHERE Lednm = 'strasse mills'");
    };
    EXPECT_EQ(poolRows(), 1);
    auto loaded = loadLedger(session.company(), saved.code);
    ASSERT_TRUE(loaded);
    const LedgerEntry unchanged = loaded->entry;
    // An unchanged save of the account must not bring a second row of the name back.
    const Outcome o = saveLedger(session.company(), session.app(), *loaded, unchanged, test::accountRights(true));
    EXPECT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_EQ(poolRows(), 1);
    // The integrity check shows the merge left the table and its indexes consistent.
    EXPECT_EQ(data::scalar(session.app(), QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
}

// The area, which the area list offers again, is stored as it prints:
// typed or pasted with a blank, tab or line end.
TEST_F(Ledgers, TheAreaIsStoredWithoutOuterBlanks)
{
    // A blank, tab or line end before or after the name; each one is stored as RING ROAD.
    const char* given[] = {"RING ROAD", " RING ROAD", "RING ROAD ", "RING ROAD\t", "\r\nRING ROAD", "RING ROAD\n"};
    int n = 0;
    for (const char* area : given) {
        SCOPED_TRACE(area);
        // ++n gives each account its own name, PARTY 1 to PARTY 6, so no save is refused as a
        // duplicate.
        LedgerEntry e = test::ledgerEntry(QStringLiteral("PARTY %1").arg(++n));
        // fromLatin1 keeps the tab, carriage return and line feed as given.
        e.bnknm = QString::fromLatin1(area);
        const qint32 code = add(e);
        EXPECT_EQ(test::value(db, QStringLiteral("SELECT bnknm FROM TMLedgr WHERE ledcd = ?"), {code}).toString(),
                  "RING ROAD");
    }
    // Six accounts share one area, and the list gives it once.
    EXPECT_EQ(areaNames(db), QStringList{QStringLiteral("RING ROAD")});
}

} // namespace
