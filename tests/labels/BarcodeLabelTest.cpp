// The barcode box label: drawn on an image, its barcode is read back by a
// real reader (zxing-cpp) as the stored box number; drawn on a recording
// paint device at 1440 dots per inch (one dot a twip), its texts and frame
// stand where the layouts place them; printed to PDF, a page per label.

#include "labels/BarcodeLabel.h"
#include "labels/LabelData.h"
#include "labels/screens/BarcodePainter.h"
#include "labels/screens/LabelPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::labels;

namespace {

// Reads the one Code 39 symbol of a label drawn at 300 dots per inch.
QString readBarcode(const BarcodeLabel& label)
{
    // 11811 dots per metre is about 300 per inch, so the 3000 by 2000 image spans about 10 by 6.7
    // inches; the white fill gives the reader dark bars on a light ground.
    QImage image(3000, 2000, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        paintBarcodeLabel(p, label);
    }
    ZXing::DecodeHints hints;
    // Only Code 39 is tried. Extended mode decodes the two-character sequences Code 39 uses for
    // lower case, which the lower-case box number later in this file depends on.
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(true);
    const ZXing::Result r = ZXing::ReadBarcode(
        ZXing::ImageView(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                         static_cast<int>(image.bytesPerLine())),
        hints);
    // A fixed marker instead of an empty string, so a failed read shows plainly in the EXPECT_EQ
    // message.
    return r.isValid() ? QString::fromStdWString(r.text()) : QStringLiteral("<no barcode read>");
}

// A paint device that keeps what is drawn on it: texts at their baseline
// points and filled rectangles, in device units of 1/1440 inch.
class RecordingDevice final : public QPaintDevice {
public:
    // One drawn text: the string, the point the engine received, which QPainter passes as the
    // baseline, and the font in use.
    struct Text {
        QString text;
        QPointF baseline;
        QFont font;
    };
    std::vector<Text> texts;
    std::vector<QRectF> rects;

    // paintEngine is const, so it hands out the mutable engine_ member.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // 15840 = 11 × 1440 and 12240 = 8.5 × 1440, a landscape letter page at one dot per twip. The
    // font metrics in the text test are taken against this device, so their ascent also comes out
    // in twips.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 15840;  // 11 inches
        case PdmHeight: return 12240; // 8.5 inches
        case PdmWidthMM: return 279;
        case PdmHeightMM: return 216;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        // AllFeatures declares that the engine handles everything itself, so QPainter passes
        // rectangles and text to these overrides instead of emulating them.
        explicit Engine(RecordingDevice* d) : QPaintEngine(AllFeatures), d_(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            d_->texts.push_back({item.text(), p, item.font()});
        }
        // Both drawRects overloads record, so rectangles drawn with integer or floating
        // coordinates land in the same list in drawing order.
        void drawRects(const QRectF* r, int count) override
        {
            for (int i = 0; i < count; ++i) {
                d_->rects.push_back(r[i]);
            }
        }
        void drawRects(const QRect* r, int count) override
        {
            for (int i = 0; i < count; ++i) {
                d_->rects.push_back(QRectF(r[i]));
            }
        }
        // Polygons and pixmaps are accepted and dropped; only texts and rectangles are kept for
        // the checks.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        RecordingDevice* d_;
    };
    // Built with this device so every recording goes into the same texts and rects vectors.
    mutable Engine engine_{this};
};

// Builds a label from test::savedBoxA124 through barcodeValuesOfSaved, with the headings "ABC
// TEXTILES" and "SURAT"; the grade can be overridden for the "." and empty-grade tests.
BarcodeLabel savedLabel(LabelLayout layout, const QString& grade = QStringLiteral("AA"))
{
    BoxLabelValues box = test::savedBoxA124();
    box.grade = grade;
    return barcodeLabel(barcodeValuesOfSaved(box), layout, QStringLiteral("ABC TEXTILES"),
                        QStringLiteral("SURAT"));
}

// One expected text: its string, its top-left corner in twips and its font role.
struct Placed {
    const char* text;
    int x;
    int y;
    LabelFont font;
};

} // namespace

TEST(BarcodeLabel, TheBarcodeReadsAsTheStoredBoxNumberInEveryLayout)
{
    for (LabelLayout layout : {LabelLayout::Barcode3, LabelLayout::Barcode4, LabelLayout::Barcode5}) {
        SCOPED_TRACE(static_cast<int>(layout));
        // Every layout must encode the same stored box number, A00000124.
        EXPECT_EQ(readBarcode(savedLabel(layout)), QStringLiteral("A00000124"));
    }
}

TEST(BarcodeLabel, SavedAndReprintedBoxesCarryTheSameBarcode)
{
    BoxLabelValues stored = test::savedBoxA124();
    stored.boxno = QStringLiteral("A 0000124"); // a blank where a digit belongs reads as 0
    // barcodeValuesOfStored, the reprint path, normalises the stored number before both the
    // barcode and the printed text use it.
    const BarcodeLabel reprinted =
        barcodeLabel(barcodeValuesOfStored(stored), LabelLayout::Barcode3, QString(), QString());
    EXPECT_EQ(readBarcode(reprinted), QStringLiteral("A00000124"));
    // (2200, 1600) is where Barcode3 puts the box-number value, as the position table below shows.
    const auto printed = std::find_if(reprinted.texts.begin(), reprinted.texts.end(),
                                      [](const LabelText& t) { return t.at == QPoint(2200, 1600); });
    ASSERT_NE(printed, reprinted.texts.end());
    EXPECT_EQ(printed->text, QStringLiteral("A00000124")) << "the box number printed beside it";

    BoxLabelValues lower = test::savedBoxA124();
    // A lower-case box number is kept as it is and reads back through Code 39 extended mode.
    lower.boxno = QStringLiteral("a00000124");
    EXPECT_EQ(readBarcode(barcodeLabel(barcodeValuesOfSaved(lower), LabelLayout::Barcode3, QString(), QString())),
              QStringLiteral("a00000124"));
}

TEST(BarcodeLabel, WeightsAreFormattedAsEachRoadPassesThem)
{
    const BoxLabelValues box = test::savedBoxA124();
    // Both paths give three decimals for these weights, but they part on finer ones: 24.1234567
    // becomes "24.123457" from the saved path and "24.123" from the stored path.
    EXPECT_EQ(barcodeValuesOfSaved(box).grossWeight, QStringLiteral("149.620"));
    EXPECT_EQ(barcodeValuesOfSaved(box).netWeight, QStringLiteral("125.500"));
    EXPECT_EQ(barcodeValuesOfStored(box).grossWeight, QStringLiteral("149.620"));
    BoxLabelValues fine = box;
    fine.netWeight = QStringLiteral("24.1234567");
    EXPECT_EQ(barcodeValuesOfSaved(fine).netWeight, QStringLiteral("24.123457"));
    EXPECT_EQ(barcodeValuesOfStored(fine).netWeight, QStringLiteral("24.123"));
}

TEST(BarcodeLabel, TextsSitAtTheirPositionsInTheirFonts)
{
    // Each layout lists its texts in drawing order, since they are compared by index. Barcode5
    // differs from Barcode3 only in the headings and the colon and value columns; Barcode4 moves
    // the headings to x 600 and lifts every row.
    const struct {
        LabelLayout layout;
        std::vector<Placed> placed;
    } cases[] = {
        {LabelLayout::Barcode3,
         {{"POLYESTER TEXTURISED YARN", 1000, 250, LabelFont::Heading},
          {"MADE IN INDIA", 2700, 700, LabelFont::Heading},
          {"BOX NO.", 600, 1600, LabelFont::Grid},
          {"DENIER", 600, 2500, LabelFont::Grid},
          {"LOT NO.", 600, 3400, LabelFont::Grid},
          {"GRADE", 600, 4300, LabelFont::Grid},
          {":", 2000, 1600, LabelFont::Grid},
          {":", 2000, 2500, LabelFont::Grid},
          {":", 2000, 3400, LabelFont::Grid},
          {":", 2000, 4300, LabelFont::Grid},
          {"A00000124", 2200, 1600, LabelFont::Grid},
          {"150/48", 2200, 2500, LabelFont::Grid},
          {"L-77", 2200, 3400, LabelFont::Grid},
          {"AA", 2200, 4300, LabelFont::Grid},
          {"GROSS WT.", 4500, 1600, LabelFont::Grid},
          {"NET WT.", 4500, 2500, LabelFont::Grid},
          {"UNIT", 4500, 3400, LabelFont::Grid},
          {":", 6350, 1600, LabelFont::Grid},
          {":", 6350, 2500, LabelFont::Grid},
          {":", 6350, 3400, LabelFont::Grid},
          {"149.620", 6550, 1600, LabelFont::Grid},
          {"125.500", 6550, 2500, LabelFont::Grid},
          {"24", 6550, 3400, LabelFont::Grid},
          {"PLEASE DON'T MIX THIS PRODUCT WITH OTHER LOT", 350, 5020, LabelFont::Warning}}},
        {LabelLayout::Barcode5,
         {{"ABC TEXTILES", 1000, 250, LabelFont::Heading},
          {"SURAT", 2700, 700, LabelFont::Heading},
          {"BOX NO.", 600, 1600, LabelFont::Grid},
          {"DENIER", 600, 2500, LabelFont::Grid},
          {"LOT NO.", 600, 3400, LabelFont::Grid},
          {"GRADE", 600, 4300, LabelFont::Grid},
          {":", 1950, 1600, LabelFont::Grid},
          {":", 1950, 2500, LabelFont::Grid},
          {":", 1950, 3400, LabelFont::Grid},
          {":", 1950, 4300, LabelFont::Grid},
          {"A00000124", 2250, 1600, LabelFont::Grid},
          {"150/48", 2250, 2500, LabelFont::Grid},
          {"L-77", 2250, 3400, LabelFont::Grid},
          {"AA", 2250, 4300, LabelFont::Grid},
          {"GROSS WT.", 4500, 1600, LabelFont::Grid},
          {"NET WT.", 4500, 2500, LabelFont::Grid},
          {"UNIT", 4500, 3400, LabelFont::Grid},
          {":", 6250, 1600, LabelFont::Grid},
          {":", 6250, 2500, LabelFont::Grid},
          {":", 6250, 3400, LabelFont::Grid},
          {"149.620", 6550, 1600, LabelFont::Grid},
          {"125.500", 6550, 2500, LabelFont::Grid},
          {"24", 6550, 3400, LabelFont::Grid},
          {"PLEASE DON'T MIX THIS PRODUCT WITH OTHER LOT", 350, 5020, LabelFont::Warning}}},
        {LabelLayout::Barcode4,
         {{"ABC TEXTILES", 600, 250, LabelFont::Heading},
          {"SURAT", 600, 700, LabelFont::Heading},
          {"BOX NO.", 600, 1235, LabelFont::Grid},
          {"DENIER", 600, 2135, LabelFont::Grid},
          {"LOT NO.", 600, 3035, LabelFont::Grid},
          {"GRADE", 600, 3935, LabelFont::Grid},
          {":", 2000, 1235, LabelFont::Grid},
          {":", 2000, 2135, LabelFont::Grid},
          {":", 2000, 3035, LabelFont::Grid},
          {":", 2000, 3935, LabelFont::Grid},
          {"A00000124", 2200, 1235, LabelFont::Grid},
          {"150/48", 2200, 2135, LabelFont::Grid},
          {"L-77", 2200, 3035, LabelFont::Grid},
          {"AA", 2200, 3935, LabelFont::Grid},
          {"GROSS WT.", 4500, 1235, LabelFont::Grid},
          {"NET WT.", 4500, 2135, LabelFont::Grid},
          {"UNIT", 4500, 3035, LabelFont::Grid},
          {":", 6450, 1235, LabelFont::Grid},
          {":", 6450, 2135, LabelFont::Grid},
          {":", 6450, 3035, LabelFont::Grid},
          {"149.620", 6650, 1235, LabelFont::Grid},
          {"125.500", 6650, 2135, LabelFont::Grid},
          {"24", 6650, 3035, LabelFont::Grid},
          {"PLEASE DON'T MIX THIS PRODUCT WITH OTHER LOT", 225, 4655, LabelFont::Warning}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        RecordingDevice device;
        {
            QPainter p(&device);
            paintBarcodeLabel(p, savedLabel(c.layout));
        }
        // Equal counts come first, so comparing by index cannot read past either list.
        ASSERT_EQ(device.texts.size(), c.placed.size());
        for (size_t i = 0; i < c.placed.size(); ++i) {
            const Placed& e = c.placed[i];
            const auto& t = device.texts[i];
            SCOPED_TRACE(e.text);
            const QFont font = labelFont(e.font);
            EXPECT_EQ(t.text, QString::fromLatin1(e.text));
            // x is the left edge, where the baseline point starts.
            EXPECT_NEAR(t.baseline.x(), e.x, 0.5);
            // The position is the text's top-left corner: the baseline lies
            // one ascent below it.
            EXPECT_NEAR(t.baseline.y(), e.y + QFontMetricsF(font, &device).ascent(), 0.5);
            // The size and a weight of at least Bold are compared, not the family, since the
            // family resolved depends on the fonts installed.
            EXPECT_DOUBLE_EQ(t.font.pointSizeF(), font.pointSizeF());
            EXPECT_GE(t.font.weight(), QFont::Bold);
        }
    }
}

TEST(BarcodeLabel, FontsAreHeavyAndSizedByRole)
{
    EXPECT_DOUBLE_EQ(labelFont(LabelFont::Heading).pointSizeF(), 19);
    EXPECT_DOUBLE_EQ(labelFont(LabelFont::Grid).pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(labelFont(LabelFont::Warning).pointSizeF(), 13.5);
    // QFontInfo reports the font actually resolved, not the one asked for, so this checks that the
    // machine gave a heavy face.
    EXPECT_GE(QFontInfo(labelFont(LabelFont::Grid)).weight(), QFont::Bold) << "Arial Black, or a heavy sans";
}

TEST(BarcodeLabel, BarsStandInTheFourthRowAndTheFrameIsDrawnLast)
{
    // barY is the fourth-row top for each layout. frame lists the five frame rectangles in drawing
    // order: the left line, the top line, the middle line at x 4200, the right line at x 8200 and
    // the bottom line.
    const struct {
        LabelLayout layout;
        int barY;
        std::vector<QRectF> frame;
    } cases[] = {
        {LabelLayout::Barcode3,
         4300,
         {{370, 1230, 30, 3705}, {370, 1200, 7860, 35}, {4200, 1230, 30, 3705}, {8200, 1230, 30, 3705},
          {370, 4900, 7830, 35}}},
        {LabelLayout::Barcode4,
         3935,
         {{370, 900, 30, 3800}, {370, 900, 7860, 50}, {4200, 900, 30, 3800}, {8200, 900, 30, 3800},
          {370, 4650, 7830, 45}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        RecordingDevice device;
        const BarcodeLabel label = savedLabel(c.layout);
        {
            QPainter p(&device);
            paintBarcodeLabel(p, label);
        }
        // The bars come first, one rectangle each, and the five frame rectangles come last, so the
        // frame is painted over the bars.
        ASSERT_EQ(device.rects.size(), label.bars.bars.size() + 5);
        const QRectF firstBar = device.rects.front();
        // x 4500 is also the barcode's top-left corner in the grade-dot test.
        EXPECT_EQ(firstBar.x(), 4500) << "the start character's first bar";
        EXPECT_EQ(firstBar.y(), c.barY);
        // The last five rectangles drawn are the frame, compared exactly as listed in frame.
        const std::vector<QRectF> frame(device.rects.end() - 5, device.rects.end());
        EXPECT_EQ(frame, c.frame);
    }
}

TEST(BarcodeLabel, GradeDotLeavesTheFourthRowEmptyOnTheLeft)
{
    // A "." grade removes everything left of the middle line at x 4200 in the fourth row (y 4300):
    // the GRADE label, its colon and its value.
    const BarcodeLabel dot = savedLabel(LabelLayout::Barcode3, QStringLiteral("."));
    for (const LabelText& t : dot.texts) {
        EXPECT_FALSE(t.at.y() == 4300 && t.at.x() < 4200) << t.text.toStdString();
    }
    EXPECT_EQ(dot.barcode.topLeft(), QPoint(4500, 4300)) << "the barcode stays in the fourth row";

    // An empty grade, unlike ".", keeps the label and colon and only leaves the value blank.
    const BarcodeLabel empty = savedLabel(LabelLayout::Barcode3, QString());
    int fourthRow = 0;
    for (const LabelText& t : empty.texts) {
        fourthRow += t.at.y() == 4300 && t.at.x() < 4200 ? 1 : 0;
    }
    EXPECT_EQ(fourthRow, 2) << "GRADE and its colon, with an empty value";
}

TEST(BarcodeLabel, NoSlipHeadingLeavesTheHeadingEmpty)
{
    // With empty heading strings no heading text is emitted at all, so the first text is the BOX
    // NO. label.
    const BarcodeLabel label =
        barcodeLabel(barcodeValuesOfSaved(test::savedBoxA124()), LabelLayout::Barcode4, QString(), QString());
    EXPECT_EQ(label.texts.front().text, QStringLiteral("BOX NO."));
}

TEST(BarcodeLabel, ThreeLabelsPrintAsThreeLandscapePagesOfOnePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const BarcodeLabel label = savedLabel(LabelLayout::Barcode5);
    printBarcodeLabels(printer, {label, label, label});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Matches "/Type /Page" followed by any character but "s", counting page objects and skipping
    // the "/Pages" tree node, so three labels must give three pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(page), 3);
    // printBarcodeLabels itself sets landscape on the printer it is given.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST(BarcodeLabel, WithoutAPrinterTheSavedLabelGoesToThePdfFileChosen)
{
    // Skipped on a machine with a default printer, since printSaved would send the label there
    // instead of asking for a PDF path.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a default printer; the label would be printed on it";
    }
    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    // The scripted dialog answers the file chooser with this path, which is where the PDF should
    // appear.
    dialogs.paths = {pdf};
    const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Barcode3, {});
    EXPECT_TRUE(o.ok()) << o.message.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST(Code39, TheSymbolIsFramedByStartAndStopCharacters)
{
    // Every Code 39 character is five bars and four spaces, three of them
    // wide; start and stop ("*") frame the text.
    const Code39Bars bars = code39Bars(QStringLiteral("A00000124"));
    // Nine characters plus the start and stop characters give 11, each with five bars: 55
    // rectangles.
    EXPECT_EQ(bars.bars.size(), (9u + 2u) * 5u);
    // An empty text and a character outside Code 39, such as é, both throw Error instead of giving
    // partial bars.
    EXPECT_THROW(code39Bars(QString()), Error);
    EXPECT_THROW(code39Bars(QStringLiteral("A\u00e9")), Error);
}
