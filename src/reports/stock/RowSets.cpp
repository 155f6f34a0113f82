/*
 * Builds the SQL text and its bound values that select packed boxes: ProductionRows filters TPacL
 * by entry-date range, production type and series, and Stock holds the boxes still in stock at the
 * end of a day. Both open a WITH clause that the report statements continue, and regrouped adds a
 * Grouped step and the final grouped SELECT. parseBoxRange checks the typed box range, and
 * boxRangeCondition turns it into a condition on boxno that also matches boxes carried over from
 * the year before.
 */
#include "reports/stock/RowSets.h"

#include "common/StoredKeys.h"
#include "data/Db.h"

namespace mb::stock {

namespace {

// A box number: the series letter and eight digits.
constexpr int BoxDigits = 8;

// Zero-padded to eight digits: 42 gives "00000042".
QString boxDigits(qint64 number)
{
    return QStringLiteral("%1").arg(number, BoxDigits, 10, QLatin1Char('0'));
}

// A blank entry gives 0. More than eight characters, or any non-digit including a sign or an inner
// blank, gives no value. "00000123" gives 123, but "12 3" is refused.
std::optional<qint64> boxNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        return 0;
    }
    if (t.size() > BoxDigits) {
        return std::nullopt;
    }
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    return t.toLongLong();
}

} // namespace

Sql boxColumns()
{
    // One outerBlanks() value is bound for each of the three printed columns, in the same order.
    return {QStringLiteral("*, %1 AS plot, %2 AS pdenno, %3 AS pgrade")
                .arg(printedSql(QStringLiteral("lot")), printedSql(QStringLiteral("denno")),
                     printedSql(QStringLiteral("grade"))),
            {outerBlanks(), outerBlanks(), outerBlanks()}};
}

Sql regrouped(const Sql& rows, const Sql& grouped, const QList<Regroup>& parts, const QString& order)
{
    QStringList names, columns, keys;
    QVariantList values;
    // Column i is named c0, c1, …. Printed and Key columns are grouped by position (counted from
    // 1), Any columns are taken as they are, and Sum columns are summed. For example, {Key,
    // Printed, Sum} selects c0, the printed form of c1 and SUM(c2), grouped by 1, 2.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString c = QStringLiteral("c%1").arg(i);
        names << c;
        switch (parts[i]) {
        case Regroup::Printed:
            columns << printedSql(c);
            values << outerBlanks();
            keys << QString::number(i + 1);
            break;
        case Regroup::Key:
            columns << c;
            keys << QString::number(i + 1);
            break;
        case Regroup::Any:
            columns << c;
            break;
        case Regroup::Sum:
            columns << QStringLiteral("SUM(%1)").arg(c);
            break;
        }
    }
    // rows must leave its WITH clause open so that ", Grouped(...) AS (" continues it; the values
    // of grouped are bound before those of the final SELECT.
    Sql sql = rows;
    sql.text += QStringLiteral(", Grouped(%1) AS (").arg(names.join(QStringLiteral(", ")));
    sql += grouped;
    sql += {QStringLiteral(") SELECT %1 FROM Grouped GROUP BY %2 ORDER BY %3")
                .arg(columns.join(QStringLiteral(", ")), keys.join(QStringLiteral(", ")), order),
            values};
    return sql;
}

QString dayAfter(const QDate& day)
{
    // Used as an exclusive upper bound, so the whole of the last day is included: a range ending
    // 31/03 selects entdt < the ISO date of 1 April.
    return data::isoDate(day.addDays(1));
}

QString productionTypeLetter(const QString& typeText)
{
    // Blanks are dropped first, so "Row Mat." matches "RowMat."; an unknown type gives an empty
    // letter.
    QString t = typeText;
    t.remove(QLatin1Char(' '));
    if (t == QLatin1String("Production")) {
        return QStringLiteral("R");
    }
    if (t == QLatin1String("RowMat.")) {
        return QStringLiteral("P");
    }
    if (t == QLatin1String("RePacking")) {
        return QStringLiteral("S");
    }
    return {};
}

bool readsInBoxOrder(const ProductionSelection& s)
{
    // Four months: the point where the two ways cost the same on a year of
    // boxes packed evenly.
    return s.from.isValid() && s.to.isValid() && s.from.daysTo(s.to) >= 120;
}

Sql productionRows(const ProductionSelection& s, bool inBoxOrder)
{
    // A unary plus keeps a column's collation but takes the test off its
    // indexes.
    const QString plus = inBoxOrder ? QStringLiteral("+") : QString();
    // The %1 placeholder appears three times, and arg() fills every one, so the plus prefixes
    // entdt on both bounds as well as protp.
    Sql sql = Sql{QStringLiteral("WITH ProductionRows AS (SELECT "), {}} + boxColumns();
    sql += {QStringLiteral(" FROM TPacL WHERE %1entdt >= ? AND %1entdt < ? AND %1protp = ?").arg(plus),
            {data::isoDate(s.from), dayAfter(s.to), s.typeLetter}};
    const QString series = s.series.trimmed();
    // A blank series, or "all" in any case, leaves the series unfiltered; the first letter of
    // boxno is compared without regard to case.
    if (!series.isEmpty() && series.toUpper() != QLatin1String("ALL")) {
        sql += {QStringLiteral(" AND substr(boxno, 1, 1) = ? COLLATE NOCASE"), {s.series}};
    }
    sql.text += QStringLiteral(") ");
    return sql;
}

Sql inStockAtEndOf(const QDate& day)
{
    // A box on a challan without a date counts as dispatched: it is not
    // free to sell.
    const QString next = dayAfter(day);
    // Both placeholders take the same day-after date.
    return {QStringLiteral("entdt < ? AND NOT (t = 'T' AND COALESCE(chadt, '') < ?)"), {next, next}};
}

Sql stockRows(const QDate& day, const QString& entryType)
{
    Sql sql = Sql{QStringLiteral("WITH Stock AS (SELECT "), {}} + boxColumns();
    sql.text += QStringLiteral(" FROM TPacL WHERE ");
    sql += inStockAtEndOf(day);
    // An empty entry type keeps every type.
    if (!entryType.isEmpty()) {
        sql += {QStringLiteral(" AND entp = ?"), {entryType}};
    }
    sql.text += QStringLiteral(") ");
    return sql;
}

std::optional<BoxRange> parseBoxRange(const QString& series, const QString& from, const QString& to,
                                      QString* refusal)
{
    BoxRange r;
    r.series = series.trimmed();
    // The series must be blank or a single letter; "AB" or "1" is refused.
    if (r.series.size() > 1 || (r.series.size() == 1 && !r.series.at(0).isLetter())) {
        *refusal = QStringLiteral("The series is one letter, or blank for every series.");
        return std::nullopt;
    }
    const auto first = boxNumber(from);
    const auto last = boxNumber(to);
    // If either number fails, the whole range is refused, so refusal must be non-null whenever
    // input can be bad.
    if (!first || !last) {
        *refusal = QStringLiteral("A box number is a number of up to eight digits.");
        return std::nullopt;
    }
    r.from = *first;
    r.to = *last;
    return r;
}

Sql boxRangeCondition(const BoxRange& r)
{
    // A box the year ending carried over is "@", its series letter and the
    // last six of its digits: its number is those six digits, its series
    // its second character.
    const QString carried = QStringLiteral("(boxno >= '@' AND boxno < 'A' AND length(boxno) = 8 AND "
                                           "CAST(substr(boxno, 3) AS INTEGER) BETWEEN ? AND ?%1)");
    // With series "A", from 10 and to 20, boxno must lie between "A00000010" and "A00000020", or
    // be an eight-character "@A…" box whose last six digits fall between 10 and 20.
    if (!r.series.isEmpty()) {
        // boxno compares without regard to case, and the key's index serves it.
        return {QStringLiteral("(boxno BETWEEN ? AND ? OR %1)")
                    .arg(carried.arg(QStringLiteral(" AND substr(boxno, 2, 1) = ? COLLATE NOCASE"))),
                {r.series + boxDigits(r.from), r.series + boxDigits(r.to), r.from, r.to, r.series}};
    }
    // Without a series, any nine-character boxno qualifies when its eight digits after the letter
    // lie in the range, and so does every carried-over box in the range.
    return {QStringLiteral("(length(boxno) = 9 AND substr(boxno, 2) BETWEEN ? AND ? OR %1)").arg(carried.arg(QString())),
            {boxDigits(r.from), boxDigits(r.to), r.from, r.to}};
}

} // namespace mb::stock
