#pragma once
// Small helpers of the account-master tests: accounts written straight into
// a company database, and the rights rows of a user.

#include "common/Globals.h"
#include "data/Db.h"
#include "masters/accounts/Ledgers.h"

namespace mb::test {

// A ledger entry under a group and sub-group, with a seven-line profile.
inline accounts::LedgerEntry ledgerEntry(const QString& name, const QString& group = QStringLiteral("SUNDRY DEBTORS"),
                                         const QString& subGroup = QStringLiteral("CUSTOMERS"), double balop = 0)
{
    accounts::LedgerEntry e;
    e.name = name;
    e.group = group;
    e.subGroup = subGroup;
    e.balop = balop;
    e.profile = {QStringLiteral("MR. SHAH"), QStringLiteral("12, RING ROAD"), QStringLiteral("NEAR TEXTILE MARKET"),
                 QStringLiteral("SURAT"), QStringLiteral("0261-2345678"), QStringLiteral("9825012345"),
                 QStringLiteral("")};
    e.profile1 = QStringList(accounts::ProfileLines, QString());
    e.state = 0;
    return e;
}

// Rights with module 6 ("Account Master") and the given edit right.
inline QVector<RightEntry> accountRights(bool edit)
{
    return {{QStringLiteral(" 6Account Master"), edit ? QStringLiteral("Yes") : QStringLiteral("No")}};
}

inline QVariant value(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return data::scalar(db, sql, values).value_or(QVariant());
}

inline int count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return value(db, sql, values).toInt();
}

} // namespace mb::test
