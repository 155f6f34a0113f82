#include "challan/entry/GradeChange.h"

#include "challan/entry/Challans.h"
#include "common/Checks.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/production/Grades.h"
#include "signin/Rights.h"

namespace mb::challan {

namespace {

const QString Title = QStringLiteral("Grade Change");

Outcome requireChallanRight(const QVector<RightEntry>& rights)
{
    if (signin::findModuleRight(rights, ChallanModule).value_or(false)) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral(" Access Denied "), QStringLiteral("You Have No Right"),
                            Outcome::Look::Critical);
}

// Whether the challan of a found line still is as it was found: its lines
// are there and its invoice carries the change number read with them.
// Every writer of a challan's lines, invoice or box marks moves that
// number, and a challan deleted and saved again under its number gets a
// new one. Needs the writing transaction.
bool unchangedSinceFound(const QSqlDatabase& db, const GradeLine& found)
{
    data::Transaction::require(db);
    const QVariant now =
        data::scalar(db, QStringLiteral("SELECT ChgNo FROM TInvM WHERE sr = ? AND invno = ?"), {found.series, found.number})
            .value_or(QVariant());
    if (now.isNull() != found.change.isNull() || (!now.isNull() && now.toLongLong() != found.change.toLongLong())) {
        return false;
    }
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TChalM WHERE sr = ? AND chano = ?"),
                        {found.series, found.number})
        .has_value();
}

Outcome changedSinceFound(const GradeLine& found)
{
    return {Outcome::Kind::ChangedByOther,
            QStringLiteral("Another user has changed challan %1 of series %2 since it was found. Nothing was "
                           "changed; the challan is found again as it now stands.")
                .arg(found.number)
                .arg(found.series),
            Title};
}

} // namespace

QVector<GradeLine> challanLines(const QSqlDatabase& company, int number, const QString& series)
{
    // One statement, so the change number belongs to the lines read.
    QString sql = QStringLiteral("SELECT c.chano, c.sr, c.lot, c.grade, c.chkchl, i.ChgNo FROM TChalM c LEFT JOIN "
                                 "TInvM i ON i.sr = c.sr AND i.invno = c.chano WHERE c.chano = ?");
    QVariantList values{number};
    if (!series.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND c.sr = ?");
        values << series.trimmed();
    }
    sql += QStringLiteral(" ORDER BY c.sr, c.chkchl");
    QVector<GradeLine> lines;
    for (const auto& r : data::rows(company, sql, values)) {
        lines.append({r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toInt(), r[5]});
    }
    return lines;
}

Outcome changeGrades(const QSqlDatabase& company, const QVector<GradeChange>& changes,
                     const QVector<RightEntry>& rights, ChangedRows* changed)
{
    if (Outcome o = requireChallanRight(rights); !o.ok()) {
        return o;
    }
    data::Transaction tx(company);
    // Every challan is checked before the first write: the writes below
    // move the change number of the challans they touch.
    for (const GradeChange& c : changes) {
        if (!unchangedSinceFound(company, c.line)) {
            return changedSinceFound(c.line);
        }
    }
    ChangedRows rows;
    for (const GradeChange& c : changes) {
        const QString typed = c.newGrade.trimmed().toUpper();
        if (const auto message = widthRefusal(QStringLiteral("Grade"), typed, production::GradeWidth)) {
            return Outcome::refused(*message, Title, Outcome::Look::Exclamation, QStringLiteral("txtNewGrade"));
        }
        // Found in any case ("GROẞ" finds GROSS): the line and its boxes
        // take the grade master's letters, as a grade picked from its list
        // (its own letters first, where the master holds them too).
        const auto found = data::scalar(company,
                                        QStringLiteral("SELECT Detail FROM genmst WHERE type = 'G' AND Detail = ? "
                                                       "ORDER BY Detail = ? COLLATE BINARY DESC, Detail COLLATE BINARY "
                                                       "LIMIT 1"),
                                        {typed, typed});
        if (!found) {
            return Outcome::refused(QStringLiteral("Grade %1 is not in the grade master. Nothing was changed.").arg(typed),
                                    Title, Outcome::Look::Exclamation, QStringLiteral("txtNewGrade"));
        }
        const QString grade = found->toString();
        rows.boxes += data::exec(company,
                                 QStringLiteral("UPDATE TPacL SET grade = ? WHERE chano = ? AND chasr = ? AND chkbx = ?"),
                                 {grade, c.line.number, c.line.series, c.line.line})
                          .numRowsAffected();
        rows.lines += data::exec(company,
                                 QStringLiteral("UPDATE TChalM SET grade = ? WHERE chano = ? AND sr = ? AND chkchl = ?"),
                                 {grade, c.line.number, c.line.series, c.line.line})
                          .numRowsAffected();
        markChallanChanged(company, c.line.series, c.line.number);
    }
    tx.commit();
    if (changed) {
        *changed = rows;
    }
    return Outcome::done();
}

Outcome removeChallan(const QSqlDatabase& company, const GradeLine& found, bool withBoxes,
                      const QVector<RightEntry>& rights, ChangedRows* changed)
{
    if (Outcome o = requireChallanRight(rights); !o.ok()) {
        return o;
    }
    const QString series = found.series.trimmed();
    const int number = found.number;
    data::Transaction tx(company);
    if (!data::scalar(company, QStringLiteral("SELECT 1 FROM TChalM WHERE chano = ? AND sr = ?"), {number, series})) {
        return Outcome::refused(QStringLiteral("Records Not Found"), Title);
    }
    if (!unchangedSinceFound(company, found)) {
        return changedSinceFound(found);
    }
    ChangedRows rows;
    rows.lines = data::exec(company, QStringLiteral("DELETE FROM TChalM WHERE chano = ? AND sr = ?"), {number, series})
                     .numRowsAffected();
    if (rows.lines == 0) {
        return Outcome::refused(QStringLiteral("Records Not Found"), Title);
    }
    if (withBoxes) {
        rows.boxes = data::exec(company, QStringLiteral("DELETE FROM TPacL WHERE chano = ? AND chasr = ?"),
                                {number, series})
                         .numRowsAffected();
    } else {
        rows.boxes = releaseChallanBoxes(company, series, number);
    }
    data::exec(company, QStringLiteral("DELETE FROM TInvM WHERE invno = ? AND sr = ?"), {number, series});
    tx.commit();
    if (changed) {
        *changed = rows;
    }
    return Outcome::done();
}

int refreshPlasticTubes(const QSqlDatabase& company)
{
    // The plastic-tube spools of the boxes of the line named %1.
    const QString spools = QStringLiteral("(SELECT COALESCE(SUM(p.cops), 0) FROM TPacL p WHERE p.chano = %1.chano AND "
                                          "p.chasr = %1.sr AND p.chkbx = %1.chkchl AND p.merge = 'T')");
    data::Transaction tx(company);
    // A challan whose total changes is changed for a screen that has it
    // loaded.
    data::exec(company,
               QStringLiteral("UPDATE TInvM SET ChgNo = ? WHERE EXISTS (SELECT 1 FROM TChalM l WHERE l.sr = TInvM.sr "
                              "AND l.chano = TInvM.invno AND l.pttot <> %1)")
                   .arg(spools.arg(QLatin1String("l"))),
               {nextChallanChange(company)});
    const int n = data::exec(company, QStringLiteral("UPDATE TChalM SET pttot = %1 WHERE pttot <> %1")
                                          .arg(spools.arg(QLatin1String("TChalM"))))
                      .numRowsAffected();
    tx.commit();
    return n;
}

} // namespace mb::challan
