/*
 * Fills a company's packing table with generated boxes of series A, and also provides the `--boxes
 * N` command-line parsing. `seedBoxes` first makes sure the lots and grades the boxes name exist
 * in the masters. It then inserts the missing boxes through one prepared statement in batches of
 * `BatchSize`, each batch in its own transaction. Finally it records the last box number in the
 * series counter in genmst and in lastrec. Box fields are all computed from the box's offset in
 * the run, so a seed of a given size always looks the same.
 */
#include "SeedBoxes.h"

#include "data/Db.h"
#include "data/Transaction.h"
#include "packing/BoxNumbers.h"
#include "packing/Boxes.h"
#include "packing/Weights.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace mb::seed {

namespace {

// Boxes per transaction: large enough that a million boxes take seconds,
// small enough that a batch's journal stays modest.
constexpr qint64 BatchSize = 20000;

// Each row holds a lot number, denier and quality. The same rows feed both the lot master and the
// boxes.
const char* const Lots[][3] = {{"M101", "80/34", "SD RW"}, {"M102", "75/36", "FD"},   {"M103", "150/48", "SD NIM"},
                               {"M104", "100/72", "BRT"}, {"M105", "80/34", "SD HIM"}, {"M106", "300/96", "DD"}};
// Each row holds a grade detail and its description. Only the first two rows are ever put on a
// box.
const char* const Grades[][2] = {{"1 St", "REG"}, {"P.Q.", "REG"}, {"WASTE", "WASTE"}};

} // namespace

qint64 takeBoxesOption(QStringList& arguments)
{
    // When "--boxes" appears more than once, only the first occurrence is taken out.
    const qsizetype at = arguments.indexOf(QStringLiteral("--boxes"));
    if (at < 0) {
        return 0;
    }
    bool ok = false;
    const qint64 n = arguments.value(at + 1).toLongLong(&ok);
    // Removes the option and its value. When "--boxes" is the last argument, only the option
    // itself is removed, and the empty value fails to parse, giving -1.
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    return ok && n >= 0 ? n : -1;
}

qint64 seedBoxes(const QSqlDatabase& db, qint64 count)
{
    const qint64 stored = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPacL"))->toLongLong();
    // Existing boxes count toward `count`, so rerunning with the same N adds nothing and touches
    // no master.
    if (stored >= count) {
        return 0;
    }
    {
        data::Transaction tx(db);
        for (const auto& l : Lots) {
            // ON CONFLICT leaves a lot that already exists as it is.
            data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES (?, ?, ?) ON CONFLICT (lot) DO NOTHING"),
                       {QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2])});
        }
        // New grades take serial numbers after the highest grade already in genmst.
        qint64 number = data::scalar(db, QStringLiteral("SELECT MAX(srno) FROM genmst WHERE type = 'G'"))->toLongLong();
        for (const auto& g : Grades) {
            if (!data::scalar(db, QStringLiteral("SELECT 1 FROM genmst WHERE type = 'G' AND Detail = ?"),
                              {QString::fromLatin1(g[0])})) {
                data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (?, 'G', ?, ?)"),
                           {++number, QString::fromLatin1(g[0]), QString::fromLatin1(g[1])});
            }
        }
        tx.commit();
    }

    // The first day of the financial year that contains today: the first of April of this year
    // from April on, else of the year before.
    const QDate firstDay(QDate::currentDate().month() >= 4 ? QDate::currentDate().year()
                                                           : QDate::currentDate().year() - 1,
                         4, 1);
    const qint32 first = packing::highestBoxProposal(db, QStringLiteral("A")).number;
    // Limited by the numbers left in the series. For example, with 400 stored and a count of 1000,
    // 600 boxes are added unless fewer numbers remain up to `HighestBoxNumber`.
    const qint64 toAdd = std::min<qint64>(count - stored, packing::HighestBoxNumber - first + 1);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO TPacL (boxno, srno, entno, entp, entdt, protp, lot, denno, qual, grade, macno, sz, merge, ptwt, "
        "grwt, boxwt, cops, trwt, ntwt, nm1, nm2, nm3, pcolor, userid, t, chano) "
        "VALUES (?, ?, 0, 'Manual', ?, 'R', ?, ?, ?, ?, ?, ?, 'T', 0.21, ?, 1.5, ?, ?, ?, 'RAMESH', 'SURESH', "
        "'MAHESH', '', ' 1|010426|0900', 'F', 0)"));
    qint64 added = 0;
    // Each pass opens its own transaction. With 45000 boxes to add, the passes hold 20000, 20000
    // and 5000.
    while (added < toAdd) {
        data::Transaction tx(db);
        const qint64 batchEnd = std::min(toAdd, added + BatchSize);
        for (; added < batchEnd; ++added) {
            const qint32 n = static_cast<qint32>(first + added);
            // Runs of 5000 consecutive boxes share one lot, cycling through the six lots.
            const auto& lot = Lots[(added / 5000) % std::size(Lots)];
            const qint64 cops = 20 + added % 8;
            // `added % 97` spreads gross weights from 25.0 to 34.6 in tenths; cops run from 20 to
            // 27.
            const double gross = 25 + (added % 97) / 10.0;
            const packing::BoxWeights w = packing::boxWeights(gross, 1.5, static_cast<double>(cops), 0.21);
            // About 2800 boxes fall on each day. After 365 days the dates wrap back to the year's
            // first day.
            const QDate packed = firstDay.addDays((added / 2800) % 365);
            // Values follow the order of the `?` placeholders in the INSERT. Every twentieth box
            // is graded P.Q., the rest 1 St, and the twist alternates between S and Z.
            const QVariantList values{packing::SrFormat(QStringLiteral("A"), n),
                                      (added % 50) + 1,
                                      data::isoDate(packed),
                                      QString::fromLatin1(lot[0]),
                                      QString::fromLatin1(lot[1]),
                                      QString::fromLatin1(lot[2]),
                                      QString::fromLatin1(Grades[added % 20 == 0 ? 1 : 0][0]),
                                      QStringLiteral("M/C-%1").arg(added % 5 + 1),
                                      added % 2 ? QStringLiteral("Z") : QStringLiteral("S"),
                                      gross,
                                      cops,
                                      w.tare,
                                      w.net};
            for (int i = 0; i < values.size(); ++i) {
                insert.bindValue(i, values.at(i));
            }
            if (!insert.exec()) {
                throw data::DbError(data::DbError::Kind::Failed, insert.lastError().text(), insert.lastQuery());
            }
        }
        tx.commit();
    }
    if (added > 0) {
        // `first` is the first number used, so `first + added - 1` is the last box inserted.
        const qint64 last = first + added - 1;
        data::Transaction tx(db);
        // Updates the series A counter row, inserting it when no row was changed.
        if (data::exec(db, QStringLiteral("UPDATE genmst SET srno = ? WHERE type = 'P' AND Detail = 'A'"), {last})
                .numRowsAffected() < 1) {
            data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail) VALUES (?, 'P', 'A')"), {last});
        }
        data::exec(db, QStringLiteral("UPDATE lastrec SET packing = ?"), {last});
        tx.commit();
    }
    return added;
}

} // namespace mb::seed
