#pragma once
// The invoice of a challan: from the net weight of all its lines and the
// rates, the assessable value, excise duties and cesses, transport, VAT,
// octroi, the GST amounts and the bill amount. Amounts are rupees, weights
// kilograms; percentages are percent, transport is rupees per kilogram.
//
// Each amount is rounded as the invoice shows it (the runtime's Round, even
// neighbour at halves) and the later steps work on the rounded amount:
// duties and octroi to whole rupees, VAT and GST to paise, the bill amount
// to whole rupees. The two cesses are charged on the basic plus special
// duty before rounding.

#include <QString>

#include <optional>

namespace mb::challan {

// The rates typed in (or brought in by the commodity, the party's GST split
// or a loaded invoice). An empty box is 0.
struct InvoiceRates {
    double rate = 0;           // rupees per kilogram
    double basicPct = 0;       // basic excise duty
    double specialPct = 0;     // special excise duty
    double higherCessPct = 0;  // "H.Ed.Ces", on basic + special duty
    double eduCessPct = 0;     // "Ed.Cess", on basic + special duty
    double transportPerKg = 0; // rupees per kilogram
    double vatPct = 0;
    double octroiPct = 0;
    double sgstPct = 0;
    double cgstPct = 0;
    double igstPct = 0;
};

struct InvoiceAmounts {
    double assessable = 0;
    double basic = 0;
    double special = 0;
    double higherCess = 0;
    double eduCess = 0;
    double transport = 0;
    double vat = 0;
    double octroi = 0;
    double sgst = 0;
    double cgst = 0;
    double igst = 0;
    double total = 0; // before rounding to the bill amount
    double bill = 0;  // whole rupees
    // Total per kilogram (4 decimals) and bill amount per kilogram (2
    // decimals); none for a net weight of 0.
    std::optional<double> grossRate;
    std::optional<double> billPerKg;
};

// The rates of a commodity of the commodity master that the invoice takes.
struct CommodityRates {
    double basic = 0;
    double special = 0;
    double higherCess = 0;
    double eduCess = 0;
    double vat = 0;
};

// The three GST percentages of a party; an empty one is none.
struct GstSplit {
    std::optional<double> sgst;
    std::optional<double> cgst;
    std::optional<double> igst;
};

// The GST split between company and party: no company GSTIN or a rate not
// above 0 sets none; a party without GSTIN or in the company's state (the
// first two characters of both GSTINs equal, exactly as stored) pays half
// the rate as SGST and half as CGST; any other party the whole rate as IGST.
GstSplit gstSplit(const QString& companyGstin, const QString& partyGstin, double gstRate);

// The factor that turns a rate into the rate with excise and VAT:
// 1 + (vat + (basic + special + (basic + special) x higherCess / 100)) / 100.
// The education cess is not part of it.
double dutyFactor(const CommodityRates& c);

// The invoice being entered: its rates, the duty factor of the commodity
// chosen last, and the computation.
class Invoice {
public:
    InvoiceRates rates;

    // Takes the commodity's five percentages and its duty factor; the rate,
    // transport, octroi and GST stay.
    void ApplyCommodity(const CommodityRates& c);
    // 0 until a commodity is applied.
    double DutyFactor() const { return dutyFactor_; }
    // Turns a rate with excise into the rate (2 decimals). Without a
    // commodity applied the rate stays and this returns false.
    bool RateFromWithExcise(double withExciseRate);
    // Sets the three GST percentages (an empty one to 0).
    void ApplyGstSplit(const GstSplit& split);

    // The invoice on the net weight of all lines of the challan.
    InvoiceAmounts ComputeInvoice(double netWeight) const;

private:
    double dutyFactor_ = 0;
};

// A number as the invoice boxes show it: up to 15 significant digits, no
// trailing zeros (2000, 112.8, 0).
QString invoiceNumberText(double value);

} // namespace mb::challan
