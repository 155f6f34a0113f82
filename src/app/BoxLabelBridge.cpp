/*
 * Adapts packing's box-label printing to the labels area: the converters copy packing's saved
 * label and options into the labels area's values and settings, and the bridge forwards each print
 * or reprint to the labels area's printer with them. Packing is handed a pointer to one static
 * bridge.
 */
#include "app/BoxLabelBridge.h"

#include "labels/screens/LabelPrinting.h"
#include "packing/BoxLabels.h"

namespace mb::app {

namespace {

labels::LabelSettings settingsOf(const packing::LabelOptions& o)
{
    labels::LabelSettings s;
    s.printApi = o.printApi;
    s.tearIn = o.tearIn;
    s.tearOut = o.tearOut;
    s.slipHeader1 = o.slipHeader1;
    s.slipHeader2 = o.slipHeader2;
    return s;
}

labels::BoxLabelValues valuesOf(const packing::SavedBoxLabel& l)
{
    const packing::PackedBox& b = l.box;
    labels::BoxLabelValues v;
    v.boxno = b.boxno;
    v.series = l.series;
    v.boxNumber = l.boxNumber;
    v.lot = b.lot;
    v.denier = b.denno;
    v.grade = b.grade;
    v.twist = b.sz;
    // The label shows the row as the grid holds it.
    v.spools = l.spools;
    v.grossWeight = l.gross;
    v.tareWeight = l.tare;
    v.netWeight = l.net;
    // The tube counts as plastic unless merge is "F" in either case, so an empty merge also means
    // plastic.
    v.plasticTube = b.merge.compare(QStringLiteral("F"), Qt::CaseInsensitive) != 0;
    v.packingDate = b.entdt;
    v.preparedBy = b.nm1;
    v.weighedBy = b.nm2;
    v.checkedBy = b.nm3;
    v.tubeColour = b.pcolor;
    return v;
}

class Bridge final : public packing::BoxLabelPrinter {
public:
    Outcome printSaved(const packing::SavedBoxLabel& label, const packing::LabelOptions& options) override
    {
        // The options carry the layout as an index, which labelLayoutOfIndex turns into the labels
        // area's layout.
        return labels::labelPrinter().printSaved(valuesOf(label), labels::labelLayoutOfIndex(options.layout),
                                                 settingsOf(options));
    }
    Outcome reprint(const QSqlDatabase& db, const packing::BoxRange& range,
                    const packing::LabelOptions& options) override
    {
        // The range is rebuilt field by field in the labels area's own BoxRange type.
        return labels::labelPrinter().reprint(db, labels::BoxRange{range.series, range.from, range.to},
                                              labels::labelLayoutOfIndex(options.layout), settingsOf(options));
    }
};

} // namespace

void installBoxLabelPrinting()
{
    // Static, so the pointer packing keeps stays valid until the program ends; a second call
    // installs the same object again.
    static Bridge bridge;
    packing::setBoxLabelPrinter(&bridge);
}

} // namespace mb::app
