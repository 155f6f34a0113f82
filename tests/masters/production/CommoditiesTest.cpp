// The commodity service: the box checks, rows that share a name, the edit
// right of the commodity module and another user's change.

#include "data/Db.h"
#include "masters/production/Commodities.h"
#include "masters/production/Guards.h"
#include "support/TestSession.h"
#include "ProductionData.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::production;

namespace {

// gtest builds a new fixture for each test, so every test gets its own session. The tests show the
// master starts empty: one add leaves exactly one row. mayEdit grants the commodity module with
// its edit right; tests that need other rights build them where they use them.
class CommoditiesTest : public ::testing::Test {
protected:
    test::TestSession session;
    // Members initialise in declaration order, so session is built before company() is read from
    // it. Moving db above session would call company() on an object not yet constructed.
    QSqlDatabase db = session.company();
    // The second argument is the edit right. ANewCommodityNeedsTheModulesRow passes false to show
    // that adding still goes without it, while changing and deleting do not.
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);

    // Every box of this entry passes the checks, so a case that changes one box is refused only
    // for that box. The seven values go in as name, code, then the five rates. Basic is 8.24, NCCD
    // is 1.5 and sales tax is 12.5, as the add test reads them back. The default code "5402.33"
    // comes back as the number 5402.33.
    static CommodityEntry entry(const QString& name, const QString& code = QStringLiteral("5402.33"))
    {
        return {name, code, QStringLiteral("8.24"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1.5"),
                QStringLiteral("12.5")};
    }
    // The names keep the order in which commodities() returns them. The tests read that order as
    // the order entered; for example, after a delete, the survivors keep their relative places.
    QStringList names()
    {
        QStringList out;
        for (const Commodity& c : commodities(db)) {
            out << c.name;
        }
        return out;
    }
};

// Each case breaks one box of an otherwise valid entry. The check must name that box, with an
// Information message under the title "Message..". The add must refuse the same entry, so the
// final line finds the master still empty.
TEST_F(CommoditiesTest, EveryBoxMustHoldItsValue)
{
    struct Case {
        const char* what;
        CommodityEntry entry;
        CommodityField field;
        const char* message;
    };
    // A lone point is treated as a missing rate: it gets the "Please Enter" message of its box,
    // not the range message.
    CommodityEntry lonePoint = entry(QStringLiteral("POY"));
    lonePoint.additional = QStringLiteral(".");
    // A sales tax of one blank counts as empty, the same as a name of blanks.
    CommodityEntry noTax = entry(QStringLiteral("POY"));
    noTax.salesTax = QStringLiteral(" ");
    const Case cases[] = {
        {"a name of blanks", entry(QStringLiteral("   ")), CommodityField::Name, "Please Enter Commodity"},
        {"no code", entry(QStringLiteral("POY"), QString()), CommodityField::Code, "Please Enter Commodity Code"},
        {"a rate that is a lone point", lonePoint, CommodityField::Additional, "Please Enter Addition Exesice Duty"},
        {"no sales tax", noTax, CommodityField::SalesTax, "Please Enter Sal Tax"},
        {"a name of two lines", entry(QStringLiteral("POLYESTER\nYARN")), CommodityField::Name,
         "Commodity takes no line end, tab or other control character."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A set result means the entry failed. The loop asserts it is set before reading its field
        // and outcome.
        const auto check = checkCommodity(c.entry);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(check->outcome.title, QStringLiteral("Message.."));
        EXPECT_EQ(check->outcome.look, Outcome::Look::Information);
        // The add is tried on the same broken entry, so the refusal is shown on the save path as
        // well as in the standalone check.
        EXPECT_EQ(addCommodity(db, c.entry, mayEdit).kind, Outcome::Kind::Refused);
    }
    EXPECT_TRUE(commodities(db).isEmpty());
}

// The rates are percentages, which the challan takes as its invoice's: one
// above 100 (a hundredth past it, or five digits) is refused by the check,
// the add and the edit, naming the rate and its box; 100 is saved.
TEST_F(CommoditiesTest, EachRateIsAPercentageFrom0To100)
{
    // YARN is saved first so the edit path has a loaded row to refuse changes against. Its basic
    // rate of 8.24 is later read back to show that no refused edit wrote anything.
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("YARN")), mayEdit).ok());
    const auto loaded = loadCommodity(db, commodities(db).at(0).id);
    ASSERT_TRUE(loaded);
    // Each row pairs a pointer to a rate member of CommodityEntry with the label the message names
    // and the box it reports. This lets one loop set every rate in turn through e.*r.rate.
    const struct {
        const char* name;
        QString CommodityEntry::*rate;
        CommodityField field;
    } rates[] = {{"Basic", &CommodityEntry::basic, CommodityField::Basic},
                 {"Special Duty", &CommodityEntry::special, CommodityField::Special},
                 {"Add", &CommodityEntry::additional, CommodityField::Additional},
                 {"NCCD", &CommodityEntry::nccd, CommodityField::Nccd},
                 {"Sal Tax", &CommodityEntry::salesTax, CommodityField::SalesTax}};
    for (const auto& r : rates) {
        for (const char* typed : {"100.01", "12345"}) {
            SCOPED_TRACE(std::string(r.name) + " " + typed);
            // The new entry uses another name and code, so "in the master already" cannot be the
            // reason the add is refused. Only the rate can refuse it.
            CommodityEntry e = entry(QStringLiteral("WASTE"), QStringLiteral("5505"));
            e.*r.rate = QString::fromLatin1(typed);
            const auto check = checkCommodity(e);
            ASSERT_TRUE(check);
            EXPECT_EQ(check->field, r.field);
            EXPECT_EQ(check->outcome.message,
                      QStringLiteral("%1 must be a number from 0 to 100.").arg(QLatin1String(r.name)));
            // An out-of-range rate is shown with the Exclamation look, while an empty box gets
            // Information. The look tells the two kinds of refusal apart.
            EXPECT_EQ(check->outcome.look, Outcome::Look::Exclamation);
            EXPECT_EQ(addCommodity(db, e, mayEdit).kind, Outcome::Kind::Refused);
            // The edit keeps YARN's own name. Renaming to one's own name is allowed, so the only
            // thing that can refuse this update is the typed rate.
            CommodityEntry edited = entry(QStringLiteral("YARN"));
            edited.*r.rate = QString::fromLatin1(typed);
            EXPECT_EQ(updateCommodity(db, *loaded, edited, mayEdit).kind, Outcome::Kind::Refused);
        }
    }
    // After ten refused checks, adds and edits, the master holds only YARN, still with its first
    // basic rate. No refusal wrote a row or changed one.
    EXPECT_EQ(names(), QStringList{QStringLiteral("YARN")});
    EXPECT_EQ(commodities(db).at(0).basic, 8.24);
    // Exactly 100 in every rate box is saved. The new row is second in entry order, so at(1) reads
    // back its sales tax as the number 100.
    CommodityEntry whole = entry(QStringLiteral("WASTE"), QStringLiteral("5505"));
    for (const auto& r : rates) {
        whole.*r.rate = QStringLiteral("100");
    }
    ASSERT_TRUE(addCommodity(db, whole, mayEdit).ok());
    EXPECT_EQ(commodities(db).at(1).salesTax, 100);
}

// The name is a key the challans look a commodity up by: kept as typed,
// its outer blanks left out.
TEST_F(CommoditiesTest, AddKeepsTheNameAsTypedWithoutOuterBlanksAndTheRatesAsNumbers)
{
    // The typed name has a blank on each side and single quotes inside it. The quotes come back
    // intact; only the outer blanks are dropped.
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral(" Polyester 'FDY' ")), mayEdit).ok());
    const QList<Commodity> all = commodities(db);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, QStringLiteral("Polyester 'FDY'"));
    // The code is read back as a number, not as text: "5402.33" compares equal to the double
    // 5402.33.
    EXPECT_EQ(all[0].code, 5402.33);
    EXPECT_EQ(all[0].basic, 8.24);
    EXPECT_EQ(all[0].nccd, 1.5);
    EXPECT_EQ(all[0].salesTax, 12.5);
}

TEST_F(CommoditiesTest, RowsSharingANameEditOneDeleteTheLoadedOneOrBothByName)
{
    // Carried-over data may hold two rows of one name; the master no
    // longer makes them.
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("YARN"), QStringLiteral("1")), mayEdit).ok());
    // Direct SQL writes a second YARN that addCommodity would refuse. "Add" is quoted because ADD
    // is an SQL keyword.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                  "VALUES ('YARN', 2, 0, 0, 0, 0, 0)"));
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("WASTE"), QStringLiteral("3")), mayEdit).ok());
    const QList<Commodity> all = commodities(db);
    // all[1] is the inserted YARN with code 2, second in entry order. Updating it to code 22 under
    // the same name goes through even though another row holds that name.
    const auto second = loadCommodity(db, all[1].id);
    ASSERT_TRUE(updateCommodity(db, *second, entry(QStringLiteral("YARN"), QStringLiteral("22")), mayEdit).ok());
    const QList<Commodity> after = commodities(db);
    // Only the loaded row took the new code. The other YARN keeps code 1, so the update is keyed
    // to the row, not to the name.
    EXPECT_EQ(after[0].code, 1);
    EXPECT_EQ(after[1].code, 22);

    // The loaded row goes, by its key; the other of its name stays.
    ASSERT_TRUE(deleteCommodity(db, QStringLiteral("YARN"), loadCommodity(db, all[0].id), mayEdit).ok());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("YARN"), QStringLiteral("WASTE")}));
    // The surviving YARN is the one edited to code 22. This shows the delete took the
    // first-entered row, which was the one loaded, and left its namesake alone.
    EXPECT_EQ(commodities(db)[0].code, 22);
    // A name typed in a new entry deletes the rows of that name.
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("COPS"), QStringLiteral("4")), mayEdit).ok());
    ASSERT_TRUE(deleteCommodity(db, QStringLiteral("YARN"), std::nullopt, mayEdit).ok());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("WASTE"), QStringLiteral("COPS")}));
    // An empty name with nothing loaded reports success and removes nothing. The following line
    // checks that WASTE and COPS remain in their order.
    EXPECT_TRUE(deleteCommodity(db, QString(), std::nullopt, mayEdit).ok()) << "an empty box deletes nothing";
    EXPECT_EQ(names(), (QStringList{QStringLiteral("WASTE"), QStringLiteral("COPS")}));
}

// Carried-over data may hold a name only with outer blanks, on more than
// one row: the name as it prints finds the key stored first in the
// column's order (" COTTON" before "COTTON" and a tab), and of its rows
// the first entered, whatever their codes, as an invoice takes it.
TEST_F(CommoditiesTest, ANameFindsTheFirstEnteredRowOfTheKeyItFinds)
{
    // Explicit CommId values fix the entry order. The C++ escape puts a real tab at the end of row
    // 2's name. Rows 1 and 3 share the key " COTTON" but hold different codes and basic rates, so
    // the expected id 1, code 5205 and basic 6 can only come from the first-entered row.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                  "VALUES (1, ' COTTON', 5205, 6, 0, 0, 0, 5), (2, 'COTTON\t', 5201, 7, 0, 0, 0, 5), "
                                  "(3, ' COTTON', 5201, 8, 0, 0, 0, 5)"));
    // The lookup ignores case and outer blanks. Bare "COTTON", lower case with a trailing blank,
    // and the stored key itself all find row 1.
    for (const QString& typed : {QStringLiteral("COTTON"), QStringLiteral("cotton "), QStringLiteral(" COTTON")}) {
        SCOPED_TRACE(typed.toStdString());
        const auto found = findCommodity(db, typed);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id, 1);
        EXPECT_EQ(found->code, 5205);
        EXPECT_EQ(found->basic, 6);
    }
    // A longer name that merely begins with the stored one finds nothing, so matching is not by
    // prefix.
    EXPECT_FALSE(findCommodity(db, QStringLiteral("COTTON WASTE")));
}

TEST_F(CommoditiesTest, ANameInTheMasterIsRefusedOnAddAndOnRename)
{
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("YARN WASTE"), QStringLiteral("1")), mayEdit).ok());
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("POY"), QStringLiteral("2")), mayEdit).ok());
    // A name with a letter beyond ASCII is stored first. The last two cases then show that the
    // duplicate check compares case beyond ASCII too, so É matches é.
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("Polyester Dyéd Yarn"), QStringLiteral("3")), mayEdit).ok());
    // POY is second in entry order. Loading it gives the rename cases a row whose own name differs
    // from the one they try to take.
    const auto poy = loadCommodity(db, commodities(db)[1].id);
    struct Case {
        const char* what;
        // A std::function lets add and update cases share one loop and one set of expectations.
        std::function<Outcome()> save;
    };
    const Case cases[] = {
        {"a new commodity of that name", [&] { return addCommodity(db, entry(QStringLiteral("YARN WASTE")), mayEdit); }},
        {"in another case", [&] { return addCommodity(db, entry(QStringLiteral("Yarn Waste")), mayEdit); }},
        {"with blanks around it", [&] { return addCommodity(db, entry(QStringLiteral(" YARN WASTE ")), mayEdit); }},
        {"a rename to it", [&] { return updateCommodity(db, *poy, entry(QStringLiteral("yarn waste")), mayEdit); }},
        {"a name beyond ASCII in capitals",
         [&] { return addCommodity(db, entry(QStringLiteral("POLYESTER DYÉD YARN")), mayEdit); }},
        {"a rename to a name beyond ASCII in another case",
         [&] { return updateCommodity(db, *poy, entry(QStringLiteral("polyester dyÉd yarn")), mayEdit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = c.save();
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QStringLiteral("This commodity is in the master already."));
        // The refusal names the name box as txtComm. Code refusals elsewhere in the file name
        // txtCode.
        EXPECT_EQ(o.field, QStringLiteral("txtComm"));
        // The master is checked after every case, not just at the end, so any refused save that
        // wrote a row is caught at that case.
        EXPECT_EQ(names(), (QStringList{QStringLiteral("YARN WASTE"), QStringLiteral("POY"),
                                        QStringLiteral("Polyester Dyéd Yarn")}));
    }
    // A commodity keeps its own name, in another case too.
    EXPECT_TRUE(updateCommodity(db, *poy, entry(QStringLiteral("Poy"), QStringLiteral("2")), mayEdit).ok());
}

TEST_F(CommoditiesTest, ANewCommodityNeedsTheModulesRow)
{
    // Rights that hold only the grade module lack the commodity module's row. The add is refused
    // with an Access Denied title.
    const Outcome o = addCommodity(db, entry(QStringLiteral("POY")), test::rightsFor(GradeModule, true));
    EXPECT_EQ(o.message, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(o.title, QStringLiteral("Access Denied"));
    EXPECT_TRUE(addCommodity(db, entry(QStringLiteral("POY")), test::rightsFor(CommodityModule, false)).ok())
        << "a row without the edit right adds, as the screen does";
    EXPECT_EQ(names(), QStringList{QStringLiteral("POY")});
}

// Two users: this connection loaded commodity "YARN WASTE"; another user's
// copy of the program, with its own connection, then adds a commodity of
// that name or renames another one to it, or changes the loaded one.
TEST_F(CommoditiesTest, TheDeleteRemovesOnlyTheRowItLoaded)
{
    // The second connection has its own connection name but the same database name. Its writes
    // reach db only through the database itself, as another program's would.
    QSqlDatabase other = data::openDatabase(QStringLiteral("otherUser"), db.databaseName(), data::DbKind::Company);
    struct Case {
        const char* what;
        std::function<Outcome::Kind()> meanwhile; // the other user's action and its outcome
        Outcome::Kind othersOutcome;
        Outcome::Kind deleted;
        QStringList left;
    };
    const Case cases[] = {
        {"another user adds the name",
         [&] { return addCommodity(other, entry(QStringLiteral("YARN WASTE")), mayEdit).kind; },
         Outcome::Kind::Refused,
         Outcome::Kind::Done,
         {QStringLiteral("POY")}},
        {"another user renames POY to it",
         [&] {
             // The table is reset for each case, so POY, entered first, is at index 0 on the other
             // connection as well.
             const auto poy = loadCommodity(other, commodities(other)[0].id);
             return updateCommodity(other, *poy, entry(QStringLiteral("YARN WASTE")), mayEdit).kind;
         },
         Outcome::Kind::Refused,
         Outcome::Kind::Done,
         {QStringLiteral("POY")}},
        {"a second row of the name from carried-over data",
         [&] {
             data::exec(other, QStringLiteral("INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", "
                                              "Nccd, SalTax) VALUES ('YARN WASTE', 7, 0, 0, 0, 0, 0)"));
             // Direct SQL runs no checks, so the lambda reports Done itself to match the expected
             // outcome.
             return Outcome::Kind::Done;
         },
         Outcome::Kind::Done,
         Outcome::Kind::Done,
         {QStringLiteral("POY"), QStringLiteral("YARN WASTE")}},
        {"another user changes the loaded row",
         [&] {
             // The UPDATE selects by name and hits the row db loaded, the only YARN WASTE at that
             // point. The delete then finds the loaded copy out of date and returns
             // ChangedByOther, leaving both rows.
             data::exec(other, QStringLiteral("UPDATE TExcMst SET SalTax = 18 WHERE Commodity = 'YARN WASTE'"));
             return Outcome::Kind::Done;
         },
         Outcome::Kind::Done,
         Outcome::Kind::ChangedByOther,
         {QStringLiteral("POY"), QStringLiteral("YARN WASTE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the table and re-adding both rows gives each case the same master, and a loaded
        // copy taken fresh in that case.
        data::exec(db, QStringLiteral("DELETE FROM TExcMst"));
        ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("POY"), QStringLiteral("2")), mayEdit).ok());
        ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("YARN WASTE"), QStringLiteral("3")), mayEdit).ok());
        // The row is loaded before the other user acts, so the delete compares against the state
        // seen before that action.
        const auto loaded = loadCommodity(db, commodities(db)[1].id);
        EXPECT_EQ(c.meanwhile(), c.othersOutcome);
        EXPECT_EQ(deleteCommodity(db, QStringLiteral("YARN WASTE"), loaded, mayEdit).kind, c.deleted);
        EXPECT_EQ(names(), c.left);
    }
    // The handle is released first so that no copy of the connection is still held when it is
    // closed by name.
    other = QSqlDatabase();
    data::closeDatabase(QStringLiteral("otherUser"));
}

TEST_F(CommoditiesTest, ChangingOrDeletingNeedsTheCommodityModulesRight)
{
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("POY")), mayEdit).ok());
    const auto loaded = loadCommodity(db, commodities(db)[0].id);
    const QVector<RightEntry> gradeOnly = test::rightsFor(GradeModule, true);
    // Both rights lists fail in the same way for both update and delete: a commodity row without
    // the edit right, and a grade-only list with no commodity row at all.
    for (const auto& rights : {test::rightsFor(CommodityModule, false), gradeOnly}) {
        for (const Outcome& o :
             {updateCommodity(db, *loaded, entry(QStringLiteral("POY"), QStringLiteral("9")), rights),
              deleteCommodity(db, QStringLiteral("POY"), loaded, rights)}) {
            EXPECT_EQ(o.message, QStringLiteral(" Not Authorized for Edit or Delete "));
            EXPECT_EQ(o.title, QStringLiteral("You Have No Right"));
        }
    }
    // The refused update wrote nothing, so the default code is still there.
    EXPECT_EQ(commodities(db)[0].code, 5402.33);
}

TEST_F(CommoditiesTest, AnotherUsersChangeIsNotOverwritten)
{
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("POY")), mayEdit).ok());
    const auto loaded = loadCommodity(db, commodities(db)[0].id);
    // The change is written through this same connection, yet it is still caught. The loaded copy
    // no longer matches the row, so detection rests on the row's values.
    data::exec(db, QStringLiteral("UPDATE TExcMst SET SalTax = 5"));
    EXPECT_EQ(updateCommodity(db, *loaded, entry(QStringLiteral("POY")), mayEdit).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteCommodity(db, QStringLiteral("POY"), loaded, mayEdit).kind, Outcome::Kind::ChangedByOther);
    // Neither the refused update nor the refused delete touched the row, so the sales tax written
    // directly is still 5.
    EXPECT_EQ(commodities(db)[0].salesTax, 5);
}

TEST_F(CommoditiesTest, ACommodityInvoicesNameKeepsItsCodeAndItsRow)
{
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("POY"), QStringLiteral("54023300")), mayEdit).ok());
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("WASTE"), QStringLiteral("55051000")), mayEdit).ok());
    // The invoice names POY's code, so POY is the commodity that code counts under. WASTE's code
    // is named by no invoice.
    data::exec(db, QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES ('A', 1, '2011-04-05', 54023300)"));
    const auto poy = loadCommodity(db, commodities(db)[0].id);

    const Outcome changed = updateCommodity(db, *poy, entry(QStringLiteral("POY"), QStringLiteral("54023301")), mayEdit);
    EXPECT_EQ(changed.kind, Outcome::Kind::Refused);
    EXPECT_EQ(changed.message, QStringLiteral("This commodity is named in invoices; its code cannot be changed."));
    // The refused code change points at the code box. The refused delete below carries its own
    // message for the row.
    EXPECT_EQ(changed.field, QStringLiteral("txtCode"));
    const Outcome deleted = deleteCommodity(db, QStringLiteral("POY"), poy, mayEdit);
    EXPECT_EQ(deleted.kind, Outcome::Kind::Refused);
    EXPECT_EQ(deleted.message, QStringLiteral("This commodity is named in invoices; it cannot be deleted."));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("POY"), QStringLiteral("WASTE")}));
    EXPECT_EQ(commodities(db)[0].code, 54023300);

    // Its rates still change under the same code, written as typed.
    CommodityEntry rates = entry(QStringLiteral("POY"), QStringLiteral("54023300.0"));
    rates.salesTax = QStringLiteral("4");
    // "54023300.0" parses to the same number as the stored code, so this save is not a code
    // change. It goes, and writes the new sales tax of 4.
    ASSERT_TRUE(updateCommodity(db, *poy, rates, mayEdit).ok());
    EXPECT_EQ(commodities(db)[0].salesTax, 4);

    // A commodity no invoice names changes and goes as before.
    const auto waste = loadCommodity(db, commodities(db)[1].id);
    ASSERT_TRUE(updateCommodity(db, *waste, entry(QStringLiteral("WASTE"), QStringLiteral("55052000")), mayEdit).ok());
    // With nothing loaded, the delete goes by name. WASTE is named by no invoice, so it is
    // removed.
    ASSERT_TRUE(deleteCommodity(db, QStringLiteral("WASTE"), std::nullopt, mayEdit).ok());
    EXPECT_EQ(names(), QStringList{QStringLiteral("POY")});
}

} // namespace

// An invoice keeps only its commodity's code, and a code's commodity is the
// first entered of those holding it: a code change or a delete that would
// give an invoiced code another commodity is refused, and writes nothing;
// one that leaves each invoiced code's commodity as it was goes through.
TEST(CommodityCodes, AChangeNeverGivesAnInvoicedCodeAnotherCommodity)
{
    // The four refusal texts are picked by each step's short tag: "taken", "none", "kept", and any
    // other non-empty tag, which means keptCode.
    const QString keptCode = QStringLiteral("This commodity is named in invoices; its code cannot be changed.");
    const QString takenCode = QStringLiteral("Invoices name this code for another commodity; it cannot be given to this one.");
    const QString noneHolds = QStringLiteral("Invoices name this code, and no commodity holds it: it cannot be given to "
                                             "this one, as they would then count under WASTE, which has no sales "
                                             "account (no ledger account bears its name).");
    const QString kept = QStringLiteral("This commodity is named in invoices; it cannot be deleted.");
    // A step either changes the named commodity's code or deletes it. A delete ignores code, and
    // an empty refusal means the step must succeed.
    struct Step {
        enum { Code, Delete } what;
        const char* commodity;
        const char* code;
        const char* refusal; // empty: done
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> master; // in the order entered
        std::vector<Step> steps;
        QStringList left; // "name code" after the steps
    };
    // Invoices are made on 54023300 and 60000000; 60000000 has no commodity.
    const Case cases[] = {
        {"a later commodity takes an invoiced code, and gives it back",
         {{"POY", "54023300"}, {"NYLON", "54024500"}},
         {{Step::Code, "NYLON", "54023300", ""}, {Step::Code, "NYLON", "54024500", ""}},
         {"POY 54023300", "NYLON 54024500"}},
        {"an earlier commodity would take a later one's invoices",
         {{"WASTE", "55051000"}, {"POY", "54023300"}},
         {{Step::Code, "WASTE", "54023300", "taken"}},
         {"WASTE 55051000", "POY 54023300"}},
        {"a commodity would take invoices that have none",
         {{"POY", "54023300"}, {"WASTE", "55051000"}},
         {{Step::Code, "WASTE", "60000000", "none"}},
         {"POY 54023300", "WASTE 55051000"}},
        {"the first of an invoiced code would leave its invoices to a later one",
         {{"POY", "54023300"}, {"POY DYED", "54023300"}},
         {{Step::Code, "POY", "54023301", "keptCode"}, {Step::Code, "POY DYED", "54023301", ""}},
         {"POY 54023300", "POY DYED 54023301"}},
        {"a later one of an invoiced code deleted",
         {{"POY", "54023300"}, {"POY DYED", "54023300"}},
         {{Step::Delete, "POY DYED", "", ""}},
         {"POY 54023300"}},
        {"the first of an invoiced code deleted while a later one holds it",
         {{"POY", "54023300"}, {"POY DYED", "54023300"}},
         {{Step::Delete, "POY", "", "kept"}},
         {"POY 54023300", "POY DYED 54023300"}},
    };
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own session, so one case's master and invoices never reach the next.
        test::TestSession session;
        const QSqlDatabase db = session.company();
        for (const auto& [name, code] : c.master) {
            // Where the code is held already, as the clerk was told.
            const CommodityEntry e{QString::fromLatin1(name), QString::fromLatin1(code), QStringLiteral("0"),
                                   QStringLiteral("0"),        QStringLiteral("0"),        QStringLiteral("0"),
                                   QStringLiteral("5")};
            // The add passes whatever sharedCodeOfSave reports at that moment. For a second
            // commodity on a held code, such as POY DYED, that is what lets the add go. For a code
            // no other holds, nothing is reported.
            ASSERT_TRUE(addCommodity(db, e, mayEdit, sharedCodeOfSave(db, e, std::nullopt)).ok());
        }
        data::exec(db, QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES "
                                      "('A', 1, '2026-05-12', 54023300), ('A', 2, '2026-05-13', 60000000)"));
        // idOf reads the row id by exact name. Names in each case's master are distinct, so the
        // scalar is that commodity's own row.
        const auto idOf = [&](const char* name) {
            return data::scalar(db, QStringLiteral("SELECT CommId FROM TExcMst WHERE Commodity = ?"), {QString::fromLatin1(name)})
                ->toLongLong();
        };
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(s.commodity) + " " + s.code);
            const auto loaded = loadCommodity(db, idOf(s.commodity));
            ASSERT_TRUE(loaded);
            // The step keeps the loaded name and fixed rates and varies only the code. The only
            // refusals a code step can meet are the ones tied to invoices.
            CommodityEntry e{loaded->commodity.name, QString::fromLatin1(s.code), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")};
            // For "taken": WASTE was entered before POY. Moving WASTE onto 54023300 would make
            // WASTE the first holder, so POY's invoices would count under WASTE, and the change is
            // refused. The edit also passes what the master would be told, so being untold is
            // never the reason.
            const Outcome o = s.what == Step::Code
                                  ? updateCommodity(db, *loaded, e, mayEdit, sharedCodeOfSave(db, e, loaded->commodity))
                                  : deleteCommodity(db, loaded->commodity.name, loaded, mayEdit);
            const QString refusal = QString::fromLatin1(s.refusal);
            if (refusal.isEmpty()) {
                EXPECT_TRUE(o.ok()) << o.message.toStdString();
            } else {
                EXPECT_EQ(o.kind, Outcome::Kind::Refused);
                EXPECT_EQ(o.message, refusal == QLatin1String("taken") ? takenCode
                                     : refusal == QLatin1String("none") ? noneHolds
                                     : refusal == QLatin1String("kept") ? kept
                                                                        : keptCode);
                // Code steps point the refusal at the code box and deletes at the name box.
                EXPECT_EQ(o.field, s.what == Step::Code ? QStringLiteral("txtCode") : QStringLiteral("txtComm"));
            }
        }
        QStringList left;
        for (const Commodity& m : commodities(db)) {
            // The format 'f' with 0 decimals prints 54023300 in full. The default 'g' format with
            // precision 6 would print 5.40233e+07.
            left << m.name + QLatin1Char(' ') + QString::number(m.code, 'f', 0);
        }
        EXPECT_EQ(left, c.left);
    }
}

// A commodity given a code another holds counts its invoices under the
// first entered of the code: the master tells the clerk which, with its
// sales account, and saves only what the clerk was told, as it still is.
TEST(CommodityCodes, ACodeAnotherHoldsIsSavedOnlyAsTheClerkWasTold)
{
    test::TestSession session;
    const QSqlDatabase db = session.company();
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);
    const QString poly = QStringLiteral("POLYESTER TEXTURISED YARN");
    const QString dyed = QStringLiteral("POLYESTER TEXTURISED YARN DYED");
    // Every commodity here has zero duty rates and a sales tax of 5, so names, codes and ledgers
    // decide each outcome.
    const auto entry = [](const QString& name, const char* code) {
        return CommodityEntry{name, QString::fromLatin1(code), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")};
    };
    const auto names = [&] {
        QStringList out;
        for (const Commodity& c : commodities(db)) {
            out << c.name + QLatin1Char(' ') + QString::number(c.code, 'f', 0);
        }
        return out;
    };
    ASSERT_TRUE(addCommodity(db, entry(QStringLiteral("WASTE"), "55051000"), mayEdit).ok());
    ASSERT_TRUE(addCommodity(db, entry(poly, "54023300"), mayEdit).ok());
    // The ledger bears the same name as the earlier commodity, which gives it a sales account. The
    // sales account is found by that name.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (7, 'POLYESTER TEXTURISED YARN')"));

    const CommodityEntry dyedEntry = entry(dyed, "54023300");
    // told records the state at the moment it is asked: who holds the code, and under what it
    // counts. sharedCodeQuestion turns that into the question text.
    const auto told = sharedCodeOfSave(db, dyedEntry, std::nullopt);
    ASSERT_TRUE(told);
    const QString said = QStringLiteral(
        "The code 54023300 is held by POLYESTER TEXTURISED YARN too. Invoices of POLYESTER TEXTURISED YARN DYED will "
        "count under POLYESTER TEXTURISED YARN and its sales account POLYESTER TEXTURISED YARN, the first commodity "
        "entered with that code.");
    EXPECT_EQ(sharedCodeQuestion(*told), said + QStringLiteral(" Save it so?"));

    // Told nothing: refused with what is so.
    Outcome o = addCommodity(db, dyedEntry, mayEdit);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(o.message, said + QStringLiteral(" Nothing was saved: save again to go on."));
    EXPECT_EQ(o.field, QStringLiteral("txtCode"));
    // Told what is no longer so: the sales account went meanwhile.
    data::exec(db, QStringLiteral("DELETE FROM TMLedgr WHERE ledcd = 7"));
    o = addCommodity(db, dyedEntry, mayEdit, told);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral(
        "will count under POLYESTER TEXTURISED YARN, which has no sales account (no ledger account bears its name)")))
        << o.message.toStdString();
    // Both refused adds wrote nothing, so the master still holds only the first two rows.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("WASTE 55051000"), QStringLiteral("POLYESTER TEXTURISED YARN 54023300")}));
    // Told as it is: saved.
    ASSERT_TRUE(addCommodity(db, dyedEntry, mayEdit, sharedCodeOfSave(db, dyedEntry, std::nullopt)).ok());

    // An edit that keeps the code asks nothing; a code no other holds
    // neither.
    const auto dyedLoaded = loadCommodity(db, commodities(db)[2].id);
    CommodityEntry rates = entry(dyed, "54023300");
    rates.salesTax = QStringLiteral("12");
    // An edit that keeps its own code has nothing to tell. A code that no other commodity holds,
    // and no invoice names, has nothing to tell either.
    EXPECT_FALSE(sharedCodeOfSave(db, rates, dyedLoaded->commodity));
    EXPECT_TRUE(updateCommodity(db, *dyedLoaded, rates, mayEdit).ok());
    EXPECT_FALSE(sharedCodeOfSave(db, entry(QStringLiteral("NYLON"), "54024500"), std::nullopt));

    // A commodity entered before them takes their code: their invoices will
    // count under it.
    const auto waste = loadCommodity(db, commodities(db)[0].id);
    const CommodityEntry wasteOnIt = entry(QStringLiteral("WASTE"), "54023300");
    const auto first = sharedCodeOfSave(db, wasteOnIt, waste->commodity);
    ASSERT_TRUE(first);
    EXPECT_EQ(sharedCodeQuestion(*first),
              QStringLiteral("The code 54023300 is held by POLYESTER TEXTURISED YARN, POLYESTER TEXTURISED YARN DYED "
                             "too. WASTE was entered first, so invoices of POLYESTER TEXTURISED YARN, POLYESTER "
                             "TEXTURISED YARN DYED will count under WASTE, which has no sales account (no ledger "
                             "account bears its name). Save it so?"));
    // Untold, the edit is refused. Told with first, it goes, and all three rows then share the
    // code.
    EXPECT_EQ(updateCommodity(db, *waste, wasteOnIt, mayEdit).kind, Outcome::Kind::Refused);
    EXPECT_TRUE(updateCommodity(db, *waste, wasteOnIt, mayEdit, first).ok());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("WASTE 54023300"), QStringLiteral("POLYESTER TEXTURISED YARN 54023300"),
                                    QStringLiteral("POLYESTER TEXTURISED YARN DYED 54023300")}));
}

// A new commodity and an edited one take a code by one rule: a code held
// by a commodity entered before is taken as the clerk was told; a code
// whose invoices no commodity holds is refused, the message saying under
// what they would count, sales account or none; a code of nothing is
// taken without a word.
TEST(CommodityCodes, AddAndEditTakeACodeByOneRule)
{
    enum class Save { Add, Edit };
    enum class Code { HeldWithInvoices, HeldWithout, UnheldWithInvoices, UnheldWithout };
    // The sixteen cases cross add or edit, with or without a sales account, and the four kinds of
    // code. Only an unheld code with invoices is refused. A held code is always told, whether it
    // has invoices or not.
    struct Case {
        const char* name;
        Save save;
        bool salesAccount; // a ledger bears the saved commodity's name
        Code code;
        const char* refusal; // empty: saved
        bool told;           // the clerk is told where its invoices count
    };
    // QString::arg fills every %1 marker in one call, so the account message names the commodity
    // twice.
    const char* none = "Invoices name this code, and no commodity holds it: it cannot be given to this one, as they "
                       "would then count under %1, which has no sales account (no ledger account bears its name).";
    const char* account = "Invoices name this code, and no commodity holds it: it cannot be given to this one, as they "
                          "would then count under %1 and its sales account %1.";
    const Case cases[] = {
        {"add, account, held with invoices", Save::Add, true, Code::HeldWithInvoices, "", true},
        {"add, account, held without", Save::Add, true, Code::HeldWithout, "", true},
        {"add, account, unheld with invoices", Save::Add, true, Code::UnheldWithInvoices, account, false},
        {"add, account, unheld without", Save::Add, true, Code::UnheldWithout, "", false},
        {"add, no account, held with invoices", Save::Add, false, Code::HeldWithInvoices, "", true},
        {"add, no account, held without", Save::Add, false, Code::HeldWithout, "", true},
        {"add, no account, unheld with invoices", Save::Add, false, Code::UnheldWithInvoices, none, false},
        {"add, no account, unheld without", Save::Add, false, Code::UnheldWithout, "", false},
        {"edit, account, held with invoices", Save::Edit, true, Code::HeldWithInvoices, "", true},
        {"edit, account, held without", Save::Edit, true, Code::HeldWithout, "", true},
        {"edit, account, unheld with invoices", Save::Edit, true, Code::UnheldWithInvoices, account, false},
        {"edit, account, unheld without", Save::Edit, true, Code::UnheldWithout, "", false},
        {"edit, no account, held with invoices", Save::Edit, false, Code::HeldWithInvoices, "", true},
        {"edit, no account, held without", Save::Edit, false, Code::HeldWithout, "", true},
        {"edit, no account, unheld with invoices", Save::Edit, false, Code::UnheldWithInvoices, none, false},
        {"edit, no account, unheld without", Save::Edit, false, Code::UnheldWithout, "", false},
    };
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);
    const auto entry = [](const QString& name, const QString& code) {
        return CommodityEntry{name, code, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("5")};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestSession session;
        const QSqlDatabase db = session.company();
        // POY and NYLON hold their codes; WASTE, entered after them, is the
        // commodity edited; POY's code and 60000000 are invoiced.
        for (const auto& [name, code] : {std::pair{"POY", "54023300"}, {"NYLON", "54024500"}, {"WASTE", "55051000"}}) {
            ASSERT_TRUE(addCommodity(db, entry(QString::fromLatin1(name), QString::fromLatin1(code)), mayEdit).ok());
        }
        data::exec(db, QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES "
                                      "('A', 1, '2026-05-12', 54023300), ('A', 2, '2026-05-13', 60000000)"));
        // An add saves a new WASTE DYED. An edit keeps WASTE's own name and changes only its code.
        const QString name = c.save == Save::Add ? QStringLiteral("WASTE DYED") : QStringLiteral("WASTE");
        // The ledger bears the saved name, so it is the saved commodity, not POY or NYLON, that
        // gains the sales account.
        if (c.salesAccount) {
            data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (9, ?)"), {name});
        }
        const QString code = c.code == Code::HeldWithInvoices     ? QStringLiteral("54023300")
                             : c.code == Code::HeldWithout        ? QStringLiteral("54024500")
                             : c.code == Code::UnheldWithInvoices ? QStringLiteral("60000000")
                                                                  : QStringLiteral("61000000");
        const CommodityEntry e = entry(name, code);
        // WASTE is third in entry order. It is loaded in every case, but only the edit uses it.
        const auto loaded = loadCommodity(db, commodities(db)[2].id);
        const std::optional<Commodity> edited =
            c.save == Save::Edit ? std::optional<Commodity>(loaded->commodity) : std::nullopt;
        const auto told = sharedCodeOfSave(db, e, edited);
        EXPECT_EQ(told.has_value(), c.told);
        const Outcome o = c.save == Save::Add ? addCommodity(db, e, mayEdit, told)
                                              : updateCommodity(db, *loaded, e, mayEdit, told);
        QStringList master;
        for (const Commodity& m : commodities(db)) {
            master << m.name + QLatin1Char(' ') + QString::number(m.code, 'f', 0);
        }
        QStringList expected = {QStringLiteral("POY 54023300"), QStringLiteral("NYLON 54024500"),
                                QStringLiteral("WASTE 55051000")};
        // A non-empty refusal text marks a refused case. Its %1 is filled with the saved name
        // before it is compared.
        if (*c.refusal) {
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, QString::fromLatin1(c.refusal).arg(name));
            EXPECT_EQ(o.field, QStringLiteral("txtCode"));
        } else {
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            if (c.save == Save::Add) {
                expected << name + QLatin1Char(' ') + code;
            } else {
                // The edit replaces WASTE's line, the last of the three, while an add appends a
                // fourth line.
                expected.last() = name + QLatin1Char(' ') + code;
            }
        }
        EXPECT_EQ(master, expected);
    }
}

// The clerk told where a commodity's invoices will count, another user
// changes the master before the save: a save told what is no longer
// exactly so (the code shared otherwise, or no longer shared) is refused
// with what is so now and writes nothing; saved again, told that, it goes.
TEST(CommodityCodes, ASaveToldWhatIsNoLongerSoIsRefusedAndGoesWhenSavedAgain)
{
    enum class Save { Add, Edit };
    struct Case {
        const char* name;
        Save save;
        const char* meanwhile; // the other user's statement
        const char* said;      // what the refusal says is so now, before "Nothing was saved"
    };
    const char* ownCode = "No other commodity holds the code 54023300 now: invoices of %1 will count under %1, which "
                          "has no sales account (no ledger account bears its name).";
    const char* fibreFirst = "The code 54023300 is held by FIBRE, POY too. Invoices of %1 will count under FIBRE, "
                             "which has no sales account (no ledger account bears its name), the first commodity "
                             "entered with that code.";
    const char* poyAccount = "The code 54023300 is held by POY too. Invoices of %1 will count under POY and its sales "
                             "account POY, the first commodity entered with that code.";
    // POY leaves 54023300, so the code the clerk was told POY shares becomes the saved commodity's
    // own.
    const char* moveAway = "UPDATE TExcMst SET CommCode = 54029999 WHERE Commodity = 'POY'";
    // FIBRE, entered before POY, takes the code. FIBRE then becomes its first holder, and
    // everything on the code counts under FIBRE.
    const char* fibreTakes = "UPDATE TExcMst SET CommCode = 54023300 WHERE Commodity = 'FIBRE'";
    // POY gains a ledger of its own name, so the sales account the clerk was told was missing now
    // exists.
    const char* poyLedger = "INSERT INTO TMLedgr (ledcd, Lednm) VALUES (8, 'POY')";
    const Case cases[] = {
        {"a new one, the other moved to a code of its own", Save::Add, moveAway, ownCode},
        {"an edited one, the other moved to a code of its own", Save::Edit, moveAway, ownCode},
        {"a new one, an earlier commodity took the code", Save::Add, fibreTakes, fibreFirst},
        {"an edited one, an earlier commodity took the code", Save::Edit, fibreTakes, fibreFirst},
        {"a new one, the other given a sales account", Save::Add, poyLedger, poyAccount},
        {"an edited one, the other given a sales account", Save::Edit, poyLedger, poyAccount},
    };
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);
    const auto entry = [](const QString& name, const char* code) {
        return CommodityEntry{name, QString::fromLatin1(code), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestSession session;
        const QSqlDatabase db = session.company();
        for (const auto& [name, code] : {std::pair{"FIBRE", "55030000"}, {"POY", "54023300"}, {"WASTE", "55051000"}}) {
            ASSERT_TRUE(addCommodity(db, entry(QString::fromLatin1(name), code), mayEdit).ok());
        }
        const QString name = c.save == Save::Add ? QStringLiteral("WASTE DYED") : QStringLiteral("WASTE");
        const CommodityEntry e = entry(name, "54023300");
        const auto loaded = loadCommodity(db, commodities(db)[2].id);
        const std::optional<Commodity> edited =
            c.save == Save::Edit ? std::optional<Commodity>(loaded->commodity) : std::nullopt;
        // The same lambda saves twice: first with the answer that has gone stale, then with a
        // fresh one.
        const auto save = [&](const std::optional<SharedCode>& told) {
            return c.save == Save::Add ? addCommodity(db, e, mayEdit, told)
                                       : updateCommodity(db, *loaded, e, mayEdit, told);
        };
        const auto told = sharedCodeOfSave(db, e, edited);
        ASSERT_TRUE(told);
        {
            QSqlDatabase other =
                data::openDatabase(QStringLiteral("otherUser"), db.databaseName(), data::DbKind::Company);
            data::exec(other, QString::fromLatin1(c.meanwhile));
            other = QSqlDatabase();
            data::closeDatabase(QStringLiteral("otherUser"));
        }
        const QList<Commodity> before = commodities(db);

        const Outcome o = save(told);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message,
                  QString::fromLatin1(c.said).arg(name) + QStringLiteral(" Nothing was saved: save again to go on."));
        EXPECT_EQ(o.field, QStringLiteral("txtCode"));
        // Nothing was written: the row count is unchanged, and the last row keeps its code. That
        // last row is WASTE in both the add and the edit case, since the refused add appended
        // nothing.
        ASSERT_EQ(commodities(db).size(), before.size());
        EXPECT_EQ(commodities(db).last().code, before.last().code);

        // Saved again, told what is so now: it goes.
        EXPECT_TRUE(save(sharedCodeOfSave(db, e, edited)).ok());
        // The last row is the new WASTE DYED after an add, or WASTE itself after an edit. Either
        // way it now holds 54023300.
        EXPECT_EQ(commodities(db).last().name, name);
        EXPECT_EQ(commodities(db).last().code, 54023300);
    }
}

// What the master is told a save would do is what the save then does: a
// save that would be refused is refused so, with the clerk told nothing
// first; one that would be told is saved only as told; a plain one goes.
TEST(CommodityCodes, ASaveDoesWhatTheMasterIsToldItWouldDo)
{
    enum class Does { Refused, Told, Plain };
    struct Case {
        const char* name;
        bool edit;             // else added
        const char* commodity;
        const char* code;
        Does does;
        const char* refusal;
    };
    const Case cases[] = {
        {"an earlier commodity onto a later one's invoiced code", true, "WASTE", "54023300", Does::Refused,
         "Invoices name this code for another commodity; it cannot be given to this one."},
        {"the first of an invoiced code off it", true, "POY", "54023301", Does::Refused,
         "This commodity is named in invoices; its code cannot be changed."},
        {"a new commodity onto a code whose invoices none holds", false, "NYLON", "60000000", Does::Refused,
         "Invoices name this code, and no commodity holds it: it cannot be given to this one, as they would then "
         "count under NYLON, which has no sales account (no ledger account bears its name)."},
        {"a new commodity of a name in the master onto a held code", false, "poy", "55051000", Does::Refused,
         "This commodity is in the master already."},
        {"a new commodity onto a later one's invoiced code", false, "SILK", "54023300", Does::Told, ""},
        {"an earlier commodity onto a code no invoice names", true, "WASTE", "54024500", Does::Told, ""},
        {"a later commodity onto an earlier one's code", true, "POY DYED", "55051000", Does::Told, ""},
        {"a code of nothing", true, "WASTE", "61000000", Does::Plain, ""},
    };
    const QVector<RightEntry> mayEdit = test::rightsFor(CommodityModule, true);
    const auto entry = [](const char* name, const char* code) {
        return CommodityEntry{QString::fromLatin1(name), QString::fromLatin1(code), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestSession session;
        const QSqlDatabase db = session.company();
        // COPS shares 54024500 with POY DYED, which was entered before it. That add goes only
        // because it passes what it was told.
        for (const auto& [name, code] :
             {std::pair{"WASTE", "55051000"}, {"POY", "54023300"}, {"POY DYED", "54024500"}, {"COPS", "54024500"}}) {
            const CommodityEntry e = entry(name, code);
            ASSERT_TRUE(addCommodity(db, e, mayEdit, sharedCodeOfSave(db, e, std::nullopt)).ok());
        }
        data::exec(db, QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, commcode) VALUES "
                                      "('A', 1, '2026-05-12', 54023300), ('A', 2, '2026-05-13', 60000000)"));
        const auto id = data::scalar(db, QStringLiteral("SELECT CommId FROM TExcMst WHERE Commodity = ?"),
                                     {QString::fromLatin1(c.commodity)});
        // Only an edit loads its row. An add passes no loaded commodity to the forecast or the
        // save.
        const std::optional<LoadedCommodity> loaded =
            c.edit ? loadCommodity(db, id->toLongLong()) : std::optional<LoadedCommodity>();
        const std::optional<Commodity> edited = loaded ? std::optional(loaded->commodity) : std::nullopt;
        const auto master = [&] {
            QStringList out;
            for (const Commodity& m : commodities(db)) {
                out << m.name + QLatin1Char(' ') + QString::number(m.code, 'f', 0);
            }
            return out;
        };
        const CommodityEntry e = entry(c.commodity, c.code);
        const auto save = [&](const std::optional<SharedCode>& told) {
            return loaded ? updateCommodity(db, *loaded, e, mayEdit, told) : addCommodity(db, e, mayEdit, told);
        };
        const QStringList before = master();

        // The forecast gives a refusal, a shared code to tell, or neither for a plain save, and
        // never more than one. The lowercase "poy" case is refused by name, not by code, so the
        // name check outranks the code question.
        const CommoditySave would = foreseeCommoditySave(db, e, edited);
        EXPECT_EQ(would.refusal.has_value(), c.does == Does::Refused);
        EXPECT_EQ(would.shared.has_value(), c.does == Does::Told);
        if (c.does == Does::Refused) {
            ASSERT_TRUE(would.refusal);
            EXPECT_EQ(would.refusal->outcome.message, QString::fromLatin1(c.refusal));
            // Refused so, told anything or nothing.
            for (const auto& told : {std::optional<SharedCode>(), sharedCodeOfSave(db, e, edited)}) {
                const Outcome o = save(told);
                EXPECT_EQ(o.kind, Outcome::Kind::Refused);
                EXPECT_EQ(o.message, QString::fromLatin1(c.refusal));
            }
            EXPECT_EQ(master(), before);
            continue;
        }
        if (c.does == Does::Told) {
            // A save that the forecast says needs telling is refused when untold, and writes
            // nothing.
            EXPECT_EQ(save(std::nullopt).kind, Outcome::Kind::Refused) << "not saved untold";
            EXPECT_EQ(master(), before);
        }
        // Saving with the forecast's own shared answer, or none for a plain save, goes through and
        // changes the master.
        EXPECT_TRUE(save(would.shared).ok());
        EXPECT_NE(master(), before);
    }
}
