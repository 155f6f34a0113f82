/*
 * Turns a journal search into the TPayRec rows that name a real account, and prints those rows as
 * the journal register. parseAmountFilter reads the amount criterion, which searchJournalRows adds
 * to its query. writeJournalRegister runs the search and passes the rows to journalRegisterReport,
 * whose bytes go into a new report file. The report keeps its own line count for each page instead
 * of letting the page writer break pages, so HeadingCount and LastLine together decide where each
 * page ends.
 */
#include "vouchers/JournalRegister.h"

#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "masters/accounts/Ledgers.h"
#include "vouchers/Posting.h"

#include <QRegularExpression>

namespace mb::vouchers {

namespace {

// The last line of a page: the heading sets the count to 7, each printed
// line adds one.
constexpr int HeadingCount = 7;
// With HeadingCount 7 a page holds 53 counted lines. A voucher line counts one, and its narration
// line counts one more.
constexpr int LastLine = 60;

QString rule()
{
    return QString(80, QLatin1Char('-'));
}

// Left in `width`, or whole when longer.
QString leftWhole(const QString& text, int width)
{
    const QString t = text.trimmed();
    // Example: " J.V. 12 " in width 8 trims to "J.V. 12" and gains one trailing blank. A
    // ten-character text comes back as it is, neither padded nor cut.
    return t.size() > width ? t : PadRight(t, width);
}

} // namespace

std::optional<AmountFilter> parseAmountFilter(const QString& text)
{
    // The operator is optional. The number is digits with an optional fraction, or a fraction
    // alone, so "12." and ".5" pass, while "1e3", "-5" and "5 000" do not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(<=|>=|<>|=|<|>)?\\s*([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    AmountFilter f;
    // With no operator the default "=" stays, so "5000" gives = 5000. " >= 12.5 " gives >= and
    // 12.5.
    if (!m.captured(1).isEmpty()) {
        f.op = m.captured(1);
    }
    f.value = m.captured(2).toDouble();
    return f;
}

Outcome searchJournalRows(const QSqlDatabase& db, const JournalSearch& s, QList<JournalListRow>* rows)
{
    // The pseudo-account's rows are left out, so each voucher line appears once, as the row whose
    // party is its account. Both ends of the period are included.
    QString sql = QStringLiteral(
        "SELECT P.CheNo, P.TrnDt, L.Lednm, P.Amont, P.EntTy, P.Descr, P.jv "
        "FROM TPayRec P JOIN TMLedgr L ON P.PtyCd = L.ledcd "
        "WHERE P.PtyCd <> ? AND P.jv > 0 AND P.jv1 > 0 AND P.TrnDt >= ? AND P.TrnDt <= ?");
    QVariantList values = {accounts::JournalLedgerCode, data::isoDate(s.from), data::isoDate(s.to)};
    if (!s.account.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND L.Lednm = ?");
        values << s.account.trimmed();
    }
    if (!s.amount.trimmed().isEmpty()) {
        const auto filter = parseAmountFilter(s.amount);
        // A bad criterion refuses before *rows is cleared, so *rows keeps its earlier contents.
        if (!filter) {
            return Outcome::refused(QStringLiteral("Please give the amount as a number, or as a comparison "
                                                   "(=, <>, <, <=, >, >=) followed by a number, such as > 5000"),
                                    {}, Outcome::Look::Information, QStringLiteral("amount"));
        }
        // The operator is one of the fixed list the pattern admits.
        sql += QStringLiteral(" AND P.Amont %1 ?").arg(filter->op);
        values << filter->value;
    }
    // Date, then voucher text and number keep each voucher's lines next to each other, in jv1
    // order. The register depends on this to leave a voucher's later lines blank.
    sql += QStringLiteral(" ORDER BY P.TrnDt, P.CheNo, P.jv, P.jv1, P.EntNo, P.EntTy DESC");

    rows->clear();
    for (const QVariantList& r : data::rows(db, sql, values)) {
        rows->append({r.at(0).toString(), data::dateFromIso(r.at(1)), r.at(2).toString(), r.at(3).toDouble(),
                      sideOfRow(r.at(4).toString()) == Side::Debit, r.at(5).toString(), r.at(6).toInt()});
    }
    if (rows->isEmpty()) {
        // Both an empty period and a filter that matches nothing end here, with *rows empty.
        return Outcome::refused(QStringLiteral("Record Not Found . . ."), {}, Outcome::Look::Critical);
    }
    return Outcome::done();
}

QByteArray journalRegisterReport(const QList<JournalListRow>& rows, const QString& companyName, const QDate& from,
                                 const QDate& to, bool narration)
{
    PageWriter w(0); // pages are ended by the register's own count
    // Only page one opens with a blank line and the company name in double width. Later pages
    // start with the title, yet count still restarts at seven on every page.
    w.setHeading([&](PageWriter& p) {
        if (p.page() == 1) {
            p.line(QStringLiteral("   "));
            p.line(doubleWidth(CentreText(companyName, 40)));
        }
        p.line(bold(QStringLiteral("General Voucher Enty Report . . . .")));
        p.line(bold(QStringLiteral("  From  ") + FormatDate(from, QStringLiteral("dd/mmm/yyyy")) +
                    QStringLiteral(" To ") + FormatDate(to, QStringLiteral("dd/mmm/yyyy"))));
        p.line();
        p.line(rule());
        p.line(bold(QStringLiteral("Sr.  Tran.Dt. Vou.No     Party Name                     Debit        Credit")));
        p.line(rule());
    });
    // On the last page the footer closes the report. On the other pages it also ends the page with
    // a form feed.
    w.setFooter(2, [](PageWriter& p) {
        p.line();
        if (p.finishing()) {
            p.line(QStringLiteral("  Report Over . . . . . . . . . Page No : ") + Str(p.page()));
        } else {
            p.line(QStringLiteral("  Report Page No .................. ") + Str(p.page()));
            p.line(formFeedLine());
        }
    });

    int count = HeadingCount;
    int serial = 0;
    // Rows from searchJournalRows all have jv > 0, so 0 never matches and the first row always
    // opens a voucher.
    qint32 previous = 0;
    for (const JournalListRow& r : rows) {
        const bool withNarration = narration && !r.narration.isEmpty();
        const int needed = withNarration ? 2 : 1;
        // A line and its narration stay on one page. With count 59, a row with narration needs 2,
        // and 61 > 60, so it moves to a new page first.
        if (count + needed > LastLine) {
            w.newPage();
            count = HeadingCount;
        }
        QString line;
        // Only a voucher's first line carries the serial, date and voucher text. Its later lines
        // start empty and begin at the account column.
        if (r.number != previous) {
            ++serial;
            // Serial, date and voucher text are printed whole, each one
            // blank apart at the least.
            line = WholePadLeft(QString::number(serial), 3);
            AppendApart(line, 4, PadRight(FormatDate(r.date, QStringLiteral("dd/mm/yy")), 8));
            AppendApart(line, 14, leftWhole(r.voucherText, 8));
        }
        AppendApart(line, 25, PadRight(r.account, 25));
        // Debits print at column 51 and credits at column 66, so each amount sits under its
        // heading.
        AppendApart(line, r.debit ? 51 : 66, WholePadLeft(Format(r.amount, QStringLiteral("#00.00")), 10));
        w.line(line);
        if (withNarration) {
            w.line(condensed(QString(37, QLatin1Char(' ')) + QStringLiteral("^ ") + PadRight(r.narration, 35)));
        }
        previous = r.number;
        count += needed;
        // A page that has just reached LastLine ends at once. For example, count 59 plus a single
        // line gives 60, and a new page starts before the next row.
        if (count >= LastLine) {
            w.newPage();
            count = HeadingCount;
        }
    }
    w.finish();
    return w.bytes();
}

Outcome writeJournalRegister(const QSqlDatabase& db, const JournalSearch& search, const QString& companyName,
                             bool narration, QString* path)
{
    // The search runs first. On a refusal *path is left untouched.
    QList<JournalListRow> rows;
    if (const Outcome found = searchJournalRows(db, search, &rows); !found) {
        return found;
    }
    *path = writeNewReportFile(journalRegisterReport(rows, companyName, search.from, search.to, narration));
    return Outcome::done();
}

} // namespace mb::vouchers
