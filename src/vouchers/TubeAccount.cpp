/*
 * Keeps a register of tubes per party: each TubeAcc row records tubes for a party ledger, and the
 * party's running count in TMLedgr.credt moves by the entry's stored factor times its tubes, in
 * the same transaction as the row. A new entry passes checkTubeEntry, then saveTubeEntry. Every
 * later correction or delete of a listed row runs through correct, which checks the edit right,
 * confirms that the listed snapshot still matches the stored row, applies the change, commits and
 * rereads the row. A row's Side column names the head entry it belongs to. A head's count is kept
 * as the sum of its members' tubes and adds nothing to a balance, and deleting a head deletes its
 * members.
 */
#include "vouchers/TubeAccount.h"

#include "common/Checks.h"
#include "common/Runtime.h"
#include "data/Transaction.h"
#include "masters/accounts/Ledgers.h"
#include "vouchers/VoucherLedgers.h"

#include <cmath>
#include <functional>

namespace mb::vouchers {

namespace {

const QString Table = QStringLiteral("TubeAcc");
// These are the columns that the listing shows and that the changed-by-other check compares.
// snapshotOf reads them by position in this order, and watchedList selects them in the same order.
const QStringList Watched = {QStringLiteral("PDate"), QStringLiteral("Destype"), QStringLiteral("ledcd"),
                             QStringLiteral("Tube"),  QStringLiteral("SLIP"),    QStringLiteral("staP"),
                             QStringLiteral("Side")};

Outcome critical(const QString& message)
{
    return Outcome::refused(message, {}, Outcome::Look::Critical);
}

Outcome notFound()
{
    return critical(QStringLiteral(" Record not Found "));
}

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    // Empty text fails to parse, so an empty tubes box is refused rather than read as 0.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A slip number, or Null for an empty box; nullopt for any other text.
std::optional<QVariant> slipValue(const QString& text)
{
    // An engaged optional holding a Null QVariant stores SQL NULL; callers test only whether the
    // optional is engaged, so an empty box is accepted.
    if (text.trimmed().isEmpty()) {
        return QVariant();
    }
    const auto n = wholeNumber(text);
    return n ? std::optional<QVariant>(*n) : std::nullopt;
}

Outcome badTubes()
{
    return Outcome::refused(QStringLiteral("Please give the tubes as a whole number."), {},
                            Outcome::Look::Information);
}

Outcome badSlip()
{
    return Outcome::refused(QStringLiteral("Please give the slip or challan number as a number."), {},
                            Outcome::Look::Information);
}

void moveTubes(const QSqlDatabase& db, qint32 party, double change)
{
    data::Transaction::require(db);
    // A zero change runs no update and so never needs the ledger to exist: removing a head (share
    // 0) or a zero-tube entry does not throw.
    if (change == 0) {
        return;
    }
    QSqlQuery q = data::exec(db, QStringLiteral("UPDATE TMLedgr SET credt = credt + ? WHERE ledcd = ?"),
                             {change, party});
    // Throwing here stops the caller before its commit, so a row is never kept without its balance
    // moved.
    if (q.numRowsAffected() < 1) {
        throw Error(QStringLiteral("No ledger account has the code %1: the tube entry was not saved.").arg(party));
    }
}

// An entry as stored.
struct StoredTube {
    qint32 entryNo = 0;
    QString type;
    qint32 party = 0;
    qint64 tubes = 0;
    // This is staP as saved: balances are taken back with this stored factor, not with one worked
    // out again from the type.
    int factor = 1;
    // Side holds the EntNo of the head this entry belongs to, or 0 for none.
    qint32 head = 0;
};

std::optional<StoredTube> storedTube(const QSqlDatabase& db, qint32 entryNo)
{
    const auto r = data::rows(db, QStringLiteral("SELECT EntNo, Destype, ledcd, Tube, staP, Side FROM TubeAcc WHERE EntNo = ?"),
                              {entryNo});
    if (r.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& c = r.first();
    return StoredTube{c.at(0).toInt(), c.at(1).toString(), c.at(2).toInt(), c.at(3).toLongLong(), c.at(4).toInt(),
                      c.at(5).toInt()};
}

// What an entry added to its party's balance; a head adds nothing.
double balanceShare(const StoredTube& t)
{
    // Example: a Dispech entry of 30 tubes with factor -1 gives -30; a head gives 0 whatever its
    // count.
    return t.type.compare(TubeHeadType, Qt::CaseInsensitive) == 0 ? 0.0 : double(t.factor) * double(t.tubes);
}

void removeTube(const QSqlDatabase& db, const StoredTube& t)
{
    moveTubes(db, t.party, -balanceShare(t));
    data::exec(db, QStringLiteral("DELETE FROM TubeAcc WHERE EntNo = ?"), {t.entryNo});
}

// The head's count becomes the sum of its members; a head without members
// is deleted.
void refreshHead(const QSqlDatabase& db, qint32 head)
{
    // Sums the members' raw Tube counts, not their signed shares, and leaves the head's own row
    // out. With no members, SUM gives Null and the head row is deleted.
    const auto sum = data::scalar(db, QStringLiteral("SELECT SUM(Tube) FROM TubeAcc WHERE Side = ? AND EntNo <> ?"),
                                  {head, head});
    if (!sum || sum->isNull()) {
        data::exec(db, QStringLiteral("DELETE FROM TubeAcc WHERE EntNo = ?"), {head});
    } else {
        data::exec(db, QStringLiteral("UPDATE TubeAcc SET Tube = ? WHERE EntNo = ?"), {sum->toLongLong(), head});
    }
}

data::RowSnapshot snapshotOf(qint32 entryNo, const QVariantList& values, int first)
{
    // The snapshot is keyed by EntNo; a value past the end of `values` becomes an invalid
    // QVariant.
    data::RowSnapshot s{Table, {{QStringLiteral("EntNo"), entryNo}}, {}};
    for (int i = 0; i < Watched.size(); ++i) {
        s.loaded.append({Watched.at(i), values.value(first + i)});
    }
    return s;
}

QString watchedList()
{
    QStringList c;
    for (const QString& w : Watched) {
        // The T alias is needed because the queries join TMLedgr, which also has a ledcd column.
        c << QStringLiteral("T.") + w;
    }
    return c.join(QStringLiteral(", "));
}

// Reads the listed row again after a correction.
void reload(const QSqlDatabase& db, TubeListRow& row)
{
    // The LEFT JOIN still reads the row when its party ledger is gone (the name then reads empty);
    // a row that is gone leaves `row` as it was.
    const auto r = data::rows(db,
                              QStringLiteral("SELECT L.Lednm, %1 FROM TubeAcc T LEFT JOIN TMLedgr L ON T.ledcd = L.ledcd "
                                             "WHERE T.EntNo = ?")
                                  .arg(watchedList()),
                              {row.entryNo});
    if (r.isEmpty()) {
        return;
    }
    row.party = r.first().at(0).toString();
    // Lednm is column 0 here, so the watched values start at 1.
    row.snapshot = snapshotOf(row.entryNo, r.first(), 1);
    row.date = data::dateFromIso(row.snapshot.value(QStringLiteral("PDate")));
    row.type = row.snapshot.value(QStringLiteral("Destype")).toString();
    row.tubes = row.snapshot.value(QStringLiteral("Tube")).toLongLong();
    row.slip = row.snapshot.value(QStringLiteral("SLIP")).toLongLong();
    row.head = row.snapshot.value(QStringLiteral("Side")).toInt();
}

// Runs a correction of a listed row: the edit right, the row as listed,
// then `change` with the stored entry, in one transaction.
Outcome correct(const QSqlDatabase& db, TubeListRow& row, const QVector<RightEntry>& rights,
                const std::function<Outcome(const StoredTube&)>& change)
{
    if (const Outcome allowed = requireVoucherEditRight(rights); !allowed) {
        return allowed;
    }
    data::Transaction tx(db);
    // The snapshot is compared inside the transaction, so the entry read next is the one the user
    // listed; a changed or removed row gives changedByOther.
    const auto stored = data::isUnchanged(db, row.snapshot) ? storedTube(db, row.entryNo) : std::nullopt;
    if (!stored) {
        return Outcome::changedByOther();
    }
    // A refusal from `change` returns before the commit.
    if (const Outcome done = change(*stored); !done) {
        return done;
    }
    tx.commit();
    // Rereading after the commit gives the listed row a fresh snapshot, so a second correction of
    // the same row is not taken for another user's change.
    reload(db, row);
    return Outcome::done();
}

} // namespace

const QStringList& tubeTypes()
{
    static const QStringList t = {QStringLiteral("Dispech"), QStringLiteral("Actual Recived"), OnPaperType,
                                  QStringLiteral("Sale"), QStringLiteral("Purchase")};
    return t;
}

int tubeSign(const QString& type)
{
    // The comparison is case-sensitive: Dispech and Sale give -1, OnPaperType gives 0, and every
    // other text, the empty type and the head type included, gives +1.
    if (type == QLatin1String("Dispech") || type == QLatin1String("Sale")) {
        return -1;
    }
    return type == OnPaperType ? 0 : 1;
}

int tubeFactor(const QString& type)
{
    const int sign = tubeSign(type);
    // The sign 0 of OnPaperType becomes factor 1, so such an entry still adds its tubes to the
    // balance while sta stores 0.
    return sign == 0 ? 1 : sign;
}

QString tubeBalanceText(double credt)
{
    // A positive credt reads as Cr; zero and negative read as Dr.
    return Str(std::fabs(credt)) + (credt > 0 ? QStringLiteral("Cr") : QStringLiteral("Dr"));
}

Outcome lookUpTubeParty(const QSqlDatabase& db, const QString& name, TubeParty* party)
{
    const auto ledger = ledgerNamed(db, name);
    if (!ledger) {
        return notFound();
    }
    QStringList lines = accounts::splitProfile(ledger->profile);
    // Blank lines at the end of the profile are dropped before the lines are joined.
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    *party = {ledger->code, lines.join(QLatin1Char('\n')), ledger->tubes};
    return Outcome::done();
}

Outcome checkTubeEntry(const QSqlDatabase& db, const TubeEntry& e)
{
    // The type list offers its five types (no choice counts as received);
    // a head entry ("REC") is made by no screen.
    if (!e.type.isEmpty() && !tubeTypes().contains(e.type)) {
        return Outcome::refused(QStringLiteral("Please choose the type from its list: %1.")
                                    .arg(tubeTypes().join(QStringLiteral(", "))),
                                {}, Outcome::Look::Information);
    }
    if (!e.date.isValid()) {
        return Outcome::refused(QStringLiteral("Please give the date of the entry."), {}, Outcome::Look::Information);
    }
    // A party code of 0, or one that no ledger has, is refused as not found.
    if (e.partyCode == 0 || !ledgerWithCode(db, e.partyCode)) {
        return notFound();
    }
    const auto tubes = wholeNumber(e.tubes);
    if (!tubes || *tubes < 0) {
        return badTubes();
    }
    if (!slipValue(e.slip)) {
        return badSlip();
    }
    // Both texts have parsed by now, so a refusal here is only about length, measured on the
    // trimmed text.
    for (const auto& [caption, text] : {std::pair{"Pla.Tube", &e.tubes}, std::pair{"Slip No/ Challan No", &e.slip}}) {
        if (const auto message = widthRefusal(QLatin1String(caption), text->trimmed(), TubeCellWidth)) {
            return Outcome::refused(*message, {}, Outcome::Look::Information);
        }
    }
    return Outcome::done();
}

Outcome saveTubeEntry(const QSqlDatabase& db, const TubeEntry& e, const QVector<RightEntry>& rights, qint32* entryNo)
{
    // A new entry needs only the module's row, not the edit right.
    if (const Outcome allowed = requireVoucherAccess(rights); !allowed) {
        return allowed;
    }
    if (const Outcome checked = checkTubeEntry(db, e); !checked) {
        return checked;
    }
    // Both values parse again here because checkTubeEntry has just accepted them, so the
    // dereferences below hold values.
    const auto tubes = wholeNumber(e.tubes);
    const auto slip = slipValue(e.slip);
    data::Transaction tx(db);
    // Side 0 puts a new entry in no head, and a type never chosen is stored as an empty string.
    // Example: a Sale of 25 tubes stores sta -1 and staP -1 and moves credt by -25.
    QSqlQuery q = data::exec(db,
                             QStringLiteral("INSERT INTO TubeAcc (PDate, Destype, ledcd, Tube, SLIP, Cledcd, sta, "
                                            "staP, Side) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0)"),
                             {data::isoDate(e.date), e.type.isNull() ? QStringLiteral("") : e.type, e.partyCode, *tubes, *slip, tubeSign(e.type),
                              tubeFactor(e.type)});
    // The new EntNo is read before the balance moves; if moveTubes throws, the commit is never
    // reached.
    const qint32 saved = q.lastInsertId().toInt();
    moveTubes(db, e.partyCode, double(tubeFactor(e.type)) * double(*tubes));
    tx.commit();
    if (entryNo) {
        *entryNo = saved;
    }
    return Outcome::done();
}

Outcome searchTubes(const QSqlDatabase& db, const TubeSearch& s, QList<TubeListRow>* rows)
{
    // 1 = 1 lets each filter below start with AND. The inner join leaves out entries whose party
    // ledger is gone.
    QString sql = QStringLiteral("SELECT L.Lednm, T.EntNo, %1 FROM TubeAcc T JOIN TMLedgr L ON T.ledcd = L.ledcd "
                                 "WHERE 1 = 1")
                      .arg(watchedList());
    QVariantList values;
    if (!s.type.isEmpty()) {
        sql += QStringLiteral(" AND T.Destype = ?");
        values << s.type;
    }
    if (!s.party.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND L.Lednm = ?");
        values << s.party.trimmed();
    }
    if (s.byDate) {
        // Both bounds are inclusive and are compared in the isoDate form that the save also
        // writes.
        sql += QStringLiteral(" AND T.PDate >= ? AND T.PDate <= ?");
        values << data::isoDate(s.from) << data::isoDate(s.to);
    }
    sql += QStringLiteral(" ORDER BY T.EntNo");
    rows->clear();
    for (const QVariantList& r : data::rows(db, sql, values)) {
        TubeListRow row;
        row.entryNo = r.at(1).toInt();
        row.party = r.at(0).toString();
        // EntNo is column 1 here, so the watched values start at 2.
        row.snapshot = snapshotOf(row.entryNo, r, 2);
        row.date = data::dateFromIso(row.snapshot.value(QStringLiteral("PDate")));
        row.type = row.snapshot.value(QStringLiteral("Destype")).toString();
        row.tubes = row.snapshot.value(QStringLiteral("Tube")).toLongLong();
        row.slip = row.snapshot.value(QStringLiteral("SLIP")).toLongLong();
        row.head = row.snapshot.value(QStringLiteral("Side")).toInt();
        rows->append(row);
    }
    if (rows->isEmpty()) {
        return critical(QStringLiteral(" record Not Found "));
    }
    return Outcome::done();
}

Outcome changeTubeParty(const QSqlDatabase& db, TubeListRow& row, const QString& partyName,
                        const QVector<RightEntry>& rights)
{
    return correct(db, row, rights, [&](const StoredTube& t) {
        // The new party is looked up inside the transaction; when it is not found, the lambda
        // returns before the commit.
        const auto party = ledgerNamed(db, partyName);
        if (!party) {
            return notFound();
        }
        // Example: moving an entry with share -30 from party A to party B raises A's credt by 30
        // and lowers B's by 30.
        moveTubes(db, t.party, -balanceShare(t));
        moveTubes(db, party->code, balanceShare(t));
        data::exec(db, QStringLiteral("UPDATE TubeAcc SET ledcd = ? WHERE EntNo = ?"), {party->code, t.entryNo});
        return Outcome::done();
    });
}

Outcome changeTubeDate(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                       const QVector<RightEntry>& rights)
{
    const QDate date = dateFromText(text);
    // The date is checked before any transaction; a date change moves no balance.
    if (!date.isValid()) {
        return critical(QStringLiteral(" invalid  date .."));
    }
    return correct(db, row, rights, [&](const StoredTube& t) {
        data::exec(db, QStringLiteral("UPDATE TubeAcc SET PDate = ? WHERE EntNo = ?"), {data::isoDate(date), t.entryNo});
        return Outcome::done();
    });
}

Outcome changeTubeCount(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                        const QVector<RightEntry>& rights)
{
    const auto tubes = wholeNumber(text);
    if (!tubes || *tubes < 0) {
        return badTubes();
    }
    return correct(db, row, rights, [&](const StoredTube& t) {
        StoredTube changed = t;
        changed.tubes = *tubes;
        // Only the difference moves: factor -1 with 30 tubes changed to 50 gives -50 - (-30) =
        // -20. For a head both shares are 0, so nothing moves.
        moveTubes(db, t.party, balanceShare(changed) - balanceShare(t));
        data::exec(db, QStringLiteral("UPDATE TubeAcc SET Tube = ? WHERE EntNo = ?"), {*tubes, t.entryNo});
        // A member's new count changes its head's sum. A head's own count is overwritten directly
        // and is not worked out again.
        if (t.head > 0 && t.head != t.entryNo) {
            refreshHead(db, t.head);
        }
        return Outcome::done();
    });
}

Outcome changeTubeSlip(const QSqlDatabase& db, TubeListRow& row, const QString& text,
                       const QVector<RightEntry>& rights)
{
    const auto slip = slipValue(text);
    if (!slip) {
        return badSlip();
    }
    return correct(db, row, rights, [&](const StoredTube& t) {
        data::exec(db, QStringLiteral("UPDATE TubeAcc SET SLIP = ? WHERE EntNo = ?"), {*slip, t.entryNo});
        return Outcome::done();
    });
}

Outcome deleteTubeEntry(const QSqlDatabase& db, const TubeListRow& row, const QVector<RightEntry>& rights)
{
    // The copy is needed because correct rereads the row it is given and `row` is const; after a
    // delete the reread finds nothing and leaves the copy as it was.
    TubeListRow listed = row;
    return correct(db, listed, rights, [&](const StoredTube& t) {
        if (t.type.compare(TubeHeadType, Qt::CaseInsensitive) == 0) {
            // The members are the rows whose Side names this head, its own row excluded. Each is
            // reread and removed, its share taken back, before the head itself goes.
            const auto members =
                data::rows(db, QStringLiteral("SELECT EntNo FROM TubeAcc WHERE Side = ? AND EntNo <> ?"),
                           {t.entryNo, t.entryNo});
            for (const QVariantList& m : members) {
                if (const auto member = storedTube(db, m.at(0).toInt())) {
                    removeTube(db, *member);
                }
            }
            removeTube(db, t);
        } else {
            removeTube(db, t);
            // Refreshing after the removal lowers the head's sum, and deletes the head when this
            // was its last member.
            if (t.head > 0) {
                refreshHead(db, t.head);
            }
        }
        return Outcome::done();
    });
}

} // namespace mb::vouchers
