#pragma once
// Purchase entry: the bills of stores items (`Tpurm`, lines `Tpurl`) and of
// raw material (`TpurmEx`, with item lines `TpurlEx` or bought boxes
// `TpurlPoy`), their checks, and what they do to the item stock.
//
// Stock rule: a saved line adds its quantity to its item's stock (`ITECR`
// of `TMItem`); an edit takes the stored lines back out before the bill is
// written again; a delete takes them back out. Each of these marks the item
// as used (`DElst` 'N'), so the item master no longer deletes it. Bought
// boxes move no stock. A save, an edit save and a delete are one
// transaction each: header, lines or boxes and stock, all or nothing.

#include "data/EditSave.h"
#include "data/Error.h"
#include "purchase/PurchaseBill.h"

#include <QStringList>

#include <optional>

namespace mb::purchase {

// The texts the screens show for a refusal that names no message box.
inline const QString StopTitle = QStringLiteral(" S T O P. .  .   . ");
inline const QString CantEditText = QStringLiteral("Can't Edit This Record");
inline const QString ValueRefusedText = QStringLiteral(" Velue Can Not Be Zero Or Space ");
inline const QString BoxValueRefusedText = QStringLiteral("Value Can't be Zero and Blanck...");
// The refusal of a box number typed twice in one bill.
QString boxTypedTwiceText(qint32 boxNo);

// The number a new bill shows: one above the largest stored (1 for the
// first). The save takes its own number.
qint32 proposedEntryNumber(const QSqlDatabase& db, Book book);

// The lists of the screens' look-up boxes.
QStringList partyNames(const QSqlDatabase& db);         // every ledger account
QStringList purchaseTypeNames(const QSqlDatabase& db);  // groups marked as purchase types
QStringList registerColumns(const QSqlDatabase& db);    // `regcol`
QStringList purchasePlaces(const QSqlDatabase& db);     // places of item bills
QStringList billPartyNames(const QSqlDatabase& db, Book book); // parties that have bills, as they print

// A ledger account found by its name (without regard to case) or code,
// with the address lines the party panel shows: address lines 1 and 2,
// city, phone and mobile.
struct Party {
    qint32 code = 0;
    QString name;
    QStringList address;
};
std::optional<Party> findParty(const QSqlDatabase& db, const QString& name);
std::optional<Party> partyByCode(const QSqlDatabase& db, qint32 code);

// What a line takes from the item master when its item is chosen.
struct ItemFacts {
    qint32 number = 0;
    QString name;
    QString unit;
    double rate = 0;
    double stock = 0;
};
std::optional<ItemFacts> findItem(const QSqlDatabase& db, const QString& name);

// The box grid's look-ups: a lot's denier (nullopt: no such lot), whether
// a grade exists, and whether the party's raw-material bills other than
// `exceptEntry` already hold the box number.
std::optional<QString> lotDenier(const QSqlDatabase& db, const QString& lot);
bool gradeExists(const QSqlDatabase& db, const QString& grade);
bool boxBoughtFromParty(const QSqlDatabase& db, qint32 partyCode, qint32 boxNo, qint32 exceptEntry);

// Whether an account group has this name (any group may be chosen as a
// purchase type), and a new purchase-type group under the next group code
// with the class "TR", "PL" or "BL".
bool groupExists(const QSqlDatabase& db, const QString& name);
Outcome addPurchaseType(const QSqlDatabase& db, const QString& name, const QString& groupClass);

// The text widths of a bill: the most characters each header box of the
// purchase screens takes, which every save, new or edited, checks. The
// purchase type takes what a purchase-type group's name takes
// (accounts::PurchaseTypeWidth).
inline constexpr int RegisterColumnWidth = 15; // `purtp`, as `regcol` holds it
inline constexpr int PlaceWidth = 15;          // item bills' "State \ City :"
inline constexpr int RemarksWidth = 100;
// The challan and bill numbers: 12 characters on raw-material bills, any
// number on item bills (0).
int billNumberWidth(Book book);

// Where a refusal of the bill check sends the user.
enum class BillField {
    None,
    Text, // the header box that Outcome::field names
    PurchaseType,
    RegisterColumn,
    EntryDate,
    BillDate,
    BillNo,
    Party,
    Gross,
    LineItem, // the item cell of line `row`
    LineCell, // cell `column` (3 quantity, 4 rate, 5 amount) of line `row`
    Lines,    // the lines grid (nothing to save)
    BoxCell,  // cell `column` (1 box number, 5 cops, 6 net weight) of box `row`
    Charges,  // the charge row `row`
    Net,      // the net amount
};
struct BillRefusal {
    Outcome outcome;
    BillField field = BillField::None;
    int row = -1; // 0-based within the lines or boxes
    int column = -1;
};
using BillCheck = std::optional<BillRefusal>;

// The company's financial period (`PeriodFrom` to `PeriodTo`).
struct BillPeriod {
    QDate from;
    QDate to;
};

// The rule of a bill's dates: the bill date is not after the financial
// period, since the year's books read a bill by its bill date (one dated
// after the period is in no report of the year; one dated before it, a late
// bill of the year before, is in the openings). The entry date, the day the
// bill was entered, is read by no book: any date its box takes will do.
BillCheck checkBillDates(const BillEntry& entry, const BillPeriod& period);

// The header's texts within their widths (the keys without outer blanks, as
// checkBill takes them), the first test of checkBill: a
// screen runs it before what the fields' leaving fills or asks (a purchase
// type too long for a group is refused before it is offered as a new one).
BillCheck checkBillTexts(const BillEntry& entry);

// The tests before a save, in order; the first that fails is handed back.
// The header's texts within their widths ("Bill No. takes at most 12
// characters.", BillField::Text naming the box), purchase type and
// register column (raw-material bills, and item bills
// with typeSet), a purchase type that is an account group, entry and bill
// dates (checkBillDates), bill number,
// a known party under the name of its code, the gross amount (a number,
// not below 0), every line complete (an item of the master, no negative
// figure, an amount other than 0), something to save (lines, or boxes),
// the boxes (lots and grades of their masters), the charges, a net amount
// the prints can state (LargestPrintedAmount), and a bill number that the
// party's other bills of the same book do not have (without regard to
// case; `ownEntry` is the bill being edited, 0 for a new one). The names
// and numbers the bill stores and looks up are checked, and saved, without
// outer blanks (keyText): a Bill No. of 12 characters copied with a blank
// or line end is taken; the party of the bill being edited (`editing`) left
// as loaded is kept under its code and name as stored (findBillParty). The
// screens run it before they ask to save, and the save runs it again.
struct LoadedBill;
BillCheck checkBill(const QSqlDatabase& db, const BillEntry& entry, qint32 ownEntry, const BillPeriod& period,
                    const LoadedBill* editing = nullptr);

// A stored line as the reload shows it.
struct StoredLine {
    qint32 item = 0;
    QString name;
    QString unit;
    double quantity = 0;
    double rate = 0;
    double amount = 0;
    double stock = 0; // the item's stock now
    // The quantity exceeds the item's stock: taking the bill back out
    // would leave less than nothing, so the bill cannot be deleted.
    bool locked() const { return quantity > stock; }
};
struct StoredBox {
    qint32 autoNo = 0;
    qint32 boxNo = 0;
    QString lot;
    QString denier;
    QString grade;
    qint32 cops = 0;
    double netWeight = 0;
    QVariant rate;
    qint32 issue = 0;
};

// A bill as it was loaded for editing: the entry the screen shows, the
// rows as stored and what the edit-save check compares.
struct LoadedBill {
    Book book = Book::Item;
    qint32 entry = 0;
    QDate entryDate;
    BillEntry bill;
    QList<StoredLine> lines;
    QList<StoredBox> boxes;
    data::RowSnapshot header;

    // A box of the bill is issued to production: the bill can be neither
    // edited nor deleted.
    bool issued() const;
    // No line is locked and no box issued.
    bool deletable() const;
};
std::optional<LoadedBill> loadBill(const QSqlDatabase& db, Book book, qint32 entry);

// The party a bill's party box names: that of the bill being edited
// (`editing`; null for a new bill) while the box is left as loaded and the
// bill's account still holds that name, letter for letter (an older
// database's "DEEPAK TEXTILES " beside DEEPAK TEXTILES is found by no typed
// name); else the one findParty finds. Only a party picked or typed moves
// the bill.
std::optional<Party> findBillParty(const QSqlDatabase& db, const QString& name, const LoadedBill* editing);

// Saves a new bill (`editing` null) under the next entry number, or the
// loaded bill over itself, keeping its entry number and what the payment
// screens keep on it. Runs checkBill first. An edit is refused while a box
// is issued, and changedByOther when the bill was changed or deleted since
// it was loaded. `savedEntry` receives the bill's number.
Outcome saveBill(const QSqlDatabase& db, const BillEntry& entry, const LoadedBill* editing, const BillPeriod& period,
                 qint32* savedEntry = nullptr);

// Deletes the loaded bill and takes its lines back out of stock. Refused
// while a box is issued or an item holds less stock than its line, and
// changedByOther when the bill changed since it was loaded.
Outcome deleteBill(const QSqlDatabase& db, const LoadedBill& loaded);

} // namespace mb::purchase
