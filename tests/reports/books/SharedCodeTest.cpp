// Two commodities that share a tariff code: each invoice counts once in
// the books, under the sales account of its code's first commodity,
// whatever commodities and sales accounts are added, re-coded or deleted.

#include "data/Db.h"
#include "masters/production/Commodities.h"
#include "masters/production/Guards.h"
#include "reports/books/BalanceTable.h"
#include "reports/books/BookReport.h"
#include "reports/sale/SaleRows.h"
#include "signin/Rights.h"
#include "support/Fixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::books;

namespace {

const QString Poly = QStringLiteral("POLYESTER TEXTURISED YARN");
const QString Dyed = QStringLiteral("POLYESTER TEXTURISED YARN DYED");
const QString Nylon = QStringLiteral("NYLON FILAMENT YARN");
const QString PolyCode = QStringLiteral("54023300");
const QDate May1(2026, 5, 1);
const QDate May31(2026, 5, 31);
const qint64 Party = 101;
const int SalesGroup = 10;

// A company with a customer, the group SALES, POLYESTER TEXTURISED YARN in
// the commodity master and three invoices of its code in May.
class Company {
public:
    Company()
    {
        data.addCompany({});
        data.openCompany(QStringLiteral("001"));
        data::exec(db(), QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype) VALUES ('SALES', ?, 'TR')"),
                   {SalesGroup});
        data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) VALUES "
                                        "(?, 'ASHA FABRICS', 2, 1, 0)"),
                   {Party});
        EXPECT_TRUE(addCommodity(Poly, PolyCode).ok());
        for (const int n : {70001, 70002, 70003}) {
            addInvoice(n);
        }
    }
    QSqlDatabase db() const { return data.company(); }

    // The clerk is told where a shared code's invoices count, and goes on.
    Outcome addCommodity(const QString& name, const QString& code)
    {
        const auto e = entry(name, code);
        return production::addCommodity(db(), e, rights(), production::sharedCodeOfSave(db(), e, std::nullopt));
    }
    Outcome changeCode(const QString& name, const QString& code)
    {
        const auto loaded = production::loadCommodity(db(), idOf(name));
        EXPECT_TRUE(loaded);
        const auto e = entry(name, code);
        return production::updateCommodity(db(), *loaded, e, rights(),
                                           production::sharedCodeOfSave(db(), e, loaded->commodity));
    }
    Outcome deleteCommodity(const QString& name)
    {
        return production::deleteCommodity(db(), name, production::loadCommodity(db(), idOf(name)), rights());
    }
    void addLedger(const QString& name)
    {
        data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, subcd, balop) "
                                        "VALUES ((SELECT MAX(ledcd) + 1 FROM TMLedgr), ?, ?, 0, 0)"),
                   {name, SalesGroup});
    }
    // An invoice keeps its commodity's code alone, whichever commodity of
    // the code the challan chose.
    void addInvoice(int number)
    {
        data::exec(db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, ledcd, commcode, BillAmt, invtp) "
                                        "VALUES ('A', ?, '2026-05-12', ?, ?, ?, 'D')"),
                   {number, Party, PolyCode.toDouble(), 1000 + number % 10 * 250.5});
        invoices << number;
    }

    QList<int> invoices;

private:
    static production::CommodityEntry entry(const QString& name, const QString& code)
    {
        return {name, code, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("5")};
    }
    static QVector<RightEntry> rights()
    {
        return {{signin::modulText(production::CommodityModule), QStringLiteral("Yes")}};
    }
    qint64 idOf(const QString& name) const
    {
        return data::scalar(db(), QStringLiteral("SELECT CommId FROM TExcMst WHERE Commodity = ?"), {name})
            .value_or(QVariant())
            .toLongLong();
    }
    test::TestDataFolder data;
};

const BookCompany Letterhead{QStringLiteral("ABC TEXTILES"), QStringLiteral("PLOT 12, GIDC"),
                             QStringLiteral("PANDESARA, SURAT")};

struct Case {
    const char* name;
    std::function<bool(Company&)> change; // false: the change was refused
};

bool done(const Outcome& o)
{
    EXPECT_TRUE(o.ok()) << o.message.toStdString();
    return o.ok();
}

// Both commodities of the code with ledgers of their names, DYED entered
// second.
bool dyedBesideIt(Company& c)
{
    c.addLedger(Poly);
    c.addLedger(Dyed);
    return done(c.addCommodity(Dyed, PolyCode));
}

const Case Cases[] = {
    {"one commodity with its ledger",
     [](Company& c) {
         c.addLedger(Poly);
         return true;
     }},
    {"two sharing a code, the first's ledger",
     [](Company& c) {
         c.addLedger(Poly);
         return done(c.addCommodity(Dyed, PolyCode));
     }},
    {"two sharing a code, both with ledgers", dyedBesideIt},
    {"a code changed onto an invoiced code",
     [](Company& c) {
         c.addLedger(Poly);
         c.addLedger(Nylon);
         return done(c.addCommodity(Nylon, QStringLiteral("54024500"))) && done(c.changeCode(Nylon, PolyCode));
     }},
    {"a duplicate deleted", [](Company& c) { return dyedBesideIt(c) && done(c.deleteCommodity(Dyed)); }},
    {"an invoice of the second commodity",
     [](Company& c) {
         const bool added = dyedBesideIt(c);
         c.addInvoice(70004);
         return added;
     }},
};

// The trial balance of the period: the summaries of the three classes,
// debit against credit, in paise.
std::pair<qint64, qint64> trialBalance(Company& c, BookOptions o)
{
    qint64 debit = 0;
    qint64 credit = 0;
    for (const BookClass cls : {BookClass::TR, BookClass::PL, BookClass::BL}) {
        o.accountClass = cls;
        buildBalance(c.db(), o);
        const auto sums = data::rows(c.db(), QStringLiteral("SELECT COALESCE(SUM(ROUND((Sale + pay + PurRet) * 100)), 0), "
                                                            "COALESCE(SUM(ROUND((pur + rec + SaleRet) * 100)), 0) "
                                                            "FROM temp.Balance"));
        debit += sums.at(0).at(0).toLongLong();
        credit += sums.at(0).at(1).toLongLong();
    }
    return {debit, credit};
}

// The books of May: the trial balance's debit is every invoice's bill,
// and its credit the same.
BookOptions may()
{
    BookOptions o;
    o.from = May1;
    o.to = May31;
    return o;
}
void expectTheBooksBalance(Company& c)
{
    double sold = 0;
    for (const QVariantList& r : data::rows(c.db(), QStringLiteral("SELECT BillAmt FROM TInvM"))) {
        sold += r.at(0).toDouble();
    }
    const auto [debit, credit] = trialBalance(c, may());
    EXPECT_EQ(debit, qRound64(sold * 100));
    EXPECT_EQ(credit, debit);
}

// The text of the SALES group's detail book.
QString salesBook(Company& c, const BookOptions& o)
{
    BookOptions group = o;
    group.byGroup = true;
    group.group = QStringLiteral("SALES");
    const BookReport r = buildBookReport(c.db(), group, Letterhead);
    EXPECT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    return QString::fromLatin1(r.bytes);
}

// The name of the account whose heading stands above `bill` in a detail
// book.
QString headingAbove(const QString& text, const QString& bill)
{
    const qsizetype at = text.indexOf(bill);
    const qsizetype heading = text.lastIndexOf(QStringLiteral(" Ledger Name : "), at);
    if (at < 0 || heading < 0) {
        return {};
    }
    return text.mid(heading + 15).section(QLatin1Char('\x1b'), 0, 0);
}

TEST(SharedCommodityCode, EachInvoiceCountsOnceUnderTheSalesAccountOfItsCodesFirstCommodity)
{
    for (const Case& k : Cases) {
        SCOPED_TRACE(k.name);
        Company c;
        if (!k.change(c)) {
            continue;
        }
        expectTheBooksBalance(c);

        // The SALES group's detail book: each invoice once, under the
        // account of the commodity entered first under its code.
        const QString text = salesBook(c, may());
        for (const int n : c.invoices) {
            SCOPED_TRACE(n);
            const QString bill = QStringLiteral(" %1 ").arg(n, 10);
            EXPECT_EQ(text.count(bill), 1) << text.toStdString();
            // Under the ledger heading of the account named as the commodity.
            EXPECT_EQ(headingAbove(text, bill), Poly);
        }

        // The sale rows name that commodity for every invoice.
        reports::sale::SaleSelection s;
        s.from = May1;
        s.to = May31;
        const auto rows = reports::sale::saleRows(c.db(), s);
        ASSERT_EQ(rows.size(), size_t(c.invoices.size()));
        for (const auto& row : rows) {
            EXPECT_EQ(row.commodity, Poly);
        }
    }
}

// A commodity named beyond ASCII, kept as typed, and its sales account,
// which the ledger master keeps in capitals, are one name: the invoice is
// credited to that account, and the books balance.
TEST(CommodityNamedBeyondAscii, CreditsItsSalesAccountKeptInCapitals)
{
    Company c;
    c.addLedger(Poly);
    ASSERT_TRUE(c.addCommodity(QStringLiteral("Polyester Dyéd Yarn"), QStringLiteral("54023301")).ok());
    c.addLedger(QStringLiteral("POLYESTER DYÉD YARN"));
    data::exec(c.db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, ledcd, commcode, BillAmt, invtp) "
                                      "VALUES ('A', 70009, '2026-05-20', ?, 54023301, 6028.00, 'D')"),
               {Party});
    expectTheBooksBalance(c);
    const QString text = salesBook(c, may());
    EXPECT_EQ(text.count(QStringLiteral("      70009 ")), 1) << text.toStdString();
    EXPECT_EQ(headingAbove(text, QStringLiteral("      70009 ")), QStringLiteral("POLYESTER DYÉD YARN"));
}

// A commodity and its sales account whose names differ only in how their
// sharp s is written, a capital one, a small one or the capitals SS, are one
// name: the invoice is credited to that account, and the books balance.
TEST(CommodityNamedBeyondAscii, CreditsItsSalesAccountWhicheverWayItsSharpSIsWritten)
{
    struct Case {
        const char* commodity;
        const char* ledger;
        const char* heading; // the ledger's name as the report's character set prints it
    };
    const Case cases[] = {
        {"STRAẞE YARN", "straße yarn", "straße yarn"},
        {"straße yarn", "STRAẞE YARN", "STRA?E YARN"},
        {"STRAẞE YARN", "STRASSE YARN", "STRASSE YARN"},
        {"Straße Yarn", "STRAẞE YARN", "STRA?E YARN"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.commodity) + " / " + k.ledger);
        Company c;
        c.addLedger(Poly);
        ASSERT_TRUE(c.addCommodity(QString::fromUtf8(k.commodity), QStringLiteral("54023301")).ok());
        c.addLedger(QString::fromUtf8(k.ledger));
        data::exec(c.db(), QStringLiteral("INSERT INTO TInvM (sr, invno, invdt, ledcd, commcode, BillAmt, invtp) "
                                          "VALUES ('A', 70009, '2026-05-20', ?, 54023301, 6028.00, 'D')"),
                   {Party});
        expectTheBooksBalance(c);
        const QString text = salesBook(c, may());
        EXPECT_EQ(text.count(QStringLiteral("      70009 ")), 1) << text.toStdString();
        EXPECT_EQ(headingAbove(text, QStringLiteral("      70009 ")), QString::fromUtf8(k.heading));
    }
}

} // namespace
