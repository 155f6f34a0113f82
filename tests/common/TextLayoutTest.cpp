/*
 * Tests the text helpers that lay out fixed-width printed reports: padding and cutting to a width,
 * right-aligning values, centring, placing text at a column, keeping figures whole and apart when
 * printer control strings sit in the line, month names, amounts in words in lakhs and crores, and
 * fresh temporary file names. Most tests are tables of cases run under SCOPED_TRACE, so a failure
 * names its case. Where a helper has both a returning form and an in-place Append form, each case
 * checks both and expects the same text. The temporary-file tests reset the shared globals before
 * and after each test, so a TempDir set by one test never reaches the next.
 */
#include "common/TextLayout.h"

#include "common/Globals.h"
#include "common/PageWriter.h"
#include "common/StartUp.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// One row for both padding tables: the text as given, the width to fill, and the text the helper
// must return.
struct PadCase {
    const char* name;
    QString text;
    int width;
    QString expected;
};

// PadRight trims outer spaces, then fills with spaces on the right or cuts on the right. For "  AB
// " at width 4 it trims to "AB" and adds two blanks. A tab is not trimmed, so "\tA" at width 3
// gives "\tA ". A zero or negative width gives an empty text.
TEST(PadTest, PadRight)
{
    const PadCase cases[] = {
        {"trimmed and padded", "  AB ", 4, "AB  "},
        {"cut on the right", "  AB ", 1, "A"},
        {"exact width", "ABCD", 4, "ABCD"},
        {"empty text", "", 3, "   "},
        {"width 0", "AB", 0, ""},
        {"negative width", "AB", -2, ""},
        {"only blanks are trimmed", "\tA", 3, "\tA "},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString callers = c.text;
        EXPECT_EQ(mb::PadRight(callers, c.width), c.expected);
        EXPECT_EQ(callers, c.text);
        // The in-place form writes after what the line already holds, so the expected line is "ab"
        // followed by the padded text, not the padded text alone.
        QString line = QStringLiteral("ab");
        mb::AppendPadRight(line, c.text, c.width);
        EXPECT_EQ(line, "ab" + c.expected) << "in place, after what the line holds";
    }
}

TEST(PadTest, PadLeft)
{
    // PadLeft trims, then pads or cuts on the left. When the text is too long its last characters
    // stay: "12345" at width 3 gives "345".
    const PadCase cases[] = {
        {"first characters cut", "12345", 3, "345"},
        {"blanks in front", "7", 3, "  7"},
        {"trimmed first", " 7 ", 3, "  7"},
        {"exact width", "ABC", 3, "ABC"},
        {"empty text", "", 2, "  "},
        {"width 0", "AB", 0, ""},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString callers = c.text;
        EXPECT_EQ(mb::PadLeft(callers, c.width), c.expected);
        EXPECT_EQ(callers, c.text);
        QString line = QStringLiteral("ab");
        mb::AppendPadLeft(line, c.text, c.width);
        EXPECT_EQ(line, "ab" + c.expected) << "in place, after what the line holds";
    }
}

TEST(RightAlignValueTest, Cases)
{
    struct Case {
        const char* name;
        QVariant value;
        int width;
        QString expected;
    };
    // Numbers are formatted without trailing zeros before aligning: 12.5 gives "12.5" and 3.0
    // gives "3". As with PadLeft, a value longer than the width keeps its last characters.
    const Case cases[] = {
        {"whole number", QVariant(5), 3, "  5"},
        {"double without trailing zeros", QVariant(12.5), 6, "  12.5"},
        {"whole double", QVariant(3.0), 3, "  3"},
        {"negative number", QVariant(-5), 3, " -5"},
        {"text trimmed", QVariant(QStringLiteral(" AB ")), 4, "  AB"},
        {"longer value loses its first characters", QVariant(12345), 3, "345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::RightAlignValue(c.value, c.width), c.expected);
    }
}

TEST(RightAlignValueTest, NullIsAnError)
{
    // A null value of a known type, such as a null double, is an error like an invalid QVariant;
    // it is not printed as zero.
    EXPECT_THROW(mb::RightAlignValue(QVariant(), 3), std::invalid_argument);
    EXPECT_THROW(mb::RightAlignValue(QVariant(QMetaType(QMetaType::Double)), 3), std::invalid_argument);
}

TEST(CentreTextTest, Cases)
{
    struct Case {
        const char* name;
        QString text;
        int width;
        QString expected;
    };
    // These lengths leave odd and even spare room in 40 columns, so the rounding of half a blank
    // can be seen.
    const QString eleven(11, QLatin1Char('a'));
    const QString twelve(12, QLatin1Char('a'));
    const QString thirteen(13, QLatin1Char('a'));
    const QString fifty(50, QLatin1Char('a'));
    // Blanks go only before the text, and none after it. Half blanks round to the even count: 40 -
    // 11 = 29 spare gives 14.5, rounded to 14; 40 - 13 = 27 gives 13.5, rounded to 14; 1 spare
    // gives 0.5, rounded to 0. Text longer than the width comes back unchanged.
    const Case cases[] = {
        {"14.5 blanks round to 14", eleven, 40, blanks(14) + eleven},
        {"13.5 blanks round to 14", thirteen, 40, blanks(14) + thirteen},
        {"14 blanks", twelve, 40, blanks(14) + twelve},
        {"half a blank rounds to none", QString(39, QLatin1Char('a')), 40, QString(39, QLatin1Char('a'))},
        {"1.5 blanks round to 2", "A", 4, "  A"},
        {"as long as the width", "ABCD", 4, "ABCD"},
        {"10 characters too long", fifty, 40, fifty},
        {"empty text", "", 4, "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::CentreText(c.text, c.width), c.expected);
    }
}

TEST(AppendAtColumnTest, Cases)
{
    struct Case {
        const char* name;
        int column;
        QString line;
        QString text;
        QString expected;
    };
    const QString ten = QStringLiteral("0123456789");
    // The line is padded with spaces up to the column before the text is appended. A line already
    // past the column gets exactly one blank. A line ending on the column gets none. Empty text
    // still pads: "A" at column 4 becomes "A   ".
    const Case cases[] = {
        {"line as long as the column", 10, ten, "X", ten + "X"},
        {"padded to the column", 5, "AB", "X", "AB   X"},
        {"empty line", 3, "", "XY", "   XY"},
        {"line past the column gets one blank", 8, ten, "X", ten + " X"},
        {"empty text", 4, "A", "", "A   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::AppendAtColumn(c.column, c.line, c.text), c.expected);
        QString line = c.line;
        // FillToColumn alone must do both the padding and the one-blank rule, since the test only
        // concatenates the text after it.
        mb::FillToColumn(line, c.column);
        EXPECT_EQ(line + c.text, c.expected) << "filled in place";
    }
}

TEST(WholeFigureTest, FiguresAreNeverCutAndStayApart)
{
    // A figure right-aligned in its width, or whole where it is longer.
    struct Pad {
        const char* name;
        QString text;
        int width;
        QString expected;
    };
    // Unlike PadLeft, WholePadLeft never cuts. "2100000.000" at width 10 stays 11 characters, so
    // the figure keeps all its digits.
    const Pad pads[] = {
        {"fits", "12.50", 8, "   12.50"},
        {"fills", "12345678.90", 11, "12345678.90"},
        {"longer than its width", "2100000.000", 10, "2100000.000"},
        {"blanks around it dropped", "  7 ", 3, "  7"},
    };
    for (const Pad& c : pads) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mb::WholePadLeft(c.text, c.width), c.expected);
        QString line = QStringLiteral("AB");
        mb::AppendWholePadLeft(line, c.text, c.width);
        EXPECT_EQ(line, "AB" + c.expected) << "in place";
    }

    // Placed at a column: under its heading while the line leaves room,
    // else one blank after what stands before it. The printer's control
    // strings print nothing and take no column.
    const QString cond = mb::controlText(mb::PrtCondensedOn);
    const QString boldOn = mb::controlText(mb::PrtBoldOn);
    const QString boldOff = mb::controlText(mb::PrtBoldOff);
    const QString elite = mb::controlText(mb::PrtElite); // holds a blank as an argument
    struct Place {
        const char* name;
        QString line;
        int column;
        QString text;
        QString expected;
    };
    // "1022000" already runs past column 4. The three blanks in front of "   12" are then dropped,
    // and one blank separates the two: "1022000 12". The 12-pitch string holds a blank as an
    // argument, but that blank does not count as printed, so a separator is still added.
    const Place places[] = {
        {"under its heading", "AB", 4, "   12", "AB     12"},
        {"the blanks in front take up a long figure before it", "1022000", 4, "   12", "1022000 12"},
        {"a figure that fills its room stays one blank apart", "ABCD", 4, "1234", "ABCD 1234"},
        {"a line ending in a blank needs no other", "ABC ", 4, "1234", "ABC 1234"},
        {"an empty line", "", 3, "  9", "     9"},
        // The day book's debit half fills its 58 columns after condensed print.
        {"a figure that fills its room after a control string alone", cond, 1, "1234", cond + "1234"},
        {"a blank before the line's last control string keeps it apart", "AB " + boldOff, 5, "1234",
         "AB " + boldOff + "1234"},
        {"the blank of the 12-pitch string is no printed blank", "12" + elite, 8, "34", "12" + elite + " 34"},
        {"a blank before the 12-pitch string keeps it apart", "12 " + elite, 9, "34", "12 " + elite + "34"},
        {"a printed character before the control string needs its blank", "AB" + boldOn, 4, "12", "AB" + boldOn + " 12"},
        {"a bold figure under its heading stands as it is", "AB", 4, boldOn + "   12", "AB  " + boldOn + "   12"},
        {"the blanks in front of a bold figure take up a long figure before it", "1022000", 4, boldOn + "   12",
         "1022000 " + boldOn + "12"},
        {"a condensed line's figure under its heading", cond + "AB", 5, "  12", cond + "AB    12"},
    };
    for (const Place& c : places) {
        SCOPED_TRACE(c.name);
        // Both forms get the same case, so the returning and in-place placement must agree.
        EXPECT_EQ(mb::PlaceApart(c.line, c.column, c.text), c.expected);
        QString line = c.line;
        mb::AppendApart(line, c.column, c.text);
        EXPECT_EQ(line, c.expected) << "in place";
    }

    // Two figures side by side that each outgrew their widths: boxes in 6
    // from column 0, weight in 12 from column 6.
    QString line;
    // Boxes outgrow their width of 6 and stay whole, all 7 characters. The weight then fills its
    // 12 columns exactly, but the line already passes column 6, so one blank keeps the two figures
    // apart.
    mb::AppendApart(line, 0, mb::WholePadLeft(QStringLiteral("1100000"), 6));
    mb::AppendApart(line, 6, mb::WholePadLeft(QStringLiteral("25697936.000"), 12));
    EXPECT_EQ(line, "1100000 25697936.000");
}

TEST(MonthNameTest, Cases)
{
    const char* const names[] = {"January", "Febuary", "March",     "April",   "May",      "June",
                                 "July",    "August",  "September", "October", "November", "December"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(mb::MonthName(month), QLatin1String(names[month - 1]));
    }
    // Months outside 1 to 12 give an empty text rather than an error.
    for (int month : {0, 13, -1}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(mb::MonthName(month), QString());
    }
}

TEST(AmountInWordsTest, Cases)
{
    struct Case {
        const char* name;
        double amount;
        QString words;
        double rupees;
    };
    // Amounts below one rupee, negatives included, give "zero " with a trailing blank. Paise are
    // cut, not rounded: 12.349 gives Thirty-Four. A round hundred, lakh or crore leaves two blanks
    // before "Only", as the expected texts hold. From a hundred crore up, the rupee part becomes
    // "# Error #" while the paise are still spelt. WholeRupees rounds down, so -5.5 gives -6. As a
    // double, 1.15 * 3 is a little under 3.45, yet it still gives Forty-Five paise.
    const Case cases[] = {
        {"below one rupee", 0.50, "zero ", 0},
        {"zero", 0, "zero ", 0},
        {"99 paise", 0.99, "zero ", 0},
        {"negative", -5.5, "zero ", -6},
        {"one", 1, "One Only", 1},
        {"pair with units", 21, "Twenty-One Only", 21},
        {"ten", 10, "Ten Only", 10},
        {"nineteen", 19, "Nineteen Only", 19},
        {"multiple of ten", 20, "Twenty Only", 20},
        {"ninety", 90, "Ninety Only", 90},
        {"hundred", 100, "One Hundred  Only", 100},
        {"hundred and units", 105, "One Hundred Five Only", 105},
        {"thousands", 12345, "Twelve Thousand Three Hundred Forty-Five Only", 12345},
        {"thousand without hundreds", 1010, "One Thousand Ten Only", 1010},
        {"lakh", 100000, "One Lack  Only", 100000},
        {"lakhs to paise", 1234567.89,
         "Twelve Lack Thirty-Four Thousand Five Hundred Sixty-Seven and Eighty-Nine Paisa Only", 1234567},
        {"lakh and tens", 150020, "One Lack Fifty Thousand Twenty Only", 150020},
        {"paise below ten", 45.05, "Forty-Five and Five Paisa Only", 45},
        {"paise cut, not rounded", 12.349, "Twelve and Thirty-Four Paisa Only", 12},
        {"paise pair", 1.29, "One and Twenty-Nine Paisa Only", 1},
        {"paise multiple of ten", 2.30, "Two and Thirty Paisa Only", 2},
        {"paise twenty", 1.20, "One and Twenty Paisa Only", 1},
        {"computed amount", 1.15 * 3, "Three and Forty-Five Paisa Only", 3},
        {"crore", 10000000, "One Crore  Only", 10000000},
        {"crore without lakhs", 120005000, "Twelve Crore Five Thousand  Only", 120005000},
        {"largest named", 999999999.99,
         "Ninety-Nine Crore Ninety-Nine Lack Ninety-Nine Thousand Nine Hundred Ninety-Nine and Ninety-Nine Paisa "
         "Only",
         999999999},
        {"hundred crore", 1000000000, "# Error # Only", 1000000000},
        {"hundred crore and paise", 1000000000.50, "# Error # and Fifty Paisa Only", 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double callers = c.amount;
        EXPECT_EQ(mb::AmountInWords(callers), c.words);
        EXPECT_EQ(callers, c.amount);
        EXPECT_EQ(mb::WholeRupees(c.amount), c.rupees);
    }
}

TEST(AmountInWordsTest, AmountsWithoutRupees)
{
    // Infinity and 1e300 fall in the hundred-crore-and-over case. Minus infinity and NaN fall in
    // the below-one-rupee case.
    EXPECT_EQ(mb::AmountInWords(std::numeric_limits<double>::infinity()), "# Error # Only");
    EXPECT_EQ(mb::AmountInWords(1e300), "# Error # Only");
    EXPECT_EQ(mb::AmountInWords(-std::numeric_limits<double>::infinity()), "zero ");
    EXPECT_EQ(mb::AmountInWords(std::numeric_limits<double>::quiet_NaN()), "zero ");
}

// The QTemporaryDir supplies a folder that is removed with the fixture. Resetting globals clears
// any TempDir a test sets.
class NewTempFileNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mb::resetGlobals();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { mb::resetGlobals(); }
    QTemporaryDir dir;
};

TEST_F(NewTempFileNameTest, FreshPrivateFilesInTheReportFolder)
{
    // Each call creates a new, empty file under its own name. Neither group nor others may read or
    // write it.
    mb::globals().TempDir = dir.path();
    const QString first = mb::NewTempFileName();
    const QString second = mb::NewTempFileName();
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
    }
}

TEST_F(NewTempFileNameTest, MissingReportFolderIsMadePrivate)
{
    // The folder does not exist yet. NewTempFileName creates it, with no read or search rights for
    // group or others.
    const QString folder = dir.filePath(QStringLiteral("TempDir"));
    mb::globals().TempDir = folder;
    const QString path = mb::NewTempFileName();
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(NewTempFileNameTest, FolderNotSetIsThisUsersWorkFolderAndNotAFolderIsAnError)
{
    // Before start-up has set the report folder, the file still goes into
    // this user's private work folder, never the shared temporary folder.
    const QString path = mb::NewTempFileName();
    // With TempDir unset, the file goes into a TempDir folder under perUserWorkFolder().
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(mb::perUserWorkFolder()).filePath(QStringLiteral("TempDir")));
    // This file lies outside the temporary folder, so nothing else would delete it.
    QFile::remove(path);

    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // TempDir now names a plain file, so no file can be created inside it and NewTempFileName
    // throws mb::Error.
    mb::globals().TempDir = file;
    EXPECT_THROW(mb::NewTempFileName(), mb::Error);
}

} // namespace
