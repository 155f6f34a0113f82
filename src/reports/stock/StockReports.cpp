/*
 * Builds the SQL for each stock report and prints its pages. stockReportSql chooses a statement
 * over the Stock row set, or over TPacL directly for the date-wise report and the statement. The
 * report writers run that statement through forEachRow, lay each row out at fixed columns, and
 * keep running totals for the closing TOTAL line. stockRun turns the screen's ticks into an
 * ordered list of reports. runStockReport runs one report into a page writer and passes it the
 * output path.
 */
#include "reports/stock/StockReports.h"

#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "reports/stock/ReportFrame.h"

namespace mb::stock {

namespace {

// The statement's values are bound by position. They are concatenated in text order: the CTE's
// dates first, then the WHERE filters, so each `?` meets its own value.
Sql fromStock(const StockChoices& c, const QString& select, const Where& where, const QString& tail)
{
    return stockRows(c.date, c.entryType) + Sql{select + QStringLiteral(" FROM Stock"), {}} + where.sql +
           Sql{tail, {}};
}

// A summary grouped by `groupBy`'s keys as stored, summed again by them as
// they print (regrouped).
Sql fromPrinted(const StockChoices& c, const QString& select, const Where& where, const QString& groupBy,
                const QList<Regroup>& parts, const QString& order)
{
    // The grouping runs on the stored keys, so it can follow their index. regrouped then merges
    // groups whose keys print alike, such as "M101 " and M101.
    return regrouped(stockRows(c.date, c.entryType),
                     Sql{select + QStringLiteral(" FROM Stock"), {}} + where.sql + Sql{groupBy, {}}, parts, order);
}

std::function<void(PageWriter&)> heading(const StockChoices& c, const QString& title, const QString& caption)
{
    return sevenLineHeading(c.company, title, caption);
}

QString dated(const StockChoices& c, const QString& title)
{
    return title + shortDate(c.date);
}

// The four summaries and their box lists. Summary rows: boxes, net,
// spools, then the report's keys; box-list rows: boxno, net, spools, keys.
Outcome denierWise(const QSqlDatabase& db, const StockChoices& c, PageWriter& w)
{
    // A summary row is boxes, net, spools, denier, twist. A box-list row (denierBoxes) is boxno,
    // ntwt, cops, pdenno, sz. So column 0 is a count in one mode and a box number in the other,
    // and the same layout prints either.
    ReportPages pages(w, FooterStyle::Stock,
                      heading(c, dated(c, QStringLiteral("Denier Wise Stock Report, Date : ")),
                              QStringLiteral("     Denier       Tot Box          Spool  SZ          Net Weight")));
    Sums sums;
    // Keys: denier, twist.
    const qint64 n = forEachRow(db, stockReportSql(StockReport::DenierWise, c), [&](const data::RowCursor& q) {
        QString line = at(QString(), 5, q.text(3));
        // The column 0 figure starts at 15 for a box number and at 17 for a box count.
        line = at(line, c.denierBoxes ? 15 : 17, right(Format(q.text(0), QStringLiteral("######0")), 10));
        line = at(line, 30, right(count(q.integer(2)), 10));
        if (!q.text(4).isEmpty()) {
            line = at(line, 42, q.text(4));
        }
        line = at(line, 52, right(weight(q.real(1)), 10));
        pages.counted(line);
        // In box-list mode each row is a single box, so it counts 1. In summary mode, column 0
        // already holds the group's box count.
        sums.boxes += c.denierBoxes ? 1 : q.integer(0);
        sums.spools += q.integer(2);
        sums.net += q.real(1);
    });
    // Nothing was printed yet. The report ends with its not-found message, whose wording depends
    // on the mode.
    if (n == 0) {
        return notFound(c.denierBoxes ? QStringLiteral(" Record not found ") : QStringLiteral("Record Not Found"),
                        EmptyLook::Critical);
    }
    QString total = at(QString(), 5, controlText(PrtBoldOn) + QStringLiteral("TOTAL "));
    total = at(total, 17, right(plain(sums.boxes), 10));
    total = at(total, 32, right(plain(sums.spools), 10));
    // The net total sits at 48 under a box list and at 52 under a summary.
    total = at(total, c.denierBoxes ? 48 : 52, right(weight(sums.net.value()), 12)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

Outcome mergeWise(const QSqlDatabase& db, const StockChoices& c, PageWriter& w)
{
    ReportPages pages(
        w, FooterStyle::Stock,
        heading(c, dated(c, QStringLiteral("Merge Wise Stock Report, Date : ")),
                QStringLiteral("     Merge No  Denier            Box    Net Weight   Grade       Sz      Spool")));
    Sums sums;
    // Keys: lot, denier, grade, twist.
    const qint64 n = forEachRow(db, stockReportSql(StockReport::MergeWise, c), [&](const data::RowCursor& q) {
        // The keys lot, denier, grade and twist follow the three figures in columns 3 to 6. An
        // empty twist leaves its column blank.
        QString line = at(QString(), 5, q.text(3));
        line = at(line, 15, q.text(4));
        line = at(line, 27, right(Format(q.text(0), QStringLiteral("######0")), 10));
        line = at(line, 40, right(weight(q.real(1)), 10));
        line = at(line, 53, q.text(5));
        if (!q.text(6).isEmpty()) {
            line = at(line, 65, q.text(6));
        }
        line = at(line, 68, right(plain(q.integer(2)), 10));
        pages.counted(line);
        sums.boxes += c.mergeBoxes ? 1 : q.integer(0);
        sums.spools += q.integer(2);
        sums.net += q.real(1);
    });
    if (n == 0) {
        return notFound(c.mergeBoxes ? QStringLiteral(" Record not found ") : QStringLiteral("Record not Found "),
                        EmptyLook::Critical);
    }
    QString total = at(QString(), 5, controlText(PrtBoldOn) + QStringLiteral("TOTAL "));
    total = at(total, 33, right(plain(sums.boxes), 6));
    total = at(total, 40, right(weight(sums.net.value()), 12));
    total = at(total, 67, right(plain(sums.spools), 10)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

// The grade and twist reports share their lines: key at 5, spools at 15,
// twist at 30 (grade report), boxes at 35, net at 50.
Outcome gradeOrTwist(const QSqlDatabase& db, const StockChoices& c, bool grade, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Stock,
                      grade ? heading(c, dated(c, QStringLiteral("Grade Wise Stock Report, Date : ")),
                                      QStringLiteral("     Grade          Spool     Sz    Total Box     Net Weight"))
                            : heading(c, dated(c, QStringLiteral("SZ Wise Stock Report, Date : ")),
                                      QStringLiteral("     SZ             Spool           Total Box     Net Weight")));
    // Only the Box option of the report being printed decides whether a row counts as one box or
    // as its group's count.
    const bool boxes = grade ? c.gradeBoxes : c.twistBoxes;
    Sums sums;
    // Keys: grade, twist (grade report) or twist.
    const qint64 n =
        forEachRow(db, stockReportSql(grade ? StockReport::GradeWise : StockReport::TwistWise, c), [&](const data::RowCursor& q) {
            QString line = at(QString(), 5, q.text(3));
            line = at(line, 15, right(count(q.integer(2)), 10));
            // The twist prints only in the grade report. In the twist report, column 4 does not
            // exist, because its rows end at sz.
            if (grade && !q.text(4).isEmpty()) {
                line = at(line, 30, q.text(4));
            }
            line = at(line, 35, right(Format(q.text(0), QStringLiteral("######0")), 10));
            line = at(line, 50, right(weight(q.real(1)), 10));
            pages.counted(line);
            sums.boxes += boxes ? 1 : q.integer(0);
            sums.spools += q.integer(2);
            sums.net += q.real(1);
        });
    if (n == 0) {
        // An empty grade report shows an information message. An empty twist report shows a
        // critical one with its own wording.
        return grade ? notFound(QStringLiteral("Record Not Found"), EmptyLook::Information)
                     : notFound(QStringLiteral("Record Not Found..!"), EmptyLook::Critical);
    }
    QString total = at(QString(), 5, QStringLiteral("TOTAL "));
    total = at(total, 15, right(plain(sums.spools), 10));
    total = at(total, 35, right(plain(sums.boxes), 10));
    total = at(total, 48, right(weight(sums.net.value()), 12));
    closeWith(pages, bold(total));
    return Outcome::done();
}

// The box-to-box list and the list of every box in stock: a line per box
// under the title, and the count and net weight of the boxes listed.
Outcome stockBoxes(const QSqlDatabase& db, const StockChoices& c, StockReport report, const QString& title,
                   PageWriter& w)
{
    QString caption = at(QString(), 5, QStringLiteral("Box No"));
    caption = at(caption, 15, QStringLiteral("Nett."));
    caption = at(caption, 28, QStringLiteral("Grade"));
    caption = at(caption, 38, QStringLiteral("Merge"));
    caption = at(caption, 48, QStringLiteral("Denier"));
    ReportPages pages(w, FooterStyle::Stock, heading(c, title, caption));
    qint64 boxes = 0;
    PrintedSum net(3); // kg, as the lines print them
    // Every box in stock can be most of a year's: the lines are laid out
    // as the production box lists lay theirs.
    LineText line;
    FigureTexts figures;
    QString grade, lot, denier;
    QString storedGrade, storedLot, storedDenier;
    // Rows: boxno, net, grade, lot, denier, as stored; printed as they print.
    forEachRow(db, stockReportSql(report, c), [&](const data::RowCursor& q) {
        line.clear();
        line.apart(5, q.text(0));
        line.apart(15, figures.weight(q.real(1), 10));
        // Each printed column keeps its own pair of strings across rows, passed to printedText
        // with the row's column index.
        line.apart(28, printedText(q, 2, storedGrade, grade));
        line.apart(38, printedText(q, 3, storedLot, lot));
        line.apart(48, printedText(q, 4, storedDenier, denier));
        pages.counted(line.text());
        ++boxes;
        net += q.real(1);
    });
    if (boxes == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    QString total = controlText(PrtBoldOn) + QStringLiteral("TOTAL ");
    total = at(total, 8, right(plain(boxes), 6));
    total = at(total, 15, right(weight(net.value()), 12)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

Outcome boxToBox(const QSqlDatabase& db, const StockChoices& c, PageWriter& w)
{
    QString refusal;
    const auto range = parseBoxRange(c.boxSeries, c.boxFrom, c.boxTo, &refusal);
    // A malformed range stops the report here with the parser's reason, before any query runs.
    if (!range) {
        return Outcome::refused(refusal, QString(), Outcome::Look::Exclamation);
    }
    // The title shows the parsed numbers, not the typed text. For example, a blank To box reads as
    // 0.
    const QString title = QStringLiteral("Box Wise Stock Report From Boxno : ") + Str(double(range->from)) +
                          QStringLiteral(" to ") + Str(double(range->to)) + QStringLiteral("  Date : ") +
                          shortDate(c.date);
    return stockBoxes(db, c, StockReport::BoxToBox, title, w);
}

// The boxes in stock by merge and denier.
Outcome dateWise(const QSqlDatabase& db, const StockChoices& c, PageWriter& w)
{
    QString caption = at(QString(), 5, QStringLiteral("Deneir"));
    caption = at(caption, 15, QStringLiteral("Merge"));
    caption = at(caption, 35, QStringLiteral("Total Box"));
    caption = at(caption, 55, QStringLiteral("Nett Wt."));
    ReportPages pages(w, FooterStyle::Stock,
                      heading(c, dated(c, QStringLiteral("Date Wise Stock Report, Date : ")), caption));
    Sums sums;
    // Rows: boxes, net, merge, denier.
    const qint64 n = forEachRow(db, stockReportSql(StockReport::DateWise, c), [&](const data::RowCursor& q) {
        QString line = at(QString(), 5, q.text(3));
        line = at(line, 15, q.text(2));
        // Here column 0 is always a group count, so it is formatted as a number with at most five
        // digits, right-aligned in 7.
        line = at(line, 35, right(Format(double(q.integer(0)), QStringLiteral("####0")), 7));
        line = at(line, 55, right(weight(q.real(1)), 10));
        pages.counted(line);
        sums.boxes += q.integer(0);
        sums.net += q.real(1);
    });
    if (n == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    QString total = at(QString(), 5, controlText(PrtBoldOn) + QStringLiteral("TOTAL "));
    total = at(total, 38, right(plain(sums.boxes), 6));
    total = at(total, 55, right(weight(sums.net.value()), 12)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

// The statement: 115 condensed columns.
Outcome statement(const QSqlDatabase& db, const StockChoices& c, PageWriter& w)
{
    // All rows are read before any page is written. The heading and the totals are built from
    // them.
    const QVector<StatementRow> rows = statementRows(db, c.date);
    const QString wide = rule(115);
    QString groups = at(QString(), 28, QStringLiteral("Opening Stock"));
    groups = at(groups, 53, QStringLiteral("Packing"));
    groups = at(groups, 77, QStringLiteral("Dispatch"));
    groups = at(groups, 99, QStringLiteral("Closing Stock"));
    QString captions;
    for (auto [column, caption] : {std::pair{1, "Merge No"}, {12, "Grade"}, {26, "Tt.Box"}, {36, "Net Weight"},
                                   {49, "Tt.Box"}, {59, "Net Weight"}, {72, "Tt.Box"}, {82, "Net Weight"},
                                   {95, "Tt.Box"}, {105, "Net Weight"}}) {
        captions = at(captions, column, QString::fromLatin1(caption));
    }
    // This heading turns condensed print on. The last rule line below turns it off, so the
    // 115-column body prints inside that pair.
    ReportPages pages(w, FooterStyle::Stock, [&](PageWriter& p) {
        p.lines({blankLine50(), doubleWidth(c.company), QString(),
                 bold(QStringLiteral("Merge Wise Stock Report, Date : ") + shortDate(c.date)),
                 controlText(PrtCondensedOn) + wide, groups, wide, captions, wide});
    });
    StatementRow total;
    // The weights as the lines print them: opening, packed, dispatched and
    // closing.
    PrintedSum nets[4] = {PrintedSum(3), PrintedSum(3), PrintedSum(3), PrintedSum(3)};
    // Each figure pair puts boxes right-aligned in 9 at `column`, then net right-aligned in 12 ten
    // columns further on.
    auto figures = [](QString line, int column, qint64 boxes, double net) {
        line = at(line, column, right(count(boxes), 9));
        return at(line, column + 10, right(weight(net), 12));
    };
    for (const StatementRow& r : rows) {
        QString line = at(QString(), 1, r.lot);
        line = at(line, 12, r.grade);
        // Opening, packed and dispatched figures stay blank when their box count is zero. The
        // closing pair always prints, even when it is 0.
        if (r.openingBoxes != 0) {
            line = figures(line, 23, r.openingBoxes, r.openingNet);
        }
        if (r.packedBoxes != 0) {
            line = figures(line, 46, r.packedBoxes, r.packedNet);
        }
        if (r.dispatchedBoxes != 0) {
            line = figures(line, 68, r.dispatchedBoxes, r.dispatchedNet);
        }
        // Closing is derived, not read: opening plus packed minus dispatched. For example, 10 + 3
        // − 4 prints 9 boxes.
        line = at(line, 91, right(count(r.closingBoxes()), 9));
        line = at(line, 101, right(weight(r.closingNet()), 12));
        pages.counted(line);
        total.openingBoxes += r.openingBoxes;
        total.packedBoxes += r.packedBoxes;
        total.dispatchedBoxes += r.dispatchedBoxes;
        nets[0] += r.openingNet;
        nets[1] += r.packedNet;
        nets[2] += r.dispatchedNet;
        nets[3] += r.closingNet();
    }
    QString line = at(QString(), 1, controlText(PrtBoldOn) + QStringLiteral("TOTAL "));
    // The closing box total is derived from the summed opening, packed and dispatched counts. The
    // closing net is the printed sum of each line's closing net.
    const std::pair<qint64, double> columns[] = {{total.openingBoxes, nets[0].value()},
                                                 {total.packedBoxes, nets[1].value()},
                                                 {total.dispatchedBoxes, nets[2].value()},
                                                 {total.closingBoxes(), nets[3].value()}};
    const int starts[] = {25, 48, 71, 93};
    for (int i = 0; i < 4; ++i) {
        line = at(line, starts[i], right(plain(columns[i].first), 9));
        line = at(line, starts[i] + 10, right(weight(columns[i].second), 12));
    }
    pages.line(wide);
    pages.line(line + controlText(PrtBoldOff));
    pages.line(wide + controlText(PrtCondensedOff));
    pages.finish();
    return Outcome::done();
}

} // namespace

QVector<StockReport> stockRun(const StockTicks& t)
{
    QVector<StockReport> run;
    // The run follows this fixed order, whatever the order of ticking. BoxWise and DateWise have
    // no tick, so they never appear in a run.
    const std::pair<bool, StockReport> order[] = {{t.denier, StockReport::DenierWise},
                                                  {t.merge, StockReport::MergeWise},
                                                  {t.grade, StockReport::GradeWise},
                                                  {t.boxToBox, StockReport::BoxToBox},
                                                  {t.statement, StockReport::Statement},
                                                  {t.twist, StockReport::TwistWise}};
    for (const auto& [ticked, report] : order) {
        if (ticked) {
            run << report;
        }
    }
    return run;
}

Sql stockReportSql(StockReport report, const StockChoices& c)
{
    // COALESCE makes a group whose boxes have no weights or spools sum to 0 rather than NULL.
    const QString sums = QStringLiteral("COUNT(boxno), COALESCE(SUM(ntwt), 0), COALESCE(SUM(cops), 0)");
    const QString perBox = QStringLiteral("boxno, ntwt, cops");
    Where where;
    switch (report) {
    case StockReport::DenierWise:
        where.addIf(c.denier, QStringLiteral("pdenno = ?"));
        // Each report has two forms. A box list comes straight from Stock, ordered by box number.
        // A summary goes through fromPrinted, where `parts` names the role of each selected
        // column. The trailing "4, 5" orders by the printed keys.
        return c.denierBoxes
                   ? fromStock(c, QStringLiteral("SELECT %1, pdenno, sz").arg(perBox), where,
                               QStringLiteral(" ORDER BY boxno"))
                   : fromPrinted(c, QStringLiteral("SELECT %1, denno, sz").arg(sums), where,
                                 QStringLiteral(" GROUP BY denno, sz"),
                                 {Regroup::Sum, Regroup::Sum, Regroup::Sum, Regroup::Printed, Regroup::Key},
                                 QStringLiteral("4, 5"));
    case StockReport::MergeWise:
        where.addIf(c.mergeLot, QStringLiteral("plot = ?"));
        where.addIf(c.mergeGrade, QStringLiteral("pgrade = ?"));
        return c.mergeBoxes ? fromStock(c, QStringLiteral("SELECT %1, plot, pdenno, pgrade, sz").arg(perBox), where,
                                        QStringLiteral(" ORDER BY boxno"))
                            : fromPrinted(c, QStringLiteral("SELECT %1, lot, denno, grade, sz").arg(sums), where,
                                          QStringLiteral(" GROUP BY lot, denno, grade, sz"),
                                          {Regroup::Sum, Regroup::Sum, Regroup::Sum, Regroup::Printed,
                                           Regroup::Printed, Regroup::Printed, Regroup::Key},
                                          QStringLiteral("4, 5, 6, 7"));
    case StockReport::GradeWise:
        where.addIf(c.grade, QStringLiteral("pgrade = ?"));
        return c.gradeBoxes ? fromStock(c, QStringLiteral("SELECT %1, pgrade, sz").arg(perBox), where,
                                        QStringLiteral(" ORDER BY boxno"))
                            : fromPrinted(c, QStringLiteral("SELECT %1, grade, sz").arg(sums), where,
                                          QStringLiteral(" GROUP BY grade, sz"),
                                          {Regroup::Sum, Regroup::Sum, Regroup::Sum, Regroup::Printed, Regroup::Key},
                                          QStringLiteral("4, 5"));
    case StockReport::TwistWise:
        if (c.twistBoxes) {
            // S or Z filters the box list only when exactly one of them is ticked. With both
            // ticked, or neither, every twist is listed.
            if (c.twistS != c.twistZ) {
                where.add(QStringLiteral("sz = ?"), c.twistS ? QStringLiteral("S") : QStringLiteral("Z"));
            }
            return fromStock(c, QStringLiteral("SELECT %1, sz").arg(perBox), where, QStringLiteral(" ORDER BY boxno"));
        }
        where.addIf(c.grade, QStringLiteral("pgrade = ?"));
        // The twist summary skips regrouping and orders by sz as stored, because sz is a key that
        // is grouped as it is.
        return fromStock(c, QStringLiteral("SELECT %1, sz").arg(sums), where, QStringLiteral(" GROUP BY sz ORDER BY sz"));
    case StockReport::BoxToBox: {
        QString refusal;
        // If the range does not parse, an empty BoxRange is used: every series, and 0 to 0.
        // boxToBox refuses such a range before it gets here, so only a direct caller reaches this
        // fallback.
        const BoxRange range = parseBoxRange(c.boxSeries, c.boxFrom, c.boxTo, &refusal).value_or(BoxRange{});
        return stockRows(c.date, c.entryType) +
               Sql{QStringLiteral("SELECT boxno, ntwt, grade, lot, denno FROM Stock WHERE "), {}} +
               boxRangeCondition(range) + Sql{QStringLiteral(" ORDER BY boxno"), {}};
    }
    case StockReport::BoxWise:
        return stockRows(c.date, c.entryType) +
               Sql{QStringLiteral("SELECT boxno, ntwt, grade, lot, denno FROM Stock ORDER BY boxno"), {}};
    case StockReport::DateWise: {
        // Every entry type, as the daily statement; a box without a merge
        // or denier counts under a blank one.
        // A merge and a denier as they print.
        Sql sql{QStringLiteral("SELECT COUNT(*), COALESCE(SUM(ntwt), 0), COALESCE(%1, '') COLLATE NOCASE AS l, "
                               "COALESCE(%2, '') COLLATE NOCASE AS d FROM TPacL WHERE ")
                    .arg(printedSql(QStringLiteral("lot")), printedSql(QStringLiteral("denno"))),
                {outerBlanks(), outerBlanks()}};
        sql += inStockAtEndOf(c.date);
        sql.text += QStringLiteral(" GROUP BY l, d ORDER BY l, d");
        return sql;
    }
    case StockReport::Statement: {
        // One pass over the boxes that are in stock at the end of the day
        // before, packed on the day or dispatched on the day, every entry
        // type; a box without a merge or grade counts under a blank one.
        const QString day = data::isoDate(c.date);
        const QString next = dayAfter(c.date);
        // Opening stock is the stock at the end of the day before. Its condition is inlined twice
        // below, once to count and once to sum.
        const Sql opening = inStockAtEndOf(c.date.addDays(-1));
        const QString packed = QStringLiteral("(entdt >= ? AND entdt < ?)");
        const QString dispatched = QStringLiteral("(t = 'T' AND chadt >= ? AND chadt < ?)");
        // A merge and a grade as they print.
        Sql sql{QStringLiteral("SELECT COALESCE(%2, '') COLLATE NOCASE AS l, COALESCE(%3, '') COLLATE NOCASE AS g, "
                               "SUM(CASE WHEN %1 THEN 1 ELSE 0 END), COALESCE(SUM(CASE WHEN %1 THEN ntwt END), 0), ")
                    .arg(opening.text, printedSql(QStringLiteral("lot")), printedSql(QStringLiteral("grade"))),
                QVariantList{outerBlanks(), outerBlanks()} + opening.values + opening.values};
        // The packed condition is used twice in the text, so its day and next-day pair is bound
        // twice.
        sql += {QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END), COALESCE(SUM(CASE WHEN %1 THEN ntwt END), 0), ")
                    .arg(packed),
                {day, next, day, next}};
        sql += {QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END), COALESCE(SUM(CASE WHEN %1 THEN ntwt END), 0) ")
                    .arg(dispatched),
                {day, next, day, next}};
        // The WHERE limits the pass to boxes packed before the next day and not on a challan dated
        // before this day, plus those dispatched on this day. A 'T' box with no challan date
        // counts as dispatched before the day, because '' sorts first.
        sql += {QStringLiteral("FROM TPacL WHERE (entdt < ? AND NOT (t = 'T' AND COALESCE(chadt, '') < ?)) OR %1 "
                               "GROUP BY l, g ORDER BY l, g")
                    .arg(dispatched),
                {next, day, day, next}};
        return sql;
    }
    }
    // This is reached only for a value outside the enumerators. It returns an empty statement.
    return {};
}

// Only the date is set, so every other choice keeps its default.
QVector<StatementRow> statementRows(const QSqlDatabase& db, const QDate& day)
{
    StockChoices c;
    c.date = day;
    QVector<StatementRow> rows;
    // Column order follows the statement's SELECT: lot, grade, then a box count and a net for
    // opening, packing and dispatch.
    forEachRow(db, stockReportSql(StockReport::Statement, c), [&](const data::RowCursor& q) {
        StatementRow r;
        r.lot = q.text(0);
        r.grade = q.text(1);
        r.openingBoxes = q.integer(2);
        r.openingNet = q.real(3);
        r.packedBoxes = q.integer(4);
        r.packedNet = q.real(5);
        r.dispatchedBoxes = q.integer(6);
        r.dispatchedNet = q.real(7);
        rows << r;
    });
    return rows;
}

Outcome writeStockReport(const QSqlDatabase& db, StockReport report, const StockChoices& c, PageWriter& w)
{
    switch (report) {
    case StockReport::DenierWise:
        return denierWise(db, c, w);
    case StockReport::MergeWise:
        return mergeWise(db, c, w);
    case StockReport::GradeWise:
        return gradeOrTwist(db, c, true, w);
    case StockReport::TwistWise:
        return gradeOrTwist(db, c, false, w);
    case StockReport::BoxToBox:
        return boxToBox(db, c, w);
    case StockReport::BoxWise:
        return stockBoxes(db, c, StockReport::BoxWise,
                          dated(c, QStringLiteral("Box Wise Stock Report , Date : ")), w);
    case StockReport::DateWise:
        return dateWise(db, c, w);
    case StockReport::Statement:
        return statement(db, c, w);
    }
    // This is reached only for a value outside the enumerators. It reports success without writing
    // anything.
    return Outcome::done();
}

Outcome runStockReport(const QSqlDatabase& db, StockReport report, const StockChoices& c, QString* path)
{
    // The page writer exists only inside runReport. `path` is passed through to it.
    return runReport([&](PageWriter& w) { return writeStockReport(db, report, c, w); }, path);
}

} // namespace mb::stock
