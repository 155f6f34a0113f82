#pragma once
// Journal vouchers (`TPayRec` rows with `jv` > 0).
//
// A voucher moves amounts between ledger accounts: its lines name an
// account each, with an amount on the credit or the debit side and a
// narration; the debits and the credits are equal and above zero. It is
// stored under its number `jv` (a series of its own, never met by the
// payment and receipt numbers), dated `TrnDt`, `EType` "JV", `CheNo`
// "J.V. " and the number as typed:
//   - two lines: one pair of rows with one entry number, each naming the
//     other line's account, both with the voucher total and `jv1` 1;
//   - one line, or three or more: a pair of rows per line with an entry
//     number of its own, pairing the line's account with the journal
//     pseudo-account -1, `jv1` the line number.
// In either form the row whose `PtyCd` is the line's account says its side:
// "PAY" debits it, "REC" credits it. Each line moves its account's `Opcre`
// and `BalCl` by its amount (raised by a debit, lowered by a credit).
//
// A save, an edit and a delete are each one transaction; an edit or a
// delete takes the old posting back from the stored rows and acts only on
// a voucher loaded for it, as long as no other user changed it.

#include "common/PrintedSum.h"
#include "data/EditSave.h"
#include "vouchers/Posting.h"

#include <optional>

namespace mb::vouchers {

// A line as the entry grid holds it: the account name, the amounts typed
// under "Credit" and under "Debit", the narration.
struct JournalLine {
    QString account;
    QString credit;
    QString debit;
    QString narration;
};

struct JournalEntry {
    QString number; // digits as typed
    QDate date;
    QList<JournalLine> lines;
};

// The inputs a refusal points at.
namespace field {
inline const QString JournalDate = QStringLiteral("journalDate");
inline const QString JournalNumber = QStringLiteral("journalNumber");
inline const QString Lines = QStringLiteral("lines");
} // namespace field

// The widths of the screen's number and narration boxes, in characters.
inline constexpr int JournalNumberWidth = 4;
inline constexpr int NarrationWidth = 50;

// The refusal of a line with an amount on both sides or on none.
inline const QString OneSideMessage = QStringLiteral("Please Give Each Line One Amount, Credit Or Debit !....");

// A stored voucher loaded for editing: its lines in order (the credited
// accounts first in a two-line voucher) and every stored row as read.
struct LoadedJournal {
    qint32 number = 0;
    QString numberText; // as stored in the voucher text, "0012" for J.V. 0012
    QDate date;
    QList<JournalLine> lines;
    QList<data::RowSnapshot> rows;
};

std::optional<LoadedJournal> loadJournal(const QSqlDatabase& db, qint32 number);

// The number proposed for a new voucher: the largest + 1, or 1. A full
// series (its largest is 2147483647) throws mb::Error saying so.
qint32 proposedJournalNumber(const QSqlDatabase& db);

// The checks before a save, in this order (information icon unless said):
//   the date after the period  "Invalid Max Date . . ." (critical)  journalDate
//   the date before it         "Invalid Min Date . . ." (critical)  journalDate
//   no number or 0             "Please Given J.V. No !...."         journalNumber
//   a number past JournalNumberWidth digits (exclamation)          journalNumber
//   a new voucher's number in use "J.V. No isn't given duplicate !..." journalNumber
//   a line with a "Credit" amount naming no account "Debit Party is Invalid !..."
//   any other line naming no account "Credit Party is Invalid !..."
//   an account on two lines    "Party isn't given Duplicate !...."
//   no line                    "Please Given Party Deatail !...."
//   a narration past NarrationWidth characters (exclamation)
//   an amount above LargestPrintedAmount, the figure named (exclamation)
//   a line with amounts on both sides or none  OneSideMessage
//   a side's total past what its paise count (exclamation, the side named)
//                              addToSideTotal
//   debits and credits unequal or 0 "Please Checked the Cr/Dr  Amount!...."
// Amounts are compared in whole paise.
Outcome checkJournal(const QSqlDatabase& db, const JournalEntry& entry, const Period& period,
                     const LoadedJournal* editing = nullptr);

// Saves a new voucher, or replaces the loaded one under its number.
Outcome saveJournal(const QSqlDatabase& db, const JournalEntry& entry, const Period& period,
                    const QVector<RightEntry>& rights, LoadedJournal* editing = nullptr);

// Deletes the loaded voucher.
Outcome deleteJournal(const QSqlDatabase& db, const LoadedJournal& loaded, const QVector<RightEntry>& rights);

// The amount of a line and its side: the "Debit" amount when it is not
// zero, else the "Credit" amount.
struct LineAmount {
    Side side = Side::Credit;
    double amount = 0;
};
LineAmount lineAmount(const JournalLine& line);

// Adds a line's printed amount to the total of its side ("Debit" or
// "Credit"): nullopt when the total still counts its paise; otherwise,
// the total unchanged, the message naming the side. A total past what 64
// bits of paise hold (millions of lines at the largest amount) could not
// be told from the other side's, and an unequal voucher would pass.
std::optional<QString> addToSideTotal(PrintedSum& total, const PrintedSum& line, const QString& side);

} // namespace mb::vouchers
