/*
 * Looks up ledger accounts in TMLedgr for the voucher screens. Single-account lookups by name or
 * code both go through firstLedger, which maps one row into a VoucherLedger and always adds the
 * journal-code exclusion. Name lookups go through findByKey first, which settles the stored
 * spelling before firstLedger reads it. Name lists come from names() and pass through
 * printedTexts. The bank and cash lists keep each code with its name.
 */
#include "vouchers/VoucherLedgers.h"

#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "masters/accounts/Ledgers.h"
#include "vouchers/Posting.h"

#include <cmath>

namespace mb::vouchers {

namespace {

// firstLedger reads these columns by position, so their order must match the VoucherLedger fields
// it fills; the balance is summed by the database.
const QString LedgerColumns = QStringLiteral("ledcd, Lednm, Ltype, balop + BalCl, ProFile, credt");

std::optional<VoucherLedger> firstLedger(const QSqlDatabase& db, const QString& where, const QVariant& value)
{
    // Only the fixed conditions of this file are spliced into the SQL; the value is bound. Because
    // of `ledcd <> ?`, ledgerWithCode with the journal code returns nullopt just as a name lookup
    // would.
    const auto found = data::rows(db,
                                  QStringLiteral("SELECT %1 FROM TMLedgr WHERE %2 AND ledcd <> ?")
                                      .arg(LedgerColumns, where),
                                  {value, accounts::JournalLedgerCode});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    // With several matches the first row returned is used; the query has no ORDER BY.
    const QVariantList& r = found.first();
    return VoucherLedger{r.at(0).toInt(), r.at(1).toString(), r.at(2).toString(), r.at(3).toDouble(),
                         r.at(4).toString(), r.at(5).toDouble()};
}

// Collects column 0 of each row in the order the query returns them.
QStringList names(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QStringList list;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        list << r.at(0).toString();
    }
    return list;
}

} // namespace

bool VoucherLedger::bankOrCash() const
{
    // Trimming and upper-casing let stored types such as " c" or "b " count as cash or bank.
    const QString t = ltype.trimmed().toUpper();
    return t == QLatin1String("B") || t == QLatin1String("C");
}

std::optional<VoucherLedger> ledgerNamed(const QSqlDatabase& db, const QString& name)
{
    // The lambda receives the spelling findByKey chose and reads that account by exact name.
    return findByKey(db, {QStringLiteral("TMLedgr"), QStringLiteral("Lednm"), {}, {}, false}, name,
                     [&db](const QString& stored) { return firstLedger(db, QStringLiteral("Lednm = ?"), stored); });
}

std::optional<VoucherLedger> ledgerWithCode(const QSqlDatabase& db, qint32 code)
{
    return firstLedger(db, QStringLiteral("ledcd = ?"), code);
}

QList<accounts::NamedCode> bankOrCashAccounts(const QSqlDatabase& db, bool cash)
{
    QList<accounts::NamedCode> list;
    // Ltype is matched exactly against "C" or "B", with no trimming or case folding.
    for (const QVariantList& r :
         data::rows(db, QStringLiteral("SELECT Lednm, ledcd FROM TMLedgr WHERE Ltype = ? ORDER BY Lednm"),
                    {cash ? QStringLiteral("C") : QStringLiteral("B")})) {
        list.append({r.at(0).toString(), r.at(1).toInt()});
    }
    return list;
}

QStringList partyNames(const QSqlDatabase& db, const QString& kind)
{
    // Group 1 holds the purchase accounts: nobody pays the firm through them.
    if (kind.compare(RecKind, Qt::CaseInsensitive) == 0) {
        // `gcode IS NULL` is needed because `NULL <> 1` is not true in SQL, so accounts without a
        // group would otherwise drop out of the receipt list.
        return printedTexts(
            names(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd <> ? AND (gcode IS NULL OR gcode <> 1) ORDER BY Lednm"),
                  {accounts::JournalLedgerCode}));
    }
    // Any kind other than the receipt kind, payment included, gets every account.
    return accountNames(db);
}

QStringList accountNames(const QSqlDatabase& db)
{
    return printedTexts(names(db, QStringLiteral("SELECT Lednm FROM TMLedgr WHERE ledcd <> ? ORDER BY Lednm"),
                              {accounts::JournalLedgerCode}));
}

QString accountBalanceCaption(double balance)
{
    // The sign is taken from the unrounded balance, so -0.004 rounds to 0 but still prints "0.00
    // Cr.".
    return Format(std::fabs(Round(balance, 2)), QStringLiteral("0.00")) +
           (balance < 0 ? QStringLiteral(" Cr.") : QStringLiteral(" Dr."));
}

QString partyBalanceCaption(double balance)
{
    // Nothing is rounded here; a zero balance reads " Dr.".
    return Str(std::fabs(balance)) + (balance < 0 ? QStringLiteral(" Cr.") : QStringLiteral(" Dr."));
}

} // namespace mb::vouchers
