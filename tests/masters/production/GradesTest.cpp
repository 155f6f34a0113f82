// The grade service: numbering, exact letters, the kind change that never
// touches a box-series counter, the edit right of the grade module, and the
// delete with its tests.

#include "data/Db.h"
#include "masters/production/Grades.h"
#include "masters/production/Guards.h"
#include "support/TestSession.h"
#include "ProductionData.h"

#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

// Each test gets its own company database from a fresh TestSession, so grade numbers and lists
// start empty in every test.
class GradesTest : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();
    // Rights holding the grade module with its edit right set; the tests that are not about rights
    // pass these to every add, change and delete.
    const QVector<RightEntry> mayEdit = test::rightsFor(GradeModule, true);

    // The ASSERT inside this void helper ends only the helper on failure, with the grade printed.
    // The calling test goes on, so a failed add shows up again in that test's later expectations.
    void add(const QString& grade, const QString& kind = QStringLiteral("REG"))
    {
        ASSERT_TRUE(addGrade(db, {grade, kind}, mayEdit, GradeModule).ok()) << grade.toStdString();
    }
    // Reads srno and the quoted "Desc" column of the first genmst row with this type and Detail.
    // COLLATE BINARY makes "A" and "a" different rows. When no row matches, the result is an empty
    // list, so value(0) and value(1) on it give null variants.
    QVariantList row(const QString& type, const QString& detail)
    {
        const auto r = data::rows(db,
                                  QStringLiteral("SELECT srno, \"Desc\" FROM genmst "
                                                 "WHERE type = ? AND Detail = ? COLLATE BINARY"),
                                  {type, detail});
        return r.isEmpty() ? QVariantList{} : r.first();
    }
    // A type 'P' row with the same Detail letters as a grade but no Desc, so its Desc is NULL. The
    // tests use it to show that grade numbering, kind changes and deletes leave such a row alone.
    void addSeriesCounter(const QString& letter, int last)
    {
        data::exec(db, QStringLiteral("INSERT INTO genmst (srno, type, Detail) VALUES (?, 'P', ?)"), {last, letter});
    }
};

// Grades are numbered from 0 in the order added. gradeList returns them in that order, not
// alphabetically.
TEST_F(GradesTest, GradesAreNumberedAndListedInTheOrderAdded)
{
    add(QStringLiteral("1 St"));
    add(QStringLiteral("P.Q."), QStringLiteral("WASTE"));
    add(QStringLiteral("C'L"), QStringLiteral("LUMB WASTE"));
    // The 'P' counter with srno 120 is added before the next grade, so the later number 8 shows it
    // is not counted.
    addSeriesCounter(QStringLiteral("A"), 120);
    EXPECT_EQ(gradeList(db), (QStringList{QStringLiteral("1 St"), QStringLiteral("P.Q."), QStringLiteral("C'L")}));
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("1 St")), (QVariantList{0, QStringLiteral("REG")}));
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("C'L")), (QVariantList{2, QStringLiteral("LUMB WASTE")}));
    // The doubled apostrophe is SQL's escape for the single quote in C'L.
    data::exec(db, QStringLiteral("UPDATE genmst SET srno = 7 WHERE Detail = 'C''L'"));
    add(QStringLiteral("NEW"));
    // The next number follows the highest grade srno: 7 + 1 = 8, not 3 from the count of grades
    // and not 121 from the 'P' row.
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("NEW")).value(0), 8);
}

// Grades are matched on exact letters. A second "WA" is refused as a critical message, while "wa"
// is a separate grade with its own kind.
TEST_F(GradesTest, AGradeIsToldByItsExactLetters)
{
    add(QStringLiteral("WA"));
    const Outcome again = addGrade(db, {QStringLiteral("WA"), QStringLiteral("WASTE")}, mayEdit, GradeModule);
    EXPECT_EQ(again.kind, Outcome::Kind::Refused);
    EXPECT_EQ(again.message, QStringLiteral("Grade Already Exist..! "));
    EXPECT_EQ(again.look, Outcome::Look::Critical);
    add(QStringLiteral("wa"), QStringLiteral("WASTE"));
    EXPECT_EQ(gradeList(db), (QStringList{QStringLiteral("WA"), QStringLiteral("wa")}));
    EXPECT_EQ(loadGrade(db, QStringLiteral("wa"))->grade.kind, QStringLiteral("WASTE"));
    EXPECT_EQ(loadGrade(db, QStringLiteral("WA"))->grade.kind, QStringLiteral("REG"));
    // Mixed case matches neither stored grade, so loadGrade gives an empty optional.
    EXPECT_FALSE(loadGrade(db, QStringLiteral("Wa")));
}

TEST_F(GradesTest, WhatTheGradeBoxesCannotHoldIsRefused)
{
    struct Case {
        const char* what;
        Grade grade;
        GradeField field;
        const char* message;
    };
    // A grade of blanks counts as empty. Empty fields carry an empty message, and only the sixth
    // character is explained to the clerk.
    const Case cases[] = {
        {"empty grade", {QString(), QStringLiteral("REG")}, GradeField::Grade, ""},
        {"grade of blanks", {QStringLiteral("  "), QStringLiteral("REG")}, GradeField::Grade, ""},
        {"empty kind", {QStringLiteral("A"), QString()}, GradeField::Kind, ""},
        {"a sixth character", {QStringLiteral("1 St X"), QStringLiteral("REG")}, GradeField::Grade,
         "Grade takes at most 5 characters."},
    };
    // Each case is checked twice: by the pure checkGrade, which names the field to focus, and by
    // addGrade, which must refuse it too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto check = checkGrade(c.grade);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, QString::fromLatin1(c.message))
            << "an empty field only moves the focus, nothing is said";
        EXPECT_EQ(addGrade(db, c.grade, mayEdit, GradeModule).kind, Outcome::Kind::Refused);
    }
    // No refused case left a row behind.
    EXPECT_TRUE(gradeList(db).isEmpty());
    // Five characters, in lower case too, as the box takes them.
    add(QStringLiteral("c.l.q"));
    EXPECT_EQ(gradeList(db), QStringList{QStringLiteral("c.l.q")});
}

// The last addGrade argument names the module whose rights row must be present. Rights for another
// module only are refused with an access-denied message.
TEST_F(GradesTest, ANewGradeNeedsARowOfTheScreensModule)
{
    // The grade master's menu entry tests module 18; the packing screen,
    // which adds grades too, module 0.
    const Outcome refused = addGrade(db, {QStringLiteral("A"), QStringLiteral("REG")},
                                     test::rightsFor(CommodityModule, true), GradeModule);
    EXPECT_EQ(refused.message, QStringLiteral(" You Are Not Authorised To Access This Modul "));
    EXPECT_EQ(refused.title, QStringLiteral("Access Denied"));
    EXPECT_TRUE(gradeList(db).isEmpty());
    // For adding, the rights row of the module is enough; its edit flag is not looked at.
    EXPECT_TRUE(addGrade(db, {QStringLiteral("A"), QStringLiteral("REG")}, test::rightsFor(GradeModule, false),
                         GradeModule)
                    .ok())
        << "a row without the edit right adds, as the screen does";
    // Module 0 with a rights row for module 0 also adds. The kind text "Grade" is accepted here.
    EXPECT_TRUE(addGrade(db, {QStringLiteral("B"), QStringLiteral("Grade")}, test::rightsFor(0, false), 0).ok());
    EXPECT_EQ(gradeList(db), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Only the grade row with the exact letters "A" changes kind. The lower-case grade and the 'P' row
// with the same Detail keep theirs.
TEST_F(GradesTest, KindChangeTouchesTheGradeRowOnly)
{
    add(QStringLiteral("A"));
    add(QStringLiteral("a"));
    addSeriesCounter(QStringLiteral("A"), 55);
    const auto loaded = loadGrade(db, QStringLiteral("A"));
    ASSERT_TRUE(changeGradeKind(db, *loaded, QStringLiteral("WASTE"), mayEdit).ok());
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("A")).value(1), QStringLiteral("WASTE"));
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("a")).value(1), QStringLiteral("REG"));
    // The 'P' row is looked up by the same Detail "A" as the changed grade.
    const QVariantList counter = row(QStringLiteral("P"), QStringLiteral("A"));
    EXPECT_EQ(counter.value(0).toInt(), 55) << "the box-series counter keeps its number";
    EXPECT_TRUE(counter.value(1).isNull()) << "and its empty kind";
}

// Changing and deleting, unlike adding, need the grade module's own row with its edit right set.
// Each of the three rights sets below lacks one of these.
TEST_F(GradesTest, ChangingOrDeletingNeedsTheGradeModulesOwnRight)
{
    add(QStringLiteral("B"));
    const auto loaded = loadGrade(db, QStringLiteral("B"));
    struct Case {
        const char* what;
        QVector<RightEntry> rights;
    };
    const Case cases[] = {
        {"no rights row for the module", {}},
        {"the module without the edit right", test::rightsFor(GradeModule, false)},
        {"the edit right of another module only", test::rightsFor(CommodityModule, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three calls run before the loop body, and each must be refused with the same
        // critical message and title.
        for (const Outcome& o : {changeGradeKind(db, *loaded, QStringLiteral("WASTE"), c.rights),
                                 checkGradeDelete(db, QStringLiteral("B"), c.rights),
                                 deleteGrade(db, QStringLiteral("B"), loaded->snapshot, c.rights)}) {
            EXPECT_EQ(o.kind, Outcome::Kind::Refused);
            EXPECT_EQ(o.message, QStringLiteral(" Not Authorized for Edit or Delete "));
            EXPECT_EQ(o.title, QStringLiteral("You Have No Right"));
            EXPECT_EQ(o.look, Outcome::Look::Critical);
        }
    }
    // None of the refused calls changed the stored kind.
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("B")).value(1), QStringLiteral("REG"));
}

// Deleting removes only the grade with the exact letters and leaves the 'P' row with the same
// Detail.
TEST_F(GradesTest, DeleteAGradeNoBoxCarries)
{
    add(QStringLiteral("X"));
    add(QStringLiteral("x"));
    addSeriesCounter(QStringLiteral("X"), 9);
    EXPECT_TRUE(checkGradeDelete(db, QStringLiteral("X"), mayEdit).ok());
    // std::nullopt stands for a grade typed by the clerk rather than loaded, so there is no
    // snapshot to compare.
    EXPECT_TRUE(deleteGrade(db, QStringLiteral("X"), std::nullopt, mayEdit).ok()) << "a typed grade";
    EXPECT_EQ(gradeList(db), QStringList{QStringLiteral("x")});
    EXPECT_FALSE(row(QStringLiteral("P"), QStringLiteral("X")).isEmpty()) << "the series counter stays";

    // A second delete of the same letters finds nothing and is refused with a not-found message.
    const Outcome gone = deleteGrade(db, QStringLiteral("X"), std::nullopt, mayEdit);
    EXPECT_EQ(gone.kind, Outcome::Kind::Refused);
    EXPECT_EQ(gone.message, QStringLiteral("Grade Not  Found "));
}

TEST_F(GradesTest, AGradeThatABoxCarriesStays)
{
    add(QStringLiteral("1 St"));
    test::addBox(db, QStringLiteral("A00000001"), QStringLiteral("M1"), QStringLiteral("1 St"), true);
    // While a box carries the grade, the pre-delete check refuses with a plain message.
    const Outcome before = checkGradeDelete(db, QStringLiteral("1 St"), mayEdit);
    EXPECT_EQ(before.message, QStringLiteral("Cann't Delete"));
    EXPECT_EQ(before.look, Outcome::Look::Plain);
    // deleteGrade checks the boxes again itself, so a box saved between the question and the
    // delete still stops it, this time with its own message.
    const Outcome during = deleteGrade(db, QStringLiteral("1 St"), loadGrade(db, QStringLiteral("1 St"))->snapshot,
                                       mayEdit);
    EXPECT_EQ(during.message, QStringLiteral("Grade Already Exist...!")) << "a box saved after the question";
    EXPECT_EQ(gradeList(db), QStringList{QStringLiteral("1 St")});
}

// The kind is changed behind the loaded grade's back, so its snapshot no longer matches the stored
// row.
TEST_F(GradesTest, AnotherUsersChangeIsNotOverwritten)
{
    add(QStringLiteral("C"));
    const auto loaded = loadGrade(db, QStringLiteral("C"));
    data::exec(db, QStringLiteral("UPDATE genmst SET \"Desc\" = 'WASTE' WHERE Detail = 'C'"));
    // Both the change and the delete report ChangedByOther, and neither overwrites the other
    // user's WASTE.
    EXPECT_EQ(changeGradeKind(db, *loaded, QStringLiteral("LUMB WASTE"), mayEdit).kind,
              Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteGrade(db, QStringLiteral("C"), loaded->snapshot, mayEdit).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(row(QStringLiteral("G"), QStringLiteral("C")).value(1), QStringLiteral("WASTE"));
}

} // namespace
