#pragma once
// What the production master tests share: rights rows written as the
// company choice loads them, the packing screen's box table as far as the
// masters look at it, and a few rows in one line each.

#include "common/Globals.h"
#include "data/Db.h"
#include "signin/Rights.h"

#include <QVector>

namespace mb::test {

// The rights of one module, with or without the edit and delete right.
inline QVector<RightEntry> rightsFor(int module, bool edit)
{
    return {{signin::modulText(module), edit ? QStringLiteral("Yes") : QStringLiteral("No")}};
}

// A packed box carrying a lot and a grade. The box table belongs to the
// packing screen; the masters only ask whether a box carries a value.
inline void addBox(const QSqlDatabase& db, const QString& boxNo, const QString& lot, const QString& grade,
                   bool dispatched = false)
{
    data::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS TPacL (boxno TEXT, lot TEXT COLLATE NOCASE, "
                                  "grade TEXT COLLATE NOCASE, t TEXT)"));
    data::exec(db, QStringLiteral("INSERT INTO TPacL (boxno, lot, grade, t) VALUES (?, ?, ?, ?)"),
               {boxNo, lot, grade, dispatched ? QStringLiteral("T") : QString()});
}

} // namespace mb::test
