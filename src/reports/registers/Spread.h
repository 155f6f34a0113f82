#pragma once
// Until the sale rows land: the one spreading rule of invoice and bill
// amounts over their lines.

#include <QVector>

namespace mb::reports::registers {

// An amount (rupees) spread over lines in proportion to their net weights:
// each line but the last gets its share cut to whole paise, the last the
// rest. Lines without weight (all of them zero) share equally.
QVector<double> spreadByWeight(double amount, const QVector<double>& netWeights);

} // namespace mb::reports::registers
