#pragma once
// The plastic tube account (`TubeAcc`): every movement of tubes to or from
// a party is an entry, and the party's tube balance is `TMLedgr`.`credt`.
// Tubes received ("Actual Recived", "On Paper", "Purchase") raise the
// balance, tubes sent ("Dispech", "Sale") lower it; a positive balance is
// shown "Cr".
//
// A head entry (type "REC", made by no screen of this program) stands for
// its members, the entries whose `Side` names it: its tube count is the sum
// of theirs, and it moves no balance of its own.
//
// Saving an entry, and correcting or deleting one, writes the entry and
// moves the balances in one transaction: a party's balance always equals
// the sum of its entries' tubes times their factor.

#include "data/EditSave.h"
#include "vouchers/Posting.h"

#include <optional>

namespace mb::vouchers {

// The types of the type lists, in order.
const QStringList& tubeTypes();
inline const QString TubeHeadType = QStringLiteral("REC");
inline const QString OnPaperType = QStringLiteral("On Paper");
// -1 for "Dispech" and "Sale", 0 for "On Paper", 1 for any other type.
int tubeSign(const QString& type);
// The factor the balance moves by: the sign, or 1 where it is 0.
int tubeFactor(const QString& type);

// The balance as the screen shows it: Str of the count without its sign,
// then "Cr" above zero, else "Dr" (12 -> " 12Cr", 0 -> " 0Dr").
QString tubeBalanceText(double credt);

struct TubeParty {
    qint32 code = 0;
    QString address; // the ledger's address lines, one per line
    double balance = 0;
};
// The party of that exact name; refused with " Record not Found "
// (critical icon, empty title) when there is none.
Outcome lookUpTubeParty(const QSqlDatabase& db, const QString& name, TubeParty* party);

// A movement as the entry grid holds it; texts as typed.
struct TubeEntry {
    QString type; // empty: none chosen (it counts as received)
    QDate date;
    qint32 partyCode = 0; // 0: the party was never looked up
    QString tubes;
    QString slip;
};
// The width of the entry grid's cell editor, in characters.
inline constexpr int TubeCellWidth = 9;

// The checks of a new entry: a type the type list offers (or none), a date,
// a party looked up (" Record not Found " otherwise), a tube count that is a
// whole number and a slip that is a number or empty, neither wider than the
// cell editor takes.
Outcome checkTubeEntry(const QSqlDatabase& db, const TubeEntry& entry);
// Saves a new entry and moves the party's balance, refused as
// checkTubeEntry says.
Outcome saveTubeEntry(const QSqlDatabase& db, const TubeEntry& entry, const QVector<RightEntry>& rights,
                      qint32* entryNo = nullptr);

struct TubeSearch {
    QString type;  // empty: any
    QString party; // empty: any
    bool byDate = false;
    QDate from;
    QDate to;
};

struct TubeListRow {
    qint32 entryNo = 0;
    QDate date;
    QString type;
    QString party;
    qint64 tubes = 0;
    qint64 slip = 0; // 0 when empty
    qint32 head = 0; // `Side`
    data::RowSnapshot snapshot;
};
// The entries in entry order; " record Not Found " (critical, empty title)
// when none match.
Outcome searchTubes(const QSqlDatabase& db, const TubeSearch& search, QList<TubeListRow>* rows);

// Corrections of a listed entry, with the edit right. Each is refused when
// another user changed or removed the entry since it was listed, and then
// changes nothing; done, it updates `row` to the stored entry.
// The party: its tubes move from the old party's balance to the new one's
// (" Record not Found " for an unknown name).
Outcome changeTubeParty(const QSqlDatabase& db, TubeListRow& row, const QString& partyName,
                        const QVector<RightEntry>& rights);
// The date typed as dd/mm/yyyy (" invalid  date .." otherwise).
Outcome changeTubeDate(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                       const QVector<RightEntry>& rights);
// The tube count: the party's balance and the head of a member move by the
// difference to the stored count.
Outcome changeTubeCount(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                        const QVector<RightEntry>& rights);
// The slip number (empty for none).
Outcome changeTubeSlip(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                       const QVector<RightEntry>& rights);
// Deletes a listed entry and takes its tubes back out of the balance: a
// head with all its members; a member, after which its head holds the sum
// of the members left or, with none left, is deleted too.
Outcome deleteTubeEntry(const QSqlDatabase& db, const TubeListRow& row, const QVector<RightEntry>& rights);

} // namespace mb::vouchers
