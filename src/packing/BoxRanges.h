#pragma once
// Ranges of stored boxes of one series, as the delete and print frames of
// the packing screen take them: the series letter, From and To as whole box
// numbers (To empty: the one box From). A range is compared by whole box
// numbers, so A01000005 is box 1000005, never box 5.

#include "common/Globals.h"
#include "packing/BoxLabels.h"
#include "packing/Boxes.h"

#include <QVector>
#include <optional>

namespace mb::packing {

enum class RangeField { Series, From, To };

struct CheckedRange {
    Outcome outcome;
    std::optional<RangeField> field; // of a refusal
    QString first;                   // box numbers of the range's ends
    QString last;
    // The stored boxes of the range as the check read them, in box order:
    // what the user is asked to delete.
    QVector<PackedBox> boxes;
};

// "Enter the Series" for an empty series; "Enter Valid Box" for a From that
// is empty or no box number, and for a To that is no box number or below
// From.
CheckedRange checkBoxRange(const BoxRange& range);

// What is tested before the user is asked whether to delete: the edit
// right of the packing module ("Access Denied", title "You Have No Right"),
// the range, no box of it on a challan ("You cannot Delete, challan Already
// made for this Box Details"), and at least one stored box in it
// (" Recors Not Found ").
CheckedRange checkRangeDelete(const QSqlDatabase& db, const BoxRange& range, const QVector<RightEntry>& rights);

// Deletes the boxes a passed checkRangeDelete read (`shown`), after its
// tests made again in the same transaction, and only while the range holds
// exactly those boxes, each as it was read: a box packed into the range,
// deleted, changed or put on a challan since the question was asked
// refuses the whole delete (changedByOther, with a message that says to
// check the range again). Nothing else changes (counters and challans stay
// as they are). A refused `shown` is handed back as it stands.
struct RangeDeleted {
    Outcome outcome;
    std::optional<RangeField> field;
    int deleted = 0;
};
RangeDeleted deleteBoxRange(const QSqlDatabase& db, const CheckedRange& shown, const QVector<RightEntry>& rights);

} // namespace mb::packing
