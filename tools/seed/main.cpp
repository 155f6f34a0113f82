// Makes a data folder for trying the program and for the tests: the
// application database, the administrator "admin" (password "admin", or
// the one given) with every right, and one company with its database and
// its masters, accounts, a year of purchases and a year of vouchers
// (--large: the masters of a busy mill, 3,000 party accounts, 200 lots,
// 5,000 purchase bills, 60,000 vouchers); with --boxes, that many packed
// boxes in the company (SeedBoxes.h), about one in three of them on
// challans with their invoices (SeedChallans.h).
//
//   seed DIR [PASSWORD] [--large] [--boxes N]

#include "SeedBoxes.h"
#include "SeedChallans.h"
#include "common/StartUp.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "signin/Companies.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "SeedAccounts.h"
#include "SeedProduction.h"
#include "SeedPurchases.h"
#include "SeedVouchers.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // removeAll strips the flag wherever it sits, leaving only positional arguments for the count
    // check.
    const bool large = args.removeAll(QStringLiteral("--large")) > 0;
    const qint64 boxes = mb::seed::takeBoxesOption(args);
    // After the flags are removed, args holds the program, DIR and an optional PASSWORD; a DIR
    // beginning with '-' is an unknown option, and a negative box count is refused.
    if (args.size() < 2 || args.size() > 3 || args.at(1).startsWith(QLatin1Char('-')) || boxes < 0) {
        std::fprintf(stderr, "usage: seed DIR [PASSWORD] [--large] [--boxes N]\n");
        // Exit code 2 marks wrong usage, 1 a failure while seeding.
        return 2;
    }
    const QString folder = args.at(1);
    QString masters;
    QString purchases;
    QString vouchers;
    QString challans;
    // Stays 1 when users already exist and the admin is not made again; the challans seeder
    // receives it.
    int adminId = 1;
    try {
        mb::Main(folder);
        mb::signin::CompanyRecord c;
        c.comcd = QStringLiteral("001");
        c.comnm = QStringLiteral("ABC TEXTILES");
        c.comadd1 = QStringLiteral("PLOT 12, GIDC");
        c.comadd2 = QStringLiteral("PANDESARA, SURAT");
        c.comadd3 = QStringLiteral("PHONE 0261-2890000");
        c.comcity = QStringLiteral("SURAT");
        c.tarrifno = QStringLiteral("1");
        c.plano = QStringLiteral("ABC");
        c.range = QStringLiteral("Y");
        c.GstTNo = QStringLiteral("24AAACA1234A1Z5");
        c.GstPer = 5;
        // The financial year runs from April to March: a run in January to March starts it in
        // April of the previous year.
        const int year = QDate::currentDate().month() >= 4 ? QDate::currentDate().year()
                                                             : QDate::currentDate().year() - 1;
        c.per1 = QDate(year, 4, 1);
        c.per2 = QDate(year + 1, 3, 31);
        const QSqlDatabase app = mb::data::appDb();
        // Only a data folder with no user gets the administrator, the company and its masters;
        // later runs go straight to the seeders that check for their own data.
        if (!mb::signin::hasAnyUser(app)) {
            // User, rights and company are committed together before the company database is
            // opened below.
            mb::data::Transaction tx(app);
            mb::signin::NewUser admin =
                mb::signin::makeUser(QStringLiteral("admin"), args.size() == 3 ? args.at(2) : QStringLiteral("admin"),
                                     mb::signin::AdminGroup);
            admin.Name = QStringLiteral("Administrator");
            const int id = mb::signin::addUser(app, admin);
            adminId = id;
            mb::signin::grantAllModules(app, id, c.comcd);
            // An existing company record is reused instead of being created again.
            if (!mb::signin::loadCompany(app, c.comcd)) {
                if (const mb::Outcome made = mb::signin::createCompany(app, folder, id, c); !made) {
                    throw mb::Error(made.message);
                }
            }
            tx.commit();
            const QString connection = QStringLiteral("seed-company");
            {
                // The handle lives in this inner scope so that no copy of it is alive when the
                // connection is closed by name.
                const QSqlDatabase company = mb::data::openDatabase(
                    connection, mb::companyDbPath(folder, c.comcd), mb::data::DbKind::Company);
                masters = mb::seed::seedProduction(company, large, id);
            }
            mb::data::closeDatabase(connection);
        }
        // The company database is opened under CompanyDbName, which the following seeders reach
        // through companyDb().
        mb::data::openDatabase(mb::data::CompanyDbName, mb::companyDbPath(folder, c.comcd), mb::data::DbKind::Company);
        mb::seed::seedAccounts(mb::data::companyDb(), app, large ? 3000 : 30);
        // Challans are made only in a run that also adds boxes.
        if (boxes > 0) {
            const qint64 added = mb::seed::seedBoxes(mb::data::companyDb(), boxes);
            std::printf("added %lld boxes\n", static_cast<long long>(added));
            challans = mb::seed::seedChallans(mb::data::companyDb(), {c.GstTNo, c.GstPer, c.per2, adminId});
        }
        // Accounts are seeded first because the voucher seeder returns nothing without bank, cash
        // and three party accounts.
        purchases = mb::seed::seedPurchases(mb::data::companyDb(), c.per1, large);
        vouchers = mb::seed::seedVouchers(mb::data::companyDb(), folder, {c.per1, c.per2}, large);
    } catch (const mb::Error& e) {
        std::fprintf(stderr, "seed: %s\n", qPrintable(e.message()));
        return 1;
    }
    mb::data::closeDatabase(mb::data::CompanyDbName);
    mb::data::closeDatabase(mb::data::AppDbName);
    std::printf("seeded %s\n", qPrintable(folder));
    // An empty result means that seeder added nothing, so its line is left out.
    if (!masters.isEmpty()) {
        std::printf("masters: %s\n", qPrintable(masters));
    }
    if (!purchases.isEmpty()) {
        std::printf("purchases: %s\n", qPrintable(purchases));
    }
    if (!challans.isEmpty()) {
        std::printf("challans: %s\n", qPrintable(challans));
    }
    if (!vouchers.isEmpty()) {
        std::printf("vouchers: %s\n", qPrintable(vouchers));
    }
    return 0;
}
