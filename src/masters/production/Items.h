#pragma once
// Stores items (`TMItem`): yarn, oil and packing material that purchase
// entry buys and keeps in stock, each with its number, name, group, unit,
// rates, opening, current and minimum stock and a description. The item
// master creates, edits and deletes them; purchase entry moves the current
// stock and marks an item it has used (DElst 'N'), after which it cannot be
// deleted.

#include "data/EditSave.h"
#include "masters/production/Refusal.h"

#include <QList>
#include <QStringList>

namespace mb::production {

struct Item {
    qint32 number = 0; // ITENO
    QString name;      // ITENM, unique among items
    QString group;     // IteGp: "YARN", "OIL" or "PACKING"
    QString unit;      // ITEUN, never empty
    QString description;
    double rate = 0;     // purchase rate, not below 0
    double saleRate = 0;
    double opening = 0;  // opening stock
    double current = 0;  // current stock
    double minimum = 0;  // minimum stock
    bool deletable = false; // DElst 'Y': no purchase has used the item
};

struct LoadedItem {
    Item item;
    data::RowSnapshot snapshot;
};

// The item master's fields as the user typed them; an empty number counts
// as 0.
struct ItemEntry {
    QString name;
    QString group;
    QString rate;
    QString saleRate;
    QString unit;
    QString opening;
    QString minimum;
    QString description;
};

enum class ItemField { Name, Group, Rate, Unit, SaleRate, Opening, Minimum, Description };

// The widths of the name and description boxes.
inline constexpr int ItemNameWidth = 50;
inline constexpr int ItemDescriptionWidth = 100;

// The groups an item can be in.
QStringList itemGroups();
// Every item name as stored, in name order: the item master's list of its
// rows, each twin of an older database reached as itself.
QStringList itemNames(const QSqlDatabase& db);
// The item names a box offers to pick (the purchase bill's item cell): each
// as it prints, once (printedTexts). The name taken is sought as typed
// (loadItemByName).
QStringList itemChoices(const QSqlDatabase& db);
// The units the items have, each once.
QStringList itemUnits(const QSqlDatabase& db);

// The number a new entry shows: one above the largest (1 in an empty
// table). The save takes its own number (addItem).
qint32 proposedItemNumber(const QSqlDatabase& db);

std::optional<LoadedItem> loadItem(const QSqlDatabase& db, qint32 number);
std::optional<LoadedItem> loadItemByName(const QSqlDatabase& db, const QString& name);

// The checks of single fields, as the user leaves them. A new item's name:
// not empty ("Blank Entry. .  ."), not the entry just chosen from the
// name list ("Duplicate Entry.......") and not another item's
// ("Duplicate Entry. .  ."), each without outer blanks. The rate not below
// 0; the unit not empty.
Check<ItemField> checkNewItemName(const QSqlDatabase& db, const QString& name, bool chosenFromList);
Check<ItemField> checkItemRate(const QString& rate);
Check<ItemField> checkItemUnit(const QString& unit);

// The checks of a save, in order (the name taken without outer blanks,
// keyText, in `entry` too, as it is stored): a name that is empty or that an item
// other than `number` has; a name longer than its box (ItemNameWidth); a
// group that is not one of itemGroups(); the rate (an empty rate becomes
// "0" in `entry`, so the field shows it); an empty unit; the sale rate,
// opening and minimum stock each a number from 0 to LargestFigure (not an
// overflow); a description longer than its box. `number` is 0 for a new
// item. The name of item `number` left as stored (keptAsStored, letter for
// letter; an older database's "POY " beside POY too) passes the name's
// checks and stays as stored, in `entry` too.
Check<ItemField> checkItemSave(const QSqlDatabase& db, ItemEntry& entry, qint32 number);

// A new item under the next free number, taken in the save's transaction;
// its current stock is its opening stock. Its name is stored in upper case,
// as the new-name box upper-cases it as typed (an edit keeps the name as
// typed: the edit-name box takes it so).
Outcome addItem(const QSqlDatabase& db, const ItemEntry& entry);

// The loaded item with the entry's values. The current stock moves by the
// change of the opening stock, computed in the statement on the stored
// stock, so quantities that purchases added meanwhile stay. The checks of
// a save run again; nothing is written when another user changed the item.
Outcome updateItem(const QSqlDatabase& db, const LoadedItem& loaded, const ItemEntry& entry);

// Deletes the loaded item, unless a purchase has used it meanwhile or
// another user changed it.
Outcome deleteItem(const QSqlDatabase& db, const LoadedItem& loaded);

// The item search: each ticked criterion must hold (name and unit equal,
// rate equal as a number).
struct ItemSearch {
    bool byName = false;
    QString name;
    bool byUnit = false;
    QString unit;
    bool byRate = false;
    QString rate;
};

enum class ItemSearchField { Rate };

struct ItemSearchRow {
    QString name;
    QString unit;
    double rate = 0;
    qint32 number = 0;
};

// A ticked rate must be a number ("Plese Enter Valid Item Rate ...").
Check<ItemSearchField> checkItemSearch(const ItemSearch& search);
// The items found, in number order.
QList<ItemSearchRow> searchItems(const QSqlDatabase& db, const ItemSearch& search);

} // namespace mb::production
