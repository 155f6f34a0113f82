#pragma once
// The Code 39 barcode of a box label, encoded by libzint: the bars of the
// whole symbol, start and stop characters included, as runs of modules (the
// narrow bar is one module, a wide one two). Characters outside the 43 of
// Code 39 (lower-case letters, say) are encoded as the full-ASCII pairs of
// extended Code 39, as the barcode font of the labels did; text of the 43
// characters encodes exactly as plain Code 39.

#include <QString>
#include <vector>

namespace mb::labels {

struct Code39Bars {
    struct Bar {
        int start = 0; // first module, from 0
        int width = 0; // modules
    };
    int modules = 0; // the symbol's width, no quiet zones
    std::vector<Bar> bars;
};

// Throws Error when the text cannot be encoded (empty, or a character
// beyond ASCII).
Code39Bars code39Bars(const QString& text);

} // namespace mb::labels
