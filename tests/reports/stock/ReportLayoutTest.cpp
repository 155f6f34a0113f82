// Every production and stock report on the fixture's boxes against its
// golden file, the refusals of an empty result, the page frame at 54 lines
// and the report file that a failed or refused run leaves behind (none).

#include "StockData.h"

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "reports/stock/BoxLists.h"
#include "reports/stock/ReportFrame.h"
#include "support/Golden.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::stock;

namespace {

// A fixture that adds nothing to the StockData fixture. Each test starts from that fixture's db,
// packingChoices() and stockChoices(), and changes only the rows or choices it needs.
class ReportLayout : public test::StockData {};

// Each case runs one production report on the fixture's packing choices, adjusted by the case's
// lambda if it has one. The report's bytes are then compared with a golden file under
// reports/stock/golden/.
TEST_F(ReportLayout, ProductionReportsMatchTheirGoldenFiles)
{
    struct Case {
        const char* golden;
        ProductionReport report;
        // An empty std::function means the fixture's choices are used as they stand. The loop
        // tests it before calling, because calling an empty std::function throws.
        std::function<void(PackingChoices&)> choose;
    };
    const Case cases[] = {
        {"production-denier.txt", ProductionReport::DenierWise, {}},
        {"production-denier-boxes.txt", ProductionReport::DenierWise, [](PackingChoices& c) { c.denierBoxes = true; }},
        {"production-merge.txt", ProductionReport::MergeWise, [](PackingChoices& c) { c.mergeChosen = true; }},
        {"production-merge-tube.txt", ProductionReport::MergeTube,
         [](PackingChoices& c) { c.mergeChosen = c.tube = true; }},
        {"production-machine-boxes.txt", ProductionReport::MachineWise, [](PackingChoices& c) { c.mergeBoxes = true; }},
        {"production-grade.txt", ProductionReport::GradeWise, {}},
        {"production-twist.txt", ProductionReport::TwistWise, {}},
        {"production-date.txt", ProductionReport::DateWise, {}},
        {"production-month.txt", ProductionReport::MonthWise, {}},
        {"production-boxlist-1.txt", ProductionReport::BoxListOne, {}},
        {"production-boxlist-2-type.txt", ProductionReport::BoxListTwo, [](PackingChoices& c) { c.typeColumn = true; }},
        // Over every packed box, whatever the period.
        {"production-box-to-box.txt", ProductionReport::BoxToBox,
         [](PackingChoices& c) {
             // The series is given in lower case and the from number with leading zeros. The
             // golden file fixes which boxes these select.
             c.boxSeries = QStringLiteral("a");
             c.boxFrom = QStringLiteral("0002");
             c.boxTo = QStringLiteral("7");
             // The one-day period in 2020 sits far from the fixture's packing. So the golden
             // output shows that box-to-box selection does not go by the period.
             c.rows.from = c.rows.to = QDate(2020, 1, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each case gets a fresh copy of the fixture's choices, so one case's lambda cannot change
        // the cases after it.
        PackingChoices choices = packingChoices();
        if (c.choose) {
            c.choose(choices);
        }
        Outcome o;
        // The report fills the Outcome through the pointer. ASSERT stops the whole test at the
        // first refused or failed case and prints its message.
        const QByteArray bytes = productionReport(c.report, choices, &o);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        test::expectMatchesGolden(bytes, QStringLiteral("reports/stock/golden/") + QLatin1String(c.golden));
    }
}

// Runs the same pattern as the production test, for stock reports on StockChoices. Only the golden
// file names and the adjusting lambdas differ.
TEST_F(ReportLayout, StockReportsMatchTheirGoldenFiles)
{
    struct Case {
        const char* golden;
        StockReport report;
        std::function<void(StockChoices&)> choose;
    };
    const Case cases[] = {
        {"stock-denier.txt", StockReport::DenierWise, {}},
        {"stock-denier-boxes.txt", StockReport::DenierWise, [](StockChoices& c) { c.denierBoxes = true; }},
        {"stock-merge.txt", StockReport::MergeWise, {}},
        {"stock-grade.txt", StockReport::GradeWise, {}},
        {"stock-twist-s-boxes.txt", StockReport::TwistWise,
         [](StockChoices& c) {
             // Sets the per-box detail with the Z twist turned off, which is the case the golden
             // file name calls twist S with boxes.
             c.twistBoxes = true;
             c.twistZ = false;
         }},
        {"stock-box-to-box.txt", StockReport::BoxToBox,
         [](StockChoices& c) {
             // Unpadded box numbers 1 to 10, with the series as the fixture's stockChoices() sets
             // it.
             c.boxFrom = QStringLiteral("1");
             c.boxTo = QStringLiteral("10");
         }},
        // Every entry type, whatever the type box holds.
        {"stock-statement.txt", StockReport::Statement, [](StockChoices& c) { c.entryType = QStringLiteral("None"); }},
        // The two reports no control offers: every box in stock, and the
        // stock by merge and denier (a box on a challan of the day after
        // and a released one in stock, every entry type).
        {"stock-box-wise.txt", StockReport::BoxWise, {}},
        {"stock-date-wise.txt", StockReport::DateWise, [](StockChoices& c) { c.entryType = QStringLiteral("None"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // A fresh copy of the fixture's stock choices for each case, as in the production loop.
        StockChoices choices = stockChoices();
        if (c.choose) {
            c.choose(choices);
        }
        Outcome o;
        const QByteArray bytes = stockReport(c.report, choices, &o);
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        test::expectMatchesGolden(bytes, QStringLiteral("reports/stock/golden/") + QLatin1String(c.golden));
    }
}

// Each case runs a report on choices that leave nothing to print. The Outcome must be Refused,
// carry that report's own message exactly (case, spelling and outer blanks included) and have that
// report's dialog look.
TEST_F(ReportLayout, EmptyResultsAreRefusedWithTheReportsWords)
{
    struct Case {
        const char* name;
        std::function<Outcome()> run;
        const char* message;
        Outcome::Look look;
    };
    // Builds a deferred run that captures the report and the optional tweak by value, so the Case
    // table can hold it and call it later. The type letter is set before the tweak, so every
    // production case starts with no rows and the tweak can only narrow further.
    auto production = [this](ProductionReport r, std::function<void(PackingChoices&)> choose = {}) {
        return [this, r, choose] {
            PackingChoices c = packingChoices();
            c.rows.typeLetter = QStringLiteral("P"); // no raw-material boxes
            if (choose) {
                choose(c);
            }
            Outcome o;
            productionReport(r, c, &o);
            return o;
        };
    };
    // Unlike production, this calls the tweak unconditionally. Every stock case passes one,
    // because the fixture's stock choices alone do find boxes.
    auto stockAt = [this](StockReport r, std::function<void(StockChoices&)> choose) {
        return [this, r, choose] {
            StockChoices c = stockChoices();
            choose(c);
            Outcome o;
            stockReport(r, c, &o);
            return o;
        };
    };
    // Covers thirteen production refusals and nine stock refusals. The words and look differ from
    // report to report, so each one is pinned separately.
    const Case cases[] = {
        {"denier-wise", production(ProductionReport::DenierWise), "Recors Not Found", Outcome::Look::Critical},
        // Silent before; now it says so.
        {"merge-wise", production(ProductionReport::MergeWise), "Record Not Found", Outcome::Look::Information},
        {"merge tube", production(ProductionReport::MergeTube), "Record Not Found", Outcome::Look::Information},
        {"machine-wise", production(ProductionReport::MachineWise), "Record Not Found", Outcome::Look::Information},
        {"grade-wise", production(ProductionReport::GradeWise), "Record Not Found", Outcome::Look::Information},
        {"twist-wise", production(ProductionReport::TwistWise), "Record Not Found", Outcome::Look::Critical},
        {"date-wise", production(ProductionReport::DateWise), " Record Not Found", Outcome::Look::Information},
        {"month-wise", production(ProductionReport::MonthWise), "Record Not Found", Outcome::Look::Information},
        {"box list", production(ProductionReport::BoxListOne), "Record Not Found", Outcome::Look::Information},
        {"box to box, from above to", production(ProductionReport::BoxToBox,
                                                  [](PackingChoices& c) {
                                                      // From 9 above to 2 is an inverted range. It is
                                                      // refused as an empty result with that report's
                                                      // words, not swapped into 2 to 9.
                                                      c.boxFrom = QStringLiteral("9");
                                                      c.boxTo = QStringLiteral("2");
                                                  }),
         " REcord Not Found", Outcome::Look::Plain},
        {"box to box, letters", production(ProductionReport::BoxToBox,
                                           [](PackingChoices& c) { c.boxFrom = QStringLiteral("1O"); }),
         "A box number is a number of up to eight digits.", Outcome::Look::Exclamation},
        {"stock denier", stockAt(StockReport::DenierWise, [](StockChoices& c) { c.denier = QStringLiteral("9'9"); }),
         "Record Not Found", Outcome::Look::Critical},
        {"stock denier boxes", stockAt(StockReport::DenierWise,
                                       [](StockChoices& c) {
                                           // Sets a denier no box has, together with the per-box
                                           // layout, so the boxes variant of the denier report has
                                           // its own refusal.
                                           c.denier = QStringLiteral("x");
                                           c.denierBoxes = true;
                                       }),
         " Record not found ", Outcome::Look::Critical},
        {"stock merge", stockAt(StockReport::MergeWise, [](StockChoices& c) { c.mergeLot = QStringLiteral("M9"); }),
         "Record not Found ", Outcome::Look::Critical},
        {"stock grade", stockAt(StockReport::GradeWise, [](StockChoices& c) { c.grade = QStringLiteral("X"); }),
         "Record Not Found", Outcome::Look::Information},
        {"stock twist", stockAt(StockReport::TwistWise, [](StockChoices& c) { c.date = QDate(2020, 1, 1); }),
         "Record Not Found..!", Outcome::Look::Critical},
        {"stock box to box", stockAt(StockReport::BoxToBox, [](StockChoices& c) { c.boxFrom = QStringLiteral("2"); }),
         "Record Not Found", Outcome::Look::Information},
        {"stock box-wise, of a type no box has",
         stockAt(StockReport::BoxWise, [](StockChoices& c) { c.entryType = QStringLiteral("None"); }), "Record Not Found",
         Outcome::Look::Information},
        {"stock date-wise, before any packing",
         stockAt(StockReport::DateWise, [](StockChoices& c) { c.date = QDate(2020, 1, 1); }), "Record Not Found",
         Outcome::Look::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the deferred report now, inside the case's trace.
        const Outcome o = c.run();
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QLatin1String(c.message));
        EXPECT_EQ(o.look, c.look);
    }
}

// Renames the fixture's 80/34 denier to one holding a single quote and double quotes, then filters
// by it with a small x. The report still finds it, which shows the filter is passed as a bound
// value and matched here regardless of that letter's case.
TEST_F(ReportLayout, FiltersAreBoundAsTyped)
{
    // The new denier goes in as a bound parameter too, so the stored value holds its quotes as
    // typed.
    data::exec(db, QStringLiteral("UPDATE TPacL SET denno = ? WHERE denno = '80/34'"), {QStringLiteral("80'34 \"X\"")});
    StockChoices c = stockChoices();
    c.denier = QStringLiteral("80'34 \"x\"");
    Outcome o;
    const QByteArray bytes = stockReport(StockReport::DenierWise, c, &o);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_TRUE(bytes.contains("80'34 \"X\"")) << "a quote in a filter selects, it does not break the statement";
    // The fixture's other denier must be left out, so the filter still narrows the output and does
    // not merely pass everything.
    EXPECT_FALSE(bytes.contains("75/36"));
}

// An older build stored some boxes' merge, denier and grade with a blank,
// a tab or a line end at an end ("M101 " beside "M101"): every production
// and stock report, chosen by them or not, and the lists that offer them,
// are those of the same boxes as they print.
TEST_F(ReportLayout, AMergeDenierOrGradeWithOuterBlanksIsOneAsItPrints)
{
    // A case sets either production or stock. choose edits five fields through references, so one
    // lambda can adjust PackingChoices and StockChoices alike, as both have fields of these names.
    struct Case {
        const char* name;
        std::optional<ProductionReport> production;
        std::optional<StockReport> stock;
        std::function<void(QString& denier, QString& lot, QString& lotGrade, QString& grade, bool& boxes)> choose;
    };
    // Changes nothing, so the report lists every group.
    const auto all = [](QString&, QString&, QString&, QString&, bool&) {};
    // Sets only the per-box flag, which run passes as mergeBoxes on both kinds of choices.
    const auto perBox = [](QString&, QString&, QString&, QString&, bool& boxes) { boxes = true; };
    const auto denier = [](QString& d, QString&, QString&, QString&, bool&) { d = QStringLiteral("80/34"); };
    // Selects merge M101 with its grade spelt "1 st", in a case unlike the fixture's stored '1
    // St'.
    const auto merge = [](QString&, QString& l, QString& g, QString&, bool&) {
        l = QStringLiteral("M101");
        g = QStringLiteral("1 st");
    };
    // A grade filter typed with a trailing blank.
    const auto grade = [](QString&, QString&, QString&, QString& g, bool&) { g = QStringLiteral("P.Q. "); };
    const Case cases[] = {
        {"production by denier", ProductionReport::DenierWise, {}, all},
        {"production of a denier", ProductionReport::DenierWise, {}, denier},
        {"production by merge", ProductionReport::MergeWise, {}, all},
        {"production of a merge and grade", ProductionReport::MergeWise, {}, merge},
        {"production by merge, boxes", ProductionReport::MergeWise, {}, perBox},
        {"production by machine", ProductionReport::MachineWise, {}, all},
        {"production by grade", ProductionReport::GradeWise, {}, all},
        {"production of a grade", ProductionReport::GradeWise, {}, grade},
        {"production box list", ProductionReport::BoxListOne, {}, all},
        {"stock by denier", {}, StockReport::DenierWise, all},
        {"stock of a denier", {}, StockReport::DenierWise, denier},
        {"stock by merge", {}, StockReport::MergeWise, all},
        {"stock of a merge and grade", {}, StockReport::MergeWise, merge},
        {"stock by grade", {}, StockReport::GradeWise, all},
        {"stock of a grade", {}, StockReport::GradeWise, grade},
        {"stock box list", {}, StockReport::BoxWise, all},
        {"stock by merge and denier", {}, StockReport::DateWise, all},
        {"daily statement", {}, StockReport::Statement, all},
    };
    // For production, mergeChosen follows whether a lot was set. The merge filter is then ticked
    // only in the cases that name a lot, and unticked for all and perBox.
    const auto run = [this](const Case& c) {
        if (c.production) {
            PackingChoices p = packingChoices();
            c.choose(p.denier, p.mergeLot, p.mergeGrade, p.grade, p.mergeBoxes);
            p.mergeChosen = !p.mergeLot.isEmpty();
            return productionReport(*c.production, p);
        }
        StockChoices k = stockChoices();
        c.choose(k.denier, k.mergeLot, k.mergeGrade, k.grade, k.mergeBoxes);
        return stockReport(*c.stock, k);
    };
    // The three box columns whose offered value lists must also stay the same after the padding
    // below.
    const BoxColumn lists[] = {BoxColumn::Denier, BoxColumn::Lot, BoxColumn::Grade};
    QList<QByteArray> asPrinted;
    // First pass, on clean data: records each report's bytes. Each must be non-empty, so the later
    // equality cannot hold just because both runs print nothing.
    for (const Case& c : cases) {
        asPrinted << run(c);
        EXPECT_FALSE(asPrinted.last().isEmpty()) << c.name;
    }
    QList<QStringList> offered;
    for (const BoxColumn l : lists) {
        offered << boxColumnValues(db, l);
    }

    // Boxes 1, 3 and 8 of series A get a trailing blank on the lot, a leading blank on the denier
    // and a trailing tab on the grade.
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = lot || ' ', denno = ' ' || denno, grade = grade || char(9) "
                                  "WHERE boxno IN ('A00000001', 'A00000003', 'A00000008')"));
    // Two more boxes get a leading line feed on the lot and a leading blank on the grade. This
    // makes both ends and three kinds of blank show up somewhere in the data.
    data::exec(db, QStringLiteral("UPDATE TPacL SET lot = char(10) || lot, grade = ' ' || grade "
                                  "WHERE boxno IN ('A00000002', 'B00000010')"));
    // Second pass: every report must print byte for byte what it printed before the padding.
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(run(cases[i]), asPrinted[i]);
    }
    // The offered lists must also be unchanged, so padded and unpadded values still show up once
    // each, as they print.
    for (qsizetype i = 0; i < std::ssize(lists); ++i) {
        SCOPED_TRACE(int(i));
        EXPECT_EQ(boxColumnValues(db, lists[i]), offered[i]);
    }
}

// A box list of a long period reads the boxes along their numbers instead
// of finding them by packing date: the same boxes, in the same order, the
// type and series still chosen.
TEST_F(ReportLayout, ABoxListOfALongPeriodListsTheSameBoxes)
{
    // Saved last but first in number; one of another production type.
    data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, trwt, "
                                  "ntwt, entp) VALUES ('A00000000', ?, 'R', 'M101', '80/34', '1 St', 'S', 24, 30, 6.54, "
                                  "23.46, 'Manual'), ('A00000011', ?, 'P', 'M101', '80/34', '1 St', 'S', 24, 30, 6.54, "
                                  "23.46, 'Manual')"),
               QVariantList{data::isoDate(test::reportDay()), data::isoDate(test::reportDay())});
    // Runs for all series, and for series A given in lower case. Series B's box B00000010 then
    // decides which one the list honours.
    for (const QString series : {QStringLiteral("ALL"), QStringLiteral("a")}) {
        SCOPED_TRACE(series.toStdString());
        PackingChoices shortPeriod = packingChoices();
        shortPeriod.rows.series = series;
        // The copy differs only in starting 300 days earlier. The two ASSERTs prove the short
        // period reads by date and the long one by box number, so both code paths really run.
        PackingChoices longPeriod = shortPeriod;
        longPeriod.rows.from = shortPeriod.rows.from.addDays(-300);
        ASSERT_FALSE(readsInBoxOrder(shortPeriod.rows));
        ASSERT_TRUE(readsInBoxOrder(longPeriod.rows));
        for (const ProductionReport report : {ProductionReport::BoxListOne, ProductionReport::BoxListTwo}) {
            const QByteArray expected = productionReport(report, shortPeriod);
            // Box A00000000, inserted above, sorts first by number. Box A00000011, of production
            // type P, must stay out. B00000010 appears only when all series are asked for.
            ASSERT_TRUE(expected.contains("A00000000"));
            EXPECT_FALSE(expected.contains("A00000011"));
            EXPECT_EQ(expected.contains("B00000010"), series == QLatin1String("ALL"));
            QByteArray listed = productionReport(report, longPeriod);
            // The long period's start date prints in the report's heading. Swapping it for the
            // short period's date leaves the box lines as the only thing compared.
            listed.replace(shortDate(longPeriod.rows.from).toLatin1(), shortDate(shortPeriod.rows.from).toLatin1());
            EXPECT_EQ(listed, expected);
        }
    }
}

// 54 lines fill a page: the footer and a new heading come before the
// closing block, whose trailer then names page 2; 55 put one line there.
TEST_F(ReportLayout, FiftyFourLinesFillAPage)
{
    // Inserts C00000010 to C00000063, with the number zero-padded to eight digits. That is exactly
    // 54 boxes in stock, all in one box-to-box range.
    for (int n = 10; n <= 63; ++n) {
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, "
                                      "trwt, ntwt, t, chano) VALUES (?, '2026-03-01', 'R', 'M101', '80/34', '1 St', "
                                      "'S', 24, 30, 6.54, 23.46, 'F', 0)"),
                   {QStringLiteral("C%1").arg(n, 8, 10, QLatin1Char('0'))});
    }
    StockChoices c = stockChoices();
    c.boxSeries = QStringLiteral("C");
    c.boxFrom = QStringLiteral("10");
    c.boxTo = QStringLiteral("63");
    // The page footer is 50 dashes, then "  Page : 1", six blanks and a form feed. The page is
    // checked to end exactly so.
    const QString footer = QString(50, QLatin1Char('-')) + QStringLiteral("  Page : 1      \f");
    const QByteArray full = stockReport(StockReport::BoxToBox, c);
    const QList<QByteArray> pages = full.split('\f');
    // Splitting on the two form feeds gives three parts. The first holds page 1 with the 54 boxes,
    // the second holds page 2 with the closing block, and the third holds the trailer's line end.
    ASSERT_EQ(pages.size(), 3); // two pages and what follows the last form feed
    EXPECT_TRUE(pages[0].contains("C00000063")) << "the 54th box on page 1";
    EXPECT_TRUE((pages[0] + '\f').endsWith(footer.toLatin1()));
    // The footer's line end opens page 2, the trailer's follows the report.
    EXPECT_EQ(pages[0].count("\r\n"), 7 + 54);
    // Page 2 holds the footer's line end (1), a new heading (7) and the closing block (3), with no
    // box lines.
    EXPECT_EQ(pages[1].count("\r\n"), 1 + 7 + 3);
    EXPECT_TRUE(pages[1].startsWith("\r\n"));
    EXPECT_TRUE(pages[1].endsWith("\r\nReport Over--- Page No : 2"));
    EXPECT_EQ(pages[2], QByteArray("\r\n"));

    // A 55th box in the same range, with only the columns the list needs.
    data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, ntwt, cops) VALUES ('C00000064', "
                                  "'2026-03-01', 'R', 'M101', 1, 1)"));
    c.boxTo = QStringLiteral("64");
    const QList<QByteArray> more = stockReport(StockReport::BoxToBox, c).split('\f');
    ASSERT_EQ(more.size(), 3);
    // The one extra box now prints on page 2, so the count goes from 1 + 7 + 3 to 1 + 7 + 1 + 3 =
    // 12.
    EXPECT_EQ(more[1].count("\r\n"), 1 + 7 + 1 + 3);
}

// After a year ending the boxes in stock are the carried ones ("@A000005"):
// both box-to-box lists show them by their six digits and their series.
TEST_F(ReportLayout, BoxToBoxListsShowTheBoxesCarriedOver)
{
    // Carried boxes are named by @, a series letter and six digits. The same number 5 exists in
    // series A and B, so the series must be matched too.
    for (const char* box : {"@A000005", "@A000006", "@B000005"}) {
        data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, "
                                      "trwt, ntwt, t, chano) VALUES (?, '2026-03-01', 'R', 'M101', '80/34', '1 St', "
                                      "'S', 24, 30, 6.54, 23.46, 'F', 0)"),
                   {QString::fromLatin1(box)});
    }
    StockChoices c = stockChoices();
    c.boxSeries = QStringLiteral("A");
    c.boxFrom = QStringLiteral("5");
    // The range 5 to 6 of series A must find both carried A boxes, given as unpadded numbers, and
    // leave out @B000005.
    c.boxTo = QStringLiteral("6");
    const QByteArray stock = stockReport(StockReport::BoxToBox, c);
    EXPECT_TRUE(stock.contains("@A000005"));
    EXPECT_TRUE(stock.contains("@A000006"));
    EXPECT_FALSE(stock.contains("@B000005"));

    PackingChoices p = packingChoices();
    // The production list is given the series as lower case "b". It must still find @B000005 and
    // not the A box of the same number.
    p.boxSeries = QStringLiteral("b");
    p.boxFrom = QStringLiteral("5");
    p.boxTo = QStringLiteral("5");
    const QByteArray production = productionReport(ProductionReport::BoxToBox, p);
    EXPECT_TRUE(production.contains("@B000005"));
    EXPECT_FALSE(production.contains("@A000005"));
}

// Points the global temporary directory at a subfolder of a QTemporaryDir. files() then sees only
// what these tests leave, and the folder goes away with the fixture.
class ReportFiles : public ReportLayout {
protected:
    QTemporaryDir work;
    void SetUp() override
    {
        ReportLayout::SetUp();
        globals().TempDir = QDir(work.path()).filePath(QStringLiteral("TempDir"));
    }
    // Lists files only, not subfolders, in whatever directory globals().TempDir names at the time
    // of the call.
    QStringList files() const { return QDir(globals().TempDir).entryList(QDir::Files); }
};

TEST_F(ReportFiles, ADoneReportIsItsFileAndARefusedOrFailedOneLeavesNone)
{
    QString path;
    // A completed statement leaves exactly one file, and its name is the one returned through
    // path. Its bytes, read back, must equal the golden statement's.
    ASSERT_TRUE(runStockReport(db, StockReport::Statement, stockChoices(), &path).ok());
    EXPECT_EQ(files(), QStringList{QFileInfo(path).fileName()});
    test::expectMatchesGolden(readReportBytes(path), QStringLiteral("reports/stock/golden/stock-statement.txt"));
    // Removed so the refused and failed runs below start from an empty folder.
    QFile::remove(path);

    PackingChoices c = packingChoices();
    // Type P has no boxes in the fixture, so the box list is refused. The path must stay empty and
    // no file may be written.
    c.rows.typeLetter = QStringLiteral("P");
    QString none;
    EXPECT_FALSE(runProductionReport(db, ProductionReport::BoxListOne, c, &none).ok());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(files().isEmpty());

    // A failure half way (after a page has gone to the file) removes it.
    EXPECT_THROW(runReport(
                     [](PageWriter& w) -> Outcome {
                         // Writes 200 lines, starting a new page after the 60th, 120th and 180th.
                         // Pages have then reached the file before the throw.
                         for (int i = 0; i < 200; ++i) {
                             w.line(QStringLiteral("x"));
                             if (i % 60 == 59) {
                                 w.newPage();
                             }
                         }
                         // The DbError must pass out of runReport unchanged, as EXPECT_THROW
                         // checks, and the partly written file must be gone.
                         throw data::DbError(data::DbError::Kind::Failed, QStringLiteral("disk gone"));
                     },
                     &none),
                 data::DbError);
    EXPECT_TRUE(files().isEmpty());
}

} // namespace

namespace {

// A group whose boxes have no spool count or net weight sums to zero, not
// to an empty figure.
TEST_F(ReportLayout, SumsOverNothingAreZero)
{
    // A box with no spool count, weights or net weight. Its group's sums have nothing to add.
    data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz) VALUES "
                                  "('D00000001', '2026-03-09', 'R', 'M9', '9/9', 'X', 'S')"));
    StockChoices c = stockChoices();
    c.denier = QStringLiteral("9/9");
    const QByteArray stockBytes = stockReport(StockReport::DenierWise, c);
    // Builds the expected stock line by placing each text at its offset. The denier goes at 5, the
    // count 1 and the spools 0 in ten-place cells at 17 and 30, the size at 42 and the net weight
    // 0.000 in a ten-place cell at 52.
    QString line = at(QString(), 5, QStringLiteral("9/9"));
    line = at(line, 17, right(QStringLiteral("1"), 10));
    line = at(line, 30, right(QStringLiteral("0"), 10));
    line = at(line, 42, QStringLiteral("S"));
    line = at(line, 52, right(QStringLiteral("0.000"), 10));
    // The line must appear whole with its line end, so a blank or shifted cell fails the match. On
    // failure the whole report prints.
    EXPECT_TRUE(stockBytes.contains(line.toLatin1() + "\r\n")) << stockBytes.constData();

    PackingChoices p = packingChoices();
    p.denier = QStringLiteral("9/9");
    // The same denier in the production denier-wise report, whose layout places the zeros
    // differently.
    const QByteArray productionBytes = productionReport(ProductionReport::DenierWise, p);
    // Spools "0" ending at column 49, the net weight "0.000" at 65 to 74.
    EXPECT_TRUE(productionBytes.contains("         0" + QByteArray(15, ' ') + "     0.000\r\n"))
        << productionBytes.constData();
}

} // namespace
