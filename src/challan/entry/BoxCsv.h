#pragma once
// The CSV list of a saved challan's boxes that one customer's goods-receipt
// system reads: written after every save for a company whose PLA number
// ends in "ZQP", on the user's desktop, one file per challan number.

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace mb::challan {

// Whether the company's PLA number asks for the CSV (its last three
// characters are "ZQP", case-sensitive).
bool wantsBoxCsv(const QString& plaNo);

// The file name: the first three characters of the PLA number, then the
// challan number in at least five digits and ".csv"; a character that is
// not a letter, digit, blank, '-' or '_' becomes '_', so the name never
// leaves the folder.
QString boxCsvFileName(const QString& plaNo, int number);

// The file's bytes (cp1252, CR LF): a line of 50 blanks, the heading, one
// row per box of the challan ordered by its line's lot, denier and grade
// and the box number. None when the challan has no box.
std::optional<QByteArray> boxCsvBytes(const QSqlDatabase& company, const QString& plaNo, const QString& series,
                                      int number, const QDate& date);

// Writes (or, for a challan without boxes, removes) the challan's file in
// `folder` when the company wants it; does nothing otherwise. Returns the
// path written, empty when none.
QString exportChallanCsv(const QSqlDatabase& company, const QString& plaNo, const QString& series, int number,
                         const QDate& date, const QString& folder);

// The signed-in user's desktop folder.
QString desktopFolder();

} // namespace mb::challan
