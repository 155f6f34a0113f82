#include "labels/BoxReprint.h"

#include "common/Runtime.h"
#include "data/Db.h"

#include <QRegularExpression>

namespace mb::labels {

namespace {

// A box number has eight digits after its series letter.
constexpr int BoxDigits = 8;

bool isBoxNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    return digits.match(text).hasMatch();
}

QString seriesOf(const BoxRange& range)
{
    return range.series.trimmed();
}

// The range's last number: To, or From when To is empty.
QString lastOf(const BoxRange& range)
{
    return range.to.trimmed().isEmpty() ? range.from.trimmed() : range.to.trimmed();
}

} // namespace

BoxRangeCheck checkBoxRange(const BoxRange& range)
{
    if (seriesOf(range).size() != 1) {
        return {BoxRangeField::Series, QStringLiteral("Enter the Series")};
    }
    if (!isBoxNumber(range.from.trimmed())) {
        return {BoxRangeField::From, QStringLiteral("Enter Valid Box")};
    }
    if (!range.to.trimmed().isEmpty() && !isBoxNumber(range.to.trimmed())) {
        return {BoxRangeField::To, QStringLiteral("Enter Valid Box")};
    }
    return {};
}

std::vector<BoxLabelValues> selectReprintBoxes(const QSqlDatabase& db, const BoxRange& range)
{
    const BoxRangeCheck check = checkBoxRange(range);
    if (!check.ok()) {
        throw Error(check.message);
    }
    // The whole number after the letter; a blank where a digit belongs
    // counts as 0, as the barcode of such a box shows it.
    const QList<QVariantList> found = data::rows(
        db,
        QStringLiteral("SELECT nm1, nm2, nm3, pcolor, boxno, grwt, denno, lot, cops, grade, trwt, ntwt, sz, merge, "
                       "entdt FROM TPacL WHERE upper(substr(boxno, 1, 1)) = upper(?) "
                       "AND CAST(replace(substr(boxno, 2), ' ', '0') AS INTEGER) BETWEEN ? AND ? ORDER BY boxno"),
        {seriesOf(range), range.from.trimmed().toLongLong(), lastOf(range).toLongLong()});
    std::vector<BoxLabelValues> boxes;
    boxes.reserve(static_cast<size_t>(found.size()));
    for (const QVariantList& r : found) {
        BoxLabelValues b;
        b.preparedBy = CStr(r[0]);
        b.weighedBy = CStr(r[1]);
        b.checkedBy = CStr(r[2]);
        b.tubeColour = CStr(r[3]);
        b.boxno = CStr(r[4]);
        b.series = b.boxno.left(1);
        b.boxNumber = b.boxno.mid(1);
        b.grossWeight = CStr(r[5]);
        b.denier = CStr(r[6]);
        b.lot = CStr(r[7]);
        b.spools = CStr(r[8]);
        b.grade = CStr(r[9]);
        b.tareWeight = CStr(r[10]);
        b.netWeight = CStr(r[11]);
        b.twist = CStr(r[12]);
        b.plasticTube = CStr(r[13]) == QLatin1String("T");
        b.packingDate = data::dateFromIso(r[14]);
        boxes.push_back(b);
    }
    return boxes;
}

QString noBoxMessage(const BoxRange& range)
{
    const QString series = seriesOf(range);
    if (range.to.trimmed().isEmpty()) {
        return QStringLiteral("Box %1 is not stored; no label was printed.")
            .arg(series + range.from.trimmed().rightJustified(BoxDigits, QLatin1Char('0')));
    }
    return QStringLiteral("No box of series %1 is stored from %2 to %3; no label was printed.")
        .arg(series, range.from.trimmed(), range.to.trimmed());
}

} // namespace mb::labels
