#pragma once
// How a key typed by the clerk finds the key a table stores: the one rule
// of every look-up of a name or code. A key is typed, pasted and shown
// without outer blanks (keyText), but an older database may hold a key with
// one ("M101 "), alone or beside its twin without it ("M101"). A typed key
// finds the stored key that prints as it: the one stored without outer
// blanks, else the first (in the column's order) that holds it between
// outer blanks. Rows listed by a key (the boxes of a lot) are those of
// every stored key that prints as it. A row chosen from a list is reached
// by its stored key as it stands, never through this rule, so that each
// twin stays reachable as itself.

#include "common/Checks.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace mb {

// A key column: `table`.`column`, among the rows `condition` (a fixed SQL
// condition from code, its `values` bound) selects. Keys compare as names
// (NOCASE) unless `exactLetters`: letter for letter, as the grades. The key
// of a whole table is written {table, column}.
struct KeyColumn {
    QString table;
    QString column;
    QString condition = {};
    QVariantList values = {};
    bool exactLetters = false;
};

// What keyText takes off a key's ends: every blank and line end, as a text
// for data::trimmedSql, so that a statement compares a stored key as
// printed as the program does.
const QString& outerBlanks();

// A statement's test that the stored key `column` prints as a typed key:
// the SQL, and the values it binds for keyText(typed).
QString printsAsSql(const QString& column);
QVariantList printsAsValues(const QString& typed);

// A stored text as it prints, for a statement to select, group and order
// by: `column` trimmed as keyText trims, compared as names (NOCASE), Null
// kept Null; it binds outerBlanks(). A report groups an older box's
// "M101 " with "M101" under M101.
QString printedSql(const QString& column);

// The texts a list offers from what rows hold: each as it prints
// (keyText), once as names compare, none empty, in the order of names. An
// older database's " 80/34" is offered as 80/34, once. Of twins that fold
// alike ("M101", " m101"), the spelling stored without outer blanks is
// offered, else the first given.
QStringList printedTexts(const QStringList& stored);

// The same for a list the clerk knows in its own order (the grades as they
// were added, the commodities as they were entered): each text once, where
// the first of its twins stands. Twins compare as names, or letter for
// letter where `exactLetters` (the grades: "WA" and "wa" are two).
QStringList printedTextsAsGiven(const QStringList& stored, bool exactLetters = false);

// The stored keys of `key` that print as `typed`: first the one stored
// without outer blanks, then those with outer blanks in the column's order;
// empty when none. Each is one seek of the column's index, so a table of a
// million boxes answers as fast as a master.
QStringList storedKeys(const QSqlDatabase& db, const KeyColumn& key, const QString& typed);

// The stored key a typed key finds (the first of storedKeys); nullopt when
// none prints as it.
std::optional<QString> storedKey(const QSqlDatabase& db, const KeyColumn& key, const QString& typed);

// Whether the clerk left the key of a record being edited (its name or
// code, `stored` as loaded, an older database's "POY " beside POY
// included) as the master showed it: then the save keeps it as stored and
// it is no other record's, the twin's included. Any other text, the same
// without its outer blank ("POY" for "POY ") too, is a new key, which the
// master tests as one. Letters compare as names (sameName), or letter for
// letter where `exactLetters`: a name retyped in other capitals is then a
// new name, stored as the master stores one.
bool keptAsStored(const QString& typed, const QString& stored, bool exactLetters = false);

// The record a look-up `find` finds for a typed name or code: `find` given
// the stored key the typed key finds (storedKey), exactly as stored.
template <class Find>
auto findByKey(const QSqlDatabase& db, const KeyColumn& key, const QString& typed, Find find)
    -> decltype(find(typed))
{
    const auto stored = storedKey(db, key, typed);
    if (!stored) {
        return {};
    }
    return find(*stored);
}

} // namespace mb
