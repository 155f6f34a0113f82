#pragma once
// Sticker sheets: stickers of the same one to five lines of free text,
// optionally each with a running number first, laid out in columns and
// rows of fixed-width cells on a dot-matrix printer. The sheet is a report
// file that the viewer shows and prints.
//
// Five setting slots (1 to 5) keep complete layouts, texts included, under
// the section "Sticker" of ExeSettingsAppName(): twelve keys each, the
// slot's digit followed by a suffix ("2 Col" for slot 2's columns).

#include "data/Error.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace mb::labels {

enum class StickerPitch {
    Normal = 0,    // elite, 12 characters per inch (96 columns)
    Condensed = 1, // condensed (136 columns)
};

// One layout as the screen's fields hold it; the defaults are those of a
// slot never saved.
struct StickerLayout {
    QString space = QStringLiteral("3");      // blanks after every cell
    QString columns = QStringLiteral("6");    // stickers across
    QString rows = QStringLiteral("12");      // sticker rows
    QString blankLines = QStringLiteral("3"); // blank lines between sticker rows
    QString cellWidth = QStringLiteral("4");  // characters of every cell
    StickerPitch pitch = StickerPitch::Normal;
    int fieldCount = 1;                       // text lines per sticker, 1 to 5
    std::array<QString, 5> texts = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                    QStringLiteral(" "), QStringLiteral(" ")};
};

StickerLayout loadStickerSlot(int slot);
void saveStickerSlot(int slot, const StickerLayout& layout);

// A sheet to write: the layout, and the running numbers when "Nos From" is
// ticked.
struct StickerRun {
    StickerLayout layout;
    bool numbered = false;
    QString from;
    QString to;
};

// The sticker count of a numbered run: To - From + 1, as text.
QString numberedStickerCount(const QString& from, const QString& to);

// What a sticker count gives: the rows and the stickers the sheet will
// hold. A numbered run takes as many rows as its stickers fill, the last
// one perhaps in part; a count typed by hand fills whole rows only (the
// rest of the count is dropped). No columns: no rows.
struct StickerSize {
    int rows = 0;
    int stickers = 0;
};
StickerSize stickerSize(bool numbered, const QString& count, const QString& columns);

// Refuses, with a message naming the field, a run whose sheet cannot be
// written: columns outside 1 to 255, a cell width above 255, no sticker
// row, a To below From, and a running number wider than its cell (it is
// never cut).
Outcome checkStickerRun(const StickerRun& run);

// The sheet's bytes. A numbered run holds the stickers From to To, its
// last row's cells after To left blank; an unnumbered one fills rows x
// columns stickers. Throws Error for a run that checkStickerRun refuses.
QByteArray stickerSheet(const StickerRun& run);

// Writes the sheet of a run into a new report file and sets `path` to it;
// a run that checkStickerRun refuses comes back refused and writes
// nothing. Throws Error when the file cannot be written.
Outcome writeStickerSheet(const StickerRun& run, QString& path);

} // namespace mb::labels
