/*
 * Implements the helpers every voucher shares: flipping a kind, posting an amount to a ledger's
 * running balances, the side a stored row posted, the next entry and contra numbers, the rights a
 * save needs, and reading typed dates, voucher numbers and amounts. Each posting updates one
 * balance column and BalCl in a single statement.
 */
#include "vouchers/Posting.h"

#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "data/Transaction.h"
#include "masters/accounts/MasterRules.h"
#include "signin/Rights.h"

#include <limits>

namespace mb::vouchers {

QString otherKind(const QString& kind)
{
    // Only "REC", in any letter case, gives "PAY"; "PAY", an empty text and any other text give
    // "REC".
    return kind.compare(RecKind, Qt::CaseInsensitive) == 0 ? PayKind : RecKind;
}

void postToLedger(const QSqlDatabase& db, qint32 code, Side side, double amount, Book book)
{
    data::Transaction::require(db);
    // Example: a cash debit of 500 adds 500 to Opdeb and BalCl; a cash credit of 500 adds -500 to
    // Opcre and BalCl; a journal debit of 500 adds 500 to Opcre.
    const double change = side == Side::Debit ? amount : -amount;
    const QString column =
        book == Book::Cash && side == Side::Debit ? QStringLiteral("Opdeb") : QStringLiteral("Opcre");
    QSqlQuery q = data::exec(db,
                             QStringLiteral("UPDATE TMLedgr SET %1 = %1 + ?, BalCl = BalCl + ? WHERE ledcd = ?")
                                 .arg(data::quoteIdentifier(column)),
                             {change, change, code});
    if (q.numRowsAffected() < 1) {
        throw Error(QStringLiteral("No ledger account has the code %1: the voucher was not saved.").arg(code));
    }
}

Side sideOfRow(const QString& entTy)
{
    // Surrounding spaces and letter case are ignored; an empty kind counts as a credit.
    return entTy.trimmed().compare(PayKind, Qt::CaseInsensitive) == 0 ? Side::Debit : Side::Credit;
}

namespace {

qint32 nextNumber(const QSqlDatabase& db, const QString& column)
{
    const qint32 largest = MaxValue(db, QStringLiteral("TPayRec"), column);
    if (largest == std::numeric_limits<qint32>::max()) {
        throw Error(QStringLiteral("The voucher numbers of this company are used up (%1 %2)").arg(column).arg(largest));
    }
    // A largest of 0 or below gives 1; the check above keeps the + 1 from overflowing.
    return qMax(largest, 0) + 1;
}

} // namespace

qint32 nextEntryNumber(const QSqlDatabase& db)
{
    return nextNumber(db, QStringLiteral("EntNo"));
}

qint32 nextContraNumber(const QSqlDatabase& db)
{
    return nextNumber(db, QStringLiteral("Con"));
}

Period companyPeriod()
{
    return {globals().PeriodFrom, globals().PeriodTo};
}

Outcome requireVoucherAccess(const QVector<RightEntry>& rights)
{
    return signin::requireModuleAccess(rights, VoucherModule);
}

Outcome requireVoucherEditRight(const QVector<RightEntry>& rights)
{
    return signin::requireEditRight(rights, VoucherModule);
}

Outcome requireSaveRight(const QVector<RightEntry>& rights, bool editing)
{
    return editing ? requireVoucherEditRight(rights) : requireVoucherAccess(rights);
}

QDate dateFromText(const QString& text)
{
    // In Qt's pattern MM is the month (mm means minutes); a day the month lacks gives an invalid
    // date.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString dateText(const QDate& date)
{
    return FormatDate(date, QStringLiteral("dd/mm/yyyy"));
}

qint32 voucherNumberOf(const QString& typed)
{
    bool ok = false;
    // Read as 64 bits so that a number past 2147483647 maps to 0 instead of wrapping; "-5" and
    // "abc" also give 0.
    const qint64 n = typed.trimmed().toLongLong(&ok);
    return ok && n > 0 && n <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(n) : 0;
}

double amountFromText(const QString& text)
{
    return Round(Val(text), 2);
}

} // namespace mb::vouchers
