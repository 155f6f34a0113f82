#include "masters/accounts/CommodityOfCode.h"

namespace mb::accounts {

QString commodityOfCode(const QString& code)
{
    return QStringLiteral("(SELECT MIN(holder.CommId) FROM TExcMst holder WHERE holder.CommCode = %1)").arg(code);
}

QString codesOfCommodityNamed(const QString& name)
{
    return QStringLiteral("SELECT named.CommCode FROM TExcMst named WHERE named.Commodity = %1 AND named.CommId = %2")
        .arg(name, commodityOfCode(QStringLiteral("named.CommCode")));
}

} // namespace mb::accounts
