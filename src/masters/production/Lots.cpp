/*
 * Keeps the lot master's rows in lotmst. Lookups turn a typed lot into its key as stored through
 * storedKey, then take a snapshot of lot, denier and quality under that exact key. saveLot
 * normalises the typed texts and checks their widths. Inside one transaction it then chooses
 * between inserting, updating the loaded row, or refusing as changedByOther, based on whether the
 * loaded snapshot is of the same lot and whether the row still exists. deleteLot refuses a lot
 * that a packed box carries.
 */
#include "masters/production/Lots.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Transaction.h"
#include "masters/production/Guards.h"
#include "masters/production/Refusal.h"
#include "masters/production/StoredText.h"

namespace mb::production {

namespace {

const QString Table = QStringLiteral("lotmst");
// The table and column storedKey searches when it resolves a typed lot.
const KeyColumn LotKey{Table, QStringLiteral("lot")};

std::optional<data::RowSnapshot> snapshotOf(const QSqlDatabase& db, const QString& lot)
{
    // The lot itself is among the loaded columns, so deleteLot can read the stored lot back out of
    // the snapshot.
    return data::loadSnapshot(db, Table, {{QStringLiteral("lot"), lot}},
                              {QStringLiteral("lot"), QStringLiteral("denno"), QStringLiteral("qual")});
}

// The lot a snapshot is of, as stored.
QString storedLot(const data::RowSnapshot& snapshot)
{
    // An empty key gives a null text, which matches no typed lot.
    return snapshot.key.isEmpty() ? QString() : snapshot.key.first().second.toString();
}

// Whether a snapshot is of this lot (lots are names, one under the fold
// the table's index takes; an older database's may hold an outer blank).
bool isSnapshotOf(const data::RowSnapshot& snapshot, const QString& lot)
{
    // The stored lot is trimmed and then compared under the name fold: a stored "ZQ-7 " is the
    // snapshot of a typed "ZQ-7".
    return !snapshot.key.isEmpty() && data::sameName(keyText(storedLot(snapshot)), lot);
}

} // namespace

QStringList lotNumbers(const QSqlDatabase& db)
{
    return comboItems(db, QStringLiteral("SELECT lot FROM lotmst ORDER BY lot"));
}

QStringList lotChoices(const QSqlDatabase& db)
{
    return printedTexts(lotNumbers(db));
}

QStringList lotDeniers(const QSqlDatabase& db)
{
    // The <> '' test also drops Null deniers, since a comparison with Null is never true in SQL.
    return printedTexts(
        comboItems(db, QStringLiteral("SELECT DISTINCT denno FROM lotmst WHERE denno <> '' ORDER BY denno")));
}

QStringList lotQualities(const QSqlDatabase& db)
{
    return printedTexts(
        comboItems(db, QStringLiteral("SELECT DISTINCT qual FROM lotmst WHERE qual <> '' ORDER BY qual")));
}

std::optional<Lot> findLot(const QSqlDatabase& db, const QString& lot)
{
    const auto loaded = loadLot(db, lot);
    if (!loaded) {
        return std::nullopt;
    }
    return loaded->lot;
}

std::optional<QString> storedLotKey(const QSqlDatabase& db, const QString& lot)
{
    return storedKey(db, LotKey, lot);
}

std::optional<LoadedLot> loadLot(const QSqlDatabase& db, const QString& lot)
{
    const auto stored = storedKey(db, LotKey, lot);
    if (!stored) {
        return std::nullopt;
    }
    return loadStoredLot(db, *stored);
}

std::optional<LoadedLot> loadStoredLot(const QSqlDatabase& db, const QString& stored)
{
    const auto snapshot = snapshotOf(db, stored);
    if (!snapshot) {
        return std::nullopt;
    }
    const Lot l{snapshot->value(QStringLiteral("lot")).toString(), snapshot->value(QStringLiteral("denno")).toString(),
                snapshot->value(QStringLiteral("qual")).toString()};
    return LoadedLot{l, *snapshot};
}

Outcome checkLot(const Lot& lot)
{
    // A lot of blanks only is refused without a message, which only moves the focus.
    if (lot.lot.trimmed().isEmpty()) {
        return Outcome::refused({});
    }
    // Widths are checked in order lot, denier, quality, and the first one that does not fit is
    // named.
    return widthsRefusal({{"Lot/Marge No", "Atextlot", lot.lot, LotWidth},
                          {"Denier", "Atextden", lot.denno, DenierWidth},
                          {"Quality", "Atextqual", lot.qual, QualityWidth}},
                         {}, Outcome::Look::Critical);
}

Outcome saveLot(const QSqlDatabase& db, const Lot& typed, const std::optional<data::RowSnapshot>& loaded)
{
    Lot lot = typed;
    // Normalised before checkLot, so widths are measured on the text that will be stored.
    lot.lot = keyText(lot.lot).toUpper();
    // The denier and quality lists offer what the lots hold: kept as keys
    // are, so that " 80/34" is not offered beside 80/34.
    lot.denno = keyText(lot.denno);
    lot.qual = keyText(lot.qual);
    if (const Outcome refused = checkLot(lot); !refused.ok()) {
        return refused;
    }
    // A screen that loaded one lot but now holds another typed lot treats the save as being for
    // that other lot.
    const bool wasLoaded = loaded && isSnapshotOf(*loaded, lot.lot);
    data::Transaction tx(db);
    // A loaded lot is changed under its key as stored; a lot typed is the
    // one its look-up finds, an older database's "ZQ-7 " for ZQ-7 too.
    const auto stored = wasLoaded ? std::optional<QString>(storedLot(*loaded)) : storedKey(db, LotKey, lot.lot);
    // A key found whose row is gone by the snapshot counts as absent. There are four cases: absent
    // and loaded means deleted meanwhile; absent and not loaded means a new lot; present and not
    // loaded means added by someone else or typed without loading; present and loaded means an
    // update.
    if (!stored || !snapshotOf(db, *stored)) {
        if (wasLoaded) {
            return Outcome::changedByOther();
        }
        data::exec(db, QStringLiteral("INSERT INTO lotmst (lot, denno, qual) VALUES (?, ?, ?)"),
                   {lot.lot, storedText(lot.denno), storedText(lot.qual)});
    } else {
        if (!wasLoaded) {
            return Outcome::changedByOther();
        }
        // Only denier and quality are written, so the stored key keeps its stored form, for
        // example "ZQ-7 ".
        data::RowSnapshot s = *loaded;
        const data::ColumnValues values{{QStringLiteral("denno"), storedText(lot.denno)},
                                        {QStringLiteral("qual"), storedText(lot.qual)}};
        if (!data::updateIfUnchanged(db, s, values)) {
            return Outcome::changedByOther();
        }
    }
    tx.commit();
    return Outcome::done();
}

Outcome deleteLot(const QSqlDatabase& db, const data::RowSnapshot& loaded)
{
    data::Transaction tx(db);
    // The box table is searched for the exact stored lot taken from the snapshot, not for a typed
    // form.
    if (anyBoxCarries(db, QStringLiteral("lot"), loaded.value(QStringLiteral("lot")).toString())) {
        return Outcome::refused(QStringLiteral(" Lot/Marge Exsist in the Packing "), {}, Outcome::Look::Critical);
    }
    if (!data::deleteIfUnchanged(db, loaded)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::production
