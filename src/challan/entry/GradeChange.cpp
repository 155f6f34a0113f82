#include "challan/entry/GradeChange.h"

#include "challan/entry/Challans.h"
#include "data/Db.h"
#include "data/Transaction.h"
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

} // namespace

QVector<GradeLine> challanLines(const QSqlDatabase& company, int number, const QString& series)
{
    QString sql = QStringLiteral("SELECT chano, sr, lot, grade, chkchl FROM TChalM WHERE chano = ?");
    QVariantList values{number};
    if (!series.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND sr = ?");
        values << series.trimmed();
    }
    sql += QStringLiteral(" ORDER BY sr, chkchl");
    QVector<GradeLine> lines;
    for (const auto& r : data::rows(company, sql, values)) {
        lines.append({r[0].toInt(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toInt()});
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
    ChangedRows rows;
    for (const GradeChange& c : changes) {
        const QString grade = c.newGrade.trimmed().toUpper();
        if (!data::scalar(company, QStringLiteral("SELECT 1 FROM genmst WHERE type = 'G' AND Detail = ?"), {grade})) {
            return Outcome::refused(QStringLiteral("Grade %1 is not in the grade master. Nothing was changed.").arg(grade),
                                    Title, Outcome::Look::Exclamation, QStringLiteral("txtNewGrade"));
        }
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

Outcome removeChallan(const QSqlDatabase& company, const QString& seriesTyped, int number, bool withBoxes,
                      const QVector<RightEntry>& rights, ChangedRows* changed)
{
    if (Outcome o = requireChallanRight(rights); !o.ok()) {
        return o;
    }
    const QString series = seriesTyped.trimmed();
    data::Transaction tx(company);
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
