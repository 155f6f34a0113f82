/*
 * Checks the key filters against tables of cases. DigitKeyFilter and DecimalKeyFilter each map a
 * key code to the code they pass or a refusal code; DecimalKeyFilter also weighs the box's text
 * and its allowed decimals. ConvertKeyCase changes a key's letter case in place and keeps
 * proper-case memory in a tag that the caller holds between calls. Each table loop uses
 * SCOPED_TRACE so that a failure names its row.
 */
#include "common/KeyFilters.h"

#include <gtest/gtest.h>

namespace mb {
namespace {

TEST(DigitKeyFilter, PassesDigitsBackspaceAndEnterOnly)
{
    struct Case {
        const char* name;
        int key;
        int expected;
    };
    // A passed key comes back unchanged; each refused key in this table comes back as 1.
    const Case cases[] = {
        {"zero", '0', '0'},
        {"nine", '9', '9'},
        {"backspace", 8, 8},
        {"enter", 13, 13},
        {"point", '.', 1},
        {"minus", '-', 1},
        {"letter", 'a', 1},
        {"blank", ' ', 1},
        {"apostrophe", '\'', 1},
        {"paste control code", 22, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DigitKeyFilter(c.key), c.expected);
    }
}

TEST(DecimalKeyFilter, LimitsDecimalsAndPoints)
{
    struct Case {
        const char* name;
        const char* text;
        int decimals;
        int key;
        int expected;
    };
    // Here 0 is a refusal because the decimals are full, and 1 is a key refused outright.
    // Backspace and Enter still pass. A decimals value of 0 allows any count, so "1.23456" takes
    // '7'. Only the digits from the first point up to the next one are counted, so "1.50.3"
    // already has two decimals and '1' is refused.
    const Case cases[] = {
        {"digit into empty box", "", 2, '1', '1'},
        {"point into empty box", "", 2, '.', '.'},
        {"one of two decimals typed, digit", "12.5", 2, '0', '0'},
        {"decimals full, digit", "12.50", 2, '7', 0},
        {"decimals full, point", "12.50", 2, '.', 0},
        {"decimals full, letter", "12.50", 2, 'x', 0},
        {"decimals full, backspace passes", "12.50", 2, 8, 8},
        {"decimals full, enter passes", "12.50", 2, 13, 13},
        {"more decimals than allowed, digit", "12.505", 2, '1', '1'},
        {"second point", "12.5", 2, '.', 1},
        {"second point, any decimals", "12.5", 0, '.', 1},
        {"many decimals allowed with 0", "1.23456", 0, '7', '7'},
        {"minus refused", "", 2, '-', 1},
        {"minus refused in a number", "12", 0, '-', 1},
        {"letter refused", "12", 2, 'a', 1},
        {"whole number without point, digit", "123456", 2, '7', '7'},
        {"only the part up to the next point counts", "1.50.3", 2, '1', 0},
        {"point typed first, decimals empty", ".", 2, '5', '5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecimalKeyFilter(c.key, QString::fromLatin1(c.text), c.decimals), c.expected);
    }
}

// Types `keys` into a box one by one through ConvertKeyCase, as a key-press
// handler would, and returns the text.
QString typeWithCase(const QString& keys, int mode, int tag = casetag::Unset)
{
    QString text;
    for (const QChar k : keys) {
        int code = k.unicode();
        // ConvertKeyCase may rewrite code, and it sees the text as it was before this key.
        ConvertKeyCase(text, code, mode, tag);
        // A backspace (8) removes the last character, as a box would; any other code is appended.
        if (code == 8) {
            text.chop(1);
        } else {
            text.append(QChar(code));
        }
    }
    return text;
}

TEST(ConvertKeyCase, ModesChangeLettersOnly)
{
    struct Case {
        const char* name;
        const char* keys;
        int mode;
        const char* expected;
    };
    // "\b" is a backspace. Proper case goes by what is left in the box: "ab \bc" gives "Abc",
    // while "a\bb" empties the box first and gives "B".
    const Case cases[] = {
        {"proper case capitalises words", "red bOX", ProperCase, "Red Box"},
        {"proper case after two blanks", "a  b", ProperCase, "A  B"},
        {"upper case", "abc", UpperCase, "ABC"},
        {"lower case", "ABC", LowerCase, "abc"},
        {"any other mode is lower case", "ABC", 7, "abc"},
        {"digits pass in proper case", "1a2", ProperCase, "1a2"},
        {"digits pass in upper case", "12.5", UpperCase, "12.5"},
        {"digits pass in lower case", "12.5", LowerCase, "12.5"},
        {"proper case letter after a removed blank is small", "ab \bc", ProperCase, "Abc"},
        {"proper case after emptying the box is capital", "a\bb", ProperCase, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typeWithCase(QString::fromLatin1(c.keys), c.mode), QString::fromLatin1(c.expected));
    }
}

TEST(ConvertKeyCase, ProperCaseKeepsItsMemoryInTheTag)
{
    // The tag is passed by reference, so each call reads and updates the same memory.
    int tag = casetag::Unset;
    int key = 'x';
    // A box the screen filled beforehand: its first key is still a capital
    // because the memory holds neither value.
    ConvertKeyCase(QStringLiteral("abc"), key, ProperCase, tag);
    EXPECT_EQ(key, 'X');
    EXPECT_EQ(tag, casetag::AfterOther);

    // A blank sets the tag to AfterBlank, so the next letter would become a capital.
    key = ' ';
    ConvertKeyCase(QStringLiteral("abcX"), key, ProperCase, tag);
    EXPECT_EQ(tag, casetag::AfterBlank);

    // Enter passes unchanged but resets the tag to AfterOther.
    key = 13;
    ConvertKeyCase(QStringLiteral("abcX "), key, ProperCase, tag);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(tag, casetag::AfterOther);

    // Upper and lower case leave the memory alone.
    key = 'q';
    ConvertKeyCase(QString(), key, UpperCase, tag);
    EXPECT_EQ(tag, casetag::AfterOther);
}

TEST(IsRefusedKey, ControlCodesOtherThanBackspaceAndEnter)
{
    // Control codes are refused: 0, 1 and 22 here.
    EXPECT_TRUE(isRefusedKey(0));
    EXPECT_TRUE(isRefusedKey(1));
    EXPECT_TRUE(isRefusedKey(22));
    // Backspace and Enter are kept, as are printable keys such as a blank or a letter.
    EXPECT_FALSE(isRefusedKey(8));
    EXPECT_FALSE(isRefusedKey(13));
    EXPECT_FALSE(isRefusedKey(' '));
    EXPECT_FALSE(isRefusedKey('a'));
}

} // namespace
} // namespace mb
