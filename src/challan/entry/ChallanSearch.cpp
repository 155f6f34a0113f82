#include "challan/entry/ChallanSearch.h"

#include "challan/entry/Challans.h"
#include "data/Db.h"

#include <cmath>

namespace mb::challan {

QVector<FoundChallan> searchChallans(const QSqlDatabase& company, const ChallanSearch& s)
{
    // The date search alone lists each line of a challan, with that line's
    // boxes, spools and weight; the others one row per challan.
    const bool perLine = !s.number && !s.party && (s.from || s.to);
    // Net weights in whole grams, so that a challan's total is the exact sum
    // of its lines' three-decimal weights.
    QString sql = perLine ? QStringLiteral("SELECT c.sr, c.chano, c.chadt, l.Lednm, c.TotBox, c.Cops, "
                                           "ROUND(c.ntwt * 1000) ")
                          : QStringLiteral("SELECT c.sr, c.chano, MIN(c.chadt), l.Lednm, SUM(c.TotBox), SUM(c.Cops), "
                                           "SUM(ROUND(c.ntwt * 1000)) ");
    sql += QStringLiteral("FROM TChalM c LEFT JOIN TMLedgr l ON l.ledcd = c.ledcd WHERE 1 = 1");
    QVariantList values;
    if (s.number) {
        sql += QStringLiteral(" AND c.chano = ?");
        values << *s.number;
    }
    if (s.party) {
        sql += QStringLiteral(" AND l.Lednm = ?");
        values << *s.party;
    }
    // Dates are ISO text; the whole-day part is compared.
    if (s.from) {
        sql += QStringLiteral(" AND substr(c.chadt, 1, 10) >= ?");
        values << s.from->toString(Qt::ISODate);
    }
    if (s.to) {
        sql += QStringLiteral(" AND substr(c.chadt, 1, 10) <= ?");
        values << s.to->toString(Qt::ISODate);
    }
    sql += perLine ? QStringLiteral(" ORDER BY c.chadt, c.sr, c.chano, c.chkchl")
                   : QStringLiteral(" GROUP BY c.sr, c.chano ORDER BY MIN(c.chadt), c.sr, c.chano");
    QVector<FoundChallan> found;
    for (const auto& r : data::rows(company, sql, values)) {
        FoundChallan f;
        f.series = r[0].toString();
        f.number = r[1].toInt();
        f.key = f.series + QLatin1Char(' ') + QString::number(f.number);
        f.date = QDate::fromString(r[2].toString().left(10), Qt::ISODate);
        f.party = r[3].toString();
        f.boxes = r[4].toInt();
        f.spools = r[5].toLongLong();
        f.net = gramsWeight(std::llround(r[6].toDouble()));
        found.append(f);
    }
    return found;
}

ChallanKey parseChallanKey(const QString& key)
{
    ChallanKey k;
    QString digits;
    QString rest;
    for (const QChar c : key) {
        (c.isDigit() ? digits : rest).append(c);
    }
    k.series = rest.trimmed();
    k.number = digits.toInt();
    return k;
}

} // namespace mb::challan
