/*
 * Seeds a company's account masters: three groups, two sub-groups, seven fixed accounts and
 * `ledgers` generated party accounts, each saved through the ledger service into both the company
 * database and the app's pool. The anonymous helper `account` builds one ledger entry with a
 * made-up profile derived from a running number, and `require` turns any refused outcome into a
 * thrown `Error`. All saves run inside one transaction per database, opened after the
 * already-seeded check and committed only once every account is in, pool first and then company.
 */
#include "SeedAccounts.h"

#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/accounts/SubGroups.h"
#include "signin/Rights.h"

#include <QStringList>

namespace mb::seed {

namespace {

// Any outcome that tests false stops the seed with an `Error` naming the step in `what`, so a
// single refusal abandons the whole run.
void require(const Outcome& o, const QString& what)
{
    if (!o) {
        throw Error(QStringLiteral("seeding %1: %2").arg(what, o.message));
    }
}

// Builds one ledger entry whose profile fields are all derived from `n`, so different numbers give
// varied but repeatable parties. For example, n = 12 picks the third city.
accounts::LedgerEntry account(const QString& name, const QString& group, const QString& subGroup, double balop,
                              int n)
{
    accounts::LedgerEntry e;
    e.name = name;
    e.group = group;
    e.subGroup = subGroup;
    e.balop = balop;
    // Only customers get a 30-day due period; every other sub-group gets 0.
    e.duepay = subGroup == QLatin1String("CUSTOMERS") ? 30 : 0;
    static const QStringList cities = {QStringLiteral("SURAT"), QStringLiteral("VAPI"), QStringLiteral("NAVSARI"),
                                       QStringLiteral("BHIWANDI"), QStringLiteral("SILVASSA")};
    // The contact is the first word of the name, so "HARI OM TEXTILES" gives "MR. HARI". The house
    // number runs 1 to 90, and both phone fields take the last five digits of `n`, zero-padded.
    e.profile = {QStringLiteral("MR. %1").arg(name.section(QLatin1Char(' '), 0, 0)),
                 QStringLiteral("%1, RING ROAD").arg(n % 90 + 1),
                 QStringLiteral("NEAR TEXTILE MARKET"),
                 cities.at(n % cities.size()),
                 QStringLiteral("0261-27%1").arg(n % 100000, 5, 10, QLatin1Char('0')),
                 QStringLiteral("98250%1").arg(n % 100000, 5, 10, QLatin1Char('0')),
                 QString()};
    // The second profile is `ProfileLines` empty strings, one per profile line.
    e.profile1 = QStringList(accounts::ProfileLines, QString());
    // Every seventh number (0, 7, 14, ...) gets state 1, so account 0 (CASH) has it too.
    e.state = n % 7 == 0 ? 1 : 0;
    return e;
}

} // namespace

void seedAccounts(const QSqlDatabase& company, const QSqlDatabase& app, int ledgers)
{
    // A company holding any ledger other than the journal ledger counts as seeded, and nothing is
    // added.
    for (const accounts::NamedCode& l : accounts::findLedgers(company)) {
        if (l.code != accounts::JournalLedgerCode) {
            return; // seeded before
        }
    }
    // One transaction on each database: each save's own guard nests in it.
    data::Transaction companyTx(company);
    // An exception thrown below leaves both transactions uncommitted.
    data::Transaction poolTx(app);
    // The second value of each pair is the group's class: SALES 0, EXPENSES 1, CAPITAL 2. These
    // groups must exist before the sub-groups and accounts that name them.
    for (const auto& [name, cls] : {std::pair{"SALES", 0}, std::pair{"EXPENSES", 1}, std::pair{"CAPITAL", 2}}) {
        require(accounts::addGroup(company, {QString::fromLatin1(name), cls}), QStringLiteral("groups"));
    }
    require(accounts::addSubGroup(company, {QStringLiteral("OFFICE EXPENSES"), QStringLiteral("EXPENSES")}),
            QStringLiteral("sub-groups"));
    require(accounts::addSubGroup(company, {QStringLiteral("YARN SALES"), QStringLiteral("SALES")}),
            QStringLiteral("sub-groups"));

    // Accounts are entered as the administrator, who holds the account
    // master with every other module.
    const QVector<RightEntry> rights{
        {signin::modulText(accounts::AccountMasterModule), QStringLiteral("Yes")}};
    // A save can succeed in the company database yet fail to copy into the pool. That failure
    // comes back in `poolFailure`, not in the outcome, so it is checked separately.
    auto add = [&](const accounts::LedgerEntry& e) {
        accounts::LedgerSaved saved;
        require(accounts::addLedger(company, app, e, rights, &saved), e.name);
        if (!saved.poolFailure.isEmpty()) {
            throw Error(QStringLiteral("seeding the pool: %1").arg(saved.poolFailure));
        }
    };
    // The fixed accounts take numbers 0 to 6. The generated parties start at 10, so their profiles
    // continue the sequence rather than repeating these.
    add(account(QStringLiteral("CASH"), QStringLiteral("CASH & BANK"), QStringLiteral("CASH"), 25000, 0));
    add(account(QStringLiteral("STATE BANK OF INDIA"), QStringLiteral("CASH & BANK"), QStringLiteral("BANK"), 350000, 1));
    add(account(QStringLiteral("HDFC BANK"), QStringLiteral("CASH & BANK"), QStringLiteral("BANK"), -120000, 2));
    add(account(QStringLiteral("KANTI BROKER"), QStringLiteral("SUNDRY CREDITORS"), QStringLiteral("BROKERS"), 0, 3));
    add(account(QStringLiteral("RAMESH AGENCIES"), QStringLiteral("SUNDRY CREDITORS"), QStringLiteral("BROKERS"), 0, 4));
    add(account(QStringLiteral("OFFICE RENT"), QStringLiteral("EXPENSES"), QStringLiteral("OFFICE EXPENSES"), 0, 5));
    add(account(QStringLiteral("YARN SALES A/C"), QStringLiteral("SALES"), QStringLiteral("YARN SALES"), 0, 6));

    static const QStringList first = {
        QStringLiteral("ASHA"),   QStringLiteral("BHARAT"), QStringLiteral("CHETAN"), QStringLiteral("DEEPAK"),
        QStringLiteral("EKTA"),   QStringLiteral("FALGUNI"), QStringLiteral("GOPAL"), QStringLiteral("HARI OM"),
        QStringLiteral("JAY AMBE"), QStringLiteral("KRISHNA"), QStringLiteral("LAXMI"), QStringLiteral("MAHAVIR"),
        QStringLiteral("NIRMAL"), QStringLiteral("OM SAI"), QStringLiteral("PARAS"), QStringLiteral("D'SOUZA")};
    static const QStringList kind = {QStringLiteral("TEXTILES"), QStringLiteral("SYNTHETICS"),
                                     QStringLiteral("FABRICS"), QStringLiteral("SILK MILLS"),
                                     QStringLiteral("KNITS"), QStringLiteral("YARNS")};
    // The 16 first names and 6 kinds give 96 distinct names. From i = 96 on, a round number is
    // appended: i = 100 gives first[4] and kind[(100/16) % 6 = 0], so "EKTA TEXTILES 2".
    for (int i = 0; i < ledgers; ++i) {
        // Every fourth party (i = 3, 7, 11, ...) is a supplier under sundry creditors; the rest
        // are customers.
        const bool supplier = i % 4 == 3;
        QString name = first.at(i % first.size()) + QLatin1Char(' ') + kind.at((i / first.size()) % kind.size());
        if (i >= first.size() * kind.size()) {
            name += QStringLiteral(" %1").arg(i / (first.size() * kind.size()) + 1);
        }
        accounts::LedgerEntry e = account(name, supplier ? QStringLiteral("SUNDRY CREDITORS") : QStringLiteral("SUNDRY DEBTORS"),
                                          supplier ? QStringLiteral("SUPPLIERS") : QStringLiteral("CUSTOMERS"),
                                          (i % 11 - 5) * 1250.5, i + 10);
        // Every third party (i = 0, 3, 6, ...) is tied to the broker account added above, except
        // the suppliers among them, such as i = 3 and 15.
        if (!supplier && i % 3 == 0) {
            e.broker = QStringLiteral("KANTI BROKER");
        }
        add(e);
    }
    // The pool is committed before the company database.
    poolTx.commit();
    companyTx.commit();
}

} // namespace mb::seed
