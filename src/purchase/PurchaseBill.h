#pragma once
// A purchase bill as the purchase screens hold it: the header fields, the
// rows of the lines grid or of the box grid, the charge rows, all as text
// the way the user typed them. The rules that need no database live here:
// which rows are the bill's lines, the gross amount they make, the total
// weight and amount of bought boxes, and reading a typed number.

#include "purchase/Charges.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace mb::purchase {

// One row of the lines grid: item name, unit, quantity, rate, amount and
// the item number that the item look-up filled in.
struct LineRow {
    QString item;
    QString unit;
    QString quantity;
    QString rate;
    QString amount;
    QString itemNumber;
};

// One row of the box grid: a bought box of yarn. Net weight in kilograms.
struct BoxRow {
    QString boxNo;
    QString lot;
    QString denier;
    QString grade;
    QString cops;
    QString netWeight;
};

struct BillEntry {
    Book book = Book::Item;
    // A raw-material bill of bought boxes (`type` '1'); else of item lines.
    bool boxes = false;
    // Item bills: the purchase type and register column were set by hand
    // ("Pur Type Set"), so both must be filled; raw-material bills always
    // need them.
    bool typeSet = false;
    QString purchaseType;   // `PTYPE`
    QString registerColumn; // `purtp`
    bool cash = false;      // `cctyp` 'C'; else 'R' (credit)
    QString challanNo;
    QString billNo;
    std::optional<QDate> entryDate; // empty: not typed
    std::optional<QDate> billDate;
    QString partyName;
    qint32 partyCode = 0; // the ledger code the party look-up found; 0: none
    QString place;        // item bills only
    QString remarks;
    // The gross amount of a box bill (its rate times the total weight, or
    // the stored amount of a reloaded bill); item lines make their own.
    QString gross;
    ChargeRows charges;
    // Every row of the lines grid under its heading, the entry row
    // included; the rows of the box grid without its entry row.
    QList<LineRow> lines;
    QList<BoxRow> boxList;
};

// A number typed in full: blanks around it, an optional minus sign, digits
// with at most one decimal point and at least one digit, and no more than
// LargestFigure either way. Anything else (an empty text, "1.2.3", "12A",
// a run of digits that overflows) is no number.
std::optional<double> parseNumber(const QString& text);
// A whole number that fits a 32-bit column.
std::optional<qint32> parseWhole(const QString& text);

// Whether a grid row holds anything of a line (item, quantity, rate or
// amount); a unit alone does not make a line.
bool isBlankLine(const LineRow& row);
// The rows that are the bill's lines: every row up to the last one that is
// not blank (trailing blank rows, the entry row among them, are left out).
QList<LineRow> billLines(const QList<LineRow>& rows);

// The gross amount of item lines: the sum of the numbers of their amount
// cells, the blank entry row counting 0.
double linesGross(const QList<LineRow>& rows);

// The total net weight of bought boxes, and their amount at one rate per
// kilogram.
double totalWeight(const QList<BoxRow>& boxes);
double boxAmount(const QString& rate, const QList<BoxRow>& boxes);

// The gross amount a bill is saved with: its lines' sum, or for bought
// boxes the amount the screen holds (nullopt when that is no number).
std::optional<double> billGross(const BillEntry& entry);

// How a net weight is shown once accepted ("5" -> "05.000").
QString weightText(double weight);

} // namespace mb::purchase
