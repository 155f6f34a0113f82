#pragma once
// A data folder in a temporary directory with the application database open
// on AppDb and CompanyDb, as start-up leaves them, and small helpers to add
// companies and rows. Each fixture starts from empty program-wide state.
//
//   mb::test::TestDataFolder data;
//   data.addCompany({.code = "001", .name = "ABC TEXTILES"});
//   data.openCompany("001");         // CompanyDb now on 001/dataacc.db
//   data.exec(data.company(), "INSERT INTO ...", {...});

#include "data/Db.h"
#include "support/Printers.h"

#include <QDate>
#include <QTemporaryDir>

namespace mb::test {

struct CompanyRow {
    QString code = QStringLiteral("001");
    QString name = QStringLiteral("ABC TEXTILES");
    QDate from = QDate(2026, 4, 1);
    QDate to = QDate(2027, 3, 31);
    QString range = QStringLiteral("Y");
    QString tarrifno = QStringLiteral("1");
    QString plano = QStringLiteral("ABC");
    QString gstin;
};

class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    QString path() const { return dir_.path(); }
    QSqlDatabase app() const;
    QSqlDatabase company() const;

    // The `commst` row in the application database, the company folder and
    // its dataacc.db with the one-row copy.
    void addCompany(const CompanyRow& row);
    // Points CompanyDb at the company's database.
    void openCompany(const QString& code);

    static void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

private:
    QTemporaryDir dir_;
};

// Inserts a `commst` row into a database that has the table.
void insertCommst(const QSqlDatabase& db, const CompanyRow& row);

// The rows a statement reads, each as its values joined by "|" (a null as
// "<null>"): what a table holds, to compare before and after.
QStringList rowsAsText(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace mb::test
