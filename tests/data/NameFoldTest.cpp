// Names compare one way: every connection of the program folds them in
// SQL as the C++ guards do, every letter alike, while ASCII names keep the
// order SQLite's own NOCASE gave them; a database written under the old
// fold has its indexes of names built again, or is told and left as it was.

#include "data/Db.h"
#include "data/NameFold.h"
#include "data/ReadTransaction.h"
#include "data/Schema.h"
#include "data/SqliteHandle.h"
#include "support/DatabaseDump.h"
#include "support/TestSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <sqlite3.h>

using namespace mb;
using namespace mb::data;

namespace {

// A connection as an earlier build had it: SQLite's own NOCASE.
class PlainConnection {
public:
    explicit PlainConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
    }
    ~PlainConnection() { closeDatabase(name()); }
    QSqlDatabase db() const { return QSqlDatabase::database(name(), false); }

private:
    static QString name() { return QStringLiteral("plain"); }
};

// A connection as the build before had it: NOCASE upper-cased and folded
// a name once, so that "ẞ" folded to "ß" and "SS" to "ss".
int foldedOnce(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    const auto fold = [](const void* text, int length) {
        return QString::fromUtf8(static_cast<const char*>(text), length).toUpper().toCaseFolded().toUtf8();
    };
    const QByteArray x = fold(a, lengthA);
    const QByteArray y = fold(b, lengthB);
    return x < y ? -1 : (y < x ? 1 : 0);
}

class FoldedOnceConnection {
public:
    explicit FoldedOnceConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        EXPECT_EQ(sqlite3_create_collation_v2(sqliteHandle(db), "NOCASE", SQLITE_UTF8, nullptr, foldedOnce, nullptr),
                  SQLITE_OK);
    }
    ~FoldedOnceConnection() { closeDatabase(name()); }
    QSqlDatabase db() const { return QSqlDatabase::database(name(), false); }

private:
    static QString name() { return QStringLiteral("folded-once"); }
};

// Every row, the schema and the version of a database file, read on a
// connection of SQLite's own.
QStringList wholeFile(const QString& path);

struct Pair {
    const char* a;
    const char* b;
    bool same;
};

const Pair Pairs[] = {
    {"Polyester Dyéd Yarn", "POLYESTER DYÉD YARN", true},
    {"ÇAKIR ÖZ", "çakir öz", true},
    {"ΝΉΜΑ", "νήμα", true},
    {"ПРЯЖА", "пряжа", true},
    {"Straße", "STRASSE", true}, // as the ledger master upper-cases it
    {"A_B (50%)", "a_b (50%)", true},
    {"Dyed", "Dyéd", false},
    {"POLYESTER", "POLYESTER ", false},
    {"ÅSA", "ASA", false},
};

bool sqlSame(const QSqlDatabase& db, const QString& a, const QString& b)
{
    return scalar(db, QStringLiteral("SELECT ? = ? COLLATE NOCASE"), {a, b})->toBool();
}

TEST(NamesFold, EveryLetterFoldsAlikeInSqlAndInCpp)
{
    test::TestSession session;
    for (const Pair& p : Pairs) {
        const QString a = QString::fromUtf8(p.a);
        const QString b = QString::fromUtf8(p.b);
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(sameName(a, b), p.same);
        EXPECT_EQ(compareNames(a, b) == 0, p.same);
        EXPECT_EQ(sqlSame(session.app(), a, b), p.same);
        EXPECT_EQ(sqlSame(session.company(), a, b), p.same);
        // A declared column and its unique index: the row of one name is
        // found by the other, and the other cannot stand beside it.
        exec(session.company(), QStringLiteral("DELETE FROM TMLedgr WHERE ledcd > 0"));
        exec(session.company(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (1, ?)"), {a});
        EXPECT_EQ(scalar(session.company(), QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {b}).has_value(),
                  p.same);
        if (p.same) {
            EXPECT_THROW(exec(session.company(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (2, ?)"), {b}),
                         DbError);
        }
    }
}

// The fold settles: a folded name folds to itself, for every character
// (so for every name, each character folding alone), and a name is one
// with its fold.
TEST(NamesFold, EveryCharacterFoldsToAFixedPoint)
{
    const auto foldedOnceOtherwise = lettersFoldedOnlyOnceBefore().toUcs4();
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1);
        const QString folded = foldedName(one);
        if (foldedName(folded) != folded || !sameName(one, folded)) {
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " folds to " << folded.toStdString() << ", then to "
                          << foldedName(folded).toStdString();
        }
        // The build before folded once: a database it wrote has the indexes
        // of names holding a letter it folded otherwise built again.
        const bool otherwiseBefore = one.toUpper().toCaseFolded() != folded;
        if (otherwiseBefore != foldedOnceOtherwise.contains(uint(c))) {
            ADD_FAILURE() << "U+" << std::hex << unsigned(c) << " folded once is " << otherwiseBefore;
        }
    }
}

TEST(NamesFold, EveryWayOfWritingASharpSIsOneName)
{
    test::TestSession session;
    // Capital and small sharp s, the capitals SS, the long s and the
    // ligature of long s and t: one name, whichever pair is compared.
    const QStringList names = {QString::fromUtf8("STRAẞE YARN"), QString::fromUtf8("straße yarn"),
                               QString::fromUtf8("STRASSE YARN"), QString::fromUtf8("ſtraſſe yarn"),
                               QString::fromUtf8("ﬅraße Yarn"), QString::fromUtf8("Straẞe Yarn")};
    for (const QString& a : names) {
        for (const QString& b : names) {
            SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
            EXPECT_EQ(foldedName(a), foldedName(b));
            EXPECT_TRUE(sameName(a, b));
            EXPECT_TRUE(sqlSame(session.company(), a, b));
            EXPECT_TRUE(sqlSame(session.app(), a, b));
        }
        EXPECT_EQ(foldedName(foldedName(a)), foldedName(a));
        EXPECT_FALSE(sameName(a, QString::fromUtf8("STRASE YARN")));
        EXPECT_FALSE(sqlSame(session.company(), a, QString::fromUtf8("STRASE YARN")));
        // Ordered among other names where its fold stands.
        EXPECT_LT(compareNames(a, QStringLiteral("STRAST")), 0);
        EXPECT_GT(compareNames(a, QStringLiteral("STRASR")), 0);
    }
}

// Every way the program reaches a database: the application and company
// connections of a sign-in, a read transaction on them, a second opening of
// a company (year ending, company list) and a new database's first steps.
TEST(NamesFold, EveryConnectionOfTheProgramFoldsNames)
{
    test::TestSession session;
    const QString e = QStringLiteral("É");
    const QString small = QStringLiteral("é");
    EXPECT_TRUE(sqlSame(session.app(), e, small));
    EXPECT_TRUE(sqlSame(session.company(), e, small));
    EXPECT_TRUE(sqlSame(appDb(), e, small));
    EXPECT_TRUE(sqlSame(companyDb(), e, small));
    {
        ReadTransaction read(session.company());
        EXPECT_TRUE(sqlSame(session.company(), e, small));
    }
    const QSqlDatabase second =
        openDatabase(QStringLiteral("second-opening"), session.company().databaseName(), DbKind::Company);
    EXPECT_TRUE(sqlSame(second, e, small));
    closeDatabase(QStringLiteral("second-opening"));
    QTemporaryDir dir;
    const QSqlDatabase fresh = openDatabase(QStringLiteral("fresh"), QDir(dir.path()).filePath(QStringLiteral("new.db")),
                                            DbKind::Company, OpenMode::CreateIfMissing);
    EXPECT_TRUE(sqlSame(fresh, e, small));
    closeDatabase(QStringLiteral("fresh"));
}

// ASCII names order as SQLite's NOCASE ordered them (lower case, so that
// "_" comes before the letters), in SQL and in C++: an index built under
// the old fold holds them in the new order already, and no report moves a
// line.
TEST(NamesFold, AsciiNamesOrderAsSqliteOrderedThem)
{
    QStringList names = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"),
                         QStringLiteral("aB"), QStringLiteral("a_"), QStringLiteral("A_"), QStringLiteral("_a"),
                         QStringLiteral("Z["), QStringLiteral("z{"), QStringLiteral("Z "), QStringLiteral("z~")};
    for (char c = ' '; c <= '~'; ++c) {
        names << QString(QLatin1Char(c)) << QStringLiteral("M") + QLatin1Char(c) + QStringLiteral("x");
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("order.db"));
    const auto ordered = [&](const QSqlDatabase& db) {
        exec(db, QStringLiteral("CREATE TEMP TABLE names (n TEXT COLLATE NOCASE)"));
        for (const QString& n : names) {
            exec(db, QStringLiteral("INSERT INTO names VALUES (?)"), {n});
        }
        QStringList out;
        for (const QVariantList& r : rows(db, QStringLiteral("SELECT n FROM names ORDER BY n, n COLLATE BINARY"))) {
            out << r.at(0).toString();
        }
        return out;
    };
    QStringList before;
    {
        PlainConnection plain(path);
        before = ordered(plain.db());
    }
    const QSqlDatabase ours = openDatabase(QStringLiteral("order"), path, DbKind::Company, OpenMode::CreateIfMissing);
    EXPECT_EQ(ordered(ours), before);
    closeDatabase(QStringLiteral("order"));
    QStringList inCpp = names;
    std::sort(inCpp.begin(), inCpp.end(), [](const QString& a, const QString& b) {
        const int c = compareNames(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    EXPECT_EQ(inCpp, before);
}

// A company database of the build before, written while NOCASE folded A to
// Z only.
class OlderCompany : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("dataacc.db"));

    void make(const QStringList& names) { makeWith<PlainConnection>(names, 57); }
    // The same, at the version of the build before, whose fold left "ẞ"
    // as "ß".
    void makeFoldedOnce(const QStringList& names) { makeWith<FoldedOnceConnection>(names, 59); }
    // The names written and indexed through a `Connection` of that build's
    // fold, the database left at `version`.
    template <class Connection> void makeWith(const QStringList& names, int version)
    {
        openDatabase(QStringLiteral("older"), path, DbKind::Company, OpenMode::CreateIfMissing);
        closeDatabase(QStringLiteral("older"));
        Connection older(path);
        int code = 1;
        for (const QString& n : names) {
            exec(older.db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (?, ?)"), {code++, n});
        }
        exec(older.db(), QStringLiteral("REINDEX"));
        exec(older.db(), QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    void TearDown() override { closeDatabase(QStringLiteral("t")); }
};

TEST_F(OlderCompany, HasItsIndexesOfNamesBuiltAgainInTheFold)
{
    // Under the old fold "É" and "é" are two letters, ordered by their
    // bytes: the accented names stand in the index where the new fold would
    // not look for them.
    QStringList names;
    for (char c = 'A'; c <= 'Z'; ++c) {
        names << QStringLiteral("É%1 YARN").arg(QLatin1Char(c)) << QStringLiteral("é%1 WASTE").arg(QLatin1Char(c));
    }
    make(names);
    const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, DbKind::Company);
    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Company));
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
    int code = 1;
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        for (const QString& asTyped : {n, n.toLower(), n.toUpper()}) {
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {asTyped})
                          .value_or(QVariant())
                          .toInt(),
                      code);
        }
        ++code;
    }
}

TEST_F(OlderCompany, HoldingTwoNamesTheFoldMakesOneIsToldAndKeepsThem)
{
    make({QStringLiteral("POLYESTER DYÉD YARN"), QStringLiteral("POLYESTER DYéD YARN")});
    try {
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
        EXPECT_TRUE(e.message().contains(QStringLiteral(
            "TMLedgr holds \"POLYESTER DYÉD YARN\" and \"POLYESTER DYéD YARN\", which differ only in the case of "
            "their letters and are now one name: rename one of them with the program that wrote the database, then "
            "open it again.")))
            << e.message().toStdString();
    }
    PlainConnection plain(path);
    EXPECT_LT(schemaVersion(plain.db()), currentSchemaVersion(DbKind::Company));
    EXPECT_EQ(scalar(plain.db(), QStringLiteral("SELECT group_concat(Lednm, '|') FROM TMLedgr WHERE ledcd > 0"))->toString(),
              QStringLiteral("POLYESTER DYÉD YARN|POLYESTER DYéD YARN"));
}

TEST_F(OlderCompany, OfTheFoldThatLeftACapitalSharpSHasItsIndexesOfNamesBuiltAgain)
{
    // Folded once, "STRAẞE" stood after every "STRASx" and "STRAT": its
    // fold now stands among them.
    QStringList names;
    for (char c = 'A'; c <= 'Z'; ++c) {
        names << QString::fromUtf8("STRAẞE %1").arg(QLatin1Char(c)) << QStringLiteral("STRASSF %1").arg(QLatin1Char(c))
              << QStringLiteral("STRAST %1").arg(QLatin1Char(c));
    }
    makeFoldedOnce(names);
    const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, DbKind::Company);
    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Company));
    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
    int code = 1;
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        QString small = n.toLower();
        QString capitals = n;
        for (const QString& asTyped : {n, small, small.replace(QString::fromUtf8("ß"), QStringLiteral("ss")),
                                       capitals.replace(QString::fromUtf8("ẞ"), QStringLiteral("SS"))}) {
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {asTyped})
                          .value_or(QVariant())
                          .toInt(),
                      code)
                << asTyped.toStdString();
        }
        ++code;
    }
}

TEST_F(OlderCompany, OfTheFoldThatLeftACapitalSharpSHoldingTwoNamesNowOneIsToldAndLeftAsItWas)
{
    makeFoldedOnce({QString::fromUtf8("STRAẞE YARN"), QStringLiteral("STRASSE YARN")});
    const QStringList before = wholeFile(path);
    try {
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(
            "TMLedgr holds \"STRAẞE YARN\" and \"STRASSE YARN\", which differ only in the case of their letters and "
            "are now one name")))
            << e.message().toStdString();
    }
    EXPECT_EQ(wholeFile(path), before);
}

TEST_F(OlderCompany, RefusedIsLeftAsItWasWithNoneOfTheStepsBeforeTheRefusal)
{
    make({QStringLiteral("POLYESTER DYÉD YARN"), QStringLiteral("POLYESTER DYéD YARN")});
    const QStringList before = wholeFile(path);
    EXPECT_THROW(openDatabase(QStringLiteral("t"), path, DbKind::Company), DbError);
    EXPECT_EQ(wholeFile(path), before);
}

QStringList wholeFile(const QString& path)
{
    PlainConnection plain(path);
    QStringList whole;
    for (const auto& [table, rows] : test::databaseDump(plain.db())) {
        for (const QString& r : rows) {
            whole << table + QLatin1Char(':') + r;
        }
    }
    for (const QVariantList& r : rows(plain.db(), QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                                 "ORDER BY type, name"))) {
        whole << QStringLiteral("schema:%1|%2|%3").arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString());
    }
    whole << QStringLiteral("version:%1").arg(schemaVersion(plain.db()));
    return whole;
}

} // namespace
