#pragma once
// What every voucher shares: the two kinds of voucher rows, the financial
// period a voucher date must lie in, the rights a voucher action needs, the
// numbering of entries and contra pairs, and the posting of an amount to a
// ledger's running balances.
//
// Running balances of `TMLedgr` (debit positive):
//   BalCl  net movement by all vouchers: a debit adds, a credit subtracts;
//   Opdeb  the debits of payments, receipts and contras, added up;
//   Opcre  their credits, held as a negative number.
// Journal vouchers keep both of their sides in Opcre (a debit lowers the
// credits accumulated there), so BalCl moves the same for either book.
// A posting is taken back by posting the negative amount on the same side.

#include "common/Globals.h"
#include "data/Db.h"
#include "data/Error.h"

#include <QDate>
#include <QVector>

namespace mb::vouchers {

// The kinds of voucher rows (`EntTy`, `RecTy`): a "PAY" row debits its
// `PtyCd` ledger and credits its `AccCd` ledger, a "REC" row the other way.
inline const QString PayKind = QStringLiteral("PAY");
inline const QString RecKind = QStringLiteral("REC");
// "PAY" for "REC" and the other way round.
QString otherKind(const QString& kind);

enum class Side { Debit, Credit };
enum class Book { Cash, Journal };

// Moves the running balances of ledger `code` by `amount` (rupees) on
// `side`; a negative amount takes a posting back. Requires a transaction.
// Throws Error when no ledger has the code, so that a voucher naming a
// missing account is never half posted.
void postToLedger(const QSqlDatabase& db, qint32 code, Side side, double amount, Book book);

// The side a stored voucher row posted to its `PtyCd` ledger: "PAY" debits
// it, any other kind credits it.
Side sideOfRow(const QString& entTy);

// The largest entry number + 1 (1 in an empty table), and the same for the
// contra pairs. Read inside the save's transaction, so two users never take
// one number. Throws Error when the next number would not fit in 32 bits.
qint32 nextEntryNumber(const QSqlDatabase& db);
qint32 nextContraNumber(const QSqlDatabase& db);

// The company's financial period: voucher dates must lie in it.
struct Period {
    QDate from;
    QDate to;
    bool contains(const QDate& d) const { return d >= from && d <= to; }
};
// The period of the open company (globals).
Period companyPeriod();

// Module of the rights that names the accounts: every voucher action tests
// it when it runs. A new voucher needs a row for the module; an edit or a
// delete of a stored voucher needs its edit and delete right.
inline constexpr int VoucherModule = 6;
// Refused with " You Are Not Authorised To Access This Modul " (title
// "Access Denied", critical) when the rights hold no row for the module.
Outcome requireVoucherAccess(const QVector<RightEntry>& rights);
// Refused with " Not Authorized for Edit or Delete " (title "You Have No
// Right", critical) without the edit and delete right of the module.
Outcome requireVoucherEditRight(const QVector<RightEntry>& rights);

// The right a save needs: the edit right for a stored voucher saved again,
// the module's row for a new one.
Outcome requireSaveRight(const QVector<RightEntry>& rights, bool editing);

// Dates as the voucher screens type and show them: "dd/mm/yyyy". An
// invalid date for a text that is no such date.
QDate dateFromText(const QString& text);
QString dateText(const QDate& date);

// A voucher number typed as digits; 0 for an empty text, 0, or a number
// that does not fit in 32 bits.
qint32 voucherNumberOf(const QString& typed);

// An amount typed into a box, as the runtime reads it (the leading number;
// empty text reads 0), rounded to whole paise.
double amountFromText(const QString& text);

} // namespace mb::vouchers
