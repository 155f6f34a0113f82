#pragma once
// The lines of the account books: the chosen ledgers' documents of the
// period, read straight from the documents (one ledger, a group, a pick
// list) or put into this connection's TEMP table `OneAcc` (the cash and
// bank book reshapes them there), and each ledger's opening at the cut-off
// date. Every line carries its ledger's code.

#include "common/PrintedSum.h"
#include "reports/books/BookOptions.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantList>

#include <unordered_map>
#include <vector>

namespace mb::books {

inline const QString OneAccTable = QStringLiteral("OneAcc");

// Empties (makes afresh) this connection's OneAcc.
void resetOneAcc(const QSqlDatabase& db);

// Fills OneAcc with the lines of the ledgers for the options' kind and
// period, replacing what it held, and returns each ledger's opening balance
// at the cut-off (the master's `balop` plus the documents before it; debit
// positive). The cut-off is From, or the day after To for the bank
// reconciliation; the bank statement's opening counts only cleared vouchers
// and journal rows. Throws DbError.
QHash<qint64, double> extractBooks(const QSqlDatabase& db, const QVector<qint64>& ledgers, const BookOptions& o);

// One ledger's opening at the cut-off, as extractBooks gives it, without
// touching OneAcc. Throws DbError.
double ledgerOpening(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o);

// Where a ledger's book lines are read from: OneAcc as extractBooks left
// it, or straight from the documents (one ledger needs no scratch table).
enum class LineSource { OneAcc, Documents };

// One line of a ledger's book.
struct BookLine {
    QString date;       // DT as stored (ISO), '00-00-0000' for "Sum Party"
    QString account;    // Lednm: the other side
    QString type;       // the kind seen from this ledger
    QString voucher;    // vov
    QString billCheque; // bilChq
    double dr = 0;
    double cr = 0;
    QString narration;  // Rmk
};

// Where a line's amounts stand in its book, each counted in the paise it
// prints: an amount stands on its own side, a negative one on the other
// side as a positive one (a credit of -5.00 moves the balance as a debit of
// 5.00 and prints under Debit). A line's balance moves by both sides, so
// one that has both (a party's sums under "Sum Party") shows both; any
// other shows its one amount, the credit when neither side has one (a line
// of 0.00 stands under Credit).
struct BookEntry {
    PrintedSum dr;
    PrintedSum cr;

    // Places one amount of the line's `debit` side or of its credit side.
    void place(double amount, bool debit)
    {
        PrintedSum& own = debit ? dr : cr;
        PrintedSum& other = debit ? cr : dr;
        PrintedSum a;
        a += amount;
        if (a.units() < 0) {
            other -= a;
        } else {
            own += a;
        }
    }
    bool both() const { return dr.units() != 0 && cr.units() != 0; }
    bool debit() const { return dr.units() > cr.units(); }
    const PrintedSum& shown() const { return debit() ? dr : cr; }
    // A balance runs by its lines' debits less their credits.
    void move(PrintedSum& balance) const
    {
        balance += dr;
        balance -= cr;
    }
};

// The entry of a line of a debit and a credit amount.
inline BookEntry entryOf(double dr, double cr)
{
    BookEntry e;
    e.place(dr, true);
    e.place(cr, false);
    return e;
}

// One ledger's lines as its ledger book prints them, sorted by date, kind
// (Z-A) and the chosen column (its direction as chosen), lines alike in
// the order of their documents; with "Sum Party" one line per account of
// the other side, by name. A voucher row without a kind of its own, and a
// contra leg, takes the kind seen from this ledger; without "Payment" or
// "Receipt" the lines of that kind are left out. Both sources give the
// same lines in the same order. Throws DbError.
std::vector<BookLine> ledgerBookLines(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o, LineSource source);

// The books of several ledgers (a group's, a pick list's) read at once
// straight from the documents: each ledger's opening and its lines, as
// ledgerOpening and ledgerBookLines give them one ledger at a time. A
// ledger without lines of the period has none in `lines`. Throws DbError.
struct LedgerBooks {
    QHash<qint64, double> openings;
    std::unordered_map<qint64, std::vector<BookLine>> lines;
};
LedgerBooks readLedgerBooks(const QSqlDatabase& db, const QVector<qint64>& ledgers, const BookOptions& o);

// The day book: OneAcc filled with every bill and voucher of the period,
// whatever the party (journal rows of the journal pseudo-ledger left out),
// and a bill on credit ('R') once more with its sides exchanged; returns the
// opening of the ledger `ledcd` at From from its master, its bills by
// `perret` and its vouchers. Throws DbError.
double extractDayBook(const QSqlDatabase& db, qint64 ledcd, const BookOptions& o);

// Fills OneAcc with the entries of every account in the period for the
// income and expense report (purchases and payments with "Payment", sales
// with "Sale A/c", receipts with "Receipt"; returns always), each voucher
// once, by its own kind. Throws DbError.
void fillIncomeExpense(const QSqlDatabase& db, const BookOptions& o);

// The sort column of a book: from a fixed list only.
QString orderColumn(BookOrder order);

} // namespace mb::books
