#pragma once
// The viewer's per-user settings: section "ReportView" under the company's
// settings name (SettingsAppName). Colours are kept as the decimal text of
// red + 256 x green + 65536 x blue; check boxes as "0" or "1"; the tear counts
// of the raw print as four digits, in and out, two each ("0610": 6 in,
// 10 out), which the packing screen reads too.

#include <QString>
#include <utility>

namespace mb::viewer {

inline const QString ReportViewSection = QStringLiteral("ReportView");

// Largest tear-in and tear-out counts the viewer's lists offer.
inline constexpr int MaxTearIn = 17;
inline constexpr int MaxTearOut = 25;

struct ViewerSettings {
    quint32 doubleColour = 8388608;     // "BBold": dark blue
    quint32 boldColour = 128;           // "Bold": dark red
    quint32 condensedColour = 8388736;  // "Cond": purple
    quint32 backColour = 16777215;      // "RepotBackColor": white
    quint32 searchColour = 33023;       // "SearchString": orange
    bool searchBold = true;             // "chSearch"
    bool minusOneLine = false;          // "chl"
    quint32 highlightColour = 255;      // "Highlight": red
    bool highlightBold = false;         // "ChHighlighte"
    int tearIn = 0;                     // "Ttt"
    int tearOut = 0;
    bool windowsMode = false;           // "Winp"
};

// The section as stored, each missing or unusable value at its default.
ViewerSettings readViewerSettings(const QString& appName);

// The seven values that a colour change saves, in this order: "BBold",
// "Bold", "Cond", "RepotBackColor", "SearchString", "chSearch", "Highlight".
void saveColourSettings(const QString& appName, const ViewerSettings& s);
void saveTearCounts(const QString& appName, int tearIn, int tearOut);
void saveWindowsMode(const QString& appName, bool windows);
void saveHighlightBold(const QString& appName, bool bold);
void saveMinusOneLine(const QString& appName, bool ticked);

// "Ttt": each count as two digits, zero-padded.
QString encodeTearCounts(int tearIn, int tearOut);
// The counts of a stored "Ttt": the first two characters and the last two,
// each read as a number (a short text is padded with zeros: "0" is 0 and 0),
// kept within the lists' ranges.
std::pair<int, int> decodeTearCounts(const QString& stored);

// The components of a colour number 0 to 16777215.
int RgbR(quint32 Colr);
int RgbG(quint32 Colr);
int RgbB(quint32 Colr);
// A colour number from its components.
quint32 colourNumber(int red, int green, int blue);

} // namespace mb::viewer
