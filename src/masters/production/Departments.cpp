/*
 * Keeps the department master in TMDept. departments and loadDepartment read rows, checkDepartment
 * and checkDepartmentName test what the clerk typed, and addDepartment, updateDepartment and
 * deleteDepartment write inside a transaction that repeats the checks. New numbers come from the
 * 'Dep' row of ConMst, which addDepartment moves to the number it stores. savedName decides, for
 * both the checks and the write, whether an edit keeps the stored name letter for letter or stores
 * the typed name trimmed and upper-cased. Edits and deletes compare against the loaded snapshot,
 * so a row that another user changed since it was read gives changedByOther.
 */
#include "masters/production/Departments.h"

#include "common/Checks.h"
#include "common/StoredKeys.h"
#include "data/Transaction.h"
#include "masters/production/Records.h"
#include "masters/production/StoredText.h"

namespace mb::production {

namespace {

const QString Table = QStringLiteral("TMDept");

// These are the columns whose loaded values an update or delete compares with the row as it
// stands; DeptNo is the key and is not among them.
const QStringList& watchedColumns()
{
    static const QStringList c = {QStringLiteral("Dept"),  QStringLiteral("DeptHead"), QStringLiteral("Location"),
                                  QStringLiteral("PhNo"),  QStringLiteral("Email"),    QStringLiteral("Entby")};
    return c;
}

qint32 counter(const QSqlDatabase& db)
{
    // A missing counter row counts as 0, so on an empty master the first proposed number is 1.
    return data::scalar(db, QStringLiteral("SELECT SrNo FROM ConMst WHERE TYPE = 'Dep'")).value_or(0).toInt();
}

// The row must hold DeptNo, Dept, DeptHead, Location, PhNo and Email in this order, which is the
// order departments() selects them in.
Department departmentOf(const QVariantList& row)
{
    return {row.at(0).toInt(),    row.at(1).toString(), row.at(2).toString(),
            row.at(3).toString(), row.at(4).toString(), row.at(5).toString()};
}

// The name box upper-cases letters as they are typed.
QString storedName(const QString& name)
{
    return keyText(name).toUpper();
}

// The name a save of department `number` (0 for a new one) stores: its
// own name as stored where the clerk left it so (`kept`), else the name
// typed, as its box types it.
struct SavedName {
    QString name;
    bool kept = false;
};

SavedName savedName(const QSqlDatabase& db, const QString& typed, qint32 number)
{
    // A new department (number 0) has no stored name to keep, so its typed name always goes
    // through storedName.
    if (number != 0) {
        if (const auto stored = data::scalar(db, QStringLiteral("SELECT Dept FROM TMDept WHERE DeptNo = ?"), {number});
            stored && keptAsStored(typed, stored->toString(), true)) {
            // This returns the stored text itself rather than the typed one, so an older
            // database's name with trailing blanks is saved unchanged.
            return {stored->toString(), true};
        }
    }
    return {storedName(typed), false};
}

// The name comes in apart from d because savedName decides it. DeptNo is not among the values, so
// an update never changes the key.
data::ColumnValues valuesOf(const Department& d, const QString& name, int userId)
{
    return {{QStringLiteral("Dept"), storedText(name)},
            {QStringLiteral("DeptHead"), storedText(d.head)},
            {QStringLiteral("Location"), storedText(d.location)},
            {QStringLiteral("PhNo"), storedText(d.phone)},
            {QStringLiteral("Email"), storedText(d.email)},
            {QStringLiteral("Entby"), userId}};
}

} // namespace

qint32 proposedDepartmentNumber(const QSqlDatabase& db)
{
    // For example, a counter of 7 proposes 8; the counter is never lowered, so a deleted number is
    // not offered again.
    return counter(db) + 1;
}

QList<Department> departments(const QSqlDatabase& db)
{
    QList<Department> list;
    for (const QVariantList& row :
         data::rows(db, QStringLiteral("SELECT DeptNo, Dept, DeptHead, Location, PhNo, Email FROM TMDept "
                                       "WHERE DeptNo > 0 ORDER BY DeptNo"))) {
        list.append(departmentOf(row));
    }
    return list;
}

std::optional<LoadedDepartment> loadDepartment(const QSqlDatabase& db, qint32 number)
{
    auto snapshot = data::loadSnapshot(db, Table, {{QStringLiteral("DeptNo"), number}}, watchedColumns());
    if (!snapshot) {
        return std::nullopt;
    }
    return LoadedDepartment{departmentOf(keyAndLoaded(number, *snapshot)), *snapshot};
}

Check<DepartmentField> checkDepartment(const QSqlDatabase& db, const QString& code, const Department& department,
                                       qint32 number)
{
    // The name is decided first so that the blank test sees what would be stored: a name typed as
    // blanks alone becomes empty and is refused as blank.
    const SavedName saved = savedName(db, department.name, number);
    const QString& name = saved.name;
    // The messages carry the program's title.
    if (code.isEmpty()) {
        return refuse(DepartmentField::Code, QStringLiteral("Dept Code can not be blank"), {},
                      Outcome::Look::Information);
    }
    if (name.isEmpty()) {
        return refuse(DepartmentField::Name, QStringLiteral("Department Name can not be blank"), {},
                      Outcome::Look::Information);
    }
    // A name kept as stored is no text typed: only a new one meets its box.
    const QString typedName = saved.kept ? QString() : name;
    if (auto unfit = firstUnfitText<DepartmentField>(
            {{DepartmentField::Name, "Dept Name", typedName, DepartmentNameWidth},
             {DepartmentField::Head, "Dept Head", department.head, DepartmentHeadWidth},
             {DepartmentField::Location, "Location", department.location, DepartmentLocationWidth},
             {DepartmentField::Phone, "Phone No.", department.phone, DepartmentPhoneWidth},
             {DepartmentField::Email, "Email", department.email, DepartmentEmailWidth}},
            Outcome::Look::Information)) {
        return unfit;
    }
    // The phone box takes digits only.
    for (const QChar c : department.phone) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return refuse(DepartmentField::Phone, QStringLiteral("Phone No. takes digits only."), {},
                          Outcome::Look::Information);
        }
    }
    // The typed name is passed, not saved.name, because checkDepartmentName runs savedName itself
    // so that it can also be called alone.
    return checkDepartmentName(db, department.name, number);
}

Check<DepartmentField> checkDepartmentName(const QSqlDatabase& db, const QString& typed, qint32 number)
{
    const SavedName saved = savedName(db, typed, number);
    // For a new department the number is 0, so every row is compared. A kept name skips the test,
    // since it is already this row's own.
    if (!saved.kept && data::scalar(db, QStringLiteral("SELECT 1 FROM TMDept WHERE Dept = ? AND DeptNo <> ?"),
                                    {saved.name, number})) {
        return refuse(DepartmentField::Name, QStringLiteral("Department Name Already Exist"), {},
                      Outcome::Look::Information);
    }
    return std::nullopt;
}

DepartmentAdded addDepartment(const QSqlDatabase& db, const Department& department, int userId)
{
    data::Transaction tx(db);
    // The check runs as for a new department (number 0). The code passed is the shown number as
    // text, which is never empty, so the blank-code test cannot refuse here.
    if (const auto refused = checkDepartment(db, QString::number(department.number), department, 0)) {
        return {refused->outcome};
    }
    // The shown number is taken unless the counter has passed it, and then any taken number is
    // stepped over. Example: shown 8, and another user stored 8 meanwhile so the counter reads 8;
    // the search starts at 9 and uses it if it is free.
    qint32 number = std::max(department.number, counter(db) + 1);
    while (data::scalar(db, QStringLiteral("SELECT 1 FROM TMDept WHERE DeptNo = ?"), {number})) {
        ++number;
    }
    data::ColumnValues values{{QStringLiteral("DeptNo"), number}};
    values << valuesOf(department, storedName(department.name), userId);
    data::insertRow(db, Table, values);
    // This upsert sets the counter to the number just stored and creates the 'Dep' row on the
    // first add.
    data::exec(db,
               QStringLiteral("INSERT INTO ConMst (TYPE, SrNo) VALUES ('Dep', ?) "
                              "ON CONFLICT (TYPE) DO UPDATE SET SrNo = excluded.SrNo"),
               {number});
    tx.commit();
    return {Outcome::done(), number};
}

Outcome updateDepartment(const QSqlDatabase& db, const LoadedDepartment& loaded, const Department& department,
                         int userId)
{
    data::Transaction tx(db);
    const qint32 number = loaded.department.number;
    // The check runs with the loaded number, so the department's own row is not taken for a
    // duplicate name.
    if (const auto refused = checkDepartment(db, QString::number(number), department, number)) {
        return refused->outcome;
    }
    data::RowSnapshot s = loaded.snapshot;
    // The name is decided again inside the transaction, so an edit that leaves the name as stored
    // writes back the stored text.
    if (!data::updateIfUnchanged(db, s, valuesOf(department, savedName(db, department.name, number).name, userId))) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

Outcome deleteDepartment(const QSqlDatabase& db, const LoadedDepartment& loaded)
{
    data::Transaction tx(db);
    // The row goes only while its watched columns still match the snapshot; otherwise nothing is
    // deleted.
    if (!data::deleteIfUnchanged(db, loaded.snapshot)) {
        return Outcome::changedByOther();
    }
    tx.commit();
    return Outcome::done();
}

} // namespace mb::production
