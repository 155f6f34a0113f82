/*
 * Builds SQL text and runs small lookups that decide which commodity, and so which sales account,
 * the invoices of a tariff code count under. commodityOfCode is the shared piece: a scalar
 * subquery that picks the smallest CommId holding a code. codesOfCommodityNamed and
 * codesOfCommodityPrintedAs embed it as sub-select text for callers to bind. countedUnderCode runs
 * it for one code and pairs the commodity with the ledger of its name through salesAccountOf.
 */
#include "masters/accounts/CommodityOfCode.h"

#include "common/StoredKeys.h"
#include "data/Db.h"

namespace mb::accounts {

QString commodityOfCode(const QString& code)
{
    // `code` is pasted into the text unquoted, so it must be an SQL expression or a placeholder.
    // MIN yields Null when no row holds the code.
    return QStringLiteral("(SELECT MIN(holder.CommId) FROM TExcMst holder WHERE holder.CommCode = %1)").arg(code);
}

QString codesOfCommodityNamed(const QString& name)
{
    // A row is kept only where it is itself its code's commodity. If code 52 is held by CommId 3
    // "YARN" and CommId 7 "DYED YARN", only "YARN" lists 52.
    return QStringLiteral("SELECT named.CommCode FROM TExcMst named WHERE named.Commodity = %1 AND named.CommId = %2")
        .arg(name, commodityOfCode(QStringLiteral("named.CommCode")));
}

QString codesOfCommodityPrintedAs()
{
    return QStringLiteral("SELECT named.CommCode FROM TExcMst named WHERE %1 AND named.CommId = %2")
        .arg(printsAsSql(QStringLiteral("named.Commodity")), commodityOfCode(QStringLiteral("named.CommCode")));
}

QString salesAccountOf(const QSqlDatabase& db, const QString& commodity)
{
    // Returns the name as the ledger stores it. It is empty when no ledger matches, through
    // value_or and then toString of an empty QVariant.
    return data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE Lednm = ? LIMIT 1"), {commodity})
        .value_or(QVariant())
        .toString();
}

std::optional<CountedUnder> countedUnderCode(const QSqlDatabase& db, double code)
{
    // The code is bound to the "?" inside the subquery. When no commodity holds it, CommId = Null
    // matches no row and the result is nullopt.
    const auto found = data::rows(db, QStringLiteral("SELECT CommId, Commodity FROM TExcMst WHERE CommId = %1")
                                          .arg(commodityOfCode(QStringLiteral("?"))),
                                  {code});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QString name = found.constFirst().at(1).toString();
    return CountedUnder{found.constFirst().at(0).toLongLong(), name, salesAccountOf(db, name)};
}

QString countedUnderWords(const CountedUnder& c)
{
    // Chooses the clerk's wording by whether a sales account was found.
    return c.salesAccount.isEmpty()
               ? QStringLiteral("%1, which has no sales account (no ledger account bears its name)").arg(c.commodity)
               : QStringLiteral("%1 and its sales account %2").arg(c.commodity, c.salesAccount);
}

} // namespace mb::accounts
