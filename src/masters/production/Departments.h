#pragma once
// Departments (`TMDept`): the firm's departments with their head, location,
// phone and e-mail, numbered from the counter row 'Dep' of `ConMst`, which
// holds the last number given (a deleted number is not given again).

#include "data/EditSave.h"
#include "masters/production/Refusal.h"

#include <QList>

namespace mb::production {

struct Department {
    qint32 number = 0; // DeptNo
    QString name;      // Dept: up to 15 characters, upper case, unique
    QString head;      // DeptHead: up to 40
    QString location;  // up to 45
    QString phone;     // PhNo: up to 10 digits
    QString email;     // up to 35
};

struct LoadedDepartment {
    Department department;
    data::RowSnapshot snapshot;
};

enum class DepartmentField { Code, Name, Head, Location, Phone, Email };

// The text widths of a department: the most characters each box of the
// department master takes, which every save checks.
inline constexpr int DepartmentNameWidth = 15;
inline constexpr int DepartmentHeadWidth = 40;
inline constexpr int DepartmentLocationWidth = 45;
inline constexpr int DepartmentPhoneWidth = 10;
inline constexpr int DepartmentEmailWidth = 35;

// The number New shows: one above the counter.
qint32 proposedDepartmentNumber(const QSqlDatabase& db);

// The departments numbered above 0, in number order.
QList<Department> departments(const QSqlDatabase& db);
std::optional<LoadedDepartment> loadDepartment(const QSqlDatabase& db, qint32 number);

// In order: a code ("Dept Code can not be blank"), a name ("Department Name
// can not be blank"), each text no longer than its box (name 15, head 40,
// location 45, e-mail 35) and a phone number of digits only, at most 10
// (messages naming the field), and a name no other department has
// ("Department Name Already Exist"). `code` is the code box as it reads;
// `number` is the department being edited (0 for a new one), whose own
// name, left as stored (keptAsStored, letter for letter; an older
// database's "TEXTURISING " beside TEXTURISING too), passes and is kept as
// stored. A new name is checked as it is stored: without outer blanks and
// in upper case, as its box upper-cases it as typed.
Check<DepartmentField> checkDepartment(const QSqlDatabase& db, const QString& code, const Department& department,
                                       qint32 number);
// The name test alone.
Check<DepartmentField> checkDepartmentName(const QSqlDatabase& db, const QString& typed, qint32 number);

// Stores a new department under its shown number, or under the next free
// number when that is taken (another user stored one meanwhile), never
// under a number the counter has given already; the counter takes the
// number stored, which is returned. `userId` goes into Entby.
struct DepartmentAdded {
    Outcome outcome;
    qint32 number = 0;
};
DepartmentAdded addDepartment(const QSqlDatabase& db, const Department& department, int userId);

// Rewrites the loaded department in one statement; its number and the
// counter stay, and so does its name where left as stored.
Outcome updateDepartment(const QSqlDatabase& db, const LoadedDepartment& loaded, const Department& department,
                         int userId);
Outcome deleteDepartment(const QSqlDatabase& db, const LoadedDepartment& loaded);

} // namespace mb::production
