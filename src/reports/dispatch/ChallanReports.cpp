// The reports over challan lines and boxes: the denier, merge, grade and
// date summaries, the merge-wise and box-wise box lists, box to box, and
// the party-wise challan summary and detail.

#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "common/WholeNumbers.h"
#include "data/Db.h"
#include "reports/dispatch/DispatchFrame.h"
#include "reports/dispatch/ReportParts.h"

#include <QHash>

#include <functional>
#include <optional>

namespace mb::dispatch {

namespace {

DispatchFrame::Heading heading(const ReportHead& head, const QString& title, const DispatchSelection& s,
                               const QString& captions)
{
    const QStringList lines = standardHeader(head.companyName, titleLine(title, s.from, s.to), captions);
    return [lines](PageWriter& p) { p.lines(lines); };
}

// One summed group of challan lines: its keys, boxes and weight.
struct SummaryRow {
    QStringList keys;
    double boxes = 0;
    double net = 0;
};

// Sums of the challan lines of the period by the given key columns (of
// alias a), with the equalities of `filters` (column, value; empty values
// left out), in key order. A key is grouped, chosen and printed as it
// prints: an older line's "M101 " is M101.
QList<SummaryRow> summaryRows(const QSqlDatabase& db, const DispatchSelection& s, const QStringList& keyColumns,
                              const QList<std::pair<QString, QString>>& filters)
{
    const DayFilter day = dayFilter(QStringLiteral("a.chadt"), s.from, s.to);
    QStringList printed, names;
    QVariantList values;
    for (const QString& column : keyColumns) {
        names << QStringLiteral("k%1").arg(names.size());
        printed << printedSql(column) + QStringLiteral(" AS ") + names.last();
        values << outerBlanks();
    }
    const QString keys = names.join(QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT %1, SUM(a.TotBox), SUM(a.ntwt) FROM TChalM a WHERE %2")
                      .arg(printed.join(QStringLiteral(", ")), day.sql);
    values << day.values;
    for (const auto& [column, value] : filters) {
        if (!keyText(value).isEmpty()) {
            sql += QStringLiteral(" AND ") + printsAsSql(column);
            values << printsAsValues(value);
        }
    }
    sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(keys);
    QList<SummaryRow> rows;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        SummaryRow row;
        for (int i = 0; i < keyColumns.size(); ++i) {
            row.keys << text(r.at(i));
        }
        row.boxes = r.at(keyColumns.size()).toDouble();
        row.net = r.at(keyColumns.size() + 1).toDouble();
        rows.append(row);
    }
    return rows;
}

// A dispatched box.
struct BoxRow {
    QString boxno;
    double net = 0;
    QString lot, grade, denier;
    int challan = 0;
};

// Calls `each` with every dispatched box that `where` chooses, in `order`,
// straight from the statement: a year's list is not held twice. The lot,
// grade and denier are as they print (plot, pgrade and pdenier to the
// order).
void forEachBox(const QSqlDatabase& db, const QString& where, const QVariantList& values, const QString& order,
                const std::function<void(const BoxRow&)>& each)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT boxno, ntwt, %1 AS plot, %2 AS pgrade, %3 AS pdenier, chano "
                                            "FROM TPacL a WHERE a.chano <> 0 AND %4 ORDER BY %5")
                                 .arg(printedSql(QStringLiteral("lot")), printedSql(QStringLiteral("grade")),
                                      printedSql(QStringLiteral("denno")), where, order),
                             QVariantList{outerBlanks(), outerBlanks(), outerBlanks()} + values);
    BoxRow row;
    while (q.next()) {
        row.boxno = q.value(0).toString();
        row.net = q.value(1).toDouble();
        row.lot = text(q.value(2));
        row.grade = text(q.value(3));
        row.denier = text(q.value(4));
        row.challan = q.value(5).toInt();
        each(row);
    }
}

QList<BoxRow> boxRows(const QSqlDatabase& db, const QString& where, const QVariantList& values, const QString& order)
{
    QList<BoxRow> rows;
    forEachBox(db, where, values, order, [&rows](const BoxRow& r) { rows.append(r); });
    return rows;
}

// The weight texts of a box list: a year's boxes repeat a few thousand
// weights, each formatted once.
class WeightTexts {
public:
    const QString& operator()(double kg)
    {
        auto it = texts_.find(kg);
        if (it == texts_.end()) {
            it = texts_.insert(kg, wholeFigure(kg, WeightPicture, 10));
        }
        return *it;
    }

private:
    QHash<double, QString> texts_;
};

// The box line of the box-wise and box-to-box lists; the challan number
// stands at `challanColumn`. Built in one text: at each column as
// AppendAtColumn places it; the weight, kept whole, and the grade after it
// are kept apart from what stands before them.
QString boxLine(const BoxRow& r, int challanColumn, WeightTexts& weights)
{
    QString line;
    line.reserve(challanColumn + 12);
    auto place = [&line](int column, const QString& text) {
        if (line.size() > column) {
            line = AppendAtColumn(column, line, text);
            return;
        }
        line.append(QString(column - line.size(), QLatin1Char(' ')));
        line.append(text);
    };
    place(1, r.boxno);
    AppendApart(line, 10, weights(r.net));
    AppendApart(line, 22, key(r.grade, 11));
    place(33, key(r.lot, 12));
    place(45, key(r.denier, challanColumn - 45));
    place(challanColumn, QString::number(r.challan));
    return line;
}

QString boxCaptions()
{
    return captionLine({{1, QStringLiteral("Box No")},
                        {10, QStringLiteral("Nett.")},
                        {22, QStringLiteral("grade")},
                        {33, QStringLiteral("Merge")},
                        {45, QStringLiteral("Denier")},
                        {55, QStringLiteral("Challan")}});
}

// The figures of a merge-wise line: at 5, 17 and 29 the merge, denier and
// grade; boxes at 40; weight at 68; both kept whole and apart.
QString mergeLine(const QString& lot, const QString& denier, const QString& grade, const QString& boxes, double net)
{
    QString line = at({}, 5, key(lot, 12));
    line = at(line, 17, key(denier, 12));
    line = at(line, 29, key(grade, 11));
    line = apart(line, 40, whole(boxes, 10));
    return apart(line, 68, wholeFigure(net, WeightPicture, 10));
}

QString boldLabel(int column, const QString& label)
{
    return at({}, column, controlText(PrtBoldOn) + label);
}

// A challan as the party-wise challan reports name it ("T 15").
const QString ChallanRef = QStringLiteral("(a.sr || ' ' || CAST(a.chano AS TEXT))");

QString challanDate(const QVariant& v)
{
    return FormatDate(data::dateFromIso(v), QStringLiteral("dd-mm-yy"));
}

} // namespace

QByteArray denierReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    const QList<SummaryRow> rows = summaryRows(db, s, {QStringLiteral("a.den")}, {{QStringLiteral("a.den"), s.denier}});
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    DispatchFrame frame(heading(head, QStringLiteral("Denier Wise Dispatch Report From "), s,
                                captionLine({{5, QStringLiteral("Denier")},
                                             {38, QStringLiteral("Total Box")},
                                             {69, QStringLiteral("Net Weight")}})));
    double boxes = 0;
    PrintedSum net{3};
    for (const SummaryRow& r : rows) {
        QString line = at({}, 5, key(r.keys.at(0), 30));
        line = apart(line, 35, wholeFigure(r.boxes, WholePicture, 10));
        frame.detail(apart(line, 68, wholeFigure(r.net, WeightPicture, 10)));
        boxes += r.boxes;
        net.add(r.net);
    }
    frame.line(rule());
    QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 37, whole(Str(boxes), 10));
    frame.line(apart(total, 68, wholeFigure(net.value(), WeightPicture, 12)) + controlText(PrtBoldOff));
    frame.line(rule());
    return frame.finish();
}

QByteArray mergeReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    const QString title = QStringLiteral("Merge Wise Dispatch Report From ");
    const QString captions = captionLine({{5, QStringLiteral("Merge No")},
                                          {17, QStringLiteral("Denier")},
                                          {29, QStringLiteral("Grade")},
                                          {40, QStringLiteral("Boxes")},
                                          {68, QStringLiteral("Net Weight")}});
    QList<SummaryRow> groups;
    QList<BoxRow> boxes;
    if (s.lotBoxes) {
        const DayFilter day = dayFilter(QStringLiteral("a.chadt"), s.from, s.to);
        QString where = day.sql;
        QVariantList values = day.values;
        if (!keyText(s.lot).isEmpty()) {
            where += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("a.lot"));
            values << printsAsValues(s.lot);
        }
        if (!keyText(s.lotGrade).isEmpty()) {
            where += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("a.grade"));
            values << printsAsValues(s.lotGrade);
        }
        boxes = boxRows(db, where, values, QStringLiteral("plot, pgrade, pdenier, a.boxno"));
    } else {
        groups = summaryRows(db, s, {QStringLiteral("a.lot"), QStringLiteral("a.grade"), QStringLiteral("a.den")},
                             {{QStringLiteral("a.lot"), s.lot}, {QStringLiteral("a.grade"), s.lotGrade}});
    }
    if (groups.isEmpty() && boxes.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    DispatchFrame frame(heading(head, title, s, captions));
    double boxCount = 0;
    PrintedSum net{3};
    for (const SummaryRow& r : groups) {
        frame.detail(mergeLine(r.keys.at(0), r.keys.at(2), r.keys.at(1), Format(r.boxes, WholePicture), r.net));
        boxCount += r.boxes;
        net.add(r.net);
    }
    for (const BoxRow& b : boxes) {
        // A box number of digits only prints as a number.
        frame.detail(mergeLine(b.lot, b.denier, b.grade, Format(b.boxno, WholePicture), b.net));
        boxCount += 1;
        net.add(b.net);
    }
    frame.line(rule());
    QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 42, whole(Str(boxCount), 10));
    frame.line(apart(total, 68, wholeFigure(net.value(), WeightPicture, 12)) + controlText(PrtBoldOff));
    frame.line(rule());
    return frame.finish();
}

QByteArray gradeReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    const QList<SummaryRow> rows =
        summaryRows(db, s, {QStringLiteral("a.grade")}, {{QStringLiteral("a.grade"), s.grade}});
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    DispatchFrame frame(heading(head, QStringLiteral("Grade Wise Dispatch Report From "), s,
                                captionLine({{5, QStringLiteral("Grade")},
                                             {30, QStringLiteral("Total Box")},
                                             {68, QStringLiteral("Net Weight")}})));
    double boxes = 0;
    PrintedSum net{3};
    for (const SummaryRow& r : rows) {
        QString line = at({}, 5, key(r.keys.at(0), 25));
        line = apart(line, 30, wholeFigure(r.boxes, WholePicture, 10));
        frame.detail(apart(line, 68, wholeFigure(r.net, WeightPicture, 10)));
        boxes += r.boxes;
        net.add(r.net);
    }
    frame.line(rule());
    // The weight's twelve places take the bold-off code too.
    const QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 36, whole(Str(boxes), 6));
    frame.line(apart(total, 71, whole(Format(net.value(), WeightPicture) + controlText(PrtBoldOff), 12)));
    frame.line(rule());
    return frame.finish();
}

QByteArray dateReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    // One line per day, whatever time of day a challan carries.
    const QList<SummaryRow> rows = summaryRows(db, s, {QStringLiteral("substr(a.chadt, 1, 10)")}, {});
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    DispatchFrame frame(heading(head, QStringLiteral("Date Wise Dispatch Report From "), s,
                                captionLine({{5, QStringLiteral("Date")},
                                             {30, QStringLiteral("Total Box")},
                                             {68, QStringLiteral("Net Weight")}})));
    double boxes = 0;
    PrintedSum net{3};
    for (const SummaryRow& r : rows) {
        QString line = at({}, 5, dateText(data::dateFromIso(r.keys.at(0))));
        line = apart(line, 30, wholeFigure(r.boxes, WholePicture, 10));
        frame.detail(apart(line, 68, wholeFigure(r.net, WeightPicture, 10)));
        boxes += r.boxes;
        net.add(r.net);
    }
    frame.line(rule());
    // The weight's twelve places take the bold-off code too.
    const QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 36, wholeFigure(boxes, WholePicture, 6));
    frame.line(apart(total, 70, whole(Format(net.value(), WeightPicture) + controlText(PrtBoldOff), 12)));
    frame.line(rule());
    return frame.finish();
}

QByteArray boxesReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    // The year's boxes go from the statement to the page one by one.
    const DayFilter day = dayFilter(QStringLiteral("a.chadt"), s.from, s.to);
    std::optional<DispatchFrame> frame;
    WeightTexts weights;
    qint64 boxes = 0;
    PrintedSum net{3};
    forEachBox(db, day.sql, day.values, QStringLiteral("a.boxno, a.chano"), [&](const BoxRow& r) {
        if (!frame) {
            frame.emplace(heading(head, QStringLiteral("Box Wise Dispatch Report From "), s, boxCaptions()));
        }
        frame->detail(boxLine(r, 59, weights));
        ++boxes;
        net.add(r.net);
    });
    if (!frame) {
        *refusal = notFound(QStringLiteral("Record not found "), Outcome::Look::Critical);
        return {};
    }
    frame->line(rule());
    QString total = boldLabel(1, QStringLiteral("Total Boxes :  "));
    total = at(total, 19, wholeLeft(QString::number(boxes), 9));
    total = apart(total, 29, controlText(PrtBoldOn) + QStringLiteral("Total NtWt :  "));
    frame->line(at(total, 45, wholeLeft(Format(net.value(), WeightPicture), 12)) + controlText(PrtBoldOff));
    frame->line(rule());
    return frame->finish();
}

QByteArray boxToBoxReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                          Outcome* refusal)
{
    // A box number is its series letter and eight digits; a box carried
    // over from the last year has the marker "@" before its series and six
    // digits. The range compares the whole number of its digits.
    const QString carried = QStringLiteral("substr(a.boxno, 1, 1) = '@'");
    const QString number =
        QStringLiteral("CAST(substr(a.boxno, CASE WHEN %1 THEN 3 ELSE 2 END) AS INTEGER)").arg(carried);
    const QString series =
        QStringLiteral("(CASE WHEN %1 THEN substr(a.boxno, 2, 1) ELSE substr(a.boxno, 1, 1) END)").arg(carried);
    const qint64 from = ValInt64(s.boxFrom);
    const qint64 to = ValInt64(s.boxTo);
    QString where = QStringLiteral("%1 >= ? AND %1 <= ?").arg(number);
    QVariantList values{from, to};
    if (!s.boxSeries.trimmed().isEmpty()) {
        // The series letter is compared without regard to case, as the
        // packing and stock box lists take it.
        where += QStringLiteral(" AND %1 = ? COLLATE NOCASE").arg(series);
        values << s.boxSeries.trimmed();
    }
    const QList<BoxRow> rows = boxRows(db, where, values, QStringLiteral("a.boxno"));
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    const QStringList header =
        standardHeader(head.companyName,
                       bold(QStringLiteral("Box To Box Dispatch Report From") + Str(double(from)) +
                            QStringLiteral("  To  ") + Str(double(to))),
                       boxCaptions());
    DispatchFrame frame([header](PageWriter& p) { p.lines(header); });
    WeightTexts weights;
    PrintedSum net{3};
    for (const BoxRow& r : rows) {
        frame.detail(boxLine(r, 55, weights));
        net.add(r.net);
    }
    frame.line(rule());
    frame.line(apart(boldLabel(5, QStringLiteral("TOTAL ")), 14, wholeFigure(net.value(), WeightPicture, 12)) +
               controlText(PrtBoldOff));
    frame.line(rule());
    return frame.finish();
}

QByteArray challanSummaryReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                                Outcome* refusal)
{
    const DayFilter day = dayFilter(QStringLiteral("a.chadt"), s.from, s.to);
    QString sql = QStringLiteral("SELECT %1, MIN(a.chadt), MIN(a.chatp), b.lednm, SUM(a.TotBox), SUM(a.ntwt), "
                                 "SUM(a.pttot), SUM(a.Cops), b.ProFile FROM TChalM a "
                                 "JOIN TMLedgr b ON a.ledcd = b.ledcd WHERE %2")
                      .arg(ChallanRef, day.sql);
    QVariantList values = day.values;
    if (!s.challanParty.isEmpty()) {
        sql += QStringLiteral(" AND b.lednm = ?");
        values << s.challanParty;
    }
    sql += QStringLiteral(" GROUP BY a.sr, a.chano, b.lednm, b.ProFile ORDER BY MIN(a.chadt), a.sr, a.chano");
    const QList<QVariantList> rows = data::rows(db, sql, values);
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    const QStringList header = standardHeader(
        head.companyName, titleLine(QStringLiteral("Party Wise Dispatch Report From "), s.from, s.to),
        condensed(QStringLiteral(" Chal. No  Date   Party                     Box     NetWt. Plastic Paper   Total")));
    DispatchFrame frame([header](PageWriter& p) { p.lines(header); });
    double boxes = 0;
    qint64 plastic = 0, cops = 0;
    PrintedSum net{3};
    for (const QVariantList& r : rows) {
        const qint64 rowPlastic = r.at(6).toLongLong();
        const qint64 rowCops = r.at(7).toLongLong();
        // A challan number past its seven places keeps its series.
        QString line = apart({}, 1, whole(r.at(0).toString(), 7));
        line = apart(line, 9, challanDate(r.at(1)));
        line = apart(line, 18, PadRight(r.at(3).toString(), 15));
        line = at(line, 36, PadRight(text(r.at(2)), 3));
        // The figures are kept whole and apart (the spool columns stand
        // side by side).
        line = apart(line, 40, whole(Str(r.at(4).toDouble()), 7));
        line = apart(line, 48, wholeFigure(r.at(5).toDouble(), WeightPicture, 10));
        line = apart(line, 60, wholeFigure(double(rowPlastic), WholePicture, 6));
        line = apart(line, 66, wholeFigure(double(rowCops - rowPlastic), WholePicture, 6));
        line = apart(line, 73, wholeFigure(double(rowCops), WholePicture, 7));
        line = apart(line, 83, profileLine(r.at(8).toString(), 1));
        frame.detail(condensed(line));
        boxes += r.at(4).toDouble();
        net.add(r.at(5).toDouble());
        plastic += rowPlastic;
        cops += rowCops;
    }
    frame.line(rule());
    // A year's spools fill the seven places of their totals side by side:
    // each is kept whole and apart from the one before.
    QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 42, whole(Str(boxes), 7));
    total = apart(total, 50, wholeFigure(net.value(), QStringLiteral("#####0.000"), 10));
    total = apart(total, 62, whole(Str(double(plastic)), 6));
    total = apart(total, 68, whole(Str(double(cops - plastic)), 7));
    total = apart(total, 75, whole(Str(double(cops)), 7));
    frame.line(controlText(PrtCondensedOn) + total + controlText(PrtBoldOff) + controlText(PrtCondensedOff));
    frame.line(rule());
    return frame.finish();
}

QByteArray challanDetailReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead&,
                               Outcome* refusal)
{
    const DayFilter day = dayFilter(QStringLiteral("a.chadt"), s.from, s.to);
    QString sql = QStringLiteral("SELECT %1, a.chadt, b.lednm, a.TotBox, a.ntwt, a.lot, a.den, a.chatp, a.Cops "
                                 "FROM TChalM a JOIN TMLedgr b ON a.ledcd = b.ledcd WHERE %2")
                      .arg(ChallanRef, day.sql);
    QVariantList values = day.values;
    if (!s.challanParty.isEmpty()) {
        sql += QStringLiteral(" AND b.lednm = ?");
        values << s.challanParty;
    }
    sql += QStringLiteral(" ORDER BY a.chadt, a.sr, a.chano, a.chkchl");
    const QList<QVariantList> rows = data::rows(db, sql, values);
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    // No company line and no title: the caption block heads every page;
    // the first page also switches to elite pitch, so it holds 53 lines.
    const QStringList captions{
        rule(91),
        QStringLiteral(" Chal. No  Date   Party                     Box    NetWt.      Merge      Denier      Cops "),
        rule(91)};
    DispatchFrame frame([captions](PageWriter& p) { p.lines(captions); });
    frame.line(controlText(PrtElite));
    frame.setCounter(7);
    double boxes = 0;
    qint64 cops = 0;
    PrintedSum net{3};
    for (const QVariantList& r : rows) {
        QString line = apart({}, 1, whole(r.at(0).toString(), 7));
        line = apart(line, 9, challanDate(r.at(1)));
        line = apart(line, 18, PadRight(r.at(2).toString(), 15));
        line = at(line, 36, PadRight(text(r.at(7)), 3));
        line = apart(line, 40, whole(Str(r.at(3).toDouble()), 7));
        line = apart(line, 48, wholeFigure(r.at(4).toDouble(), WeightPicture, 10));
        line = apart(line, 63, key(text(r.at(5)), 10));
        line = at(line, 73, key(text(r.at(6)), 12));
        frame.detail(apart(line, 85, whole(text(r.at(8)), 5)));
        boxes += r.at(3).toDouble();
        net.add(r.at(4).toDouble());
        cops += r.at(8).toLongLong();
    }
    frame.line(rule(91));
    // A year's weight outgrows its ten places: the totals are kept whole.
    QString total = apart(boldLabel(5, QStringLiteral("TOTAL ")), 42, whole(Str(boxes), 7));
    total = apart(total, 50, wholeFigure(net.value(), QStringLiteral("#########0.000"), 10));
    frame.line(apart(total, 85, whole(Str(double(cops)), 7)) + controlText(PrtBoldOff));
    frame.line(rule(91));
    return frame.finish();
}

} // namespace mb::dispatch
