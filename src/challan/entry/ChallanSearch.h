#pragma once
// Finding saved challans: by number (in every series), by party, by a date
// range, by party and dates, or all. One result per challan with its box,
// spool and weight totals over its lines; the date range alone gives one
// result per challan line with that line's figures.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

namespace mb::challan {

struct ChallanSearch {
    std::optional<int> number;
    std::optional<QString> party; // ledger name (an empty name is no ledger's); nullopt: any
    std::optional<QDate> from, to;
};

struct FoundChallan {
    QString key; // the series, a blank and the number ("O 12"), as the result grid shows it
    QString series;
    int number = 0;
    QDate date;
    QString party;
    int boxes = 0;
    qint64 spools = 0;
    double net = 0; // kilograms
};

QVector<FoundChallan> searchChallans(const QSqlDatabase& company, const ChallanSearch& search);

// The series and number a result key names: the digits give the number, all
// other characters (trimmed) the series. "O 12" gives O and 12.
struct ChallanKey {
    QString series;
    int number = 0;
};
ChallanKey parseChallanKey(const QString& key);

} // namespace mb::challan
