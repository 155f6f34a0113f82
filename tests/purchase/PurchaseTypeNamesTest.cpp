// A purchase type keeps one name in three places: its account group, the
// ledger of its name (its purchase account, when there is one) and the
// bills booked under it. A rename in the group master or in the ledger
// master moves all three together, or is refused and changes nothing; the
// books stay as they were either way.

#include "PurchaseData.h"

#include "masters/accounts/Groups.h"
#include "reports/books/BalanceTable.h"
#include "support/Printers.h"

using namespace mb;
using namespace mb::purchase;

namespace {

// Who renames what: the group master a group, the ledger master a ledger.
enum class Master { Group, Ledger };

struct RenameCase {
    const char* name;
    Master master;
    const char* from;
    const char* to;
    const char* refusal; // empty: renamed
};

void PrintTo(const RenameCase& c, std::ostream* os)
{
    *os << c.name;
}

class PurchaseTypeNames : public test::PurchaseData, public ::testing::WithParamInterface<RenameCase> {
protected:
    PurchaseTypeNames()
    {
        // FIXED ASSETS, made as the purchase screen's "Balance Sheet" button
        // makes it, with a ledger of its name under it; LOCAL YARN, a
        // trading type without one; GENERAL, the fixed group 1, with its
        // ledger.
        EXPECT_TRUE(addPurchaseType(db, QStringLiteral("FIXED ASSETS"), QStringLiteral("BL")).ok());
        EXPECT_TRUE(addPurchaseType(db, QStringLiteral("LOCAL YARN"), QStringLiteral("TR")).ok());
        fixedAssets = addTypeLedger(QStringLiteral("FIXED ASSETS"));
        addTypeLedger(QStringLiteral("GENERAL"));
        itemBill = save(typed(Book::Item, "T-1", "FIXED ASSETS", "100000"));
        rawBill = save(typed(Book::RawMaterial, "T-2", "FIXED ASSETS", "23456.78"));
        yarnBill = save(typed(Book::Item, "T-3", "LOCAL YARN", "4321.09"));
        save(typed(Book::Item, "T-4", "GENERAL", "250"));
        data::exec(db, QStringLiteral("INSERT INTO RET_TPURM (entno, ledcd, Bilno, Bildt, Ptype, ntamt) VALUES "
                                      "(1, ?, 'R1', '2026-05-12', 'FIXED ASSETS', 500)"),
                   {ravi});
    }

    qint32 code(const QString& sql, const QVariantList& values = {}) const
    {
        return data::scalar(db, sql, values).value_or(0).toInt();
    }

    BillEntry typed(Book book, const char* number, const char* type, const char* amount) const
    {
        return typedBill(book, QString::fromLatin1(number), QString::fromLatin1(type), QString::fromLatin1(amount));
    }

    Outcome rename(const RenameCase& c)
    {
        const QString from = QString::fromLatin1(c.from);
        const QString to = QString::fromLatin1(c.to);
        return c.master == Master::Group ? renameGroup(from, to) : renameLedger(from, to);
    }

    // The books of the year without the accounts' names: each ledger's
    // figures by code, the rows of the three balance summaries, and the
    // year's result (the trading and profit-and-loss summaries' closings).
    QStringList books() const
    {
        QStringList out;
        for (const books::LedgerBalance& b : books::ledgerBalances(db, period.from, period.to)) {
            out << QStringLiteral("ledger %1: %2 %3 %4 %5")
                       .arg(b.ledcd)
                       .arg(b.opening, 0, 'f', 2)
                       .arg(b.debit, 0, 'f', 2)
                       .arg(b.credit, 0, 'f', 2)
                       .arg(b.closing, 0, 'f', 2);
        }
        qint64 result = 0;
        books::BookOptions o;
        o.from = period.from;
        o.to = period.to;
        for (const books::BookClass c : {books::BookClass::BL, books::BookClass::TR, books::BookClass::PL}) {
            o.accountClass = c;
            books::buildBalance(db, o);
            QStringList rows;
            for (const QVariantList& r :
                 data::rows(db, QStringLiteral("SELECT GRP, ledcd, Balop, Sale, pur, LastBal FROM temp.Balance"))) {
                rows << QStringLiteral("summary %1 %2: %3 %4 %5 %6")
                            .arg(r.at(0).toString(), r.at(1).toString())
                            .arg(r.at(2).toDouble(), 0, 'f', 2)
                            .arg(r.at(3).toDouble(), 0, 'f', 2)
                            .arg(r.at(4).toDouble(), 0, 'f', 2)
                            .arg(r.at(5).toDouble(), 0, 'f', 2);
                if (c != books::BookClass::BL) {
                    result += PaiseOf(r.at(5).toDouble());
                }
            }
            rows.sort();
            out << rows;
        }
        out << QStringLiteral("result %1").arg(result);
        return out;
    }

    // The names of the type's three places, and of the other types' bills.
    QString names() const
    {
        return data::scalar(db, QStringLiteral(
                                    "SELECT (SELECT group_concat(\"GROUP\", ',') FROM (SELECT \"GROUP\" FROM TMGroup "
                                    "WHERE purtp > 0 ORDER BY gcode)) || ' | ' || "
                                    "(SELECT Lednm FROM TMLedgr WHERE ledcd = ?) || ' | ' || "
                                    "(SELECT group_concat(bilno || '=' || PTYPE, ',') FROM (SELECT bilno, PTYPE "
                                    "FROM Tpurm ORDER BY entno)) || ' ' || "
                                    "(SELECT group_concat(bilno || '=' || PTYPE, ',') FROM TpurmEx) || ' ' || "
                                    "(SELECT group_concat(Bilno || '=' || Ptype, ',') FROM RET_TPURM)"),
                            {fixedAssets})
            ->toString();
    }

    qint32 fixedAssets = 0;
    qint32 itemBill = 0;
    qint32 rawBill = 0;
    qint32 yarnBill = 0;
};

TEST_P(PurchaseTypeNames, ARenameKeepsTheGroupItsLedgerAndItsBillsTogether)
{
    const RenameCase& c = GetParam();
    const QStringList booksBefore = books();
    const QString namesBefore = names();

    const Outcome o = rename(c);
    if (*c.refusal) {
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(names(), namesBefore) << "nothing renamed";
    } else {
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        const QString from = QString::fromLatin1(c.from);
        const QString to = QString::fromLatin1(c.to);
        QString expected = namesBefore;
        expected.replace(from, to);
        EXPECT_EQ(names(), expected);
    }
    EXPECT_EQ(books(), booksBefore);

    // Every bill names a purchase-type group, and loads and saves as it is.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT PTYPE FROM Tpurm UNION ALL SELECT PTYPE FROM "
                                   "TpurmEx UNION ALL SELECT Ptype FROM RET_TPURM) b WHERE NOT EXISTS (SELECT 1 FROM "
                                   "TMGroup g WHERE g.\"GROUP\" = b.PTYPE AND g.purtp > 0)")),
              0);
    for (const auto& [book, number] :
         {std::pair{Book::Item, itemBill}, std::pair{Book::RawMaterial, rawBill}, std::pair{Book::Item, yarnBill}}) {
        SCOPED_TRACE(number);
        auto loaded = loadBill(db, book, number);
        ASSERT_TRUE(loaded);
        const Outcome saved = saveBill(db, loaded->bill, &*loaded, period);
        EXPECT_TRUE(saved.ok()) << saved.message.toStdString();
    }
    EXPECT_EQ(books(), booksBefore) << "saved unchanged";

    // A new bill of each type goes to the account its bills went to: the
    // ledger of FIXED ASSETS, LOCAL YARN's own account.
    const auto typeOf = [&](qint32 bill) {
        return data::scalar(db, QStringLiteral("SELECT PTYPE FROM Tpurm WHERE entno = ?"), {bill})->toString();
    };
    const auto typeDebits = [&] {
        QStringList out;
        for (const books::PurchaseTypeBalance& t : books::purchaseTypeBalances(db, period.from, period.to)) {
            out << QStringLiteral("%1 %2").arg(t.balance.lednm).arg(t.balance.debit, 0, 'f', 2);
        }
        return out;
    };
    const double ledgerDebit = books::ledgerBalance(db, fixedAssets, period.from, period.to).debit;
    const QStringList typesBefore = typeDebits();
    save(typed(Book::Item, "T-9", typeOf(itemBill).toLatin1().constData(), "10"));
    save(typed(Book::Item, "T-10", typeOf(yarnBill).toLatin1().constData(), "20"));
    EXPECT_DOUBLE_EQ(books::ledgerBalance(db, fixedAssets, period.from, period.to).debit, ledgerDebit + 10);
    QStringList typesExpected = typesBefore;
    ASSERT_EQ(typesExpected.size(), 1);
    typesExpected[0] = QStringLiteral("%1 4341.09").arg(typeOf(yarnBill));
    EXPECT_EQ(typeDebits(), typesExpected);
}

// A group or a ledger loaded for editing is renamed only while it is as it
// was loaded: a rename of the type from the other master changed it.
TEST_F(PurchaseTypeNames, ARenameFromTheOtherMasterCountsAsAChange)
{
    const qint32 group = code(QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = 'FIXED ASSETS'"));
    auto loadedGroup = accounts::loadGroup(db, group);
    auto loadedLedger = accounts::loadLedger(db, fixedAssets);
    ASSERT_TRUE(loadedGroup && loadedLedger);

    ASSERT_TRUE(rename({"", Master::Ledger, "FIXED ASSETS", "PLANT", ""}).ok());
    EXPECT_EQ(accounts::editGroup(db, *loadedGroup, {QStringLiteral("MACHINERY"), 2}).kind,
              Outcome::Kind::ChangedByOther);

    ASSERT_TRUE(rename({"", Master::Group, "PLANT", "BUILDINGS", ""}).ok());
    accounts::LedgerEntry e = loadedLedger->entry;
    e.name = QStringLiteral("MACHINERY");
    // (Its group as loaded is no group now: that refusal comes first.)
    EXPECT_FALSE(accounts::saveLedger(db, session.app(), *loadedLedger, e, accountEditRights()).ok());
    e.group = QStringLiteral("BUILDINGS");
    EXPECT_EQ(accounts::saveLedger(db, session.app(), *loadedLedger, e, accountEditRights()).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(names(), "GENERAL,BUILDINGS,LOCAL YARN | BUILDINGS | T-1=BUILDINGS,T-3=LOCAL YARN,T-4=GENERAL "
                       "T-2=BUILDINGS R1=BUILDINGS");
}

INSTANTIATE_TEST_SUITE_P(
    Renames, PurchaseTypeNames,
    ::testing::Values(
        RenameCase{"the group master renames a type with a ledger of its name", Master::Group, "FIXED ASSETS",
                   "FIXED ASSETS NEW", ""},
        RenameCase{"the ledger master renames a type's ledger", Master::Ledger, "FIXED ASSETS", "PLANT AND MACHINERY",
                   ""},
        RenameCase{"the group master renames a type without a ledger", Master::Group, "LOCAL YARN", "YARN BOUGHT", ""},
        RenameCase{"the ledger of the fixed type GENERAL", Master::Ledger, "GENERAL", "GENERAL LEDGER",
                   "This account is the purchase account of the purchase type GENERAL, whose name does not change: "
                   "the account keeps its name."},
        RenameCase{"a type's ledger to another group's name", Master::Ledger, "FIXED ASSETS", "SUNDRY DEBTORS",
                   "SUNDRY DEBTORS is the name of another group. This account is the purchase account of the "
                   "purchase type FIXED ASSETS, which is renamed with it: please change the ledger name."},
        RenameCase{"a type's ledger to a name longer than a purchase type", Master::Ledger, "FIXED ASSETS",
                   "FIXED ASSETS OF THE SPINNING DEPARTMENT",
                   "This account is the purchase account of the purchase type FIXED ASSETS, which is renamed with "
                   "it: Purchase Type takes at most 35 characters."},
        RenameCase{"a type's group to a ledger's name", Master::Group, "FIXED ASSETS", "RAVI TRADERS",
                   "RAVI TRADERS is the name of a ledger account. This group is a purchase type, whose bills would "
                   "be booked to that account: please change the group name."},
        RenameCase{"another ledger to a type's name", Master::Ledger, "RAVI TRADERS", "LOCAL YARN",
                   "LOCAL YARN is a purchase type: an account of its name would take its bills. Please change the "
                   "ledger name."}));

} // namespace
