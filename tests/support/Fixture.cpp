/*
 * Sets up a throwaway data folder for each test. The constructor clears the globals, starts the
 * program on the folder and moves its work folders inside it; the destructor closes the company
 * and app databases and clears the globals again. A company is added by writing its commst row
 * both to the app database and to a new company database in a folder named by its code, which
 * openCompany later opens as the company connection. rowsAsText turns query results into text
 * lines for comparison.
 */
#include "support/Fixture.h"

#include "common/Globals.h"
#include "common/StartUp.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mb::test {

TestDataFolder::TestDataFolder()
{
    resetGlobals();
    Main(dir_.path());
    // Each fixture has work folders of its own, so that tests running side by
    // side never empty or reuse each other's work files.
    globals().TempFolder = QDir(dir_.path()).filePath(QStringLiteral("work/Temp1"));
    globals().TempDir = QDir(dir_.path()).filePath(QStringLiteral("work/TempDir"));
    ensurePrivateFolder(QDir(dir_.path()).filePath(QStringLiteral("work")));
    ensurePrivateFolder(globals().TempFolder);
    ensurePrivateFolder(globals().TempDir);
}

TestDataFolder::~TestDataFolder()
{
    data::closeDatabase(data::CompanyDbName);
    data::closeDatabase(data::AppDbName);
    resetGlobals();
}

QSqlDatabase TestDataFolder::app() const
{
    return data::appDb();
}

QSqlDatabase TestDataFolder::company() const
{
    return data::companyDb();
}

void insertCommst(const QSqlDatabase& db, const CompanyRow& row)
{
    // GstPer is always written as 0, and both period dates are stored as ISO text.
    data::exec(db,
               QStringLiteral("INSERT INTO commst (comcd, comnm, per1, per2, \"range\", tarrifno, plano, GstTNo, GstPer) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {row.code, row.name, data::isoDate(row.from), data::isoDate(row.to), row.range, row.tarrifno,
                row.plano, row.gstin});
}

void TestDataFolder::addCompany(const CompanyRow& row)
{
    insertCommst(app(), row);
    const QString folder = QDir(path()).filePath(row.code);
    QDir().mkpath(folder);
    // A connection name of its own per code, so adding a company never takes over CompanyDbName,
    // which openCompany uses.
    const QString name = QStringLiteral("fixture-company-") + row.code;
    {
        // The inner scope ends this handle before closeDatabase removes the connection by name.
        QSqlDatabase db = data::openDatabase(name, companyDbPath(path(), row.code), data::DbKind::Company,
                                             data::OpenMode::CreateIfMissing);
        insertCommst(db, row);
    }
    data::closeDatabase(name);
}

void TestDataFolder::openCompany(const QString& code)
{
    data::openDatabase(data::CompanyDbName, companyDbPath(path(), code), data::DbKind::Company);
}

void TestDataFolder::exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    data::exec(db, sql, values);
}

QStringList rowsAsText(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QStringList out;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        QStringList cells;
        for (const QVariant& v : r) {
            // For example, the row (1, NULL, "a") becomes "1|<null>|a".
            cells.append(v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out.append(cells.join(u'|'));
    }
    return out;
}

} // namespace mb::test
