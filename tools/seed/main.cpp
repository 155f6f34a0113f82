// Makes a data folder for trying the program and for the tests: the
// application database and one company with its database.
//
//   seed DIR

#include "common/StartUp.h"
#include "data/Db.h"
#include "signin/Companies.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: seed DIR\n");
        return 2;
    }
    const QString folder = args.at(1);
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
        const int year = QDate::currentDate().month() >= 4 ? QDate::currentDate().year()
                                                             : QDate::currentDate().year() - 1;
        c.per1 = QDate(year, 4, 1);
        c.per2 = QDate(year + 1, 3, 31);
        if (!mb::signin::loadCompany(mb::data::appDb(), c.comcd)) {
            mb::signin::createCompany(mb::data::appDb(), folder, c);
        }
    } catch (const mb::StartUpError& e) {
        std::fprintf(stderr, "seed: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const mb::data::DbError& e) {
        std::fprintf(stderr, "seed: %s\n", qPrintable(e.message()));
        return 1;
    }
    mb::data::closeDatabase(mb::data::CompanyDbName);
    mb::data::closeDatabase(mb::data::AppDbName);
    std::printf("seeded %s\n", qPrintable(folder));
    return 0;
}
