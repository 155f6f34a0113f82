// Purchase bills saved, reloaded, edited and deleted through the service,
// with the item stock after each step, the bill checks and the edit-save
// check.

#include "PurchaseData.h"

#include "data/Transaction.h"
#include "masters/accounts/Groups.h"
#include "support/ListedTexts.h"

#include <functional>

using namespace mb;
using namespace mb::purchase;

namespace {

class Purchases : public test::PurchaseData {};

// An item bill through its whole life. Each stock figure below is the starting stock plus the
// quantities of the lines stored at that step: oil starts at 10, cone at 0 and belt at 3. A save,
// an edit save and a delete must therefore each move the stock by just the difference between the
// lines before and after.
TEST_F(Purchases, ItemBillSavedReloadedEditedAndDeletedMovesTheStock)
{
    BillEntry e = bill(Book::Item, QStringLiteral("B-101"), ravi);
    e.place = QStringLiteral("SURAT");
    // The trailing empty line is a blank grid row and is not stored, which is why two Tpurl rows
    // follow. Oil 2.5 at 120 makes 300 and cone 400 at 2.5 makes 1000, a gross of 1300.
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("2.5"), QStringLiteral("120")),
               line(cone, QStringLiteral("PAPER CONE"), QStringLiteral("400"), QStringLiteral("2.5")), {}};
    // The first charge row is a discount given as sign, percent and amount. Ten percent of 1300 is
    // the -130 stored as Diamt, and the net is 1300 - 130 = 1170.
    e.charges.at(0) = {QStringLiteral("-"), QStringLiteral("10"), QStringLiteral("-130")};
    const qint32 number = save(e);
    EXPECT_EQ(number, 1);
    // 10 + 2.5: the stock keeps its fraction rather than being rounded to a whole unit.
    EXPECT_EQ(stock(oil), 12.5);
    EXPECT_EQ(stock(cone), 400);
    // The save leaves the item's mark at N; the delete at the end of this test does not set it
    // back.
    EXPECT_EQ(usedMark(oil), "N");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl WHERE entno = 1")), 2);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM Tpurm"))->toDouble(), 1300);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Diamt FROM Tpurm"))->toDouble(), -130);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT ntamt FROM Tpurm"))->toDouble(), 1170);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT perret || Statu || cctyp FROM Tpurm"))->toString(), "1NR");
    // After the save, RD is the one register column the list offers.
    EXPECT_EQ(registerColumns(db), QStringList{QStringLiteral("RD")});

    // The reload rebuilds the entry from the stored rows: the header, the two stored lines in
    // their order and the charge rows. The blank grid row does not come back.
    auto loaded = loadBill(db, Book::Item, number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bill.billNo, "B-101");
    EXPECT_EQ(loaded->bill.partyCode, ravi);
    EXPECT_EQ(loaded->bill.place, "SURAT");
    EXPECT_EQ(loaded->bill.entryDate, QDate(2026, 5, 4));
    ASSERT_EQ(loaded->bill.lines.size(), 2);
    EXPECT_EQ(loaded->bill.lines[0].item, "SPINDLE OIL");
    EXPECT_EQ(loaded->bill.lines[0].unit, "LTR");
    EXPECT_EQ(loaded->bill.lines[0].quantity, "2.5");
    EXPECT_EQ(loaded->bill.lines[1].amount, "1000");
    EXPECT_EQ(loaded->bill.charges.at(0).sign, "-");
    EXPECT_EQ(loaded->bill.charges.at(1).sign, "+") << "a zero amount loads as +";
    // No line is above its item's stock and no box is issued, so the bill may still be deleted.
    EXPECT_TRUE(loaded->deletable());

    SCOPED_TRACE("saved again unchanged: the stock stays, fractions too");
    // Saving the reload as it is must leave oil at 12.5. An edit save that added the lines again
    // without first taking the stored ones off would give 15.
    save(loaded->bill, &*loaded);
    EXPECT_EQ(stock(oil), 12.5);
    EXPECT_EQ(stock(cone), 400);

    SCOPED_TRACE("edited: the cone line removed, the oil line changed, a belt added");
    // Loaded again, so that the edit is compared with the rows as they now stand; the earlier load
    // is one save old.
    loaded = loadBill(db, Book::Item, number);
    BillEntry edited = loaded->bill;
    // Oil goes from 2.5 to 4 (10 + 4 = 14), cone's 400 leave (back to 0) and one belt comes in (3
    // + 1 = 4). The new gross is 4 × 120 + 800 = 1280.
    edited.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("4"), QStringLiteral("120")),
                    line(belt, QStringLiteral("BELT"), QStringLiteral("1"), QStringLiteral("800"))};
    // The bill number may change in an edit. The entry number and the entry date stay, as the
    // concatenated header check below shows.
    edited.billNo = QStringLiteral("B-101A");
    save(edited, &*loaded);
    EXPECT_EQ(stock(oil), 14);
    EXPECT_EQ(stock(cone), 0);
    EXPECT_EQ(stock(belt), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 1);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT entno || bilno || entdt FROM Tpurm"))->toString(),
              "1B-101A2026-05-04");
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM Tpurm"))->toDouble(), 1280);
    // The discount is not worked out again from the new gross: ten percent of 1280 would be -128,
    // and the stored -130 stays.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Diamt FROM Tpurm"))->toDouble(), -130)
        << "the stored charge as the screen showed it";

    SCOPED_TRACE("deleted: the lines go back out of stock, the items stay used");
    // Loaded afresh, because a delete made from a stale load is refused as changed by another
    // user.
    loaded = loadBill(db, Book::Item, number);
    ASSERT_TRUE(deleteBill(db, *loaded).ok());
    // The delete takes off only the lines now stored: oil 14 - 4 = 10 and belt 4 - 1 = 3; cone is
    // already back at 0.
    EXPECT_EQ(stock(oil), 10);
    EXPECT_EQ(stock(belt), 3);
    EXPECT_EQ(usedMark(belt), "N");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl")), 0);
}

// Raw-material bills keep their item lines in TpurlEx, but they move the item stock in the same
// way as item bills.
TEST_F(Purchases, RawMaterialItemLinesFollowTheSameStockRule)
{
    BillEntry e = bill(Book::RawMaterial, QStringLiteral("R-7"), shah);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("3"), QStringLiteral("100")),
               line(belt, QStringLiteral("BELT"), QStringLiteral("4"), QStringLiteral("10"))};
    const qint32 number = save(e);
    // 10 + 3 for oil and 3 + 4 for belt.
    EXPECT_EQ(stock(oil), 13);
    EXPECT_EQ(stock(belt), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlEx WHERE entno = ?"), {number}), 2);
    // A raw-material bill without boxes stores an empty type; the box bill in the next test stores
    // 1.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT type FROM TpurmEx"))->toString(), "");

    auto loaded = loadBill(db, Book::RawMaterial, number);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->bill.boxes);
    BillEntry edited = loaded->bill;
    // The edit keeps one oil line of 1 and drops the belt line. Oil becomes 10 + 1 = 11 and belt
    // returns to its starting 3.
    edited.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("100"))};
    save(edited, &*loaded);
    EXPECT_EQ(stock(oil), 11) << "against the stock before the first save: one more";
    EXPECT_EQ(stock(belt), 3) << "unchanged";
}

// A box bill books its boxes and their net weights, not item stock. Oil therefore stays at 10
// through the save, the edit and the delete.
TEST_F(Purchases, BoxBillSavedReloadedEditedAndDeletedLeavesTheStock)
{
    BillEntry e = bill(Book::RawMaterial, QStringLiteral("P-55"), shah);
    e.boxes = true;
    // Each box is given as box number, lot, the lot's denier, grade, a fifth value and net weight.
    // The check messages in later tests name these as grid columns 1 to 6.
    e.boxList = {{QStringLiteral("7"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                  QStringLiteral("6"), QStringLiteral("12.500")},
                 {QStringLiteral("8"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                  QStringLiteral("6"), QStringLiteral("13")},
                 {QStringLiteral("9"), QStringLiteral("L2"), QStringLiteral("150"), QStringLiteral("B"),
                  QStringLiteral("5"), QStringLiteral("5.5")}};
    // The gross is the rate times the total net weight, as the stored toamt shows: (12.5 + 13 +
    // 5.5) × 150 = 31 × 150 = 4650.
    e.gross = CStr(boxAmount(QStringLiteral("150"), e.boxList));
    e.registerColumn = QStringLiteral("POY");
    // The POY register column is given, but a box bill adds no register column, as the check below
    // confirms.
    const qint32 number = save(e);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT type FROM TpurmEx"))->toString(), "1");
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM TpurmEx"))->toDouble(), 4650);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy WHERE entno = ?"), {number}), 3);
    EXPECT_EQ(stock(oil), 10);
    EXPECT_TRUE(registerColumns(db).isEmpty()) << "a box bill adds no register column";

    auto loaded = loadBill(db, Book::RawMaterial, number);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->bill.boxes);
    ASSERT_EQ(loaded->bill.boxList.size(), 3);
    // Net weights reload in their stored form, with a leading zero and three decimals: 5.5 comes
    // back as 05.500.
    EXPECT_EQ(loaded->bill.boxList[2].netWeight, "05.500");
    EXPECT_EQ(loaded->bill.boxList[0].boxNo, "7");
    EXPECT_EQ(loaded->bill.gross, "4650");

    BillEntry edited = loaded->bill;
    // Dropping the box of weight 13 leaves 12.5 + 5.5 = 18, and 18 × 150 = 2700.
    edited.boxList.removeAt(1);
    edited.gross = CStr(boxAmount(QStringLiteral("150"), edited.boxList));
    save(edited, &*loaded);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 2);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM TpurmEx"))->toDouble(), 2700);

    loaded = loadBill(db, Book::RawMaterial, number);
    // The delete removes the header row and every box row, and the item stock is untouched.
    ASSERT_TRUE(deleteBill(db, *loaded).ok());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 0);
    EXPECT_EQ(stock(oil), 10);
}

// The two books number their bills independently, so both bills here are entry 1. Editing and
// deleting item bill 1 must touch only Tpurm, Tpurl and the stock. It must leave alone
// raw-material bill 1 and its box row, which carries entno 1 too.
TEST_F(Purchases, AnItemBillSharingItsNumberWithABoxBillIsEditedAndDeleted)
{
    // Each book numbers its bills from 1: item bill 1 and raw-material bill
    // 1, whose boxes carry the entry number 1 too.
    BillEntry boxes = bill(Book::RawMaterial, QStringLiteral("P-1"), shah);
    boxes.boxes = true;
    boxes.boxList = {{QStringLiteral("7"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                      QStringLiteral("6"), QStringLiteral("12.500")}};
    boxes.gross = CStr(boxAmount(QStringLiteral("150"), boxes.boxList));
    ASSERT_EQ(save(boxes), 1);
    BillEntry items = bill(Book::Item, QStringLiteral("B-901"), ravi);
    items.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("2"), QStringLiteral("120"))};
    // The item book starts at 1 as well, even though the raw-material book already holds an entry
    // 1.
    ASSERT_EQ(save(items), 1);

    auto loaded = loadBill(db, Book::Item, 1);
    ASSERT_TRUE(loaded);
    BillEntry edited = loaded->bill;
    // Oil goes from 2 to 3, so the stock is 10 + 3 = 13.
    edited.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("3"), QStringLiteral("120"))};
    const Outcome saved = saveBill(db, edited, &*loaded, period);
    ASSERT_TRUE(saved.ok()) << saved.message.toStdString();
    EXPECT_EQ(stock(oil), 13);

    loaded = loadBill(db, Book::Item, 1);
    const Outcome deleted = deleteBill(db, *loaded);
    ASSERT_TRUE(deleted.ok()) << deleted.message.toStdString();
    EXPECT_EQ(stock(oil), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    // The raw-material bill and its box are untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurmEx")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy WHERE entno = 1")), 1);

    // The raw-material bill still sees a change to its boxes.
    auto boxBill = loadBill(db, Book::RawMaterial, 1);
    ASSERT_TRUE(boxBill);
    {
        // The weight is changed directly and committed, leaving the rows as another user's save
        // would.
        data::Transaction tx(db);
        data::exec(db, QStringLiteral("UPDATE TpurlPoy SET ntwt = 11 WHERE entno = 1"));
        tx.commit();
    }
    // The delete compares the box rows with the load as well as the header, so the changed weight
    // refuses it.
    EXPECT_EQ(deleteBill(db, *boxBill).kind, Outcome::Kind::ChangedByOther);
}

TEST_F(Purchases, ABillWithAnIssuedBoxCanBeNeitherEditedNorDeleted)
{
    BillEntry e = bill(Book::RawMaterial, QStringLiteral("P-1"), shah);
    e.boxes = true;
    e.boxList = {{QStringLiteral("1"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                  QStringLiteral("6"), QStringLiteral("10")}};
    e.gross = QStringLiteral("1000");
    const qint32 number = save(e);
    // Every box row, here just one, is marked issued. One issued box is enough to lock the whole
    // bill.
    data::exec(db, QStringLiteral("UPDATE TpurlPoy SET ISSUE = 1"));
    const auto loaded = loadBill(db, Book::RawMaterial, number);
    EXPECT_TRUE(loaded->issued());
    EXPECT_FALSE(loaded->deletable());
    // The edit save and the delete are refused with the same text, and the box row stays in place.
    const Outcome edited = saveBill(db, loaded->bill, &*loaded, period);
    EXPECT_EQ(edited.kind, Outcome::Kind::Refused);
    EXPECT_EQ(edited.message, CantEditText);
    EXPECT_EQ(deleteBill(db, *loaded).message, CantEditText);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TpurlPoy")), 1);
}

TEST_F(Purchases, ALineAboveItsItemsStockWithholdsTheDelete)
{
    BillEntry e = bill(Book::Item, QStringLiteral("B-1"), ravi);
    e.lines = {line(belt, QStringLiteral("BELT"), QStringLiteral("2"), QStringLiteral("800"))};
    const qint32 number = save(e);
    // stock() reads ITECR, as the next expectations show. Setting it to 1 puts belt at 1, below
    // the 2 the bill bought.
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = 1 WHERE ITENO = ?"), {belt}); // issued to the floor
    const auto loaded = loadBill(db, Book::Item, number);
    ASSERT_EQ(loaded->lines.size(), 1);
    // The line is locked because its quantity, 2, is above the stock, 1. A single locked line
    // makes the whole bill undeletable.
    EXPECT_TRUE(loaded->lines[0].locked());
    EXPECT_FALSE(loaded->deletable());
    EXPECT_EQ(deleteBill(db, *loaded).kind, Outcome::Kind::Refused);
    EXPECT_EQ(stock(belt), 1);

    SCOPED_TRACE("it may still be edited, taking the stock below zero");
    BillEntry edited = loaded->bill;
    // The edit swaps the belt line for oil. Belt becomes 1 - 2 = -1 and oil 10 + 1 = 11, so an
    // edit is not held to the stock rule that the delete keeps.
    edited.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
    save(edited, &*loaded);
    EXPECT_EQ(stock(belt), -1);
    EXPECT_EQ(stock(oil), 11);
}

TEST_F(Purchases, TheSameBillNumberIsRefusedPerSupplierWithoutRegardToCase)
{
    BillEntry first = bill(Book::Item, QStringLiteral("inv/22"), ravi);
    first.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
    const qint32 number = save(first);

    BillEntry again = bill(Book::Item, QStringLiteral("INV/22"), ravi);
    again.lines = first.lines;
    // INV/22 matches the stored inv/22 even though the case differs. The message quotes the number
    // as it was stored.
    const Outcome refused = saveBill(db, again, nullptr, period);
    EXPECT_EQ(refused.kind, Outcome::Kind::Refused);
    EXPECT_EQ(refused.message, "This Entry is Already Exitss...inv/22");
    // Entry 0 marks a new bill. The check points the screen at the bill-number field.
    const auto check = checkBill(db, again, 0, period);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->field, BillField::BillNo);
    // Only the first bill's single oil is in stock, 10 + 1; the refused save moved nothing.
    EXPECT_EQ(stock(oil), 11) << "nothing of the refused bill";

    SCOPED_TRACE("another supplier may have the number, and so may the other book");
    BillEntry other = bill(Book::Item, QStringLiteral("INV/22"), shah);
    other.lines = first.lines;
    // The same number is accepted for another supplier, and for the same supplier in the other
    // book.
    save(other);
    BillEntry raw = bill(Book::RawMaterial, QStringLiteral("INV/22"), ravi);
    raw.lines = first.lines;
    save(raw);

    SCOPED_TRACE("an edited bill is tested against the others, not itself");
    const auto loaded = loadBill(db, Book::Item, number);
    // Passing the bill's own entry number keeps it from clashing with itself.
    EXPECT_FALSE(checkBill(db, loaded->bill, number, period));
    BillEntry shahs = loaded->bill;
    // Moved to shah, who now holds INV/22 from the bill saved above, the bill is a duplicate
    // again.
    shahs.partyCode = shah;
    shahs.partyName = QStringLiteral("SHAH OIL MILLS");
    EXPECT_EQ(saveBill(db, shahs, &*loaded, period).kind, Outcome::Kind::Refused);
}

// checkBill returns the first check that fails, with the field, message and grid cell the screen
// should show. Every case starts from a valid bill.
TEST_F(Purchases, TheBillChecksInOrder)
{
    // row and column name the grid cell the check points at; -1 means the check names no cell.
    struct Case {
        const char* name;
        std::function<void(BillEntry&)> change;
        BillField field;
        const char* message;
        int row = -1;
        int column = -1;
    };
    // Each call returns a fresh valid set of lines: oil, cone and a trailing blank row. Rows 0 and
    // 1 are therefore the filled lines.
    const auto lines = [this] {
        return QList<LineRow>{line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")),
                              line(cone, QStringLiteral("PAPER CONE"), QStringLiteral("10"), QStringLiteral("2.5")),
                              {}};
    };
    // Listed in the order the checks run. Where a case breaks a later field, the checks before it
    // must still pass on that bill.
    const Case cases[] = {
        {"raw material without a purchase type",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             // Clearing the purchase type matters only once the book is raw material; an item bill
             // without its type set needs none.
             e.purchaseType.clear();
         },
         BillField::PurchaseType, "Please Enter Purchase Type...!"},
        {"item bill with its type set and no register column",
         [](BillEntry& e) {
             e.typeSet = true;
             // With the type set, the register column is required, and a single space counts as
             // none.
             e.registerColumn = QStringLiteral(" ");
         },
         BillField::RegisterColumn, "Please Enter Register Type...!"},
        {"item bill without type set: neither is needed, the entry date is",
         [](BillEntry& e) {
             e.purchaseType.clear();
             e.registerColumn.clear();
             // Without the type set, the cleared type and column pass, so the first failure is the
             // missing entry date.
             e.entryDate.reset();
         },
         BillField::EntryDate, "Please Enter Entry Date...!"},
        {"no bill date", [](BillEntry& e) { e.billDate.reset(); }, BillField::BillDate, "Please Enter Bill Date...!"},
        {"no bill number", [](BillEntry& e) { e.billNo = QStringLiteral("  "); }, BillField::BillNo,
         "Please Enter Bill No...!"},
        {"an unknown party", [](BillEntry& e) { e.partyCode = 0; }, BillField::Party,
         "   Please Check The Party Name....!   "},
        {"a line whose item was never looked up", [](BillEntry& e) { e.lines[1].itemNumber.clear(); },
         BillField::LineItem, " INVALID ITEM NAME ", 1, 1},
        {"a line of an item that is gone", [](BillEntry& e) { e.lines[1].itemNumber = QStringLiteral("999"); },
         BillField::LineItem, " INVALID ITEM NAME ", 1, 1},
        {"a line without its name", [](BillEntry& e) { e.lines[0].item.clear(); }, BillField::LineItem,
         "Empty  Description :", 0, 1},
        {"an empty amount between complete lines",
         [](BillEntry& e) { e.lines[0].amount.clear(); }, BillField::LineCell, " Velue Can Not Be Zero Or Space ", 0,
         5},
        {"a quantity that is no number", [](BillEntry& e) { e.lines[1].quantity = QStringLiteral("1.2.3"); },
         BillField::LineCell, " Velue Can Not Be Zero Or Space ", 1, 3},
        {"a rate of more digits than a double holds",
         [](BillEntry& e) { e.lines[1].rate = QString(400, QLatin1Char('9')); }, BillField::LineCell,
         " Velue Can Not Be Zero Or Space ", 1, 4},
        {"an amount past twelve digits",
         [](BillEntry& e) { e.lines[0].amount = QStringLiteral("1000000000000"); }, BillField::LineCell,
         " Velue Can Not Be Zero Or Space ", 0, 5},
        {"nothing to save", [](BillEntry& e) { e.lines = {{}}; }, BillField::Lines, "Nothing To Save "},
        {"a charge percent that is no number", [](BillEntry& e) { e.charges.at(3).percent = QStringLiteral("x"); },
         BillField::Charges, " Velue Can Not Be Zero Or Space ", 3},
        // A charge percent is 0 to 100, named by its row's caption.
        {"an item bill's discount percent a hundredth past 100",
         [](BillEntry& e) { e.charges.at(0).percent = QStringLiteral("100.01"); }, BillField::Charges,
         "Dis.Amt. % must be a number from 0 to 100.", 0},
        {"an item bill's freight percent of five digits",
         [](BillEntry& e) { e.charges.at(3).percent = QStringLiteral("12345"); }, BillField::Charges,
         "Freight. % must be a number from 0 to 100.", 3},
        {"a box bill without boxes",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             e.boxes = true;
             e.gross = QStringLiteral("0");
         },
         BillField::BoxCell, "Nothing To Save ", 0, 1},
        {"a box typed twice",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             e.boxes = true;
             e.gross = QStringLiteral("10");
             e.boxList = {{QStringLiteral("4"), QStringLiteral("L1"), {}, QStringLiteral("A"), QStringLiteral("6"),
                           QStringLiteral("10")},
                          {QStringLiteral("4"), QStringLiteral("L1"), {}, QStringLiteral("A"), QStringLiteral("6"),
                           QStringLiteral("11")}};
         },
         BillField::BoxCell, "Box No.  4 Already Entered in This Bill...", 1, 1},
        {"a box without weight",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             e.boxes = true;
             e.gross = QStringLiteral("10");
             e.boxList = {{QStringLiteral("4"), QStringLiteral("L1"), {}, QStringLiteral("A"), QStringLiteral("6"),
                           QStringLiteral("0")}};
         },
         BillField::BoxCell, "Value Can't be Zero and Blanck...", 0, 6},
        {"a box bill whose amount is no number",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             e.boxes = true;
             e.gross = QStringLiteral("12x");
         },
         BillField::Gross, " Velue Can Not Be Zero Or Space "},
    };
    // Each case starts from a fresh bill, so no case's change carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillEntry e = bill(Book::Item, QStringLiteral("X-1"), ravi);
        e.lines = lines();
        c.change(e);
        // Entry 0 checks the bill as a new one.
        const BillCheck check = checkBill(db, e, 0, period);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(check->row, c.row);
        EXPECT_EQ(check->column, c.column);
    }
    BillEntry fine = bill(Book::Item, QStringLiteral("X-1"), ravi);
    fine.lines = lines();
    // With no change the same bill passes every check, so each failure above came from its case's
    // change alone.
    EXPECT_FALSE(checkBill(db, fine, 0, period));
    for (ChargeRow& row : fine.charges) {
        // Every charge row at 100 %, the top of the allowed range, must still pass.
        row.percent = QStringLiteral("100");
    }
    EXPECT_FALSE(checkBill(db, fine, 0, period)) << "every charge at 100 %";
}

TEST_F(Purchases, AFailureInTheMiddleOfASaveLeavesStockAndRowsAsBefore)
{
    // The second line's insert fails, after the first line's stock moved.
    data::exec(db, QStringLiteral("CREATE TRIGGER fail_cone BEFORE INSERT ON Tpurl WHEN NEW.iteno = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                       .arg(cone));
    // The oil line goes in first and moves its stock; the cone line's insert is then aborted by
    // the trigger.
    BillEntry e = bill(Book::Item, QStringLiteral("F-1"), ravi);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("5"), QStringLiteral("120")),
               line(cone, QStringLiteral("PAPER CONE"), QStringLiteral("100"), QStringLiteral("2.5"))};
    // A database failure comes out as a thrown DbError, not as a Refused outcome. The rollback
    // must undo the oil line's stock move made before the failure.
    EXPECT_THROW(saveBill(db, e, nullptr, period), data::DbError);
    // No transaction is left open after the throw, so later writes on this connection start clean.
    EXPECT_FALSE(data::Transaction::isOpen(db));
    EXPECT_EQ(stock(oil), 10);
    // Oil's stock and its mark are as they were before the save: 10, and Y rather than the N a
    // save sets.
    EXPECT_EQ(usedMark(oil), "Y");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl")), 0);

    SCOPED_TRACE("an edit save that fails keeps the bill as it was stored");
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("5"), QStringLiteral("120"))};
    // With only the oil line the save goes through: 10 + 5 = 15.
    const qint32 number = save(e);
    const auto loaded = loadBill(db, Book::Item, number);
    BillEntry edited = loaded->bill;
    edited.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("2"), QStringLiteral("120")),
                    line(cone, QStringLiteral("PAPER CONE"), QStringLiteral("100"), QStringLiteral("2.5"))};
    // The edit would take oil from 5 to 2 and then fail on the cone line. After the rollback oil
    // stays at 15, cone at 0, the stored line at 5 and toamt at 5 × 120 = 600.
    EXPECT_THROW(saveBill(db, edited, &*loaded, period), data::DbError);
    EXPECT_EQ(stock(oil), 15);
    EXPECT_EQ(stock(cone), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl WHERE entno = ? AND itqty = 5"), {number}), 1);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT toamt FROM Tpurm"))->toDouble(), 600);
}

TEST_F(Purchases, AnotherUsersChangeSinceTheLoadIsNotOverwritten)
{
    BillEntry e = bill(Book::Item, QStringLiteral("C-1"), ravi);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("5"), QStringLiteral("120"))};
    const qint32 number = save(e);
    // mine is loaded before the other user's change and stands for a screen left open.
    const auto mine = loadBill(db, Book::Item, number);

    SCOPED_TRACE("the other user changed a line");
    auto theirs = loadBill(db, Book::Item, number);
    BillEntry changed = theirs->bill;
    // The quantity goes from 5 to 6, so the stock is 10 + 6 = 16.
    changed.lines[0] = line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("6"), QStringLiteral("120"));
    save(changed, &*theirs);
    EXPECT_EQ(stock(oil), 16);

    BillEntry myEdit = mine->bill;
    myEdit.remarks = QStringLiteral("checked");
    // Even a change to the remarks alone is refused, because the stored rows are compared with
    // this load, not with the edit.
    EXPECT_EQ(saveBill(db, myEdit, &*mine, period).kind, Outcome::Kind::ChangedByOther);
    // The stale delete is refused as well, so the stock stays 16 and the quantity-6 line remains.
    EXPECT_EQ(deleteBill(db, *mine).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(stock(oil), 16);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurl WHERE itqty = 6")), 1);

    SCOPED_TRACE("the other user deleted the bill");
    theirs = loadBill(db, Book::Item, number);
    // theirs is reloaded first, so this delete is current and goes through, putting oil back to
    // 10.
    ASSERT_TRUE(deleteBill(db, *theirs).ok());
    // A save from the load of a bill deleted since is refused, not written back as a new bill.
    EXPECT_EQ(saveBill(db, theirs->bill, &*theirs, period).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Tpurm")), 0);
    EXPECT_EQ(stock(oil), 10);
}

TEST_F(Purchases, AnEditKeepsWhatThePaymentScreensKeepOnTheBill)
{
    BillEntry e = bill(Book::Item, QStringLiteral("P-9"), ravi);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("5"), QStringLiteral("100"))};
    const qint32 number = save(e);
    // PayAmt, LeAmt and reftxt1 are set outside the bill screen. The edit must carry them through
    // while rmark takes the new remarks.
    data::exec(db, QStringLiteral("UPDATE Tpurm SET PayAmt = 200, LeAmt = 300, reftxt1 = 'CHQ 11'"));
    const auto loaded = loadBill(db, Book::Item, number);
    BillEntry edited = loaded->bill;
    edited.remarks = QStringLiteral("rate corrected");
    save(edited, &*loaded);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT PayAmt || '/' || LeAmt || '/' || reftxt1 || '/' || rmark FROM "
                                              "Tpurm"))
                  ->toString(),
              "200.0/300.0/CHQ 11/rate corrected");
}

TEST_F(Purchases, EntryNumbersAndPartyCodes)
{
    // With no bills, each book proposes entry 1.
    EXPECT_EQ(proposedEntryNumber(db, Book::Item), 1);
    EXPECT_EQ(proposedEntryNumber(db, Book::RawMaterial), 1);
    // A party whose code is above 16 bits keeps it.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm, ProFile) VALUES (40001, 'FAR PARTY', ?)"),
               {QStringLiteral("A\fLINE 1\fLINE 2\fCITY\fPH\fMOB\fOTHER\f")});
    const auto far = findParty(db, QStringLiteral("far party"));
    ASSERT_TRUE(far);
    // 40001 is past 32767, the largest signed 16-bit value, and comes back whole.
    EXPECT_EQ(far->code, 40001);
    EXPECT_EQ(far->address, (QStringList{QStringLiteral("LINE 1"), QStringLiteral("LINE 2"), QStringLiteral("CITY"),
                                         QStringLiteral("PH"), QStringLiteral("MOB")}));
    BillEntry e = bill(Book::Item, QStringLiteral("1"), 40001);
    e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("1"))};
    EXPECT_EQ(save(e), 1);
    // A bill with no lines is refused and takes no entry number, so the next save gets 2.
    EXPECT_EQ(saveBill(db, bill(Book::Item, QStringLiteral("2"), 40001), nullptr, period).message, "Nothing To Save ");
    e.billNo = QStringLiteral("2");
    EXPECT_EQ(save(e), 2);
    // count() returns whatever the query gives; here it is the ledcd of entry 2.
    EXPECT_EQ(count(QStringLiteral("SELECT ledcd FROM Tpurm WHERE entno = 2")), 40001);
    // The item book proposes one past its highest entry, 3, while the raw-material book, still
    // empty, proposes 1.
    EXPECT_EQ(proposedEntryNumber(db, Book::Item), 3);
    EXPECT_EQ(proposedEntryNumber(db, Book::RawMaterial), 1);

    SCOPED_TRACE("a party with a short profile is still found");
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (77, 'NO PROFILE')"));
    const auto bare = findParty(db, QStringLiteral("NO PROFILE"));
    ASSERT_TRUE(bare);
    // With no profile at all, the address still has its five entries.
    EXPECT_EQ(bare->address.size(), 5);
}

TEST_F(Purchases, ANewPurchaseTypeIsAGroupMarkedForPurchases)
{
    // At the start, GENERAL is the only purchase type.
    EXPECT_EQ(purchaseTypeNames(db), QStringList{QStringLiteral("GENERAL")});
    // groupExists matches a name in any letter case.
    EXPECT_TRUE(groupExists(db, QStringLiteral("sundry creditors")));
    EXPECT_FALSE(groupExists(db, QStringLiteral("LOCAL YARN")));
    ASSERT_TRUE(addPurchaseType(db, QStringLiteral("LOCAL YARN"), QStringLiteral("TR")).ok());
    // The new group's code 5, type TR, purchase mark 1 and today's date, read as one string.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT gcode || gtype || purtp || gdate FROM TMGroup WHERE \"GROUP\" = "
                                              "'LOCAL YARN'"))
                  ->toString(),
              QStringLiteral("5TR1") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(purchaseTypeNames(db), (QStringList{QStringLiteral("GENERAL"), QStringLiteral("LOCAL YARN")}));
    // The same name is refused a second time, and nothing is added.
    EXPECT_EQ(addPurchaseType(db, QStringLiteral("LOCAL YARN"), QStringLiteral("TR")).kind, Outcome::Kind::Refused)
        << "added once";
}

// A purchase type renamed in the group master keeps its bills: they are
// booked under the new name (the books find a bill's group by that name),
// and one loaded and saved unchanged is not refused as of no group.
TEST_F(Purchases, ARenamedPurchaseTypeKeepsItsBills)
{
    ASSERT_TRUE(addPurchaseType(db, QStringLiteral("LOCAL YARN"), QStringLiteral("TR")).ok());
    BillEntry item = bill(Book::Item, QStringLiteral("T-1"), ravi);
    item.purchaseType = QStringLiteral("LOCAL YARN");
    item.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("2"), QStringLiteral("120")), {}};
    const qint32 itemBill = save(item);
    BillEntry raw = bill(Book::RawMaterial, QStringLiteral("T-2"), shah);
    raw.purchaseType = QStringLiteral("LOCAL YARN");
    raw.lines = item.lines;
    const qint32 rawBill = save(raw);
    BillEntry general = bill(Book::Item, QStringLiteral("T-3"), ravi);
    general.lines = item.lines;
    save(general);
    // The return row is inserted directly, so the rename must reach RET_TPURM as well as the two
    // bill books.
    data::exec(db, QStringLiteral("INSERT INTO RET_TPURM (entno, ledcd, Bilno, Bildt, Ptype, ntamt) "
                                  "VALUES (1, ?, 'R1', '2026-05-02', 'LOCAL YARN', 50)"),
               {ravi});

    const qint32 code = data::scalar(db, QStringLiteral("SELECT gcode FROM TMGroup WHERE \"GROUP\" = 'LOCAL YARN'"))
                            ->toInt();
    auto group = accounts::loadGroup(db, code);
    ASSERT_TRUE(group);
    // The name is given in mixed case and stored in upper case, as the expectation below shows.
    ASSERT_TRUE(accounts::editGroup(db, *group, {QStringLiteral("Yarn Bought Locally"), 0}).ok());

    // All three tables carry the new name, and the GENERAL bill keeps its type.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT (SELECT group_concat(bilno || '=' || PTYPE, ';') FROM Tpurm) "
                                              "|| ' ' || (SELECT group_concat(bilno || '=' || PTYPE) FROM TpurmEx) "
                                              "|| ' ' || (SELECT group_concat(Bilno || '=' || Ptype) FROM RET_TPURM)"))
                  ->toString(),
              QStringLiteral("T-1=YARN BOUGHT LOCALLY;T-3=GENERAL T-2=YARN BOUGHT LOCALLY R1=YARN BOUGHT LOCALLY"));
    for (const auto& [book, number] : {std::pair{Book::Item, itemBill}, std::pair{Book::RawMaterial, rawBill}}) {
        SCOPED_TRACE(book == Book::Item ? "item bill" : "raw-material bill");
        auto loaded = loadBill(db, book, number);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->bill.purchaseType, QStringLiteral("YARN BOUGHT LOCALLY"));
        // The bill was stored under the old name. Loaded and saved unchanged, it must now find its
        // group under the new one.
        EXPECT_TRUE(saveBill(db, loaded->bill, &*loaded, period).ok());
    }
}

TEST_F(Purchases, BoxesAlreadyBoughtFromTheParty)
{
    BillEntry e = bill(Book::RawMaterial, QStringLiteral("P-1"), shah);
    e.boxes = true;
    e.boxList = {{QStringLiteral("7"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                  QStringLiteral("6"), QStringLiteral("10")}};
    e.gross = QStringLiteral("100");
    const qint32 number = save(e);
    // The box is known by its supplier and number: shah's 7 is found, while ravi's 7 and shah's 8
    // are not.
    EXPECT_TRUE(boxBoughtFromParty(db, shah, 7, 0));
    EXPECT_FALSE(boxBoughtFromParty(db, ravi, 7, 0));
    EXPECT_FALSE(boxBoughtFromParty(db, shah, 8, 0));
    // Passing the bill's own entry number leaves its own boxes out, so an edited bill does not
    // clash with itself.
    EXPECT_FALSE(boxBoughtFromParty(db, shah, 7, number)) << "the bill being edited";
    // L2 is in no bill here, so its 150 comes from the lot master; L9 is in none.
    EXPECT_EQ(lotDenier(db, QStringLiteral("L2")), QStringLiteral("150"));
    EXPECT_FALSE(lotDenier(db, QStringLiteral("L9")));
    EXPECT_TRUE(gradeExists(db, QStringLiteral("A")));
    EXPECT_FALSE(gradeExists(db, QStringLiteral("Z")));
}

// What the screens refuse (their date boxes and party look-up, the grids'
// editors and list look-ups, the new-group frame, the net the prints hold)
// the save refuses too, new or edited, and writes nothing.
TEST_F(Purchases, TheSaveRefusesWhatTheScreensRefuseNewOrEdited)
{
    BillEntry stored = bill(Book::Item, QStringLiteral("S-1"), ravi);
    stored.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("2"), QStringLiteral("120")), {}};
    // A stored item bill and, below, a stored box bill are the targets of the edited runs.
    const qint32 itemBill = save(stored);
    BillEntry storedBoxes = bill(Book::RawMaterial, QStringLiteral("S-2"), shah);
    storedBoxes.boxes = true;
    storedBoxes.boxList = {{QStringLiteral("7"), QStringLiteral("L1"), QStringLiteral("75"), QStringLiteral("A"),
                            QStringLiteral("6"), QStringLiteral("10")}};
    storedBoxes.gross = QStringLiteral("1500");
    const qint32 boxBill = save(storedBoxes);

    // Turns any entry into a valid box bill: one box, 9, of lot L2 at denier 150, grade B, weight
    // 10.
    const auto boxes = [](BillEntry& e) {
        e.book = Book::RawMaterial;
        e.boxes = true;
        e.gross = QStringLiteral("1500");
        e.boxList = {{QStringLiteral("9"), QStringLiteral("L2"), QStringLiteral("150"), QStringLiteral("B"),
                      QStringLiteral("6"), QStringLiteral("10")}};
    };
    struct Case {
        const char* name;
        std::function<void(BillEntry&)> change;
        BillField field;
        QString message;
        int column = -1;
    };
    const Case cases[] = {
        {"a bill date in 9999", [](BillEntry& e) { e.billDate = QDate(9999, 12, 31); }, BillField::BillDate,
         "Bill Date is out Of Account Period"},
        {"a bill date after the year", [](BillEntry& e) { e.billDate = QDate(2027, 4, 1); }, BillField::BillDate,
         "Bill Date is out Of Account Period"},
        {"an entry date past the four digits of the date box's year",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             // The entry date is refused only outside the years a four-digit date box can show.
             e.entryDate = QDate(10000, 1, 1);
         },
         BillField::EntryDate, "Please Enter Entry Date...!"},
        {"an entry date before the year 1",
         [](BillEntry& e) {
             e.book = Book::RawMaterial;
             e.entryDate = QDate(-1, 12, 31);
         },
         BillField::EntryDate, "Please Enter Entry Date...!"},
        {"a party name that is not the name of the code",
         [this](BillEntry& e) { e.partyName = data::scalar(db, "SELECT Lednm FROM TMLedgr WHERE ledcd = ?", {shah})->toString(); },
         BillField::Party, "   Please Check The Party Name....!   "},
        {"a bought box of a lot the master does not hold",
         [&](BillEntry& e) {
             boxes(e);
             e.boxList[0].lot = QStringLiteral("L9");
         },
         BillField::BoxCell, "Record Not Found...", 2},
        {"a bought box of a grade the master does not hold",
         [&](BillEntry& e) {
             boxes(e);
             e.boxList[0].grade = QStringLiteral("Z");
         },
         BillField::BoxCell, "Invalid Grade Entry . . .\nTry Again . . .", 4},
        {"a negative line quantity", [](BillEntry& e) { e.lines[0].quantity = QStringLiteral("-5"); },
         BillField::LineCell, " Velue Can Not Be Zero Or Space ", 3},
        {"a line of amount 0", [](BillEntry& e) { e.lines[0].amount = QStringLiteral("0"); }, BillField::LineCell,
         " Velue Can Not Be Zero Or Space ", 5},
        {"a purchase type that is no group", [](BillEntry& e) { e.purchaseType = QStringLiteral("NO SUCH TYPE"); },
         BillField::PurchaseType, "Purchase Type is not an Account Group...!"},
        {"a net amount past what the prints state",
         [this](BillEntry& e) {
             // 999999999.99 plus a 0.01 charge makes 1000000000.00, one hundredth past the net the
             // prints hold.
             e.lines[0] = line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("999999999.99"));
             e.charges.at(5).amount = QStringLiteral("0.01");
         },
         BillField::Net, "Net Amount must be a number from -999999999.99 to 999999999.99."},
    };
    // A snapshot of both books' headers and each item's stock; any header row written or stock
    // moved changes it.
    const QString before = data::scalar(db, "SELECT group_concat(t, ';') FROM (SELECT entno || bildt || entdt || lednm || "
                                            "ntamt AS t FROM Tpurm UNION ALL SELECT entno || bildt || entdt || lednm || "
                                            "ntamt FROM TpurmEx UNION ALL SELECT iteno || ITECR FROM TMItem)")
                               ->toString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is tried as a new bill and as an edit of a stored one.
        for (const bool edit : {false, true}) {
            SCOPED_TRACE(edit ? "edited" : "new");
            BillEntry e = bill(Book::Item, QStringLiteral("N-1"), ravi);
            e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")), {}};
            c.change(e);
            std::optional<LoadedBill> loaded;
            if (edit) {
                // The edit loads the stored bill of the case's book: the item bill, or the box
                // bill for raw material.
                loaded = loadBill(db, e.book, e.book == Book::Item ? itemBill : boxBill);
                ASSERT_TRUE(loaded);
                // The edit keeps what the load gives it: the kind of bill,
                // its number and entry date unless the case changes it.
                e.boxes = loaded->bill.boxes;
                // An item-line bill must not carry boxes; a loaded box bill with none gets the
                // valid box from the lambda.
                if (!e.boxes) {
                    e.boxList.clear();
                } else if (e.boxList.isEmpty()) {
                    boxes(e);
                }
            }
            // For an edit, its own entry number is passed, so it is not compared with itself.
            const BillCheck check = checkBill(db, e, edit ? loaded->entry : 0, period);
            EXPECT_TRUE(check) << "not refused";
            if (check) {
                EXPECT_EQ(check->field, c.field);
                EXPECT_EQ(check->outcome.message, c.message);
                EXPECT_EQ(check->column, c.column);
            }
            // The save must give the same refusal as the check and leave the snapshot unchanged.
            const Outcome o = saveBill(db, e, edit ? &*loaded : nullptr, period);
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, c.message);
            EXPECT_EQ(data::scalar(db, "SELECT group_concat(t, ';') FROM (SELECT entno || bildt || entdt || lednm || "
                                       "ntamt AS t FROM Tpurm UNION ALL SELECT entno || bildt || entdt || lednm || "
                                       "ntamt FROM TpurmEx UNION ALL SELECT iteno || ITECR FROM TMItem)")
                          ->toString(),
                      before)
                << "nothing written";
        }
    }
}

// Each header text one past its box is refused by the new save and by the
// edit save, naming its field, with nothing written; a text that fills its
// box is stored whole. The widths are the boxes' of the two screens: the
// raw-material bill's challan and bill numbers 12, the register column and
// the item bill's place 15, the remarks 100, the purchase type 35.
TEST_F(Purchases, EveryHeaderTextPastItsBoxIsRefusedByEverySave)
{
    const QString longType = QString(35, QLatin1Char('T'));
    // A type of exactly 35 characters is added first, so saving a bill under it later finds an
    // existing group.
    ASSERT_TRUE(addPurchaseType(db, longType, QStringLiteral("TR")).ok());
    struct Case {
        const char* name;
        Book book;
        std::function<QString&(BillEntry&)> text;
        int width;
        QString message;
    };
    const Case cases[] = {
        {"raw-material challan number", Book::RawMaterial, [](BillEntry& e) -> QString& { return e.challanNo; }, 12,
         "Chalan No takes at most 12 characters."},
        {"raw-material bill number", Book::RawMaterial, [](BillEntry& e) -> QString& { return e.billNo; }, 12,
         "Bill No. takes at most 12 characters."},
        {"raw-material register column", Book::RawMaterial,
         [](BillEntry& e) -> QString& { return e.registerColumn; }, 15,
         "Register Colum takes at most 15 characters."},
        {"raw-material remarks", Book::RawMaterial, [](BillEntry& e) -> QString& { return e.remarks; }, 100,
         "Remarks takes at most 100 characters."},
        {"item place", Book::Item, [](BillEntry& e) -> QString& { return e.place; }, 15,
         "State \\ City takes at most 15 characters."},
        {"item register column", Book::Item, [](BillEntry& e) -> QString& { return e.registerColumn; }, 15,
         "Register Colum takes at most 15 characters."},
        {"item remarks", Book::Item, [](BillEntry& e) -> QString& { return e.remarks; }, 100,
         "Remarks takes at most 100 characters."},
    };
    // Reads every stored header text of both books and the register-column list. A text that
    // slipped through anywhere would change it.
    const auto written = [this] {
        return data::scalar(db, "SELECT group_concat(t, ';') FROM (SELECT entno || bilno || chano || purtp || "
                                "COALESCE(Place, '') || COALESCE(rmark, '') AS t FROM Tpurm UNION ALL SELECT entno || "
                                "bilno || chano || purtp || COALESCE(rmark, '') FROM TpurmEx UNION ALL SELECT "
                                "RegisterColman FROM regcol)")
            .value_or(QString())
            .toString();
    };
    // Numbers every bill W-1, W-2 and so on across all cases, so the duplicate bill-number check
    // never fires.
    int bills = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = [&] {
            BillEntry e = bill(c.book, QStringLiteral("W-%1").arg(++bills), ravi);
            e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")), {}};
            return e;
        };
        // One bill is stored per case, to be edited below.
        const qint32 number = save(fresh());
        const QString before = written();

        BillEntry added = fresh();
        // One character past the box: width + 1 letters.
        c.text(added) = QString(c.width + 1, QLatin1Char('X'));
        const Outcome refusedNew = saveBill(db, added, nullptr, period);
        EXPECT_EQ(refusedNew.kind, Outcome::Kind::Refused);
        EXPECT_EQ(refusedNew.message, c.message);
        EXPECT_EQ(written(), before) << "nothing written";

        auto loaded = loadBill(db, c.book, number);
        ASSERT_TRUE(loaded);
        BillEntry edited = loaded->bill;
        c.text(edited) = QString(c.width + 1, QLatin1Char('Y'));
        const Outcome refusedEdit = saveBill(db, edited, &*loaded, period);
        EXPECT_EQ(refusedEdit.kind, Outcome::Kind::Refused);
        EXPECT_EQ(refusedEdit.message, c.message);
        EXPECT_EQ(written(), before) << "nothing written";

        // Exactly the box's width is stored and reloads whole, with nothing cut off.
        c.text(edited) = QString(c.width, QLatin1Char('Z'));
        save(edited, &*loaded);
        EXPECT_EQ(c.text(loadBill(db, c.book, number)->bill), QString(c.width, QLatin1Char('Z')));
    }

    SCOPED_TRACE("a purchase type past its box, and one that fills it");
    BillEntry typed = bill(Book::RawMaterial, QStringLiteral("W-T"), ravi);
    typed.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")), {}};
    // 36 characters, one past the type's box, is refused before any group lookup matters.
    typed.purchaseType = longType + QLatin1Char('T');
    EXPECT_EQ(saveBill(db, typed, nullptr, period).message, "Purchase Type takes at most 35 characters.");
    typed.purchaseType = longType;
    // The 35-character type saves and reloads whole.
    EXPECT_EQ(loadBill(db, Book::RawMaterial, save(typed))->bill.purchaseType, longType);
}

// The edges of the date rule and of the net amount are kept. The bill date
// is not after the year; the entry date is any date its box takes, before
// the year, after it, or before the bill date.
TEST_F(Purchases, TheDatesOfTheYearAndTheLargestNetAreSaved)
{
    struct Case {
        const char* name;
        QDate billDate;
        QDate entryDate;
        bool fine;
    };
    // The cases bound the accounting year. A bill date before the year is accepted, while the day
    // after its end is not. Entry dates from the first to the last day of a four-digit year are
    // all kept.
    const Case cases[] = {
        {"the first day of the year", QDate(2026, 4, 1), QDate(2026, 4, 1), true},
        {"the last day, entered that day", QDate(2027, 3, 31), QDate(2027, 3, 31), true},
        {"the last day, entered after the year's end", QDate(2027, 3, 31), QDate(2027, 5, 10), true},
        {"the day after the year", QDate(2027, 4, 1), QDate(2027, 5, 10), false},
        {"the last day of 9999", QDate(9999, 12, 31), QDate(2026, 5, 1), false},
        {"entered the day before its date", QDate(2026, 6, 2), QDate(2026, 6, 1), true},
        {"a late bill of the year before", QDate(2026, 3, 28), QDate(2026, 4, 2), true},
        {"entered before the year", QDate(2026, 3, 28), QDate(2026, 3, 31), true},
        {"entered on the year's eve, billed the day before", QDate(2026, 3, 30), QDate(2026, 3, 31), true},
        {"billed and entered a year before", QDate(2025, 4, 1), QDate(2025, 4, 1), true},
        {"entered in 1900", QDate(2026, 5, 1), QDate(1900, 1, 1), true},
        {"entered on the date box's last day", QDate(2026, 5, 1), QDate(9999, 12, 31), true},
        {"entered on the date box's first day", QDate(2026, 5, 1), QDate(1, 1, 1), true},
    };
    int billNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BillEntry e = bill(Book::RawMaterial, QStringLiteral("D-%1").arg(++billNo), ravi);
        e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
        e.billDate = c.billDate;
        e.entryDate = c.entryDate;
        // The check and the save agree on every case: no check failure just when the save
        // succeeds.
        EXPECT_EQ(!checkBill(db, e, 0, period), c.fine);
        const Outcome o = saveBill(db, e, nullptr, period);
        EXPECT_EQ(o.ok(), c.fine) << o.message.toStdString();
        if (o.ok()) {
            // The entry date is stored as an ISO date string, as it was given.
            EXPECT_EQ(data::scalar(db, "SELECT entdt FROM TpurmEx WHERE bilno = ?", {e.billNo})->toString(),
                      c.entryDate.toString(Qt::ISODate));
        }
    }
    BillEntry largest = bill(Book::Item, QStringLiteral("L-1"), ravi);
    // 999999999.99 is the largest net the prints hold; the earlier test refuses one hundredth
    // more.
    largest.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("999999999.99"))};
    const qint32 number = save(largest);
    EXPECT_EQ(data::scalar(db, "SELECT ntamt FROM Tpurm WHERE entno = ?", {number})->toDouble(), 999999999.99);
}

} // namespace

namespace {

// The State \ City of an item bill, which its list offers again, is stored
// as it prints: a place typed or pasted with a blank, tab or line end, and
// one of the box's 15 characters pasted with a line end before it.
TEST_F(Purchases, TheItemBillsPlaceIsStoredWithoutOuterBlanks)
{
    // Fifteen characters fill the place box exactly.
    const QString fifteen = QStringLiteral("SURENDRANAGAR-2");
    ASSERT_EQ(fifteen.size(), 15);
    // Blanks, tabs and line ends at either end are dropped. A fifteen-character place with a line
    // end beside it still fits once it is trimmed.
    const struct {
        QString given;
        QString stored;
    } cases[] = {{QStringLiteral(" SURAT"), QStringLiteral("SURAT")},
                 {QStringLiteral("SURAT "), QStringLiteral("SURAT")},
                 {QStringLiteral("SURAT\t"), QStringLiteral("SURAT")},
                 {QStringLiteral("\r\nSURAT"), QStringLiteral("SURAT")},
                 {QStringLiteral("\n") + fifteen, fifteen},
                 {fifteen + QStringLiteral("\r\n"), fifteen}};
    int bills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        BillEntry e = bill(Book::Item, QStringLiteral("P-%1").arg(++bills), ravi);
        e.place = c.given;
        e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120")), {}};
        const qint32 number = save(e);
        ASSERT_NE(number, 0);
        EXPECT_EQ(loadBill(db, Book::Item, number)->bill.place, c.stored);
    }
    // purchasePlaces lists each stored place once, though SURAT was stored four times.
    EXPECT_EQ(purchasePlaces(db), (QStringList{QStringLiteral("SURAT"), fifteen}));
}

} // namespace

namespace {

// An older build stored a purchase type, a register column and a party
// with a blank or tab at an end beside the same name without one (one in
// other letters), and another of each only with a blank: the bill's lists
// offer each name once, as it prints, and a type taken is known.
TEST_F(Purchases, TheHeaderListsOfferANameOnceAsItPrints)
{
    // Three group names that clash with GENERAL or YARN BUY: one with a trailing blank, one in
    // other letters with a leading blank, and one ending in a tab.
    data::exec(db, QStringLiteral("INSERT INTO TMGroup (\"GROUP\", gcode, gtype, purtp) VALUES ('GENERAL ', 21, 'TR', 1), "
                                  "(' general', 22, 'TR', 1), ('YARN BUY' || char(9), 23, 'TR', 1)"));
    // RD appears plain, with a trailing blank and lower case with a leading blank; CAPITAL appears
    // only with a trailing blank.
    data::exec(db, QStringLiteral("INSERT INTO regcol (RegisterColman) VALUES ('RD'), ('RD '), (' rd'), ('CAPITAL ')"));
    // ZED MILLS appears three ways; YOGI POLY appears only with a trailing blank.
    data::exec(db, QStringLiteral("INSERT INTO TMLedgr (ledcd, Lednm) VALUES (401, 'ZED MILLS'), (402, 'ZED MILLS '), "
                                  "(403, char(9) || 'zed mills'), (404, 'YOGI POLY ')"));
    const struct {
        const char* list;
        std::function<QStringList()> offered;
        QStringList once; // each offered once, as it prints
    } cases[] = {
        {"purchase types", [&] { return purchaseTypeNames(db); }, {"GENERAL", "YARN BUY"}},
        {"register columns", [&] { return registerColumns(db); }, {"RD", "CAPITAL"}},
        {"parties", [&] { return partyNames(db); }, {"ZED MILLS", "YOGI POLY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Each list must offer every name once, trimmed, in the form it prints.
        test::expectOfferedOnceAsTheyPrint(c.offered(), c.once);
    }
    EXPECT_TRUE(groupExists(db, QStringLiteral("YARN BUY"))) << "the type stored with a tab";
    // The lookup matches the whole name, not a leading part of it.
    EXPECT_FALSE(groupExists(db, QStringLiteral("YARN")));
    // The party stored with a trailing blank is found by its printed name.
    const auto yogi = findParty(db, QStringLiteral("YOGI POLY"));
    ASSERT_TRUE(yogi.has_value());
    EXPECT_EQ(yogi->code, 404);
}

} // namespace

namespace {

// An older database's party "DEEPAK TEXTILES" and a blank (an account of
// its own, beside DEEPAK TEXTILES) has a bill under that name. Saved with
// the party left as loaded, the bill keeps that account and name as
// stored; a party picked (the twin's name as the list offers it, or
// another) moves it there. Left as loaded while another user renamed the
// account, it names no account of its code and is refused, nothing written.
TEST_F(Purchases, APartyLeftAsLoadedKeepsTheBillsAccountAndOnlyAPartyPickedMovesIt)
{
    const qint32 twin = addParty(QStringLiteral("DEEPAK TEXTILES"));
    // The first account gets its trailing blank before the second is added under the bare name.
    // The two then differ only by that blank.
    data::exec(db, QStringLiteral("UPDATE TMLedgr SET Lednm = 'DEEPAK TEXTILES ' WHERE ledcd = ?"), {twin});
    const qint32 plain = addParty(QStringLiteral("DEEPAK TEXTILES"));
    const QString asStored = QStringLiteral("%1|DEEPAK TEXTILES ").arg(twin);
    const struct {
        const char* name;
        QString party;   // as the party box shows it
        qint32 code;     // the account it names
        QString renamed; // the twin account's name by the save (another user's rename)
        QString stored;  // the bill's ledcd|lednm afterwards
        bool saved;
    } cases[] = {
        {"left as loaded", QStringLiteral("DEEPAK TEXTILES "), twin, {}, asStored, true},
        {"the twin's name picked as the list offers it", QStringLiteral("DEEPAK TEXTILES"), plain, {},
         QStringLiteral("%1|DEEPAK TEXTILES").arg(plain), true},
        {"another party picked", QStringLiteral("RAVI TRADERS"), ravi, {}, QStringLiteral("%1|RAVI TRADERS").arg(ravi),
         true},
        {"left as loaded, the account renamed since", QStringLiteral("DEEPAK TEXTILES "), twin,
         QStringLiteral("DEEPAK MILLS"), asStored, false},
    };
    int bills = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BillEntry e = bill(Book::Item, QStringLiteral("D-%1").arg(++bills), ravi);
        e.lines = {line(oil, QStringLiteral("SPINDLE OIL"), QStringLiteral("1"), QStringLiteral("120"))};
        // Each case saves its own bill under ravi, then moves it to the twin as the older build
        // stored it.
        const qint32 number = save(e);
        // As the older build stored it.
        data::exec(db, QStringLiteral("UPDATE TMLedgr SET Lednm = 'DEEPAK TEXTILES ' WHERE ledcd = ?"), {twin});
        data::exec(db, QStringLiteral("UPDATE Tpurm SET ledcd = ?, lednm = 'DEEPAK TEXTILES ' WHERE entno = ?"),
                   {twin, number});
        auto loaded = loadBill(db, Book::Item, number);
        ASSERT_TRUE(loaded);
        // The load gives the stored name with its blank.
        EXPECT_EQ(loaded->bill.partyName, "DEEPAK TEXTILES ");
        if (!c.renamed.isEmpty()) {
            // Another user's rename, made between this load and the save.
            data::exec(db, QStringLiteral("UPDATE TMLedgr SET Lednm = ? WHERE ledcd = ?"), {c.renamed, twin});
        }
        BillEntry edited = loaded->bill;
        edited.partyName = c.party;
        edited.partyCode = c.code;
        const Outcome o = saveBill(db, edited, &*loaded, period);
        if (c.saved) {
            EXPECT_TRUE(o.ok()) << o.message.toStdString();
        } else {
            EXPECT_EQ(o.message, "   Please Check The Party Name....!   ");
        }
        // The refused case leaves the twin's code and its old name on the bill, as they were
        // stored.
        EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT ledcd || '|' || lednm FROM Tpurm WHERE entno = ?"), {number})
                      ->toString(),
                  c.stored);
    }
}

} // namespace
