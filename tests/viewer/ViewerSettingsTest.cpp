// The viewer's settings: defaults, the tear-count encoding and colours.

#include "common/Settings.h"
#include "viewer/ViewerSettings.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::viewer;

namespace {

// Settings are read and saved under this per-test name.
class ViewerSettingsTest : public ::testing::Test {
protected:
    // Each test its own settings name, so that nothing carries over.
    QString app = QStringLiteral("ABC TEXTILES ") +
                  QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace

TEST_F(ViewerSettingsTest, DefaultsWithoutStoredValues)
{
    const ViewerSettings s = readViewerSettings(app);
    // Colours are stored with red in the low byte and blue in the third byte, so 8388608 is blue
    // 128, 128 is red 128, and 8388736 is both.
    EXPECT_EQ(s.doubleColour, 8388608u);
    EXPECT_EQ(s.boldColour, 128u);
    EXPECT_EQ(s.condensedColour, 8388736u);
    EXPECT_EQ(s.backColour, 16777215u);
    EXPECT_EQ(s.searchColour, 33023u);
    EXPECT_TRUE(s.searchBold);
    EXPECT_FALSE(s.minusOneLine);
    EXPECT_EQ(s.highlightColour, 255u);
    EXPECT_FALSE(s.highlightBold);
    EXPECT_EQ(s.tearIn, 0);
    EXPECT_EQ(s.tearOut, 0);
    EXPECT_FALSE(s.windowsMode);
}

TEST_F(ViewerSettingsTest, TearCountEncoding)
{
    // Each count is written as two digits with a leading zero, the "in" count first.
    EXPECT_EQ(encodeTearCounts(6, 10), QStringLiteral("0610"));
    EXPECT_EQ(encodeTearCounts(3, 0), QStringLiteral("0300"));
    struct Case {
        const char* stored;
        int in;
        int out;
    };
    // "0" and the empty string both read as 0 and 0. Stored "9999" reads the same as "1725", that
    // is 17 and 25.
    for (const Case& c : std::vector<Case>{{"0610", 6, 10}, {"0", 0, 0}, {"", 0, 0}, {"1725", 17, 25},
                                           {"9999", 17, 25}, {"0300", 3, 0}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(decodeTearCounts(QString::fromLatin1(c.stored)), std::make_pair(c.in, c.out));
    }
}

TEST_F(ViewerSettingsTest, SavedValuesComeBack)
{
    ViewerSettings s;
    s.doubleColour = colourNumber(1, 2, 3);
    s.boldColour = 0;
    s.searchBold = false;
    saveColourSettings(app, s);
    saveTearCounts(app, 6, 10);
    saveWindowsMode(app, true);
    saveHighlightBold(app, true);
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("Ttt")), QStringLiteral("0610"));
    // The double colour is stored under "BBold": colourNumber(1, 2, 3) is 1 + 2·256 + 3·65536 =
    // 197121.
    EXPECT_EQ(GetSetting(app, ReportViewSection, QStringLiteral("BBold")), QStringLiteral("197121"));
    const ViewerSettings r = readViewerSettings(app);
    EXPECT_EQ(r.doubleColour, colourNumber(1, 2, 3));
    EXPECT_EQ(r.boldColour, 0u);
    EXPECT_FALSE(r.searchBold);
    EXPECT_EQ(r.tearIn, 6);
    EXPECT_EQ(r.tearOut, 10);
    EXPECT_TRUE(r.windowsMode);
    EXPECT_TRUE(r.highlightBold);
}

TEST_F(ViewerSettingsTest, UnusableColourFallsBackToItsDefault)
{
    SaveSetting(app, ReportViewSection, QStringLiteral("Bold"), QStringLiteral("red"));
    // A stored value that is not a number ("red") and this large value each make
    // readViewerSettings return that colour's default.
    SaveSetting(app, ReportViewSection, QStringLiteral("BBold"), QStringLiteral("2147483653")); // a system colour
    const ViewerSettings s = readViewerSettings(app);
    EXPECT_EQ(s.boldColour, 128u);
    EXPECT_EQ(s.doubleColour, 8388608u);
}

TEST_F(ViewerSettingsTest, ColourComponents)
{
    // 33023 = 255 + 128·256, which gives red 255, green 128 and blue 0.
    EXPECT_EQ(RgbR(33023), 255);
    EXPECT_EQ(RgbG(33023), 128);
    EXPECT_EQ(RgbB(33023), 0);
    EXPECT_EQ(RgbB(8388736), 128);
    EXPECT_EQ(RgbR(8388736), 128);
    EXPECT_EQ(colourNumber(255, 255, 255), 16777215u);
}
