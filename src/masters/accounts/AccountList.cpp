/*
 * Produces the account-list reports as bytes for a report file. Three query functions read the
 * groups, the sub-groups, or the ledger accounts with their filters and order. Three builders lay
 * those rows out on a PageWriter through heading and footer callbacks. The ledger list is written
 * by LedgerListWriter, which also measures its widest amount; ledgerListReport() writes it once at
 * the designed width and again at a wider width when an amount needs it. writeAccountList() picks
 * the layout by kind and saves the bytes to a new report file.
 */
#include "masters/accounts/AccountList.h"

#include "common/PageWriter.h"
#include "common/PrintedSum.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"

namespace mb::accounts {

namespace {

// Separates every column, in the header and in each detail line alike.
const QString Blank = QStringLiteral(" ");

// A negative count yields an empty string, so width sums that come out below zero cannot fail.
QString blanks(int n)
{
    return QString(qMax(n, 0), QLatin1Char(' '));
}

// The group and sub-group lists: six heading lines, 51 rows a page.
QByteArray nameListReport(const QList<NamePair>& rows, const QString& companyName, const QString& title,
                          const QString& columnHeading, const std::function<QString(const NamePair&)>& rowText)
{
    const QString rule(80, QLatin1Char('-'));
    // Lines on a page before it ends: the six heading lines and 51 rows.
    constexpr int PageEndsAt = 57;
    PageWriter w(0);
    w.setHeading([&](PageWriter& p) { p.lines({companyName, title, QString(), rule, columnHeading, rule}); });
    // A three-line footer: the rule, then either the page number or, at the end, "Report Over", a
    // form feed and a closing rule.
    w.setFooter(3, [&](PageWriter& p) {
        p.line(rule);
        if (p.finishing()) {
            // The closing rule comes after the form feed: it opens the page
            // after the report.
            p.line(QStringLiteral("Report Over--- Page No :") + Str(p.page()) + formFeedLine());
            p.line(rule);
        } else {
            p.line(blanks(54) + QStringLiteral("Page :") + Str(p.page()) + blanks(6));
        }
    });
    // The counter starts at 6 to count the heading lines. With 51 rows a page, row 52 opens page
    // two, and the serial carries on rather than restarting.
    int counter = 6;
    int serial = 1;
    for (const NamePair& row : rows) {
        // The serial is right-aligned in three characters.
        w.line(WholePadLeft(QString::number(serial), 3) + QStringLiteral("  ") + rowText(row));
        ++serial;
        if (++counter == PageEndsAt) {
            w.newPage();
            counter = 6;
        }
    }
    w.finish();
    return w.bytes();
}

// The ledger list written with the amounts of the Opening column in
// `amountWidth` characters (10 as designed; more when an amount needs it).
// `widest` receives the length of the longest amount written.
class LedgerListWriter {
public:
    // The header is built once, in check-box order, and rule_ matches its length, so the rules
    // span exactly the chosen columns.
    LedgerListWriter(const AccountListSelection& s, const QString& companyName, int amountWidth)
        : s_(s), company_(companyName), amountWidth_(amountWidth), w_(0)
    {
        header_ = QStringLiteral("SrNo ");
        if (s.groupColumn) {
            header_ += PadRight(QStringLiteral("Group"), 25) + Blank;
        }
        if (s.subGroupColumn) {
            header_ += PadRight(QStringLiteral("Sub Group"), 25) + Blank;
        }
        if (s.name) {
            header_ += PadRight(QStringLiteral("A/c Name"), 40) + Blank;
        }
        if (s.gst) {
            header_ += PadRight(QStringLiteral("GST No"), 40) + Blank;
        }
        if (s.cst) {
            header_ += PadRight(QStringLiteral("CST No"), 40) + Blank;
        }
        if (s.salesTax) {
            header_ += PadRight(QStringLiteral("S.Tax No"), 40) + Blank;
        }
        if (s.opening) {
            header_ += PadLeft(QStringLiteral("Opening"), balanceWidth()) + Blank;
        }
        rule_ = QString(header_.size(), QLatin1Char('-'));
    }

    QByteArray write(const QList<LedgerListRow>& rows, int* widest)
    {
        // The company prints double width in 40 characters; the title is bold on the first page
        // only.
        w_.setHeading([this](PageWriter& p) {
            p.line(blanks(13));
            p.line(doubleWidth(PadRight(company_, 40)));
            const QString title = QStringLiteral("A/c Ledger Report ");
            p.line(p.page() == 1 ? bold(title) : title);
            p.lines({rule_, header_, rule_});
        });
        // On an ordinary page the footer prints the page's subtotal, and subtotalLine() clears it,
        // so subtotals restart at each page as well as at each group.
        w_.setFooter(5, [this](PageWriter& p) {
            if (p.finishing()) {
                p.line(QStringLiteral("Report is Over ") + Str(p.page()));
                p.line(formFeedLine());
                return;
            }
            p.line(rule_);
            subtotalLine(p);
            p.line(rule_);
            p.line(QStringLiteral("Page No : ") + Str(p.page()));
            p.line(formFeedLine());
        });
        // The first page's heading leaves the counter at 7, a later one at 6.
        int counter = 7;
        QString current;
        // The first row's heading goes at the top without a rule or subtotal; since current then
        // equals its key, the loop does not repeat it. Unarranged lists have an empty key and get
        // no heading.
        if (!rows.isEmpty()) {
            const QString first = arrangedBy(rows.first());
            if (!first.isEmpty()) {
                current = first;
                w_.line(headingLine(current));
                ++counter;
            }
        }
        int serial = 1;
        for (const LedgerListRow& row : rows) {
            const QString key = arrangedBy(row);
            // A new key closes the previous group with its subtotal, opens the new heading and
            // restarts the serial. The counter adds 4 for the rules and heading, plus the subtotal
            // line when there is one.
            if ((s_.byGroup || s_.bySubGroup) && key != current) {
                current = key;
                w_.line(rule_);
                counter += subtotalLine(w_);
                w_.lines({rule_, headingLine(current), rule_});
                counter += 4;
                serial = 1;
            }
            w_.line(detailLine(serial, row));
            ++counter;
            counter += addressBlock(row);
            // A block is never split: the page ends after it once 56 lines
            // are reached.
            if (counter >= 56) {
                w_.newPage();
                counter = 6;
            }
            ++serial;
            // Each balance is added after its line is written, so the first subtotal covers
            // exactly the rows above it.
            subtotal_ += row.balop;
            total_ += row.balop;
        }
        // The Total line ends one character before the header's end, like the subtotals: with a
        // header of 60 and a balance width of 12, "Total" is followed by 42 blanks and a
        // 12-character amount, 59 characters in all.
        if (s_.opening) {
            w_.line(rule_);
            subtotalLine(w_);
            w_.line(rule_);
            w_.line(QStringLiteral("Total") + blanks(header_.size() - 6 - balanceWidth()) +
                    PadLeft(amount(total_.value()), balanceWidth()));
            w_.line(rule_);
        }
        w_.finish();
        // Only the first pass asks for the widest amount; the second pass passes nullptr.
        if (widest) {
            *widest = widest_;
        }
        return w_.bytes();
    }

private:
    // The Opening column: the amount and "Dr" or "Cr".
    int balanceWidth() const { return amountWidth_ + 2; }

    // Records the widest amount without its two-letter suffix: "12345678.90Dr" counts as 11.
    // Subtotals and the total are measured too.
    QString amount(double value)
    {
        const QString text = balanceText(value);
        widest_ = qMax(widest_, int(text.size()) - 2);
        return text;
    }

    // Group takes precedence over sub-group; an unarranged list returns an empty key, which never
    // changes.
    QString arrangedBy(const LedgerListRow& row) const
    {
        if (s_.byGroup) {
            return row.group;
        }
        return s_.bySubGroup ? row.subGroup : QString();
    }

    QString headingLine(const QString& name) const
    {
        const QString label = s_.byGroup ? QStringLiteral("Group Name : ") : QStringLiteral("Sub Group Name : ");
        return blanks(5) + bold(label + PadRight(name, 25));
    }

    // The subtotal under the Opening column, then a new subtotal; nothing
    // without that column. Returns the lines written.
    int subtotalLine(PageWriter& p)
    {
        if (!s_.opening) {
            return 0;
        }
        // The amount ends one character before the header's end, so it sits under the Opening
        // column, which is followed by one Blank.
        p.line(blanks(header_.size() - balanceWidth() - 1) + PadLeft(amount(subtotal_.value()), balanceWidth()));
        subtotal_.clear();
        return 1;
    }

    QString detailLine(int serial, const LedgerListRow& row)
    {
        // The serial is printed whole: past 9999 it pushes the line on.
        const QString number = QString::number(serial);
        // A serial of up to four digits is padded to fill the "SrNo" column; with Blank it makes
        // the five characters of "SrNo ".
        QString line = (number.size() > 4 ? number : PadRight(number, 4)) + Blank;
        if (s_.groupColumn) {
            line += PadRight(row.group, 25) + Blank;
        }
        if (s_.subGroupColumn) {
            line += PadRight(row.subGroup, 25) + Blank;
        }
        if (s_.name) {
            line += PadRight(row.name, 40) + Blank;
        }
        if (s_.gst) {
            line += PadRight(row.gstno, 40) + Blank;
        }
        if (s_.cst) {
            line += PadRight(row.cstno, 40) + Blank;
        }
        if (s_.salesTax) {
            line += PadRight(row.eccno, 40) + Blank;
        }
        if (s_.opening) {
            const QString text = amount(row.balop);
            // The digits are right-aligned in amountWidth_ and followed by "Dr" or "Cr", which
            // fills the balanceWidth() that the header reserves.
            line += PadLeft(text.left(text.size() - 2), amountWidth_) + text.right(2) + Blank;
        }
        return line;
    }

    // The address lines under the account name. Returns the lines written.
    int addressBlock(const LedgerListRow& row)
    {
        if (!s_.name) {
            return 0;
        }
        // The profile's parts are separated by form feeds: parts 1 to 3 are the address, 4 the
        // phone and 5 the mobile. value() gives an empty string for a missing part, so a short
        // profile prints blank address lines.
        const QStringList lines = row.profile.split(QChar(12));
        auto part = [&](int i) { return lines.value(i); };
        const int columnsBefore = (s_.groupColumn ? 1 : 0) + (s_.subGroupColumn ? 1 : 0);
        // 5 for the "SrNo " column plus 26 (25 and a Blank) for each group column before the name,
        // so the lines sit under the account name.
        const QString indent = blanks(5 + 26 * columnsBefore);
        int written = 0;
        // The address always takes three lines, even when they are empty; the phone and mobile
        // print only when they are not empty.
        if (s_.address) {
            for (int i = 1; i <= 3; ++i) {
                w_.line(indent + part(i));
                ++written;
            }
        }
        if (s_.phone && !part(4).isEmpty()) {
            w_.line(indent + part(4));
            ++written;
        }
        if (s_.mobile && !part(5).isEmpty()) {
            w_.line(indent + part(5));
            ++written;
        }
        return written;
    }

    // Held by reference, so the selection must outlive the writer; in ledgerListReport() it does.
    const AccountListSelection& s_;
    QString company_;
    int amountWidth_;
    PageWriter w_;
    QString header_;
    QString rule_;
    // The Opening column's sums, each amount as it prints.
    PrintedSum subtotal_;
    PrintedSum total_;
    int widest_ = 0;
};

} // namespace

// Ledgers leaves the switch and shares the final return.
QString accountListCaption(AccountListSelection::Kind kind)
{
    switch (kind) {
    case AccountListSelection::Kind::Groups:
        return QStringLiteral("Group");
    case AccountListSelection::Kind::SubGroups:
        return QStringLiteral("Sub Group");
    case AccountListSelection::Kind::Ledgers:
        break;
    }
    return QStringLiteral("Ledger List");
}

// The sign is read from Str()'s text. A negative value is negated so the format shows no minus:
// -300 gives "300.00Cr" and 300 gives "300.00Dr".
QString balanceText(double value)
{
    if (Str(value).startsWith(QLatin1Char('-'))) {
        return Format(-value, QStringLiteral("0.00")) + QStringLiteral("Cr");
    }
    return Format(value, QStringLiteral("0.00")) + QStringLiteral("Dr");
}

QList<NamePair> groupListRows(const QSqlDatabase& company)
{
    QList<NamePair> rows;
    // A group row leaves second empty.
    for (const QVariantList& r : data::rows(company, QStringLiteral("SELECT \"GROUP\" FROM TMGroup ORDER BY gcode"))) {
        rows.append({r.at(0).toString(), {}});
    }
    return rows;
}

QList<NamePair> subGroupListRows(const QSqlDatabase& company)
{
    QList<NamePair> rows;
    // The inner join leaves out any sub-group whose group code matches no group.
    for (const QVariantList& r : data::rows(company, QStringLiteral("SELECT s.subgp, g.\"GROUP\" FROM TMsubgp s "
                                                                    "JOIN TMGroup g ON g.gcode = s.gcode "
                                                                    "ORDER BY s.subcd"))) {
        rows.append({r.at(0).toString(), r.at(1).toString()});
    }
    return rows;
}

QList<LedgerListRow> ledgerListRows(const QSqlDatabase& company, const AccountListSelection& s)
{
    // WHERE 1 = 1 lets each filter be added with " AND ". The left join keeps accounts without a
    // sub-group, and COALESCE gives them ''.
    QString sql = QStringLiteral("SELECT g.\"GROUP\", COALESCE(sg.subgp, ''), l.Lednm, l.gstno, l.Cstno, l.eccno, "
                                 "l.balop, l.ProFile "
                                 "FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                                 "LEFT JOIN TMsubgp sg ON sg.subcd = l.subcd WHERE 1 = 1");
    // The values are gathered in the same order as the conditions are added, group before
    // sub-group.
    QVariantList values;
    // A group or sub-group as its list offers it: the accounts of every
    // stored name that prints as it.
    if (!s.group.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("g.\"GROUP\""));
        values << printsAsValues(s.group);
    }
    if (!s.subGroup.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("sg.subgp"));
        values << printsAsValues(s.subGroup);
    }
    // Sorting by the arranging key keeps each group together, so each heading prints once. ledcd
    // breaks ties between equal names.
    if (s.byGroup) {
        sql += QStringLiteral(" ORDER BY g.\"GROUP\", l.Lednm, l.ledcd");
    } else if (s.bySubGroup) {
        sql += QStringLiteral(" ORDER BY COALESCE(sg.subgp, ''), l.Lednm, l.ledcd");
    } else {
        sql += QStringLiteral(" ORDER BY l.Lednm, l.ledcd");
    }
    QList<LedgerListRow> rows;
    for (const QVariantList& r : data::rows(company, sql, values)) {
        // The values are taken in SELECT order, which is also LedgerListRow's member order.
        rows.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                     r.at(4).toString(), r.at(5).toString(), r.at(6).toDouble(), r.at(7).toString()});
    }
    return rows;
}

QByteArray groupListReport(const QList<NamePair>& rows, const QString& companyName)
{
    return nameListReport(rows, companyName, QStringLiteral("Group Report"), QStringLiteral(" Sr .      Group Name "),
                          [](const NamePair& r) { return PadRight(r.first, 30); });
}

QByteArray subGroupListReport(const QList<NamePair>& rows, const QString& companyName)
{
    return nameListReport(rows, companyName, QStringLiteral("Sub Group Report"),
                          QStringLiteral(" Sr.  SubGroup Name                   Group Name   "),
                          [](const NamePair& r) { return PadRight(r.first, 25) + QStringLiteral("  ") + PadRight(r.second, 30); });
}

QByteArray ledgerListReport(const QList<LedgerListRow>& rows, const AccountListSelection& selection,
                            const QString& companyName)
{
    // The Opening column holds amounts of up to ten characters (below a
    // crore); a larger amount widens the column instead of losing digits.
    constexpr int DesignedAmountWidth = 10;
    int widest = 0;
    // For example, if the widest amount is 11 characters, the whole report is written again at
    // width 11 so that every line of the column aligns.
    QByteArray bytes = LedgerListWriter(selection, companyName, DesignedAmountWidth).write(rows, &widest);
    if (widest > DesignedAmountWidth) {
        bytes = LedgerListWriter(selection, companyName, widest).write(rows, nullptr);
    }
    return bytes;
}

Outcome writeAccountList(const QSqlDatabase& company, const AccountListSelection& selection,
                         const QString& companyName, QString* path)
{
    QByteArray bytes;
    // Empty group and sub-group lists are still written; only an empty ledger list is refused.
    switch (selection.kind) {
    case AccountListSelection::Kind::Groups:
        bytes = groupListReport(groupListRows(company), companyName);
        break;
    case AccountListSelection::Kind::SubGroups:
        bytes = subGroupListReport(subGroupListRows(company), companyName);
        break;
    case AccountListSelection::Kind::Ledgers: {
        const QList<LedgerListRow> rows = ledgerListRows(company, selection);
        if (rows.isEmpty()) {
            return Outcome::refused(QStringLiteral("Record Not Found !...."), {}, Outcome::Look::Information);
        }
        bytes = ledgerListReport(rows, selection, companyName);
        break;
    }
    }
    // The file is written in any case; its path is passed back only when path is not null.
    const QString written = writeNewReportFile(bytes);
    if (path) {
        *path = written;
    }
    return Outcome::done();
}

} // namespace mb::accounts
