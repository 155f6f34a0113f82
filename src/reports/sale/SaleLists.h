#pragma once
// What the sale report screen lists and the one change it makes: the tax
// types and rates of the invoices, the parties and commodities that have
// invoices (each narrowed by the other), and the invoice totals taken again
// from their challan lines.

#include "common/Globals.h"
#include "data/Error.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace mb::reports::sale {

// The distinct tax types of the invoices; an invoice without one as "0".
QStringList saleTaxTypes(const QSqlDatabase& company);
// The distinct tax rates as their number text (4, 12.5); none as "0".
QStringList saleTaxRates(const QSqlDatabase& company);
// The parties that have invoices, of that commodity when one is named.
QStringList saleParties(const QSqlDatabase& company, const QString& commodity);
// The commodities invoiced, to that party when one is named.
QStringList saleCommodities(const QSqlDatabase& company, const QString& party);

// The challan module, whose edit right the totals update needs.
inline constexpr int ChallanModule = 1;

// Sets each invoice's boxes, spools and net weight to the sums of the
// challan lines of its own series and number, in one transaction. Refused
// without the challan module's edit right in `rights`. Direct invoices and
// invoices without lines keep theirs.
Outcome updateInvoiceTotals(const QSqlDatabase& company, const QVector<RightEntry>& rights);

} // namespace mb::reports::sale
