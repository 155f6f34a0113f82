#pragma once
// The printer control strings as the viewer reads them: five pairs whose
// start string opens a run of text and whose next end string closes it. The
// viewer keeps the strings in the text and only hides them; these functions
// find what to hide and which runs to style, on plain text, so that the page
// display and the styled printing apply the same rule.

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

// The text without any of the ten control strings ("Remove Esc Chr"). The
// double-width strings go before the bold strings they contain, the 12-pitch
// string before the condensed-off character it begins with.
QString removeControlStrings(QString text);

} // namespace mb::viewer
