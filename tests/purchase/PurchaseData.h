/*
 * Builds a company through TestSession and fills it with two supplier ledgers, three stores items,
 * lots L1 and L2, and grades A and B before each test body runs. Tests then build bills with bill,
 * line and typedBill and store them with save, which passes the company's period to
 * purchase::saveBill. renameGroup and renameLedger load a master by its exact stored name and save
 * it under another. stock, usedMark and count read the tables back for assertions. Members are
 * initialized before the constructor body runs, so the connection in db is ready when the masters
 * are added.
 */
#pragma once
// What the purchase tests share: a signed-in user with a company that has
// two suppliers, a few stores items, lots and grades, and bills typed in a
// few lines each.

#include "common/Runtime.h"
#include "data/Db.h"
#include "masters/accounts/Groups.h"
#include "masters/accounts/Ledgers.h"
#include "masters/production/Grades.h"
#include "masters/production/Items.h"
#include "masters/production/Lots.h"
#include "purchase/Purchases.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

namespace mb::test {

class PurchaseData : public ::testing::Test {
protected:
    PurchaseData()
    {
        // Every setup step is checked with EXPECT, so a failed step is reported while construction
        // goes on and the test body still runs.
        ravi = addParty(QStringLiteral("RAVI TRADERS"));
        shah = addParty(QStringLiteral("SHAH OIL MILLS"));
        oil = addItem(QStringLiteral("SPINDLE OIL"), QStringLiteral("LTR"), QStringLiteral("120"),
                      QStringLiteral("10"));
        cone = addItem(QStringLiteral("PAPER CONE"), QStringLiteral("NOS"), QStringLiteral("2.5"),
                       QStringLiteral("0"));
        belt = addItem(QStringLiteral("BELT"), QStringLiteral("NOS"), QStringLiteral("800"), QStringLiteral("3"));
        for (const production::Lot& lot : {production::Lot{QStringLiteral("L1"), QStringLiteral("75"), {}},
                                           production::Lot{QStringLiteral("L2"), QStringLiteral("150"), {}}}) {
            EXPECT_TRUE(production::saveLot(db, lot, {}).ok());
        }
        EXPECT_TRUE(production::addGrade(db, {QStringLiteral("A"), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
        EXPECT_TRUE(production::addGrade(db, {QStringLiteral("B"), QStringLiteral("REG")}, mb::globals().RightsArray, mb::production::GradeModule).ok());
    }

    // Adds a supplier ledger under SUNDRY CREDITORS, sub-group SUPPLIERS, with seven profile lines
    // and a blank second profile, and returns the code reported in LedgerSaved.
    qint32 addParty(const QString& name)
    {
        accounts::LedgerEntry e;
        e.name = name;
        e.group = QStringLiteral("SUNDRY CREDITORS");
        e.subGroup = QStringLiteral("SUPPLIERS");
        e.profile = {QStringLiteral("MR. SHAH"),  QStringLiteral("12, RING ROAD"), QStringLiteral("UDHNA"),
                     QStringLiteral("SURAT"),     QStringLiteral("0261-2345678"),  QStringLiteral("9825012345"),
                     QStringLiteral("")};
        e.profile1 = QStringList(accounts::ProfileLines, QString());
        e.state = 0;
        accounts::LedgerSaved saved;
        EXPECT_TRUE(accounts::addLedger(db, session.app(), e, globals().RightsArray, &saved).ok());
        return saved.code;
    }

    // All items go under the group OIL; the number is read back by loading the item by its name.
    qint32 addItem(const QString& name, const QString& unit, const QString& rate, const QString& opening)
    {
        production::ItemEntry e;
        e.name = name;
        e.group = QStringLiteral("OIL");
        e.unit = unit;
        e.rate = rate;
        e.opening = opening;
        EXPECT_TRUE(production::addItem(db, e).ok());
        return production::loadItemByName(db, name)->item.number;
    }

    double stock(qint32 item) const
    {
        return data::scalar(db, QStringLiteral("SELECT ITECR FROM TMItem WHERE ITENO = ?"), {item})->toDouble();
    }
    QString usedMark(qint32 item) const
    {
        return data::scalar(db, QStringLiteral("SELECT DElst FROM TMItem WHERE ITENO = ?"), {item})->toString();
    }
    // A query that yields no row counts as 0 through value_or.
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return data::scalar(db, sql, values).value_or(0).toInt();
    }

    // A line as the grid holds it once its amount is accepted.
    static purchase::LineRow line(qint32 item, const QString& name, const QString& quantity, const QString& rate)
    {
        // The amount column is quantity times rate formatted by CStr, so "1" and "2000.25" give
        // "2000.25"; the last column holds the item number as text.
        return {name, QString(), quantity, rate, CStr(Val(quantity) * Val(rate)), QString::number(item)};
    }

    // A bill of the book with its header filled in, lines or boxes to add.
    purchase::BillEntry bill(purchase::Book book, const QString& billNo, qint32 party) const
    {
        // Every bill starts as type GENERAL in register column RD, with challan "C-" plus the bill
        // number and the bill date two days before the entry date.
        purchase::BillEntry e;
        e.book = book;
        e.purchaseType = QStringLiteral("GENERAL");
        e.registerColumn = QStringLiteral("RD");
        e.billNo = billNo;
        e.challanNo = QStringLiteral("C-") + billNo;
        e.entryDate = QDate(2026, 5, 4);
        e.billDate = QDate(2026, 5, 2);
        e.partyCode = party;
        // The party name is read from the ledger by code, so an unknown code leaves it empty.
        e.partyName = data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {party})
                          .value_or(QString())
                          .toString();
        return e;
    }

    // The rights of a user who may edit the account master.
    static QVector<RightEntry> accountEditRights()
    {
        return {{QStringLiteral(" 6Account Master"), QStringLiteral("Yes")}};
    }

    // The group, or the ledger, named `from` loaded in its master and saved
    // under the name `to`.
    Outcome renameGroup(const QString& from, const QString& to)
    {
        // A name not found gives code 0 through value_or; if no group loads, EXPECT_TRUE records
        // it and Outcome::done() is returned without a save. The group keeps its class, mapped
        // from its gtype by groupClassIndex.
        auto g = accounts::loadGroup(
            db, data::scalar(db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = ?"), {from}).value_or(0).toInt());
        EXPECT_TRUE(g);
        return g ? accounts::editGroup(db, *g, {to, accounts::groupClassIndex(g->gtype)}) : Outcome::done();
    }
    Outcome renameLedger(const QString& from, const QString& to)
    {
        auto l = accounts::loadLedger(
            db, data::scalar(db, QStringLiteral("SELECT ledcd FROM TMLedgr WHERE Lednm = ?"), {from}).value_or(0).toInt());
        EXPECT_TRUE(l);
        if (!l) {
            return Outcome::done();
        }
        // The loaded entry is copied and only its name changed, so every other field is saved as
        // stored, under the account-edit rights.
        accounts::LedgerEntry e = l->entry;
        e.name = to;
        return accounts::saveLedger(db, session.app(), *l, e, accountEditRights());
    }

    // The ledger of a purchase type's name under its group: the type's
    // purchase account.
    qint32 addTypeLedger(const QString& type)
    {
        accounts::LedgerEntry e;
        // Name and group are both the type's name, so the ledger is filed under the group of that
        // name.
        e.name = e.group = type;
        e.profile = e.profile1 = QStringList(accounts::ProfileLines, QString());
        accounts::LedgerSaved saved;
        EXPECT_TRUE(accounts::addLedger(db, session.app(), e, accountEditRights(), &saved).ok());
        return saved.code;
    }

    // A bill of the purchase type with one line of a belt at `amount`.
    purchase::BillEntry typedBill(purchase::Book book, const QString& billNo, const QString& type,
                                  const QString& amount) const
    {
        // Item-book bills go to RAVI TRADERS, all other books to SHAH OIL MILLS; a quantity of 1
        // makes the line amount equal `amount`, and the empty second row stands for the grid's
        // blank last line.
        purchase::BillEntry e = bill(book, billNo, book == purchase::Book::Item ? ravi : shah);
        e.purchaseType = type;
        e.lines = {line(belt, QStringLiteral("BELT"), QStringLiteral("1"), amount), {}};
        return e;
    }

    qint32 save(const purchase::BillEntry& e, const purchase::LoadedBill* editing = nullptr)
    {
        // The returned number stays 0 unless saveBill writes one; a null `editing` is passed
        // through as a new bill.
        qint32 number = 0;
        const Outcome o = purchase::saveBill(db, e, editing, period, &number);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return number;
    }

    // session is declared before db because db's initializer asks it for the company connection.
    TestSession session;
    QSqlDatabase db = session.company();
    // The company's year, 2026-27.
    purchase::BillPeriod period{globals().PeriodFrom, globals().PeriodTo};
    qint32 ravi = 0;
    qint32 shah = 0;
    qint32 oil = 0;
    qint32 cone = 0;
    qint32 belt = 0;
};

} // namespace mb::test
