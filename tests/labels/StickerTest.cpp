// Sticker sheets: the sheet against golden files, the counts, the
// refusals, and the five setting slots through the settings.

#include "labels/Stickers.h"
#include "support/Fixture.h"
#include "support/Golden.h"
#include "support/WorkDisk.h"

#include <QDir>

#include "common/Globals.h"
#include "common/Settings.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::labels;

namespace {

// Builds a run with running numbers from and to, leaving the layout at its defaults.
StickerRun numberedRun(const char* from, const char* to)
{
    StickerRun run;
    run.numbered = true;
    run.from = QString::fromLatin1(from);
    run.to = QString::fromLatin1(to);
    return run;
}

// Splits the sheet at each LF and strips a CR left at a line's end. The piece after the final LF
// is dropped, so a sheet ending in CRLF gives no empty last entry.
QList<QByteArray> sheetLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& l : lines) {
        l.chop(l.endsWith('\r') ? 1 : 0);
    }
    lines.removeLast();
    return lines;
}

} // namespace

TEST(StickerSheet, OneRowMatchesItsGoldenFile)
{
    // Numbers 1 to 6 fill one row at the default six across. The golden file is shared with the
    // screen test that types the same run.
    StickerRun run = numberedRun("1", "6");
    run.layout.texts[0] = QStringLiteral("AB");
    test::expectMatchesGolden(stickerSheet(run), QStringLiteral("labels/golden/sticker-one-row.txt"));
}

TEST(StickerSheet, SeveralRowsWithTheLastOnePartlyFilledMatchItsGoldenFile)
{
    StickerRun run = numberedRun("1", "13");
    // Thirteen numbers at six across need 3 rows, the last holding only number 13. Rows is set to
    // 1 to show that a numbered run ignores it, and fieldCount 2 leaves the "unused" texts out.
    run.layout.cellWidth = QStringLiteral("3");
    run.layout.space = QStringLiteral("2");
    run.layout.blankLines = QStringLiteral("1");
    run.layout.rows = QStringLiteral("1"); // a numbered run takes the rows its numbers need
    run.layout.pitch = StickerPitch::Condensed;
    run.layout.fieldCount = 2;
    run.layout.texts = {QStringLiteral("  AB  "), QStringLiteral("LONGTEXT"), QStringLiteral("unused"),
                        QStringLiteral("unused"), QStringLiteral("unused")};
    test::expectMatchesGolden(stickerSheet(run), QStringLiteral("labels/golden/sticker-three-rows.txt"));
}

TEST(StickerSheet, WithoutNumbersEveryCellOfEveryRowHoldsTheTexts)
{
    // Without numbers the texts repeat in every cell. fieldCount 3 prints three lines per row, so
    // FOUR and FIVE never appear and the " " text gives a line of blanks.
    StickerRun run;
    run.layout.columns = QStringLiteral("2");
    run.layout.rows = QStringLiteral("2");
    run.layout.space = QStringLiteral("1");
    run.layout.blankLines = QStringLiteral("0");
    run.layout.fieldCount = 3;
    run.layout.texts = {QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral(" "), QStringLiteral("FOUR"),
                        QStringLiteral("FIVE")};
    // Each line is two cells of the default cell width plus one space, 10 bytes. The first line is
    // 10 blanks, control bytes come before the first text line, and the last line holds the
    // closing control bytes.
    const QList<QByteArray> lines = sheetLines(stickerSheet(run));
    const QList<QByteArray> expected = {
        QByteArray(10, ' '),
        QByteArrayLiteral("\x12\x1bW \x1bM") + "ONE  ONE  ",
        "TWO  TWO  ",
        "          ",
        "", // "Blank Line" 0: one empty line between rows
        "ONE  ONE  ",
        "TWO  TWO  ",
        "          ",
        QByteArrayLiteral("\x1bP\f"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(StickerSheet, CellWidthZeroLeavesOnlyTheSeparators)
{
    StickerRun run;
    // With cell width 0 each cell is only its separator, 18 blanks in all across the default
    // columns, and AB is not printed.
    run.layout.cellWidth = QStringLiteral("0");
    run.layout.rows = QStringLiteral("1");
    run.layout.texts[0] = QStringLiteral("AB");
    const QList<QByteArray> lines = sheetLines(stickerSheet(run));
    // Three lines: the leading line, the single sticker row and the closing line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QByteArrayLiteral("\x12\x1bW \x1bM") + QByteArray(18, ' '));
}

TEST(StickerSheet, RunsThatCannotBePrintedAreRefused)
{
    // Takes the run by value, applies the change to its layout and returns the changed copy, so
    // each case starts from a default run.
    const auto with = [](StickerRun run, auto change) {
        change(run.layout);
        return run;
    };
    // Each case breaks one rule. To of 1000 needs four places in a cell of 3; To below From leaves
    // no sticker; columns must be 1 to 255, cell width 0 to 255 and rows 1 to 32767.
    const struct {
        const char* name;
        StickerRun run;
        const char* message;
    } cases[] = {
        {"a number wider than its cell",
         with(numberedRun("998", "1000"), [](StickerLayout& l) { l.cellWidth = QStringLiteral("3"); }),
         "The running number 1000 is wider than the sticker cell of 3 characters (Max Feild Lenth); nothing was "
         "printed."},
        {"To below From", numberedRun("5", "3"),
         "The last number (To) is below the first (Nos From): there is no sticker to print."},
        {"no columns", with(StickerRun{}, [](StickerLayout& l) { l.columns = QString(); }),
         "Enter the stickers across (Col) as a number from 1 to 255."},
        {"too many columns", with(StickerRun{}, [](StickerLayout& l) { l.columns = QStringLiteral("256"); }),
         "Enter the stickers across (Col) as a number from 1 to 255."},
        {"too wide a cell", with(StickerRun{}, [](StickerLayout& l) { l.cellWidth = QStringLiteral("300"); }),
         "Enter the Max Feild Lenth as a number from 0 to 255."},
        {"no rows", with(StickerRun{}, [](StickerLayout& l) { l.rows = QStringLiteral("0"); }),
         "Enter the sticker rows (Row) as a number from 1 to 32767."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entry points must refuse the same run: checkStickerRun reports the message, and
        // stickerSheet throws Error.
        const Outcome o = checkStickerRun(c.run);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
        EXPECT_THROW(stickerSheet(c.run), Error);
    }
}

TEST(StickerSheet, ARefusedRunWritesNoFile)
{
    test::TestDataFolder data;
    QString path;
    // 10000 needs five places, more than the default cell of 4, so the write fails and path is
    // left empty. A run that fits puts its file under the temp folder.
    EXPECT_FALSE(writeStickerSheet(numberedRun("1", "10000"), path).ok());
    EXPECT_TRUE(path.isEmpty());
    ASSERT_TRUE(writeStickerSheet(numberedRun("1", "6"), path).ok());
    EXPECT_TRUE(path.startsWith(globals().TempDir)) << path.toStdString();
}

// A sheet the work disk has no room for is told by its cause, and no part
// of its file is left in the work folder.
TEST(StickerSheet, ASheetThatCannotBeWrittenLeavesNoFile)
{
    test::TestDataFolder data;
    test::WorkDisk disk;
    // The test needs a disk it can fill; where none can be made, it is skipped with the reason.
    if (!disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    // With no room left, writing the sheet must throw.
    disk.leaveRoom(0);
    QString path;
    try {
        (void)writeStickerSheet(numberedRun("1", "6"), path);
        // Reached only if the write returned instead of throwing.
        ADD_FAILURE() << "written: " << path.toStdString();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot write a work file in %1: No space left on device")
                                   .arg(QDir::toNativeSeparators(disk.reportFolder())));
    }
    // Hidden files are listed too, so a partly written work file would also fail this check.
    EXPECT_EQ(QDir(disk.reportFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(StickerCount, NumberedRunsCountBothEndsAndFillTheirLastRowInPart)
{
    // Both ends count: 1 to 12 is 12 stickers, and 1 to 13 is 13.
    EXPECT_EQ(numberedStickerCount(QStringLiteral("1"), QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(numberedStickerCount(QStringLiteral("1"), QStringLiteral("13")), QStringLiteral("13"));
    // A numbered run rounds rows up, so 13 at six across is 3 rows holding all 13 stickers. An
    // unnumbered run keeps only full rows, so 13 gives 2 rows of 12 and 5 gives none. Empty
    // columns or a negative count give 0 rows and 0 stickers.
    const struct {
        bool numbered;
        const char* count;
        const char* columns;
        int rows;
        int stickers;
    } cases[] = {
        {true, "12", "6", 2, 12},  {true, "13", "6", 3, 13}, {false, "13", "6", 2, 12},
        {false, "5", "6", 0, 0},   {true, "13", "", 0, 0},   {true, "-4", "6", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " in " + c.columns);
        const StickerSize s = stickerSize(c.numbered, QString::fromLatin1(c.count), QString::fromLatin1(c.columns));
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.stickers, c.stickers);
    }
}

TEST(StickerSlots, ASlotNeverSavedLoadsTheDefaults)
{
    test::TestDataFolder data;
    // Slot 4 has never been saved here, so every field comes back as its default, with each text a
    // single space.
    const StickerLayout l = loadStickerSlot(4);
    EXPECT_EQ(l.space, QStringLiteral("3"));
    EXPECT_EQ(l.columns, QStringLiteral("6"));
    EXPECT_EQ(l.rows, QStringLiteral("12"));
    EXPECT_EQ(l.blankLines, QStringLiteral("3"));
    EXPECT_EQ(l.cellWidth, QStringLiteral("4"));
    EXPECT_EQ(l.pitch, StickerPitch::Normal);
    EXPECT_EQ(l.fieldCount, 1);
    for (const QString& t : l.texts) {
        EXPECT_EQ(t, QStringLiteral(" "));
    }
}

TEST(StickerSlots, ASavedSlotComesBackAsSavedAndLeavesTheOthersAlone)
{
    test::TestDataFolder data;
    StickerLayout l;
    l.space = QStringLiteral("2");
    l.columns = QStringLiteral("8");
    l.rows = QStringLiteral("10");
    l.blankLines = QStringLiteral("0");
    l.cellWidth = QStringLiteral("11");
    l.pitch = StickerPitch::Condensed;
    l.fieldCount = 3;
    // The texts include an empty one and one with padding spaces; both must come back unchanged.
    l.texts = {QStringLiteral("ABC TEXTILES"), QStringLiteral(" POY 150/48 "), QStringLiteral(""),
               QStringLiteral("line 4"), QStringLiteral("line 5")};
    saveStickerSlot(2, l);
    const StickerLayout back = loadStickerSlot(2);
    EXPECT_EQ(back.space, l.space);
    EXPECT_EQ(back.columns, l.columns);
    EXPECT_EQ(back.rows, l.rows);
    EXPECT_EQ(back.blankLines, l.blankLines);
    EXPECT_EQ(back.cellWidth, l.cellWidth);
    EXPECT_EQ(back.pitch, StickerPitch::Condensed);
    EXPECT_EQ(back.fieldCount, 3);
    EXPECT_EQ(back.texts, l.texts);
    // The column count is stored in the Sticker section under "2 Col", with the slot number
    // leading the field name.
    EXPECT_EQ(GetSetting(ExeSettingsAppName(), QStringLiteral("Sticker"), QStringLiteral("2 Col")),
              QStringLiteral("8"));
    // Slot 1 still loads the default 6 columns after slot 2 is saved.
    EXPECT_EQ(loadStickerSlot(1).columns, QStringLiteral("6")) << "slot 1 keeps its defaults";
}
