// Every figure of the production and stock reports printed whole and apart
// at the sizes the packing service accepts: a year of 1,040,000 boxes, and
// three boxes of the largest gross a box takes (twelve digits of kg and of
// spools), so that the totals run to thirteen digits. Each printed line's
// figures are checked against the sums read from the table.

#include "../../packing/PackingData.h"
#include "reports/stock/ProductionReports.h"
#include "reports/stock/StockReports.h"
#include "support/Figures.h"

#include "common/Runtime.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::stock;

namespace {

// The day every report is run for. The year's boxes are dated the day before it and the three
// large boxes on it, so a range that starts on Day picks only the large boxes.
const QDate Day(2026, 3, 10);

// A group of figures as text, in the form a report must print them, so that a printed line can be
// matched against them figure by figure. Counts are whole numbers; weights go through kg.
struct Totals {
    QString boxes, spools, net, gross, tare;
};

// Formats a weight with the same pattern the expected figures use for kg, with three places after
// the point.
QString kg(double value)
{
    return Format(value, QStringLiteral("######0.000"));
}

class WholeFigures : public test::PackingTest {
protected:
    // The recursive query makes 1,040,000 rows in one statement, numbered B00000001 upwards. Each
    // row is one spool, gross 2, tare 1 and net 1, so the year comes to 1040000 boxes and spools,
    // 1040000.000 net and tare, and 2080000.000 gross.
    void SetUp() override
    {
        test::PackingTest::SetUp();
        // The year's boxes, packed the day before.
        data::exec(db, QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1040000) "
                           "INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, trwt, ntwt, "
                           "entp, macno, merge) SELECT printf('B%08d', i), ?, 'R', 'M101', '80/34', 'FIRST', 'S', 1, "
                           "2, 1, 1, 'Auto', 'M/C-1', 'T' FROM n"),
                   {data::isoDate(Day.addDays(-1))});
        // Three boxes of the largest gross, packed on the day. The tares are
        // binary fractions, so that every sum is exact.
        const char* tares[] = {"0.5", "0.25", "0.125"};
        // Box i holds 999999999999 - i spools, so the three boxes sum to 2999999999994 spools.
        // Their gross sums to 2999999999997 and their tares to 0.875, so their net is
        // 2999999999996.125.
        for (int i = 0; i < 3; ++i) {
            // The tare is bound twice, once as trwt and once to be taken off the gross for ntwt,
            // so each box's net plus its tare equals its gross.
            data::exec(db,
                       QStringLiteral("INSERT INTO TPacL (boxno, entdt, protp, lot, denno, grade, sz, cops, grwt, "
                                      "trwt, ntwt, entp, macno, merge) VALUES (?, ?, 'R', 'M101', '80/34', 'FIRST', "
                                      "'S', ?, 999999999999, ?, 999999999999 - ?, 'Manual', 'M/C-1', 'T')"),
                       {QStringLiteral("A0000000%1").arg(i + 1), data::isoDate(Day), 999999999999LL - i,
                        QString::fromLatin1(tares[i]).toDouble(), QString::fromLatin1(tares[i]).toDouble()});
        }
    }

    // The condition is appended to the query as it stands, and "1" takes every row. Counts and
    // spools are read as 64-bit integers, so thirteen digits print whole. QString::number on a
    // double would print them with an exponent instead.
    Totals totals(const QString& where) const
    {
        const auto r = data::rows(db, QStringLiteral("SELECT COUNT(*), SUM(cops), SUM(ntwt), SUM(grwt), SUM(trwt) "
                                                     "FROM TPacL WHERE ") +
                                          where);
        return {QString::number(r[0][0].toLongLong()), QString::number(r[0][1].toLongLong()), kg(r[0][2].toDouble()),
                kg(r[0][3].toDouble()), kg(r[0][4].toDouble())};
    }
    // The figures of each of the three large boxes.
    QVector<Totals> largeBoxes() const
    {
        // Index 0 to 2 holds the figures of boxes A00000001 to A00000003, in that order.
        QVector<Totals> out;
        for (int i = 1; i <= 3; ++i) {
            out << totals(QStringLiteral("boxno = 'A0000000%1'").arg(i));
        }
        return out;
    }

    // A from of Day minus one covers both sets of boxes. A from of Day covers only the three large
    // boxes.
    PackingChoices packing(const QDate& from) const
    {
        PackingChoices c;
        c.rows.from = from;
        c.rows.to = Day;
        c.company = QStringLiteral("SHREE YARNS");
        return c;
    }
    // Stock as on Day, which includes every box, since all of them are packed on or before it.
    StockChoices stock() const
    {
        StockChoices c;
        c.date = Day;
        c.company = QStringLiteral("SHREE YARNS");
        return c;
    }
};

// The report is wrapped in a function, so it is written only inside check, under the case's trace.
struct Case {
    std::string name;
    std::function<QByteArray()> run;
    QVector<QStringList> lines; // each a line's figures, as they must be printed
};

// ASSERT_FALSE returns from check itself. A report that prints nothing therefore stops the cases
// after it from running. A report that does print must have, for each expected list, some line
// that test::hasLineWithFigures accepts; on failure, every line's figures are dumped.
void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = test::printedLines(c.run());
        ASSERT_FALSE(lines.isEmpty());
        for (const QStringList& figures : c.lines) {
            EXPECT_TRUE(test::hasLineWithFigures(lines, figures))
                << "no line with the figures " << figures.join(QLatin1Char(' ')).toStdString() << "\n"
                << test::figureDump(lines);
        }
    }
}

TEST_F(WholeFigures, ProductionReportsPrintEveryFigureWholeAndApart)
{
    // In all, 1040003 boxes, 3000001039994 spools and 3000001039996.125 kg net: the thirteen-digit
    // totals.
    const Totals all = totals(QStringLiteral("1"));
    const Totals year = totals(QStringLiteral("boxno LIKE 'B%'"));
    const Totals large = totals(QStringLiteral("boxno LIKE 'A%'"));
    const QVector<Totals> box = largeBoxes();
    // The inner function captures copies of the report kind and the choices, so the choices
    // changed later in this test do not reach earlier cases. A failed Outcome is reported, but its
    // bytes are still checked.
    auto report = [this](ProductionReport r, PackingChoices c) {
        return [this, r, c] {
            PageWriter w(0);
            const Outcome o = writeProductionReport(db, r, c, w);
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            return w.bytes();
        };
    };
    // Each set of choices builds on the one before it. merge is both with mergeChosen set, and
    // tube is merge with tube set as well. largeOnly starts on Day. range also narrows to series
    // A, boxes 1 to 3.
    PackingChoices both = packing(Day.addDays(-1));
    PackingChoices merge = both;
    merge.mergeChosen = true;
    PackingChoices tube = merge;
    tube.tube = true;
    PackingChoices largeOnly = packing(Day);
    PackingChoices range = packing(Day);
    range.boxSeries = QStringLiteral("A");
    range.boxFrom = QStringLiteral("1");
    range.boxTo = QStringLiteral("3");
    // The grand-total line that every production report must print, over all 1040003 boxes.
    const QStringList summary{all.boxes, all.spools, all.net};
    // The date-wise report needs a line for each of the two days and the grand total. Month-wise
    // puts all the boxes under 2026, since both days fall in it. The box lists need the per-box
    // lines and a total over the three large boxes, in the column order of each report.
    std::vector<Case> cases = {
        {"denier-wise", report(ProductionReport::DenierWise, both), {summary}},
        {"grade-wise", report(ProductionReport::GradeWise, both), {summary}},
        {"twist-wise", report(ProductionReport::TwistWise, both), {summary}},
        {"date-wise",
         report(ProductionReport::DateWise, both),
         {{year.boxes, year.spools, year.net}, {large.boxes, large.spools, large.net}, summary}},
        {"month-wise", report(ProductionReport::MonthWise, both), {{QStringLiteral("2026"), all.boxes, all.spools, all.net}, summary}},
        // The line, the merge's total and the grand total.
        {"merge-wise", report(ProductionReport::MergeWise, merge), {summary}},
        {"machine-wise", report(ProductionReport::MachineWise, both), {summary}},
        // All plastic tubes: the paper column's total is 0.
        {"merge-wise with tubes",
         report(ProductionReport::MergeTube, tube),
         {summary, {all.boxes, all.spools, QStringLiteral("0"), all.net}}},
        {"box list 1",
         report(ProductionReport::BoxListOne, largeOnly),
         {{box[0].gross, box[0].spools, box[0].tare, box[0].net},
          {box[2].gross, box[2].spools, box[2].tare, box[2].net},
          {large.boxes, large.gross, large.spools, large.tare, large.net}}},
        {"box list 2",
         report(ProductionReport::BoxListTwo, largeOnly),
         {{box[1].tare, box[1].gross, box[1].net, box[1].spools},
          {large.boxes, large.tare, large.gross, large.net, large.spools}}},
        {"box to box",
         report(ProductionReport::BoxToBox, range),
         {{box[0].spools, box[0].gross, box[0].tare, box[0].net},
          {large.boxes, large.spools, large.gross, large.tare, large.net}}},
    };
    // Every case is run and checked, each under its own name.
    check(cases);
}

TEST_F(WholeFigures, StockReportsPrintEveryFigureWholeAndApart)
{
    // The same four groups of figures as in the production test, read from the same rows.
    const Totals all = totals(QStringLiteral("1"));
    const Totals year = totals(QStringLiteral("boxno LIKE 'B%'"));
    const Totals large = totals(QStringLiteral("boxno LIKE 'A%'"));
    const QVector<Totals> box = largeBoxes();
    auto report = [this](StockReport r, StockChoices c) {
        return [this, r, c] {
            PageWriter w(0);
            const Outcome o = writeStockReport(db, r, c, w);
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
            return w.bytes();
        };
    };
    // Only series A, boxes 1 to 3, which are the three large boxes.
    StockChoices range = stock();
    range.boxSeries = QStringLiteral("A");
    range.boxFrom = QStringLiteral("1");
    range.boxTo = QStringLiteral("3");
    // Only the boxes entered as Manual, which are the three large boxes; the year's boxes are
    // Auto.
    StockChoices manual = stock();
    manual.entryType = QStringLiteral("Manual");
    StockChoices everyType = stock();
    everyType.entryType = QStringLiteral("");
    // In the statement, the opening is the year's boxes, packed before Day, and the packing is the
    // three large boxes. Nothing is dispatched, so that column prints 0 and kg(0). The closing is
    // all the boxes. Box-wise with manual needs a line with the net of A00000002.
    std::vector<Case> cases = {
        {"denier-wise", report(StockReport::DenierWise, stock()), {{all.boxes, all.spools, all.net}}},
        {"merge-wise", report(StockReport::MergeWise, stock()), {{all.boxes, all.net, all.spools}}},
        {"grade-wise", report(StockReport::GradeWise, stock()), {{all.spools, all.boxes, all.net}}},
        {"twist-wise", report(StockReport::TwistWise, stock()), {{all.spools, all.boxes, all.net}}},
        {"date-wise", report(StockReport::DateWise, everyType), {{all.boxes, all.net}}},
        {"box to box", report(StockReport::BoxToBox, range), {{box[0].net}, {box[2].net}, {large.boxes, large.net}}},
        {"box-wise", report(StockReport::BoxWise, manual), {{box[1].net}, {large.boxes, large.net}}},
        // Opening, packed, dispatched (none) and closing, on the line and in
        // the total.
        {"statement",
         report(StockReport::Statement, stock()),
         {{year.boxes, year.net, large.boxes, large.net, all.boxes, all.net},
          {year.boxes, year.net, large.boxes, large.net, QStringLiteral("0"), kg(0), all.boxes, all.net}}},
    };
    // Every stock case is checked in turn.
    check(cases);
}

} // namespace
