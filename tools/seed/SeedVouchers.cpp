/*
 * Fills an empty company with a repeatable year of vouchers. seedVouchers checks that there are no
 * payment or receipt rows yet. It then splits the accounts into bank, cash and party lists and
 * writes any missing cheque layout template for each bank. Next it steps through a fixed count of
 * vouchers, Batch to a transaction, taking kind, accounts and amounts from a seeded Numbers
 * generator, and saves each with voucher-module rights. Tube entries follow in one last
 * transaction.
 */
#include "SeedVouchers.h"

#include "common/ReportFile.h"
#include "data/Transaction.h"
#include "signin/Rights.h"
#include "vouchers/Cheques.h"
#include "vouchers/Journals.h"
#include "vouchers/Payments.h"
#include "vouchers/TubeAccount.h"
#include "vouchers/VoucherLedgers.h"

#include <QFileInfo>
#include <QSet>

namespace mb::seed {

namespace {

using namespace mb::vouchers;

// Turns a refused save into an Error carrying what was saved and the service's message, so a
// single refusal stops the seeding.
void require(const Outcome& o, const QString& what)
{
    if (!o.ok()) {
        throw Error(QStringLiteral("%1 was refused: %2").arg(what, o.message));
    }
}

// The same vouchers on every run: a small linear congruential generator.
class Numbers {
public:
    quint32 next()
    {
        // The fixed start state makes every run yield the same sequence; only the top 24 bits are
        // returned because an LCG's low bits repeat with short periods.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<quint32>(n)); }
    // Rupees and paise from 100 up to about `top`.
    QString amount(int top) { return QString::number(100 + below(top * 100) / 100.0, 'f', 2); }

private:
    quint32 state_ = 20260401u;
};

// Vouchers saved per transaction: each save nests in it.
constexpr int Batch = 2000;

} // namespace

QString seedVouchers(const QSqlDatabase& company, const QString& dataFolder, const Period& period, bool large)
{
    // Any payment or receipt row means the company was seeded before; the empty result tells main
    // to print no vouchers line.
    if (data::scalar(company, QStringLiteral("SELECT 1 FROM TPayRec LIMIT 1")).has_value()) {
        return {}; // seeded before
    }
    const QList<accounts::NamedCode> banks = bankOrCashAccounts(company, false);
    const QList<accounts::NamedCode> cash = bankOrCashAccounts(company, true);
    QSet<QString> bankOrCash;
    for (const auto& a : banks + cash) {
        bankOrCash.insert(a.name);
    }
    QStringList parties;
    for (const QString& name : accountNames(company)) {
        if (!bankOrCash.contains(name)) {
            parties << name;
        }
    }
    // Three parties are the least a three-line journal voucher needs to use distinct accounts at
    // p, p+1 and p+2.
    if (banks.isEmpty() || cash.isEmpty() || parties.size() < 3) {
        return {};
    }
    const QList<accounts::NamedCode> moneyAccounts = banks + cash;

    // A template of the cheque layout for each bank: the first cheque of a
    // company copies it into the company's folder.
    for (const auto& bank : banks) {
        const QString path = chequeTemplatePath(dataFolder, bank.code);
        if (!QFileInfo::exists(path)) {
            // Written only when missing, so a rerun keeps a template already in the folder.
            writeReportBytes(path, reportBytes(chequeLayoutText(defaultChequeLayout(QStringLiteral("ABC TEXTILES")))));
        }
    }

    const QVector<RightEntry> rights = {{signin::modulText(VoucherModule), QStringLiteral("Yes")}};
    // The ten-voucher cycle over 240 gives 96 payments, 96 receipts, 24 contras and 24 journal
    // vouchers; 60,000 gives 24,000, 24,000, 6,000 and 6,000.
    const int total = large ? 60000 : 240;
    const int days = static_cast<int>(period.from.daysTo(period.to)) + 1;
    Numbers n;
    // Counter of cheques issued per bank account, so payments and contras from one bank get
    // consecutive numbers from 500001.
    QHash<QString, int> nextCheque;
    int paymentNo = 0;
    int receiptNo = 0;
    int journalNo = 0;
    int made[4] = {0, 0, 0, 0}; // payments, receipts, contras, journal vouchers

    // Each transaction holds at most Batch vouchers: 60,000 vouchers make 30 commits, 240 make
    // one.
    for (int first = 0; first < total; first += Batch) {
        data::Transaction batch(company);
        for (int i = first; i < qMin(first + Batch, total); ++i) {
            // Computed in 64 bits, i*days/total stays below days, so every voucher falls within
            // the period; with 240 vouchers over 365 days, i = 239 lands 363 days after the start.
            const QDate date = period.from.addDays(static_cast<qint64>(i) * days / total);
            const int kind = i % 10; // 4 payments, 4 receipts, a contra and a journal voucher in ten
            if (kind < 8) {
                PaymentEntry e;
                const bool receipt = kind >= 4;
                e.kind = receipt ? RecKind : PayKind;
                e.cash = n.below(4) == 0;
                e.account = e.cash ? cash.at(n.below(int(cash.size()))).name : banks.at(n.below(int(banks.size()))).name;
                e.party = parties.at(n.below(int(parties.size())));
                e.date = dateText(date);
                // Payments and receipts are numbered separately; contras below draw from the
                // payment counter too.
                e.voucherNo = QString::number(receipt ? ++receiptNo : ++paymentNo);
                e.amount = n.amount(receipt ? 250000 : 120000);
                if (!e.cash) {
                    // Receipts carry a random six-digit cheque of the party; payments take the
                    // bank's next own cheque.
                    e.chequeNo = receipt ? QString::number(100000 + n.below(900000))
                                         : QString::number(500001 + nextCheque[e.account]++);
                }
                e.remarks = receipt ? QStringLiteral("Against bill %1").arg(1 + n.below(5000))
                                    : QStringLiteral("Bill %1").arg(1 + n.below(5000));
                require(savePayment(company, e, period, rights), QStringLiteral("voucher ") + e.voucherNo);
                ++made[receipt ? 1 : 0];
            } else if (kind == 8) {
                PaymentEntry e;
                const int from = n.below(int(moneyAccounts.size()));
                // Adding 1 to a value below n-1 and wrapping never returns from: with three money
                // accounts and from = 2, below(2) gives to = 0 or 1.
                const int to = (from + 1 + n.below(int(moneyAccounts.size()) - 1)) % int(moneyAccounts.size());
                e.kind = PayKind;
                e.cash = from >= banks.size(); // the cash accounts follow the banks
                e.account = moneyAccounts.at(from).name;
                e.party = moneyAccounts.at(to).name;
                e.date = dateText(date);
                e.voucherNo = QString::number(++paymentNo);
                e.amount = n.amount(50000);
                e.chequeNo = e.cash ? QString() : QString::number(500001 + nextCheque[e.account]++);
                e.remarks = QStringLiteral("Transfer");
                require(savePayment(company, e, period, rights), QStringLiteral("contra ") + e.voucherNo);
                ++made[2];
            } else {
                const QString a = n.amount(20000);
                const int p = n.below(int(parties.size()));
                const QString first = parties.at(p);
                const QString second = parties.at((p + 1) % parties.size());
                QList<JournalLine> lines;
                // Either one amount in opposite columns for two parties, or two amounts against
                // their sum for a third, so both columns balance.
                if (n.below(2) == 0) {
                    lines = {{first, a, QStringLiteral("0"), QStringLiteral("Rate difference")},
                             {second, QStringLiteral("0"), a, QStringLiteral("Rate difference")}};
                } else {
                    const QString b = n.amount(5000);
                    // Summed from the two-decimal strings and formatted again so the third line
                    // equals the other two to the paisa, e.g. 150.25 + 320.10 = 470.35.
                    const QString sum = QString::number(a.toDouble() + b.toDouble(), 'f', 2);
                    lines = {{first, a, QStringLiteral("0"), QStringLiteral("Discount")},
                             {second, b, QStringLiteral("0"), QStringLiteral("Freight")},
                             {parties.at((p + 2) % parties.size()), QStringLiteral("0"), sum, QStringLiteral("Adjusted")}};
                }
                const JournalEntry jv{QString::number(++journalNo), date, lines};
                require(saveJournal(company, jv, period, rights), QStringLiteral("journal voucher ") + jv.number);
                ++made[3];
            }
        }
        batch.commit();
    }

    // Tubes sent with the yarn and received back.
    const int tubes = large ? 1000 : 40;
    {
        data::Transaction batch(company);
        for (int i = 0; i < tubes; ++i) {
            // Parties are drawn from the first 50 at most, so tube movements gather on a few
            // ledgers.
            const auto party = ledgerNamed(company, parties.at(n.below(int(qMin(parties.size(), qsizetype(50))))));
            // Every third entry, i = 2, 5, 8 and so on, uses the second tube type; 13 of 40 do.
            const QString type = tubeTypes().at(i % 3 == 2 ? 1 : 0);
            require(saveTubeEntry(company,
                                  {type, period.from.addDays(static_cast<qint64>(i) * days / tubes), party->code,
                                   QString::number(10 + n.below(200)), QString::number(1001 + i)},
                                  rights),
                    QStringLiteral("tube entry"));
        }
        batch.commit();
    }
    return QStringLiteral("%1 payments, %2 receipts, %3 contras, %4 journal vouchers, %5 tube entries")
        .arg(made[0])
        .arg(made[1])
        .arg(made[2])
        .arg(made[3])
        .arg(tubes);
}

} // namespace mb::seed
