#pragma once
// The rows of a master whose names an older database may hold as twins
// that differ by an outer blank ("POY " beside POY), as a test compares
// them before and after a save: each row's name exactly as stored, in
// brackets so that its blanks show, and the field the save changes.
//
//   const TwinTable items{"TMItem", "ITENO", "ITENM", "ITERT"};
//   TwinRows expected = twinRows(db, items);
//   expected[2] = twinRow(QStringLiteral("POY "), QStringLiteral("25"));
//   ... save row 2 ...
//   EXPECT_EQ(twinRows(db, items), expected);

#include "data/Db.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

namespace mb::test {

struct TwinTable {
    const char* table;
    const char* key;   // the row's number or code
    const char* name;  // the name column
    const char* field; // the column the save changes
};

// Row number -> "[name] field".
using TwinRows = QMap<qint64, QString>;

inline QString twinRow(const QString& name, const QString& field)
{
    return QLatin1Char('[') + name + QStringLiteral("] ") + field;
}

inline TwinRows twinRows(const QSqlDatabase& db, const TwinTable& t)
{
    TwinRows rows;
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4")
                            .arg(data::quoteIdentifier(QLatin1String(t.key)), data::quoteIdentifier(QLatin1String(t.name)),
                                 data::quoteIdentifier(QLatin1String(t.field)),
                                 data::quoteIdentifier(QLatin1String(t.table)));
    for (const QVariantList& r : data::rows(db, sql)) {
        rows.insert(r.at(0).toLongLong(), twinRow(r.at(1).toString(), r.at(2).toString()));
    }
    return rows;
}

} // namespace mb::test
