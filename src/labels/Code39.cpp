/*
 * Turns a text into Code 39 bars through zint: the text must be non-empty ASCII, is encoded as
 * extended Code 39 with no check character and no printed text, and is drawn as vectors whose
 * rectangles are rescaled into whole modules. Any zint failure becomes an Error carrying zint's
 * message.
 */
#include "labels/Code39.h"

#include "data/Error.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace mb::labels {

Code39Bars code39Bars(const QString& text)
{
    const QByteArray data = text.toLatin1();
    if (text.isEmpty()) {
        throw Error(QStringLiteral("A barcode needs a text."));
    }
    for (QChar c : text) {
        // Checked on the QString before encoding, because toLatin1 turns characters it cannot
        // carry into '?', which would then be encoded without complaint.
        if (c.unicode() > 127) {
            throw Error(QStringLiteral("The barcode of %1 cannot be made: Code 39 carries ASCII characters only.")
                            .arg(text));
        }
    }
    // The deleter frees the symbol on every throw below as well as on return.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        throw Error(QStringLiteral("The barcode of %1 cannot be made: out of memory.").arg(text));
    }
    symbol->symbology = BARCODE_EXCODE39;
    symbol->option_2 = 0; // no check character
    symbol->show_hrt = 0; // the label prints the box number itself
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->scale = 1.0f;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size())) >= ZINT_ERROR) {
        throw Error(QStringLiteral("The barcode of %1 cannot be made: %2")
                        .arg(text, QString::fromLatin1(symbol->errtxt)));
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || symbol->vector == nullptr || symbol->width <= 0) {
        throw Error(QStringLiteral("The barcode of %1 cannot be drawn: %2")
                        .arg(text, QString::fromLatin1(symbol->errtxt)));
    }
    // The vector output measures in its own unit; the symbol's width in
    // modules turns it into modules.
    const double unit = symbol->vector->width / symbol->width;
    Code39Bars out;
    out.modules = symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r != nullptr; r = r->next) {
        // Each rectangle becomes a bar's start and width in modules, rounded; with a unit of 2, x
        // 20 and width 2 give start 10, width 1.
        out.bars.push_back({static_cast<int>(std::lround(r->x / unit)), static_cast<int>(std::lround(r->width / unit))});
    }
    return out;
}

} // namespace mb::labels
