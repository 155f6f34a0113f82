#pragma once
// The ten ESC/P control strings that report writers embed in their text
// (one byte per character) and that the viewer renders in pairs:
// bold, bbold (double width), uline, cond (condensed), c96 (12 cpi).

#include <QByteArray>
#include <array>

namespace mb {

inline const QByteArray PrtBoldOn = QByteArrayLiteral("\x1b\x45");                        // ESC E
inline const QByteArray PrtBoldOff = QByteArrayLiteral("\x1b\x46");                       // ESC F
inline const QByteArray PrtDoubleOn = QByteArrayLiteral("\x0e\x1b\x45\x1b\x47");          // SO ESC E ESC G
inline const QByteArray PrtDoubleOff = QByteArrayLiteral("\x14\x1b\x46\x1b\x48");         // DC4 ESC F ESC H
inline const QByteArray PrtUnderlineOn = QByteArrayLiteral("\x1b\x2d\x31");               // ESC - "1"
inline const QByteArray PrtUnderlineOff = QByteArrayLiteral("\x1b\x2d\x30");              // ESC - "0"
inline const QByteArray PrtCondensedOn = QByteArrayLiteral("\x0f");                       // SI
inline const QByteArray PrtCondensedOff = QByteArrayLiteral("\x12");                      // DC2
// DC2, then ESC W with a blank as its argument, then ESC M (12 characters
// per inch, 96 columns on a 8-inch line).
inline const QByteArray PrtElite = QByteArrayLiteral("\x12\x1b\x57\x20\x1b\x4d");
inline const QByteArray PrtPica = QByteArrayLiteral("\x1b\x50");                          // ESC P, 10 cpi

// The same strings in the order in which start-up sets them.
inline std::array<QByteArray, 10> allPrinterControlStrings()
{
    return {PrtBoldOn,   PrtBoldOff,       PrtDoubleOn,    PrtDoubleOff,    PrtUnderlineOn,
            PrtUnderlineOff, PrtCondensedOn, PrtCondensedOff, PrtPica,         PrtElite};
}

} // namespace mb
