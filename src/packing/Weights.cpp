/*
 * Turns box weights into the grid's text and back. Every computed weight passes through weightText
 * and then Val, so a value kept in memory equals the text shown. boxWeights rounds the tare before
 * subtracting it, and the string entry points read their texts with Val first. slipTotals sums the
 * rows and keeps the net as text.
 */
#include "packing/Weights.h"

#include "common/Runtime.h"

namespace mb::packing {

namespace {

const QString WeightPicture = QStringLiteral("0.000###");

} // namespace

QString weightText(double kg)
{
    return Format(kg, WeightPicture);
}

double shownWeight(double kg)
{
    return Val(weightText(kg));
}

BoxWeights boxWeights(double gross, double boxWeight, double spools, double tubeWeight)
{
    BoxWeights w;
    // The tare is rounded to its shown text before the net uses it, so the net is computed from
    // the tare the grid shows.
    w.tare = shownWeight(spools * tubeWeight + boxWeight);
    w.net = shownWeight(gross - w.tare);
    return w;
}

BoxWeights rowWeights(const QString& gross, const QString& boxWeight, const QString& spools,
                      const QString& tubeWeight)
{
    return boxWeights(Val(gross), Val(boxWeight), Val(spools), Val(tubeWeight));
}

QString cellNumber(const QString& text)
{
    return CStr(Val(text));
}

bool isPlasticTube(const QString& tubeWeight)
{
    return Val(tubeWeight) >= LightestPlasticTube;
}

QString tubeWeightText(const QString& typed)
{
    return weightText(Val(typed));
}

SlipTotals slipTotals(const QVector<TotalsRow>& rows)
{
    SlipTotals t;
    double spools = 0;
    double plastic = 0;
    double paper = 0;
    for (const TotalsRow& r : rows) {
        // The net total is carried as shown, row by row.
        t.net = Format(Val(t.net) + Val(r.net), QStringLiteral("00.000###"));
        const double s = Val(r.spools);
        spools += s;
        (r.plastic ? plastic : paper) += s;
    }
    t.spools = CStr(spools);
    t.plastic = CStr(plastic);
    t.paper = CStr(paper);
    return t;
}

} // namespace mb::packing
