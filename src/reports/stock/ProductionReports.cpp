/*
 * Writes the production reports over the packed boxes of a period. productionRun turns the
 * screen's ticks into the reports to print, in a fixed order. productionReportSql builds each
 * report's statement, and writeProductionReport hands it to that report's writer. Each writer
 * walks the rows with forEachRow, lays every line out at fixed columns, passes lines to
 * ReportPages for paging, and keeps running sums of boxes, spools and net weight for its total
 * lines. The grouped reports close a group when the next row's key differs, so they depend on the
 * statement's ORDER BY. A result with no rows gives the not-found outcome instead of a total.
 */
#include "reports/stock/ProductionReports.h"

#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "data/NameFold.h"
#include "reports/stock/ReportFrame.h"

namespace mb::stock {

namespace {

// The statement is built as pieces joined with +: the period's rows from productionRows (read in
// box order when asked), then the select over them, the filters with their bound values, and the
// tail (grouping and order). The literal pieces bind nothing.
Sql from(const PackingChoices& c, const QString& select, const Where& where, const QString& tail,
         bool inBoxOrder = false)
{
    return productionRows(c.rows, inBoxOrder) + Sql{select + QStringLiteral(" FROM ProductionRows"), {}} + where.sql +
           Sql{tail, {}};
}

// A summary grouped by `groupBy`'s keys as stored, summed again by them as
// they print (regrouped).
Sql fromPrinted(const PackingChoices& c, const QString& select, const Where& where, const QString& groupBy,
                const QList<Regroup>& parts, const QString& order)
{
    // The regroup list goes position by position with the selected columns, so it needs one entry
    // per column. The order text names those columns by number.
    return regrouped(productionRows(c.rows), Sql{select + QStringLiteral(" FROM ProductionRows"), {}} + where.sql +
                                                 Sql{groupBy, {}},
                     parts, order);
}

std::function<void(PageWriter&)> heading(const PackingChoices& c, const QString& title, const QString& caption)
{
    return sevenLineHeading(c.company, title, caption);
}

QString periodTitle(const PackingChoices& c, const QString& title)
{
    // The period's first and last dates, each in short form, are appended to the title with "  To
    // " between them.
    return title + shortDate(c.rows.from) + QStringLiteral("  To  ") + shortDate(c.rows.to);
}

QString totalLabel(const QString& label = QStringLiteral("TOTAL "))
{
    // Every total line starts at column 5 with bold switched on. Each caller ends the line with
    // PrtBoldOff, so the bold covers only that line.
    return at(QString(), 5, controlText(PrtBoldOn) + label);
}

// ---- denier, grade, twist, date and month summaries -----------------------

Outcome denierWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, periodTitle(c, QStringLiteral("Denier Wise Production Report From ")),
                              QStringLiteral("     Denier                Box     SZ        Spool              Nett Weight")));
    Sums sums;
    const qint64 n = forEachRow(db, productionReportSql(ProductionReport::DenierWise, c), [&](const data::RowCursor& q) {
        // In the per-box statement each row is one box, so it adds 1. In the summary, column 2 is
        // the group's COUNT(*).
        const qint64 boxes = c.denierBoxes ? 1 : q.integer(2);
        QString line = at(QString(), 5, q.text(0));
        // Column 2 prints the box number in the per-box layout and the box count in the summary.
        // The twist in column 4 is selected only by the per-box statement, hence the check on
        // denierBoxes before it.
        line = at(line, 20, PadRight(q.text(2), 10));
        if (c.denierBoxes && !q.isNull(4)) {
            line = at(line, 36, q.text(4));
        }
        line = at(line, 40, right(plain(q.integer(1)), 10));
        line = at(line, 65, right(weight(q.real(3)), 10));
        pages.counted(line);
        sums.boxes += boxes;
        sums.spools += q.integer(1);
        sums.net += q.real(3);
    });
    // forEachRow returns the number of rows read. With none, no total line is written and the
    // caller gets the not-found outcome.
    if (n == 0) {
        return notFound(QStringLiteral("Recors Not Found"), EmptyLook::Critical);
    }
    // The totals sit two columns to the right of the detail figures (22, 42, 67 against 20, 40,
    // 65), both right-aligned in ten characters.
    QString total = totalLabel();
    total = at(total, 22, right(count(sums.boxes), 10));
    total = at(total, 42, right(count(sums.spools), 10));
    total = at(total, 67, right(weight(sums.net.value()), 10)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

// The grade, twist and date summaries share their total line.
QString summaryTotal(const Sums& s)
{
    QString total = totalLabel();
    total = at(total, 22, right(plain(s.boxes), 10));
    total = at(total, 42, right(plain(s.spools), 10));
    return at(total, 67, right(weight(s.net.value()), 10)) + controlText(PrtBoldOff);
}

Outcome gradeWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, periodTitle(c, QStringLiteral(" Grade Wise Production Report From ")),
                              QStringLiteral("     Grade                 Box    SZ         Spool               Nett Weight")));
    Sums sums;
    // Rows: box (count or number), net, spools, grade, twist.
    const qint64 n = forEachRow(db, productionReportSql(ProductionReport::GradeWise, c), [&](const data::RowCursor& q) {
        // Column 0 is a box number in the per-box statement and a COUNT(*) in the summary. Either
        // prints through the "######0" pattern.
        QString line = at(QString(), 5, q.text(3));
        line = at(line, 20, PadRight(Format(q.text(0), QStringLiteral("######0")), 10));
        // Only the per-box rows and the summary's twist key can be null here. A row without a
        // twist leaves column 35 blank.
        if (!q.isNull(4)) {
            line = at(line, 35, q.text(4));
        }
        line = at(line, 40, right(count(q.integer(2)), 10));
        line = at(line, 65, right(weight(q.real(1)), 10));
        pages.counted(line);
        // A per-box row is one box. A summary row adds its group's count.
        sums.boxes += c.gradeBoxes ? 1 : q.integer(0);
        sums.spools += q.integer(2);
        sums.net += q.real(1);
    });
    if (n == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    closeWith(pages, summaryTotal(sums));
    return Outcome::done();
}

Outcome twistWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, periodTitle(c, QStringLiteral(" SZ  Wise Production Report From ")),
                              QStringLiteral("     SZ                    Box               Spool               Nett Weight")));
    Sums sums;
    // Rows: box (count or number), net, spools, twist.
    const qint64 n = forEachRow(db, productionReportSql(ProductionReport::TwistWise, c), [&](const data::RowCursor& q) {
        QString line;
        // A row with a null twist starts blank, and the figures are placed from column 20 on.
        if (!q.isNull(3)) {
            line = at(line, 5, q.text(3));
        }
        line = at(line, 20, right(Format(q.text(0), QStringLiteral("######0")), 10));
        line = at(line, 40, right(count(q.integer(2)), 10));
        line = at(line, 65, right(weight(q.real(1)), 10));
        pages.counted(line);
        // As in the grade report, a per-box row adds one box and a grouped row adds its COUNT(*).
        sums.boxes += c.twistBoxes ? 1 : q.integer(0);
        sums.spools += q.integer(2);
        sums.net += q.real(1);
    });
    if (n == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Critical);
    }
    closeWith(pages, summaryTotal(sums));
    return Outcome::done();
}

// The period's boxes by packing date, in date order, folded into groups of
// the date's first `keyLength` characters (10: a day, 7: a month), so that
// a date with a time of day falls into its day. The statement groups by the
// date as stored, which the packing-date index gives in order: nothing is
// sorted. Returns the groups handed on.
qint64 forEachDateGroup(const QSqlDatabase& db, const Sql& sql, int keyLength,
                        const std::function<void(const QString& key, const Sums& sums)>& onGroup)
{
    QString key;
    Sums sums;
    qint64 groups = 0;
    // Rows: packing date, boxes, net, spools.
    const qint64 rows = forEachRow(db, sql, [&](const data::RowCursor& q) {
        // With keyLength 10 a stored date and time such as "yyyy-mm-ddThh…" keeps only its day.
        // With keyLength 7, two days of one month give the same key and are summed together.
        QString k = q.text(0).left(keyLength);
        // Each row carries a COUNT(*) of at least 1, so boxes is non-zero from the first row on
        // and marks that a group is open. The first row therefore closes nothing.
        if (sums.boxes != 0 && k != key) {
            onGroup(key, sums);
            ++groups;
            sums.clear();
        }
        key = std::move(k);
        sums.boxes += q.integer(1);
        sums.net += q.real(2);
        sums.spools += q.integer(3);
    });
    // The last group is still open when the rows end and is handed on here. No rows means no group
    // and a return of 0.
    if (rows != 0) {
        onGroup(key, sums);
        ++groups;
    }
    return groups;
}

Outcome dateWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    QString caption = at(QString(), 5, QStringLiteral("Date"));
    caption = at(caption, 20, QStringLiteral("Total Box"));
    caption = at(caption, 45, QStringLiteral("Spool"));
    caption = at(caption, 65, QStringLiteral("Nett Weight"));
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, periodTitle(c, QStringLiteral("Date Wise Production Report From ")), caption));
    Sums total;
    const qint64 n = forEachDateGroup(db, productionReportSql(ProductionReport::DateWise, c), 10,
                                      [&](const QString& day, const Sums& s) {
                                          // The ten-character key is an ISO day, turned back into
                                          // a date to print in short form.
                                          QString line = at(QString(), 5, shortDate(data::dateFromIso(day)));
                                          line = at(line, 20, right(count(s.boxes), 10));
                                          line = at(line, 40, right(count(s.spools), 10));
                                          line = at(line, 65, right(weight(s.net.value()), 10));
                                          pages.counted(line);
                                          total.boxes += s.boxes;
                                          total.spools += s.spools;
                                          total.net += s.net;
                                      });
    if (n == 0) {
        return notFound(QStringLiteral(" Record Not Found"), EmptyLook::Information);
    }
    closeWith(pages, summaryTotal(total));
    return Outcome::done();
}

Outcome monthWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    QString caption = at(QString(), 5, QStringLiteral(" Month"));
    // The month lines and captions start two columns further right than the date report, because a
    // month line holds both a month name and a year.
    caption = at(caption, 27, QStringLiteral(" Total Box"));
    caption = at(caption, 45, QStringLiteral(" Total Spool"));
    caption = at(caption, 65, QStringLiteral(" Nett Weight"));
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, QStringLiteral("Month Wise Production Report  "), caption));
    Sums total;
    // A month's key is "yyyy-mm".
    const qint64 n = forEachDateGroup(db, productionReportSql(ProductionReport::MonthWise, c), 7,
                                      [&](const QString& month, const Sums& s) {
                                          // The key "yyyy-mm" gives the month number from
                                          // characters 5 and 6 for its name, and the year from
                                          // characters 0 to 3. For example, a key ending in "-04"
                                          // prints month 4's name followed by its year at column
                                          // 15.
                                          QString line = at(QString(), 5, MonthName(month.mid(5, 2).toInt()));
                                          line = at(line, 15, plain(month.left(4).toLongLong()));
                                          line = at(line, 27, right(plain(s.boxes), 10));
                                          line = at(line, 45, right(plain(s.spools), 10));
                                          line = at(line, 65, right(weight(s.net.value()), 10));
                                          pages.counted(line);
                                          total.boxes += s.boxes;
                                          total.spools += s.spools;
                                          total.net += s.net;
                                      });
    if (n == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    // The month totals sit two columns right of the month figures (29, 47, 67 against 27, 45, 65).
    QString line = totalLabel();
    line = at(line, 29, right(plain(total.boxes), 10));
    line = at(line, 47, right(plain(total.spools), 10));
    line = at(line, 67, right(weight(total.net.value()), 10)) + controlText(PrtBoldOff);
    closeWith(pages, line);
    return Outcome::done();
}

// ---- merge-wise (with or without tube columns) and machine-wise ----------

QString mergeHeadingCaption(const PackingChoices& c)
{
    // The tube caption, with Plastic and Paper columns, applies only when a merge is chosen and
    // tube is ticked. The merge-wise and machine-wise reports otherwise share the spool caption.
    return c.mergeChosen && c.tube
               ? QStringLiteral("Merge No   Denier             Box     Plastic    Paper    Nett Weight Grade  SZ")
               : QStringLiteral("   Merge No    Denier             Box        Spool      Nett Weight  Grade  SZ");
}

std::function<void(PageWriter&)> mergeHeading(const PackingChoices& c, bool machine)
{
    // Both titles end in the period and an extra blank.
    const QString title = machine ? QStringLiteral("Machine Wise Production Report From ")
                                  : QStringLiteral("Merge Wise Production Report From ");
    return heading(c, periodTitle(c, title) + QLatin1Char(' '), mergeHeadingCaption(c));
}

// Rows of both: lot, denier, box (count or number), net, grade, spools,
// twist, and the tube kind or the machine.
QString mergeDetail(const data::RowCursor& q)
{
    // Column 2 prints as text, so it shows the box number in the per-box statement and the count
    // in the grouped one. Column 7 is left to the callers.
    QString line = at(QString(), 3, q.text(0));
    line = at(line, 15, q.text(1));
    line = at(line, 27, right(q.text(2), 10));
    line = at(line, 40, right(plain(q.integer(5)), 10));
    line = at(line, 55, right(weight(q.real(3)), 10));
    line = at(line, 70, q.text(4));
    if (!q.isNull(6)) {
        line = at(line, 77, q.text(6));
    }
    return line;
}

QString groupTotal(const Sums& s)
{
    QString total = totalLabel();
    // A merge's or machine's total uses seven-character counts, while the grand total uses
    // ten-character counts starting three columns to the left.
    total = at(total, 32, right(plain(s.boxes), 7));
    total = at(total, 45, right(plain(s.spools), 7));
    return at(total, 57, right(weight(s.net.value()), 10)) + controlText(PrtBoldOff);
}

QString grandTotal(const Sums& s)
{
    QString total = totalLabel(QStringLiteral("GRAND TOTAL "));
    total = at(total, 29, right(plain(s.boxes), 10));
    total = at(total, 42, right(plain(s.spools), 10));
    return at(total, 57, right(weight(s.net.value()), 10)) + controlText(PrtBoldOff);
}

Outcome mergeWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production, mergeHeading(c, false));
    Sums group, grand;
    QString key;
    // any tells whether a row has been seen, so the first row closes no block and an empty result
    // can be told apart.
    bool any = false;
    auto endGroup = [&] {
        pages.line(rule());
        // The totals are those of the block just ended. They are added to the grand total and
        // cleared before the next merge's first row adds to them.
        pages.line(groupTotal(group));
        pages.line(rule());
        grand.boxes += group.boxes;
        grand.spools += group.spools;
        grand.net += group.net;
        group.clear();
        // The rule, total and rule written through pages.line are added to the page's line count
        // here, as each detail line adds one below.
        pages.addToCount(3);
    };
    // The rows come ordered by merge: a merge's block closes when the next
    // row is of another merge, or after the last row.
    forEachRow(db, productionReportSql(ProductionReport::MergeWise, c), [&](const data::RowCursor& q) {
        const QString lot = q.text(0);
        if (any) {
            // The previous line's page test, then its merge's block.
            pages.pageTest();
            // The lots are compared with data::sameName rather than ==, so a block ends only where
            // that comparison finds a different lot.
            if (!data::sameName(lot, key)) {
                endGroup();
            }
        }
        any = true;
        key = lot;
        pages.line(mergeDetail(q));
        pages.addToCount(1);
        // mergeBoxes selects the per-box statement, whose rows are single boxes. The grouped
        // statement's column 2 is a count.
        group.boxes += c.mergeBoxes ? 1 : q.integer(2);
        group.spools += q.integer(5);
        group.net += q.real(3);
    });
    if (!any) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    // This is the page test the loop runs only when a next row arrives, done here for the last
    // row, and then the last merge's block.
    pages.pageTest();
    endGroup();
    closeWith(pages, grandTotal(grand));
    return Outcome::done();
}

Outcome mergeTube(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production, mergeHeading(c, false));
    // The spools are kept in two sums by tube kind instead of one spool count.
    struct TubeSums {
        qint64 boxes = 0, plastic = 0, paper = 0;
        // The 3 is handed to PrintedSum, and the net weights are added as the lines print them,
        // per the comment on this line.
        PrintedSum net{3}; // kg, as the lines print them
    } group, grand;
    QString key;
    bool any = false;
    auto endGroup = [&] {
        QString total = totalLabel();
        total = at(total, 28, right(plain(group.boxes), 7));
        total = at(total, 40, right(plain(group.plastic), 7));
        total = at(total, 49, right(plain(group.paper), 7));
        total = at(total, 61, right(weight(group.net.value()), 10)) + controlText(PrtBoldOff);
        pages.line(rule());
        pages.line(total);
        pages.line(rule());
        grand.boxes += group.boxes;
        grand.plastic += group.plastic;
        grand.paper += group.paper;
        grand.net += group.net;
        // Assigning a new TubeSums clears the three counts and the net sum together, after they
        // have been added to the grand total.
        group = TubeSums();
        pages.addToCount(3);
    };
    forEachRow(db, productionReportSql(ProductionReport::MergeTube, c), [&](const data::RowCursor& q) {
        const QString lot = q.text(0);
        if (any) {
            pages.pageTest();
            if (!data::sameName(lot, key)) {
                endGroup();
            }
        }
        any = true;
        key = lot;
        // "T" is a plastic tube; any other kind is paper.
        const bool plastic = q.text(7).trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
        const qint64 spools = q.integer(5);
        QString line = at(QString(), 0, lot);
        line = at(line, 11, q.text(1));
        line = at(line, 23, right(q.text(2), 10));
        // A plastic row's spools print at 38 under Plastic and a paper row's at 47 under Paper, so
        // each line fills only one of the two columns.
        line = at(line, plastic ? 38 : 47, right(plain(spools), 7));
        line = at(line, 59, right(weight(q.real(3)), 10));
        line = at(line, 70, q.text(4));
        if (!q.isNull(6)) {
            line = at(line, 78, q.text(6));
        }
        pages.line(line);
        pages.addToCount(1);
        group.boxes += c.mergeBoxes ? 1 : q.integer(2);
        (plastic ? group.plastic : group.paper) += spools;
        group.net += q.real(3);
    });
    if (!any) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    pages.pageTest();
    endGroup();
    QString total = totalLabel(QStringLiteral("GRAND TOTAL "));
    total = at(total, 25, right(plain(grand.boxes), 10));
    total = at(total, 37, right(plain(grand.plastic), 10));
    // The grand total's paper count keeps a seven-character width at column 49, the same place as
    // the block totals, while boxes and plastic widen to ten characters.
    total = at(total, 49, right(plain(grand.paper), 7));
    total = at(total, 61, right(weight(grand.net.value()), 10)) + controlText(PrtBoldOff);
    closeWith(pages, total);
    return Outcome::done();
}

Outcome machineWise(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    ReportPages pages(w, FooterStyle::Production, mergeHeading(c, true));
    Sums machine, grand;
    QString current;
    bool any = false;
    forEachRow(db, productionReportSql(ProductionReport::MachineWise, c), [&](const data::RowCursor& q) {
        // Column 7 is the machine. The statement orders by it first, so a machine's rows come
        // together.
        const QString number = q.text(7);
        // The machine number gets its own line before its first row and again after each machine's
        // total. These lines are not added to the count.
        if (!any) {
            pages.line(number);
        } else if (!data::sameName(number, current)) {
            pages.line(rule());
            pages.line(groupTotal(machine));
            pages.line(rule());
            machine.clear();
            pages.addToCount(3);
            pages.line(number);
        }
        // Unlike the merge reports, each row here adds to both the machine's sums and the grand
        // sums directly, so no carry-over is needed when a machine closes.
        any = true;
        pages.line(mergeDetail(q));
        const qint64 boxes = c.mergeBoxes ? 1 : q.integer(2);
        machine.boxes += boxes;
        grand.boxes += boxes;
        machine.spools += q.integer(5);
        grand.spools += q.integer(5);
        machine.net += q.real(3);
        grand.net += q.real(3);
        pages.addToCount(1);
        // A machine that goes on over the page break gets no new number line.
        pages.pageTest();
        // The key is updated only after the row is written, so the comparison above always sees
        // the previous row's machine.
        current = number;
    });
    if (!any) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    // After the last row, only the rule and the last machine's total are written; the loop has
    // already run the page test for that row. Then comes the grand total.
    pages.line(rule());
    pages.line(groupTotal(machine));
    closeWith(pages, grandTotal(grand));
    return Outcome::done();
}

// ---- box lists -------------------------------------------------------------

Outcome boxList(const QSqlDatabase& db, const PackingChoices& c, bool layoutOne, PageWriter& w)
{
    const QString title = periodTitle(c, QStringLiteral("Box Wise Production Report From "));
    const QString caption =
        layoutOne ? QStringLiteral("   Box No Denier     Merge      Grade SZ    Gross  Spool     Tare       Nett  ")
                  : QStringLiteral("   Box No Denier     Merge      Grade SZ    Tare      Gross        Nett    Spool");
    ReportPages pages(w, FooterStyle::Production, heading(c, title, caption));
    // Each add counts one box. The page sums and the grand sums get the same figures from every
    // row.
    struct ListSums {
        qint64 boxes = 0, spools = 0;
        // kg, each box's weight as its line prints it
        PrintedSum gross{3}, tare{3}, net{3};
        void add(qint64 s, double g, double t, double n)
        {
            ++boxes;
            spools += s;
            gross += g;
            tare += t;
            net += n;
        }
    } page, grand;
    // The total columns follow the layout. Layout one has gross, spools, tare, net; layout two has
    // tare, gross, net, spools.
    auto totalLine = [layoutOne](const ListSums& s) {
        QString line = at(QString(), 1, right(count(s.boxes), 8));
        if (layoutOne) {
            line = at(line, 39, right(weight(s.gross.value()), 10));
            line = at(line, 49, right(count(s.spools), 6));
            line = at(line, 55, right(weight(s.tare.value()), 10));
            return at(line, 67, right(weight(s.net.value()), 10));
        }
        line = at(line, 38, right(weight(s.tare.value()), 10));
        line = at(line, 49, right(weight(s.gross.value()), 10));
        line = at(line, 61, right(weight(s.net.value()), 10));
        return at(line, 72, right(count(s.spools), 8));
    };
    // A page ends with its rule and page total.
    int counted = 0;
    // A million lines: each is laid out in one reused text, the figures'
    // texts are made once each, and the merge, denier, grade, twist and
    // type, which repeat down the list, are shared from the line before.
    LineText line;
    FigureTexts figures;
    QString denier, lot, grade, twist, type;
    QString storedDenier, storedLot, storedGrade;
    // Rows: boxno, net, spools, gross, tare, grade, denier, lot, twist, type.
    const qint64 n = forEachRow(db, productionReportSql(ProductionReport::BoxListOne, c), [&](const data::RowCursor& q) {
        const double net = q.real(1);
        const double gross = q.real(3);
        const double tare = q.real(4);
        const qint64 spools = q.integer(2);
        // The previous stored value and its printed text go in with each call. Per the comment
        // above, a merge, denier or grade equal to the line before reuses the text already made.
        printedText(q, 6, storedDenier, denier);
        printedText(q, 7, storedLot, lot);
        printedText(q, 5, storedGrade, grade);
        line.clear();
        // Each detail line is laid out afresh in the one reused LineText.
        line.apart(0, q.text(0));
        // The nine characters of a box number fill the room before the
        // denier: the denier keeps one blank after it.
        line.apart(9, denier);
        line.apart(21, lot);
        // The two layouts place the figures in different orders to match the captions chosen
        // above. The grade and twist also sit one column apart between them.
        if (layoutOne) {
            line.apart(32, grade);
            if (!q.isNull(8)) {
                line.apart(38, twist = q.text(8, twist));
            }
            line.apart(39, figures.weight(gross, 10));
            line.apart(51, figures.count(spools, 3));
            line.apart(56, figures.weight(tare, 9));
            line.apart(67, figures.weight(net, 10));
            // The entry-type column is printed only when chosen, at 78 in layout one and at 72 in
            // layout two, before the spools.
            if (c.typeColumn) {
                line.apart(78, figures.formatted(type = q.text(9, type), 3));
            }
        } else {
            line.apart(33, grade);
            if (!q.isNull(8)) {
                line.apart(39, twist = q.text(8, twist));
            }
            line.apart(40, figures.weight(tare, 9));
            line.apart(49, figures.weight(gross, 10));
            line.apart(61, figures.weight(net, 10));
            if (c.typeColumn) {
                line.apart(72, figures.formatted(type = q.text(9, type), 3));
            }
            line.apart(76, figures.count(spools, 3));
        }
        pages.line(line.text());
        page.add(spools, gross, tare, net);
        grand.add(spools, gross, tare, net);
        pages.addToCount(1);
        // Every 54 detail lines get a rule and those lines' totals, and the page sums restart. For
        // example, 120 boxes give subtotals after the 54th and 108th boxes, and the last 12 are
        // totalled after the loop.
        if (++counted >= 54) {
            pages.line(rule());
            pages.line(totalLine(page));
            page = ListSums();
            counted = 0;
        }
        // The page test follows the possible subtotal, so the two extra lines are counted on the
        // page that holds the boxes they total.
        pages.pageTest();
    });
    if (n == 0) {
        return notFound(QStringLiteral("Record Not Found"), EmptyLook::Information);
    }
    // The last lines' subtotal is always written, even when the 54th line has just been totalled;
    // the grand total follows in bold between rules.
    pages.line(rule());
    pages.line(totalLine(page));
    pages.line(rule() + controlText(PrtBoldOn));
    pages.line(totalLine(grand));
    pages.line(controlText(PrtBoldOff) + rule());
    // The closing lines are already written here, so the pages are finished directly.
    pages.finish();
    return Outcome::done();
}

Outcome boxToBox(const QSqlDatabase& db, const PackingChoices& c, PageWriter& w)
{
    QString refusal;
    // The range is parsed before anything is written, so a bad series or range returns its refusal
    // text as an exclamation with no pages.
    const auto range = parseBoxRange(c.boxSeries, c.boxFrom, c.boxTo, &refusal);
    if (!range) {
        return Outcome::refused(refusal, QString(), Outcome::Look::Exclamation);
    }
    // The title shows the parsed numbers of the first and last box, not the text typed on the
    // screen.
    const QString title = QStringLiteral("Box Wise Production Report From Box : ") + Str(double(range->from)) +
                          QStringLiteral("  To  ") + Str(double(range->to));
    ReportPages pages(w, FooterStyle::Production,
                      heading(c, title,
                              QStringLiteral("   Box No  Spool      Gross       Tare       Nett  Grade     Denier  Merge")));
    qint64 boxes = 0, spools = 0;
    PrintedSum gross(3), tare(3), net(3); // kg, as the lines print them
    // A range can hold every box of the year: laid out as the box lists.
    LineText line;
    FigureTexts figures;
    QString grade, denier, lot;
    QString storedGrade, storedDenier, storedLot;
    // Rows: boxno, net, spools, gross, tare, grade, denier, lot.
    forEachRow(db, productionReportSql(ProductionReport::BoxToBox, c), [&](const data::RowCursor& q) {
        line.clear();
        line.apart(1, PadRight(q.text(0), 10));
        line.apart(11, figures.count(q.integer(2), 5));
        line.apart(18, figures.weight(q.real(3), 9));
        line.apart(29, figures.weight(q.real(4), 9));
        line.apart(40, figures.weight(q.real(1), 9));
        line.apart(51, printedText(q, 5, storedGrade, grade));
        line.apart(59, printedText(q, 6, storedDenier, denier));
        line.apart(70, printedText(q, 7, storedLot, lot));
        pages.counted(line.text());
        ++boxes;
        // The totals are kept in plain counters and PrintedSums, each weight as its line prints
        // it.
        spools += q.integer(2);
        gross += q.real(3);
        tare += q.real(4);
        net += q.real(1);
    });
    // Here the row count comes from boxes, since forEachRow's return is not kept.
    if (boxes == 0) {
        return notFound(QStringLiteral(" REcord Not Found"), EmptyLook::Plain);
    }
    QString total = at(QString(), 1, right(count(boxes), 10));
    total = at(total, 11, right(count(spools), 5));
    total = at(total, 17, right(weight(gross.value()), 10));
    total = at(total, 28, right(weight(tare.value()), 10));
    total = at(total, 39, right(weight(net.value()), 10));
    closeWith(pages, total);
    return Outcome::done();
}

} // namespace

QVector<ProductionReport> productionRun(const PackingTicks& t)
{
    // A ticked box list replaces every other report: only list one or list two is run.
    if (t.boxList) {
        return {t.boxListOne ? ProductionReport::BoxListOne : ProductionReport::BoxListTwo};
    }
    // Otherwise the ticked reports run in this fixed order, whatever order they were ticked in.
    // For example, merge with tube and month ticked gives MergeTube, then MonthWise; no ticks give
    // an empty run.
    QVector<ProductionReport> run;
    if (t.machine) {
        run << ProductionReport::MachineWise;
    }
    if (t.denier) {
        run << ProductionReport::DenierWise;
    }
    if (t.merge) {
        run << (t.tube ? ProductionReport::MergeTube : ProductionReport::MergeWise);
    }
    if (t.grade) {
        run << ProductionReport::GradeWise;
    }
    if (t.date) {
        run << ProductionReport::DateWise;
    }
    if (t.month) {
        run << ProductionReport::MonthWise;
    }
    if (t.boxToBox) {
        run << ProductionReport::BoxToBox;
    }
    if (t.twist) {
        run << ProductionReport::TwistWise;
    }
    return run;
}

Sql productionReportSql(ProductionReport report, const PackingChoices& c)
{
    // COALESCE turns the sum of a group with only null values into 0, so the lines and totals
    // never read a null.
    const QString spools = QStringLiteral("COALESCE(SUM(cops), 0)");
    const QString net = QStringLiteral("COALESCE(SUM(ntwt), 0)");
    // Every box has its number: COUNT(*) counts the boxes from the
    // summaries' indexes alone.
    const QString boxes = QStringLiteral("COUNT(*)");
    Where where;
    switch (report) {
    case ProductionReport::DenierWise:
        where.addIf(c.denier, QStringLiteral("pdenno = ?"));
        if (c.denierBoxes) {
            return from(c, QStringLiteral("SELECT pdenno, cops, boxno, ntwt, sz"), where,
                        QStringLiteral(" ORDER BY pdenno, boxno"));
        }
        // The summary groups by the stored denier and regroups by its printed form, so stored
        // spellings that print alike sum into one line. It keeps the per-box column positions:
        // spools at 1, boxes at 2, net at 3.
        return fromPrinted(c, QStringLiteral("SELECT denno, %1, %2, %3").arg(spools, boxes, net), where,
                           QStringLiteral(" GROUP BY denno"),
                           {Regroup::Printed, Regroup::Sum, Regroup::Sum, Regroup::Sum}, QStringLiteral("1"));
    case ProductionReport::MergeWise:
    case ProductionReport::MergeTube:
    case ProductionReport::MachineWise: {
        where.addIf(c.mergeLot, QStringLiteral("plot = ?"));
        where.addIf(c.mergeGrade, QStringLiteral("pgrade = ?"));
        const bool machine = report == ProductionReport::MachineWise;
        const bool tube = report == ProductionReport::MergeTube;
        // The last column is the machine for the machine report. For the others it is the merge,
        // which the tube report reads as its tube kind in column 7.
        const QString last = machine ? QStringLiteral("macno") : QStringLiteral("merge");
        // Only the machine report groups and orders by the machine first, which is what lets
        // machineWise close a machine when its number changes.
        const QString first = machine ? QStringLiteral("macno, ") : QString();
        if (c.mergeBoxes) {
            // The per-box statement orders by lot, denier, grade and box, so the merge writers see
            // each lot's boxes together.
            return from(c, QStringLiteral("SELECT plot, pdenno, boxno, ntwt, pgrade, cops, sz, %1").arg(last), where,
                        QStringLiteral(" ORDER BY %1plot, pdenno, pgrade, boxno").arg(first));
        }
        // Columns: lot, denier, boxes, weight, grade, spools, twist, and
        // the machine or the tube (a key of the machine and tube reports).
        return fromPrinted(c,
                           QStringLiteral("SELECT lot, denno, %1, %2, grade, %3, sz, %4").arg(boxes, net, spools, last),
                           where,
                           QStringLiteral(" GROUP BY %1lot, denno, grade, sz%2")
                               .arg(first, tube ? QStringLiteral(", merge") : QString()),
                           {Regroup::Printed, Regroup::Printed, Regroup::Sum, Regroup::Sum, Regroup::Printed,
                            Regroup::Sum, Regroup::Key, machine || tube ? Regroup::Key : Regroup::Any},
                           machine ? QStringLiteral("8, 1, 2, 5, 7")
                                   : tube ? QStringLiteral("1, 2, 5, 7, 8") : QStringLiteral("1, 2, 5, 7"));
    }
    case ProductionReport::GradeWise:
        where.addIf(c.grade, QStringLiteral("pgrade = ?"));
        if (c.gradeBoxes) {
            return from(c, QStringLiteral("SELECT boxno, ntwt, cops, pgrade, sz"), where,
                        QStringLiteral(" ORDER BY pgrade, boxno"));
        }
        // Grouped in the order of the twist summary's index; the few lines
        // then go in grade order.
        return fromPrinted(c, QStringLiteral("SELECT %1, %2, %3, grade, sz").arg(boxes, net, spools), where,
                           QStringLiteral(" GROUP BY sz, grade"),
                           {Regroup::Sum, Regroup::Sum, Regroup::Sum, Regroup::Printed, Regroup::Key},
                           QStringLiteral("4, 5"));
    case ProductionReport::TwistWise:
        if (c.twistBoxes) {
            // The twist filter applies only in the per-box statement, and only when exactly one of
            // S and Z is ticked. Both or neither lists every twist.
            if (c.twistS != c.twistZ) {
                where.add(QStringLiteral("sz = ?"), c.twistS ? QStringLiteral("S") : QStringLiteral("Z"));
            }
            return from(c, QStringLiteral("SELECT boxno, ntwt, cops, sz"), where, QStringLiteral(" ORDER BY sz, boxno"));
        }
        // The twist summary groups by the stored twist without regrouping.
        return from(c, QStringLiteral("SELECT %1, %2, %3, sz").arg(boxes, net, spools), where,
                    QStringLiteral(" GROUP BY sz ORDER BY sz"));
    case ProductionReport::DateWise:
    case ProductionReport::MonthWise:
        // By the date as stored; the report folds the dates into days or
        // months.
        return from(c, QStringLiteral("SELECT entdt, %1, %2, %3").arg(boxes, net, spools), where,
                    QStringLiteral(" GROUP BY entdt ORDER BY entdt"));
    case ProductionReport::BoxListOne:
    case ProductionReport::BoxListTwo:
        where.addIf(c.entryType, QStringLiteral("entp = ?"));
        // The merge, denier and grade as stored: the list prints them as
        // they print (printedText), trimming each once.
        return from(c, QStringLiteral("SELECT boxno, ntwt, cops, grwt, trwt, grade, denno, lot, sz, entp"), where,
                    QStringLiteral(" ORDER BY boxno"), readsInBoxOrder(c.rows));
    case ProductionReport::BoxToBox: {
        QString refusal;
        // The range is parsed again here. A refused range falls back to an empty BoxRange, but
        // boxToBox has already returned with the refusal before asking for this statement.
        const BoxRange range = parseBoxRange(c.boxSeries, c.boxFrom, c.boxTo, &refusal).value_or(BoxRange{});
        return Sql{QStringLiteral("SELECT boxno, ntwt, cops, grwt, trwt, grade, denno, lot FROM TPacL WHERE "), {}} +
               boxRangeCondition(range) + Sql{QStringLiteral(" ORDER BY boxno"), {}};
    }
    }
    // This is reached only by a value outside the enum's cases, and gives an empty statement.
    return {};
}

Outcome writeProductionReport(const QSqlDatabase& db, ProductionReport report, const PackingChoices& c, PageWriter& w)
{
    switch (report) {
    case ProductionReport::DenierWise:
        return denierWise(db, c, w);
    case ProductionReport::MergeWise:
        return mergeWise(db, c, w);
    case ProductionReport::MergeTube:
        return mergeTube(db, c, w);
    case ProductionReport::MachineWise:
        return machineWise(db, c, w);
    case ProductionReport::GradeWise:
        return gradeWise(db, c, w);
    case ProductionReport::TwistWise:
        return twistWise(db, c, w);
    case ProductionReport::DateWise:
        return dateWise(db, c, w);
    case ProductionReport::MonthWise:
        return monthWise(db, c, w);
    case ProductionReport::BoxListOne:
        return boxList(db, c, true, w);
    case ProductionReport::BoxListTwo:
        return boxList(db, c, false, w);
    case ProductionReport::BoxToBox:
        return boxToBox(db, c, w);
    }
    // As with the statement, this is reached only for a value outside the enum, and reports
    // success with nothing written.
    return Outcome::done();
}

Outcome runProductionReport(const QSqlDatabase& db, ProductionReport report, const PackingChoices& c, QString* path)
{
    // runReport supplies the PageWriter and takes the path. The lambda captures by reference and
    // is called within this call, so the references it holds stay valid.
    return runReport([&](PageWriter& w) { return writeProductionReport(db, report, c, w); }, path);
}

} // namespace mb::stock
