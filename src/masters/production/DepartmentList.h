#pragma once
// The department list: the departments numbered above 0 with their phone
// and location, under the company's name, on pages of 60 lines.
//
//   DepartmentListSelection s{globals().CompanyName};
//   const QString path = saveDepartmentList(db, s);   // then the viewer on `path`

#include "common/PageWriter.h"
#include "masters/production/Departments.h"

namespace mb::production {

struct DepartmentListSelection {
    QString companyName; // the heading's first line
};

// The rows of the list, in number order.
QList<Department> departmentListRows(const QSqlDatabase& db, const DepartmentListSelection& selection);

// The list laid out: each page starts with the five heading lines, a page
// that the list goes on from ends with a rule, and the last page with
// "Report Over...".
PageWriter writeDepartmentList(const DepartmentListSelection& selection, const QList<Department>& rows);

// Rows, layout and the report file; returns the file's path.
QString saveDepartmentList(const QSqlDatabase& db, const DepartmentListSelection& selection);

} // namespace mb::production
