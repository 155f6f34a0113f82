#pragma once
// The ledger accounts as the voucher screens look them up: by their exact
// name, the bank and cash accounts, the party lists, and the balance texts
// of the payment screen. The journal pseudo-account (-1) is never listed
// and never found by name: no voucher names it as an account of its own.

#include "masters/accounts/MasterRules.h"

#include <optional>

namespace mb::vouchers {

struct VoucherLedger {
    qint32 code = 0;
    QString name;
    QString ltype;   // "B" bank, "C" cash, ...
    double balance = 0; // balop + BalCl, debit positive
    QString profile;    // the address lines, each ended by a form feed
    double tubes = 0;   // credt, the plastic tube balance
    // A bank or cash account: named as the party of a payment it makes
    // the voucher a contra.
    bool bankOrCash() const;
};

// The account of that name, sought as a key (findByKey): an older
// database's "SHAH TEXTILES " is found for SHAH TEXTILES where no account
// is stored without the blank.
std::optional<VoucherLedger> ledgerNamed(const QSqlDatabase& db, const QString& name);
std::optional<VoucherLedger> ledgerWithCode(const QSqlDatabase& db, qint32 code);

// The bank accounts (Ltype "B") or the cash accounts ("C"), sorted by name.
QList<accounts::NamedCode> bankOrCashAccounts(const QSqlDatabase& db, bool cash);

// The parties of the payment tab (every account) or of the receipt tab
// (every account outside group 1), sorted, each as it prints, once
// (printedTexts).
QStringList partyNames(const QSqlDatabase& db, const QString& kind);
// Every account name, sorted, as it prints, once (the journal voucher
// lines and the tube account).
QStringList accountNames(const QSqlDatabase& db);

// The caption of the bank or cash balance: the amount without its sign,
// rounded to paise (halves to even) in "0.00", then " Cr." below zero,
// else " Dr." (-250.5 -> "250.50 Cr.").
QString accountBalanceCaption(double balance);
// The caption of the party balance: Str of the amount without its sign,
// then " Cr." below zero, else " Dr." (" 1500.5 Dr.").
QString partyBalanceCaption(double balance);

} // namespace mb::vouchers
