// The reports with one line per invoice: party-wise, transport-wise and
// the excise-duty register.

#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "reports/dispatch/DispatchFrame.h"
#include "reports/dispatch/ReportParts.h"

namespace mb::dispatch {

namespace {

// The invoice as the reports name it: the series, a blank and the number
// ("O 123"); ordered as text, so O 10 comes before O 9.
const QString InvoiceRef = QStringLiteral("(a.sr || ' ' || CAST(a.invno AS TEXT))");

// One invoice as the party-wise and transport-wise reports print it; only transportRows fills in
// transport.
struct InvoiceRow {
    QVariant transport; // Null: no transport typed
    QString ref;
    QVariant date;
    QString party;
    double boxes = 0;
    double net = 0;
};

// Invoices dated in the period with their party ledger, in invoice-reference text order. The inner
// join drops an invoice whose ledger code matches no TMLedgr row. A typed party must equal the
// ledger name exactly.
QList<InvoiceRow> partyInvoiceRows(const QSqlDatabase& db, const DispatchSelection& s)
{
    const DayFilter day = dayFilter(QStringLiteral("a.invdt"), s.from, s.to);
    QString sql = QStringLiteral("SELECT %1, a.invdt, b.lednm, a.totbx, a.ntwt FROM TInvM a "
                                 "JOIN TMLedgr b ON a.ledcd = b.ledcd WHERE %2")
                      .arg(InvoiceRef, day.sql);
    // The day values are bound first because the day condition comes before the party condition in
    // the SQL text.
    QVariantList values = day.values;
    if (!s.party.isEmpty()) {
        sql += QStringLiteral(" AND b.lednm = ?");
        values << s.party;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(InvoiceRef);
    QList<InvoiceRow> rows;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        // transport stays null here, since these rows are never grouped.
        rows.append({{}, r.at(0).toString(), r.at(1), r.at(2).toString(), r.at(3).toDouble(), r.at(4).toDouble()});
    }
    return rows;
}

// The detail line of the party-wise and transport-wise reports. The
// invoice, the boxes and the weight are kept whole and apart.
QString invoiceLine(const InvoiceRow& r)
{
    QString line = apart({}, 1, whole(r.ref, 10));
    line = apart(line, 15, FormatDate(data::dateFromIso(r.date), QStringLiteral("dd/mm/yyyy")));
    line = at(line, 27, PadRight(r.party, 25));
    line = apart(line, 57, wholeFigure(r.boxes, WholePicture, 10));
    return apart(line, 68, wholeFigure(r.net, WeightPicture, 10));
}

// A bold line of box and weight totals under the invoice columns: a year's
// weight outgrows its ten places.
QString invoiceTotalLine(const QString& label, double boxes, const PrintedSum& net)
{
    // The label sits at column 5 after the bold code. The totals stand two places right of the
    // detail figures: 59 and 70 against 57 and 68.
    QString line = at({}, 5, controlText(PrtBoldOn) + label);
    line = apart(line, 59, whole(Str(boxes), 10));
    return apart(line, 70, wholeFigure(net.value(), WeightPicture, 10)) + controlText(PrtBoldOff);
}

QString invoiceCaptions()
{
    return captionLine({{3, QStringLiteral("Invoice No")},
                        {15, QStringLiteral("Date")},
                        {27, QStringLiteral("Party")},
                        {58, QStringLiteral("Total Box")},
                        {69, QStringLiteral("Net Weight")}});
}

// The lines are built once and captured by value, so the heading can be written on every page
// after `head` and `s` are gone.
DispatchFrame::Heading standardHeading(const ReportHead& head, const QString& title, const DispatchSelection& s,
                                       const QString& captions)
{
    const QStringList lines = standardHeader(head.companyName, titleLine(title, s.from, s.to), captions);
    return [lines](PageWriter& p) { p.lines(lines); };
}

struct TransportGroup {
    QString name;
    double boxes = 0;
    // Three decimals, the places the weight prints with.
    PrintedSum net{3};
};

QList<InvoiceRow> transportRows(const QSqlDatabase& db, const DispatchSelection& s)
{
    // An invoice once, with the transport of its challan's first line. A
    // transport is grouped and chosen as it prints: an older challan's
    // " SHREE ROADLINES" is SHREE ROADLINES.
    const DayFilter day = dayFilter(QStringLiteral("a.invdt"), s.from, s.to);
    // Joining on the smallest chkchl of the invoice's challan picks a single line, so each invoice
    // appears once. An invoice with no challan line drops out of the inner join.
    QString sql = QStringLiteral("SELECT ") + data::trimmedSql(QStringLiteral("c.TrasNm")) +
                  QStringLiteral(" AS transport, %1, a.invdt, b.lednm, a.totbx, a.ntwt FROM TInvM a "
                                 "JOIN TMLedgr b ON a.ledcd = b.ledcd "
                                 "JOIN TChalM c ON c.sr = a.sr AND c.invno = a.invno AND c.chkchl = "
                                 "(SELECT MIN(f.chkchl) FROM TChalM f WHERE f.sr = a.sr AND f.invno = a.invno) "
                                 "WHERE %2")
                      .arg(InvoiceRef, day.sql);
    // The outerBlanks() value belongs to trimmedSql in the select list, so it is bound before the
    // day values.
    QVariantList values = QVariantList{outerBlanks()} + day.values;
    if (!keyText(s.transport).isEmpty()) {
        // The transport condition follows the day filter in the text, so its values are appended
        // after the day values.
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("c.TrasNm"));
        values << printsAsValues(s.transport);
    }
    // Sorting without case puts names that differ only in letter case next to each other, and the
    // group break in transportReport relies on that.
    sql += QStringLiteral(" ORDER BY transport COLLATE NOCASE, a.invdt, %1").arg(InvoiceRef);
    QList<InvoiceRow> rows;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        rows.append({r.at(0), r.at(1).toString(), r.at(2), r.at(3).toString(), r.at(4).toDouble(), r.at(5).toDouble()});
    }
    return rows;
}

// A null transport is shown as "~".
QString transportName(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("~") : v.toString();
}

struct ExciseRow {
    int number = 0;
    QVariant date;
    QString party;
    double boxes = 0, net = 0, assessable = 0, basicDuty = 0, specialDuty = 0, cess = 0, furtherDuty = 0,
           octroi = 0, saleTax = 0;
};

// Every invoice of the period, optionally for one exact party name, with its excise amounts.
// nccdamt is read as furtherDuty and cstamt as octroi.
QList<ExciseRow> exciseRows(const QSqlDatabase& db, const DispatchSelection& s)
{
    const DayFilter day = dayFilter(QStringLiteral("a.invdt"), s.from, s.to);
    QString sql = QStringLiteral("SELECT a.invno, a.invdt, b.lednm, a.totbx, a.ntwt, a.AssVal, a.bedamt, a.sedamt, "
                                 "a.aedamt, a.nccdamt, a.cstamt, a.SalAmt FROM TInvM a "
                                 "JOIN TMLedgr b ON a.ledcd = b.ledcd WHERE %1")
                      .arg(day.sql);
    QVariantList values = day.values;
    if (!s.party.isEmpty()) {
        sql += QStringLiteral(" AND b.lednm = ?");
        values << s.party;
    }
    // Ordered by number and then by series, so equal numbers of different series stand together.
    sql += QStringLiteral(" ORDER BY a.invno, a.sr");
    QList<ExciseRow> rows;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        rows.append({r.at(0).toInt(), r.at(1), r.at(2).toString(), r.at(3).toDouble(), r.at(4).toDouble(),
                     r.at(5).toDouble(), r.at(6).toDouble(), r.at(7).toDouble(), r.at(8).toDouble(),
                     r.at(9).toDouble(), r.at(10).toDouble(), r.at(11).toDouble()});
    }
    return rows;
}

} // namespace

// Each report sets *refusal only when nothing matches and then returns empty bytes, so callers
// must pass a non-null refusal.
Outcome notFound(const QString& message, Outcome::Look look)
{
    return Outcome::refused(message, {}, look);
}

// Prints one detail line per invoice and then a total. Boxes add up as plain doubles, and the
// weight adds up through a three-decimal PrintedSum.
QByteArray partyInvoicesReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                               Outcome* refusal)
{
    const QList<InvoiceRow> rows = partyInvoiceRows(db, s);
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    DispatchFrame frame(standardHeading(head, QStringLiteral("Party Wise Dispatch Report From "), s, invoiceCaptions()));
    double boxes = 0;
    PrintedSum net{3};
    for (const InvoiceRow& r : rows) {
        frame.detail(invoiceLine(r));
        boxes += r.boxes;
        net.add(r.net);
    }
    frame.line(rule());
    frame.line(invoiceTotalLine(QStringLiteral("TOTAL "), boxes, net));
    frame.line(rule());
    return frame.finish();
}

QByteArray transportReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                           Outcome* refusal)
{
    const QList<InvoiceRow> rows = transportRows(db, s);
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral(" Record Not Found "), Outcome::Look::Critical);
        return {};
    }
    DispatchFrame frame(
        standardHeading(head, QStringLiteral("Transport Wise Dispatch Report From "), s, invoiceCaptions()));
    auto heading = [](const QString& name) { return bold(QStringLiteral("Transport : ") + name); };
    // The groups in the order the detail meets them, each with its own
    // subtotals: a name is one group whatever its letter case, as the
    // database compares and orders it.
    QList<TransportGroup> groups;
    // The first group is opened before the loop. rows is not empty at this point, so the first row
    // never closes a group.
    groups.append({transportName(rows.first().transport), 0, PrintedSum(3)});
    frame.line(heading(groups.last().name));
    // Adds the heading line to the frame's counter.
    frame.setCounter(frame.counter() + 1);
    double boxes = 0;
    PrintedSum net{3};
    for (const InvoiceRow& r : rows) {
        const QString name = transportName(r.transport);
        if (!data::sameName(name, groups.last().name)) {
            // A change of name closes the current group with a rule, its subtotal and a rule, then
            // writes the next heading. Those four lines are added to the counter below.
            frame.line(rule());
            frame.line(invoiceTotalLine(blanks(6), groups.last().boxes, groups.last().net));
            frame.line(rule());
            frame.line(heading(name));
            frame.setCounter(frame.counter() + 4);
            groups.append({name, 0, PrintedSum(3)});
        }
        frame.detail(invoiceLine(r));
        boxes += r.boxes;
        net.add(r.net);
        // Each row counts twice: once in the running grand total and once in the current group.
        groups.last().boxes += r.boxes;
        groups.last().net.add(r.net);
    }
    frame.line(rule());
    frame.line(invoiceTotalLine(blanks(6), groups.last().boxes, groups.last().net));
    frame.line(rule());
    frame.line(invoiceTotalLine(QStringLiteral("TOTAL "), boxes, net));
    frame.line(rule());
    // The per-transport summary prints only when the transport box is blank after trimming.
    if (s.transport.trimmed().isEmpty()) {
        const QString picture = QStringLiteral("0.000");
        frame.line(QStringLiteral("     Transport Name                                  Total Box  Net Weight"));
        frame.line(rule());
        // The boxes and the weight stand side by side, each kept whole.
        auto summaryLine = [&picture](const QString& name, double groupBoxes, double kg) {
            // The name is padded to 45 after five blanks, so the first figure starts at 50. Both
            // figure columns use the 0.000 picture, so boxes print with three decimals here.
            const QString line = apart(blanks(5) + PadRight(name, 45), 50, wholeFigure(groupBoxes, picture, 12));
            return apart(line, 62, wholeFigure(kg, picture, 12));
        };
        for (const TransportGroup& g : groups) {
            frame.line(summaryLine(g.name, g.boxes, g.net.value()));
        }
        frame.line(rule());
        frame.line(summaryLine(QStringLiteral("Total"), boxes, net.value()));
        frame.line(rule());
    }
    return frame.finish();
}

// One line per invoice in condensed pitch, with twelve columns and totals spread over two lines.
QByteArray exciseReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    const QList<ExciseRow> rows = exciseRows(db, s);
    if (rows.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information);
        return {};
    }
    const QString captions = captionLine({{3, QStringLiteral("Invoice No")},
                                          {15, QStringLiteral("Date")},
                                          {26, QStringLiteral("Party")},
                                          {45, QStringLiteral("TtBox")},
                                          {53, QStringLiteral("Net Wt.")},
                                          {61, QStringLiteral("Ass Value")},
                                          {75, QStringLiteral("BED Amt")},
                                          {85, QStringLiteral("SED Amt")},
                                          {96, QStringLiteral("AED amt")},
                                          {106, QStringLiteral("  Octroi")},
                                          {115, QStringLiteral("Sale Tax")},
                                          {126, QStringLiteral("Tot Duty")}});
    // 135 columns in condensed pitch: the pitch goes on with the first rule
    // of a page and off before its page-end line.
    QStringList header = standardHeader(head.companyName,
                                        titleLine(QStringLiteral("Party Wise Dispatch Report From "), s.from, s.to),
                                        captions, 135, 39);
    // Index 4 of standardHeader's lines must stay the first rule; otherwise the condensed code
    // lands on another line.
    header[4] = controlText(PrtCondensedOn) + header[4];
    DispatchFrame frame([header](PageWriter& p) { p.lines(header); });
    // The amounts print in whole rupees, and each total is the sum of the
    // whole rupees above it.
    double boxes = 0;
    // Zero decimals means whole rupees; the weight keeps three.
    PrintedSum assessable(0), basic(0), special(0), cess(0), octroi(0), saleTax(0), duty(0);
    PrintedSum net{3};
    for (const ExciseRow& r : rows) {
        // Tot Duty is BED + SED + AED + NCCD. Octroi and sale tax are printed but not added, and
        // NCCD has no column of its own.
        const double rowDuty = r.basicDuty + r.specialDuty + r.cess + r.furtherDuty;
        QString line = apart({}, 5, whole(Format(QString::number(r.number), QStringLiteral("#####")), 5));
        line = apart(line, 15, PadRight(FormatDate(data::dateFromIso(r.date), QStringLiteral("dd/mm/yy")), 9));
        line = at(line, 25, PadRight(r.party, 20));
        // The boxes and the weight stand side by side: the figures are kept
        // whole and apart.
        line = apart(line, 45, wholeFigure(r.boxes, WholePicture, 5));
        line = apart(line, 50, wholeFigure(r.net, WeightPicture, 10));
        line = apart(line, 61, wholeFigure(r.assessable, WholePicture, 10));
        line = apart(line, 72, wholeFigure(r.basicDuty, WholePicture, 10));
        line = apart(line, 83, wholeFigure(r.specialDuty, WholePicture, 10));
        line = apart(line, 94, wholeFigure(r.cess, WholePicture, 10));
        line = apart(line, 105, wholeFigure(r.octroi, WholePicture, 9));
        line = apart(line, 115, wholeFigure(r.saleTax, WholePicture, 9));
        line = apart(line, 125, wholeFigure(rowDuty, WholePicture, 10));
        frame.line(line);
        boxes += r.boxes;
        net.add(r.net);
        assessable.add(r.assessable);
        basic.add(r.basicDuty);
        special.add(r.specialDuty);
        cess.add(r.cess);
        octroi.add(r.octroi);
        saleTax.add(r.saleTax);
        duty.add(rowDuty);
        // Tested before count(1): the row that will take the counter to PageEndsAt is followed by
        // the condensed-off code.
        if (frame.counter() + 1 >= PageEndsAt) {
            frame.line(controlText(PrtCondensedOff));
        }
        // The row went out through line(), so it is counted here.
        frame.count(1);
    }
    frame.line(rule(135));
    // The year's totals are kept whole and apart, as the lines are.
    QString first = at({}, 6, controlText(PrtBoldOn) + QStringLiteral("TOTAL "));
    // The totals are split over two lines with alternating columns. This line holds boxes,
    // assessable, SED, octroi and total duty; the next holds weight, BED, AED and sale tax, each
    // figure up to 12 wide.
    first = apart(first, 43, whole(Str(boxes), 6));
    first = apart(first, 60, wholeFigure(assessable.value(), WholePicture, 12));
    first = apart(first, 83, wholeFigure(special.value(), WholePicture, 11));
    first = apart(first, 104, wholeFigure(octroi.value(), WholePicture, 11));
    first = apart(first, 124, wholeFigure(duty.value(), WholePicture, 11));
    frame.line(first);
    QString second = apart({}, 49, wholeFigure(net.value(), WeightPicture, 11));
    second = apart(second, 71, wholeFigure(basic.value(), WholePicture, 11));
    second = apart(second, 94, wholeFigure(cess.value(), WholePicture, 11));
    second = apart(second, 113, wholeFigure(saleTax.value(), WholePicture, 11));
    frame.line(second + controlText(PrtBoldOff));
    // The condensed pitch is turned off after the closing rule.
    frame.line(rule(135) + controlText(PrtCondensedOff));
    return frame.finish();
}

} // namespace mb::dispatch
