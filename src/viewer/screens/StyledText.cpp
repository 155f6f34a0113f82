/*
 * Turns the looks that PageStyler finds for control-string pairs into character formats on a
 * QTextDocument. LookFormats builds every format once per set of colours and sizes, and applyLooks
 * merges them over the runs in one edit block with undo switched off. styleDocument and
 * stylePrintedPage both read the document's text as report bytes, so that run positions are
 * document positions; the printed form then deletes the hidden runs. stylePair is styleDocument
 * with a single pair.
 */
#include "viewer/screens/StyledText.h"

#include "common/ReportFile.h"

#include <QTextCursor>
#include <QTextDocument>

namespace mb::viewer {

LookFormats::LookFormats(const StyleLook& style)
{
    const QColor white(255, 255, 255);
    // Index 0 stays an empty format, so merging it changes nothing. Each other index combines a
    // size field, a colour field and the bold and underline bits, so the 128 entries cover every
    // value that format()'s mask can give.
    for (int bits = 1; bits < static_cast<int>(formats_.size()); ++bits) {
        QTextCharFormat& f = formats_[static_cast<size_t>(bits)];
        // Any size value other than the three named keeps the document's own size; the same holds
        // for colour below.
        switch (bits & look::SizeMask) {
        case look::SizeHidden: f.setFontPointSize(HiddenPointSize); break;
        case look::SizeCondensed:
            f.setFontPointSize(style.zoomedIn ? CondensedZoomedPointSize : CondensedPointSize);
            break;
        case look::SizeDouble: f.setFontPointSize(style.zoomedIn ? DoubleZoomedPointSize : DoublePointSize); break;
        default: break;
        }
        switch (bits & look::ColourMask) {
        case look::ColourWhite: f.setForeground(white); break;
        case look::ColourCondensed: f.setForeground(style.condensed); break;
        case look::ColourBold: f.setForeground(style.bold); break;
        case look::ColourDouble: f.setForeground(style.doubleWidth); break;
        default: break;
        }
        if ((bits & look::Bold) != 0) {
            f.setFontWeight(QFont::Bold);
        }
        if ((bits & look::Underline) != 0) {
            f.setFontUnderline(true);
        }
    }
}

void applyLooks(QTextDocument* doc, qsizetype offset, const QList<LookRun>& runs, const LookFormats& formats)
{
    if (runs.isEmpty()) {
        return;
    }
    // One edit: the layout hears of it once, not once per run.
    const bool undo = doc->isUndoRedoEnabled();
    // The previous undo setting is put back after the edit, so a document that had undo keeps it
    // for later edits.
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const LookRun& r : runs) {
        // Each run is shifted by `offset`: a run starting at 5 with length 3 and an offset of 10
        // selects positions 10 to 13.
        c.setPosition(static_cast<int>(offset + r.start));
        c.setPosition(static_cast<int>(offset + r.start + r.length), QTextCursor::KeepAnchor);
        // Merged rather than set, so properties the look does not name, such as the font family,
        // stay as the document had them.
        c.mergeCharFormat(formats.format(r.look));
    }
    c.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

void styleDocument(QTextDocument* doc, const std::vector<ControlPair>& pairs, const StyleLook& look)
{
    // One byte per character of the document, so the positions agree.
    const QByteArray text = reportBytes(documentText(doc));
    // The styler works on the same bytes, so the start and length of each run it returns are
    // character positions in doc.
    PageStyler styler(text, pairs);
    applyLooks(doc, 0, styler.looksIn(0, text.size()), LookFormats(look));
}

void stylePrintedPage(QTextDocument* doc, const std::vector<ControlPair>& pairs, const StyleLook& look)
{
    const QByteArray text = reportBytes(documentText(doc));
    PageStyler styler(text, pairs);
    const QList<LookRun> runs = styler.looksIn(0, text.size());
    // Formatting comes before any removal, because the runs' positions describe the text as it was
    // before it was shortened.
    applyLooks(doc, 0, runs, LookFormats(look));
    QTextCursor c(doc);
    c.beginEditBlock();
    // From the end, so that the positions before each removal stay true.
    for (auto r = runs.crbegin(); r != runs.crend(); ++r) {
        // Only runs whose size field is SizeHidden lose their text; styled runs keep theirs.
        if ((r->look & look::SizeMask) == look::SizeHidden) {
            c.setPosition(static_cast<int>(r->start));
            c.setPosition(static_cast<int>(r->start + r->length), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    }
    c.endEditBlock();
}

void stylePair(QTextDocument* doc, const QString& start, const QString& end, PairStyle style, const StyleLook& look)
{
    styleDocument(doc, {ControlPair{QString(), start, end, style}}, look);
}

QString documentText(const QTextDocument* doc)
{
    QString text = doc->toRawText();
    // toRawText ends paragraphs with U+2029. Swapping each one for a single LF keeps the length
    // unchanged, so positions still match the document.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace mb::viewer
