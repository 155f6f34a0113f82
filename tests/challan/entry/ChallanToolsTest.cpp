// The corrections of saved challans (a line's new grade, the two removals),
// the plastic-tube refresh and the box CSV of a ZQP company.

#include "../../packing/PackingData.h"

#include "challan/entry/BoxCsv.h"
#include "challan/entry/ChallanLists.h"
#include "challan/entry/Challans.h"
#include "challan/entry/GradeChange.h"
#include "signin/Rights.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::challan;

namespace {

// Rights lists granting or refusing the challan module's edit right; the tests pass them to
// changeGrades and removeChallan to check both sides.
const QVector<RightEntry> EditRight{{signin::modulText(ChallanModule), QStringLiteral("Yes")}};
const QVector<RightEntry> NoEditRight{{signin::modulText(ChallanModule), QStringLiteral("No")}};

// On top of the packing data, adds lot M102, the grade P.Q., the party SHAH TEXTILES, the
// commodity YARN and four boxes. The tests put A00000001 and A00000002 on M101 lines and A00000003
// and A00000004 on M102 lines.
class ChallanTools : public test::PackingTest {
protected:
    void SetUp() override
    {
        test::PackingTest::SetUp();
        ASSERT_TRUE(production::saveLot(db, {QStringLiteral("M102"), QStringLiteral("150/48"),
                                             QStringLiteral("POLYESTER SDNIM")},
                                        std::nullopt)
                        .ok());
        // P.Q. goes into the grade master so that changeGrades has a known grade to accept.
        ASSERT_TRUE(production::addGrade(db, {QStringLiteral("P.Q."), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
        data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
        // The TExcMst row supplies the commodity YARN that saveLines names.
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                      "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 0)"));
        // The boxes are packed and dispatched in March 2026: the company's
        // year is taken to begin with that month.
        data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
        store(QStringLiteral("1"));
        store(QStringLiteral("2"));
        packing::SlipHeader other = test::slipHeader();
        other.lot = QStringLiteral("M102");
        other.denier = QStringLiteral("150/48");
        other.quality = QStringLiteral("POLYESTER SDNIM");
        other.twist = QStringLiteral("Z");
        // Boxes 3 and 4 take the M102 header with its own denier, quality and twist; boxes 1 and 2
        // take the default one.
        store(QStringLiteral("3"), other);
        store(QStringLiteral("4"), other);
    }

    // Reads one box's TPacL row into a FreeBox in the column order boxno, cops, ntwt, sz, denno,
    // grade; constFirst needs the box to exist.
    FreeBox box(const QString& boxno)
    {
        const auto r = data::rows(db, QStringLiteral("SELECT boxno, cops, ntwt, sz, denno, grade FROM TPacL "
                                                     "WHERE boxno = ?"),
                                  {boxno})
                           .constFirst();
        return {r[0].toString(), r[1].toInt(), r[2].toDouble(), r[3].toString(), r[4].toString(), r[5].toString()};
    }

    // Challan `number` of `series`: line 1 of lot M101 with the given boxes,
    // line 2 of lot M102 with the others given.
    void saveChallan(const QString& series, int number, const QStringList& first, const QStringList& second = {})
    {
        QVector<ChallanLine> lines{line(QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), first)};
        if (!second.isEmpty()) {
            lines.append(line(QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("1 St"), second));
        }
        saveLines(series, number, lines);
    }

    // A line of the lot and grade as typed, listing the boxes.
    ChallanLine line(const QString& lot, const QString& denier, const QString& grade, const QStringList& boxes)
    {
        // The line starts with no boxes and is filled from TPacL, so each box goes in as stored.
        ChallanLine l{lot, denier, grade, {}};
        for (const QString& b : boxes) {
            l.boxes.append(box(b));
        }
        return l;
    }

    // Saves a TAX challan for SHAH TEXTILES, dated 4 March 2026 within the year set in SetUp, at
    // rate 100, and fails the test if saveNewChallan refuses it.
    void saveLines(const QString& series, int number, const QVector<ChallanLine>& lines)
    {
        ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = series;
        e.number = number;
        e.date = QDate(2026, 3, 4);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.commodity = QStringLiteral("YARN");
        e.invoice.rates.rate = 100;
        e.lines = lines;
        const Outcome o = saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
    }

    // Runs a query with one result and reads it as an int; used for counts and for pttot.
    int rows(const char* sql)
    {
        return data::scalar(db, QString::fromLatin1(sql))->toInt();
    }
};

} // namespace

TEST_F(ChallanTools, ANewGradeGoesUpperCasedIntoItsLineAndThatLinesBoxesOnly)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")}, {QStringLiteral("A00000003")});
    const auto lines = challanLines(db, 7, QStringLiteral("O"));
    ASSERT_EQ(lines.size(), 2);
    ChangedRows changed;
    ASSERT_TRUE(changeGrades(db, {{lines[1], QStringLiteral("p.q.")}}, EditRight, &changed).ok());
    EXPECT_EQ(changed.lines, 1);
    EXPECT_EQ(changed.boxes, 1);
    EXPECT_EQ(column(QStringLiteral("A00000003"), QStringLiteral("grade")).toString(), QStringLiteral("P.Q."));
    EXPECT_EQ(column(QStringLiteral("A00000001"), QStringLiteral("grade")).toString(), QStringLiteral("1 St"));
    EXPECT_EQ(challanLines(db, 7, QStringLiteral("O"))[1].grade, QStringLiteral("P.Q."));
    EXPECT_EQ(challanLines(db, 7, QStringLiteral("O"))[0].grade, QStringLiteral("1 St"));
}

TEST_F(ChallanTools, AGradeOutsideTheMasterOrWithoutTheRightChangesNothing)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")}, {QStringLiteral("A00000003")});
    const auto lines = challanLines(db, 7, QStringLiteral("O"));
    // The first change is good, the second is not: neither is written.
    const Outcome unknown =
        changeGrades(db, {{lines[0], QStringLiteral("P.Q.")}, {lines[1], QStringLiteral("B'X")}}, EditRight);
    // The bad grade "B'X" in the second change refuses the whole call, and field names the box the
    // clerk must mend.
    EXPECT_EQ(unknown.kind, Outcome::Kind::Refused);
    EXPECT_EQ(unknown.field, QStringLiteral("txtNewGrade"));
    const Outcome noRight = changeGrades(db, {{lines[0], QStringLiteral("P.Q.")}}, NoEditRight);
    // The refusal text has a blank on each side and is matched exactly.
    EXPECT_EQ(noRight.message, QStringLiteral(" Access Denied "));
    // No row in TPacL or TChalM took P.Q., so neither the good change nor the one without the
    // right was written.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE grade = 'P.Q.'"), 0);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM WHERE grade = 'P.Q.'"), 0);
}

// A grade is found in any case and under the fold ("GROẞ" is GROSS): the
// line and its boxes take the grade master's letters, never the typed ones.
TEST_F(ChallanTools, ANewGradeIsStoredInTheGradeMastersLetters)
{
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("GROSS"), QStringLiteral("REG")}, mb::globals().RightsArray,
                                     mb::production::GradeModule)
                    .ok());
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("wa"), QStringLiteral("REG")}, mb::globals().RightsArray,
                                     mb::production::GradeModule)
                    .ok());
    // The typed form is on the left and the stored one on the right. "wa" is kept in lower case,
    // because the master's letters win even when they are not upper case.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"GROẞ", "GROSS"}, {"groß", "GROSS"}, {"gross", "GROSS"}, {"wa", "wa"}, {"p.q.", "P.Q."}};
    // Each case saves a new challan number starting at 7 and then removes it. Removing with false
    // frees box A00000003, so the next round can put it on a new challan.
    int number = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        saveLines(QStringLiteral("O"), number,
                  {line(QStringLiteral("M102"), QStringLiteral("150/48"), QStringLiteral("1 St"), {QStringLiteral("A00000003")})});
        const auto lines = challanLines(db, number, QStringLiteral("O"));
        ASSERT_EQ(lines.size(), 1);
        ASSERT_TRUE(changeGrades(db, {{lines[0], QString::fromUtf8(c.typed)}}, EditRight).ok());
        EXPECT_EQ(challanLines(db, number, QStringLiteral("O"))[0].grade, QString::fromUtf8(c.stored));
        EXPECT_EQ(column(QStringLiteral("A00000003"), QStringLiteral("grade")).toString(), QString::fromUtf8(c.stored));
        ASSERT_TRUE(removeChallan(db, challanLines(db, number, QStringLiteral("O"))[0], false, EditRight).ok());
        ++number;
    }
}

// A line's lot and grade are found in any case and under the fold: the
// line keeps the letters its boxes hold, whatever was typed.
TEST_F(ChallanTools, AChallanLineKeepsTheLotAndGradeAsItsBoxesHoldThem)
{
    ASSERT_TRUE(production::saveLot(db, {QStringLiteral("STRASSE-1"), QStringLiteral("80/34"), QStringLiteral("SD RW")},
                                    std::nullopt)
                    .ok());
    ASSERT_TRUE(production::addGrade(db, {QStringLiteral("GROSS"), QStringLiteral("REG")}, mb::globals().RightsArray,
                                     mb::production::GradeModule)
                    .ok());
    packing::SlipHeader header = test::slipHeader();
    header.lot = QStringLiteral("STRASSE-1");
    header.grade = QStringLiteral("GROSS");
    store(QStringLiteral("5"), header);
    // The lines are typed as "straße-1" with "groß" and as "m101" with "1 ST". They must be stored
    // as STRASSE-1 with GROSS and as M101 with "1 St".
    saveLines(QStringLiteral("O"), 9,
              {line(QString::fromUtf8("straße-1"), QStringLiteral("80/34"), QString::fromUtf8("groß"),
                    {QStringLiteral("A00000005")}),
               line(QStringLiteral("m101"), QStringLiteral("80/34"), QStringLiteral("1 ST"), {QStringLiteral("A00000001")})});
    const auto lines = challanLines(db, 9, QStringLiteral("O"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].lot, QStringLiteral("STRASSE-1"));
    EXPECT_EQ(lines[0].grade, QStringLiteral("GROSS"));
    EXPECT_EQ(lines[1].lot, QStringLiteral("M101"));
    EXPECT_EQ(lines[1].grade, QStringLiteral("1 St"));
    // The box is tied to challan 9, so the folded lot still found it.
    EXPECT_EQ(column(QStringLiteral("A00000005"), QStringLiteral("chano")).toInt(), 9);
}

TEST_F(ChallanTools, TheLinesOfANumberInEverySeriesOrInOne)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")});
    saveChallan(QStringLiteral("T"), 7, {QStringLiteral("A00000002")});
    // An empty series lists the lines of every series; "t" in lower case finds series T, and
    // number 8 has none.
    EXPECT_EQ(challanLines(db, 7, {}).size(), 2);
    const auto t = challanLines(db, 7, QStringLiteral("t"));
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].series, QStringLiteral("T"));
    EXPECT_TRUE(challanLines(db, 8, {}).isEmpty());
}

TEST_F(ChallanTools, RemovalFreesOrDeletesTheBoxesOfThatSeriesOnly)
{
    // Runs freeing first, then deleting. Each round clears both challan tables and frees every
    // box, and stores box "1" again if fewer than four boxes remain.
    for (bool withBoxes : {false, true}) {
        SCOPED_TRACE(withBoxes ? "with the boxes" : "freeing the boxes");
        data::exec(db, QStringLiteral("DELETE FROM TChalM"));
        data::exec(db, QStringLiteral("DELETE FROM TInvM"));
        data::exec(db, QStringLiteral("UPDATE TPacL SET t = 'F', chano = 0, chasr = '', chkbx = 0"));
        if (boxCount() < 4) {
            store(QStringLiteral("1"));
        }
        saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")});
        saveChallan(QStringLiteral("T"), 7, {QStringLiteral("A00000002")});
        const auto found = challanLines(db, 7, QStringLiteral("O"));
        ASSERT_EQ(found.size(), 1);
        // Without the right, removal is refused; the same line is then removed with the right.
        EXPECT_EQ(removeChallan(db, found[0], withBoxes, NoEditRight).kind, Outcome::Kind::Refused);
        ChangedRows changed;
        ASSERT_TRUE(removeChallan(db, found[0], withBoxes, EditRight, &changed).ok());
        EXPECT_EQ(changed.lines, 1);
        EXPECT_EQ(changed.boxes, 1);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TChalM WHERE sr = 'O'"), 0);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM WHERE sr = 'O'"), 0);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM TInvM WHERE sr = 'T'"), 1);
        // T 7's box keeps chano 7, so removal touches series O only.
        EXPECT_EQ(column(QStringLiteral("A00000002"), QStringLiteral("chano")).toInt(), 7);
        if (withBoxes) {
            EXPECT_EQ(rows("SELECT COUNT(*) FROM TPacL WHERE boxno = 'A00000001'"), 0);
        } else {
            EXPECT_EQ(column(QStringLiteral("A00000001"), QStringLiteral("t")).toString(), QStringLiteral("F"));
            EXPECT_EQ(column(QStringLiteral("A00000001"), QStringLiteral("chano")).toInt(), 0);
        }
        // Removing the same line again finds nothing.
        EXPECT_EQ(removeChallan(db, found[0], withBoxes, EditRight).message, QStringLiteral("Records Not Found"));
    }
}

TEST_F(ChallanTools, ThePlasticTubeRefreshCountsEachLinesOwnBoxes)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001"), QStringLiteral("A00000002")},
                {QStringLiteral("A00000003")});
    data::exec(db, QStringLiteral("UPDATE TPacL SET merge = 'F' WHERE boxno = 'A00000002'"));
    data::exec(db, QStringLiteral("UPDATE TChalM SET pttot = 999"));
    EXPECT_EQ(refreshPlasticTubes(db), 2);
    EXPECT_EQ(rows("SELECT pttot FROM TChalM WHERE chkchl = 1"), 24);
    EXPECT_EQ(rows("SELECT pttot FROM TChalM WHERE chkchl = 2"), 24);
    data::exec(db, QStringLiteral("UPDATE TPacL SET merge = 'F' WHERE boxno = 'A00000003'"));
    EXPECT_EQ(refreshPlasticTubes(db), 1);
    EXPECT_EQ(rows("SELECT pttot FROM TChalM WHERE chkchl = 2"), 0) << "a line without plastic tubes has 0";
    EXPECT_EQ(refreshPlasticTubes(db), 0);
}

TEST_F(ChallanTools, TheBoxCsvOfAZqpCompanyGivesEachRowItsOwnLotsQuality)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001"), QStringLiteral("A00000002")},
                {QStringLiteral("A00000003")});
    // The company text ends in ZQP. The whole file is compared with the golden copy, so any change
    // to columns or order must be made there as well.
    const auto bytes = boxCsvBytes(db, QStringLiteral("ABCZQP"), QStringLiteral("O"), 7, QDate(2026, 3, 4));
    ASSERT_TRUE(bytes);
    test::expectMatchesGolden(*bytes, QStringLiteral("challan/entry/golden/box-csv-two-lots.csv"));
}

// The quality is written in the report files' code page: the curly
// apostrophe and the euro sign kept, a letter of another script as "?".
TEST_F(ChallanTools, TheBoxCsvKeepsTheCodePagesCharacters)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")});
    // The quality holds a curly apostrophe, a euro sign and a letter of another script.
    data::exec(db, QStringLiteral("UPDATE lotmst SET qual = ? WHERE lot = 'M101'"),
               {QStringLiteral("D\u2019SOUZA \u20ac\u0915")});
    const auto bytes = boxCsvBytes(db, QStringLiteral("ABCZQP"), QStringLiteral("O"), 7, QDate(2026, 3, 4));
    ASSERT_TRUE(bytes);
    // 0x92 and 0x80 are the apostrophe and euro sign in the file's code page; the third letter has
    // no byte there and becomes "?".
    EXPECT_TRUE(bytes->contains(",B,D\x92SOUZA \x80?,")) << bytes->toStdString();
}

TEST_F(ChallanTools, TheBoxCsvFileIsWrittenForZqpCompaniesOnlyUnderACheckedName)
{
    saveChallan(QStringLiteral("O"), 7, {QStringLiteral("A00000001")});
    QTemporaryDir folder;
    const QDate date(2026, 3, 4);
    // "ABCzqp" in lower case and the short "ZQ" give no path, and the folder stays empty.
    EXPECT_TRUE(exportChallanCsv(db, QStringLiteral("ABCzqp"), QStringLiteral("O"), 7, date, folder.path()).isEmpty());
    EXPECT_TRUE(exportChallanCsv(db, QStringLiteral("ZQ"), QStringLiteral("O"), 7, date, folder.path()).isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // The name is the company text before ZQP plus the number padded to five digits. 123456 has
    // six digits and keeps them all, "../" becomes "___" and the blank in "A B" stays.
    EXPECT_EQ(boxCsvFileName(QStringLiteral("ABCZQP"), 7), QStringLiteral("ABC00007.csv"));
    EXPECT_EQ(boxCsvFileName(QStringLiteral("ABCZQP"), 123456), QStringLiteral("ABC123456.csv"));
    EXPECT_EQ(boxCsvFileName(QStringLiteral("../ZQP"), 7), QStringLiteral("___00007.csv"));
    EXPECT_EQ(boxCsvFileName(QStringLiteral("A BZQP"), 7), QStringLiteral("A B00007.csv"));

    const QString path = exportChallanCsv(db, QStringLiteral("ABCZQP"), QStringLiteral("O"), 7, date, folder.path());
    EXPECT_EQ(path, QDir(folder.path()).filePath(QStringLiteral("ABC00007.csv")));
    EXPECT_TRUE(QFile::exists(path));
    // A challan without boxes leaves no file, not even an older one.
    EXPECT_TRUE(exportChallanCsv(db, QStringLiteral("ABCZQP"), QStringLiteral("T"), 7, date, folder.path()).isEmpty());
    // The export for T 7, a challan never saved here, removed the ABC00007.csv written just
    // before.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ChallanTools, TheNextNumberAndTheInvoiceMarkAreCountedPerSeries)
{
    // A series with no challan starts at 1; after T 41 is saved, the next number is 42, while R
    // still gets 1.
    EXPECT_EQ(nextChallanNumber(db, QStringLiteral("T")), 1);
    saveChallan(QStringLiteral("T"), 41, {QStringLiteral("A00000001")});
    EXPECT_EQ(nextChallanNumber(db, QStringLiteral("T")), 42);
    EXPECT_EQ(nextChallanNumber(db, QStringLiteral("R")), 1);
    EXPECT_TRUE(challanExists(db, QStringLiteral("T"), 41));
    EXPECT_FALSE(challanExists(db, QStringLiteral("R"), 41));
    EXPECT_FALSE(invoiceMade(db, QStringLiteral("T"), 41));
    // invoiceMade goes by TChalM status: it turns true once the status is 'T'.
    data::exec(db, QStringLiteral("UPDATE TChalM SET status = 'T'"));
    EXPECT_TRUE(invoiceMade(db, QStringLiteral("T"), 41));
}
