/*
 * Builds the raw material purchase reports as printable text, one function per report kind, chosen
 * by write from the selection. Each report runs one statement over the PurchaseRows CTE (bill
 * headers joined to their box lines and ledger, limited to the period's bill dates), built by
 * overRows with the chosen filters. It lays the rows out through a Frame, which starts pages with
 * a header, closes them with a numbered footer and ends the report with a trailer. A report with
 * no rows returns no text and a refusal instead. The functions at the end list the ledger names,
 * packed deniers, merges, grades and yarn items that can be chosen, in printed form.
 */
#include "reports/registers/PurchaseReports.h"

#include "common/PageWriter.h"
#include "common/PrintedSum.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "common/TextLayout.h"
#include "data/Db.h"
#include "data/NameFold.h"
#include "reports/registers/ReportLine.h"
#include "reports/sale/SaleRows.h"

#include <QHash>

#include <functional>

namespace mb::reports::registers {

namespace {

using Rows = QList<QVariantList>;

// The page frame of these reports: a header of seven lines, at most 54
// detail lines, the footer line with the page number; the form feed stands
// at the end of the footer and trailer lines, before their line end, so the
// page-writer is used as one endless page.
class Frame {
public:
    using Header = std::function<void(Frame&)>;
    // The callback writes a page's header lines; it runs at the first header() call and after
    // every footer, sharing this frame's output.
    explicit Frame(Header header) : header_(std::move(header)) {}

    void line(const QString& text) { out_.line(text); }
    // Whatever the callback writes, the header counts as 6 lines, so 54 detail lines fit before
    // counted() reaches 60 (6 + 54 = 60).
    void header()
    {
        header_(*this);
        lineCount = 6;
    }
    // After a detail line: the page ends once it holds 54 of them.
    void counted()
    {
        ++lineCount;
        if (lineCount >= 60) {
            footer();
            header();
        }
    }
    // Footer sets lineCount to 3, but every caller here follows it at once with header(), which
    // sets it to 6.
    void footer()
    {
        line(dashes(65) + QStringLiteral(" Page: ") + QString::number(page) + QStringLiteral(" ") + QChar(0x0c));
        ++page;
        lineCount = 3;
    }
    // The trailer shows the current page's number and does not advance it.
    void trailer() { line(QStringLiteral("Report Over--- Page No : ") + QString::number(page) + QChar(0x0c)); }
    QString text() const { return out_.text(); }

    int lineCount = 0;
    int page = 1;

private:
    Header header_;
    PageWriter out_{0};
};

// The period bounds printed in the title, as day/month/year.
QString periodText(const QDate& d)
{
    return FormatDate(d, QStringLiteral("dd/mm/yyyy"));
}

// Bill dates are stored as ISO text; they are parsed and printed day/month/year.
QString shortDate(const QVariant& iso)
{
    return FormatDate(data::dateFromIso(iso), QStringLiteral("dd/mm/yyyy"));
}

// The seven header lines every report of the screen starts a page with.
void standardHeader(Frame& f, const QString& company, const QString& title, int ruleWidth, const QString& caption)
{
    // These 50 blanks open every page, because each page's header callback calls this function.
    f.line(QString(50, QLatin1Char(' ')));
    f.line(doubleWidth(company));
    f.line(QString()); // the series caption: no series is chosen on the screen
    f.line(bold(title));
    f.line(dashes(ruleWidth));
    f.line(caption);
    f.line(dashes(ruleWidth));
}

QString titleWithPeriod(const QString& title, const PurchaseSelection& s)
{
    // The title text ends in "From ", so the result reads "… From <from>  To  <to>".
    return title + periodText(s.from) + QStringLiteral("  To  ") + periodText(s.to);
}

// A total line: 5 blanks and the bold label, the figures at columns that
// count the two characters of the bold code, then bold off.
QString totalLine(const QString& label, const QList<std::pair<int, QString>>& figures)
{
    ReportLine l(QStringLiteral("     ") + controlText(PrtBoldOn) + label);
    for (const auto& [column, text] : figures) {
        l.right(column, text, 10);
    }
    return l.text() + controlText(PrtBoldOff);
}

struct Query {
    QString sql;
    QVariantList values;
};

// The statement over the period's boxes with the filter conditions whose
// text is not empty.
Query overRows(const PurchaseSelection& s, const QString& select, const QList<std::pair<QString, QString>>& filters,
               const QString& tail)
{
    // Values are bound by position: those for the CTE come first, and each filter's values are
    // appended after, in the same order as their conditions follow in the text.
    Query q{purchaseRowsCte() + select + QStringLiteral(" FROM PurchaseRows"),
            {outerBlanks(), outerBlanks(), outerBlanks(), data::isoDate(s.from), data::isoDate(s.to)}};
    QStringList conditions;
    for (const auto& [column, text] : filters) {
        // A party, merge, denier or grade is chosen as it prints: the rows
        // of every stored text that prints as it.
        if (!keyText(text).isEmpty()) {
            conditions << printsAsSql(column);
            q.values << printsAsValues(text);
        }
    }
    if (!conditions.isEmpty()) {
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    // The tail holds the GROUP BY and ORDER BY, which must follow the WHERE.
    q.sql += QLatin1Char(' ') + tail;
    return q;
}

Rows run(const QSqlDatabase& db, const Query& q)
{
    return data::rows(db, q.sql, q.values);
}

QString text(const QVariant& v)
{
    return v.toString();
}

struct Written {
    QString text;
    Outcome outcome;
};

// A refusal with the given message and look and no further detail; callers pair it with empty
// text.
Outcome notFound(const QString& message, Outcome::Look look)
{
    return Outcome::refused(message, QString(), look);
}

// Denier, grade, date-and-merge, date and month: one line per row and one
// total line at the end.
struct SimpleSummary {
    QString title;
    QString caption;
    bool datedTitle = true;
    Query query;
    // The detail line of a row and its box count, spools and nett weight.
    std::function<QString(const QVariantList&)> detail;
    // Each total column is the detail column plus 2 for the bold code's two characters: detail 20,
    // 40, 65 become 22, 42, 67.
    int boxColumn, spoolColumn, nettColumn; // of the total line
    QString notFoundText;
    Outcome::Look look;
};

// Gets one line per row and one bold total. The totals add the first three columns as box count,
// spools and nett weight; an empty result gives a refusal with no text.
Written simpleSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company,
                      const SimpleSummary& sum, bool perBox)
{
    const Rows rows = run(db, sum.query);
    if (rows.isEmpty()) {
        return {{}, notFound(sum.notFoundText, sum.look)};
    }
    const QString title = sum.datedTitle ? titleWithPeriod(sum.title, s) : sum.title;
    Frame f([&](Frame& fr) { standardHeader(fr, company, title, 80, sum.caption); });
    f.header();
    double boxes = 0, spools = 0;
    PrintedSum nett(3); // kg, as the lines print them
    // Each query gives box, cops and nett weight as its first three columns.
    for (const QVariantList& r : rows) {
        f.line(sum.detail(r));
        // In the per-box queries each row is one box, and column 0 is its number, so it counts 1;
        // otherwise column 0 is COUNT(boxno).
        boxes += perBox ? 1 : r[0].toDouble();
        spools += r[1].toDouble();
        nett += r[2].toDouble();
        f.counted();
    }
    f.line(dashes(80));
    f.line(totalLine(QStringLiteral("TOTAL "), {{sum.boxColumn, countText(boxes)},
                                                 {sum.spoolColumn, countText(spools)},
                                                 {sum.nettColumn, weightText(nett.value())}}));
    f.line(dashes(80));
    f.trailer();
    return {f.text(), Outcome::done()};
}

// Per box: one line per box under its denier, ordered by denier then box; otherwise one line per
// denier with its counts and sums.
Written denierSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    SimpleSummary sum;
    sum.title = QStringLiteral("Denier Wise Row Material Purchse Report From ");
    sum.caption = QStringLiteral("     Denier                Box     SZ        Spool              Nett Weight");
    const QList<std::pair<QString, QString>> filter = {{QStringLiteral("deneiar"), s.denier}};
    sum.query = s.perBox ? overRows(s, QStringLiteral("SELECT boxno, cops, ntwt, deneiar"), filter,
                                    QStringLiteral("ORDER BY deneiar, boxno"))
                         : overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), deneiar"), filter,
                                    QStringLiteral("GROUP BY deneiar ORDER BY deneiar"));
    // Column 0 is printed as stored text, because in the per-box query it is a box number and not
    // a count.
    sum.detail = [](const QVariantList& r) {
        return ReportLine()
            .at(5, text(r[3]))
            .figureLeft(20, text(r[0]), 10)
            .right(40, text(r[1]), 10)
            .right(65, weightText(r[2].toDouble()), 10)
            .text();
    };
    sum.boxColumn = 22;
    sum.spoolColumn = 42;
    sum.nettColumn = 67;
    sum.notFoundText = QStringLiteral("Recors Not Found");
    sum.look = Outcome::Look::Critical;
    return simpleSummary(db, s, company, sum, s.perBox);
}

Written gradeSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    SimpleSummary sum;
    sum.title = QStringLiteral(" Grade Wise Row Material Purchse Report From ");
    sum.caption = QStringLiteral("     Grade                 Box    SZ         Spool               Nett Weight");
    const QList<std::pair<QString, QString>> filter = {{QStringLiteral("grade"), s.grade}};
    sum.query = s.perBox ? overRows(s, QStringLiteral("SELECT boxno, cops, ntwt, grade"), filter,
                                    QStringLiteral("ORDER BY grade, boxno"))
                         : overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), grade"), filter,
                                    QStringLiteral("GROUP BY grade ORDER BY grade"));
    sum.detail = [](const QVariantList& r) {
        return ReportLine()
            .at(5, text(r[3]))
            .figureLeft(20, countText(r[0].toDouble()), 10)
            .right(40, countText(r[1].toDouble()), 10)
            .right(65, weightText(r[2].toDouble()), 10)
            .text();
    };
    sum.boxColumn = 22;
    sum.spoolColumn = 42;
    sum.nettColumn = 67;
    sum.notFoundText = QStringLiteral("Record Not Found");
    sum.look = Outcome::Look::Critical;
    return simpleSummary(db, s, company, sum, s.perBox);
}

// Both variants group by date, so perBox stays false and column 0 is always a count.
Written dateSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company, bool withMerge)
{
    SimpleSummary sum;
    sum.title = QStringLiteral("Date Wise Row Material Purchse Report From ");
    // With merge, rows group by bill date and merge, and the figures sit further right (30, 45),
    // so the totals move to 32 and 47.
    if (withMerge) {
        sum.caption = QStringLiteral("     Date         Merge No          Boxes         Spool         Nett Weight");
        sum.query = overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), Bildt, l_m"), {},
                             QStringLiteral("GROUP BY Bildt, l_m ORDER BY Bildt, l_m"));
        sum.detail = [](const QVariantList& r) {
            return ReportLine()
                .at(5, shortDate(r[3]))
                .at(18, text(r[4]))
                .right(30, countText(r[0].toDouble()), 10)
                .right(45, countText(r[1].toDouble()), 10)
                .right(65, weightText(r[2].toDouble()), 10)
                .text();
        };
        sum.boxColumn = 32;
        sum.spoolColumn = 47;
    } else {
        sum.caption = ReportLine()
                          .at(5, QStringLiteral("Date"))
                          .at(20, QStringLiteral("Total Box"))
                          .at(45, QStringLiteral("Spool"))
                          .at(65, QStringLiteral("Nett Weight"))
                          .text();
        sum.query = overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), Bildt"), {},
                             QStringLiteral("GROUP BY Bildt ORDER BY Bildt"));
        sum.detail = [](const QVariantList& r) {
            return ReportLine()
                .at(5, shortDate(r[3]))
                .right(20, countText(r[0].toDouble()), 10)
                .right(40, countText(r[1].toDouble()), 10)
                .right(65, weightText(r[2].toDouble()), 10)
                .text();
        };
        sum.boxColumn = 22;
        sum.spoolColumn = 42;
    }
    sum.nettColumn = 67;
    sum.notFoundText = QStringLiteral(" Record Not Found");
    sum.look = Outcome::Look::Information;
    return simpleSummary(db, s, company, sum, false);
}

Written monthSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    SimpleSummary sum;
    sum.title = QStringLiteral("Month Wise Row Material Purchse Report  ");
    // The title shows no period, although the query is still limited to it.
    sum.datedTitle = false;
    sum.caption = ReportLine()
                      .at(5, QStringLiteral(" Month"))
                      .at(27, QStringLiteral(" Total Box"))
                      .at(45, QStringLiteral(" Total Spool"))
                      .at(65, QStringLiteral(" Nett Weight"))
                      .text();
    // Bill dates are ISO text: the year and the month are its first digits.
    sum.query = overRows(s,
                         QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), "
                                        "CAST(substr(Bildt, 6, 2) AS INTEGER) AS mon, "
                                        "CAST(substr(Bildt, 1, 4) AS INTEGER) AS yr"),
                         {}, QStringLiteral("GROUP BY yr, mon ORDER BY yr, mon"));
    // Column 3 is the month number, printed as its name, and column 4 is the year printed after it
    // at column 15.
    sum.detail = [](const QVariantList& r) {
        return ReportLine()
            .at(5, MonthName(r[3].toInt()))
            .at(15, text(r[4]))
            .right(27, countText(r[0].toDouble()), 10)
            .right(45, countText(r[1].toDouble()), 10)
            .right(65, weightText(r[2].toDouble()), 10)
            .text();
    };
    sum.boxColumn = 29;
    sum.spoolColumn = 47;
    sum.nettColumn = 67;
    sum.notFoundText = QStringLiteral("Record Not Found");
    sum.look = Outcome::Look::Information;
    return simpleSummary(db, s, company, sum, false);
}

// Filters by merge and merge grade; per box, one line per box, otherwise one line per merge,
// denier and grade. Each merge ends with a TOTAL block and the report with a GRAND TOTAL.
Written mergeSummary(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    const QList<std::pair<QString, QString>> filters = {{QStringLiteral("l_m"), s.merge},
                                                        {QStringLiteral("grade"), s.mergeGrade}};
    const Query q = s.perBox ? overRows(s, QStringLiteral("SELECT boxno, cops, ntwt, l_m, deneiar, grade"), filters,
                                        QStringLiteral("ORDER BY l_m, deneiar, grade, boxno"))
                             : overRows(s,
                                        QStringLiteral("SELECT COUNT(boxno), SUM(cops), SUM(ntwt), l_m, deneiar, grade"),
                                        filters, QStringLiteral("GROUP BY l_m, deneiar, grade ORDER BY l_m, deneiar, grade"));
    const Rows rows = run(db, q);
    if (rows.isEmpty()) {
        return {{}, notFound(QStringLiteral("Record not found "), Outcome::Look::Critical)};
    }
    const QString title = titleWithPeriod(QStringLiteral("Merge Wise Row Material Purchse Report From "), s) + ' ';
    Frame f([&](Frame& fr) {
        standardHeader(fr, company, title, 80,
                       QStringLiteral("   Merge No    Denier             Box        Spool      Nett Weight  Grade  SZ"));
    });
    f.header();
    double boxes = 0, spools = 0;
    double allBoxes = 0, allSpools = 0;
    PrintedSum nett(3), allNett(3); // kg, as the lines print them
    // A three-line block: rule, bold totals at 29, 42 and 57 (the detail columns 27, 40 and 55
    // plus 2), then rule.
    auto block = [&](const QString& label, double b, double c, const PrintedSum& n) {
        f.line(dashes(80));
        f.line(totalLine(label, {{29, countText(b)}, {42, countText(c)}, {57, weightText(n.value())}}));
        f.line(dashes(80));
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList& r = rows[i];
        f.line(ReportLine()
                   .at(3, text(r[3]))
                   .at(15, text(r[4]))
                   .figureLeft(27, text(r[0]), 10)
                   .right(40, text(r[1]), 10)
                   .right(55, weightText(r[2].toDouble()), 10)
                   .at(70, text(r[5]))
                   .text());
        boxes += s.perBox ? 1 : r[0].toDouble();
        spools += r[1].toDouble();
        nett += r[2].toDouble();
        f.counted();
        // Merge numbers compare as the database groups them: without regard
        // to case.
        if (i + 1 == rows.size() || !data::sameName(text(rows[i + 1][3]), text(r[3]))) {
            block(QStringLiteral("TOTAL "), boxes, spools, nett);
            // The merge's sums go into the grand totals before they are reset for the next merge.
            allBoxes += boxes;
            allSpools += spools;
            allNett += nett;
            boxes = spools = 0;
            nett.clear();
            // The block's three lines join the count; counted() already ran for this row, so the
            // count may pass 60 here, and the next counted() still breaks the page because it
            // tests >=.
            f.lineCount += 3;
        }
    }
    block(QStringLiteral("GRAND TOTAL "), allBoxes, allSpools, allNett);
    f.trailer();
    return {f.text(), Outcome::done()};
}

// One line per box, ordered by box number; each page ends with its own totals and the report ends
// with bold totals for all boxes.
Written boxWise(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    const Rows rows = run(db, overRows(s, QStringLiteral("SELECT boxno, ntwt, cops, grade, deneiar, l_m"), {},
                                       QStringLiteral("ORDER BY boxno, l_m, deneiar")));
    if (rows.isEmpty()) {
        return {{}, notFound(QStringLiteral("Record Not Found"), Outcome::Look::Information)};
    }
    const QString title = titleWithPeriod(QStringLiteral("Box Wise Row Material Purchse Report From "), s);
    Frame f([&](Frame& fr) {
        standardHeader(fr, company, title, 80,
                       QStringLiteral("   Box No Denier     Merge      Grade SZ   Spool     Gross     Tare       Nett"));
    });
    f.header();
    // Bought boxes record no gross or tare weight: those totals stay 0.
    auto totals = [](double b, double c, const PrintedSum& n) {
        return ReportLine()
            .right(1, countText(b), 8)
            .right(38, countText(c), 8)
            .right(48, weightText(0), 10)
            .right(58, weightText(0), 10)
            .right(69, weightText(n.value()), 10)
            .text();
    };
    // Page sums are reset at each page break; the all-report sums run over every row.
    double pageBoxes = 0, pageSpools = 0, allSpools = 0;
    PrintedSum pageNett(3), allNett(3); // kg, as the lines print them
    for (const QVariantList& r : rows) {
        f.line(ReportLine()
                   .figureLeft(0, countText(r[0].toDouble()), 8)
                   .at(9, text(r[4]))
                   .at(21, text(r[5]))
                   .at(32, text(r[3]))
                   .right(42, countText(r[2].toDouble()), 4)
                   .right(69, weightText(r[1].toDouble()), 10)
                   .text());
        pageSpools += r[2].toDouble();
        allSpools += r[2].toDouble();
        pageNett += r[1].toDouble();
        allNett += r[1].toDouble();
        pageBoxes += 1;
        // The count is kept here instead of through counted(), so the page's totals can be written
        // before the footer; those two total lines are not counted.
        ++f.lineCount;
        if (f.lineCount >= 60) {
            f.line(dashes(80));
            f.line(totals(pageBoxes, pageSpools, pageNett));
            pageBoxes = pageSpools = 0;
            pageNett.clear();
            f.footer();
            f.header();
        }
    }
    f.line(dashes(80));
    f.line(totals(pageBoxes, pageSpools, pageNett));
    f.line(dashes(80) + controlText(PrtBoldOn));
    // One row per box, so the grand box count is the number of rows.
    f.line(totals(double(rows.size()), allSpools, allNett));
    f.line(controlText(PrtBoldOff) + dashes(80));
    f.trailer();
    return {f.text(), Outcome::done()};
}

// Partywise, DenierSummary and DenierSummaryWithRate.
Written partyReport(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    // Only DenierSummaryWithRate prints rates and amounts; the two denier summaries group by
    // denier, lot and grade, and Partywise does not.
    const bool rate = s.report == PurchaseReport::DenierSummaryWithRate;
    const bool grouped = s.report != PurchaseReport::Partywise;
    const QList<std::pair<QString, QString>> filter = {{QStringLiteral("lednm"), s.party}};
    // Columns: box, weight, cop, lednm, Bilno, Bildt, l_m, deneiar, grade,
    // entno, NtAmt, toamt.
    const QString select = QStringLiteral(
        "SELECT COUNT(boxno), SUM(ntwt), SUM(cops), lednm, Bilno, Bildt, l_m, deneiar, grade, entno, NtAmt, toamt");
    Query q;
    // Partywise gives one line per party and bill. DenierSummary also splits by merge, denier and
    // grade and orders by denier first. The rate report also groups by entno, NtAmt and toamt, so
    // a bill's amounts reach each of its lines.
    if (!grouped) {
        q = overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(ntwt), SUM(cops), lednm, Bilno, Bildt"), filter,
                     QStringLiteral("GROUP BY lednm, Bilno, Bildt ORDER BY lednm, Bilno, Bildt"));
    } else if (!rate) {
        q = overRows(s, QStringLiteral("SELECT COUNT(boxno), SUM(ntwt), SUM(cops), lednm, Bilno, Bildt, l_m, deneiar, grade"),
                     filter,
                     QStringLiteral("GROUP BY lednm, Bilno, Bildt, l_m, deneiar, grade "
                                    "ORDER BY deneiar, Bildt, lednm, Bilno, l_m, grade"));
    } else {
        q = overRows(s, select, filter,
                     QStringLiteral("GROUP BY entno, lednm, Bilno, Bildt, l_m, deneiar, grade, NtAmt, toamt "
                                    "ORDER BY deneiar, l_m, grade, lednm, Bildt, Bilno"));
    }
    const Rows rows = run(db, q);
    if (rows.isEmpty()) {
        return {{}, notFound(QStringLiteral(" Record Not Found "), Outcome::Look::Critical)};
    }

    // The rate report prints a bill's amount once: spread over the bill's
    // lines by their net weight, the remainder on its last line. Each bill
    // is first rounded once to whole paise, halves away from zero on its
    // decimal figure (as the Amount column prints it), and the lines share
    // those paise: every subtotal and the grand total add whole paise, so
    // the grand total is the sum of the bills as rounded. Its rate is the
    // bill's goods amount over the bill's weight.
    QVector<double> amount(rows.size());
    // QVector<double>(n) starts as zeros, so amount stays 0 in the reports without rate and adds
    // nothing to their sums.
    QHash<qint64, double> billWeight;
    if (rate) {
        QHash<qint64, QVector<qsizetype>> linesOfBill;
        QList<qint64> bills;
        // Bills are kept in the order their first line appears, and each bill's weight is summed
        // over all of its lines.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const qint64 bill = rows[i][9].toLongLong();
            if (!linesOfBill.contains(bill)) {
                bills << bill;
            }
            linesOfBill[bill] << i;
            billWeight[bill] += rows[i][1].toDouble();
        }
        for (qint64 bill : bills) {
            const QVector<qsizetype>& lines = linesOfBill[bill];
            QVector<double> weights;
            for (qsizetype i : lines) {
                weights << rows[i][1].toDouble();
            }
            // NtAmt is a grouping column, so the bill's first line carries the same amount as the
            // others; for example 100.00 over weights 30 and 10 gives shares of 75.00 and 25.00.
            const QVector<double> shares = sale::spreadByWeight(rows[lines.first()][10].toDouble(), weights);
            for (qsizetype k = 0; k < lines.size(); ++k) {
                amount[lines[k]] = shares[k];
            }
        }
    }

    // The rate report's two extra columns need a 96-character rule.
    const int width = rate ? 96 : 80;
    const QString title = titleWithPeriod(QStringLiteral("PartyWise Row Material Purchse Report From "), s);
    const QString caption =
        rate ? QStringLiteral(" Date     BilNo     Party Name                     Box       Cops  Nt.Weight   Rate      Amount")
             : QStringLiteral(" Date       BilNo     Party Name                       Box       Cops  Nt.Weight");
    // Pages after the first use this six-line header without the 50 blanks; header() counts it as
    // 6.
    Frame f([&](Frame& fr) {
        fr.line(doubleWidth(company));
        fr.line(QString());
        fr.line(bold(title));
        fr.line(dashes(width));
        fr.line(caption);
        fr.line(dashes(width));
    });
    // First page: the 50 blanks, and without the closing rule in the denier
    // summaries (their first group's rule follows at once).
    f.line(QString(50, QLatin1Char(' ')));
    f.line(doubleWidth(company));
    f.line(QString());
    f.line(bold(title));
    f.line(dashes(width));
    f.line(caption);
    if (!grouped) {
        f.line(dashes(width));
    }
    // The first page's header is written by hand but counted as 6 lines, as header() would count
    // it.
    f.lineCount = 6;

    // Without rate, totalLine puts the figures at 50, 61 and 72, 2 past the detail columns 48, 59
    // and 70. With rate, the whole line is wrapped in bold, so the columns stay as in the detail,
    // and the grand total's weight takes 11 characters.
    auto sumLine = [&](const QString& label, double b, double c, const PrintedSum& w, const PrintedSum& a, bool grand) {
        if (!rate) {
            return totalLine(label, {{50, QString::number(qint64(b))}, {61, QString::number(qint64(c))},
                                     {72, weightText(w.value())}});
        }
        ReportLine l(QStringLiteral("    ") + label);
        l.right(43, QString::number(qint64(b)), 10).right(54, QString::number(qint64(c)), 10);
        l.right(65, weightText(w.value()), grand ? 11 : 10);
        l.right(83, Format(a.value(), QStringLiteral("######0.00")), 13);
        return bold(l.text());
    };

    double subBoxes = 0, subCops = 0;
    double boxes = 0, cops = 0;
    PrintedSum subWeight(3), weight(3); // kg, as the lines print them
    PrintedSum subAmount, total;
    QString previous;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantList& r = rows[i];
        if (grouped) {
            // The key joins denier, lot and grade with spaces, so it is never empty once set, and
            // an empty previous marks only the first row.
            const QString key = text(r[7]) + ' ' + text(r[6]) + ' ' + text(r[8]);
            if (key != previous) {
                if (!previous.isEmpty()) {
                    f.line(sumLine(QStringLiteral("TOTAL "), subBoxes, subCops, subWeight, subAmount, false));
                }
                subBoxes = subCops = 0;
                subAmount.clear();
                subWeight.clear();
                f.line(dashes(width));
                f.line(bold(QStringLiteral("   Denier : ") + text(r[7]) + QStringLiteral(" Lot : ") + text(r[6]) +
                            QStringLiteral(" Grade : ") + text(r[8])));
            }
            previous = key;
        }
        const double b = r[0].toDouble(), w = r[1].toDouble(), c = r[2].toDouble();
        if (!rate) {
            f.line(ReportLine()
                       .right(1, FormatDate(data::dateFromIso(r[5]), QStringLiteral("dd-mm-yyyy")), 10)
                       .at(12, text(r[4]))
                       .left(22, text(r[3]), 25)
                       .right(48, countText(b), 10)
                       .right(59, countText(c), 10)
                       .right(70, weightText(w), 10)
                       .text());
        } else {
            // The rate uses the whole bill's weight, so every line of a bill shows the same rate:
            // a toamt of 500 over lines of 30 and 20 kg gives 10 per kg.
            const double bw = billWeight.value(r[9].toLongLong());
            // A bill without weight has no rate: a dash.
            const QString rateText = bw > 0 ? amountText(r[11].toDouble() / bw) : QStringLiteral("-");
            f.line(ReportLine()
                       .right(0, FormatDate(data::dateFromIso(r[5]), QStringLiteral("dd-mm-yy")), 8)
                       .at(9, text(r[4]))
                       .left(19, text(r[3]), 25)
                       .right(45, countText(b), 8)
                       .right(54, countText(c), 10)
                       .right(65, weightText(w), 10)
                       .right(76, rateText, 6)
                       .right(83, amountText(amount[i]), 13)
                       .text());
        }
        subBoxes += b;
        subCops += c;
        subWeight += w;
        subAmount += amount[i];
        boxes += b;
        cops += c;
        weight += w;
        total += amount[i];
        f.counted();
    }
    // The last group's subtotal is labelled "Total " and is followed by the grand total.
    if (grouped) {
        if (!previous.isEmpty()) {
            f.line(sumLine(QStringLiteral("Total "), subBoxes, subCops, subWeight, subAmount, false));
        }
        f.line(dashes(width));
        f.line(sumLine(QStringLiteral("Grand TOTAL "), boxes, cops, weight, total, true));
        f.line(dashes(width));
    } else {
        // The width is 80 here, because Partywise never prints a rate.
        f.line(dashes(80));
        f.line(sumLine(QStringLiteral("TOTAL "), boxes, cops, weight, total, false));
        f.line(dashes(80));
    }
    f.trailer();
    return {f.text(), Outcome::done()};
}

Written write(const QSqlDatabase& db, const PurchaseSelection& s, const QString& company)
{
    // None gives empty text and a default Outcome; every other kind goes to its builder.
    switch (s.report) {
    case PurchaseReport::None:
        return {};
    case PurchaseReport::Partywise:
    case PurchaseReport::DenierSummary:
    case PurchaseReport::DenierSummaryWithRate:
        return partyReport(db, s, company);
    case PurchaseReport::Denier:
        return denierSummary(db, s, company);
    case PurchaseReport::Merge:
        return mergeSummary(db, s, company);
    case PurchaseReport::Grade:
        return gradeSummary(db, s, company);
    case PurchaseReport::DateAndMerge:
        return dateSummary(db, s, company, true);
    case PurchaseReport::Date:
        return dateSummary(db, s, company, false);
    case PurchaseReport::BoxWise:
        return boxWise(db, s, company);
    case PurchaseReport::Month:
        return monthSummary(db, s, company);
    }
    return {};
}

} // namespace

// Joins each bill header (TpurmEx) to its box lines (TpurlPoy) by entno and to its ledger by
// ledcd. The bill date is kept between the two bound ISO texts, both ends included, so text order
// follows date order. Merge, denier and grade pass through printedSql, so grouping, ordering and
// the filters all see the same expression.
QString purchaseRowsCte()
{
    return QStringLiteral("WITH PurchaseRows AS (SELECT p.boxno, %1 AS l_m, %2 AS deneiar, %3 AS grade, p.ntwt, p.cops, "
                          "l.Lednm AS lednm, m.bilno AS Bilno, m.bildt AS Bildt, m.entno, m.ntamt AS NtAmt, m.toamt "
                          "FROM TpurmEx m JOIN TpurlPoy p ON p.entno = m.entno JOIN TMLedgr l ON l.ledcd = m.ledcd "
                          "WHERE m.bildt >= ? AND m.bildt <= ?) ")
        .arg(printedSql(QStringLiteral("p.l_m")), printedSql(QStringLiteral("p.deneiar")),
             printedSql(QStringLiteral("p.grade")));
}

// The outcome is dropped: a refused or empty report gives empty text.
QString purchaseReportText(const QSqlDatabase& company, const PurchaseSelection& selection, const QString& companyName)
{
    return write(company, selection, companyName).text;
}

Outcome writePurchaseReport(const QSqlDatabase& company, const PurchaseSelection& selection,
                            const QString& companyName, QString* path)
{
    const Written w = write(company, selection, companyName);
    // A refusal, or an empty text as for None, returns the outcome without writing a file; path is
    // written only when a file is written, so it must then point to a string.
    if (!w.outcome.ok() || w.text.isEmpty()) {
        return w.outcome;
    }
    *path = writeNewReportFile(reportBytes(w.text));
    return Outcome::done();
}

} // namespace mb::reports::registers

namespace mb::reports::registers {

namespace {

// The first column of each row, as text.
QStringList column(const QSqlDatabase& db, const QString& sql)
{
    QStringList values;
    for (const QVariantList& r : data::rows(db, sql)) {
        values << r[0].toString();
    }
    return values;
}

} // namespace

// A party or yarn item is offered as it prints, once: the reports choose
// it so.
QStringList ledgerNames(const QSqlDatabase& company)
{
    // Every ledger name, with no filter on the ledger's kind.
    return printedTexts(column(company, QStringLiteral("SELECT DISTINCT Lednm FROM TMLedgr")));
}

// A denier, merge or grade is offered as it prints, once: the reports
// choose it so.
QStringList packedDeniers(const QSqlDatabase& company)
{
    // NULL and empty denier numbers are left out of the packed lines' deniers.
    return printedTexts(
        column(company, QStringLiteral("SELECT DISTINCT denno FROM TPacL WHERE denno IS NOT NULL AND denno <> ''")));
}

QStringList packedMerges(const QSqlDatabase& company)
{
    // Only NULL lots are left out.
    return printedTexts(column(company, QStringLiteral("SELECT DISTINCT lot FROM TPacL WHERE lot IS NOT NULL")));
}

QStringList packedGrades(const QSqlDatabase& company)
{
    return printedTexts(column(company, QStringLiteral("SELECT DISTINCT grade FROM TPacL WHERE grade IS NOT NULL")));
}

QStringList yarnItems(const QSqlDatabase& company)
{
    // Only items whose IteGp equals 'YARN'; the SQL has no DISTINCT, unlike the other lists.
    return printedTexts(column(company, QStringLiteral("SELECT ITENM FROM TMItem WHERE IteGp = 'YARN'")));
}

} // namespace mb::reports::registers
