#include "common/StoredKeys.h"

#include "data/Db.h"
#include "data/NameFold.h"
#include "data/RowCursor.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace mb {

namespace {

// The runs of consecutive characters of outerBlanks(), first and last of
// each.
const std::vector<std::pair<QChar, QChar>>& blankRuns()
{
    static const std::vector<std::pair<QChar, QChar>> runs = [] {
        std::vector<std::pair<QChar, QChar>> r;
        for (const QChar c : outerBlanks()) {
            if (!r.empty() && r.back().second.unicode() + 1 == c.unicode()) {
                r.back().second = c;
            } else {
                r.emplace_back(c, c);
            }
        }
        return r;
    }();
    return runs;
}

QString whereOf(const KeyColumn& key, const QString& test)
{
    return key.condition.isEmpty() ? test : QStringLiteral("(%1) AND %2").arg(key.condition, test);
}

bool printsAs(const KeyColumn& key, const QString& stored, const QString& typedKey)
{
    const QString printed = keyText(stored);
    return key.exactLetters ? printed == typedKey : data::sameName(printed, typedKey);
}

// The stored keys of `typed`; with `firstOnly`, the twins are sought only
// where no key is stored without outer blanks.
QStringList keysOf(const QSqlDatabase& db, const KeyColumn& key, const QString& typed, bool firstOnly)
{
    const QString text = keyText(typed);
    const QString column = data::quoteIdentifier(key.column);
    const QString table = data::quoteIdentifier(key.table);
    const QString collation = key.exactLetters ? QStringLiteral("BINARY") : QStringLiteral("NOCASE");
    QStringList found;
    if (text.isEmpty()) {
        return found;
    }
    // Written as a range of one value, which the planner reads along an
    // index of the condition's rows (the free boxes) as the ranges below.
    const QString equal = QStringLiteral("%1 >= ? COLLATE %2 AND %1 <= ? COLLATE %2").arg(column, collation);
    {
        data::RowCursor exact(db,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                  .arg(column, table, whereOf(key, equal)),
                              key.values + QVariantList{text, text});
        if (exact.next()) {
            found << exact.text(0);
            if (firstOnly) {
                return found;
            }
        }
    }
    // A key with outer blanks begins with a blank, or with the key followed
    // by a blank: a range of the column's order for each run of blanks. All
    // the ranges are one statement, a seek of the index for each range
    // (the bounds are the outer rows of the join), so that a look-up
    // prepares two statements, not one for each range.
    QStringList ranges;
    QVariantList values;
    for (const QString& start : {QString(), text}) {
        for (const auto& [first, last] : blankRuns()) {
            ranges << QStringLiteral("(?, ?)");
            values << start + first << start + QChar(static_cast<char16_t>(last.unicode() + 1));
        }
    }
    const QString inRange =
        QStringLiteral("%1 >= bounds.low COLLATE %2 AND %1 < bounds.high COLLATE %2").arg(column, collation);
    data::RowCursor inRanges(
        db,
        QStringLiteral("WITH bounds (low, high) AS (VALUES %1) SELECT DISTINCT %2 FROM bounds CROSS JOIN %3 WHERE %4")
            .arg(ranges.join(QStringLiteral(", ")), column, table, whereOf(key, inRange)),
        values + key.values);
    QStringList twins;
    while (inRanges.next()) {
        const QString stored = inRanges.text(0);
        if (printsAs(key, stored, text) && !twins.contains(stored) && !found.contains(stored)) {
            twins << stored;
        }
    }
    std::sort(twins.begin(), twins.end(), [&key](const QString& a, const QString& b) {
        return key.exactLetters ? a < b : data::compareNames(a, b) < 0;
    });
    return found + twins;
}

} // namespace

const QString& outerBlanks()
{
    // The characters QString::trimmed() (keyText) counts as blanks, all of
    // them in the first plane.
    static const QString blanks = [] {
        QString b;
        for (uint c = 0; c <= 0xFFFF; ++c) {
            const QChar ch(static_cast<char16_t>(c));
            if (ch.isSpace()) {
                b += ch;
            }
        }
        return b;
    }();
    return blanks;
}

QString printsAsSql(const QString& column)
{
    return data::trimmedSql(QStringLiteral("COALESCE(%1, '')").arg(column)) + QStringLiteral(" = ? COLLATE NOCASE");
}

QString printedSql(const QString& column)
{
    return data::trimmedSql(column) + QStringLiteral(" COLLATE NOCASE");
}

QVariantList printsAsValues(const QString& typed)
{
    return {outerBlanks(), keyText(typed)};
}

QStringList printedTexts(const QStringList& stored)
{
    // Each text as it prints, and whether it was stored so: of twins, the
    // one stored without outer blanks is offered (the spelling a look-up
    // of the key finds), else the first given.
    std::vector<std::pair<QString, bool>> texts;
    texts.reserve(static_cast<std::size_t>(stored.size()));
    for (const QString& s : stored) {
        if (QString t = keyText(s); !t.isEmpty()) {
            const bool trimmed = t.size() != s.size();
            texts.emplace_back(std::move(t), trimmed);
        }
    }
    // Sorted as names, twins stand together: one pass keeps one of each,
    // however long the list (a lot list of thousands).
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        const int order = data::compareNames(a.first, b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    QStringList once;
    for (const auto& [text, trimmed] : texts) {
        if (once.isEmpty() || !data::sameName(once.constLast(), text)) {
            once << text;
        }
    }
    return once;
}

QStringList printedTextsAsGiven(const QStringList& stored, bool exactLetters)
{
    // The spelling of each text is the one printedTexts offers; letter for
    // letter, every twin prints alike.
    const QStringList spellings = exactLetters ? QStringList() : printedTexts(stored);
    QSet<QString> offered;
    QStringList list;
    for (const QString& s : stored) {
        QString text = keyText(s);
        if (text.isEmpty()) {
            continue;
        }
        if (!exactLetters) {
            text = *std::lower_bound(spellings.cbegin(), spellings.cend(), text, [](const QString& a, const QString& b) {
                return data::compareNames(a, b) < 0;
            });
        }
        if (!offered.contains(text)) {
            offered.insert(text);
            list << text;
        }
    }
    return list;
}

QStringList storedKeys(const QSqlDatabase& db, const KeyColumn& key, const QString& typed)
{
    return keysOf(db, key, typed, false);
}

std::optional<QString> storedKey(const QSqlDatabase& db, const KeyColumn& key, const QString& typed)
{
    const QStringList keys = keysOf(db, key, typed, true);
    if (keys.isEmpty()) {
        return std::nullopt;
    }
    return keys.first();
}

bool keptAsStored(const QString& typed, const QString& stored, bool exactLetters)
{
    return exactLetters ? typed == stored : data::sameName(typed, stored);
}

} // namespace mb
