/*
 * Fills the production masters of a new company through their own services: numbered lots, fixed
 * grades, stores items cycled from a kind table, three commodities and four departments. Each step
 * throws an `Error` when its service refuses an entry, so a refusal stops the remaining steps from
 * running. The grade and commodity services are passed the module rights defined at file scope.
 * `seedProduction` runs the steps in a fixed order and joins their counts into its summary.
 */
#include "SeedProduction.h"

#include "data/Error.h"
#include "masters/production/Commodities.h"
#include "masters/production/Departments.h"
#include "masters/production/Grades.h"
#include "masters/production/Guards.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "signin/Rights.h"

#include <QStringList>

namespace mb::seed {

namespace {

// The seed works as a user with every right of the guarded masters.
const QVector<RightEntry> rights = {{signin::modulText(production::GradeModule), QStringLiteral("Yes")},
                                    {signin::modulText(production::CommodityModule), QStringLiteral("Yes")}};

// Unlike the account seed, this checks `ok()` and reports the refusal as "<what> was refused".
void require(const Outcome& o, const QString& what)
{
    if (!o.ok()) {
        throw Error(QStringLiteral("%1 was refused: %2").arg(what, o.message));
    }
}

// Lots are numbered M101 upward. Deniers cycle over six values and qualities over five, so i = 7
// gives M108, 75/36, BRIGHT.
int seedLots(const QSqlDatabase& db, int count)
{
    const QStringList deniers = {QStringLiteral("80/34"),  QStringLiteral("75/36"), QStringLiteral("150/48"),
                                 QStringLiteral("100/36"), QStringLiteral("70/24"), QStringLiteral("300/96")};
    const QStringList qualities = {QStringLiteral("SD RW"), QStringLiteral("BRIGHT"), QStringLiteral("CD"),
                                   QStringLiteral("FD NIM"), QStringLiteral("SD HIM")};
    for (int i = 0; i < count; ++i) {
        const production::Lot lot{QStringLiteral("M%1").arg(101 + i), deniers.at(i % deniers.size()),
                                  qualities.at(i % qualities.size())};
        // `std::nullopt` is passed as the third argument, so no previous lot is given.
        require(production::saveLot(db, lot, std::nullopt), QStringLiteral("lot ") + lot.lot);
    }
    return count;
}

int seedGrades(const QSqlDatabase& db)
{
    const production::Grade grades[] = {
        {QStringLiteral("1 St"), QStringLiteral("REG")},     {QStringLiteral("P.Q."), QStringLiteral("REG")},
        {QStringLiteral("C.L.Q"), QStringLiteral("REG")},    {QStringLiteral("WASTE"), QStringLiteral("WASTE")},
        {QStringLiteral("LUMP"), QStringLiteral("LUMB WASTE")},
    };
    for (const auto& g : grades) {
        // Each grade is saved with the rights granted at file scope and `GradeModule` as its
        // module.
        require(production::addGrade(db, g, rights, production::GradeModule), QStringLiteral("grade ") + g.detail);
    }
    return int(std::size(grades));
}

int seedItems(const QSqlDatabase& db, int count)
{
    struct Kind {
        const char* name;
        const char* group;
        const char* unit;
        double rate;
    };
    const Kind kinds[] = {
        {"POY", "YARN", "Kg", 112.5},          {"SPIN FINISH OIL", "OIL", "Ltr", 185},
        {"PAPER TUBE", "PACKING", "Nos", 2.4}, {"PLASTIC TUBE", "PACKING", "Nos", 6.75},
        {"CARTON BOX", "PACKING", "Nos", 48},  {"HDPE BAG", "PACKING", "Nos", 9.5},
        {"LUBRICANT", "OIL", "Ltr", 240},      {"TWISTED YARN", "YARN", "Kg", 160},
    };
    const int kindCount = int(std::size(kinds));
    for (int i = 0; i < count; ++i) {
        const Kind& k = kinds[i % kindCount];
        production::ItemEntry e;
        // The first round uses the bare kind names. Later rounds add the round number: with eight
        // kinds, i = 10 gives "PAPER TUBE 2".
        e.name = i < kindCount ? QString::fromLatin1(k.name)
                               : QStringLiteral("%1 %2").arg(QString::fromLatin1(k.name)).arg(i / kindCount + 1);
        e.group = QString::fromLatin1(k.group);
        e.unit = QString::fromLatin1(k.unit);
        e.rate = QString::number(k.rate);
        // The sale rate is 10% above the purchase rate, in two decimals: 112.5 gives 123.75.
        e.saleRate = QString::number(k.rate * 1.1, 'f', 2);
        // Opening stock is `(i * 37) % 500`: i = 14 gives 518 % 500 = 18.
        e.opening = QString::number((i * 37) % 500);
        e.minimum = QString::number(50);
        require(production::addItem(db, e), QStringLiteral("item ") + e.name);
    }
    return count;
}

int seedCommodities(const QSqlDatabase& db)
{
    const production::CommodityEntry commodities[] = {
        {QStringLiteral("POLYESTER TEXTURISED YARN"), QStringLiteral("54023300"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("POLYESTER TWISTED YARN"), QStringLiteral("54026200"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5")},
        {QStringLiteral("YARN WASTE"), QStringLiteral("55051090"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("12")},
    };
    for (const auto& c : commodities) {
        require(production::addCommodity(db, c, rights), QStringLiteral("commodity ") + c.name);
    }
    return int(std::size(commodities));
}

int seedDepartments(const QSqlDatabase& db, int userId)
{
    const production::Department departments[] = {
        {1, QStringLiteral("TEXTURISING"), QStringLiteral("Suresh Patel"), QStringLiteral("Unit 1, Pandesara"),
         QStringLiteral("2612890011"), {}},
        {2, QStringLiteral("TWISTING"), QStringLiteral("Ramesh Desai"), QStringLiteral("Unit 2, Pandesara"),
         QStringLiteral("2612890012"), {}},
        {3, QStringLiteral("PACKING"), QStringLiteral("Anil Shah"), QStringLiteral("Unit 1, Pandesara"), {}, {}},
        {4, QStringLiteral("ACCOUNTS"), QStringLiteral("Meena Joshi"), QStringLiteral("Head Office, Ring Road"),
         QStringLiteral("2612345678"), QStringLiteral("accounts@abctextiles.in")},
    };
    for (const auto& d : departments) {
        // The department service returns more than an outcome, and only `.outcome` is checked.
        require(production::addDepartment(db, d, userId).outcome, QStringLiteral("department ") + d.name);
    }
    return int(std::size(departments));
}

} // namespace

QString seedProduction(const QSqlDatabase& company, bool large, int userId)
{
    // A large company gets 200 lots and 400 items, a small one 12 and 8. The grade, commodity and
    // department lists are the same size for both.
    const int lots = seedLots(company, large ? 200 : 12);
    const int grades = seedGrades(company);
    const int items = seedItems(company, large ? 400 : 8);
    const int commodities = seedCommodities(company);
    const int departments = seedDepartments(company, userId);
    return QStringLiteral("%1 lots, %2 grades, %3 items, %4 commodities, %5 departments")
        .arg(lots)
        .arg(grades)
        .arg(items)
        .arg(commodities)
        .arg(departments);
}

} // namespace mb::seed
