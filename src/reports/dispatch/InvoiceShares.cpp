#include "reports/dispatch/InvoiceShares.h"

#include "common/Runtime.h"
#include "common/TextLayout.h"

namespace mb::dispatch {

QString rateText(double amount, double weight, int digits, const QString& picture, int width)
{
    if (weight == 0) {
        return PadLeft(QStringLiteral("-"), width);
    }
    return WholePadLeft(Format(Round(amount / weight, digits), picture), width);
}

namespace {

// Whole rupees of an amount in 1/scale rupee units, halves away from zero,
// as the "######0" picture prints them.
QString wholeRupees(qint64 units, qint64 scale)
{
    const qint64 magnitude = units < 0 ? -units : units;
    qint64 rupees = magnitude / scale;
    if ((magnitude % scale) * 2 >= scale) {
        ++rupees;
    }
    return QString::number(units < 0 && rupees != 0 ? -rupees : rupees);
}

} // namespace

OctroiFigures octroiFigures(qint64 billPaise)
{
    // In 1/10000 rupee: bill = 100 x paise, VAT = 4 % of it; the octroi of
    // 15/1000 of (bill + VAT) then needs 1/10^7 rupee.
    const qint64 bill = billPaise * 100;
    const qint64 vat = billPaise * 4;
    const qint64 withVat = bill + vat;
    const qint64 octroi = withVat * 15;

    // The VAT line rounds ties to the even rupee.
    const qint64 vatMagnitude = vat < 0 ? -vat : vat;
    qint64 vatRupees = vatMagnitude / 10000;
    const qint64 rest = vatMagnitude % 10000;
    if (rest * 2 > 10000 || (rest * 2 == 10000 && vatRupees % 2 == 1)) {
        ++vatRupees;
    }
    return {wholeRupees(bill, 10000), QString::number(vat < 0 ? -vatRupees : vatRupees), wholeRupees(withVat, 10000),
            wholeRupees(octroi, 10000000)};
}

} // namespace mb::dispatch
