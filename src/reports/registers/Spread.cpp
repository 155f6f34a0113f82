/*
 * Spreads an amount over lines by their net weights: each line but the last gets its share cut to
 * whole paise, and the last gets the rest rounded to the paisa.
 */
#include "reports/registers/Spread.h"

#include <cmath>

namespace mb::reports::registers {

QVector<double> spreadByWeight(double amount, const QVector<double>& netWeights)
{
    QVector<double> shares;
    if (netWeights.isEmpty()) {
        return shares;
    }
    double total = 0;
    for (double w : netWeights) {
        total += w;
    }
    double given = 0;
    for (qsizetype i = 0; i + 1 < netWeights.size(); ++i) {
        const double part = total != 0 ? amount * netWeights[i] / total : amount / double(netWeights.size());
        const double share = std::trunc(part * 100 + (part >= 0 ? 1e-7 : -1e-7)) / 100;
        shares << share;
        given += share;
    }
    // 100.00 over weights 1, 1, 1 gives 33.33, 33.33, then 100 − 66.66 = 33.34.
    shares << std::round((amount - given) * 100) / 100;
    return shares;
}

} // namespace mb::reports::registers
