// The item service: numbers taken at save time, the name and field checks
// with their messages, the edit that moves the current stock in the
// statement, the delete of unused items, and the item search.

#include "data/Db.h"
#include "masters/production/Items.h"
#include "support/TestSession.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// Each test gets a fresh company database, so item numbers start at 1.
class ItemsTest : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();

    // Builds an entry with group OIL. Rate and opening default to "10" and empty, unit to Kg; all
    // are passed as the text the screen would hold.
    static ItemEntry entry(const QString& name, const QString& unit = QStringLiteral("Kg"),
                           const QString& rate = QStringLiteral("10"), const QString& opening = QString())
    {
        ItemEntry e;
        e.name = name;
        e.group = QStringLiteral("OIL");
        e.rate = rate;
        e.unit = unit;
        e.opening = opening;
        return e;
    }
    // Adds through the service and returns the number given at save time, found again by the
    // item's name. It uses EXPECT, so a failed add does not stop the test here.
    qint32 add(const ItemEntry& e)
    {
        EXPECT_TRUE(addItem(db, e).ok()) << e.name.toStdString();
        return loadItemByName(db, e.name)->item.number;
    }
    // Returns the opening (ITEOP) and current (ITECR) stock of the item. For a missing item the
    // result is an empty list.
    QVariantList stock(qint32 number)
    {
        return data::rows(db, QStringLiteral("SELECT ITEOP, ITECR FROM TMItem WHERE ITENO = ?"), {number}).value(0);
    }
};

TEST_F(ItemsTest, ANewItemIsNumberedWhenItIsSaved)
{
    // On an empty master the proposed number is 1.
    EXPECT_EQ(proposedItemNumber(db), 1);
    // Empty rate, sale rate, opening and minimum are all stored as 0.
    ItemEntry e = entry(QStringLiteral("SPIN FINISH OIL"), QStringLiteral("Ltr"), QString(), QString());
    e.saleRate = QString();
    e.minimum = QString();
    EXPECT_EQ(add(e), 1);
    const Item item = loadItem(db, 1)->item;
    EXPECT_EQ(item.rate, 0);
    EXPECT_EQ(item.saleRate, 0);
    EXPECT_EQ(item.opening, 0);
    EXPECT_EQ(item.current, 0);
    EXPECT_EQ(item.minimum, 0);
    // A new item starts deletable.
    EXPECT_TRUE(item.deletable) << "until a purchase uses it";

    // The number shown is a proposal: two entries both shown 2 are saved as
    // 2 and 3.
    EXPECT_EQ(proposedItemNumber(db), 2);
    // The number is taken when the item is saved, so CARTON gets 3 whatever number its screen had
    // shown.
    EXPECT_EQ(
        add(entry(QStringLiteral("PAPER TUBE"), QStringLiteral("Nos"), QStringLiteral("2.5"), QStringLiteral("40"))),
        2);
    EXPECT_EQ(add(entry(QStringLiteral("CARTON"), QStringLiteral("Nos"))), 3);
    // Opening 40 is stored in both ITEOP and ITECR.
    EXPECT_EQ(stock(2), (QVariantList{40.0, 40.0})) << "current stock starts at the opening stock";
}

TEST_F(ItemsTest, FieldChecksOfANewItem)
{
    add(entry(QStringLiteral("PAPER TUBE")));
    const QString duplicate = QStringLiteral(" Item Entry Allready Exist...    \n\nYou Have To Change Item Name ..");
    struct Case {
        const char* what;
        QString name;
        bool chosen;
        QString message; // empty: passes
        QString title;
    };
    // A name chosen from the list and a typed one give the same duplicate message under different
    // titles. The typed check matches names whatever their case, and an apostrophe in a new name
    // passes.
    const Case cases[] = {
        {"empty", QString(), false,
         QStringLiteral(" Item Entry Can Not Be a Blank...    \n\n You Have To Enter Item Name .."),
         QStringLiteral("Blank Entry. .  .")},
        {"chosen from the list", QStringLiteral("PAPER TUBE"), true, duplicate,
         QStringLiteral("Duplicate Entry.......")},
        {"typed, another case", QStringLiteral("paper tube"), false, duplicate,
         QStringLiteral("Duplicate Entry. .  .")},
        {"new, with an apostrophe", QStringLiteral("O'RING"), false, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto check = checkNewItemName(db, c.name, c.chosen);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(check);
            continue;
        }
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, ItemField::Name);
        EXPECT_EQ(check->outcome.message, c.message);
        EXPECT_EQ(check->outcome.title, c.title);
        EXPECT_EQ(check->outcome.look, Outcome::Look::Critical);
    }
    // The rate field check refuses a negative rate but passes an empty one. The unit check's title
    // is "Rate ...", the text the code produces.
    EXPECT_EQ(checkItemRate(QStringLiteral("-1"))->outcome.message, QStringLiteral("Plese Enter Velid Item Rate ..."));
    EXPECT_FALSE(checkItemRate(QString()));
    EXPECT_EQ(checkItemUnit(QString())->outcome.message, QStringLiteral("Plese Enter Velid Item Unit ..."));
    EXPECT_EQ(checkItemUnit(QString())->outcome.title, QStringLiteral("Rate ..."));
}

// checkItemSave, addItem and updateItem refuse with the same message for each case. The cases are
// ordered name, group, rate, unit, description.
TEST_F(ItemsTest, SaveChecksInOrder)
{
    const auto carton = loadItem(db, add(entry(QStringLiteral("CARTON"))));
    ASSERT_TRUE(carton);
    const QString fiftyOne = QStringLiteral("POLYESTER FULLY DRAWN YARN 75 DENIER 36 FILAMENT SD");
    ASSERT_EQ(fiftyOne.size(), 51);
    auto changed = [](auto change) {
        ItemEntry e = entry(QStringLiteral("TAPE"));
        change(e);
        return e;
    };
    const QString noGroup = QStringLiteral("Item Group must be one of YARN, OIL, PACKING.");
    struct Case {
        const char* what;
        ItemEntry entry;
        ItemField field;
        QString message;
        QString title;
        bool edited; // an edit save of CARTON refuses it too
    };
    // Empty and duplicate names share one message. The duplicate case is not run as an edit of
    // CARTON because its own name passes there.
    const Case cases[] = {
        {"empty name", entry(QString()), ItemField::Name,
         QStringLiteral(" Item Entry Allready Exist or Empty...    \n\nYou Have To Change Item Name .."),
         QStringLiteral("Duplicate Entry. . ."), true},
        {"another item's name", entry(QStringLiteral("CARTON")), ItemField::Name,
         QStringLiteral(" Item Entry Allready Exist or Empty...    \n\nYou Have To Change Item Name .."),
         QStringLiteral("Duplicate Entry. . ."), false},
        {"a name of 51", entry(fiftyOne), ItemField::Name, QStringLiteral("Item Name takes at most 50 characters."),
         QStringLiteral("Item"), true},
        {"a group outside the list", changed([](ItemEntry& e) { e.group = QStringLiteral("STORES"); }),
         ItemField::Group, noGroup, QStringLiteral("Item"), true},
        {"a group in lower case", changed([](ItemEntry& e) { e.group = QStringLiteral("oil"); }), ItemField::Group,
         noGroup, QStringLiteral("Item"), true},
        {"no group", changed([](ItemEntry& e) { e.group.clear(); }), ItemField::Group, noGroup, QStringLiteral("Item"),
         true},
        {"negative rate", entry(QStringLiteral("TAPE"), QStringLiteral("Nos"), QStringLiteral("-5")), ItemField::Rate,
         QStringLiteral("Plese Enter Valid Item Rate ..."), QStringLiteral("Rate ..."), true},
        {"empty unit", entry(QStringLiteral("TAPE"), QString()), ItemField::Unit,
         QStringLiteral(" Item Unit Entry is Empty...    \n\nYou Have To Enter Item Unit .."),
         QStringLiteral("Blank Entry. .  ."), true},
        {"a description of 101", changed([](ItemEntry& e) { e.description = QString(101, QLatin1Char('x')); }),
         ItemField::Description, QStringLiteral("Discription takes at most 100 characters."), QStringLiteral("Item"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, since c is const and checkItemSave may rewrite the entry it is given, as noRate
        // shows below.
        ItemEntry e = c.entry;
        const auto check = checkItemSave(db, e, 0);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, c.message);
        EXPECT_EQ(check->outcome.title, c.title);
        EXPECT_EQ(addItem(db, c.entry).message, c.message);
        if (c.edited) {
            EXPECT_EQ(updateItem(db, *carton, c.entry).message, c.message);
        }
    }
    // An empty rate passes the save check, and the check writes "0" back into the entry.
    ItemEntry noRate = entry(QStringLiteral("TAPE"), QStringLiteral("Nos"), QString());
    EXPECT_FALSE(checkItemSave(db, noRate, 0));
    EXPECT_EQ(noRate.rate, QStringLiteral("0")) << "the rate field then shows 0";
    // None of the refused adds wrote an item, and none of the refused edits changed CARTON's
    // group.
    EXPECT_EQ(itemNames(db), QStringList{QStringLiteral("CARTON")});
    EXPECT_EQ(loadItem(db, carton->item.number)->item.group, QStringLiteral("OIL"));
}

// addItem upper-cases the name itself; updateItem stores it as given.
TEST_F(ItemsTest, ANewItemsNameIsStoredInUpperCaseAnEditedOneAsTyped)
{
    // The new-name box upper-cases as typed; the edit-name box takes the
    // name as typed.
    ASSERT_TRUE(addItem(db, entry(QStringLiteral("Spin Finish Oil"))).ok());
    EXPECT_EQ(itemNames(db), QStringList{QStringLiteral("SPIN FINISH OIL")});
    const auto loaded = loadItemByName(db, QStringLiteral("SPIN FINISH OIL"));
    ASSERT_TRUE(updateItem(db, *loaded, entry(QStringLiteral("Spin Finish Oil 2"))).ok());
    EXPECT_EQ(itemNames(db), QStringList{QStringLiteral("Spin Finish Oil 2")});
}

// The current stock is set to 25 before the load. A purchase of 5 is then stored behind the loaded
// item's back and marks it used.
TEST_F(ItemsTest, EditMovesTheCurrentStockByTheChangeOfTheOpeningStock)
{
    const qint32 n =
        add(entry(QStringLiteral("CONE"), QStringLiteral("Nos"), QStringLiteral("1"), QStringLiteral("10")));
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = 25 WHERE ITENO = ?"), {n});
    const auto loaded = loadItem(db, n);
    // A purchase of 5 saved while the item is open here.
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = ITECR + 5, DElst = 'N' WHERE ITENO = ?"), {n});

    ItemEntry e = entry(QStringLiteral("CONE'S"), QStringLiteral("Nos"), QStringLiteral("1.5"), QStringLiteral("15"));
    // The edit still succeeds, so the current stock and DElst are not part of what counts as
    // another user's change. The opening change is added to the stored current stock, not the
    // loaded one: 25 + 5 + (15 - 10) = 35.
    ASSERT_TRUE(updateItem(db, *loaded, e).ok());
    EXPECT_EQ(stock(n), (QVariantList{15.0, 35.0})) << "25 + 5 bought + (15 - 10)";
    const Item item = loadItem(db, n)->item;
    EXPECT_EQ(item.name, QStringLiteral("CONE'S"));
    EXPECT_EQ(item.rate, 1.5);
    EXPECT_EQ(item.number, n);
}

TEST_F(ItemsTest, EditRefusesAnotherItemsNameAndAnotherUsersChange)
{
    add(entry(QStringLiteral("CARTON")));
    const qint32 n = add(entry(QStringLiteral("TAPE")));
    const auto loaded = loadItem(db, n);
    // A case-insensitive match with another item's name is refused in an edit too.
    const Outcome taken = updateItem(db, *loaded, entry(QStringLiteral("carton")));
    EXPECT_EQ(taken.kind, Outcome::Kind::Refused);
    EXPECT_EQ(taken.title, QStringLiteral("Duplicate Entry. . ."));
    EXPECT_TRUE(updateItem(db, *loaded, entry(QStringLiteral("TAPE"), QStringLiteral("Roll"))).ok())
        << "its own name passes";

    // The rate is changed after the stale copy was loaded. Updating from the stale copy is
    // reported as ChangedByOther, and nothing is written, not even the opening of 500.
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITERT = 99 WHERE ITENO = ?"), {n});
    const auto stale = loadItem(db, n);
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITERT = 100 WHERE ITENO = ?"), {n});
    EXPECT_EQ(updateItem(db, *stale, entry(QStringLiteral("TAPE"), QStringLiteral("Roll"), QStringLiteral("1"),
                                           QStringLiteral("500")))
                  .kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(loadItem(db, n)->item.rate, 100);
    EXPECT_EQ(stock(n), (QVariantList{0.0, 0.0})) << "nothing written, the stock included";
}

TEST_F(ItemsTest, DeleteOnlyAnItemNoPurchaseUsed)
{
    const qint32 free = add(entry(QStringLiteral("FREE")));
    const qint32 used = add(entry(QStringLiteral("USED")));
    // The used item is loaded before it is marked used. Its delete is still refused as Refused
    // rather than ChangedByOther.
    const auto loadedUsed = loadItem(db, used);
    data::exec(db, QStringLiteral("UPDATE TMItem SET DElst = 'N' WHERE ITENO = ?"), {used});
    const Outcome refused = deleteItem(db, *loadedUsed);
    EXPECT_EQ(refused.kind, Outcome::Kind::Refused);
    EXPECT_FALSE(loadItem(db, used)->item.deletable);

    const auto loadedFree = loadItem(db, free);
    EXPECT_TRUE(deleteItem(db, *loadedFree).ok());
    EXPECT_FALSE(loadItem(db, free));
    // Deleting the already deleted item reports ChangedByOther.
    EXPECT_EQ(deleteItem(db, *loadedFree).kind, Outcome::Kind::ChangedByOther) << "already gone";
}

TEST_F(ItemsTest, SearchByTheTickedCriteria)
{
    add(entry(QStringLiteral("ABC"), QStringLiteral("Kg"), QStringLiteral("12.5")));
    add(entry(QStringLiteral("ABC'D"), QStringLiteral("Kg"), QStringLiteral("12.5")));
    add(entry(QStringLiteral("XYZ"), QStringLiteral("Ltr"), QStringLiteral("3")));
    // Formats each found row as name/unit/rate/number. The rate goes through QString::arg(double),
    // so 12.5 shows as "12.5".
    const auto names = [&](const ItemSearch& s) {
        QStringList out;
        for (const ItemSearchRow& r : searchItems(db, s)) {
            out << QStringLiteral("%1/%2/%3/%4").arg(r.name, r.unit).arg(r.rate).arg(r.number);
        }
        return out;
    };
    struct Case {
        const char* what;
        ItemSearch search;
        QStringList found;
    };
    // Each search has three tick-and-value pairs: name, unit and amount. Only ticked pairs
    // restrict the result. "ABC" with Kg finds ABC but not ABC'D, so names match whole, not as a
    // prefix.
    const Case cases[] = {
        {"nothing ticked: every item in number order",
         {},
         {QStringLiteral("ABC/Kg/12.5/1"), QStringLiteral("ABC'D/Kg/12.5/2"), QStringLiteral("XYZ/Ltr/3/3")}},
        {"name and unit", {true, QStringLiteral("ABC"), true, QStringLiteral("Kg"), false, {}},
         {QStringLiteral("ABC/Kg/12.5/1")}},
        {"a name with an apostrophe", {true, QStringLiteral("ABC'D"), false, {}, false, {}},
         {QStringLiteral("ABC'D/Kg/12.5/2")}},
        {"the amount alone", {false, {}, false, {}, true, QStringLiteral("12.5")},
         {QStringLiteral("ABC/Kg/12.5/1"), QStringLiteral("ABC'D/Kg/12.5/2")}},
        {"a unit no item has", {false, {}, true, QStringLiteral("Mtr"), false, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(checkItemSearch(c.search));
        EXPECT_EQ(names(c.search), c.found);
    }
    // With the amount ticked, an empty value, a lone point or one with a letter is refused on the
    // rate field.
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral("12a")}) {
        SCOPED_TRACE(bad.toStdString());
        const auto check = checkItemSearch({false, {}, false, {}, true, bad});
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, ItemSearchField::Rate);
    }
}

} // namespace
