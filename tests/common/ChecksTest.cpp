/*
 * Tests the text, date and file helpers, the checks on box widths and the character scrambler,
 * mostly as tables of named cases. Each test runs its cases through SCOPED_TRACE so that a failure
 * names its case, then compares the helper's result with the expected value. The GSTIN check is
 * tested with its exact messages, along with the date-time stamp, reading digits with overflow,
 * and the folder and short-path queries. Width refusals are tested for one box and for a whole
 * screen, and so are backup file names and a scrambler that can be undone. The FileQueriesTest
 * fixture gives each of its tests a fresh temporary folder holding one small file.
 */
#include "common/Checks.h"
#include "data/Error.h"
#include "common/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using mb::CheckGstin;

// Expected texts are compared whole, so their spelling, blanks and leading line breaks must match
// the checker's messages character for character.
const QString stateCodeMessage = QStringLiteral("Pl. Check First Two Digit of State Code 01 to 38 or 97");
const QString lengthMessage = QStringLiteral("Pl. Check Lenth of GSTIN");
// The letter and digit messages begin with a line break and come after the offending character, so
// a digit in position 5 gives "1" followed by this text.
const QString letterMessage = QStringLiteral("\r\n  Pl. Check 3 to 7 Allow only A-Z");
const QString digitMessage = QStringLiteral("\r\nPl. Check 8 to 11 Allow only 1234567890");

// Builds a QString from raw UTF-16 code units, one per int, so cases can name characters by
// number; for example, codes({65, 66}) gives "AB".
QString codes(std::initializer_list<int> list)
{
    QString s;
    for (int c : list) {
        s.append(QChar(static_cast<char16_t>(c)));
    }
    return s;
}

// The checks run in a fixed order: the length first (exactly 15 characters), then the state code,
// then positions 3 to 7 as letters, then 8 to 11 as digits. The first check that fails decides the
// message, so "00AAACB12" reports its length and not its state code, and "24A1ACB1X34C1Z5" reports
// position 4, not position 9. Positions 12 to 15 are not checked, lower case passes, and a
// reported character is shown upper-cased (x as X, é as É).
TEST(CheckGstinTest, Cases)
{
    struct Case {
        const char* name;
        QString gstin;
        QString expected;
    };
    // The first two characters are read as a number: "7Z" reads as 7 and passes, while letters and
    // "-1" fail. Only 1 to 38 and 97 pass, and the 00, 39, 96 and 98 cases mark the edges of those
    // ranges.
    const Case cases[] = {
        {"valid", "24AAACB1234C1Z5", "OK"},
        {"small letters pass", "24aaacb1234c1z5", "OK"},
        {"positions 12 to 15 are not tested", "24AAACB1234-#?!", "OK"},
        {"14 characters", "24AAACB1234C1Z", lengthMessage},
        {"16 characters", "24AAACB1234C1Z56", lengthMessage},
        {"length before state code", "00AAACB12", lengthMessage},
        {"empty", "", lengthMessage},
        {"state 00", "00AAACB1234C1Z5", stateCodeMessage},
        {"state 01", "01AAACB1234C1Z5", "OK"},
        {"state 35", "35AAACB1234C1Z5", "OK"},
        {"state 36 (in use today)", "36AAACB1234C1Z5", "OK"},
        {"state 38", "38AAACB1234C1Z5", "OK"},
        {"state 39", "39AAACB1234C1Z5", stateCodeMessage},
        {"state 96", "96AAACB1234C1Z5", stateCodeMessage},
        {"state 97 (other territory)", "97AAACB1234C1Z5", "OK"},
        {"state 98", "98AAACB1234C1Z5", stateCodeMessage},
        {"7Z reads as 7", "7ZAAACB1234C1Z5", "OK"},
        {"letters in the state code", "ABAAACB1234C1Z5", stateCodeMessage},
        {"negative state code", "-1AAACB1234C1Z5", stateCodeMessage},
        {"digit in position 5", "24AA1CB1234C1Z5", "1" + letterMessage},
        {"blank in position 3", "24 AACB1234C1Z5", " " + letterMessage},
        {"accented letter in position 7", "24AAACé1234C1Z5", "É" + letterMessage},
        {"positions 4 and 9 wrong: 4 is reported", "24A1ACB1X34C1Z5", "1" + letterMessage},
        {"letter in position 9, upper-cased", "24AAACB1x34C1Z5", "X" + digitMessage},
        {"letter in position 11", "24AAACB123AC1Z5", "A" + digitMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate copy is passed so that the second check can prove CheckGstin leaves its
        // argument as it was given.
        const QString input = c.gstin;
        EXPECT_EQ(CheckGstin(input), c.expected);
        EXPECT_EQ(input, c.gstin); // the caller's text stays as typed
    }
}

// The stamp has the form "|ddMMyy|hhmm". For example, 5 March 2021 at 14:07:59 gives |050321|1407,
// with the seconds dropped rather than rounded, and 1999 and 2000 both give two-digit years.
TEST(DateTimeStampTest, Cases)
{
    struct Case {
        const char* name;
        QDateTime now;
        QString expected;
    };
    const Case cases[] = {
        {"afternoon", QDateTime(QDate(2021, 3, 5), QTime(14, 7, 59)), "|050321|1407"},
        {"midnight", QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "|010100|0000"},
        {"last minute of the year", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 30)), "|311299|2359"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::DateTimeStamp(c.now), c.expected);
    }
}

// With no argument the stamp uses the current moment. Only the date part is compared, since the
// clock moves on between the call and the check, and the length of 12 covers the time part.
TEST(DateTimeStampTest, DefaultIsNow)
{
    const QString stamp = mb::DateTimeStamp();
    ASSERT_EQ(stamp.size(), 12);
    EXPECT_EQ(stamp.left(8), "|" + QDate::currentDate().toString(QStringLiteral("ddMMyy")) + "|");
}

// DigitsValue joins every decimal digit in order and reads the result as a qint32. For example,
// "-1.5" gives 15 because the sign and the point are skipped, and leading zeros do not push the
// value into overflow.
TEST(DigitsTest, DigitsValue)
{
    struct Case {
        const char* name;
        QString text;
        qint32 expected;
    };
    const Case cases[] = {
        {"digits between letters", "A12B3", 123},
        {"no digit", "ABC", 0},
        {"empty", "", 0},
        {"sign and point are no digits", "-1.5", 15},
        {"largest long", "x2147483647", 2147483647},
        {"leading zeros", "000000000002147483647", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::DigitsValue(c.text), c.expected);
    }
}

// Values above 2147483647 throw std::overflow_error rather than wrap: 2147483648 is one past the
// limit, and A99999999999B joins to 99999999999.
TEST(DigitsTest, DigitsValueOverflowReachesTheCaller)
{
    for (const QString& text : {QStringLiteral("2147483648"), QStringLiteral("A99999999999B"),
                               QStringLiteral("4294967296")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(mb::DigitsValue(text), std::overflow_error);
    }
}

// NonDigits keeps every character that is not a digit, in its original order, and drops the
// digits, so text made only of digits gives an empty string.
TEST(DigitsTest, NonDigits)
{
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"letters kept", "A12B3", "AB"},
        {"only digits", "123", ""},
        {"empty", "", ""},
        {"other characters kept in order", "a-1.5 b/2", "a-. b/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::NonDigits(c.text), c.expected);
    }
}

// Each test gets a new temporary folder holding report.txt with one byte in it. If an ASSERT fails
// in SetUp, the test stops before its body runs.
class FileQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // file holds the full path; the tests use it as an existing file and also to show that a
        // file is not a folder.
        file = dir.filePath(QStringLiteral("report.txt"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(FileQueriesTest, FolderExists)
{
    struct Case {
        const char* name;
        QString path;
        bool expected;
    };
    // A path with a trailing slash still names the folder, while a file, a missing path and an
    // empty path all read as no folder.
    const Case cases[] = {
        {"folder", dir.path(), true},
        {"folder with a trailing slash", dir.path() + "/", true},
        {"a file is no folder", file, false},
        {"missing", dir.filePath(QStringLiteral("missing")), false},
        {"empty path", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::FolderExists(c.path), c.expected);
    }
}

TEST_F(FileQueriesTest, ShortPathOfAnExistingFileIsThePath)
{
    EXPECT_EQ(mb::ShortPathOf(file), file);
}

// A missing file, a folder and an empty path all throw mb::Error, so a caller has to catch the
// throw rather than test for an empty result.
TEST_F(FileQueriesTest, ShortPathOfNoFileThrows)
{
    for (const QString& path : {dir.filePath(QStringLiteral("missing.txt")), dir.path(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(mb::ShortPathOf(path), mb::Error);
    }
}

// A text longer than its box is refused with the box's name and width, in
// one wording for every box; a text that fits passes.
TEST(WidthRefusalTest, Cases)
{
    struct Case {
        const char* name;
        QString text;
        int width;
        std::optional<QString> expected;
    };
    // The width is the largest length accepted: 5 characters pass in a box of 5 and 6 fail, empty
    // text passes, and a box of width 1 has its own wording.
    const Case cases[] = {
        {"as wide as the box", QStringLiteral("ABCDE"), 5, std::nullopt},
        {"empty", QString(), 5, std::nullopt},
        {"one past the box", QStringLiteral("ABCDEF"), 5, QStringLiteral("Grade takes at most 5 characters.")},
        {"a box of one character", QStringLiteral("SZ"), 1, QStringLiteral("Grade takes one character only.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the box's name as the user sees it, and the refusal message begins
        // with it.
        EXPECT_EQ(mb::widthRefusal(QStringLiteral("Grade"), c.text, c.width), c.expected);
    }
}

// A one-line text holding a control character is refused naming its field,
// whatever its width (0: a box of any length), before its length is
// looked at; a box of any length takes a text of any length.
TEST(WidthRefusalTest, AControlCharacterIsRefusedNamingTheField)
{
    const QString refused = QStringLiteral("Tempo No. takes no line end, tab or other control character.");
    struct Case {
        const char* name;
        QString text;
        int width;
        std::optional<QString> expected;
    };
    // The refused characters include ASCII control codes, DEL (0x7F), the code 0x85 and the
    // Unicode line separator. Blanks and letters beyond ASCII such as Ä and ß pass. A text that is
    // both too long and holds a line end gets the control-character message.
    const Case cases[] = {
        {"a line feed", QStringLiteral("GJ-05\nAB-1234"), 15, refused},
        {"a carriage return and line feed", QStringLiteral("GJ-05\r\nAB"), 15, refused},
        {"a tab", QStringLiteral("GJ\t05"), 15, refused},
        {"another control code", QStringLiteral("GJ\x01"), 15, refused},
        {"DEL", QStringLiteral("GJ\x7f"), 15, refused},
        {"the next line code", QString(QStringLiteral("GJ")) + QChar(0x85), 15, refused},
        {"a line separator", QString(QStringLiteral("GJ")) + QChar(0x2028), 15, refused},
        {"too long and a line end", QStringLiteral("GJ-05\nAB-1234-XYZ"), 15, refused},
        {"a line end in a box of any length", QStringLiteral("A\nB"), 0, refused},
        {"blanks and letters beyond ASCII", QStringLiteral("GJ 05 \u00c4\u00df"), 15, std::nullopt},
        {"any length in a box of any length", QString(500, QLatin1Char('X')), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::widthRefusal(QStringLiteral("Tempo No."), c.text, c.width), c.expected);
    }
}

// Of a screen's boxes, the first whose text is too long is refused, with
// its message, the title and look asked for, and its box to go back to;
// boxes that all fit pass.
TEST(WidthRefusalTest, TheFirstBoxTooLongOfSeveral)
{
    const QString fits = QStringLiteral("AB");
    const QString tooLong = QStringLiteral("ABC");
    // Each entry is {name shown, field name, text, width}. Denier and Quality are both too long,
    // but Denier comes first in the list and is the one reported. The title and the look are
    // passed through unchanged.
    const mb::Outcome first = mb::widthsRefusal(
        {{"Lot", "Atextlot", fits, 2}, {"Denier", "Atextden", tooLong, 2}, {"Quality", "Atextqual", tooLong, 1}},
        QStringLiteral("Save"), mb::Outcome::Look::Critical);
    EXPECT_EQ(first.kind, mb::Outcome::Kind::Refused);
    EXPECT_EQ(first.message, QStringLiteral("Denier takes at most 2 characters."));
    EXPECT_EQ(first.title, QStringLiteral("Save"));
    EXPECT_EQ(first.look, mb::Outcome::Look::Critical);
    EXPECT_EQ(first.field, QStringLiteral("Atextden"));

    // Everything fits here (AB in a width of 2, ABC in a width of 3), so the outcome is ok(), and
    // an empty title is accepted.
    EXPECT_TRUE(mb::widthsRefusal({{"Lot", "Atextlot", fits, 2}, {"Denier", "Atextden", tooLong, 3}}, {},
                                  mb::Outcome::Look::Plain)
                    .ok());
}

// The day, month, year, hour, minute and second run together without leading zeros. For example, 5
// March 2021 at 14:07:09 gives 5, 3, 2021, 14, 7, 9, which is 5320211479.zip, and midnight ends in
// three zeros.
TEST(BackupFileNameTest, Cases)
{
    struct Case {
        const char* name;
        QDateTime now;
        QString expected;
    };
    const Case cases[] = {
        {"numbers without leading zero", QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)), "5320211479.zip"},
        {"midnight", QDateTime(QDate(2021, 3, 5), QTime(0, 0, 0)), "532021000.zip"},
        {"two-digit parts", QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59)), "31122020235959.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::BackupFileName(c.now), c.expected);
    }
}

// Both moments give 1112021100.zip: 1 November reads as 1 then 11, and 11 January reads as 11 then
// 1.
TEST(BackupFileNameTest, DifferentMomentsCanShareAName)
{
    // Without separators 1 November and 11 January run together alike.
    EXPECT_EQ(mb::BackupFileName(QDateTime(QDate(2021, 11, 1), QTime(10, 0, 0))),
              mb::BackupFileName(QDateTime(QDate(2021, 1, 11), QTime(10, 0, 0))));
}

// Each character's code is added to a key character's code modulo 256, and unscrambling subtracts
// it again, so each case checks both directions. The key index starts at the key's second
// character and cycles, so seven zero codes under ABCDEF read BCDEFAB.
TEST(ScramblerTest, Cases)
{
    struct Case {
        const char* name;
        QString text;
        QString key;
        QString scrambled;
    };
    // Worked cases: 250 + 10 = 260, which wraps to 4. In the Latin-1 case, position 1 adds the
    // key's second code 0x01 to 0xE9, giving 0xEA; position 2 wraps to the key's first code, and
    // 0xFF + 0x80 = 0x17F is kept as 0x7F.
    const Case cases[] = {
        {"empty key leaves the text", "secret", "", "secret"},
        {"empty text", "", "QwLmTs", ""},
        // a+w, d+L, m+m, i+T, n+s: position 1 uses key position 2.
        {"stored password of the original", "admin", "QwLmTs", codes({216, 176, 218, 189, 225})},
        {"key positions 2..6, then 1, then 2", codes({0, 0, 0, 0, 0, 0, 0}), "ABCDEF", "BCDEFAB"},
        {"sum above 255 wraps", codes({250}), codes({10}), codes({4})},
        {"one-character key", "AB", "!", codes({'A' + '!', 'B' + '!'})},
        {"Latin-1 text and key", codes({0xE9, 0xFF}), codes({0x80, 0x01}), codes({0xEA, 0x7F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::ScrambleText(c.text, c.key), c.scrambled);
        EXPECT_EQ(mb::UnscrambleText(c.scrambled, c.key), c.text);
    }
}

// Builds every code from 0 to 255. Under three keys the result keeps its length, stays within
// Latin-1 and unscrambles back, so the wrap loses no byte.
TEST(ScramblerTest, EveryByteRoundTrips)
{
    QString all;
    for (int c = 0; c < 256; ++c) {
        all.append(QChar(static_cast<char16_t>(c)));
    }
    for (const QString& key : {QStringLiteral("QwLmTs"), codes({255, 0, 128}), codes({1})}) {
        const QString scrambled = mb::ScrambleText(all, key);
        ASSERT_EQ(scrambled.size(), all.size());
        for (const QChar c : scrambled) {
            EXPECT_LE(c.unicode(), 255);
        }
        EXPECT_EQ(mb::UnscrambleText(scrambled, key), all);
    }
}

// A code above 255 in either the text or the key throws std::invalid_argument instead of being
// scrambled.
TEST(ScramblerTest, CharactersOutsideLatin1AreRefused)
{
    const QString euro = QString(QChar(0x20AC));
    EXPECT_THROW(mb::ScrambleText("pass" + euro, "QwLmTs"), std::invalid_argument);
    EXPECT_THROW(mb::UnscrambleText("pass", "Qw" + euro), std::invalid_argument);
}

// Ties the key held in the program settings to the scrambled bytes listed in the Cases test: under
// that key they must unscramble to admin.
TEST(ScramblerTest, KeyOfTheSettingReadsTheOriginalsValues)
{
    EXPECT_EQ(mb::UnscrambleText(codes({216, 176, 218, 189, 225}), mb::programSetting(mb::setting::ScramblerKey)),
              "admin");
}

} // namespace
