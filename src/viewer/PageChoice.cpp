/*
 * Turns the print frame's option and page boxes into 0-based page indexes, and those indexes into
 * the raw range file's bytes or the styled page texts. Every box is read through pageNumberOf, so
 * checkPageRange, which runs on the boxes first, and chosenPages agree on what number a box holds.
 * fitOnSheet serves the styled path and paperHeightOf serves the raw one.
 */
#include "viewer/PageChoice.h"

#include "common/ReportFile.h"
#include "common/Runtime.h"

#include <algorithm>
#include <cmath>

namespace mb::viewer {

int pageNumberOf(const QString& text)
{
    // trunc drops the fraction toward zero: 3.9 gives 3, and -2.5 gives -2.
    const double v = std::trunc(Val(text));
    // Far beyond any report; keeps the conversion defined.
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

int countOf(const QString& text)
{
    return std::max(0, pageNumberOf(text));
}

RangeCheck checkPageRange(const QString& first, const QString& last, int maxPage)
{
    RangeCheck r{first, last, false};
    // Runs before the maxPage cap: first "12", last "3" and maxPage 10 make last "12", then "10".
    if (pageNumberOf(r.last) <= pageNumberOf(r.first)) {
        r.last = r.first;
    }
    if (pageNumberOf(r.last) > maxPage) {
        r.last = QString::number(maxPage);
    }
    if (r.first.isEmpty() || pageNumberOf(r.first) < 1) {
        r.first = QStringLiteral("1");
    }
    // First "0" and last "" make last "0" (0 is not above 0) and first "1", and the range is
    // refused because last reads 0.
    r.accepted = !r.last.isEmpty() && pageNumberOf(r.last) != 0;
    return r;
}

QList<int> chosenPages(PageOption option, int currentPage, int pageCount, const QString& first, const QString& last)
{
    QList<int> out;
    switch (option) {
    case PageOption::AllPages:
        for (int i = 0; i < pageCount; ++i) {
            out.append(i);
        }
        break;
    case PageOption::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount) {
            out.append(currentPage);
        }
        break;
    case PageOption::PageRange: {
        const int from = std::max(1, pageNumberOf(first));
        // When from passes to, the loop adds nothing: first "8" and last "9" in a 5-page report
        // give no page.
        const int to = std::min(pageCount, pageNumberOf(last));
        for (int p = from; p <= to; ++p) {
            out.append(p - 1);
        }
        break;
    }
    }
    return out;
}

QByteArray rangeBytes(const ReportPageList& pages, const QList<int>& indexes)
{
    QByteArray out;
    for (int i : indexes) {
        out += pages.bytes(i);
        // Text after the report's last form feed is a page without one; in
        // the range file every page ends the paper's page.
        if (!out.endsWith(FormFeed)) {
            out += FormFeed;
        }
    }
    return out;
}

QStringList styledPrintPages(const ReportPageList& pages, const QList<int>& indexes, int copies, bool wholeReport)
{
    QStringList out;
    for (int i : indexes) {
        QString page = pages.value(i);
        // The form feed is dropped because each page is already drawn on a sheet of its own.
        if (page.endsWith(QLatin1Char(FormFeed))) {
            page.chop(1);
        }
        if (wholeReport && i == pages.size() - 1 && pages.trailingPrints()) {
            page += reportText(pages.trailing());
        }
        if (page.isEmpty()) {
            continue;
        }
        // A copies of 0 or less adds nothing for the page.
        for (int c = 0; c < copies; ++c) {
            out.append(page);
        }
    }
    return out;
}

SheetFit fitOnSheet(QSizeF text, QSizeF portraitBody, QSizeF landscapeBody)
{
    // The largest scale, up to 1, at which the text fits; a zero text dimension sets no limit.
    // Text 800×1000 in a 600×900 body gives 0.75, and in a 900×600 body 0.6, so portrait wins.
    const auto scaleIn = [&text](QSizeF body) {
        double s = 1.0;
        if (text.width() > 0) {
            s = std::min(s, body.width() / text.width());
        }
        if (text.height() > 0) {
            s = std::min(s, body.height() / text.height());
        }
        return std::max(s, 0.0);
    };
    const double portrait = scaleIn(portraitBody);
    const double landscape = scaleIn(landscapeBody);
    if (landscape > portrait) {
        return {true, landscape};
    }
    return {false, portrait};
}

std::optional<int> paperHeightOf(const QString& text)
{
    bool ok = false;
    // toInt rejects "12.5" and "12 in", so neither gives a height.
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < 1 || v > 255) {
        return std::nullopt;
    }
    return v;
}

} // namespace mb::viewer
