#pragma once
// The six signed charge rows of a purchase bill and its totals. Each row
// has a sign ("+" or "-"), a percent and an amount; the net amount is the
// gross amount plus the six signed amounts. The screens show the rows as
// text and every number read from a box is the number its text starts
// with (Val); every number written into a box is the plain decimal form
// of a double (CStr): nothing here rounds an amount.

#include <QString>

#include <array>

namespace mb::purchase {

// Which bills: item purchases (`Tpurm`) or raw-material purchases
// (`TpurmEx`). Their charge rows differ in one point (the Ed. Cess row).
enum class Book { Item, RawMaterial };

inline constexpr int ChargeRowCount = 6;
// Raw-material bills: the "Ed. Cess :" row is a percent of the three rows
// above it ("Basic:", "Special:", "NCCD:"), not of the gross amount.
inline constexpr int EdCessRow = 3;
// The row that takes the difference when a net amount is typed.
inline constexpr int OtherRow = 5;

// The caption of charge row `index` (0 to 5) on the bills of `book`:
// "Dis.Amt.:" ... "Other :" on item bills, "Basic:" ... "Other :" on
// raw-material bills.
QString chargeCaption(Book book, int index);

// The name by which a message tells row `index`'s percent: its caption
// without the colon, then "%" ("Dis.Amt. %", "Ed. Cess %").
QString chargePercentName(Book book, int index);

struct ChargeRow {
    QString sign = QStringLiteral("+");
    QString percent = QStringLiteral("0");
    QString amount;
};
using ChargeRows = std::array<ChargeRow, ChargeRowCount>;

// A row subtracts when its sign box holds exactly "-"; anything else
// ("+", nothing, "+-") adds.
bool isNegative(const ChargeRow& row);

// The row's amount as it counts in the net: the number of its amount box,
// made negative in a "-" row (a typed amount there is subtracted too).
double signedAmount(const ChargeRow& row);

// What row `index`'s percent is a percent of: the gross, or for the
// raw-material Ed. Cess row the sum of the signed amounts of rows 0 to 2
// (taken through its text of 15 significant digits).
double percentBase(Book book, int index, double gross, const ChargeRows& rows);

// The amount of row `index` from its percent: base x percent / 100, the
// multiplication first, negated in a "-" row. An empty percent gives 0.
double percentAmount(Book book, int index, double gross, const ChargeRows& rows);

// The amount box of row `index` after its percent box is left.
void applyPercent(Book book, int index, double gross, ChargeRows& rows);

// After the gross (or a row above the Ed. Cess row) changed: every row
// with a percent other than 0 takes its amount from that percent again,
// rows 0 to 5 in order; rows whose amount was typed keep it.
void followBase(Book book, double gross, ChargeRows& rows);

// The gross plus the six signed amounts.
double netAmount(double gross, const ChargeRows& rows);

// A net amount typed over the computed one: the "Other :" row takes the
// difference (its percent becomes 0, its sign follows its new amount), so
// that the net is again the gross plus the rows and equals the typed net.
void absorbTypedNet(double typedNet, double gross, ChargeRows& rows);

// The sign box of a stored amount: "-" for a negative amount, "+" for any
// other (a stored 0 too).
QString signOfStored(double amount);

} // namespace mb::purchase
