// The purchase search by each criterion and by several at once.

#include "PurchaseData.h"

#include "purchase/PurchaseSearch.h"

using namespace mb;
using namespace mb::purchase;

namespace {

class PurchaseSearching : public test::PurchaseData {
protected:
    PurchaseSearching()
    {
        // A-1 (1200, credit, 2 May) and A-2 (1800, cash, 3 May) are Ravi's; B-1 (120 x 12.5 =
        // 1500) is Shah's credit bill. R-1 sits alone in the raw-material book, so the item-book
        // searches below never list it.
        add(Book::Item, QStringLiteral("A-1"), ravi, QDate(2026, 5, 2), QStringLiteral("10"), false);
        add(Book::Item, QStringLiteral("A-2"), ravi, QDate(2026, 5, 3), QStringLiteral("15"), true);
        add(Book::Item, QStringLiteral("B-1"), shah, QDate(2026, 5, 2), QStringLiteral("12.5"), false);
        add(Book::RawMaterial, QStringLiteral("R-1"), shah, QDate(2026, 5, 2), QStringLiteral("10"), false);
    }

    // A bill of one oil line of `quantity` litres at 120: its net amount is
    // 120 x quantity.
    void add(Book book, const QString& billNo, qint32 party, const QDate& billDate, const QString& quantity, bool cash)
    {
        BillEntry e = bill(book, billNo, party);
        e.billDate = billDate;
        e.cash = cash;
        e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), quantity, QStringLiteral("120"))};
        save(e);
    }

    // Keeps the order in which searchPurchases returns the rows, because the expected lists below
    // are compared as ordered lists.
    QStringList billNos(const PurchaseSearch& s) const
    {
        QStringList found;
        for (const PurchaseSearchRow& r : searchPurchases(db, s)) {
            found << r.billNo;
        }
        return found;
    }
};

// Each case ticks some criteria on a fresh default search. The untouched search covers the item
// book only, so every case except the last looks at A-1, A-2 and B-1.
TEST_F(PurchaseSearching, EachCriterionAndTogether)
{
    struct Case {
        const char* name;
        std::function<void(PurchaseSearch&)> tick;
        QStringList found;
    };
    const Case cases[] = {
        {"nothing ticked: every bill of the book", [](PurchaseSearch&) {},
         {QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("B-1")}},
        {"party, in any case",
         [](PurchaseSearch& s) {
             // The lower-case name still finds Ravi's bills, so the party is matched without
             // regard to case.
             s.byParty = true;
             s.party = QStringLiteral("ravi traders");
         },
         {QStringLiteral("A-1"), QStringLiteral("A-2")}},
        {"cash",
         [](PurchaseSearch& s) {
             s.byCashCredit = true;
             s.cashCredit = QStringLiteral("Cash");
         },
         {QStringLiteral("A-2")}},
        {"credit",
         [](PurchaseSearch& s) {
             s.byCashCredit = true;
             s.cashCredit = QStringLiteral("Credit");
         },
         {QStringLiteral("A-1"), QStringLiteral("B-1")}},
        {"bill amount, typed with decimals",
         [](PurchaseSearch& s) {
             s.byAmount = true;
             // Trailing decimals do not stop the match: 1500.00 equals B-1's 1500 and no other
             // bill's net.
             s.amount = QStringLiteral("1500.00");
         },
         {QStringLiteral("B-1")}},
        {"bill date",
         [](PurchaseSearch& s) {
             s.byBillDate = true;
             s.billDate = QDate(2026, 5, 2);
         },
         {QStringLiteral("A-1"), QStringLiteral("B-1")}},
        {"party and bill amount",
         [](PurchaseSearch& s) {
             s.byParty = true;
             s.party = QStringLiteral("RAVI TRADERS");
             s.byAmount = true;
             // Both criteria must hold. Ravi has 1200 and 1800, so only A-2 at 1800 remains.
             s.amount = QStringLiteral("1800");
         },
         {QStringLiteral("A-2")}},
        {"a party with an apostrophe finds nothing and fails nothing",
         [](PurchaseSearch& s) {
             s.byParty = true;
             // The quote must reach the search as part of the name, not break its query. The
             // outcome is an empty list rather than an error.
             s.party = QStringLiteral("RAVI'S");
         },
         {}},
        {"the raw-material book",
         [](PurchaseSearch& s) { s.book = Book::RawMaterial; },
         {QStringLiteral("R-1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new search per case, so ticks from an earlier case never carry into the next.
        PurchaseSearch s;
        c.tick(s);
        // Every case first passes the check that the search form runs before searching.
        EXPECT_TRUE(checkPurchaseSearch(s).ok());
        EXPECT_EQ(billNos(s), c.found);
    }
}

TEST_F(PurchaseSearching, ARowCarriesWhatTheGridShows)
{
    PurchaseSearch s;
    s.byParty = true;
    s.party = QStringLiteral("SHAH OIL MILLS");
    const auto rows = searchPurchases(db, s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].party, "SHAH OIL MILLS");
    EXPECT_EQ(rows[0].entryDate, QDate(2026, 5, 4));
    EXPECT_EQ(rows[0].billDate, QDate(2026, 5, 2));
    EXPECT_EQ(rows[0].cashCredit, "Credit");
    // 120 x 12.5 litres; B-1 is the third bill saved and comes back as entry 3.
    EXPECT_EQ(rows[0].net, 1500);
    EXPECT_EQ(rows[0].entry, 3);
}

TEST_F(PurchaseSearching, AnAmountThatIsNoNumberIsRefused)
{
    PurchaseSearch s;
    s.byAmount = true;
    // The letters O in place of zeros make the amount unreadable as a number.
    s.amount = QStringLiteral("15OO");
    const Outcome o = checkPurchaseSearch(s);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_EQ(o.message, "Plese Enter Valid Bill Amount ...");
    s.byAmount = false;
    // Once the amount box is unticked the same garbage text passes, since the check reads the
    // amount only when it is ticked.
    EXPECT_TRUE(checkPurchaseSearch(s).ok()) << "an unticked amount is not read";
}

TEST_F(PurchaseSearching, ABillWithoutACashCreditTextIsNotListed)
{
    // With A-1's cash/credit code set to X it matches neither Cash nor Credit, and the untouched
    // search then drops it.
    data::exec(db, QStringLiteral("UPDATE Tpurm SET cctyp = 'X' WHERE bilno = 'A-1'"));
    EXPECT_EQ(billNos({}), (QStringList{QStringLiteral("A-2"), QStringLiteral("B-1")}));
}

// A supplier renamed in the ledger master keeps his bills: the search finds
// them by his new name (by the old none), the party list offers the new
// name, a bill loaded and saved unchanged keeps it, and the amounts stay.
TEST_F(PurchaseSearching, ARenamedSupplierIsFoundByHisNewName)
{
    // R-2 (120 x 3 = 360) gives Ravi a raw-material bill, so the rename is checked in both books.
    add(Book::RawMaterial, QStringLiteral("R-2"), ravi, QDate(2026, 5, 4), QStringLiteral("3"), false);
    const auto amounts = [this] {
        // Pairs the count and net sum of Ravi's bills in each table, e.g. 2 bills summing 1800 +
        // 1200 = 3000 in Tpurm. A rename must leave both pairs unchanged.
        return data::scalar(db, "SELECT (SELECT COUNT(*) || '/' || SUM(ntamt) FROM Tpurm WHERE ledcd = ?) || ' ' || "
                                "(SELECT COUNT(*) || '/' || SUM(ntamt) FROM TpurmEx WHERE ledcd = ?)",
                            {ravi, ravi})
            ->toString();
    };
    const QString before = amounts();
    auto ledger = accounts::loadLedger(db, ravi);
    ASSERT_TRUE(ledger);
    accounts::LedgerEntry renamed = ledger->entry;
    renamed.name = QStringLiteral("RAVI TEXTILES");
    // The name is changed only in the ledger master, through the ledger save; the bills themselves
    // are not edited here.
    ASSERT_TRUE(accounts::saveLedger(db, session.app(), *ledger, renamed, globals().RightsArray).ok());

    for (const Book book : {Book::Item, Book::RawMaterial}) {
        SCOPED_TRACE(book == Book::Item ? "item bills" : "raw-material bills");
        PurchaseSearch s;
        s.book = book;
        s.byParty = true;
        s.party = QStringLiteral("RAVI TEXTILES");
        const QStringList found = book == Book::Item ? QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}
                                                     : QStringList{QStringLiteral("R-2")};
        EXPECT_EQ(billNos(s), found);
        s.party = QStringLiteral("RAVI TRADERS");
        // The old name now finds nothing in either book.
        EXPECT_TRUE(billNos(s).isEmpty());
        EXPECT_TRUE(billPartyNames(db, book).contains(QStringLiteral("RAVI TEXTILES")));
        EXPECT_FALSE(billPartyNames(db, book).contains(QStringLiteral("RAVI TRADERS")));
    }
    const qint32 a1 = data::scalar(db, "SELECT entno FROM Tpurm WHERE bilno = 'A-1'")->toInt();
    auto loaded = loadBill(db, Book::Item, a1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bill.partyName, QStringLiteral("RAVI TEXTILES"));
    // Saving the loaded bill without edits must write the new name into lednm and leave the
    // amounts as they were.
    save(loaded->bill, &*loaded);
    EXPECT_EQ(data::scalar(db, "SELECT lednm FROM Tpurm WHERE entno = ?", {a1})->toString(),
              QStringLiteral("RAVI TEXTILES"));
    EXPECT_EQ(amounts(), before);

    SCOPED_TRACE("a bill carried over under another name loads and saves under the account's");
    // The stored name now differs from the account's. Loading must still take the account's
    // current name, and saving must keep the totals.
    data::exec(db, "UPDATE Tpurm SET lednm = 'R. TRADERS (OLD)' WHERE entno = ?", {a1});
    loaded = loadBill(db, Book::Item, a1);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bill.partyName, QStringLiteral("RAVI TEXTILES"));
    save(loaded->bill, &*loaded);
    EXPECT_EQ(amounts(), before);
}

// Bills an older build stored with the party's name between outer
// blanks: the party list offers the name once, as it prints, and the
// search for it finds those bills with the others.
TEST_F(PurchaseSearching, APartyStoredWithOuterBlanksIsOfferedOnceAndFindsItsBills)
{
    // A leading tab, lower case and a trailing blank make A-2's stored name differ from A-1's only
    // in blanks and case.
    data::exec(db, QStringLiteral("UPDATE Tpurm SET lednm = char(9) || lower(lednm) || ' ' WHERE bilno = 'A-2'"));
    const QStringList offered = billPartyNames(db, Book::Item);
    // Only one Ravi entry is offered, in the upper-case form as it prints, not one per spelling.
    EXPECT_EQ(offered.filter(QStringLiteral("RAVI"), Qt::CaseInsensitive), QStringList{QStringLiteral("RAVI TRADERS")});
    PurchaseSearch s;
    s.byParty = true;
    s.party = QStringLiteral("RAVI TRADERS");
    // The search ignores the outer blanks and case, so it lists both of Ravi's bills.
    EXPECT_EQ(billNos(s), (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}));
}

} // namespace
