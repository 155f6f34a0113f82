#pragma once
// What the challan screen looks up while a challan is typed: the series and
// the next number, the party with its address, broker, GST number and
// payment period, the company's GST, the lists of its lookup boxes and the
// mark of a challan whose invoice is made.

#include "data/Error.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace mb::challan {

// The challan series recorded so far, each once.
QStringList challanSeries(const QSqlDatabase& company);
// The numbers and the series of the saved challans, each once.
QStringList savedChallanNumbers(const QSqlDatabase& company);
QStringList savedChallanSeries(const QSqlDatabase& company);
// The number after the highest challan of the series (trimmed); 1 for a
// series without challans. A full series (its highest is 2147483647)
// throws mb::Error saying so.
int nextChallanNumber(const QSqlDatabase& company, const QString& series);
bool seriesHasChallans(const QSqlDatabase& company, const QString& series);
bool challanExists(const QSqlDatabase& company, const QString& series, int number);
// Whether the challan's invoice is made (status 'T' on its first line).
bool invoiceMade(const QSqlDatabase& company, const QString& series, int number);

// A ledger account as the party and delivery boxes show it.
struct PartyDetails {
    qint64 code = 0;
    QString name;
    QStringList address; // profile lines 2 to 6
    QString note;        // profile line 7
    qint64 brokerCode = 0;
    QString brokerName;  // empty when the broker code names no account
    QString gstin;
    double payDays = 0;
};
// The account of that name, sought without outer blanks (findByKey).
std::optional<PartyDetails> partyDetails(const QSqlDatabase& company, const QString& name);

// The challan number a save takes: "Enter the Challan No" for none (0),
// and a number past the largest a series runs to (2147483647, what the
// challan and invoice numbers hold) refused with the message naming the
// field ("Challan No must be a number from 1 to 2147483647."), all with
// the caret sent back to the number's box.
Outcome checkChallanNumber(qint64 number);

// What SAVE checks before it asks, in this order: a challan number
// (checkChallanNumber), a party ("Enter Party Please") that is in the ledger
// ("Party Not Found, Check the Spell"), and a broker, when one is named,
// that is in the ledger ("Brocker Not Found, Check the Spell"), each sought
// without outer blanks (findByKey). A refusal names the field to go back to.
Outcome checkBeforeSave(const QSqlDatabase& company, qint64 number, const QString& party, const QString& broker);

// The company's GSTIN and GST rate (percent, 0 when not set).
struct CompanyGst {
    QString gstin;
    double rate = 0;
};
CompanyGst companyGst(const QSqlDatabase& company);

// Lookup lists: every ledger name; the accounts named as some account's
// broker; the transporters of earlier challans; the lots that still have
// boxes on no challan. Each offers a text as it prints, once
// (printedTexts).
QStringList ledgerNames(const QSqlDatabase& company);
QStringList brokerNames(const QSqlDatabase& company);
QStringList transporterNames(const QSqlDatabase& company);
QStringList lotsWithFreeBoxes(const QSqlDatabase& company);

} // namespace mb::challan
