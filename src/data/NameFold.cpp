#include "data/NameFold.h"

#include "data/Db.h"
#include "data/Schema.h"
#include "data/SqliteHandle.h"
#include "data/Transaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mb::data {

namespace {

int compareBytes(const QByteArray& a, const QByteArray& b)
{
    const int n = int(std::min(a.size(), b.size()));
    if (const int c = std::memcmp(a.constData(), b.constData(), size_t(n)); c != 0) {
        return c;
    }
    return int(a.size() - b.size());
}

// NOCASE over UTF-8 text. A name folds character by character, so the
// common prefix of plain ASCII characters is compared here byte by byte
// (most names are ASCII, and this runs for every index step); the rest, from
// the first character that is not ASCII, goes through foldedName.
int collate(void*, int lengthA, const void* textA, int lengthB, const void* textB)
{
    // An index of names built again sorts its names within one step of
    // SQLite's, which for a million boxes takes a while: an upgrade is told
    // that it goes on every few thousand comparisons.
    constexpr unsigned ComparisonsBetweenProgress = 4096;
    thread_local unsigned comparisons = 0;
    if (++comparisons % ComparisonsBetweenProgress == 0) {
        UpgradeProgress::tellGoing();
    }
    const auto* a = static_cast<const unsigned char*>(textA);
    const auto* b = static_cast<const unsigned char*>(textB);
    const int n = std::min(lengthA, lengthB);
    int i = 0;
    for (; i < n; ++i) {
        unsigned char x = a[i];
        unsigned char y = b[i];
        if ((x | y) & 0x80) {
            break;
        }
        x = (x >= 'A' && x <= 'Z') ? x + ('a' - 'A') : x;
        y = (y >= 'A' && y <= 'Z') ? y + ('a' - 'A') : y;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (i == n) {
        // One is a prefix of the other; no character folds to nothing.
        return lengthA - lengthB;
    }
    const auto rest = [i](const unsigned char* text, int length) {
        return foldedName(QString::fromUtf8(reinterpret_cast<const char*>(text) + i, length - i)).toUtf8();
    };
    return compareBytes(rest(a, lengthA), rest(b, lengthB));
}

// The characters of a trim's second argument, read once per statement
// (SQLite's own TRIM reads them again for every row: a million-box list
// took twice as long).
using TrimSet = std::vector<char32_t>;

// The code point of the UTF-8 text at `p`, moving `p` past it.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    char32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    for (; more > 0 && p < end && (*p & 0xC0) == 0x80; --more) {
        c = (c << 6) | (*p++ & 0x3F);
    }
    return c;
}

// The code point of the UTF-8 text that ends at `end`, and where it begins.
char32_t lastCodePoint(const unsigned char* begin, const unsigned char*& end)
{
    const unsigned char* p = end - 1;
    while (p > begin && (*p & 0xC0) == 0x80) {
        --p;
    }
    const unsigned char* q = p;
    const char32_t c = nextCodePoint(q, end);
    end = p;
    return c;
}

// trimmed(text, set): the text without the characters of `set` at either
// end, as TRIM(text, set); Null stays Null.
void trimmedFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto* set = static_cast<TrimSet*>(sqlite3_get_auxdata(ctx, 1));
    if (!set) {
        set = new TrimSet;
        const auto* s = sqlite3_value_text(argv[1]);
        const auto* end = s + sqlite3_value_bytes(argv[1]);
        while (s && s < end) {
            set->push_back(nextCodePoint(s, end));
        }
        std::sort(set->begin(), set->end());
        sqlite3_set_auxdata(ctx, 1, set, [](void* p) { delete static_cast<TrimSet*>(p); });
        set = static_cast<TrimSet*>(sqlite3_get_auxdata(ctx, 1));
        if (!set) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const auto* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const auto* begin = text;
    const auto* end = text + sqlite3_value_bytes(argv[0]);
    const auto inSet = [set](char32_t c) { return std::binary_search(set->begin(), set->end(), c); };
    while (begin < end) {
        const auto* p = begin;
        if (!inSet(nextCodePoint(p, end))) {
            break;
        }
        begin = p;
    }
    while (end > begin) {
        const auto* p = end;
        if (!inSet(lastCodePoint(begin, p))) {
            break;
        }
        end = p;
    }
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(begin), int(end - begin), SQLITE_TRANSIENT);
}

} // namespace

QString foldedName(const QString& name)
{
    // Upper-casing and folding once may leave a letter that folds further:
    // "ẞ" folds to "ß", whose capitals are "SS". The name is folded again
    // until it stays as it is, so that a folded name folds to itself and
    // "STRAẞE", "straße" and "STRASSE" are one name. Every letter settles by
    // the second round; each letter folds alone, so a name does too.
    QString folded = name.toUpper().toCaseFolded();
    for (;;) {
        QString again = folded.toUpper().toCaseFolded();
        if (again == folded) {
            return folded;
        }
        folded = std::move(again);
    }
}

int compareNames(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return collate(nullptr, int(x.size()), x.constData(), int(y.size()), y.constData());
}

bool sameName(const QString& a, const QString& b)
{
    return compareNames(a, b) == 0;
}

int foldNamesAlike(sqlite3* handle)
{
    const int rc = sqlite3_create_collation_v2(handle, "NOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    // The trim of a name as it prints (trimmedSql), which the statements
    // that compare names as they print use beside the fold.
    return sqlite3_create_function_v2(handle, "trimmed", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      trimmedFunction, nullptr, nullptr, nullptr);
}

void foldNamesAlike(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        throw DbError(DbError::Kind::Failed, QStringLiteral("The connection %1 is no open SQLite database.")
                                                 .arg(db.connectionName()));
    }
    if (foldNamesAlike(handle) != SQLITE_OK) {
        throw DbError(DbError::Kind::Failed, QString::fromUtf8(sqlite3_errmsg(handle)));
    }
}

QString namePrefixCondition(const QString& column)
{
    return QStringLiteral(" (%1 >= ? COLLATE NOCASE AND %1 < ? COLLATE NOCASE)").arg(column);
}

QString lettersFoldedOnlyOnceBefore()
{
    return QString::fromUtf8("ẞ");
}

QVariantList namePrefixBounds(const QString& text)
{
    // A null text would bind as Null, which nothing follows.
    const QString from = text.isNull() ? QStringLiteral("") : text;
    return {from, from + QString::fromUcs4(U"\U0010FFFF")};
}

namespace {

// What a table's names are to the clerk, for a refusal that names two of
// them; a table not listed is named as it is.
QString namesOfTable(const QString& table)
{
    static const struct {
        const char* table;
        const char* names;
    } known[] = {{"TMLedgr", "ledger accounts"},  {"TMGroup", "account groups"},
                 {"TMsubgp", "sub-groups"},        {"lotmst", "lots"},
                 {"TPacL", "box numbers"},         {"TMItem", "items"},
                 {"TMDept", "departments"},        {"TChalM", "challan series"},
                 {"TInvM", "challan series"},      {"Tpurm", "bill numbers of a supplier"},
                 {"TpurmEx", "bill numbers of a supplier"}, {"config", "user names"},
                 {"commst", "company codes"},      {"tmledgr", "ledger accounts"}};
    for (const auto& k : known) {
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0) {
            return QLatin1String(k.names);
        }
    }
    return table;
}

// The first two rows of a unique index of the table that the fold makes one
// (a database written under an earlier fold may hold "DYÉD" beside "dyéd",
// or "STRASSE-1" beside "STRAẞE-1"), told to the clerk; empty when there are
// none. The index itself stands in the earlier fold's order, so the rows are
// found without it (NOT INDEXED): grouped through a sort in the fold.
QString namesFoldedTogether(const QSqlDatabase& db, const QString& table)
{
    const QString from = QStringLiteral("%1 NOT INDEXED").arg(quoteAnyName(table));
    for (const QVariantList& index :
         rows(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {table})) {
        const auto keys =
            rows(db, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1"), {index.at(0)});
        QStringList columns;
        QStringList grouped;
        QStringList same;
        QStringList present; // a unique index takes any number of rows whose key holds a null
        QString named;
        bool expression = false;
        for (const QVariantList& k : keys) {
            if (k.at(0).isNull()) {
                expression = true;
                break;
            }
            const QString column = quoteAnyName(k.at(0).toString());
            const QString collation = quoteAnyName(k.at(1).toString());
            columns << column;
            grouped << QStringLiteral("%1 COLLATE %2").arg(column, collation);
            same << QStringLiteral("%1 = ? COLLATE %2").arg(column, collation);
            present << QStringLiteral("%1 IS NOT NULL").arg(column);
            if (named.isEmpty() && k.at(1).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0) {
                named = column;
            }
        }
        if (expression || named.isEmpty()) {
            continue;
        }
        const auto twice =
            rows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %4 HAVING count(*) > 1 LIMIT 1")
                         .arg(columns.join(QStringLiteral(", ")), from, present.join(QStringLiteral(" AND ")),
                              grouped.join(QStringLiteral(", "))));
        if (twice.isEmpty()) {
            continue;
        }
        const auto pair = rows(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 2")
                                       .arg(named, from, same.join(QStringLiteral(" AND "))),
                               twice.at(0));
        if (pair.size() < 2) {
            continue;
        }
        // What to do holds for every table: where the older build's screens
        // can neither rename nor delete either name (two lots that both
        // carry boxes), that build still serves.
        return QStringLiteral("its %1 \"%2\" and \"%3\" are one name to this program, which keeps each name once. "
                              "Nothing was changed, and the build that wrote the database opens it as before: there, "
                              "rename one of the two or delete the one nothing uses, then open it here again; where "
                              "neither can be done, go on with that build.")
            .arg(namesOfTable(table), pair.at(0).at(0).toString(), pair.at(1).at(0).toString());
    }
    return {};
}

// The indexes of the table built again in the fold; two of its names that
// the fold makes one refuse it, both named (Kind::Refused), and the caller's
// transaction leaves the database as it was.
void reindexInTheFold(const QSqlDatabase& db, const QString& table)
{
    try {
        exec(db, QStringLiteral("REINDEX %1").arg(quoteAnyName(table)));
    } catch (const DbError& e) {
        const QString clash = namesFoldedTogether(db, table);
        if (clash.isEmpty()) {
            throw;
        }
        throw DbError(DbError::Kind::Refused, clash, e.statement());
    }
}

// A test of a text column of an index, as SQL on the quoted column with
// its values to bind.
using TextTest = std::function<QString(const QString& column, QVariantList& binds)>;

// Whether a text of one of the table's NOCASE index keys passes the test.
// A key that is an expression cannot be read here, so its table counts as
// holding one.
bool indexedNamesHold(const QSqlDatabase& db, const QString& table, const TextTest& test)
{
    QStringList columns;
    for (const QVariantList& index : rows(db, QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table})) {
        for (const QVariantList& key :
             rows(db, QStringLiteral("SELECT name FROM pragma_index_xinfo(?) WHERE key = 1 AND upper(coll) = 'NOCASE'"),
                  {index.at(0)})) {
            if (key.at(0).isNull()) {
                return true;
            }
            const QString column = key.at(0).toString();
            if (!columns.contains(column)) {
                columns << column;
            }
        }
    }
    if (columns.isEmpty()) {
        return false;
    }
    QStringList held;
    QVariantList binds;
    for (const QString& c : columns) {
        const QString column = quoteAnyName(c);
        held << QStringLiteral("(typeof(%1) = 'text' AND %2)").arg(column, test(column, binds));
    }
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                      .arg(quoteAnyName(table), held.join(QStringLiteral(" OR "))),
                  binds)
        .has_value();
}

// Indexes of names built under an earlier fold hold the names it folded
// otherwise in that fold's order: the indexes of each table holding such a
// name are built again in the fold's order. Tables of other names alone are
// left as they are, since their order is the same under both folds (a
// company of a million boxes would otherwise wait most of a minute at its
// first opening).
void refoldIndexedNames(const QSqlDatabase& db, const TextTest& foldedOtherwise)
{
    for (const QString& table : tableNames(db)) {
        if (!indexedNamesHold(db, table, foldedOtherwise)) {
            continue;
        }
        reindexInTheFold(db, table);
    }
}

// SQLite's own NOCASE folded A to Z only: a name holding any character
// beyond ASCII may stand elsewhere under the program's fold. A text's
// length counts characters, its blob's bytes: they differ where a character
// takes more than one byte of UTF-8.
void refoldNamesBeyondAscii(const QSqlDatabase& db)
{
    refoldIndexedNames(db, [](const QString& column, QVariantList&) {
        return QStringLiteral("length(CAST(%1 AS BLOB)) <> length(%1)").arg(column);
    });
}

// The fold upper-cased and folded once, leaving "ẞ" as "ß" where the fold
// now goes on to "ss": names holding a letter folded otherwise since.
void refoldNamesFoldedOnce(const QSqlDatabase& db)
{
    refoldIndexedNames(db, [](const QString& column, QVariantList& binds) {
        QStringList held;
        for (const char32_t letter : lettersFoldedOnlyOnceBefore().toUcs4()) {
            held << QStringLiteral("instr(%1, ?) > 0").arg(column);
            binds << QString::fromUcs4(&letter, 1);
        }
        return QStringLiteral("(%1)").arg(held.join(QStringLiteral(" OR ")));
    });
}

// SQLite's order of the storage classes: Null, numbers, text, blobs.
int storageRank(int type)
{
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

// A value of an index key kept from one row of a walk to the next; its
// bytes keep their room, so that a walk allocates nothing row by row.
struct KeptValue {
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;

    void keep(sqlite3_stmt* statement, int column)
    {
        type = sqlite3_column_type(statement, column);
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_column_int64(statement, column);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_column_double(statement, column);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* data =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                    : sqlite3_column_blob(statement, column);
            bytes.assign(static_cast<const char*>(data ? data : ""), size_t(sqlite3_column_bytes(statement, column)));
        }
    }
};

enum class Collation { Binary, NoCase, RTrim };

// A kept value against the statement's value of the column, as SQLite
// orders them: Null first, numbers by value, text under the collation,
// blobs by their bytes.
int compareKeyValues(const KeptValue& a, sqlite3_stmt* statement, int column, Collation collation)
{
    const int typeB = sqlite3_column_type(statement, column);
    if (const int rank = storageRank(a.type) - storageRank(typeB); rank != 0) {
        return rank;
    }
    if (a.type == SQLITE_NULL) {
        return 0;
    }
    if (a.type == SQLITE_INTEGER && typeB == SQLITE_INTEGER) {
        const sqlite3_int64 y = sqlite3_column_int64(statement, column);
        return a.integer < y ? -1 : (y < a.integer ? 1 : 0);
    }
    if (storageRank(a.type) == 1) {
        const double x = a.type == SQLITE_INTEGER ? double(a.integer) : a.real;
        const double y = sqlite3_column_double(statement, column);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const void* data = typeB == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                            : sqlite3_column_blob(statement, column);
    const char* y = static_cast<const char*>(data ? data : "");
    int lengthY = sqlite3_column_bytes(statement, column);
    const char* x = a.bytes.data();
    int lengthX = int(a.bytes.size());
    if (a.type == SQLITE_TEXT && collation == Collation::NoCase) {
        return collate(nullptr, lengthX, x, lengthY, y);
    }
    if (a.type == SQLITE_TEXT && collation == Collation::RTrim) {
        while (lengthX > 0 && x[lengthX - 1] == ' ') {
            --lengthX;
        }
        while (lengthY > 0 && y[lengthY - 1] == ' ') {
            --lengthY;
        }
    }
    return compareBytes(QByteArray::fromRawData(x, lengthX), QByteArray::fromRawData(y, lengthY));
}

// An index whose key holds a NOCASE column, with its key's columns and
// their collations in the index's order.
struct NameIndex {
    QString table;
    QString name;
    bool unique = false;
    QStringList columns;
    QList<Collation> collations;
};

// Whether the index stands in this program's fold: walked in its stored
// order, each entry follows the one before it, and in a unique index no
// two entries whose keys hold no Null are one key. An older build, folding
// A to Z only, puts "STRAẞE TRADERS" where its fold orders it, beside
// "STRASSE TRADERS" as another name.
bool inTheFold(const QSqlDatabase& db, const NameIndex& index)
{
    QStringList keys;
    for (int i = 0; i < index.columns.size(); ++i) {
        const Collation c = index.collations.at(i);
        keys << QStringLiteral("%1 COLLATE %2")
                    .arg(quoteAnyName(index.columns.at(i)),
                         c == Collation::NoCase ? QStringLiteral("NOCASE")
                                                : (c == Collation::RTrim ? QStringLiteral("RTRIM") : QStringLiteral("BINARY")));
    }
    // Asked for in the index's own order, which the index gives as it
    // stands, with no sort of its own.
    const QByteArray sql = QStringLiteral("SELECT %1, rowid FROM %2 INDEXED BY %3 ORDER BY %1, rowid")
                               .arg(keys.join(QStringLiteral(", ")), quoteAnyName(index.table),
                                    quoteAnyName(index.name))
                               .toUtf8();
    sqlite3* handle = sqliteHandle(db);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(statement);
        throw DbError(DbError::Kind::Failed, why, QString::fromUtf8(sql));
    }
    const int columns = int(keys.size());
    std::vector<KeptValue> previous(size_t(columns) + 1);
    bool first = true;
    bool ordered = true;
    int rc = SQLITE_ROW;
    while (ordered && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!first) {
            int c = 0;
            bool null = false;
            for (int i = 0; i < columns && c == 0; ++i) {
                null = null || sqlite3_column_type(statement, i) == SQLITE_NULL;
                c = compareKeyValues(previous[size_t(i)], statement, i, index.collations.at(i));
            }
            if (c == 0 && !(index.unique && !null)) {
                c = compareKeyValues(previous[size_t(columns)], statement, columns, Collation::Binary);
            }
            ordered = c < 0;
        }
        first = false;
        for (int i = 0; i <= columns; ++i) {
            previous[size_t(i)].keep(statement, i);
        }
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(statement);
    if (ordered && rc != SQLITE_DONE) {
        throw DbError(DbError::Kind::Failed, why, QString::fromUtf8(sql));
    }
    return ordered;
}

// The tables whose names the clerk types and the look-ups find a record
// by: masters of a few thousand rows at most, walked at every opening.
// Tables of entries (boxes, challans, bills, vouchers) grow with the years;
// their indexes of names are built again by the upgrade only.
QStringList tablesOfNames(DbKind kind)
{
    if (kind == DbKind::Application) {
        return {QStringLiteral("tmledgr"), QStringLiteral("config"), QStringLiteral("commst"),
                QStringLiteral("UserRight")};
    }
    return {QStringLiteral("TMLedgr"), QStringLiteral("TMGroup"), QStringLiteral("TMsubgp"),
            QStringLiteral("lotmst"),  QStringLiteral("genmst"),  QStringLiteral("TMItem"),
            QStringLiteral("TExcMst"), QStringLiteral("TMDept"),  QStringLiteral("ConMst"),
            QStringLiteral("regcol"),  QStringLiteral("ChCr"),    QStringLiteral("commst")};
}

// The indexes of the tables of names whose key holds a NOCASE column, read
// in one statement. An index of an expression is the same in every fold,
// and a partial one (none of these tables has one) is read only where its
// condition holds: both are left out.
std::vector<NameIndex> nameIndexes(const QSqlDatabase& db, DbKind kind)
{
    const QStringList tables = tablesOfNames(kind);
    QVariantList binds;
    QStringList marks;
    for (const QString& t : tables) {
        binds << t;
        marks << QStringLiteral("?");
    }
    std::vector<NameIndex> found;
    // An index may be named by an empty text: whether one is being read is
    // kept apart from its name.
    std::optional<NameIndex> current;
    bool folded = false;
    bool expression = false;
    const auto close = [&] {
        if (current && folded && !expression) {
            found.push_back(*current);
        }
    };
    for (const QVariantList& r :
         rows(db,
              QStringLiteral("SELECT m.name, i.name, i.\"unique\", k.name, upper(k.coll) FROM sqlite_master AS m, "
                             "pragma_index_list(m.name) AS i, pragma_index_xinfo(i.name) AS k "
                             "WHERE m.type = 'table' AND m.name COLLATE NOCASE IN (%1) AND i.partial = 0 AND k.key = 1 "
                             "ORDER BY m.name, i.name, k.seqno")
                  .arg(marks.join(QStringLiteral(", "))),
              binds)) {
        if (!current || r.at(1).toString() != current->name) {
            close();
            current = NameIndex{r.at(0).toString(), r.at(1).toString(), r.at(2).toBool(), {}, {}};
            folded = false;
            expression = false;
        }
        expression = expression || r.at(3).isNull();
        const QString collation = r.at(4).toString();
        folded = folded || collation == QLatin1String("NOCASE");
        current->columns << r.at(3).toString();
        current->collations << (collation == QLatin1String("NOCASE")
                                    ? Collation::NoCase
                                    : (collation == QLatin1String("RTRIM") ? Collation::RTrim : Collation::Binary));
    }
    close();
    return found;
}

} // namespace

void keepNamesInTheFold(const QSqlDatabase& db, DbKind kind)
{
    QStringList astray;
    for (const NameIndex& index : nameIndexes(db, kind)) {
        if (!astray.contains(index.table) && !inTheFold(db, index)) {
            astray << index.table;
        }
    }
    if (astray.isEmpty()) {
        return;
    }
    Transaction tx(db);
    for (const QString& table : astray) {
        if (kind == DbKind::Application && table.compare(QLatin1String("tmledgr"), Qt::CaseInsensitive) == 0) {
            // A list to pick from: one row of the names the fold makes one.
            // That builds the pool's own index of names again; any other
            // index of the table (another program's) is built after it.
            keepOnePoolRowOfEachFoldedName(db);
        }
        reindexInTheFold(db, table);
    }
    tx.commit();
}

std::vector<SchemaStep> nameFoldSchemaSteps(DbKind kind)
{
    const QString owner = QStringLiteral("names");
    if (kind == DbKind::Application) {
        // The pool keeps one row of the names the fold makes one, rather
        // than refuse the database that every company opens through; users
        // of such names stay apart.
        return {{6, owner,
                 [](const QSqlDatabase& db) {
                     keepUsersOfNamesTheFoldMakesOne(db);
                     keepOnePoolRowOfEachFoldedName(db);
                     refoldNamesBeyondAscii(db);
                 }},
                {7, owner, [](const QSqlDatabase& db) {
                     keepUsersOfNamesTheFoldMakesOne(db);
                     keepOnePoolRowOfEachFoldedName(db);
                     refoldNamesFoldedOnce(db);
                 }}};
    }
    return {{59, owner, refoldNamesBeyondAscii}, {60, owner, refoldNamesFoldedOnce}};
}

} // namespace mb::data
