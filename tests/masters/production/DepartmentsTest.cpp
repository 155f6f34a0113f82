// The department service: numbers from the counter, the name test, the
// edit in one statement, the delete, and the department list against its
// golden file.

#include "common/ReportFile.h"
#include "data/Db.h"
#include "masters/production/DepartmentList.h"
#include "masters/production/Departments.h"
#include "support/Golden.h"
#include "support/TestSession.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mb;
using namespace mb::production;

namespace {

class DepartmentsTest : public ::testing::Test {
protected:
    test::TestSession session;
    QSqlDatabase db = session.company();
    const int user = session.userId;

    // The ConMst row of type 'Dep' holds the last department number given out; a new company
    // starts it at 0.
    qint32 counter()
    {
        return data::scalar(db, QStringLiteral("SELECT SrNo FROM ConMst WHERE TYPE = 'Dep'"))->toInt();
    }
    // The number passed is the one a screen would have shown. The service may store the department
    // under another number, and that number is what is returned. The head is fixed, the e-mail is
    // empty, and a failed add is reported under its name.
    qint32 add(qint32 shown, const QString& name, const QString& phone = {}, const QString& location = {})
    {
        const DepartmentAdded added =
            addDepartment(db, {shown, name, QStringLiteral("Head"), location, phone, {}}, user);
        EXPECT_TRUE(added.outcome.ok()) << name.toStdString();
        return added.number;
    }
};

TEST_F(DepartmentsTest, ANewCompanyNumbersFromOne)
{
    // Traced: counter 0, proposed 1, the add stores 1, counter 1, proposed 2, so here the proposal
    // is the counter plus one.
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(proposedDepartmentNumber(db), 1);
    EXPECT_EQ(add(1, QStringLiteral("SPINNING")), 1);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(proposedDepartmentNumber(db), 2);
    const auto stored = loadDepartment(db, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->department.name, QStringLiteral("SPINNING"));
    // Entby holds the user id passed to the add.
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Entby FROM TMDept WHERE DeptNo = 1"))->toInt(), user);
}

TEST_F(DepartmentsTest, ATakenNumberMovesToTheNextFree)
{
    // Another user stored 1 and 2 while this screen showed 1.
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    // The shown number is only a proposal. With 1 and 2 already taken, an add showing 1 stores 3
    // and moves the counter to 3.
    EXPECT_EQ(add(1, QStringLiteral("C")), 3);
    EXPECT_EQ(counter(), 3);
    // A number given once is not given again, though its department is gone.
    ASSERT_TRUE(deleteDepartment(db, *loadDepartment(db, 3)).ok());
    // The delete leaves the counter at 3, so the next add, though it shows 3, gets 4.
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(add(3, QStringLiteral("D")), 4);
}

// The cases follow the order of the checks: blank code, then blank name, then a name another
// department holds, compared without case ("spinning" against "SPINNING"); the last two cases
// pass.
TEST_F(DepartmentsTest, TheChecksInOrder)
{
    add(1, QStringLiteral("SPINNING"));
    struct Case {
        const char* what;
        QString code;
        QString name;
        qint32 editing;
        const char* message; // nullptr: passes
        DepartmentField field;
    };
    // editing is the number under edit, so department 1 may keep its own name; 0 checks a new
    // record.
    const Case cases[] = {
        {"no code", QString(), QStringLiteral("X"), 0, "Dept Code can not be blank", DepartmentField::Code},
        {"no name", QStringLiteral("2"), QString(), 0, "Department Name can not be blank", DepartmentField::Name},
        {"another department's name", QStringLiteral("2"), QStringLiteral("spinning"), 0,
         "Department Name Already Exist", DepartmentField::Name},
        {"its own name while edited", QStringLiteral("1"), QStringLiteral("SPINNING"), 1, nullptr,
         DepartmentField::Name},
        {"a name with an apostrophe", QStringLiteral("2"), QStringLiteral("STORE'S"), 0, nullptr,
         DepartmentField::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // checkDepartment gives an empty optional when everything passes; otherwise it gives the
        // first refusal, with the field to focus and an Information message.
        const auto check = checkDepartment(db, c.code, {0, c.name, {}, {}, {}, {}}, c.editing);
        if (!c.message) {
            EXPECT_FALSE(check);
            continue;
        }
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(check->outcome.look, Outcome::Look::Information);
    }
    // The add runs the same name test, so "Spinning" is refused against "SPINNING" and the list
    // still holds one department.
    EXPECT_FALSE(addDepartment(db, {2, QStringLiteral("Spinning"), {}, {}, {}, {}}, user).outcome.ok());
    EXPECT_EQ(departments(db).size(), 1);
}

// Each limit is its box's width: name 15, head 40, location 45, e-mail 35, and phone 10 digits
// only. The check, the add and the update each give the same refusal, and no row changes.
TEST_F(DepartmentsTest, WhatTheBoxesCannotHoldIsRefusedNewOrEdited)
{
    add(1, QStringLiteral("SPINNING"));
    const auto loaded = loadDepartment(db, 1);
    ASSERT_TRUE(loaded);
    struct Case {
        const char* what;
        Department department;
        DepartmentField field;
        const char* message;
    };
    const QString head41 = QStringLiteral("Ramesh Kumar Bhagwandas Patel And Company");
    const QString at46 = QStringLiteral("Plot 12, GIDC Estate, Pandesara, Surat 394221 ");
    const QString mail36 = QStringLiteral("accounts.department@abctextiles.in.x");
    const Case cases[] = {
        {"a sixteenth character of the name", {2, QStringLiteral("TEXTURISING UNIT"), {}, {}, {}, {}},
         DepartmentField::Name, "Dept Name takes at most 15 characters."},
        {"a head of 41", {2, QStringLiteral("TWISTING"), head41, {}, {}, {}}, DepartmentField::Head,
         "Dept Head takes at most 40 characters."},
        {"a location of 46", {2, QStringLiteral("TWISTING"), {}, at46, {}, {}}, DepartmentField::Location,
         "Location takes at most 45 characters."},
        {"an e-mail of 36", {2, QStringLiteral("TWISTING"), {}, {}, {}, mail36}, DepartmentField::Email,
         "Email takes at most 35 characters."},
        {"a phone of letters", {2, QStringLiteral("TWISTING"), {}, {}, QStringLiteral("CALL ME"), {}},
         DepartmentField::Phone, "Phone No. takes digits only."},
        {"a phone with a dash", {2, QStringLiteral("TWISTING"), {}, {}, QStringLiteral("0261-28900"), {}},
         DepartmentField::Phone, "Phone No. takes digits only."},
        {"an eleventh digit", {2, QStringLiteral("TWISTING"), {}, {}, QStringLiteral("02612890011"), {}},
         DepartmentField::Phone, "Phone No. takes at most 10 characters."},
    };
    // These asserts pin each text at exactly one past its limit, so the cases test the boundary
    // itself.
    ASSERT_EQ(head41.size(), 41);
    ASSERT_EQ(at46.size(), 46);
    ASSERT_EQ(mail36.size(), 36);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Code "2" with editing 0 is checked as a new department whose name, TWISTING, is free, so
        // only the text rules can refuse.
        const auto check = checkDepartment(db, QStringLiteral("2"), c.department, 0);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->field, c.field);
        EXPECT_EQ(check->outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(addDepartment(db, c.department, user).outcome.message, QString::fromLatin1(c.message));
        // The update is given the record as loaded; its refusal leaves department 1 as SPINNING,
        // as checked after the loop.
        EXPECT_EQ(updateDepartment(db, *loaded, c.department, user).message, QString::fromLatin1(c.message));
    }
    EXPECT_EQ(departments(db).size(), 1);
    EXPECT_EQ(departments(db)[0].name, QStringLiteral("SPINNING"));
}

TEST_F(DepartmentsTest, TheNameIsStoredInUpperCaseAsItsBoxTypesIt)
{
    // The service upper-cases the name on both add and update, as the name box does on typing; the
    // phone is stored as given.
    add(1, QStringLiteral("Spinning"), QStringLiteral("2612890011"));
    EXPECT_EQ(departments(db)[0].name, QStringLiteral("SPINNING"));
    const auto loaded = loadDepartment(db, 1);
    ASSERT_TRUE(updateDepartment(db, *loaded, {1, QStringLiteral("winding"), {}, {}, QStringLiteral("2612"), {}}, user)
                    .ok());
    EXPECT_EQ(departments(db)[0].name, QStringLiteral("WINDING"));
    EXPECT_EQ(departments(db)[0].phone, QStringLiteral("2612"));
}

TEST_F(DepartmentsTest, EditRewritesTheRowUnderItsNumber)
{
    add(1, QStringLiteral("SPINNING"), QStringLiteral("2612890001"));
    add(2, QStringLiteral("WEAVING"));
    const auto loaded = loadDepartment(db, 1);
    const Department changed{1, QStringLiteral("SPINNING'S"), QStringLiteral("Ravi Shah"), QStringLiteral("Unit 3"),
                             QStringLiteral("9825012345"), QStringLiteral("spin@abc.in")};
    // Passing user + 1 shows that Entby takes the user of the edit, not the one who added the row.
    ASSERT_TRUE(updateDepartment(db, *loaded, changed, user + 1).ok());
    const Department stored = loadDepartment(db, 1)->department;
    EXPECT_EQ(stored.name, changed.name);
    EXPECT_EQ(stored.head, changed.head);
    EXPECT_EQ(stored.phone, changed.phone);
    EXPECT_EQ(stored.email, changed.email);
    EXPECT_EQ(data::scalar(db, QStringLiteral("SELECT Entby FROM TMDept WHERE DeptNo = 1"))->toInt(), user + 1);
    EXPECT_EQ(counter(), 2) << "an edit leaves the counter";

    const auto again = loadDepartment(db, 1);
    // Renaming department 1 to WEAVING meets department 2's name and is refused.
    EXPECT_EQ(updateDepartment(db, *again, {1, QStringLiteral("WEAVING"), {}, {}, {}, {}}, user).message,
              QStringLiteral("Department Name Already Exist"));
    // A direct write changes the row after again was loaded. Both the update and the delete then
    // report ChangedByOther, and the other writer's Location stays.
    data::exec(db, QStringLiteral("UPDATE TMDept SET Location = 'Moved' WHERE DeptNo = 1"));
    EXPECT_EQ(updateDepartment(db, *again, changed, user).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(deleteDepartment(db, *again).kind, Outcome::Kind::ChangedByOther);
    EXPECT_EQ(loadDepartment(db, 1)->department.location, QStringLiteral("Moved"));
}

// The departments of the golden file, stored out of number order, and one
// numbered 0 that the list leaves out.
void addListData(const QSqlDatabase& db)
{
    // The rows go in by direct inserts, with leading blanks kept in a location and a phone, so the
    // golden file shows how they print.
    const QString none = QStringLiteral("");
    const QVariantList rows[] = {
        {12, QStringLiteral("QUALITY CONTROL"), QStringLiteral("Mehta"), none, QStringLiteral("9825012345")},
        {1, QStringLiteral("SPINNING"), QStringLiteral("Patel"), QStringLiteral("Unit 1, Pandesara"),
         QStringLiteral("2612890001")},
        {3, QStringLiteral("STORE'S"), none, QStringLiteral("  Godown behind the main gate near the weighbridge"),
         none},
        {2, QStringLiteral("TEXTURISING"), none, QStringLiteral("Unit 2 shed B"), QStringLiteral(" 98250")},
        {0, QStringLiteral("NONE"), none, none, none},
    };
    // Each row's five values bind in order to the five placeholders.
    for (const QVariantList& r : rows) {
        data::exec(db,
                   QStringLiteral("INSERT INTO TMDept (DeptNo, Dept, DeptHead, Location, PhNo) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   r);
    }
}

TEST_F(DepartmentsTest, ListMatchesItsGoldenFile)
{
    addListData(db);
    const DepartmentListSelection selection{QStringLiteral("ABC TEXTILES")};
    // The list is written into the report work area, and the returned path is the file's.
    const QString path = saveDepartmentList(db, selection);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(workAreaFolder(WorkArea::Reports)).absoluteFilePath())
        << "the report file is made in the user's report folder";
    // The bytes are compared, so the CR LF line ends and the form feed count too.
    test::expectMatchesGolden(readReportBytes(path), QStringLiteral("masters/production/golden/department-list.txt"));
}

TEST_F(DepartmentsTest, AnEmptyListHasItsHeadingAndItsEnd)
{
    // An empty list splits into seven pieces: five heading lines, the closing line, and the empty
    // text after its final CR LF.
    const QString text = writeDepartmentList({QStringLiteral("ABC TEXTILES")}, {}).text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("Department Report"));
    // The form feed ends the closing line itself.
    EXPECT_EQ(lines[5], QStringLiteral("Report Over...\f"));
    EXPECT_EQ(lines[6], QString());
}

TEST_F(DepartmentsTest, ALongListGoesOnToANewPageUnderTheHeading)
{
    QList<Department> rows;
    // 56 rows are one more than a page's 54 plus one, enough to push two departments onto a second
    // page.
    for (int n = 1; n <= 56; ++n) {
        rows.append({n, QStringLiteral("DEPT %1").arg(n), {}, {}, {}, {}});
    }
    const QStringList pages = writeDepartmentList({QStringLiteral("ABC TEXTILES")}, rows)
                                  .text()
                                  .split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3); // and the last form feed's line end
    EXPECT_EQ(pages[2], QStringLiteral("\r\n"));
    const QStringList first = pages[0].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList second = pages[1].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Index 58 is the 54th department, five heading lines plus 53, and index 59 is the 80-dash
    // rule.
    ASSERT_EQ(first.size(), 60) << "five heading lines, 54 departments, the rule";
    EXPECT_TRUE(first[58].startsWith(QStringLiteral("      54  DEPT 54")));
    EXPECT_EQ(first[59], QString(80, QLatin1Char('-')));
    // The second page holds the five heading lines again, departments 55 and 56, and the closing
    // line, eight lines once empty pieces are skipped.
    ASSERT_EQ(second.size(), 8);
    EXPECT_EQ(second[0], QStringLiteral("ABC TEXTILES"));
    EXPECT_TRUE(second[5].startsWith(QStringLiteral("      55  DEPT 55")));
    EXPECT_EQ(second[7], QStringLiteral("Report Over..."));
    EXPECT_TRUE(pages[0].endsWith(QString(80, QLatin1Char('-')))) << "the rule carries the page's form feed";
}

} // namespace
