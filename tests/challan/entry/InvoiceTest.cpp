// The invoice computation, the duty factor and the GST split.

#include "challan/entry/Invoice.h"

#include <gtest/gtest.h>

using namespace mb::challan;

namespace {

// Builds the rates that WorkedExampleToThePaisa traces at 50 kg, which CommodityAndRateWithExcise
// and NoWeightGivesZeroAmountsAndNoRatePerKg reuse; only the rates are set.
Invoice workedExample()
{
    Invoice inv;
    inv.rates.rate = 40;
    inv.rates.basicPct = 10;
    inv.rates.higherCessPct = 1;
    inv.rates.eduCessPct = 2;
    inv.rates.transportPerKg = 1;
    inv.rates.vatPct = 5;
    inv.rates.octroiPct = 1;
    inv.rates.sgstPct = 6;
    inv.rates.cgstPct = 6;
    return inv;
}

} // namespace

TEST(Invoice, WorkedExampleToThePaisa)
{
    // At 50 kg and 40 a kg the assessable value is 2000; basic 10 % gives 200, and the cesses of 1
    // % and 2 % on that duty give 2 and 4. Transport is 50, and VAT is 5 % of 2256, which is
    // 112.8.
    const InvoiceAmounts a = workedExample().ComputeInvoice(50);
    EXPECT_EQ(invoiceNumberText(a.assessable), "2000");
    EXPECT_EQ(invoiceNumberText(a.basic), "200");
    EXPECT_EQ(invoiceNumberText(a.special), "0");
    EXPECT_EQ(invoiceNumberText(a.higherCess), "2");
    EXPECT_EQ(invoiceNumberText(a.eduCess), "4");
    EXPECT_EQ(invoiceNumberText(a.transport), "50");
    EXPECT_EQ(invoiceNumberText(a.vat), "112.8");
    // Octroi is 1 % of 2368.8 (the total with VAT), which is 23.688, billed in whole rupees.
    EXPECT_EQ(invoiceNumberText(a.octroi), "24"); // 23.688
    // Each GST half is 6 % of 2392.8 (the total with octroi), which is 143.568. The total is
    // 2392.8 + 2 × 143.57 = 2679.94, and the bill rounds it to 2680.
    EXPECT_EQ(invoiceNumberText(a.sgst), "143.57"); // 143.568
    EXPECT_EQ(invoiceNumberText(a.cgst), "143.57");
    EXPECT_EQ(invoiceNumberText(a.igst), "0");
    EXPECT_EQ(invoiceNumberText(a.total), "2679.94");
    EXPECT_EQ(invoiceNumberText(a.bill), "2680");
    ASSERT_TRUE(a.grossRate && a.billPerKg);
    // The gross rate is 2679.94 / 50 and the bill per kg is 2680 / 50.
    EXPECT_EQ(invoiceNumberText(*a.grossRate), "53.5988");
    EXPECT_EQ(invoiceNumberText(*a.billPerKg), "53.6");
}

TEST(Invoice, RoundingCases)
{
    struct Case {
        const char* what;
        double weight;
        InvoiceRates rates;
        const char* field;
        const char* expected;
    };
    // Maps a case's field name to its amount; a name not listed gives -1, which matches no
    // expected text.
    auto pick = [](const InvoiceAmounts& a, const std::string& f) {
        if (f == "basic") return a.basic;
        if (f == "eduCess") return a.eduCess;
        if (f == "octroi") return a.octroi;
        if (f == "vat") return a.vat;
        if (f == "sgst") return a.sgst;
        if (f == "bill") return a.bill;
        if (f == "assessable") return a.assessable;
        return -1.0;
    };
    const Case cases[] = {
        // 252.5 x 10 % = 25.25 shows 25; the cess is 2 % of 25.25 = 0.505 -> 1.
        {"basic duty rounded to rupees", 1, {.rate = 252.5, .basicPct = 10, .eduCessPct = 2}, "basic", "25"},
        {"cess on the duty before rounding", 1, {.rate = 252.5, .basicPct = 10, .eduCessPct = 2}, "eduCess", "1"},
        {"a total of 1000.5 bills 1000 (even neighbour)", 1, {.rate = 1000.5}, "bill", "1000"},
        {"a total of 1001.5 bills 1002", 1, {.rate = 1001.5}, "bill", "1002"},
        // VAT 5 on 1000 is 50; octroi 1 % of 1050 = 10.5 -> 10 (even).
        {"octroi on the total with VAT", 1, {.rate = 1000, .vatPct = 5, .octroiPct = 1, .sgstPct = 6}, "octroi", "10"},
        {"GST on the total with VAT and octroi", 1, {.rate = 1000, .vatPct = 5, .octroiPct = 1, .sgstPct = 6},
         "sgst", "63.6"},
        {"VAT to the paisa", 1, {.rate = 1000.25, .vatPct = 4}, "vat", "40.01"},
        // Round works on the binary value: 3 x 1.005 lies just below 3.015.
        {"assessable value to the paisa", 3, {.rate = 1.005}, "assessable", "3.01"},
        // No rate: transport alone carries VAT, octroi and GST.
        {"no rate, transport still billed", 10, {.transportPerKg = 10, .vatPct = 5, .octroiPct = 1, .sgstPct = 6},
         "bill", "112"},
    };
    // Each case starts from a fresh Invoice, so no rate carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Invoice inv;
        inv.rates = c.rates;
        EXPECT_EQ(invoiceNumberText(pick(inv.ComputeInvoice(c.weight), c.field)), c.expected);
    }
}

// SGST is worked out after VAT and octroi, so changing its percentage moves only the GST.
TEST(Invoice, ChangingGstLeavesVatAndOctroi)
{
    Invoice inv;
    inv.rates = {.rate = 1000, .vatPct = 5, .octroiPct = 1, .sgstPct = 6};
    const InvoiceAmounts before = inv.ComputeInvoice(1);
    inv.rates.sgstPct = 9;
    const InvoiceAmounts after = inv.ComputeInvoice(1);
    EXPECT_EQ(before.vat, after.vat);
    EXPECT_EQ(before.octroi, after.octroi);
    EXPECT_NE(before.sgst, after.sgst);
}

TEST(Invoice, NoWeightGivesZeroAmountsAndNoRatePerKg)
{
    // At zero weight the per-kg figures are left empty, since they are taken by dividing by the
    // weight.
    const InvoiceAmounts a = workedExample().ComputeInvoice(0);
    EXPECT_EQ(a.assessable, 0);
    EXPECT_EQ(a.transport, 0);
    EXPECT_EQ(a.bill, 0);
    EXPECT_FALSE(a.grossRate.has_value());
    EXPECT_FALSE(a.billPerKg.has_value());
}

TEST(Invoice, CommodityAndRateWithExcise)
{
    Invoice inv = workedExample();
    inv.rates.rate = 0;
    // With no commodity applied yet the rate with excise cannot be turned back into a rate, so the
    // call refuses and the rate stays 0.
    EXPECT_FALSE(inv.RateFromWithExcise(46.04)) << "no commodity yet: the rate stays";
    EXPECT_EQ(inv.rates.rate, 0);

    inv.ApplyCommodity({.basic = 10, .special = 0, .higherCess = 1, .eduCess = 2, .vat = 5});
    EXPECT_EQ(invoiceNumberText(inv.DutyFactor()), "1.151");
    // 46.04 / 1.151 = 40: the rate with excise is divided by the duty factor that the commodity's
    // percentages set.
    ASSERT_TRUE(inv.RateFromWithExcise(46.04));
    EXPECT_EQ(invoiceNumberText(inv.rates.rate), "40");
    // The commodity leaves transport, octroi and GST as they were.
    EXPECT_EQ(inv.rates.transportPerKg, 1);
    EXPECT_EQ(inv.rates.octroiPct, 1);
    EXPECT_EQ(inv.rates.sgstPct, 6);
}

TEST(Invoice, GstSplit)
{
    struct Case {
        const char* what;
        const char* company;
        const char* party;
        double rate;
        std::optional<double> sgst, cgst, igst;
    };
    // Equal first two characters of the two GSTINs split the rate into SGST and CGST halves, and
    // different ones give IGST. A party without a GSTIN counts as the same state, while a company
    // without one, or a rate of 0, gives none of the three.
    const Case cases[] = {
        {"same state", "24AAA", "24BBB", 5, 2.5, 2.5, std::nullopt},
        {"other state", "24AAA", "27BBB", 5, std::nullopt, std::nullopt, 5},
        {"party without GSTIN", "24AAA", "", 5, 2.5, 2.5, std::nullopt},
        {"a leading blank is another state", "24AAA", " 24BBB", 12, std::nullopt, std::nullopt, 12},
        {"company without GSTIN", "", "24BBB", 5, std::nullopt, std::nullopt, std::nullopt},
        {"rate 0", "24AAA", "24BBB", 0, std::nullopt, std::nullopt, std::nullopt},
        {"18 splits into 9 and 9", "24AAA", "24X", 18, 9, 9, std::nullopt},
        {"a one-character GSTIN is compared whole", "2", "24BBB", 5, std::nullopt, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GstSplit s = gstSplit(QString::fromLatin1(c.company), QString::fromLatin1(c.party), c.rate);
        EXPECT_EQ(s.sgst, c.sgst);
        EXPECT_EQ(s.cgst, c.cgst);
        EXPECT_EQ(s.igst, c.igst);
    }
}
