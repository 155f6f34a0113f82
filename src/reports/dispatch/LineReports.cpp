// The reports that print or sum invoice amounts on challan lines: the
// customer invoice register, the octroi reports, the daily report and the
// denier-wise sale summary. Each line carries its share of its invoice's
// amounts (InvoiceLines.h).

#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "reports/dispatch/DispatchFrame.h"
#include "reports/dispatch/InvoiceLines.h"
#include "reports/dispatch/InvoiceShares.h"
#include "reports/dispatch/ReportParts.h"

#include <QMap>
#include <algorithm>

namespace mb::dispatch {

namespace {

// Boxes and cops are printed through CStr, with no picture.
QString plain(double value)
{
    return CStr(value);
}

// The octroi statement: its header, its lines and its closing block.
class OctroiWriter {
public:
    // The header lines are built once and captured by value for every page.
    OctroiWriter(const ReportHead& head, const QString& title)
        : frame_(
              [lines = headerLines(head, title)](PageWriter& p) { p.lines(lines); }, 7, false)
    {
    }

    // The serial and the figures are kept whole and apart: a year's
    // statement passes serial 999, and a line's boxes and weight their
    // four and ten places.
    void add(const InvoiceLine& l)
    {
        // serial_ starts at 1 for each writer and runs on across every line added, whichever
        // invoice the line comes from.
        QString line = wholeFigure(serial_, WholePicture, 3);
        line = apart(line, 5, wholeFigure(l.number, WholePicture, 9));
        // Denier and grade share one 17-wide field, two blanks apart.
        line = apart(line, 15, PadRight(l.denier + QStringLiteral("  ") + l.grade, 17));
        line = apart(line, 35, wholeFigure(l.boxes, WholePicture, 4));
        line = apart(line, 41, wholeFigure(l.net, WeightPicture, 10));
        // The rate is the pre-VAT value per kg at four decimals; a line with zero weight prints a
        // dash.
        line = apart(line, 53, rateText(l.valueBeforeVat, l.net, 4, QStringLiteral("#0.0000"), 8));
        frame_.detail(apart(line, 63, wholeFigure(l.valueBeforeVat, WholePicture, 15)));
        ++serial_;
        boxes_ += l.boxes;
        net_.add(l.net);
        // bill_ has zero decimals, so it adds each line's value as the whole rupees that line
        // printed.
        bill_.add(l.valueBeforeVat);
    }

    // Call this once, after every add(); it writes the closing block and the form-feed line into
    // the frame.
    QByteArray finish()
    {
        // The closing block works on the bill total as printed, the sum of
        // the lines' whole rupees.
        const OctroiFigures f = octroiFigures(bill_.units() * 100);
        const QString on = controlText(PrtBoldOn);
        const QString off = controlText(PrtBoldOff);
        frame_.line(rule());
        // The totals are kept whole and apart; the rules keep their
        // lengths under a figure that outgrew its column.
        QString total = at({}, 4, on + QStringLiteral("TOTAL "));
        total = apart(total, 31, whole(Str(boxes_), 10));
        total = apart(total, 43, wholeFigure(net_.value(), WeightPicture, 10));
        frame_.line(apart(total, 70, whole(f.bill, 10)) + off);
        frame_.line(apart(at({}, 56, on + QStringLiteral("VAT 4 %  ")), 70, whole(f.vat, 10)) + off);
        frame_.line(blanks(70) + rule(10));
        frame_.line(bold(apart(blanks(60) + QStringLiteral("Total"), 68, whole(f.withVat, 10))));
        frame_.line(blanks(52) + rule(28));
        frame_.line(apart(at({}, 53, on + QStringLiteral("Octroi 1.5 % ")), 70, whole(f.octroi, 10)) + off);
        frame_.line(blanks(52) + rule(28));
        frame_.line(QStringLiteral("Authorised Signatory "));
        frame_.line(formFeedLine());
        return frame_.finish();
    }

private:
    // The header always has the same shape: a blank spacer, the company name in double width,
    // three address lines, a blank, the title, and the captions between two rules.
    static QStringList headerLines(const ReportHead& head, const QString& title)
    {
        QStringList lines{blanks(50), doubleWidth(head.companyName)};
        for (int i = 0; i < 3; ++i) {
            lines << head.factoryAddress.value(i);
        }
        lines << QString() << title << rule()
              << QStringLiteral("Sr No.   ChaNo Denier         Total Box      Net Wt      Rate           Amount")
              << rule();
        return lines;
    }

    DispatchFrame frame_;
    int serial_ = 1;
    double boxes_ = 0;
    PrintedSum net_{3};
    PrintedSum bill_{0}; // whole rupees, as the lines print their bills
};

// Appends the period's values to *values and returns the period's SQL. Call it before adding any
// other condition's values, because its text comes first in the WHERE.
QString invoiceDayFilter(const DispatchSelection& s, QVariantList* values)
{
    const DayFilter day = dayFilter(QStringLiteral("i.invdt"), s.from, s.to);
    *values << day.values;
    return day.sql;
}

} // namespace

QByteArray invoiceRegisterReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                                 Outcome* refusal)
{
    // The period applies to the challan date. The EXISTS renames the filter's column to alias d,
    // which needs the day filter's SQL to spell c.chadt literally.
    const DayFilter day = dayFilter(QStringLiteral("c.chadt"), s.from, s.to);
    // The challan's lines all carry its date, so an invoice's lines are
    // all in the period or none is.
    const QList<InvoiceLine> lines = invoiceLines(
        db, QStringLiteral("EXISTS (SELECT 1 FROM TChalM d WHERE d.sr = i.sr AND d.invno = i.invno AND %1)")
                .arg(QString(day.sql).replace(QStringLiteral("c.chadt"), QStringLiteral("d.chadt"))),
        day.values, QStringLiteral("c.chadt, c.sr, c.chano, c.chkchl"));
    if (lines.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record not Found !...."), Outcome::Look::Information);
        return {};
    }
    // Width 147 runs each rule across the wide caption line.
    const int width = 147;
    const QStringList header{
        blanks(50),
        doubleWidth(head.companyName),
        QString(),
        titleLine(QStringLiteral("Velmor Report From "), s.from, s.to),
        rule(width),
        bold(QStringLiteral("#   Inv.No  Inv.Date Ref.Inv.No           Denier       Lot.No   Grade   Boxs Spool    "
                            "Net.Wt.  Inv.Rate    Tot.Amt.  Vat.Amt.  AVat.Amt    Net.Amt.")),
        rule(width)};
    // Paging is counted here in `counter`: rows start at 6 after the heading, and a page closes
    // once the counter reaches 57.
    PageWriter w(0);
    w.setHeading([&header](PageWriter& p) { p.lines(header); });
    const QString money = QStringLiteral("0.00");
    // The sums of the four money columns, each the paise its lines print.
    struct Sums {
        PrintedSum assessable, vat, addedVat, bill;
        // The four sums after `lead` (103 places), under their columns,
        // each kept whole and apart.
        QString figures(const QString& lead) const
        {
            QString line = apart(lead, 103, wholeFigure(assessable.value(), QStringLiteral("0.00"), 12));
            line = apart(line, 115, wholeFigure(vat.value(), QStringLiteral("0.00"), 10));
            line = apart(line, 125, wholeFigure(addedVat.value(), QStringLiteral("0.00"), 10));
            return apart(line, 135, wholeFigure(bill.value(), QStringLiteral("0.00"), 12));
        }
    };
    Sums page, grand;
    int counter = 6;
    int serial = 1;
    for (const InvoiceLine& l : lines) {
        // A 5 % VAT is shown as its 4 % and 1 % parts.
        const bool fivePercent = !l.taxPercent.isNull() && l.taxPercent.toDouble() == 5;
        const double vat = fivePercent ? l.assessable * 0.04 : 0;
        const double addedVat = fivePercent ? l.assessable * 0.01 : 0;
        // The serial, the invoice number and the figures are kept whole;
        // one that fills or outgrows its width is kept apart from the next
        // by a blank (serial 1000 before ZQP0007), and the figures after it
        // stay under their columns where they have the room.
        QString line = wholeLeft(QString::number(serial), 4);
        // Invoice number 7 prints as ZQP0007.
        line = apart(line, 4, wholeLeft(QStringLiteral("ZQP") + Format(double(l.number), QStringLiteral("0000")), 8));
        line = apart(line, 12,
                     PadRight(FormatDate(data::dateFromIso(l.challanDate), QStringLiteral("dd/mm/yy")), 8) + blanks(1) +
                         PadRight(l.reference, 20) + blanks(1) + PadRight(l.denier, 12) + blanks(1) +
                         PadRight(l.lot, 8) + blanks(1) + PadRight(l.grade, 7) + blanks(1));
        line = apart(line, 72, whole(plain(l.boxes), 4));
        line = apart(line, 76, whole(plain(l.cops), 6));
        line = apart(line, 82, wholeFigure(l.net, QStringLiteral("0.000"), 11));
        line = apart(line, 93, wholeFigure(l.rate, QStringLiteral("0.000"), 10));
        line = apart(line, 103, wholeFigure(l.assessable, money, 12));
        line = apart(line, 115, wholeFigure(vat, money, 10));
        line = apart(line, 125, wholeFigure(addedVat, money, 10));
        line = apart(line, 135, wholeFigure(l.bill, money, 12));
        w.line(line);
        // Each line adds to both the page's sums and the grand sums.
        for (Sums* sums : {&page, &grand}) {
            sums->assessable.add(l.assessable);
            sums->vat.add(vat);
            sums->addedVat.add(addedVat);
            sums->bill.add(l.bill);
        }
        // This is checked after the row is written. With the counter starting at 6, the 52nd row
        // of a page is followed by the page subtotal, the page number and a new page with its sums
        // cleared.
        if (counter >= 57) {
            w.lines({rule(width), page.figures(blanks(103)), rule(width)});
            w.line(QStringLiteral("Page No :") + Str(w.page()));
            w.newPage();
            page = Sums();
            counter = 6;
        }
        ++counter;
        ++serial;
    }
    // A one-page report shows no page subtotal, only the grand total. On longer reports the last
    // page's subtotal is written here.
    if (w.page() != 1) {
        w.lines({rule(width), page.figures(blanks(103))});
    }
    w.line(rule(width));
    w.line(bold(grand.figures(QStringLiteral("Total : ") + blanks(95))));
    w.line(rule(width));
    // The final page number follows the grand total.
    w.line(QStringLiteral("Report Over--- Page No :") + Str(w.page()));
    w.finish();
    return w.bytes();
}

// Takes invoices dated in the period whose octroi (cstamt) is above zero, optionally limited by
// invoice number. Their lines go to the octroi statement in order of invoice date, series, challan
// and line.
QByteArray octroiReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    QVariantList values;
    QString where = invoiceDayFilter(s, &values) + QStringLiteral(" AND i.cstamt > 0");
    // The range applies only when both ends are numbers above 0; it takes
    // the numbers of every series.
    const double from = Val(s.challanFrom);
    const double to = Val(s.challanTo);
    if (from > 0 && to > 0) {
        where += QStringLiteral(" AND i.invno >= ? AND i.invno <= ?");
        // Bound after the day values, in the same order as their conditions.
        values << from << to;
    }
    const QList<InvoiceLine> lines =
        invoiceLines(db, where, values, QStringLiteral("i.invdt, c.sr, c.chano, c.chkchl"));
    if (lines.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record cannot fouund"), Outcome::Look::Plain);
        return {};
    }
    OctroiWriter writer(head, bold(QStringLiteral("Octroi Report From ") + dateText(s.from) + QStringLiteral("  To  ") +
                                   dateText(s.to)));
    for (const InvoiceLine& l : lines) {
        writer.add(l);
    }
    return writer.finish();
}

// Reads the lines of invoices dated in the period, optionally for one denier only. It prints a
// detail section of the lines that have a party, then a denier summary of every line.
QByteArray dailyReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head, Outcome* refusal)
{
    QVariantList values;
    const QString where = invoiceDayFilter(s, &values);
    QList<InvoiceLine> lines = invoiceLines(db, where, values, QStringLiteral("i.invno, i.sr, c.chkchl"));
    // A denier is chosen as it prints.
    const QString denier = keyText(s.dailyDenier);
    // The denier is filtered after the query, so each invoice's amounts have already been spread
    // over all of its lines, including the ones removed here.
    if (!denier.isEmpty()) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const InvoiceLine& l) { return !data::sameName(l.denier, denier); }),
                    lines.end());
    }
    QList<InvoiceLine> detail;
    for (const InvoiceLine& l : lines) {
        // Lines whose invoice has no ledger party are left out of the detail but stay in the
        // summary.
        if (l.hasParty) {
            detail.append(l);
        }
    }
    // The report is refused when nothing is left, or when the detail is wanted and no line has a
    // party; summary-only needs just one line.
    if (lines.isEmpty() || (!s.dailySummaryOnly && detail.isEmpty())) {
        *refusal = notFound(QStringLiteral("Record not found "), Outcome::Look::Critical);
        return {};
    }
    QStringList header{blanks(50), doubleWidth(head.companyName), QString(),
                       titleLine(QStringLiteral("Party Wise Dispatch Report From "), s.from, s.to)};
    // The detail captions go into the page header only when the detail prints.
    if (!s.dailySummaryOnly) {
        header << rule()
               << QStringLiteral(" Date     Inv No Party Name             Cops   Box  Quantity      Rate    Amount")
               << rule();
    }
    DispatchFrame frame([header](PageWriter& p) { p.lines(header); }, 7);
    const QString on = controlText(PrtBoldOn);
    const QString off = controlText(PrtBoldOff);
    if (!s.dailySummaryOnly) {
        // These totals cover the detail lines only; the summary below sums every line.
        qint64 cops = 0;
        double boxes = 0;
        PrintedSum value(0); // whole rupees, as the lines print the amount
        PrintedSum net{3};
        for (const InvoiceLine& l : detail) {
            // The amount is the line's assessable share plus its BED, cess and SED shares. Octroi,
            // transport charge and the bill are not part of it.
            const double lineValue = l.assessable + l.basicDuty + l.cess + l.specialDuty;
            // An invoice number past its six places keeps its series.
            const QString ref = l.series + Str(double(l.number));
            QString first = at({}, 1, PadRight(FormatDate(data::dateFromIso(l.invoiceDate), QStringLiteral("DD-MM-YY")), 8));
            first = apart(first, 10, whole(ref, 6));
            frame.line(apart(first, 17, PadRight(l.party, 25)));
            frame.line(blanks(17) + condensed(profileLine(l.profile, 1) + QStringLiteral(", ") + profileLine(l.profile, 2)));
            frame.line(blanks(17) + condensed(profileLine(l.profile, 3)));
            frame.line(blanks(17) + PadRight(l.broker, 15));
            // The figures stand side by side: each is kept whole, and one
            // that fills its width is kept apart from the one before.
            QString figures = apart({}, 2, whole(plain(l.cops), 6));
            figures = apart(figures, 8, wholeFigure(l.boxes, WholePicture, 6));
            figures = apart(figures, 14, wholeFigure(l.net, WeightPicture, 10));
            figures = apart(figures, 24, rateText(lineValue, l.net, 3, WeightPicture, 10));
            figures = apart(figures, 34, wholeFigure(lineValue, WholePicture, 10));
            frame.detail(blanks(17) + PadRight(l.denier, 19) + figures, 5);
            // Cops add up as whole numbers, each line's cops truncated toward zero first.
            cops += qint64(l.cops);
            boxes += l.boxes;
            net.add(l.net);
            value.add(lineValue);
        }
        frame.line(rule());
        QString total = apart(at({}, 5, on + QStringLiteral("TOTAL ")), 40, whole(QString::number(cops), 6));
        total = apart(total, 46, whole(Str(boxes), 6));
        total = apart(total, 52, wholeFigure(net.value(), WeightPicture, 10));
        frame.line(apart(total, 72, wholeFigure(value.value(), WholePicture, 10)) + off);
        frame.line(rule());
        // When the counter has reached 42, the denier summary starts on a new page.
        if (frame.counter() >= 42) {
            frame.breakPage(false);
        }
    }
    // The summary by denier, in denier order. The amounts print with three
    // decimals; the lines' shares are whole paise, so they sum exactly.
    struct DenierSums {
        qint64 cops = 0;
        double boxes = 0;
        PrintedSum assessable{3}, basicDuty{3}, specialDuty{3}, cess{3}, octroi{3}, transport{3};
        PrintedSum net{3};
        // Adds another denier's sums; used to build the all-denier total out of the per-denier
        // sums.
        void add(const DenierSums& d)
        {
            cops += d.cops;
            boxes += d.boxes;
            net += d.net;
            for (auto [sum, part] : {std::pair{&assessable, &d.assessable}, std::pair{&basicDuty, &d.basicDuty},
                                     std::pair{&specialDuty, &d.specialDuty}, std::pair{&cess, &d.cess},
                                     std::pair{&octroi, &d.octroi}, std::pair{&transport, &d.transport}}) {
                *sum += *part;
            }
        }
    };
    // QMap keeps its keys sorted, and that gives the denier order. The key is the denier text as
    // printed, so names differing only in letter case are separate keys here.
    QMap<QString, DenierSums> byDenier;
    for (const InvoiceLine& l : lines) {
        DenierSums& d = byDenier[l.denier];
        d.cops += qint64(l.cops);
        d.boxes += l.boxes;
        d.net.add(l.net);
        d.assessable.add(l.assessable);
        d.basicDuty.add(l.basicDuty);
        d.specialDuty.add(l.specialDuty);
        d.cess.add(l.cess);
        d.octroi.add(l.octroi);
        d.transport.add(l.transportCharge);
    }
    frame.lines({rule(),
                 QStringLiteral(" Denier                          Cops     Box         Weight             Ass Val"),
                 rule()});
    DenierSums all;
    for (auto it = byDenier.cbegin(); it != byDenier.cend(); ++it) {
        const DenierSums& d = it.value();
        QString line = at({}, 1, PadRight(Format(it.key(), WholePicture), 10));
        line = apart(line, 27, wholeFigure(double(d.cops), WholePicture, 10));
        line = apart(line, 37, wholeFigure(d.boxes, WholePicture, 8));
        line = apart(line, 50, wholeFigure(d.net.value(), WeightPicture, 10));
        frame.line(apart(line, 67, wholeFigure(d.assessable.value(), WeightPicture, 13)));
        all.add(d);
    }
    frame.line(blanks(24) + rule(56));
    // The total line's columns are shifted from the denier rows: 33, 41, 50 and 69 against 27, 37,
    // 50 and 67.
    QString total = apart(at({}, 23, on + QStringLiteral("TOTAL ")), 33, whole(Str(double(all.cops)), 6));
    total = apart(total, 41, whole(Str(all.boxes), 6));
    total = apart(total, 50, wholeFigure(all.net.value(), WeightPicture, 12));
    frame.line(apart(total, 69, wholeFigure(all.assessable.value(), WeightPicture, 13)) + off);
    frame.line(blanks(24) + rule(56));
    // The grand total adds the figures printed above it.
    PrintedSum grand = all.assessable;
    for (const auto& [label, amount] : {std::pair{QStringLiteral("+ B.E.D "), &all.basicDuty},
                                        std::pair{QStringLiteral("+ S.E.D "), &all.specialDuty},
                                        std::pair{QStringLiteral("+ CESS "), &all.cess},
                                        std::pair{QStringLiteral("+ OCTROI "), &all.octroi},
                                        std::pair{QStringLiteral("+ TRANSPORT/KG"), &all.transport}}) {
        frame.line(apart(at({}, 54, label), 68, wholeFigure(amount->value(), WeightPicture, 12)));
        grand.add(*amount);
    }
    frame.line(blanks(55) + rule(25));
    frame.line(apart(at({}, 55, on + QStringLiteral("TOTAL ")), 69, wholeFigure(grand.value(), WeightPicture, 13)) +
               off);
    frame.line(rule());
    return frame.finish();
}

// Takes invoice lines of the period in printed denier, lot and grade order. Consecutive lines with
// the same three keys form one row, summing boxes, cops, weight and bill shares.
QByteArray denierSaleReport(const QSqlDatabase& db, const DispatchSelection& s, const ReportHead& head,
                            Outcome* refusal)
{
    QVariantList values;
    const QString where = invoiceDayFilter(s, &values);
    const QList<InvoiceLine> lines = invoiceLines(db, where, values, QStringLiteral("pden, plot, pgrade"));
    if (lines.isEmpty()) {
        *refusal = notFound(QStringLiteral("Record Not Found "), Outcome::Look::Plain);
        return {};
    }
    struct Group {
        QString denier, lot, grade;
        double boxes = 0;
        qint64 cops = 0;
        PrintedSum net{3};
        PrintedSum amount;
    };
    QList<Group> groups;
    for (const InvoiceLine& l : lines) {
        // A group breaks only on a change between neighbours, so the query order must bring equal
        // keys together.
        if (groups.isEmpty() || !data::sameName(groups.last().denier, l.denier) ||
            !data::sameName(groups.last().lot, l.lot) ||
            !data::sameName(groups.last().grade, l.grade)) {
            groups.append({l.denier, l.lot, l.grade, 0, 0, PrintedSum(3), PrintedSum()});
        }
        Group& g = groups.last();
        g.boxes += l.boxes;
        g.cops += qint64(l.cops);
        g.net.add(l.net);
        // The amount is the line's share of its invoice's bill, printed at two decimals.
        g.amount += l.bill;
    }
    const QString company = head.companyName;
    DispatchFrame frame(
        [company, s](PageWriter& p) {
            p.lines({blanks(50), doubleWidth(company),
                     titleLine(QStringLiteral("Denior Wise Sale Summary From "), s.from, s.to) +
                         QStringLiteral("  Page No : ") + Str(p.page()),
                     rule(),
                     QStringLiteral("  #  Denior       Lot          Grade     Box   Cops    Nt.Weight       Amount"),
                     rule()});
        });
    // The items one blank apart at their columns; the line number and the
    // figures kept whole, the texts cut to their widths.
    auto row = [](const QString& number, const QString& denier, const QString& lot, const QString& grade, double boxes,
                  qint64 cops, double net, double amount) {
        // The number is at most 4 wide, before the denier at column 5.
        QString line = whole(number, 4);
        line = apart(line, 5, PadRight(denier, 12));
        line = apart(line, 18, PadRight(lot, 12));
        line = apart(line, 31, PadRight(grade, 6));
        line = apart(line, 38, whole(plain(boxes), 6));
        line = apart(line, 45, whole(QString::number(cops), 6));
        line = apart(line, 52, wholeFigure(net, QStringLiteral("0.000"), 12));
        return apart(line, 65, wholeFigure(amount, QStringLiteral("0.00"), 12));
    };
    double boxes = 0;
    qint64 cops = 0;
    PrintedSum net{3};
    PrintedSum amount;
    int number = 1;
    for (const Group& g : groups) {
        // Numbering restarts at 1 and counts groups, not lines.
        frame.detail(row(QString::number(number), g.denier, g.lot, g.grade, g.boxes, g.cops, g.net.value(),
                         g.amount.value()));
        ++number;
        boxes += g.boxes;
        cops += g.cops;
        net += g.net;
        amount += g.amount;
    }
    frame.line(rule());
    // The total row reuses the row layout with a blank number, denier, lot and grade.
    frame.line(bold(row({}, {}, {}, {}, boxes, cops, net.value(), amount.value())));
    frame.line(rule());
    return frame.finish();
}

QString OctroiInvoice::itemText() const
{
    return series.trimmed() + Str(double(number));
}

// Returns one day's invoices whose cstamt is not zero, in series and number order. The <> 0 test
// also takes a negative octroi, which octroiReport's > 0 leaves out.
QList<OctroiInvoice> octroiInvoices(const QSqlDatabase& db, const QDate& date)
{
    const DayFilter day = dayFilter(QStringLiteral("invdt"), date, date);
    QList<OctroiInvoice> invoices;
    for (const QVariantList& r :
         data::rows(db, QStringLiteral("SELECT sr, invno FROM TInvM WHERE %1 AND cstamt <> 0 ORDER BY sr, invno")
                            .arg(day.sql),
                    day.values)) {
        invoices.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return invoices;
}

// Writes one statement for the chosen invoices of `date`, in the order given. Each invoice's lines
// are read by their own query, and the writer's serial and totals run on across all of them.
QByteArray octroiStatementBytes(const QSqlDatabase& db, const QDate& date, const QList<OctroiInvoice>& chosen,
                                const ReportHead& head)
{
    OctroiWriter writer(head, bold(QStringLiteral("Octroi Report of Date ") + dateText(date)));
    const DayFilter day = dayFilter(QStringLiteral("i.invdt"), date, date);
    for (const OctroiInvoice& inv : chosen) {
        QVariantList values = day.values;
        // The series is trimmed before it is bound, so the stored series must match that trimmed
        // text exactly.
        values << inv.series.trimmed() << inv.number;
        // Every line of the invoice, each with its share of the bill.
        for (const InvoiceLine& l :
             invoiceLines(db, day.sql + QStringLiteral(" AND i.sr = ? AND i.invno = ?"), values,
                          QStringLiteral("c.chkchl"))) {
            writer.add(l);
        }
    }
    return writer.finish();
}

} // namespace mb::dispatch
