/*
 * Reads and writes what the packing screen remembers, and reads the label headings file.
 * readPackingSettings gathers the tube weight, the label layout and the report viewer's tear lines
 * in one pass. The remember functions write back under the same sections and keys the reader uses,
 * so what one opening saves, the next one reads. readSlipHeadings falls back to the report code
 * page when slip.txt is not UTF-8.
 */
#include "packing/PackingSettings.h"

#include "common/Globals.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/Settings.h"
#include "common/WholeNumbers.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace mb::packing {

namespace {

const QString PackingSection = QStringLiteral("Packing");
const QString TubeKey = QStringLiteral("tubeWt");
const QString PackSection = QStringLiteral("Pack");
const QString LayoutKey = QStringLiteral("slipPrint");

// Six label layouts.
constexpr int LastLayout = 5;

} // namespace

PackingSettings readPackingSettings()
{
    PackingSettings s;
    s.tubeWeight = GetSetting(ExeSettingsAppName(), PackingSection, TubeKey, QStringLiteral("0"));
    const int layout = ValInt(GetSetting(ExeSettingsAppName(), PackSection, LayoutKey, QStringLiteral("0")));
    // A stored layout outside 0 to 5 is clamped, so one of the six options always gets checked: 9
    // reads as 5.
    s.labelLayout = std::clamp(layout, 0, LastLayout);
    const TearLines tear =
        tearLinesOf(GetSetting(globals().SettingsAppName, QStringLiteral("ReportView"), QStringLiteral("Ttt"),
                               QStringLiteral("0")));
    s.tearIn = tear.in;
    s.tearOut = tear.out;
    return s;
}

bool rememberTubeWeight(const QString& shown, const QString& remembered)
{
    // A weight that reads as zero, "0.000" included, is never written, so the remembered weight is
    // not wiped.
    if (Val(shown) == 0 || shown == remembered) {
        return false;
    }
    SaveSetting(ExeSettingsAppName(), PackingSection, TubeKey, shown);
    return true;
}

void rememberLabelLayout(int layout)
{
    SaveSetting(ExeSettingsAppName(), PackSection, LayoutKey, QString::number(std::clamp(layout, 0, LastLayout)));
}

TearLines tearLinesOf(const QString& ttt)
{
    // Padding both ends keeps each half two characters long for short text: "0" gives "000", so
    // both halves read "00", which gives 0.
    const QString padded = ttt + QStringLiteral("00");
    const QString framed = QStringLiteral("00") + ttt;
    return {ValInt(padded.left(2)), ValInt(framed.right(2))};
}

std::optional<SlipHeadings> readSlipHeadings(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("slip.txt")));
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = reportText(bytes);
    }
    // Carriage returns are dropped, so CRLF lines carry no trailing return into the headings.
    text.remove(QLatin1Char('\r'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    return SlipHeadings{lines.value(0), lines.value(1)};
}

} // namespace mb::packing
