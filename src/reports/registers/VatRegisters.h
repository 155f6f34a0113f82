#pragma once
// The statements of the state VAT act for a period: the purchase and sale
// registers and the lists of purchases (form 201B) and of sales (form
// 201A). Purchases are the 'RD' raw-material bills with input tax; sales
// are the challan lines of the invoices, the invoice's amounts spread over
// its lines by net weight.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace mb::reports::registers {

enum class VatStatement { PurchaseRegister, SaleRegister, Purchase201B, Sale201A };
// Which invoices the sale statements list: those of challans of the kind
// 'TAX', every other one, or all.
enum class InvoiceKind { Tax, Retail, Both };

struct VatSelection {
    QDate from; // included
    QDate to;   // included
    VatStatement statement = VatStatement::Sale201A;
    InvoiceKind kind = InvoiceKind::Both; // the sale statements only
};

// The rights module that guards a statement: 4 (sales) for the sale
// statements, 3 (purchases) for the purchase ones.
int vatStatementModule(VatStatement statement);

// The dealer's heading lines.
struct VatDealer {
    QString name;
    QString address1;
    QString address2;
};

// Writes the statement and sets *path to its file. Refused with "Record
// Not Found" (title "Message..") when it has no row. Throws DbError/Error.
Outcome writeVatStatement(const QSqlDatabase& company, const VatSelection& selection, const VatDealer& dealer,
                          QString* path);

// The statement's text as the file holds it; empty when it has no row.
QString vatStatementText(const QSqlDatabase& company, const VatSelection& selection, const VatDealer& dealer);

} // namespace mb::reports::registers
