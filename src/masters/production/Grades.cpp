/*
 * Keeps the grades: the rows of genmst of type 'G', with the grade in Detail and its kind in Desc.
 * GradeKey lets storedKey find the stored grade that a typed one stands for, and snapshotOf reads
 * one row by its exact letters into the snapshot that the edit-save checks compare with. addGrade,
 * changeGradeKind and deleteGrade test rights first, then the fields, and write inside a
 * transaction. checkGradeDelete runs the right and use tests before the master asks, and
 * deleteGrade repeats them.
 */
#include "masters/production/Grades.h"

#include "common/Checks.h"
#include "common/DbProcedures.h"
#include "common/StoredKeys.h"
#include "data/Transaction.h"
#include "masters/production/Guards.h"
#include "signin/Rights.h"

namespace mb::production {

namespace {

const QString Table = QStringLiteral("genmst");
const QString GradeType = QStringLiteral("G");
const KeyColumn GradeKey{Table, QStringLiteral("Detail"), QStringLiteral("type = ?"), {GradeType}, true};

// The grade row of exactly these letters, as the edit-save check keeps it.
// The key finds the row without regard to case; the watched Detail,
// compared exactly, keeps "wa" from being taken for "WA".
std::optional<data::RowSnapshot> snapshotOf(const QSqlDatabase& db, const QString& detail)
{
    const auto found = data::rows(
        db, QStringLiteral("SELECT Detail, \"Desc\", srno FROM genmst WHERE type = ? AND Detail = ? COLLATE BINARY"),
        {GradeType, detail});
    if (found.isEmpty()) {
        return std::nullopt;
    }
    const QVariantList& row = found.first();
    // The snapshot is keyed by type and Detail and watches Detail, Desc and srno, so a kind change
    // or delete fails if the grade's number or kind has changed since it was read.
    return data::RowSnapshot{Table,
                             {{QStringLiteral("type"), GradeType}, {QStringLiteral("Detail"), detail}},
                             {{QStringLiteral("Detail"), row.at(0)},
                              {QStringLiteral("Desc"), row.at(1)},
                              {QStringLiteral("srno"), row.at(2)}}};
}

} // namespace

QStringList gradeList(const QSqlDatabase& db)
{
    // Grades that share a number fall back to the order of their Detail.
    return comboItems(db, QStringLiteral("SELECT Detail FROM genmst WHERE type = ? ORDER BY srno, Detail"),
                      {GradeType});
}

QStringList gradeChoices(const QSqlDatabase& db)
{
    return printedTextsAsGiven(gradeList(db), GradeKey.exactLetters);
}

QStringList gradeKinds()
{
    return {QStringLiteral("REG"), QStringLiteral("WASTE"), QStringLiteral("LUMB WASTE")};
}

std::optional<LoadedGrade> loadGrade(const QSqlDatabase& db, const QString& detail)
{
    // There are two steps: the typed grade resolves to its stored key, then that exact row is
    // read. The result is nullopt when either step finds nothing.
    const auto stored = storedGradeKey(db, detail);
    if (!stored) {
        return std::nullopt;
    }
    return loadStoredGrade(db, *stored);
}

std::optional<QString> storedGradeKey(const QSqlDatabase& db, const QString& detail)
{
    return storedKey(db, GradeKey, detail);
}

std::optional<LoadedGrade> loadStoredGrade(const QSqlDatabase& db, const QString& stored)
{
    const auto s = snapshotOf(db, stored);
    if (!s) {
        return std::nullopt;
    }
    return LoadedGrade{{s->value(QStringLiteral("Detail")).toString(), s->value(QStringLiteral("Desc")).toString()}, *s};
}

Check<GradeField> checkGrade(const Grade& grade)
{
    if (grade.detail.trimmed().isEmpty()) {
        return refuse(GradeField::Grade, {});
    }
    // Only the grade has a width limit; the kind may be of any length.
    if (const auto message = widthRefusal(QStringLiteral("Grade"), grade.detail, GradeWidth)) {
        return refuse(GradeField::Grade, *message);
    }
    if (grade.kind.trimmed().isEmpty()) {
        return refuse(GradeField::Kind, {});
    }
    return std::nullopt;
}

Outcome addGrade(const QSqlDatabase& db, const Grade& typed, const QVector<RightEntry>& rights, int module)
{
    Grade grade = typed;
    // The grade is trimmed before the checks, so outer blanks count neither toward the 5 places
    // nor in the stored key.
    grade.detail = keyText(grade.detail);
    // The kind, by which the grades are told apart in the lists, as a key.
    grade.kind = keyText(grade.kind);
    // The right is tested against the caller's module, not GradeModule, so the packing screen can
    // add grades under its own rights row.
    if (const Outcome access = signin::requireModuleAccess(rights, module); !access.ok()) {
        return access;
    }
    if (const auto refused = checkGrade(grade)) {
        return refused->outcome;
    }
    data::Transaction tx(db);
    if (storedKey(db, GradeKey, grade.detail)) {
        return Outcome::refused(QStringLiteral("Grade Already Exist..! "), {}, Outcome::Look::Critical);
    }
    const QVariant highest =
        data::scalar(db, QStringLiteral("SELECT MAX(srno) FROM genmst WHERE type = ?"), {GradeType})
            .value_or(QVariant());
    // MAX gives NULL when there are no grade rows, so the first grade is numbered 0; otherwise the
    // grade goes one above, so a highest of 4 gives 5.
    const qint64 number = highest.isNull() ? 0 : highest.toLongLong() + 1;
    data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail, \"Desc\") VALUES (?, ?, ?, ?)"),
               {number, GradeType, grade.detail, grade.kind});
    tx.commit();
    return Outcome::done();
}

Outcome changeGradeKind(const QSqlDatabase& db, const LoadedGrade& loaded, const QString& kind,
                        const QVector<RightEntry>& rights)
{
    if (const Outcome right = signin::requireEditRight(rights, GradeModule); !right.ok()) {
        return right;
    }
    const QString stored = keyText(kind);
    // The check runs on the loaded grade with the new trimmed kind, so a kind of blanks alone is
    // refused as empty.
    if (const auto refused = checkGrade({loaded.grade.detail, stored})) {
        return refused->outcome;
    }
    data::Transaction tx(db);
    data::RowSnapshot s = loaded.snapshot;
    // Only Desc is written, and only while the watched columns still match what was loaded.
    if (!data::updateIfUnchanged(db, s, {{QStringLiteral("Desc"), stored}})) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

Outcome checkGradeDelete(const QSqlDatabase& db, const QString& detail, const QVector<RightEntry>& rights)
{
    if (const Outcome right = signin::requireEditRight(rights, GradeModule); !right.ok()) {
        return right;
    }
    // A grade that any box carries is refused before the clerk is asked whether to delete it.
    if (anyBoxCarries(db, QStringLiteral("grade"), detail)) {
        return Outcome::refused(QStringLiteral("Cann't Delete"), {}, Outcome::Look::Plain);
    }
    return Outcome::done();
}

Outcome deleteGrade(const QSqlDatabase& db, const QString& detail, const std::optional<data::RowSnapshot>& loaded,
                    const QVector<RightEntry>& rights)
{
    if (const Outcome right = signin::requireEditRight(rights, GradeModule); !right.ok()) {
        return right;
    }
    data::Transaction tx(db);
    // This test is repeated inside the transaction because a box may have been saved with the
    // grade after checkGradeDelete passed.
    if (anyBoxCarries(db, QStringLiteral("grade"), detail)) {
        return Outcome::refused(QStringLiteral("Grade Already Exist...!"), {}, Outcome::Look::Critical);
    }
    // The loaded snapshot is used only when its Detail is exactly the grade asked for; otherwise
    // the typed grade is resolved through storedKey and its row is read afresh.
    const bool wasLoaded = loaded && loaded->value(QStringLiteral("Detail")).toString() == detail;
    std::optional<data::RowSnapshot> target = loaded;
    if (!wasLoaded) {
        const auto stored = storedKey(db, GradeKey, detail);
        target = stored ? snapshotOf(db, *stored) : std::nullopt;
    }
    if (!target) {
        return Outcome::refused(QStringLiteral("Grade Not  Found "), {}, Outcome::Look::Critical);
    }
    if (!data::deleteIfUnchanged(db, *target)) {
        // A row read just now that could not be deleted is reported as not found rather than
        // changedByOther, since the clerk never loaded it.
        return wasLoaded ? Outcome::changedByOther()
                         : Outcome::refused(QStringLiteral("Grade Not  Found "), {}, Outcome::Look::Critical);
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::production
