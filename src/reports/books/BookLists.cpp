#include "reports/books/BookLists.h"

#include "common/StoredKeys.h"
#include "data/Db.h"

namespace mb::books {

namespace {

QStringList names(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QStringList out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        out.append(r.at(0).toString());
    }
    return out;
}

} // namespace

// A group or ledger is offered once, as it prints (an older build stored
// some names with an outer blank). A group taken selects the accounts of
// every group that prints as it; a ledger taken is sought as a key
// (findByKey).
QStringList bookGroupNames(const QSqlDatabase& db, bool byClass, BookClass c)
{
    if (byClass) {
        return printedTexts(
            names(db, QStringLiteral("SELECT \"GROUP\" FROM TMGroup WHERE gtype = ? ORDER BY \"GROUP\""), {className(c)}));
    }
    return printedTexts(names(db, QStringLiteral("SELECT \"GROUP\" FROM TMGroup ORDER BY \"GROUP\""), {}));
}

QStringList bookLedgerNames(const QSqlDatabase& db, bool byClass, BookClass c)
{
    if (byClass) {
        return printedTexts(names(db,
                                  QStringLiteral("SELECT l.Lednm FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                                                 "WHERE g.gtype = ? ORDER BY l.Lednm"),
                                  {className(c)}));
    }
    return printedTexts(names(db, QStringLiteral("SELECT Lednm FROM TMLedgr ORDER BY Lednm"), {}));
}

QVector<BookOptions::Picked> pickListLedgers(const QSqlDatabase& db, bool byClass, BookClass c, const QString& group)
{
    QString sql;
    QVariantList values;
    if (byClass) {
        sql = QStringLiteral("SELECT l.Lednm, l.ledcd, l.balop FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                             "WHERE g.gtype = ? ORDER BY l.Lednm");
        values << className(c);
    } else if (!group.trimmed().isEmpty()) {
        // The accounts of every group that prints as the one taken.
        sql = QStringLiteral("SELECT l.Lednm, l.ledcd, l.balop FROM TMLedgr l JOIN TMGroup g ON g.gcode = l.gcode "
                             "WHERE %1 ORDER BY l.Lednm")
                  .arg(printsAsSql(QStringLiteral("g.\"GROUP\"")));
        values << printsAsValues(group);
    } else {
        sql = QStringLiteral("SELECT Lednm, ledcd, balop FROM TMLedgr ORDER BY Lednm");
    }
    QVector<BookOptions::Picked> out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        out.append({r.at(1).toLongLong(), r.at(0).toString(), r.at(2).toDouble()});
    }
    return out;
}

QPair<QDate, QDate> stepperMonth(const QDate& periodFrom, int m)
{
    const int y = periodFrom.year() + (m <= 3 ? 1 : 0);
    const QDate first(y, m, 1);
    // The calendar's own last day: a century year that is no leap year
    // keeps February at 28 days.
    return {first, first.addMonths(1).addDays(-1)};
}

} // namespace mb::books
