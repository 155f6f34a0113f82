#pragma once
// The ledger accounts the voucher tests work with, in a company of the test
// session (period 1 April 2026 to 31 March 2027), and the check that every
// ledger's running balances agree with the voucher rows stored.

#include "data/Db.h"
#include "vouchers/Payments.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace mb::test {

// Codes of the accounts addVoucherLedgers() makes.
struct VoucherAccounts {
    qint32 cash = 10;      // "CASH", cash account
    qint32 sbi = 11;       // "STATE BANK", bank
    qint32 hdfc = 12;      // "HDFC BANK", bank
    qint32 asha = 20;      // "ASHA TEXTILES", customer
    qint32 bharat = 21;    // "BHARAT SYNTHETICS", supplier
    qint32 chetan = 22;    // "CHETAN FABRICS", customer
    qint32 cancel = 30;    // "CANCEL CHEQUE"
    qint32 purchases = 40; // "YARN PURCHASE", group 1
};

inline void addLedger(const QSqlDatabase& db, qint32 code, const QString& name, const QString& ltype, int gcode,
                      double balop = 0, const QString& profile = {})
{
    data::exec(db,
               QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, gcode, Ltype, balop, ProFile) VALUES (?, ?, ?, ?, ?, ?)"),
               {code, name, gcode, ltype, balop, profile});
}

inline VoucherAccounts addVoucherLedgers(const QSqlDatabase& db)
{
    const VoucherAccounts a;
    const QChar ff(12);
    addLedger(db, a.cash, QStringLiteral("CASH"), QStringLiteral("C"), 4, 25000);
    addLedger(db, a.sbi, QStringLiteral("STATE BANK"), QStringLiteral("B"), 4, 350000);
    addLedger(db, a.hdfc, QStringLiteral("HDFC BANK"), QStringLiteral("B"), 4, -120000);
    addLedger(db, a.asha, QStringLiteral("ASHA TEXTILES"), QStringLiteral("PC"), 2, 1250.5,
              QStringList{QStringLiteral("MR. ASHA"), QStringLiteral("12, RING ROAD"),
                          QStringLiteral("NEAR TEXTILE MARKET"), QStringLiteral("SURAT"), QString(), QString(),
                          QString()}
                      .join(ff) +
                  ff);
    addLedger(db, a.bharat, QStringLiteral("BHARAT SYNTHETICS"), QStringLiteral("PS"), 3, -5000);
    addLedger(db, a.chetan, QStringLiteral("CHETAN FABRICS"), QStringLiteral("PC"), 2);
    addLedger(db, a.cancel, QStringLiteral("CANCEL CHEQUE"), QString(), 3);
    addLedger(db, a.purchases, QStringLiteral("YARN PURCHASE"), QString(), 1);
    return a;
}

// Every ledger's BalCl, Opdeb and Opcre equal what its live voucher rows
// post: a row is about its PtyCd ledger, "PAY" debits it and "REC" credits
// it; payments, receipts and contras keep the debits in Opdeb and the
// credits (negative) in Opcre, journal vouchers keep both in Opcre.
inline void expectBalancesMatchRows(const QSqlDatabase& db)
{
    const auto ledgers = data::rows(
        db, QStringLiteral("SELECT ledcd, Lednm, BalCl, Opdeb, Opcre FROM TMLedgr WHERE ledcd <> -1 ORDER BY ledcd"));
    for (const QVariantList& l : ledgers) {
        const QVariant code = l.at(0);
        auto sum = [&](const char* where) {
            return data::scalar(db,
                                QStringLiteral("SELECT COALESCE(SUM(CASE WHEN EntTy = 'PAY' THEN Amont ELSE -Amont END), 0) "
                                               "FROM TPayRec WHERE PtyCd = ? AND ") +
                                    QString::fromLatin1(where),
                                {code})
                ->toDouble();
        };
        const double cashBook = sum("jv = 0");
        const double journal = sum("jv > 0");
        const double debits = data::scalar(db,
                                           QStringLiteral("SELECT COALESCE(SUM(Amont), 0) FROM TPayRec "
                                                          "WHERE PtyCd = ? AND jv = 0 AND EntTy = 'PAY'"),
                                           {code})
                                  ->toDouble();
        SCOPED_TRACE(l.at(1).toString().toStdString());
        EXPECT_NEAR(l.at(2).toDouble(), cashBook + journal, 0.001) << "BalCl";
        EXPECT_NEAR(l.at(3).toDouble(), debits, 0.001) << "Opdeb";
        EXPECT_NEAR(l.at(4).toDouble(), cashBook - debits + journal, 0.001) << "Opcre";
    }
}

// A payment or receipt as typed on the screen.
inline vouchers::PaymentEntry voucherEntry(const QString& kind, const QString& account, const QString& party,
                                           const QString& amount, const QString& voucherNo,
                                           const QString& chequeNo = QStringLiteral("100001"),
                                           const QString& date = QStringLiteral("15/06/2026"))
{
    vouchers::PaymentEntry e;
    e.kind = kind;
    e.cash = chequeNo.isEmpty();
    e.account = account;
    e.party = party;
    e.date = date;
    e.voucherNo = voucherNo;
    e.amount = amount;
    e.chequeNo = chequeNo;
    e.remarks = QStringLiteral("Bill 17");
    return e;
}

} // namespace mb::test
