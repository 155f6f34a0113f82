// The text box labels print every figure of a box whole at the largest the
// packing save accepts (twelve digits of spools and of kilograms), each on
// its own row, and keep their 24 lines.

#include "labels/LabelData.h"
#include "labels/TextLabel.h"
#include "support/Figures.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::labels;

namespace {

TEST(TextLabelFigures, EveryFigureIsPrintedWhole)
{
    BoxLabelValues box = test::savedBoxA124();
    box.spools = QStringLiteral("999999999999");
    box.grossWeight = QStringLiteral("999999999999");
    box.tareWeight = QStringLiteral("0.5");
    box.netWeight = QStringLiteral("999999999998.5");
    const QString spools = QStringLiteral("999999999999");
    const QString gross = QStringLiteral("999999999999.000");
    const QString tare = QStringLiteral("0.500");
    const QString net = QStringLiteral("999999999998.500");
    const struct {
        const char* name;
        QByteArray label;
        QVector<QStringList> rows;
    } cases[] = {
        {"layout 1 after a save", savedTextLabel(box, LabelLayout::Text1), {{spools}, {gross}, {tare}, {net}}},
        {"layout 2 after a save", savedTextLabel(box, LabelLayout::Text2), {{spools}, {gross}, {tare}, {net}}},
        {"layout 1 on a reprint", reprintTextLabels({box}, LabelLayout::Text1), {{spools}, {gross}, {tare}, {net}}},
        {"layout 2 on a reprint", reprintTextLabels({box}, LabelLayout::Text2), {{spools}, {gross}, {tare}, {net}}},
        // The spools and the tare share a row.
        {"layout 6 after a save", savedTextLabel(box, LabelLayout::Text6), {{gross}, {spools, tare}, {net}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = test::printedLines(c.label);
        ASSERT_EQ(lines.takeLast(), QString());
        EXPECT_EQ(lines.size() % 24, 0) << "every text label is 24 lines";
        for (const QStringList& figures : c.rows) {
            EXPECT_TRUE(test::hasLineWithFigures(lines, figures))
                << "no line with the figures " << figures.join(QLatin1Char(' ')).toStdString() << "\n"
                << test::figureDump(lines);
        }
    }
}

} // namespace
