#pragma once
// The purchase search: the bills of one book that meet every ticked
// criterion (party, cash or credit, net bill amount, bill date), for the
// purchase screens to reload the one the user picks.

#include "data/Error.h"
#include "purchase/Charges.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace mb::purchase {

struct PurchaseSearch {
    Book book = Book::Item;
    bool byParty = false;
    QString party; // the party's name, without regard to case
    bool byCashCredit = false;
    QString cashCredit; // "Cash" or "Credit"
    bool byAmount = false;
    QString amount; // the net amount, typed; must be a number
    bool byBillDate = false;
    QDate billDate;
};

struct PurchaseSearchRow {
    QString party;
    QString billNo;
    QDate entryDate;
    QDate billDate;
    QString cashCredit;
    double net = 0;
    qint32 entry = 0;
};

// A ticked amount that is no number is refused ("Plese Enter Valid Bill
// Amount ...", on the amount box); otherwise done.
Outcome checkPurchaseSearch(const PurchaseSearch& search);

// The bills found, by entry number. A bill whose cash/credit code has no
// `ChCr` row is never listed. The amount matches to the paisa.
QList<PurchaseSearchRow> searchPurchases(const QSqlDatabase& db, const PurchaseSearch& search);

} // namespace mb::purchase
