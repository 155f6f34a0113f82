/*
 * The frame shared by the stock and packing reports: small helpers format figures and place text
 * at columns, and ReportPages installs a heading and footer on a PageWriter and keeps the line
 * count that decides when a page ends. forEachRow steps a RowCursor and hands each row to a
 * callback, while printedText and FigureTexts cache the printed form of values that repeat down
 * long lists. Where builds a WHERE clause whose bound values follow its placeholders in order.
 * runReport streams a report into its file and saves it only when the report succeeds.
 */
#include "reports/stock/ReportFrame.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"

#include <QCoreApplication>
#include <QSqlError>

namespace mb::stock {

QString rule(int width)
{
    return QString(width, QLatin1Char('-'));
}

QString at(const QString& line, int column, const QString& text)
{
    return PlaceApart(line, column, text);
}

QString right(const QString& text, int width)
{
    return WholePadLeft(text, width);
}

QString weight(double kg)
{
    return Format(kg, QStringLiteral("######0.000"));
}

QString count(qint64 n)
{
    return Format(static_cast<double>(n), QStringLiteral("######0"));
}

QString shortDate(const QDate& day)
{
    return FormatDate(day, QStringLiteral("dd/mm/yyyy"));
}

ReportPages::ReportPages(PageWriter& writer, FooterStyle footer, std::function<void(PageWriter&)> heading)
    : w_(writer)
{
    // The writer keeps a lambda that captures this, so the ReportPages must outlive every page the
    // writer starts; each heading resets the count to 6.
    w_.setHeading([this, heading = std::move(heading)](PageWriter& p) {
        heading(p);
        count_ = 6;
    });
    // On the finishing page the trailer replaces the dashed rule; otherwise the style captured by
    // value picks the 65- or the 50-dash footer.
    w_.setFooter(0, [footer](PageWriter& p) {
        if (p.finishing()) {
            p.line(QStringLiteral("Report Over--- Page No :") + Str(p.page()));
        } else if (footer == FooterStyle::Production) {
            p.line(rule(65) + QStringLiteral(" Page:") + Str(p.page()) + QLatin1Char(' '));
        } else {
            p.line(rule(50) + QStringLiteral("  Page :") + Str(p.page()) + QStringLiteral("      "));
        }
    });
}

void ReportPages::counted(const QString& line)
{
    w_.line(line);
    ++count_;
    pageTest();
}

void ReportPages::pageTest()
{
    // The heading leaves the count at 6 and each counted line adds one, so the 54th counted line
    // brings it to 60 and ends the page.
    if (count_ >= 60) {
        w_.newPage();
    }
}

void ReportPages::finish()
{
    w_.finish();
}

const QString& printedText(const data::RowCursor& q, int column, QString& stored, QString& shown)
{
    QString text = q.text(column, stored);
    // keyText runs again only when the cursor hands back a text not shared with the stored one, or
    // when nothing has been shown yet for a non-empty text; a repeated value reuses the cached
    // result.
    if (!text.isSharedWith(stored) || (shown.isNull() && !text.isEmpty())) {
        shown = keyText(text);
        stored = std::move(text);
    }
    return shown;
}

qint64 forEachRow(const QSqlDatabase& db, const Sql& sql, const std::function<void(const data::RowCursor&)>& onRow)
{
    data::RowCursor c(db, sql.text, sql.values);
    qint64 n = 0;
    // An exception from onRow or from the cursor propagates, and the rows already counted are lost
    // with it.
    while (c.next()) {
        onRow(c);
        ++n;
    }
    return n;
}

void LineText::apart(int column, QStringView text)
{
    AppendApart(s_, column, text);
}

template <typename Key, typename Make>
const QString& FigureTexts::find(QHash<std::pair<Key, int>, QString>& texts, const Key& key, int width, Make make)
{
    // The width is part of the key, so the same weight printed in widths 10 and 12 gives two
    // entries.
    const std::pair<Key, int> k{key, width};
    auto it = texts.constFind(k);
    if (it != texts.constEnd()) {
        return *it;
    }
    // A few thousand texts are what a year of boxes repeats.
    if (texts.size() >= 4096) {
        texts.clear();
    }
    return *texts.insert(k, make());
}

const QString& FigureTexts::weight(double kg, int width)
{
    return find(weights_, kg, width, [kg, width] { return right(stock::weight(kg), width); });
}

const QString& FigureTexts::count(qint64 n, int width)
{
    return find(counts_, n, width, [n, width] { return right(stock::count(n), width); });
}

const QString& FigureTexts::formatted(const QString& text, int width)
{
    // A text (the entry type) keeps its last `width` characters.
    return find(texts_, text, width,
                [&text, width] { return PadLeft(Format(text, QStringLiteral("######0")), width); });
}

void Where::add(const QString& condition, const QVariant& value)
{
    // The first condition opens the clause and each later one is joined with AND; values are
    // appended in the same order, so they line up with the placeholders.
    sql.text += sql.text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    sql.text += condition;
    sql.values << value;
}

void Where::addIf(const QString& value, const QString& condition)
{
    const QString printed = keyText(value);
    if (!printed.isEmpty()) {
        add(condition, printed);
    }
}

std::function<void(PageWriter&)> sevenLineHeading(const QString& company, const QString& title,
                                                  const QString& caption)
{
    return [company, title, caption](PageWriter& p) {
        p.lines({blankLine50(), doubleWidth(company), QString(), bold(title), rule(), caption, rule()});
    };
}

void closeWith(ReportPages& pages, const QString& total)
{
    // These lines bypass the count, so the closing block never triggers a page break inside the
    // totals.
    pages.line(rule());
    pages.line(total);
    pages.line(rule());
    pages.finish();
}

Outcome notFound(const QString& message, EmptyLook look)
{
    // Critical gets an empty title; the other two looks carry the application name.
    switch (look) {
    case EmptyLook::Critical:
        return Outcome::refused(message, QString(), Outcome::Look::Critical);
    case EmptyLook::Information:
        return Outcome::refused(message, QCoreApplication::applicationName(), Outcome::Look::Information);
    case EmptyLook::Plain:
        break;
    }
    return Outcome::refused(message, QCoreApplication::applicationName(), Outcome::Look::Plain);
}

Outcome runReport(const std::function<Outcome(PageWriter&)>& report, QString* path)
{
    PageWriter w(0);
    w.streamToReportFile();
    const Outcome o = report(w);
    // On refusal the report returns before save(), and *path is left untouched; it is written only
    // on success, so it must be non-null then.
    if (!o.ok()) {
        return o;
    }
    *path = w.save();
    return o;
}

} // namespace mb::stock
