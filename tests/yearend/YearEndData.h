#pragma once
// A company at the end of its year: masters, ledgers with opening balances,
// a purchase, an invoice with its challan, vouchers, and boxes in stock and
// on the challan.

#include "data/Db.h"
#include "support/TestSession.h"

#include <QHash>
#include <QStringList>

namespace mb::test {

// Ledger codes of the fixture.
enum Ledger : qint64 {
    Customer = 10,     // sundry debtors, opening 1000 Dr
    Supplier = 11,     // sundry creditors, opening 500 Cr
    Cash = 12,         // cash, opening 200 Dr
    Sales = 13,        // a trading account: the sales of the commodity YARN
    Purchases = 14,    // a trading account, opening 50 Dr
    Expenses = 15,     // a profit-and-loss account
};

// Fills the open company of `session` with the fixture's rows.
void fillYear(const TestSession& session);

// Adds a box (free when chano is 0).
void addBox(const QSqlDatabase& db, const QString& boxno, int chano = 0);

// What a test compares before and after a year ending that must change
// nothing: every table's rows of a database, as text.
QHash<QString, QStringList> contentsOf(const QSqlDatabase& db);

// The company rows of the application database, as "code|name|from|to".
QStringList companyRows(const QSqlDatabase& app);

// A connection on a company database that the test closes again.
class OpenedCompany {
public:
    OpenedCompany(const QString& dataFolder, const QString& code);
    ~OpenedCompany();
    QSqlDatabase db() const;

private:
    QString name_;
};

} // namespace mb::test
