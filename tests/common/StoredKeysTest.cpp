// How a typed key finds the key a table stores, where an older database
// holds keys with outer blanks beside or instead of the key as it prints.

#include "common/StoredKeys.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <optional>

using namespace mb;

namespace {

class StoredKeys : public ::testing::Test {
protected:
    test::TestDataFolder data;
    QSqlDatabase db = data.company();
    const KeyColumn names{QStringLiteral("k"), QStringLiteral("name")};

    void SetUp() override
    {
        data.exec(db, QStringLiteral("CREATE TABLE k (name TEXT COLLATE NOCASE, kind TEXT)"));
        data.exec(db, QStringLiteral("CREATE INDEX k_name ON k (name)"));
    }
    void store(std::initializer_list<const char*> keys, const char* kind = "L")
    {
        for (const char* key : keys) {
            data.exec(db, QStringLiteral("INSERT INTO k (name, kind) VALUES (?, ?)"),
                      {QString::fromUtf8(key), QString::fromLatin1(kind)});
        }
    }
};

TEST_F(StoredKeys, ATypedKeyFindsTheKeyThatPrintsAsIt)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> stored;
        const char* typed;
        std::optional<const char*> found;
    };
    const Case cases[] = {
        {"the key as stored, typed with a blank", {"M101"}, "M101 ", "M101"},
        {"twins: the key without a blank first", {"M101 ", "M101"}, "m101", "M101"},
        {"twins typed with the blank: still the key as it prints", {"M101", "M101 "}, "M101 ", "M101"},
        {"stored only with a blank after", {"ZQ-7 "}, "ZQ-7", "ZQ-7 "},
        {"stored only with a blank before", {" ZQ-7"}, "zq-7", " ZQ-7"},
        {"stored with a tab and a line end", {"ZQ-7\t\r\n"}, "ZQ-7", "ZQ-7\t\r\n"},
        {"stored with a no-break space", {"ZQ-7\u00a0"}, "ZQ-7", "ZQ-7\u00a0"},
        {"two with blanks: the first in the column's order", {"ZQ-7 ", " ZQ-7"}, "ZQ-7", " ZQ-7"},
        {"a longer key is another key", {"ZQ-70", "ZQ-7 X"}, "ZQ-7", std::nullopt},
        {"a blank inside is part of the key", {"ZQ 7"}, "ZQ-7", std::nullopt},
        {"nothing typed finds nothing", {" "}, "  ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.exec(db, QStringLiteral("DELETE FROM k"));
        store(c.stored);
        const auto found = storedKey(db, names, QString::fromUtf8(c.typed));
        ASSERT_EQ(found.has_value(), c.found.has_value()) << found.value_or(QString()).toStdString();
        if (found) {
            EXPECT_EQ(*found, QString::fromUtf8(*c.found));
        }
    }
}

TEST_F(StoredKeys, RowsListedByAKeyAreThoseOfEveryKeyThatPrintsAsIt)
{
    store({"M101", "M101 ", " m101", "M1010", "M10", "M101 B"});
    EXPECT_EQ(storedKeys(db, names, QStringLiteral("M101\t")),
              (QStringList{QStringLiteral("M101"), QStringLiteral(" m101"), QStringLiteral("M101 ")}));
}

// Every character keyText takes off a key's ends, before the key or after
// it, makes a twin of the key; inside a longer key it makes another key.
TEST_F(StoredKeys, TwinsAreFoundWhateverBlankTheyHold)
{
    for (const QChar blank : outerBlanks()) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(blank.unicode(), 4, 16, QLatin1Char('0')).toStdString());
        data.exec(db, QStringLiteral("DELETE FROM k"));
        const QString before = blank + QStringLiteral("zq-7");
        const QString after = QStringLiteral("ZQ-7") + blank;
        for (const QString& key : {before, QStringLiteral("ZQ-7"), after, after + QStringLiteral("8")}) {
            data.exec(db, QStringLiteral("INSERT INTO k (name, kind) VALUES (?, 'L')"), {key});
        }
        const QStringList keys = storedKeys(db, names, QStringLiteral("zq-7"));
        ASSERT_EQ(keys.size(), 3) << keys.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(keys.first(), QStringLiteral("ZQ-7"));
        EXPECT_EQ(QSet<QString>(keys.begin() + 1, keys.end()), (QSet<QString>{before, after}));
    }
}

TEST_F(StoredKeys, KeysOfExactLettersAndOfOneKindOnly)
{
    store({"zq "}, "G");
    store({"ZQ"}, "P");
    const KeyColumn grades{
        QStringLiteral("k"), QStringLiteral("name"), QStringLiteral("kind = ?"), {QStringLiteral("G")}, true};
    EXPECT_FALSE(storedKey(db, grades, QStringLiteral("ZQ"))) << "another case is another grade; ZQ is of kind P";
    EXPECT_EQ(storedKey(db, grades, QStringLiteral("zq")), QStringLiteral("zq "));
}

// A statement compares a stored key as printed as the program does.
TEST_F(StoredKeys, AStatementComparesAKeyAsItPrints)
{
    store({"M101 ", " m101\t", "M101\u2028", "M1010"});
    const auto count = [this](const QString& typed) {
        return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM k WHERE ") + printsAsSql(QStringLiteral("name")),
                            printsAsValues(typed))
            ->toInt();
    };
    EXPECT_EQ(count(QStringLiteral("M101")), 3);
    EXPECT_EQ(count(QStringLiteral("\nM101 ")), 3);
    EXPECT_EQ(count(QStringLiteral("M10")), 0);
}

// A statement's text as it prints is the program's keyText of it, every
// blank and line end at either end, from one plane or several bytes long,
// and nothing inside.
TEST_F(StoredKeys, AStatementPrintsATextAsTheProgramPrintsIt)
{
    const char* texts[] = {"M101",         " M101 ",         "\tM101\r\n",      "\u00a0M 101\u3000", "\u2028M\u00e9\u2029",
                           "  ",           "",               "\u00e9",          "M101\u200b",        "\u2003\u2003\u00df\u2003"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SCOPED_TRACE(text.toStdString());
        const auto printed = data::scalar(db, QStringLiteral("SELECT ") + printedSql(QStringLiteral("?")),
                                          {text, outerBlanks()});
        EXPECT_EQ(printed->toString(), keyText(text));
    }
    EXPECT_TRUE(data::scalar(db, QStringLiteral("SELECT ") + printedSql(QStringLiteral("NULL")), {outerBlanks()})
                    ->isNull());
}

TEST_F(StoredKeys, AListOffersEachTextOnceAsItPrints)
{
    EXPECT_EQ(printedTexts({QStringLiteral(" SHREE ROADLINES"), QStringLiteral("KAVERI"),
                            QStringLiteral("SHREE ROADLINES"), QStringLiteral("shree roadlines\t"), QStringLiteral(" "),
                            QStringLiteral("ASHOK ")}),
              (QStringList{QStringLiteral("ASHOK"), QStringLiteral("KAVERI"), QStringLiteral("SHREE ROADLINES")}));
}

// A list in its own order (the grades as added, the commodities as
// entered) offers each text once, where its first twin stands, spelt as
// the list of names offers it: twins in other capitals are one text, and
// the one stored without outer blanks gives the spelling.
TEST_F(StoredKeys, AListInItsOwnOrderOffersEachTextOnceWhereItsFirstTwinStands)
{
    struct Case {
        const char* what;
        QStringList stored;
        bool exactLetters;
        QStringList offered;
    };
    const Case cases[] = {
        {"twins in other capitals: the first given", {"Poy", "POY"}, false, {"Poy"}},
        {"a twin with a blank before one without: the one without, where the first stands",
         {" poy", "NYLON", "POY"}, false, {"POY", "NYLON"}},
        {"each where its first twin stands", {"ZETA", " alpha", "Alpha", "zeta\t", " "}, false, {"ZETA", "Alpha"}},
        {"letter for letter, other capitals are other texts", {"wa", " WA", "WA", "wa "}, true, {"wa", "WA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printedTextsAsGiven(c.stored, c.exactLetters), c.offered);
    }
}

} // namespace
