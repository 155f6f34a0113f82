#pragma once
// The boxes of the label tests: box A124 as the packing screen holds it
// after a save, and a company whose packed-box table holds a few stored
// boxes. The table is the part of `TPacL` that the reprint reads.

#include "labels/BoxLabel.h"
#include "support/Fixture.h"

#include <QVariant>

namespace mb::test {

// Series A, box 124: lot L-77, denier 150/48, grade AA, twist Z, 24
// spools, gross 149.62, tare 24.1234567, net 125.5, a plastic tube, packed
// on 15/04/2026, no names, tube colour " RED ".
inline labels::BoxLabelValues savedBoxA124()
{
    labels::BoxLabelValues b;
    b.boxno = QStringLiteral("A00000124");
    b.series = QStringLiteral("A");
    b.boxNumber = QStringLiteral("124");
    b.lot = QStringLiteral("L-77");
    b.denier = QStringLiteral("150/48");
    b.grade = QStringLiteral("AA");
    b.twist = QStringLiteral("Z");
    b.spools = QStringLiteral("24");
    b.grossWeight = QStringLiteral("149.62");
    b.tareWeight = QStringLiteral("24.1234567");
    b.netWeight = QStringLiteral("125.5");
    b.plasticTube = true;
    b.packingDate = QDate(2026, 4, 15);
    b.tubeColour = QStringLiteral(" RED ");
    return b;
}

struct StoredBox {
    QString boxno;
    double grwt = 30.5;
    double trwt = 6.54;
    double ntwt = 23.96;
    QString merge = QStringLiteral("T");
    QVariant denno = QStringLiteral("150/48");
    QVariant nm1 = {};
    QVariant nm2 = {};
    QVariant nm3 = {};
    QVariant pcolor = {};
};

// A data folder with company 001 open (its packed-box table empty).
class PackedBoxes {
public:
    PackedBoxes()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
    }

    void add(const StoredBox& b)
    {
        data.exec(data.company(),
                  QStringLiteral("INSERT INTO TPacL (boxno, nm1, nm2, nm3, pcolor, grwt, cops, trwt, ntwt, boxwt, sz, "
                                 "merge, lot, grade, denno, entdt) VALUES (?, ?, ?, ?, ?, ?, 24, ?, ?, 1.5, 'Z', ?, "
                                 "'L-77', 'AA', ?, '2026-04-15')"),
                  {b.boxno, b.nm1, b.nm2, b.nm3, b.pcolor, b.grwt, b.trwt, b.ntwt, b.merge, b.denno});
    }

    // Boxes A00000010 to A00000012 (the last on a paper tube), and boxes
    // that only a comparison of the last six digits, or of another series,
    // would take for them.
    void addRangeOfThree()
    {
        add({.boxno = QStringLiteral("A00000010")});
        add({.boxno = QStringLiteral("A00000011"), .grwt = 31, .ntwt = 24.46});
        add({.boxno = QStringLiteral("A00000012"), .grwt = 29.75, .ntwt = 23.21, .merge = QStringLiteral("F")});
        add({.boxno = QStringLiteral("A01000011")});
        add({.boxno = QStringLiteral("B00000011")});
    }

    TestDataFolder data;
};

} // namespace mb::test
