/*
 * Builds the four VAT statements as paged text and writes them as report files. Purchase bills
 * come from one query over 'RD' bills with input tax. Sale lines come from the sale invoices, with
 * each invoice's tax and bill amounts spread over its kept challan lines. Each statement walks its
 * rows once, numbering lines and summing columns, and passes every detail line to a StatementFrame
 * that breaks pages. The frame is made only at the first row, so a period without rows gives an
 * empty text, which writeVatStatement turns into its refusal.
 */
#include "reports/registers/VatRegisters.h"

#include "common/PageWriter.h"
#include "common/PrintedSum.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/RowCursor.h"
#include "reports/registers/ReportLine.h"
#include "reports/sale/SaleRows.h"

#include <functional>
#include <optional>

namespace mb::reports::registers {

namespace {

// The frame of the four statements: the line counter starts at 7 on page 1
// and at 4 on later pages; a page ends when it passes 53 on page 1 (47
// detail lines) or 56 later (53). The form feed stands at the end of the
// footer and trailer lines, before their line end.
class StatementFrame {
public:
    // footerDashes and trailerDashes are the dash runs after the page number on each page-end line
    // and on the last one. continuation gives the heading lines put at the top of every later
    // page; it is called at each break and reads the caller's captions by reference.
    StatementFrame(int footerDashes, int trailerDashes, std::function<QStringList()> continuation)
        : footerDashes_(footerDashes), trailerDashes_(trailerDashes), continuation_(std::move(continuation))
    {
    }
    void line(const QString& text) { out_.line(text); }
    void lines(const QStringList& texts) { out_.lines(texts); }
    // Only detail lines count toward the page. The footer, the next page's heading and the counter
    // reset come after the line that passes the limit, so that line stays on the old page.
    // Heading, totals and trailer lines go through line() and neither count nor break a page.
    void detail(const QString& text)
    {
        line(text);
        ++counter_;
        // Each page's limit is 60 less the counter's start on that page.
        if (counter_ > (page_ == 1 ? 60 - 7 : 60 - 4)) {
            line(QStringLiteral("Page No : ") + WholePadLeft(QString::number(page_), 5) + dashes(footerDashes_) +
                 QChar(0x0c));
            ++page_;
            lines(continuation_());
            counter_ = 4;
        }
    }
    void trailer()
    {
        // Written once, after the totals; it prints the current page number and starts no new
        // page.
        line(QStringLiteral("Last Page No : ") + WholePadLeft(QString::number(page_), 5) + dashes(trailerDashes_) +
             QChar(0x0c));
    }
    QString text() const { return out_.text(); }

private:
    int footerDashes_;
    int trailerDashes_;
    std::function<QStringList()> continuation_;
    PageWriter out_{0};
    int counter_ = 7;
    int page_ = 1;
};

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A detail line's date ("dd/mm/yy"), made once for the lines of one day.
class DayText {
public:
    const QString& operator()(const QDate& date)
    {
        // The isNull test makes the first call format even an invalid date, which equals the
        // default date_ and would otherwise return a null text. Later calls on the same day reuse
        // the text.
        if (date != date_ || text_.isNull()) {
            date_ = date;
            text_ = FormatDate(date, QStringLiteral("dd/mm/yy"));
        }
        return text_;
    }

private:
    QDate date_;
    QString text_;
};

QString headingDate(const QDate& d)
{
    return FormatDate(d, QStringLiteral("d-mmm-yy"));
}

QString registrationNumber(const QSqlDatabase& db)
{
    // Reads the row with the first comcd; with no company row the number is empty.
    const auto v = data::scalar(db, QStringLiteral("SELECT gstno FROM commst ORDER BY comcd LIMIT 1"));
    return v ? v->toString() : QString();
}

// One purchase bill of the statements: an 'RD' bill with input tax.
struct PurchaseBill {
    QDate date;
    QString number;
    QString party;
    QString partyGstNo;
    QString type;
    double taxRate = 0;
    double tax = 0;
    double total = 0;
};

// Calls `each` with the period's bills in bill-date order, and with the
// company's registration number, which the same statement reads once.
void forEachPurchaseBill(const QSqlDatabase& db, const VatSelection& s,
                         const std::function<void(const PurchaseBill&, const QString& registration)>& each)
{
    // Only 'RD' bills with a positive input tax (Paamt) in the period are read. The inner join
    // drops a bill whose ledger is missing, and entno orders the bills of one day.
    data::RowCursor c(db,
                      QStringLiteral("SELECT a.bildt, a.bilno, b.Lednm, b.gstno, a.PTYPE, a.paper, a.Paamt, a.ntamt, "
                                     "(SELECT gstno FROM commst ORDER BY comcd LIMIT 1) "
                                     "FROM TpurmEx a JOIN TMLedgr b ON b.ledcd = a.ledcd "
                                     "WHERE a.purtp = 'RD' AND a.Paamt > 0 AND a.bildt >= ? AND a.bildt <= ? "
                                     "ORDER BY a.bildt, a.entno"),
                      {data::isoDate(s.from), data::isoDate(s.to)});
    QString registration;
    // One bill is reused for every row, so the reference passed to each is valid only during that
    // call.
    PurchaseBill b;
    while (c.next()) {
        // A null bill date becomes an invalid QDate, which prints through DayText like any other.
        b.date = c.isNull(0) ? QDate() : data::dateFromIso(c.text(0));
        b.number = c.text(1);
        b.party = c.text(2);
        b.partyGstNo = c.text(3);
        b.type = c.text(4);
        // paper carries the tax rate, Paamt the input tax and ntamt the bill's total.
        b.taxRate = c.real(5);
        b.tax = c.real(6);
        b.total = c.real(7);
        registration = c.text(8, registration);
        each(b, registration);
    }
}

// One challan line of an invoice, with the invoice's amounts spread over
// the invoice's lines in the statement.
struct SaleLine {
    QDate date;
    QString invoiceNo; // series, then the number
    QString party;
    QString partyGstNo;
    bool local = false;
    double price = 0; // the line's weight at its rate
    double tax = 0;   // its share of the invoice's VAT
    double bill = 0;  // its share of the invoice's bill amount
};

// Calls `each` with the challan lines of the period's invoices (sale rows:
// an invoice's amounts spread over its lines by their net weight). Direct
// invoices have no challan line and no kind of challan: the statements
// list challan lines only.
void forEachSaleLine(const QSqlDatabase& db, const VatSelection& s, const std::function<void(const SaleLine&)>& each)
{
    // Both keeps every non-direct row. Tax keeps the non-direct rows whose challan kind is TAX.
    // Retail keeps every other non-direct row, including one with an empty kind.
    auto wanted = [&](const sale::SaleRow& r) {
        if (r.direct) {
            return false;
        }
        if (s.kind == InvoiceKind::Both) {
            return true;
        }
        // Kinds compare as the database compares them, without regard to case.
        const bool tax = r.challanKind.compare(QLatin1String("TAX"), Qt::CaseInsensitive) == 0;
        return (s.kind == InvoiceKind::Tax) == tax;
    };

    sale::SaleSelection selection;
    selection.from = s.from;
    selection.to = s.to;
    selection.withCommodity = false;
    selection.withItems = false;
    QVector<qsizetype> chosen;
    QVector<double> weights;
    SaleLine line;
    sale::forEachSaleInvoice(db, selection, [&](const QVector<sale::SaleRow>& invoice) {
        chosen.clear();
        weights.clear();
        // chosen holds the kept rows' positions and weights their net weights in the same order,
        // so tax[k] and bill[k] below belong to invoice[chosen[k]].
        for (qsizetype i = 0; i < invoice.size(); ++i) {
            if (wanted(invoice[i])) {
                chosen << i;
                weights << invoice[i].netWeight;
            }
        }
        // An invoice with no kept row gives no line at all.
        if (chosen.isEmpty()) {
            return;
        }
        // The invoice's tax and bill amounts are read from its first kept row and spread over the
        // kept rows only, so a dropped row (direct, or of the other kind) takes no share.
        const sale::SaleRow& head = invoice[chosen.first()];
        const QVector<double> tax = sale::spreadByWeight(head.taxAmount, weights);
        const QVector<double> bill = sale::spreadByWeight(head.billAmount, weights);
        // One invoice number serves all the kept lines of the invoice.
        line.invoiceNo = head.invoiceNo();
        for (qsizetype k = 0; k < chosen.size(); ++k) {
            const sale::SaleRow& r = invoice[chosen[k]];
            line.date = r.date;
            line.party = r.party;
            line.partyGstNo = r.gstNo;
            // A partyState of 0 puts the line in the local columns; any other value puts it in the
            // inter-state ones.
            line.local = r.partyState == 0;
            line.price = r.netWeight * r.rate;
            line.tax = tax[k];
            line.bill = bill[k];
            each(line);
        }
    });
}

QStringList registerHeading(const QString& title, const QString& period, const QString& gst, const VatDealer& d,
                            const VatSelection& s)
{
    // Eight lines: a run of blanks, the act's and the statement's titles in bold, an empty line,
    // the registration with the period caption, the dealer's name with both dates, and two address
    // lines.
    return {blanks(22),
            bold(QStringLiteral("                     GUJARAT VULUE ADDED TAX ACT ")),
            bold(title),
            QString(),
            QStringLiteral("Registration Number :") + PadRight(gst, 35) + blanks(4) + period,
            QStringLiteral("Name Of Dealor      :") + PadRight(d.name, 30) + blanks(4) + QStringLiteral("Form : ") +
                headingDate(s.from) + QStringLiteral(" To ") + headingDate(s.to),
            QStringLiteral("Address             :") + PadRight(d.address1, 40),
            QStringLiteral("                    :") + PadRight(d.address2, 40)};
}

QString purchaseRegister(const QSqlDatabase& db, const VatSelection& s, const VatDealer& d)
{
    // Three caption lines, printed between dashes under the heading and again at the top of each
    // later page.
    const QStringList captions = {
        QStringLiteral("< - - - - - - - - -              Invoice           - - - - - - - - - >   < Purchse Not "
                       "Eligible for Credit of input Tax >        < Purchase Eligible for credit of indput tax >"),
        QStringLiteral("                                                                                 | "
                       "inter-state pur | pur from |              Local Pur     |Rate Of Tax |Input Tax  |Total Pur"),
        QStringLiteral("SrNo Date    Invoice Seller's Name             Reg No                     Import | Amount  "
                       "Form no | Exm. Unit| Total Pur    Capital |Other|"),
    };
    // Made at the first bill: a period without one has no statement.
    std::optional<StatementFrame> f;
    PrintedSum tax, total;
    int serial = 1;
    DayText day;
    forEachPurchaseBill(db, s, [&](const PurchaseBill& b, const QString& registration) {
        // The frame is made at the first bill, so the heading carries the registration number read
        // with the bills.
        if (!f) {
            f.emplace(178, 103, [&] { return QStringList{blanks(22), dashes(178)} + captions + QStringList{dashes(178)}; });
            f->lines(registerHeading(QStringLiteral("                           PURCHASE REGISTER     "),
                                     QStringLiteral("Purchase  For The Period "), registration, d, s));
            f->line(dashes(178));
            f->lines(captions);
            f->line(dashes(178));
        }
        // If the first seven characters of the type read CAPITAL in any case, the Y goes under
        // Capital. Any other type, including an empty one, puts it under Other.
        const bool capital = b.type.left(7).toUpper() == QLatin1String("CAPITAL");
        // Each field starts where the previous one ends; the total's 14 characters from column 164
        // end at 178, the width of the dash lines.
        f->detail(ReportLine()
                      .right(0, QString::number(serial++), 4)
                      .left(5, day(b.date), 9)
                      .right(14, b.number, 6)
                      .left(21, b.party, 25)
                      .left(47, b.partyGstNo, 25)
                      .at(133, capital ? QStringLiteral(" Y     ") : QStringLiteral("     Y "))
                      .right(140, amountText(b.taxRate), 12)
                      .right(152, amountText(b.tax), 12)
                      .right(164, amountText(b.total), 14));
        tax.add(b.tax);
        total.add(b.total);
    });
    if (!f) {
        return {};
    }
    // The totals go through line(), so they do not count toward the page.
    f->line(dashes(178));
    // The two columns of purchases without credit of input tax: no bill of
    // these statements falls into them.
    f->line(ReportLine()
                .right(77, amountText(0), 13)
                .right(111, amountText(0), 12)
                .right(152, amountText(tax.value()), 12)
                .right(164, amountText(total.value()), 14));
    f->trailer();
    return f->text();
}

QString saleRegister(const QSqlDatabase& db, const VatSelection& s, const VatDealer& d)
{
    const QString caption1 = QStringLiteral(
        "<- - -          Details of Tax/Retail Invoice                  - - ->      Con. Trn.    |--   Inter State "
        "Sales        --|          Local Sales");
    // caption2 heads page 1. Later pages use caption2Later, which has one blank less before the
    // last Total.
    const QString caption2 = QStringLiteral(
        "SrNo Date    Invoice Buyers's Name             Reg No                    Amt F.No Exp   SalePrice        Vat  "
        "      Total   SalePrice        Vat         Total");
    const QString caption2Later = QStringLiteral(
        "SrNo Date    Invoice Buyers's Name             Reg No                    Amt F.No Exp   SalePrice        Vat  "
        "      Total   SalePrice        Vat        Total");
    // Made at the first line: a period without one has no statement.
    std::optional<StatementFrame> f;
    PrintedSum isPrice, isVat, isTotal, localPrice, localVat, localTotal;
    int serial = 1;
    DayText day;
    forEachSaleLine(db, s, [&](const SaleLine& l) {
        if (!f) {
            // The footer and trailer dash runs (142, 138) differ from the 158-character dashes of
            // the body.
            f.emplace(142, 138, [&] { return QStringList{blanks(22), dashes(158), caption1, caption2Later, dashes(158)}; });
            f->lines(registerHeading(QStringLiteral("                           SALES REGISTER        "),
                                     QStringLiteral("Sales  For The Period "), registrationNumber(db), d, s));
            f->lines({dashes(158), caption1, caption2, dashes(158)});
        }
        ReportLine r;
        r.right(0, QString::number(serial++), 4)
            .left(5, day(l.date), 9)
            .right(14, l.invoiceNo, 6)
            .left(21, l.party, 25)
            .left(47, l.partyGstNo, 25);
        // The line's total is its price plus its VAT share, not its bill share: a price of 1000.00
        // with tax 50.00 prints 1050.00.
        const double total = l.price + l.tax;
        // Local lines fill the columns from 121 and inter-state lines the columns from 84. Each
        // group is summed into its own three totals.
        if (l.local) {
            r.right(121, amountText(l.price), 12).right(134, amountText(l.tax), 10).right(145, amountText(total), 13);
            localPrice.add(l.price);
            localVat.add(l.tax);
            localTotal.add(total);
        } else {
            r.right(84, amountText(l.price), 12).right(97, amountText(l.tax), 11).right(109, amountText(total), 13);
            isPrice.add(l.price);
            isVat.add(l.tax);
            isTotal.add(total);
        }
        f->detail(r);
    });
    if (!f) {
        return {};
    }
    f->line(dashes(158));
    // The six totals are staggered over two lines, each under its own column. The first line holds
    // the inter-state price and total with the local VAT. The second holds the inter-state VAT
    // with the local price and total.
    f->line(ReportLine()
                .right(83, amountText(isPrice.value()), 14)
                .right(108, amountText(isTotal.value()), 14)
                .right(131, amountText(localVat.value()), 14)
                .add(blanks(14)));
    f->line(ReportLine()
                .right(93, amountText(isVat.value()), 14)
                .right(119, amountText(localPrice.value()), 14)
                .right(144, amountText(localTotal.value()), 14));
    f->trailer();
    return f->text();
}

// Form 201B and 201A: one line per bill or challan line.
struct ListLine {
    QString number;
    QDate date;
    QString party;
    QString partyGstNo;
    double goods = 0;
    double tax = 0;
    double total = 0;
};

// With sales set, the list is 201A built from the sale lines; otherwise it is 201B built from the
// purchase bills. Both use one line layout and one frame.
QString list201(const QSqlDatabase& db, const VatSelection& s, const VatDealer& d, bool sales)
{
    const QStringList captions = {
        QStringLiteral("                      Name with Rc No of RD to Whom Gods Sold                        Turnover "
                       "of Sale of Taxable Goods"),
        QStringLiteral("SrNo Invoice Date       Buyers's Name             Reg No                  Hsn Code   V.goods  "
                       "       Tax          Total"),
    };
    // Made at the first line: a period without one has no list.
    std::optional<StatementFrame> f;
    PrintedSum goods, tax, total;
    int serial = 1;
    DayText day;
    // The registration is used only for the heading, which is made at the first line; any later
    // value is ignored.
    auto write = [&](const ListLine& l, const QString& registration) {
        if (!f) {
            f.emplace(142, 100, [&] { return QStringList{blanks(22), dashes(120)} + captions + QStringList{dashes(120)}; });
            f->lines({blanks(22), bold(sales ? QStringLiteral("FORM 201 A ") : QStringLiteral("FORM 201 B ")),
                      sales ? QStringLiteral("(List of Sale) (See Rul (2) of Rule 19) ")
                            : QStringLiteral("(List of Purchase) (See Rul (2) of Rule 19) "),
                      QStringLiteral(" "), QStringLiteral("Registration Number        :") + PadRight(registration, 30),
                      QStringLiteral("Name and Style of Busuness :") + PadRight(d.name, 30), dashes(120)});
            f->lines(captions);
            f->line(dashes(120));
        }
        f->detail(ReportLine()
                      .right(0, QString::number(serial++), 4)
                      .right(5, l.number, 6)
                      .left(12, day(l.date), 9)
                      .left(21, l.party, 25)
                      .left(47, l.partyGstNo, 25)
                      .right(81, amountText(l.goods), 12)
                      .right(94, amountText(l.tax), 11)
                      .right(106, amountText(l.total), 13));
        goods.add(l.goods);
        tax.add(l.tax);
        total.add(l.total);
    };
    if (sales) {
        forEachSaleLine(db, s, [&](const SaleLine& l) {
            // Goods are the bill share less the VAT share (bill 1050.00, tax 50.00 gives goods
            // 1000.00). The registration query runs only while the frame is unmade, that is, for
            // the first line.
            write({l.invoiceNo, l.date, l.party, l.partyGstNo, l.bill - l.tax, l.tax, l.bill},
                  f ? QString() : registrationNumber(db));
        });
    } else {
        forEachPurchaseBill(db, s, [&](const PurchaseBill& b, const QString& registration) {
            // A purchase bill's goods are its total less its input tax.
            write({b.number, b.date, b.party, b.partyGstNo, b.total - b.tax, b.tax, b.total}, registration);
        });
    }
    if (!f) {
        return {};
    }
    f->line(dashes(120));
    // Goods and total are on one line, and the tax on the next, each under its column.
    f->line(ReportLine().right(79, amountText(goods.value()), 14).right(103, amountText(total.value()), 16));
    f->line(ReportLine().right(91, amountText(tax.value()), 14).add(blanks(12)));
    f->trailer();
    return f->text();
}

QString statementText(const QSqlDatabase& db, const VatSelection& s, const VatDealer& d)
{
    switch (s.statement) {
    case VatStatement::PurchaseRegister:
        return purchaseRegister(db, s, d);
    case VatStatement::SaleRegister:
        return saleRegister(db, s, d);
    case VatStatement::Purchase201B:
        return list201(db, s, d, false);
    case VatStatement::Sale201A:
        return list201(db, s, d, true);
    }
    // Any other statement value gives an empty text, which is read as having no rows.
    return {};
}

} // namespace

int vatStatementModule(VatStatement statement)
{
    return statement == VatStatement::SaleRegister || statement == VatStatement::Sale201A ? 4 : 3;
}

QString vatStatementText(const QSqlDatabase& company, const VatSelection& selection, const VatDealer& dealer)
{
    return statementText(company, selection, dealer);
}

Outcome writeVatStatement(const QSqlDatabase& company, const VatSelection& selection, const VatDealer& dealer,
                          QString* path)
{
    // An empty text can only come from a statement that met no row: once its frame is made, the
    // text holds at least the heading.
    const QString text = statementText(company, selection, dealer);
    if (text.isEmpty()) {
        return Outcome::refused(QStringLiteral("Record Not Found"), QStringLiteral("Message.."),
                                Outcome::Look::Information);
    }
    *path = writeNewReportFile(reportBytes(text));
    return Outcome::done();
}

} // namespace mb::reports::registers
