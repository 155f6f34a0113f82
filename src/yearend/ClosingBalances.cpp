/*
 * Turns the books' ledger balances for a period into a closing-balance map by ledger code; a code
 * listed twice keeps its last value.
 */
#include "yearend/ClosingBalances.h"

#include "reports/books/Balances.h"

namespace mb::yearend {

QHash<qint64, double> closingBalancesFromBooks(const QSqlDatabase& companyDb, const QDate& from, const QDate& to)
{
    QHash<qint64, double> closing;
    for (const books::LedgerBalance& b : books::ledgerBalances(companyDb, from, to)) {
        closing.insert(b.ledcd, b.closing);
    }
    return closing;
}

} // namespace mb::yearend
