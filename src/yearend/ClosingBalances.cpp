#include "yearend/ClosingBalances.h"

#if __has_include("reports/books/Balances.h")
#include "reports/books/Balances.h"
#define YEAREND_HAS_BOOKS 1
#else
#include "data/Error.h"
#endif

namespace mb::yearend {

QHash<qint64, double> closingBalancesFromBooks(const QSqlDatabase& companyDb, const QDate& from, const QDate& to)
{
#ifdef YEAREND_HAS_BOOKS
    QHash<qint64, double> closing;
    for (const books::LedgerBalance& b : books::ledgerBalances(companyDb, from, to)) {
        closing.insert(b.ledcd, b.closing);
    }
    return closing;
#else
    (void)companyDb, (void)from, (void)to;
    throw Error(QStringLiteral("The account books' balances are not available in this build."));
#endif
}

} // namespace mb::yearend
