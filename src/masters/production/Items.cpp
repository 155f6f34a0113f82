/*
 * Holds the item master's work on TMItem: lists for its boxes, loading an item together with a
 * snapshot of the columns the master owns, the field and save checks, and adding, editing,
 * deleting and searching items. A load reads the stock and used-mark columns directly and the
 * master columns through the snapshot. An edit or delete later hands that snapshot back so nothing
 * is written over another user's change. Every write runs checkItemSave, or re-reads the used
 * mark, inside its own transaction before touching the table.
 */
#include "masters/production/Items.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/Transaction.h"
#include "masters/production/Records.h"
#include "masters/production/StoredText.h"

#include <cmath>

namespace mb::production {

namespace {

const QString Table = QStringLiteral("TMItem");

// The columns the item master owns: the edit-save check watches them.
// ITECR and DElst belong to purchase entry, which may move them while an
// item is open here.
const QStringList& masterColumns()
{
    // These are exactly the eight columns valuesOf writes, so a save checks the same columns it
    // overwrites; a column added to only one of the two lists would be either written unchecked or
    // checked but never written.
    static const QStringList c = {QStringLiteral("ITENM"), QStringLiteral("IteGp"), QStringLiteral("ITERT"),
                                  QStringLiteral("salRT"), QStringLiteral("ITEUN"), QStringLiteral("ITEOP"),
                                  QStringLiteral("ITMIN"), QStringLiteral("ITEDC")};
    return c;
}

// Typed figures go through Val, and group and description through storedText, so an empty box is
// stored as an empty text rather than Null. Name and unit go in as checkItemSave left them.
data::ColumnValues valuesOf(const ItemEntry& e)
{
    return {{QStringLiteral("ITENM"), e.name},
            {QStringLiteral("IteGp"), storedText(e.group)},
            {QStringLiteral("ITERT"), Val(e.rate)},
            {QStringLiteral("salRT"), Val(e.saleRate)},
            {QStringLiteral("ITEUN"), e.unit},
            {QStringLiteral("ITEOP"), Val(e.opening)},
            {QStringLiteral("ITMIN"), Val(e.minimum)},
            {QStringLiteral("ITEDC"), storedText(e.description)}};
}

// Two reads. The first finds the row and its ITECR and DElst, which stay out of the snapshot
// because purchase entry moves them. The second takes the snapshot by ITENO. When several rows
// match, only the first is used. If the row vanished between the reads, the result is nullopt.
std::optional<LoadedItem> loadWhere(const QSqlDatabase& db, const QString& column, const QVariant& value)
{
    const auto found = data::rows(db,
                                  QStringLiteral("SELECT ITENO, ITECR, DElst FROM TMItem WHERE %1 = ?")
                                      .arg(data::quoteIdentifier(column)),
                                  {value});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = found.first();
    auto snapshot = data::loadSnapshot(db, Table, {{QStringLiteral("ITENO"), row.at(0)}}, masterColumns());
    if (!snapshot) {
        return std::nullopt;
    }
    const auto text = [&](const char* c) { return snapshot->value(QLatin1String(c)).toString(); };
    const auto number = [&](const char* c) { return snapshot->value(QLatin1String(c)).toDouble(); };
    Item item;
    item.number = row.at(0).toInt();
    item.name = text("ITENM");
    item.group = text("IteGp");
    item.unit = text("ITEUN");
    item.description = text("ITEDC");
    item.rate = number("ITERT");
    item.saleRate = number("salRT");
    item.opening = number("ITEOP");
    item.minimum = number("ITMIN");
    item.current = row.at(1).toDouble();
    // Only the exact text "Y" makes the item deletable; any other mark counts as used.
    item.deletable = row.at(2).toString() == QLatin1String("Y");
    return LoadedItem{item, *snapshot};
}

// Excludes the item being edited, so re-saving its own name is no clash. With 0, only an item
// numbered 0 would be skipped, and proposed numbers start at 1.
bool nameTaken(const QSqlDatabase& db, const QString& name, qint32 exceptNumber)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TMItem WHERE ITENM = ? AND ITENO <> ?"),
                        {name, exceptNumber})
        .has_value();
}

// Shared by both duplicate refusals in checkNewItemName; only their titles tell them apart.
const QString DuplicateText =
    QStringLiteral(" Item Entry Allready Exist...    \n\nYou Have To Change Item Name ..");

} // namespace

// checkItemSave compares against these case-sensitively, so "Yarn" is refused.
QStringList itemGroups()
{
    return {QStringLiteral("YARN"), QStringLiteral("OIL"), QStringLiteral("PACKING")};
}

QStringList itemNames(const QSqlDatabase& db)
{
    return comboItems(db, QStringLiteral("SELECT ITENM FROM TMItem ORDER BY ITENM"));
}

QStringList itemChoices(const QSqlDatabase& db)
{
    // The same names mapped through printedTexts, for boxes that offer a pick.
    return printedTexts(itemNames(db));
}

QStringList itemUnits(const QSqlDatabase& db)
{
    return printedTexts(comboItems(db, QStringLiteral("SELECT DISTINCT ITEUN FROM TMItem ORDER BY ITEUN")));
}

qint32 proposedItemNumber(const QSqlDatabase& db)
{
    // addItem calls this again inside its transaction, so the number a screen showed may differ
    // from the one stored.
    return MaxValue(db, Table, QStringLiteral("ITENO")) + 1;
}

std::optional<LoadedItem> loadItem(const QSqlDatabase& db, qint32 number)
{
    return loadWhere(db, QStringLiteral("ITENO"), number);
}

std::optional<LoadedItem> loadItemByName(const QSqlDatabase& db, const QString& name)
{
    // The lambda loads whatever key findByKey hands it, matched exactly by ITENM = ?.
    return findByKey(db, {QStringLiteral("TMItem"), QStringLiteral("ITENM")}, name,
                     [&db](const QString& key) { return loadWhere(db, QStringLiteral("ITENM"), key); });
}

// The checks run in order: blank, picked from the list, then taken. For example, typing "  POY "
// trims to "POY"; if another item already has POY, it is refused as "Duplicate Entry. .  .".
Check<ItemField> checkNewItemName(const QSqlDatabase& db, const QString& typed, bool chosenFromList)
{
    const QString name = keyText(typed);
    if (name.isEmpty()) {
        return refuse(ItemField::Name,
                      QStringLiteral(" Item Entry Can Not Be a Blank...    \n\n You Have To Enter Item Name .."),
                      QStringLiteral("Blank Entry. .  ."));
    }
    if (chosenFromList) {
        return refuse(ItemField::Name, DuplicateText, QStringLiteral("Duplicate Entry......."));
    }
    if (nameTaken(db, name, 0)) {
        return refuse(ItemField::Name, DuplicateText, QStringLiteral("Duplicate Entry. .  ."));
    }
    return std::nullopt;
}

// A rate the box can hold: not below 0, not an overflow.
bool isItemRate(const QString& rate)
{
    // For example, "12.5" gives 12.5 and passes, while "-1" fails the lower bound.
    const double v = Val(rate);
    return v >= 0 && v <= LargestFigure;
}

Check<ItemField> checkItemRate(const QString& rate)
{
    if (!isItemRate(rate)) {
        return refuse(ItemField::Rate, QStringLiteral("Plese Enter Velid Item Rate ..."), QStringLiteral("Rate ..."));
    }
    return std::nullopt;
}

Check<ItemField> checkItemUnit(const QString& unit)
{
    // A unit of blanks only counts as empty after keyText.
    if (keyText(unit).isEmpty()) {
        return refuse(ItemField::Unit, QStringLiteral("Plese Enter Velid Item Unit ..."), QStringLiteral("Rate ..."));
    }
    return std::nullopt;
}

Check<ItemField> checkItemSave(const QSqlDatabase& db, ItemEntry& entry, qint32 number)
{
    // An edited item's name left as stored is kept so; the edit-name box
    // keeps the case typed, so a name retyped in other capitals is new.
    const auto stored = number != 0
                            ? data::scalar(db, QStringLiteral("SELECT ITENM FROM TMItem WHERE ITENO = ?"), {number})
                            : std::nullopt;
    // When the edited name still matches the stored one, the name checks are skipped and the
    // stored form is kept, even one with an outer blank.
    const bool kept = stored && keptAsStored(entry.name, stored->toString(), true);
    // Writing back into entry means the caller's box, and valuesOf, see the name exactly as it
    // will be stored.
    entry.name = kept ? stored->toString() : keyText(entry.name);
    // The unit list offers what the items hold: kept as a key is.
    entry.unit = keyText(entry.unit);
    // Only a changed or new name is tested for emptiness, duplicates and width.
    if (!kept) {
        if (entry.name.isEmpty() || nameTaken(db, entry.name, number)) {
            return refuse(ItemField::Name,
                          QStringLiteral(" Item Entry Allready Exist or Empty...    \n\nYou Have To Change Item Name .."),
                          QStringLiteral("Duplicate Entry. . ."));
        }
        if (const auto message = widthRefusal(QStringLiteral("Item Name"), entry.name, ItemNameWidth)) {
            return refuse(ItemField::Name, *message, QStringLiteral("Item"));
        }
    }
    // This test runs after the name checks, so a bad name is reported before a bad group.
    if (!itemGroups().contains(entry.group)) {
        return refuse(ItemField::Group,
                      QStringLiteral("Item Group must be one of %1.").arg(itemGroups().join(QStringLiteral(", "))),
                      QStringLiteral("Item"));
    }
    // Filling "0" into entry lets the screen show the zero that valuesOf will store.
    if (entry.rate.isEmpty()) {
        entry.rate = QStringLiteral("0");
    }
    if (!isItemRate(entry.rate)) {
        return refuse(ItemField::Rate, QStringLiteral("Plese Enter Valid Item Rate ..."), QStringLiteral("Rate ..."));
    }
    if (entry.unit.isEmpty()) {
        return refuse(ItemField::Unit,
                      QStringLiteral(" Item Unit Entry is Empty...    \n\nYou Have To Enter Item Unit .."),
                      QStringLiteral("Blank Entry. .  ."));
    }
    // The members are references into entry, so the loop reads the typed texts without copying
    // them.
    const struct {
        ItemField field;
        const char* name;
        const QString& text;
    } figures[] = {{ItemField::SaleRate, "Sale Rate", entry.saleRate},
                   {ItemField::Opening, "Opening Stock", entry.opening},
                   {ItemField::Minimum, "Minimum Stock", entry.minimum}};
    // The first figure refused wins, in the order sale rate, opening stock, minimum stock.
    for (const auto& f : figures) {
        if (const auto message = figureRefusal(QLatin1String(f.name), Val(f.text))) {
            return refuse(f.field, *message, QStringLiteral("Item"));
        }
    }
    if (const auto message = widthRefusal(QStringLiteral("Discription"), entry.description, ItemDescriptionWidth)) {
        return refuse(ItemField::Description, *message, QStringLiteral("Item"));
    }
    return std::nullopt;
}

// The name is upper-cased before the checks, so the duplicate test compares the form that will
// actually be stored. Number 0 means no stored name, so every name check runs.
Outcome addItem(const QSqlDatabase& db, const ItemEntry& entry)
{
    data::Transaction tx(db);
    ItemEntry e = entry;
    e.name = e.name.toUpper();
    if (const auto refused = checkItemSave(db, e, 0)) {
        // Returning here leaves the transaction uncommitted with nothing yet written.
        return refused->outcome;
    }
    // Taken here, under the write lock, so two users never get one number.
    const qint32 number = proposedItemNumber(db);
    // The current stock starts as the opening stock: an opening of "25" stores ITECR 25.
    data::ColumnValues values{{QStringLiteral("ITENO"), number}, {QStringLiteral("ITECR"), Val(e.opening)}};
    values << valuesOf(e);
    data::insertRow(db, Table, values);
    tx.commit();
    return Outcome::done();
}

Outcome updateItem(const QSqlDatabase& db, const LoadedItem& loaded, const ItemEntry& entry)
{
    data::Transaction tx(db);
    ItemEntry e = entry;
    // The checks run again inside the transaction, since the field checks ran earlier and outside
    // it.
    if (const auto refused = checkItemSave(db, e, loaded.item.number)) {
        return refused->outcome;
    }
    // Checked before the stock statement, so ITECR is never shifted by an opening that another
    // user has already changed.
    if (!data::isUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    // Before the opening stock changes: the stored stock loses the old
    // opening and gains the new one.
    data::exec(db, QStringLiteral("UPDATE TMItem SET ITECR = ITECR - ITEOP + ? WHERE ITENO = ?"),
               {Val(e.opening), loaded.item.number});
    // A copy, because updateIfUnchanged takes a modifiable snapshot while loaded is const.
    data::RowSnapshot s = loaded.snapshot;
    // ITECR is outside the snapshot's columns, so the statement just above does not trip this
    // check.
    if (!data::updateIfUnchanged(db, s, valuesOf(e))) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

Outcome deleteItem(const QSqlDatabase& db, const LoadedItem& loaded)
{
    data::Transaction tx(db);
    // The used mark is re-read inside the transaction, because purchase entry may have set it
    // after the item was loaded.
    const auto mark = data::scalar(db, QStringLiteral("SELECT DElst FROM TMItem WHERE ITENO = ?"),
                                   {loaded.item.number});
    // A missing row is not refused here; deleteIfUnchanged handles it.
    if (mark && mark->toString() != QLatin1String("Y")) {
        return Outcome::refused(QStringLiteral("A purchase has used this item; it cannot be deleted."), {},
                                Outcome::Look::Critical);
    }
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

// Only the rate is checked, and only when its box is ticked.
Check<ItemSearchField> checkItemSearch(const ItemSearch& search)
{
    if (!search.byRate) {
        return std::nullopt;
    }
    bool ok = false;
    const double rate = search.rate.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rate)) {
        return refuse(ItemSearchField::Rate, QStringLiteral("Plese Enter Valid Item Rate ..."),
                      QStringLiteral("Rate ..."));
    }
    return std::nullopt;
}

QList<ItemSearchRow> searchItems(const QSqlDatabase& db, const ItemSearch& search)
{
    QStringList where;
    QVariantList values;
    // Each clause and its value are appended together, so the placeholders line up with values in
    // order.
    if (search.byName) {
        where << QStringLiteral("ITENM = ?");
        values << search.name;
    }
    if (search.byUnit) {
        where << QStringLiteral("ITEUN = ?");
        values << search.unit;
    }
    if (search.byRate) {
        where << QStringLiteral("ITERT = ?");
        // The rate is compared as a number: "12.50" finds a stored 12.5.
        values << search.rate.trimmed().toDouble();
    }
    QString sql = QStringLiteral("SELECT ITENM, ITEUN, ITERT, ITENO FROM TMItem");
    // With no box ticked, every item is returned.
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    sql += QStringLiteral(" ORDER BY ITENO");
    QList<ItemSearchRow> found;
    for (const QVariantList& r : data::rows(db, sql, values)) {
        // The fields are read in the SELECT's column order: name, unit, rate, number.
        found.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toDouble(), r.at(3).toInt()});
    }
    return found;
}

} // namespace mb::production
