#include "viewer/ReportText.h"


namespace mb::viewer {

QStringList splitReportPages(const QString& text)
{
    QStringList pages;
    qsizetype start = 0;
    for (;;) {
        const qsizetype ff = text.indexOf(QLatin1Char(FormFeed), start);
        if (ff < 0) {
            break;
        }
        pages.append(text.mid(start, ff - start + 1));
        start = ff + 1;
    }
    if (pages.isEmpty()) {
        return {text};
    }
    // The line end that writers put after a page's form feed belongs to the
    // next page; alone after the last form feed it makes no page. Any other
    // text there is a page of its own: a writer that forgot its last form
    // feed would otherwise have that text neither shown page by page nor
    // printed by "Current Page", a range or the styled printing.
    QString tail = text.mid(start);
    QString rest = tail;
    if (rest.startsWith(QLatin1String("\r\n"))) {
        rest.remove(0, 2);
    } else if (rest.startsWith(QLatin1Char('\n')) || rest.startsWith(QLatin1Char('\r'))) {
        rest.remove(0, 1);
    }
    if (!rest.isEmpty()) {
        pages.append(tail);
    }
    return pages;
}

QString pageLabel(int currentPage, int pageCount)
{
    return QStringLiteral("Page %1/%2").arg(currentPage + 1).arg(pageCount);
}

QList<QByteArray> reportLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) {
        lines.append(bytes.mid(start));
    }
    return lines;
}

QString displayTextToFileText(const QString& display)
{
    QString out = display;
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

} // namespace mb::viewer
