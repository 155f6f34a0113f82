/*
 * Lays out the department list. departmentListRows takes every department from departments(), and
 * writeDepartmentList puts them on pages through a PageWriter whose heading repeats the company
 * name, the title and the column captions between two rules. saveDepartmentList chains the two and
 * returns the saved file's path.
 */
#include "masters/production/DepartmentList.h"

namespace mb::production {

namespace {

// Lines a page holds, heading and closing line included.
constexpr int LinesPerPage = 60;
constexpr int Width = 80;

QString rule()
{
    return QString(Width, QLatin1Char('-'));
}

} // namespace

QList<Department> departmentListRows(const QSqlDatabase& db, const DepartmentListSelection&)
{
    return departments(db);
}

PageWriter writeDepartmentList(const DepartmentListSelection& selection, const QList<Department>& rows)
{
    PageWriter w(LinesPerPage);
    w.setHeading([&selection](PageWriter& p) {
        p.line(selection.companyName);
        p.line(QStringLiteral("Department Report"));
        p.line(rule());
        p.line(fitColumns({{QStringLiteral("Code"), 10},
                           {QStringLiteral("Department"), 15},
                           {QStringLiteral("Phone No"), 11},
                           {QStringLiteral("Location"), 44}}));
        p.line(rule());
    });
    // The footer takes one line: a page the list goes on from closes with a rule, and the page
    // that finish() ends closes with "Report Over...".
    w.setFooter(1, [](PageWriter& p) { p.line(p.finishing() ? QStringLiteral("Report Over...") : rule()); });
    const QString blank;
    // The number is right-aligned in 8 places and followed by 2 blank ones, so together they fill
    // the 10 places of the Code caption.
    for (const Department& d : rows) {
        // The phone takes ten places, so that a ten-digit number shows whole.
        w.line(fitColumns({{QString::number(d.number), 8, Align::Right},
                           {blank, 2},
                           {d.name, 15},
                           {blank, 1},
                           {d.phone, 10, Align::Right},
                           {blank, 1},
                           {d.location, 45}}));
    }
    w.finish();
    return w;
}

QString saveDepartmentList(const QSqlDatabase& db, const DepartmentListSelection& selection)
{
    return writeDepartmentList(selection, departmentListRows(db, selection)).save();
}

} // namespace mb::production
