/*
 * Seeds a year of purchase bills. Each bill is built from the company's suppliers, stores items,
 * lots and grades, then saved through the purchase service inside one transaction. Bill i has a
 * kind derived from i % 10: an item-book bill, a raw-material bill of boxes, or a raw-material
 * bill of item lines. Its party, dates, lines and charges are likewise derived from i, so a run is
 * repeatable. The function does nothing when either book already has bills, and it returns a
 * summary of how many bills of each kind it saved.
 */
#include "SeedPurchases.h"

#include "common/Runtime.h"
#include "data/Db.h"
#include "data/Transaction.h"
#include "masters/production/Grades.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "purchase/Purchases.h"

#include <algorithm>

namespace mb::seed {

namespace {

struct Supplier {
    qint32 code = 0;
    QString name;
};

void require(const Outcome& o, const QString& what)
{
    // A falsy outcome becomes an `Error` naming the bill that was refused.
    if (!o) {
        throw Error(QStringLiteral("seeding %1: %2").arg(what, o.message));
    }
}

// The suppliers of the company (sub-group 2), every party when it has none.
QList<Supplier> suppliers(const QSqlDatabase& db)
{
    QList<Supplier> found;
    for (const QVariantList& r :
         data::rows(db, QStringLiteral("SELECT ledcd, Lednm FROM TMLedgr WHERE subcd = 2 ORDER BY ledcd"))) {
        found.append({r.at(0).toInt(), r.at(1).toString()});
    }
    // A company with no sub-group 2 ledger falls back to every ledger with a positive code.
    if (found.isEmpty()) {
        for (const QVariantList& r :
             data::rows(db, QStringLiteral("SELECT ledcd, Lednm FROM TMLedgr WHERE ledcd > 0 ORDER BY ledcd"))) {
            found.append({r.at(0).toInt(), r.at(1).toString()});
        }
    }
    return found;
}

} // namespace

QString seedPurchases(const QSqlDatabase& company, const QDate& yearStart, bool large)
{
    // A proposed entry number above 1 in either book means bills exist already, and nothing is
    // seeded.
    if (purchase::proposedEntryNumber(company, purchase::Book::Item) > 1 ||
        purchase::proposedEntryNumber(company, purchase::Book::RawMaterial) > 1) {
        return {};
    }
    const QList<Supplier> parties = suppliers(company);
    QList<purchase::ItemFacts> items;
    for (const QString& name : production::itemNames(company)) {
        if (const auto item = purchase::findItem(company, name)) {
            items.append(*item);
        }
    }
    QList<production::Lot> lots;
    for (const QString& lot : production::lotNumbers(company)) {
        if (const auto found = production::findLot(company, lot)) {
            lots.append(*found);
        }
    }
    const QStringList grades = production::gradeList(company);
    if (parties.isEmpty() || items.isEmpty() || lots.isEmpty() || grades.isEmpty()) {
        throw Error(QStringLiteral("seeding purchases: the company needs suppliers, items, lots and grades"));
    }

    // 5000 bills for a large company, 60 for a small one.
    const int bills = large ? 5000 : 60;
    // The period runs from `yearStart` to the day before the next year's start.
    const purchase::BillPeriod period{yearStart, yearStart.addYears(1).addDays(-1)};
    int itemBills = 0;
    int boxBills = 0;
    int rawLineBills = 0;
    int boxNo = 0;
    // One transaction: each save's own guard nests in it.
    data::Transaction tx(company);
    for (int i = 0; i < bills; ++i) {
        // Four bills in ten are stores items, five bought boxes of yarn and
        // one raw material as item lines.
        const int kind = i % 10;
        purchase::BillEntry e;
        e.book = kind < 4 ? purchase::Book::Item : purchase::Book::RawMaterial;
        e.boxes = kind >= 4 && kind < 9;
        // Multiplying by 7 spreads consecutive bills over different suppliers.
        const Supplier& party = parties.at((i * 7) % parties.size());
        e.partyCode = party.code;
        e.partyName = party.name;
        e.purchaseType = QStringLiteral("GENERAL");
        e.registerColumn = e.boxes ? QStringLiteral("POY") : QStringLiteral("RD");
        e.billNo = QStringLiteral("%1/%2")
                       .arg(e.book == purchase::Book::Item ? QStringLiteral("S") : QStringLiteral("R"))
                       .arg(i + 1);
        e.challanNo = QStringLiteral("DC-%1").arg(1000 + i);
        // Bills spread evenly over the year: with 60 bills, bill 30 falls 182 days in.
        e.billDate = yearStart.addDays(i * 364 / bills);
        // Entered a day or two after the bill's date, within the year.
        e.entryDate = std::min(e.billDate->addDays(i % 3), period.to);
        e.place = e.book == purchase::Book::Item ? QStringList{QStringLiteral("SURAT"), QStringLiteral("VAPI"),
                                                               QStringLiteral("MUMBAI")}.at(i % 3)
                                                 : QString();
        if (e.boxes) {
            const production::Lot& lot = lots.at(i % lots.size());
            // Each box bill holds 4 to 12 boxes. Box numbers run on across bills, so `boxNo` ends
            // as the total box count.
            const int count = 4 + i % 9;
            for (int b = 0; b < count; ++b) {
                // Grades alternate between the first two in the grade list. Weights vary in
                // tenths: box 1 weighs 20 + 37/10 = 23.7.
                e.boxList.append({QString::number(++boxNo), lot.lot, lot.denno, grades.at((i + b) % 2),
                                  QString::number(6 + b % 3), purchase::weightText(20 + (b * 37 % 90) / 10.0)});
            }
            // The box rate runs from 95 to 124 as i cycles through 30 values.
            e.gross = CStr(purchase::boxAmount(QString::number(95 + i % 30), e.boxList));
            ++boxBills;
        } else {
            const int count = 1 + i % 4;
            for (int l = 0; l < count; ++l) {
                const purchase::ItemFacts& item = items.at((i * 3 + l * 5) % items.size());
                // Quantities run 10 to 120 in steps of 10, and each line's amount is quantity
                // times the item's rate.
                const QString quantity = QString::number(10 * (1 + (i + l) % 12));
                const QString rate = CStr(item.rate);
                e.lines.append({item.name, item.unit, quantity, rate, CStr(Val(quantity) * item.rate),
                                QString::number(item.number)});
            }
            (e.book == purchase::Book::Item ? itemBills : rawLineBills)++;
        }
        // A cash discount on some bills, sale tax on most, freight on a few.
        const double gross = *purchase::billGross(e);
        // Bill 20, for example, gets the 2% discount and the 5% tax but no freight, since 20 % 7
        // is 6.
        if (i % 5 == 0) {
            e.charges.at(0) = {QStringLiteral("-"), QStringLiteral("2"), {}};
        }
        if (i % 4 != 3) {
            e.charges.at(4).percent = QStringLiteral("5");
        }
        if (i % 7 == 0) {
            e.charges.at(3).amount = QStringLiteral("350");
        }
        // Works each charge out from the gross before the bill is saved.
        purchase::followBase(e.book, gross, e.charges);
        require(purchase::saveBill(company, e, nullptr, period), QStringLiteral("purchase bill ") + e.billNo);
    }
    // Nothing is committed until every bill has saved, so one refused bill leaves the whole year
    // uncommitted.
    tx.commit();
    return QStringLiteral("%1 item bills, %2 raw-material bills of boxes (%3 boxes), %4 of item lines")
        .arg(itemBills)
        .arg(boxBills)
        .arg(boxNo)
        .arg(rawLineBills);
}

} // namespace mb::seed
