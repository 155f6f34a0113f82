// The voucher rows and the running balances they post: payments, receipts,
// contras and journal vouchers saved, edited and deleted in sequences, after
// each of which every ledger's BalCl, Opdeb and Opcre agree with the live
// rows; the rows each kind of voucher stores; numbering; the rights; the
// edit-save check; and a failure part-way leaving nothing behind.

#include "VoucherData.h"
#include "common/Checks.h"
#include "common/Globals.h"
#include "data/Transaction.h"
#include "support/TestSession.h"
#include "vouchers/Journals.h"
#include "vouchers/Payments.h"
#include "vouchers/VoucherLedgers.h"
#include "support/ListedTexts.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::vouchers;

namespace {

// Saves, edits and deletes payment, receipt, contra and journal vouchers against the session's
// company database, then reads back the TPayRec rows and the TMLedgr BalCl, Opdeb and Opcre
// figures to check what each step wrote. The Posting fixture adds the voucher ledgers and wraps
// the library calls, so most tests read as short runs of pay, receive, edit, remove and journal.
// An edit always goes load, change a copy, then save with the loaded record as its base, and the
// edit-save check relies on that base. Many checks end with expectBalancesMatchRows or a row
// count, which shows that a refused or failed save wrote nothing.
QVariant value(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    // A query that returns no row gives an empty optional, and that turns into a null QVariant
    // here instead of an error.
    return data::scalar(db, sql, values).value_or(QVariant());
}

// A null result reads as 0 through toInt, so a COUNT or a missing row both give a plain int.
int count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return value(db, sql, values).toInt();
}

// Holds the three figures of one TMLedgr row, as the tests compare them before and after a
// voucher.
struct Balances {
    double balCl = 0;
    double opdeb = 0;
    double opcre = 0;
};

// gtest builds a new fixture for each TEST_F, so each test starts from its own session and freshly
// added voucher ledgers.
class Posting : public ::testing::Test {
public:
    // The initializer uses session.company(), so a must stay declared after session: members are
    // initialized in declaration order, not initializer order.
    Posting() : a(test::addVoucherLedgers(session.company())) {}

    QSqlDatabase db() const { return session.company(); }
    Period period() const { return companyPeriod(); }
    // The rights of the logged-in globals. The rights test passes its own vectors instead.
    const QVector<RightEntry>& rights() const { return globals().RightsArray; }

    // Reads the row whose ledcd equals the code and takes its first row, in the order BalCl,
    // Opdeb, Opcre.
    Balances balances(qint32 code) const
    {
        const auto r = data::rows(db(), QStringLiteral("SELECT BalCl, Opdeb, Opcre FROM TMLedgr WHERE ledcd = ?"), {code});
        return {r.first().at(0).toDouble(), r.first().at(1).toDouble(), r.first().at(2).toDouble()};
    }

    // savePayment fills saved with the entry number it wrote. If the save fails, the EXPECT
    // records the failure with the library's message but the test goes on, and the returned number
    // is whatever saved holds.
    qint32 save(const PaymentEntry& e)
    {
        SavedPayment saved;
        const Outcome o = savePayment(db(), e, period(), rights(), nullptr, &saved);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return saved.entryNo;
    }

    // The bank voucher default cheque is "100001". Callers pass {} for a cash voucher, so no
    // cheque number is stored.
    qint32 pay(const QString& account, const QString& party, const QString& amount, const QString& number,
               const QString& cheque = QStringLiteral("100001"))
    {
        return save(test::voucherEntry(PayKind, account, party, amount, number, cheque));
    }

    // Receipts default to cheque "200001", so bank payment and bank receipt rows can be told
    // apart.
    qint32 receive(const QString& account, const QString& party, const QString& amount, const QString& number,
                   const QString& cheque = QStringLiteral("200001"))
    {
        return save(test::voucherEntry(RecKind, account, party, amount, number, cheque));
    }

    // The next voucher number of a series.
    QString next(const QString& series) const { return QString::number(proposedVoucherNumber(db(), series)); }

    // Loads the stored voucher under the given kind, applies change to a copy of its entry, and
    // saves with the loaded record as the base. ASSERT_TRUE in a void helper returns early when
    // the voucher cannot be loaded.
    void edit(qint32 entryNo, const QString& kind, const std::function<void(PaymentEntry&)>& change)
    {
        // The kind must match the series the voucher is stored under. A receipt turned into a
        // contra must later be loaded as PayKind.
        auto loaded = loadPayment(db(), entryNo, kind);
        ASSERT_TRUE(loaded);
        PaymentEntry e = loaded->entry;
        change(e);
        const Outcome o = savePayment(db(), e, period(), rights(), &*loaded);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
    }

    // deletePayment takes a listed row, not an entry number, so the voucher is found by listing
    // its kind and matching entryNo.
    void remove(qint32 entryNo, const QString& kind)
    {
        PaymentSearch s;
        s.kind = kind;
        QList<ListedPayment> rows;
        ASSERT_TRUE(searchPayments(db(), s, &rows).ok());
        for (const ListedPayment& r : rows) {
            if (r.entryNo == entryNo) {
                const Outcome o = deletePayment(db(), r, rights());
                EXPECT_TRUE(o.ok()) << o.message.toStdString();
                return;
            }
        }
        // Reached only when no listed row carries the entry number, for example when the kind
        // given does not match the stored one.
        ADD_FAILURE() << "entry " << entryNo << " not listed";
    }

    // Every journal voucher saved through this helper is dated 2026-07-01. A null editing pointer
    // means a new voucher; a loaded one makes it an edit save.
    Outcome journal(const QString& number, const QList<JournalLine>& lines, LoadedJournal* editing = nullptr)
    {
        return saveJournal(db(), {number, QDate(2026, 7, 1), lines}, period(), rights(), editing);
    }

    // Declared before a, because a's initializer reads the session.
    test::TestSession session;
    test::VoucherAccounts a;
};

// JournalLine holds account, credit, debit and narration in that order. A credit line has debit
// "0" and a debit line has credit "0", so each line fills exactly one side.
JournalLine credit(const QString& account, const QString& amount, const QString& narration = QStringLiteral("By adjustment"))
{
    return {account, amount, QStringLiteral("0"), narration};
}

JournalLine debit(const QString& account, const QString& amount, const QString& narration = QStringLiteral("To adjustment"))
{
    return {account, QStringLiteral("0"), amount, narration};
}

const QString Sbi = QStringLiteral("STATE BANK");
const QString Hdfc = QStringLiteral("HDFC BANK");
const QString Cash = QStringLiteral("CASH");
const QString Asha = QStringLiteral("ASHA TEXTILES");
const QString Bharat = QStringLiteral("BHARAT SYNTHETICS");
const QString Chetan = QStringLiteral("CHETAN FABRICS");

// A named step run on the shared fixture. The name is shown through SCOPED_TRACE when a later
// check fails.
struct Sequence {
    const char* name;
    std::function<void(Posting&)> run;
};

TEST_F(Posting, EveryLedgerAgreesWithItsLiveRowsAfterEachSequence)
{
    // The sequences run in order on one database. Each starts from the balances the earlier ones
    // left, so edits and deletes meet ledgers that already carry other vouchers.
    const Sequence sequences[] = {
        {"payment", [](Posting& t) { t.pay(Sbi, Bharat, QStringLiteral("1500"), t.next(PayKind)); }},
        {"receipt in cash", [](Posting& t) { t.receive(Cash, Asha, QStringLiteral("1000"), t.next(RecKind), {}); }},
        {"contra", [](Posting& t) { t.pay(Cash, Sbi, QStringLiteral("5000"), t.next(PayKind), {}); }},
        {"cancelled cheque", [](Posting& t) { t.pay(Sbi, QStringLiteral("CANCEL CHEQUE"), QStringLiteral("0"), t.next(PayKind)); }},
        {"receipt edited 1000 to 1200",
         [](Posting& t) {
             // The receipt is saved at 1000 and edited to 1200, so the ledgers must take only the
             // net 1200 once the step ends.
             const qint32 n = t.receive(Hdfc, Asha, QStringLiteral("1000"), t.next(RecKind));
             t.edit(n, RecKind, [](PaymentEntry& e) { e.amount = QStringLiteral("1200"); });
         }},
        {"payment edited to another bank and party",
         [](Posting& t) {
             // The edit moves both sides of the voucher. The Sbi and Bharat postings must be taken
             // back and Hdfc and Chetan posted instead.
             const qint32 n = t.pay(Sbi, Bharat, QStringLiteral("700"), t.next(PayKind));
             t.edit(n, PayKind, [](PaymentEntry& e) {
                 e.account = Hdfc;
                 e.party = Chetan;
             });
         }},
        {"contra edited 5000 to 6000",
         [](Posting& t) {
             const qint32 n = t.pay(Cash, Sbi, QStringLiteral("5000"), t.next(PayKind), {});
             t.edit(n, PayKind, [](PaymentEntry& e) { e.amount = QStringLiteral("6000"); });
         }},
        {"receipt edited into a contra and back",
         [](Posting& t) {
             // Naming the Hdfc bank as the party turns the receipt into a contra, which is why the
             // next number comes from the payments series.
             const qint32 n = t.receive(Sbi, Asha, QStringLiteral("900"), t.next(RecKind));
             // A contra is a payment: it takes a number of the payments.
             t.edit(n, RecKind, [&t](PaymentEntry& e) {
                 e.party = Hdfc;
                 e.voucherNo = t.next(PayKind);
             });
             // The second edit loads under PayKind because the voucher now sits in the payments.
             // Naming Chetan as the party makes it an ordinary voucher again, with another payment
             // number.
             t.edit(n, PayKind, [&t](PaymentEntry& e) {
                 e.party = Chetan;
                 e.voucherNo = t.next(PayKind);
             });
         }},
        {"payment, receipt and contra deleted",
         [](Posting& t) {
             // Three kinds are deleted in the order they were saved. The balances check proves
             // each deletion takes back exactly its own postings.
             const qint32 p = t.pay(Sbi, Bharat, QStringLiteral("500"), t.next(PayKind));
             const qint32 r = t.receive(Cash, Asha, QStringLiteral("250.75"), t.next(RecKind), {});
             const qint32 c = t.pay(Sbi, Cash, QStringLiteral("2000"), t.next(PayKind));
             t.remove(p, PayKind);
             t.remove(r, RecKind);
             t.remove(c, PayKind);
         }},
        {"journal voucher of one line refused",
         [](Posting& t) { EXPECT_FALSE(t.journal(QStringLiteral("1"), {credit(Asha, QStringLiteral("500"))}).ok()); }},
        {"journal voucher of two lines",
         [](Posting& t) {
             // A balanced pair of 1000 credit and 1000 debit. The earlier one-line case was
             // refused and posted nothing, so number 2 is free.
             EXPECT_TRUE(t.journal(QStringLiteral("2"), {credit(Asha, QStringLiteral("1000")), debit(Chetan, QStringLiteral("1000"))}).ok());
         }},
        {"journal voucher of three lines",
         [](Posting& t) {
             EXPECT_TRUE(t.journal(QStringLiteral("3"), {credit(Asha, QStringLiteral("100.1")), credit(Bharat, QStringLiteral("200.2")),
                                                         debit(Chetan, QStringLiteral("300.3"))})
                             .ok());
         }},
        {"journal voucher edited, saved again unchanged, then deleted",
         [](Posting& t) {
             // The sequence that follows is: save number 4 at 400, load it, edit it to three
             // lines, save the original lines again against the same loaded record, then delete.
             ASSERT_TRUE(t.journal(QStringLiteral("4"), {credit(Asha, QStringLiteral("400")), debit(Cash, QStringLiteral("400"))}).ok());
             auto loaded = loadJournal(t.db(), 4);
             ASSERT_TRUE(loaded);
             ASSERT_TRUE(t.journal(QStringLiteral("4"),
                                   {credit(Asha, QStringLiteral("450")), debit(Cash, QStringLiteral("300")), debit(Sbi, QStringLiteral("150"))},
                                   &*loaded)
                             .ok());
             // Passes loaded->lines back, the lines as first saved, so the voucher returns to its
             // two-line form before the deletion.
             ASSERT_TRUE(t.journal(QStringLiteral("4"), loaded->lines, &*loaded).ok());
             EXPECT_TRUE(deleteJournal(t.db(), *loaded, t.rights()).ok());
         }},
        {"a busy day of every kind",
         [](Posting& t) {
             // Mixes a bank payment, a bank receipt, a bank-to-cash contra, a journal voucher, an
             // edit to 7999.99 and a cash receipt, so paise amounts and every posting path meet on
             // the same ledgers.
             t.pay(Sbi, Bharat, QStringLiteral("12500"), t.next(PayKind));
             const qint32 r = t.receive(Hdfc, Asha, QStringLiteral("8000"), t.next(RecKind));
             t.pay(Hdfc, Cash, QStringLiteral("3000"), t.next(PayKind));
             ASSERT_TRUE(t.journal(QStringLiteral("9"), {debit(Bharat, QStringLiteral("75")), credit(Chetan, QStringLiteral("75"))}).ok());
             t.edit(r, RecKind, [](PaymentEntry& e) { e.amount = QStringLiteral("7999.99"); });
             t.receive(Cash, Chetan, QStringLiteral("10"), t.next(RecKind), {});
         }},
    };
    // The check runs after every sequence, not only at the end, so a mismatch is traced to the
    // step that caused it.
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        s.run(*this);
        test::expectBalancesMatchRows(db());
    }
}

// With bank figures b and party figures p taken first, a 1500 payment must leave Sbi Opcre at
// b.opcre - 1500 and BalCl at b.balCl - 1500 with Opdeb untouched, and Bharat Opdeb and BalCl each
// 1500 higher.
TEST_F(Posting, APaymentCreditsTheBankAndDebitsTheParty)
{
    const Balances bank = balances(a.sbi);
    const Balances party = balances(a.bharat);
    const qint32 n = pay(Sbi, Bharat, QStringLiteral("1500"), QStringLiteral("7"));
    EXPECT_NEAR(balances(a.sbi).opcre, bank.opcre - 1500, 1e-9);
    EXPECT_NEAR(balances(a.sbi).balCl, bank.balCl - 1500, 1e-9);
    EXPECT_NEAR(balances(a.sbi).opdeb, bank.opdeb, 1e-9);
    EXPECT_NEAR(balances(a.bharat).opdeb, party.opdeb + 1500, 1e-9);
    EXPECT_NEAR(balances(a.bharat).balCl, party.balCl + 1500, 1e-9);
    // The main row and its mirror row.
    const auto rows = data::rows(db(),
                                 QStringLiteral("SELECT EntTy, COALESCE(RecTy, '-'), AccCd, PtyCd, VouNo, EType, CheNo, Amont, "
                                                "EntDt IS NULL, Con, Reftxt1 FROM TPayRec WHERE EntNo = ? ORDER BY EntTy"),
                                 {n});
    ASSERT_EQ(rows.size(), 2);
    // The main row has EntTy and RecTy "PAY", account Sbi and party Bharat, and a date. The mirror
    // row swaps account and party, has EntTy "REC", a null RecTy (read as "-") and a null EntDt.
    // Both carry VouNo 7, EType "B" and the cheque.
    EXPECT_EQ(rows[0], (QVariantList{"PAY", "PAY", a.sbi, a.bharat, 7, "B", "100001", 1500.0, 0, 0, ""}));
    EXPECT_EQ(rows[1], (QVariantList{"REC", "-", a.bharat, a.sbi, 7, "B", "100001", 1500.0, 1, 0, ""}));
}

// A cash receipt of 1000 puts +1000 on the cash Opdeb and -1000 on Asha's Opcre. Credits appear as
// negative Opcre figures.
TEST_F(Posting, ACashReceiptDebitsTheCashAccountAndStoresCash)
{
    const qint32 n = receive(Cash, Asha, QStringLiteral("1000"), QStringLiteral("1"), {});
    EXPECT_NEAR(balances(a.cash).opdeb, 1000, 1e-9);
    EXPECT_NEAR(balances(a.asha).opcre, -1000, 1e-9);
    // Both rows of a cash voucher carry CheNo 'Cash' and EType 'C'.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE EntNo = ? AND CheNo = 'Cash' AND EType = 'C'"), {n}), 2);
    // The receipt's mirror row, the one with a null RecTy, is stored with EntTy PAY.
    EXPECT_EQ(value(db(), QStringLiteral("SELECT EntTy FROM TPayRec WHERE EntNo = ? AND RecTy IS NULL"), {n}).toString(), PayKind);
}

TEST_F(Posting, AContraIsTwoLegsWithOneContraNumberPostedOnce)
{
    // Cash paid into Sbi is a contra: two rows under two consecutive entry numbers, both with Con
    // = 1.
    const qint32 n = pay(Cash, Sbi, QStringLiteral("5000"), QStringLiteral("1"), {});
    const auto rows = data::rows(db(),
                                 QStringLiteral("SELECT EntNo, EntTy, COALESCE(RecTy, '-'), AccCd, PtyCd, Con FROM TPayRec ORDER BY EntNo"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QVariantList{n, "PAY", "PAY", a.cash, a.sbi, 1}));
    EXPECT_EQ(rows[1], (QVariantList{n + 1, "REC", "-", a.sbi, a.cash, 1}));
    // Posted once: cash BalCl is -5000 and Sbi's is +5000, not doubled by the second leg.
    EXPECT_NEAR(balances(a.cash).balCl, -5000, 1e-9);
    EXPECT_NEAR(balances(a.sbi).balCl, 5000, 1e-9);

    // Edited: both legs written again as a new contra, the first keeping its
    // entry number, the second taking the next one.
    edit(n, PayKind, [](PaymentEntry& e) { e.amount = QStringLiteral("6000"); });
    // Still two rows after the edit, so the old legs were removed and not left beside the new
    // ones.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE EntNo = ? AND EntTy = 'PAY' AND Con = 1"), {n}), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE EntNo = ? AND EntTy = 'REC' AND Con = 1"), {n + 1}), 1);
    EXPECT_NEAR(balances(a.cash).balCl, -6000, 1e-9);
    EXPECT_NEAR(balances(a.sbi).balCl, 6000, 1e-9);
}

// Here 1000 becomes 1200, so only the difference of 200 moves: +200 on Sbi Opdeb and -200 on Asha
// Opcre, while the other figures stay.
TEST_F(Posting, EditingAReceiptMovesOnlyTheDifference)
{
    const qint32 n = receive(Sbi, Asha, QStringLiteral("1000"), QStringLiteral("1"));
    const Balances bank = balances(a.sbi);
    const Balances party = balances(a.asha);
    edit(n, RecKind, [](PaymentEntry& e) { e.amount = QStringLiteral("1200"); });
    EXPECT_NEAR(balances(a.sbi).opdeb, bank.opdeb + 200, 1e-9);
    EXPECT_NEAR(balances(a.sbi).opcre, bank.opcre, 1e-9);
    EXPECT_NEAR(balances(a.asha).opcre, party.opcre - 200, 1e-9);
    EXPECT_NEAR(balances(a.asha).opdeb, party.opdeb, 1e-9);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE EntNo = ?"), {n}), 2);
}

TEST_F(Posting, TwoLineJournalVoucherIsOnePairNamingTheOtherAccount)
{
    // The number is typed as "0012". The jv column stores it as 12, while CheNo keeps the text as
    // typed.
    ASSERT_TRUE(journal(QStringLiteral("0012"), {credit(Asha, QStringLiteral("1000"), QStringLiteral("From Asha")),
                                                 debit(Chetan, QStringLiteral("1000"), QStringLiteral("To Chetan"))})
                    .ok());
    const auto rows = data::rows(db(), QStringLiteral("SELECT EntNo, AccCd, PtyCd, EntTy, RecTy, Amont, jv, jv1, Descr, "
                                                      "CheNo, EType, VouNo FROM TPayRec ORDER BY AccCd"));
    ASSERT_EQ(rows.size(), 2);
    // Rows are ordered by AccCd. Asha's credit row is PAY with RecTy "PAY" and names Chetan as
    // party. Its Descr is the other line's narration, "To Chetan". Both rows share entry 1 and
    // pair number jv1 1, with EType "JV" and VouNo 0.
    EXPECT_EQ(rows[0], (QVariantList{1, a.asha, a.chetan, "PAY", "PAY", 1000.0, 12, 1.0, "To Chetan", "J.V. 0012", "JV", 0}));
    // Chetan's debit row is REC with a blank RecTy and takes Asha's narration, "From Asha".
    EXPECT_EQ(rows[1], (QVariantList{1, a.chetan, a.asha, "REC", " ", 1000.0, 12, 1.0, "From Asha", "J.V. 0012", "JV", 0}));
    EXPECT_NEAR(balances(a.asha).opcre, -1000, 1e-9);
    // The debit lands as +1000 on Chetan's Opcre, the same column a credit lowers.
    EXPECT_NEAR(balances(a.chetan).opcre, 1000, 1e-9);
    EXPECT_NEAR(balances(a.chetan).opdeb, 0, 1e-9); // journal vouchers never touch Opdeb
}

TEST_F(Posting, ThreeLineJournalVoucherPairsEachLineWithThePseudoAccount)
{
    ASSERT_TRUE(journal(QStringLiteral("3"), {credit(Asha, QStringLiteral("100.1")), credit(Bharat, QStringLiteral("200.2")),
                                              debit(Chetan, QStringLiteral("300.3"))})
                    .ok());
    // With three lines no line has a single counterpart, so each line forms its own pair with
    // account code -1. That makes three entry numbers, 1 to 3, and six rows.
    const auto rows = data::rows(db(), QStringLiteral("SELECT EntNo, EntTy, AccCd, PtyCd, jv1, Amont FROM TPayRec ORDER BY EntNo, EntTy"));
    ASSERT_EQ(rows.size(), 6);
    // A credited account stands as the PAY row's AccCd and as the REC row's PtyCd, with -1 on the
    // other side.
    EXPECT_EQ(rows[0], (QVariantList{1, "PAY", a.asha, -1, 1.0, 100.1}));
    EXPECT_EQ(rows[1], (QVariantList{1, "REC", -1, a.asha, 1.0, 100.1}));
    EXPECT_EQ(rows[2], (QVariantList{2, "PAY", a.bharat, -1, 2.0, 200.2}));
    EXPECT_EQ(rows[3], (QVariantList{2, "REC", -1, a.bharat, 2.0, 200.2}));
    // A debited account goes the other way round: PAY has AccCd -1 and PtyCd Chetan, while REC has
    // Chetan as its AccCd.
    EXPECT_EQ(rows[4], (QVariantList{3, "PAY", -1, a.chetan, 3.0, 300.3}));
    EXPECT_EQ(rows[5], (QVariantList{3, "REC", a.chetan, -1, 3.0, 300.3}));
}

TEST_F(Posting, JournalVouchersThatDoNotBalanceAreRefusedBeforeAnythingIsWritten)
{
    // The messages are compared letter for letter, so they must match the library's texts exactly,
    // spelling included.
    const QString unequal = QStringLiteral("Please Checked the Cr/Dr  Amount!....");
    const QString oneSide = QStringLiteral("Please Give Each Line One Amount, Credit Or Debit !....");
    const struct {
        const char* name;
        QList<JournalLine> lines;
        QString message;
    } cases[] = {
        {"one credit line", {credit(Asha, QStringLiteral("500"))}, unequal},
        {"one debit line", {debit(Asha, QStringLiteral("500"))}, unequal},
        {"two credit lines", {credit(Asha, QStringLiteral("500")), credit(Chetan, QStringLiteral("500"))}, unequal},
        {"debits above credits", {credit(Asha, QStringLiteral("500")), debit(Chetan, QStringLiteral("501"))}, unequal},
        {"a line on both sides", {{Asha, QStringLiteral("500"), QStringLiteral("500"), {}}, debit(Chetan, QStringLiteral("500"))}, oneSide},
        {"a line without amount", {credit(Asha, QStringLiteral("500")), debit(Chetan, QStringLiteral("500")), credit(Bharat, QStringLiteral("0"))}, oneSide},
        {"no line", {}, QStringLiteral("Please Given Party Deatail !....")},
        {"an account twice", {credit(Asha, QStringLiteral("500")), debit(Asha, QStringLiteral("500"))}, QStringLiteral("Party isn't given Duplicate !....")},
        {"the pseudo-account", {credit(QStringLiteral("Journal Vovchar"), QStringLiteral("500")), debit(Asha, QStringLiteral("500"))},
         QStringLiteral("Debit Party is Invalid !...")},
        {"an unknown debited account", {credit(Asha, QStringLiteral("500")), debit(QStringLiteral("NOBODY"), QStringLiteral("500"))},
         QStringLiteral("Credit Party is Invalid !...")},
        // Amounts the boxes cannot hold, pasted or computed.
        {"an amount that overflows", {credit(Asha, QStringLiteral("1e999")), debit(Chetan, QStringLiteral("1e999"))},
         QStringLiteral("Credit must be a number from 0 to 999999999.99.")},
        {"an amount past twelve digits",
         {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("1e308"))},
         QStringLiteral("Debit must be a number from 0 to 999999999.99.")},
        // What the books and the register can state.
        {"an amount past what the prints state",
         {credit(Asha, QStringLiteral("1000000000")), debit(Chetan, QStringLiteral("1000000000"))},
         QStringLiteral("Credit must be a number from 0 to 999999999.99.")},
        // The narration box takes 50 characters.
        {"a narration past 50 characters",
         {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"), QString(51, QLatin1Char('n')))},
         QStringLiteral("A narration takes at most 50 characters.")},
    };
    // Every case uses number "1". Since none is written, the number never counts as in use for the
    // next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = journal(QStringLiteral("1"), c.lines);
        EXPECT_FALSE(o.ok());
        EXPECT_EQ(o.message, c.message);
        // After each refusal TPayRec must be empty and no ledger may carry a BalCl or Opcre, so a
        // refused voucher posts nothing.
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 0);
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TMLedgr WHERE BalCl <> 0 OR Opcre <> 0")), 0);
    }
}

// A side's total counts the paise of its lines; past the largest count
// (2^63 - 1 paise, some 92 million lines at the largest amount) it could
// not be told from the other side's, so the line that would pass it is
// refused naming the side, and the total stays as it was.
TEST_F(Posting, AJournalSideTotalPastWhatItsPaiseCountIsRefused)
{
    // units() is the line's amount in paise. One such line is the step the total grows by.
    PrintedSum line;
    line += LargestPrintedAmount;
    // A total as the lines before it made it, within a few thousand lines
    // of the end of the count.
    const qint64 left = 3000 * line.units() + 12345;
    PrintedSum total;
    // The total is built from a double, and near 2^63 a double cannot hold every paise. The start
    // is rounded, so the expected count is worked out from start and not from left.
    total += double(std::numeric_limits<qint64>::max() - left) / 100;
    const qint64 start = total.units();
    ASSERT_GT(start, std::numeric_limits<qint64>::max() - left - 2048) << "a double's step at 2^63 paise";
    qint64 taken = 0;
    std::optional<QString> refused;
    // Adds the same line until addToSideTotal answers with a message. Each accepted line raises
    // taken by one.
    while (!(refused = addToSideTotal(total, line, QStringLiteral("Debit")))) {
        ++taken;
        // With room for about 3000 lines, reaching 10000 means the refusal never came.
        ASSERT_LT(taken, 10000) << "the total ran on past its count";
    }
    EXPECT_EQ(*refused, QStringLiteral("The Debit total of this voucher is too large: enter it as more than one voucher."));
    // The refusal must come on the first line that would pass the maximum. For example, with room
    // for 2.5 lines, 2 are taken and the third is refused.
    EXPECT_EQ(taken, (std::numeric_limits<qint64>::max() - start) / line.units());
    EXPECT_EQ(total.units(), start + taken * line.units()) << "the refused line not added";
    // Still positive, so the total did not wrap past the maximum into negatives.
    EXPECT_GT(total.units(), 0);

}

// An amount that is no number is refused as no amount; one the receipt,
// the advice and the cheque cannot state in words (which name rupees up to
// 99,99,99,999) is refused naming the figure.
TEST_F(Posting, APaymentOfAnAmountTheBoxCannotHoldIsRefused)
{
    // Non-numbers such as 1e999, which overflows to infinity, and negative amounts get this
    // message.
    const QString noAmount = QStringLiteral("Please Given The Amount !....");
    const QString past = QStringLiteral("Amount must be a number from 0 to 999999999.99.");
    const struct {
        const char* amount;
        QString message;
    } cases[] = {
        {"1e999", noAmount},    {"-1e999", noAmount}, {"-5", noAmount},           {"1000000000", past},
        {"99999999999", past}, {"1e308", past},      {"1000000000000", past},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Outcome o = savePayment(
            db(), test::voucherEntry(PayKind, Cash, Asha, QString::fromLatin1(c.amount), next(PayKind), {}), period(),
            rights(), nullptr, nullptr);
        // The outcome names the amount field as well as the message.
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.field, field::Amount);
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 0);
    }
    // The largest amount is accepted and read back equal to 999999999.99 as a double, so the upper
    // bound is inclusive.
    pay(Sbi, Asha, QStringLiteral("999999999.99"), next(PayKind));
    EXPECT_EQ(value(db(), QStringLiteral("SELECT Amont FROM TPayRec WHERE RecTy = 'PAY'")).toDouble(), 999999999.99);
}

// What the payment screen does not take, by its tabs, its account lists,
// its key filter and the widths of its boxes, is refused by a new save and
// by an edit save alike, and nothing is written.
TEST_F(Posting, APaymentItsScreenCannotTakeIsRefusedNewOrEdited)
{
    // Each case is tried twice: as a new payment and as an edit of this stored one.
    const qint32 stored = pay(Sbi, Asha, QStringLiteral("1500"), QStringLiteral("1"));
    const QString invalidAccount = QStringLiteral("Invalid Bank/Cash Name !.....");
    const struct {
        const char* name;
        std::function<void(PaymentEntry&)> change;
        QString message;
    } cases[] = {
        {"a kind of no tab", [](PaymentEntry& e) { e.kind = QStringLiteral("JNL"); },
         QStringLiteral("The kind of a voucher must be PAY (Payment / Contra) or REC (Receipt).")},
        {"no kind", [](PaymentEntry& e) { e.kind = QString(); },
         QStringLiteral("The kind of a voucher must be PAY (Payment / Contra) or REC (Receipt).")},
        {"an account neither bank nor cash", [](PaymentEntry& e) { e.account = Bharat; }, invalidAccount},
        {"an account of no type", [](PaymentEntry& e) { e.account = QStringLiteral("CANCEL CHEQUE"); }, invalidAccount},
        {"cash chosen with a bank", [](PaymentEntry& e) { e.cash = true; }, invalidAccount},
        {"bank chosen with the cash account", [](PaymentEntry& e) { e.account = Cash; }, invalidAccount},
        {"remarks past 100 characters", [](PaymentEntry& e) { e.remarks = QString(101, QLatin1Char('r')); },
         QStringLiteral("The Remarks takes at most 100 characters.")},
        {"a cheque number past 20 characters", [](PaymentEntry& e) { e.chequeNo = QString(21, QLatin1Char('7')); },
         QStringLiteral("The Cheque No takes at most 20 characters.")},
        {"a cheque number with an apostrophe", [](PaymentEntry& e) { e.chequeNo = QStringLiteral("12'34"); },
         QStringLiteral("The Cheque No cannot hold an apostrophe.")},
        {"a first reference past 35", [](PaymentEntry& e) { e.reference1 = QString(36, QLatin1Char('a')); },
         QStringLiteral("A reference takes at most 35 characters.")},
        {"a second reference past 35", [](PaymentEntry& e) { e.reference2 = QString(36, QLatin1Char('a')); },
         QStringLiteral("A reference takes at most 35 characters.")},
    };
    // The whole table, ordered, so any written, changed or removed row shows up in the comparison.
    const auto rowsNow = [&] {
        return data::rows(db(), QStringLiteral("SELECT * FROM TPayRec ORDER BY EntNo, EntTy"));
    };
    const auto before = rowsNow();
    const Balances bank = balances(a.sbi);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh payment numbered "2", different from the stored voucher 1, so no case is refused
        // for a duplicate number.
        PaymentEntry fresh = test::voucherEntry(PayKind, Sbi, Chetan, QStringLiteral("250"), QStringLiteral("2"));
        c.change(fresh);
        const Outcome o = savePayment(db(), fresh, period(), rights());
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, c.message);

        auto loaded = loadPayment(db(), stored, PayKind);
        ASSERT_TRUE(loaded);
        PaymentEntry edited = loaded->entry;
        c.change(edited);
        // The edit save must refuse with the same message as the new save.
        const Outcome e = savePayment(db(), edited, period(), rights(), &*loaded);
        EXPECT_EQ(e.kind, Outcome::Kind::Refused);
        EXPECT_EQ(e.message, c.message);
        // After both refusals the table equals its earlier state and Sbi's BalCl is unchanged, so
        // the stored voucher was not touched either.
        EXPECT_EQ(rowsNow(), before);
        EXPECT_EQ(balances(a.sbi).balCl, bank.balCl);
    }
    // The widest texts the boxes take are kept.
    PaymentEntry widest = test::voucherEntry(PayKind, Sbi, Chetan, QStringLiteral("250"), QStringLiteral("2"),
                                             QString(20, QLatin1Char('9')));
    widest.remarks = QString(100, QLatin1Char('r'));
    widest.reference1 = QString(35, QLatin1Char('a'));
    widest.reference2 = QString(35, QLatin1Char('b'));
    save(widest);
    widest = test::voucherEntry(RecKind, Cash, Chetan, QStringLiteral("250"), QStringLiteral("1"), {});
    // A lower-case "rec" kind is accepted, as save() expects success.
    widest.kind = QStringLiteral("rec");
    save(widest);
    // Both accepted vouchers must still leave every ledger matching its rows.
    test::expectBalancesMatchRows(db());
}

TEST_F(Posting, AnEditedJournalIsCheckedAsANewOne)
{
    // Journal 7 is stored with a 5 credit and a 5 debit. Each case edits its second line.
    ASSERT_TRUE(journal(QStringLiteral("7"), {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"))}).ok());
    const auto before = data::rows(db(), QStringLiteral("SELECT * FROM TPayRec ORDER BY EntNo, EntTy"));
    const struct {
        const char* name;
        JournalLine second;
        QString message;
    } cases[] = {
        {"a narration past 50 characters", debit(Chetan, QStringLiteral("5"), QString(51, QLatin1Char('n'))),
         QStringLiteral("A narration takes at most 50 characters.")},
        {"an amount past what the prints state", debit(Chetan, QStringLiteral("1000000000")),
         QStringLiteral("Debit must be a number from 0 to 999999999.99.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = loadJournal(db(), 7);
        ASSERT_TRUE(loaded);
        QList<JournalLine> lines = loaded->lines;
        // Only the debit line changes, so each refusal comes from the field under test and not
        // from unequal sides.
        lines[1] = c.second;
        const Outcome o = journal(QStringLiteral("7"), lines, &*loaded);
        EXPECT_EQ(o.message, c.message);
        // The refused edit leaves the stored rows as they were.
        EXPECT_EQ(data::rows(db(), QStringLiteral("SELECT * FROM TPayRec ORDER BY EntNo, EntTy")), before);
    }
}

TEST_F(Posting, JournalChecksOfDateAndNumberComeFirst)
{
    // These lines pass every other check, so each refusal below comes from the date or the number.
    const QList<JournalLine> lines = {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"))};
    ASSERT_TRUE(journal(QStringLiteral("7"), lines).ok());
    const struct {
        const char* name;
        QString number;
        QDate date;
        QString message;
        Outcome::Look look;
    } cases[] = {
        {"after the period", QStringLiteral("8"), QDate(2027, 4, 1), QStringLiteral("Invalid Max Date . . ."), Outcome::Look::Critical},
        {"before the period", QStringLiteral("8"), QDate(2026, 3, 31), QStringLiteral("Invalid Min Date . . ."), Outcome::Look::Critical},
        {"no number", QStringLiteral(""), QDate(2026, 4, 1), QStringLiteral("Please Given J.V. No !...."), Outcome::Look::Information},
        {"number 0", QStringLiteral("0"), QDate(2027, 3, 31), QStringLiteral("Please Given J.V. No !...."), Outcome::Look::Information},
        {"number in use", QStringLiteral("7"), QDate(2026, 5, 1), QStringLiteral("J.V. No isn't given duplicate !..."), Outcome::Look::Information},
        // The number box takes four digits.
        {"a number past four digits", QStringLiteral("10000"), QDate(2026, 5, 1),
         QStringLiteral("The J.V. No takes at most 4 characters."), Outcome::Look::Exclamation},
        {"four digits behind a zero", QStringLiteral("00012"), QDate(2026, 5, 1),
         QStringLiteral("The J.V. No takes at most 4 characters."), Outcome::Look::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = saveJournal(db(), {c.number, c.date, lines}, period(), rights());
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.look, c.look);
    }
    // None of the refused saves took a number, so the next proposal is still 7 + 1.
    EXPECT_EQ(proposedJournalNumber(db()), 8);
    EXPECT_TRUE(saveJournal(db(), {QStringLiteral("8"), QDate(2027, 3, 31), lines}, period(), rights()).ok());
}

TEST_F(Posting, NumbersRunPerSeriesAndAContraBelongsToThePayments)
{
    // An empty series proposes 1. After voucher 7 it proposes 8, one past the highest number, not
    // a count of vouchers.
    EXPECT_EQ(proposedVoucherNumber(db(), PayKind), 1);
    pay(Sbi, Bharat, QStringLiteral("10"), QStringLiteral("7"));
    EXPECT_EQ(proposedVoucherNumber(db(), PayKind), 8);
    EXPECT_EQ(proposedVoucherNumber(db(), RecKind), 1);
    // A contra typed in the receipt tab is a payment: it takes the payment
    // series' number and leaves the receipts' alone.
    PaymentEntry contra = test::voucherEntry(RecKind, Sbi, Hdfc, QStringLiteral("50"), QStringLiteral("8"));
    EXPECT_EQ(seriesOf(db(), contra), PayKind);
    save(contra);
    EXPECT_EQ(proposedVoucherNumber(db(), PayKind), 9);
    EXPECT_EQ(proposedVoucherNumber(db(), RecKind), 1);
    // Journal vouchers have their own series.
    ASSERT_TRUE(journal(QStringLiteral("8"), {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"))}).ok());
    EXPECT_EQ(proposedVoucherNumber(db(), PayKind), 9);
    EXPECT_EQ(proposedJournalNumber(db()), 9);
    // Payment number 9 is still free, since the journal's numbers are a separate series.
    EXPECT_TRUE(checkPayment(db(), test::voucherEntry(PayKind, Sbi, Asha, QStringLiteral("5"), QStringLiteral("9")), period()).ok());
}

TEST_F(Posting, EntryNumbersAreWholeNumbersBeyondSixteenBits)
{
    // A raw row with entry number 40000, past 16 bits, is inserted before any voucher exists.
    data::exec(db(), QStringLiteral("INSERT INTO TPayRec (EntNo, AccCd, PtyCd, EntTy, TrnDt) VALUES (40000, 11, 20, 'X', '2026-04-01')"));
    const qint32 n = pay(Sbi, Bharat, QStringLiteral("10"), QStringLiteral("1"));
    // The next entry number follows the highest one stored, here 40000 + 1.
    EXPECT_EQ(n, 40001);
    auto loaded = loadPayment(db(), n, PayKind);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->entryNo, 40001);
    // A bank ledger whose code is past 16 bits must also take its posting.
    data::exec(db(), QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, Ltype) VALUES (70000, 'UNION BANK', 'B')"));
    pay(QStringLiteral("UNION BANK"), Asha, QStringLiteral("10"), QStringLiteral("2"));
    EXPECT_NEAR(value(db(), QStringLiteral("SELECT BalCl FROM TMLedgr WHERE ledcd = 70000")).toDouble(), -10, 1e-9);
}

TEST_F(Posting, AVoucherChangedByAnotherUserIsNeitherSavedNorDeleted)
{
    const qint32 n = receive(Sbi, Asha, QStringLiteral("1000"), QStringLiteral("1"));
    // Both copies are loaded from the same stored state, as two users would load it.
    auto mine = loadPayment(db(), n, RecKind);
    auto theirs = loadPayment(db(), n, RecKind);
    PaymentEntry e = theirs->entry;
    e.amount = QStringLiteral("1100");
    // Their edit, to 1100, is saved first.
    ASSERT_TRUE(savePayment(db(), e, period(), rights(), &*theirs).ok());

    PaymentEntry my = mine->entry;
    my.amount = QStringLiteral("5000");
    // Mine still holds the pre-1100 state, so the save must be refused and the stored amount stays
    // 1100.
    const Outcome o = savePayment(db(), my, period(), rights(), &*mine);
    EXPECT_EQ(o.kind, Outcome::Kind::ChangedByOther);
    EXPECT_NEAR(value(db(), QStringLiteral("SELECT Amont FROM TPayRec WHERE EntNo = ? AND RecTy = 'REC'"), {n}).toDouble(), 1100, 1e-9);

    PaymentSearch s;
    s.kind = RecKind;
    QList<ListedPayment> listed;
    // The listing is taken before the next change, so its row is out of date by the time delete
    // runs.
    ASSERT_TRUE(searchPayments(db(), s, &listed).ok());
    ASSERT_TRUE(savePayment(db(), my, period(), rights(), &*theirs).ok()); // changed again after the listing
    EXPECT_EQ(deletePayment(db(), listed.first(), rights()).kind, Outcome::Kind::ChangedByOther);
    // The refused delete leaves both rows of the receipt in place.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE EntNo = ?"), {n}), 2);
    test::expectBalancesMatchRows(db());

    // Saves journal 5 and returns it as loaded. The dereference relies on the load finding it.
    auto loadedJv = [&] {
        EXPECT_TRUE(journal(QStringLiteral("5"), {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"))}).ok());
        return *loadJournal(db(), 5);
    };
    LoadedJournal jvMine = loadedJv();
    // A copy of the same loaded journal, standing for the other user.
    LoadedJournal jvTheirs = jvMine;
    ASSERT_TRUE(journal(QStringLiteral("5"), {credit(Asha, QStringLiteral("6")), debit(Chetan, QStringLiteral("6"))}, &jvTheirs).ok());
    // The copy that lost the race is refused for both edit and delete.
    EXPECT_EQ(journal(QStringLiteral("5"), {credit(Asha, QStringLiteral("9")), debit(Chetan, QStringLiteral("9"))}, &jvMine).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteJournal(db(), jvMine, rights()).kind, Outcome::Kind::ChangedByOther);
    test::expectBalancesMatchRows(db());
}

TEST_F(Posting, RightsAreTestedWhenTheActionRuns)
{
    const qint32 n = receive(Sbi, Asha, QStringLiteral("1000"), QStringLiteral("1"));
    auto loaded = loadPayment(db(), n, RecKind);
    PaymentSearch s;
    s.kind = RecKind;
    QList<ListedPayment> listed;
    ASSERT_TRUE(searchPayments(db(), s, &listed).ok());
    ASSERT_TRUE(journal(QStringLiteral("1"), {credit(Asha, QStringLiteral("5")), debit(Chetan, QStringLiteral("5"))}).ok());
    auto jv = loadJournal(db(), 1);

    // The narrower rights go to each call directly. The granted entries are passed as written,
    // without reading their prefixes.
    const QVector<RightEntry> viewOnly = {{QStringLiteral(" 6Account Master"), QStringLiteral("No")}};
    const QVector<RightEntry> none = {{QStringLiteral(" 0Packing"), QStringLiteral("Yes")}};
    const PaymentEntry fresh = test::voucherEntry(PayKind, Sbi, Bharat, QStringLiteral("5"), QStringLiteral("1"));

    // With the none rights a new payment is refused with this message, and a journal save is
    // refused with the "Access Denied" title.
    EXPECT_EQ(savePayment(db(), fresh, period(), none).message, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(saveJournal(db(), {QStringLiteral("2"), QDate(2026, 7, 1), jv->lines}, period(), none).title,
              QStringLiteral("Access Denied"));
    // The viewOnly rights still allow a new payment.
    EXPECT_TRUE(savePayment(db(), fresh, period(), viewOnly).ok());

    const QString noRight = QStringLiteral(" Not Authorized for Edit or Delete ");
    // With the same rights every edit and every delete, of a payment or a journal, is refused.
    EXPECT_EQ(savePayment(db(), loaded->entry, period(), viewOnly, &*loaded).message, noRight);
    EXPECT_EQ(deletePayment(db(), listed.first(), viewOnly).message, noRight);
    EXPECT_EQ(saveJournal(db(), {QStringLiteral("1"), QDate(2026, 7, 1), jv->lines}, period(), viewOnly, &*jv).message, noRight);
    EXPECT_EQ(deleteJournal(db(), *jv, viewOnly).message, noRight);
    // Six rows: the receipt's two, the journal's two and the new payment's two. None of the
    // refused calls removed a row.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 6);
}

TEST_F(Posting, AFailurePartWayLeavesNeitherRowsNorPostings)
{
    // The mirror row cannot be written: the main row and its posting are
    // taken back with it.
    data::exec(db(), QStringLiteral("CREATE TRIGGER no_mirror BEFORE INSERT ON TPayRec WHEN NEW.RecTy IS NULL "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The trigger aborts on the mirror row, after the main row was inserted. savePayment must
    // throw Error and take the main row and its posting back.
    EXPECT_THROW(savePayment(db(), test::voucherEntry(PayKind, Sbi, Bharat, QStringLiteral("1500"), QStringLiteral("1")),
                             period(), rights()),
                 Error);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TMLedgr WHERE BalCl <> 0")), 0);
    // The failed save leaves no transaction open on the connection.
    EXPECT_FALSE(data::Transaction::isOpen(db()));
}

TEST_F(Posting, ACallerMayHoldOneTransactionOverManyVouchers)
{
    {
        // The outer transaction spans all 20 saves. Each save must work inside the caller's
        // transaction rather than fail or commit on its own.
        data::Transaction batch(db());
        for (int i = 1; i <= 20; ++i) {
            pay(Sbi, Bharat, QStringLiteral("10"), QString::number(i));
        }
        batch.commit();
    }
    // 20 payments of two rows each gives 40 rows, all kept by the single commit.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM TPayRec")), 40);
    test::expectBalancesMatchRows(db());
}

} // namespace

namespace {

// The remarks, which the remarks list offers again, are stored as they
// print: typed or pasted with a blank, tab or line end.
TEST_F(Posting, TheRemarksAreStoredWithoutOuterBlanks)
{
    // Blanks, tabs and line ends on either side of the word.
    const char* given[] = {"ADVANCE", " ADVANCE", "ADVANCE ", "ADVANCE\t", "\r\nADVANCE", "ADVANCE\n"};
    int number = 40;
    for (const char* remarks : given) {
        SCOPED_TRACE(remarks);
        // Numbers start at 41 so each save is a new voucher.
        PaymentEntry e = test::voucherEntry(PayKind, Sbi, Bharat, QStringLiteral("100"), QString::number(++number));
        e.remarks = QString::fromLatin1(remarks);
        const qint32 n = save(e);
        // The payment row's Descr holds the remarks with the outer blanks removed.
        EXPECT_EQ(value(db(), QStringLiteral("SELECT Descr FROM TPayRec WHERE EntNo = ? AND EntTy = 'PAY'"), {n}),
                  QStringLiteral("ADVANCE"));
    }
    // All six forms are stored as one text, so the remarks list offers it once.
    EXPECT_EQ(remarksUsed(db()), QStringList{QStringLiteral("ADVANCE")});
}

// An older build stored an account's name with a blank, tab or line end
// beside the same name without one, and another only with a blank after
// it: the voucher screens' account lists offer each name once, as it
// prints, and the name taken finds its account and the vouchers of every
// account that prints as it.
TEST_F(Posting, AccountListsOfferANameOnceAsItPrints)
{
    // Ledgers 23 to 26 add Chetan with a trailing blank, with a trailing tab, and in lower case
    // with a leading blank, and ZED MILLS stored only with a trailing blank.
    test::addLedger(db(), 23, Chetan + QLatin1Char(' '), QStringLiteral("PC"), 2);
    test::addLedger(db(), 24, Chetan + QLatin1Char('\t'), QStringLiteral("PC"), 2);
    test::addLedger(db(), 25, QLatin1Char(' ') + Chetan.toLower(), QStringLiteral("PC"), 2);
    test::addLedger(db(), 26, QStringLiteral("ZED MILLS "), QStringLiteral("PC"), 2);
    const qint32 first = pay(Sbi, Chetan, QStringLiteral("100"), QStringLiteral("61"));
    const qint32 second = pay(Sbi, Chetan, QStringLiteral("200"), QStringLiteral("62"));
    const qint32 third = pay(Sbi, QStringLiteral("ZED MILLS"), QStringLiteral("300"), QStringLiteral("63"));
    // The second voucher's party is moved to ledger 24, the tab form, so the party search must
    // reach vouchers of another ledger that prints as Chetan.
    data::exec(db(), QStringLiteral("UPDATE TPayRec SET PtyCd = 24 WHERE EntNo = ? AND PtyCd = ?"), {second, a.chetan});
    const struct {
        const char* list;
        std::function<QStringList()> offered;
    } cases[] = {
        {"payment parties", [&] { return partyNames(db(), PayKind); }},
        {"receipt parties", [&] { return partyNames(db(), RecKind); }},
        {"accounts", [&] { return accountNames(db()); }},
        {"parties with vouchers", [&] { return partiesWithVouchers(db(), PayKind); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Each list must hold Chetan and ZED MILLS once each, in their printed form.
        test::expectOfferedOnceAsTheyPrint(c.offered(), {Chetan, QStringLiteral("ZED MILLS")});
    }
    // The name finds the ledger stored without outer blanks, a.chetan, rather than one of the
    // padded copies.
    const auto chetan = ledgerNamed(db(), Chetan);
    ASSERT_TRUE(chetan);
    EXPECT_EQ(chetan->code, a.chetan) << "the account stored without outer blanks";
    // ZED MILLS exists only with a trailing blank, so that ledger, 26, is the one found.
    const auto zed = ledgerNamed(db(), QStringLiteral("ZED MILLS"));
    ASSERT_TRUE(zed);
    EXPECT_EQ(zed->code, 26);
    const struct {
        QString party;
        QList<qint32> vouchers;
    } searches[] = {{Chetan, {first, second}}, {QStringLiteral("ZED MILLS"), {third}}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.party.toStdString());
        PaymentSearch search;
        search.party = s.party;
        QList<ListedPayment> rows;
        ASSERT_TRUE(searchPayments(db(), search, &rows).ok());
        QList<qint32> found;
        // Only the entry numbers are compared, and they are sorted first so the listing's order
        // does not matter.
        for (const ListedPayment& r : rows) {
            found << r.entryNo;
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, s.vouchers);
    }
}

} // namespace
