// Where the viewer hides the control strings and which runs it styles.

#include "common/PrinterControlStrings.h"
#include "viewer/ControlPairs.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::viewer;

namespace {

// Latin-1 maps each byte to one character, so the positions in the expected ranges count the bytes
// of the control strings.
QString L(const QByteArray& b)
{
    return QString::fromLatin1(b);
}

} // namespace

TEST(ControlPairs, RunsBetweenStartAndEndStrings)
{
    const QString bold = L(PrtBoldOn);   // 2 characters
    const QString off = L(PrtBoldOff);   // 2 characters
    struct Case {
        const char* name;
        QString text;
        QList<TextRange> hidden;
        QList<TextRange> runs;
    };
    // Ranges are {start, length}. In "one run", "ab" takes 0–1, the start string {2,2}, "XY" the
    // run {4,2} and the end string {6,2}. In "opened twice", the second start at 3–4 is not hidden
    // and lies inside the run {2,4}, which runs from after the first start to the end at 6.
    const std::vector<Case> cases = {
        {"one run", QStringLiteral("ab") + bold + QStringLiteral("XY") + off + QStringLiteral("c"),
         {{2, 2}, {6, 2}}, {{4, 2}}},
        {"two runs on one line", bold + QStringLiteral("A") + off + QStringLiteral(" ") + bold + QStringLiteral("B") + off,
         {{0, 2}, {3, 2}, {6, 2}, {9, 2}}, {{2, 1}, {8, 1}}},
        {"empty run", bold + off, {{0, 2}, {2, 2}}, {{2, 0}}},
        {"start without end hides the start only", QStringLiteral("x") + bold + QStringLiteral("rest"), {{1, 2}}, {}},
        {"end without start is left alone", QStringLiteral("x") + off, {}, {}},
        {"opened twice before closed: the second start stays inside the run",
         bold + QStringLiteral("A") + bold + QStringLiteral("B") + off, {{0, 2}, {6, 2}}, {{2, 4}}},
        {"empty text", QString(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PairSpans spans = findPairSpans(c.text, bold, off);
        EXPECT_EQ(spans.hidden, c.hidden);
        EXPECT_EQ(spans.runs, c.runs);
    }
}

TEST(ControlPairs, BoldPassMeetsTheDoubleWidthStrings)
{
    // SO ESC E ESC G  TITLE  DC4 ESC F ESC H: the bold strings ESC E and ESC F
    // lie inside; the bold pass styles from after ESC E to before ESC F.
    const QString text = L(PrtDoubleOn) + QStringLiteral("TITLE") + L(PrtDoubleOff);
    // The double-width start is 5 characters ({0,5}), with the bold start at 1. The bold run {3,8}
    // goes from after it (1+2) to the bold end at 11, so it also holds the rest of the
    // double-width start, TITLE and the first character of the double-width end.
    const PairSpans bold = findPairSpans(text, L(PrtBoldOn), L(PrtBoldOff));
    EXPECT_EQ(bold.hidden, (QList<TextRange>{{1, 2}, {11, 2}}));
    EXPECT_EQ(bold.runs, (QList<TextRange>{{3, 8}}));
    const PairSpans dbl = findPairSpans(text, L(PrtDoubleOn), L(PrtDoubleOff));
    EXPECT_EQ(dbl.hidden, (QList<TextRange>{{0, 5}, {10, 5}}));
    EXPECT_EQ(dbl.runs, (QList<TextRange>{{5, 5}}));
}

TEST(ControlPairs, OrdersAndNames)
{
    QStringList display;
    for (const auto& p : displayPairs()) {
        display << p.name;
    }
    // The print order differs from the display order (bbold comes before bold), and c96 is in the
    // display list only.
    EXPECT_EQ(display, QStringList({"cond", "uline", "bold", "bbold", "c96"}));
    QStringList print;
    for (const auto& p : printPairs()) {
        print << p.name;
    }
    EXPECT_EQ(print, QStringList({"cond", "uline", "bbold", "bold"}));
    EXPECT_EQ(controlPair(QStringLiteral("c96")).start, L(PrtElite));
    EXPECT_EQ(controlPair(QStringLiteral("c96")).end, L(PrtPica));
    // A name not in the lists gives a pair whose style is None.
    EXPECT_EQ(controlPair(QStringLiteral("other")).style, PairStyle::None);
}

TEST(ControlPairs, RemoveEscChrTakesOutEveryString)
{
    const QString text = L(PrtDoubleOn) + QStringLiteral("HEAD") + L(PrtDoubleOff) + QStringLiteral(" ") +
                         L(PrtBoldOn) + QStringLiteral("b") + L(PrtBoldOff) + L(PrtElite) + QStringLiteral("e") +
                         L(PrtPica) + L(PrtCondensedOn) + QStringLiteral("c") + L(PrtCondensedOff) +
                         L(PrtUnderlineOn) + QStringLiteral("u") + L(PrtUnderlineOff) + QStringLiteral("\f");
    // Each control string goes, while the blank between HEAD and b and the form feed stay.
    EXPECT_EQ(removeControlStrings(text), QStringLiteral("HEAD becu\f"));
}
