#pragma once
// Rates over a net weight, and the octroi figures.

#include <QString>
#include <QVector>

namespace mb::dispatch {

// Rupees per kilogram of an amount over a net weight, rounded to `digits`
// decimals (ties to the even neighbour) and printed with `picture`, kept
// whole where it is wider; a dash right-aligned in the width when there is
// no weight to divide by.
QString rateText(double amount, double weight, int digits, const QString& picture, int width);

// The octroi closing figures of a bill total, worked in exact decimals: the
// VAT of 4 % on the bill total, the total with VAT and the octroi of 1.5 %
// of that total, as printed.
struct OctroiFigures {
    QString bill;    // "######0" of the bill total
    QString vat;     // the VAT rounded to rupees, ties to even
    QString withVat; // "######0" of bill + VAT (VAT unrounded)
    QString octroi;  // "######0" of 1.5 % of bill + VAT
};
// `billPaise`: the bill total in paise.
OctroiFigures octroiFigures(qint64 billPaise);

} // namespace mb::dispatch
