/*
 * Checks and deletes a range of stored boxes in one series. checkBoxRange turns the typed series,
 * From and To into the box numbers of the range's two ends. checkRangeDelete adds the right test
 * and the tests on the stored boxes, and reads the range's boxes, all in one read transaction.
 * deleteBoxRange repeats the right and stored tests in a write transaction and deletes only while
 * the boxes read now equal those the check read. So a delete needs a checkRangeDelete result
 * passed to it as it came back.
 */
#include "packing/BoxRanges.h"

#include "data/ReadTransaction.h"
#include "data/Transaction.h"
#include "packing/BoxNumbers.h"
#include "packing/BoxRows.h"
#include "signin/Rights.h"

namespace mb::packing {

namespace {

// A refusal carries only its outcome and the field it names; first, last and boxes stay empty.
CheckedRange refused(RangeField field, const Outcome& outcome)
{
    CheckedRange r;
    r.outcome = outcome;
    r.field = field;
    return r;
}

// The tests of a delete after the range itself, on the database as it now
// stands.
Outcome checkStoredRange(const QSqlDatabase& db, const CheckedRange& range)
{
    const QVariantList ends{range.first, range.last};
    // Any box in the range that fails the free-box condition refuses the delete, whatever the
    // other boxes are.
    if (data::scalar(db,
                     QStringLiteral("SELECT 1 FROM TPacL WHERE boxno BETWEEN ? AND ? AND NOT (%1) LIMIT 1")
                         .arg(freeBoxCondition()),
                     ends)) {
        return Outcome::refused(QStringLiteral("You cannot Delete, challan Already made for this Box Details"), {},
                                Outcome::Icon::None);
    }
    // Reached only when no stored box of the range is on a challan; this refuses a range that
    // holds no box at all.
    if (!data::scalar(db, QStringLiteral("SELECT 1 FROM TPacL WHERE boxno BETWEEN ? AND ? LIMIT 1"), ends)) {
        return Outcome::refused(QStringLiteral(" Recors Not Found "), {}, Outcome::Icon::Critical);
    }
    return Outcome::done();
}

// The stored boxes from `first` to `last`, free or not, in box order.
QVector<PackedBox> boxesBetween(const QSqlDatabase& db, const CheckedRange& range)
{
    QVector<PackedBox> boxes;
    // Boxes on a challan are read too, so the comparison in deleteBoxRange also notices a box put
    // on a challan since the check.
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT %1 FROM TPacL WHERE boxno BETWEEN ? AND ? ORDER BY boxno")
                                 .arg(boxColumns()),
                             {range.first, range.last});
    while (q.next()) {
        boxes.append(boxFromRow(q));
    }
    return boxes;
}

Outcome rangeChanged()
{
    return {Outcome::Kind::ChangedByOther,
            QStringLiteral("The boxes of this range have changed since they were checked (another user packed, "
                           "changed or deleted a box in it). Nothing was deleted; check the range again."),
            {}, Outcome::Look::Exclamation};
}

// A module missing from the rights counts as no right, through value_or(false).
Outcome requireDeleteRight(const QVector<RightEntry>& rights)
{
    if (signin::findModuleRight(rights, PackingModule).value_or(false)) {
        return Outcome::done();
    }
    return Outcome::refused(QStringLiteral("Access Denied"), QStringLiteral("You Have No Right"),
                            Outcome::Icon::Critical);
}

} // namespace

// The series must reduce to exactly one character through seriesOf. For From 5 and an empty To,
// first and last are both SrFormat(series, 5); From 5 with To 3 is refused on To.
CheckedRange checkBoxRange(const BoxRange& range)
{
    const QString series = seriesOf(range.series);
    if (series.size() != 1) {
        return refused(RangeField::Series, refuseEmptySeries());
    }
    const auto from = parseBoxNumber(range.from);
    if (!from) {
        return refused(RangeField::From, refuseInvalidBox());
    }
    qint32 to = *from;
    if (!range.to.trimmed().isEmpty()) {
        const auto typed = parseBoxNumber(range.to);
        if (!typed || *typed < *from) {
            return refused(RangeField::To, refuseInvalidBox());
        }
        to = *typed;
    }
    CheckedRange r;
    r.first = SrFormat(series, *from);
    r.last = SrFormat(series, to);
    return r;
}

CheckedRange checkRangeDelete(const QSqlDatabase& db, const BoxRange& range, const QVector<RightEntry>& rights)
{
    // The right is tested before the range, so a user without it is refused even for a malformed
    // range, and field stays empty.
    if (const Outcome right = requireDeleteRight(rights); !right.ok()) {
        CheckedRange r;
        r.outcome = right;
        return r;
    }
    CheckedRange r = checkBoxRange(range);
    if (!r.outcome.ok()) {
        return r;
    }
    // One read transaction, so that the boxes listed are the range as
    // the tests found it; other users' writes are not held up meanwhile.
    data::ReadTransaction read(db);
    r.outcome = checkStoredRange(db, r);
    if (r.outcome.ok()) {
        // Boxes are read only after the tests pass, so a refused result holds none.
        r.boxes = boxesBetween(db, r);
    }
    return r;
}

RangeDeleted deleteBoxRange(const QSqlDatabase& db, const CheckedRange& shown, const QVector<RightEntry>& rights)
{
    RangeDeleted d;
    d.field = shown.field;
    d.outcome = shown.outcome;
    if (!d.outcome.ok()) {
        return d;
    }
    // The right is tested again with the rights given at delete time.
    if (d.outcome = requireDeleteRight(rights); !d.outcome.ok()) {
        return d;
    }
    data::Transaction tx(db);
    // The stored tests run again inside the write transaction; any return before commit leaves tx
    // uncommitted.
    if (d.outcome = checkStoredRange(db, shown); !d.outcome.ok()) {
        return d;
    }
    // The range must hold the boxes the user was asked about, each as it
    // was then; so the statement below deletes exactly those.
    if (boxesBetween(db, shown) != shown.boxes) {
        // One changed, added or missing box refuses the whole range, and nothing is deleted.
        d.outcome = rangeChanged();
        return d;
    }
    // The DELETE keeps the free-box condition, so it cannot remove a box on a challan.
    QSqlQuery q = data::exec(
        db, QStringLiteral("DELETE FROM TPacL WHERE boxno BETWEEN ? AND ? AND ") + freeBoxCondition(),
        {shown.first, shown.last});
    d.deleted = q.numRowsAffected();
    tx.commit();
    return d;
}

} // namespace mb::packing
