// The sale rows: every challan line a row of its own with its line key,
// direct invoices once, each invoice's rows together, the filters, and the
// spreading of an invoice's amount over its lines.

#include "SaleData.h"

#include "../../packing/PackingData.h"

#include "challan/entry/Challans.h"
#include "common/Runtime.h"
#include "reports/sale/SaleLists.h"
#include "reports/sale/SaleColumns.h"
#include "reports/sale/SaleReport.h"
#include "reports/sale/SaleRows.h"
#include "common/Globals.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mb;
using namespace mb::reports::sale;

namespace {

// Each test starts from the base fixture's setup and then the sale data that fill() enters, so
// every expected key below assumes that same set of invoices and challans.
class SaleRowsTest : public test::SaleTest {
protected:
    void SetUp() override
    {
        test::SaleTest::SetUp();
        fill();
    }

    // Covers 1 April 2004 to 31 March 2005 and leaves every other field at its SaleSelection
    // default. The tests copy it and change one field at a time.
    static SaleSelection year()
    {
        SaleSelection s;
        s.from = QDate(2004, 4, 1);
        s.to = QDate(2005, 3, 31);
        return s;
    }

    QStringList keys(const SaleSelection& s)
    {
        QStringList k;
        for (const SaleRow& r : saleRows(db, s)) {
            k << QStringLiteral("%1%2/%3%4").arg(r.key.series).arg(r.key.number).arg(r.key.line).arg(r.firstOfInvoice ? "*" : "");
        }
        return k;
    }
};

} // namespace

TEST_F(SaleRowsTest, EveryChallanLineIsARowAndDirectInvoicesOnce)
{
    const auto rows = saleRows(db, year());
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(keys(year()), (QStringList{"O1/1*", "O1/2", "O1/3", "O2/1*", "O3/0*", "T1/1*", "T1/2", "O4/1*"}));

    // The two equal lines of O1 stay two rows, each with its own spools.
    const SaleRow& second = rows[1];
    const SaleRow& third = rows[2];
    EXPECT_EQ(second.boxes, 2);
    EXPECT_EQ(second.spools, 48) << "the line's spools, not the invoice's";
    EXPECT_DOUBLE_EQ(second.netWeight, 45.25);
    EXPECT_EQ(third.boxes, 2);
    EXPECT_EQ(third.spools, 48);
    // On the same row, spools is the line's 48 and invoiceSpools is the whole invoice's 168.
    EXPECT_EQ(second.invoiceSpools, 168);
    EXPECT_DOUBLE_EQ(second.billAmount, 22193.16) << "the invoice's amounts stand on every row";
    EXPECT_EQ(second.invoiceNo(), QStringLiteral("O1"));
    EXPECT_EQ(second.party, QStringLiteral("SHAH TEXTILES"));
    EXPECT_EQ(second.gstNo, QStringLiteral("27AAA"));
    EXPECT_EQ(second.commodity, QStringLiteral("YARN")) << "one row although NYLON YARN shares the code";
    EXPECT_DOUBLE_EQ(second.rate, 110.5);

    // Row 4 is O3, which has no challan line. Its key's line is 0 and direct is set.
    const SaleRow& direct = rows[4];
    EXPECT_TRUE(direct.direct);
    EXPECT_EQ(direct.key, (SaleLineKey{QStringLiteral("O"), 3, 0}));
    EXPECT_EQ(direct.boxes, 2);
    EXPECT_DOUBLE_EQ(direct.netWeight, 80);
    EXPECT_DOUBLE_EQ(direct.rate, 7200) << "a direct invoice's net amount";
    EXPECT_EQ(direct.lot, QStringLiteral("F3"));
    EXPECT_EQ(direct.commodity, QStringLiteral("FIBRE"));
}

TEST_F(SaleRowsTest, SelectionsAndOrders)
{
    struct Case {
        const char* name;
        std::function<void(SaleSelection&)> change;
        QStringList keys;
    };
    // Party, commodity and tax type match regardless of letter case ("mehta spinners", "yarn",
    // "vat"). With allTaxes off and no rate listed, nothing is selected. A party holding quotes
    // matches no row. By commodity, YARN's invoices come before FIBRE's, although F sorts first.
    // By party, MEHTA SPINNERS' invoices precede SHAH TEXTILES'.
    const QList<Case> cases = {
        {"one day, both ends", [](SaleSelection& s) { s.from = s.to = QDate(2004, 7, 1); },
         {"O2/1*", "O3/0*", "T1/1*", "T1/2"}},
        {"from after to", [](SaleSelection& s) { s.from = QDate(2004, 8, 1); s.to = QDate(2004, 7, 1); }, {}},
        {"whole months",
         [](SaleSelection& s) { s.from = QDate(2004, 6, 30); s.to = QDate(2004, 6, 2); s = wholeMonths(s); },
         {"O1/1*", "O1/2", "O1/3"}},
        {"party", [](SaleSelection& s) { s.party = QStringLiteral("mehta spinners"); }, {"O2/1*", "O3/0*"}},
        {"commodity of a shared code", [](SaleSelection& s) { s.commodity = QStringLiteral("yarn"); },
         {"O1/1*", "O1/2", "O1/3", "O2/1*", "O4/1*"}},
        // The code's invoices are YARN's, entered first, as their rows say.
        {"a later commodity of a shared code", [](SaleSelection& s) { s.commodity = QStringLiteral("NYLON YARN"); }, {}},
        {"commodity", [](SaleSelection& s) { s.commodity = QStringLiteral("FIBRE"); }, {"O3/0*", "T1/1*", "T1/2"}},
        {"tax type and rate", [](SaleSelection& s) { s.allTaxes = false; s.taxTypes = {"VAT"}; s.taxRates = {12.5}; },
         {"O1/1*", "O1/2", "O1/3", "O3/0*"}},
        {"two rates", [](SaleSelection& s) { s.allTaxes = false; s.taxTypes = {"vat", "CST"}; s.taxRates = {4, 12.5}; },
         {"O1/1*", "O1/2", "O1/3", "O2/1*", "O3/0*", "T1/1*", "T1/2", "O4/1*"}},
        {"no rate ticked", [](SaleSelection& s) { s.allTaxes = false; s.taxTypes = {"VAT"}; }, {}},
        {"a name that breaks a statement",
         [](SaleSelection& s) { s.party = QStringLiteral("X' OR '1'='1"); }, {}},
        {"by party", [](SaleSelection& s) { s.order = SaleOrder::Party; },
         {"O2/1*", "O3/0*", "O1/1*", "O1/2", "O1/3", "T1/1*", "T1/2", "O4/1*"}},
        {"by commodity", [](SaleSelection& s) { s.order = SaleOrder::Commodity; },
         {"O1/1*", "O1/2", "O1/3", "O2/1*", "O4/1*", "O3/0*", "T1/1*", "T1/2"}},
    };
    // Each case starts from a fresh year(), so one case's change never carries into the next.
    // SCOPED_TRACE names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleSelection s = year();
        c.change(s);
        EXPECT_EQ(keys(s), c.keys);
    }
}

// The screen's lists offer each invoice's commodity as its rows name it:
// NYLON YARN, entered after YARN under YARN's code, has no invoice.
TEST_F(SaleRowsTest, TheListsNameTheCommodityTheRowsName)
{
    // The list's order is not under test, so it is sorted before comparing.
    QStringList sold = saleCommodities(db, {});
    sold.sort();
    EXPECT_EQ(sold, (QStringList{"FIBRE", "YARN"}));
    EXPECT_EQ(saleParties(db, QStringLiteral("NYLON YARN")), QStringList());
    EXPECT_FALSE(saleParties(db, QStringLiteral("YARN")).isEmpty());
}

// An older build stored a party and a commodity with a blank or tab at an
// end beside the same name without one (and a party in other letters): the
// report's lists offer each once, as it prints, and the name taken selects
// the invoices of every stored name that prints as it.
TEST_F(SaleRowsTest, TheListsOfferANameOnceAsItPrintsAndItSelectsEveryTwin)
{
    // Ledgers 103 and 104 are SHAH TEXTILES with a trailing blank and a trailing tab. Ledger 105
    // has a leading blank and lower-case letters. Ledger 106 is ZED MILLS with a trailing blank.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (103, 'SHAH TEXTILES '), "
                                  "(104, 'SHAH TEXTILES' || char(9)), (105, ' shah textiles'), (106, 'ZED MILLS ')"));
    // A second commodity row, 'FIBRE ' with a trailing blank, under code 5504.
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, SalTax) "
                                  "VALUES (4, 'FIBRE ', 5504, 0, 0, 0, 0, 4)"));
    int number = 10;
    for (const auto& [party, code] : {std::pair{103, 5402.33}, {104, 5402.33}, {105, 5504.0}, {106, 5504.0}}) {
        test::SaleInvoice i;
        i.number = ++number;
        i.date = QDate(2004, 9, 1);
        i.party = party;
        i.commCode = code;
        i.boxes = 1;
        i.net = 10;
        add(i);
    }
    // Each list offers a name once, as it prints. " shah textiles" and the tabbed and blank-ended
    // twins fold into SHAH TEXTILES, and ZED MILLS loses its trailing blank.
    const QStringList parties{"MEHTA SPINNERS", "SHAH TEXTILES", "ZED MILLS"};
    const struct {
        const char* list;
        std::function<QStringList()> offered;
        QStringList expected;
    } cases[] = {
        {"parties", [&] { return saleParties(db, {}); }, parties},
        {"parties of a commodity", [&] { return saleParties(db, QStringLiteral("FIBRE")); }, parties},
        {"commodities", [&] { return saleCommodities(db, {}); }, {"FIBRE", "YARN"}},
        {"commodities of a party", [&] { return saleCommodities(db, QStringLiteral("SHAH TEXTILES")); }, {"FIBRE", "YARN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.offered(), c.expected);
    }
    SaleSelection s = year();
    s.party = QStringLiteral("SHAH TEXTILES");
    // O11, O12 and O13 come in through ledgers 103, 104 and 105. O14 belongs to ZED MILLS and
    // stays out.
    EXPECT_EQ(keys(s), (QStringList{"O1/1*", "O1/2", "O1/3", "T1/1*", "T1/2", "O4/1*", "O11/0*", "O12/0*", "O13/0*"}))
        << "the invoices of every account that prints as the party";
    s = year();
    s.commodity = QStringLiteral("FIBRE");
    // FIBRE takes O13 and O14, whose code 5504 belongs to 'FIBRE ', as well as the original FIBRE
    // invoices.
    EXPECT_EQ(keys(s), (QStringList{"O3/0*", "T1/1*", "T1/2", "O13/0*", "O14/0*"}))
        << "the invoices of every commodity that prints as the one taken";
}

TEST_F(SaleRowsTest, AnInvoiceWhoseCommodityIsGoneKeepsItsRows)
{
    // FIBRE's row now holds another code: its invoices' code 5503 has none.
    data::exec(db, QStringLiteral("UPDATE TExcMst SET CommCode = 5504 WHERE Commodity = 'FIBRE'"));
    // All eight rows still come, in the same order, though no commodity row now holds code 5503.
    EXPECT_EQ(keys(year()), (QStringList{"O1/1*", "O1/2", "O1/3", "O2/1*", "O3/0*", "T1/1*", "T1/2", "O4/1*"}));
    for (const SaleRow& r : saleRows(db, year())) {
        SCOPED_TRACE(r.invoiceNo().toStdString());
        // The FIBRE invoices are O3 and T1. Their rows read no commodity: hasCommodity is false,
        // the name is empty and the code is 0.
        const bool fibre = r.key.number == 3 || r.key.series == QLatin1String("T");
        EXPECT_EQ(r.hasCommodity, !fibre);
        EXPECT_EQ(r.commodity, fibre ? QString() : QStringLiteral("YARN"));
        EXPECT_DOUBLE_EQ(r.commodityCode, fibre ? 0 : 5402.33);
        EXPECT_FALSE(r.party.isEmpty()) << "the rest of the row is read as before";
    }
    // By commodity they come together, before every commodity.
    SaleSelection s = year();
    s.order = SaleOrder::Commodity;
    // Under the commodity order, rows without a commodity come first, ahead of YARN's.
    EXPECT_EQ(keys(s), (QStringList{"O3/0*", "T1/1*", "T1/2", "O1/1*", "O1/2", "O1/3", "O2/1*", "O4/1*"}));
    s.commodity = QStringLiteral("FIBRE");
    // FIBRE's row now holds code 5504, and none of these invoices carries that code.
    EXPECT_TRUE(keys(s).isEmpty()) << "a commodity chooses the invoices of its own code";

    // A statement that shows no commodity reads none, and every row.
    s = year();
    // With withCommodity off, the rows and their order match year(), but no row reads its
    // commodity.
    s.withCommodity = false;
    EXPECT_EQ(keys(s), keys(year()));
    for (const SaleRow& r : saleRows(db, s)) {
        EXPECT_FALSE(r.hasCommodity);
        EXPECT_TRUE(r.commodity.isEmpty());
    }
    // The commodity order still reads the commodity to sort by, even with withCommodity off. So
    // the last row names YARN while the first, a former FIBRE row, has none.
    s.order = SaleOrder::Commodity;
    EXPECT_TRUE(saleRows(db, s).front().commodity.isEmpty());
    EXPECT_EQ(saleRows(db, s).back().commodity, QStringLiteral("YARN")) << "the commodity order reads it";
}

TEST_F(SaleRowsTest, InvoicesComeWithAllTheirRows)
{
    QStringList seen;
    int rows = 0;
    // The callback runs once per invoice with all of that invoice's rows. The invoices come in the
    // same order as saleRows, and the sizes add up to saleRows' eight.
    forEachSaleInvoice(db, year(), [&](const QVector<SaleRow>& lines) {
        seen << lines.first().invoiceNo() + QLatin1Char(':') + QString::number(lines.size());
        rows += static_cast<int>(lines.size());
    });
    EXPECT_EQ(seen, (QStringList{"O1:3", "O2:1", "O3:1", "T1:2", "O4:1"}));
    EXPECT_EQ(rows, 8);
}

TEST_F(SaleRowsTest, EachRowCarriesItsLinesKindAndItsPartysKindOfSale)
{
    // O1's three lines of three kinds, the kind compared as stored; the
    // direct invoice O3 has no line and so no kind.
    data::exec(db, QStringLiteral("UPDATE TChalM SET chatp = CASE chkchl WHEN 1 THEN 'TAX' WHEN 2 THEN 'Ret' "
                                  "ELSE 'tax' END WHERE sr = 'O' AND chano = 1"));
    // Ledger 101 is the party of O1, T1 and O4. With State 0 these rows show party state 0 in
    // every case.
    data::exec(db, QStringLiteral("UPDATE TMLedgr SET State = 0 WHERE ledcd = 101"));
    struct Case {
        const char* name;
        QVariant state; // MEHTA SPINNERS' State as stored
        int partyState;
    };
    // Stored states 0, 1 and 2 come through as they are. A NULL or empty-text State reads as -1.
    const QList<Case> cases = {
        {"local", 0, 0},
        {"inter state", 1, 1},
        {"export", 2, 2},
        {"never saved since the column came", QVariant(), -1},
        {"empty text", QStringLiteral(""), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The State is bound as a parameter, so the NULL and empty-text values reach the column as
        // such.
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET State = ? WHERE ledcd = 102"), {c.state});
        QStringList seen;
        for (const SaleRow& r : saleRows(db, year())) {
            seen << QStringLiteral("%1%2/%3 %4 %5")
                        .arg(r.key.series)
                        .arg(r.key.number)
                        .arg(r.key.line)
                        .arg(r.challanKind.isEmpty() ? QStringLiteral("-") : r.challanKind)
                        .arg(r.partyState);
        }
        // Only O1's lines carry a kind, and the others print "-". O2 and O3 belong to ledger 102
        // and show that case's state.
        const QString mehta = QString::number(c.partyState);
        EXPECT_EQ(seen, (QStringList{"O1/1 TAX 0", "O1/2 Ret 0", "O1/3 tax 0", "O2/1 - " + mehta, "O3/0 - " + mehta,
                                     "T1/1 - 0", "T1/2 - 0", "O4/1 - 0"}));
    }
}

TEST(SpreadByWeight, SharesAddUpWithTheRemainderOnTheLastLine)
{
    struct Case {
        const char* name;
        double amount;
        QVector<double> weights;
        QVector<double> shares;
    };
    const QList<Case> cases = {
        {"three equal lines, a remainder paisa", 100.00, {10, 10, 10}, {33.33, 33.33, 33.34}},
        {"by weight", 1000.00, {70.5, 45.25, 45.25}, {437.88, 281.05, 281.07}},
        {"weights that are no binary fractions", 100.00, {0.3, 0.3, 0.4}, {30.00, 30.00, 40.00}},
        {"one line", 22193.16, {161}, {22193.16}},
        {"no weight: equal shares", 0.05, {0, 0, 0}, {0.01, 0.01, 0.03}},
        {"a credit", -100.00, {1, 1, 1}, {-33.33, -33.33, -33.34}},
        // 10115.845 is held as 10115.84499...: it prints, and is spread, as
        // 10115.85.
        {"an amount held just below its half paisa", 10115.845, {1, 1}, {5057.92, 5057.93}},
        {"a credit held just below its half paisa", -10115.845, {1, 1}, {-5057.92, -5057.93}},
        {"nothing to spread", 0, {5, 5}, {0, 0}},
        {"no lines", 10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVector<double> got = spreadByWeight(c.amount, c.weights);
        ASSERT_EQ(got.size(), c.shares.size());
        double sum = 0;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.shares[i], 1e-9) << "line " << i + 1;
            sum += got[i];
        }
        if (!got.isEmpty()) {
            // The sum is compared in paise rather than as a double, and only when there are lines.
            // The test for no lines expects an empty result.
            EXPECT_EQ(PaiseOf(sum), PaiseOf(c.amount)) << "the paise the amount prints";
        }
    }
}

// A challan saved through the challan service reads back as one row per
// line with the saved invoice's amounts.
class SavedChallanRows : public test::PackingTest {};

TEST_F(SavedChallanRows, ASavedChallanGivesOneRowPerLine)
{
    // The commodity's duties here are 10, 0, 1, 2 and 5, the same figures the invoice is given
    // through ApplyCommodity below.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (1, 'YARN', 5402.33, 10, 0, 1, 2, 5)"));
    // Stores three boxes, which freeBoxes below must find free for mark M101 and "1 St".
    for (const char* n : {"1", "2", "3"}) {
        store(QString::fromLatin1(n));
    }
    // The challan save keeps a challan in the company's year: it is taken to
    // begin with the challan's month, March 2026.
    data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
    challan::ChallanEntry e;
    e.type = QStringLiteral("TAX");
    e.series = QStringLiteral("O");
    e.number = 7;
    e.date = QDate(2026, 3, 4);
    e.party = QStringLiteral("SHAH TEXTILES");
    e.delivery = QStringLiteral("SHAH TEXTILES");
    e.commodity = QStringLiteral("YARN");
    e.invoice.ApplyCommodity({10, 0, 1, 2, 5});
    e.invoice.rates.rate = 40;
    e.invoiceTime = QStringLiteral("10:30");
    // Looks for free boxes as of the challan's date. The test stops unless exactly three are
    // found.
    const auto boxes = challan::freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, e.date});
    ASSERT_EQ(boxes.size(), 3);
    // Two lines of the same yarn: the first takes two boxes and the second takes one.
    e.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), {boxes[0], boxes[1]}},
               {QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), {boxes[2]}}};
    ASSERT_TRUE(challan::saveNewChallan(db, e, session.userId, test::saveMoment()).ok());

    SaleSelection s;
    s.from = QDate(2026, 3, 1);
    s.to = QDate(2026, 3, 31);
    const auto rows = saleRows(db, s);
    // Each saved line becomes its own row, keyed O7/1 and O7/2, with its own box count.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, (SaleLineKey{QStringLiteral("O"), 7, 1}));
    EXPECT_EQ(rows[1].key, (SaleLineKey{QStringLiteral("O"), 7, 2}));
    EXPECT_EQ(rows[0].boxes, 2);
    EXPECT_EQ(rows[1].boxes, 1);
    // The lines' spools add up to the invoice's spools carried on each row.
    EXPECT_EQ(rows[0].spools + rows[1].spools, rows[0].invoiceSpools);
    const auto bill = data::scalar(db, QStringLiteral("SELECT BillAmt FROM TInvM WHERE sr = 'O' AND invno = 7"));
    // The bill amount on the rows is the BillAmt stored in TInvM for invoice O7.
    EXPECT_DOUBLE_EQ(rows[1].billAmount, bill->toDouble());
    EXPECT_TRUE(rows[0].firstOfInvoice);
    EXPECT_FALSE(rows[1].firstOfInvoice);
}

// Boxes of 2,147,483,648 and 999,999,999,998 spools, packed and put on two
// challans, reach the sale rows and the invoice register whole: each
// invoice's spools, and their sum (thirteen digits) in the register's
// total.
TEST_F(SavedChallanRows, TwelveDigitSpoolCountsReachTheRegisterWhole)
{
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (101, 'SHAH TEXTILES')"));
    data::exec(db, QStringLiteral("INSERT INTO TExcMst (CommId, Commodity, CommCode, Basic, Spe, \"Add\", Nccd, "
                                  "SalTax) VALUES (1, 'YARN', 5402.33, 0, 0, 0, 0, 5)"));
    data::exec(db, QStringLiteral("UPDATE commst SET per1 = '2026-03-01'"));
    packing::SlipHeader h = test::slipHeader();
    // With no tube weight and no plastic tube, only the counts set on the boxes differ between
    // them.
    h.tubeWeight = QStringLiteral("0");
    h.plasticTube = false;
    // 2147483648 is one past the largest 32-bit signed int. Added together, the two counts make
    // the thirteen-digit 1002147483646.
    const QStringList counts{QStringLiteral("2147483648"), QStringLiteral("999999999998")};
    for (int i = 0; i < counts.size(); ++i) {
        const packing::SavedBox s =
            packing::saveBox(db, h, test::boxEntry(i + 1, QString::number(i + 1), QStringLiteral("21.5"),
                                                   QStringLiteral("1.5"), counts[i]),
                             session.userId, test::saveMoment(), globals().RightsArray);
        ASSERT_TRUE(s.outcome.ok()) << s.outcome.message.toStdString();
    }
    const auto boxes =
        challan::freeBoxes(db, {QStringLiteral("M101"), QStringLiteral("1 St"), {}, {}, {}, QDate(2026, 3, 4)});
    ASSERT_EQ(boxes.size(), 2);
    // Each box goes on a challan of its own, O7 and O8, so each invoice's spools equal one box's
    // count.
    for (int i = 0; i < 2; ++i) {
        challan::ChallanEntry e;
        e.type = QStringLiteral("TAX");
        e.series = QStringLiteral("O");
        e.number = 7 + i;
        e.date = QDate(2026, 3, 4);
        e.party = QStringLiteral("SHAH TEXTILES");
        e.commodity = QStringLiteral("YARN");
        e.invoice.rates.rate = 40;
        e.lines = {{QStringLiteral("M101"), QStringLiteral("80/34"), QStringLiteral("1 St"), {boxes[i]}}};
        const Outcome saved = challan::saveNewChallan(db, e, session.userId, test::saveMoment());
        ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    }

    SaleSelection s;
    s.from = QDate(2026, 3, 1);
    s.to = QDate(2026, 3, 31);
    const auto rows = saleRows(db, s);
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Compared as text against the typed counts, so any loss of digits shows as a mismatch.
        EXPECT_EQ(QString::number(rows[i].spools), counts[i]);
        EXPECT_EQ(QString::number(rows[i].invoiceSpools), counts[i]);
    }

    SaleReportRequest q;
    q.companyName = QStringLiteral("ABC TEXTILES");
    q.from = s.from;
    q.to = s.to;
    // Only the invoice number, spool and box columns are ticked in the report.
    for (int col : {ColInvNo, ColCops, ColBoxes}) {
        q.columns[static_cast<size_t>(col)] = true;
    }
    const SaleReportText r = writeSaleReport(db, q);
    ASSERT_TRUE(r.outcome.ok()) << r.outcome.message.toStdString();
    // Each invoice's count and their total must appear in the report text with a blank on either
    // side.
    for (const QString& figure : {counts[0], counts[1], QStringLiteral("1002147483646")}) {
        EXPECT_TRUE(r.text.contains(QLatin1Char(' ') + figure + QLatin1Char(' '))) << figure.toStdString() << "\n"
                                                                                 << r.text.toStdString();
    }
}
