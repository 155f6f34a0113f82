#include "viewer/screens/StyledText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace mb::viewer {

namespace {

void merge(QTextDocument* doc, const TextRange& range, const QTextCharFormat& format)
{
    QTextCursor c(doc);
    c.setPosition(static_cast<int>(range.start));
    c.setPosition(static_cast<int>(range.start + range.length), QTextCursor::KeepAnchor);
    c.mergeCharFormat(format);
}

} // namespace

QString documentText(const QTextDocument* doc)
{
    QString text = doc->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void stylePair(QTextDocument* doc, const QString& start, const QString& end, PairStyle style, const StyleLook& look)
{
    const PairSpans spans = findPairSpans(documentText(doc), start, end);
    QTextCharFormat hidden;
    hidden.setFontPointSize(HiddenPointSize);
    hidden.setForeground(QColor(255, 255, 255));
    for (const TextRange& r : spans.hidden) {
        merge(doc, r, hidden);
    }
    QTextCharFormat run;
    switch (style) {
    case PairStyle::Condensed:
        run.setForeground(look.condensed);
        run.setFontPointSize(look.zoomedIn ? CondensedZoomedPointSize : CondensedPointSize);
        break;
    case PairStyle::Underline:
        run.setFontUnderline(true);
        break;
    case PairStyle::Bold:
        run.setForeground(look.bold);
        run.setFontWeight(QFont::Bold);
        break;
    case PairStyle::Double:
        run.setForeground(look.doubleWidth);
        run.setFontPointSize(look.zoomedIn ? DoubleZoomedPointSize : DoublePointSize);
        run.setFontWeight(QFont::Bold);
        break;
    case PairStyle::Elite:
    case PairStyle::None:
        return;
    }
    for (const TextRange& r : spans.runs) {
        if (r.length > 0) {
            merge(doc, r, run);
        }
    }
}

} // namespace mb::viewer
