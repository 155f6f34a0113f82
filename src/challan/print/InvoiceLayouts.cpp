// Invoices of 96 columns: the GST tax or retail invoice, the excise-era
// invoice and the export invoice. Each selects its invoice by series and
// number, and its challan lines and delivery party in the same series.

#include "challan/print/LayoutText.h"

#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <algorithm>

namespace mb::challan {

using namespace layout;

namespace {

using Record = QVariantMap;

// Runs the statement and copies each row into a map keyed by lower-cased column name, so field(),
// amountOf() and isNull() find a column whatever case the database reports it in. No rows give an
// empty list.
QList<Record> records(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q = data::exec(db, sql, values);
    QList<Record> out;
    while (q.next()) {
        Record r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            r.insert(rec.fieldName(i).toLower(), q.value(i));
        }
        out << r;
    }
    return out;
}

// The name is lower-cased before the lookup; a column the query did not select reads as the text
// of an empty value.
QString field(const Record& r, const char* name)
{
    return text(r.value(QString::fromLatin1(name).toLower()));
}

// A null or absent column reads as 0, so a missing amount prints and adds as zero.
double amountOf(const Record& r, const char* name)
{
    return r.value(QString::fromLatin1(name).toLower()).toDouble();
}

// A challan line's spools for the item line of the GST and excise
// invoices: right-aligned under "Spools" (the four places after the
// boxes' column and a blank), and a longer count grows into the blanks
// between the boxes and those places first, to eight places, so that a box
// of twelve digits of spools (as the packing takes it) keeps the weight,
// the rate and the amount after it within the form's 96 columns. Placed
// at the first of the eight places; a count of up to four digits prints as
// in its four.
QString spoolsField(const Record& line)
{
    return padNumber(field(line, "Cops"), 8);
}

// True also for a column the row does not have, since an absent key gives a null value.
bool isNull(const Record& r, const char* name)
{
    return r.value(QString::fromLatin1(name).toLower()).isNull();
}

// The invoice header and its party's ledger row come in one select; the ledger's range column is
// quoted and read back as prange, the name exciseInvoice prints.
const QString InvoiceColumns = QStringLiteral(
    "i.invno, i.invdt, i.invtp, i.tempno, i.otheramt, i.SalAmt, i.SalPer, i.SGstPer, i.SGstAmt, i.CGstPer, "
    "i.CGstAmt, i.IGstPer, i.IGstAmt, i.cstPer, i.cstamt, i.BillAmt, i.AssVal, i.PayTerm, i.BrockCode, "
    "i.bedper, i.bedamt, i.sedper, i.sedamt, i.aedper, i.aedamt, i.nccdper, i.nccdamt, i.BasicBal, "
    "l.Lednm, l.ProFile, l.eccno, l.Cstno, l.gstno, l.GstTNo, l.\"range\" AS prange, l.divis, l.OtherD");

// An inner join: an invoice whose ledger code has no ledger row is treated as not found, the same
// as a missing invoice.
std::optional<Record> invoiceRow(const QSqlDatabase& db, const QString& series, int number)
{
    const auto r = records(db,
                           QStringLiteral("SELECT ") + InvoiceColumns +
                               QStringLiteral(" FROM TInvM i JOIN TMLedgr l ON l.ledcd = i.ledcd "
                                              "WHERE i.invno = ? AND i.sr = ?"),
                           {number, series});
    if (r.isEmpty()) {
        return std::nullopt;
    }
    return r.first();
}

// The first company row, or an empty record, in which every field reads empty and every amount
// zero.
Record companyRow(const QSqlDatabase& db)
{
    const auto r = records(db, QStringLiteral("SELECT * FROM commst LIMIT 1"), {});
    return r.isEmpty() ? Record() : r.first();
}

// The challan lines of an invoice: those of its series, or of its number in
// every series for an invoice of type "D".
QList<Record> invoiceLines(const QSqlDatabase& db, const QString& series, int number, const Record& invoice)
{
    // Type "D" takes the lines of this number from every series, ordered by series and then
    // chkchl; any other type takes this series only. Either list may be empty.
    if (field(invoice, "invtp") == QLatin1String("D")) {
        return records(db, QStringLiteral("SELECT * FROM TChalM WHERE invno = ? ORDER BY sr, chkchl"), {number});
    }
    return records(db, QStringLiteral("SELECT * FROM TChalM WHERE invno = ? AND sr = ? ORDER BY chkchl"),
                   {number, series});
}

// The second address block: the delivery party of the invoice's first
// challan line (or, `partyItself`, its party).
std::optional<Record> secondParty(const QSqlDatabase& db, const QString& series, int number, bool partyItself)
{
    // partyItself joins the line's own party (ledcd) rather than its delivery party (delcd); only
    // the first line by chkchl counts.
    const QString join = partyItself ? QStringLiteral("c.ledcd") : QStringLiteral("c.delcd");
    const auto r = records(db,
                           QStringLiteral("SELECT l.Lednm, l.ProFile FROM TChalM c JOIN TMLedgr l ON l.ledcd = ") +
                               join + QStringLiteral(" WHERE c.invno = ? AND c.sr = ? ORDER BY c.chkchl LIMIT 1"),
                           {number, series});
    if (r.isEmpty()) {
        return std::nullopt;
    }
    return r.first();
}

// Empty when the code is null or names no ledger row.
QString brokerName(const QSqlDatabase& db, const Record& invoice)
{
    if (isNull(invoice, "BrockCode")) {
        return {};
    }
    const auto n = data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"),
                                {invoice.value(QStringLiteral("brockcode"))});
    return n ? text(*n) : QString();
}

// Looks the code up again, so a code that names no ledger row prints as no broker at all.
bool hasBroker(const QSqlDatabase& db, const Record& invoice)
{
    return !isNull(invoice, "BrockCode") &&
           data::scalar(db, QStringLiteral("SELECT 1 FROM TMLedgr WHERE ledcd = ?"),
                        {invoice.value(QStringLiteral("brockcode"))})
               .has_value();
}

// Blanks up to the start of the next 14-column print zone.
QString toNextZone(const QString& line)
{
    // Always at least one blank: a 20-character line grows to 28, a 28-character line to 42. The
    // count includes any control codes already in the line.
    return line + blanks((line.size() / 14 + 1) * 14 - line.size());
}

// Without a broker only the bold label prints. With one, boldLabel makes the label bold, otherwise
// only the name; either way the name is padded to the next 14-column zone before bold goes off.
QString brokerLine(const QSqlDatabase& db, const Record& invoice, bool boldLabel)
{
    if (!hasBroker(db, invoice)) {
        return boldOn() + QStringLiteral("    Broker : ") + boldOff();
    }
    const QString head = boldLabel ? boldOn() + QStringLiteral("    Broker : ")
                                   : QStringLiteral("    Broker : ") + boldOn();
    return toNextZone(head + brokerName(db, invoice)) + boldOff();
}

// Two decimal places, as every charge of the closing blocks prints.
QString amount(double value)
{
    return Format(value, QStringLiteral("######0.00"));
}

// The width of the invoice forms, in elite columns.
constexpr int FormWidth = 96;

// `line` and a figure right-aligned in `width` after it; a figure wider
// than its width is kept whole and one blank apart from the text before it.
QString withFigure(const QString& line, const QString& figure, int width)
{
    // The figure is trimmed before it is placed: "  450.00" in width 10 prints right-aligned in 10
    // places, and a 12-character figure in width 10 is not cut.
    const QString f = figure.trimmed();
    return f.size() > width ? PlaceApart(line, int(line.size()), f) : line + padNumber(f, width);
}

// A charge line of the closing block (without control codes): it ends by
// the form's last column. Where its figures outgrow their places it gives up
// blanks at its start, so that it holds every rate and amount the challan
// save accepts; a line that fits is left as it is.
QString withinForm(const QString& line)
{
    // Only leading blanks can go: a 100-character line with 70 of them loses 4 and ends at 96; one
    // with 2 loses both and stays 98 long; a line of 96 or fewer loses none.
    qsizetype lead = 0;
    while (lead < line.size() && line.at(lead) == QLatin1Char(' ')) {
        ++lead;
    }
    return line.mid(std::min(lead, std::max<qsizetype>(line.size() - FormWidth, 0)));
}

QString upperWords(double value)
{
    // Rupees in words, upper-cased, for the totals and the duty lines.
    return AmountInWords(value).toUpper();
}

QString dueDate(const Record& invoice)
{
    // The invoice date plus PayTerm days; a fractional term is cut to whole days (30.9 gives 30),
    // and an invalid date gives an empty due date.
    const QDate d = dateOf(invoice.value(QStringLiteral("invdt")));
    return d.isValid() ? dashedDate(d.addDays(qint64(amountOf(invoice, "PayTerm")))) : QString();
}

bool showsParty(Consignee c)
{
    // Both and Party show the party in the upper address block; Delivery and Party2 print
    // underscores in its place.
    return c == Consignee::Both || c == Consignee::Party;
}

bool showsDelivery(Consignee c)
{
    // Both and Delivery show the delivery party in the lower block of the excise and export
    // invoices; Party and Party2 print underscores there.
    return c == Consignee::Both || c == Consignee::Delivery;
}

// The rules printed for a hidden name (18 underscores) and a hidden address line (19 after a
// four-blank indent).
const QString Underscores18 = QStringLiteral("__________________");
const QString Underscores19 = QStringLiteral("    ___________________");

QStringList termsOfSale()
{
    // The first line switches condensed print on and neither line switches it off; each caller
    // adds its own last line ending with condensedOff.
    return {condensedOn() + QStringLiteral("TERMS FOR SALE :(1) Complaint's if any regarding this invoice must be "
                                           "settled within 24 hours. (2) Disputes shell be setteld at Tolmi Court only."),
            QStringLiteral("(3) Our responsiblity ceases after delivery of goods from our godown. (4) Goods once sold "
                           "can not be taken back under any circumstance. ")};
}

QString signatureLine()
{
    return QStringLiteral("Prepared By                         Checked By                              Authorised Signature");
}

// A line's amount as the invoice prints it: its net weight times its rate,
// rounded to paise.
double lineAmount(const Record& line)
{
    // Example: 10.5 kg at a rate of 12.34 gives 129.57. gstInvoice prints this same figure on each
    // item line, and the assessable-value check adds it.
    return Round(amountOf(line, "ntwt") * amountOf(line, "InvRate"), 2);
}

// Whether the lines, as they print, add up to the assessable value. The
// save works the assessable value out once, from the challan's whole weight,
// and rounds it to paise; each printed line is its own weight times the rate
// rounded to paise. Each of those roundings moves a figure by at most half a
// paisa, so the lines' sum may stand that far from the assessable value for
// every line and once more for the value itself; only a larger difference is
// a fault of the invoice. Compared in whole paise.
bool linesMatchAssessableValue(const QList<Record>& lines, const Record& invoice)
{
    // Example: three lines may stand up to 2 paise from AssVal (2 × 2 ≤ 4) but not 3; with no
    // lines the difference must be 0 paise.
    PrintedSum printed;
    for (const Record& l : lines) {
        printed += lineAmount(l);
    }
    printed -= amountOf(invoice, "AssVal");
    const qint64 difference = qAbs(printed.units());
    // In half paise: one for each line, one for the assessable value.
    return 2 * difference <= lines.size() + 1;
}

// The invoice number as printed after the company's prefix: the number
// alone while the company's invoices are all of one series, else its series
// and number, so that no two invoices print one number.
QString printedInvoiceNumber(const QSqlDatabase& db, const QString& series, int number)
{
    // Two seeks of the invoices' key, each side of the series.
    const bool severalSeries =
        data::scalar(db, QStringLiteral("SELECT 1 FROM TInvM WHERE sr < ? OR sr > ? LIMIT 1"),
                     {series.trimmed(), series.trimmed()})
            .has_value();
    // Example: series " B" and number 57 print "B57" once any other series has invoices, else
    // "57".
    return (severalSeries ? series.trimmed() : QString()) + QString::number(number);
}

QString forCompanyLine(const CompanyHeading& company, bool boldName)
{
    // "For " and the company name are right-aligned in 44 places from column 52, after "E.& O.E."
    // at the line's start; bold only when boldName is set, as the excise and export invoices ask.
    const QString f = PadLeft(QStringLiteral("For ") + company.name, 44);
    return AppendAtColumn(52, QStringLiteral("E.& O.E."), boldName ? boldOn() + f + boldOff() : f);
}

} // namespace

LayoutResult gstInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    const auto inv = invoiceRow(db, series, number);
    if (!inv) {
        // A missing invoice, or one whose party is not in the ledger, gives NotFound.
        return LayoutResult::notFound();
    }
    const Record& i = *inv;
    const CompanyHeading& co = options.company;
    const Consignee who = options.consignee;
    const Record company = companyRow(db);
    const QList<Record> lines = invoiceLines(db, series, number, i);
    // A PLA number ending in "ZQP" swaps the broker line for a reference-invoice line, adds each
    // lot's quality under its item and leaves out the due date.
    const bool zqp = co.plaNo.right(3) == QLatin1String("ZQP");

    // The check runs before any text is built, so a refused invoice produces no bytes; its title
    // is a single blank.
    if (!linesMatchAssessableValue(lines, i)) {
        return LayoutResult::refused(invoiceErrorMessage(number), QStringLiteral(" "));
    }

    // The first line's chatp decides TAX or RETAIL for the whole invoice; an invoice without lines
    // prints RETAIL.
    const bool tax = !lines.isEmpty() && field(lines.first(), "chatp") == QLatin1String("TAX");
    const QString partyGstin = QStringLiteral("GSTIN:") + field(i, "GstTNo") + blanks(5) + field(i, "eccno");
    const QString ownGstin = field(company, "GstTNo");
    const QString companyGstin = ownGstin.isEmpty() ? QString() : QStringLiteral("GSTIN:") + ownGstin;
    // "GSTIN:" takes six places, so mid(8, 10) is the GSTIN's third to twelfth characters, where a
    // GSTIN carries the PAN; empty when the company has no GSTIN.
    const QString pan = companyGstin.mid(8, 10);
    const Profile profile(i.value(QStringLiteral("profile")));
    const bool party = showsParty(who);

    Sheet s;
    s.line(blanks(18) + elite());
    s.line(boldOn() + CentreText(tax ? QStringLiteral("TAX INVOICE") : QStringLiteral("RETAIL INVOICE"), 96) + boldOff());
    s.line(PadLeft(tax ? QStringLiteral("Original / Duplicate / Triplicate")
                       : QStringLiteral("Original/Duplicate/Triplicate "),
                   96));
    s.line(doubleOn() + CentreText(co.name, 48) + doubleOff());
    s.line(CentreText(co.address1.trimmed() + QLatin1Char(',') + co.address2.trimmed(), 96));
    s.line(CentreText(co.address3, 96));
    s.line(dashes(96));
    s.line(QStringLiteral("Name & Address Of Consignee : "));
    const QString firstName = party ? boldOn() + QStringLiteral("M/s.") + field(i, "Lednm") + boldOff()
                                    : boldOn() + QStringLiteral("M/s.") + boldOff() + Underscores18;
    // The invoice number sits at column 66 in double width: the trimmed three-character prefix,
    // then printedInvoiceNumber padded on the right to 5 places.
    s.line(AppendAtColumn(66, firstName,
                          QStringLiteral(" Invoice No   : ") + doubleOn() + co.plaNo.left(3).trimmed() +
                              padNumberRight(printedInvoiceNumber(db, series, number), 5) + doubleOff()));
    // A hidden party leaves the first card line blank, underscores on the second and two blanks on
    // the third, so the invoice date keeps its line.
    s.line(party ? QStringLiteral("    ") + profile.line(1) : QString());
    s.line(AppendAtColumn(63, party ? QStringLiteral("    ") + profile.line(2) : QStringLiteral("    ") + Underscores18,
                          QStringLiteral("Invocie Date : ") + dashedDate(dateOf(i.value(QStringLiteral("invdt"))))));
    s.line(party ? QStringLiteral("    ") + profile.line(3) : QStringLiteral("  "));
    // The reference invoice is the first line's A1, blank when the invoice has no lines.
    if (zqp) {
        s.line(QStringLiteral("    ") + field(i, "eccno") + blanks(44) + QStringLiteral("Ref.Inv.No:") +
               PadRight(lines.isEmpty() ? QString() : field(lines.first(), "A1"), 20));
    } else {
        s.line(brokerLine(db, i, false));
    }
    s.line(QStringLiteral("    ") + field(i, "Cstno"));
    s.line(AppendAtColumn(63, QStringLiteral("    ") + field(i, "gstno"), dashes(25)));
    s.line(blanks(5) + PadRight(boldOn() + partyGstin + boldOff(), 63) + QStringLiteral("Pre-Authenticated by"));
    s.line(dashes(96));
    s.line(QStringLiteral(
        "Description                Merge No.       Boxes   Spools       Weight       Rate        Amount"));
    s.line(dashes(96));

    // Each item line: denier and grade, the lot right-aligned in 10 from column 25, the boxes at
    // 44, the spools at 49, then weight, rate and the lineAmount in 14 places from column 82.
    for (const Record& l : lines) {
        const double net = amountOf(l, "ntwt");
        const double rate = amountOf(l, "InvRate");
        QString t = field(l, "den") + QLatin1Char(' ') + field(l, "grade");
        t = AppendAtColumn(25, t, PadLeft(field(l, "lot"), 10));
        t = PlaceApart(t, 44, padNumber(field(l, "TotBox"), 4));
        t = PlaceApart(t, 49, spoolsField(l));
        t = PlaceApart(t, 61, padNumber(Format(net, QStringLiteral("0.000")), 9));
        t = PlaceApart(t, 75, padNumber(Format(rate, QStringLiteral("0.00")), 7));
        t = PlaceApart(t, 82, padNumber(Format(lineAmount(l), QStringLiteral("0.00")), 14));
        s.line(t);
        // The quality line prints only when lotmst has a row for the lot.
        if (zqp) {
            const auto q = data::scalar(db, QStringLiteral("SELECT Qual FROM lotmst WHERE lot = ?"), {field(l, "lot")});
            if (q) {
                s.line(text(*q));
            }
        }
    }

    // The rest of the PLA number after its three-character prefix, in bold under the items.
    s.line(boldOn() + co.plaNo.mid(3) + boldOff());
    s.line();
    s.line();
    s.line(QStringLiteral("  "));
    // Party2 fills the lower block with the first line's own party; every other choice uses its
    // delivery party.
    const bool lowerIsParty = who == Consignee::Party2;
    const auto second = secondParty(db, series, number, lowerIsParty);
    // Without a second party row the block shows the party's own name and
    // address.
    const QString secondName = second ? field(*second, "Lednm") : field(i, "Lednm");
    const Profile secondProfile = second ? Profile(second->value(QStringLiteral("profile"))) : profile;
    // Party prints four near-empty lines in place of the lower block, so the charges below keep
    // their depth.
    if (who == Consignee::Party) {
        s.line(boldOn() + boldOff());
        s.line();
        s.line(QStringLiteral("   "));
        s.line();
    } else {
        s.line(QStringLiteral("    M/s.") + boldOn() + secondName + boldOff());
        s.line(QStringLiteral("    ") + secondProfile.line(1));
        s.line(QStringLiteral("    ") + secondProfile.line(2));
        s.line(QStringLiteral("    ") + secondProfile.line(3));
    }
    const double otherAmt = amountOf(i, "otheramt");
    // The transport charge prints with up to four decimals ("0.00##") in 14 places, only when it
    // is not zero.
    if (otherAmt != 0) {
        s.line(withinForm(withFigure(AppendAtColumn(64, {}, QStringLiteral(" + Transport / KG ")),
                                     Format(otherAmt, QStringLiteral("0.00##")), 14)));
    }
    const double vat = amountOf(i, "SalAmt");
    const double vatPct = amountOf(i, "SalPer");
    // A 5% VAT prints as two lines: 0.8 of the VAT labelled 4 % and the rest as additional tax; a
    // VAT of 500.00 prints 400.00 and 100.00.
    if (vat > 0 && vatPct == 5) {
        s.line(withinForm(withFigure(AppendAtColumn(64, {}, QStringLiteral(" + VAT      ") +
                                                                PadLeft(QStringLiteral("4"), 5) + QStringLiteral(" %   ")),
                                     amount(0.8 * vat), 10)));
        s.line(withinForm(withFigure(AppendAtColumn(61, {}, QStringLiteral(" + Add.Tax on VAT 25 %   ")),
                                     amount(vat - 0.8 * vat), 10)));
    } else if (vat > 0) {
        // Any other positive VAT prints once, with its own rate.
        s.line(withinForm(withFigure(AppendAtColumn(64, {}, QStringLiteral(" + VAT      ") + padNumber(CStr(vatPct), 5) +
                                                                QStringLiteral("%    ")),
                                     amount(vat), 10)));
    }
    const struct {
        const char* label;
        const char* pct;
        const char* amt;
    } gst[] = {{" + SGST    ", "SGstPer", "SGstAmt"}, {" + CGST    ", "CGstPer", "CGstAmt"},
               {" + IGST    ", "IGstPer", "IGstAmt"}};
    // Each GST line prints only when its rate is non-null and positive; its amount is printed as
    // stored, in 11 places.
    for (const auto& g : gst) {
        if (!isNull(i, g.pct) && amountOf(i, g.pct) > 0) {
            s.line(withinForm(withFigure(AppendAtColumn(64, {}, QString::fromLatin1(g.label) +
                                                                    padNumber(CStr(amountOf(i, g.pct)), 5) +
                                                                    QStringLiteral("%    ")),
                                         amount(amountOf(i, g.amt)), 11)));
        }
    }
    const double bill = amountOf(i, "BillAmt");
    // With a CST rate the bill less its cstamt prints first as a bold total, then the octroi line
    // with that amount.
    if (amountOf(i, "cstPer") > 0) {
        const double octroi = amountOf(i, "cstamt");
        s.line(boldOn() +
               withinForm(withFigure(blanks(64) + QStringLiteral("   Total  ") + blanks(12),
                                     amount(Round(bill - octroi + 0.01)), 10)) +
               boldOff());
        s.line(withinForm(withFigure(AppendAtColumn(64, {}, QStringLiteral(" + Octroi ") +
                                                                padNumber(CStr(amountOf(i, "cstPer")), 7) +
                                                                QStringLiteral("%    ")),
                                     amount(octroi), 10)));
    }
    if (!zqp) {
        s.line(QStringLiteral("Due Date : ") + dueDate(i));
    }
    s.line(dashes(96));
    s.line(AppendAtColumn(73, {}, QStringLiteral(" Total Rs.") +
                                      padNumber(Format(Round(bill + 0.01), QStringLiteral("#####0.00")), 13)));
    // The bill in words, wrapped in 80 columns after "Rupees   : ", each piece on its own line.
    for (const QString& w : wordsLines(QStringLiteral("Rupees   : "), upperWords(bill), 80)) {
        s.line(w);
    }
    s.line(dashes(96));
    // PAN and the company's GSTIN print bold on the left, the company's noti1 and noti2 texts on
    // the right.
    s.line(boldOn() + PadRight(QStringLiteral("PAN:") + pan, 30) + boldOff() + blanks(6) +
           PadRight(field(company, "noti1"), 50));
    s.line(boldOn() + PadRight(companyGstin, 30) + boldOff() + blanks(6) + PadRight(field(company, "noti2"), 50));
    s.line(dashes(96));
    for (const QString& t : termsOfSale()) {
        s.line(t);
    }
    s.line(QStringLiteral("(5) The right to recover this amount at any time before due date is reseved here by.(6)"
                          "Intrest @24 P.A Shall be charged if Bill is Not paid by Due Date") +
           condensedOff());
    s.line(dashes(96));
    s.line(forCompanyLine(co, false));
    s.line(QStringLiteral(" "));
    s.line(QStringLiteral(" "));
    // The signature line opens bold and ends the invoice with its form feed.
    s.lineWithFormFeed(boldOn() + signatureLine());
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

namespace {

// The head and company block of the excise-era and export invoices; the
// excise one labels the company's numbers.
void exciseHead(Sheet& s, const Record& company, const CompanyHeading& co, bool labelled)
{
    // The three copy captions at column 65 and the double-width "INVOICE" open both the excise and
    // the export invoices.
    s.line(AppendAtColumn(65, blanks(29) + elite(), QStringLiteral("  Original for Buyer")));
    s.line(AppendAtColumn(65, {}, QStringLiteral("Duplicate for Transporter")));
    s.line(AppendAtColumn(65, {}, QStringLiteral("Triplicate for Assessee")));
    s.line(AppendAtColumn(25, doubleOn(), QStringLiteral("INVOICE")) + doubleOff());
    s.line(blanks(39) + dashes(16));
    s.line(blanks(76) + dashes(20));
    s.line(AppendAtColumn(70, {}, PadLeft(QStringLiteral("Pre-Authenticated by"), 26)));
    s.line(condensedOn() +
           QStringLiteral("Invoice For Removal of Excisable goods from Factory or Warehouse on Payment of duty Rule 11 "
                          "C.Ex. Rules 2002") +
           condensedOff());
    s.line(dashes(96));
    s.line(doubleOn() + co.name + doubleOff());
    s.line(AppendAtColumn(60, PadRight(field(company, "facadd1"), 40), QStringLiteral("Central Excise & Customs Tolmi")));
    s.line(AppendAtColumn(60, field(company, "facadd2"),
                          QStringLiteral("RANGE-") + field(company, "range") + QStringLiteral(",Div.-") +
                              field(company, "div") + QStringLiteral(", COLLE-") + field(company, "collec")));
    s.line(AppendAtColumn(60, field(company, "facadd3"), field(company, "regdt")));
    s.line(dashes(57) + QStringLiteral("   PLA No. ") + field(company, "plano"));
    // labelled only adds the "E.C.C.No.", "G.S.T.No." and "C.S.T.No." captions; the export invoice
    // prints the bare numbers.
    s.line(AppendAtColumn(60, field(company, "noti1"),
                          (labelled ? QStringLiteral("E.C.C.No. ") : QString()) + field(company, "eccno")));
    s.line(AppendAtColumn(60, field(company, "noti2"),
                          (labelled ? QStringLiteral("G.S.T.No. ") : QString()) + field(company, "gstno")));
    s.line(AppendAtColumn(60, QStringLiteral("TARIF HEADING NO : ") + field(company, "TARRIFNO"),
                          (labelled ? QStringLiteral("C.S.T.No. ") : QString()) + field(company, "cstno")));
    s.line(dashes(96));
}

// The consignee lines with the invoice and challan numbers and dates.
void consigneeBlock(Sheet& s, const Record& i, const Record& firstLine, Consignee who)
{
    // The invoice number and date share the heading line, the first challan line's number and date
    // follow; the removal line repeats the invoice date and the vehicle comes from tempno. The
    // name and card show per showsParty, with underscores otherwise.
    const bool shown = showsParty(who);
    const Profile profile(i.value(QStringLiteral("profile")));
    const QString invDate = dashedDate(dateOf(i.value(QStringLiteral("invdt"))));
    QString l = AppendAtColumn(48, boldOn() + QStringLiteral("Name & Address Of Consignee : ") + boldOff(),
                               QStringLiteral("Invoice No.     : ") + boldOn() +
                                   padNumberRight(field(i, "invno"), 5) + boldOff());
    s.line(AppendAtColumn(84, l, QStringLiteral("    Date :") + invDate));
    const QString name = shown ? boldOn() + QStringLiteral("M/s.") + field(i, "Lednm") + boldOff()
                               : boldOn() + QStringLiteral("M/s.") + boldOff() + Underscores18;
    l = AppendAtColumn(48, name,
                       QStringLiteral("Challan No.     : ") + boldOn() + padNumberRight(field(firstLine, "chano"), 5) +
                           boldOff());
    s.line(AppendAtColumn(84, l, QStringLiteral("    Date :") + dashedDate(dateOf(firstLine.value(QStringLiteral("chadt"))))));
    l = AppendAtColumn(44, shown ? QStringLiteral("    ") + profile.line(1) : QString(),
                       QStringLiteral("Time of Removal : "));
    s.line(AppendAtColumn(76, l, QStringLiteral("    Date :") + invDate));
    s.line(AppendAtColumn(44, shown ? QStringLiteral("    ") + profile.line(2) : Underscores19,
                          QStringLiteral("Vehical No.     : ") + field(i, "tempno")));
    s.line(AppendAtColumn(44, shown ? QStringLiteral("    ") + profile.line(3) : QString(),
                          QStringLiteral("L.R. No.        : ")));
}

// The four duty amounts are summed before a single rounding.
double totalDuty(const Record& i)
{
    return Round(amountOf(i, "bedamt") + amountOf(i, "sedamt") + amountOf(i, "aedamt") + amountOf(i, "nccdamt"));
}

bool fromEduCessDate(const Record& i)
{
    // Invoices dated on or after the date in the code label the aed duty as education cess
    // ("Edu.Cess" or "H.Ed.Cess"); earlier ones print "A.E.D.".
    return dateOf(i.value(QStringLiteral("invdt"))) >= QDate(2004, 7, 9);
}

// The excise-era and export invoices read the same rows.
struct ExciseData {
    Record invoice;
    Record company;
    QList<Record> lines;
    std::optional<Record> delivery;
};

// Only a missing invoice gives no data; the lines may be empty and the delivery row absent, and
// the callers fall back for each.
std::optional<ExciseData> exciseData(const QSqlDatabase& db, const QString& series, int number)
{
    const auto inv = invoiceRow(db, series, number);
    if (!inv) {
        return std::nullopt;
    }
    ExciseData d;
    d.invoice = *inv;
    d.company = companyRow(db);
    d.lines = invoiceLines(db, series, number, d.invoice);
    d.delivery = secondParty(db, series, number, false);
    return d;
}

// Wraps the words in 64 columns; the first piece shares a bold line with "Total Rs.", and the rest
// go back through `more`, which is overwritten. It relies on wordsLines returning at least one
// piece.
QString rupeesLine(const QString& words, double bill, QStringList& more)
{
    QStringList w = wordsLines(QStringLiteral("Rupees : "), words, 64);
    const QString first = w.takeFirst();
    more = w;
    return boldOn() + first + QStringLiteral("         Total Rs. ") + padNumber(CStr(Round(bill, 2)), 10) +
           QStringLiteral(".00") + boldOff();
}

QString registerLine(const Record& i)
{
    // "Payble" prints only when BasicBal is exactly "PLA".
    return QStringLiteral("Sr.No & Dt. of Debit Entry In RG 23A Part II : ") +
           (field(i, "BasicBal") == QLatin1String("PLA") ? QStringLiteral("Payble") : QString());
}

} // namespace

LayoutResult exciseInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    const auto d = exciseData(db, series, number);
    if (!d) {
        return LayoutResult::notFound();
    }
    const Record& i = d->invoice;
    // Without lines the challan number and date print empty.
    const Record firstLine = d->lines.isEmpty() ? Record() : d->lines.first();
    Sheet s;
    exciseHead(s, d->company, options.company, true);
    consigneeBlock(s, i, firstLine, options.consignee);
    s.line(brokerLine(db, i, true));
    s.line(QStringLiteral("    ECC NO.      : ") + field(i, "eccno"));
    s.line(QStringLiteral("    C.S.T. NO.   : ") + field(i, "Cstno"));
    s.line(QStringLiteral("    G.S.T. NO.   : ") + field(i, "gstno"));
    s.line(QStringLiteral("    Range  : ") + field(i, "prange") + QStringLiteral(", Div. : ") + field(i, "divis") +
           QStringLiteral(", Collectorate : ") + field(i, "OtherD"));
    s.line(dashes(96));
    s.line(QStringLiteral("                                           Cases    No of                     Rate        Amount"));
    s.line(QStringLiteral("Discription                  Lot No.      Carton   Cheese       Weight        A.V.           Rs."));
    s.line(dashes(96));
    // The net weight summed over the lines, for the gross rate below.
    double weight = 0;
    for (const Record& l : d->lines) {
        const double net = amountOf(l, "ntwt");
        const double rate = amountOf(l, "InvRate");
        weight += net;
        QString t = AppendAtColumn(27, boldOn() + field(l, "den") + QLatin1Char(' ') + field(l, "grade"),
                                   PadLeft(field(l, "lot"), 10) + boldOff());
        t = PlaceApart(t, 48, padNumber(field(l, "TotBox"), 4));
        t = PlaceApart(t, 53, spoolsField(l));
        t = PlaceApart(t, 65, padNumber(Format(net, QStringLiteral("0.000")), 9));
        t = PlaceApart(t, 79, padNumber(Format(rate, QStringLiteral("0.00")), 7));
        // The line amount is rounded here with Round's default and is not checked against AssVal,
        // as gstInvoice's lines are.
        t = PlaceApart(t, 86, padNumber(Format(Round(net * rate), QStringLiteral("0.00")), 14));
        s.line(t);
    }
    // At least two item lines are kept, so the duty lines stay at their depth: one line adds one
    // blank, none add two.
    for (int n = d->lines.size(); n < 2; ++n) {
        s.line();
    }
    const double duty = totalDuty(i);
    // BED and SED always print, even when zero.
    s.line(QStringLiteral("B.E.D.") + padNumber(CStr(amountOf(i, "bedper")), 5) + QStringLiteral("%") + blanks(10) +
           padNumber(amount(amountOf(i, "bedamt")), 10));
    s.line(QStringLiteral("S.E.D.") + padNumber(CStr(amountOf(i, "sedper")), 5) + QStringLiteral("%") + blanks(10) +
           padNumber(amount(amountOf(i, "sedamt")), 10));
    // NCCD gets its own line only when positive, and the cess line then gives up "(BED+SED=)" for
    // 10 blanks.
    const bool nccd = amountOf(i, "nccdamt") > 0;
    if (nccd) {
        s.line(QStringLiteral("N.C.C.D.") + padNumber(CStr(amountOf(i, "nccdper")), 3) + QStringLiteral("%") +
               blanks(10) + padNumber(amount(amountOf(i, "nccdamt")), 10));
    }
    s.line((fromEduCessDate(i) ? QStringLiteral("Edu.Cess") : QStringLiteral("A.E.D.")) +
           padNumber(CStr(amountOf(i, "aedper")), 3) + QStringLiteral("%") +
           (nccd ? blanks(10) : QStringLiteral("(BED+SED=)")) + padNumber(amount(amountOf(i, "aedamt")), 10));
    s.line(condensedOn() + QStringLiteral("Excise Duty Rs. ") + upperWords(duty) + condensedOff());

    const bool shown = showsDelivery(options.consignee);
    // Without a delivery row, the invoice party's name and card fill the delivery block.
    const Profile delivery = d->delivery ? Profile(d->delivery->value(QStringLiteral("profile")))
                                         : Profile(i.value(QStringLiteral("profile")));
    const QString deliveryName = d->delivery ? field(*d->delivery, "Lednm") : field(i, "Lednm");
    s.line(boldOn() + QStringLiteral("    Delivery At:") + boldOff());
    const QString name = shown ? QStringLiteral("    M/s.") + boldOn() + deliveryName + boldOff()
                               : boldOn() + QStringLiteral("M/s.") + boldOff() + Underscores18;
    s.line(AppendAtColumn(60, name, QStringLiteral(" Total Excise Duty Payable") + boldOn() +
                                        padNumber(amount(duty), 14) + boldOff()));
    s.line(AppendAtColumn(88, shown ? QStringLiteral("    ") + delivery.line(1) : QString(), dashes(8)));
    // The assessable value plus the total duty, in 14 places.
    s.line(AppendAtColumn(64, shown ? QStringLiteral("    ") + delivery.line(2) : Underscores19,
                          blanks(15) + QStringLiteral("Rs.") +
                              padNumber(Format(amountOf(i, "AssVal") + duty, QStringLiteral("#####0.00")), 14)));
    QString f5 = shown ? QStringLiteral("    ") + delivery.line(3) : QString();
    if (!isNull(i, "SalPer") && amountOf(i, "SalPer") != 0) {
        // The rate and its blanks take nine places, so that the amount ends
        // in the line's last column (96) as the total above it does: four
        // blanks after a rate of one digit ("4.00%"), one fewer for each
        // further digit.
        const QString rate = Format(amountOf(i, "SalPer"), QStringLiteral("#0.00")) + QStringLiteral("%");
        f5 = AppendAtColumn(64, f5, QStringLiteral(" Sale Tax") + rate + blanks(qMax(1, 9 - int(rate.size()))));
        // A longer rate takes the blanks the amount leaves in its place.
        f5 = PlaceApart(f5, 82, padNumber(amount(amountOf(i, "SalAmt")), 14));
    }
    s.line(f5);
    if (amountOf(i, "otheramt") != 0) {
        s.line(withinForm(withFigure(blanks(64) + QStringLiteral("  + Transport / KG"),
                                     Format(amountOf(i, "otheramt"), QStringLiteral("0.00##")), 14)));
    }
    const double bill = amountOf(i, "BillAmt");
    // A challan without weight has no gross rate to show.
    const QString grossRate =
        weight != 0 ? Format((amountOf(i, "AssVal") + duty) / weight, QStringLiteral("0.00")) : QString();
    // The late payment per day is 24% a year over 360 days: a bill of 36000.00 gives 24.00.
    s.line(boldOn() + QStringLiteral("Gross Rate Rs.: ") + grossRate + boldOff() + blanks(5) +
           QStringLiteral("Late Payment Per Day : ") + Format(bill * 24 / 36000, QStringLiteral("0.00")));
    s.line(dashes(96));
    s.line(boldOn() + QStringLiteral("Due Date : ") + dueDate(i) + boldOff());
    QStringList more;
    s.line(rupeesLine(upperWords(bill), bill, more));
    for (const QString& m : more) {
        s.line(boldOn() + m + boldOff());
    }
    s.line(dashes(96));
    s.line(registerLine(i));
    s.line(QStringLiteral("Sr.No & Dt. of Debit Entry In PLA : "));
    s.line(dashes(96));
    for (const QString& t : termsOfSale()) {
        s.line(t);
    }
    s.line(QStringLiteral("(5) The right to recover this amount at any time before due date is reseved here by. "));
    s.line(QStringLiteral("Exciese Rules : Certifide that the particulaor given are true & Coorrect and the amount "
                          "indicated represent the price actually"));
    s.line(QStringLiteral("charged and that there is no flow of additional consideration directly or indirectly from "
                          "bayur. ") +
           condensedOff());
    s.line(dashes(96));
    s.line(forCompanyLine(options.company, true));
    s.line(QStringLiteral(" "));
    s.line(QStringLiteral(" "));
    // The signature, three blank lines and a last line ending in the form feed close the invoice.
    s.line(boldOn() + signatureLine() + boldOff());
    s.line();
    s.line();
    s.line();
    s.lineWithFormFeed();
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

LayoutResult exportInvoice(const QSqlDatabase& db, const QString& series, int number, const LayoutOptions& options)
{
    const auto d = exciseData(db, series, number);
    if (!d) {
        return LayoutResult::notFound();
    }
    const Record& i = d->invoice;
    const Record firstLine = d->lines.isEmpty() ? Record() : d->lines.first();
    Sheet s;
    exciseHead(s, d->company, options.company, false);
    consigneeBlock(s, i, firstLine, options.consignee);
    // Container and ARE1 numbers come from the first line's A1 and A2, blank when there are no
    // lines.
    s.line(blanks(44) + QStringLiteral("Container No.   : ") + PadRight(field(firstLine, "A1"), 30));
    s.line(blanks(44) + QStringLiteral("ARE1 No.        : ") + PadRight(field(firstLine, "A2"), 30));
    s.line(dashes(96));
    s.line(blanks(56) + QStringLiteral("Cases") + blanks(16) + QStringLiteral("Rate") + blanks(8) +
           QStringLiteral("Amount"));
    s.line(QStringLiteral("Discription") + blanks(33) + QStringLiteral("Lot No.") + blanks(4) + QStringLiteral("Carton") +
           blanks(3) + QStringLiteral("Weight") + blanks(7) + QStringLiteral("A.V.") + blanks(11) + QStringLiteral("Rs."));
    s.line(dashes(96));
    for (const Record& l : d->lines) {
        const double net = amountOf(l, "ntwt");
        const double rate = amountOf(l, "InvRate");
        // Columns counted over the bold codes' two characters.
        QString t = boldOn() + PadRight(field(l, "den") + QLatin1Char(' ') + field(l, "grade"), 30) +
                    PadLeft(field(l, "lot"), 20) + boldOff();
        t = PlaceApart(t, 54, padNumber(field(l, "TotBox"), 10));
        t = PlaceApart(t, 64, padNumber(Format(net, QStringLiteral("0.000")), 10));
        t = PlaceApart(t, 74, padNumber(Format(rate, QStringLiteral("0.00")), 11));
        s.line(PlaceApart(t, 85, padNumber(Format(Round(net * rate), QStringLiteral("0.00")), 15)));
    }
    for (int n = d->lines.size(); n < 2; ++n) {
        s.line();
    }
    const double duty = totalDuty(i);
    // Each duty line: its label from column 59, the rate in 5 places, " %", and the amount
    // right-aligned in 10, pulled back within 96 columns by withinForm.
    const auto dutyLine = [&](const QString& label, const char* pct, const char* amt) {
        s.line(withinForm(withFigure(blanks(59) + label + padNumber(CStr(amountOf(i, pct)), 5) + QStringLiteral(" %") +
                                         blanks(10),
                                     amount(amountOf(i, amt)), 10)));
    };
    // BED always prints; SED only when not zero, and NCCD only when positive, labelled "Ed.Cess"
    // in this invoice.
    dutyLine(QStringLiteral("B.E.D.    "), "bedper", "bedamt");
    if (amountOf(i, "sedamt") != 0) {
        dutyLine(QStringLiteral("S.E.D.    "), "sedper", "sedamt");
    }
    const bool nccd = amountOf(i, "nccdamt") > 0;
    if (nccd) {
        dutyLine(QStringLiteral("Ed.Cess   "), "nccdper", "nccdamt");
    }
    const QString cess = fromEduCessDate(i)
                             ? QStringLiteral("H.Ed.Cess ") + padNumber(CStr(amountOf(i, "aedper")), 5) + QStringLiteral(" %")
                             : QStringLiteral("A.E.D.") + padNumber(CStr(amountOf(i, "aedper")), 3) + QStringLiteral("%");
    s.line(withinForm(withFigure(blanks(59) + cess + (nccd ? blanks(10) : QStringLiteral("(BED+SED=)")),
                                 amount(amountOf(i, "aedamt")), 10)));
    const QString dutyWords = QStringLiteral("Excise Duty Rs. ") + upperWords(duty);
    // Duty words of up to 136 characters are right-aligned on one condensed line; longer ones are
    // wrapped at 136, with condensed print switched on in the first piece and off in the last.
    if (dutyWords.size() <= 136) {
        s.line(condensedOn() + PadLeft(dutyWords, 136) + condensedOff());
    } else {
        const QStringList w = wordsLines(QStringLiteral("Excise Duty Rs. "), upperWords(duty), 136);
        for (int n = 0; n < w.size(); ++n) {
            s.line((n == 0 ? condensedOn() : QString()) + w[n] + (n + 1 == w.size() ? condensedOff() : QString()));
        }
    }

    const bool shown = showsDelivery(options.consignee);
    const Profile delivery = d->delivery ? Profile(d->delivery->value(QStringLiteral("profile")))
                                         : Profile(i.value(QStringLiteral("profile")));
    const QString deliveryName = d->delivery ? field(*d->delivery, "Lednm") : field(i, "Lednm");
    s.line(QStringLiteral("    Second Consignee/ Buyer / Notify Party"));
    const QString name = shown ? QStringLiteral("    M/s.") + boldOn() + deliveryName + boldOff()
                               : boldOn() + QStringLiteral("M/s.") + boldOff() + Underscores18;
    s.line(AppendAtColumn(60, name, QStringLiteral(" Total Excise Duty Payable") + boldOn() +
                                        padNumber(amount(duty), 14) + boldOff()));
    s.line(AppendAtColumn(88, shown ? QStringLiteral("    ") + delivery.line(1) : QString(), dashes(8)));
    s.line(AppendAtColumn(64, shown ? QStringLiteral("    ") + delivery.line(2) : Underscores19,
                          blanks(15) + QStringLiteral("Rs.") +
                              padNumber(Format(amountOf(i, "AssVal") + duty, QStringLiteral("#####0.00")), 14)));
    const double vatPct = amountOf(i, "SalPer");
    const double vat = amountOf(i, "SalAmt");
    // The split prints whenever the rate is 5, even with a VAT of 0; any other non-zero rate
    // prints once.
    if (vatPct == 5) {
        s.line(withinForm(withFigure(blanks(64) + QStringLiteral(" + VAT      ") + blanks(4) + QStringLiteral("4 %") +
                                         blanks(3),
                                     amount(0.8 * vat), 10)));
        s.line(withinForm(withFigure(blanks(61) + QStringLiteral(" + Add.Tax on VAT  1 %") + blanks(3),
                                     amount(vat - 0.8 * vat), 10)));
    } else if (vatPct != 0) {
        s.line(withinForm(withFigure(blanks(64) + QStringLiteral(" + VAT      ") + padNumber(CStr(vatPct), 5) +
                                         QStringLiteral("%") + blanks(4),
                                     amount(vat), 10)));
    }
    // The delivery party's third card line follows the VAT lines here, where the excise invoice
    // shares it with the sales tax.
    s.line(shown ? QStringLiteral("    ") + delivery.line(3) : QString());
    if (amountOf(i, "otheramt") != 0) {
        s.line(withinForm(withFigure(blanks(64) + QStringLiteral("  + Transport / KG"),
                                     Format(amountOf(i, "otheramt"), QStringLiteral("0.00##")), 14)));
    }
    s.line(dashes(96));
    const double bill = amountOf(i, "BillAmt");
    QStringList more;
    s.line(rupeesLine(upperWords(bill), bill, more));
    for (const QString& m : more) {
        s.line(boldOn() + m + boldOff());
    }
    s.line(dashes(96));
    s.line(registerLine(i));
    s.line(QStringLiteral("Sr.No & Dt. of Debit Entry In PLA : "));
    s.line(dashes(96));
    // The condensed codes stand on lines of their own around the certificate and the terms.
    s.line(condensedOn());
    s.line(QStringLiteral("Certified that the particulars given above are true and currect and the amount indicated "
                          "represents the price"));
    s.line(QStringLiteral("actually charged and that there is no flow additional consideration directly or indirectly "
                          "from the buyer"));
    s.line(condensedOff());
    s.line();
    s.line(condensedOn());
    s.line(QStringLiteral("Terms :"));
    s.line(QStringLiteral(" 1. Intrest @24% p.a. will be charged if invoice is not paid by due date."));
    s.line(QStringLiteral(" 2. No Complaints in respect of material supplied via this will be enertained "));
    s.line(QStringLiteral("    unless the same is lodged in writting within 5 days of despatch."));
    s.line(QStringLiteral(" 3. Subject to TOLMI Jurisdiction."));
    s.line(condensedOff());
    s.line(dashes(96));
    s.line(forCompanyLine(options.company, true));
    s.line(QStringLiteral(" "));
    s.line(QStringLiteral(" "));
    s.line(boldOn() + QStringLiteral("Prepared By") + blanks(25) + QStringLiteral("Checked By") + blanks(30) +
           QStringLiteral("Authorised Signature") + boldOff());
    s.line();
    s.line();
    s.line();
    s.lineWithFormFeed();
    return {LayoutResult::Status::Printed, s.bytes(), {}, {}};
}

} // namespace mb::challan
