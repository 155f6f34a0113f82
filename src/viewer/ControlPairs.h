#pragma once
// The printer control strings as the viewer reads them: five pairs whose
// start string opens a run of text and whose next end string closes it. The
// viewer keeps the strings in the text and only hides them; these functions
// find what to hide and which runs to style, on plain text, so that the page
// display and the styled printing apply the same rule.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

namespace mb::viewer {

enum class PairStyle { Condensed, Underline, Bold, Double, Elite, None };

struct ControlPair {
    QString name;  // "cond", "uline", "bold", "bbold", "c96"
    QString start; // one character per control byte
    QString end;
    PairStyle style;
};

// The pair of a name; an unknown name only hides its strings (PairStyle::None).
ControlPair controlPair(const QString& name);

// The pairs in the order in which the page display is styled: cond, uline,
// bold, bbold, c96. Each pass finds the strings of the earlier ones again:
// the bold strings lie inside the double-width strings, so the bbold pass
// that comes later gives the double-width run its own look.
std::vector<ControlPair> displayPairs();
// The order of the styled printing: cond, uline, bbold, bold (no c96).
std::vector<ControlPair> printPairs();

struct TextRange {
    qsizetype start = 0; // 0-based position in the text
    qsizetype length = 0;
    bool operator==(const TextRange&) const = default;
};

struct PairSpans {
    QList<TextRange> hidden; // the control strings, to be made invisible
    QList<TextRange> runs;   // the text between a start string and its end string
};

// Where one pair applies in a text: each start string, from the beginning
// on, is hidden; the first end string after it is hidden too, and the text
// between them is a run (possibly empty); the next start string is looked
// for from that end string on. A start string without an end string after it
// ends the search: nothing after it is styled for this pair. An end string
// without a start string before it is left alone.
PairSpans findPairSpans(const QString& text, const QString& start, const QString& end);

// The same pairing on a report's bytes (one byte per character), found only
// as far as it is asked for, so that a long text is paired window by window
// in one pass over it. The bytes are not copied: they must outlive the
// scanner.
class PairScanner {
public:
    PairScanner(QByteArrayView text, QByteArray start, QByteArray end);
    // The hidden strings and runs that begin before `to` and end after
    // `from` (an empty run: that lie in the window), whole, in order. The
    // windows asked for follow each other.
    PairSpans spansIn(qsizetype from, qsizetype to);

private:
    qsizetype find(const QByteArray& what, qsizetype from) const;

    QByteArrayView text_;
    QByteArray start_;
    QByteArray end_;
    qsizetype next_ = 0; // where the next start string is looked for
    bool done_ = false;
    PairSpans pending_;  // found, and not yet behind the windows asked for
};

// What the styling makes of one character, as the sum of the passes that
// reach it: each pass gives its hidden strings and its runs its properties,
// over those of the earlier passes. One byte: the size, the colour, bold,
// underlined; 0 is the display's plain text.
namespace look {
inline constexpr quint8 SizeMask = 0x03;
inline constexpr quint8 SizeHidden = 0x01;
inline constexpr quint8 SizeCondensed = 0x02;
inline constexpr quint8 SizeDouble = 0x03;
inline constexpr quint8 ColourMask = 0x1c;
inline constexpr quint8 ColourWhite = 0x04;
inline constexpr quint8 ColourCondensed = 0x08;
inline constexpr quint8 ColourBold = 0x0c;
inline constexpr quint8 ColourDouble = 0x10;
inline constexpr quint8 Bold = 0x20;
inline constexpr quint8 Underline = 0x40;
} // namespace look

// A stretch of text of one look other than plain.
struct LookRun {
    qsizetype start = 0;
    qsizetype length = 0;
    quint8 look = 0;
    bool operator==(const LookRun&) const = default;
};

// The looks of a text (a report's bytes, which must outlive the styler)
// styled with `pairs` in their order, window by window: the work and the
// memory are those of the windows asked for, so a page is styled in time
// linear in its size, and a long page as far as it is shown.
class PageStyler {
public:
    PageStyler(QByteArrayView text, const std::vector<ControlPair>& pairs);
    // The runs of the window [from, to), clipped to it, in order. The
    // windows asked for follow each other.
    QList<LookRun> looksIn(qsizetype from, qsizetype to);

private:
    bool hideStrays(std::vector<quint8>& cells, qsizetype from, qsizetype to) const;

    QByteArrayView text_;
    std::vector<PairStyle> styles_;
    std::vector<PairScanner> scanners_;
};

// The text without any of the ten control strings ("Remove Esc Chr"). The
// double-width strings go before the bold strings they contain, the 12-pitch
// string before the condensed-off character it begins with.
QString removeControlStrings(QString text);

} // namespace mb::viewer
