// The box range of a reprint (parsed, bound, whole box numbers compared)
// and the jobs of the label printing: a label just saved, a reprint as one
// job, a range without boxes.

#include "../packing/ManyBoxes.h"
#include "labels/BoxReprint.h"
#include "labels/LabelJob.h"
#include "labels/LabelData.h"
#include "labels/TextLabel.h"
#include "labels/screens/LabelPrinting.h"
#include "support/FileSizeLimit.h"
#include "support/WorkDisk.h"
#include "support/Golden.h"
#include "common/ReportFile.h"
#include "common/Settings.h"
#include "support/StatementSteps.h"
#include "viewer/RecordingQueues.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace mb;
using namespace mb::labels;

namespace {

// Reduces the boxes to their box numbers in the order they came back, so a test checks both which
// boxes were chosen and their order with one QStringList comparison.
QStringList boxNumbers(const std::vector<BoxLabelValues>& boxes)
{
    QStringList out;
    for (const BoxLabelValues& b : boxes) {
        out << b.boxno;
    }
    return out;
}

// Each test gets a fresh PackedBoxes, with company 001 open and an empty packed-box table, and
// adds only the rows it needs.
class Reprint : public ::testing::Test {
protected:
    test::PackedBoxes boxes;
};

} // namespace

// Each row pairs a range with the field checkBoxRange should flag and its message; a valid range
// gives BoxRangeField::None and an empty message. An empty To is accepted as one box, and the
// series may be lower case. From "00000005" (eight digits) passes, while "123456789" (nine) is
// refused on From.
TEST(BoxRangeCheck, SeriesAndNumbersAreParsed)
{
    const struct {
        const char* name;
        BoxRange range;
        BoxRangeField field;
        const char* message;
    } cases[] = {
        {"no series", {"", "5", ""}, BoxRangeField::Series, "Enter the Series"},
        {"blank series", {" ", "5", ""}, BoxRangeField::Series, "Enter the Series"},
        {"two letters", {"AB", "5", ""}, BoxRangeField::Series, "Enter the Series"},
        {"no From", {"A", "", "9"}, BoxRangeField::From, "Enter Valid Box"},
        {"From not a number", {"A", "5x", ""}, BoxRangeField::From, "Enter Valid Box"},
        {"From of nine digits", {"A", "123456789", ""}, BoxRangeField::From, "Enter Valid Box"},
        {"To not a number", {"A", "5", "9-"}, BoxRangeField::To, "Enter Valid Box"},
        {"one box", {"A", "5", ""}, BoxRangeField::None, ""},
        {"a range", {"a", "00000005", "12"}, BoxRangeField::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the flagged field and the message text are compared, so a right message on the
        // wrong field still fails.
        const BoxRangeCheck check = checkBoxRange(c.range);
        EXPECT_EQ(check.field, c.field);
        EXPECT_EQ(check.message, QString::fromLatin1(c.message));
    }
}

// The table holds A00000010 to A00000012, A01000011, B00000011, A00000005 and A01000005. Asking
// for 5 must return only A00000005: A01000005 ends in the same six digits, so only a comparison of
// the whole number after the series leaves it out. The other million, 1000000 to 1999999, picks
// A01000005 and A01000011 and never B00000011. From above To gives no boxes rather than a swapped
// range, and a quote as the series gives none.
TEST_F(Reprint, SelectsTheWholeBoxNumbersOfTheSeriesInOrder)
{
    boxes.addRangeOfThree();
    boxes.add({.boxno = QStringLiteral("A00000005")});
    boxes.add({.boxno = QStringLiteral("A01000005")});
    const struct {
        const char* name;
        BoxRange range;
        QStringList expected;
    } cases[] = {
        {"range", {"A", "10", "12"}, {"A00000010", "A00000011", "A00000012"}},
        {"one box, not its namesake of another million", {"A", "5", ""}, {"A00000005"}},
        {"lower-case series", {"a", "11", "11"}, {"A00000011"}},
        {"the other million", {"A", "1000000", "1999999"}, {"A01000005", "A01000011"}},
        {"From above To", {"A", "5", "3"}, {}},
        {"a quote as series", {"'", "5", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected lists are in ascending box number, so the selection must come back sorted,
        // not in insertion order.
        EXPECT_EQ(boxNumbers(selectReprintBoxes(boxes.data.company(), c.range)), c.expected);
    }
}

// The row has denno null, nm1 "RAVI", merge "F", and nm2 and pcolor null. It maps to an empty
// denier, weighedBy and tubeColour, preparedBy "RAVI", and plasticTube false. Spools "24" come
// from the fixed cops value, the series from the box number's first letter, and the packing date
// from entdt.
TEST_F(Reprint, RowsBecomeLabelValuesWithNullsEmpty)
{
    boxes.add({.boxno = QStringLiteral("A00000124"), .grwt = 149.62, .trwt = 24.1234567, .ntwt = 125.5,
               .merge = QStringLiteral("F"), .denno = QVariant(), .nm1 = QStringLiteral("RAVI")});
    const auto found = selectReprintBoxes(boxes.data.company(), {"A", "124", ""});
    ASSERT_EQ(found.size(), 1u);
    const BoxLabelValues& b = found[0];
    EXPECT_EQ(b.series, QStringLiteral("A"));
    EXPECT_EQ(b.grossWeight, QStringLiteral("149.62"));
    // The tare keeps all seven decimals of 24.1234567, so the stored double is not rounded on its
    // way to text.
    EXPECT_EQ(b.tareWeight, QStringLiteral("24.1234567"));
    EXPECT_EQ(b.spools, QStringLiteral("24"));
    EXPECT_EQ(b.denier, QString());
    EXPECT_EQ(b.preparedBy, QStringLiteral("RAVI"));
    EXPECT_EQ(b.weighedBy, QString());
    EXPECT_EQ(b.tubeColour, QString());
    EXPECT_FALSE(b.plasticTube);
    EXPECT_EQ(b.packingDate, QDate(2026, 4, 15));
}

// With 4000 boxes stored, the limit is 4000 / 4 = 1000 statement steps for four boxes. A scan of
// every row would pass that limit, so the range must be read through the box-number key. The
// series "b" in lower case still finds B00001998 to B00002001.
TEST_F(Reprint, TheRangeIsReadAlongTheBoxNumbersKey)
{
    const int count = 4000;
    test::insertManyBoxes(boxes.data.company(), count);
    std::vector<BoxLabelValues> found;
    const qint64 steps = test::statementSteps(boxes.data.company(), [&] {
        found = selectReprintBoxes(boxes.data.company(), {"b", "1998", "2001"});
    });
    EXPECT_EQ(boxNumbers(found), QStringList({"B00001998", "B00001999", "B00002000", "B00002001"}));
    EXPECT_LT(steps, count / 4) << "the boxes of the range, not every box";
}

TEST_F(Reprint, ABlankInAStoredBoxNumberCountsAsZero)
{
    // A blank in the stored number reads as a zero digit, so "A 0000124" answers a request for box
    // 124.
    boxes.add({.boxno = QStringLiteral("A 0000124")});
    EXPECT_EQ(boxNumbers(selectReprintBoxes(boxes.data.company(), {"A", "124", ""})), QStringList{"A 0000124"});
}

// No printer is set, so the job goes to the default queue "labels". Its bytes must match the same
// golden file that the CUPS test compares with what reaches the socket printer.
TEST_F(Reprint, ThreeBoxesInATextLayoutGoAsOneJob)
{
    boxes.addRangeOfThree();
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    LabelSettings s;
    s.printApi = true;
    s.tearIn = 2; // a reprint feeds no tear lines
    s.tearOut = 3;
    const Outcome o = PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Text1, s);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("labels"));
    // The job's document name begins "abc", the same prefix the full-disk test looks for among
    // leftover work files.
    EXPECT_TRUE(queues.jobs[0].documentName.startsWith(QStringLiteral("abc"))) << queues.jobs[0].documentName.toStdString();
    test::expectMatchesGolden(queues.jobs[0].bytes, QStringLiteral("labels/golden/reprint-1-three-boxes-job.prn"));
}

// Each refusal is a Refused outcome with its own text. A range empty of boxes names the series and
// both bounds. A single missing box is named in full, series plus eight digits (13 becomes
// A00000013). An empty series gives checkBoxRange's "Enter the Series", so the range is checked
// before any box is looked up.
TEST_F(Reprint, ARangeWithoutBoxesSaysSoAndSendsNothing)
{
    boxes.addRangeOfThree();
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    const struct {
        BoxRange range;
        LabelLayout layout;
        const char* message;
    } cases[] = {
        {{"A", "5", "3"}, LabelLayout::Text1, "No box of series A is stored from 5 to 3; no label was printed."},
        {{"A", "13", ""}, LabelLayout::Barcode3, "Box A00000013 is not stored; no label was printed."},
        {{"", "13", ""}, LabelLayout::Text6, "Enter the Series"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome o = PrintingLabelPrinter().reprint(boxes.data.company(), c.range, c.layout, {});
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.message));
    }
    // Checked once after all three cases: no refusal may queue a job.
    EXPECT_TRUE(queues.jobs.empty());
}

// The setting "dotmatrix" wins over the default queue "labels", and without printApi the job is
// the label file byte for byte.
TEST(SavedLabel, WithoutPrintApiTheLabelFileGoesToThePrinterAsItIs)
{
    test::TestDataFolder data;
    test::RecordingQueues queues({QStringLiteral("dotmatrix"), QStringLiteral("labels")}, QStringLiteral("labels"));
    LabelSettings s;
    s.printer = QStringLiteral("dotmatrix");
    const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, s);
    ASSERT_TRUE(o.ok()) << o.message.toStdString();
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("dotmatrix"));
    test::expectMatchesGolden(queues.jobs[0].bytes, QStringLiteral("labels/golden/text-label-1.txt"));
}

TEST(SavedLabel, WithPrintApiTheLabelIsFramedForAFourInchLabelWithItsTearFeeds)
{
    test::TestDataFolder data;
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    LabelSettings s;
    s.printApi = true;
    // Following the expected bytes below, tearIn gives the number of reverse feeds before the
    // label and tearOut the number of blank lines after it.
    s.tearIn = 2;
    s.tearOut = 1;
    ASSERT_TRUE(PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text6, s).ok());
    ASSERT_EQ(queues.jobs.size(), 1u);
    // 10 cpi, draft, a page of 4 inches, two reverse feeds, a line end; the
    // label; one blank line.
    const QByteArray head = QByteArrayLiteral("\x1bP\x1bx\x00\x1b" "C\x00\x04\x1bjH\x1bjH\r\n");
    const QByteArray label = test::readTestFile(QStringLiteral("labels/golden/text-label-6.txt"));
    EXPECT_EQ(queues.jobs[0].bytes, head + label + " \r\n");
}

// The home disk cannot keep the notes of unfinished saves (here the notes
// folder's name is taken by a file): a text label, written in the work
// folder, needs no such note and is printed all the same.
TEST(SavedLabel, IsPrintedWhateverTheHomeDiskHolds)
{
    test::TestDataFolder data;
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    // A plain file named "unfinished" is created where the notes folder would go, so nothing can
    // be written there.
    makeSettingsFolder();
    QFile notes(QDir(settingsFolder()).filePath(QStringLiteral("unfinished")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    for (const bool printApi : {false, true}) {
        SCOPED_TRACE(printApi ? "Print API" : "the file as it is");
        LabelSettings s;
        s.printApi = printApi;
        const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, s);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
    }
    // One job per mode: both printApi settings must print despite the blocked notes folder.
    EXPECT_EQ(queues.jobs.size(), 2u);
}

TEST(SavedLabel, APrinterThatIsNotThereIsToldAndNothingIsSent)
{
    test::TestDataFolder data;
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    // In both modes the missing printer is refused with the same text and title, so the name check
    // does not depend on printApi.
    for (bool printApi : {false, true}) {
        SCOPED_TRACE(printApi);
        LabelSettings s;
        s.printApi = printApi;
        s.printer = QStringLiteral("gone");
        const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text2, s);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QStringLiteral("The Printer Name (gone) wasn't recognized. Nothing was printed."));
        EXPECT_EQ(o.title, QStringLiteral("Printer Error Information"));
    }
    EXPECT_TRUE(queues.jobs.empty());
}

// A text label with no label printer set on a computer without a default
// printer says which setting to fill; once it names a printer, the label
// goes there.
TEST(SavedLabel, WithoutAnyPrinterTheSettingToFillIsNamed)
{
    test::TestDataFolder data;
    // An empty default leaves no fallback queue, so with no printer in the settings nothing can be
    // chosen.
    test::RecordingQueues queues({QStringLiteral("labels"), QStringLiteral("office")}, QString());
    LabelSettings s;
    const Outcome o = PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text2, s);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.message.contains(QStringLiteral("LabelPrinter"))) << o.message.toStdString();
    // The message must not show an empty pair of parentheses, as the wording for an unknown
    // printer would with no name in it.
    EXPECT_FALSE(o.message.contains(QStringLiteral("()"))) << o.message.toStdString();
    EXPECT_EQ(o.title, QStringLiteral("Printer Error Information"));
    EXPECT_TRUE(queues.jobs.empty());

    setProgramSetting(LabelPrinterSetting, QStringLiteral("labels"));
    EXPECT_TRUE(PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text2, s).ok());
    // The setting is cleared again because the CUPS tests assert it is empty when they start.
    setProgramSetting(LabelPrinterSetting, QString());
    ASSERT_EQ(queues.jobs.size(), 1u);
    EXPECT_EQ(queues.jobs[0].queue, QStringLiteral("labels"));
}

// The work folder's disk is full, or the label's file may grow only 16
// bytes (room for part of it): a text label, saved or reprinted, through
// the Print API or as the file is, says what failed and that nothing was
// printed, and to free room on that disk only where it is full; no job
// goes, and no part of its file is left behind.
TEST(TextLabelOnAFullWorkFolder, SaysThatNothingWasPrintedAndLeavesNoPartOfItsFile)
{
    test::PackedBoxes boxes;
    boxes.addRangeOfThree();
    test::RecordingQueues queues({QStringLiteral("labels")}, QStringLiteral("labels"));
    // Tests that cannot get a disk of their own are skipped rather than filling a shared disk.
    if (const test::WorkDisk disk; !disk.available()) {
        GTEST_SKIP() << "no disk of its own: " << disk.why().toStdString();
    }
    struct Case {
        const char* name;
        std::function<Outcome(const LabelSettings&)> print;
    };
    // Two cases, two modes and two limits make eight runs, each with a new WorkDisk.
    const std::vector<Case> cases = {
        {"the label of a saved box",
         [](const LabelSettings& s) { return PrintingLabelPrinter().printSaved(test::savedBoxA124(), LabelLayout::Text1, s); }},
        {"a reprinted range",
         [&](const LabelSettings& s) {
             return PrintingLabelPrinter().reprint(boxes.data.company(), {"A", "10", "12"}, LabelLayout::Text1, s);
         }},
    };
    for (const Case& c : cases) {
        for (const bool printApi : {true, false}) {
            for (const bool full : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (printApi ? ", Print API" : ", the file as it is") +
                             (full ? ", a full disk" : ", a file that may grow 16 bytes"));
                LabelSettings s;
                s.printApi = printApi;
                QString told;
                test::WorkDisk disk;
                const QDir folder(disk.printFolder());
                try {
                    // Declared inside the try so the 16-byte file size limit is lifted when the
                    // block ends, before the checks below write anything.
                    std::optional<test::FileSizeLimit> limit;
                    if (full) {
                        disk.leaveRoom(0);
                    } else {
                        limit.emplace(16);
                    }
                    const Outcome o = c.print(s);
                    // A success becomes "<printed>", so it fails the comparison with a readable
                    // value instead of an empty message.
                    told = o.ok() ? QStringLiteral("<printed>") : o.message;
                } catch (const Error& e) {
                    told = e.message();
                }
                // The folder is given in native separators, and only the full-disk wording asks to
                // free room on that disk.
                EXPECT_EQ(told, QStringLiteral("Cannot write a work file in %1: ")
                                        .arg(QDir::toNativeSeparators(folder.absolutePath())) +
                                    (full ? QStringLiteral("No space left on device. Nothing was printed; free room on "
                                                           "that disk and print again.")
                                          : QStringLiteral("File too large; nothing was printed.")));
                EXPECT_TRUE(queues.jobs.empty());
                // Work files share the "abc" prefix of the job's document name, so an empty match
                // shows that no partial file was left behind.
                EXPECT_TRUE(folder.entryList({QStringLiteral("abc*")}, QDir::Files).isEmpty())
                    << folder.entryList({QStringLiteral("abc*")}, QDir::Files).join(QLatin1Char(' ')).toStdString();
            }
        }
    }
}
