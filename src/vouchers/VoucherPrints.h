#pragma once
// The printouts of one voucher of the search: the receipt of a receipt
// voucher and the payment advice letter to the party of a payment. Each is
// one page of text with printer control strings, without a form feed.

#include "data/Db.h"
#include "data/Error.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <optional>

namespace mb::vouchers {

// The company lines of the printouts.
struct CompanyHeading {
    QString name;
    QString address1;
    QString address2;
};
// The open company's (globals).
CompanyHeading companyHeading();

// The main row of a voucher with its party, as the printouts read it.
struct PrintedVoucher {
    QString party;
    qint32 voucherNo = 0;
    QDate date;
    double amount = 0;
    QString chequeNo;
    QString remarks;
    // The party's address: the two address lines and the city of its
    // ledger (`ProFile` lines 1 to 3).
    QStringList address;
};

// The main row of entry `entryNo` of kind `kind` ("REC" for a receipt,
// "PAY" for an advice); nullopt when the entry has no such row.
std::optional<PrintedVoucher> printedVoucher(const QSqlDatabase& db, qint32 entryNo, const QString& kind);

QByteArray receiptReport(const PrintedVoucher& v, const CompanyHeading& company);
QByteArray paymentAdviceReport(const PrintedVoucher& v, const CompanyHeading& company);

// Writes the receipt or the advice of the entry into a new report file and
// puts its path in *path; "Record Not Found !......" (information icon) when
// the entry has no main row of the kind, and nothing is written.
Outcome writeReceipt(const QSqlDatabase& db, qint32 entryNo, const CompanyHeading& company, QString* path);
Outcome writePaymentAdvice(const QSqlDatabase& db, qint32 entryNo, const CompanyHeading& company, QString* path);

} // namespace mb::vouchers
