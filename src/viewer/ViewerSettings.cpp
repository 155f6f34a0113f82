/*
 * Reads and writes the viewer's settings in the report view section, one key for each value,
 * through GetSetting and SaveSetting. Reading falls back to each field's default when a value is
 * missing or unusable. The colour save writes the colours and the search-bold box together, while
 * the other boxes, the tear counts and the mode each have their own saver. The tear counts are
 * packed into four digits and read back from them here, and colour numbers are split into red,
 * green and blue and built from them.
 */
#include "viewer/ViewerSettings.h"

#include "common/Runtime.h"
#include "common/Settings.h"
#include "common/WholeNumbers.h"

#include <algorithm>

namespace mb::viewer {

namespace {

// Largest colour number: 255 in each component.
constexpr quint32 MaxColour = 16777215;

quint32 readColour(const QString& app, const QString& key, quint32 fallback)
{
    bool ok = false;
    // Text that does not parse, negative numbers and numbers past 16777215 all give the fallback,
    // so every colour read is a valid colour number.
    const qlonglong v = GetSetting(app, ReportViewSection, key).trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > MaxColour) {
        return fallback;
    }
    return static_cast<quint32>(v);
}

bool readCheck(const QString& app, const QString& key, bool fallback)
{
    const QString v = GetSetting(app, ReportViewSection, key).trimmed();
    // Only an empty value keeps the fallback; any other text counts as ticked when Val reads it as
    // non-zero.
    if (v.isEmpty()) {
        return fallback;
    }
    return Val(v) != 0;
}

QString check(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

void save(const QString& app, const QString& key, const QString& value)
{
    SaveSetting(app, ReportViewSection, key, value);
}

QString twoDigits(int n)
{
    // Pads on the left and keeps the last two characters: 6 gives "06", and 123 gives "23".
    return (QStringLiteral("00") + QString::number(n)).right(2);
}

} // namespace

ViewerSettings readViewerSettings(const QString& app)
{
    ViewerSettings s;
    s.doubleColour = readColour(app, QStringLiteral("BBold"), s.doubleColour);
    s.boldColour = readColour(app, QStringLiteral("Bold"), s.boldColour);
    // Settings keys compare without regard to case where they were first
    // kept; this store is case-sensitive, so the one key is always "Cond".
    s.condensedColour = readColour(app, QStringLiteral("Cond"), s.condensedColour);
    s.backColour = readColour(app, QStringLiteral("RepotBackColor"), s.backColour);
    s.searchColour = readColour(app, QStringLiteral("SearchString"), s.searchColour);
    s.searchBold = readCheck(app, QStringLiteral("chSearch"), s.searchBold);
    s.minusOneLine = readCheck(app, QStringLiteral("chl"), s.minusOneLine);
    s.highlightColour = readColour(app, QStringLiteral("Highlight"), s.highlightColour);
    s.highlightBold = readCheck(app, QStringLiteral("ChHighlighte"), s.highlightBold);
    // Read with "0" as the default text, which decodes to 0 in and 0 out.
    const auto [in, out] = decodeTearCounts(GetSetting(app, ReportViewSection, QStringLiteral("Ttt"), QStringLiteral("0")));
    s.tearIn = in;
    s.tearOut = out;
    // A missing key reads as "0" here, so windows mode is off by default without going through
    // readCheck.
    s.windowsMode = Val(GetSetting(app, ReportViewSection, QStringLiteral("Winp"), QStringLiteral("0"))) != 0;
    return s;
}

void saveColourSettings(const QString& app, const ViewerSettings& s)
{
    // minusOneLine, highlightBold, the tear counts and windows mode are not written here; each has
    // its own saver.
    save(app, QStringLiteral("BBold"), QString::number(s.doubleColour));
    save(app, QStringLiteral("Bold"), QString::number(s.boldColour));
    save(app, QStringLiteral("Cond"), QString::number(s.condensedColour));
    save(app, QStringLiteral("RepotBackColor"), QString::number(s.backColour));
    save(app, QStringLiteral("SearchString"), QString::number(s.searchColour));
    save(app, QStringLiteral("chSearch"), check(s.searchBold));
    save(app, QStringLiteral("Highlight"), QString::number(s.highlightColour));
}

void saveTearCounts(const QString& app, int tearIn, int tearOut)
{
    save(app, QStringLiteral("Ttt"), encodeTearCounts(tearIn, tearOut));
}

void saveWindowsMode(const QString& app, bool windows)
{
    save(app, QStringLiteral("Winp"), check(windows));
}

void saveHighlightBold(const QString& app, bool bold)
{
    save(app, QStringLiteral("ChHighlighte"), check(bold));
}

void saveMinusOneLine(const QString& app, bool ticked)
{
    save(app, QStringLiteral("chl"), check(ticked));
}

QString encodeTearCounts(int tearIn, int tearOut)
{
    return twoDigits(tearIn) + twoDigits(tearOut);
}

std::pair<int, int> decodeTearCounts(const QString& stored)
{
    // Example: "0610" pads to "061000" and "000610", so in is 6 and out is 10; each is then
    // clamped, so a stored 20 for in becomes 17.
    const int in = ValInt((stored + QStringLiteral("00")).left(2));
    const int out = ValInt((QStringLiteral("00") + stored).right(2));
    return {std::clamp(in, 0, MaxTearIn), std::clamp(out, 0, MaxTearOut)};
}

int RgbR(quint32 Colr)
{
    // Example for the three parts: 33023 (the default search orange) is 255 + 256 x 128, so red is
    // 255, green 128 and blue 0.
    return static_cast<int>(Colr % 256);
}

int RgbG(quint32 Colr)
{
    return static_cast<int>((Colr % 65536) / 256);
}

int RgbB(quint32 Colr)
{
    // Blue takes no modulo, so it stays within 0 to 255 only for numbers up to 16777215, as
    // readColour keeps them.
    return static_cast<int>(Colr / 65536);
}

quint32 colourNumber(int red, int green, int blue)
{
    // Components are not clamped; for values 0 to 255 each, RgbR, RgbG and RgbB split the number
    // back into them.
    return static_cast<quint32>(red) + 256u * static_cast<quint32>(green) + 65536u * static_cast<quint32>(blue);
}

} // namespace mb::viewer
