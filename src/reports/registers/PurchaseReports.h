#pragma once
// The reports over raw-material boxes bought on box-to-box bills: for a
// bill-date period, the boxes of the bills (PurchaseRows, below) summed by
// denier, merge, grade, bill date and merge, bill date or month, listed box
// by box, or listed by party and bill.
//
// Each report is written as a report file of its own; a period (and
// filter) without boxes gives the report's own not-found message instead.

#include "data/Error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace mb::reports::registers {

enum class PurchaseReport {
    None,
    Partywise,             // one line per party and bill
    DenierSummary,         // per denier, lot and grade heading, bill lines
    DenierSummaryWithRate, // the same with the rate and the bill's amount
    Denier,
    Merge,
    Grade,
    DateAndMerge,
    Date,
    BoxWise,
    Month,
};

struct PurchaseSelection {
    QDate from; // first bill date, included
    QDate to;   // last bill date, included
    PurchaseReport report = PurchaseReport::None;
    // One line per box instead of one per group (denier, merge and grade
    // summaries).
    bool perBox = false;
    // Filters; an empty text filters nothing, any other text (blanks too) is
    // compared as typed, without regard to case.
    QString party;      // the party reports
    QString denier;     // the denier summary
    QString merge;      // the merge summary
    QString mergeGrade; // the merge summary
    QString grade;      // the grade summary
};

// The boxes of the period with their bill's values, as a CTE named
// PurchaseRows (boxno, l_m, deneiar, grade, ntwt, cops, lednm, Bilno, Bildt,
// entno, NtAmt, toamt); it binds outerBlanks() three times, then the dates
// from and to. The merge, denier and grade are as they print (an older
// bill's "M101 " is M101), compared as names. A bill whose party account
// is missing drops out.
QString purchaseRowsCte();

// Writes the chosen report and sets *path to its file. Refused with the
// report's not-found message when it has no row; nothing is written then.
// PurchaseReport::None writes nothing and is done. Throws DbError or Error.
Outcome writePurchaseReport(const QSqlDatabase& company, const PurchaseSelection& selection,
                            const QString& companyName, QString* path);

// The report's text (as the file holds it), or an empty text when it has
// no row.
QString purchaseReportText(const QSqlDatabase& company, const PurchaseSelection& selection,
                           const QString& companyName);

} // namespace mb::reports::registers

namespace mb::reports::registers {

// The values the purchase report screen's filter boxes offer: ledger names,
// and the deniers, merges and grades of the packed boxes (a value only
// bought boxes carry is typed).
QStringList ledgerNames(const QSqlDatabase& company);
QStringList packedDeniers(const QSqlDatabase& company);
QStringList packedMerges(const QSqlDatabase& company);
QStringList packedGrades(const QSqlDatabase& company);
// The items of the group 'YARN' (excise Form IV).
QStringList yarnItems(const QSqlDatabase& company);

} // namespace mb::reports::registers
