/*
 * Inserts voucher rows into TPayRec and builds the snapshots later compared to detect concurrent
 * changes. insertVoucherRow must run inside a transaction on the same database. voucherSnapshot
 * keys a row by EntNo and EntTy and pairs each watched column with a value taken by position from
 * a query row. Its values must follow watchedVoucherColumns' order.
 */
#include "vouchers/VoucherRows.h"

#include "data/Transaction.h"

namespace mb::vouchers {

namespace {

// A text column written as the box held it: empty, never Null.
QVariant text(const QString& s)
{
    // A null QString would bind as SQL NULL; mapping it to "" stores an empty text instead.
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

void insertVoucherRow(const QSqlDatabase& db, const VoucherRow& r)
{
    // Transaction::require checks that the caller opened a transaction on db, so the insert
    // commits or rolls back with the rest of the posting.
    data::Transaction::require(db);
    // The transaction date is bound as ISO text. Only the cheque number and description go through
    // text(); the reference texts are bound as given.
    data::exec(db,
               QStringLiteral("INSERT INTO TPayRec (EntNo, VouNo, AccCd, PtyCd, EntTy, RecTy, EType, EntDt, TrnDt, "
                              "CheNo, Amont, Descr, Con, Reftxt1, Reftxt2, jv, jv1) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.entryNo, r.voucherNo, r.accCd, r.ptyCd, r.entTy, r.recTy, r.eType, r.entDt,
                data::isoDate(r.trnDt), text(r.chequeNo), r.amount, text(r.descr), r.con, r.reference1,
                r.reference2, r.jv, r.jv1});
}

const QStringList& watchedVoucherColumns()
{
    // The order matters: voucherSnapshot matches values to these names by position.
    static const QStringList c = {
        QStringLiteral("VouNo"), QStringLiteral("AccCd"),   QStringLiteral("PtyCd"),   QStringLiteral("RecTy"),
        QStringLiteral("EType"), QStringLiteral("TrnDt"),   QStringLiteral("CheNo"),   QStringLiteral("Amont"),
        QStringLiteral("Descr"), QStringLiteral("Con"),     QStringLiteral("Reftxt1"), QStringLiteral("Reftxt2"),
        QStringLiteral("jv"),    QStringLiteral("jv1"),
    };
    return c;
}

data::RowSnapshot voucherSnapshot(qint32 entryNo, const QString& entTy, const QVariantList& values, int first)
{
    data::RowSnapshot s{QStringLiteral("TPayRec"),
                        {{QStringLiteral("EntNo"), entryNo}, {QStringLiteral("EntTy"), entTy}},
                        {}};
    const QStringList& columns = watchedVoucherColumns();
    for (int i = 0; i < columns.size(); ++i) {
        // QList::value returns an invalid QVariant past the end, so a short values list leaves the
        // trailing columns invalid rather than failing.
        s.loaded.append({columns.at(i), values.value(first + i)});
    }
    return s;
}

} // namespace mb::vouchers
