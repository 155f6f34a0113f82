#include "labels/BarcodeLabel.h"

#include "common/Runtime.h"
#include "data/Error.h"

namespace mb::labels {

namespace {

// The X positions of one grid and its rows' Y.
struct Grid {
    QPoint heading1;
    QPoint heading2;
    int leftColon;
    int leftValue;
    int rightColon;
    int rightValue;
    int rowY[4];
    QPoint warning;
    QPoint barcode;
    QRect frame[5]; // left, top, divider, right, bottom
};

constexpr int LeftCaptionX = 600;
constexpr int RightCaptionX = 4500;

// A bar of the frame between two points given as its opposite corners.
QRect bar(int x1, int y1, int x2, int y2)
{
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The frame of the standard grid spans X 370 to 8230, Y 1200 to 4935.
Grid standardGrid(bool slipHeading)
{
    Grid g{};
    g.heading1 = {1000, 250};
    g.heading2 = {2700, 700};
    g.leftColon = slipHeading ? 1950 : 2000;
    g.leftValue = slipHeading ? 2250 : 2200;
    g.rightColon = slipHeading ? 6250 : 6350;
    g.rightValue = 6550;
    for (int row = 0; row < 4; ++row) {
        g.rowY[row] = 1600 + 900 * row;
    }
    g.warning = {350, 5020};
    g.barcode = {RightCaptionX, 4300};
    g.frame[0] = bar(400, 1230, 370, 4935);
    g.frame[1] = bar(370, 1200, 8230, 1235);
    g.frame[2] = bar(4200, 1230, 4230, 4935);
    g.frame[3] = bar(8200, 1230, 8230, 4935);
    g.frame[4] = bar(370, 4900, 8200, 4935);
    return g;
}

// The compact grid: the slip heading at the left margin, the rows 365
// twips higher, the frame from Y 900 to 4700.
Grid compactGrid()
{
    constexpr int base = 3035 - 1800;
    Grid g{};
    g.heading1 = {600, 250};
    g.heading2 = {600, 700};
    g.leftColon = 2000;
    g.leftValue = 2200;
    g.rightColon = 1950 + 4500;
    g.rightValue = 6650;
    for (int row = 0; row < 4; ++row) {
        g.rowY[row] = base + 900 * row;
    }
    g.warning = {225, base + 3420};
    g.barcode = {RightCaptionX, g.rowY[3]};
    g.frame[0] = bar(400, 900, 370, 4700);
    g.frame[1] = bar(370, 900, 8230, 950);
    g.frame[2] = bar(4200, 900, 4230, 4700);
    g.frame[3] = bar(8200, 900, 8230, 4700);
    g.frame[4] = bar(370, 4695, 8200, 4650);
    return g;
}

// The bars: 20 twips a module (a narrow bar of 0.35 mm), 560 twips high, so
// that a nine-character box number stays inside the right half of the frame
// with a quiet zone of more than ten modules on each side.
constexpr int ModuleWidth = 20;
constexpr int BarHeight = 560;

QString storedBoxText(const BoxLabelValues& box)
{
    QString text = box.boxno;
    return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}

BarcodeLabelValues valuesOf(const BoxLabelValues& box, const QString& weightPicture)
{
    BarcodeLabelValues v;
    v.box = storedBoxText(box);
    v.lot = box.lot;
    v.denier = box.denier;
    v.grade = box.grade;
    v.spools = box.spools;
    v.grossWeight = Format(box.grossWeight, weightPicture);
    v.netWeight = Format(box.netWeight, weightPicture);
    return v;
}

} // namespace

BarcodeLabelValues barcodeValuesOfSaved(const BoxLabelValues& box)
{
    return valuesOf(box, QStringLiteral("0.000###"));
}

BarcodeLabelValues barcodeValuesOfStored(const BoxLabelValues& box)
{
    return valuesOf(box, QStringLiteral("0.000"));
}

BarcodeLabel barcodeLabel(const BarcodeLabelValues& v, LabelLayout layout, const QString& slipHeader1,
                          const QString& slipHeader2)
{
    if (isTextLayout(layout)) {
        throw Error(QStringLiteral("Layout %1 is a text label, not a barcode label.")
                        .arg(static_cast<int>(layout) + 1));
    }
    const Grid g = layout == LabelLayout::Barcode4 ? compactGrid() : standardGrid(layout == LabelLayout::Barcode5);
    const bool fixedHeading = layout == LabelLayout::Barcode3;

    BarcodeLabel label;
    const auto put = [&label](const QString& text, QPoint at, LabelFont font) {
        if (!text.isEmpty()) {
            label.texts.push_back({text, at, font});
        }
    };
    put(fixedHeading ? QStringLiteral("POLYESTER TEXTURISED YARN") : slipHeader1, g.heading1, LabelFont::Heading);
    put(fixedHeading ? QStringLiteral("MADE IN INDIA") : slipHeader2, g.heading2, LabelFont::Heading);

    // A grade of "." means the box has no grade row: caption, colon and
    // value all stay empty.
    const bool gradeRow = v.grade != QLatin1String(".");
    const QString leftCaptions[4] = {QStringLiteral("BOX NO."), QStringLiteral("DENIER"), QStringLiteral("LOT NO."),
                                     gradeRow ? QStringLiteral("GRADE") : QString()};
    const QString leftValues[4] = {v.box, v.denier, v.lot, gradeRow ? v.grade : QString()};
    const QString rightCaptions[3] = {QStringLiteral("GROSS WT."), QStringLiteral("NET WT."), QStringLiteral("UNIT")};
    const QString rightValues[3] = {v.grossWeight, v.netWeight, v.spools};
    const QString colon = QStringLiteral(":");
    for (int row = 0; row < 4; ++row) {
        put(leftCaptions[row], {LeftCaptionX, g.rowY[row]}, LabelFont::Grid);
    }
    for (int row = 0; row < 4; ++row) {
        put(leftCaptions[row].isEmpty() ? QString() : colon, {g.leftColon, g.rowY[row]}, LabelFont::Grid);
    }
    for (int row = 0; row < 4; ++row) {
        put(leftValues[row], {g.leftValue, g.rowY[row]}, LabelFont::Grid);
    }
    for (int row = 0; row < 3; ++row) {
        put(rightCaptions[row], {RightCaptionX, g.rowY[row]}, LabelFont::Grid);
    }
    for (int row = 0; row < 3; ++row) {
        put(colon, {g.rightColon, g.rowY[row]}, LabelFont::Grid);
    }
    for (int row = 0; row < 3; ++row) {
        put(rightValues[row], {g.rightValue, g.rowY[row]}, LabelFont::Grid);
    }
    put(QStringLiteral("PLEASE DON'T MIX THIS PRODUCT WITH OTHER LOT"), g.warning, LabelFont::Warning);

    label.bars = code39Bars(v.box);
    label.moduleWidth = ModuleWidth;
    label.barcode = QRect(g.barcode, QSize(label.bars.modules * ModuleWidth, BarHeight));
    label.frame.assign(std::begin(g.frame), std::end(g.frame));
    return label;
}

} // namespace mb::labels
