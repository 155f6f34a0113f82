// The text box labels "1", "2" and "6" after a save and on a reprint,
// byte for byte against hand-written golden files.

#include "labels/LabelData.h"
#include "labels/TextLabel.h"
#include "support/Golden.h"

#include "common/PrinterControlStrings.h"
#include "data/Error.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::labels;

namespace {

// Splits at LF, strips a trailing CR and drops a last piece only when it is empty. A label ending
// in a line break gives no extra entry, while one without a final break keeps its last line.
QList<QByteArray> labelLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines) {
        l.chop(l.endsWith('\r') ? 1 : 0);
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

TEST(TextLabel, SavedBoxInEachTextLayoutMatchesItsGoldenFile)
{
    const struct {
        LabelLayout layout;
        const char* golden;
    } cases[] = {
        {LabelLayout::Text1, "labels/golden/text-label-1.txt"},
        {LabelLayout::Text2, "labels/golden/text-label-2.txt"},
        {LabelLayout::Text6, "labels/golden/text-label-6.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each text layout is compared byte for byte and must come to exactly 24 lines.
        const QByteArray label = savedTextLabel(test::savedBoxA124(), c.layout);
        test::expectMatchesGolden(label, QString::fromLatin1(c.golden));
        EXPECT_EQ(labelLines(label).size(), 24) << "every text label is 24 lines";
    }
}

TEST(TextLabel, WeightsKeepTheirLeadingDigits)
{
    // Weights get at least three and at most six decimals and are right-aligned to the width. A
    // weight longer than the width is printed whole: 125.500 is 7 places in a width of 6.
    const struct {
        const char* weight;
        int width;
        const char* printed;
    } cases[] = {
        {"125.5", 6, "125.500"},     // wider than the field: printed whole
        {"125.5", 7, "125.500"},
        {"24.4", 6, "24.400"},
        {"6.54", 6, " 6.540"},
        {"24.1234567", 7, "24.123457"}, // six decimals at most
        {"0.2105", 7, " 0.2105"},
        {"", 6, "      "},               // an empty weight prints as blanks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(labelWeight(QString::fromLatin1(c.weight), c.width), QString::fromLatin1(c.printed));
    }
}

TEST(TextLabel, TubeLineFollowsTheTubeAndLongSpoolCountsArePrintedWhole)
{
    BoxLabelValues box = test::savedBoxA124();
    box.plasticTube = false;
    box.spools = QStringLiteral("123456789");
    const QList<QByteArray> lines = labelLines(savedTextLabel(box, LabelLayout::Text1));
    EXPECT_EQ(lines[19], QByteArray("Paper Tube"));
    EXPECT_TRUE(lines[7].endsWith(":" + PrtBoldOn + QByteArray(" 123456789") + PrtBoldOff)) << lines[7].toStdString();
}

TEST(TextLabel, ReprintOfAStoredBoxWithoutNamesMatchesItsGoldenFile)
{
    BoxLabelValues box = test::savedBoxA124();
    // The padding around the denier and the empty tube colour must come out as the golden file
    // shows.
    box.denier = QStringLiteral(" 150/48 ");
    box.tubeColour.clear();
    test::expectMatchesGolden(reprintTextLabels({box}, LabelLayout::Text6),
                              QStringLiteral("labels/golden/reprint-6-one-box.txt"));
}

TEST(TextLabel, ReprintShowsTheStoredBoxNumberPerLayout)
{
    const BoxLabelValues box = test::savedBoxA124();
    // Layout 1 prints the box number in seven zero-padded digits, and layout 2 prints the stored
    // A00000124 as it is.
    const struct {
        LabelLayout layout;
        QByteArray line5;
    } cases[] = {
        {LabelLayout::Text1, "Carton No : " + PrtDoubleOn + "0000124  " + PrtDoubleOff},
        {LabelLayout::Text2, "Carton No : " + PrtDoubleOn + "A00000124" + PrtDoubleOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        // Two boxes give 48 lines, 24 per label. The second label's third and fourth lines carry
        // its sequence number 2, the fourth after 42 blanks.
        const QList<QByteArray> lines = labelLines(reprintTextLabels({box, box}, c.layout));
        ASSERT_EQ(lines.size(), 48);
        EXPECT_EQ(lines[4], c.line5);
        EXPECT_EQ(lines[24 + 2], QByteArray("2")) << "the second label's sequence number";
        EXPECT_EQ(lines[24 + 3], QByteArray(42, ' ') + "2");
    }
}

TEST(TextLabel, AReprintOfLayout1ShowsTheNumberItsSavedLabelShowed)
{
    // The packing save takes box numbers to 99,999,999: past 9,999,999 the
    // reprint's seven places take the whole number, as the saved label
    // prints it; below, the number in seven digits.
    const struct {
        const char* boxno;
        const char* typed;
        QByteArray saved;
        QByteArray reprinted;
    } cases[] = {
        {"A12345678", "12345678", "12345678 ", "12345678 "},
        {"A10000000", "10000000", "10000000 ", "10000000 "},
        {"A09999999", "9999999", "9999999  ", "9999999  "},
        {"A00000124", "124", "124      ", "0000124  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxno);
        BoxLabelValues box = test::savedBoxA124();
        box.boxno = QLatin1String(c.boxno);
        box.boxNumber = QLatin1String(c.typed);
        // value(4) gives an empty array when the label is shorter than five lines, so a short
        // label fails the comparison instead of crashing.
        const QByteArray saved = labelLines(savedTextLabel(box, LabelLayout::Text1)).value(4);
        EXPECT_EQ(saved, "Carton No : " + PrtDoubleOn + c.saved + PrtDoubleOff);
        const QByteArray reprinted = labelLines(reprintTextLabels({box}, LabelLayout::Text1)).value(4);
        EXPECT_EQ(reprinted, "Carton No : " + PrtDoubleOn + c.reprinted + PrtDoubleOff);
    }
}

TEST(TextLabel, AValueThatReachesATabStopPutsTheRestOnALineOfItsOwn)
{
    // A stored denier is printed unfitted: one that runs past column 26
    // sends "BOXNO" to the next line, at column 27.
    BoxLabelValues box = test::savedBoxA124();
    box.denier = QStringLiteral("150/48 FULL DULL YARN");
    const QList<QByteArray> lines = labelLines(reprintTextLabels({box}, LabelLayout::Text6));
    EXPECT_EQ(lines[4], PrtBoldOn + "DENIER : 150/48 FULL DULL YARN");
    EXPECT_EQ(lines[5], QByteArray(26, ' ') + "BOXNO  : A00000124");
    // The wrapped BOXNO adds one line to the label's usual 24.
    EXPECT_EQ(lines.size(), 25);
}

TEST(TextLabel, BarcodeLayoutsAreNoTextLabels)
{
    // Both the saved path and the reprint path throw for barcode layouts.
    EXPECT_THROW(savedTextLabel(test::savedBoxA124(), LabelLayout::Barcode3), Error);
    EXPECT_THROW(reprintTextLabels({test::savedBoxA124()}, LabelLayout::Barcode5), Error);
}
