#pragma once
// The production reports of the packing report screen over the boxes packed
// in a period (ProductionRows): summaries by denier, merge, grade, twist,
// date and month, the merge-wise tube report, the machine-wise report, the
// two box lists, and the box-to-box list over every packed box.
//
// Each report reads its rows one at a time and lays them out on the
// page-writer as it goes; runProductionReport() streams it into a new report
// file, so the box list of a whole year is never held in memory.

#include "common/PageWriter.h"
#include "data/Error.h"
#include "reports/stock/RowSets.h"

#include <QSqlDatabase>
#include <QVector>

namespace mb::stock {

// The packing report screen's choices.
struct PackingChoices {
    ProductionSelection rows;
    QString company; // the company name of the page headings

    QString denier;          // denier filter of the denier-wise report
    bool denierBoxes = false; // "Box " of the denier row: a line per box
    QString mergeLot;        // merge filter of the merge- and machine-wise reports
    QString mergeGrade;      // grade filter of the merge- and machine-wise reports
    bool mergeBoxes = false; // "Box " of the merge row
    bool mergeChosen = false; // "Merge Wise" ticked (the merge heading's title and caption)
    bool tube = false;        // "Tube"
    QString grade;           // grade filter of the grade-wise report
    bool gradeBoxes = false;
    bool twistBoxes = false;
    bool twistS = true; // the twists the per-box twist report lists
    bool twistZ = true;
    QString entryType;     // entry type of the box list (empty: all)
    bool typeColumn = false; // "Type": the box list's entry-type column
    QString boxSeries;     // the box-to-box range as typed
    QString boxFrom;
    QString boxTo = QStringLiteral(" ");
};

enum class ProductionReport {
    MachineWise,
    DenierWise,
    MergeWise,
    MergeTube,
    GradeWise,
    DateWise,
    MonthWise,
    BoxToBox,
    TwistWise,
    BoxListOne, // gross, spools, tare, net
    BoxListTwo, // tare, gross, net, spools
};

// The ticked report choices of the screen.
struct PackingTicks {
    bool machine = false, denier = false, merge = false, tube = false, grade = false, date = false, month = false,
         boxToBox = false, twist = false, boxList = false, boxListOne = true;
};

// The reports one SHOW runs, in their order: a ticked box list alone;
// otherwise machine, denier, merge (tube or not), grade, date, month,
// box-to-box, twist.
QVector<ProductionReport> productionRun(const PackingTicks& ticks);

// The statement that reads a report's rows (the benchmark runs it bare).
Sql productionReportSql(ProductionReport report, const PackingChoices& choices);

// Writes the report on `w` (not finished when refused). Refused when there
// is no row, with the report's own words, or when the box range is not
// numbers. Throws DbError.
Outcome writeProductionReport(const QSqlDatabase& company, ProductionReport report, const PackingChoices& choices,
                              PageWriter& w);

// The report streamed into a new report file; *path names it when done.
Outcome runProductionReport(const QSqlDatabase& company, ProductionReport report, const PackingChoices& choices,
                            QString* path);

} // namespace mb::stock
