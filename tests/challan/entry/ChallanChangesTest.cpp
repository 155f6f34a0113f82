// What another user does to a challan between its listing or loading and
// its save: boxes corrected after they were listed, the challan edited,
// regraded, recounted or deleted and saved again under its number, each
// seen through a second connection to the company file as another copy of
// the program would. Also the net weights as stored (the exact sum of the
// boxes' three-decimal weights) and the number series that cannot grow.

#include "../../packing/PackingData.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/Challans.h"
#include "challan/entry/GradeChange.h"
#include "common/StartUp.h"
#include "packing/BoxSearch.h"
#include "reports/sale/SaleLists.h"
#include "vouchers/Journals.h"
#include "vouchers/Payments.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::challan;

namespace {

// Fixture for saves that race another user: it adds the accounts SHAH TEXTILES (101) and MEHTA
// TRADERS (102), the commodity YARN and the grade P.Q., and opens `other`, a second connection to
// the same company file. A test lists or loads through `db`, writes through `other` in between,
// then saves through `db`. Comparing `tables()` snapshots taken before and after shows that a
// refused save wrote nothing.
class ChallanChanges : public test::PackingTest {
protected:
    // The other user's copy of the program: its own connection to the file.
    QSqlDatabase other;

    void SetUp() override
    {
        // The base fixture's setup runs first, before any row is written through `db` or any path
        // is taken from `session`.
        test::PackingTest::SetUp();
        // Account 101 is the party that `entry()` names. Other users' edits switch a challan to
        // 102, and the tests then check that `ledcd` reads 102 in both TChalM and TInvM.
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (102, 'MEHTA TRADERS')"));
        // The only commodity at first, and the one `entry()` names. One test adds YARN DYED under
        // the same code to get a second commodity that shares it.
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
        // The boxes are packed and dispatched in March 2026: the company's
        // year is taken to begin with that month.
        data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
        // P.Q. has to exist before the grade tool can move a line to it or a box correction can
        // type it. An assertion that fails here stops the test before its body runs.
        ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
        // Opened under its own connection name, so it is a separate Qt connection to company file
        // 001 of the session. It stands in for another copy of the program that writes while this
        // connection holds a listing or a loaded challan.
        other = data::openDatabase(QStringLiteral("otherUser"), companyDbPath(session.path(), QStringLiteral("001")),
                                   data::DbKind::Company);
    }

    void TearDown() override
    {
        // The member's copy of the handle is dropped first, so no QSqlDatabase still refers to the
        // connection when it is closed by name.
        other = QSqlDatabase();
        data::closeDatabase(QStringLiteral("otherUser"));
    }

    // Boxes of lot M101, grade "1 St", packed on 2 March 2026, one per
    // net weight, numbered from `first`.
    void packBoxes(int first, const QList<double>& weights, int spools = 24)
    {
        // Box numbers are "B" plus the number padded to eight digits, so `first` = 101 gives
        // B00000101, B00000102 and so on. Callers pass disjoint ranges (1, 101, 201) so that rows
        // never share a box number. Every box gets the same lot, denier, grade, twist, date and
        // spool count; only the net weight varies.
        for (int i = 0; i < weights.size(); ++i) {
            data::exec(db,
                       QStringLiteral("INSERT INTO TPacL (boxno, entdt, lot, denno, grade, sz, merge, cops, ntwt) "
                                      "VALUES (?, '2026-03-02', 'M101', '80/34', '1 St', 'S', 'T', ?, ?)"),
                       {QStringLiteral("B%1").arg(first + i, 8, 10, QLatin1Char('0')), spools, weights[i]});
        }
    }

    QVector<FreeBox> listed() const
    {
        // Lists the free boxes of lot M101 in grade "1 St" with the 4 March 2026 date that
        // `entry()` stamps. This is the listing the screen would show, and it is the same call
        // before and after another user's change, so a test can compare a stale list with a fresh
        // one.
        return freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 4)});
    }

    ChallanEntry entry(int number, const QVector<ChallanLine>& lines, double rate = 100)
    {
        // A TAX challan of series T for SHAH TEXTILES in YARN, dated 4 March 2026 at 10:30. Only
        // the number, the lines and the rate vary. The rate drives the assessable value: 247.9 kg
        // at 135 gives 33466.5.
        ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = QStringLiteral("T");
        e.number = number;
        e.date = QDate(2026, 3, 4);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.commodity = QStringLiteral("YARN");
        e.invoice.rates.rate = rate;
        e.invoiceTime = QStringLiteral("10:30");
        e.lines = lines;
        return e;
    }

    static ChallanLine line(const QVector<FreeBox>& boxes)
    {
        // Carries the same lot, denier and grade that `packBoxes` writes, so the boxes from
        // `listed()` fit the line they are put on.
        return {QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), boxes};
    }

    // Challan T 7 of the three boxes the fixture packs.
    void saveChallan7()
    {
        for (const char* n : {"1", "2", "3"}) {
            store(QString::fromLatin1(n));
        }
        // Every box of M101 that is still free goes on one line of challan T 7. The tests that
        // call this expect the three boxes the fixture packs.
        ASSERT_TRUE(saveNewChallan(db, entry(7, {line(listed())}), session.userId, test::saveMoment()).ok());
    }

    QVariant value(const QString& sql, const QVariantList& values = {}) const
    {
        return data::scalar(db, sql, values).value_or(QVariant());
    }

    // Every row of the tables a challan lives in, as text.
    QStringList tables() const
    {
        // Each row is prefixed with its table's name, so identical rows from two tables stay
        // distinct. The rows are ordered by their first two columns, so that two snapshots of the
        // same data compare equal line by line.
        QStringList all;
        for (const char* t : {"TChalM", "TInvM", "TPacL"}) {
            for (const QString& r : test::rowsAsText(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)))) {
                all << QLatin1String(t) + QLatin1Char(':') + r;
            }
        }
        return all;
    }
};

} // namespace

// ---------------------------------------------------------------- net weights

TEST_F(ChallanChanges, NetWeightsAreStoredAsTheExactSumOfTheBoxWeights)
{
    // Eleven boxes of 247.9 kg in all, and lines of 224.12 and 19.3 kg:
    // each sum added up box by box as doubles is off in its last bit.
    const QList<double> eleven{20.043, 21.715, 21.765, 21.358, 21.363, 22.369,
                               22.569, 21.629, 24.417, 21.677, 28.995};
    // Ten boxes that add up to exactly 224.12 in decimal, and two that add up to 19.3; together
    // they make 243.42 on the second challan.
    const QList<double> ten{22.161, 20.533, 22.718, 22.468, 24.94, 24.801, 20.027, 24.882, 22.768, 18.822};
    const QList<double> two{7.539, 11.761};
    auto doubleSum = [](const QList<double>& w) {
        double kg = 0;
        for (double x : w) {
            kg += x;
        }
        return kg;
    };
    // These checks prove that adding the weights one by one as doubles misses the literal total. A
    // later exact match with the literal therefore shows that the save sums the weights some other
    // way.
    ASSERT_NE(doubleSum(eleven), 247.9);
    ASSERT_NE(doubleSum(ten), 224.12);
    ASSERT_NE(doubleSum(two), 19.3);
    // The three ranges give box numbers 1–11, 101–110 and 201–202, and `listed()` returns them in
    // that order, which the `mid()` slices below rely on.
    packBoxes(1, eleven);
    packBoxes(101, ten);
    packBoxes(201, two);
    const QVector<FreeBox> all = listed();
    // 11 + 10 + 2 boxes.
    ASSERT_EQ(all.size(), 23);

    // The first eleven boxes on one line at rate 135: net weight 247.9 on both the challan line
    // and the invoice, and an assessable value of 247.9 × 135 = 33466.5.
    ASSERT_TRUE(saveNewChallan(db, entry(1, {line(all.mid(0, 11))}, 135), session.userId, test::saveMoment()).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT ntwt FROM TChalM WHERE chano = 1")).toDouble(), 247.9);
    EXPECT_EQ(value(QStringLiteral("SELECT ntwt FROM TInvM WHERE invno = 1")).toDouble(), 247.9);
    EXPECT_EQ(value(QStringLiteral("SELECT AssVal FROM TInvM WHERE invno = 1")).toDouble(), 33466.5);

    // Two lines on one challan: ten boxes (224.12) and two boxes (19.3). The invoice totals 243.42
    // kg, and at rate 125 its assessable value is 30427.5.
    ASSERT_TRUE(saveNewChallan(db, entry(2, {line(all.mid(11, 10)), line(all.mid(21, 2))}, 125), session.userId,
                               test::saveMoment())
                    .ok());
    // To 17 digits, so that a stored weight off in its last bit shows.
    auto stored = [&] {
        QStringList kg;
        for (const char* sql : {"SELECT ntwt FROM TChalM WHERE chano = 2 AND chkchl = 1",
                                "SELECT ntwt FROM TChalM WHERE chano = 2 AND chkchl = 2",
                                "SELECT ntwt FROM TInvM WHERE invno = 2"}) {
            // Seventeen significant digits print every double in a form that reads back as the
            // same double, so a weight one bit away from the literal prints differently.
            kg << QString::number(value(QString::fromLatin1(sql)).toDouble(), 'g', 17);
        }
        return kg;
    };
    const QStringList exact{QString::number(224.12, 'g', 17), QString::number(19.3, 'g', 17),
                            QString::number(243.42, 'g', 17)};
    EXPECT_EQ(stored(), exact) << "new save";
    EXPECT_EQ(value(QStringLiteral("SELECT AssVal FROM TInvM WHERE invno = 2")).toDouble(), 30427.5);

    auto loaded = loadChallan(db, QStringLiteral("T"), 2);
    ASSERT_TRUE(loaded);
    // An edit save that changes nothing still rewrites the weights, so the exact sums must survive
    // that second computation.
    ASSERT_TRUE(saveEditedChallan(db, *loaded, loaded->entry, session.userId, test::saveMoment()).ok());
    EXPECT_EQ(stored(), exact) << "edit save";

    // The sale report's totals update sums the lines again.
    data::exec(db, QStringLiteral("UPDATE TInvM SET ntwt = 0"));
    ASSERT_TRUE(reports::sale::updateInvoiceTotals(db, globals().RightsArray).ok());
    EXPECT_EQ(stored(), exact) << "totals update";
    EXPECT_EQ(value(QStringLiteral("SELECT ntwt FROM TInvM WHERE invno = 1")).toDouble(), 247.9);
}

// ---------------------------------------------------------------- boxes changed after listing

TEST_F(ChallanChanges, ABoxCorrectedAfterItWasListedIsNamedAndNothingIsSaved)
{
    for (const char* n : {"1", "2", "3"}) {
        store(QString::fromLatin1(n));
    }
    const QVector<FreeBox> shown = listed();
    ASSERT_EQ(shown.size(), 3);

    // Another user corrects the gross weight of box 2 (30 to 40 kg) and
    // the spools of box 3 (24 to 27) while the list is on screen.
    auto found = [&](const QString& boxno) {
        // The search is by box number without its first letter ("A00000002" becomes "00000002")
        // and runs through the other user's connection. `value(0)` yields a default box when
        // nothing is found.
        packing::BoxSearch s;
        s.byBoxNumber = true;
        s.boxNumber = boxno.mid(1);
        return packing::searchBoxes(other, s).boxes.value(0);
    };
    // The net weight follows the corrected gross weight, so the refusal has to name box 2 with its
    // new net weight of 33.460 kg.
    ASSERT_TRUE(packing::correctBox(other, found(QStringLiteral("A00000002")), packing::GrossWtColumn,
                                    QStringLiteral("40"))
                    .outcome.ok());
    ASSERT_TRUE(packing::correctBox(other, found(QStringLiteral("A00000003")), packing::CopsColumn,
                                    QStringLiteral("27"))
                    .outcome.ok());

    const QStringList before = tables();
    // Saved from the list taken before the corrections. Each listed box carries what it held when
    // it was listed, and that is what the save compares against the rows as they stand now.
    const Outcome o = saveNewChallan(db, entry(7, {line(shown)}), session.userId, test::saveMoment());
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(o.field, QStringLiteral("MSF")) << "the box grid is listed again";
    EXPECT_TRUE(o.message.contains(QStringLiteral("A00000002"))) << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(QStringLiteral("33.460"))) << o.message.toStdString();
    EXPECT_EQ(tables(), before);

    // Listed afresh, the same boxes are saved with what they now hold.
    const QVector<FreeBox> again = listed();
    // A fresh listing carries the corrected weight and spools, so the same three boxes now go
    // through.
    ASSERT_TRUE(saveNewChallan(db, entry(7, {line(again)}), session.userId, test::saveMoment()).ok());
    const auto sums = data::rows(db, QStringLiteral("SELECT SUM(cops), SUM(ntwt) FROM TPacL WHERE chano = 7"));
    const auto stored = data::rows(db, QStringLiteral("SELECT c.Cops, c.ntwt, i.cops, i.ntwt FROM TChalM c JOIN TInvM "
                                                      "i ON i.sr = c.sr AND i.invno = c.chano WHERE c.chano = 7"));
    // The challan line and its invoice must each hold the sums over the boxes now marked with
    // challan 7: 24 + 24 + 27 = 75 spools. Weights are compared within 1e-9 because SQL's SUM adds
    // them as doubles.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toInt(), sums[0][0].toInt());
    EXPECT_EQ(stored[0][2].toInt(), sums[0][0].toInt());
    EXPECT_NEAR(stored[0][1].toDouble(), sums[0][1].toDouble(), 1e-9);
    EXPECT_NEAR(stored[0][3].toDouble(), sums[0][1].toDouble(), 1e-9);
    EXPECT_EQ(sums[0][0].toInt(), 75);
}

TEST_F(ChallanChanges, ABoxGoneOrTakenSinceItWasListedIsNamed)
{
    for (const char* n : {"1", "2"}) {
        store(QString::fromLatin1(n));
    }
    const QVector<FreeBox> shown = listed();
    // The box disappears under this connection's stale listing, as if another copy of the program
    // had deleted it.
    data::exec(other, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000001'"));
    Outcome o = saveNewChallan(db, entry(7, {line(shown)}), session.userId, test::saveMoment());
    EXPECT_EQ(o.field, QStringLiteral("MSF"));
    // Named, as the other boxes the save refuses.
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("Box A00000001 "))) << o.message.toStdString();
    EXPECT_TRUE(o.message.endsWith(QStringLiteral(" Nothing was saved; the boxes are listed again as they now stand.")))
        << o.message.toStdString();

    // The other user puts box 2, the only box still listed, on challan 8. `shown.mid(1)` then
    // drops the deleted box 1, so the only ground left for refusing this user's save is that box 2
    // is taken.
    ASSERT_TRUE(saveNewChallan(other, entry(8, {line(listed())}), session.userId, test::saveMoment()).ok());
    o = saveNewChallan(db, entry(7, {line(shown.mid(1))}), session.userId, test::saveMoment());
    EXPECT_EQ(o.field, QStringLiteral("MSF"));
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("Box A00000002 is already on a challan."))) << o.message.toStdString();
}

// ---------------------------------------------------------------- changes by another user

TEST_F(ChallanChanges, EveryWriterOfALoadedChallanStopsItsEditSaveAndDelete)
{
    // `before` sets up a value that the other user's writer will then change, so that writer
    // really updates the challan. `meanwhile` is that writer, run between this user's load and
    // save.
    struct Case {
        const char* what;
        std::function<void()> before; // on the database, before the load
        std::function<void()> meanwhile; // by the other user, between load and save
    };
    // The grade tool run by the other user: the single line of T 7 moves to P.Q., together with
    // its boxes.
    auto regrade = [&] {
        const auto lines = challanLines(other, 7, QStringLiteral("T"));
        ASSERT_EQ(lines.size(), 1);
        ASSERT_TRUE(changeGrades(other, {{lines[0], QStringLiteral("P.Q.")}}, globals().RightsArray).ok());
    };
    // One entry per program path that can rewrite a challan. Zeroing `pttot` first makes the tube
    // refresh change exactly one challan, and setting `totbx` to 9 gives the totals update
    // something to correct.
    const Case cases[] = {
        {"the grade tool", [] {}, regrade},
        {"the sale report's totals update", [&] { data::exec(db, QStringLiteral("UPDATE TInvM SET totbx = 9")); },
         [&] { ASSERT_TRUE(reports::sale::updateInvoiceTotals(other, globals().RightsArray).ok()); }},
        {"the plastic-tube refresh", [&] { data::exec(db, QStringLiteral("UPDATE TChalM SET pttot = 0")); },
         [&] { EXPECT_EQ(refreshPlasticTubes(other), 1); }},
        {"an edit save",
         [] {},
         [&] {
             auto theirs = loadChallan(other, QStringLiteral("T"), 7);
             ASSERT_TRUE(theirs);
             ChallanEntry e = theirs->entry;
             e.party = QStringLiteral("MEHTA TRADERS");
             ASSERT_TRUE(saveEditedChallan(other, *theirs, e, session.userId, test::saveMoment()).ok());
         }},
    };
    // One challan serves every case in turn. Each case loads it afresh, so it starts from what the
    // previous case's writer left.
    saveChallan7();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        auto mine = loadChallan(db, QStringLiteral("T"), 7);
        ASSERT_TRUE(mine);
        c.meanwhile();
        // Taken after the other user's write: a refused save or delete must leave exactly this.
        const QStringList theirs = tables();

        ChallanEntry e = mine->entry;
        // A real change, so the refusal cannot come from a save that would write nothing.
        e.invoice.rates.rate = 120;
        EXPECT_EQ(saveEditedChallan(db, *mine, e, session.userId, test::saveMoment()).kind,
                  Outcome::Kind::ChangedByOther);
        // The stale delete is refused like the edit save; a challan changed since it was loaded is
        // neither removed nor overwritten.
        EXPECT_EQ(deleteChallan(db, *mine).kind, Outcome::Kind::ChangedByOther);
        EXPECT_EQ(tables(), theirs);
    }
    // The grade stays as the tool wrote it, on the line and its boxes.
    EXPECT_EQ(value(QStringLiteral("SELECT grade FROM TChalM WHERE chano = 7")).toString(), QStringLiteral("P.Q."));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE chano = 7 AND grade = 'P.Q.'")).toInt(), 3);

    // Loaded afresh, the save goes through.
    auto fresh = loadChallan(db, QStringLiteral("T"), 7);
    ASSERT_TRUE(fresh);
    ChallanEntry e = fresh->entry;
    e.invoice.rates.rate = 120;
    ASSERT_TRUE(saveEditedChallan(db, *fresh, e, session.userId, test::saveMoment()).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT trate FROM TInvM WHERE invno = 7")).toDouble(), 120);
    EXPECT_EQ(value(QStringLiteral("SELECT grade FROM TChalM WHERE chano = 7")).toString(), QStringLiteral("P.Q."));
}

TEST_F(ChallanChanges, TwoWorkstationsOfOneUserSavingWithinAMinute)
{
    saveChallan7();
    // Both connections load the same challan before either one saves.
    auto first = loadChallan(db, QStringLiteral("T"), 7);
    auto second = loadChallan(other, QStringLiteral("T"), 7);
    ASSERT_TRUE(first && second);
    // Both stamp the same user, day and minute.
    ChallanEntry party = second->entry;
    party.party = QStringLiteral("MEHTA TRADERS");
    // Both saves use the same user id and `test::saveMoment()`. Who saved and when can therefore
    // not tell the two saves apart, so the refusal below has to rest on the challan itself having
    // changed.
    ASSERT_TRUE(saveEditedChallan(other, *second, party, session.userId, test::saveMoment()).ok());
    ChallanEntry tempo = first->entry;
    tempo.tempo = QStringLiteral("GJ-5-1234");
    EXPECT_EQ(saveEditedChallan(db, *first, tempo, session.userId, test::saveMoment()).kind,
              Outcome::Kind::ChangedByOther);
    // The other workstation's party stands on the challan and its invoice, and the refused tempo
    // number was not written.
    EXPECT_EQ(value(QStringLiteral("SELECT ledcd FROM TChalM WHERE chano = 7")).toInt(), 102);
    EXPECT_EQ(value(QStringLiteral("SELECT ledcd FROM TInvM WHERE invno = 7")).toInt(), 102);
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(tempno, '') FROM TChalM WHERE chano = 7")).toString(), QString());
}

TEST_F(ChallanChanges, AStaleDeleteRemovesNeitherAnEditNorALaterChallanOfTheSameNumber)
{
    saveChallan7();
    auto mine = loadChallan(db, QStringLiteral("T"), 7);
    ASSERT_TRUE(mine);

    // Another user edits it: the delete is refused and the edit stands.
    auto theirs = loadChallan(other, QStringLiteral("T"), 7);
    ChallanEntry e = theirs->entry;
    e.tempo = QStringLiteral("GJ-5-1234");
    // The other user saves under a different user id. The stale delete is refused and the edit's
    // tempo number stays.
    ASSERT_TRUE(saveEditedChallan(other, *theirs, e, session.userId + 1, test::saveMoment()).ok());
    EXPECT_EQ(deleteChallan(db, *mine).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(value(QStringLiteral("SELECT tempno FROM TChalM WHERE chano = 7")).toString(), QStringLiteral("GJ-5-1234"));

    // Loaded again; the other user deletes it and saves a new challan
    // under its number (the number proposed is the largest + 1).
    mine = loadChallan(db, QStringLiteral("T"), 7);
    ASSERT_TRUE(mine);
    theirs = loadChallan(other, QStringLiteral("T"), 7);
    ASSERT_TRUE(deleteChallan(other, *theirs).ok());
    // After the delete, series T holds no challan, so the proposed number (the largest plus one)
    // starts again at 1. Number 7 is free to be reused by hand.
    EXPECT_EQ(nextChallanNumber(other, QStringLiteral("T")), 1);
    // The delete has freed the boxes, so the first two can go on the new challan T 7.
    const QVector<FreeBox> two = listed().mid(0, 2);
    ChallanEntry later = entry(7, {line(two)});
    later.party = QStringLiteral("MEHTA TRADERS");
    ASSERT_TRUE(saveNewChallan(other, later, session.userId, test::saveMoment()).ok());
    const QStringList saved = tables();
    // The same series and number, but another challan: both the stale delete and the unchanged
    // edit must leave the new one alone.
    EXPECT_EQ(deleteChallan(db, *mine).kind, Outcome::Kind::ChangedByOther);
    ChallanEntry edit = mine->entry;
    EXPECT_EQ(saveEditedChallan(db, *mine, edit, session.userId, test::saveMoment()).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(tables(), saved);
    EXPECT_EQ(value(QStringLiteral("SELECT ledcd FROM TInvM WHERE invno = 7")).toInt(), 102);
}

TEST_F(ChallanChanges, AnUpdateThatChangesNothingLeavesALoadedChallanSaveable)
{
    saveChallan7();
    auto mine = loadChallan(db, QStringLiteral("T"), 7);
    ASSERT_TRUE(mine);
    // Run right after the save, the totals update finds nothing to correct and the tube refresh
    // reports 0 challans changed. A write that changes nothing must not count as a change by
    // another user.
    ASSERT_TRUE(reports::sale::updateInvoiceTotals(other, globals().RightsArray).ok());
    EXPECT_EQ(refreshPlasticTubes(other), 0);
    EXPECT_TRUE(saveEditedChallan(db, *mine, mine->entry, session.userId, test::saveMoment()).ok());
}

// ---------------------------------------------------------------- full number series

TEST_F(ChallanChanges, ANumberSeriesThatCannotGrowIsFullAndNeverWraps)
{
    // `next` returns the number proposed for the series, and `full` is how the error must begin
    // once the series is at its largest.
    struct Case {
        const char* what;
        const char* store; // a number of its series, bound twice
        std::function<qint32()> next;
        const char* full;
    };
    // Each statement binds the same number twice. For the challan, `1 + 0 * ?` spends the second
    // binding and keeps `chkchl` at 1. For the vouchers, the first binding minus a constant keeps
    // EntNo small and distinct: 2147483646 − 2147483000 = 646 and 2147483647 − 2147483000 = 647,
    // or 1646 and 1647 for the journal.
    const Case cases[] = {
        {"challan", "INSERT INTO TChalM (chano, sr, chkchl) VALUES (?, 'T', 1 + 0 * ?)",
         [&] { return nextChallanNumber(db, QStringLiteral("T")); }, "Challan series T is full"},
        {"payment",
         "INSERT INTO TPayRec (EntNo, EntTy, RecTy, VouNo, jv, AccCd, PtyCd, TrnDt) VALUES (? - 2147483000, 'P', "
         "'PAY', ?, 0, 1, 2, '2026-04-01')",
         [&] { return vouchers::proposedVoucherNumber(db, QStringLiteral("PAY")); }, "The PAY voucher series is full"},
        {"journal",
         "INSERT INTO TPayRec (EntNo, EntTy, RecTy, VouNo, jv, AccCd, PtyCd, TrnDt) VALUES (? - 2147482000, 'J', "
         "'JV', 0, ?, 1, 2, '2026-04-01')",
         [&] { return vouchers::proposedJournalNumber(db); }, "The journal voucher series is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.next(), 1) << "an empty series";
        data::exec(db, QString::fromLatin1(c.store), {2147483646, 2147483646});
        // One row at 2147483646 makes the next number 2147483647, the largest a qint32 holds.
        EXPECT_EQ(c.next(), 2147483647);
        data::exec(db, QString::fromLatin1(c.store), {2147483647, 2147483647});
        // Once the series holds 2147483647, the proposal must throw Error rather than wrap to a
        // negative number or back to 1. A value returned here fails the case.
        try {
            const qint32 n = c.next();
            ADD_FAILURE() << "proposed " << n;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String(c.full))) << e.message().toStdString();
        }
    }
}

// ---------------------------------------------------------------- boxes moved after listing

TEST_F(ChallanChanges, ABoxMovedToAnotherLotGradeDenierOrTwistSinceItWasListedIsNamed)
{
    // Lot M102 must exist before a box can be corrected into it or packed in it.
    ASSERT_TRUE(production::saveLot(other, {QStringLiteral("M102"), QStringLiteral("150/48"),
                                            QStringLiteral("POLYESTER SDNIM")},
                                    std::nullopt)
                    .ok());
    auto found = [&](const QString& boxno) {
        packing::BoxSearch s;
        s.byBoxNumber = true;
        s.boxNumber = boxno.mid(1);
        return packing::searchBoxes(other, s).boxes.value(0);
    };
    auto correct = [&](int column, const char* typed) {
        // Every case changes box 3, the last of the three that are listed.
        const auto c = packing::correctBox(other, found(QStringLiteral("A00000003")), column, QLatin1String(typed));
        ASSERT_TRUE(c.outcome.ok()) << c.outcome.message.toStdString();
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile; // the other user's change to box 3
        const char* named;               // what the refusal says the box now is
    };
    // `named` is what the refusal must say box 3 now is: its new lot, twist or grade. In the last
    // case the box is packed again after lot M101's denier became 75/36, so the refusal names that
    // denier.
    const Case cases[] = {
        {"moved to lot M102", [&] { correct(packing::LotColumn, "M102"); }, "lot M102"},
        {"a twist-only correction", [&] { correct(packing::TwistColumn, "Z"); }, "twist Z"},
        {"regraded", [&] { correct(packing::GradeColumn, "P.Q."); }, "grade P.Q."},
        {"deleted and packed again in lot M102 with the same number and weights",
         [&] {
             // Deleted and packed again under the same number 3 with the same weights. Only the
             // lot, denier and quality from the slip header differ, so number, spools and weight
             // cannot reveal the change.
             data::exec(other, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000003'"));
             packing::SlipHeader h = test::slipHeader();
             h.lot = QStringLiteral("M102");
             h.denier = QStringLiteral("150/48");
             h.quality = QStringLiteral("POLYESTER SDNIM");
             const auto s = packing::saveBox(other, h, test::boxEntry(1, QStringLiteral("3")), session.userId,
                                             test::saveMoment(), mb::globals().RightsArray);
             ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
         },
         "lot M102"},
        {"deleted and packed again in its lot after the lot's denier was corrected",
         [&] {
             const auto lot = production::loadLot(other, QStringLiteral("M101"));
             ASSERT_TRUE(lot);
             // Saved against the snapshot it was loaded with. The repacked box then takes 75/36
             // from the lot master.
             ASSERT_TRUE(production::saveLot(other, {QStringLiteral("M101"), QStringLiteral("75/36"), lot->lot.qual},
                                             lot->snapshot)
                             .ok());
             data::exec(other, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000003'"));
             const auto s = packing::saveBox(other, test::slipHeader(), test::boxEntry(1, QStringLiteral("3")),
                                             session.userId, test::saveMoment(), mb::globals().RightsArray);
             ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
         },
         "denier 75/36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts over from three fresh boxes. Resetting M101's denier to 80/34 undoes
        // the last case's lot correction, so the cases do not depend on their order.
        data::exec(db, QStringLiteral("DELETE FROM TPacL"));
        data::exec(db, QStringLiteral("UPDATE lotmst SET denno = '80/34' WHERE lot = 'M101'"));
        for (const char* n : {"1", "2", "3"}) {
            store(QString::fromLatin1(n));
        }
        const QVector<FreeBox> shown = listed();
        ASSERT_EQ(shown.size(), 3);
        c.meanwhile();
        // The snapshot comes after the other user's change, so it holds that change and nothing
        // this save might add.
        const QStringList before = tables();
        const Outcome o = saveNewChallan(db, entry(7, {line(shown)}), session.userId, test::saveMoment());
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.field, QStringLiteral("MSF")) << "the box grid is listed again";
        EXPECT_TRUE(o.message.startsWith(QStringLiteral("Box A00000003 now holds"))) << o.message.toStdString();
        EXPECT_TRUE(o.message.contains(QLatin1String(c.named))) << o.message.toStdString();
        EXPECT_EQ(tables(), before);
    }
}

// Either save names a box taken, corrected or removed by another user
// since it was listed, as the screen's look ahead names it and before any
// word of where the invoice counts, and writes nothing; an edit save
// counts the boxes it keeps as free, and its challan stays as it was, its
// boxes marked.
TEST_F(ChallanChanges, EitherSaveNamesABoxTakenCorrectedOrGoneSinceItWasListedBeforeWhereItsInvoiceCounts)
{
    // Counted under YARN, the first entered with its code: a save of it
    // told nothing is refused for that, after its boxes.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, 'YARN DYED', 5402.33, 0, 0, 0, 0, 0)"));
    // Looks a box up through the other connection by its number without the first letter, as the
    // correction tool needs it.
    auto found = [&](const QString& boxno) {
        packing::BoxSearch s;
        s.byBoxNumber = true;
        s.boxNumber = boxno.mid(1);
        return packing::searchBoxes(other, s).boxes.value(0);
    };
    // Filled inside the loop and captured by reference, so the first case's challan 8 takes box 3
    // from the listing of the current run.
    QVector<FreeBox> shown; // boxes 3 and 4, listed for the edit
    struct Case {
        const char* what;
        std::function<void()> meanwhile; // the other user's doing to box 3
        const char* refusal;             // how the refusal begins
    };
    const Case cases[] = {
        {"put on another challan",
         [&] { ASSERT_TRUE(saveNewChallan(other, entry(8, {line(shown.mid(0, 1))}), session.userId,
                                          test::saveMoment()).ok()); },
         "Box A00000003 is already on a challan."},
        {"its spools corrected",
         [&] { ASSERT_TRUE(packing::correctBox(other, found(QStringLiteral("A00000003")), packing::CopsColumn,
                                               QStringLiteral("27")).outcome.ok()); },
         "Box A00000003 now holds 27 spools"},
        {"removed", [&] { data::exec(other, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000003'")); },
         "Box A00000003 is not found."},
    };
    // Three changes, each tried with a new save and an edit save and under both commodities:
    // twelve runs, each starting from empty tables.
    for (const Case& c : cases) {
        for (const bool edit : {false, true}) {
            for (const char* commodity : {"YARN", "YARN DYED"}) {
                SCOPED_TRACE(std::string(c.what) + ", " + commodity + (edit ? ", edit save" : ", new save"));
                for (const char* t : {"TChalM", "TInvM", "TPacL"}) {
                    data::exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
                }
                for (const char* n : {"1", "2", "3", "4"}) {
                    store(QString::fromLatin1(n));
                }
                // Challan 7 takes boxes 1 and 2, which leaves boxes 3 and 4 free for `shown`.
                ASSERT_TRUE(saveNewChallan(db, entry(7, {line(listed().mid(0, 2))}), session.userId, test::saveMoment())
                                .ok());
                auto loaded = loadChallan(db, QStringLiteral("T"), 7);
                ASSERT_TRUE(loaded);
                shown = listed();
                ASSERT_EQ(shown.size(), 2);
                // An edit starts from the loaded challan with boxes 1 and 2; a new save is challan
                // 9 with an empty line. Either way, box 3 is added as the box the other user then
                // interferes with.
                ChallanEntry e = edit ? loaded->entry : entry(9, {line({})});
                e.lines[0].boxes.append(shown[0]); // box 3 in (an edit keeps boxes 1 and 2)
                // YARN DYED shares YARN's code. Under it, the save has a second ground for
                // refusal, which must come after the refusal of the box, so the message must still
                // begin with the box.
                e.commodity = QString::fromLatin1(commodity);
                c.meanwhile();
                const QStringList before = tables();

                // The look ahead runs on the same entry and, for an edit, the same loaded challan.
                // Its refusal text must match the save's word for word.
                const ChallanSave ahead = foreseeChallanSave(db, e, edit ? &*loaded : nullptr);
                const Outcome o = edit ? saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment())
                                       : saveNewChallan(db, e, session.userId, test::saveMoment());
                EXPECT_EQ(o.kind, Outcome::Kind::Refused);
                EXPECT_EQ(o.field, QStringLiteral("MSF")) << "the box grid is listed again";
                EXPECT_TRUE(o.message.startsWith(QLatin1String(c.refusal))) << o.message.toStdString();
                EXPECT_TRUE(o.message.endsWith(
                    QStringLiteral(" Nothing was saved; the boxes are listed again as they now stand.")))
                    << o.message.toStdString();
                EXPECT_EQ(ahead.refusal.message, o.message) << "the screen says what the save says";
                EXPECT_EQ(tables(), before);
            }
        }
    }
}

// A line's lot typed in another case of its letters than its boxes carry,
// beyond ASCII too, is their lot: when a box is refused for another change,
// the refusal names that change alone.
TEST_F(ChallanChanges, ABoxChangedSinceItWasListedIsNotSaidToHaveChangedLotByTheCaseOfItsLetters)
{
    // `packed` is the lot as stored on the box; `typed` is the same lot in other letter case, as a
    // line holds it.
    struct Case {
        const char* what;
        const char* packed;
        const char* typed;
    };
    const Case cases[] = {
        {"a sharp s for the capitals SS", "STRASSE-1", "STRAßE-1"},
        {"a capital sharp s for the capitals SS", "STRASSE-2", "STRAẞE-2"},
        {"a small letter with a macron", "ĀRAM-1", "āram-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString packed = QString::fromUtf8(c.packed);
        const QString typed = QString::fromUtf8(c.typed);
        data::exec(db, QStringLiteral("DELETE FROM TPacL"));
        data::exec(db,
                   QStringLiteral("INSERT INTO TPacL (boxno, entdt, lot, denno, grade, sz, merge, cops, ntwt) "
                                  "VALUES ('B00000001', '2026-03-02', ?, '80/34', '1 St', 'S', 'T', 24, 20)"),
                   {packed});
        // Lists by the typed lot; finding the box shows that the listing matches the lot
        // regardless of letter case.
        const QVector<FreeBox> shown = freeBoxes(db, {typed, QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 4)});
        ASSERT_EQ(shown.size(), 1) << "listed by the typed lot";
        // Only the net weight changes, from 20 to 21 kg, so the one true difference is in the
        // weight.
        data::exec(other, QStringLiteral("UPDATE TPacL SET ntwt = 21 WHERE boxno = 'B00000001'"));
        const QStringList before = tables();
        const Outcome o = saveNewChallan(
            db, entry(7, {{typed, QStringLiteral("80/34"), QStringLiteral("1 St"), shown}}), session.userId,
            test::saveMoment());
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        // The refusal names spools and weight alone; the lot written in other letters is not
        // reported as a change of lot.
        EXPECT_EQ(o.message, QStringLiteral("Box B00000001 now holds 24 spools and 21.000 kg, not the 24 spools and "
                                            "20.000 kg listed. Nothing was saved; the boxes are listed again as they "
                                            "now stand."));
        EXPECT_EQ(tables(), before);
    }
}

// ---------------------------------------------------------------- the grade tool

TEST_F(ChallanChanges, TheGradeToolWritesOnlyWhileTheChallanIsAsItFoundIt)
{
    // Boxes 1 to 5 of lot M101; challan T 7 goes out on boxes 1 and 2.
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        // Boxes 1 to 5 of lot M101, stored through the base fixture.
        store(QString::fromLatin1(n));
    }
    // Picks listed free boxes by the last character of their number ("A00000004".right(1) is "4"),
    // which works for these single-digit box numbers.
    auto boxes = [&](const QStringList& numbers) {
        QVector<FreeBox> picked;
        for (const FreeBox& b : listed()) {
            if (numbers.contains(b.boxno.right(1))) {
                picked.append(b);
            }
        }
        return picked;
    };
    // Removes the challan of the first line found, as the screen does.
    auto remove = [&](const GradeLine& first, bool withBoxes) {
        // `withBoxes` is passed straight through. In both modes the test expects a refusal on a
        // stale line and, once the line is found again, no box rows deleted.
        return removeChallan(db, first, withBoxes, globals().RightsArray);
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile; // by the other user, between Find and the write
    };
    const Case cases[] = {
        {"deleted and saved anew under its number on boxes 4 and 5",
         [&] {
             auto theirs = loadChallan(other, QStringLiteral("T"), 7);
             ASSERT_TRUE(theirs);
             ASSERT_TRUE(deleteChallan(other, *theirs).ok());
             ChallanEntry e = entry(7, {line(boxes({QStringLiteral("4"), QStringLiteral("5")}))});
             e.party = QStringLiteral("MEHTA TRADERS");
             ASSERT_TRUE(saveNewChallan(other, e, session.userId, test::saveMoment()).ok());
         }},
        {"edited: the line's boxes picked again as 3 and 4",
         [&] {
             auto theirs = loadChallan(other, QStringLiteral("T"), 7);
             ASSERT_TRUE(theirs);
             ChallanEntry e = theirs->entry;
             e.lines[0].boxes = boxes({QStringLiteral("3"), QStringLiteral("4")});
             ASSERT_TRUE(saveEditedChallan(other, *theirs, e, session.userId, test::saveMoment()).ok());
         }},
    };
    // Each case starts from one challan, T 7 on boxes 1 and 2, with no other challans or invoices
    // and with every box free again in grade "1 St".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data::exec(db, QStringLiteral("DELETE FROM TChalM"));
        data::exec(db, QStringLiteral("DELETE FROM TInvM"));
        data::exec(db, QStringLiteral("UPDATE TPacL SET t = 'F', chano = 0, chasr = '', chkbx = 0, grade = '1 St'"));
        ASSERT_TRUE(saveNewChallan(db, entry(7, {line(boxes({QStringLiteral("1"), QStringLiteral("2")}))}),
                                   session.userId, test::saveMoment())
                        .ok());
        // The lines the tool's Find shows, read before the other user acts; the tool later writes
        // against them.
        const auto found = challanLines(db, 7, QStringLiteral("T"));
        ASSERT_EQ(found.size(), 1);
        c.meanwhile();
        const QStringList theirs = tables();

        // Both meddlings keep the challan's series and number, so the refusal cannot rest on those
        // alone.
        const Outcome regraded = changeGrades(db, {{found[0], QStringLiteral("P.Q.")}}, globals().RightsArray);
        EXPECT_EQ(regraded.kind, Outcome::Kind::ChangedByOther);
        EXPECT_TRUE(regraded.message.contains(QStringLiteral("Another user has changed challan 7 of series T")))
            << regraded.message.toStdString();
        // Removing the challan is refused in both modes, with its boxes and without.
        EXPECT_EQ(remove(found[0], true).kind, Outcome::Kind::ChangedByOther);
        EXPECT_EQ(remove(found[0], false).kind, Outcome::Kind::ChangedByOther);
        EXPECT_EQ(tables(), theirs) << "the other user's challan and boxes stand";

        // Found again, the tool works on the challan as it now is.
        const auto again = challanLines(db, 7, QStringLiteral("T"));
        ASSERT_EQ(again.size(), 1);
        ASSERT_TRUE(changeGrades(db, {{again[0], QStringLiteral("P.Q.")}}, globals().RightsArray).ok());
        // The regrade touches exactly the boxes now on challan 7. The boxes from the stale Find (1
        // and 2) stay in "1 St".
        const auto regradedBoxes = test::rowsAsText(
            db, QStringLiteral("SELECT boxno FROM TPacL WHERE grade = 'P.Q.' AND chano = 7 ORDER BY boxno"));
        const auto onChallan =
            test::rowsAsText(db, QStringLiteral("SELECT boxno FROM TPacL WHERE chano = 7 ORDER BY boxno"));
        EXPECT_EQ(regradedBoxes, onChallan);
        EXPECT_EQ(onChallan.size(), 2);
        const auto last = challanLines(db, 7, QStringLiteral("T"));
        // Removing without boxes takes every box off challan 7 but keeps all five box rows.
        ASSERT_TRUE(remove(last[0], false).ok());
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE chano = 7")).toInt(), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL")).toInt(), 5) << "no production deleted";
    }
}

TEST_F(ChallanChanges, TheGradeToolChangesSeveralLinesOfOneChallanAtOnce)
{
    // Two boxes, one per line, so challan T 7 has two lines sharing one change number.
    packBoxes(1, {20.5, 21.5});
    const QVector<FreeBox> all = listed();
    ASSERT_TRUE(saveNewChallan(db, entry(7, {line(all.mid(0, 1)), line(all.mid(1, 1))}), session.userId,
                               test::saveMoment())
                    .ok());
    // Both lines are found by one Find, before either one is written.
    const auto found = challanLines(db, 7, QStringLiteral("T"));
    ASSERT_EQ(found.size(), 2);
    // The first line's write moves the change number: the second line,
    // found with the same number, is still this tool's own.
    ASSERT_TRUE(changeGrades(db, {{found[0], QStringLiteral("P.Q.")}, {found[1], QStringLiteral("P.Q.")}},
                             globals().RightsArray)
                    .ok());
    // Both lines, and the box under each one, carry P.Q.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TChalM WHERE grade = 'P.Q.'")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE grade = 'P.Q.'")).toInt(), 2);
}

// ---------------------------------------------------------------- a save during a load

TEST_F(ChallanChanges, ASaveCommittedWhileAChallanIsLoadedMakesItsEditSaveRefused)
{
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        store(QString::fromLatin1(n));
    }
    const QVector<FreeBox> free = listed();
    // Challan 7 on boxes 1 and 2; boxes 4 and 5 (`free.mid(3, 2)`) stay free for the other user's
    // edit.
    ASSERT_TRUE(saveNewChallan(db, entry(7, {line(free.mid(0, 2))}), session.userId, test::saveMoment()).ok());

    // Between the load's first read and the next, the other user re-picks
    // the line's boxes as 4 and 5 and saves.
    onChallanLoadForTests([&] {
        // Clears itself first, so the other user's own load below does not run it again.
        onChallanLoadForTests({});
        auto theirs = loadChallan(other, QStringLiteral("T"), 7);
        ASSERT_TRUE(theirs);
        ChallanEntry e = theirs->entry;
        // The line's boxes become 4 and 5 in place of 1 and 2.
        e.lines[0].boxes = free.mid(3, 2);
        ASSERT_TRUE(saveEditedChallan(other, *theirs, e, session.userId, test::saveMoment()).ok());
    });
    auto mine = loadChallan(db, QStringLiteral("T"), 7);
    // Cleared again in case the hook never ran, so no later load calls it.
    onChallanLoadForTests({});
    ASSERT_TRUE(mine);
    const QStringList theirs = tables();

    ChallanEntry e = mine->entry;
    e.invoice.rates.rate = 120;
    // The rate change is refused, even though part of the load came after the other user's save.
    EXPECT_EQ(saveEditedChallan(db, *mine, e, session.userId, test::saveMoment()).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteChallan(db, *mine).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(tables(), theirs);
    // The loaded copy still lists boxes 1 and 2, yet boxes 4 and 5 keep `chkbx` 1 on the challan.
    EXPECT_EQ(test::rowsAsText(db, QStringLiteral("SELECT boxno, chkbx FROM TPacL WHERE chano = 7 ORDER BY boxno")),
              (QStringList{QStringLiteral("A00000004|1"), QStringLiteral("A00000005|1")}))
        << "the other user's boxes stay on their line";
}

// Boxes that carry no denier or no twist (a lot packed while its denier
// was still empty in the lot master, which has one now; data carried over
// with empty columns) go on the challan as they were listed, and the
// challan's edit saves keep them.
TEST_F(ChallanChanges, BoxesWithoutADenierOrTwistGoOnTheChallanAsListed)
{
    // Each case blanks one column on every box: the denier or the twist, set to NULL or to an
    // empty string.
    const struct {
        const char* what;
        const char* column;
        QVariant stored;
    } cases[] = {{"no denier stored", "denno", QVariant()},
                 {"an empty denier", "denno", QStringLiteral("")},
                 {"no twist stored", "sz", QVariant()}};
    // Each case takes its own challan number (7, 8, 9) and box numbers from ten times it (70–71,
    // 80–81, 90–91). Earlier challans stay in TChalM, since only TPacL is cleared.
    int number = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data::exec(db, QStringLiteral("DELETE FROM TPacL"));
        packBoxes(number * 10, {20.5, 21.5});
        // Applied after packing, so both boxes of the case carry the blank column when they are
        // listed.
        data::exec(db, QStringLiteral("UPDATE TPacL SET %1 = ?").arg(QLatin1String(c.column)), {c.stored});
        const QVector<FreeBox> shown = listed();
        ASSERT_EQ(shown.size(), 2);
        const Outcome saved = saveNewChallan(db, entry(number, {line(shown)}), session.userId, test::saveMoment());
        EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
        // Both boxes must be marked as on this challan (`t` = 'T' and its `chano`).
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE t = 'T' AND chano = ?"), {number}).toInt(), 2);

        // Loads with the current number and then advances it for the next case.
        auto loaded = loadChallan(db, QStringLiteral("T"), number++);
        if (!loaded) {
            continue; // not saved: said above
        }
        ChallanEntry e = loaded->entry;
        e.invoice.rates.rate = 120;
        // A rate change on a challan whose boxes lack the column must save, and must keep both
        // boxes on the challan.
        const Outcome edited = saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment());
        EXPECT_TRUE(edited.ok()) << edited.message.toStdString();
        // `number` has already advanced, so the challan's own number comes from the entry.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE t = 'T' AND chano = ?"), {e.number}).toInt(), 2);
    }
}
