#include "viewer/ControlPairs.h"

#include "common/PrinterControlStrings.h"

namespace mb::viewer {

namespace {

QString s(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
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
    PairSpans spans;
    if (text.isEmpty() || start.isEmpty() || end.isEmpty()) {
        return spans;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf(start, from);
        if (p < 0) {
            break;
        }
        spans.hidden.append({p, start.size()});
        const qsizetype r = p + start.size();
        // The end string is looked for from the start string's own position.
        const qsizetype q = text.indexOf(end, p);
        if (q < 0) {
            break;
        }
        spans.hidden.append({q, end.size()});
        if (q < r) {
            // An end string overlapping its start string closes no run.
            break;
        }
        spans.runs.append({r, q - r});
        from = q;
    }
    return spans;
}

QString removeControlStrings(QString text)
{
    for (const QByteArray& code : {PrtDoubleOff, PrtDoubleOn, PrtBoldOff, PrtBoldOn, PrtPica, PrtElite, PrtCondensedOn,
                                   PrtCondensedOff, PrtUnderlineOff, PrtUnderlineOn}) {
        text.remove(s(code));
    }
    return text;
}

} // namespace mb::viewer
