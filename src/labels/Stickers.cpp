/*
 * Turns a sticker layout and optional running numbers into a dot-matrix sheet, and keeps five
 * layouts in the program settings. Every numeric field is read through whole(), and measuresOf
 * derives columns, rows and the sticker count from them. checkStickerRun refuses runs whose sheet
 * cannot be written, and both stickerSheet and writeStickerSheet check first, so sheetWriter only
 * ever sees a checked run. stickerSize gives the screen the rows and stickers a typed count
 * yields.
 */
#include "labels/Stickers.h"

#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/Settings.h"
#include "common/TextLayout.h"
#include "viewer/RawPrintJob.h"

#include <algorithm>

namespace mb::labels {

namespace {

const QString StickerSection = QStringLiteral("Sticker");

// The numeric fields hold digits only; a number beyond any sensible sheet
// is kept at a value every check refuses.
constexpr qint64 Beyond = 1'000'000'000;

// The number Val reads is clamped to plus or minus Beyond and then truncated toward zero, so a
// huge or fractional entry still gives a bounded whole number.
qint64 whole(const QString& text)
{
    const double v = Val(text);
    return static_cast<qint64>(std::clamp(v, double(-Beyond), double(Beyond)));
}

QString slotKey(int slot, const char* suffix)
{
    return QString::number(slot) + QLatin1String(suffix);
}

// The twelve keys of a slot, by their suffix. The field count is written
// and read under one spelling, so that it comes back as saved.
constexpr const char* SpaceKey = " Space";
constexpr const char* ColumnsKey = " Col";
constexpr const char* RowsKey = " Row";
constexpr const char* BlankLinesKey = " Blankline";
constexpr const char* CellWidthKey = " MaxFL";
constexpr const char* PitchKey = " PrintStyle";
constexpr const char* FieldCountKey = " MaxF";
constexpr const char* TextKeys[5] = {" 1", " 2", " 3", " 4", " 5"};

QString get(int slot, const char* suffix, const QString& defaultValue)
{
    return GetSetting(ExeSettingsAppName(), StickerSection, slotKey(slot, suffix), defaultValue);
}

void put(int slot, const char* suffix, const QString& value)
{
    SaveSetting(ExeSettingsAppName(), StickerSection, slotKey(slot, suffix), value);
}

// The sheet's measures, read from a run's fields.
struct Measures {
    qint64 columns;
    qint64 cellWidth;
    qint64 space;
    qint64 blankLines;
    qint64 rows;
    qint64 first; // running number of the first sticker
    qint64 stickers;
};

Measures measuresOf(const StickerRun& run)
{
    const StickerLayout& l = run.layout;
    Measures m{};
    m.columns = whole(l.columns);
    m.cellWidth = whole(l.cellWidth);
    m.space = whole(l.space);
    // Negative blank lines count as none.
    m.blankLines = std::max<qint64>(0, whole(l.blankLines));
    if (run.numbered) {
        m.first = whole(run.from);
        // From 5 to 17 gives 13 stickers; with 6 columns that needs (13 + 5) / 6 = 3 rows, the
        // last holding one sticker.
        m.stickers = whole(run.to) - m.first + 1;
        m.rows = m.columns > 0 ? (m.stickers + m.columns - 1) / m.columns : 0;
    } else {
        m.rows = whole(l.rows);
        // An unnumbered run fills every cell: 12 rows of 6 give 72 stickers, and negative columns
        // give none.
        m.stickers = m.rows * std::max<qint64>(m.columns, 0);
    }
    return m;
}

} // namespace

StickerLayout loadStickerSlot(int slot)
{
    const StickerLayout d;
    StickerLayout l;
    l.space = get(slot, SpaceKey, d.space);
    l.columns = get(slot, ColumnsKey, d.columns);
    l.rows = get(slot, RowsKey, d.rows);
    l.blankLines = get(slot, BlankLinesKey, d.blankLines);
    l.cellWidth = get(slot, CellWidthKey, d.cellWidth);
    // Only a stored "1" selects condensed; any other value, the missing key's "0" included, reads
    // as normal.
    l.pitch = whole(get(slot, PitchKey, QStringLiteral("0"))) == 1 ? StickerPitch::Condensed : StickerPitch::Normal;
    // A stored count outside 1 to 5 is pulled back into that range, so the layout never asks for
    // more text lines than texts holds.
    l.fieldCount = static_cast<int>(std::clamp<qint64>(whole(get(slot, FieldCountKey, QStringLiteral("1"))), 1, 5));
    for (int i = 0; i < 5; ++i) {
        l.texts[i] = get(slot, TextKeys[i], d.texts[i]);
    }
    return l;
}

void saveStickerSlot(int slot, const StickerLayout& l)
{
    put(slot, SpaceKey, l.space);
    put(slot, ColumnsKey, l.columns);
    put(slot, RowsKey, l.rows);
    put(slot, BlankLinesKey, l.blankLines);
    put(slot, CellWidthKey, l.cellWidth);
    put(slot, PitchKey, QString::number(static_cast<int>(l.pitch)));
    put(slot, FieldCountKey, QString::number(l.fieldCount));
    for (int i = 0; i < 5; ++i) {
        put(slot, TextKeys[i], l.texts[i]);
    }
}

QString numberedStickerCount(const QString& from, const QString& to)
{
    return QString::number(whole(to) - whole(from) + 1);
}

StickerSize stickerSize(bool numbered, const QString& count, const QString& columns)
{
    // A negative count counts as zero.
    const qint64 n = std::max<qint64>(whole(count), 0);
    const qint64 c = whole(columns);
    if (c < 1) {
        return {};
    }
    if (numbered) {
        // Count 13 over 6 columns: numbered gives 3 rows and 13 stickers.
        return {static_cast<int>((n + c - 1) / c), static_cast<int>(n)};
    }
    // Count 13 over 6 columns unnumbered gives 13 / 6 = 2 whole rows and 12 stickers; the
    // remaining one is dropped.
    return {static_cast<int>(n / c), static_cast<int>(n / c * c)};
}

Outcome checkStickerRun(const StickerRun& run)
{
    const Measures m = measuresOf(run);
    // Columns are checked first because the numbered row count divides by them.
    if (m.columns < 1 || m.columns > 255) {
        return Outcome::refused(QStringLiteral("Enter the stickers across (Col) as a number from 1 to 255."));
    }
    if (m.cellWidth > 255) {
        return Outcome::refused(QStringLiteral("Enter the Max Feild Lenth as a number from 0 to 255."));
    }
    if (m.space > 255) {
        return Outcome::refused(QStringLiteral("Enter the SPace Between Col as a number from 0 to 255."));
    }
    if (run.numbered) {
        if (m.stickers < 1) {
            return Outcome::refused(
                QStringLiteral("The last number (To) is below the first (Nos From): there is no sticker to print."));
        }
        const qint64 last = m.first + m.stickers - 1;
        // The digits of the last, widest, number are compared with the cell: with a cell of 4,
        // last number 1000 fits and 10000 is refused.
        if (QString::number(last).size() > m.cellWidth) {
            return Outcome::refused(viewer::nothingPrintedText(QStringLiteral("The running number %1 is wider than the "
                                                                              "sticker cell of %2 characters (Max Feild "
                                                                              "Lenth)")
                                                                   .arg(last)
                                                                   .arg(m.cellWidth)));
        }
    } else if (m.rows < 1 || m.rows > 32767) {
        return Outcome::refused(QStringLiteral("Enter the sticker rows (Row) as a number from 1 to 32767."));
    }
    return Outcome::done();
}

namespace {

// The sheet of a checked run on an endless page: the run ends with its own
// form feed.
PageWriter sheetWriter(const StickerRun& run)
{
    const Measures m = measuresOf(run);
    const int width = static_cast<int>(m.cellWidth);
    const QString separator(static_cast<int>(m.space), QLatin1Char(' '));
    const QString emptyCell(width, QLatin1Char(' '));
    const int fieldCount = std::clamp(run.layout.fieldCount, 1, 5);
    const bool condensedPitch = run.layout.pitch == StickerPitch::Condensed;

    PageWriter w(0);
    // The sheet starts with a line of 10 blanks, before the pitch code.
    w.line(QString(10, QLatin1Char(' ')));
    // Only the first sticker line carries the pitch.
    QString pending = controlText(condensedPitch ? PrtCondensedOn : PrtElite);
    for (qint64 row = 0; row < m.rows; ++row) {
        // A numbered run adds field 0, the running number line, above the text lines of each
        // sticker row.
        for (int field = run.numbered ? 0 : 1; field <= fieldCount; ++field) {
            // A text is padded once per field line and reused for every cell across.
            const QString text = field == 0 ? QString() : PadRight(run.layout.texts[field - 1], width);
            for (qint64 column = 0; column < m.columns; ++column) {
                const qint64 sticker = row * m.columns + column;
                // Cells past the last sticker, in a numbered run's last row, are filled with
                // blanks of the cell width so the line keeps its length.
                if (sticker >= m.stickers) {
                    pending += emptyCell;
                } else if (field == 0) {
                    pending += PadRight(QString::number(m.first + sticker), width);
                } else {
                    pending += text;
                }
                // The separator follows every cell, the last one across included.
                pending += separator;
            }
            w.line(pending);
            // Clearing after the first line drops the pitch code, so the later lines start empty.
            pending.clear();
        }
        // Blank lines go only between sticker rows, never after the last.
        if (row + 1 < m.rows) {
            // "Blank Line" empty lines, and the line end of the line that
            // held them: one more.
            for (qint64 i = 0; i <= m.blankLines; ++i) {
                w.line();
            }
        }
    }
    // The closing line switches the pitch back and ends the run with a form feed.
    w.line(controlText(condensedPitch ? PrtCondensedOff : PrtPica) + QLatin1Char(FormFeed));
    return w;
}

} // namespace

QByteArray stickerSheet(const StickerRun& run)
{
    const Outcome check = checkStickerRun(run);
    if (!check.ok()) {
        // The refusal's message becomes the Error's text.
        throw Error(check.message);
    }
    return sheetWriter(run).bytes();
}

Outcome writeStickerSheet(const StickerRun& run, QString& path)
{
    const Outcome check = checkStickerRun(run);
    if (check.ok()) {
        // On a refusal the check is returned as it is, nothing is written and path keeps its old
        // value.
        path = sheetWriter(run).save();
    }
    return check;
}

} // namespace mb::labels
