// The packing screen's label calls reach the labels area with the box as
// stored and the row as the grid shows it.

#include "app/BoxLabelBridge.h"
#include "labels/RecordingLabelPrinter.h"
#include "packing/BoxLabels.h"

#include <gtest/gtest.h>

using namespace mb;

// Installs the app's box label bridge, then drives the packing side's global label printer through
// one saved-box print and one reprint, checking what a recording label printer receives. The
// assertions pin the field mapping: denno arrives as denier, sz as twist, nm1 as preparedBy and
// pcolor as tubeColour, while packing layouts 5 and 2 arrive as Text6 and Barcode3.
TEST(BoxLabelBridge, SavedBoxAndReprintReachTheLabelPrinting)
{
    test::RecordingLabelPrinter labels;
    // After this call, packing::boxLabelPrinter() forwards to the labels side, and the recorder's
    // saved and reprinted lists collect each call.
    app::installBoxLabelPrinting();

    packing::SavedBoxLabel saved;
    saved.box.boxno = QStringLiteral("A00000124");
    saved.box.lot = QStringLiteral("L7");
    saved.box.denno = QStringLiteral("150/48");
    saved.box.grade = QStringLiteral("AA");
    saved.box.sz = QStringLiteral("S");
    saved.box.merge = QStringLiteral("F");
    saved.box.nm1 = QStringLiteral("RAMESH");
    saved.box.pcolor = QStringLiteral("RED");
    saved.series = QStringLiteral("A");
    saved.boxNumber = QStringLiteral("124");
    saved.spools = QStringLiteral("12");
    saved.gross = QStringLiteral("150.5");
    saved.tare = QStringLiteral("25");
    saved.net = QStringLiteral("125.5");
    packing::LabelOptions options;
    options.layout = 5;
    options.printApi = true;
    options.tearIn = 2;
    options.slipHeader1 = QStringLiteral("HEAD");

    EXPECT_TRUE(packing::boxLabelPrinter().printSaved(saved, options).ok());
    ASSERT_EQ(labels.saved.size(), 1u);
    const auto& got = labels.saved[0];
    EXPECT_EQ(got.layout, labels::LabelLayout::Text6);
    EXPECT_EQ(got.box.boxno, QStringLiteral("A00000124"));
    EXPECT_EQ(got.box.boxNumber, QStringLiteral("124"));
    EXPECT_EQ(got.box.denier, QStringLiteral("150/48"));
    EXPECT_EQ(got.box.twist, QStringLiteral("S"));
    EXPECT_EQ(got.box.netWeight, QStringLiteral("125.5"));
    // A merge value of F comes through as no plastic tube.
    EXPECT_FALSE(got.box.plasticTube);
    EXPECT_EQ(got.box.preparedBy, QStringLiteral("RAMESH"));
    EXPECT_EQ(got.box.tubeColour, QStringLiteral("RED"));
    EXPECT_TRUE(got.settings.printApi);
    EXPECT_EQ(got.settings.tearIn, 2);
    EXPECT_EQ(got.settings.slipHeader1, QStringLiteral("HEAD"));

    options.layout = 2;
    // The brace list supplies series B and a range ending at 3, with an empty QSqlDatabase.
    EXPECT_TRUE(packing::boxLabelPrinter()
                    .reprint(QSqlDatabase(), {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("3")}, options)
                    .ok());
    ASSERT_EQ(labels.reprinted.size(), 1u);
    EXPECT_EQ(labels.reprinted[0].range.series, QStringLiteral("B"));
    EXPECT_EQ(labels.reprinted[0].range.to, QStringLiteral("3"));
    EXPECT_EQ(labels.reprinted[0].layout, labels::LabelLayout::Barcode3);
    // Clears the global printer so later tests do not reach this recorder.
    packing::setBoxLabelPrinter(nullptr);
}
