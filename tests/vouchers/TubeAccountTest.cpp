// The plastic tube account: entries move the party's tube balance when
// saved, corrected and deleted, each in one transaction, so that the
// balance always equals what the party's entries add up to; heads follow
// their members.

#include "VoucherData.h"
#include "common/Globals.h"
#include "support/TestSession.h"
#include "vouchers/TubeAccount.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::vouchers;

namespace {

// Fixture that each test gets afresh: a test session whose company already holds the voucher
// ledgers. session is declared before a, and members are built in declaration order, so
// session.company() is ready when a's initializer runs; swapping the two fields would break that.
class Tubes : public ::testing::Test {
protected:
    Tubes() : a(test::addVoucherLedgers(session.company())) {}

    QSqlDatabase db() const { return session.company(); }
    // The signed-in user's rights from the globals, passed to every saving, changing and deleting
    // call, so these tests act with whatever rights the session set up.
    const QVector<RightEntry>& rights() const { return globals().RightsArray; }

    double balance(qint32 code) const
    {
        // A party's tube balance is kept in the credt column of its ledger row, so this reads the
        // stored running total rather than summing entries.
        return data::scalar(db(), QStringLiteral("SELECT credt FROM TMLedgr WHERE ledcd = ?"), {code})->toDouble();
    }

    qint32 save(const QString& type, qint32 party, const QString& tubes, const QString& slip = {})
    {
        qint32 n = 0;
        // Every entry saved here is dated 1 June 2026, and n receives the new entry number. EXPECT
        // rather than ASSERT lets the calling test go on and report its own checks.
        const Outcome o = saveTubeEntry(db(), {type, QDate(2026, 6, 1), party, tubes, slip}, rights(), &n);
        EXPECT_TRUE(o.ok()) << o.message.toStdString();
        return n;
    }

    TubeListRow listed(qint32 entryNo) const
    {
        QList<TubeListRow> rows;
        // An empty filter, then a scan for the entry number. The row returned carries what the
        // correction and delete calls need, including what lets them notice a change by someone
        // else.
        EXPECT_TRUE(searchTubes(db(), {}, &rows).ok());
        for (const TubeListRow& r : rows) {
            if (r.entryNo == entryNo) {
                return r;
            }
        }
        ADD_FAILURE() << "entry " << entryNo << " not listed";
        return {};
    }

    // Each party's balance equals the sum of its entries' tubes times their
    // factor (heads move nothing).
    void expectBalancesMatchEntries() const
    {
        // For each ledger the stored credt must equal the sum of Tube times staP over its entries.
        // Rows of Destype 'REC' are heads and are left out, so a head's total is never counted
        // twice.
        for (const QVariantList& l : data::rows(db(), QStringLiteral("SELECT ledcd, Lednm, credt FROM TMLedgr"))) {
            const double sum = data::scalar(db(),
                                            QStringLiteral("SELECT COALESCE(SUM(staP * Tube), 0) FROM TubeAcc "
                                                           "WHERE ledcd = ? AND Destype <> 'REC'"),
                                            {l.at(0)})
                                   ->toDouble();
            EXPECT_EQ(l.at(2).toDouble(), sum) << l.at(1).toString().toStdString();
        }
    }

    // A head entry of two "On Paper" members of 10 and 15 tubes.
    qint32 headWithMembers(qint32* first, qint32* second)
    {
        *first = save(OnPaperType, a.asha, QStringLiteral("10"));
        *second = save(OnPaperType, a.asha, QStringLiteral("15"));
        // The head is written with SQL because saveTubeEntry refuses the type "REC" (see the
        // refused cases). It totals 25, the 10 plus 15 of its members, and it does not touch the
        // balance.
        data::exec(db(), QStringLiteral("INSERT INTO TubeAcc (PDate, Destype, ledcd, Tube, sta, staP) "
                                        "VALUES ('2026-06-01', 'REC', ?, 25, 1, 1)"),
                   {a.asha});
        // The head was the last row inserted, so it takes the highest EntNo.
        const qint32 head = data::scalar(db(), QStringLiteral("SELECT MAX(EntNo) FROM TubeAcc"))->toInt();
        // Members point at their head through Side; this link is what later corrections and
        // deletions of members and heads follow.
        data::exec(db(), QStringLiteral("UPDATE TubeAcc SET Side = ? WHERE EntNo IN (?, ?)"), {head, *first, *second});
        return head;
    }

    test::TestSession session;
    test::VoucherAccounts a;
};

TEST_F(Tubes, TypesSignAndShowTheBalance)
{
    // The five types in the order the type list offers them; their spelling is what saveTubeEntry
    // checks against.
    EXPECT_EQ(tubeTypes(), (QStringList{"Dispech", "Actual Recived", "On Paper", "Sale", "Purchase"}));
    save(QStringLiteral("Actual Recived"), a.asha, QStringLiteral("12"), QStringLiteral("501"));
    EXPECT_EQ(balance(a.asha), 12);
    save(OnPaperType, a.asha, QStringLiteral("10"));
    EXPECT_EQ(balance(a.asha), 22);
    save(QStringLiteral("Dispech"), a.asha, QStringLiteral("30"));
    save(QStringLiteral("Sale"), a.asha, QStringLiteral("4"));
    save(QStringLiteral("Purchase"), a.asha, QStringLiteral("2"));
    save(QString(), a.asha, QStringLiteral("1")); // no type chosen: received
    // Received, On Paper and Purchase add, while Dispech and Sale take away: 12 + 10 - 30 - 4 + 2
    // + 1 = -9.
    EXPECT_EQ(balance(a.asha), -9);
    // An On Paper entry is kept with sta 0 and staP 1; staP is the factor the balance check
    // multiplies by.
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT sta || '/' || staP FROM TubeAcc WHERE Destype = 'On Paper'"))->toString(),
              QStringLiteral("0/1"));
    // A positive balance shows as Cr and a negative one as Dr, each with a leading space; zero
    // shows as Dr.
    EXPECT_EQ(tubeBalanceText(12), QStringLiteral(" 12Cr"));
    EXPECT_EQ(tubeBalanceText(-12), QStringLiteral(" 12Dr"));
    EXPECT_EQ(tubeBalanceText(0), QStringLiteral(" 0Dr"));
    expectBalancesMatchEntries();
}

TEST_F(Tubes, AnEntryNeedsALookedUpPartyAndNumbers)
{
    const QString typeMessage =
        QStringLiteral("Please choose the type from its list: Dispech, Actual Recived, On Paper, Sale, Purchase.");
    const struct {
        const char* name;
        TubeEntry entry;
        QString message;
    } cases[] = {
        {"party never looked up", {QStringLiteral("Dispech"), QDate(2026, 6, 1), 0, QStringLiteral("5"), {}},
         QStringLiteral(" Record not Found ")},
        {"tubes no number", {QStringLiteral("Dispech"), QDate(2026, 6, 1), a.asha, QStringLiteral("5x"), {}},
         QStringLiteral("Please give the tubes as a whole number.")},
        {"slip no number", {QStringLiteral("Dispech"), QDate(2026, 6, 1), a.asha, QStringLiteral("5"), QStringLiteral("A1")},
         QStringLiteral("Please give the slip or challan number as a number.")},
        // What the type list, the date field and the cell editor do not take.
        {"a head's type", {QStringLiteral("REC"), QDate(2026, 6, 1), a.asha, QStringLiteral("5"), {}}, typeMessage},
        {"a type of no list", {QStringLiteral("Dispatch"), QDate(2026, 6, 1), a.asha, QStringLiteral("5"), {}}, typeMessage},
        {"a listed type in other case", {QStringLiteral("sale"), QDate(2026, 6, 1), a.asha, QStringLiteral("5"), {}},
         typeMessage},
        {"no date", {QStringLiteral("Dispech"), QDate(), a.asha, QStringLiteral("5"), {}},
         QStringLiteral("Please give the date of the entry.")},
        {"fifteen-digit tubes", {QStringLiteral("Dispech"), QDate(2026, 6, 1), a.asha, QStringLiteral("123456789012345"), {}},
         QStringLiteral("Pla.Tube takes at most 9 characters.")},
        {"ten-digit tubes", {QStringLiteral("Sale"), QDate(2026, 6, 1), a.asha, QStringLiteral("1000000000"), {}},
         QStringLiteral("Pla.Tube takes at most 9 characters.")},
        {"a seventeen-digit slip",
         {QStringLiteral("Dispech"), QDate(2026, 6, 1), a.asha, QStringLiteral("5"), QStringLiteral("12345678901234567")},
         QStringLiteral("Slip No/ Challan No takes at most 9 characters.")},
    };
    // Each case must be refused with its exact message. SCOPED_TRACE names the case in any
    // failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = saveTubeEntry(db(), c.entry, rights());
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.message, c.message);
    }
    // No refused case wrote a row or moved the balance.
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM TubeAcc"))->toInt(), 0);
    EXPECT_EQ(balance(a.asha), 0);
    // What the screen takes is kept: no type, and the widest counts.
    save({}, a.asha, QStringLiteral("999999999"), QStringLiteral("123456789"));
    save(QStringLiteral("Purchase"), a.asha, QStringLiteral("1"));
    // The widest accepted count of 999999999 tubes received, plus 1 by Purchase, gives 1000000000.
    // Ten digits are refused as input but can still be held as a balance.
    EXPECT_EQ(balance(a.asha), 1000000000);
    TubeParty party;
    EXPECT_EQ(lookUpTubeParty(db(), QStringLiteral("NOBODY"), &party).message, QStringLiteral(" Record not Found "));
    ASSERT_TRUE(lookUpTubeParty(db(), QStringLiteral("ASHA TEXTILES"), &party).ok());
    EXPECT_EQ(party.code, a.asha);
    // The fixture's profile holds four filled parts and three empty ones separated by form feeds;
    // the address gives just the four filled parts, one per line.
    EXPECT_EQ(party.address, QStringLiteral("MR. ASHA\n12, RING ROAD\nNEAR TEXTILE MARKET\nSURAT"));
}

TEST_F(Tubes, CorrectionsAndDeletionsMoveTheBalance)
{
    const qint32 sent = save(QStringLiteral("Dispech"), a.asha, QStringLiteral("10"), QStringLiteral("7"));
    const qint32 back = save(QStringLiteral("Actual Recived"), a.chetan, QStringLiteral("6"));
    TubeListRow row = listed(sent);
    EXPECT_EQ(row.slip, 7);

    // The Dispech of 10 left ASHA at -10, and raising it to 15 leaves ASHA at -15. row is updated
    // in place, so the next calls work from the stored values.
    ASSERT_TRUE(changeTubeCount(db(), row, QStringLiteral("15"), rights()).ok());
    EXPECT_EQ(balance(a.asha), -15);
    EXPECT_EQ(row.tubes, 15); // the listed row follows the stored entry
    ASSERT_TRUE(changeTubeParty(db(), row, QStringLiteral("CHETAN FABRICS"), rights()).ok());
    EXPECT_EQ(balance(a.asha), 0);
    // Moving the entry gives its 15 back to ASHA (0) and takes it from CHETAN: 6 - 15 = -9.
    EXPECT_EQ(balance(a.chetan), -9);
    ASSERT_TRUE(changeTubeDate(db(), row, QStringLiteral("03/07/2026"), rights()).ok());
    // The date is typed as day/month/year, and an empty slip is stored as 0.
    ASSERT_TRUE(changeTubeSlip(db(), row, QStringLiteral(""), rights()).ok());
    EXPECT_EQ(row.date, QDate(2026, 7, 3));
    EXPECT_EQ(row.slip, 0);
    // February has no 31st, so the text is refused as a date.
    EXPECT_EQ(changeTubeDate(db(), row, QStringLiteral("31/02/2026"), rights()).message, QStringLiteral(" invalid  date .."));
    EXPECT_EQ(changeTubeParty(db(), row, QStringLiteral("NOBODY"), rights()).message, QStringLiteral(" Record not Found "));

    ASSERT_TRUE(deleteTubeEntry(db(), listed(back), rights()).ok());
    // Deleting CHETAN's received 6 takes them back: -9 - 6 = -15.
    EXPECT_EQ(balance(a.chetan), -15);
    expectBalancesMatchEntries();
}

TEST_F(Tubes, AHeadFollowsItsMembers)
{
    qint32 first = 0;
    qint32 second = 0;
    const qint32 head = headWithMembers(&first, &second);
    // Once the head row is gone the scalar is empty and this yields a null QVariant.
    auto headTubes = [&] {
        return data::scalar(db(), QStringLiteral("SELECT Tube FROM TubeAcc WHERE EntNo = ?"), {head}).value_or(QVariant());
    };
    TubeListRow member = listed(first);
    ASSERT_TRUE(changeTubeCount(db(), member, QStringLiteral("15"), rights()).ok());
    // The head follows the member's change of 10 to 15: 25 - 10 + 15 = 30.
    EXPECT_EQ(headTubes().toInt(), 30);
    // A second correction of the same row starts from the stored count.
    ASSERT_TRUE(changeTubeCount(db(), member, QStringLiteral("7"), rights()).ok());
    // From the stored 15 the head goes 30 - 15 + 7 = 22, and ASHA's balance is 7 + 15.
    EXPECT_EQ(headTubes().toInt(), 22);
    EXPECT_EQ(balance(a.asha), 22);

    ASSERT_TRUE(deleteTubeEntry(db(), listed(second), rights()).ok());
    // Deleting the 15-tube member leaves the head with 30 - 15 - 15 + 7? No: the head drops from
    // 22 to the 7 of the one member left.
    EXPECT_EQ(headTubes().toInt(), 7);
    ASSERT_TRUE(deleteTubeEntry(db(), listed(first), rights()).ok());
    EXPECT_TRUE(headTubes().isNull()); // the last member took its head along
    EXPECT_EQ(balance(a.asha), 0);

    // Deleting a head deletes its members and takes their tubes back.
    const qint32 head2 = headWithMembers(&first, &second);
    ASSERT_TRUE(deleteTubeEntry(db(), listed(head2), rights()).ok());
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM TubeAcc"))->toInt(), 0);
    EXPECT_EQ(balance(a.asha), 0);
    expectBalancesMatchEntries();
}

TEST_F(Tubes, AnEntryChangedByAnotherUserIsLeftAlone)
{
    const qint32 n = save(QStringLiteral("Dispech"), a.asha, QStringLiteral("10"));
    // Two copies of the same listed row, as two users' screens would hold it.
    TubeListRow mine = listed(n);
    TubeListRow theirs = listed(n);
    ASSERT_TRUE(changeTubeCount(db(), theirs, QStringLiteral("12"), rights()).ok());
    // theirs stored 12 first, so mine is out of date. Both its change and its delete are turned
    // away, and the balance stays at -12.
    EXPECT_EQ(changeTubeCount(db(), mine, QStringLiteral("20"), rights()).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteTubeEntry(db(), mine, rights()).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(balance(a.asha), -12);
    // A rights list with a single entry answered "No", which is enough to refuse a delete even of
    // the up-to-date row.
    const QVector<RightEntry> viewOnly = {{QStringLiteral(" 6Account Master"), QStringLiteral("No")}};
    EXPECT_EQ(deleteTubeEntry(db(), theirs, viewOnly).message, QStringLiteral(" Not Authorized for Edit or Delete "));
    expectBalancesMatchEntries();
}

TEST_F(Tubes, SearchFiltersByTypePartyAndDate)
{
    save(QStringLiteral("Dispech"), a.asha, QStringLiteral("10"));
    save(QStringLiteral("Sale"), a.chetan, QStringLiteral("3"));
    // Saved directly to get a September date; the fixture's save() always dates June.
    saveTubeEntry(db(), {QStringLiteral("Dispech"), QDate(2026, 9, 1), a.chetan, QStringLiteral("4"), {}}, rights());
    QList<TubeListRow> rows;
    // Both Dispech entries match, ASHA's and CHETAN's, whatever their dates.
    ASSERT_TRUE(searchTubes(db(), {QStringLiteral("Dispech"), {}, false, {}, {}}, &rows).ok());
    EXPECT_EQ(rows.size(), 2);
    // The third field, set together with the two dates, limits CHETAN's entries to August and
    // September. Only the 1 September one with 4 tubes remains, and the June Sale drops out.
    ASSERT_TRUE(searchTubes(db(), {{}, QStringLiteral("CHETAN FABRICS"), true, QDate(2026, 8, 1), QDate(2026, 9, 30)}, &rows).ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().tubes, 4);
    const Outcome none = searchTubes(db(), {QStringLiteral("Purchase"), {}, false, {}, {}}, &rows);
    // When nothing matches, the outcome carries a message and is marked Critical instead of
    // returning an empty list quietly.
    EXPECT_EQ(none.message, QStringLiteral(" record Not Found "));
    EXPECT_EQ(none.look, Outcome::Look::Critical);
}

} // namespace
