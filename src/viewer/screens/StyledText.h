#pragma once
// The look of the control-string pairs in a rich text: each string made
// invisible (1 point, white) and each run given its pair's style: condensed
// small in the condensed colour, underlined, bold in the bold colour, double
// width large and bold in the double colour; the 12-pitch run unchanged.

#include "viewer/ControlPairs.h"

#include <QColor>
#include <QTextCharFormat>
#include <array>

class QTextDocument;

namespace mb::viewer {

struct StyleLook {
    QColor condensed;
    QColor bold;
    QColor doubleWidth;
    bool zoomedIn = false;
};

// Point sizes of the styled runs, normal and zoomed.
inline constexpr double CondensedPointSize = 7.0;
inline constexpr double CondensedZoomedPointSize = 9.25;
inline constexpr double DoublePointSize = 20.0;
inline constexpr double DoubleZoomedPointSize = 29.0;
// A hidden control string keeps its characters at this size, in white.
inline constexpr double HiddenPointSize = 1.0;

// The character formats of the looks (ControlPairs.h) in one set of colours
// and sizes.
class LookFormats {
public:
    explicit LookFormats(const StyleLook& look);
    const QTextCharFormat& format(quint8 look) const { return formats_[look & 0x7f]; }

private:
    std::array<QTextCharFormat, 128> formats_;
};

// Gives the runs their formats in the document, whose text from position
// `offset` on is the text the runs were found in. The text stays as it is;
// the change is one edit, not kept for undo.
void applyLooks(QTextDocument* doc, qsizetype offset, const QList<LookRun>& runs, const LookFormats& formats);

// Styles the whole document with the pairs in their order.
void styleDocument(QTextDocument* doc, const std::vector<ControlPair>& pairs, const StyleLook& look);

// Styles a page for paper or a PDF file and then takes the control strings
// out of it: a hidden string would still be text there (found by a search
// of the PDF, copied with its text).
void stylePrintedPage(QTextDocument* doc, const std::vector<ControlPair>& pairs, const StyleLook& look);

// Styles one pair in the document, leaving its text unchanged; `start` and
// `end` are the pair's strings and `style` says what its runs look like.
void stylePair(QTextDocument* doc, const QString& start, const QString& end, PairStyle style, const StyleLook& look);

// The text of a document with its line ends as LF, every character as it is
// (no blank put in place of a non-breaking one).
QString documentText(const QTextDocument* doc);

} // namespace mb::viewer
