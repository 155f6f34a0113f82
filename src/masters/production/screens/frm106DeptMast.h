#pragma once
// The department master: departments with their head, location, phone and
// e-mail, numbered from the department counter; a search grid to pick one
// for editing, and the department list through the report viewer.

#include "masters/production/Departments.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mb {
class STxt;
}

namespace mb::production {

class frm106DeptMast : public QWidget {
    Q_OBJECT
public:
    explicit frm106DeptMast(QWidget* parent = nullptr);

    STxt* txtdept_code;
    STxt* txtdept_name;
    STxt* txtdept_head;
    STxt* txtlocation;
    STxt* txtphone;
    STxt* txtemail;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdSearch;
    QPushButton* CmdDELETE;
    QPushButton* CmdPrint;
    QPushButton* CmdExit;
    // The search frame.
    QFrame* FraSearch;
    QLabel* lbltot;
    QPushButton* JeweledButton1;
    QTableWidget* MSF1;

    // "AddNew" (a save adds a department) or "Edit" (a save changes the
    // picked one).
    QString saveMode() const;

public slots:
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDELETE_Click();
    void CmdSearch_Click();
    void CmdPrint_Click();
    void CmdExit_Click();
    void JeweledButton1_Click();
    // Picks the department of the grid's current row.
    void MSF1_Pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Department department() const;
    void showDepartment(const LoadedDepartment& d);
    // The name test: refused (with its message, the name selected) when
    // another department has the name.
    bool namePasses();
    QWidget* fieldBox(DepartmentField field) const;
    // The picked department again as it now stands (another user changed it).
    void reloadPicked();

    std::optional<LoadedDepartment> loaded_;
    QList<Department> found_; // the rows of the last search
    bool started_ = false;
};

} // namespace mb::production
