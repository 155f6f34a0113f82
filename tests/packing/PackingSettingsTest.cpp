// What the packing screen remembers, and the label headings of slip.txt.

#include "common/Globals.h"
#include "common/Settings.h"
#include "packing/PackingSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::packing;

// Checks how the packing screen's remembered settings are read and written, and how the two
// heading lines are read from slip.txt. The tear-line cases check that a "Ttt" value is split into
// an in number and an out number: "1210" gives 12 and 10, and the single digit "5" gives 50 and 5.
// The settings tests write through SaveSetting and DeleteSetting, then read the result back with
// readPackingSettings. Each settings test calls resetGlobals first and last, so the company and
// app names it sets do not carry into other tests.
TEST(PackingSettings, TearLinesAreTwoDigitsEach)
{
    struct Case {
        const char* ttt;
        int in;
        int out;
    };
    const Case cases[] = {{"0306", 3, 6}, {"0", 0, 0}, {"", 0, 0}, {"1210", 12, 10}, {"5", 50, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ttt);
        const TearLines t = tearLinesOf(QString::fromLatin1(c.ttt));
        EXPECT_EQ(t.in, c.in);
        EXPECT_EQ(t.out, c.out);
    }
}

TEST(PackingSettings, TheTubeWeightAndTheLayoutAreRemembered)
{
    resetGlobals();
    globals().CompanyName = QStringLiteral("ABC TEXTILES");
    globals().SettingsAppName = QStringLiteral("ABC TEXTILES001");
    // Both the "Packing" and "Pack" groups are removed so the read below sees only defaults: a
    // tube weight of "0" and layout 0.
    DeleteSetting(ExeSettingsAppName(), QStringLiteral("Packing"));
    DeleteSetting(ExeSettingsAppName(), QStringLiteral("Pack"));
    PackingSettings s = readPackingSettings();
    EXPECT_EQ(s.tubeWeight, QStringLiteral("0"));
    EXPECT_EQ(s.labelLayout, 0);

    // rememberTubeWeight returns false when the new value equals the old one numerically, so
    // "0.000" against "0" counts as unchanged. It returns true only when the weight really
    // changes.
    EXPECT_FALSE(rememberTubeWeight(QStringLiteral("0.000"), QStringLiteral("0")));
    EXPECT_FALSE(rememberTubeWeight(QStringLiteral("0.210"), QStringLiteral("0.210")));
    EXPECT_TRUE(rememberTubeWeight(QStringLiteral("0.150"), QStringLiteral("0.210")));
    rememberLabelLayout(4);
    // The tear lines are read from the "ReportView" group under SettingsAppName, not from the
    // executable's own settings name.
    SaveSetting(globals().SettingsAppName, QStringLiteral("ReportView"), QStringLiteral("Ttt"), QStringLiteral("0306"));
    s = readPackingSettings();
    EXPECT_EQ(s.tubeWeight, QStringLiteral("0.150"));
    EXPECT_EQ(s.labelLayout, 4);
    EXPECT_EQ(s.tearIn, 3);
    EXPECT_EQ(s.tearOut, 6);
    resetGlobals();
}

// A layout setting too large for any number (edited by hand) gives the
// nearest layout, never an undefined conversion.
TEST(PackingSettings, ALayoutSettingBeyondAnyNumberIsTheNearestLayout)
{
    resetGlobals();
    globals().CompanyName = QStringLiteral("ABC TEXTILES");
    globals().SettingsAppName = QStringLiteral("ABC TEXTILES001");
    const struct {
        const char* stored;
        int layout;
    } cases[] = {{"1e400", 5}, {"-1e400", 0}, {"99999999999", 5}, {"3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SaveSetting(ExeSettingsAppName(), QStringLiteral("Pack"), QStringLiteral("slipPrint"),
                    QString::fromLatin1(c.stored));
        EXPECT_EQ(readPackingSettings().labelLayout, c.layout);
    }
    // The stored "slipPrint" is removed so it does not change the layout other tests read.
    DeleteSetting(ExeSettingsAppName(), QStringLiteral("Pack"));
    resetGlobals();
}

TEST(PackingSettings, SlipTxtGivesTheTwoHeadingLines)
{
    QTemporaryDir dir;
    // A directory without slip.txt gives no headings at all, rather than empty ones.
    EXPECT_FALSE(readSlipHeadings(dir.path()));
    auto write = [&](const QByteArray& bytes) {
        QFile f(dir.filePath(QStringLiteral("slip.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // CRLF endings are stripped and only the first two lines are used; the third is ignored.
    write("ABC TEXTILES\r\nSURAT\r\nthird line\r\n");
    auto h = readSlipHeadings(dir.path());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->line1, QStringLiteral("ABC TEXTILES"));
    EXPECT_EQ(h->line2, QStringLiteral("SURAT"));

    // A single line with no line ending still fills line1, and line2 stays empty.
    write("ONLY ONE");
    h = readSlipHeadings(dir.path());
    EXPECT_EQ(h->line1, QStringLiteral("ONLY ONE"));
    EXPECT_EQ(h->line2, QString());

    write("CAF\xC9 \xA9\n");
    EXPECT_EQ(readSlipHeadings(dir.path())->line1, QStringLiteral("CAF\u00C9 \u00A9"));
    // Not UTF-8: the Windows ANSI code page, as the office's editors write it.
    write("D\x92SOUZA \x80\n");
    EXPECT_EQ(readSlipHeadings(dir.path())->line1, QStringLiteral("D\u2019SOUZA \u20AC"));
}
