/*
 * Turns the texts of the six charge rows into signed numbers and works out their amounts.
 * applyPercent and followBase write an amount from a percent through percentAmount and
 * percentBase. netAmount adds the signed rows to the gross, and absorbTypedNet puts any difference
 * from a typed net into the Other row. followBase walks the rows in index order, so on
 * raw-material bills rows 0 to 2 are updated before the Ed. Cess row sums them.
 */
#include "purchase/Charges.h"

#include "common/Runtime.h"

#include <cmath>

namespace mb::purchase {

QString chargeCaption(Book book, int index)
{
    // Both tables are indexed directly, so index must lie in 0 to ChargeRowCount - 1.
    static const char* const item[ChargeRowCount] = {"Dis.Amt.:", "Excise :",   "P & F .:",
                                                     "Freight.:", "Sale Tax :", "Other :"};
    static const char* const raw[ChargeRowCount] = {"Basic:", "Special:", "NCCD:", "Ed. Cess :", "Sale Tax :",
                                                    "Other :"};
    return QString::fromLatin1((book == Book::RawMaterial ? raw : item)[index]);
}

QString chargePercentName(Book book, int index)
{
    QString name = chargeCaption(book, index);
    // chop removes the colon and trimmed removes the blank before it: "Sale Tax :" becomes "Sale
    // Tax", then "Sale Tax %".
    name.chop(1);
    return name.trimmed() + QStringLiteral(" %");
}

bool isNegative(const ChargeRow& row)
{
    return row.sign == QLatin1String("-");
}

double signedAmount(const ChargeRow& row)
{
    const double amount = Val(row.amount);
    // fabs makes a typed "-5" in a "-" row count as -5, not +5.
    return isNegative(row) ? -std::fabs(amount) : amount;
}

double percentBase(Book book, int index, double gross, const ChargeRows& rows)
{
    if (book != Book::RawMaterial || index != EdCessRow) {
        return gross;
    }
    double base = 0;
    for (int i = 0; i < EdCessRow; ++i) {
        base += signedAmount(rows.at(i));
    }
    // Example: rows 0 to 2 at 100, +20 and -10 give a base of 110.
    return Val(CStr(base));
}

double percentAmount(Book book, int index, double gross, const ChargeRows& rows)
{
    const ChargeRow& row = rows.at(index);
    // Example: gross 1000 at 12.5 percent gives 125, or -125 in a "-" row.
    const double amount = percentBase(book, index, gross, rows) * Val(row.percent) / 100;
    return isNegative(row) ? -amount : amount;
}

void applyPercent(Book book, int index, double gross, ChargeRows& rows)
{
    rows.at(index).amount = CStr(percentAmount(book, index, gross, rows));
}

void followBase(Book book, double gross, ChargeRows& rows)
{
    for (int i = 0; i < ChargeRowCount; ++i) {
        // A row whose percent reads as 0 keeps the amount that was typed into it.
        if (Val(rows.at(i).percent) != 0) {
            applyPercent(book, i, gross, rows);
        }
    }
}

double netAmount(double gross, const ChargeRows& rows)
{
    double sum = 0;
    for (const ChargeRow& row : rows) {
        sum += signedAmount(row);
    }
    return gross + sum;
}

void absorbTypedNet(double typedNet, double gross, ChargeRows& rows)
{
    const double difference = typedNet - netAmount(gross, rows);
    // The comparison is exact, so any difference, however small, is absorbed.
    if (difference == 0) {
        return;
    }
    ChargeRow& other = rows.at(OtherRow);
    // Example: computed net 1050, typed 1047, Other at +2: the difference is -3, so Other becomes
    // -1 with sign "-".
    const double amount = Val(CStr(signedAmount(other) + difference));
    // A percent of 0 keeps a later followBase from overwriting the absorbed amount.
    other.percent = QStringLiteral("0");
    other.sign = signOfStored(amount);
    other.amount = CStr(amount);
}

QString signOfStored(double amount)
{
    return amount < 0 ? QStringLiteral("-") : QStringLiteral("+");
}

} // namespace mb::purchase
