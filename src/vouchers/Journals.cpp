/*
 * Checks, writes, replaces and deletes journal vouchers in TPayRec, and posts their lines to the
 * ledgers. resolve runs every check in the order the screen reports them and, when asked, turns
 * the entry into account codes and amounts. checkJournal uses it alone, while saveJournal runs it
 * in the same transaction as the write. writeJournal stores a two-line voucher as one pair of rows
 * and any other voucher as a pair per line; removeJournal undoes either form from the stored rows.
 * Edits and deletes pass stillAsLoaded first.
 */
#include "vouchers/Journals.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/PrintedSum.h"
#include "common/Runtime.h"
#include "data/Transaction.h"
#include "masters/accounts/Ledgers.h"
#include "vouchers/VoucherLedgers.h"
#include "vouchers/VoucherRows.h"

#include <QSet>

#include <cmath>
#include <tuple>

namespace mb::vouchers {

namespace {

const QString VoucherText = QStringLiteral("J.V. ");
const QString JournalType = QStringLiteral("JV");

Outcome refusal(const QString& message, const QString& field,
                Outcome::Look look = Outcome::Look::Information)
{
    return Outcome::refused(message, {}, look, field);
}

struct ResolvedLine {
    qint32 code = 0;
    LineAmount amount;
    QString narration;
};

struct ResolvedJournal {
    qint32 number = 0;
    QString numberText;
    QList<ResolvedLine> lines;
};

// Only journal rows count here. Payment and receipt rows have jv 0, so they never collide with a
// journal number.
bool journalNumberTaken(const QSqlDatabase& db, qint32 number)
{
    return data::scalar(db, QStringLiteral("SELECT 1 FROM TPayRec WHERE jv > 0 AND jv = ?"), {number}).has_value();
}

Outcome resolve(const QSqlDatabase& db, const JournalEntry& e, const Period& period, const LoadedJournal* editing,
                ResolvedJournal* out)
{
    if (e.date > period.to) {
        return refusal(QStringLiteral("Invalid Max Date . . ."), field::JournalDate, Outcome::Look::Critical);
    }
    if (!e.date.isValid() || e.date < period.from) {
        return refusal(QStringLiteral("Invalid Min Date . . ."), field::JournalDate, Outcome::Look::Critical);
    }
    const qint32 number = voucherNumberOf(e.number);
    if (number == 0) {
        return refusal(QStringLiteral("Please Given J.V. No !...."), field::JournalNumber);
    }
    if (const auto message = widthRefusal(QStringLiteral("The J.V. No"), e.number.trimmed(), JournalNumberWidth)) {
        return refusal(*message, field::JournalNumber, Outcome::Look::Exclamation);
    }
    // An edit that keeps its own number skips this check, because its own rows would match. A
    // changed number must be free.
    if ((!editing || editing->number != number) && journalNumberTaken(db, number)) {
        return refusal(QStringLiteral("J.V. No isn't given duplicate !..."), field::JournalNumber);
    }
    QList<ResolvedLine> lines;
    QList<bool> known;
    // Every line is looked up before any is refused, and lines naming no ledger keep code 0 for
    // now. Of the two loops below, a line with a credit amount is reported before any other
    // unknown line.
    for (const JournalLine& line : e.lines) {
        const auto ledger = ledgerNamed(db, line.account);
        known << ledger.has_value();
        lines.append({ledger ? ledger->code : 0, lineAmount(line), line.narration});
    }
    for (int i = 0; i < e.lines.size(); ++i) {
        if (!known.at(i) && amountFromText(e.lines.at(i).credit) != 0) {
            return refusal(QStringLiteral("Debit Party is Invalid !..."), field::Lines);
        }
    }
    for (int i = 0; i < e.lines.size(); ++i) {
        if (!known.at(i)) {
            return refusal(QStringLiteral("Credit Party is Invalid !..."), field::Lines);
        }
    }
    QSet<qint32> accounts;
    for (const ResolvedLine& l : lines) {
        if (accounts.contains(l.code)) {
            return refusal(QStringLiteral("Party isn't given Duplicate !...."), field::Lines);
        }
        accounts.insert(l.code);
    }
    // An entry with no lines passes every loop above untouched and is caught here.
    if (lines.isEmpty()) {
        return refusal(QStringLiteral("Please Given Party Deatail !...."), field::Lines);
    }
    for (const JournalLine& line : e.lines) {
        if (const auto message = widthRefusal(QStringLiteral("A narration"), line.narration, NarrationWidth)) {
            return refusal(*message, field::Lines, Outcome::Look::Exclamation);
        }
    }
    PrintedSum debits;
    PrintedSum credits;
    for (const JournalLine& line : e.lines) {
        // A negative amount is refused below, as an amount on no side.
        for (const auto& [side, text] : {std::pair{"Debit", &line.debit}, std::pair{"Credit", &line.credit}}) {
            // The books and the register print each line's amount.
            if (const auto message = figureRefusal(QLatin1String(side), std::fabs(amountFromText(*text)), 0,
                                                   LargestPrintedAmount)) {
                return refusal(*message, field::Lines);
            }
        }
        // Each line is converted on its own first. This refuses lines with amounts on both sides,
        // on neither side, or below zero before anything reaches the side totals.
        PrintedSum debit;
        PrintedSum credit;
        debit += amountFromText(line.debit);
        credit += amountFromText(line.credit);
        if ((debit.units() != 0) == (credit.units() != 0) || debit.units() < 0 || credit.units() < 0) {
            return refusal(OneSideMessage, field::Lines);
        }
        for (const auto& [side, total, amount] :
             {std::tuple{"Debit", &debits, &debit}, std::tuple{"Credit", &credits, &credit}}) {
            if (const auto message = addToSideTotal(*total, *amount, QLatin1String(side))) {
                return refusal(*message, field::Lines, Outcome::Look::Exclamation);
            }
        }
    }
    // The totals must be equal and above zero. Debit 100 against credits of 60 and 40 passes;
    // debit 100 against credit 90 is refused.
    if (debits.units() != credits.units() || debits.units() <= 0) {
        return refusal(QStringLiteral("Please Checked the Cr/Dr  Amount!...."), field::Lines);
    }
    // *out is written only after every check has passed.
    if (out) {
        *out = {number, e.number.trimmed(), lines};
    }
    return Outcome::done();
}

// These are the fields every row of the voucher shares. The voucher text is "J.V. " plus the
// number as typed, so "0012" keeps its zeros.
VoucherRow journalRow(const ResolvedJournal& j, const QDate& date)
{
    VoucherRow r;
    r.trnDt = date;
    r.eType = JournalType;
    r.chequeNo = VoucherText + j.numberText;
    r.jv = j.number;
    return r;
}

// The kind of a row about an account on `side`: "PAY" debits it.
QString kindFor(Side side)
{
    return side == Side::Debit ? PayKind : RecKind;
}

// `RecTy` of a journal row: "PAY" on a "PAY" row, one blank on a "REC" row.
QString journalRecTy(const QString& entTy)
{
    return entTy == PayKind ? PayKind : QStringLiteral(" ");
}

void writeJournal(const QSqlDatabase& db, const ResolvedJournal& j, const QDate& date)
{
    // With two lines, the checks leave one debit and one credit of equal amount, so the first
    // line's amount is the voucher total.
    if (j.lines.size() == 2) {
        // Each row names the other line's account as the one it is about.
        const qint32 entryNo = nextEntryNumber(db);
        const double total = j.lines.at(0).amount.amount;
        for (int i = 0; i < 2; ++i) {
            const ResolvedLine& own = j.lines.at(i);
            const ResolvedLine& other = j.lines.at(1 - i);
            VoucherRow r = journalRow(j, date);
            r.entryNo = entryNo;
            r.accCd = own.code;
            r.ptyCd = other.code;
            r.entTy = kindFor(other.amount.side);
            r.recTy = journalRecTy(r.entTy);
            r.amount = total;
            r.jv1 = 1;
            r.descr = other.narration;
            // Each account is posted once, through the row where it is AccCd, on its own line's
            // side.
            postToLedger(db, own.code, own.amount.side, total, Book::Journal);
            insertVoucherRow(db, r);
        }
        return;
    }
    // k is the line's position counting from 1. It is stored as jv1, so loadJournal reads the
    // lines back in this order.
    int k = 0;
    for (const ResolvedLine& line : j.lines) {
        ++k;
        const qint32 entryNo = nextEntryNumber(db);
        for (const QString& kind : {PayKind, RecKind}) {
            VoucherRow r = journalRow(j, date);
            r.entryNo = entryNo;
            r.entTy = kind;
            r.recTy = journalRecTy(kind);
            r.amount = line.amount.amount;
            r.jv1 = k;
            r.descr = line.narration;
            // The row of the line's own kind is about its account; the other
            // row is about the pseudo-account.
            const bool aboutLine = kindFor(line.amount.side) == kind;
            r.ptyCd = aboutLine ? line.code : accounts::JournalLedgerCode;
            r.accCd = aboutLine ? accounts::JournalLedgerCode : line.code;
            insertVoucherRow(db, r);
        }
        // The pseudo-account is never posted. Only the line's own account moves.
        postToLedger(db, line.code, line.amount.side, line.amount.amount, Book::Journal);
    }
}

// Whether the stored voucher is still the loaded one: every loaded row
// unchanged and no row added.
bool stillAsLoaded(const QSqlDatabase& db, const LoadedJournal& loaded)
{
    const auto count = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM TPayRec WHERE jv > 0 AND jv = ?"), {loaded.number});
    // A different count means rows were added or removed since loading. An empty snapshot list
    // never counts as still loaded.
    if (!count || count->toInt() != loaded.rows.size() || loaded.rows.isEmpty()) {
        return false;
    }
    for (const data::RowSnapshot& row : loaded.rows) {
        if (!data::isUnchanged(db, row)) {
            return false;
        }
    }
    return true;
}

// Takes back what the stored voucher posted, as its rows say, and removes
// its rows.
void removeJournal(const QSqlDatabase& db, qint32 number)
{
    // Only rows whose PtyCd is a real account are read. In either stored form there is one such
    // row per line, so each line is taken back once, on the side its EntTy gives, by posting the
    // negative amount.
    const auto posted = data::rows(
        db, QStringLiteral("SELECT PtyCd, EntTy, Amont FROM TPayRec WHERE jv > 0 AND jv = ? AND jv1 > 0 AND PtyCd <> ?"),
        {number, accounts::JournalLedgerCode});
    for (const QVariantList& r : posted) {
        postToLedger(db, r.at(0).toInt(), sideOfRow(r.at(1).toString()), -r.at(2).toDouble(), Book::Journal);
    }
    // The pseudo-account rows are deleted too, with everything else under the number.
    data::exec(db, QStringLiteral("DELETE FROM TPayRec WHERE jv > 0 AND jv = ?"), {number});
}

} // namespace

std::optional<QString> addToSideTotal(PrintedSum& total, const PrintedSum& line, const QString& side)
{
    // The sum tells for itself whether it still counts its paise.
    PrintedSum sum = total;
    // The sum is built on a copy, so total stays unchanged when the sum overflows.
    sum += line;
    if (sum.overflowed()) {
        return QStringLiteral("The %1 total of this voucher is too large: enter it as more than one voucher.")
            .arg(side);
    }
    total = sum;
    return std::nullopt;
}

LineAmount lineAmount(const JournalLine& line)
{
    const double debit = amountFromText(line.debit);
    // A nonzero debit decides the side. Otherwise the credit is taken, even when it is zero.
    if (debit != 0) {
        return {Side::Debit, debit};
    }
    return {Side::Credit, amountFromText(line.credit)};
}

std::optional<LoadedJournal> loadJournal(const QSqlDatabase& db, qint32 number)
{
    QStringList watched;
    for (const QString& c : watchedVoucherColumns()) {
        watched << QStringLiteral("P.") + data::quoteIdentifier(c);
    }
    // Every row under the number is put in the snapshot, pseudo-account rows included, so
    // stillAsLoaded notices any change. The watched columns start at index 2.
    const auto all = data::rows(db,
                                QStringLiteral("SELECT P.EntNo, P.EntTy, %1 FROM TPayRec P WHERE P.jv > 0 AND P.jv = ? "
                                               "ORDER BY P.EntNo, P.EntTy")
                                    .arg(watched.join(QStringLiteral(", "))),
                                {number});
    if (all.isEmpty()) {
        return std::nullopt;
    }
    LoadedJournal l;
    l.number = number;
    for (const QVariantList& r : all) {
        l.rows.append(voucherSnapshot(r.at(0).toInt(), r.at(1).toString(), r, 2));
    }
    // The rows about the accounts, one per line; in a two-line voucher the
    // credited account's row ("REC") first.
    const auto lines = data::rows(db,
                                  QStringLiteral("SELECT L.Lednm, P.EntTy, P.Amont, P.Descr, P.TrnDt, P.CheNo "
                                                 "FROM TPayRec P JOIN TMLedgr L ON P.PtyCd = L.ledcd "
                                                 "WHERE P.jv > 0 AND P.jv = ? AND P.jv1 > 0 AND P.PtyCd <> ? "
                                                 "ORDER BY P.jv1, P.EntNo, P.EntTy DESC"),
                                  {number, accounts::JournalLedgerCode});
    // Each line shows its amount under its own side and "0" under the other, the way the entry
    // grid holds it.
    for (const QVariantList& r : lines) {
        const bool debit = sideOfRow(r.at(1).toString()) == Side::Debit;
        const QString amount = CStr(r.at(2).toDouble());
        l.lines.append({r.at(0).toString(), debit ? QStringLiteral("0") : amount, debit ? amount : QStringLiteral("0"),
                        r.at(3).toString()});
        // Every row of a voucher is written with the same date and voucher text, so the last row's
        // values stand. A voucher text without the "J.V. " prefix falls back to the number's
        // digits.
        l.date = data::dateFromIso(r.at(4));
        const QString text = r.at(5).toString();
        l.numberText = text.startsWith(VoucherText) ? text.mid(VoucherText.size()) : QString::number(number);
    }
    return l;
}

qint32 proposedJournalNumber(const QSqlDatabase& db)
{
    // Payment and receipt numbers are not consulted, because journals are numbered in their own
    // series.
    return nextNumberAfter(data::scalar(db, QStringLiteral("SELECT MAX(jv) FROM TPayRec WHERE jv > 0")),
                           QStringLiteral("The journal voucher series is full: no journal number can follow "
                                          "2147483647."));
}

Outcome checkJournal(const QSqlDatabase& db, const JournalEntry& entry, const Period& period,
                     const LoadedJournal* editing)
{
    return resolve(db, entry, period, editing, nullptr);
}

Outcome saveJournal(const QSqlDatabase& db, const JournalEntry& entry, const Period& period,
                    const QVector<RightEntry>& rights, LoadedJournal* editing)
{
    // Rights are checked before the transaction opens. Whether an edit is in progress decides
    // which right is needed.
    if (const Outcome allowed = requireSaveRight(rights, editing != nullptr); !allowed) {
        return allowed;
    }
    // The checks run inside the transaction, so the free number and the write belong to one unit.
    // A refusal returns before commit.
    data::Transaction tx(db);
    ResolvedJournal j;
    if (const Outcome checked = resolve(db, entry, period, editing, &j); !checked) {
        return checked;
    }
    if (editing) {
        if (!stillAsLoaded(db, *editing)) {
            return Outcome::changedByOther();
        }
        // The old posting is taken back and its rows deleted before the new rows go in. Otherwise,
        // when the edit keeps its number, this delete would remove the fresh rows.
        removeJournal(db, editing->number);
    }
    writeJournal(db, j, entry.date);
    tx.commit();
    // The reload gives the screen fresh snapshots, so a second save of the same voucher is not
    // taken as another user's change.
    if (editing) {
        if (auto reloaded = loadJournal(db, j.number)) {
            *editing = *reloaded;
        }
    }
    return Outcome::done();
}

Outcome deleteJournal(const QSqlDatabase& db, const LoadedJournal& loaded, const QVector<RightEntry>& rights)
{
    if (const Outcome allowed = requireVoucherEditRight(rights); !allowed) {
        return allowed;
    }
    data::Transaction tx(db);
    // The check runs inside the transaction, before anything is taken back.
    if (!stillAsLoaded(db, loaded)) {
        return Outcome::changedByOther();
    }
    removeJournal(db, loaded.number);
    tx.commit();
    return Outcome::done();
}

} // namespace mb::vouchers
