// The sticker screen offscreen: a slot's layout shown, the running numbers
// typed, the sheet written and shown in the viewer, a slot saved and
// loaded again, a refused run told.

#include "labels/screens/Frm0010Sticker.h"
#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/ScriptedDialogs.h"

#include "common/Globals.h"
#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "common/screens/Atext.h"
#include "viewer/screens/FrmReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace mb;
using namespace mb::labels;

namespace {

// Each test builds its own screen. gtest constructs the fixture anew for each test, so every test
// gets a fresh data folder and fresh scripted dialogs. dialogs.asked records each message the
// screen would have shown.
class StickerScreen : public ::testing::Test {
protected:
    // Closes every report viewer still open and lets pending events run. This keeps viewers() in
    // the next test, or in the next case of a loop that calls this directly, from counting a
    // viewer left over from earlier.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<viewer::FrmReport*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
    }

    // Counts only visible viewers, so a viewer widget that exists but has been closed is not
    // counted.
    int viewers() const
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += qobject_cast<viewer::FrmReport*>(w) && w->isVisible() ? 1 : 0;
        }
        return n;
    }

    test::TestDataFolder data;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(StickerScreen, OpensOnSlotOneWithItsLayoutAndTheLayoutFrameHidden)
{
    Frm0010Sticker s;
    s.show();
    // Slot 1 opens with the default layout: 6 across, 12 rows, one field and Normal pitch. The
    // chosen field option is the one shown in bold.
    EXPECT_TRUE(s.OPss[0]->isChecked());
    EXPECT_FALSE(s.Frame1->isVisible());
    EXPECT_EQ(s.TxCol->text(), QStringLiteral("6"));
    EXPECT_EQ(s.TxRow->text(), QStringLiteral("12"));
    EXPECT_TRUE(s.OPF[0]->isChecked());
    EXPECT_TRUE(s.OPF[0]->font().bold());
    EXPECT_TRUE(s.Op[0]->isChecked());
    // This button opens the layout frame, which starts hidden.
    s.JeweledButton1->click();
    EXPECT_TRUE(s.Frame1->isVisible());
}

TEST_F(StickerScreen, NumbersTypedGiveTheCountRowsAndStickersAndShowTheSheet)
{
    Frm0010Sticker s;
    s.show();
    QTest::keyClicks(s.Atxt[0]->textBox(), QStringLiteral("AB"));
    // Check1 turns on running numbers, and the count box becomes read-only.
    s.Check1->click();
    EXPECT_TRUE(s.TxNos->isReadOnly());
    QTest::keyClicks(s.Text1, QStringLiteral("1x"));
    QTest::keyClicks(s.Text2, QStringLiteral("6"));
    // Only the digit of "1x" reaches From. From 1 to To 6 gives a count of 6, which at 6 across
    // fills one row of 6 stickers.
    EXPECT_EQ(s.Text1->text(), QStringLiteral("1")) << "digits only";
    EXPECT_EQ(s.TxNos->text(), QStringLiteral("6"));
    EXPECT_EQ(s.TxRow->text(), QStringLiteral("1"));
    EXPECT_EQ(s.lb2->text(), QStringLiteral("6"));

    // The same run built by StickerSheet.OneRowMatchesItsGoldenFile (text AB, numbers 1 to 6) is
    // compared against the same golden file. No message may be asked, and one viewer must open.
    s.JBshow->click();
    EXPECT_TRUE(dialogs.asked.empty());
    test::expectMatchesGolden(readReportBytes(globals().ReportFile),
                              QStringLiteral("labels/golden/sticker-one-row.txt"));
    EXPECT_EQ(viewers(), 1);
}

TEST_F(StickerScreen, ASavedSlotIsLoadedAgainByItsButton)
{
    {
        // The first screen is destroyed at the end of this block, so the second screen can only
        // see slot 3 through what CmdSave stored.
        Frm0010Sticker s;
        s.show();
        s.OPss[2]->click();
        s.TxCol->setText(QStringLiteral("4"));
        s.TxMaxFLenth->setText(QStringLiteral("10"));
        s.OPF[2]->click();
        s.Op[1]->click();
        s.Atxt[1]->setText(QStringLiteral("POY 150/48"));
        s.CmdSave->click();
    }
    Frm0010Sticker s;
    s.show();
    // A new screen opens on slot 1, untouched by the save; selecting slot 3 then loads what was
    // saved.
    EXPECT_EQ(s.TxCol->text(), QStringLiteral("6")) << "slot 1 as it was";
    s.OPss[2]->click();
    EXPECT_EQ(s.TxCol->text(), QStringLiteral("4"));
    EXPECT_EQ(s.TxMaxFLenth->text(), QStringLiteral("10"));
    EXPECT_TRUE(s.OPF[2]->isChecked());
    EXPECT_TRUE(s.OPF[2]->font().bold());
    // Bold follows the loaded field option, so the option that was bold for slot 1 loses it.
    EXPECT_FALSE(s.OPF[0]->font().bold());
    EXPECT_TRUE(s.Op[1]->isChecked());
    EXPECT_EQ(s.Atxt[1]->Text(), QStringLiteral("POY 150/48"));
}

TEST_F(StickerScreen, ANumberWiderThanItsCellIsRefusedAndNothingIsShown)
{
    Frm0010Sticker s;
    s.show();
    // A cell width of 3 fits 995 to 999, but 1000 needs four places, so the whole run is refused.
    s.Check1->click();
    s.TxMaxFLenth->setText(QStringLiteral("3"));
    s.Text1->setText(QStringLiteral("995"));
    s.Text2->setText(QStringLiteral("1000"));
    // Cleared first so the emptiness check below shows that nothing was written by this run.
    globals().ReportFile.clear();
    s.JBshow->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text,
              QStringLiteral("The running number 1000 is wider than the sticker cell of 3 characters (Max Feild "
                             "Lenth); nothing was printed."));
    EXPECT_TRUE(globals().ReportFile.isEmpty());
    EXPECT_EQ(viewers(), 0);
}

// The pitch options and the field-count options are two groups of their
// own: a click in one leaves one option of each selected, and the sheet
// comes out in the pitch the screen shows (its first sticker line starts
// with SI when condensed, with the elite strings when normal).
TEST_F(StickerScreen, OneOptionOfEachGroupIsSelectedAndTheSheetTakesThePitchShown)
{
    // pitchShown indexes Op. The other pitch option, 1 - pitchShown, must be off.
    const struct {
        const char* name;
        std::vector<int> pitchClicks; // 0 Normal, 1 Cond., in order
        int pitchShown;
    } cases[] = {
        {"Cond. clicked", {1}, 1},
        {"Cond. then Normal", {1, 0}, 0},
        {"Normal, Cond., Normal", {0, 1, 0}, 0},
        {"Normal then Cond.", {0, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frm0010Sticker s;
        s.show();
        // Slot 2 is chosen and the layout frame opened. Two fields are selected before the pitch
        // clicks, so the field group can be checked to stay untouched by them.
        s.OPss[1]->click();
        s.JeweledButton1->click();
        ASSERT_TRUE(s.Op[0]->isChecked()) << "slot 2 shows Normal";
        s.OPF[1]->click();
        for (const int i : c.pitchClicks) {
            s.Op[i]->click();
        }
        EXPECT_TRUE(s.Op[c.pitchShown]->isChecked());
        EXPECT_FALSE(s.Op[1 - c.pitchShown]->isChecked());
        for (int i = 0; i < 5; ++i) {
            // Of the five field options only the second, index 1, stays checked.
            EXPECT_EQ(s.OPF[i]->isChecked(), i == 1) << "field option " << i + 1;
        }

        globals().ReportFile.clear();
        s.JBshow->click();
        EXPECT_TRUE(dialogs.asked.empty());
        const QByteArray sheet = readReportBytes(globals().ReportFile);
        // The first sticker line starts after the first CRLF. On failure its first 8 bytes are
        // printed in hex.
        const QByteArray firstSticker = sheet.mid(sheet.indexOf("\r\n") + 2);
        EXPECT_TRUE(firstSticker.startsWith(c.pitchShown == 1 ? PrtCondensedOn : PrtElite))
            << firstSticker.left(8).toHex().constData();
        // Called here so this case's viewer is closed before the next case runs.
        TearDown();
    }
}
