#pragma once
// Whether every total and subtotal of a printed report is the sum of the
// figures printed above it. Read from the report as the printer shows it:
// a figure stands under the figures whose right edge is at its own (one
// column either way, where a total's column is a place wider than its
// lines'). A total line names itself ("TOTAL", "Total", "Grd Tot") or holds nothing
// but figures, under the columns, between a rule or another total and the
// next rule; every other line with a
// figure is a line the totals add (a page's "Page" line and the "Report
// Over" line aside). A total figure must be one of: the sum of the figures
// under it since the totals before it, the sum of all the figures under it
// from the report's start, or the total before it plus the figures since
// (a grand total under a subtotal and its additions). Figures are read as
// exact decimals.

#include "support/Figures.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace mb::test {

// A figure of a printed line: where it ends, and its value in ten-thousandths.
struct PlacedFigure {
    int end = 0; // the column after its last character
    qint64 units = 0;
    QString text;
};

inline QList<PlacedFigure> placedFigures(const QString& printed)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,4})?$"));
    QList<PlacedFigure> out;
    auto it = word.globalMatch(printed);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString text = m.captured();
        if (!figure.match(text).hasMatch()) {
            continue;
        }
        const bool negative = text.startsWith(QLatin1Char('-'));
        const QStringList parts = text.mid(negative ? 1 : 0).split(QLatin1Char('.'));
        const qint64 units =
            parts.at(0).toLongLong() * 10000 + (parts.size() > 1 ? parts.at(1).leftJustified(4, QLatin1Char('0')).toLongLong() : 0);
        out.append({int(m.capturedEnd()), negative ? -units : units, text});
    }
    return out;
}

inline bool isRule(const QString& printed)
{
    const QString t = printed.trimmed();
    return t.size() >= 10 && t.count(QLatin1Char('-')) == t.size();
}

// Whether a printed line holds figures and nothing else but the date or
// month it sums ("Apr-2026"), standing under the columns rather than at the
// line's start, where a line's key (a denier "80", a serial) stands.
inline bool onlyFigures(const QString& printed, int minLead)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const QStringList words = printed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype lead = 0;
    while (lead < printed.size() && printed.at(lead) == QLatin1Char(' ')) {
        ++lead;
    }
    for (const QString& w : words) {
        if (!w.contains(digit)) {
            return false;
        }
    }
    return !figuresOf(printed).isEmpty() && lead >= minLead;
}

inline bool namesItselfTotal(const QString& printed)
{
    static const QRegularExpression total(QStringLiteral("\\b(TOTAL|Total|Grd Tot)\\b"));
    return total.match(printed).hasMatch() && !placedFigures(printed).isEmpty();
}

inline QString figureText(qint64 units)
{
    const qint64 magnitude = units < 0 ? -units : units;
    return (units < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// Checks the report; `name` names it in a failure. Returns how many total
// figures were checked against lines. A total line without a label stands
// `minLead` columns in at least (the box lists' totals begin with the
// count of boxes, five places in).
inline int expectTotalsAreSumsOfLines(const QByteArray& report, const QString& name, int minLead = 10)
{
    const QStringList lines = printedLines(report);
    struct Detail {
        int line;
        PlacedFigure figure;
    };
    QList<Detail> details;
    int lastBlockEnd = -1;      // the last total line of the block before the current one
    int currentBlockLast = -1;  // the last total line of the current block
    bool inBlock = false;
    bool afterRule = false;
    int checked = 0;
    auto sumAt = [&](int end, int fromLine, int toLine, bool* any) {
        qint64 sum = 0;
        for (const Detail& d : details) {
            if (d.line > fromLine && d.line < toLine && qAbs(d.figure.end - end) <= 1) {
                sum += d.figure.units;
                *any = true;
            }
        }
        return sum;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        if (isRule(l)) {
            afterRule = true;
            continue;
        }
        const QList<PlacedFigure> figures = placedFigures(l);
        if (l.contains(QLatin1String("Page")) || l.contains(QLatin1String("Report Over"))) {
            afterRule = false;
            continue;
        }
        // A total without a label stands between rules (or before the
        // page's end): lines of figures that run on into a line with a name
        // and figures are the first lines of a list.
        const auto closesAtARule = [&] {
            for (int j = i + 1; j < lines.size(); ++j) {
                const QString& next = lines.at(j);
                if (isRule(next) || next.contains(QLatin1String("Page")) || next.contains(QLatin1String("Report Over"))) {
                    return true;
                }
                if (!placedFigures(next).isEmpty() && !onlyFigures(next, minLead)) {
                    return false;
                }
            }
            return true;
        };
        const bool total =
            namesItselfTotal(l) || ((afterRule || inBlock) && onlyFigures(l, minLead) && closesAtARule());
        afterRule = false;
        if (!total) {
            if (!figures.isEmpty()) {
                for (const PlacedFigure& f : figures) {
                    details.append({i, f});
                }
                if (inBlock) {
                    lastBlockEnd = currentBlockLast;
                    inBlock = false;
                }
            } else if (inBlock && !l.trimmed().isEmpty()) {
                lastBlockEnd = currentBlockLast;
                inBlock = false;
            }
            continue;
        }
        if (!inBlock) {
            inBlock = true;
        }
        for (const PlacedFigure& f : figures) {
            bool any = false;
            const qint64 since = sumAt(f.end, lastBlockEnd, i, &any);
            bool anyAtAll = false;
            const qint64 all = sumAt(f.end, -1, i, &anyAtAll);
            std::optional<qint64> before;
            if (lastBlockEnd >= 0) {
                for (const PlacedFigure& b : placedFigures(lines.at(lastBlockEnd))) {
                    if (qAbs(b.end - f.end) <= 1) {
                        before = b.units + since;
                    }
                }
            }
            if (!anyAtAll) {
                continue; // no line prints under this figure
            }
            ++checked;
            const bool adds = (any && f.units == since) || f.units == all || (before && f.units == *before);
            EXPECT_TRUE(adds) << name.toStdString() << ", line " << i + 1 << ": the total " << f.text.toStdString()
                              << " (ending at column " << f.end << ") is not the sum of its lines: since the last "
                              << "total " << figureText(since).toStdString() << ", from the start "
                              << figureText(all).toStdString()
                              << (before ? ", the total before plus those since " + figureText(*before).toStdString()
                                         : std::string())
                              << "\n"
                              << figureDump(lines);
        }
        currentBlockLast = i;
    }
    return checked;
}

// Checks a total line of a report by its own figures, whatever the lines
// around it: the first line naming `label` after the column heading (the
// line holding every one of `captions`) holds one figure for each caption,
// ending where the caption ends, and each is the sum of the figures the
// lines between the heading and it print at that column. Returns whether
// the line was found.
inline bool expectTotalLineUnderCaptions(const QByteArray& report, const QString& name, const QString& label,
                                         const QStringList& captions)
{
    const QStringList lines = printedLines(report);
    qsizetype heading = -1;
    for (qsizetype i = 0; i < lines.size() && heading < 0; ++i) {
        if (std::all_of(captions.cbegin(), captions.cend(), [&](const QString& c) { return lines.at(i).contains(c); })) {
            heading = i;
        }
    }
    EXPECT_GE(heading, 0) << name.toStdString() << ": no heading of " << captions.join(QLatin1Char(',')).toStdString();
    qsizetype total = -1;
    for (qsizetype i = heading + 1; heading >= 0 && i < lines.size() && total < 0; ++i) {
        if (lines.at(i).contains(label)) {
            total = i;
        }
    }
    EXPECT_GE(total, 0) << name.toStdString() << ": no line " << label.toStdString() << "\n" << figureDump(lines);
    if (heading < 0 || total < 0) {
        return false;
    }
    QList<int> ends;
    QList<qint64> sums;
    for (const QString& c : captions) {
        ends << int(lines.at(heading).indexOf(c) + c.size());
        qint64 sum = 0;
        for (qsizetype i = heading + 1; i < total; ++i) {
            for (const PlacedFigure& f : placedFigures(lines.at(i))) {
                if (f.end == ends.last()) {
                    sum += f.units;
                }
            }
        }
        sums << sum;
    }
    QList<int> shownEnds;
    QList<qint64> shown;
    for (const PlacedFigure& f : placedFigures(lines.at(total))) {
        shownEnds << f.end;
        shown << f.units;
    }
    EXPECT_EQ(shownEnds, ends) << name.toStdString() << ": the figures of " << label.toStdString()
                               << " stand elsewhere than under " << captions.join(QLatin1Char(',')).toStdString() << "\n"
                               << figureDump(lines);
    EXPECT_EQ(shown, sums) << name.toStdString() << ": the figures of " << label.toStdString()
                           << " are not the sums of the lines above them\n"
                           << figureDump(lines);
    return true;
}

} // namespace mb::test
