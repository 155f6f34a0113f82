#pragma once
// The weights of a packed box, in kilograms: the gross weight of the filled
// box as weighed, the empty box, the spools (cops) and the weight of one
// empty tube (spool core) give the tare and the net yarn weight. Weights
// are shown with three to six decimals ("0.000###"), and a weight is kept
// as it is shown, so the stored box and the slip's grid agree.

#include <QString>
#include <QVector>

namespace mb::packing {

// A weight as the grid shows it: 12.5 gives "12.500", 0.2105 "0.2105".
QString weightText(double kg);
// The weight a shown text stands for (rounded to six decimals).
double shownWeight(double kg);

struct BoxWeights {
    double tare = 0; // spools x tube weight + box weight
    double net = 0;  // gross - tare as shown
};

// Spools 24, tube 0.21, box 1.5 and gross 30 give tare 6.54 and net 23.46.
BoxWeights boxWeights(double gross, double boxWeight, double spools, double tubeWeight);
// The same from the texts of a grid row and of the tube weight field,
// each read as the number at its start (an empty text is 0).
BoxWeights rowWeights(const QString& gross, const QString& boxWeight, const QString& spools,
                      const QString& tubeWeight);

// A typed number as a weight cell keeps it after Enter: "0012" gives "12",
// "" gives "0".
QString cellNumber(const QString& text);

// Tubes of 0.2 kg and more are plastic, lighter ones paper.
inline constexpr double LightestPlasticTube = 0.2;
bool isPlasticTube(const QString& tubeWeight);
// The tube weight field's text once it is left: "0.21" gives "0.210", "" gives "0.000".
QString tubeWeightText(const QString& typed);

// The totals under the slip's grid: all net weight ("00.000###"), and the
// spools of all rows, of the rows packed on plastic tubes and on paper
// tubes (plain numbers).
struct TotalsRow {
    QString net;
    QString spools;
    bool plastic = false;
};
struct SlipTotals {
    QString net = QStringLiteral("0");
    QString spools = QStringLiteral("0");
    QString plastic = QStringLiteral("0");
    QString paper = QStringLiteral("0");
};
SlipTotals slipTotals(const QVector<TotalsRow>& rows);

} // namespace mb::packing
