#pragma once
// What the packing screen remembers per user, and the heading lines of the
// barcode labels from the file slip.txt in the data folder.
//
// Settings (common/Settings.h): under ExeSettingsAppName(), section
// "Packing" key "tubeWt" (the tube weight as the field shows it, default
// "0") and section "Pack" key "slipPrint" (the label layout 0 to 5,
// default 0); under the company's SettingsAppName, section "ReportView"
// key "Ttt" (tear-in lines in two digits, then tear-out lines in two
// digits, written by the report viewer).

#include <QString>
#include <optional>

namespace mb::packing {

struct PackingSettings {
    QString tubeWeight = QStringLiteral("0");
    int labelLayout = 0; // 0 to 5: the options "1" to "6"
    int tearIn = 0;
    int tearOut = 0;
};

PackingSettings readPackingSettings();

// Remembers the tube weight as the field shows it once it is left, when it
// is not 0 and differs from `remembered` (the weight the screen started
// with); returns whether it was written.
bool rememberTubeWeight(const QString& shown, const QString& remembered);
void rememberLabelLayout(int layout);

// Tear-in and tear-out lines of a "Ttt" setting: "0306" gives 3 and 6;
// "0" (or no setting) 0 and 0.
struct TearLines {
    int in = 0;
    int out = 0;
};
TearLines tearLinesOf(const QString& ttt);

// The first two lines of `folder`/slip.txt (a missing second line is
// empty); nullopt when the file is not there or cannot be read. The file
// is read as UTF-8, or in the report files' code page (cp1252) when it is
// not valid UTF-8.
struct SlipHeadings {
    QString line1;
    QString line2;
};
std::optional<SlipHeadings> readSlipHeadings(const QString& folder);

} // namespace mb::packing
