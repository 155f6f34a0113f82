#pragma once
// The challan lines of invoices with their invoice's amounts spread over
// them (the sale rows' spreading rule: by net weight, the remainder on the
// last line), so that an invoice counts once however many lines it has:
// what the reports that print or sum invoice amounts per challan line read.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace mb::dispatch {

struct InvoiceLine {
    QString series;
    int number = 0; // challan number = invoice number
    int line = 0;
    QVariant challanDate;
    QVariant invoiceDate;
    QString denier, lot, grade, reference, transport;
    double boxes = 0; // the line's own boxes
    double cops = 0;
    double net = 0;   // kg
    double rate = 0;  // InvRate, rupees per kg
    bool hasParty = false;
    QString party, profile, broker;
    QVariant taxPercent; // SalPer of the invoice
    // The line's shares of its invoice's amounts.
    double assessable = 0, basicDuty = 0, specialDuty = 0, cess = 0, octroi = 0, transportCharge = 0, bill = 0;
    // AssVal + AedAmt + SedAmt + BedAmt + otheramt: the octroi reports' bill.
    double valueBeforeVat = 0;
};

// The lines of the invoices that `invoiceWhere` (conditions on alias i, the
// invoice) chooses, in `order` (columns of c, the line, and i), each with
// its shares of its invoice's amounts. The denier, lot and grade are as
// they print (an older line's "M101 " is M101; pden, plot and pgrade to the
// order). `invoiceWhere` and `order` come from code only; values are bound.
QList<InvoiceLine> invoiceLines(const QSqlDatabase& company, const QString& invoiceWhere, const QVariantList& values,
                                const QString& order);

} // namespace mb::dispatch
