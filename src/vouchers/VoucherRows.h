#pragma once
// One row of `TPayRec` as the voucher services write it, and the columns
// that the edit-save check watches on a loaded row.

#include "data/EditSave.h"

#include <QDate>
#include <QVariant>

namespace mb::vouchers {

struct VoucherRow {
    qint32 entryNo = 0;
    qint32 voucherNo = 0; // 0 on journal voucher rows
    qint32 accCd = 0;
    qint32 ptyCd = 0;
    QString entTy;
    QVariant recTy; // Null on a mirror row and a contra's second leg
    QString eType;
    QVariant entDt; // the date of saving on a main row, else Null
    QDate trnDt;
    QString chequeNo;
    double amount = 0;
    QString descr;
    qint32 con = 0;
    QVariant reference1; // Null on a contra's second leg and journal rows
    QVariant reference2;
    qint32 jv = 0;
    double jv1 = 0;
};

// Inserts the row. Requires a transaction.
void insertVoucherRow(const QSqlDatabase& db, const VoucherRow& row);

// The columns of a voucher row that a load for editing or a listing
// watches: the row is "as loaded" while they all hold the loaded values.
const QStringList& watchedVoucherColumns();

// A snapshot of the row of entry `entryNo` and kind `entTy` from the values
// of watchedVoucherColumns() read in that order (columns `first` onwards of
// a query row).
data::RowSnapshot voucherSnapshot(qint32 entryNo, const QString& entTy, const QVariantList& values, int first);

} // namespace mb::vouchers
