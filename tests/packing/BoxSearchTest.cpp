// Finding boxes, correcting one field of a free box, and deleting a range
// of boxes, around a box that is on a challan.

#include "common/StartUp.h"
#include "packing/BoxRanges.h"
#include "packing/BoxSearch.h"
#include "PackingData.h"

#include <functional>

using namespace mb;
using namespace mb::packing;

namespace {

// Fixture over eight stored boxes. A1 to A5 and A1000005 are alike, A6 differs in date, lot and
// entry type, and B1 is in another series, so each search criterion, the whole-number box match
// and the range bounds can single out a known subset.
class BoxSearchTest : public test::PackingTest {
protected:
    void SetUp() override
    {
        test::PackingTest::SetUp();
        // Lot M202 (75/36, FD) gives A6 its lot, and lets a lot correction show that the denier
        // and quality come along from the master.
        ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M202"), QStringLiteral("75/36"), QStringLiteral("FD")},
                                        std::nullopt)
                        .ok());
        // Grade P.Q. is in the master only in capitals, so the correction to "P.Q." passes while
        // "p.q." is refused.
        ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
        // A1 to A5 and A1000005 on 2 March, lot M101; A6 on 4 March, lot
        // M202, entry type OnLine; B1.
        for (const char* n : {"1", "2", "3", "4", "5", "1000005"}) {
            // As the expected lists show, each number is stored after the series letter padded to
            // eight digits: "1" becomes A00000001 and "1000005" becomes A01000005, the box that a
            // search or range on 5 must not take.
            store(QString::fromLatin1(n));
        }
        packing::SlipHeader later = test::slipHeader();
        // Only A6 is dated 4 March; the default header dates the others 2 March, so the date case
        // 3 to 4 March finds A6 alone.
        later.date = QDate(2026, 3, 4);
        later.lot = QStringLiteral("M202");
        later.entryType = QStringLiteral("OnLine");
        store(QStringLiteral("6"), later);
        // The same header in series B. The searches that leave the series as it is list only A
        // boxes, so B00000001 appears only when B is asked for.
        packing::SlipHeader b = test::slipHeader();
        b.series = QStringLiteral("B");
        store(QStringLiteral("1"), b);
    }

    // Keeps the order searchBoxes returns, which the expected lists (ascending box numbers) rely
    // on.
    QStringList found(const BoxSearch& s)
    {
        QStringList boxes;
        for (const PackedBox& b : searchBoxes(db, s).boxes) {
            boxes << b.boxno;
        }
        return boxes;
    }

    // Dereferences the look-up directly, so the box must be stored when this is called.
    PackedBox shown(const QString& boxno) { return *findBox(db, boxno); }
};

} // namespace

TEST_F(BoxSearchTest, FindsTheBoxesOfTheSeriesByTheTickedCriteria)
{
    // A3 on a challan is what separates the default in-stock search from the one with inStock
    // cleared.
    putOnChallan(QStringLiteral("A00000003"));
    struct Case {
        const char* what;
        BoxSearch search;
        QStringList boxes;
    };
    // Each case starts from a default BoxSearch and changes only the fields it tests, so every
    // other criterion stays unticked.
    auto search = [](auto change) {
        BoxSearch s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"in stock", search([](BoxSearch&) {}),
         {"A00000001", "A00000002", "A00000004", "A00000005", "A00000006", "A01000005"}},
        {"with the boxes on a challan", search([](BoxSearch& s) { s.inStock = false; }),
         {"A00000001", "A00000002", "A00000003", "A00000004", "A00000005", "A00000006", "A01000005"}},
        {"the series typed small", search([](BoxSearch& s) { s.series = QStringLiteral("b"); }), {"B00000001"}},
        {"by entry type", search([](BoxSearch& s) {
             s.byEntryType = true;
             s.entryType = QStringLiteral("OnLine");
         }),
         {"A00000006"}},
        {"by lot", search([](BoxSearch& s) {
             s.byLot = true;
             // The lot typed in small letters still finds M202.
             s.lot = QStringLiteral("m202");
         }),
         {"A00000006"}},
        {"by dates, both ends included", search([](BoxSearch& s) {
             s.byDate = true;
             // 3 March matches no box, so A6, dated 4 March, is found only because the To date
             // itself counts.
             s.from = QDate(2026, 3, 3);
             s.to = QDate(2026, 3, 4);
         }),
         {"A00000006"}},
        {"a whole box number: 5 is not 1000005", search([](BoxSearch& s) {
             s.byBoxNumber = true;
             // The whole number is matched: 5 finds A00000005 and not A01000005, whose number
             // merely ends in 5.
             s.boxNumber = QStringLiteral("5");
         }),
         {"A00000005"}},
        {"a quote is a value like any other", search([](BoxSearch& s) {
             s.byLot = true;
             // The quotes are compared as part of the lot text and match no lot, so the search
             // finds nothing rather than every box.
             s.lot = QStringLiteral("M1' OR '1'='1");
         }),
         {}},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest's output, since all cases share one loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(found(c.search), c.boxes);
    }
}

TEST_F(BoxSearchTest, RefusesWhatIsNoSearch)
{
    BoxSearch s;
    // A series of only a blank counts as no series.
    s.series = QStringLiteral(" ");
    EXPECT_EQ(searchBoxes(db, s).outcome.message, QStringLiteral("Enter the Series"));
    s.series = QStringLiteral("A");
    s.byDate = true;
    // From after To is not refused as input; it simply finds nothing and says " Recors Not Found
    // ".
    s.from = QDate(2026, 3, 5);
    s.to = QDate(2026, 3, 1);
    EXPECT_EQ(searchBoxes(db, s).outcome.message, QStringLiteral(" Recors Not Found "));
    s.byDate = false;
    s.byBoxNumber = true;
    // Box number text that is not only digits is refused before any search, and field names the
    // box number so the caller knows which input to return to.
    s.boxNumber = QStringLiteral("5 OR 1=1");
    const FoundBoxes f = searchBoxes(db, s);
    EXPECT_EQ(f.outcome.message, QStringLiteral("Enter Valid Box"));
    EXPECT_EQ(f.field, SearchField::BoxNumber);
}

TEST_F(BoxSearchTest, TheGridShowsEachFieldAsText)
{
    // Cells run box number, date as dd/MM/yyyy, lot, grade, tube weight, gross, box weight,
    // spools, tare, net, twist and challan number. Tare 6.54 is 24 spools × 0.21 + 1.5 box weight,
    // and net 23.46 is 30 − 6.54.
    EXPECT_EQ(searchCells(shown(QStringLiteral("A00000001"))),
              (QStringList{"A00000001", "02/03/2026", "M101", "1 St", "0.21", "30", "1.5", "24", "6.54", "23.46", "S",
                           "0"}));
    // Each lot and entry type is listed once, in order, however many boxes carry it.
    EXPECT_EQ(boxLots(db), (QStringList{"M101", "M202"}));
    EXPECT_EQ(boxEntryTypes(db), (QStringList{"Manual", "OnLine"}));
}

// Boxes an older build stored with a lot or entry type between outer
// blanks are listed and found as their lot and entry type print.
TEST_F(BoxSearchTest, ALotOrEntryTypeStoredWithOuterBlanksIsFoundAndListedAsItPrints)
{
    // Writes the blanks straight into the table, past the save.
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = 'M202 ', entp = ' OnLine' WHERE boxno = 'A00000005'"));
    BoxSearch byLot;
    byLot.byLot = true;
    byLot.lot = QStringLiteral("M202");
    EXPECT_EQ(found(byLot), (QStringList{"A00000005", "A00000006"}));
    // A trailing tab in the search value is trimmed like the stored blanks.
    byLot.lot = QStringLiteral("M202\t");
    EXPECT_EQ(found(byLot), (QStringList{"A00000005", "A00000006"}));
    BoxSearch byType;
    byType.byEntryType = true;
    // Small letters match the stored " OnLine", so the entry type is compared trimmed and without
    // regard to case.
    byType.entryType = QStringLiteral("online");
    EXPECT_EQ(found(byType), (QStringList{"A00000005", "A00000006"}));
    // The padded values still list as one M202 and one OnLine, not as extra entries.
    EXPECT_EQ(boxLots(db), (QStringList{"M101", "M202"}));
    EXPECT_EQ(boxEntryTypes(db), (QStringList{"Manual", "OnLine"}));
}

TEST_F(BoxSearchTest, AWeightCorrectionRecomputesTareAndNet)
{
    struct Case {
        const char* what;
        int column;
        const char* typed;
        double tare;
        double net;
    };
    // From A2 (24 spools, tube 0.21, box 1.5, gross 30): 20 spools give tare 20×0.21+1.5 = 5.7 and
    // net 30−5.7 = 24.3. Tube 0.25 gives 24×0.25+1.5 = 7.5. Box weight 2 gives 5.04+2 = 7.04.
    // Gross 32.5 keeps tare 6.54 and gives net 32.5−6.54 = 25.96.
    const Case cases[] = {
        {"spools", CopsColumn, "20", 5.7, 24.3},
        {"tube weight", TubeWtColumn, "0.25", 7.5, 22.5},
        {"box weight", BoxWtColumn, "2", 7.04, 22.96},
        {"gross weight", GrossWtColumn, "32.5", 6.54, 25.96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Corrected done = correctBox(db, shown(QStringLiteral("A00000002")), c.column, QString::fromLatin1(c.typed));
        // Each case starts from the stored box of the case before.
        ASSERT_TRUE(done.outcome.ok()) << done.outcome.message.toStdString();
        ASSERT_TRUE(done.box);
        // A tolerance is needed because the weights are doubles and sums like 5.04 + 2 are not
        // exact in binary.
        EXPECT_NEAR(done.box->trwt, c.tare, 1e-9);
        EXPECT_NEAR(done.box->ntwt, c.net, 1e-9);
        // Put the box back as it was.
        data::exec(db,
                   QStringLiteral("UPDATE TPacL SET ptwt = 0.21, grwt = 30, boxwt = 1.5, cops = 24, trwt = 6.54, "
                                  "ntwt = 23.46 WHERE boxno = 'A00000002'"));
    }
}

TEST_F(BoxSearchTest, OtherCorrectionsAndTheirRefusals)
{
    const QString box = QStringLiteral("A00000004");
    // "5/3/26" is read day first with a two-digit year and stored as 2026-03-05.
    EXPECT_TRUE(correctBox(db, shown(box), DateColumn, QStringLiteral("5/3/26")).outcome.ok());
    EXPECT_EQ(column(box, QStringLiteral("entdt")).toString(), QStringLiteral("2026-03-05"));
    // A lot brings its denier and its quality.
    EXPECT_TRUE(correctBox(db, shown(box), LotColumn, QStringLiteral("m202")).outcome.ok());
    // The lot typed in small letters is stored as the master's M202.
    EXPECT_EQ(column(box, QStringLiteral("lot")).toString(), QStringLiteral("M202"));
    EXPECT_EQ(column(box, QStringLiteral("denno")).toString(), QStringLiteral("75/36"));
    EXPECT_EQ(column(box, QStringLiteral("qual")).toString(), QStringLiteral("FD"));
    EXPECT_TRUE(correctBox(db, shown(box), GradeColumn, QStringLiteral("P.Q.")).outcome.ok());
    // The twist takes a capital Z; the small z is refused below.
    EXPECT_TRUE(correctBox(db, shown(box), TwistColumn, QStringLiteral("Z")).outcome.ok());
    EXPECT_EQ(column(box, QStringLiteral("sz")).toString(), QStringLiteral("Z"));

    struct Case {
        const char* what;
        int column;
        const char* typed;
        const char* message;
    };
    // 200 spools give tare 200×0.21+1.5 = 43.5, above the gross of 30, so the net would be −13.5.
    // "1e999" overflows a double, and the box number column is never correctable.
    const Case cases[] = {
        {"a date that is none", DateColumn, "31/02/2026", " INVALID DATE "},
        {"a lot not in the master", LotColumn, "NOPE", " Please Enter valid Lot .."},
        {"a grade of other letters", GradeColumn, "p.q.", " Please Enter valid Grade .."},
        {"a small z", TwistColumn, "z", " Please Enter Valid Value"},
        {"a negative weight", BoxWtColumn, "-1", " Please Enter Valid Value"},
        {"a gross weight that overflows", GrossWtColumn, "1e999", " Please Enter Valid Value"},
        {"a gross weight of 1e308 kg", GrossWtColumn, "1e308", " Please Enter Valid Value"},
        {"a gross weight of 0", GrossWtColumn, "0", "Gross Wt. Cannot be Zero"},
        {"a negative net weight", CopsColumn, "200", "Net Wt. Cannot be Negative"},
        {"the box number", BoxNoColumn, "A00000009", " Please Enter Valid Value"},
    };
    // Every refusal below starts from this one snapshot, and the last check compares the stored
    // row with it, so a refused correction must leave the row untouched.
    const PackedBox before = shown(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Corrected r = correctBox(db, before, c.column, QString::fromLatin1(c.typed));
        // Each of these returns the Refused kind, whatever its message.
        EXPECT_EQ(r.outcome.kind, Outcome::Kind::Refused);
        EXPECT_EQ(r.outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(searchCells(shown(box)), searchCells(before));
    }
}

TEST_F(BoxSearchTest, ACorrectionChangesOnlyABoxStillFreeAndAsFound)
{
    const QString box = QStringLiteral("A00000005");
    const PackedBox found = shown(box);
    // The challan column is not correctable even on a free box.
    EXPECT_FALSE(isCorrectable(shown(QStringLiteral("A00000005")), ChallanColumn));

    // The box went on a challan after the search showed it: the update
    // itself refuses it.
    putOnChallan(box, false);
    // The snapshot from before the challan is still refused because the update tests the challan
    // state as it stands; cops stays 24.
    const Corrected onChallan = correctBox(db, found, CopsColumn, QStringLiteral("20"));
    EXPECT_EQ(onChallan.outcome.message, QStringLiteral("You Can Not Edit BoxNo : A00000005 , Challan Already Made"));
    EXPECT_EQ(column(box, QStringLiteral("cops")).toInt(), 24);
    ASSERT_TRUE(onChallan.box);
    // The box returned is the row as it now stands, so the caller's copy no longer offers the
    // spools for correction.
    EXPECT_FALSE(isCorrectable(*onChallan.box, CopsColumn));

    // Another user corrected it meanwhile.
    const PackedBox other = shown(QStringLiteral("A00000001"));
    // A change made outside this snapshot: the correction compares the box as found, reports
    // ChangedByOther, returns the current row (grwt 31) and leaves cops at 24.
    data::exec(db, QStringLiteral("UPDATE TPacL SET grwt = 31 WHERE boxno = 'A00000001'"));
    const Corrected changed = correctBox(db, other, CopsColumn, QStringLiteral("20"));
    EXPECT_EQ(changed.outcome.kind, Outcome::Kind::ChangedByOther);
    ASSERT_TRUE(changed.box);
    EXPECT_DOUBLE_EQ(changed.box->grwt, 31);
    EXPECT_EQ(column(QStringLiteral("A00000001"), QStringLiteral("cops")).toInt(), 24);

    // Deleted meanwhile.
    const PackedBox gone = shown(QStringLiteral("A00000002"));
    // A row gone since the search gives " Recors Not Found ".
    data::exec(db, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000002'"));
    EXPECT_EQ(correctBox(db, gone, CopsColumn, QStringLiteral("20")).outcome.message,
              QStringLiteral(" Recors Not Found "));
}

TEST_F(BoxSearchTest, ARangeIsDeletedByWholeNumbersUnlessABoxIsOnAChallan)
{
    const QVector<RightEntry> rights = globals().RightsArray;
    // A3 lies within 2 to 5, so the whole range is refused, not just A3.
    putOnChallan(QStringLiteral("A00000003"));

    const BoxRange aroundChallan{QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("5")};
    const CheckedRange refused = checkRangeDelete(db, aroundChallan, rights);
    EXPECT_EQ(refused.outcome.message, QStringLiteral("You cannot Delete, challan Already made for this Box Details"));
    // A refused check passed on to deleteBoxRange is refused again with its own message, and
    // nothing is deleted.
    EXPECT_EQ(deleteBoxRange(db, refused, rights).outcome.message, refused.outcome.message);
    EXPECT_EQ(boxCount(), 8);

    // 4 to 5 leaves A01000005: the range compares whole numbers.
    const BoxRange free{QStringLiteral("a"), QStringLiteral("4"), QStringLiteral("5")};
    const CheckedRange checked = checkRangeDelete(db, free, rights);
    EXPECT_TRUE(checked.outcome.ok());
    const RangeDeleted d = deleteBoxRange(db, checked, rights);
    EXPECT_TRUE(d.outcome.ok());
    EXPECT_EQ(d.deleted, 2);
    EXPECT_FALSE(findBox(db, QStringLiteral("A00000004")));
    EXPECT_TRUE(findBox(db, QStringLiteral("A01000005")));
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 6);

    // To empty: the one box From.
    EXPECT_EQ(deleteRange({QStringLiteral("A"), QStringLiteral("1000005"), QString()}, rights).deleted, 1);
    EXPECT_TRUE(findBox(db, QStringLiteral("A00000001")));
    // 8 boxes less 2 and then 1 leave 5.
    EXPECT_EQ(boxCount(), 5);
}

TEST_F(BoxSearchTest, ARangeDeleteIsRefusedWithoutTheRightOrARange)
{
    struct Case {
        const char* what;
        BoxRange range;
        QVector<RightEntry> rights;
        const char* message;
        std::optional<RangeField> field;
    };
    const QVector<RightEntry> right = globals().RightsArray;
    // This list lacks the right the delete checks, so the refusal is "Access Denied" with no field
    // to return to.
    const QVector<RightEntry> noEdit = {{QStringLiteral(" 0Packing"), QStringLiteral("YES")}};
    // "To below From" and the nine-digit To are flagged on To, and a From that is not a number is
    // flagged on From. The range 7 to 999 holds no box: A6 lies below it and A01000005 above.
    const Case cases[] = {
        {"no edit right", {"A", "1", "2"}, noEdit, "Access Denied", std::nullopt},
        {"no series", {" ", "1", "2"}, right, "Enter the Series", RangeField::Series},
        {"no From", {"A", "", "2"}, right, "Enter Valid Box", RangeField::From},
        {"From that is no number", {"A", "1 OR 1=1", ""}, right, "Enter Valid Box", RangeField::From},
        {"To below From", {"A", "5", "2"}, right, "Enter Valid Box", RangeField::To},
        {"a ninth digit", {"A", "1", "123456789"}, right, "Enter Valid Box", RangeField::To},
        {"no box in the range", {"A", "7", "999"}, right, " Recors Not Found ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RangeDeleted d = deleteRange(c.range, c.rights);
        EXPECT_EQ(d.outcome.message, QString::fromLatin1(c.message));
        // field says which input the refusal belongs to; it is nullopt where no one input is at
        // fault.
        EXPECT_EQ(d.field, c.field);
        // Every refusal leaves all eight boxes.
        EXPECT_EQ(boxCount(), 8);
    }
    // An empty To makes the range one box, and the bounds are built whether or not box 7 exists.
    const CheckedRange one = checkBoxRange({QStringLiteral("A"), QStringLiteral("7"), QString()});
    EXPECT_EQ(one.first, QStringLiteral("A00000007"));
    EXPECT_EQ(one.last, QStringLiteral("A00000007"));
}

namespace {

// Two users on one range: this test's connection asks "Delete Boxes ? "
// over the boxes it found; the other user's copy of the program, with its
// own connection to the company file, changes the range before the answer.
class RangeDeleteRace : public test::PackingTest {
protected:
    // A second connection to the same company file, under its own name, acting as another user.
    QSqlDatabase other;

    void SetUp() override
    {
        test::PackingTest::SetUp();
        other = data::openDatabase(QStringLiteral("otherUser"), companyDbPath(session.path(), QStringLiteral("001")),
                                   data::DbKind::Company);
    }
    void TearDown() override
    {
        // The handle is released before the named connection is closed, so no copy of it is still
        // in use then.
        other = QSqlDatabase();
        data::closeDatabase(QStringLiteral("otherUser"));
    }
    // The other user packs a box of series A with this gross weight.
    void packOnOther(int number, const QString& gross)
    {
        // Saves through the other connection, so the box appears in the file between this test's
        // check and its delete.
        const packing::SavedBox s =
            packing::saveBox(other, test::slipHeader(), test::boxEntry(1, QString::number(number), gross),
                             session.userId, test::saveMoment(), globals().RightsArray);
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
    }
};

// Each case checks the range (one box, A20000) and lets the other user change it before answering
// Yes. The delete must refuse and delete nothing, whatever the change.
TEST_F(RangeDeleteRace, TheDeleteTakesOnlyTheBoxesAskedAboutAsTheyWere)
{
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        QStringList left; // the boxes of the range after the answer Yes
    };
    // A repack with another weight keeps the box number but changes the row, and a lot correction
    // changes it too. Both count as a change, as do a new box in the range and the box gone.
    const Case cases[] = {
        {"another user packs a box into the range",
         [&] { packOnOther(20001, QStringLiteral("30")); },
         {QStringLiteral("A00020000"), QStringLiteral("A00020001")}},
        {"another user deletes the box and packs it again with another weight",
         [&] {
             data::exec(other, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00020000'"));
             packOnOther(20000, QStringLiteral("31.5"));
         },
         {QStringLiteral("A00020000")}},
        {"another user corrects the box's lot",
         [&] { data::exec(other, QStringLiteral("UPDATE TPacL SET lot = 'M202' WHERE boxno = 'A00020000'")); },
         {QStringLiteral("A00020000")}},
        {"another user deletes the box", [&] { data::exec(other, QStringLiteral("DELETE FROM TPacL")); }, {}},
    };
    const QVector<RightEntry> rights = globals().RightsArray;
    const BoxRange range{QStringLiteral("A"), QStringLiteral("20000"), QStringLiteral("20010")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a table holding only A20000.
        data::exec(db, QStringLiteral("DELETE FROM TPacL"));
        store(QStringLiteral("20000"));
        const CheckedRange asked = checkRangeDelete(db, range, rights);
        ASSERT_TRUE(asked.outcome.ok());
        ASSERT_EQ(asked.boxes.size(), 1);

        // The change lands between the question and the answer.
        c.meanwhile();
        const RangeDeleted d = deleteBoxRange(db, asked, rights);
        EXPECT_FALSE(d.outcome.ok());
        EXPECT_EQ(d.deleted, 0);
        QStringList left;
        for (const QVariantList& row : data::rows(db, QStringLiteral("SELECT boxno FROM TPacL ORDER BY boxno"))) {
            left << row.at(0).toString();
        }
        EXPECT_EQ(left, c.left);
    }

    // Unchanged since the question: the boxes asked about go.
    data::exec(db, QStringLiteral("DELETE FROM TPacL"));
    store(QStringLiteral("20000"));
    store(QStringLiteral("20004"));
    // Two boxes untouched since the check, so the delete takes both.
    const CheckedRange asked = checkRangeDelete(db, range, rights);
    const RangeDeleted d = deleteBoxRange(db, asked, rights);
    EXPECT_TRUE(d.outcome.ok());
    EXPECT_EQ(d.deleted, 2);
    EXPECT_EQ(boxCount(), 0);
}

TEST_F(RangeDeleteRace, AChangedRangeSaysSoAndAFreshCheckDeletes)
{
    const QVector<RightEntry> rights = globals().RightsArray;
    const BoxRange range{QStringLiteral("A"), QStringLiteral("20000"), QStringLiteral("20010")};
    store(QStringLiteral("20000"));
    const CheckedRange asked = checkRangeDelete(db, range, rights);
    packOnOther(20001, QStringLiteral("30"));
    const RangeDeleted refused = deleteBoxRange(db, asked, rights);
    EXPECT_EQ(refused.outcome.kind, Outcome::Kind::ChangedByOther);
    // The ChangedByOther message tells the user to check the range again rather than deleting what
    // is there now.
    EXPECT_TRUE(refused.outcome.message.contains(QStringLiteral("check the range again")));

    // Asked again, the user sees both boxes; Yes now deletes both.
    const CheckedRange again = checkRangeDelete(db, range, rights);
    EXPECT_EQ(again.boxes.size(), 2);
    EXPECT_EQ(deleteBoxRange(db, again, rights).deleted, 2);
}

} // namespace
