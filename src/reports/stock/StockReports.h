#pragma once
// The stock reports of the stock report screen over the boxes in stock at
// the end of a day (Stock): summaries or box lists by denier, merge, grade
// and twist, the box-to-box list, and the daily stock statement of opening
// stock, packing, dispatch and closing stock per merge and grade.
//
// Two more reports have no control on the screen: the list of every box in
// stock (BoxWise) and the stock by merge and denier (DateWise). They are
// written like the others for a caller that asks for them.

#include "common/PageWriter.h"
#include "data/Error.h"
#include "reports/stock/RowSets.h"

#include <QSqlDatabase>
#include <QVector>

namespace mb::stock {

// The stock report screen's choices.
struct StockChoices {
    QDate date;
    QString entryType; // empty: every type (the statement never filters)
    QString company;

    QString denier;
    bool denierBoxes = false;
    QString mergeLot;
    QString mergeGrade;
    bool mergeBoxes = false;
    QString grade; // the grade and twist summaries' filter
    bool gradeBoxes = false;
    bool twistBoxes = false;
    bool twistS = true;
    bool twistZ = true;
    QString boxSeries;
    QString boxFrom;
    QString boxTo = QStringLiteral(" ");
};

enum class StockReport { DenierWise, MergeWise, GradeWise, BoxToBox, Statement, TwistWise, BoxWise, DateWise };

struct StockTicks {
    bool denier = false, merge = false, grade = false, boxToBox = false, statement = false, twist = false;
};

// The reports one SHOW runs, in their order.
QVector<StockReport> stockRun(const StockTicks& ticks);

// The statement that reads a report's rows (the benchmark runs it bare).
Sql stockReportSql(StockReport report, const StockChoices& choices);

// One line of the daily statement: a merge and grade with its figures.
struct StatementRow {
    QString lot;   // empty when the boxes have none
    QString grade; // likewise
    qint64 openingBoxes = 0, packedBoxes = 0, dispatchedBoxes = 0;
    double openingNet = 0, packedNet = 0, dispatchedNet = 0;
    qint64 closingBoxes() const { return openingBoxes + packedBoxes - dispatchedBoxes; }
    double closingNet() const { return openingNet + packedNet - dispatchedNet; }
};
// The statement's rows for day D: every merge and grade that has stock at
// the end of the day before, packing on D or dispatch on D, ordered by
// merge and grade.
QVector<StatementRow> statementRows(const QSqlDatabase& company, const QDate& day);

Outcome writeStockReport(const QSqlDatabase& company, StockReport report, const StockChoices& choices, PageWriter& w);
Outcome runStockReport(const QSqlDatabase& company, StockReport report, const StockChoices& choices, QString* path);

} // namespace mb::stock
