#pragma once
// Every row of every table of a database, to compare before and after an
// action that must change nothing (an unchanged save). Each value is written
// with its storage class and, for a real, the 17 digits that give it back
// exactly, so 460815971.77 and 460815971.00 (or 1488.375 and 1488.38) never
// read alike. Rows are sorted, so a save that deletes and inserts a line
// again with the same values compares equal.
//
//   const auto before = mb::test::databaseDump(db);
//   ... load, save unchanged ...
//   EXPECT_EQ(mb::test::dumpDifferences(before, mb::test::databaseDump(db)), "");

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>

namespace mb::test {

using DatabaseDump = std::map<QString, QStringList>;

// Columns left out of the comparison, as "table.column" (case as stored),
// for a counter that every save moves by design (a change number).
inline DatabaseDump databaseDump(const QSqlDatabase& db, const std::set<QString>& skipColumns = {})
{
    DatabaseDump dump;
    QSqlQuery tables(db);
    tables.exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    QStringList names;
    while (tables.next()) {
        names << tables.value(0).toString();
    }
    for (const QString& table : names) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Names come from sqlite_master itself; quoted as identifiers.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted));
        QStringList rows;
        while (q.next()) {
            const QSqlRecord rec = q.record();
            QStringList values;
            for (int i = 0; i < rec.count(); ++i) {
                if (skipColumns.count(table + QLatin1Char('.') + rec.fieldName(i))) {
                    continue;
                }
                const QVariant v = q.value(i);
                QString text;
                if (v.isNull()) {
                    text = QStringLiteral("<null>");
                } else if (v.typeId() == QMetaType::Double) {
                    text = QStringLiteral("r:") + QString::number(v.toDouble(), 'g', 17);
                } else if (v.typeId() == QMetaType::QByteArray) {
                    text = QStringLiteral("b:") + QString::fromLatin1(v.toByteArray().toHex());
                } else {
                    text = QStringLiteral("t:") + v.toString();
                }
                values << rec.fieldName(i) + QLatin1Char('=') + text;
            }
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        dump[table] = rows;
    }
    return dump;
}

// What differs between two dumps, one line per row that is only in one of
// them ("- table: row" before, "+ table: row" after); empty when they agree.
inline std::string dumpDifferences(const DatabaseDump& before, const DatabaseDump& after)
{
    QString out;
    std::set<QString> tables;
    for (const auto& [t, rows] : before) {
        tables.insert(t);
    }
    for (const auto& [t, rows] : after) {
        tables.insert(t);
    }
    for (const QString& t : tables) {
        const auto b = before.count(t) ? before.at(t) : QStringList();
        const auto a = after.count(t) ? after.at(t) : QStringList();
        const std::multiset<QString> bs(b.begin(), b.end());
        const std::multiset<QString> as(a.begin(), a.end());
        for (const QString& r : b) {
            if (!as.count(r)) {
                out += QStringLiteral("- %1: %2\n").arg(t, r);
            }
        }
        for (const QString& r : a) {
            if (!bs.count(r)) {
                out += QStringLiteral("+ %1: %2\n").arg(t, r);
            }
        }
    }
    return out.toStdString();
}

// The md5 of a whole file (hex), to show a database left byte for byte as
// it was; empty when it cannot be read.
inline std::string fileMd5(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toStdString();
}

} // namespace mb::test
