#pragma once
// Names (of accounts, groups, commodities, lots, ...) compare without regard
// to case, and one way everywhere: in SQL through the collation NOCASE,
// which every connection of the program takes from here, and in C++ through
// the functions below. SQLite's own NOCASE folds the letters A to Z only,
// so that "Dyéd" and "DYÉD" were one name to a C++ guard and two to a
// statement; here both fold every letter alike.
//
// A name folds as the masters store names: upper-cased (the ledger master
// keeps "Straße" as "STRASSE"), then case-folded, and so again until it no
// longer changes ("ẞ" folds to "ß" and that to "ss"), so that a name typed
// in its own case and the same name stored in capitals are one name, and a
// folded name folds to itself. Folded
// names order by their characters' code points; ASCII names fold to lower
// case and so order exactly as SQLite's NOCASE ordered them, and an index
// of ASCII names stays as it was.

#include "data/Db.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace mb::data {

QString foldedName(const QString& name);
// <0, 0, >0 as a sorts before, with or after b.
int compareNames(const QString& a, const QString& b);
bool sameName(const QString& a, const QString& b);

// Makes NOCASE on the connection compare as compareNames, and gives it the
// function trimmed(text, set) of trimmedSql. Every opener of a connection
// calls it before its first statement: an index of names built under one
// fold is read wrongly under another. Throws DbError.
void foldNamesAlike(const QSqlDatabase& db);
// The same on a bare SQLite handle; SQLite's result code.
int foldNamesAlike(sqlite3* handle);

// At every opening, after the upgrade: the indexes of the tables of names
// (the masters, the ledger pool, the users) that an older build wrote out
// of the fold's order (it folded A to Z only, so that "STRAẞE TRADERS"
// stood beside "STRASSE TRADERS") are built again in the fold, in one
// transaction. Two names the fold makes one refuse the database as the
// upgrade refuses them (DbError Kind::Refused naming both; nothing
// changed); the ledger pool of the application database keeps one row of
// them instead. Throws DbError.
void keepNamesInTheFold(const QSqlDatabase& db, DbKind kind);

// The letters an earlier fold, upper-casing and folding once, left
// otherwise than foldedName does ("ẞ" as "ß"): an index of names holding
// one is built again in the fold's order.
QString lettersFoldedOnlyOnceBefore();

// A search of the names that begin with typed text, in any case:
// `column` + namePrefixCondition() with namePrefixBounds(text) bound. Any
// character typed stands for itself ("%" and "_" too). The names that fold
// to the folded text followed by anything lie between the text and the
// text followed by the highest code point, under NOCASE.
QString namePrefixCondition(const QString& column);
QVariantList namePrefixBounds(const QString& text);

} // namespace mb::data
