/*
 * Checks, saves, lists, replaces and deletes payment, receipt and contra vouchers, the TPayRec
 * rows with jv 0, posting them to the cash book. resolve runs the screen's checks in order;
 * savePayment repeats it inside its transaction before writeEntry stores a posting main row plus a
 * second row seen from the party's side: a mirror sharing the entry number, or for a contra a
 * second leg linked by Con. Edits and deletes need the main row's snapshot from loadPayment or
 * searchPayments to be unchanged, then take the stored posting back through removeEntry.
 */
#include "vouchers/Payments.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/Runtime.h"
#include "common/StoredKeys.h"
#include "data/NameFold.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/VoucherRows.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace mb::vouchers {

namespace {

Outcome refusal(const QString& message, const QString& field = {}, Outcome::Look look = Outcome::Look::Information)
{
    return Outcome::refused(message, {}, look, field);
}

// What the checks resolve for the save.
struct Resolved {
    VoucherLedger account;
    VoucherLedger party;
    QDate date;
    qint32 voucherNo = 0;
    double amount = 0;
    QString chequeNo;
    // contra means the party is itself a bank or cash account. Such a voucher is numbered in the
    // PAY series.
    bool contra = false;
    QString series;
    QString remarks;
};

// RecTy holds the series, and only main rows carry it, so mirror rows and second legs never make a
// number look taken. The edited entry's own row is excluded.
bool voucherNumberTaken(const QSqlDatabase& db, const QString& series, qint32 number, qint32 ownEntry)
{
    return data::scalar(db,
                        QStringLiteral("SELECT 1 FROM TPayRec WHERE RecTy = ? AND VouNo = ? AND jv = 0 AND EntNo <> ?"),
                        {series, number, ownEntry})
        .has_value();
}

Outcome resolve(const QSqlDatabase& db, const PaymentEntry& e, const Period& period, const LoadedPayment* editing,
                Resolved* v)
{
    // The tabs: a voucher of another kind would post and then be found by
    // no search.
    if (e.kind.compare(PayKind, Qt::CaseInsensitive) != 0 && e.kind.compare(RecKind, Qt::CaseInsensitive) != 0) {
        return refusal(QStringLiteral("The kind of a voucher must be PAY (Payment / Contra) or REC (Receipt)."), {},
                       Outcome::Look::Exclamation);
    }
    if (e.account.trimmed().isEmpty()) {
        return refusal(QStringLiteral("Please Given A/c Name !....."));
    }
    const auto account = ledgerNamed(db, e.account);
    // The account list holds the bank accounts for "Bank" and the cash
    // accounts for "Cash", nothing else.
    const QString listedType = e.cash ? QStringLiteral("C") : QStringLiteral("B");
    // Example: with Cash chosen, a ledger of type B is refused as Invalid Bank/Cash Name.
    if (!account || account->ltype.compare(listedType, Qt::CaseInsensitive) != 0) {
        return refusal(QStringLiteral("Invalid Bank/Cash Name !....."), field::Account);
    }
    if (e.party.trimmed().isEmpty()) {
        return refusal(QStringLiteral("Please Given Party !......"), field::Party);
    }
    const auto party = ledgerNamed(db, e.party);
    if (!party) {
        return refusal(QStringLiteral("Invalid Party Name !....."));
    }
    const QString invalidDate = QStringLiteral("Invalid Date !.....");
    // A date with no digit counts as not given. A date with digits that does not parse is Invalid
    // Date with the plain look. A parsed date outside the period gets the same message with the
    // information look.
    if (!e.date.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        return refusal(QStringLiteral("Please Given Transaction Date !...."), field::Date);
    }
    const QDate date = dateFromText(e.date);
    if (!date.isValid()) {
        return refusal(invalidDate, field::Date, Outcome::Look::Plain);
    }
    if (!period.contains(date)) {
        return refusal(invalidDate, field::Date);
    }
    const qint32 number = voucherNumberOf(e.voucherNo);
    if (number == 0) {
        return refusal(QStringLiteral("Please Given Voucher No !....."), field::VoucherNo);
    }
    // A bank or cash party makes a contra, numbered in the PAY series whatever kind was chosen. So
    // a REC entry with a bank as party is checked against payment numbers.
    const bool contra = party->bankOrCash();
    const QString series = contra ? PayKind : e.kind;
    if (voucherNumberTaken(db, series, number, editing ? editing->entryNo : 0)) {
        return refusal(QStringLiteral("Duplicate Voucher No is Not Allowed !...."), field::VoucherNo);
    }
    // Zero is allowed only for the cancelled-cheque party. A negative amount is always refused.
    const double amount = amountFromText(e.amount);
    const bool cancelled = data::sameName(party->name, CancelChequeParty);
    // Also an amount that is no number: an overflow, pasted or computed.
    if (!std::isfinite(amount) || amount < 0 || (amount == 0 && !cancelled)) {
        return refusal(QStringLiteral("Please Given The Amount !...."), field::Amount);
    }
    // The receipt, the advice and the cheque state the amount in words.
    if (const auto message = figureRefusal(QStringLiteral("Amount"), amount, 0, LargestPrintedAmount)) {
        return refusal(*message, field::Amount, Outcome::Look::Exclamation);
    }
    // Cash vouchers store the fixed cash text in place of a cheque number, so the cheque box is
    // ignored for them.
    const QString cheque = e.cash ? CashChequeText : e.chequeNo.trimmed();
    if (cheque.isEmpty()) {
        return refusal(QStringLiteral("Please Given Cheque No !....."), field::ChequeNo);
    }
    // The widths of the boxes, and the cheque box's key filter.
    if (const auto message = widthRefusal(QStringLiteral("The Cheque No"), cheque, ChequeNoWidth)) {
        return refusal(*message, field::ChequeNo, Outcome::Look::Exclamation);
    }
    if (cheque.contains(QLatin1Char('\''))) {
        return refusal(QStringLiteral("The Cheque No cannot hold an apostrophe."), field::ChequeNo,
                       Outcome::Look::Exclamation);
    }
    // The remarks are offered again in the remarks list: kept as a key is.
    const QString remarks = keyText(e.remarks);
    if (const auto message = widthRefusal(QStringLiteral("The Remarks"), remarks, RemarksWidth)) {
        return refusal(*message, field::Remarks, Outcome::Look::Exclamation);
    }
    // References are checked for width only and point at no field.
    for (const QString* reference : {&e.reference1, &e.reference2}) {
        if (const auto message = widthRefusal(QStringLiteral("A reference"), *reference, ReferenceWidth)) {
            return refusal(*message, {}, Outcome::Look::Exclamation);
        }
    }
    // *v is filled only after every check passes.
    if (v) {
        *v = {*account, *party, date, number, amount, cheque, contra, series, remarks};
    }
    return Outcome::done();
}

// The main row of an entry as stored: what its save posted.
struct StoredEntry {
    qint32 entryNo = 0;
    QString entTy;
    qint32 accCd = 0;
    qint32 ptyCd = 0;
    double amount = 0;
    qint32 con = 0;
};

// Filtering on EntTy picks the main row out of an entry whose mirror shares its EntNo. Its stored
// values, not the screen's, are what removeEntry takes back.
std::optional<StoredEntry> storedMainRow(const QSqlDatabase& db, qint32 entryNo, const QString& entTy)
{
    const auto r = data::rows(
        db, QStringLiteral("SELECT EntNo, EntTy, AccCd, PtyCd, Amont, Con FROM TPayRec WHERE EntNo = ? AND EntTy = ?"),
        {entryNo, entTy});
    if (r.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& c = r.first();
    return StoredEntry{c.at(0).toInt(), c.at(1).toString(), c.at(2).toInt(), c.at(3).toInt(), c.at(4).toDouble(),
                       c.at(5).toInt()};
}

// A payment's main row debits its party and credits its bank or cash
// account; a receipt's the other way. `sign` -1 takes the posting back.
void postEntry(const QSqlDatabase& db, const QString& entTy, qint32 accCd, qint32 ptyCd, double amount, int sign)
{
    const Side partySide = sideOfRow(entTy);
    // Example: a PAY row of 500 debits the party by 500 and credits the account by 500. With sign
    // -1, -500 is posted on the same sides.
    const Side accountSide = partySide == Side::Debit ? Side::Credit : Side::Debit;
    postToLedger(db, accCd, accountSide, sign * amount, Book::Cash);
    postToLedger(db, ptyCd, partySide, sign * amount, Book::Cash);
}

// Takes back the posting of a stored entry and removes its rows: both legs
// of a contra, else the main row and its mirror row.
void removeEntry(const QSqlDatabase& db, const StoredEntry& stored)
{
    postEntry(db, stored.entTy, stored.accCd, stored.ptyCd, stored.amount, -1);
    // A contra's two legs have different entry numbers but share one Con, so they are deleted by
    // Con. A plain entry's main and mirror rows share the entry number.
    if (stored.con > 0) {
        data::exec(db, QStringLiteral("DELETE FROM TPayRec WHERE Con = ?"), {stored.con});
    } else {
        data::exec(db, QStringLiteral("DELETE FROM TPayRec WHERE EntNo = ? AND jv = 0"), {stored.entryNo});
    }
}

void writeEntry(const QSqlDatabase& db, const PaymentEntry& e, const Resolved& v, qint32 entryNo)
{
    VoucherRow main;
    main.entryNo = entryNo;
    main.voucherNo = v.voucherNo;
    main.accCd = v.account.code;
    main.ptyCd = v.party.code;
    // Only the main row repeats EntTy as RecTy. Searches, duplicate checks and number proposals
    // all filter on RecTy.
    main.entTy = v.contra ? PayKind : e.kind.toUpper();
    main.recTy = main.entTy;
    main.eType = e.cash ? QStringLiteral("C") : QStringLiteral("B");
    // EntDt records the day of the save, not the voucher date.
    main.entDt = data::isoDate(QDate::currentDate());
    main.trnDt = v.date;
    main.chequeNo = v.chequeNo;
    main.amount = v.amount;
    main.descr = v.remarks;
    // Only a contra gets a Con number, which removeEntry later uses to find both legs.
    main.con = v.contra ? nextContraNumber(db) : 0;
    // Null references are stored as empty text on the main row.
    main.reference1 = e.reference1.isNull() ? QStringLiteral("") : e.reference1;
    main.reference2 = e.reference2.isNull() ? QStringLiteral("") : e.reference2;
    insertVoucherRow(db, main);
    // Only the main row is posted. The second row never reaches postEntry.
    postEntry(db, main.entTy, main.accCd, main.ptyCd, main.amount, 1);

    // The contra's second leg, or the mirror row: the same voucher seen from
    // the party's side. It posts nothing of its own.
    VoucherRow other = main;
    other.accCd = main.ptyCd;
    other.ptyCd = main.accCd;
    other.entTy = otherKind(main.entTy);
    // The second row has no RecTy or EntDt, so no query that filters on the series finds it.
    other.recTy = QVariant();
    other.entDt = QVariant();
    // A contra's second leg is a separate entry, with its own number and no references. A mirror
    // row keeps the main row's entry number and references.
    if (v.contra) {
        other.entryNo = nextEntryNumber(db);
        other.reference1 = QVariant();
        other.reference2 = QVariant();
    }
    insertVoucherRow(db, other);
}

// Date, and any order not listed, sorts by transaction date.
QString orderColumn(PaymentSearch::Order order)
{
    switch (order) {
    case PaymentSearch::Order::Party:
        return QStringLiteral("L.Lednm");
    case PaymentSearch::Order::VoucherNo:
        return QStringLiteral("P.VouNo");
    case PaymentSearch::Order::Amount:
        return QStringLiteral("P.Amont");
    case PaymentSearch::Order::Date:
        break;
    }
    return QStringLiteral("P.TrnDt");
}

// Builds the column list for snapshots: each name quoted and prefixed with the alias, in the order
// watchedVoucherColumns gives. voucherSnapshot reads them back from a fixed offset.
QString watchedSelectList(const QString& alias)
{
    QStringList c;
    for (const QString& column : watchedVoucherColumns()) {
        c << alias + QLatin1Char('.') + data::quoteIdentifier(column);
    }
    return c.join(QStringLiteral(", "));
}

} // namespace

std::optional<LoadedPayment> loadPayment(const QSqlDatabase& db, qint32 entryNo, const QString& kind)
{
    // Requiring both EntTy and RecTy to equal the kind selects only the main row. A mirror row has
    // the other EntTy and no RecTy.
    const auto found = data::rows(db,
                                  QStringLiteral("SELECT P.EntNo, P.EntTy, %1 FROM TPayRec P "
                                                 "WHERE P.EntNo = ? AND P.EntTy = ? AND P.RecTy = ? AND P.jv = 0")
                                      .arg(watchedSelectList(QStringLiteral("P"))),
                                  {entryNo, kind, kind});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& r = found.first();
    LoadedPayment l;
    l.entryNo = entryNo;
    l.snapshot = voucherSnapshot(entryNo, r.at(1).toString(), r, 2);
    // Fields are read by column name from the snapshot, so the screen shows exactly the values an
    // edit will later compare.
    auto value = [&](const char* column) { return l.snapshot.value(QString::fromLatin1(column)); };
    l.voucherNo = value("VouNo").toInt();
    l.contra = value("Con").toInt() > 0;
    PaymentEntry& e = l.entry;
    e.kind = r.at(1).toString().toUpper();
    e.cash = value("EType").toString().compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0;
    const auto account = ledgerWithCode(db, value("AccCd").toInt());
    const auto party = ledgerWithCode(db, value("PtyCd").toInt());
    // A code that names no ledger leaves the name empty, and resolve then refuses it as not given.
    e.account = account ? account->name : QString();
    e.party = party ? party->name : QString();
    e.date = dateText(data::dateFromIso(value("TrnDt")));
    e.voucherNo = QString::number(l.voucherNo);
    e.amount = Format(value("Amont").toDouble(), QStringLiteral("0.00"));
    // A cash voucher's stored cheque text is not shown, because resolve supplies it again on save.
    e.chequeNo = e.cash ? QString() : value("CheNo").toString();
    e.remarks = value("Descr").toString();
    e.reference1 = value("Reftxt1").toString();
    e.reference2 = value("Reftxt2").toString();
    return l;
}

// Picks the series by the same rule as resolve: PAY when the party is a bank or cash account,
// otherwise the chosen kind in upper case.
QString seriesOf(const QSqlDatabase& db, const PaymentEntry& entry)
{
    const auto party = ledgerNamed(db, entry.party);
    return party && party->bankOrCash() ? PayKind : entry.kind.toUpper();
}

qint32 proposedVoucherNumber(const QSqlDatabase& db, const QString& series)
{
    // The series' index read from its end: the largest number first.
    const auto largest = data::scalar(db,
                                      QStringLiteral("SELECT VouNo FROM TPayRec WHERE RecTy = ? AND VouNo <> 0 AND jv = 0 "
                                                     "ORDER BY VouNo DESC LIMIT 1"),
                                      {series});
    // nextNumberAfter adds one to the largest number found. When the series is full, the message
    // names the series.
    return nextNumberAfter(largest, QStringLiteral("The %1 voucher series is full: no voucher number can follow "
                                                   "2147483647.")
                                        .arg(series));
}

Outcome checkPayment(const QSqlDatabase& db, const PaymentEntry& entry, const Period& period,
                     const LoadedPayment* editing)
{
    return resolve(db, entry, period, editing, nullptr);
}

bool chequeNumberUsed(const QSqlDatabase& db, const PaymentEntry& entry, const LoadedPayment* editing)
{
    // Cash vouchers carry no cheque, and an unknown account cannot have used one, so both report
    // the cheque as unused.
    if (entry.cash) {
        return false;
    }
    const auto account = ledgerNamed(db, entry.account);
    if (!account) {
        return false;
    }
    // The edited voucher's own rows (both legs of a contra) do not count.
    const qint32 ownEntry = editing ? editing->entryNo : 0;
    const qint32 ownContra = editing ? editing->snapshot.value(QStringLiteral("Con")).toInt() : 0;
    // Any bank row of this account with this cheque counts, of either kind. When no contra is
    // being edited, ownContra is 0 and the last clause excludes nothing.
    return data::scalar(db,
                        QStringLiteral("SELECT 1 FROM TPayRec WHERE EType = 'B' AND AccCd = ? AND CheNo = ? "
                                       "AND EntNo <> ? AND NOT (Con > 0 AND Con = ?)"),
                        {account->code, entry.chequeNo.trimmed(), ownEntry, ownContra})
        .has_value();
}

Outcome savePayment(const QSqlDatabase& db, const PaymentEntry& entry, const Period& period,
                    const QVector<RightEntry>& rights, LoadedPayment* editing, SavedPayment* saved)
{
    // Rights are checked before the transaction opens.
    if (const Outcome allowed = requireSaveRight(rights, editing != nullptr); !allowed) {
        return allowed;
    }
    data::Transaction tx(db);
    Resolved v;
    if (const Outcome checked = resolve(db, entry, period, editing, &v); !checked) {
        return checked;
    }
    qint32 entryNo = 0;
    if (editing) {
        // The snapshot key's second part is the stored EntTy. So the edit removes the entry under
        // the kind it was saved with, even if the screen's kind has changed.
        const QString kind = editing->snapshot.key.value(1).second.toString();
        // A changed snapshot or a missing main row both return changedByOther, and nothing is
        // taken back.
        const auto stored = data::isUnchanged(db, editing->snapshot)
                                ? storedMainRow(db, editing->entryNo, kind)
                                : std::nullopt;
        if (!stored) {
            return Outcome::changedByOther();
        }
        // Removing first frees the entry number for reuse, so the edited voucher keeps its EntNo.
        removeEntry(db, *stored);
        entryNo = editing->entryNo;
    } else {
        entryNo = nextEntryNumber(db);
    }
    writeEntry(db, entry, v, entryNo);
    tx.commit();
    if (editing) {
        // A contra was stored as PAY, so it is reloaded under that kind whatever kind was chosen.
        if (auto reloaded = loadPayment(db, entryNo, v.contra ? PayKind : entry.kind.toUpper())) {
            *editing = *reloaded;
        }
    }
    // saved gives the caller the entry number and whether the voucher became a contra.
    if (saved) {
        *saved = {entryNo, v.contra};
    }
    return Outcome::done();
}

Outcome searchPayments(const QSqlDatabase& db, const PaymentSearch& s, QList<ListedPayment>* rows)
{
    // Column 0 is the party name, columns 1 and 2 are the key, and the watched columns start at 3.
    // RecTy = kind keeps mirror rows and second legs out.
    QString sql = QStringLiteral("SELECT L.Lednm, P.EntNo, P.EntTy, %1 FROM TPayRec P "
                                 "JOIN TMLedgr L ON P.PtyCd = L.ledcd WHERE P.RecTy = ? AND P.jv = 0")
                      .arg(watchedSelectList(QStringLiteral("P")));
    QVariantList values = {s.kind};
    // The party as its list offers it: the vouchers of every account
    // whose name prints as it.
    if (!s.party.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + printsAsSql(QStringLiteral("L.Lednm"));
        values << printsAsValues(s.party);
    }
    // When no positive number is given, only rows with a positive voucher number are listed.
    if (const qint32 number = voucherNumberOf(s.voucherNo); number > 0) {
        sql += QStringLiteral(" AND P.VouNo = ?");
        values << number;
    } else {
        sql += QStringLiteral(" AND P.VouNo > 0");
    }
    bool amountGiven = false;
    // Only whole-number text narrows by amount: "500" matches 500.00. Blank text, or text such as
    // "500.50", lists every nonzero amount.
    const qlonglong amount = s.amount.trimmed().toLongLong(&amountGiven);
    if (amountGiven) {
        sql += QStringLiteral(" AND P.Amont = ?");
        values << amount;
    } else {
        sql += QStringLiteral(" AND P.Amont <> 0");
    }
    // The period applies only when byDate is set, with both ends included.
    if (s.byDate) {
        sql += QStringLiteral(" AND P.TrnDt >= ? AND P.TrnDt <= ?");
        values << data::isoDate(s.from) << data::isoDate(s.to);
    }
    if (s.cheque == PaymentSearch::Cheque::Cash) {
        sql += QStringLiteral(" AND P.CheNo = ?");
        values << CashChequeText;
    } else if (s.cheque == PaymentSearch::Cheque::Cheque) {
        // A cheque search with no number lists every voucher that is not cash.
        if (s.chequeNo.isEmpty()) {
            sql += QStringLiteral(" AND P.CheNo <> ?");
            values << CashChequeText;
        } else {
            sql += QStringLiteral(" AND P.CheNo = ?");
            values << s.chequeNo;
        }
    }
    const QString direction = s.descending ? QStringLiteral(" DESC") : QString();
    // The direction applies to both keys, and the entry number breaks ties, so equal sort values
    // still come in a fixed order.
    sql += QStringLiteral(" ORDER BY ") + orderColumn(s.order) + direction + QStringLiteral(", P.EntNo") + direction;

    rows->clear();
    for (const QVariantList& r : data::rows(db, sql, values)) {
        ListedPayment l;
        l.party = r.at(0).toString();
        l.entryNo = r.at(1).toInt();
        l.snapshot = voucherSnapshot(l.entryNo, r.at(2).toString(), r, 3);
        l.voucherNo = l.snapshot.value(QStringLiteral("VouNo")).toInt();
        l.date = data::dateFromIso(l.snapshot.value(QStringLiteral("TrnDt")));
        l.chequeNo = l.snapshot.value(QStringLiteral("CheNo")).toString();
        l.amount = l.snapshot.value(QStringLiteral("Amont")).toDouble();
        l.remarks = l.snapshot.value(QStringLiteral("Descr")).toString();
        l.accountCode = l.snapshot.value(QStringLiteral("AccCd")).toInt();
        rows->append(l);
    }
    // rows was cleared first, so an empty result leaves it empty.
    if (rows->isEmpty()) {
        return Outcome::refused(QStringLiteral("NO RECORDS FOUND"), {}, Outcome::Look::Critical);
    }
    return Outcome::done();
}

QStringList remarksUsed(const QSqlDatabase& db)
{
    QStringList remarks;
    // Mirror rows carry the same remarks as their main rows, and DISTINCT keeps each text once.
    for (const QVariantList& r :
         data::rows(db, QStringLiteral("SELECT DISTINCT Descr FROM TPayRec WHERE Descr <> '' AND jv = 0 ORDER BY Descr"))) {
        remarks << r.at(0).toString();
    }
    return printedTexts(remarks);
}

QStringList partiesWithVouchers(const QSqlDatabase& db, const QString& kind)
{
    QStringList names;
    // Only parties of main rows in the series are offered, matching what searchPayments can find.
    for (const QVariantList& r :
         data::rows(db,
                    QStringLiteral("SELECT DISTINCT L.Lednm FROM TMLedgr L JOIN TPayRec P ON L.ledcd = P.PtyCd "
                                   "WHERE P.RecTy = ? AND P.VouNo > 0 AND P.jv = 0 ORDER BY L.Lednm"),
                    {kind})) {
        names << r.at(0).toString();
    }
    return printedTexts(names);
}

Outcome deletePayment(const QSqlDatabase& db, const ListedPayment& listed, const QVector<RightEntry>& rights)
{
    if (const Outcome allowed = requireVoucherEditRight(rights); !allowed) {
        return allowed;
    }
    data::Transaction tx(db);
    const QString kind = listed.snapshot.key.value(1).second.toString();
    // This is the same check an edit makes: the listed snapshot must still match before anything
    // is taken back.
    const auto stored =
        data::isUnchanged(db, listed.snapshot) ? storedMainRow(db, listed.entryNo, kind) : std::nullopt;
    if (!stored) {
        return Outcome::changedByOther();
    }
    removeEntry(db, *stored);
    tx.commit();
    return Outcome::done();
}

void markUnsettledBills(const QSqlDatabase& db)
{
    data::Transaction tx(db);
    // Tables without a Statu column are skipped. Only NULL statuses become 'N'; existing values
    // stay.
    for (const QString& table : {QStringLiteral("Tpurm"), QStringLiteral("TSalm")}) {
        if (data::columnExists(db, table, QStringLiteral("Statu"))) {
            data::exec(db, QStringLiteral("UPDATE %1 SET Statu = 'N' WHERE Statu IS NULL").arg(data::quoteIdentifier(table)));
        }
    }
    tx.commit();
}

} // namespace mb::vouchers
