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
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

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

// Where a build wrote names: the statement that writes one, the name bound.
const QString LedgerNames = QStringLiteral(
    "INSERT INTO TMLedgr (ledcd, Lednm) VALUES ((SELECT max(0, COALESCE(MAX(ledcd), 0)) + 1 FROM TMLedgr), ?)");
const QString LotNames = QStringLiteral("INSERT INTO lotmst (lot) VALUES (?)");
const QString PoolNames = QStringLiteral(
    "INSERT INTO tmledgr (ledcd, Lednm) VALUES ((SELECT COALESCE(MAX(ledcd), 0) + 1 FROM tmledgr), ?)");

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
    // The names written (by `insert`) and indexed through a `Connection` of
    // that build's fold, the database of `kind` left at `version` in the
    // journal mode `journal` (a restored backup is in rollback-journal mode,
    // DELETE).
    template <class Connection>
    void makeWith(const QStringList& names, int version, const QString& insert = LedgerNames,
                  DbKind kind = DbKind::Company, const QString& journal = QStringLiteral("WAL"))
    {
        openDatabase(QStringLiteral("older"), path, kind, OpenMode::CreateIfMissing);
        closeDatabase(QStringLiteral("older"));
        Connection older(path);
        exec(older.db(), QStringLiteral("BEGIN"));
        for (const QString& n : names) {
            exec(older.db(), insert, {n});
        }
        exec(older.db(), QStringLiteral("COMMIT"));
        exec(older.db(), QStringLiteral("REINDEX"));
        exec(older.db(), QStringLiteral("PRAGMA user_version = %1").arg(version));
        exec(older.db(), QStringLiteral("PRAGMA journal_mode = %1").arg(journal));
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

// Two names of one table that the fold now makes one: the database is
// refused and left as it was, and the refusal names both in the clerk's
// words (what they are, not the table), true for every fold (ẞ and SS are
// no two cases of one letter), with what to do. The pair is found without
// the index that stands in the earlier fold's order.
TEST_F(OlderCompany, HoldingTwoNamesTheFoldMakesOneIsToldByBothNamesAndKeepsThem)
{
    const struct {
        const char* what;
        bool foldedOnce; // else written under SQLite's own fold
        const QString& insert;
        const char* first;
        const char* second;
        const char* names;
    } cases[] = {
        {"ledger accounts of SQLite's fold", false, LedgerNames, "POLYESTER DYÉD YARN", "POLYESTER DYéD YARN",
         "ledger accounts"},
        {"ledger accounts folded once", true, LedgerNames, "STRAẞE YARN", "STRASSE YARN", "ledger accounts"},
        {"lots folded once", true, LotNames, "STRASSE-1", "STRAẞE-1", "lots"},
        {"lots folded once, the other way round", true, LotNames, "STRAẞE-1", "STRASSE-1", "lots"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        path = QDir(dir.path()).filePath(QStringLiteral("told%1.db").arg(++n));
        const QStringList names = {QString::fromUtf8(c.first), QString::fromUtf8(c.second)};
        if (c.foldedOnce) {
            makeWith<FoldedOnceConnection>(names, 59, c.insert);
        } else {
            makeWith<PlainConnection>(names, 57, c.insert);
        }
        const QStringList before = wholeFile(path);
        try {
            openDatabase(QStringLiteral("t"), path, DbKind::Company);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
            EXPECT_EQ(e.message().toStdString(),
                      QStringLiteral("Cannot open database %1: its %2 \"%3\" and \"%4\" are one name to this program, "
                                     "which keeps each name once. Nothing was changed, and the build that wrote the "
                                     "database opens it as before: there, rename one of the two or delete the one "
                                     "nothing uses, then open it here again; where neither can be done, go on with "
                                     "that build.")
                          .arg(path, QString::fromUtf8(c.names), names.at(0), names.at(1))
                          .toStdString());
        }
        EXPECT_EQ(wholeFile(path), before);
        PlainConnection plain(path);
        EXPECT_LT(schemaVersion(plain.db()), currentSchemaVersion(DbKind::Company));
    }
}

TEST_F(OlderCompany, RefusedIsLeftAsItWasWithNoneOfTheStepsBeforeTheRefusal)
{
    make({QStringLiteral("POLYESTER DYÉD YARN"), QStringLiteral("POLYESTER DYéD YARN")});
    const QStringList before = wholeFile(path);
    EXPECT_THROW(openDatabase(QStringLiteral("t"), path, DbKind::Company), DbError);
    EXPECT_EQ(wholeFile(path), before);
}

// Bytes 18 and 19 of a database's header: 1 in rollback-journal mode, 2 in
// WAL.
QByteArray journalBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().mid(18, 2).toHex();
}

// A database the upgrade refuses is left byte for byte as it was, in WAL
// and in rollback-journal mode alike; one it takes goes to WAL.
TEST_F(OlderCompany, RefusedIsLeftByteForByteInEitherJournalModeAndOneTakenGoesToWal)
{
    const QStringList clash = {QString::fromUtf8("STRAẞE YARN"), QStringLiteral("STRASSE YARN")};
    const QStringList apart = {QString::fromUtf8("STRAẞE YARN"), QStringLiteral("STRAST YARN")};
    int n = 0;
    for (const QString journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(journal.toStdString() + (refused ? ", refused" : ", taken"));
            path = QDir(dir.path()).filePath(QStringLiteral("journal%1.db").arg(++n));
            makeWith<FoldedOnceConnection>(refused ? clash : apart, 59, LedgerNames, DbKind::Company, journal);
            const std::string md5 = test::fileMd5(path);
            ASSERT_FALSE(md5.empty());
            const QByteArray header = journalBytes(path);
            ASSERT_EQ(header, journal == QStringLiteral("WAL") ? QByteArray("0202") : QByteArray("0101"));
            if (refused) {
                EXPECT_THROW(openDatabase(QStringLiteral("t"), path, DbKind::Company), DbError);
                EXPECT_EQ(test::fileMd5(path), md5);
                EXPECT_EQ(journalBytes(path).toStdString(), header.toStdString());
            } else {
                {
                    const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, DbKind::Company);
                    EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Company));
                    EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
                }
                closeDatabase(QStringLiteral("t"));
                EXPECT_EQ(journalBytes(path), QByteArray("0202"));
            }
        }
    }
}

// The ledger pool of the application database is a list of names to pick
// from: names an earlier fold kept apart that the fold makes one (an older
// ledger master kept the old name's row after a rename) become one row, the
// last written, and the database opens.
TEST_F(OlderCompany, ApplicationPoolOfNamesTheFoldMakesOneKeepsOneRowOfEach)
{
    const struct {
        const char* what;
        bool foldedOnce;
        const char* renamed;
        const char* as;
    } cases[] = {{"folded once", true, "STRASSE MILLS", "STRAẞE MILLS"},
                 {"SQLite's fold", false, "POLYESTER DYéD MILLS", "POLYESTER DYÉD MILLS"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        path = QDir(dir.path()).filePath(QStringLiteral("Company%1.db").arg(++n));
        const QStringList names = {QStringLiteral("ASHA TEXTILES"), QString::fromUtf8(c.renamed),
                                   QStringLiteral("SHAH TEXTILES"), QString::fromUtf8(c.as)};
        if (c.foldedOnce) {
            makeWith<FoldedOnceConnection>(names, 6, PoolNames, DbKind::Application);
        } else {
            makeWith<PlainConnection>(names, 5, PoolNames, DbKind::Application);
        }
        try {
            const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, DbKind::Application);
            EXPECT_EQ(schemaVersion(db), currentSchemaVersion(DbKind::Application));
            EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT group_concat(Lednm, '|') FROM (SELECT Lednm FROM tmledgr "
                                                "ORDER BY ledcd)"))
                          ->toString(),
                      QStringLiteral("ASHA TEXTILES|SHAH TEXTILES|") + QString::fromUtf8(c.as));
            for (const QString& asTyped : {QString::fromUtf8(c.renamed), QString::fromUtf8(c.as).toLower()}) {
                EXPECT_EQ(scalar(db, QStringLiteral("SELECT Lednm FROM tmledgr WHERE Lednm = ?"), {asTyped})
                              .value_or(QVariant())
                              .toString(),
                          QString::fromUtf8(c.as));
            }
            // Still one row of each name.
            EXPECT_THROW(exec(db, QStringLiteral("INSERT INTO tmledgr (ledcd, Lednm) VALUES (9, ?)"),
                              {QString::fromUtf8(c.renamed)}),
                         DbError);
        } catch (const DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        closeDatabase(QStringLiteral("t"));
    }
}

// Users as every build wrote them, the password an unread text.
const QString UserNames = QStringLiteral(
    "INSERT INTO config (UserID, PWord, uname) VALUES ((SELECT COALESCE(MAX(UserID), 0) + 1 FROM config), 'x', ?)");

// The same names of rows of its table, in the order of their rowids.
QStringList namesOf(const QSqlDatabase& db, const QString& table, const QString& column)
{
    QStringList names;
    for (const QVariantList& r :
         rows(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoteIdentifier(column), quoteIdentifier(table)))) {
        names << r.at(0).toString();
    }
    return names;
}

// A database this build brought up to date, written again by an older
// build that folds A to Z only (it takes the file at any version): names
// the fold makes one, or names it orders otherwise, stand in the indexes
// of names where the older fold put them. Every opening puts them in the
// fold's order, or refuses two names the fold makes one as the upgrade
// does, leaving the file as it was; the ledger pool keeps one row of them,
// and users stay apart.
class WrittenAgainByAnOlderBuild : public OlderCompany {
protected:
    // `ours` written by this build, then `theirs` by the older one, the file
    // left in the journal mode `journal`.
    void write(DbKind kind, const QString& insert, const QStringList& ours, const QStringList& theirs,
               const QString& journal)
    {
        {
            const QSqlDatabase db = openDatabase(QStringLiteral("ours"), path, kind, OpenMode::CreateIfMissing);
            for (const QString& n : ours) {
                exec(db, insert, {n});
            }
        }
        closeDatabase(QStringLiteral("ours"));
        PlainConnection older(path);
        for (const QString& n : theirs) {
            exec(older.db(), insert, {n});
        }
        exec(older.db(), QStringLiteral("PRAGMA journal_mode = %1").arg(journal));
    }
};

TEST_F(WrittenAgainByAnOlderBuild, TwoNamesTheFoldMakesOneAreRefusedAndLeftByteForByte)
{
    const struct {
        const char* what;
        const QString& insert;
        const char* ours;
        const char* theirs;
        const char* names;
    } cases[] = {
        {"ledger accounts", LedgerNames, "STRASSE TRADERS", "STRAẞE TRADERS", "ledger accounts"},
        {"ledger accounts, accented", LedgerNames, "POLYESTER DYÉD YARN", "POLYESTER DYéD YARN", "ledger accounts"},
        {"lots", LotNames, "STRASSE-1", "STRAẞE-1", "lots"},
        {"lots, the other way round", LotNames, "STRAẞE-1", "STRASSE-1", "lots"},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const QString& journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
            SCOPED_TRACE(std::string(c.what) + ", " + journal.toStdString());
            path = QDir(dir.path()).filePath(QStringLiteral("again%1.db").arg(++n));
            const QString ours = QString::fromUtf8(c.ours);
            const QString theirs = QString::fromUtf8(c.theirs);
            write(DbKind::Company, c.insert, {QStringLiteral("ASHA TEXTILES"), ours}, {theirs}, journal);
            const QStringList before = wholeFile(path);
            const std::string md5 = test::fileMd5(path);
            const QByteArray header = journalBytes(path);
            try {
                openDatabase(QStringLiteral("t"), path, DbKind::Company);
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.message().toStdString(),
                          QStringLiteral("Cannot open database %1: its %2 \"%3\" and \"%4\" are one name to this "
                                         "program, which keeps each name once. Nothing was changed, and the build "
                                         "that wrote the database opens it as before: there, rename one of the two or "
                                         "delete the one nothing uses, then open it here again; where neither can be "
                                         "done, go on with that build.")
                              .arg(path, QString::fromUtf8(c.names), ours, theirs)
                              .toStdString());
            }
            closeDatabase(QStringLiteral("t"));
            EXPECT_EQ(test::fileMd5(path), md5);
            EXPECT_EQ(journalBytes(path).toStdString(), header.toStdString());
            EXPECT_EQ(wholeFile(path), before);
        }
    }
}

TEST_F(WrittenAgainByAnOlderBuild, NamesItOrdersOtherwiseArePutInTheFoldsOrderAndFound)
{
    // Under the older fold "É" and "é" are two letters ordered by their
    // bytes, so that its names stand where this fold does not look.
    QStringList theirs;
    for (char c = 'A'; c <= 'Z'; ++c) {
        theirs << QStringLiteral("É%1 YARN").arg(QLatin1Char(c)) << QStringLiteral("é%1 WASTE").arg(QLatin1Char(c))
               << QString::fromUtf8("STRAẞE %1").arg(QLatin1Char(c));
    }
    const struct {
        const char* what;
        DbKind kind;
        const QString& insert;
        const char* table;
        const char* column;
    } cases[] = {
        {"ledger accounts", DbKind::Company, LedgerNames, "TMLedgr", "Lednm"},
        {"lots", DbKind::Company, LotNames, "lotmst", "lot"},
        {"the ledger pool", DbKind::Application, PoolNames, "tmledgr", "Lednm"},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const QString& journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
            SCOPED_TRACE(std::string(c.what) + ", " + journal.toStdString());
            path = QDir(dir.path()).filePath(QStringLiteral("order%1.db").arg(++n));
            QStringList ours;
            for (char x = 'A'; x <= 'Z'; ++x) {
                ours << QStringLiteral("STRASR %1").arg(QLatin1Char(x)) << QStringLiteral("E%1 YARN").arg(QLatin1Char(x));
            }
            write(c.kind, c.insert, ours, theirs, journal);
            try {
                const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, c.kind);
                EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
                // Every name kept, after the rows a new database holds.
                const QStringList all = namesOf(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column));
                const QStringList written = ours + theirs;
                EXPECT_TRUE(all.mid(all.size() - written.size()) == written);
                for (const QString& name : written) {
                    for (const QString& asTyped : {name, name.toLower()}) {
                        EXPECT_EQ(scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                                 .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)),
                                         {asTyped})
                                      .value_or(QVariant())
                                      .toString(),
                                  name)
                            << asTyped.toStdString();
                    }
                }
                EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
            } catch (const DbError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            closeDatabase(QStringLiteral("t"));
        }
    }
}

// The ledger pool is a list to pick from: the names the fold makes one keep
// one row, the last written, and the application database opens; users of
// such names stay two users (no build renames or deletes a user).
TEST_F(WrittenAgainByAnOlderBuild, ThePoolKeepsOneRowOfANameAndUsersStayApart)
{
    const struct {
        const char* what;
        const QString& insert;
        const char* table;
        const char* column;
        QStringList kept;
    } cases[] = {
        {"the ledger pool", PoolNames, "tmledgr", "Lednm",
         {QStringLiteral("ASHA TEXTILES"), QString::fromUtf8("STRAẞE MILLS")}},
        {"users", UserNames, "config", "uname",
         {QStringLiteral("ASHA TEXTILES"), QStringLiteral("STRASSE MILLS"), QString::fromUtf8("STRAẞE MILLS")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const QString& journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
            SCOPED_TRACE(std::string(c.what) + ", " + journal.toStdString());
            path = QDir(dir.path()).filePath(QStringLiteral("Company%1.db").arg(++n));
            write(DbKind::Application, c.insert, {QStringLiteral("ASHA TEXTILES"), QStringLiteral("STRASSE MILLS")},
                  {QString::fromUtf8("STRAẞE MILLS")}, journal);
            try {
                const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, DbKind::Application);
                EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA integrity_check"))->toString(), QStringLiteral("ok"));
                EXPECT_EQ(namesOf(db, QString::fromLatin1(c.table), QString::fromLatin1(c.column)), c.kept);
            } catch (const DbError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            closeDatabase(QStringLiteral("t"));
        }
    }
}

// Names another SQLite program may give what it adds to a database (an
// index of the lots, a table of its own): a blank, quotes, a bracket, dots,
// letters beyond ASCII, an apostrophe, and no name at all.
const char* const OtherProgramsNames[] = {"lot by name", "lot \"quoted\"", "lot [bracketed]", "lots.by.name",
                                          "lötë by näme",  "it's",           ""};

// The other program's own table beside its index (tables and indexes share
// one set of names), and that table's index.
QString theirTable(const QString& name)
{
    return QStringLiteral("their ") + name;
}
QString theirIndex(const QString& name)
{
    return theirTable(name) + QStringLiteral(" index");
}

// What another program adds, on a connection of SQLite's own fold: its
// index `name` of the names table's `column`, its table of that name's
// column with an index, and `written` into both (the table's key `key` its
// own, its names ordered by SQLite's NOCASE).
void addTheirs(const QSqlDatabase& db, const QString& name, const QString& table, const QString& column,
               const QString& insert, const QStringList& written)
{
    exec(db, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(quoteAnyName(name), table, column));
    exec(db, QStringLiteral("CREATE TABLE %1 (%2 TEXT COLLATE NOCASE)").arg(quoteAnyName(theirTable(name)),
                                                                             quoteAnyName(name)));
    exec(db, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                 .arg(quoteAnyName(theirIndex(name)), quoteAnyName(theirTable(name)), quoteAnyName(name)));
    int n = 0;
    for (const QString& w : written) {
        exec(db, insert, {QStringLiteral("KEY %1").arg(++n), w});
        exec(db, QStringLiteral("INSERT INTO %1 VALUES (?)").arg(quoteAnyName(theirTable(name))), {w});
    }
}

// A company or Company.db that another program gave indexes and a table of
// any name opens, in either journal mode, made by this build or brought up
// to date from an older one; the indexes it finds out of the fold's order,
// the other program's too, are put in order, so that a look-up through each
// finds every name; a column it added to the users' table is kept.
TEST_F(WrittenAgainByAnOlderBuild, IndexesAndTablesOfAnyNameOpenAndArePutInTheFoldsOrder)
{
    QStringList written;
    for (char c = 'A'; c <= 'Z'; ++c) {
        written << QStringLiteral("É%1 YARN").arg(QLatin1Char(c)) << QStringLiteral("é%1 WASTE").arg(QLatin1Char(c));
    }
    const struct {
        const char* what;
        DbKind kind;
        const char* table;
        const char* key;
        const char* column; // a column of names the program keeps no index of
        const char* insert;
        int olderVersion;
    } cases[] = {
        {"a company", DbKind::Company, "lotmst", "lot", "qual", "INSERT INTO lotmst (lot, qual) VALUES (?, ?)", 57},
        {"Company.db", DbKind::Application, "tmledgr", "Lednm", "divis",
         "INSERT INTO tmledgr (ledcd, Lednm, divis) VALUES ((SELECT COALESCE(MAX(ledcd), 0) + 1 FROM tmledgr), ?, ?)",
         5},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const char* const other : OtherProgramsNames) {
            for (const QString& journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
                for (const bool older : {false, true}) {
                    const QString name = QString::fromUtf8(other);
                    SCOPED_TRACE(std::string(c.what) + ", \"" + other + "\", " + journal.toStdString() +
                                 (older ? ", older" : ", current"));
                    path = QDir(dir.path()).filePath(QStringLiteral("any%1.db").arg(++n));
                    openDatabase(QStringLiteral("ours"), path, c.kind, OpenMode::CreateIfMissing);
                    closeDatabase(QStringLiteral("ours"));
                    {
                        PlainConnection plain(path);
                        addTheirs(plain.db(), name, QString::fromLatin1(c.table), QString::fromLatin1(c.column),
                                  QString::fromUtf8(c.insert), written);
                        if (older) {
                            if (c.kind == DbKind::Application) {
                                // The users' table as the builds before kept
                                // it, its names a key in the fold.
                                exec(plain.db(), QStringLiteral("ALTER TABLE config ADD COLUMN %1 TEXT").arg(quoteAnyName(name)));
                                exec(plain.db(), QStringLiteral("INSERT INTO config (UserID, uname, %1) VALUES (901, 'ASHA', 'kept')")
                                                     .arg(quoteAnyName(name)));
                                exec(plain.db(), QStringLiteral("CREATE UNIQUE INDEX %1 ON config (uname COLLATE NOCASE)")
                                                     .arg(quoteAnyName(QStringLiteral("users ") + name)));
                            }
                            exec(plain.db(), QStringLiteral("PRAGMA user_version = %1").arg(c.olderVersion));
                        }
                        exec(plain.db(), QStringLiteral("PRAGMA journal_mode = %1").arg(journal));
                    }
                    try {
                        const QSqlDatabase db = openDatabase(QStringLiteral("t"), path, c.kind);
                        EXPECT_EQ(schemaVersion(db), currentSchemaVersion(c.kind));
                        // The other program's table aside (below), the
                        // database is whole.
                        EXPECT_EQ(scalar(db, older ? QStringLiteral("PRAGMA integrity_check")
                                                   : QStringLiteral("PRAGMA integrity_check(%1)").arg(QString::fromLatin1(c.table)))
                                      ->toString(),
                                  QStringLiteral("ok"));
                        int key = 0;
                        for (const QString& w : written) {
                            ++key;
                            const QString asTyped = w.toUpper();
                            EXPECT_EQ(scalar(db, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %4 = ?")
                                                     .arg(QString::fromLatin1(c.key), QString::fromLatin1(c.table),
                                                          quoteAnyName(name), QString::fromLatin1(c.column)),
                                             {asTyped})
                                          .value_or(QVariant())
                                          .toString(),
                                      QStringLiteral("KEY %1").arg(key))
                                << asTyped.toStdString();
                            // The other program's own table is no table of
                            // names: the upgrade builds its index again, an
                            // opening leaves it as it is.
                            if (older) {
                                EXPECT_EQ(scalar(db, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %1 = ?")
                                                         .arg(quoteAnyName(name), quoteAnyName(theirTable(name)),
                                                              quoteAnyName(theirIndex(name))),
                                                 {asTyped})
                                              .value_or(QVariant())
                                              .toString(),
                                          w);
                            }
                        }
                        EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteAnyName(theirTable(name))))
                                      ->toInt(),
                                  written.size());
                        if (older && c.kind == DbKind::Application) {
                            EXPECT_EQ(scalar(db, QStringLiteral("SELECT %1 FROM config WHERE UserID = 901").arg(quoteAnyName(name)))
                                          .value_or(QVariant())
                                          .toString(),
                                      QStringLiteral("kept"));
                        }
                        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA journal_mode"))->toString(), QStringLiteral("wal"));
                    } catch (const DbError& e) {
                        ADD_FAILURE() << e.message().toStdString();
                    }
                    closeDatabase(QStringLiteral("t"));
                }
            }
        }
    }
}

// Refused with such an index (two lots the fold makes one), the opening
// names both, leaves no connection open and the file byte for byte.
TEST_F(WrittenAgainByAnOlderBuild, RefusedWithIndexesOfAnyNameLeavesNoConnectionAndTheFileAsItWas)
{
    int n = 0;
    for (const char* const other : OtherProgramsNames) {
        for (const QString& journal : {QStringLiteral("WAL"), QStringLiteral("DELETE")}) {
            const QString name = QString::fromUtf8(other);
            SCOPED_TRACE(std::string("\"") + other + "\", " + journal.toStdString());
            path = QDir(dir.path()).filePath(QStringLiteral("refused%1.db").arg(++n));
            const QString ours = QStringLiteral("STRASSE-1");
            const QString theirs = QString::fromUtf8("STRAẞE-1");
            write(DbKind::Company, LotNames, {QStringLiteral("ASHA TEXTILES"), ours}, {theirs}, journal);
            {
                PlainConnection plain(path);
                addTheirs(plain.db(), name, QStringLiteral("lotmst"), QStringLiteral("lot"),
                          QStringLiteral("INSERT INTO lotmst (lot, qual) VALUES (?, ?)"), {theirs});
            }
            const std::string md5 = test::fileMd5(path);
            const QStringList connections = QSqlDatabase::connectionNames();
            try {
                openDatabase(QStringLiteral("t"), path, DbKind::Company);
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("its lots \"%1\" and \"%2\" are one name").arg(ours, theirs)))
                    << e.message().toStdString();
            }
            EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
            EXPECT_EQ(test::fileMd5(path), md5);
        }
    }
}

// An upgrade tells that it runs (for the company choice to show it), and a
// database already current tells nothing.
TEST_F(OlderCompany, AnUpgradeTellsThatItRuns)
{
    // Enough names for the index built again to take a while.
    QStringList names;
    for (int i = 1; i <= 2000; ++i) {
        names << QString::fromUtf8("STRAẞE YARN %1").arg(i);
    }
    makeFoldedOnce(names);
    int begun = 0;
    int going = 0;
    {
        const UpgradeProgress progress([&] { ++begun; }, [&] { ++going; });
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        EXPECT_EQ(begun, 1);
        EXPECT_GT(going, 0);
        closeDatabase(QStringLiteral("t"));
        begun = 0;
        going = 0;
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        EXPECT_EQ(begun, 0);
        EXPECT_EQ(going, 0);
        closeDatabase(QStringLiteral("t"));
    }
    // Told no longer once it is gone.
    {
        PlainConnection older(path);
        exec(older.db(), QStringLiteral("PRAGMA user_version = 59"));
    }
    openDatabase(QStringLiteral("t"), path, DbKind::Company);
    EXPECT_EQ(begun, 0);
}

// Whatever stops an opening (here a screen that cannot show that the
// upgrade begins, failing with a library's exception), the opening throws
// the program's own error with the cause, leaves no connection open and
// the file as it was.
TEST_F(OlderCompany, AnyFailureWhileOpeningIsTheProgramsErrorAndLeavesNoConnection)
{
    make({QStringLiteral("ASHA TEXTILES")});
    const std::string md5 = test::fileMd5(path);
    const QStringList connections = QSqlDatabase::connectionNames();
    const UpgradeProgress progress([] { throw std::runtime_error("the window cannot be drawn"); }, {});
    try {
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::CannotOpen);
        EXPECT_EQ(e.message().toStdString(),
                  QStringLiteral("Cannot open database %1: the window cannot be drawn").arg(path).toStdString());
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);
    EXPECT_EQ(test::fileMd5(path), md5);
    // The failure stopped that upgrade only: the next one is told again.
    int begun = 0;
    {
        const UpgradeProgress told([&] { ++begun; }, {});
        openDatabase(QStringLiteral("t"), path, DbKind::Company);
        closeDatabase(QStringLiteral("t"));
    }
    EXPECT_EQ(begun, 1);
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
