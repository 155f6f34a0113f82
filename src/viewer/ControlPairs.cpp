#include "viewer/ControlPairs.h"

#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace mb::viewer {

namespace {

QString s(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Removes every occurrence of `what` in one pass over the text (removing
// them one by one moves the rest of a long text each time).
void removeAll(QString& text, const QString& what)
{
    qsizetype found = text.indexOf(what);
    if (found < 0) {
        return;
    }
    QChar* data = text.data();
    qsizetype to = found;
    qsizetype from = found + what.size();
    while ((found = text.indexOf(what, from)) >= 0) {
        std::copy(data + from, data + found, data + to);
        to += found - from;
        from = found + what.size();
    }
    std::copy(data + from, data + text.size(), data + to);
    text.truncate(to + (text.size() - from));
}

} // namespace

ControlPair controlPair(const QString& name)
{
    if (name == QLatin1String("cond")) {
        return {name, s(PrtCondensedOn), s(PrtCondensedOff), PairStyle::Condensed};
    }
    if (name == QLatin1String("uline")) {
        return {name, s(PrtUnderlineOn), s(PrtUnderlineOff), PairStyle::Underline};
    }
    if (name == QLatin1String("bold")) {
        return {name, s(PrtBoldOn), s(PrtBoldOff), PairStyle::Bold};
    }
    if (name == QLatin1String("bbold")) {
        return {name, s(PrtDoubleOn), s(PrtDoubleOff), PairStyle::Double};
    }
    if (name == QLatin1String("c96")) {
        return {name, s(PrtElite), s(PrtPica), PairStyle::Elite};
    }
    return {name, {}, {}, PairStyle::None};
}

std::vector<ControlPair> displayPairs()
{
    return {controlPair(QStringLiteral("cond")), controlPair(QStringLiteral("uline")),
            controlPair(QStringLiteral("bold")), controlPair(QStringLiteral("bbold")),
            controlPair(QStringLiteral("c96"))};
}

std::vector<ControlPair> printPairs()
{
    return {controlPair(QStringLiteral("cond")), controlPair(QStringLiteral("uline")),
            controlPair(QStringLiteral("bbold")), controlPair(QStringLiteral("bold"))};
}

PairSpans findPairSpans(const QString& text, const QString& start, const QString& end)
{
    const QByteArray bytes = reportBytes(text);
    return PairScanner(bytes, reportBytes(start), reportBytes(end)).spansIn(0, bytes.size());
}

PairScanner::PairScanner(QByteArrayView text, QByteArray start, QByteArray end)
    : text_(text), start_(std::move(start)), end_(std::move(end))
{
    done_ = text_.isEmpty() || start_.isEmpty() || end_.isEmpty();
}

qsizetype PairScanner::find(const QByteArray& what, qsizetype from) const
{
    // The first byte by the fast search for one byte, then the rest: every
    // control string begins with a control character, which a report holds
    // only where its control strings stand.
    const char* data = text_.data();
    const qsizetype n = text_.size();
    while (from < n) {
        const auto* hit = static_cast<const char*>(std::memchr(data + from, what.front(), static_cast<size_t>(n - from)));
        if (hit == nullptr) {
            return -1;
        }
        const qsizetype p = hit - data;
        if (text_.sliced(p).startsWith(what)) {
            return p;
        }
        from = p + 1;
    }
    return -1;
}

PairSpans PairScanner::spansIn(qsizetype from, qsizetype to)
{
    while (!done_ && next_ < to) {
        const qsizetype p = find(start_, next_);
        if (p < 0) {
            done_ = true;
            break;
        }
        pending_.hidden.append({p, start_.size()});
        const qsizetype r = p + start_.size();
        // The end string is looked for from the start string's own position.
        const qsizetype q = find(end_, p);
        if (q < 0) {
            done_ = true;
            break;
        }
        pending_.hidden.append({q, end_.size()});
        if (q < r) {
            // An end string overlapping its start string closes no run.
            done_ = true;
            break;
        }
        pending_.runs.append({r, q - r});
        next_ = q;
    }
    PairSpans out;
    const auto take = [&](QList<TextRange>& pending, QList<TextRange>& found) {
        QList<TextRange> later;
        for (const TextRange& t : pending) {
            const qsizetype end = t.start + t.length;
            const bool inWindow = t.start < to && (end > from || (t.length == 0 && t.start >= from));
            if (inWindow) {
                found.append(t);
            }
            // What reaches beyond this window is handed out again with the
            // next one.
            if (end > to || t.start >= to) {
                later.append(t);
            }
        }
        pending = later;
    };
    take(pending_.hidden, out.hidden);
    take(pending_.runs, out.runs);
    return out;
}

namespace {

struct Patch {
    quint8 mask;
    quint8 value;
};

constexpr Patch HiddenPatch{look::SizeMask | look::ColourMask, look::SizeHidden | look::ColourWhite};

// What a run of a pair's style sets; nothing for the 12-pitch pair.
std::optional<Patch> runPatch(PairStyle style)
{
    switch (style) {
    case PairStyle::Condensed: return Patch{look::SizeMask | look::ColourMask, look::SizeCondensed | look::ColourCondensed};
    case PairStyle::Underline: return Patch{look::Underline, look::Underline};
    case PairStyle::Bold: return Patch{look::ColourMask | look::Bold, look::ColourBold | look::Bold};
    case PairStyle::Double:
        return Patch{look::SizeMask | look::ColourMask | look::Bold, look::SizeDouble | look::ColourDouble | look::Bold};
    case PairStyle::Elite:
    case PairStyle::None: return std::nullopt;
    }
    return std::nullopt;
}

void apply(std::vector<quint8>& cells, qsizetype from, const TextRange& range, Patch patch)
{
    const qsizetype size = static_cast<qsizetype>(cells.size());
    const qsizetype b = std::max<qsizetype>(range.start - from, 0);
    const qsizetype e = std::min<qsizetype>(range.start + range.length - from, size);
    for (qsizetype i = b; i < e; ++i) {
        cells[static_cast<size_t>(i)] = static_cast<quint8>((cells[static_cast<size_t>(i)] & ~patch.mask) | patch.value);
    }
}

} // namespace

PageStyler::PageStyler(QByteArrayView text, const std::vector<ControlPair>& pairs) : text_(text)
{
    for (const ControlPair& pair : pairs) {
        styles_.push_back(pair.style);
        scanners_.emplace_back(text, reportBytes(pair.start), reportBytes(pair.end));
    }
}

QList<LookRun> PageStyler::looksIn(qsizetype from, qsizetype to)
{
    QList<LookRun> runs;
    if (to <= from) {
        return runs;
    }
    std::vector<quint8> cells(static_cast<size_t>(to - from), 0);
    bool any = false;
    for (size_t p = 0; p < scanners_.size(); ++p) {
        // Within a pass the strings are hidden first, then the runs styled.
        const PairSpans spans = scanners_[p].spansIn(from, to);
        for (const TextRange& h : spans.hidden) {
            apply(cells, from, h, HiddenPatch);
            any = true;
        }
        if (const auto patch = runPatch(styles_[p])) {
            for (const TextRange& r : spans.runs) {
                apply(cells, from, r, *patch);
                any = any || r.length > 0;
            }
        }
    }
    any = hideStrays(cells, from, to) || any;
    if (!any) {
        return runs;
    }
    for (size_t i = 0; i < cells.size();) {
        size_t j = i + 1;
        while (j < cells.size() && cells[j] == cells[i]) {
            ++j;
        }
        if (cells[i] != 0) {
            runs.append({from + static_cast<qsizetype>(i), static_cast<qsizetype>(j - i), cells[i]});
        }
        i = j;
    }
    return runs;
}

bool PageStyler::hideStrays(std::vector<quint8>& cells, qsizetype from, qsizetype to) const
{
    // A control string that no pair takes (an end string without its start,
    // a start string after one left open, the 12-pitch strings where their
    // pair is not styled) is hidden all the same: its bytes are printer
    // commands, never characters to show.
    bool any = false;
    for (const QByteArray& code : allPrinterControlStrings()) {
        qsizetype p = std::max<qsizetype>(from - code.size() + 1, 0);
        while ((p = text_.indexOf(code, p)) >= 0 && p < to) {
            apply(cells, from, {p, code.size()}, HiddenPatch);
            any = true;
            ++p;
        }
    }
    return any;
}

QString removeControlStrings(QString text)
{
    for (const QByteArray& code : {PrtDoubleOff, PrtDoubleOn, PrtBoldOff, PrtBoldOn, PrtPica, PrtElite, PrtCondensedOn,
                                   PrtCondensedOff, PrtUnderlineOff, PrtUnderlineOn}) {
        removeAll(text, s(code));
    }
    return text;
}

} // namespace mb::viewer
