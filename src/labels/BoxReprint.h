#pragma once
// The boxes of a label reprint: one box or a range of box numbers of one
// series, read from the packed boxes (`TPacL`). A box number is the series
// letter followed by eight digits; the range compares the whole number
// after the letter, so A01000005 is box 1000005, not box 5.

#include "labels/BoxLabel.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace mb::labels {

// The print frame of the packing screen as typed.
struct BoxRange {
    QString series; // one letter
    QString from;   // box number, digits
    QString to;     // box number, digits; empty: the one box From
};

// Which field of the print frame a refusal points at.
enum class BoxRangeField { None, Series, From, To };

struct BoxRangeCheck {
    BoxRangeField field = BoxRangeField::None;
    QString message;
    bool ok() const { return field == BoxRangeField::None; }
};

// The range parsed: series one character, numbers whole, at most eight
// digits. "Enter the Series" for a missing series, "Enter Valid Box" for a
// From (or To) that is empty or no box number.
BoxRangeCheck checkBoxRange(const BoxRange& range);

// The stored boxes of a checked range in box-number order, each as the
// values of its label; a Null column gives an empty value. Throws Error
// for a range that does not pass checkBoxRange, and DbError.
std::vector<BoxLabelValues> selectReprintBoxes(const QSqlDatabase& db, const BoxRange& range);

// What the user is told when the range holds no stored box.
QString noBoxMessage(const BoxRange& range);

} // namespace mb::labels
