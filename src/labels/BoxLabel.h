#pragma once
// The label of a packed box: its values, its six layouts and the printing
// options of the packing screen. Three layouts are text labels sent raw to a
// dot-matrix or label printer (TextLabel.h), three are barcode labels drawn
// on a page printer (BarcodeLabel.h).

#include <QDate>
#include <QString>

namespace mb::labels {

// The layout options of the packing screen, by their index (captions "1" to
// "6").
enum class LabelLayout {
    Text1 = 0,    // text label "1"
    Text2 = 1,    // text label "2": series and eight digits, "Marge :", "Twist :"
    Barcode3 = 2, // barcode label, the fixed heading
    Barcode4 = 3, // barcode label, the slip heading at the left margin, compact grid
    Barcode5 = 4, // barcode label, the slip heading where the fixed one stands
    Text6 = 5,    // text label "6", all bold, with the three names
};

// The layout of an option index; indexes outside 0 to 5 give layout "1",
// the choice of a screen that has no stored choice.
LabelLayout labelLayoutOfIndex(int index);
bool isTextLayout(LabelLayout layout);

// The values a box label shows. Every value is text as the packing screen's
// control or grid cell holds it (or as the stored column reads, for a
// reprint); weights are formatted only when a label is written.
struct BoxLabelValues {
    QString boxno;      // the stored box number: series letter and eight digits (A00000124)
    QString series;     // the series letter as typed (A)
    QString boxNumber;  // the box number as typed in the grid (124)
    QString lot;
    QString denier;
    QString grade;      // "." on a barcode label: no grade row
    QString twist;      // S or Z
    QString spools;
    QString grossWeight; // kg
    QString tareWeight;  // kg
    QString netWeight;   // kg
    bool plasticTube = true; // else a paper tube
    QDate packingDate;
    QString preparedBy;
    QString weighedBy;
    QString checkedBy;
    QString tubeColour;  // of a paper tube
};

// How a label goes out, as the packing screen is set.
struct LabelSettings {
    bool printApi = false; // "Print API": the text label framed by the printer set-up (PrintFile)
    int tearIn = 0;        // reverse feeds before a text label on the "Print API" road
    int tearOut = 0;       // blank lines after it
    QString printer;       // the printer (CUPS queue); empty: labelPrinterOf() decides
    QString slipHeader1;   // heading lines of the barcode layouts "4" and "5"
    QString slipHeader2;
};

} // namespace mb::labels
