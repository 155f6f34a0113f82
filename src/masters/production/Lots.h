#pragma once
// Lots (the screens also say merges): a batch of yarn of one denier and
// quality, kept in `lotmst`. The lot master and the packing screen's lot
// frame add and correct lots through saveLot(); the packing header,
// purchase entry, stickers and challans read a lot through findLot().

#include "data/EditSave.h"
#include "data/Error.h"

#include <QStringList>
#include <optional>

namespace mb::production {

// The widths of the lot master's boxes (the packing lot frame's quality
// box holds 10).
inline constexpr int LotWidth = 10;
inline constexpr int DenierWidth = 12;
inline constexpr int QualityWidth = 20;

struct Lot {
    QString lot;   // the lot (merge) number: up to 10 characters, letters upper case
    QString denno; // the denier: up to 12 characters; may be empty
    QString qual;  // the quality: up to 20 characters; may be empty
};

// A lot as a screen loaded it, with what the edit-save check needs.
struct LoadedLot {
    Lot lot;
    data::RowSnapshot snapshot;
};

// Every lot as stored, in lot order: the lot master's list of its rows,
// each twin of an older database loaded as itself (loadStoredLot).
QStringList lotNumbers(const QSqlDatabase& db);
// The lots a box offers to pick (the packing header, the purchase boxes):
// each as it prints, once (printedTexts). The lot taken is sought as typed
// (findLot, storedLotKey).
QStringList lotChoices(const QSqlDatabase& db);
// The deniers and qualities the lots have, each once, in order; empty
// values are left out.
QStringList lotDeniers(const QSqlDatabase& db);
QStringList lotQualities(const QSqlDatabase& db);

// The lot with its denier and quality; nullopt when there is no such lot.
// The lot is sought as the clerk types it (storedKey).
std::optional<Lot> findLot(const QSqlDatabase& db, const QString& lot);
// The lot as stored that a typed lot finds (storedKey): what a save of a
// row that carries the lot stores.
std::optional<QString> storedLotKey(const QSqlDatabase& db, const QString& lot);
// The same, kept for a later save or delete of the lot.
std::optional<LoadedLot> loadLot(const QSqlDatabase& db, const QString& lot);
// The lot stored under exactly this key (one chosen from lotNumbers(), an
// older database's "ZQ-7 " beside ZQ-7 included), kept likewise.
std::optional<LoadedLot> loadStoredLot(const QSqlDatabase& db, const QString& stored);

// Saves the lot as typed. The lot is looked up again here, in the save's
// transaction: a lot that is not in the table is added; a lot that is there
// gets the denier and quality only when it is the lot `loaded` holds and
// nobody changed it since (else nothing is written and the outcome is
// changedByOther: the screen loads it again). A lot loaded and deleted by
// another user meanwhile is not added again, for the same reason. The lot
// is stored in upper case, as its boxes upper-case it as typed, and without
// outer blanks (keyText): "ZQ-1 " beside ZQ-1 is ZQ-1; so are the denier
// and quality, which the lists offer. Refused
// (checkLot): an empty lot, without a message; a lot, denier or quality
// longer than its box (10, 12 and 20 characters), naming the field.
Outcome checkLot(const Lot& lot);
Outcome saveLot(const QSqlDatabase& db, const Lot& lot, const std::optional<data::RowSnapshot>& loaded);

// Deletes the loaded lot, unless a packed box carries it
// (" Lot/Marge Exsist in the Packing ") or another user changed or deleted
// it since it was loaded.
Outcome deleteLot(const QSqlDatabase& db, const data::RowSnapshot& loaded);

} // namespace mb::production
