/*
 * Reads the lookup lists of the report screens from the packed-box table TPacL. One function takes
 * the distinct non-empty values of a chosen column. The other takes the distinct first characters
 * of the box numbers. Each runs one SELECT DISTINCT … ORDER BY and copies the first column of
 * every row into a string list.
 */
#include "reports/stock/BoxLists.h"

#include "common/StoredKeys.h"
#include "data/Db.h"

namespace mb::stock {

QStringList boxColumnValues(const QSqlDatabase& company, BoxColumn column)
{
    QString name;
    switch (column) {
    case BoxColumn::Denier:
        name = QStringLiteral("denno");
        break;
    case BoxColumn::Lot:
        name = QStringLiteral("lot");
        break;
    case BoxColumn::Grade:
        name = QStringLiteral("grade");
        break;
    case BoxColumn::EntryType:
        name = QStringLiteral("entp");
        break;
    }
    // The column name comes from the switch above, never from the caller's text, and is quoted
    // once before being put three times into the statement.
    const QString c = data::quoteIdentifier(name);
    QStringList values;
    for (const auto& r : data::rows(company, QStringLiteral("SELECT DISTINCT %1 FROM TPacL WHERE %1 <> '' ORDER BY %1").arg(c))) {
        values << r.value(0).toString();
    }
    // A denier, merge or grade is offered as it prints, once: the reports
    // choose it so.
    return column == BoxColumn::EntryType ? values : printedTexts(values);
}

QStringList boxSeriesLetters(const QSqlDatabase& company)
{
    QStringList letters;
    for (const auto& r : data::rows(company, QStringLiteral("SELECT DISTINCT substr(boxno, 1, 1) AS s FROM TPacL "
                                                            "ORDER BY s"))) {
        letters << r.value(0).toString();
    }
    return letters;
}

} // namespace mb::stock
