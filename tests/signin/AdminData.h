#pragma once
// The data set of the administration tests: two listed companies, 001 ABC
// TEXTILES and 002 XYZ SPINNERS, and the administrator ADMIN (password
// Boss1) with every right in 001.

#include "data/Transaction.h"
#include "signin/Rights.h"
#include "signin/Users.h"
#include "support/Fixture.h"

namespace mb::test {

// Returns ADMIN's user id.
inline int addTwoCompaniesAndAdmin(TestDataFolder& data)
{
    signin::useMinimalHashCostForTests();
    data.addCompany({});
    data.addCompany({QStringLiteral("002"), QStringLiteral("XYZ SPINNERS"), QDate(2025, 4, 1), QDate(2026, 3, 31),
                     QStringLiteral("Y"), QStringLiteral("2"), QStringLiteral("XYZ"), {}});
    data::Transaction tx(data.app());
    const int admin = signin::addUser(
        data.app(), signin::makeUser(QStringLiteral("ADMIN"), QStringLiteral("Boss1"), signin::AdminGroup));
    signin::grantAllModules(data.app(), admin, QStringLiteral("001"));
    tx.commit();
    return admin;
}

} // namespace mb::test
