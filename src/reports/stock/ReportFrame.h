#pragma once
// What every production and stock report shares: the page frame (a heading
// that leaves the page count at 6, a page that ends once the count reaches
// 60, the footer, the closing trailer), the placing of a value at a column,
// the reading of a statement's rows one at a time, and the run of a report
// into its file.

#include "common/PrintedSum.h"
#include "common/PageWriter.h"
#include "data/Db.h"
#include "data/Error.h"
#include "data/RowCursor.h"
#include "reports/stock/RowSets.h"

#include <QHash>
#include <functional>
#include <utility>

namespace mb::stock {

// The two footers: the packing reports' (65 dashes, " Page:", the page
// number with its leading blank, a blank) and the stock reports' (50
// dashes, two blanks, "Page :", the number with its blank, six blanks).
enum class FooterStyle { Production, Stock };

QString rule(int width = 80);
inline QString blankLine50()
{
    return QString(50, QLatin1Char(' '));
}

// The line with `text` placed at `column` (counted over the characters
// already in it, control strings included), as PlaceApart places it: a
// value pushed on by a figure before it that outgrew its width stays one
// blank apart, and the later columns come back under their headings.
QString at(const QString& line, int column, const QString& text);
// Right-aligned in `width`; a longer figure whole.
QString right(const QString& text, int width);
// Net weights ("######0.000") and counts ("######0").
QString weight(double kg);
QString count(qint64 n);

// Pages of a report on the page-writer: the heading sets the count to 6,
// every counted line raises it, and the page ends (footer, form feed) once
// it reaches 60: 54 lines under a seven-line heading.
class ReportPages {
public:
    ReportPages(PageWriter& writer, FooterStyle footer, std::function<void(PageWriter&)> heading);

    // A line that the page counts, followed by the page test.
    void counted(const QString& line);
    // A line outside the count (totals blocks, closing lines).
    void line(const QString& line) { w_.line(line); }
    void addToCount(int n) { count_ += n; }
    // Ends the page when the count has reached 60.
    void pageTest();
    // The trailer "Report Over--- Page No :" and the page number, ending the
    // last page.
    void finish();

private:
    PageWriter& w_;
    int count_ = 0;
};

// Runs `sql` and hands each row to `onRow`, stepping the statement so that
// no more than one row is held. Returns the rows read. Throws DbError.
qint64 forEachRow(const QSqlDatabase& db, const Sql& sql, const std::function<void(const data::RowCursor&)>& onRow);

// A text of a list's row (a merge, denier or grade) as it prints
// (keyText): `stored` and `shown` keep the last one, so a text that
// repeats down a million-line list is trimmed once, not once a line.
const QString& printedText(const data::RowCursor& q, int column, QString& stored, QString& shown);

// A report line built in one text that is emptied and used again for the
// next line: a box list lays out a million of them, and placing a value
// this way makes no new text.
class LineText {
public:
    void clear() { s_.resize(0); }
    // `text` at `column`, as at() places it.
    void apart(int column, QStringView text);
    const QString& text() const { return s_; }

private:
    QString s_;
};

// The texts of the figures of a long list, right-aligned in their widths
// (whole where longer): a year's boxes repeat a few thousand weights and
// spool counts, and each is formatted once. The texts made are forgotten
// every few thousand, so a list of all-different figures does not grow the
// memory.
class FigureTexts {
public:
    // "######0.000", right-aligned in `width`.
    const QString& weight(double kg, int width);
    // "######0", right-aligned in `width`.
    const QString& count(qint64 n, int width);
    // A text through "######0" (unchanged unless it is a number),
    // right-aligned in `width`, its last `width` characters kept.
    const QString& formatted(const QString& text, int width);

private:
    template <typename Key, typename Make>
    const QString& find(QHash<std::pair<Key, int>, QString>& texts, const Key& key, int width, Make make);

    QHash<std::pair<double, int>, QString> weights_;
    QHash<std::pair<qint64, int>, QString> counts_;
    QHash<std::pair<QString, int>, QString> texts_;
};

// Conditions joined into a WHERE clause, each with its bound value; none
// gives nothing.
struct Where {
    Sql sql;
    void add(const QString& condition, const QVariant& value);
    // Adds the condition only when the typed value is not empty, the
    // value as it prints (keyText), as the row sets hold their keys.
    void addIf(const QString& value, const QString& condition);
};

// The running totals of a report or of one of its groups.
struct Sums {
    qint64 boxes = 0;
    qint64 spools = 0;
    PrintedSum net{3}; // kg, each weight as its line prints it
    void clear() { *this = Sums(); }
};

// A whole number as plain text.
inline QString plain(qint64 n)
{
    return QString::number(n);
}

// The seven heading lines: blanks, the company name in double width, an
// empty line, the bold title, a rule, the caption line, a rule.
std::function<void(PageWriter&)> sevenLineHeading(const QString& company, const QString& title,
                                                  const QString& caption);

// The closing block: a rule, the total line, a rule, the trailer.
void closeWith(ReportPages& pages, const QString& total);

// The refusal of an empty result, as its report words it.
enum class EmptyLook { Critical, Information, Plain };
Outcome notFound(const QString& message, EmptyLook look);

// Runs a report into a new report file that each finished page is written
// to at once. Done: *path names the file. Refused, or failed (the exception
// goes on): the partial file is removed.
Outcome runReport(const std::function<Outcome(PageWriter&)>& report, QString* path);

// The dates of the report titles: dd/mm/yyyy.
QString shortDate(const QDate& day);

} // namespace mb::stock
