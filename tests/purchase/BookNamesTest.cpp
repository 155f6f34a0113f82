// The books find accounts by name as well as by code: a purchase bill is
// booked to the ledger named as its purchase type, an invoice credits the
// ledger named as its commodity. A rename in the ledger, group or commodity
// master carries the name to every place the books read it, or is refused
// and changes nothing: every ledger's figures stay as they were either way.

#include "PurchaseData.h"

#include "masters/accounts/Groups.h"
#include "masters/production/Commodities.h"
#include "reports/books/Balances.h"
#include "signin/Rights.h"
#include "support/DatabaseDump.h"

using namespace mb;
using namespace mb::purchase;

namespace {

enum class Master { Ledger, Group, Commodity };

struct RenameCase {
    const char* name;
    Master master;
    const char* from;
    const char* to;
    const char* refusal; // empty: renamed, with all that bears the name
};

void PrintTo(const RenameCase& c, std::ostream* os)
{
    *os << c.name;
}

class BookNames : public test::PurchaseData, public ::testing::WithParamInterface<RenameCase> {
protected:
    BookNames()
    {
        // POLYESTER TEXTURISED YARN: a commodity with its sales account
        // under SALES. NYLON YARN: a commodity whose sales account is also
        // the purchase account of the purchase type of that name, which has
        // five bills. POY: a commodity with invoices and no account of its
        // name; WASTE: one with neither. COTTON BOUGHT: a purchase type
        // without a ledger.
        EXPECT_TRUE(accounts::addGroup(db, {QStringLiteral("SALES"), 0}).ok());
        data::exec(db, QStringLiteral("INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                      "VALUES ('POLYESTER TEXTURISED YARN', 5402, 0, 0, 0, 0, 5), "
                                      "('NYLON YARN', 5403, 0, 0, 0, 0, 5), ('POY', 5404, 0, 0, 0, 0, 5), "
                                      "('WASTE', 5405, 0, 0, 0, 0, 5)"));
        polyester = addAccount(QStringLiteral("POLYESTER TEXTURISED YARN"), QStringLiteral("SALES"));
        EXPECT_TRUE(addPurchaseType(db, QStringLiteral("NYLON YARN"), QStringLiteral("TR")).ok());
        EXPECT_TRUE(addPurchaseType(db, QStringLiteral("COTTON BOUGHT"), QStringLiteral("TR")).ok());
        nylon = addTypeLedger(QStringLiteral("NYLON YARN"));
        for (int i = 1; i <= 5; ++i) {
            save(typedBill(Book::Item, QStringLiteral("N-%1").arg(i), QStringLiteral("NYLON YARN"),
                           QStringLiteral("%1.25").arg(1000 * i)));
        }
        save(typedBill(Book::Item, QStringLiteral("C-1"), QStringLiteral("COTTON BOUGHT"), QStringLiteral("777.70")));
        // Invoices to RAVI TRADERS: three of polyester, two of nylon, one of
        // POY, the last after the year's end.
        data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES "
                                      "(1, 'A', '2026-04-10', ?, 5402, 100000.10), "
                                      "(2, 'A', '2026-06-11', ?, 5402, 250000.25), "
                                      "(3, 'A', '2027-04-02', ?, 5402, 3.33), "
                                      "(4, 'A', '2026-07-01', ?, 5403, 42000.42), "
                                      "(5, 'A', '2026-08-01', ?, 5403, 58000.58), "
                                      "(6, 'A', '2026-09-01', ?, 5404, 999.99)"),
                   QVariantList(6, ravi));
    }

    qint32 addAccount(const QString& name, const QString& group)
    {
        accounts::LedgerEntry e;
        e.name = name;
        e.group = group;
        e.profile = e.profile1 = QStringList(accounts::ProfileLines, QString());
        accounts::LedgerSaved saved;
        EXPECT_TRUE(accounts::addLedger(db, session.app(), e, accountEditRights(), &saved).ok());
        return saved.code;
    }

    Outcome rename(const RenameCase& c)
    {
        const QString from = QString::fromUtf8(c.from);
        const QString to = QString::fromUtf8(c.to);
        switch (c.master) {
        case Master::Group: return renameGroup(from, to);
        case Master::Ledger: return renameLedger(from, to);
        case Master::Commodity: {
            auto loaded = production::loadCommodity(
                db, data::scalar(db, QStringLiteral("SELECT CommId FROM TExcMst WHERE Commodity = ?"), {from})
                        .value_or(0)
                        .toLongLong());
            EXPECT_TRUE(loaded);
            if (!loaded) {
                return Outcome::done();
            }
            const production::Commodity& k = loaded->commodity;
            return production::updateCommodity(
                db, *loaded, {to, CStr(k.code), CStr(k.basic), CStr(k.special), CStr(k.additional), CStr(k.nccd),
                         CStr(k.salesTax)},
                {{signin::modulText(production::CommodityModule), QStringLiteral("Yes")}});
        }
        }
        return Outcome::done();
    }

    // The books without the accounts' names: every ledger's figures by its
    // code, every purchase type's own account, and the credit total.
    QStringList books() const
    {
        QStringList out;
        qint64 credit = 0;
        const QDate end(9999, 12, 31);
        for (const books::LedgerBalance& b : books::ledgerBalances(db, period.from, end)) {
            out << QStringLiteral("ledger %1: %2 %3 %4").arg(b.ledcd).arg(b.debit, 0, 'f', 2).arg(b.credit, 0, 'f', 2)
                       .arg(b.closing, 0, 'f', 2);
            credit += PaiseOf(b.credit);
        }
        for (const books::PurchaseTypeBalance& t : books::purchaseTypeBalances(db, period.from, end)) {
            out << QStringLiteral("type %1: %2").arg(t.gtype).arg(t.balance.closing, 0, 'f', 2);
        }
        out << QStringLiteral("credit %1").arg(credit);
        return out;
    }

    // Every place a name the books read stands.
    QString names() const
    {
        return data::scalar(db, QStringLiteral(
                                    "SELECT (SELECT group_concat(n, ',') FROM (SELECT \"GROUP\" n FROM TMGroup "
                                    "WHERE purtp > 0 ORDER BY gcode)) || ' | ' || "
                                    "(SELECT group_concat(n, ',') FROM (SELECT Lednm n FROM TMLedgr ORDER BY ledcd)) "
                                    "|| ' | ' || (SELECT group_concat(n, ',') FROM (SELECT Commodity n FROM TExcMst "
                                    "ORDER BY CommId)) || ' | ' || (SELECT group_concat(n, ',') FROM (SELECT "
                                    "bilno || '=' || PTYPE n FROM Tpurm ORDER BY entno))"))
            ->toString();
    }

    qint32 polyester = 0;
    qint32 nylon = 0;
};

TEST_P(BookNames, ARenameMovesNoFigure)
{
    const RenameCase& c = GetParam();
    const QStringList booksBefore = books();
    const QString namesBefore = names();
    const auto dumpBefore = test::databaseDump(db);
    // The sales accounts credit their commodities' invoices, the nylon
    // account the type's bills too.
    ASSERT_EQ(books::ledgerBalance(db, polyester, period.from, QDate(9999, 12, 31)).credit, 350003.68);
    ASSERT_EQ(books::ledgerBalance(db, nylon, period.from, QDate(9999, 12, 31)).credit, 100001.00);

    const Outcome o = rename(c);
    if (*c.refusal) {
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(test::dumpDifferences(dumpBefore, test::databaseDump(db)), "") << "nothing written";
    } else {
        ASSERT_TRUE(o.ok()) << o.message.toStdString();
        QString expected = namesBefore;
        expected.replace(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(names(), expected);
    }
    EXPECT_EQ(books(), booksBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, BookNames,
    ::testing::Values(
        RenameCase{"A, the ledger master renames a commodity's sales account", Master::Ledger,
                   "POLYESTER TEXTURISED YARN", "POLYESTER TEXTURISED YARN A/C", ""},
        RenameCase{"B, the commodity master renames a commodity with a sales account", Master::Commodity,
                   "POLYESTER TEXTURISED YARN", "POLYESTER TEXTURED YARN", ""},
        RenameCase{"C, the group master renames a type whose account is a commodity's", Master::Group, "NYLON YARN",
                   "NYLON FILAMENT YARN", ""},
        RenameCase{"the ledger master renames that account", Master::Ledger, "NYLON YARN", "NYLON FILAMENT", ""},
        RenameCase{"the commodity master renames that commodity", Master::Commodity, "NYLON YARN", "NYLON FILAMENT",
                   ""},
        RenameCase{"a commodity without an account of its name", Master::Commodity, "WASTE", "YARN WASTE", ""},
        RenameCase{"a ledger onto a commodity that has no invoices", Master::Ledger, "SHAH OIL MILLS", "WASTE", ""},
        RenameCase{"a ledger onto a commodity that has invoices", Master::Ledger, "RAVI TRADERS", "POY",
                   "POY is a commodity: an account of its name would take its invoices. Please change the ledger "
                   "name."},
        RenameCase{"a purchase type's group onto a commodity that has invoices", Master::Group, "NYLON YARN", "POY",
                   "POY is a commodity: an account of its name would take its invoices. Please change the group "
                   "name."},
        RenameCase{"a sales account onto another commodity", Master::Ledger, "POLYESTER TEXTURISED YARN", "WASTE",
                   "WASTE is the name of another commodity. This account is the sales account of the commodity "
                   "POLYESTER TEXTURISED YARN, which is renamed with it: please change the ledger name."},
        RenameCase{"a commodity with invoices onto a ledger", Master::Commodity, "POY", "RAVI TRADERS",
                   "RAVI TRADERS is the name of a ledger account, which would take this commodity's invoices: please "
                   "change the commodity name."},
        RenameCase{"a commodity with a sales account onto another ledger", Master::Commodity,
                   "POLYESTER TEXTURISED YARN", "SHAH OIL MILLS",
                   "SHAH OIL MILLS is the name of another ledger account. The account of this commodity's name is "
                   "renamed with it: please change the commodity name."},
        RenameCase{"a commodity with a sales account onto a purchase type", Master::Commodity,
                   "POLYESTER TEXTURISED YARN", "COTTON BOUGHT",
                   "COTTON BOUGHT is a purchase type: an account of its name would take its bills. Please change the "
                   "commodity name."},
        RenameCase{"a commodity with a sales account past an account name's width", Master::Commodity,
                   "POLYESTER TEXTURISED YARN", "POLYESTER TEXTURISED YARN OF THE FIRST GRADE",
                   "The account of this commodity's name is renamed with it: Ledger Name takes at most 40 "
                   "characters."},
        RenameCase{"a commodity with a sales account to a name with blanks around it", Master::Commodity,
                   "POLYESTER TEXTURISED YARN", " POLYESTER ",
                   "The account of this commodity's name is renamed with it, and an account's name has no blanks "
                   "around it: please change the commodity name."},
        RenameCase{"a commodity whose account is a purchase type's, past a purchase type's width", Master::Commodity,
                   "NYLON YARN", "NYLON FILAMENT YARN OF THE SECOND GRADE",
                   "The account of this commodity's name is the purchase account of the purchase type NYLON YARN, "
                   "which is renamed with it: Purchase Type takes at most 35 characters."}));

// Names beyond ASCII compare as the ASCII ones do, in the books and in the
// masters' guards alike: a commodity renamed in the case of such a letter
// is the same name, and its sales account (in capitals) keeps crediting its
// invoices; a real rename of that account carries the commodity along.
TEST_F(BookNames, ARenameInTheCaseOfALetterBeyondAsciiMovesNoFigure)
{
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                  "VALUES ('POLYESTER DYÉD YARN', 5406, 0, 0, 0, 0, 5)"));
    const qint32 dyed = addAccount(QStringLiteral("POLYESTER DYÉD YARN"), QStringLiteral("SALES"));
    data::exec(db, QStringLiteral("INSERT INTO TInvM (invno, sr, invdt, ledcd, commcode, BillAmt) VALUES "
                                  "(7, 'A', '2026-10-01', ?, 5406, 6028.00)"),
               {ravi});
    const auto credit = [&] { return books::ledgerBalance(db, dyed, period.from, QDate(9999, 12, 31)).credit; };
    const auto commodity = [&] {
        return data::scalar(db, QStringLiteral("SELECT Commodity FROM TExcMst WHERE CommCode = 5406"))->toString();
    };
    const auto account = [&] {
        return data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {dyed})->toString();
    };
    ASSERT_EQ(credit(), 6028.00);
    const QStringList booksBefore = books();

    for (const char* typed : {"Polyester Dyéd Yarn", "polyester dyéd yarn"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(rename({"", Master::Commodity, "POLYESTER DYÉD YARN", typed, ""}).ok());
        EXPECT_EQ(commodity(), QString::fromUtf8(typed));
        EXPECT_EQ(account(), QStringLiteral("POLYESTER DYÉD YARN"));
        EXPECT_EQ(credit(), 6028.00);
        EXPECT_EQ(books(), booksBefore);
    }
    ASSERT_TRUE(rename({"", Master::Ledger, "POLYESTER DYÉD YARN", "POLYESTER DYED YARN", ""}).ok());
    EXPECT_EQ(account(), QStringLiteral("POLYESTER DYED YARN"));
    EXPECT_EQ(commodity(), QStringLiteral("POLYESTER DYED YARN"));
    EXPECT_EQ(credit(), 6028.00);
    EXPECT_EQ(books(), booksBefore);
}

// A commodity renamed in its own case keeps its case; its account takes the
// name in capitals, as the ledger master types names, and the books find
// one by the other without regard to case.
TEST_F(BookNames, ACommodityKeepsItsCaseAndItsAccountTakesCapitals)
{
    const QStringList booksBefore = books();
    ASSERT_TRUE(rename({"", Master::Commodity, "POLYESTER TEXTURISED YARN", "Polyester Textured Yarn", ""}).ok());
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd = ?"), {polyester})->toString(),
              "POLYESTER TEXTURED YARN");
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Commodity FROM TExcMst WHERE CommCode = 5402"))->toString(),
              "Polyester Textured Yarn");
    EXPECT_EQ(books(), booksBefore);
}

} // namespace
