/*
 * Builds the two single-voucher printouts and writes them to report files. printedVoucher reads
 * the voucher's main row joined to its party's ledger. writePrint looks the row up, hands it to
 * one of the two report builders and stores the bytes in a new report file. Both builders emit
 * lines through a PageWriter and share the company heading and amount lines. They return the bytes
 * as written.
 */
#include "vouchers/VoucherPrints.h"

#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "common/WordsLines.h"
#include "masters/accounts/Ledgers.h"
#include "vouchers/Posting.h"

namespace mb::vouchers {

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The voucher number in at least four digits, the date as dd/mm/yy.
QString voucherNumberText(const PrintedVoucher& v)
{
    // The "0000" pattern pads short numbers and leaves long ones whole: 7 -> "0007", 12345 ->
    // "12345".
    return Format(v.voucherNo, QStringLiteral("0000"));
}

QString voucherDateText(const PrintedVoucher& v)
{
    return FormatDate(v.date, QStringLiteral("dd/mm/yy"));
}

QString amountText(const PrintedVoucher& v)
{
    // Two decimals always: 1500.5 -> "1500.50".
    return Format(v.amount, QStringLiteral("0.00"));
}

// The name and address lines with which both printouts start.
void companyLines(PageWriter& w, const PrintedVoucher& v, const CompanyHeading& c)
{
    w.line(doubleWidth(PadRight(c.name, 40)));
    // Padding the address to 50 keeps "No." and "Date" starting at the same column on both lines.
    w.line(PadRight(c.address1, 50) + QStringLiteral("No.  ") + doubleWidth(voucherNumberText(v)));
    w.line(PadRight(c.address2, 50) + QStringLiteral("Date ") + voucherDateText(v));
}

// The amount in figures and in words. Words longer than the 80 condensed
// columns go on to a continuation line, as on the invoices, so that the
// whole amount is stated.
void amountLines(PageWriter& w, const PrintedVoucher& v)
{
    // The 17-character caption plus 39 blanks puts the amount at column 57.
    w.line(QStringLiteral("The Sum of Ruppes") + blanks(39) + bold(amountText(v)));
    // The amount in words is split into lines of at most 80 characters, and each line is printed
    // condensed.
    for (const QString& words : WordsLines({}, AmountInWords(v.amount), 80)) {
        w.line(condensed(words));
    }
}

// One page without a form feed: the receipt and the letter are torn off
// the printer, not fed to the next page.
QByteArray onePage(const PageWriter& w)
{
    return w.bytes();
}

// The report builder is passed as a function, so the receipt and the advice share one lookup, one
// refusal and one file write.
Outcome writePrint(const QSqlDatabase& db, qint32 entryNo, const QString& kind, const CompanyHeading& company,
                   QByteArray (*report)(const PrintedVoucher&, const CompanyHeading&), QString* path)
{
    const auto v = printedVoucher(db, entryNo, kind);
    if (!v) {
        // On refusal *path is left untouched and no file is created.
        return Outcome::refused(QStringLiteral("Record Not Found !......"), {}, Outcome::Look::Information);
    }
    *path = writeNewReportFile(report(*v, company));
    return Outcome::done();
}

} // namespace

CompanyHeading companyHeading()
{
    // Read at call time, so the heading follows whichever company is open then.
    const Globals& g = globals();
    return {g.CompanyName, g.CompanyAddress1, g.CompanyAddress2};
}

std::optional<PrintedVoucher> printedVoucher(const QSqlDatabase& db, qint32 entryNo, const QString& kind)
{
    // The inner join drops a voucher whose party code has no ledger row, and such a voucher
    // reports as not found. Only rows with jv 0 of the requested RecTy are read.
    const auto found = data::rows(db,
                                  QStringLiteral("SELECT L.Lednm, P.VouNo, P.TrnDt, P.Amont, P.CheNo, P.Descr, "
                                                 "L.ProFile FROM TMLedgr L JOIN TPayRec P ON L.ledcd = P.PtyCd "
                                                 "WHERE P.EntNo = ? AND P.RecTy = ? AND P.jv = 0"),
                                  {entryNo, kind});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& r = found.first();
    const QStringList profile = accounts::splitProfile(r.at(6).toString());
    return PrintedVoucher{r.at(0).toString(), r.at(1).toInt(), data::dateFromIso(r.at(2)), r.at(3).toDouble(),
                          r.at(4).toString(), r.at(5).toString(), profile.mid(1, 3)};
}

QByteArray receiptReport(const PrintedVoucher& v, const CompanyHeading& c)
{
    PageWriter w(0);
    w.line(blanks(3));
    w.line(doubleWidth(CentreText(QStringLiteral("PAYMENT RECEPT"), 40)));
    w.line();
    w.line();
    companyLines(w, v, c);
    w.line(blanks(1));
    // Trimming keeps the closing bracket next to the cheque number even when the stored number has
    // padding.
    w.line(QStringLiteral("The Payment is Received by cheque (CH. NO;-") + v.chequeNo.trimmed() +
           QStringLiteral(" )Form"));
    w.line(blanks(1));
    w.line(bold(PadRight(v.party, 50)));
    amountLines(w, v);
    w.line(blanks(3));
    w.line(blanks(1));
    w.line(condensed(v.remarks));
    // 33 blanks plus a 30-wide left pad right-align this line and the signature line to end at
    // column 63.
    w.line(blanks(33) + PadLeft(QStringLiteral("For ") + c.name, 30));
    w.line();
    w.line();
    w.line(blanks(33) + PadLeft(QStringLiteral("Authorised Signature"), 30));
    return onePage(w);
}

QByteArray paymentAdviceReport(const PrintedVoucher& v, const CompanyHeading& c)
{
    PageWriter w(0);
    w.line(blanks(3));
    companyLines(w, v, c);
    w.line(QString(79, QLatin1Char('-')));
    for (int i = 0; i < 4; ++i) {
        w.line(blanks(1));
    }
    w.line(QStringLiteral("       TO,"));
    w.line(blanks(10) + bold(PadRight(v.party, 50)));
    for (int i = 0; i < 3; ++i) {
        // value(i) yields an empty string for a missing address line, so three lines are always
        // printed and the layout below stays fixed.
        w.line(blanks(10) + v.address.value(i));
    }
    for (int i = 0; i < 4; ++i) {
        w.line(blanks(1));
    }
    w.line(QStringLiteral("      Dear Sir,"));
    w.line(QStringLiteral("              Please find enclosed herewith the cheque/DD in paymet"));
    w.line(QStringLiteral("              of Your Bills, as per details given below"));
    w.line(blanks(1));
    w.line(blanks(1));
    amountLines(w, v);
    w.line(blanks(1));
    const QString by = QStringLiteral("By   ") + blanks(5);
    // A blank cheque number prints "Cash" in place of the cheque line.
    if (v.chequeNo.trimmed().isEmpty()) {
        w.line(by + blanks(12) + QStringLiteral("Cash"));
    } else {
        w.line(by + QStringLiteral("Cheque/DD :") + bold(PadRight(v.chequeNo, 15)));
    }
    w.line(v.remarks);
    for (int i = 0; i < 6; ++i) {
        w.line();
    }
    w.line(blanks(61) + QStringLiteral("Yours Faithfully"));
    w.line();
    w.line();
    return onePage(w);
}

Outcome writeReceipt(const QSqlDatabase& db, qint32 entryNo, const CompanyHeading& company, QString* path)
{
    return writePrint(db, entryNo, RecKind, company, receiptReport, path);
}

Outcome writePaymentAdvice(const QSqlDatabase& db, qint32 entryNo, const CompanyHeading& company, QString* path)
{
    return writePrint(db, entryNo, PayKind, company, paymentAdviceReport, path);
}

} // namespace mb::vouchers
