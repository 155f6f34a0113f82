// The box save: the stored row with its stamp, the series counter and
// lastrec in one transaction, the refusals that write nothing, a stored row
// confirmed again, and two processes saving one series at once.

#include "packing/BoxNumbers.h"
#include "packing/BoxRanges.h"
#include "packing/Weights.h"
#include "PackingData.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

using namespace mb;
using namespace mb::packing;

using BoxSave = test::PackingTest;

TEST_F(BoxSave, StoresTheBoxWithTheHeaderTheWeightsAndTheStamp)
{
    SlipHeader h = test::slipHeader();
    h.entryType = QStringLiteral("ON");
    h.productionType = QStringLiteral("S");
    h.machine = QStringLiteral("M/C-3");
    // The denier and quality come from the lot master, as it now stands.
    h.denier = QStringLiteral("STALE");
    // The entry's first argument comes back as srno 1, and the typed "15" with series A makes the
    // box number A00000015.
    const SavedBox s = saveBox(db, h, test::boxEntry(1, QStringLiteral("15")), session.userId, test::saveMoment(),
                               globals().RightsArray);
    ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
    EXPECT_EQ(s.box.boxno, QStringLiteral("A00000015"));

    const auto stored = findBox(db, QStringLiteral("A00000015"));
    ASSERT_TRUE(stored);
    const PackedBox& b = *stored;
    EXPECT_EQ(b.srno, 1);
    EXPECT_EQ(b.entno, 0);
    EXPECT_EQ(b.entp, QStringLiteral("ON"));
    EXPECT_EQ(b.entdt, QDate(2026, 3, 2));
    EXPECT_EQ(b.protp, QStringLiteral("S"));
    EXPECT_EQ(b.lot, QStringLiteral("M101"));
    EXPECT_EQ(b.denno, QStringLiteral("80/34"));
    EXPECT_EQ(b.qual, QStringLiteral("SD RW"));
    EXPECT_EQ(b.grade, QStringLiteral("1 St"));
    EXPECT_EQ(b.macno, QStringLiteral("M/C-3"));
    EXPECT_EQ(b.sz, QStringLiteral("S"));
    EXPECT_EQ(b.merge, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(b.ptwt, 0.21);
    EXPECT_DOUBLE_EQ(b.grwt, 30);
    EXPECT_DOUBLE_EQ(b.boxwt, 1.5);
    EXPECT_EQ(b.cops, 24);
    // The tare is the tube weight times the spools plus the box weight: 0.21 × 24 = 5.04, plus 1.5
    // is 6.54. The net is the gross less the tare: 30 − 6.54 = 23.46.
    EXPECT_DOUBLE_EQ(b.trwt, 6.54);
    EXPECT_DOUBLE_EQ(b.ntwt, 23.46);
    EXPECT_EQ(b.nm1, QStringLiteral("RAMESH"));
    EXPECT_EQ(b.nm2, QStringLiteral("SURESH"));
    EXPECT_EQ(b.nm3, QStringLiteral("MAHESH"));
    EXPECT_EQ(b.pcolor, QStringLiteral("RED"));
    // The stamp is a blank and the user id, then the save moment's day, month and two-digit year,
    // then its hour and minute, joined by bars.
    EXPECT_EQ(b.userid, QStringLiteral(" %1|030326|1407").arg(session.userId));
    EXPECT_EQ(b.t, QStringLiteral("F"));
    EXPECT_EQ(b.chano, 0);
    EXPECT_EQ(s.box.denno, QStringLiteral("80/34"));

    // In the same save the series counter for A and lastrec's packing column both take the number
    // just stored.
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 15);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT packing FROM lastrec"))->toInt(), 15);
}

TEST_F(BoxSave, TheStampCarriesTheUserAndTheMoment)
{
    EXPECT_EQ(userStamp(5, QDateTime(QDate(2026, 3, 3), QTime(14, 7))), QStringLiteral(" 5|030326|1407"));
    // Each part of the moment is padded to two digits, so five past nine is written 0905, and a
    // two-digit user id is written whole.
    EXPECT_EQ(userStamp(12, QDateTime(QDate(2025, 12, 31), QTime(9, 5))), QStringLiteral(" 12|311225|0905"));
}

TEST_F(BoxSave, TheCounterHoldsTheBoxSavedLastInOneRowPerSeries)
{
    store(QStringLiteral("7"));
    store(QStringLiteral("3"));
    // The counter holds the box saved last, not the highest. Storing 7 and then 3 leaves it at 3,
    // and the series still has one counter row.
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 3);
    EXPECT_EQ(counterRows(QStringLiteral("A")), 1);

    // A series emptied by a range delete keeps its one counter row.
    ASSERT_TRUE(deleteRange({QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10")}, globals().RightsArray)
                    .outcome.ok());
    // The proposal from the stored boxes starts again at 1 once the range delete has emptied A.
    // Storing box 1 then rewrites A's one counter row rather than adding a second.
    EXPECT_EQ(highestBoxProposal(db, QStringLiteral("A")).number, 1);
    store(QStringLiteral("1"));
    EXPECT_EQ(counterRows(QStringLiteral("A")), 1);
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 1);

    // A series typed in small letters is the same series.
    SlipHeader small = test::slipHeader();
    small.series = QStringLiteral("a");
    // The series is upper-cased before the box number is formed and before its counter row is
    // looked up, so "a" updates the row of A.
    EXPECT_EQ(store(QStringLiteral("2"), small).boxno, QStringLiteral("A00000002"));
    EXPECT_EQ(counterRows(QStringLiteral("A")), 1);
    EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 2);
}

TEST_F(BoxSave, RefusalsWriteNothing)
{
    // Box 15 is stored first. The duplicate cases then have a number to hit, and each refusal can
    // be checked against 15 left in the counter and in lastrec.
    store(QStringLiteral("15"));
    const int boxesBefore = boxCount();

    // Each case gives the field the slip sends the cursor to and the message shown. An empty
    // message means the refusal shows none.
    struct Case {
        const char* what;
        SlipHeader header;
        BoxEntry entry;
        BoxField field;
        QString message;
    };
    const QString DateMessage = QStringLiteral("Entry Date must be a date from 14/09/1752 to 31/12/9999.");
    // Builds the default slip header with one change applied, so each case differs from a save
    // that would pass in that field only.
    auto header = [](auto change) {
        SlipHeader h = test::slipHeader();
        change(h);
        return h;
    };
    // "0000015" parses to 15 and so hits the stored A00000015. Gross 5 lies below the 6.54 tare
    // that the default tube weight, box weight and spools give, which makes the net negative. Both
    // 1e308 and 1e999 get the range message rather than being stored.
    const Case cases[] = {
        {"no series", header([](SlipHeader& h) { h.series = QStringLiteral(" "); }), test::boxEntry(0, "16"),
         BoxField::Series, QStringLiteral("Enter the Series")},
        {"no lot: the cursor goes to the lot", header([](SlipHeader& h) { h.lot.clear(); }), test::boxEntry(0, "16"),
         BoxField::Lot, QString()},
        {"a lot not in the master", header([](SlipHeader& h) { h.lot = QStringLiteral("NOPE"); }),
         test::boxEntry(0, "16"), BoxField::Lot, QStringLiteral(" Please Enter valid Lot ..")},
        {"no grade", header([](SlipHeader& h) { h.grade.clear(); }), test::boxEntry(0, "16"), BoxField::Grade,
         QStringLiteral(" Please Enter valid Grade ..")},
        // What the header's boxes and lists never give.
        {"no date", header([](SlipHeader& h) { h.date = QDate(); }), test::boxEntry(0, "16"), BoxField::Date,
         DateMessage},
        {"the first day of year 1", header([](SlipHeader& h) { h.date = QDate(1, 1, 1); }), test::boxEntry(0, "16"),
         BoxField::Date, DateMessage},
        {"the day before the date box's first", header([](SlipHeader& h) { h.date = QDate(1752, 9, 13); }),
         test::boxEntry(0, "16"), BoxField::Date, DateMessage},
        {"the day after the date box's last", header([](SlipHeader& h) { h.date = QDate(10000, 1, 1); }),
         test::boxEntry(0, "16"), BoxField::Date, DateMessage},
        {"a production type outside the list", header([](SlipHeader& h) { h.productionType = QStringLiteral("X"); }),
         test::boxEntry(0, "16"), BoxField::ProductionType,
         QStringLiteral("Prod. Type must be one of Production, Row Mat., RePacking.")},
        {"a production type's caption for its code",
         header([](SlipHeader& h) { h.productionType = QStringLiteral("Production"); }), test::boxEntry(0, "16"),
         BoxField::ProductionType, QStringLiteral("Prod. Type must be one of Production, Row Mat., RePacking.")},
        {"no production type", header([](SlipHeader& h) { h.productionType.clear(); }), test::boxEntry(0, "16"),
         BoxField::ProductionType, QStringLiteral("Prod. Type must be one of Production, Row Mat., RePacking.")},
        {"a grade not in the grade master", header([](SlipHeader& h) { h.grade = QStringLiteral("NOPE"); }),
         test::boxEntry(0, "16"), BoxField::Grade, QStringLiteral(" Please Enter valid Grade ..")},
        {"a grade in another case than the master's", header([](SlipHeader& h) { h.grade = QStringLiteral("1 ST"); }),
         test::boxEntry(0, "16"), BoxField::Grade, QStringLiteral(" Please Enter valid Grade ..")},
        {"a twist of two characters", header([](SlipHeader& h) { h.twist = QStringLiteral("SZ"); }),
         test::boxEntry(0, "16"), BoxField::Twist, QStringLiteral("S/Z Type takes one character only.")},
        // The names and the colour take ten characters each, as their boxes.
        {"an eleventh character prepared by", header([](SlipHeader& h) { h.preparedBy = QString(11, u'P'); }),
         test::boxEntry(0, "16"), BoxField::PreparedBy, QStringLiteral("Prepared By takes at most 10 characters.")},
        {"an eleventh character weighed by", header([](SlipHeader& h) { h.weighedBy = QString(11, u'W'); }),
         test::boxEntry(0, "16"), BoxField::WeighedBy, QStringLiteral("Weight By takes at most 10 characters.")},
        {"an eleventh character checked by", header([](SlipHeader& h) { h.checkedBy = QString(11, u'C'); }),
         test::boxEntry(0, "16"), BoxField::CheckedBy, QStringLiteral("Checked By takes at most 10 characters.")},
        {"an eleventh character of colour", header([](SlipHeader& h) { h.tubeColour = QString(11, u'R'); }),
         test::boxEntry(0, "16"), BoxField::TubeColour, QStringLiteral("P.Color takes at most 10 characters.")},
        {"no box number", test::slipHeader(), test::boxEntry(0, ""), BoxField::BoxNumber, QString()},
        {"a ninth digit", test::slipHeader(), test::boxEntry(0, "123456789"), BoxField::BoxNumber,
         QStringLiteral("Box No. cannot be more than 99999999")},
        {"a gross weight of 0", test::slipHeader(), test::boxEntry(0, "16", "0"), BoxField::Gross,
         QStringLiteral("Gross Wt. Cannot be Zero")},
        {"a negative net weight", test::slipHeader(), test::boxEntry(0, "16", "5"), BoxField::Net,
         QStringLiteral("Net Wt. Cannot be Negative")},
        // What the slip's cells refuse to take (no minus sign, no letter)
        // the save refuses too, naming the field.
        {"a negative box number", test::slipHeader(), test::boxEntry(0, "-1"), BoxField::BoxNumber,
         QStringLiteral("Enter Valid Box")},
        {"a box number with a letter", test::slipHeader(), test::boxEntry(0, "12A"), BoxField::BoxNumber,
         QStringLiteral("Enter Valid Box")},
        {"a negative box weight: net above gross", test::slipHeader(), test::boxEntry(0, "16", "30", "-5"),
         BoxField::BoxWeight, QStringLiteral("Box Wt. must be a number from 0 to 999999999999.")},
        {"negative spools", test::slipHeader(), test::boxEntry(0, "16", "30", "1.5", "-3"), BoxField::Spools,
         QStringLiteral("Spool must be a number from 0 to 999999999999.")},
        {"a negative tube weight", header([](SlipHeader& h) { h.tubeWeight = QStringLiteral("-0.5"); }),
         test::boxEntry(0, "16"), BoxField::TubeWeight,
         QStringLiteral("Tube Wt. must be a number from 0 to 999999999999.")},
        {"a gross of 1e308 kg", test::slipHeader(), test::boxEntry(0, "16", "1e308"), BoxField::Gross,
         QStringLiteral("Gross Wt. must be a number from 0 to 999999999999.")},
        {"a gross that overflows", test::slipHeader(), test::boxEntry(0, "16", "1e999"), BoxField::Gross,
         QStringLiteral("Gross Wt. must be a number from 0 to 999999999999.")},
        {"a stored number", test::slipHeader(), test::boxEntry(0, "15"), BoxField::BoxNumber,
         QStringLiteral("Duplicate BoxNo")},
        {"a stored number with leading zeros", test::slipHeader(), test::boxEntry(0, "0000015"),
         BoxField::BoxNumber, QStringLiteral("Duplicate BoxNo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused save returns the field and the message, and writes no box, no counter change
        // and no lastrec change. Each of these is checked after every case.
        const SavedBox s = saveBox(db, c.header, c.entry, session.userId, test::saveMoment(), globals().RightsArray);
        EXPECT_EQ(s.outcome.kind, Outcome::Kind::Refused);
        EXPECT_EQ(s.field, c.field);
        EXPECT_EQ(s.outcome.message, c.message);
        EXPECT_EQ(boxCount(), boxesBefore);
        EXPECT_EQ(counter(QStringLiteral("A")).toInt(), 15);
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT packing FROM lastrec"))->toInt(), 15);
    }
    // The stored box keeps its values.
    EXPECT_DOUBLE_EQ(column(QStringLiteral("A00000015"), QStringLiteral("grwt")).toDouble(), 30);
    // Zero spools are stored once the user confirmed them.
    EXPECT_TRUE(hasZeroSpools(test::boxEntry(0, "16", "12", "1", "0")));
    // hasZeroSpools is true only where the spool count is zero, here "0" against "3".
    EXPECT_FALSE(hasZeroSpools(test::boxEntry(0, "16", "12", "1", "3")));
}

TEST_F(BoxSave, WhatTheHeaderTakesIsStored)
{
    // The first and last day of the date box, each production type, a
    // twist typed in lower case (stored as its box upper-cases it), none.
    struct Case {
        const char* what;
        QDate date;
        QString productionType;
        QString twist;
        QString storedTwist;
    };
    const Case cases[] = {
        {"the date box's first day", QDate(1752, 9, 14), QStringLiteral("R"), QStringLiteral("z"), QStringLiteral("Z")},
        {"the date box's last day", QDate(9999, 12, 31), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("S")},
        {"re-packing without a twist", QDate(2026, 3, 2), QStringLiteral("S"), QString(), QString()},
        {"any one character as twist", QDate(2026, 3, 2), QStringLiteral("R"), QStringLiteral("x"), QStringLiteral("X")},
    };
    // The numbers start at 21, so each case stores a box number that is not yet taken.
    int number = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlipHeader h = test::slipHeader();
        h.date = c.date;
        h.productionType = c.productionType;
        h.twist = c.twist;
        const PackedBox b = store(QString::number(++number), h);
        const auto stored = findBox(db, b.boxno);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->entdt, c.date);
        EXPECT_EQ(stored->protp, c.productionType);
        // The twist is stored upper-cased, and an empty twist is stored empty with production type
        // S.
        EXPECT_EQ(stored->sz, c.storedTwist);
    }
    // These two bounds are the first and last day the date message names, and the first two cases
    // store exactly them.
    EXPECT_EQ(earliestPackingDate(), QDate(1752, 9, 14));
    EXPECT_EQ(latestPackingDate(), QDate(9999, 12, 31));

    SCOPED_TRACE("names and colour that fill their boxes");
    SlipHeader h = test::slipHeader();
    h.preparedBy = QString(10, u'P');
    h.weighedBy = QString(10, u'W');
    h.checkedBy = QString(10, u'C');
    // Ten characters fill each box, one fewer than the refusals above, and they are stored whole.
    h.tubeColour = QString(10, u'R');
    const PackedBox b = store(QString::number(++number), h);
    const auto stored = findBox(db, b.boxno);
    ASSERT_TRUE(stored);
    EXPECT_EQ(QStringList({stored->nm1, stored->nm2, stored->nm3, stored->pcolor}),
              QStringList({h.preparedBy, h.weighedBy, h.checkedBy, h.tubeColour}));
}

TEST_F(BoxSave, ABoxNeedsARowOfThePackingModule)
{
    // A rights list holding only the grade module's row has no packing row, so the save is refused
    // with the Access Denied title and no box is stored.
    const QVector<RightEntry> gradeOnly = {{signin::modulText(production::GradeModule), QStringLiteral("Yes")}};
    const SavedBox s = saveBox(db, test::slipHeader(), test::boxEntry(1, QStringLiteral("15")), session.userId,
                               test::saveMoment(), gradeOnly);
    EXPECT_EQ(s.outcome.message, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(s.outcome.title, QStringLiteral("Access Denied"));
    EXPECT_EQ(boxCount(), 0);
    // A row without the edit right packs, as the screen lets it.
    const QVector<RightEntry> noEdit = {{signin::modulText(PackingModule), QStringLiteral("No")}};
    // A packing row whose edit right is "No" still saves a new box.
    EXPECT_TRUE(saveBox(db, test::slipHeader(), test::boxEntry(1, QStringLiteral("15")), session.userId,
                        test::saveMoment(), noEdit)
                    .outcome.ok());
}

TEST_F(BoxSave, AStoredRowConfirmedAgainIsShownAsStored)
{
    store(QStringLiteral("15"));
    store(QStringLiteral("16"));
    store(QStringLiteral("17"));
    data::exec(db, QStringLiteral("UPDATE TPacL SET grwt = 31 WHERE boxno = 'A00000016'"));
    // Box 16's gross is changed in the table behind the save's back, and box 17 is put on a
    // challan. The reconfirms below can then show which row they read.
    putOnChallan(QStringLiteral("A00000017"), false);

    // The returned stored row carries the gross of 31 now in the table, not the 30 the box was
    // saved with.
    const Reconfirmed free = reconfirmBox(db, QStringLiteral("A00000016"), QStringLiteral("16"), false, true);
    EXPECT_TRUE(free.outcome.ok());
    ASSERT_TRUE(free.stored);
    EXPECT_DOUBLE_EQ(free.stored->grwt, 31);

    const Reconfirmed onChallan = reconfirmBox(db, QStringLiteral("A00000017"), QStringLiteral("17"), false, true);
    // A box on a challan is refused with its typed number in the message. The stored row still
    // comes back, and newSlip stays false.
    EXPECT_EQ(onChallan.outcome.message, QStringLiteral("You Can Not Edit BoxNo : 17 , Challan Already Made"));
    ASSERT_TRUE(onChallan.stored);
    EXPECT_FALSE(onChallan.newSlip);

    // With the third argument true and the fourth false the reconfirm is refused and newSlip is
    // set. With both true, the next line shows it passes.
    const Reconfirmed onlyRow = reconfirmBox(db, QStringLiteral("A00000015"), QStringLiteral("15"), true, false);
    EXPECT_EQ(onlyRow.outcome.message, QStringLiteral("Access Denied"));
    EXPECT_EQ(onlyRow.outcome.title, QStringLiteral("You Have No Right "));
    EXPECT_TRUE(onlyRow.newSlip);
    EXPECT_TRUE(reconfirmBox(db, QStringLiteral("A00000015"), QStringLiteral("15"), true, true).outcome.ok());

    // A box number with no stored row is refused with that message.
    EXPECT_EQ(reconfirmBox(db, QStringLiteral("A00000099"), QStringLiteral("99"), false, true).outcome.message,
              QStringLiteral(" Recors Not Found "));
    // No reconfirm adds or removes a box.
    EXPECT_EQ(boxCount(), 3);
}

TEST_F(BoxSave, TheHeaderListsTheStoredNames)
{
    store(QStringLiteral("1"));
    SlipHeader other = test::slipHeader();
    other.preparedBy = QStringLiteral("ANIL");
    other.tubeColour.clear();
    store(QStringLiteral("2"), other);
    // storedNames gives each distinct stored name in sorted order. A colour left empty on box 2 is
    // not offered, so only RED is listed.
    EXPECT_EQ(storedNames(db, NameField::PreparedBy), (QStringList{QStringLiteral("ANIL"), QStringLiteral("RAMESH")}));
    EXPECT_EQ(storedNames(db, NameField::TubeColour), QStringList{QStringLiteral("RED")});
    // productionTypeCode trims the caption before matching it, and a caption outside the list
    // gives no code.
    EXPECT_EQ(productionTypeCode(QStringLiteral(" Row Mat. ")), QStringLiteral("P"));
    EXPECT_EQ(productionTypeCode(QStringLiteral("RePacking")), QStringLiteral("S"));
    EXPECT_FALSE(productionTypeCode(QStringLiteral("Other")));
}

// Two processes saving boxes of one series at once: each takes the number
// after the series' highest box and, when the other stored it first, is
// refused and takes the next one. No number is stored twice and none is
// lost.
namespace {

// These variables carry the database path and the user id from the parent test to each child
// process.
const char* const ChildDatabase = "MB_PACKING_CHILD_DB";
const char* const ChildUser = "MB_PACKING_CHILD_USER";
// Each child stores this many boxes, so the parent expects twice as many rows.
constexpr int BoxesPerProcess = 150;

} // namespace

TEST(BoxSaveChild, SavesItsBoxes)
{
    const QString path = qEnvironmentVariable(ChildDatabase);
    // Without the database variable this test is not running as a child, so it skips instead of
    // writing anywhere.
    if (path.isEmpty()) {
        GTEST_SKIP() << "run by TwoProcessesNeverStoreOneNumberTwice";
    }
    const QSqlDatabase db = data::openDatabase(QStringLiteral("child"), path, data::DbKind::Company);
    const int user = qEnvironmentVariableIntValue(ChildUser);
    int saved = 0;
    // Only a successful save counts, so a refused number is retried with a fresh proposal. A
    // refusal must be the duplicate one, meaning the other process stored that number first.
    while (saved < BoxesPerProcess) {
        const Proposal p = highestBoxProposal(db, QStringLiteral("A"));
        ASSERT_TRUE(p.outcome.ok());
        // saved + 1 gives each box of this child its own srno, counted from 1 over its successful
        // saves.
        const SavedBox s = saveBox(db, test::slipHeader(), test::boxEntry(saved + 1, QString::number(p.number)), user,
                                   test::saveMoment(), test::packingRights());
        if (s.outcome.ok()) {
            ++saved;
        } else {
            ASSERT_EQ(s.outcome.message, QStringLiteral("Duplicate BoxNo"));
        }
    }
}

TEST_F(BoxSave, TwoProcessesNeverStoreOneNumberTwice)
{
    const QString path = data::companyDb().databaseName();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int user : {101, 102}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildDatabase), path);
        env.insert(QString::fromLatin1(ChildUser), QString::number(user));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Each child is this same test binary run with a filter that keeps only BoxSaveChild, with
        // its output forwarded to the parent's.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=BoxSaveChild.*")});
        children.push_back(std::move(p));
    }
    for (auto& p : children) {
        // Each child gets up to 120000 ms, two minutes, and must end normally with exit code 0.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    const auto rows = data::rows(db, QStringLiteral("SELECT boxno, userid FROM TPacL ORDER BY boxno"));
    ASSERT_EQ(rows.size(), 2 * BoxesPerProcess);
    QSet<QString> users;
    for (int i = 0; i < rows.size(); ++i) {
        // Sorted by box number, the rows must be exactly A00000001 upward with no gap and no
        // repeat. Row i holds number i + 1.
        EXPECT_EQ(rows.at(i).at(0).toString(), SrFormat(QStringLiteral("A"), i + 1));
        // The text before the first bar of the stamp is the blank and the user id, so both
        // children must have stored boxes.
        users.insert(rows.at(i).at(1).toString().section(QLatin1Char('|'), 0, 0));
    }
    EXPECT_EQ(users, (QSet<QString>{QStringLiteral(" 101"), QStringLiteral(" 102")}));
    // Both processes wrote the counter of A, and it is still one row.
    EXPECT_EQ(counterRows(QStringLiteral("A")), 1);
}

// The box carries the lot its look-up finds: typed or pasted with a blank,
// tab or line end, and an older database's lot stored only with a blank
// ("ZQ-9 "), as the header's look-up shows it.
TEST_F(BoxSave, TheLotIsTheOneItsLookUpFinds)
{
    // A lot is stored with an outer blank, as an older database may hold it.
    data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES ('ZQ-9 ', '150/48', 'OLD')"));
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{" M101", "M101"}, {"M101 ", "M101"}, {"m101\t", "M101"}, {"\r\nM101", "M101"},
                 {"ZQ-9", "ZQ-9 "},  {" ZQ-9 ", "ZQ-9 "}};
    // The numbers start at 41, so these boxes do not collide with any other test's numbers.
    int number = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SlipHeader h = test::slipHeader();
        h.lot = QString::fromLatin1(c.typed);
        // The look-up finds each typed form with its blanks, tab or line end around it, and finds
        // "m101" in small letters as M101.
        ASSERT_TRUE(production::findLot(db, h.lot)) << "the header finds the lot";
        const QString boxNumber = QString::number(++number);
        const SavedBox s = saveBox(db, h, test::boxEntry(number, boxNumber), session.userId, test::saveMoment(),
                                   globals().RightsArray);
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
        // The box stores the lot as the master holds it, not as typed, so "ZQ-9" is stored as
        // "ZQ-9 ".
        EXPECT_EQ(column(s.box.boxno, QStringLiteral("lot")).toString(), QString::fromLatin1(c.stored));
    }
}

// The box carries the grade its look-up finds, letter for letter: taken
// from the list or typed with a blank, tab or line end, it is stored as it
// prints where the master holds it so, beside an older database's "1 St ";
// a grade stored only with a blank ("P.Q. ") is the one the box carries.
TEST_F(BoxSave, TheGradeIsTheOneItsLookUpFinds)
{
    // A grade is added with a trailing blank beside the grade the default header uses, and a
    // second grade is added that is stored only with a blank.
    data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (5, 'G', '1 St ', 'REG'), "
                                  "(6, 'G', 'P.Q. ', 'REG')"));
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {{"1 St", "1 St"},   {"1 St ", "1 St"},   {"\t1 St", "1 St"}, {"1 St\r\n", "1 St"},
                 {"P.Q.", "P.Q. "}, {" P.Q. ", "P.Q. "}, {"1 st", nullptr}};
    int number = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SlipHeader h = test::slipHeader();
        h.grade = QString::fromLatin1(c.typed);
        const QString boxNumber = QString::number(++number);
        const SavedBox s = saveBox(db, h, test::boxEntry(number, boxNumber), session.userId, test::saveMoment(),
                                   globals().RightsArray);
        // "1 st" differs from the master only in case and is refused: unlike the lot, the grade is
        // matched letter for letter.
        if (!c.stored) {
            EXPECT_EQ(s.outcome.message, QStringLiteral(" Please Enter valid Grade .."));
            // The refused save still returns the box number it formed, and no row with that number
            // exists.
            EXPECT_FALSE(boxExists(db, s.box.boxno));
            continue;
        }
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
        // The typed grade is trimmed and then matched. "1 St" is found as stored without the
        // blank, while "P.Q." exists only as "P.Q. " and is stored that way.
        EXPECT_EQ(column(s.box.boxno, QStringLiteral("grade")).toString(), QString::fromLatin1(c.stored));
    }
}
