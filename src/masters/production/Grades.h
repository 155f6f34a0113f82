#pragma once
// Grades: the quality class of a packed box ("1 St", "P.Q.", "WASTE"), the
// rows of type 'G' of `genmst`, each with its kind ("REG", "WASTE",
// "LUMB WASTE" or any text). The grade master lists, adds, changes the kind
// of and deletes grades; the packing screen lists them and adds one through
// addGrade().

#include "common/Globals.h"
#include "data/EditSave.h"
#include "masters/production/Guards.h"
#include "masters/production/Refusal.h"

#include <QStringList>
#include <QVector>

namespace mb::production {

struct Grade {
    QString detail; // the grade: up to 5 characters as typed; letter case counts
    QString kind;   // `Desc`
};

struct LoadedGrade {
    Grade grade;
    data::RowSnapshot snapshot;
};

enum class GradeField { Grade, Kind };

// The grades as stored, in the order they were added: the grade master's
// list of its rows, each twin of an older database loaded as itself
// (loadStoredGrade).
QStringList gradeList(const QSqlDatabase& db);
// The grades a box offers to pick (the packing and challan grade, the
// purchase boxes): each as it prints, once, in the same order
// (printedTextsAsGiven, letter for letter). The grade taken is sought as
// typed (loadGrade, storedGradeKey).
QStringList gradeChoices(const QSqlDatabase& db);
// The kinds the grade master offers.
QStringList gradeKinds();

// The grade of exactly these letters, sought as the clerk types it
// (storedKey).
std::optional<LoadedGrade> loadGrade(const QSqlDatabase& db, const QString& detail);
// The grade as stored that a typed grade finds (storedKey): what a save of
// a row that carries the grade stores.
std::optional<QString> storedGradeKey(const QSqlDatabase& db, const QString& detail);
// The grade stored under exactly this key (one chosen from gradeList(), an
// older database's "ZQ " beside ZQ included).
std::optional<LoadedGrade> loadStoredGrade(const QSqlDatabase& db, const QString& stored);

// The grade box holds 5 characters, as typed (no change of case).
inline constexpr int GradeWidth = 5;

// An empty grade or kind is refused without a message (the focus goes to
// the field); a grade past GradeWidth with a message naming the field.
Check<GradeField> checkGrade(const Grade& grade);

// Adds a grade numbered one above the highest grade number (0 for the
// first), as the packing screen numbers the grades it adds. `module` is
// the module of the screen that adds it (the grade master's GradeModule,
// or the packing screen's), of which `rights` must hold a row, as its menu
// entry tests. Refused: no such row, the checks of checkGrade, and a grade
// of exactly these letters ("Grade Already Exist..! "). The grade is
// stored without outer blanks (keyText).
Outcome addGrade(const QSqlDatabase& db, const Grade& grade, const QVector<RightEntry>& rights, int module);

// Gives the loaded grade another kind; only that grade row changes, never
// a box-series counter row. Needs the edit right of the grade module.
Outcome changeGradeKind(const QSqlDatabase& db, const LoadedGrade& loaded, const QString& kind,
                        const QVector<RightEntry>& rights);

// What is tested before the grade master asks whether to delete: the edit
// right of the grade module, and no box carrying the grade ("Cann't Delete").
Outcome checkGradeDelete(const QSqlDatabase& db, const QString& detail, const QVector<RightEntry>& rights);

// Deletes the grade of exactly these letters, typed or loaded (`loaded`
// then holds it as it was read, for the edit-save check). Tested again in
// the delete's transaction: the right, a box saved with the grade meanwhile
// ("Grade Already Exist...!"), and the grade still there ("Grade Not  Found ").
Outcome deleteGrade(const QSqlDatabase& db, const QString& detail, const std::optional<data::RowSnapshot>& loaded,
                    const QVector<RightEntry>& rights);

} // namespace mb::production
