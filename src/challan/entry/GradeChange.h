#pragma once
// Corrections of saved challans: a new grade for a challan line and its
// boxes, and the two removals of a challan, with its boxes or freeing
// them. Each is one transaction and needs the challan module's edit right.

#include "common/Globals.h"
#include "data/Error.h"

#include <QSqlDatabase>
#include <QVariant>
#include <QVector>

namespace mb::challan {

// The challan module in the rights table.
inline constexpr int ChallanModule = 1;

struct GradeLine {
    int number = 0;
    QString series;
    QString lot;
    QString grade;
    int line = 0; // chkchl
    // The change number of the challan as the lines were read (null when
    // the challan has no invoice row): the tool writes only while the
    // challan still has it.
    QVariant change;
};
// The lines of challan `number`, in every series when `series` is empty,
// ordered by series and line, each with its challan's change number read
// in the same statement.
QVector<GradeLine> challanLines(const QSqlDatabase& company, int number, const QString& series);

struct GradeChange {
    GradeLine line;   // as found
    QString newGrade; // as typed
};
struct ChangedRows {
    int lines = 0;
    int boxes = 0;
};
// Writes each new grade, upper-cased, into its line and the line's boxes.
// Refused, with nothing written, without the edit right, when a grade is
// not in the grade master, or with Outcome::Kind::ChangedByOther when
// another user changed, deleted or saved anew one of the challans since
// its lines were read (the screen then finds them again).
Outcome changeGrades(const QSqlDatabase& company, const QVector<GradeChange>& changes,
                     const QVector<RightEntry>& rights, ChangedRows* changed = nullptr);

// Removes the challan of a line as found (its series and number) with its
// lines and invoice, and deletes its boxes (`withBoxes`) or frees them.
// Refused without the edit right; a challan that is not there is refused
// too, and one changed by another user since it was found with
// Outcome::Kind::ChangedByOther; nothing is written then.
Outcome removeChallan(const QSqlDatabase& company, const GradeLine& found, bool withBoxes,
                      const QVector<RightEntry>& rights, ChangedRows* changed = nullptr);

// Stores on every challan line the spools of its own boxes on plastic tubes
// (0 for a line without any). Returns the number of lines whose total
// changed.
int refreshPlasticTubes(const QSqlDatabase& company);

} // namespace mb::challan
