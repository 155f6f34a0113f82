// Saving and deleting a challan: the lines, the invoice, the series and the
// boxes' marks; a box never on two challans; a failure at any statement of
// the save leaves the database as it was.

#include "ChallanData.h"

#include "challan/entry/ChallanLists.h"
#include "challan/entry/ChallanSearch.h"
#include "challan/entry/Challans.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace mb;
using namespace mb::challan;

namespace {

// Fixture over the seeded challan data. It adds snapshot, which the refusal and failure tests take
// before and after a save; equal lists show that nothing was written to any table the save
// touches.
class ChallanTest : public test::ChallanData {
protected:
    // Every row of the tables a save writes, as text.
    QStringList snapshot()
    {
        // The four tables are read in a fixed order, so two snapshots of the same contents always
        // give the same list.
        QStringList all;
        for (const char* t : {"TChalM", "TInvM", "NoMst", "TPacL"}) {
            // ORDER BY 1 sorts each table by its first column, so the rows come out in the same
            // order whatever order the database stores them in.
            for (const QString& r : test::rowsAsText(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(t)))) {
                // Each row is prefixed with its table's name. A row whose text appears in two
                // tables therefore cannot hide a change in either one.
                all << QLatin1String(t) + QLatin1Char(':') + r;
            }
        }
        return all;
    }
};

} // namespace

// freeBoxes lists a lot's boxes of a grade that no challan holds, limited by the date in the last
// field of the query. Box 2 is put on a challan here, so of boxes 1 to 3 only 1 and 3 stay free.
TEST_F(ChallanTest, FreeBoxesAreThoseNotOnAChallanPackedByTheDate)
{
    putOnChallan(QStringLiteral("A00000002"));
    // The query's fields, in order: lot, grade, three empty filters, then the challan date.
    const auto boxes = freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 4)});
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].boxno, QStringLiteral("A00000001"));
    EXPECT_EQ(boxes[1].boxno, QStringLiteral("A00000003"));
    // The same lot and grade on 1 March list nothing, while on 4 March they list two boxes. The
    // date therefore excludes boxes packed after it.
    EXPECT_TRUE(freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 1)}).isEmpty())
        << "packed after the challan date";
    // A third filter of "Z" matches none of the boxes, while "S" with 24 in the fourth keeps both
    // free boxes.
    EXPECT_TRUE(freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), QStringLiteral("Z"), {}, {},
                               QDate(2026, 3, 4)})
                    .isEmpty());
    EXPECT_EQ(freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), QStringLiteral("S"), 24, {},
                             QDate(2026, 3, 4)})
                  .size(),
              2);
    // Only the grade with free boxes by that date is offered.
    EXPECT_EQ(freeGrades(db, QStringLiteral("M101"), QDate(2026, 3, 4)), QStringList{QStringLiteral("1 St")});
}

// One save writes the challan line, its invoice, the series counter and each box's mark; the
// checks below read each of them back.
TEST_F(ChallanTest, NewSaveWritesLineInvoiceSeriesAndMarks)
{
    const ChallanEntry e = entry();
    // The default entry is challan 7 of series O, with boxes 1 to 3 of lot M101.
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());

    const auto line = data::rows(db, QStringLiteral("SELECT ledcd, delcd, TotBox, Cops, ntwt, chatp, pttot, chkchl, "
                                                    "invno FROM TChalM WHERE sr = 'O' AND chano = 7"));
    ASSERT_EQ(line.size(), 1);
    EXPECT_EQ(line[0][0].toInt(), 101);
    EXPECT_EQ(line[0][1].toInt(), 102);
    EXPECT_EQ(line[0][2].toInt(), 3);
    EXPECT_EQ(line[0][3].toInt(), 72);
    // The net weight is the sum of the three boxes at 23.46 kg each, 70.38 kg.
    EXPECT_DOUBLE_EQ(line[0][4].toDouble(), 3 * 23.46);
    EXPECT_EQ(line[0][5].toString(), QStringLiteral("RET"));
    EXPECT_EQ(line[0][6].toInt(), 72) << "all three boxes are on plastic tubes";
    // chkchl numbers the lines of a challan from 1; this challan has one line.
    EXPECT_EQ(line[0][7].toInt(), 1);
    // The invoice takes the challan's number.
    EXPECT_EQ(line[0][8].toInt(), 7);

    // The bill is recomputed from the entry's own rates over the same 70.38 kg, so the check holds
    // whatever the rates are.
    const InvoiceAmounts a = e.invoice.ComputeInvoice(3 * 23.46);
    const auto inv = data::rows(db, QStringLiteral("SELECT BillAmt, totbx, cops, BrockCode, commcode, invtm, trate "
                                                   "FROM TInvM WHERE sr = 'O' AND invno = 7"));
    ASSERT_EQ(inv.size(), 1);
    EXPECT_DOUBLE_EQ(inv[0][0].toDouble(), a.bill);
    EXPECT_EQ(inv[0][1].toInt(), 3);
    EXPECT_EQ(inv[0][2].toInt(), 72);
    // Codes 101, 102 and 103 are what the fixture's party, delivery and broker names resolve to.
    EXPECT_EQ(inv[0][3].toInt(), 103);
    EXPECT_DOUBLE_EQ(inv[0][4].toDouble(), 5402.33);
    EXPECT_EQ(inv[0][5].toString(), QStringLiteral("10:30"));
    EXPECT_EQ(inv[0][6].toDouble(), 40);
    // The series row holds the number just saved.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT NOm FROM NoMst WHERE SERIES = 'O'"))->toInt(), 7);

    for (const char* b : {"A00000001", "A00000002", "A00000003"}) {
        SCOPED_TRACE(b);
        const QString box = QString::fromLatin1(b);
        EXPECT_EQ(column(box, QStringLiteral("t")).toString(), QStringLiteral("T"));
        EXPECT_EQ(column(box, QStringLiteral("chano")).toInt(), 7);
        EXPECT_EQ(column(box, QStringLiteral("chkbx")).toInt(), 1);
        EXPECT_EQ(column(box, QStringLiteral("chasr")).toString(), QStringLiteral("O"));
        EXPECT_EQ(column(box, QStringLiteral("chadt")).toString(), QStringLiteral("2026-03-04"));
    }
}

// A party, delivery, broker or commodity named with a blank before or after
// it (copied whole from a spreadsheet cell, or typed) is that account or
// commodity: saved under its code as when named without one.
TEST_F(ChallanTest, ANameWithOuterBlanksIsTheAccountItNames)
{
    // Each case adds blanks around one name only, so a failure points at the lookup of that name.
    const struct {
        const char* name;
        std::function<void(ChallanEntry&)> blank;
    } cases[] = {
        {"party", [](ChallanEntry& e) { e.party += QLatin1Char(' '); }},
        {"delivery", [](ChallanEntry& e) { e.delivery.prepend(QLatin1Char(' ')); }},
        {"broker", [](ChallanEntry& e) { e.broker += QStringLiteral("  "); }},
        {"commodity", [](ChallanEntry& e) { e.commodity += QLatin1Char(' '); }},
    };
    // Numbers 21 to 24, one per case, stay clear of the default 7.
    int number = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is pre-incremented, so entry(21) is the first case's challan.
        ChallanEntry e = entry(++number);
        c.blank(e);
        // The check run before a save must find the party and broker with their blanks; an empty
        // message means no objection.
        ASSERT_EQ(checkBeforeSave(db, e.number, e.party, e.broker).message, QString());
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        const auto line = data::rows(db, QStringLiteral("SELECT m.ledcd, m.delcd, i.BrockCode, i.commcode FROM TChalM m "
                                                        "JOIN TInvM i ON i.invno = m.invno AND i.sr = m.sr "
                                                        "WHERE m.sr = 'O' AND m.chano = ?"),
                                     {number});
        ASSERT_EQ(line.size(), 1);
        EXPECT_EQ(line[0][0].toInt(), 101);
        EXPECT_EQ(line[0][1].toInt(), 102);
        EXPECT_EQ(line[0][2].toInt(), 103);
        EXPECT_DOUBLE_EQ(line[0][3].toDouble(), 5402.33);
        // Deleting the challan frees its boxes. Every case's entry picks the same free boxes, so
        // without this the next save would be refused for boxes already on a challan.
        ASSERT_TRUE(deleteChallan(db, *loadChallan(db, QStringLiteral("O"), number)).ok());
    }
}

// The free boxes of a lot and grade named with a blank before or after
// them, or a line end pasted after them, are the boxes of that lot and grade.
TEST_F(ChallanTest, ALotOrGradeWithOuterBlanksListsItsFreeBoxes)
{
    // A date long after every box was packed, so the date cannot narrow the grades.
    const QDate any(2099, 1, 1);
    // The untouched lot and grade give the count that every padded form must match.
    const auto listed = freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, {}});
    ASSERT_FALSE(listed.isEmpty());
    const QStringList grades = freeGrades(db, QStringLiteral("M101"), any);
    ASSERT_FALSE(grades.isEmpty());
    // Each pair pads the lot, the grade or both: a trailing blank, a leading blank, a CR LF or a
    // tab.
    const std::pair<const char*, const char*> named[] = {{"M101 ", "1 St"}, {" M101", " 1 St "}, {"M101\r\n", "1 St\t"}};
    for (const auto& [lot, grade] : named) {
        SCOPED_TRACE(std::string(lot) + "|" + grade);
        // Sizes are compared, not the boxes, because every form must list as many boxes as the
        // plain one.
        EXPECT_EQ(freeBoxes(db, {QString::fromLatin1(lot), QString::fromLatin1(grade), {}, {}, {}, {}}).size(),
                  listed.size());
        EXPECT_EQ(freeGrades(db, QString::fromLatin1(lot), any), grades);
    }
}

// Boxes an older build stored under "M101 " are boxes of M101: listed for
// M101 however it is typed (a blank or a tab pasted after it), and saved
// on a challan with M101's other boxes; the line keeps the lot as it
// prints.
TEST_F(ChallanTest, BoxesOfALotStoredWithAnOuterBlankAreListedAndSaved)
{
    // store adds boxes 4 to 8, beside the fixture's three.
    for (const char* n : {"4", "5", "6", "7", "8"}) {
        store(QString::fromLatin1(n));
    }
    // Boxes are compared as text, so this catches A00000004 to A00000008 and stores them under the
    // lot with a trailing blank.
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = 'M101 ' WHERE boxno >= 'A00000004'"));
    // Every form is run through the whole list, save and delete.
    const char* typed[] = {"M101", "M101 ", "M101\t", " M101"};
    int number = 20;
    for (const char* lot : typed) {
        SCOPED_TRACE(lot);
        ChallanEntry e = entry(++number);
        e.lines[0].lot = QString::fromLatin1(lot);
        // The boxes are listed afresh under the typed form, replacing the entry's own three.
        e.lines[0].boxes = freeBoxes(db, {e.lines[0].lot, QStringLiteral("1 St"), {}, {}, {}, e.date});
        // Eight boxes: the three stored as M101 and the five stored as "M101 ".
        EXPECT_EQ(e.lines[0].boxes.size(), 8) << "the older build's five boxes beside the three";
        EXPECT_EQ(freeGrades(db, e.lines[0].lot, e.date), QStringList{QStringLiteral("1 St")});
        // The foreseen save must raise no refusal for the mix of stored lot forms.
        const ChallanSave foreseen = foreseeChallanSave(db, e, nullptr);
        EXPECT_TRUE(foreseen.refusal.ok()) << foreseen.refusal.message.toStdString();
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        // All eight boxes carry this challan's number once it is saved.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL WHERE t = 'T' AND chano = ?"), {number})
                      ->toInt(),
                  8);
        // The line stores the trimmed lot, whichever form was typed and whichever form the boxes
        // hold.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT lot FROM TChalM WHERE sr = 'O' AND chano = ?"), {number})
                      ->toString(),
                  QStringLiteral("M101"));
        // Deleting the challan frees all eight boxes for the next typed form.
        ASSERT_TRUE(deleteChallan(db, *loadChallan(db, QStringLiteral("O"), number)).ok());
    }
}

// The transport, which its list offers again and a report selects, is
// stored as it prints, typed or pasted with a blank, tab or line end.
TEST_F(ChallanTest, TheTransportIsStoredWithoutOuterBlanks)
{
    // Each form pads the same name with a blank, tab, CR LF or LF, at the front or the back.
    const char* given[] = {"SHREE ROADLINES", " SHREE ROADLINES", "SHREE ROADLINES ", "SHREE ROADLINES\t",
                           "\r\nSHREE ROADLINES", "SHREE ROADLINES\n"};
    // Numbers 31 to 36 for the loop, and 37 for the full-width case after it.
    int number = 30;
    for (const char* t : given) {
        SCOPED_TRACE(t);
        ChallanEntry e = entry(++number);
        e.transporter = QString::fromLatin1(t);
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        // Every padded form must be stored as the bare name.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT TrasNm FROM TChalM WHERE sr = 'O' AND chano = ?"), {number})
                      ->toString(),
                  QStringLiteral("SHREE ROADLINES"));
        // The challan is deleted so the same boxes can go on the next one.
        ASSERT_TRUE(deleteChallan(db, *loadChallan(db, QStringLiteral("O"), number)).ok());
    }
    // A transport of 25 characters, the box's width, pasted with a line end.
    ChallanEntry e = entry(++number);
    // Counted with the CR LF, the text runs two past TransporterWidth. The save passes only if the
    // line end is dropped before the width is checked.
    e.transporter = QStringLiteral("\r\n") + QString(TransporterWidth, QLatin1Char('T'));
    EXPECT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    // An older challan's transport with a blank is offered as it prints.
    data::exec(db, QStringLiteral("UPDATE TChalM SET TrasNm = ' SHREE ROADLINES' WHERE chano = ?"), {number});
    // The list trims the leading blank stored on challan 37. The challans of the loop were
    // deleted, so this one name is all it lists.
    EXPECT_EQ(transporterNames(db), QStringList{QStringLiteral("SHREE ROADLINES")});
}

// Each case spoils one part of an otherwise valid entry; the save must refuse it, name the box to
// go back to, and write nothing.
TEST_F(ChallanTest, RefusalsWriteNothing)
{
    // A single snapshot serves every case, since a refused save changes nothing.
    const QStringList before = snapshot();
    struct Case {
        const char* what;
        std::function<void(ChallanEntry&)> change;
        const char* field;
    };
    // The third field is the screen box the refusal must name, so the screen can put the focus
    // there.
    const Case cases[] = {
        {"unknown party", [](ChallanEntry& e) { e.party = QStringLiteral("NOBODY"); }, "atxtParty"},
        {"unknown broker", [](ChallanEntry& e) { e.broker = QStringLiteral("NOBODY"); }, "AtBrk"},
        {"unknown delivery", [](ChallanEntry& e) { e.delivery = QStringLiteral("NOBODY"); }, "txtDelCode"},
        {"no commodity", [](ChallanEntry& e) { e.commodity.clear(); }, "comboComdity"},
        {"no number", [](ChallanEntry& e) { e.number = 0; }, "txtChlno"},
        // Figures the boxes cannot hold, pasted or computed: nothing throws,
        // the figure is named and nothing is saved.
        {"a rate of 1e308", [](ChallanEntry& e) { e.invoice.rates.rate = 1e308; }, "TxtRate"},
        {"a rate that is no number",
         [](ChallanEntry& e) { e.invoice.rates.rate = std::numeric_limits<double>::quiet_NaN(); }, "TxtRate"},
        {"an octroi % that overflows",
         [](ChallanEntry& e) { e.invoice.rates.octroiPct = std::numeric_limits<double>::infinity(); }, "TxtOctroiP"},
        {"a negative SGST %", [](ChallanEntry& e) { e.invoice.rates.sgstPct = -9; }, "txtSGstPer"},
        {"a rate with excise that overflows",
         [](ChallanEntry& e) { e.withExciseRate = std::numeric_limits<double>::infinity(); }, "TxtWithExeRate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh default entry per case keeps each change on its own.
        ChallanEntry e = entry();
        c.change(e);
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        // Refused, not a thrown error. Even NaN and infinite figures come back as an Outcome.
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.field, QLatin1String(c.field));
        // Not even the series counter moves on a refusal.
        EXPECT_EQ(snapshot(), before);
    }
}

// Two entries made before either save pick the same free boxes; the second save must see that the
// first took them.
TEST_F(ChallanTest, ABoxIsNeverOnTwoChallans)
{
    const ChallanEntry first = entry(7);
    const ChallanEntry second = entry(8); // picked the same free boxes before the first was saved
    ASSERT_TRUE(saveNewChallan(db, first, session.userId, test::saveMoment()).ok());
    const QStringList before = snapshot();
    // The second save is refused at the first box it finds taken, box 1.
    const Outcome o = saveNewChallan(db, second, session.userId, test::saveMoment());
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral("A00000001")));
    // Neither the second challan's rows nor the first challan's marks change.
    EXPECT_EQ(snapshot(), before);
}

// A box removed between picking and saving is refused by name, and the exact message is checked.
TEST_F(ChallanTest, ABoxRemovedMeanwhileIsNotFound)
{
    const ChallanEntry e = entry(7); // picked box 2 before another user removed it
    // The delete goes straight to the table, as if through another user's action.
    data::exec(db, QStringLiteral("DELETE FROM TPacL WHERE boxno = 'A00000002'"));
    const QStringList before = snapshot();
    const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    // The message tells the clerk nothing was written and that the list is shown again.
    EXPECT_EQ(o.message, "Box A00000002 is not found. Nothing was saved; the boxes are listed again as they now stand.");
    EXPECT_EQ(snapshot(), before);
}

// A challan number is unique only within its series.
TEST_F(ChallanTest, ANumberTakenMeanwhileIsRefusedButAnotherSeriesMayUseIt)
{
    ASSERT_TRUE(saveNewChallan(db, entry(5, QStringLiteral("O")), session.userId, test::saveMoment()).ok());
    // Every box is freed, so the repeat save of O 5 can fail only on its number and not on taken
    // boxes.
    data::exec(db, QStringLiteral("UPDATE TPacL SET t = 'F', chano = 0"));
    EXPECT_EQ(saveNewChallan(db, entry(5, QStringLiteral("O")), session.userId, test::saveMoment()).field,
              QStringLiteral("txtChlno"));
    // The same number saves in series T.
    EXPECT_TRUE(saveNewChallan(db, entry(5, QStringLiteral("T")), session.userId, test::saveMoment()).ok());
    // One row per series holds challan 5.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TChalM WHERE chano = 5"))->toInt(), 2);
}

// A trigger that aborts is put on each statement kind the save runs, one at a time; the whole save
// must roll back each time.
TEST_F(ChallanTest, AFailureAtAnyStatementOfTheSaveLeavesTheDatabaseAsBefore)
{
    const QStringList before = snapshot();
    // Each entry is the timing and target of one trigger; it is placed into the CREATE TRIGGER
    // text below.
    const char* triggers[] = {
        "BEFORE INSERT ON NoMst", "BEFORE INSERT ON TChalM", "BEFORE UPDATE ON TPacL",
        "BEFORE UPDATE ON TChalM", "BEFORE UPDATE ON NoMst", "BEFORE INSERT ON TInvM",
    };
    // The series' update needs a row to fire on.
    data::exec(db, QStringLiteral("INSERT INTO NoMst (TYPE, ChallanTp, NOm, SERIES) VALUES ('CHA', '', 1, 'O')"));
    // The reference for the loop is taken after the series row is added, because that row stays
    // through every case.
    const QStringList withSeries = snapshot();
    for (const char* t : triggers) {
        SCOPED_TRACE(t);
        // SQLite's RAISE(ABORT) fails the statement that fires the trigger, so the save stops at
        // that statement.
        data::exec(db, QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                           .arg(QLatin1String(t)));
        // A database failure comes out as a thrown DbError, unlike a refusal, which is returned.
        EXPECT_THROW(saveNewChallan(db, entry(), session.userId, test::saveMoment()), data::DbError);
        // The trigger is always named fail, so it must be dropped before the next case creates it
        // again.
        data::exec(db, QStringLiteral("DROP TRIGGER fail"));
        // Nothing that ran before the failing statement remains.
        EXPECT_EQ(snapshot(), withSeries);
    }
    // The added series row does change the snapshot, so NoMst really is compared.
    EXPECT_NE(before, withSeries);
}

// Deleting one series' challan frees its boxes and removes its line and invoice, and leaves the
// same number in another series as it was.
TEST_F(ChallanTest, DeleteReleasesTheBoxesAndLeavesTheOtherSeries)
{
    ChallanEntry o = entry(5, QStringLiteral("O"));
    // resize(2) keeps boxes 1 and 2.
    o.lines[0].boxes.resize(2);
    ASSERT_TRUE(saveNewChallan(db, o, session.userId, test::saveMoment()).ok());
    ChallanEntry t = entry(5, QStringLiteral("T"));
    // entry lists the free boxes when it is called, and after O 5 only box 3 is left.
    ASSERT_EQ(t.lines[0].boxes.size(), 1);
    ASSERT_TRUE(saveNewChallan(db, t, session.userId, test::saveMoment()).ok());

    const auto loadedO = loadChallan(db, QStringLiteral("O"), 5);
    ASSERT_TRUE(loadedO);
    ASSERT_TRUE(deleteChallan(db, *loadedO).ok());
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TChalM WHERE sr = 'O'"))->toInt(), 0);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TInvM WHERE sr = 'O'"))->toInt(), 0);
    for (const char* b : {"A00000001", "A00000002"}) {
        SCOPED_TRACE(b);
        const QString box = QString::fromLatin1(b);
        // A freed box has t F, chano 0 and no challan date.
        EXPECT_EQ(column(box, QStringLiteral("t")).toString(), QStringLiteral("F"));
        EXPECT_EQ(column(box, QStringLiteral("chano")).toInt(), 0);
        EXPECT_TRUE(column(box, QStringLiteral("chadt")).isNull());
    }
    // Box 3 stays marked for series T.
    EXPECT_EQ(column(QStringLiteral("A00000003"), QStringLiteral("chasr")).toString(), QStringLiteral("T"));
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TInvM WHERE sr = 'T'"))->toInt(), 1);
    // Boxes 1 and 2 are free again by the challan date.
    EXPECT_EQ(freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 4)}).size(), 2);

    // The challan was already deleted, so a delete made from the same stale load is told it was
    // changed by another.
    EXPECT_EQ(deleteChallan(db, *loadedO).kind, Outcome::Kind::ChangedByOther);
    // With series T's status set to 'T', its delete is refused rather than carried out.
    data::exec(db, QStringLiteral("UPDATE TChalM SET status = 'T' WHERE sr = 'T'"));
    EXPECT_EQ(deleteChallan(db, *loadChallan(db, QStringLiteral("T"), 5)).kind, Outcome::Kind::Refused);
}

// The invoice keeps the commodity's code alone: a challan made for a
// commodity that shares its code with one entered before it loads with
// that first commodity, as the sale registers and the books name it.
TEST_F(ChallanTest, ALoadedChallanShowsTheCommodityOfItsInvoicesCode)
{
    // YARN DYED takes 5402.33, a code entered before for YARN. FIBRE gets 5503, a code of its own.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, 'YARN DYED', 5402.33, 10, 0, 1, 2, 5), (3, 'FIBRE', 5503, 0, 0, 0, 0, 5)"));
    ChallanEntry e = entry();
    e.commodity = QStringLiteral("YARN DYED");
    // Setting told to what countedElsewhere reports lets the save through instead of asking first.
    e.told = countedElsewhere(db, e.commodity).value(); // the clerk said Yes
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    // The invoice holds only the code, so loading names YARN, the first commodity with that code.
    EXPECT_EQ(loadChallan(db, QStringLiteral("O"), 7)->entry.commodity, QStringLiteral("YARN"));
    e.told.reset();
    e = entry(8);
    e.commodity = QStringLiteral("FIBRE");
    // Boxes 1 to 3 are on challan 7, so a fourth box is stored and listed as the second challan's
    // only box.
    e.lines[0].boxes.clear();
    store(QStringLiteral("4"));
    e.lines[0].boxes = freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, e.date});
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    // FIBRE's code belongs to it alone, so it loads as itself.
    EXPECT_EQ(loadChallan(db, QStringLiteral("O"), 8)->entry.commodity, QStringLiteral("FIBRE"));
}

// A commodity that shares its code with one entered before it has its
// invoice counted under that one: the saves take it only where the clerk
// was told so, by name and sales account, as it still is; the invoice keeps
// the code alone.
TEST_F(ChallanTest, ACommodityCountedUnderAnotherIsSavedOnlyAsTheClerkWasTold)
{
    // A ledger named YARN gives YARN a sales account.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (104, 'YARN')"));
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, 'YARN DYED', 5402.33, 10, 0, 1, 2, 5)"));
    // countedElsewhere reports nothing for the first commodity of a code, and nothing for a name
    // with no commodity row.
    EXPECT_FALSE(countedElsewhere(db, QStringLiteral("YARN"))) << "the first of the code counts its own";
    EXPECT_FALSE(countedElsewhere(db, QStringLiteral("SILK"))) << "no such commodity";
    const auto counted = countedElsewhere(db, QStringLiteral("YARN DYED"));
    ASSERT_TRUE(counted);
    // The report names YARN as the commodity counted under, together with its sales account, the
    // ledger YARN inserted above.
    EXPECT_EQ(counted->under, (accounts::CountedUnder{1, QStringLiteral("YARN"), QStringLiteral("YARN")}));
    const QString said = QStringLiteral("YARN DYED shares its code 5402.33 with YARN, the first commodity entered with "
                                        "that code: this invoice will count under YARN and its sales account YARN, "
                                        "not under YARN DYED.");
    // The question adds " Save it so?" to the statement the refusal makes.
    EXPECT_EQ(countedElsewhereQuestion(*counted), said + QStringLiteral(" Save it so?"));

    const QStringList before = snapshot();
    ChallanEntry e = entry();
    e.commodity = QStringLiteral("YARN DYED");
    // Without told set, the save is refused with the same statement and writes nothing.
    Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(o.message, said + QStringLiteral(" Nothing was saved: save again to go on."));
    EXPECT_EQ(o.field, QStringLiteral("comboComdity"));
    // Told of an account that is not the one it counts under now.
    e.told = CountedElsewhere{e.commodity, 5402.33, accounts::CountedUnder{1, QStringLiteral("YARN"), QString()}};
    EXPECT_EQ(saveNewChallan(db, e, session.userId, test::saveMoment()).kind, Outcome::Kind::Refused);
    // Neither refusal wrote anything.
    EXPECT_EQ(snapshot(), before);

    // told now matches what is so, and the save goes.
    e.told = counted;
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
    // The invoice stores the shared code, not the dyed variety.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT commcode FROM TInvM WHERE sr = 'O' AND invno = 7"))->toDouble(),
              5402.33);

    // Loaded, the challan shows the commodity it counts under, and saves
    // without a word; changed back to the other commodity, it needs telling
    // again.
    auto loaded = loadChallan(db, QStringLiteral("O"), 7);
    ASSERT_TRUE(loaded);
    ChallanEntry edited = loaded->entry;
    ASSERT_EQ(edited.commodity, QStringLiteral("YARN"));
    edited.commodity = QStringLiteral("YARN DYED");
    // An edit back to YARN DYED with told unset is refused like a new save.
    o = saveEditedChallan(db, *loaded, edited, session.userId, test::saveMoment());
    EXPECT_EQ(o.message, said + QStringLiteral(" Nothing was saved: save again to go on."));
    edited.commodity = QStringLiteral("YARN");
    // Kept as YARN, the loaded commodity, the edit saves without being told.
    EXPECT_TRUE(saveEditedChallan(db, *loaded, edited, session.userId, test::saveMoment()).ok());
}

// The clerk told where the invoice counts, another user moves a commodity
// of the code before the save: a save told what is no longer exactly so
// (another code, or no longer counted under another) is refused with what
// is so now and writes nothing; saved again, told that, it goes.
TEST_F(ChallanTest, ASaveToldWhatIsNoLongerSoIsRefusedAndGoesWhenSavedAgain)
{
    // The same setup as above: YARN with a sales account, YARN DYED sharing its code, and a fourth
    // box so the three cases can each save one.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (104, 'YARN')"));
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (2, 'YARN DYED', 5402.33, 10, 0, 1, 2, 5)"));
    store(QStringLiteral("4"));
    struct Case {
        const char* name;
        const char* meanwhile; // the other user's statement
        const char* said;      // what is so now, before "Nothing was saved"
        // code is the invoice's code once the save goes with the fresh told.
        double code;           // the invoice's code when saved again
    };
    const Case cases[] = {
        {"YARN DYED moved to a code of its own", "UPDATE TExcMst SET CommCode = 5403 WHERE CommId = 2",
         "YARN DYED is now the first commodity entered with its code 5403: this invoice will count under YARN DYED, "
         "which has no sales account (no ledger account bears its name), not under YARN.",
         5403},
        {"YARN moved away from the code", "UPDATE TExcMst SET CommCode = 5404 WHERE CommId = 1",
         "YARN DYED is now the first commodity entered with its code 5402.33: this invoice will count under YARN "
         "DYED, which has no sales account (no ledger account bears its name), not under YARN.",
         5402.33},
        {"both moved to another code", "UPDATE TExcMst SET CommCode = 5405",
         "YARN DYED shares its code 5405 with YARN, the first commodity entered with that code: this invoice will "
         "count under YARN and its sales account YARN, not under YARN DYED.",
         5405},
    };
    // Each case saves a new challan, numbered 7, 8 and 9.
    int number = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The codes are set back to 5402.33 each round, undoing the previous case's change.
        data::exec(db, QStringLiteral("UPDATE TExcMst SET CommCode = 5402.33"));
        ChallanEntry e = entry(number);
        // One box per case: entry picks the first box still free, so the three cases use three of
        // the four boxes.
        e.lines[0].boxes.resize(1);
        e.commodity = QStringLiteral("YARN DYED");
        // told is taken before the change, as the clerk would have answered.
        e.told = countedElsewhere(db, e.commodity); // the clerk said Yes
        ASSERT_TRUE(e.told);
        {
            // A second connection, under its own name, to the same database file, so the change
            // comes from outside this session.
            QSqlDatabase other =
                data::openDatabase(QStringLiteral("otherUser"), db.databaseName(), data::DbKind::Company);
            data::exec(other, QString::fromLatin1(c.meanwhile));
            // The handle is cleared before closeDatabase, so no QSqlDatabase copy still refers to
            // the connection when Qt removes it.
            other = QSqlDatabase();
            data::closeDatabase(QStringLiteral("otherUser"));
        }
        const QStringList before = snapshot();
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        // The message states what is now so, ahead of the usual tail.
        EXPECT_EQ(o.message, QString::fromLatin1(c.said) + QStringLiteral(" Nothing was saved: save again to go on."));
        EXPECT_EQ(o.field, QStringLiteral("comboComdity"));
        EXPECT_EQ(snapshot(), before);

        // told is asked again against the changed codes, as the clerk would answer the new
        // question.
        e.told = countedElsewhere(db, e.commodity);
        ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());
        // The invoice takes the code the commodity has now.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT commcode FROM TInvM WHERE sr = 'O' AND invno = ?"), {number})
                      ->toDouble(),
                  c.code);
        ++number;
    }
}

TEST_F(ChallanTest, EditSaveTakesABoxOutAndABoxInAndRewritesTheInvoice)
{
    // Box 4 is stored so the edit has a free box to add.
    store(QStringLiteral("4"));
    ChallanEntry e = entry();
    e.lines[0].boxes.resize(3); // boxes 1 to 3
    ASSERT_TRUE(saveNewChallan(db, e, session.userId, test::saveMoment()).ok());

    auto loaded = loadChallan(db, QStringLiteral("O"), 7);
    ASSERT_TRUE(loaded);
    // A loaded challan shows the party, broker, commodity and type by name, resolved back from the
    // stored codes.
    EXPECT_EQ(loaded->entry.party, QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(loaded->entry.broker, QStringLiteral("MEHTA BROKERS"));
    EXPECT_EQ(loaded->entry.commodity, QStringLiteral("YARN"));
    EXPECT_EQ(loaded->entry.type, QStringLiteral("RETAIL"));
    ASSERT_EQ(loaded->entry.lines.size(), 1);
    ASSERT_EQ(loaded->entry.lines[0].boxes.size(), 3);

    ChallanEntry edited = loaded->entry;
    edited.lines[0].boxes.removeAt(1); // box 2 out
    const auto free = freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, edited.date});
    ASSERT_EQ(free.size(), 1);
    // A second line of the same lot and grade takes the one free box, box 4.
    ChallanLine second{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), free}; // box 4 in
    edited.lines.append(second);
    ASSERT_TRUE(saveEditedChallan(db, *loaded, edited, session.userId, test::saveMoment()).ok());

    // The removed box is fully freed: t F, chano 0, no line number and no date.
    EXPECT_EQ(column(QStringLiteral("A00000002"), QStringLiteral("t")).toString(), QStringLiteral("F"));
    EXPECT_EQ(column(QStringLiteral("A00000002"), QStringLiteral("chano")).toInt(), 0);
    EXPECT_EQ(column(QStringLiteral("A00000002"), QStringLiteral("chkbx")).toInt(), 0);
    EXPECT_TRUE(column(QStringLiteral("A00000002"), QStringLiteral("chadt")).isNull());
    EXPECT_EQ(column(QStringLiteral("A00000004"), QStringLiteral("chkbx")).toInt(), 2);
    EXPECT_EQ(column(QStringLiteral("A00000003"), QStringLiteral("chkbx")).toInt(), 1);
    // pttot per line; the invoice on all lines.
    const auto pt = data::rows(db, QStringLiteral("SELECT chkchl, pttot FROM TChalM WHERE sr = 'O' AND chano = 7 "
                                                  "ORDER BY chkchl"));
    ASSERT_EQ(pt.size(), 2);
    EXPECT_EQ(pt[0][1].toInt(), 48);
    EXPECT_EQ(pt[1][1].toInt(), 24);
    const auto inv = data::rows(db, QStringLiteral("SELECT totbx, cops, ntwt, BillAmt FROM TInvM WHERE sr = 'O'"));
    ASSERT_EQ(inv.size(), 1);
    // The invoice sums both lines: three boxes and 72 spools.
    EXPECT_EQ(inv[0][0].toInt(), 3);
    EXPECT_EQ(inv[0][1].toInt(), 72);
    // The bill is recomputed over three boxes at 23.46 kg, the same weight as the first save.
    EXPECT_DOUBLE_EQ(inv[0][3].toDouble(), edited.invoice.ComputeInvoice(3 * 23.46).bill);
    // The edit save updates the loaded challan it was passed, so a later edit starts from what was
    // saved.
    EXPECT_EQ(loaded->entry.lines.size(), 2) << "the screen holds the challan as saved";
}

TEST_F(ChallanTest, EditSaveAfterAnotherUsersSaveIsRefused)
{
    ASSERT_TRUE(saveNewChallan(db, entry(), session.userId, test::saveMoment()).ok());
    // Two loads of one challan stand for two users with it on screen.
    auto mine = loadChallan(db, QStringLiteral("O"), 7);
    auto theirs = loadChallan(db, QStringLiteral("O"), 7);
    ASSERT_TRUE(mine && theirs);
    ChallanEntry other = theirs->entry;
    other.lines[0].boxes.removeLast();
    // The other user saves first, with another user id.
    ASSERT_TRUE(saveEditedChallan(db, *theirs, other, session.userId + 1, test::saveMoment()).ok());
    const QStringList before = snapshot();
    // Saving from the load taken before that save is refused as changed by another, and writes
    // nothing.
    EXPECT_EQ(saveEditedChallan(db, *mine, mine->entry, session.userId, test::saveMoment()).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(deleteChallan(db, *loadChallan(db, QStringLiteral("O"), 7)).ok());
    // The challan was deleted, so even the up-to-date load is refused the same way.
    EXPECT_EQ(saveEditedChallan(db, *theirs, other, session.userId, test::saveMoment()).kind,
              Outcome::Kind::ChangedByOther);
}

TEST_F(ChallanTest, SearchFindsChallansByNumberPartyAndDates)
{
    // O 5 takes boxes 1 and 2.
    ChallanEntry o = entry(5, QStringLiteral("O"));
    o.lines[0].boxes.resize(2);
    ASSERT_TRUE(saveNewChallan(db, o, session.userId, test::saveMoment()).ok());
    // T 5 gets the one free box, another date and another party, so each search criterion tells
    // the two apart.
    ChallanEntry t = entry(5, QStringLiteral("T"));
    t.date = QDate(2026, 3, 10);
    t.party = QStringLiteral("MEHTA BROKERS");
    ASSERT_TRUE(saveNewChallan(db, t, session.userId, test::saveMoment()).ok());

    // These are C++20 designated initializers, so any criterion left out stays at its default.
    const auto byNumber = searchChallans(db, {.number = 5});
    ASSERT_EQ(byNumber.size(), 2);
    // The key is the series, a blank and the number; series O lists before T.
    EXPECT_EQ(byNumber[0].key, QStringLiteral("O 5"));
    EXPECT_EQ(byNumber[0].party, QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(byNumber[0].boxes, 2);
    // Spools are 24 a box, so two boxes give 48.
    EXPECT_EQ(byNumber[0].spools, 48);
    // The party is given in lower case and still matches.
    const auto byParty = searchChallans(db, {.party = QStringLiteral("mehta brokers")});
    ASSERT_EQ(byParty.size(), 1);
    EXPECT_EQ(byParty[0].series, QStringLiteral("T"));
    // The range includes its end date; O 5, dated 4 March, falls before it.
    const auto byDates = searchChallans(db, {.from = QDate(2026, 3, 5), .to = QDate(2026, 3, 10)});
    ASSERT_EQ(byDates.size(), 1);
    EXPECT_EQ(byDates[0].date, QDate(2026, 3, 10));
    EXPECT_TRUE(searchChallans(db, {.number = 6}).isEmpty());
    // A party search with no name typed looks for a ledger named by nothing.
    EXPECT_TRUE(searchChallans(db, {.party = QString()}).isEmpty());
    EXPECT_TRUE(searchChallans(db, {.party = QString(), .from = QDate(2026, 3, 5), .to = QDate(2026, 3, 10)}).isEmpty());

    // parseChallanKey reverses the key format, and the result loads the T challan.
    const ChallanKey k = parseChallanKey(byNumber[1].key);
    EXPECT_EQ(k.series, QStringLiteral("T"));
    EXPECT_EQ(k.number, 5);
    ASSERT_TRUE(loadChallan(db, k.series, k.number));
}

TEST_F(ChallanTest, AFailureAtAnyStatementOfTheEditSaveOrDeleteLeavesTheDatabaseAsBefore)
{
    ASSERT_TRUE(saveNewChallan(db, entry(), session.userId, test::saveMoment()).ok());
    const QStringList before = snapshot();
    // The edit takes out one box, which updates TPacL and rewrites TChalM and TInvM. The Outcome
    // is not checked because every case expects a throw.
    auto editSave = [&] {
        auto loaded = loadChallan(db, QStringLiteral("O"), 7);
        ChallanEntry edited = loaded->entry;
        edited.lines[0].boxes.removeFirst();
        saveEditedChallan(db, *loaded, edited, session.userId, test::saveMoment());
    };
    auto remove = [&] { deleteChallan(db, *loadChallan(db, QStringLiteral("O"), 7)); };
    struct Case {
        const char* trigger;
        std::function<void()> action;
    };
    // Each trigger fails a statement that the edit save or the delete runs.
    const Case cases[] = {
        {"BEFORE UPDATE ON TPacL", editSave},  {"BEFORE DELETE ON TChalM", editSave},
        {"BEFORE INSERT ON TChalM", editSave}, {"BEFORE UPDATE ON TChalM", editSave},
        {"BEFORE UPDATE ON TInvM", editSave},  {"BEFORE UPDATE ON TPacL", remove},
        {"BEFORE DELETE ON TChalM", remove},   {"BEFORE DELETE ON TInvM", remove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        data::exec(db, QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                           .arg(QLatin1String(c.trigger)));
        // The failure escapes as DbError from inside the action.
        EXPECT_THROW(c.action(), data::DbError);
        data::exec(db, QStringLiteral("DROP TRIGGER fail"));
        // Every case compares against the snapshot taken after the first save, so each rollback
        // must be complete.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ChallanTest, BothSavesRefuseWhatTheChallanScreenRefuses)
{
    // Challan O 5 of boxes 1 and 2, and a new challan of boxes 3 and 4:
    // 46.92 kg each. The commodity charges 10 % basic duty, its cesses and
    // 5 % VAT on top of the assessable value.
    store(QStringLiteral("4"));
    // O 5 takes boxes 1 and 2, the challan the edit cases load.
    ChallanEntry five = entry(5);
    five.lines[0].boxes.resize(2);
    ASSERT_TRUE(saveNewChallan(db, five, session.userId, test::saveMoment()).ok());
    auto loaded = loadChallan(db, QStringLiteral("O"), 5);
    ASSERT_TRUE(loaded);
    // A new challan 7 gets boxes 3 and 4, so its weight is also 46.92 kg.
    ASSERT_EQ(entry(7).lines[0].boxes.size(), 2);
    struct Case {
        const char* what;
        std::function<void(ChallanEntry&)> change;
        const char* message;
        const char* field;
        // editOnly and newOnly keep a case to the save it applies to.
        bool editOnly = false;
        bool newOnly = false; // an edit keeps the loaded number
    };
    // By these cases the account year runs from 1 March 2026 to 31 March 2027.
    const Case cases[] = {
        {"no date", [](ChallanEntry& e) { e.date = QDate(); }, " Date is out Of Account Period", "DT1"},
        {"a date after the financial year", [](ChallanEntry& e) { e.date = QDate(2028, 3, 31); },
         " Date is out Of Account Period", "DT1"},
        {"the day after the year's last", [](ChallanEntry& e) { e.date = QDate(2027, 4, 1); },
         " Date is out Of Account Period", "DT1"},
        {"the day before the year's first", [](ChallanEntry& e) { e.date = QDate(2026, 2, 28); },
         " Date is out Of Account Period", "DT1"},
        {"a rate of 0", [](ChallanEntry& e) { e.invoice.rates.rate = 0; },
         "The Bill Amount is 0: enter the Rate of the challan.", "TxtRate"},
        {"an assessable value past what the invoice prints",
         [](ChallanEntry& e) { e.invoice.rates.rate = 30000000; },
         "Ass.Value must be a number from 0 to 999999999.99.", "txtAssVal"},
        // The item line of the invoices holds a rate of eight characters.
        {"a rate past what the invoices print", [](ChallanEntry& e) { e.invoice.rates.rate = 100000; },
         "Rate must be a number from 0 to 99999.99.", "TxtRate"},
        {"a bill amount past what the invoice and its words print",
         [](ChallanEntry& e) { e.invoice.rates.rate = 19000000; },
         "Bill Amount must be a number from 0 to 999999999.99.", "txtBillAmt"},
        {"an IGST amount past its eleven columns",
         [](ChallanEntry& e) {
             // 9000000 × 46.92 gives an assessable value of 422280000, and 28 % of that alone is
             // 118238400, past 99999999.99.
             e.invoice.rates.rate = 9000000;
             e.invoice.rates.igstPct = 28;
         },
         "IGST amount must be a number from 0 to 99999999.99.", "txtIGstAmt"},
        {"no number", [](ChallanEntry& e) { e.number = 0; }, "Enter the Challan No", "txtChlno", false, true},
        // A series runs to 2147483647: a number past it, of ten digits or
        // more, is told as such, never as no number.
        {"a number one past what a series holds", [](ChallanEntry& e) { e.number = 2147483648LL; },
         "Challan No must be a number from 1 to 2147483647.", "txtChlno", false, true},
        {"a number of eleven digits", [](ChallanEntry& e) { e.number = 99999999999LL; },
         "Challan No must be a number from 1 to 2147483647.", "txtChlno", false, true},
        {"in an edit, a date before the loaded one", [](ChallanEntry& e) { e.date = e.date.addDays(-1); },
         "Invalid Date ", "DT1", true},
    };
    const QStringList before = snapshot();
    for (const Case& c : cases) {
        for (const bool edit : {false, true}) {
            // An edit keeps the loaded number, so number cases run for new saves only, and the
            // date-before-loaded case for edits only.
            if ((c.editOnly && !edit) || (c.newOnly && edit)) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + (edit ? ", edit save" : ", new save"));
            // An edit starts from the loaded O 5, a new save from challan 7 on boxes 3 and 4.
            ChallanEntry e = edit ? loaded->entry : entry(7);
            c.change(e);
            const Outcome o = edit ? saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment())
                                   : saveNewChallan(db, e, session.userId, test::saveMoment());
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, QLatin1String(c.message));
            EXPECT_EQ(o.field, QLatin1String(c.field));
            // Neither save wrote anything for any case.
            EXPECT_EQ(snapshot(), before);
        }
    }
    // The year's last day and, in an edit, the loaded date are saved.
    ChallanEntry last = entry(7);
    // The year's last day is saved, with one box so box 4 stays free.
    last.date = QDate(2027, 3, 31);
    last.lines[0].boxes.resize(1);
    EXPECT_TRUE(saveNewChallan(db, last, session.userId, test::saveMoment()).ok());
    // Saving the loaded challan unchanged, its date included, goes.
    EXPECT_TRUE(saveEditedChallan(db, *loaded, loaded->entry, session.userId, test::saveMoment()).ok());
}

// The rates of the invoice that are percentages are 0 to 100: one above it
// (a hundredth past, or five digits pasted) is refused by either save,
// naming the field and its box, and nothing is stored; 100 is saved.
TEST_F(ChallanTest, BothSavesRefuseAPercentageAbove100NamingItsField)
{
    store(QStringLiteral("4"));
    ChallanEntry five = entry(5);
    five.lines[0].boxes.resize(2);
    ASSERT_TRUE(saveNewChallan(db, five, session.userId, test::saveMoment()).ok());
    auto loaded = loadChallan(db, QStringLiteral("O"), 5);
    ASSERT_TRUE(loaded);
    const struct {
        const char* name;
        const char* box;
        // A pointer to a member lets one loop set each percentage of InvoiceRates in turn.
        double InvoiceRates::*rate;
        const char* column;
    } percentages[] = {
        {"Basic %", "txtBasicP", &InvoiceRates::basicPct, "bedper"},
        {"Special %", "txtSpeP", &InvoiceRates::specialPct, "sedper"},
        {"Ed.Cess %", "txtNccdP", &InvoiceRates::eduCessPct, "nccdper"},
        {"H.Ed.Ces %", "txtAddP", &InvoiceRates::higherCessPct, "aedper"},
        {"Sale Tax %", "txtSalTaxP", &InvoiceRates::vatPct, "SalPer"},
        {"Octroi %", "TxtOctroiP", &InvoiceRates::octroiPct, "cstPer"},
        {"SGST %", "txtSGstPer", &InvoiceRates::sgstPct, "SGstPer"},
        {"CGST %", "txtCGstPer", &InvoiceRates::cgstPct, "CGstPer"},
        {"IGST %", "txtIGstPer", &InvoiceRates::igstPct, "IGstPer"},
    };
    const QStringList before = snapshot();
    for (const auto& p : percentages) {
        // 100.01 is one hundredth past the limit; 12345 is five digits pasted.
        for (const double value : {100.01, 12345.0}) {
            for (const bool edit : {false, true}) {
                SCOPED_TRACE(std::string(p.name) + " " + std::to_string(value) + (edit ? ", edit save" : ", new save"));
                ChallanEntry e = edit ? loaded->entry : entry(7);
                // Only this one percentage changes; the others keep the entry's rates.
                e.invoice.rates.*p.rate = value;
                const Outcome o = edit ? saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment())
                                       : saveNewChallan(db, e, session.userId, test::saveMoment());
                EXPECT_EQ(o.kind, Outcome::Kind::Refused);
                // The message names the field as the screen labels it.
                EXPECT_EQ(o.message, QStringLiteral("%1 must be a number from 0 to 100.").arg(QLatin1String(p.name)));
                EXPECT_EQ(o.field, QLatin1String(p.box));
                EXPECT_EQ(snapshot(), before);
            }
        }
    }
    // Every percentage at exactly 100 at once still saves.
    ChallanEntry whole = entry(7);
    for (const auto& p : percentages) {
        whole.invoice.rates.*p.rate = 100;
    }
    ASSERT_TRUE(saveNewChallan(db, whole, session.userId, test::saveMoment()).ok());
    for (const auto& p : percentages) {
        SCOPED_TRACE(p.name);
        // The column named in the table must hold 100 for each percentage.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT %1 FROM TInvM WHERE sr = 'O' AND invno = 7")
                                       .arg(QLatin1String(p.column)))
                      ->toDouble(),
                  100);
    }
}

// The invoice time as the time box gives it to either save: blanks around
// it dropped, written hh:mm; an empty box no time (Null). A text that does
// not read as a time of day is refused, naming the box, and nothing is
// written: never stored as no time.
TEST_F(ChallanTest, BothSavesReadTheTimeAsTypedAndRefuseOneThatDoesNotRead)
{
    ChallanEntry five = entry(5);
    five.lines[0].boxes.resize(1);
    ASSERT_TRUE(saveNewChallan(db, five, session.userId, test::saveMoment()).ok());
    // A missing invoice reads as a text, so it cannot pass for a Null time.
    const auto time = [this](int number) {
        return data::scalar(db, QStringLiteral("SELECT invtm FROM TInvM WHERE sr = 'O' AND invno = ?"), {number})
            .value_or(QVariant(QStringLiteral("(no invoice)")));
    };
    // The fixture's entry saves 10:30.
    ASSERT_EQ(time(5).toString(), QStringLiteral("10:30"));

    // Twelve-hour forms, hours or minutes out of range, other separators, no separator, one minute
    // digit, a word and a bare colon are all refused.
    const char* const unread[] = {"10:30AM", "9:05 PM", "25:00", "10:60", "10.30", "1030", "10:5", "ten", ":"};
    const QStringList before = snapshot();
    for (const char* typed : unread) {
        for (const bool edit : {false, true}) {
            SCOPED_TRACE(std::string(typed) + (edit ? ", edit save" : ", new save"));
            // The challan is loaded afresh each round, since an edit save from an out-of-date load
            // would be refused as changed by another.
            auto loaded = loadChallan(db, QStringLiteral("O"), 5);
            ASSERT_TRUE(loaded);
            ChallanEntry e = edit ? loaded->entry : entry(7);
            e.invoiceTime = QString::fromLatin1(typed);
            const Outcome o = edit ? saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment())
                                   : saveNewChallan(db, e, session.userId, test::saveMoment());
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, QStringLiteral("Time must be a time of day, hh:mm from 00:00 to 23:59."));
            // Text1 is the time box the refusal names.
            EXPECT_EQ(o.field, QStringLiteral("Text1"));
            EXPECT_EQ(snapshot(), before);
        }
    }

    const struct {
        const char* typed;
        QVariant stored;
    } read[] = {{"10:30 ", QStringLiteral("10:30")}, {" 9:05", QStringLiteral("09:05")},
                {"00:00", QStringLiteral("00:00")},  {"23:59", QStringLiteral("23:59")},
                {"", QVariant()},                    {"  ", QVariant()}};
    for (const auto& r : read) {
        for (const bool edit : {false, true}) {
            SCOPED_TRACE(std::string("[") + r.typed + "]" + (edit ? ", edit save" : ", new save"));
            // Loaded afresh, because the previous round's edit save changed the stored challan.
            auto loaded = loadChallan(db, QStringLiteral("O"), 5);
            ASSERT_TRUE(loaded);
            ChallanEntry e = edit ? loaded->entry : entry(7);
            e.invoiceTime = QString::fromLatin1(r.typed);
            const Outcome o = edit ? saveEditedChallan(db, *loaded, e, session.userId, test::saveMoment())
                                   : saveNewChallan(db, e, session.userId, test::saveMoment());
            ASSERT_TRUE(o.ok()) << o.message.toStdString();
            // An edit rewrites O 5's invoice; a new save writes challan 7.
            const QVariant stored = time(edit ? 5 : 7);
            // Nullness is compared apart from the text, since a Null and an empty string both
            // convert to an empty string.
            EXPECT_EQ(stored.isNull(), r.stored.isNull());
            EXPECT_EQ(stored.toString(), r.stored.toString());
            if (!edit) {
                // Challan 7 is deleted so the next round's new save can use its number and boxes
                // again.
                ASSERT_TRUE(deleteChallan(db, *loadChallan(db, QStringLiteral("O"), 7)).ok());
            }
        }
    }
}
