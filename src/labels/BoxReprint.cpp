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

// The box number of a typed number of the range: its letter and the number
// in eight digits.
QString boxNumber(const BoxRange& range, const QString& number)
{
    return seriesOf(range) + QString::number(number.trimmed().toLongLong()).rightJustified(BoxDigits, QLatin1Char('0'));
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
    // A box number is its letter and eight digits, so the range of whole
    // numbers is the range of the key between the first and the last box
    // number (the key compares the letter without regard to case). A number
    // stored with blanks before its digits, which count as 0 as the barcode
    // of such a box shows it, lies in the key's short range of the letter
    // and a blank.
    const QString series = seriesOf(range);
    const QList<QVariantList> found = data::rows(
        db,
        QStringLiteral("SELECT nm1, nm2, nm3, pcolor, boxno, grwt, denno, lot, cops, grade, trwt, ntwt, sz, merge, "
                       "entdt FROM TPacL WHERE boxno BETWEEN ? AND ? OR (boxno >= ? AND boxno < ? AND "
                       "CAST(replace(substr(boxno, 2), ' ', '0') AS INTEGER) BETWEEN ? AND ?) ORDER BY boxno"),
        {boxNumber(range, range.from), boxNumber(range, lastOf(range)), series + QLatin1Char(' '),
         series + QLatin1Char('!'), range.from.trimmed().toLongLong(), lastOf(range).toLongLong()});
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
            .arg(boxNumber(range, range.from));
    }
    return QStringLiteral("No box of series %1 is stored from %2 to %3; no label was printed.")
        .arg(series, range.from.trimmed(), range.to.trimmed());
}

} // namespace mb::labels
