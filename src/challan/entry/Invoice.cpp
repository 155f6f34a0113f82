#include "challan/entry/Invoice.h"

#include "common/Runtime.h"

namespace mb::challan {

namespace {

// An amount as the next step sees it: rounded, then read back from the text
// the invoice shows, so later steps work on exactly what the user sees.
double shown(double value, int digits)
{
    return mb::Val(invoiceNumberText(mb::Round(value, digits)));
}

} // namespace

QString invoiceNumberText(double value)
{
    return mb::CStr(value);
}

GstSplit gstSplit(const QString& companyGstin, const QString& partyGstin, double gstRate)
{
    GstSplit split;
    if (companyGstin.isEmpty() || !(gstRate > 0)) {
        return split;
    }
    // The state code is the first two characters; compared as stored, so a
    // leading blank counts as another state.
    if (partyGstin.isEmpty() || companyGstin.left(2) == partyGstin.left(2)) {
        split.sgst = gstRate / 2;
        split.cgst = gstRate / 2;
    } else {
        split.igst = gstRate;
    }
    return split;
}

double dutyFactor(const CommodityRates& c)
{
    return 1 + (c.vat + (c.basic + c.special + (c.special + c.basic) * c.higherCess / 100)) / 100;
}

void Invoice::ApplyCommodity(const CommodityRates& c)
{
    rates.basicPct = c.basic;
    rates.specialPct = c.special;
    rates.higherCessPct = c.higherCess;
    rates.eduCessPct = c.eduCess;
    rates.vatPct = c.vat;
    dutyFactor_ = dutyFactor(c);
}

bool Invoice::RateFromWithExcise(double withExciseRate)
{
    if (dutyFactor_ == 0) {
        return false;
    }
    rates.rate = shown(withExciseRate / dutyFactor_, 2);
    return true;
}

void Invoice::ApplyGstSplit(const GstSplit& split)
{
    rates.sgstPct = split.sgst.value_or(0);
    rates.cgstPct = split.cgst.value_or(0);
    rates.igstPct = split.igst.value_or(0);
}

InvoiceAmounts Invoice::ComputeInvoice(double netWeight) const
{
    const InvoiceRates& r = rates;
    const double w = netWeight;
    InvoiceAmounts a;
    a.assessable = shown(w * r.rate, 2);
    const double av = a.assessable;
    a.basic = shown(av * r.basicPct / 100, 0);
    a.special = shown(av * r.specialPct / 100, 0);
    // The cesses are charged on the duties before their rounding.
    const double duties = av * r.basicPct / 100 + av * r.specialPct / 100;
    a.higherCess = shown(duties * r.higherCessPct / 100, 0);
    a.eduCess = shown(duties * r.eduCessPct / 100, 0);
    double t = av + a.basic + a.special + a.higherCess + a.eduCess;
    a.transport = shown(w * r.transportPerKg, 0);
    t += a.transport;
    a.vat = shown(r.vatPct * t / 100, 2);
    t += a.vat;
    a.octroi = shown(r.octroiPct * t / 100, 0);
    t += a.octroi;
    // The three GST amounts are all charged on the same total.
    a.sgst = shown(r.sgstPct * t / 100, 2);
    a.cgst = shown(r.cgstPct * t / 100, 2);
    a.igst = shown(r.igstPct * t / 100, 2);
    t += a.sgst + a.cgst + a.igst;
    a.total = t;
    a.bill = shown(t, 0);
    if (w != 0) {
        a.grossRate = shown(t / w, 4);
        a.billPerKg = shown(a.bill / w, 2);
    }
    return a;
}

} // namespace mb::challan
